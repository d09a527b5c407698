# SPDX-License-Identifier: GPL-3.0-or-later
# A private CUPS daemon with one cups-pdf queue, for tests that print for real.
#
# Usage (bash, as root):
#     source tests/support/cups-harness.sh
#     cups_start || exit 77          # 77: no CUPS here (not root, cupsd or cups-pdf missing)
#     lp -d "$CUPS_QUEUE" file.pdf   # CUPS_SERVER is exported, so libcups and lp/lpstat use it
#     cups_wait_idle                 # waits until the queue has no pending job
#     cups_wait_idle 120 NAME        # the same for queue NAME, for at most 120 s
#     ls "$CUPS_OUT"                 # the PDFs cups-pdf wrote
#     cups_stop                      # also runs on exit: cups_start adds it to the EXIT trap
#     cups_add_letter_queue NAME "18 36 594 756"   # a second queue: Letter by default, that
#                                                  # printable area (PPD points: llx lly urx ury)
#     cups_add_ppd_queue NAME A4 "10 90 585 832" Plus90   # one more: the PPD's default paper,
#                                                  # its area and landscape direction; it writes
#                                                  # into $CUPS_OUT/NAME
#     cups_job_document ID           # the document of job ID as the daemon received it
#     cups_wait_unread_request       # waits until a client's request lies unread in the daemon's
#                                    # socket buffers (after kill -STOP "$CUPS_PID": a run is
#                                    # then provably waiting on the stopped daemon)
#     cups_wait_drained              # waits until the daemon has read all its clients sent and
#                                    # closed their connections (after kill -CONT "$CUPS_PID")
#
# Set after cups_start:
#     CUPS_SERVER  127.0.0.1:PORT of the private daemon (exported)
#     CUPS_QUEUE   the cups-pdf queue's name, unique to this daemon; it is also the default
#     CUPS_OUT     the folder where cups-pdf writes the printed PDFs
#     CUPS_DIR     the daemon's own folder (configuration, spool, logs under $CUPS_DIR/log, the
#                  backend's among them)
#
# Each daemon listens on its own free port on 127.0.0.1 and keeps its configuration, spool, cache
# and logs in a fresh temporary folder, so several tests can run at the same time. The one file
# outside that folder is cups-pdf's per-queue configuration, /etc/cups/cups-pdf-QUEUE.conf (the
# backend reads its configuration only from /etc/cups); cups_stop removes it.

cups_log() { echo "cups-harness: $*" >&2; }

cups_free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

cups_write_config() {
    local port=$1
    cat >"$CUPS_DIR/etc/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
LogLevel warn
MaxLogSize 0
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
JobRetryLimit 0
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
    cat >"$CUPS_DIR/etc/cups-files.conf" <<CONF
ServerRoot $CUPS_DIR/etc
RequestRoot $CUPS_DIR/spool
TempDir $CUPS_DIR/spool/tmp
CacheDir $CUPS_DIR/cache
StateDir $CUPS_DIR/state
ErrorLog $CUPS_DIR/log/error_log
AccessLog $CUPS_DIR/log/access_log
PageLog $CUPS_DIR/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
User lp
Group lp
SystemGroup root
FileDevice No
CONF
    cat >"$CUPS_PDF_CONF" <<CONF
Out $CUPS_OUT
AnonDirName $CUPS_OUT
Label 0
TitlePref 0
UserUMask 0022
Log $CUPS_DIR/log
LogType 3
CONF
}

cups_add_queue() {
    local ppd=$1 try
    for try in 1 2 3 4 5; do
        lpadmin -p "$CUPS_QUEUE" -E -v "cups-pdf:/$CUPS_QUEUE" -P "$ppd" \
            -o printer-error-policy=abort-job >"$CUPS_DIR/log/lpadmin.out" 2>&1 &&
            lpadmin -d "$CUPS_QUEUE" >>"$CUPS_DIR/log/lpadmin.out" 2>&1 && return 0
        sleep 0.2
    done
    cups_log "cannot add the queue:"
    cat "$CUPS_DIR/log/lpadmin.out" "$CUPS_DIR/log/error_log" >&2
    return 1
}

# Starts the daemon and adds the queue. Returns 77 when this machine cannot run it, 1 on failure.
cups_start() {
    [ "$(id -u)" -eq 0 ] || { cups_log "needs root"; return 77; }
    command -v cupsd >/dev/null && command -v lpadmin >/dev/null || { cups_log "no cupsd"; return 77; }
    [ -x /usr/lib/cups/backend/cups-pdf ] || { cups_log "no cups-pdf backend"; return 77; }
    local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    [ -r "$ppd" ] || { cups_log "no cups-pdf PPD"; return 77; }

    CUPS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-cups.XXXXXX")
    chmod 755 "$CUPS_DIR"  # filters run as lp and must reach the spool
    mkdir -p "$CUPS_DIR"/{etc,spool/tmp,cache,state,log,out}
    chmod 1777 "$CUPS_DIR/spool/tmp"
    CUPS_QUEUE="ostrivel-$(basename "$CUPS_DIR" | cut -d. -f2 | tr -cd 'A-Za-z0-9')"
    CUPS_OUT=$CUPS_DIR/out
    CUPS_PDF_CONF=/etc/cups/cups-pdf-$CUPS_QUEUE.conf
    # Stop the daemon however the script ends, after whatever EXIT trap the caller had set.
    local previous
    previous=$(trap -p EXIT | sed -e "s/^trap -- '//" -e "s/' EXIT\$//")
    trap "cups_stop; ${previous}" EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM

    local attempt port
    for attempt in 1 2 3; do
        port=$(cups_free_port)
        cups_write_config "$port"
        cupsd -f -c "$CUPS_DIR/etc/cupsd.conf" -s "$CUPS_DIR/etc/cups-files.conf" \
            </dev/null >"$CUPS_DIR/log/cupsd.out" 2>&1 &
        CUPS_PID=$!
        export CUPS_SERVER=127.0.0.1:$port
        # A generous bound: it only keeps a daemon that never comes up from stalling the test.
        local i
        for i in $(seq 1 600); do
            kill -0 "$CUPS_PID" 2>/dev/null || break
            if lpstat -r >/dev/null 2>&1; then
                cups_add_queue "$ppd" && return 0
                cups_stop
                return 1
            fi
            sleep 0.1
        done
        cups_log "cupsd did not start on port $port (attempt $attempt)"
        cat "$CUPS_DIR/log/cupsd.out" "$CUPS_DIR/log/error_log" 2>/dev/null >&2
        kill "$CUPS_PID" 2>/dev/null; wait "$CUPS_PID" 2>/dev/null
        CUPS_PID=
    done
    cups_stop
    return 1
}

# Waits until the queue ($2, the cups-pdf queue by default) holds no pending job (at most $1
# seconds, 60 by default).
cups_wait_idle() {
    local limit=${1:-60} queue=${2:-$CUPS_QUEUE} i
    for i in $(seq 1 $((limit * 10))); do
        [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] && return 0
        sleep 0.1
    done
    cups_log "queue $queue still busy after ${limit}s"
    return 1
}

# Writes the PPD $1 from cups-pdf's: paper $2 its default, with the imageable area $3, and the
# landscape direction $4 (Plus90 or Minus90; "none" leaves the line out; empty keeps cups-pdf's).
# Fails unless the PPD then says so.
cups_write_ppd() {
    local ppd=$1 paper=$2 area=$3 direction=${4:-}
    local turn=()
    case $direction in
        "") ;;
        none) turn=(-e '/^\*LandscapeOrientation:/d') ;;
        *) turn=(-e "s#^\\*LandscapeOrientation: .*#*LandscapeOrientation: $direction#") ;;
    esac
    # "#" delimits, so that "\|" alternates.
    sed -e "s#^\\*Default\\(PageSize\\|PageRegion\\|ImageableArea\\|PaperDimension\\): .*#*Default\\1: $paper#" \
        -e "s#^\\*ImageableArea $paper/\\([^:]*\\): .*#*ImageableArea $paper/\\1: \"$area\"#" \
        "${turn[@]}" /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >"$ppd"
    local keyword
    for keyword in PageSize PageRegion ImageableArea PaperDimension; do
        grep -qx "\*Default$keyword: $paper" "$ppd" ||
            { cups_log "the PPD's $keyword default is not $paper"; return 1; }
    done
    grep -q "^\*ImageableArea $paper/.*: \"$area\"" "$ppd" ||
        { cups_log "the PPD gives $paper no imageable area of $area"; return 1; }
    case $direction in
        "") ;;
        none) ! grep -q '^\*LandscapeOrientation:' "$ppd" ;;
        *) grep -qx "\*LandscapeOrientation: $direction" "$ppd" ;;
    esac || { cups_log "the PPD's landscape direction is not $direction"; return 1; }
}

# Adds the cups-pdf queue $1 with the PPD $2, writing into the folder $3; its default paper is
# the PPD's own, which the daemon must then report as the queue's.
cups_add_ppd_queue_from() {
    local name=$1 ppd=$2 out=$3 paper=$4
    local conf=/etc/cups/cups-pdf-$name.conf
    mkdir -p "$out"
    # Ghostscript leaves each sheet as the filters made it, not turned to its text's direction.
    sed -e "s#^Out .*#Out $out#" "$CUPS_PDF_CONF" >"$conf"
    echo 'GSCall %s -q -dCompatibilityLevel=%s -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="%s" -dAutoRotatePages=/None -c -f %s' >>"$conf"
    CUPS_EXTRA_CONFS="${CUPS_EXTRA_CONFS:-} $conf"
    lpadmin -p "$name" -E -v "cups-pdf:/$name" -P "$ppd" -o printer-error-policy=abort-job \
        >>"$CUPS_DIR/log/lpadmin.out" 2>&1 || { cat "$CUPS_DIR/log/lpadmin.out" >&2; return 1; }
    lpoptions -p "$name" -l 2>/dev/null | grep "^PageSize/.*[ :]\*$paper\( \|\$\)" >/dev/null ||
        { cups_log "queue $name does not take $paper from its PPD"; return 1; }
}

# Adds the cups-pdf queue $1, whose PPD makes Letter its default paper and gives Letter the
# imageable area $2 ("llx lly urx ury" in points), writing into $CUPS_OUT too.
cups_add_letter_queue() {
    local name=$1 area=$2 ppd=$CUPS_DIR/etc/$1.ppd
    cups_write_ppd "$ppd" Letter "$area" && cups_add_ppd_queue_from "$name" "$ppd" "$CUPS_OUT" Letter
}

# Adds the cups-pdf queue $1, whose PPD makes $2 its default paper, gives $2 the imageable area
# $3 and names the landscape direction $4 (as cups_write_ppd takes it); it writes into
# $CUPS_OUT/$1, each sheet as the filters made it.
cups_add_ppd_queue() {
    local name=$1 paper=$2 area=$3 direction=${4:-} ppd=$CUPS_DIR/etc/$1.ppd
    cups_write_ppd "$ppd" "$paper" "$area" "$direction" &&
        cups_add_ppd_queue_from "$name" "$ppd" "$CUPS_OUT/$name" "$paper"
}

# The file of job $1's first document, kept in the spool as the daemon received it.
cups_job_document() {
    printf '%s/spool/d%05d-001' "$CUPS_DIR" "$1"
}

# The number of jobs the daemon has accepted so far, finished or not.
cups_job_count() {
    lpstat -W all -o "$CUPS_QUEUE" 2>/dev/null | wc -l
}

# The daemon's TCP sockets from the kernel's table, one "STATE RECEIVE-QUEUE" line each (hex, as
# /proc/net/tcp gives them), listening socket excluded.
cups_sockets() {
    local port
    port=$(printf '%04X' "${CUPS_SERVER##*:}")
    awk -v port="$port" 'FNR > 1 && $4 != "0A" {
        split($2, local_address, ":"); split($5, queues, ":")
        if (local_address[2] == port) print $4, queues[2]
    }' /proc/net/tcp /proc/net/tcp6 2>/dev/null
}

# Waits (at most $1 seconds, 60 by default) until a connection to the daemon holds data it has
# not read; returns 1 if none came.
cups_wait_unread_request() {
    local limit=${1:-60} i
    for ((i = 0; i < limit * 100; i++)); do
        cups_sockets | awk '$2 != "00000000" {found = 1} END {exit !found}' && return 0
        sleep 0.01
    done
    return 1
}

# Waits (at most $1 seconds, 60 by default) until no client connection is open or half-closed
# on the daemon's side: whatever the clients sent has been read and handled. Returns 1 if not.
cups_wait_drained() {
    local limit=${1:-60} i
    for ((i = 0; i < limit * 100; i++)); do
        # 01 established, 03 SYN received, 08 close-wait: the daemon has yet to read those.
        cups_sockets | awk '$1 == "01" || $1 == "03" || $1 == "08" {open = 1} END {exit !open}' ||
            return 0
        sleep 0.01
    done
    return 1
}

cups_stop() {
    if [ -n "${CUPS_PID:-}" ]; then
        kill "$CUPS_PID" 2>/dev/null
        wait "$CUPS_PID" 2>/dev/null
        CUPS_PID=
    fi
    [ -n "${CUPS_PDF_CONF:-}" ] && rm -f "$CUPS_PDF_CONF"
    # shellcheck disable=SC2086  # a list of paths without blanks
    [ -n "${CUPS_EXTRA_CONFS:-}" ] && rm -f $CUPS_EXTRA_CONFS
    CUPS_EXTRA_CONFS=
    [ -n "${CUPS_DIR:-}" ] && [ -z "${CUPS_KEEP:-}" ] && rm -rf "$CUPS_DIR"
    CUPS_DIR=
}
