// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/collation.h"

#include <QCoreApplication>

#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/common/errors.h"

namespace ostrivel {

struct Collator::Impl {
    UCollator* collator = nullptr;
    ~Impl() { ucol_close(collator); }
};

Collator::Collator(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Collator::Collator(Collator&&) noexcept = default;
Collator::~Collator() = default;

Collator Collator::forLocale(const char* icuLocale) {
    UErrorCode status = U_ZERO_ERROR;
    auto impl = std::make_unique<Impl>();
    impl->collator = ucol_open(icuLocale, &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        impl->collator = ucol_open("", &status);
    }
    if (U_FAILURE(status)) {
        throw EngineError(
            QCoreApplication::translate("ostrivel::Collation", "ICU collator unavailable"));
    }
    // Secondary strength ignores case. Punctuation is not ignorable (some locales shift it by
    // default), which keeps the blank before "." before digits before letters.
    ucol_setStrength(impl->collator, UCOL_SECONDARY);
    ucol_setAttribute(impl->collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    if (U_FAILURE(status)) {
        throw EngineError(
            QCoreApplication::translate("ostrivel::Collation", "ICU collator unavailable"));
    }
    return Collator(std::move(impl));
}

Collator Collator::forSystemLocale() {
    // The program's own setting where it has made one (QCoreApplication does), else the one the
    // environment gives, as setlocale(LC_COLLATE, "") would read it.
    const char* current = std::setlocale(LC_COLLATE, nullptr);
    std::string locale = current ? current : "C";
    if (locale == "C") {
        for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
            const char* value = std::getenv(variable);
            if (value != nullptr && *value != '\0') {
                locale = value;
                break;
            }
        }
    }
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) {
        return forLocale("");
    }
    const auto end = locale.find_first_of(".@");
    return forLocale(locale.substr(0, end).c_str());
}

QByteArray Collator::sortKey(const QString& text) const {
    const auto* chars = reinterpret_cast<const UChar*>(text.utf16());
    const auto length = static_cast<int32_t>(text.size());
    // Made in a buffer of its own and copied, so that each row's key holds no spare room.
    uint8_t buffer[512];
    const int32_t needed = ucol_getSortKey(impl_->collator, chars, length, buffer, sizeof buffer);
    if (needed <= static_cast<int32_t>(sizeof buffer)) {
        // Without the terminating zero: a key that is a prefix of another still sorts first.
        return QByteArray(reinterpret_cast<const char*>(buffer), needed > 0 ? needed - 1 : 0);
    }
    QByteArray key(needed, Qt::Uninitialized);
    ucol_getSortKey(impl_->collator, chars, length, reinterpret_cast<uint8_t*>(key.data()), needed);
    key.chop(1);
    return key;
}

}  // namespace ostrivel
