#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs two builds of ostrivel-print over the same trees and settings and says, case by case,
# whether they wrote the same bytes: a restructured engine must not change one byte of a PDF or an
# export. Each case runs both programs with the same command line, environment, working folder
# and output path, under one frozen clock and time zone (the page heading's time, the PDF's
# CreationDate and the exports' "created" come from the clock), and compares the output's
# SHA-256, the exit code, standard output and standard error.
#
# Usage: scripts/compare-outputs.sh BASELINE_BIN NEW_BIN [--quick]
#   --quick  leaves out the 100,000-file tree
#
# The trees:
#   small    mktree.py --files 2000 --seed 3
#   hostile  scripts/hostile-tree.py: names that break formats, links, a FIFO, folders the
#            listing cannot read (it runs as nobody when started as root, as root reads anything)
#   big      mktree.py --files 100000 --seed 7
# Over each: a grid of PDF settings (every sort field in both orders, fields by columns, sheet by
# orientation by font by size, the listing options one at a time, and a seeded sample of every
# setting at once) and the exports in every format with several fields, orders and options.
#
# Environment:
#   OSTRIVEL_COMPARE_TREES  where the trees are made once and kept
#                           (default ${TMPDIR:-/tmp}/ostrivel-compare-trees)
#   OSTRIVEL_COMPARE_OUT    where the outputs and the report go (default: a new temporary folder);
#                           the outputs of identical cases are removed unless
#                           OSTRIVEL_COMPARE_KEEP=1
#   OSTRIVEL_COMPARE_JOBS   cases run at once (default 4)
#   OSTRIVEL_COMPARE_SEED   the seed of the sampled PDF settings (default 27)
#   OSTRIVEL_COMPARE_CLOCK  the frozen local time (default "2026-06-15 12:34:56")
#   OSTRIVEL_COMPARE_TZ     the time zone (default America/New_York: daylight saving, not UTC)
#   OSTRIVEL_COMPARE_ONLY   an extended regular expression: only the cases whose line in
#                           cases.tsv (id, tree, output, options) it matches, to rerun a few
#
# Exit status: 0 when every case is identical, 1 when one differs, 2 when it could not run.
# The clock is frozen with libfaketime (scripts/install-deps.sh --bench), which works because
# ostrivel-print reads the time through the C library; its file times pass through unchanged
# (NO_FAKE_STAT) and the monotonic clock runs on, so time-outs still expire.
set -uo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/.." && pwd)

usage() {
    sed -n '/^# Usage:/,/^# Exit status/p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}
[ $# -ge 2 ] || usage
BASE_BIN=$(realpath -e "$1") || { echo "no program $1" >&2; exit 2; }
NEW_BIN=$(realpath -e "$2") || { echo "no program $2" >&2; exit 2; }
shift 2
QUICK=0
for arg in "$@"; do
    case "$arg" in
        --quick) QUICK=1 ;;
        *) usage ;;
    esac
done
for bin in "$BASE_BIN" "$NEW_BIN"; do
    [ -x "$bin" ] || { echo "$bin is not a program" >&2; exit 2; }
done

FAKETIME_LIB=
for lib in /usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1 \
    /usr/lib/*/faketime/libfaketimeMT.so.1 /usr/local/lib/faketime/libfaketimeMT.so.1; do
    [ -f "$lib" ] && { FAKETIME_LIB=$lib; break; }
done
[ -n "$FAKETIME_LIB" ] || { echo "needs libfaketime: scripts/install-deps.sh --bench" >&2; exit 2; }
for tool in pdftotext pdfinfo sha256sum cmp python3; do
    command -v "$tool" >/dev/null || { echo "needs $tool: scripts/install-deps.sh" >&2; exit 2; }
done

TREES=${OSTRIVEL_COMPARE_TREES:-${TMPDIR:-/tmp}/ostrivel-compare-trees}
JOBS=${OSTRIVEL_COMPARE_JOBS:-4}
SEED=${OSTRIVEL_COMPARE_SEED:-27}
CLOCK=${OSTRIVEL_COMPARE_CLOCK:-2026-06-15 12:34:56}
ZONE=${OSTRIVEL_COMPARE_TZ:-America/New_York}
if [ -n "${OSTRIVEL_COMPARE_OUT:-}" ]; then
    OUT=$OSTRIVEL_COMPARE_OUT
    mkdir -p "$OUT" || exit 2
    rm -rf "${OUT:?}/base" "${OUT:?}/new" "${OUT:?}/run" "${OUT:?}/result" "${OUT:?}/diff"
else
    OUT=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-compare.XXXXXX") || exit 2
fi
OUT=$(realpath "$OUT")
mkdir -p "$TREES" "$OUT"/{base,new,result,diff} || exit 2
# The runs as nobody write here, and need to reach the trees.
mkdir -m 1777 "$OUT/run"
chmod 755 "$OUT" "$TREES" 2>/dev/null

# ---------------------------------------------------------------- trees

# make_tree NAME COMMAND...: runs COMMAND with the new tree's path last, once; the tree appears
# under its name only when complete, so an interrupted run makes it again.
make_tree() {
    local name=$1
    shift
    local tree=$TREES/$name
    [ -d "$tree" ] && [ -e "$TREES/$name.complete" ] && return 0
    echo "making $tree" >&2
    chmod -R u+rwX "$tree.partial" "$tree" 2>/dev/null
    rm -rf "$tree.partial" "$tree"
    "$@" "$tree.partial" >/dev/null || { echo "could not make $tree" >&2; exit 2; }
    mv "$tree.partial" "$tree" && touch "$TREES/$name.complete"
}
# The tree's path is part of every output (headings, the exports' directory), so it is the same
# for both programs and from run to run.
make_tree small-2000-s3 python3 "$ROOT/tests/support/mktree.py" --files 2000 --seed 3 --
# A change to hostile-tree.py takes a new name (-v2), so that no kept tree of the old one is used.
make_tree hostile-v1 python3 "$HERE/hostile-tree.py"
[ "$QUICK" -eq 1 ] || make_tree big-100000-s7 python3 "$ROOT/tests/support/mktree.py" --files 100000 --seed 7 --

# ---------------------------------------------------------------- who runs

# The hostile tree's closed folders stay closed only to a user other than their owner.
AS_NOBODY=0
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    AS_NOBODY=1
    mkdir -m 700 "$OUT/run/home-nobody" && chown nobody:nogroup "$OUT/run/home-nobody"
    setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$TREES/hostile-v1/sub" -a \
        -w "$OUT/run" -a -x "$BASE_BIN" -a -x "$NEW_BIN" || {
        echo "nobody cannot reach $TREES, $OUT or the programs: choose folders it may enter" >&2
        exit 2
    }
fi
mkdir -m 700 "$OUT/run/home-self"

# ---------------------------------------------------------------- cases
# One case a line: ID <tab> TREE <tab> KIND <tab> ARGUMENTS separated by '|'. KIND is the output's
# extension (pdf txt csv html json), or stdout-FORMAT for a listing written to standard output.

FIELD_SETS=("" short long "short,size" "long,size,date" "short,long" "size,date,attr" "short,date,attr"
    "long,attr" "short,long,size,date,attr" date)
SORTS=(short long ext size date)
PAPERS=(Letter A4 A3 A5 B5 Legal Executive Tabloid)
FONTS=("" "DejaVu Serif")

join_args() {
    local IFS='|'
    echo "$*"
}

# pdf_cases TREE PREFIX SAMPLES
pdf_cases() {
    local tree=$1 prefix=$2 samples=$3 n=0 s o f c p l font size
    emit() {
        n=$((n + 1))
        printf '%s-p%04d\t%s\tpdf\t%s\n' "$prefix" "$n" "$tree" "$(join_args "$@")"
    }
    emit
    # Every field set by every order by every column count.
    for f in "${FIELD_SETS[@]}"; do
        for s in "${SORTS[@]}"; do
            for o in "" --descending; do
                for c in 1 2 4; do
                    emit ${f:+"--fields=$f"} "--sort=$s" $o "--columns=$c"
                done
            done
        done
    done
    # Every sheet's orientation by font by size, in one column and in four.
    local k=0
    for p in Letter A4; do
        for l in "" --landscape; do
            for font in "${FONTS[@]}"; do
                for size in 8 9 10 11 12; do
                    for c in 1 4; do
                        k=$((k + 1))
                        f=${FIELD_SETS[$((k % ${#FIELD_SETS[@]}))]}
                        emit "--paper=$p" $l ${font:+"--font=$font"} "--size=$size" "--columns=$c" \
                            ${f:+"--fields=$f"}
                    done
                done
            done
        done
    done
    emit --no-subdirs
    emit --dirs-only
    emit --dirs-only --sort=size --descending
    emit --dirs-only --no-subdirs
    emit --dirs-only --columns=4 --fields=short
    emit '--pattern=*.txt'
    emit '--pattern=?????.*'
    emit '--pattern=*'
    emit '--pattern=no match at all'
    emit --resolution=72
    emit --resolution=300 --columns=2 --fields=short,size
    emit --resolution=1200
    emit -j1
    emit -j8 --sort=date
    for p in A3 A5 B5 Legal Executive Tabloid; do
        emit "--paper=$p" --columns=4 --fields=short
    done
    # Every setting at once, drawn from a seeded generator: the interactions the grids leave out.
    RANDOM=$((SEED + ${#prefix}))
    local i args
    for ((i = 0; i < samples; i++)); do
        args=()
        f=${FIELD_SETS[$((RANDOM % ${#FIELD_SETS[@]}))]}
        [ -n "$f" ] && args+=("--fields=$f")
        args+=("--sort=${SORTS[$((RANDOM % ${#SORTS[@]}))]}")
        ((RANDOM % 2)) && args+=(--descending)
        args+=("--columns=$((1 << (RANDOM % 3)))")
        args+=("--paper=${PAPERS[$((RANDOM % ${#PAPERS[@]}))]}")
        ((RANDOM % 2)) && args+=(--landscape)
        font=${FONTS[$((RANDOM % ${#FONTS[@]}))]}
        [ -n "$font" ] && args+=("--font=$font")
        args+=("--size=$((8 + RANDOM % 5))")
        ((RANDOM % 5 == 0)) && args+=(--no-subdirs)
        ((RANDOM % 8 == 0)) && args+=(--dirs-only)
        ((RANDOM % 4 == 0)) && args+=(--resolution=300)
        emit "${args[@]}"
    done
}

# export_cases TREE PREFIX
export_cases() {
    local tree=$1 prefix=$2 n=0 kind i
    emit_export() {
        n=$((n + 1))
        printf '%s-e%04d\t%s\t%s\t%s\n' "$prefix" "$n" "$tree" "$kind" "$(join_args "${@:1}")"
    }
    for kind in txt csv html json; do
        emit_export
        # Every field set by every order, ascending and descending in turn.
        local k=0 f s o
        for f in "${FIELD_SETS[@]}"; do
            for s in "${SORTS[@]}"; do
                k=$((k + 1))
                o=
                ((k % 2)) && o=--descending
                emit_export ${f:+"--fields=$f"} "--sort=$s" ${o:+"$o"}
            done
        done
        emit_export --dirs-only
        emit_export --dirs-only --sort=size --descending
        emit_export --no-subdirs
        emit_export '--pattern=*.c'
        # Options for pages only leave an export as it is.
        emit_export --columns=4 --font=DejaVu\ Serif --size=8 --paper=A4 --landscape --resolution=72
        emit_export -j8
    done
    for kind in stdout-text stdout-csv stdout-html stdout-json stdout-pdf; do
        emit_export --sort=size
    done
}

big_cases() {
    local tree=big n=0 s o kind
    emit_big() {
        n=$((n + 1))
        printf 'big-%s%03d\t%s\t%s\t%s\n' "${kind:0:1}" "$n" "$tree" "$kind" "$(join_args "$@")"
    }
    kind=pdf
    emit_big
    for s in "${SORTS[@]}"; do
        for o in "" --descending; do
            emit_big "--sort=$s" $o
        done
    done
    emit_big --columns=2 --fields=short,size
    emit_big --columns=4 --fields=short
    emit_big --columns=4 --fields=long
    emit_big --paper=A4 --landscape --sort=size --descending "--font=DejaVu Serif" --size=8
    emit_big --paper=Legal --size=12 --fields=long,size,date
    emit_big --paper=A5 --landscape --size=9 --columns=2 --fields=short,date
    emit_big --dirs-only
    emit_big --dirs-only --sort=size --descending
    emit_big --no-subdirs
    emit_big '--pattern=*.c'
    emit_big -j8
    for kind in txt csv html json; do
        emit_big
        for s in "${SORTS[@]}"; do
            emit_big "--sort=$s" --descending
        done
        emit_big --fields=short,size
        emit_big --dirs-only
    done
}

{
    pdf_cases small small 150
    export_cases small small
    pdf_cases hostile hostile 80
    export_cases hostile hostile
    [ "$QUICK" -eq 1 ] || big_cases
} >"$OUT/cases.tsv"
if [ -n "${OSTRIVEL_COMPARE_ONLY:-}" ]; then
    grep -E -- "$OSTRIVEL_COMPARE_ONLY" "$OUT/cases.tsv" >"$OUT/cases.only" || true
    mv "$OUT/cases.only" "$OUT/cases.tsv"
fi

# ---------------------------------------------------------------- running

export BASE_BIN NEW_BIN OUT TREES FAKETIME_LIB CLOCK ZONE AS_NOBODY

tree_path() {
    case $1 in
        small) echo "$TREES/small-2000-s3" ;;
        hostile) echo "$TREES/hostile-v1" ;;
        big) echo "$TREES/big-100000-s7" ;;
    esac
}

# run_side SIDE BIN ID TREE KIND ARGS...: one program's run of a case; leaves SIDE/ID.{out,err,rc}
run_side() {
    local side=$1 bin=$2 id=$3 tree=$4 kind=$5
    shift 5
    local dir=$OUT/run/$id user=self target=()
    mkdir -p "$dir" && chmod 777 "$dir"
    case $kind in
        stdout-*) target=("--format=${kind#stdout-}") ;;
        *) target=(-o "$dir/listing.$kind") ;;
    esac
    [ "$kind" = stdout-pdf ] && target=(-o -)
    local as=()
    if [ "$tree" = hostile ] && [ "$AS_NOBODY" -eq 1 ]; then
        user=nobody
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    local start end
    start=$(date +%s%N)
    (cd "$dir" && "${as[@]}" env -i PATH=/usr/bin:/bin HOME="$OUT/run/home-$user" \
        XDG_RUNTIME_DIR="$OUT/run/home-$user" TMPDIR="$dir" LC_ALL=C.UTF-8 TZ="$ZONE" \
        LD_PRELOAD="$FAKETIME_LIB" FAKETIME="$CLOCK" FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 \
        timeout 900 "$bin" "$@" "${target[@]}" "$(tree_path "$tree")" \
        >"$OUT/$side/$id.stdout" 2>"$OUT/$side/$id.err" </dev/null)
    echo $? >"$OUT/$side/$id.rc"
    end=$(date +%s%N)
    echo $(((end - start) / 1000000)) >"$OUT/$side/$id.ms"
    if [ "${target[0]}" = -o ] && [ "${target[1]}" != - ]; then
        if [ -e "${target[1]}" ]; then
            mv "${target[1]}" "$OUT/$side/$id.$kind"
        fi
    else
        mv "$OUT/$side/$id.stdout" "$OUT/$side/$id.$kind"
        : >"$OUT/$side/$id.stdout"
    fi
    # Anything else left in the folder (a temporary file the run did not remove) is a difference.
    (cd "$dir" && find . -mindepth 1 -maxdepth 1 ! -name 'home-*' | LC_ALL=C sort) >"$OUT/$side/$id.left"
    rm -rf "$dir"
}

# The first page whose text differs, as a diff of its text; else the first page that draws
# otherwise at a low resolution.
pdf_where() {
    local a=$1 b=$2 report=$3 ta tb pages page
    ta=$(mktemp) tb=$(mktemp)
    if pdftotext -layout "$a" "$ta" 2>/dev/null && pdftotext -layout "$b" "$tb" 2>/dev/null; then
        page=$(python3 - "$ta" "$tb" <<'PY'
import sys
a = open(sys.argv[1], "rb").read().split(b"\f")
b = open(sys.argv[2], "rb").read().split(b"\f")
for i in range(max(len(a), len(b))):
    if i >= len(a) or i >= len(b) or a[i] != b[i]:
        print(i + 1)
        break
PY
)
        if [ -n "$page" ]; then
            echo "first page whose text differs: $page (pages: $(pdfinfo "$a" 2>/dev/null | awk '/^Pages:/{print $2}') and $(pdfinfo "$b" 2>/dev/null | awk '/^Pages:/{print $2}'))" >>"$report"
            pdftotext -layout -f "$page" -l "$page" "$a" "$ta" 2>/dev/null
            pdftotext -layout -f "$page" -l "$page" "$b" "$tb" 2>/dev/null
            diff -u --text --label "baseline page $page" --label "new page $page" "$ta" "$tb" |
                head -60 | cat -v >>"$report"
        else
            pages=$(pdfinfo "$a" 2>/dev/null | awk '/^Pages:/{print $2}')
            echo "the text of every page is the same" >>"$report"
            if command -v pdftoppm >/dev/null; then
                local drawn=
                for ((page = 1; page <= ${pages:-0} && page <= 20; page++)); do
                    if [ "$(pdftoppm -r 36 -gray -f $page -l $page "$a" | sha256sum)" != \
                        "$(pdftoppm -r 36 -gray -f $page -l $page "$b" | sha256sum)" ]; then
                        drawn=$page
                        break
                    fi
                done
                if [ -n "$drawn" ]; then
                    echo "first page that draws otherwise at 36 dpi: $drawn" >>"$report"
                else
                    echo "the first $((page - 1)) pages draw the same at 36 dpi: the difference is in" \
                        "the file's structure, metadata or fine positions" >>"$report"
                fi
            fi
        fi
    else
        echo "pdftotext cannot read one of the two" >>"$report"
    fi
    rm -f "$ta" "$tb"
}

sha_of() {
    if [ -e "$1" ]; then
        sha256sum <"$1" | cut -c1-64
    else
        echo none
    fi
}

# compare_case LINE: runs one case on both programs and writes result/ID (one table row) and,
# for a difference, diff/ID.
compare_case() {
    local id tree kind argtext
    IFS=$'\t' read -r id tree kind argtext <<<"$1"
    local args=()
    [ -n "$argtext" ] && IFS='|' read -ra args <<<"$argtext"
    run_side base "$BASE_BIN" "$id" "$tree" "$kind" "${args[@]}"
    run_side new "$NEW_BIN" "$id" "$tree" "$kind" "${args[@]}"
    local what=() a=$OUT/base/$id b=$OUT/new/$id ext=$kind report=$OUT/diff/$id
    if [ -e "$a.$ext" ] || [ -e "$b.$ext" ]; then
        cmp -s "$a.$ext" "$b.$ext" || what+=(output)
    fi
    cmp -s "$a.rc" "$b.rc" || what+=("exit $(cat "$a.rc")/$(cat "$b.rc")")
    cmp -s "$a.err" "$b.err" || what+=(stderr)
    cmp -s "$a.stdout" "$b.stdout" || what+=(stdout)
    cmp -s "$a.left" "$b.left" || what+=(leftovers)
    local result=identical
    # Every case of the grid makes a listing: two runs that both failed alike prove nothing.
    if [ ${#what[@]} -eq 0 ] && { [ ! -s "$a.$ext" ] || ! grep -qxE '0|2' "$a.rc"; }; then
        result="NO LISTING: exit $(cat "$a.rc") from both"
        { echo "== $id ($tree, $kind): ${args[*]}: no listing from either program"; head -5 "$a.err"; } >"$report"
    elif [ ${#what[@]} -gt 0 ]; then
        result="DIFFERENT: ${what[*]}"
        {
            echo "== $id ($tree, $kind): ${args[*]}"
            echo "sha256: $(sha_of "$a.$ext" | cut -c1-16) / $(sha_of "$b.$ext" | cut -c1-16)"
            if [ ! -e "$a.$ext" ] || [ ! -e "$b.$ext" ]; then
                echo "output: $([ -e "$a.$ext" ] && echo written || echo none) / $([ -e "$b.$ext" ] && echo written || echo none)"
            elif ! cmp -s "$a.$ext" "$b.$ext"; then
                local first
                first=$(cmp "$a.$ext" "$b.$ext" 2>&1 | head -1)
                echo "first difference: $first"
                # The bytes around it, which in a PDF often name the object (/CreationDate ...).
                if [[ $first =~ byte\ ([0-9]+) ]]; then
                    local at=$((BASH_REMATCH[1] > 40 ? BASH_REMATCH[1] - 40 : 0))
                    echo "  baseline: $(tail -c +$((at + 1)) "$a.$ext" | head -c 80 | cat -v | tr '\n' ' ')"
                    echo "  new:      $(tail -c +$((at + 1)) "$b.$ext" | head -c 80 | cat -v | tr '\n' ' ')"
                fi
            fi
        } >"$report"
        # The first few differences are shown where they are; past those, a difference that runs
        # through the grid would take longer to show than to find.
        local shown
        shown=$(find "$OUT/diff" -type f | wc -l)
        if [[ " ${what[*]} " == *" output "* ]] && [ -e "$a.$ext" ] && [ -e "$b.$ext" ] &&
            [ "$shown" -le 40 ]; then
            if [ "$ext" = pdf ] || [ "$ext" = stdout-pdf ]; then
                pdf_where "$a.$ext" "$b.$ext" "$report"
            else
                diff -u --text --label baseline --label new "$a.$ext" "$b.$ext" | head -40 | cat -v >>"$report"
            fi
        fi
        for part in err stdout left; do
            cmp -s "$a.$part" "$b.$part" ||
                diff -u --text --label "baseline $part" --label "new $part" "$a.$part" "$b.$part" |
                head -20 | cat -v >>"$report"
        done
    fi
    # Hashes, to compare with another run of this script.
    printf '%s %s %s %s %s\n' "$id" "$(sha_of "$a.$ext")" "$(sha_of "$b.$ext")" "$(cat "$a.rc")" \
        "$(cat "$b.rc")" \
        >"$OUT/result/$id.sha"
    printf '%-13s %-7s %-11s %6s %6s  %s  %s\n' "$id" "$tree" "$kind" "$(cat "$a.ms")" \
        "$(cat "$b.ms")" "$result" "${args[*]}" >"$OUT/result/$id"
    if [ "$result" = identical ] && [ "${OSTRIVEL_COMPARE_KEEP:-0}" != 1 ]; then
        rm -f "$a.$ext" "$b.$ext"
    fi
}
export -f run_side compare_case tree_path pdf_where sha_of

total=$(wc -l <"$OUT/cases.tsv")
reader=$(id -un)
[ "$AS_NOBODY" -eq 1 ] && reader=nobody
echo "comparing $total cases: $BASE_BIN against $NEW_BIN (clock '$CLOCK' $ZONE, seed $SEED," \
    "$JOBS at once, the hostile tree read as $reader)" >&2
started=$(date +%s)
# shellcheck disable=SC2016 # the case is the inner shell's $1
tr '\n' '\0' <"$OUT/cases.tsv" | xargs -0 -P "$JOBS" -n 1 bash -c 'compare_case "$1"' _
elapsed=$(($(date +%s) - started))

# ---------------------------------------------------------------- report

{
    printf '%-13s %-7s %-11s %6s %6s  %s  %s\n' case tree output "ms(a)" "ms(b)" result options
    while IFS=$'\t' read -r id _; do
        if [ -e "$OUT/result/$id" ]; then
            cat "$OUT/result/$id"
        else
            printf '%-13s  NOT RUN\n' "$id"
        fi
    done <"$OUT/cases.tsv"
} >"$OUT/table.txt"
while IFS=$'\t' read -r id _; do
    cat "$OUT/result/$id.sha" 2>/dev/null
done <"$OUT/cases.tsv" >"$OUT/hashes.txt"
cat "$OUT/table.txt"
different=$(grep -c -E 'DIFFERENT|NOT RUN|NO LISTING' "$OUT/table.txt")
identical=$(grep -c ' identical ' "$OUT/table.txt")
if [ "$different" -gt 0 ]; then
    echo
    echo "---- where they differ (or made no listing)"
    reports=$(find "$OUT/diff" -type f | wc -l)
    find "$OUT/diff" -type f | LC_ALL=C sort | head -40 | xargs -r cat
    [ "$reports" -le 40 ] || echo "... and $((reports - 40)) more in $OUT/diff"
fi
sum_ms() { awk '{s += $1} END {printf "%.1f", s / 1000}' "$OUT/$1"/*.ms; }
echo
echo "$identical of $total cases identical, $different different; ${elapsed}s;" \
    "time in runs: $(sum_ms base)s baseline, $(sum_ms new)s new; results in $OUT"
[ "$different" -eq 0 ] && [ "$identical" -eq "$total" ]
