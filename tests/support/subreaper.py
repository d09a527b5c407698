#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command as the reaper of everything it leaves behind.

    subreaper.py COMMAND [ARGS...]

A process whose parent ends goes to the nearest "child subreaper", else to process 1, which in a
container often reaps nobody: such a process stays a zombie for good. This script marks itself
as a subreaper (PR_SET_CHILD_SUBREAPER), runs COMMAND, and reaps every process that comes to it
while COMMAND runs and after, so a test whose program leaves a process behind (one caught in a
wait of a file system that never answers, until the test aborts the connection) leaves no
zombie. It exits with COMMAND's status once no child is left, or after REAP_BOUND seconds (60)
with status 1, naming the processes still there.
"""
import ctypes
import os
import signal
import sys
import time

PR_SET_CHILD_SUBREAPER = 36


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        print("subreaper.py: prctl: " + os.strerror(ctypes.get_errno()), file=sys.stderr)
        return 1
    # The command may check that what it leaves behind comes here.
    os.environ["SUBREAPER_PID"] = str(os.getpid())
    # The command gets the terminal's signals, not this script.
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    child = os.fork()
    if child == 0:
        signal.signal(signal.SIGINT, signal.SIG_DFL)
        try:
            os.execvp(sys.argv[1], sys.argv[1:])
        except OSError as error:
            print("subreaper.py: %s: %s" % (sys.argv[1], error), file=sys.stderr)
            os._exit(127)
    status = None
    bound = float(os.environ.get("REAP_BOUND", "60"))
    deadline = None
    while True:
        try:
            pid, code = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            break
        if pid == child:
            status = os.waitstatus_to_exitcode(code)
            deadline = time.monotonic() + bound
        if pid == 0:
            if deadline is not None and time.monotonic() > deadline:
                left = os.popen("ps -o pid=,stat=,comm= --ppid %d" % os.getpid()).read()
                print("subreaper.py: still running after %g s:\n%s" % (bound, left),
                      file=sys.stderr)
                return 1
            time.sleep(0.02)
    return status if status is not None and status >= 0 else 1


if __name__ == "__main__":
    sys.exit(main())
