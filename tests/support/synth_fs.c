// SPDX-License-Identifier: GPL-3.0-or-later
/* synth-fs: a read-only file system that stores nothing. Its tree of N files is made up on the
 * fly from a seed, so the same options always show the same names, sizes, modes and times, and
 * a tree of ten million files costs the server no more memory than one of ten.
 *
 * Nothing about a file or folder is kept: each is computed again from where it stands.
 *   - The files are numbered depth-first from 0. A folder is the run of file numbers below it,
 *     split between its own files and its subfolders by weights hashed from the folder's
 *     identity, so the split is found again by walking down from the top.
 *   - A folder's inode number holds its depth and the position of each folder on the way to
 *     it (six bits a level); a file's inode number is its own number, and its folder is found by
 *     walking down to the run that holds it. No table of inodes: FORGET has nothing to free.
 *   - Every file name holds the file's place in its folder as its last run of ASCII digits
 *     (nothing after it has a digit), so a lookup reads the place back from the name and
 *     compares the name made for that place; folder names have no digit at all, so no file's
 *     and no folder's name meet. Folder names come from a list in an order hashed per folder.
 *   - A directory read starts at any offset: the offset is the position of the entry.
 * The kernel is told to keep no entry past its use (entry timeout 0), so it evicts the inodes
 * of a walk behind it instead of caching millions of them; the attributes of an inode in use
 * never change, and are kept.
 *
 * The tree looks like people's files: folders up to --max-depth levels (8), 2 to --fanout (12)
 * subfolders each, some empty, a few large; names in many styles and lengths (8.3 names,
 * titles with spaces, source files, dot-files, several dots, non-ASCII in NFC and NFD, bytes
 * that are not UTF-8, leading and trailing spaces, quotes and other odd characters, names of up
 * to 255 bytes); sizes from a long tail (some empty, most a few KB, a few up to 64 MiB); times
 * over 1995..2026, recent years more often, clustered per folder. Files read as zeros.
 * With --flat the top folder holds all N files and nothing else.
 *
 * Usage: synth-fs --files=N [--seed=S] [--flat] [--fanout=F] [--max-depth=D]
 *        [--entry-timeout=SECONDS] MOUNTPOINT [-f] [FUSE options]
 */
#define FUSE_USE_VERSION 35

#include <errno.h>
#include <fcntl.h>
#include <fuse_lowlevel.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#define LEVEL_BITS 6
#define MAX_FANOUT 64 /* a child's position fits in LEVEL_BITS */
#define MAX_DEPTH 8   /* 8 levels of LEVEL_BITS fit below the depth field */
#define DEPTH_SHIFT 56
#define DIR_FLAG (UINT64_C(1) << 62)
#define PATH_MASK ((UINT64_C(1) << (LEVEL_BITS * MAX_DEPTH)) - 1)
/* File g has inode FILE_BASE + g; the top folder is FUSE_ROOT_ID (1). */
#define FILE_BASE 2
#define MAX_FILES (UINT64_C(1) << 40)
#define NAME_LIMIT 255
/* The longest number (2^40 has 13 digits) and the longest text after it. */
#define NUMBER_ROOM 20
#define SUFFIX_ROOM 16
#define T_START INT64_C(788918400) /* 1995-01-01T00:00:00Z */
#define T_END INT64_C(1798761599)  /* 2026-12-31T23:59:59Z */
#define MAX_SIZE (UINT64_C(64) << 20)
#define ZEROS_SIZE ((size_t)1 << 20)

struct options {
    unsigned long files;
    unsigned long seed;
    int flat;
    unsigned fanout;
    unsigned max_depth;
    double entry_timeout;
};

/* What every request needs: the options and the mounting user, who owns every file. */
struct tree {
    struct options options;
    uint64_t seed_key;
    uid_t uid;
    gid_t gid;
    /* What every file reads as; never written, so its pages stay the kernel's zero page. */
    const char* zeros;
};

/* A folder as computed from the top: the run of file numbers below it, of which the first `own`
 * are its own files and the rest its subfolders'. */
struct folder {
    uint64_t id;    /* a hash of the seed and the way to the folder */
    uint64_t first; /* the first file number below it */
    uint64_t count; /* how many files are below it */
    uint64_t own;   /* its own files: first .. first + own - 1 */
    uint64_t path;  /* the position of each folder on the way, the top level lowest */
    unsigned depth;
    unsigned children;
};

/* ------------------------------------------------------------------------------ word lists */

#define COUNT_OF(list) (sizeof(list) / sizeof((list)[0]))
#define PICK(list, h) ((list)[(h) % COUNT_OF(list)])

/* A prime number of names, none with an ASCII digit: (a + j * s) mod 67, for any a and any s
 * in 1..66, gives each of up to 64 subfolders a name of its own. */
static const char* const folder_words[] = {
    "Documents",
    "Photos",
    "Music",
    "Videos",
    "Downloads",
    "Desktop",
    "Projects",
    "Archive",
    "Backup",
    "Old",
    "New Folder",
    "src",
    "include",
    "lib",
    "bin",
    "build",
    "dist",
    "docs",
    "test",
    "scripts",
    "assets",
    "images",
    "vendor",
    "node_modules",
    "Reports",
    "Invoices",
    "Taxes",
    "Letters",
    "Recipes",
    "Travel",
    "Holiday",
    "Family",
    "School",
    "Work",
    "Personal",
    "Misc",
    "tmp",
    "Scans",
    "Contracts",
    "Drafts",
    "Final",
    "Shared",
    "Templates",
    "Fonts",
    "Café",
    "Übersicht",
    "Fotos España",
    "Документы",
    "Фото",
    "写真",
    "音楽",
    "Ελληνικά",
    "מסמכים",
    "Zdjęcia",
    "Re\xcc\x81sume\xcc\x81s",
    "Cafe\xcc\x81 Noir",
    "R\xe9sum\xe9s",
    " leading space",
    "trailing space ",
    "-dash",
    "it's mine",
    "back\\slash",
    "#hash",
    "two  spaces",
    "Program Files (x)",
    "Ærøskøbing",
    "한국어 문서",
};

_Static_assert(COUNT_OF(folder_words) == 67, "a prime number of folder names");

static const char* const dos_bases[] = {
    "README",  "AUTOEXEC", "CONFIG", "SETUP",  "INSTALL", "COMMAND", "PROGMAN", "NOTEPAD",
    "DATA",    "REPORT",   "LETTER", "BUDGET", "FILE",    "GAME",    "SAVE",    "SCAN",
    "PAYROLL", "INVOICE",  "BACKUP", "MENU",   "PRINT",   "DRIVER",  "MOUSE",   "SOUND",
    "VIDEO",   "NETWORK",  "LOGO",   "HELP",   "TEMP",
};
static const char* const dos_exts[] = {
    "TXT", "DOC", "EXE", "COM", "BAT", "SYS", "INI", "DAT", "BAK", "LOG", "CFG", "DLL", "BMP",
    "ZIP", "DBF", "PCX", "HLP", "TMP", "JPG", "GIF", "WAV", "XLS", "PIF", "DRV", "FON", "$$$",
};
static const char* const title_words[] = {
    "Annual",    "Report",   "Meeting",    "Notes",     "Budget",    "Final",        "Draft",
    "Invoice",   "Project",  "Plan",       "Summary",   "Minutes",   "Presentation", "Quarterly",
    "Review",    "Proposal", "Contract",   "Customer",  "List",      "Holiday",      "Photos",
    "Scan",      "Receipt",  "Tax Return", "Backup",    "Old",       "New",          "Important",
    "Agenda",    "Team",     "Sales",      "Marketing", "Travel",    "Expenses",     "Wedding",
    "Birthday",  "Party",    "Recipe",     "Schedule",  "Timesheet", "Application",  "Form",
    "Statement", "Bank",     "Insurance",  "Car",       "House",     "Garden",       "School",
    "Homework",  "Thesis",
};
static const char* const office_exts[] = {
    "docx", "xlsx", "pptx", "pdf", "doc", "xls", "txt", "odt",  "jpg", "png",   "msg",
    "eml",  "rtf",  "csv",  "zip", "JPG", "PDF", "mov", "heic", "ods", "pages", "key",
};
static const char* const unix_stems[] = {
    "main",   "util",   "utils",  "notes", "index",  "config", "test",    "helpers", "parser",
    "lexer",  "io",     "net",    "foo",   "bar",    "server", "client",  "common",  "types",
    "api",    "db",     "model",  "view",  "log",    "run",    "build",   "setup",   "app",
    "core",   "init",   "mod",    "lib",   "string", "hash",   "list",    "map",     "queue",
    "cache",  "socket", "thread", "pool",  "alloc",  "error",  "options", "cli",     "render",
    "layout", "font",   "page",   "print", "sort",   "walk",
};
static const char* const unix_exts[] = {
    "c",   "h",   "cc",   "cpp", "hpp", "py",   "rs",   "go",  "js",   "ts",   "sh",
    "pl",  "rb",  "java", "md",  "txt", "json", "yaml", "yml", "toml", "cfg",  "conf",
    "ini", "log", "o",    "a",   "so",  "html", "css",  "xml", "sql",  "diff", "patch",
};
static const char* const dot_stems[] = {
    "bashrc", "profile", "vimrc",   "gitignore", "npmrc",        "cache",
    "config", "env",     "history", "swp",       "editorconfig", "netrc",
};
/* In NFC and in NFD (the combining marks written out), right to left, and outside the BMP. */
static const char* const unicode_phrases[] = {
    "Café menu",
    "Cafe\xcc\x81 menu",
    "Résumé",
    "Re\xcc\x81sume\xcc\x81",
    "Über uns",
    "U\u0308ber uns",
    "Отчёт",
    "Фотографии с отпуска",
    "会議の議事録",
    "写真",
    "数据报告",
    "Σημειώσεις",
    "מסמך חשוב",
    "تقرير",
    "🎉 Party",
    "😀 smile",
    "naïve",
    "São Paulo",
    "Zürich",
    "Đà Nẵng",
    "日本語のファイル名",
    "한국어 문서",
};
/* Names a careless program mishandles: bytes that are not UTF-8 (Latin-1, CP437, Shift-JIS,
 * stray), leading and trailing spaces, a leading dash, quotes, shell and wildcard characters.
 * Each is a text before the number and one after it; the one after has no digit. */
static const char* const odd_names[][2] = {
    {"r\xe9sum\xe9 ", ".doc"},
    {"\216\231dit ", ".txt"},
    {"\x83\x65\x83\x58\x83\x67 ", ".txt"},
    {"stray \xff\xfe bytes ", ".bin"},
    {"-", " draft.txt"},
    {" leading space ", ".txt"},
    {"trailing space ", ".txt "},
    {"it's \"quoted\" ", ".txt"},
    {"back\\slash ", ".txt"},
    {"tab\there ", ".txt"},
    {"100% done ", ".txt"},
    {"what*? [x] ", ".txt"},
    {"semi;colon & amp ", ".txt"},
    {"$HOME `cmd` ", ".sh"},
    {"   ", ""},
    {"dots...", "..."},
    {"", ".hidden.."},
    {"a", ""},
};

/* ---------------------------------------------------------------------------------- hashing */

static uint64_t mix(uint64_t x) {
    x += UINT64_C(0x9e3779b97f4a7c15);
    x = (x ^ (x >> 30)) * UINT64_C(0xbf58476d1ce4e5b9);
    x = (x ^ (x >> 27)) * UINT64_C(0x94d049bb133111eb);
    return x ^ (x >> 31);
}

static uint64_t hash_of(uint64_t a, uint64_t b) {
    return mix(a ^ mix(b + UINT64_C(0x632be59bd9b4e019)));
}

/* ---------------------------------------------------------------------------------- folders */

/* How a folder splits the files below it: a leaf holds them all; a folder higher up keeps a
 * few of its own and hands the rest to its subfolders. */
static void shape(const struct tree* t, struct folder* f) {
    f->own = f->count;
    f->children = 0;
    if (t->options.flat) {
        return;
    }
    const uint64_t h = hash_of(f->id, 1);
    const uint64_t leaf = 8 + h % 48;
    if (f->count <= leaf || f->depth >= t->options.max_depth) {
        return;
    }
    f->own = (h >> 8) % 20;
    if (f->own > f->count) {
        f->own = f->count;
    }
    /* No more subfolders than the files below would fill to a dozen each. */
    const uint64_t wanted = t->options.fanout < 2 ? 1 : 2 + (h >> 16) % (t->options.fanout - 1);
    const uint64_t fill = 1 + (f->count - f->own) / 12;
    f->children = (unsigned)(wanted < fill ? wanted : fill);
}

static void top_folder(const struct tree* t, struct folder* f) {
    memset(f, 0, sizeof *f);
    f->id = hash_of(t->seed_key, 0);
    f->count = t->options.files;
    shape(t, f);
}

/* A subfolder's share of the files: squared weights, so a few folders are much larger than
 * their siblings and some are empty. */
static uint64_t weight(const struct folder* f, unsigned j) {
    const uint64_t w = hash_of(f->id, 100 + (uint64_t)j) % 64;
    return 1 + w * w;
}

static uint64_t weights_total(const struct folder* f) {
    uint64_t total = 0;
    for (unsigned j = 0; j < f->children; ++j) {
        total += weight(f, j);
    }
    return total;
}

static uint64_t share(uint64_t files, uint64_t part, uint64_t total) {
    return (uint64_t)((unsigned __int128)files * part / total);
}

/* Subfolder j of f, the weights of the subfolders before it being `before` of `total`. */
static void make_child(const struct tree* t, const struct folder* f, unsigned j, uint64_t before,
                       uint64_t total, struct folder* c) {
    const uint64_t shared = f->count - f->own;
    const uint64_t start = share(shared, before, total);
    const uint64_t end = share(shared, before + weight(f, j), total);
    memset(c, 0, sizeof *c);
    c->id = hash_of(f->id, 1000 + (uint64_t)j);
    c->first = f->first + f->own + start;
    c->count = end - start;
    c->depth = f->depth + 1;
    c->path = f->path | ((uint64_t)j << (LEVEL_BITS * f->depth));
    shape(t, c);
}

static void child_of(const struct tree* t, const struct folder* f, unsigned j, struct folder* c) {
    uint64_t before = 0;
    for (unsigned i = 0; i < j; ++i) {
        before += weight(f, i);
    }
    make_child(t, f, j, before, weights_total(f), c);
}

static fuse_ino_t folder_inode_at(unsigned depth, uint64_t path) {
    return depth == 0 ? FUSE_ROOT_ID : DIR_FLAG | ((uint64_t)depth << DEPTH_SHIFT) | path;
}

static fuse_ino_t folder_inode(const struct folder* f) {
    return folder_inode_at(f->depth, f->path);
}

static fuse_ino_t parent_inode(const struct folder* f) {
    if (f->depth <= 1) {
        return FUSE_ROOT_ID;
    }
    const unsigned depth = f->depth - 1;
    return folder_inode_at(depth, f->path & ((UINT64_C(1) << (LEVEL_BITS * depth)) - 1));
}

/* The folder an inode number names, walked down to from the top; 0 where there is none. */
static int folder_at(const struct tree* t, fuse_ino_t ino, struct folder* f) {
    top_folder(t, f);
    if (ino == FUSE_ROOT_ID) {
        return 1;
    }
    const uint64_t known = DIR_FLAG | (UINT64_C(0xf) << DEPTH_SHIFT) | PATH_MASK;
    const unsigned depth = (unsigned)((ino >> DEPTH_SHIFT) & 0xf);
    const uint64_t path = ino & PATH_MASK;
    if ((ino & DIR_FLAG) == 0 || (ino & ~known) != 0 || depth == 0 || depth > MAX_DEPTH ||
        (path >> (LEVEL_BITS * depth)) != 0) {
        return 0;
    }
    for (unsigned level = 0; level < depth; ++level) {
        const unsigned j = (unsigned)((path >> (LEVEL_BITS * level)) & (MAX_FANOUT - 1));
        if (j >= f->children) {
            return 0;
        }
        struct folder c;
        child_of(t, f, j, &c);
        *f = c;
    }
    return 1;
}

/* The folder that holds file g, walked down to through the runs that hold it. */
static void folder_of_file(const struct tree* t, uint64_t g, struct folder* f) {
    top_folder(t, f);
    while (g >= f->first + f->own) {
        const uint64_t total = weights_total(f);
        uint64_t before = 0;
        struct folder c;
        memset(&c, 0, sizeof c);
        for (unsigned j = 0; j < f->children; ++j) {
            make_child(t, f, j, before, total, &c);
            if (g < c.first + c.count) {
                break;
            }
            before += weight(f, j);
        }
        *f = c;
    }
}

/* The name of subfolder j of f: the permutation is one of 67 words, hashed per folder. */
static const char* folder_name(const struct folder* f, unsigned j) {
    const uint64_t words = COUNT_OF(folder_words);
    const uint64_t start = hash_of(f->id, 2) % words;
    const uint64_t step = 1 + hash_of(f->id, 3) % (words - 1);
    return folder_words[(start + (uint64_t)j * step) % words];
}

/* ------------------------------------------------------------------------------- file names */

struct name {
    char text[NAME_LIMIT + 1];
    size_t length;
};

/* Appends as much of s as leaves `room` bytes free. */
static void append(struct name* n, const char* s, size_t room) {
    const size_t limit = NAME_LIMIT - room;
    while (*s != '\0' && n->length < limit) {
        n->text[n->length++] = *s++;
    }
    n->text[n->length] = '\0';
}

static int is_digit(char c) {
    return c >= '0' && c <= '9';
}

/* Text before the number: room is left for the number and the text after it. */
static void prefix(struct name* n, const char* s) {
    append(n, s, NUMBER_ROOM + SUFFIX_ROOM);
}

/* Title words until the name is `length` bytes long, `room` bytes kept free; with `cut`, the
 * last word is cut at that length. */
static void title(struct name* n, uint64_t h, size_t length, size_t room, int cut) {
    const size_t keep = cut && NAME_LIMIT - length > room ? NAME_LIMIT - length : room;
    for (unsigned i = 0; n->length < length; ++i) {
        const size_t before = n->length;
        if (i > 0) {
            append(n, " ", keep);
        }
        append(n, PICK(title_words, hash_of(h, 50 + (uint64_t)i)), keep);
        if (n->length == before) {
            break;
        }
    }
}

static size_t digits_of(uint64_t k) {
    size_t digits = 1;
    for (; k >= 10; k /= 10) {
        ++digits;
    }
    return digits;
}

/* How the k-th file's name is made: the text before its number (into n), the number's zero
 * padding and the text after it, in one of the styles, weighted as they come on people's
 * disks. The text before never ends in a digit and the text after has none. */
struct style {
    int width;
    const char* after;
    char extension[SUFFIX_ROOM + 1];
};

static void camera_style(struct name* n, uint64_t v, struct style* s) {
    switch (v % 3) {
        case 0:
            prefix(n, "IMG_");
            s->width = 4;
            s->after = ".JPG";
            break;
        case 1:
            prefix(n, "DSC");
            s->width = 5;
            s->after = ".jpg";
            break;
        default: {
            char stamp[64];
            snprintf(stamp, sizeof stamp, "Screenshot %04u-%02u-%02u at %02u.%02u.%02u (",
                     (unsigned)(2010 + (v >> 4) % 17), (unsigned)(1 + (v >> 9) % 12),
                     (unsigned)(1 + (v >> 13) % 28), (unsigned)((v >> 18) % 24),
                     (unsigned)((v >> 23) % 60), (unsigned)((v >> 29) % 60));
            prefix(n, stamp);
            s->after = ").png";
        }
    }
}

static void office_style(struct name* n, uint64_t v, struct style* s) {
    static const char* const joins[] = {" ", " (", " v", " - ", "_"};
    title(n, v, 8 + (v >> 4) % 24, NUMBER_ROOM + SUFFIX_ROOM, 0);
    const char* join = PICK(joins, v >> 12);
    if ((v >> 20) % 4 == 0) {
        char year[8];
        snprintf(year, sizeof year, " %u", (unsigned)(1995 + (v >> 24) % 32));
        prefix(n, year);
        join = " v";
    }
    prefix(n, join);
    snprintf(s->extension, sizeof s->extension, "%s.%s", strcmp(join, " (") == 0 ? ")" : "",
             PICK(office_exts, v >> 30));
}

static void programmer_style(struct name* n, uint64_t v, struct style* s) {
    static const char* const joins[] = {"", "_", "-", ".", "_v"};
    prefix(n, PICK(unix_stems, v));
    prefix(n, PICK(joins, v >> 8));
    if ((v >> 16) % 8 != 0) {
        snprintf(s->extension, sizeof s->extension, ".%s", PICK(unix_exts, v >> 20));
    }
}

static void dotted_style(struct name* n, uint64_t v, struct style* s) {
    static const char* const forms[][2] = {
        {"-", ".tar.gz"}, {".so.1.2.", ""}, {".", ".log.gz"},
        {"-", ".min.js"}, {"_", ".d.ts"},   {".backup.", ".old"},
    };
    const char* const* form = PICK(forms, v >> 8);
    if (strcmp(form[0], ".so.1.2.") == 0) {
        prefix(n, "lib");
    }
    prefix(n, PICK(unix_stems, v));
    prefix(n, form[0]);
    s->after = form[1];
}

/* Title words and padding to a length of 100 to 255 bytes, number and extension included. */
static void long_style(struct name* n, uint64_t v, uint64_t k, struct style* s) {
    snprintf(s->extension, sizeof s->extension, ".%s", PICK(office_exts, v >> 8));
    const size_t room = digits_of(k) + strlen(s->extension);
    const size_t length = 100 + (v % 156);
    title(n, v >> 16, length - room - 1, room + 1, 1);
    append(n, " ", room);
}

static void name_style(struct name* n, uint64_t h, uint64_t k, struct style* s) {
    const uint64_t style = h % 100;
    const uint64_t v = h >> 8;
    s->width = 0;
    s->extension[0] = '\0';
    s->after = s->extension;
    if (style < 10) { /* 8.3: REPORT~12.DOC */
        append(n, PICK(dos_bases, v), NAME_LIMIT - 6);
        prefix(n, "~");
        snprintf(s->extension, sizeof s->extension, ".%s", PICK(dos_exts, v >> 8));
    } else if (style < 18) {
        camera_style(n, v, s);
    } else if (style < 38) {
        office_style(n, v, s);
    } else if (style < 62) {
        programmer_style(n, v, s);
    } else if (style < 67) { /* a dot-file */
        prefix(n, ".");
        prefix(n, PICK(dot_stems, v));
        prefix(n, (v >> 8) % 2 == 0 ? "." : "-");
        s->after = (v >> 9) % 2 == 0 ? "" : ".swp";
    } else if (style < 74) {
        dotted_style(n, v, s);
    } else if (style < 92) { /* not ASCII */
        prefix(n, PICK(unicode_phrases, v));
        prefix(n, " ");
        snprintf(s->extension, sizeof s->extension, ".%s", PICK(office_exts, v >> 8));
    } else if (style < 95) {
        long_style(n, v, k, s);
    } else {
        const char* const* odd = PICK(odd_names, v);
        prefix(n, odd[0]);
        s->after = odd[1];
    }
    /* The number must stand on its own as the name's last run of digits. */
    if (n->length > 0 && is_digit(n->text[n->length - 1])) {
        append(n, "_", NUMBER_ROOM + SUFFIX_ROOM - 1);
    }
}

static uint64_t file_hash(const struct tree* t, uint64_t g) {
    return hash_of(t->seed_key, (g << 1) | 1);
}

/* The name of the k-th file of f. */
static void file_name(const struct tree* t, const struct folder* f, uint64_t k, struct name* n) {
    n->length = 0;
    n->text[0] = '\0';
    struct style s;
    name_style(n, file_hash(t, f->first + k), k, &s);
    char number[NUMBER_ROOM + 1];
    snprintf(number, sizeof number, "%0*llu", s.width, (unsigned long long)k);
    append(n, number, strlen(s.after));
    append(n, s.after, 0);
}

/* Which of f's files NAME is, read back from its last run of digits and checked by making that
 * file's name; 0 where it is none of them. */
static int file_place(const struct tree* t, const struct folder* f, const char* name, uint64_t* k) {
    size_t end = strlen(name);
    while (end > 0 && !is_digit(name[end - 1])) {
        --end;
    }
    size_t begin = end;
    while (begin > 0 && is_digit(name[begin - 1])) {
        --begin;
    }
    if (begin == end || end - begin > 15) {
        return 0;
    }
    uint64_t place = 0;
    for (size_t i = begin; i < end; ++i) {
        place = place * 10 + (uint64_t)(name[i] - '0');
    }
    if (place >= f->own) {
        return 0;
    }
    struct name made;
    file_name(t, f, place, &made);
    if (strcmp(made.text, name) != 0) {
        return 0;
    }
    *k = place;
    return 1;
}

static int folder_place(const struct folder* f, const char* name, unsigned* j) {
    for (unsigned i = 0; i < f->children; ++i) {
        if (strcmp(folder_name(f, i), name) == 0) {
            *j = i;
            return 1;
        }
    }
    return 0;
}

/* ------------------------------------------------------------------------------- attributes */

/* Uniform in [0, span), drawn from h and squared toward 0. */
static int64_t toward_zero(uint64_t h, int64_t span) {
    const uint64_t u = h >> 32;
    const uint64_t squared = (u * u) >> 32;
    return (int64_t)(((unsigned __int128)(uint64_t)span * squared) >> 32);
}

static int64_t folder_time(const struct folder* f) {
    return T_END - toward_zero(hash_of(f->id, 4), T_END - T_START);
}

static uint64_t file_size(uint64_t h) {
    if (h % 100 < 3) {
        return 0;
    }
    /* The magnitude of a product of two uniform draws: most files small, a few large. */
    const uint64_t magnitude = 6 + ((h >> 8) % 1000) * ((h >> 18) % 1000) * 21 / 1000000;
    const uint64_t size = (UINT64_C(1) << magnitude) + (h >> 32) % (UINT64_C(1) << magnitude);
    return size < MAX_SIZE ? size : MAX_SIZE;
}

static mode_t file_mode(uint64_t h) {
    const uint64_t r = (h >> 40) % 100;
    return r < 80 ? 0644 : r < 88 ? 0664 : r < 93 ? 0600 : r < 97 ? 0755 : r < 99 ? 0444 : 0400;
}

static void file_attributes(const struct tree* t, const struct folder* f, uint64_t k,
                            struct stat* st) {
    const uint64_t g = f->first + k;
    const uint64_t h = file_hash(t, g);
    const uint64_t when = hash_of(h, 7);
    memset(st, 0, sizeof *st);
    st->st_ino = FILE_BASE + g;
    st->st_mode = S_IFREG | file_mode(h);
    st->st_nlink = 1;
    st->st_uid = t->uid;
    st->st_gid = t->gid;
    st->st_size = (off_t)file_size(h);
    st->st_blksize = 4096;
    st->st_blocks = (blkcnt_t)((file_size(h) + 4095) / 4096 * 8);
    int64_t seconds = folder_time(f);
    long nanoseconds = 0;
    /* One folder in ten was unpacked from an archive: every file has the folder's time. */
    if (hash_of(f->id, 5) % 10 != 0) {
        const int64_t spread = INT64_C(86400) << (when % 10);
        seconds -= (int64_t)((when >> 8) % (uint64_t)spread);
        if (seconds < T_START) {
            seconds = T_START + (int64_t)((when >> 8) % 86400);
        }
        nanoseconds = (when >> 40) % 2 == 0 ? (long)((when >> 24) % 1000000000) : 0;
    }
    /* 8.3 names come from FAT: even seconds, no fraction. */
    if (h % 100 < 10) {
        seconds -= seconds % 2;
        nanoseconds = 0;
    }
    st->st_mtim.tv_sec = (time_t)seconds;
    st->st_mtim.tv_nsec = nanoseconds;
    st->st_atim = st->st_mtim;
    st->st_ctim = st->st_mtim;
}

static void folder_attributes(const struct tree* t, const struct folder* f, struct stat* st) {
    const uint64_t r = hash_of(f->id, 6) % 100;
    memset(st, 0, sizeof *st);
    st->st_ino = folder_inode(f);
    st->st_mode = S_IFDIR | (r < 85 ? 0755 : r < 95 ? 0775 : 0700);
    st->st_nlink = 2 + f->children;
    st->st_uid = t->uid;
    st->st_gid = t->gid;
    st->st_size = 4096;
    st->st_blksize = 4096;
    st->st_blocks = 8;
    st->st_mtim.tv_sec = (time_t)folder_time(f);
    st->st_atim = st->st_mtim;
    st->st_ctim = st->st_mtim;
}

/* ------------------------------------------------------------------------------- operations */

static const struct tree* tree_of(fuse_req_t req) {
    return (const struct tree*)fuse_req_userdata(req);
}

static void reply_entry(fuse_req_t req, const struct stat* st) {
    struct fuse_entry_param entry;
    memset(&entry, 0, sizeof entry);
    entry.ino = st->st_ino;
    entry.attr = *st;
    /* Nothing ever changes: an inode's attributes hold as long as the kernel keeps it. */
    entry.attr_timeout = 86400;
    entry.entry_timeout = tree_of(req)->options.entry_timeout;
    fuse_reply_entry(req, &entry);
}

static void op_lookup(fuse_req_t req, fuse_ino_t parent, const char* name) {
    const struct tree* t = tree_of(req);
    struct folder f;
    if (!folder_at(t, parent, &f)) {
        fuse_reply_err(req, ENOENT);
        return;
    }
    struct stat st;
    uint64_t k = 0;
    unsigned j = 0;
    if (file_place(t, &f, name, &k)) {
        file_attributes(t, &f, k, &st);
    } else if (folder_place(&f, name, &j)) {
        struct folder c;
        child_of(t, &f, j, &c);
        folder_attributes(t, &c, &st);
    } else {
        fuse_reply_err(req, ENOENT);
        return;
    }
    reply_entry(req, &st);
}

static void op_getattr(fuse_req_t req, fuse_ino_t ino, struct fuse_file_info* fi) {
    (void)fi;
    const struct tree* t = tree_of(req);
    struct folder f;
    struct stat st;
    if (ino >= FILE_BASE && ino - FILE_BASE < t->options.files) {
        const uint64_t g = ino - FILE_BASE;
        folder_of_file(t, g, &f);
        file_attributes(t, &f, g - f.first, &st);
    } else if (folder_at(t, ino, &f)) {
        folder_attributes(t, &f, &st);
    } else {
        fuse_reply_err(req, ENOENT);
        return;
    }
    fuse_reply_attr(req, &st, 86400);
}

/* Entry `position` of f: ".", "..", its files, then its subfolders. */
static void entry_at(const struct tree* t, const struct folder* f, uint64_t position,
                     struct name* n, struct stat* st) {
    memset(st, 0, sizeof *st);
    if (position < 2) {
        snprintf(n->text, sizeof n->text, "%s", position == 0 ? "." : "..");
        st->st_ino = position == 0 ? folder_inode(f) : parent_inode(f);
        st->st_mode = S_IFDIR;
    } else if (position - 2 < f->own) {
        file_name(t, f, position - 2, n);
        st->st_ino = FILE_BASE + f->first + (position - 2);
        st->st_mode = S_IFREG;
    } else {
        const unsigned j = (unsigned)(position - 2 - f->own);
        snprintf(n->text, sizeof n->text, "%s", folder_name(f, j));
        st->st_ino =
            folder_inode_at(f->depth + 1, f->path | ((uint64_t)j << (LEVEL_BITS * f->depth)));
        st->st_mode = S_IFDIR;
    }
}

static void op_readdir(fuse_req_t req, fuse_ino_t ino, size_t size, off_t offset,
                       struct fuse_file_info* fi) {
    (void)fi;
    const struct tree* t = tree_of(req);
    struct folder f;
    if (!folder_at(t, ino, &f)) {
        fuse_reply_err(req, ENOTDIR);
        return;
    }
    /* A directory read may answer with fewer entries than asked for; one that fits in this
     * buffer costs no allocation, so a walk's millions of reads leave no trace in the heap. */
    char buffer[16384];
    if (size > sizeof buffer) {
        size = sizeof buffer;
    }
    const uint64_t entries = 2 + f.own + f.children;
    size_t used = 0;
    for (uint64_t position = offset < 0 ? 0 : (uint64_t)offset; position < entries; ++position) {
        struct name n;
        struct stat st;
        entry_at(t, &f, position, &n, &st);
        const size_t need =
            fuse_add_direntry(req, buffer + used, size - used, n.text, &st, (off_t)(position + 1));
        if (need > size - used) {
            break;
        }
        used += need;
    }
    fuse_reply_buf(req, buffer, used);
}

static void op_open(fuse_req_t req, fuse_ino_t ino, struct fuse_file_info* fi) {
    (void)ino;
    if ((fi->flags & O_ACCMODE) != O_RDONLY) {
        fuse_reply_err(req, EROFS);
        return;
    }
    fuse_reply_open(req, fi);
}

static void op_read(fuse_req_t req, fuse_ino_t ino, size_t size, off_t offset,
                    struct fuse_file_info* fi) {
    (void)fi;
    const struct tree* t = tree_of(req);
    const uint64_t g = ino - FILE_BASE;
    const uint64_t length = file_size(file_hash(t, g));
    const uint64_t from = offset < 0 ? 0 : (uint64_t)offset;
    uint64_t count = from < length ? length - from : 0;
    if (count > size) {
        count = size;
    }
    if (count > ZEROS_SIZE) {
        count = ZEROS_SIZE;
    }
    fuse_reply_buf(req, t->zeros, (size_t)count);
}

static void op_statfs(fuse_req_t req, fuse_ino_t ino) {
    (void)ino;
    struct statvfs st;
    memset(&st, 0, sizeof st);
    st.f_bsize = 4096;
    st.f_frsize = 4096;
    st.f_blocks = (fsblkcnt_t)1 << 32;
    st.f_files = (fsfilcnt_t)tree_of(req)->options.files;
    st.f_namemax = NAME_LIMIT;
    fuse_reply_statfs(req, &st);
}

static const struct fuse_lowlevel_ops operations = {
    .lookup = op_lookup,
    .getattr = op_getattr,
    .readdir = op_readdir,
    .open = op_open,
    .read = op_read,
    .statfs = op_statfs,
};

/* ------------------------------------------------------------------------------------- main */

#define OPTION(t, p, v) \
    { t, offsetof(struct options, p), v }
static const struct fuse_opt option_templates[] = {
    OPTION("--files=%lu", files, 0),
    OPTION("--seed=%lu", seed, 0),
    OPTION("--flat", flat, 1),
    OPTION("--fanout=%u", fanout, 0),
    OPTION("--max-depth=%u", max_depth, 0),
    OPTION("--entry-timeout=%lf", entry_timeout, 0),
    FUSE_OPT_END,
};

/* fuse_opt takes every template an argument matches, so "--files=%lu" and "--files %lu" cannot
 * both be given: "--files N" is joined into "--files=N" before the options are parsed. */
static const char* const valued_options[] = {"--files", "--seed", "--fanout", "--max-depth",
                                             "--entry-timeout"};

static int takes_value(const char* arg) {
    for (size_t i = 0; i < COUNT_OF(valued_options); ++i) {
        if (strcmp(arg, valued_options[i]) == 0) {
            return 1;
        }
    }
    return 0;
}

/* The arguments with each "--option VALUE" joined; 0 where memory ran out. */
static int join_values(int argc, char* argv[], struct fuse_args* args) {
    for (int i = 0; i < argc; ++i) {
        if (i + 1 < argc && takes_value(argv[i])) {
            const size_t size = strlen(argv[i]) + strlen(argv[i + 1]) + 2;
            char* joined = malloc(size);
            if (joined == NULL) {
                return 0;
            }
            snprintf(joined, size, "%s=%s", argv[i], argv[i + 1]);
            const int added = fuse_opt_add_arg(args, joined);
            free(joined);
            if (added != 0) {
                return 0;
            }
            ++i;
        } else if (fuse_opt_add_arg(args, argv[i]) != 0) {
            return 0;
        }
    }
    return 1;
}

static void usage(FILE* to) {
    fprintf(to,
            "usage: synth-fs --files=N [--seed=S] [--flat] [--fanout=F (2..%u, default 12)]\n"
            "       [--max-depth=D (1..%u, default 8)] [--entry-timeout=SECONDS (default 0)]\n"
            "       MOUNTPOINT [-f] [FUSE options]\n",
            MAX_FANOUT, MAX_DEPTH);
}

/* The folder names must be distinct and free of digits, or a name would stand for two entries;
 * a mistake in the list is caught before anything is mounted. */
static int folder_words_sound(void) {
    for (size_t i = 0; i < COUNT_OF(folder_words); ++i) {
        const char* word = folder_words[i];
        if (word[0] == '\0' || strcmp(word, ".") == 0 || strcmp(word, "..") == 0 ||
            strlen(word) > NAME_LIMIT) {
            return 0;
        }
        for (const char* c = word; *c != '\0'; ++c) {
            if (is_digit(*c) || *c == '/') {
                return 0;
            }
        }
        for (size_t j = 0; j < i; ++j) {
            if (strcmp(word, folder_words[j]) == 0) {
                return 0;
            }
        }
    }
    return COUNT_OF(folder_words) > MAX_FANOUT;
}

static int options_sound(const struct options* o) {
    if (o->files > MAX_FILES) {
        fprintf(stderr, "synth-fs: --files is at most %llu\n", (unsigned long long)MAX_FILES);
        return 0;
    }
    if (o->fanout < 1 || o->fanout > MAX_FANOUT) {
        fprintf(stderr, "synth-fs: --fanout is 1 to %u\n", MAX_FANOUT);
        return 0;
    }
    if (o->max_depth < 1 || o->max_depth > MAX_DEPTH) {
        fprintf(stderr, "synth-fs: --max-depth is 1 to %u\n", MAX_DEPTH);
        return 0;
    }
    if (!(o->entry_timeout >= 0)) {
        fprintf(stderr, "synth-fs: --entry-timeout is 0 or more seconds\n");
        return 0;
    }
    return 1;
}

static int serve(struct fuse_args* args, const struct fuse_cmdline_opts* cmdline, struct tree* t) {
    struct fuse_session* session = fuse_session_new(args, &operations, sizeof operations, t);
    if (session == NULL) {
        return 1;
    }
    int result = 1;
    if (fuse_set_signal_handlers(session) == 0) {
        if (fuse_session_mount(session, cmdline->mountpoint) == 0) {
            fuse_daemonize(cmdline->foreground);
            if (cmdline->singlethread) {
                result = fuse_session_loop(session);
            } else {
                struct fuse_loop_config config = {cmdline->clone_fd, 10};
                result = fuse_session_loop_mt(session, &config);
            }
            fuse_session_unmount(session);
        }
        fuse_remove_signal_handlers(session);
    }
    fuse_session_destroy(session);
    return result == 0 ? 0 : 1;
}

int main(int argc, char* argv[]) {
    struct fuse_args args = FUSE_ARGS_INIT(0, NULL);
    if (!join_values(argc, argv, &args)) {
        fprintf(stderr, "synth-fs: out of memory\n");
        return 1;
    }
    struct tree t;
    memset(&t, 0, sizeof t);
    t.options.fanout = 12;
    t.options.max_depth = MAX_DEPTH;
    if (!folder_words_sound()) {
        fprintf(stderr, "synth-fs: the folder names are not distinct or hold a digit\n");
        fuse_opt_free_args(&args);
        return 1;
    }
    if (fuse_opt_parse(&args, &t.options, option_templates, NULL) != 0 ||
        !options_sound(&t.options)) {
        usage(stderr);
        fuse_opt_free_args(&args);
        return 1;
    }
    t.seed_key = mix(t.options.seed);
    t.uid = getuid();
    t.gid = getgid();
    struct fuse_cmdline_opts cmdline;
    if (fuse_parse_cmdline(&args, &cmdline) != 0) {
        usage(stderr);
        fuse_opt_free_args(&args);
        return 1;
    }
    int result = 0;
    if (cmdline.show_help) {
        usage(stdout);
        fuse_cmdline_help();
        fuse_lowlevel_help();
    } else if (cmdline.mountpoint == NULL) {
        usage(stderr);
        result = 1;
    } else {
        /* Modes are kept; root's mount is open to every user, as a disk would be. */
        fuse_opt_add_arg(&args, "-odefault_permissions,fsname=synth-fs");
        if (t.uid == 0) {
            fuse_opt_add_arg(&args, "-oallow_other");
        }
        char* zeros = calloc(1, ZEROS_SIZE);
        t.zeros = zeros;
        result = zeros == NULL ? 1 : serve(&args, &cmdline, &t);
        free(zeros);
    }
    free(cmdline.mountpoint);
    fuse_opt_free_args(&args);
    return result;
}
