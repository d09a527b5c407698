// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/font_list.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "engine/text/font_families.h"

namespace ostrivel::cli {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

QString valueOf(FcPattern* font, const char* object, int index, const QString& otherwise) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(font, object, index, &value) != FcResultMatch) {
        return otherwise;
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

// A face's family, and those of its further names that Qt lists as families of their own: a
// subfamily ("DejaVu Sans Condensed") has the first name's language and a style of its own;
// any other further name (a localized one) only leads to the first.
void addNames(FcPattern* font, QStringList& families) {
    const QString family = valueOf(font, FC_FAMILY, 0, {});
    if (family.isEmpty()) {
        return;
    }
    families << family;
    const QString style = valueOf(font, FC_STYLE, 0, {});
    const QString language = valueOf(font, FC_FAMILYLANG, 0, {});
    for (int k = 1;; ++k) {
        const QString further = valueOf(font, FC_FAMILY, k, {});
        if (further.isEmpty()) {
            break;
        }
        if (valueOf(font, FC_FAMILYLANG, k, language) == language &&
            valueOf(font, FC_STYLE, k, style) != style) {
            families << further;
        }
    }
}

}  // namespace

QStringList fontconfigFamilies() {
    const std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, nullptr));
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()));
    // The generic names that Qt adds, each standing for fontconfig's own choice.
    QStringList families{QStringLiteral("Serif"), QStringLiteral("Sans Serif"),
                         QStringLiteral("Monospace")};
    if (fonts) {
        for (int i = 0; i < fonts->nfont; ++i) {
            addNames(fonts->fonts[i], families);
        }
    }
    return plainFamilyNames(families);
}

}  // namespace ostrivel::cli
