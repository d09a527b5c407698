#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Output files that are not a plain new file in a writable folder: names at the file system's
# length limit, a writable file in a read-only or sticky folder (written in place), a replaced
# file's extended attributes and ACL, a cancel during an in-place write, which leaves the
# file byte for byte old or the whole new listing, and a file swapped for a link during the run,
# which is left as it is.
source "$(dirname "$0")/lib.sh"
source "$ROOT/tests/support/latency-fs-harness.sh"
LATENCY_FS=${2:-}
# shellcheck disable=SC2064  # the earlier trap is read now, on purpose
trap "latency_fs_stop; $(trap -p EXIT | sed -e "s/^trap -- '//" -e "s/' EXIT\$//")" EXIT

mktree "$WORK/tree" --files 300 --seed 4
mkdir "$WORK/spool" "$WORK/dest"
chmod 1777 "$WORK/spool"
export TMPDIR=$WORK/spool

# is_listing FILE WHAT: FILE is a complete PDF of the listing.
is_listing() {
    [ -n "$(pdf_pages "$1")" ] && [ "$(tail -c 6 "$1" | tr -d '\n')" = "%%EOF" ] ||
        fail "$2: '$1' is not a complete PDF"
}
inode() { stat -c %i "$1"; }
expect_no_spool() {
    [ -z "$(entries_of "$WORK/spool")" ] || fail "$1 left $(entries_of "$WORK/spool")"
}

# Names at the limit: 255 bytes is the longest a folder here takes, a new one or one replaced
# (the hidden temporary name beside it is cut to fit); 256 is refused before any listing.
name255=$(printf 'n%.0s' $(seq 1 251)).pdf
while IFS='|' read -r what name existing rc message; do
    rm -rf "${WORK:?}/dest" && mkdir "$WORK/dest"
    [ "$existing" = yes ] && echo old >"$WORK/dest/$name"
    run -o "$WORK/dest/$name" "$WORK/tree"
    expect_rc "$rc" "$what"
    if [ "$rc" = 0 ]; then
        is_listing "$WORK/dest/$name" "$what"
        [ "$(entries_of "$WORK/dest")" = "$name" ] || fail "$what: the folder holds $(entries_of "$WORK/dest")"
    else
        expect_err "$message" "$what"
        [ -z "$(entries_of "$WORK/dest")" ] || fail "$what: the folder holds $(entries_of "$WORK/dest")"
    fi
    expect_no_spool "$what"
done <<CASES
a new 255-byte name|$name255|no|0|
a replaced 255-byte name|$name255|yes|0|
a replaced 250-byte name|${name255:5}|yes|0|
a 255-byte name of two-byte characters cut short|$(printf '\xc3\xa9%.0s' $(seq 1 125))x.pdf|yes|0|
a new 256-byte name|x$name255|no|1|: File name too long
CASES

if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    # as_nobody ARGS...: runs the program as an unprivileged user.
    as_nobody() {
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$CLI" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null
        RC=$?
    }
    chmod -R a+rX "$WORK/tree"
    # A writable file where no new file can take its place: written in place, the same inode.
    while IFS='|' read -r what folder_mode; do
        rm -rf "${WORK:?}/dest" && mkdir "$WORK/dest"
        echo "old listing" >"$WORK/dest/listing.pdf"
        chmod 666 "$WORK/dest/listing.pdf"
        chmod "$folder_mode" "$WORK/dest"
        before=$(inode "$WORK/dest/listing.pdf")
        as_nobody -o "$WORK/dest/listing.pdf" "$WORK/tree"
        expect_rc 0 "$what"
        is_listing "$WORK/dest/listing.pdf" "$what"
        [ "$(inode "$WORK/dest/listing.pdf")" = "$before" ] || fail "$what: the file was replaced"
        [ "$(stat -c %U "$WORK/dest/listing.pdf")" = root ] || fail "$what: the owner changed"
        [ "$(entries_of "$WORK/dest")" = listing.pdf ] || fail "$what: the folder holds $(entries_of "$WORK/dest")"
        # A new file there is refused before the listing.
        if [ "$folder_mode" = 555 ]; then
            as_nobody -o "$WORK/dest/new.pdf" "$WORK/tree"
            expect_rc 1 "a new file in $what"
            expect_err "cannot write '$WORK/dest/new.pdf': Permission denied" "a new file in $what"
        fi
        chmod 755 "$WORK/dest"
        expect_no_spool "$what"
    done <<'CASES'
a writable file in a read-only folder|555
another's writable file in a sticky folder|1777
CASES

    # A replaced file keeps its extended attributes and its ACL, read from the file itself.
    if command -v setfacl >/dev/null && command -v getfacl >/dev/null; then
        rm -rf "${WORK:?}/dest" && mkdir "$WORK/dest"
        echo old >"$WORK/dest/kept.pdf"
        chmod 640 "$WORK/dest/kept.pdf"
        if python3 -c 'import os, sys; os.setxattr(sys.argv[1], "user.origin", b"the old listing")' \
            "$WORK/dest/kept.pdf" 2>/dev/null && setfacl -m u:nobody:rw "$WORK/dest/kept.pdf" 2>/dev/null; then
            acl_before=$(getfacl -cp "$WORK/dest/kept.pdf")
            before=$(inode "$WORK/dest/kept.pdf")
            run -o "$WORK/dest/kept.pdf" "$WORK/tree"
            expect_rc 0 "a file with attributes"
            is_listing "$WORK/dest/kept.pdf" "a file with attributes"
            [ "$(inode "$WORK/dest/kept.pdf")" != "$before" ] || fail "the file with attributes was not replaced"
            [ "$(python3 -c 'import os, sys; print(os.getxattr(sys.argv[1], "user.origin").decode())' \
                "$WORK/dest/kept.pdf")" = "the old listing" ] || fail "the user attribute was lost"
            [ "$(getfacl -cp "$WORK/dest/kept.pdf")" = "$acl_before" ] ||
                fail "the ACL changed: $(getfacl -cp "$WORK/dest/kept.pdf" | tr '\n' ' ')"
            setpriv --reuid=nobody --regid=nogroup --clear-groups cat "$WORK/dest/kept.pdf" >/dev/null ||
                fail "the ACL's reader can no longer read the file"
        else
            echo "no user attributes or ACLs on this file system: that check is left out"
        fi
    else
        echo "no setfacl (the acl package): the attribute check is left out"
    fi
else
    echo "not root or no setpriv: the folder and attribute checks are left out"
fi

# A cancel at any moment of an in-place write: the hard-linked file is byte for byte the old
# one or the whole new listing. The signal is sent at random moments around the moment the
# file starts to change, found by watching its first bytes.
mktree "$WORK/big" --files 20000 --seed 8
rm -rf "${WORK:?}/dest" && mkdir "$WORK/dest"
python3 - "$CLI" "$WORK/big" "$WORK/dest" <<'PY'
import os, random, signal, subprocess, sys, time
# A script run in the background passes SIGINT on ignored; the program must get it as a user's.
def default_interrupt():
    signal.signal(signal.SIGINT, signal.SIG_DFL)
cli, tree, out = sys.argv[1:]
# The random moments are replayed from OSTRIVEL_TEST_SEED when it is set, each round's from a
# sequence of its own, so that a round draws the same moment whatever the rounds before drew.
seed = int(os.environ.get("OSTRIVEL_TEST_SEED") or random.SystemRandom().randrange(2**32))
old = b"OLD LISTING " * 400000  # larger than the new one: a mix would keep its tail
target, link = os.path.join(out, "listing.pdf"), os.path.join(out, "link.pdf")
failures, outcomes = 0, {}
for round in range(12):
    moment = random.Random(f"{seed}:round {round}")
    with open(target, "wb") as f:
        f.write(old)
    if not os.path.exists(link):
        os.link(target, link)
    run = subprocess.Popen([cli, "-o", target, tree], preexec_fn=default_interrupt, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if round % 3 == 0:
        time.sleep(moment.uniform(0, 1.5))  # any moment of the run
    else:
        deadline = time.monotonic() + 60
        while run.poll() is None and time.monotonic() < deadline:
            with open(target, "rb") as f:
                if f.read(4) == b"%PDF":
                    break
            time.sleep(0.0005)
        time.sleep(moment.uniform(0, 0.004))
    run.send_signal(signal.SIGINT)
    err = run.communicate()[1].decode()
    with open(target, "rb") as f:
        data = f.read()
    whole = data.startswith(b"%PDF") and data.rstrip().endswith(b"%%EOF") and b"OLD LISTING" not in data
    kind = "old" if data == old else "new" if whole else "MIXED"
    outcomes[kind] = outcomes.get(kind, 0) + 1
    if kind == "MIXED":
        failures += 1
        print(f"round {round}: a mixed file of {len(data)} bytes (exit {run.returncode}): {err}")
    elif kind == "new" and run.returncode not in (0, -signal.SIGINT):
        # -SIGINT: the signal came after the run, as the program was ending.
        failures += 1
        print(f"round {round}: the whole listing was written but the exit code is {run.returncode}")
    elif kind == "old" and run.returncode == 0:
        failures += 1
        print(f"round {round}: the run succeeded but the file is the old one")
    if "too late to cancel" in err:
        outcomes["told too late"] = outcomes.get("told too late", 0) + 1
        if kind != "new" or run.returncode != 0:
            failures += 1
            print(f"round {round}: told too late, but the file is {kind} (exit {run.returncode})")
    if os.stat(target).st_ino != os.stat(link).st_ino:
        failures += 1
        print(f"round {round}: the hard links were split")
print("in-place cancels:", outcomes)
if failures:
    print(f"random seed {seed}; replay with OSTRIVEL_TEST_SEED={seed}")
sys.exit(1 if failures else 0)
PY
[ $? -eq 0 ] || fail "a cancel during an in-place write"
expect_no_spool "the in-place cancels"

# A file to be replaced, swapped for a link to it while the run is held: the tree is listed
# through the latency file system, whose gate holds the run in the middle of its listing, after
# it has opened the file it replaces and before the listing has taken its place. The run then
# fails saying so, and the link and the old file are left as they are.
mkdir -p "$WORK/swap-tree/held"
touch "$WORK/swap-tree/a.txt" "$WORK/swap-tree/held/b.txt"
if latency_fs_start "$LATENCY_FS" "$WORK/swap-tree" "$WORK/mnt" 0 /held; then
    swap=$WORK/dest/swapped.pdf
    rm -f "$WORK/dest/"*
    printf 'the old listing' >"$swap"
    chmod 640 "$swap"
    "$CLI" -o "$swap" "$WORK/mnt" >"$WORK/out" 2>"$WORK/err" </dev/null &
    run=$!
    if latency_fs_wait_held; then
        mv "$swap" "$WORK/dest/kept.pdf"
        ln -s kept.pdf "$swap"
    else
        fail "the gate held no read of the run"
    fi
    latency_fs_release
    wait "$run"
    RC=$?
    latency_fs_stop
    expect_rc 1 "a link swapped in during the run"
    expect_err "ostrivel-print: Cannot write '$swap': a symbolic link took its place during the run; the link is left as it is" \
        "a link swapped in during the run"
    [ "$(readlink "$swap")" = kept.pdf ] || fail "the swapped-in link was not left as it was"
    [ "$(cat "$WORK/dest/kept.pdf")" = "the old listing" ] || fail "the old file was changed"
    [ "$(stat -c %a "$WORK/dest/kept.pdf")" = 640 ] || fail "the old file's mode was changed"
    [ "$(entries_of "$WORK/dest" | tr '\n' ' ')" = "kept.pdf swapped.pdf " ] ||
        fail "the swapped run left $(entries_of "$WORK/dest" | tr '\n' ' ')"
    expect_no_spool "the swapped run"
else
    echo "skipped the swap during the run: $LATENCY_FS_WHY"
fi

finish
