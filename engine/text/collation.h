// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace ostrivel {

// Locale-aware comparison that ignores case: ICU's collator for the system locale, or ICU's root
// collation where the locale is C or POSIX. Punctuation is not ignored, so a blank sorts before
// "." before digits before letters. Sort keys compare with memcmp in the collator's order.
class Collator {
  public:
    // The collator for the process's locale (LC_COLLATE / LANG), root for C and POSIX.
    static Collator forSystemLocale();
    // The collator for an ICU locale name ("" or "root" for the root collation).
    static Collator forLocale(const char* icuLocale);

    Collator(Collator&&) noexcept;
    ~Collator();

    QByteArray sortKey(const QString& text) const;

  private:
    struct Impl;
    explicit Collator(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace ostrivel
