// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/listing/listing_sink.h"

#include "engine/listing/text_format.h"

namespace ostrivel {

// Builds one line from fixed words for the problem's kind followed by its reason, with the grouped
// file count used for Details alone.
QString readProblemText(const ReadProblem& problem, QChar thousands) {
    switch (problem.kind) {
        case ReadProblem::Kind::Directory:
            return QStringLiteral("Cannot read this directory: ") + problem.reason;
        case ReadProblem::Kind::Details:
            return QStringLiteral("Cannot read the details of ") +
                   numberText(problem.files, thousands) + QStringLiteral(" files: ") +
                   problem.reason;
        // Rest leaves the switch for the final return, so every path yields a text.
        case ReadProblem::Kind::Rest:
            break;
    }
    return QStringLiteral("Cannot read the rest of this directory: ") + problem.reason;
}

}  // namespace ostrivel
