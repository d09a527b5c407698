// SPDX-License-Identifier: GPL-3.0-or-later
/* latency-fs: a read-only passthrough over a real directory that waits a set time before it
 * answers each lookup, attribute read, directory read and link read, the way a file server on
 * the network does. The kernel is told to cache no entry and no attribute, so every stat of a
 * name costs its wait again; requests are served on several threads at once, so waits made in
 * parallel overlap as they would on a share.
 *
 * Names let a test show what a real tree cannot show to root: a directory whose name ends in
 * "-unreadable" cannot be opened (EACCES), and an entry whose name ends in "-vanished" is listed
 * by its directory but gone when looked up (ENOENT).
 *
 * A gate lets a test catch a run at a known moment instead of guessing how long it takes:
 * with --gate=/PATH and --gate-dir=DIR, each read of the folder PATH (its directory read, and
 * the lookup of any name in it) is held. While a read is held the file DIR/held exists and holds
 * one line per held read ("readdir /PATH", "getattr /PATH/name"); the reads go on once the test
 * creates DIR/release, and every later read of the folder passes at once. The folder itself can
 * still be looked up, so a run reaches the gate by opening the folder, not before.
 *
 * With --log=FILE, each directory read adds the line "readdir /PATH" to FILE, so a test can tell
 * which folders a run read, and how many, without asking how long it took.
 *
 * Usage: latency-fs --source=DIR [--delay-us=N] [--gate=/PATH --gate-dir=DIR] [--log=FILE]
 *        MOUNTPOINT [FUSE options, e.g. -f]
 */
#define FUSE_USE_VERSION 35

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <pthread.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

struct options {
    char* source;
    long delay_us;
    char* gate;
    char* gate_dir;
    char* log;
};

static struct options options = {NULL, 1000, NULL, NULL, NULL};
static int source_fd = -1;
static int gate_fd = -1;
/* Serialises the lines written to the held file and the log, so none is torn by another. */
static pthread_mutex_t held_lock = PTHREAD_MUTEX_INITIALIZER;

#define OPTION(t, p) \
    { t, offsetof(struct options, p), 1 }
static const struct fuse_opt option_table[] = {
    OPTION("--source=%s", source), OPTION("--delay-us=%ld", delay_us),
    OPTION("--gate=%s", gate),     OPTION("--gate-dir=%s", gate_dir),
    OPTION("--log=%s", log),       FUSE_OPT_END,
};

static void wait_as_a_server_would(void) {
    if (options.delay_us <= 0) {
        return;
    }
    struct timespec left = {options.delay_us / 1000000, (options.delay_us % 1000000) * 1000};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

/* Whether PATH is the gated folder (for a directory read) or a name directly in it (for a
 * lookup). */
static int is_gated(const char* path, int as_folder) {
    if (options.gate == NULL) {
        return 0;
    }
    const size_t length = strlen(options.gate);
    if (strncmp(path, options.gate, length) != 0) {
        return 0;
    }
    if (as_folder) {
        return path[length] == '\0';
    }
    const char* name = path + length;
    if (length > 1) {
        if (*name != '/') {
            return 0;
        }
        ++name;
    }
    return *name != '\0' && strchr(name, '/') == NULL;
}

static int gate_released(void) {
    return faccessat(gate_fd, "release", F_OK, 0) == 0;
}

/* Holds the calling request until the test opens the gate. The held file is written before the
 * wait starts, so a test that sees it knows a request is held at this moment; polling the
 * release file keeps the gate free of any state a test could leave behind. */
static void hold_at_gate(const char* what, const char* path) {
    if (gate_released()) {
        return;
    }
    pthread_mutex_lock(&held_lock);
    const int fd = openat(gate_fd, "held", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
        dprintf(fd, "%s %s\n", what, path);
        close(fd);
    }
    pthread_mutex_unlock(&held_lock);
    fprintf(stderr, "latency-fs: holding %s %s\n", what, path);
    while (!gate_released()) {
        struct timespec pause = {0, 2000000L};
        nanosleep(&pause, NULL);
    }
    fprintf(stderr, "latency-fs: released %s %s\n", what, path);
}

/* One line in the log, whole: lines of reads served at once are not torn. */
static void log_read(const char* what, const char* path) {
    if (options.log == NULL) {
        return;
    }
    pthread_mutex_lock(&held_lock);
    const int fd = open(options.log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
        dprintf(fd, "%s %s\n", what, path);
        close(fd);
    }
    pthread_mutex_unlock(&held_lock);
}

/* The FUSE path "/a/b" as a path relative to the source directory. */
static const char* relative(const char* path) {
    return path[1] == '\0' ? "." : path + 1;
}

static int ends_with(const char* path, const char* tail) {
    const size_t length = strlen(path);
    const size_t tail_length = strlen(tail);
    return length >= tail_length && strcmp(path + length - tail_length, tail) == 0;
}

static void* fs_init(struct fuse_conn_info* conn, struct fuse_config* cfg) {
    (void)conn;
    cfg->use_ino = 1;
    cfg->readdir_ino = 1;
    cfg->entry_timeout = 0;
    cfg->attr_timeout = 0;
    cfg->negative_timeout = 0;
    cfg->kernel_cache = 0;
    return NULL;
}

static int fs_getattr(const char* path, struct stat* st, struct fuse_file_info* fi) {
    (void)fi;
    wait_as_a_server_would();
    if (is_gated(path, 0)) {
        hold_at_gate("getattr", path);
    }
    if (ends_with(path, "-vanished")) {
        return -ENOENT;
    }
    return fstatat(source_fd, relative(path), st, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : -errno;
}

static int fs_readlink(const char* path, char* buffer, size_t size) {
    wait_as_a_server_would();
    const ssize_t got = readlinkat(source_fd, relative(path), buffer, size - 1);
    if (got < 0) {
        return -errno;
    }
    buffer[got] = '\0';
    return 0;
}

/* Only says whether the directory opens; each directory read opens it anew, so no handle has
 * to be kept between the calls. */
static int fs_opendir(const char* path, struct fuse_file_info* fi) {
    (void)fi;
    if (ends_with(path, "-unreadable")) {
        return -EACCES;
    }
    const int fd = openat(source_fd, relative(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return -errno;
    }
    close(fd);
    return 0;
}

/* The whole directory in one answer, each entry with its type and inode, as a server's
 * directory read gives them; the wait is spent once per answer. */
static int fs_readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset,
                      struct fuse_file_info* fi, enum fuse_readdir_flags flags) {
    (void)offset;
    (void)fi;
    (void)flags;
    wait_as_a_server_would();
    if (is_gated(path, 1)) {
        hold_at_gate("readdir", path);
    }
    log_read("readdir", path);
    const int fd = openat(source_fd, relative(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return -errno;
    }
    DIR* dir = fdopendir(fd);
    if (dir == NULL) {
        const int error = errno;
        close(fd);
        return -error;
    }
    int result = 0;
    for (;;) {
        errno = 0;
        const struct dirent* entry = readdir(dir);
        if (entry == NULL) {
            result = errno == 0 ? 0 : -errno;
            break;
        }
        struct stat st;
        memset(&st, 0, sizeof st);
        st.st_ino = entry->d_ino;
        st.st_mode = (mode_t)DTTOIF(entry->d_type);
        if (fill(buffer, entry->d_name, &st, 0, 0) != 0) {
            result = -ENOMEM;
            break;
        }
    }
    closedir(dir);
    return result;
}

static int fs_open(const char* path, struct fuse_file_info* fi) {
    if ((fi->flags & O_ACCMODE) != O_RDONLY) {
        return -EROFS;
    }
    const int fd = openat(source_fd, relative(path), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -errno;
    }
    fi->fh = (uint64_t)fd;
    return 0;
}

static int fs_read(const char* path, char* buffer, size_t size, off_t offset,
                   struct fuse_file_info* fi) {
    (void)path;
    const ssize_t got = pread((int)fi->fh, buffer, size, offset);
    return got < 0 ? -errno : (int)got;
}

static int fs_release(const char* path, struct fuse_file_info* fi) {
    (void)path;
    close((int)fi->fh);
    return 0;
}

static int fs_statfs(const char* path, struct statvfs* st) {
    (void)path;
    return fstatvfs(source_fd, st) == 0 ? 0 : -errno;
}

static const struct fuse_operations operations = {
    .init = fs_init,
    .getattr = fs_getattr,
    .readlink = fs_readlink,
    .opendir = fs_opendir,
    .readdir = fs_readdir,
    .open = fs_open,
    .read = fs_read,
    .release = fs_release,
    .statfs = fs_statfs,
};

int main(int argc, char* argv[]) {
    struct fuse_args args = FUSE_ARGS_INIT(argc, argv);
    if (fuse_opt_parse(&args, &options, option_table, NULL) != 0) {
        return 1;
    }
    if (options.source == NULL) {
        fprintf(stderr,
                "usage: latency-fs --source=DIR [--delay-us=N] [--gate=/PATH "
                "--gate-dir=DIR] [--log=FILE] MOUNTPOINT [-f]\n");
        return 1;
    }
    source_fd = open(options.source, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (source_fd < 0) {
        fprintf(stderr, "latency-fs: cannot open %s: %s\n", options.source, strerror(errno));
        return 1;
    }
    if ((options.gate == NULL) != (options.gate_dir == NULL) ||
        (options.gate != NULL && options.gate[0] != '/')) {
        fprintf(stderr, "latency-fs: --gate=/PATH and --gate-dir=DIR go together\n");
        return 1;
    }
    if (options.gate_dir != NULL) {
        gate_fd = open(options.gate_dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (gate_fd < 0) {
            fprintf(stderr, "latency-fs: cannot open %s: %s\n", options.gate_dir, strerror(errno));
            return 1;
        }
    }
    /* Several requests at once, as many as the kernel sends. */
    fuse_opt_add_arg(&args,
                     "-oallow_other,default_permissions,max_threads=256,max_idle_threads=64");
    const int result = fuse_main(args.argc, args.argv, &operations, NULL);
    fuse_opt_free_args(&args);
    close(source_fd);
    if (gate_fd >= 0) {
        close(gate_fd);
    }
    return result;
}
