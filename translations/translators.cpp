// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations/translators.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Loads translation catalogues and installs them on the application from lowest to highest
// priority: built-in English, Qt's own, then the program's. A catalogue that fails to load is
// skipped, and the destructor takes the installed ones off again.
static void initTranslationResources() {
    // The macro declares a function, so it has to be expanded outside any namespace to link.
    Q_INIT_RESOURCE(english_plurals);
}

namespace ostrivel {

ProgramTranslators::ProgramTranslators(const QStringList& folders) {
    initTranslationResources();
    // Installed last is asked first: the user's languages before the English fallback.
    auto english = std::make_unique<QTranslator>();
    if (english->load(QStringLiteral(":/ostrivel/translations/ostrivel_en.qm"))) {
        install(std::move(english));
    }
    const QLocale locale;
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        install(std::move(qt));
    }
    for (const QString& folder : folders) {
        auto own = std::make_unique<QTranslator>();
        if (own->load(locale, QStringLiteral("ostrivel"), QStringLiteral("_"), folder)) {
            install(std::move(own));
            // One folder supplies the program's catalogue; later folders are not layered under it.
            break;
        }
    }
}

ProgramTranslators::~ProgramTranslators() {
    for (const std::unique_ptr<QTranslator>& translator : installed_) {
        QCoreApplication::removeTranslator(translator.get());
    }
}

void ProgramTranslators::install(std::unique_ptr<QTranslator> translator) {
    // The application keeps only a raw pointer; ownership goes to installed_, whose growth leaves
    // the translator's address unchanged.
    QCoreApplication::installTranslator(translator.get());
    installed_.push_back(std::move(translator));
}

QStringList catalogueFolders(const QString& dataDirectory) {
    const QDir programDir(QCoreApplication::applicationDirPath());
    // For a program in /opt/app/bin the second folder becomes /opt/app/translations. Resolving the
    // ".." lets the textual duplicate check match it.
    QStringList folders{QDir(dataDirectory).filePath(QStringLiteral("translations")),
                        QDir::cleanPath(programDir.filePath(QStringLiteral("../translations")))};
    folders.removeDuplicates();
    return folders;
}

}  // namespace ostrivel
