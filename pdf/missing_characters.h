// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QString>
#include <QStringView>
#include <set>
#include <vector>

namespace ostrivel::pdf {

// The names of a job that hold characters no installed face has, which print as U+FFFD. A name
// is a piece of a drawn text between slashes, so a directory counts once however many paths,
// headings and lines show it.
class MissingCharacters {
  public:
    void clear();
    // Notes a drawn text and the characters of it that no face has.
    void note(const QString& text, const std::vector<char32_t>& missing);

    qsizetype names() const { return static_cast<qsizetype>(names_.size()); }
    const std::set<char32_t>& characters() const { return characters_; }

  private:
    QSet<QString> names_;
    std::set<char32_t> characters_;
};

// The Debian font package that shows `c`, for a character no installed face has.
QString fontPackageFor(char32_t c);

// What the run tells the user once, or nothing when no name lacked a character: how many names
// print U+FFFD for characters no installed font has, and which font packages would show them.
QString missingCharactersNotice(const MissingCharacters& missing);

}  // namespace ostrivel::pdf
