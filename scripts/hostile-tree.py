#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes a tree of the names and entries that break listings and their formats.

Usage: hostile-tree.py DIR

DIR must not exist. The tree holds: names with quotes, commas, CR, LF, CRLF and tabs; names that
are not UTF-8 (Latin-1, overlong, surrogate, truncated sequences, stray continuation bytes) for
files and for a directory; bidi overrides, isolates, zero-width and soft-hyphen characters, RTL
scripts, NFD and CJK; markup, spreadsheet formulas, shell and printf syntax; names of 255 bytes
(ASCII, two-byte and three-byte UTF-8) and a chain of directories whose path needs several heading
lines; names equal but for case, and files of equal size and time, so that an order shows how it
breaks ties; sizes from 0 to a sparse 13-digit file; times before 1970, at the 2038 boundary, in a
daylight-saving gap and overlap of America/New_York, with and without nanoseconds, far in the
future; read-only, empty and executable files; a link to a file, to a folder, to "..", a dangling
one, one to itself and a pair of links to each other; a FIFO and a socket; an empty folder, a
folder where no file matches a pattern, a dot-folder, a folder of 3,000 files; and two folders
that a user other than their owner cannot fully read ("closed", 0700: not at all; "peek", 0744:
names but no details). Run the listing as such a user (root reads anything) to see those two.

Every time is set, so the same script makes the same tree (but for inode order) on every run.
"""

import os
import socket
import sys

BASE_TIME = 1_600_000_000  # 2020-09-13T12:26:40Z

FILES = [
    # quotes, separators and line breaks
    (b'a, "quoted"\nline.txt', 5),
    (b"two\nlines.txt", 2),
    (b"carriage\rreturn.txt", 3),
    (b"crlf\r\nname.csv", 4),
    (b"tab\there.txt", 6),
    (b"semi;colon,comma.csv", 7),
    (b"single 'quote'.txt", 8),
    (b'"fully quoted".txt', 9),
    (b"back\\slash.txt", 10),
    # not UTF-8
    (b"bad\xffname.txt", 1),
    (b"caf\xe9 latin1.txt", 11),
    (b"overlong \xc0\xaf.txt", 12),
    (b"surrogate \xed\xa0\x80.txt", 13),
    (b"truncated \xe6\x97.txt", 14),
    (b"\x80\x81 continuation.doc", 15),
    # bidi and invisible characters, right-to-left scripts, composed and decomposed forms
    ("invoice\u202efdp.exe".encode(), 16),
    ("\u2067isolate\u2069 name.txt".encode(), 17),
    ("zero\u200bwidth.txt".encode(), 18),
    ("soft\u00adhyphen.txt".encode(), 19),
    ("\ufeffbom first.txt".encode(), 20),
    ("control \u0001 \u001f \u007f \u0085.txt".encode(), 21),
    ("line\u2028separator.txt".encode(), 22),
    ("مرحبا بالعالم.txt".encode(), 23),
    ("abc עברית 123.txt".encode(), 24),
    ("cafe\u0301 noir.txt".encode(), 25),
    ("café noir composed.txt".encode(), 26),
    ("漢字ファイル.txt".encode(), 27),
    ("한국어 문서.hwp".encode(), 28),
    ("😀 emoji 👍🏽 family 👨‍👩‍👧.png".encode(), 29),
    # markup, formulas, shell and printf syntax
    (b"<img src=x onerror=alert(1)>.html", 30),
    (b"&amp; <b>bold<b> & more.html", 31),
    (b"=HYPERLINK(\"http:x\").csv", 32),
    (b"+1 plus.csv", 33),
    (b"-2 minus.csv", 34),
    (b"@SUM(A1) at.csv", 35),
    (b"$(whoami) `id`.sh", 36),
    (b"%s %n %d %%.txt", 37),
    (b"{{template}} ${var}.txt", 38),
    (b"*.*", 39),
    (b"?", 40),
    (b"[brackets].txt", 41),
    # the shape of a name
    (b" leading space.txt", 42),
    (b"trailing space.txt ", 43),
    (b"trailing dot.", 44),
    (b"many.dots.in.one.name.tar.gz", 45),
    (b"noextension", 46),
    (b".hiddenfile", 47),
    (b"-dash-first.txt", 48),
    (b"~tilde", 49),
    (b"#hash#", 50),
    (b"L" * 251 + b".txt", 51),
    ("é".encode() * 125 + b"x.txt", 52),
    ("漢".encode() * 83 + b".txt", 53),
    (b"word " * 49 + b"end.docx", 54),
    # names equal but for case, in 8.3 form and not
    (b"README.TXT", 100),
    (b"readme.txt", 100),
    (b"ReadMe.Txt", 100),
    (b"SAME~1.DOC", 100),
    (b"same~1.doc", 100),
    # sizes
    (b"empty.dat", 0),
    (b"one byte.dat", 1),
    (b"size 999.dat", 999),
    (b"size 1000.dat", 1000),
    (b"size 1023.dat", 1023),
    (b"size 1024.dat", 1024),
    (b"a million.dat", 1_000_000),
    (b"two gib.iso", 2**31),
    (b"four gib plus.iso", 2**32 + 1),
    (b"sparse.bin", 1234567890123),
]

# (name, seconds since the epoch, nanoseconds)
TIMES = [
    (b"epoch.txt", 0, 0),
    (b"before epoch.txt", -300_000_000, 0),
    (b"y2038 last.txt", 2**31 - 1, 0),
    (b"y2038 after.txt", 2**31, 0),
    (b"far future.txt", 4_102_444_800, 0),
    (b"dst gap.txt", 1_772_955_000, 0),  # 07:30Z on 2026-03-08, in the hour New York skips
    (b"dst overlap.txt", 1_793_511_000, 0),  # 01:30 in New York on 2026-11-01, the first of two
    (b"dst overlap second.txt", 1_793_511_000 + 3600, 0),
    (b"nanoseconds.txt", 1_700_000_000, 999_999_999),
    (b"leap day.txt", 1_709_208_000, 0),  # 2024-02-29
    (b"midnight.txt", 1_704_085_200, 0),  # 2024-01-01 00:00 New York
    (b"noon.txt", 1_704_128_400, 0),  # 2024-01-01 12:00 New York
]


def write(dirfd, name, size, when, mode=0o644):
    fd = os.open(name, os.O_WRONLY | os.O_CREAT | os.O_EXCL, mode, dir_fd=dirfd)
    try:
        if size:
            try:
                os.ftruncate(fd, size)
            except OSError:  # a file system without room for the sparse size: a smaller one
                os.ftruncate(fd, 2**31)
        os.utime(fd, ns=(when, when))
    finally:
        os.close(fd)


def at(dirfd, path):
    return os.open(path, os.O_RDONLY | os.O_DIRECTORY, dir_fd=dirfd)


def make(root):
    os.umask(0)
    os.mkdir(root, 0o755)
    top = os.open(root, os.O_RDONLY | os.O_DIRECTORY)
    t = BASE_TIME * 10**9
    for i, (name, size) in enumerate(FILES):
        write(top, name, size, t + i * 61 * 10**9 + (i * 7919 % 1000) * 10**6)
    for name, seconds, nanos in TIMES:
        write(top, name, 10, seconds * 10**9 + nanos)
    # files of equal size and time: the order of ties
    for name in [b"tie c.txt", b"tie a.txt", b"TIE B.txt", b"tie_d.txt", b"tie-e.txt"]:
        write(top, name, 4096, t)
    write(top, b"read only.txt", 50, t, 0o444)
    write(top, b"no permissions.txt", 51, t, 0o000)
    write(top, b"script.sh", 52, t, 0o755)
    write(top, b"setuid tool", 53, t, 0o4755)
    # links and special files
    os.symlink(b"size 1000.dat", b"link to file.dat", dir_fd=top)
    os.symlink(b"sub", b"link to folder", dir_fd=top)
    os.symlink(b"..", b"up", dir_fd=top)
    os.symlink(b"/nonexistent/target", b"dangling.lnk", dir_fd=top)
    os.symlink(b"loop", b"loop", dir_fd=top)
    os.symlink(b"loopb", b"loopa", dir_fd=top)
    os.symlink(b"loopa", b"loopb", dir_fd=top)
    os.mkfifo(b"fifo", 0o644, dir_fd=top)
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        sock.bind(os.path.join(root, b"socket"))
    except OSError:  # a path too long for a socket's address: a FIFO holds its place
        os.mkfifo(b"socket", 0o644, dir_fd=top)
    sock.close()
    for link in [b"link to file.dat", b"link to folder", b"up", b"dangling.lnk", b"loop", b"loopa",
                 b"loopb", b"fifo", b"socket"]:
        os.utime(link, ns=(t, t), dir_fd=top, follow_symlinks=False)

    # folders
    for sub in [b"sub", b"sub/inner", b"empty", b"nothing/inner", b"closed", b"peek",
                b"dir\xfe", "Ünïcödé \u202eredlof".encode(), b"dir\nwith break", b".dotdir",
                b"many", b"D" * 255]:
        os.makedirs(os.path.join(root, sub), 0o755, exist_ok=True)
    for path in [b"sub/a.txt", b"sub/inner/b.txt", b"closed/hidden.txt", b"peek/one.txt",
                 b"peek/two.txt", b"dir\xfe/inside.txt", "Ünïcödé \u202eredlof".encode() + b"/x.c",
                 b"dir\nwith break/y\nz.txt", b".dotdir/unseen.txt", b"D" * 255 + b"/deep.txt",
                 b"nothing/inner/.keep"]:
        write(top, path, 3, t + 86400 * 10**9)
    many = at(top, b"many")
    for i in range(3000):
        write(many, b"m%05d.%s" % (i * 7 % 3000, [b"txt", b"c", b"TXT", b"jpeg"][i % 4]),
              (i * 37) % 500, t + (i % 97) * 60 * 10**9)
    os.close(many)
    # a chain whose path needs more than three heading lines
    chain = b"chain"
    for level in range(12):
        chain = os.path.join(chain, b"level %02d of a long chain of folders with long names" % level)
        os.makedirs(os.path.join(root, chain), 0o755)
        write(top, os.path.join(chain, b"file at level %02d.txt" % level), level, t)

    # the folders' times last, deepest first, once nothing more changes in them
    dirs = []
    for dirpath, dirnames, _ in os.walk(root):
        dirs.extend(os.path.join(dirpath, d) for d in dirnames)
    for d in sorted(dirs, key=lambda p: -p.count(b"/")):
        if not os.path.islink(d):
            os.utime(d, ns=(t, t))
    if os.geteuid() == 0:
        os.chmod(os.path.join(root, b"closed"), 0o700)
        os.chmod(os.path.join(root, b"peek"), 0o744)
    else:  # the owner itself is kept out
        os.chmod(os.path.join(root, b"closed"), 0o000)
        os.chmod(os.path.join(root, b"peek"), 0o644)
    os.utime(top, ns=(t, t))
    os.close(top)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    make(os.fsencode(sys.argv[1]))
