// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <memory>
#include <vector>

class QTranslator;

namespace ostrivel {

// The catalogues a program speaks through, installed on the application object for as long as
// this object lives: Qt's own (its dialogs and buttons), the program's for the user's languages,
// and under them the English plural forms, so a language without a catalogue reads as English
// does. Make it once the application object exists.
class ProgramTranslators {
  public:
    // `folders` are where the program's catalogues are looked for, first match first.
    explicit ProgramTranslators(const QStringList& folders);
    ~ProgramTranslators();
    ProgramTranslators(const ProgramTranslators&) = delete;
    ProgramTranslators& operator=(const ProgramTranslators&) = delete;

  private:
    void install(std::unique_ptr<QTranslator> translator);

    std::vector<std::unique_ptr<QTranslator>> installed_;
};

// Where an installed program finds its catalogues: the data folder's translations folder,
// given the data folder, then the build tree's beside the program's own folder.
QStringList catalogueFolders(const QString& dataDirectory);

}  // namespace ostrivel
