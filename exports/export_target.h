// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QString>

namespace ostrivel {

// Where an export's bytes go: a file opened when the run opens, written as the walk goes, and
// handed over only once the listing is complete, or discarded so that nothing reaches the
// destination. The front end decides what the destination is (a file replaced whole, a device
// written in place, standard output).
class ExportTarget {
  public:
    virtual ~ExportTarget() = default;

    // The file to write the export into. Throws EngineError when it cannot be made.
    virtual QIODevice& open() = 0;
    // Hands the complete file over. Throws EngineError with the system's reason.
    virtual void finish() = 0;
    virtual void discard() noexcept = 0;
    // Why a write to the file failed, in the system's words; empty when the target cannot tell.
    virtual QString writeError() const { return {}; }
    // What a write error's message says was being written ("cannot write 'out.csv'"); empty
    // when the target has nothing to name.
    virtual QString writePlace() const { return {}; }
};

}  // namespace ostrivel
