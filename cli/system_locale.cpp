#include "cli/system_locale.h"

#include <langinfo.h>

#include <QLocale>
#include <cstdint>

namespace ostrivel::cli {

namespace {

// The first character of a date or time format that separates its fields.
QChar separatorOf(const QString& format, QChar fallback) {
    for (const QChar c : format) {
        if (!c.isLetterOrNumber() && !c.isSpace() && c != u'\'') {
            return c;
        }
    }
    return fallback;
}

}  // namespace

LocaleSeparators systemSeparators() {
    const QLocale locale = QLocale::system();
    LocaleSeparators separators;
    const QString group = locale.groupSeparator();
    if (group.size() == 1) {
        separators.thousands = group.front();
    }
    separators.date = separatorOf(locale.dateFormat(QLocale::ShortFormat), separators.date);
    separators.time = separatorOf(locale.timeFormat(QLocale::ShortFormat), separators.time);
    return separators;
}

QPageSize::PageSizeId localePaper() {
    // glibc hands the paper's size in millimetres back as the pointer's value.
    const auto width = reinterpret_cast<std::uintptr_t>(nl_langinfo(_NL_PAPER_WIDTH));
    const auto height = reinterpret_cast<std::uintptr_t>(nl_langinfo(_NL_PAPER_HEIGHT));
    return width == 216 && height == 279 ? QPageSize::Letter : QPageSize::A4;
}

}  // namespace ostrivel::cli
