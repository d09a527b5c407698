// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/font_families.h"

#include <fontconfig/fontconfig.h>

#include <QRegularExpression>
#include <algorithm>
#include <memory>

namespace ostrivel {

namespace {

// Lists font families through fontconfig and settles which one a requested name prints in. The
// listing walks every font fontconfig reports, gathers its names and reduces them to a sorted list
// without repeats. The choosing functions take such a list plus a lookup that supplies a
// substitute name, and accept the substitute only if the list holds it. The default lookup lets
// fontconfig expand the name, then keeps its best match only if one of that font's names was
// strongly bound. Owning pointers free the fontconfig objects on each return path.
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// The string fontconfig hands out still belongs to the pattern, so the text is copied into a
// QString that may outlive it.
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
    // Family, language and style are parallel lists, so index k reads the same name's entry in
    // each. The first missing or empty family ends the loop.
    for (int k = 1;; ++k) {
        const QString further = valueOf(font, FC_FAMILY, k, {});
        if (further.isEmpty()) {
            break;
        }
        // A missing language counts as the first name's, a missing style as the first style, so a
        // further name without a style of its own is never added.
        if (valueOf(font, FC_FAMILYLANG, k, language) == language &&
            valueOf(font, FC_STYLE, k, style) != style) {
            families << further;
        }
    }
}

QString fcText(const FcChar8* text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

// The families that the configuration binds as strongly as `name` itself once it has done its
// substitutions: `name` and its metric-compatible aliases. Generic fallbacks are bound weakly.
QStringList stronglyBoundFamilies(FcPattern* pattern) {
    QStringList families;
    FcValue value;
    FcValueBinding binding;
    for (int i = 0;
         FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
        if (value.type == FcTypeString && binding == FcValueBindingStrong) {
            families << fcText(value.u.s);
        }
    }
    return families;
}

// The first of the font's family names that `candidates` hold, ignoring case.
std::optional<QString> familyAmong(FcPattern* font, const QStringList& candidates) {
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        const QString name = fcText(family);
        if (candidates.contains(name, Qt::CaseInsensitive)) {
            return name;
        }
    }
    return std::nullopt;
}

}  // namespace

QStringList plainFamilyNames(const QStringList& families) {
    // Strips one bracketed part at the very end with the blanks before it: "Nimbus Sans [URW ]"
    // becomes "Nimbus Sans". Built once, on the first call.
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QStringList names;
    names.reserve(families.size());
    for (const QString& family : families) {
        QString plain = family;
        plain.remove(foundry);
        if (!plain.isEmpty()) {
            names << plain;
        }
    }
    names.removeDuplicates();
    // Names that differ only in case compare equal when folded; the second comparison gives them a
    // fixed order, which std::sort alone would not.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

QStringList installedFamilies() {
    // An empty pattern restricts nothing, so the list covers all fonts of the current
    // configuration.
    const Pattern pattern(FcPatternCreate());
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

std::optional<QString> metricCompatibleFamily(const QString& name) {
    if (name.isEmpty()) {
        return std::nullopt;
    }
    const Pattern pattern(FcPatternCreate());
    const QByteArray utf8 = name.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(utf8.constData()));
    // Substitution adds the aliases to the pattern, so the strong names can only be collected
    // after it.
    if (FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern) == FcFalse) {
        return std::nullopt;
    }
    FcDefaultSubstitute(pattern.get());
    const QStringList strong = stronglyBoundFamilies(pattern.get());
    FcResult result = FcResultNoMatch;
    // Fontconfig returns the nearest font even for an unknown name, so a match alone proves
    // nothing; the check against the strong names rejects generic fallbacks.
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match) {
        return std::nullopt;
    }
    return familyAmong(match.get(), strong);
}

QString defaultFamily(const QStringList& installed, const SubstituteLookup& substitute) {
    QString arial = QStringLiteral("Arial");
    // This comparison respects case, unlike familyFor: an installed "arial" does not count here.
    if (installed.contains(arial)) {
        return arial;
    }
    const std::optional<QString> stand = substitute(arial);
    return stand && installed.contains(*stand) ? *stand : QString();
}

std::optional<QString> familyFor(const QString& requested, const QStringList& installed,
                                 const SubstituteLookup& substitute) {
    if (requested.isEmpty()) {
        // An engaged optional holding an empty string, distinct from the nullopt that means no
        // family was found.
        return QString();
    }
    // The exact spelling goes first, so it wins over an earlier entry that differs only in case.
    if (installed.contains(requested)) {
        return requested;
    }
    for (const QString& family : installed) {
        if (family.compare(requested, Qt::CaseInsensitive) == 0) {
            return family;
        }
    }
    const std::optional<QString> stand = substitute(requested);
    if (!stand) {
        return std::nullopt;
    }
    // The substitute may be spelled differently from the list, so the list's own spelling is
    // returned.
    for (const QString& family : installed) {
        if (family.compare(*stand, Qt::CaseInsensitive) == 0) {
            return family;
        }
    }
    return std::nullopt;
}

}  // namespace ostrivel
