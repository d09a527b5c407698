// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/terminal_host.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>

namespace ostrivel::cli {

namespace {

int terminalColumns() {
    winsize size{};
    // A terminal can report zero columns with success, so that case falls to 80 as well.
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return 80;
}

// Keeps the line within the terminal's width, so that it never wraps and "\r" can rewrite it.
// A long path loses its middle: the words before it say what happens, its end where.
QString fitted(const QString& line, int columns) {
    const qsizetype room = columns - 1;
    if (line.size() <= room) {
        return line;
    }
    if (room <= 3) {
        return line.left(room);
    }
    const qsizetype pathStart = line.indexOf(u'/');
    // With 40 columns room is 39: a path starting at 30 gives a head of 19, then 3 dots and the
    // last 17 characters, 39 in all.
    const qsizetype head = pathStart < 0 ? 0 : qMin(pathStart, room / 2);
    return line.left(head) + QStringLiteral("...") + line.right(room - head - 3);
}

}  // namespace

TerminalHost::TerminalHost(CancelSignals& cancelSignals, LocaleSeparators separators)
    : cancelSignals_(cancelSignals),
      separators_(separators),
      terminal_(isatty(STDERR_FILENO) == 1) {}

void TerminalHost::processEvents() {
    // take() stands first, so it is called even while no cancel is set.
    if (cancelSignals_.take() && cancel_) {
        cancel_();
    }
}

bool TerminalHost::cancelPending() const {
    return cancelSignals_.raised();
}

// Only stores the text; it appears at the next refreshStatus().
void TerminalHost::setStatusText(StatusPanel panel, const QString& text) {
    (panel == StatusPanel::Progress ? progress_ : cancelText_) = text;
}

QString TerminalHost::statusLine() const {
    if (cancelText_.isEmpty()) {
        return progress_;
    }
    // One arg() call with both texts replaces them in a single pass, so a "%2" inside a path in
    // the progress text is left alone.
    return QCoreApplication::translate("ostrivel::cli::TerminalHost", "%1  (Ctrl+C: %2)",
                                       "the progress, then what Ctrl+C does")
        .arg(progress_, cancelText_);
}

void TerminalHost::refreshStatus() {
    if (!terminal_) {
        return;
    }
    const QString line = fitted(statusLine(), terminalColumns());
    // The escape erases to the end of the line; without it the tail of a longer earlier text would
    // remain.
    std::fprintf(stderr, "\r%s\033[K", line.toLocal8Bit().constData());
    std::fflush(stderr);
    // An empty line has only erased the row, so nothing is left to clear later.
    lineShown_ = !line.isEmpty();
}

void TerminalHost::clearStatusLine() {
    if (terminal_ && lineShown_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        lineShown_ = false;
    }
}

QDateTime TerminalHost::now() const {
    return QDateTime::currentDateTime();
}

}  // namespace ostrivel::cli
