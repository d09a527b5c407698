/*
 * Orders text by ICU's rules for a locale, either through compare() on two strings or through
 * sortKey(), whose results give the same order when compared byte by byte. Both factories end in
 * forLocale(), which opens and configures the ICU collator that Impl owns and closes. The locale
 * is fixed at that point, so a later setlocale() does not change an existing Collator.
 */
#include "engine/collation.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <clocale>
#include <cstring>
#include <stdexcept>
#include <string>

namespace ostrivel {

struct Collator::Impl {
    UCollator* collator = nullptr;
    ~Impl() { ucol_close(collator); }
};

Collator::Collator(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Collator::Collator(Collator&&) noexcept = default;
Collator& Collator::operator=(Collator&&) noexcept = default;
Collator::~Collator() = default;

Collator Collator::forLocale(const char* icuLocale) {
    UErrorCode status = U_ZERO_ERROR;
    auto impl = std::make_unique<Impl>();
    impl->collator = ucol_open(icuLocale, &status);
    if (U_FAILURE(status)) {
        // The failed status must be cleared first, because ICU calls do nothing when handed an
        // error.
        status = U_ZERO_ERROR;
        impl->collator = ucol_open("", &status);
    }
    if (U_FAILURE(status)) {
        throw std::runtime_error("ICU collator unavailable");
    }
    // Secondary strength ignores case; the default non-ignorable punctuation keeps the blank
    // before "." before digits before letters.
    ucol_setStrength(impl->collator, UCOL_SECONDARY);
    return Collator(std::move(impl));
}

Collator Collator::forSystemLocale() {
    const char* name = std::setlocale(LC_COLLATE, nullptr);
    std::string locale = name ? name : "C";
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) {
        return forLocale("");
    }
    // "de_DE.UTF-8" and "de_DE@euro" both become "de_DE"; with neither mark, npos keeps the whole
    // name.
    const auto dot = locale.find_first_of(".@");
    return forLocale(locale.substr(0, dot).c_str());
}

QByteArray Collator::sortKey(const QString& text) const {
    const auto* chars = reinterpret_cast<const UChar*>(text.utf16());
    const auto length = static_cast<int32_t>(text.size());
    QByteArray key(static_cast<qsizetype>(text.size() * 4 + 16), Qt::Uninitialized);
    int32_t needed =
        ucol_getSortKey(impl_->collator, chars, length, reinterpret_cast<uint8_t*>(key.data()),
                        static_cast<int32_t>(key.size()));
    // ICU returns the full length even when the buffer is too small (ten characters start with 56
    // bytes), so the second call has exactly the room it needs.
    if (needed > key.size()) {
        key.resize(needed);
        needed = ucol_getSortKey(impl_->collator, chars, length,
                                 reinterpret_cast<uint8_t*>(key.data()), needed);
    }
    key.resize(needed > 0 ? needed - 1 : 0);  // drop the terminating zero
    return key;
}

int Collator::compare(const QString& a, const QString& b) const {
    return ucol_strcoll(impl_->collator, reinterpret_cast<const UChar*>(a.utf16()),
                        static_cast<int32_t>(a.size()), reinterpret_cast<const UChar*>(b.utf16()),
                        static_cast<int32_t>(b.size()));
}

}  // namespace ostrivel
