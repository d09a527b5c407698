// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/font_match.h"

#include <QProcess>
#include <QStringList>

namespace ostrivel::testing {

// Waits up to 30 seconds for fc-match and returns its trimmed output, or an empty string when it
// fails to start, runs over or exits with a nonzero code.
QString fcMatch(const QString& name) {
    QProcess run;
    run.start(QStringLiteral("fc-match"),
              {QStringLiteral("-f"), QStringLiteral("%{family[0]}"), name});
    if (!run.waitForFinished(30000) || run.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
}

}  // namespace ostrivel::testing
