// SPDX-License-Identifier: GPL-3.0-or-later
// The window in German and French: every caption translated, every one with room for its text
// in every style, and no two access keys of the window on one letter.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <ostream>
#include <tuple>

#include "tests/window/window_fixture.h"
#include "widgets/choice_group_box.h"
#include "widgets/icon_button.h"
#include "window/printing/run_feedback.h"
#include "window/printing/window_export.h"

namespace ostrivel::testing {
namespace {

// The catalogues of `language` over the English ones, as the program loads them under that
// locale, for as long as the object lives.
class InLanguage {
  public:
    explicit InLanguage(const char* language) {
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        translators_ = std::make_unique<ProgramTranslators>(catalogueFolders(QString()));
    }
    ~InLanguage() {
        translators_.reset();
        QLocale::setDefault(QLocale::c());
    }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

  private:
    std::unique_ptr<ProgramTranslators> translators_;
};

QString withoutMark(QString text) {
    return text.remove(u'&');
}

// The letter after a single "&", or a null character.
QChar accessKey(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] != u'&') {
                return text[i + 1].toLower();
            }
            ++i;
        }
    }
    return {};
}

// The room a group's caption has: the style's place for it must end inside the group, in the
// caption's font as the style draws it.
void expectCaptionFits(const QGroupBox* group, bool bold) {
    if (group->title().isEmpty()) {
        return;
    }
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = group->alignment();
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, group);
    QFont font = group->font();
    font.setBold(bold || font.bold());
    const int text = QFontMetrics(font).horizontalAdvance(withoutMark(group->title()));
    EXPECT_LE(label.left() + text, group->width())
        << withoutMark(group->title()).toStdString() << ": " << text << " px from " << label.left()
        << " in " << group->width();
}

// A check box or radio button shows its whole caption: what the style asks for it, indicator
// and spacing included, and it ends inside its group.
void expectButtonFits(const QAbstractButton* button) {
    const int needed = button->sizeHint().width();
    EXPECT_LE(needed, button->width()) << withoutMark(button->text()).toStdString() << ": "
                                       << needed << " px in " << button->width();
    EXPECT_LE(button->geometry().right(), button->parentWidget()->width())
        << withoutMark(button->text()).toStdString();
}

struct LanguageCase {
    const char* language;
    const char* includeCaption;  // a sample of the catalogue, to be sure it is the one loaded
    const char* printCaption;
    const char* csvFilter;  // the export dialog's name of the CSV format
};

// Test failures name the case, not its bytes.
void PrintTo(const LanguageCase& language, std::ostream* out) {
    *out << language.language;
}

class TranslatedWindow : public ::testing::TestWithParam<LanguageCase> {};

constexpr LanguageCase kLanguages[] = {
    {"de", "&Unterverzeichnisse einbeziehen", "D&rucken", "CSV-Dateien (*.csv)"},
    {"fr", "Inclure les &sous-répertoires", "&Imprimer", "Fichiers CSV (*.csv)"},
};

// A style the window may be shown in, and whether it draws the groups' captions in bold.
struct StyleCase {
    const char* name;
    bool boldCaptions;
};

// Every style Qt and Debian's style packages offer; a style not installed here is skipped, and
// one installed but missing from this list fails StylesUnderTest below.
constexpr StyleCase kStyles[] = {
    {"Fusion", false},
    {"Windows", false},
    {"Adwaita", true},
    {"Adwaita-Dark", true},
    {"HighContrast", true},
    {"HighContrastInverse", true},
    {"Adwaita-HighContrast", true},
    {"Adwaita-HighContrastInverse", true},
};

void PrintTo(const StyleCase& style, std::ostream* out) {
    *out << style.name;
}

// The application's style for as long as the object lives.
class InStyle {
  public:
    explicit InStyle(const char* name) : saved_(QApplication::style()->name()) {
        QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(name)));
    }
    ~InStyle() { QApplication::setStyle(QStyleFactory::create(saved_)); }
    InStyle(const InStyle&) = delete;
    InStyle& operator=(const InStyle&) = delete;

  private:
    QString saved_;
};

bool installed(const char* style) {
    return QStyleFactory::keys().contains(QString::fromLatin1(style), Qt::CaseInsensitive);
}

// The room test in each language and each style: a style's frames, indicators and fonts take
// room of their own, so a caption that fits in one may be cut in another.
class TranslatedWindowInStyle
    : public ::testing::TestWithParam<std::tuple<LanguageCase, StyleCase>> {};

TEST_P(TranslatedWindowInStyle, EveryCaptionIsTranslatedAndHasRoomForItsText) {
    const auto& [languageCase, styleCase] = GetParam();
    if (!installed(styleCase.name)) {
        GTEST_SKIP() << "the style " << styleCase.name << " is not installed";
    }
    const InStyle style(styleCase.name);
    const InLanguage language(languageCase.language);
    ASSERT_NE(QCoreApplication::translate("ostrivel::MainWindow", "&Print"),
              QStringLiteral("&Print"))
        << "the catalogue of " << languageCase.language << " is not in the build tree";
    QTemporaryDir folder;
    WindowOptions options;
    options.directory = folder.path();
    WindowUnderTest made = makeWindow(options);
    MainWindow& w = *made.window;
    w.show();
    const WindowControls& c = w.controls();
    EXPECT_EQ(c.includeSubdirectoriesCheck->text(), QString::fromUtf8(languageCase.includeCaption));
    EXPECT_EQ(c.printButton->text(), QString::fromUtf8(languageCase.printCaption));

    for (const QGroupBox* group : w.centralWidget()->findChildren<QGroupBox*>()) {
        SCOPED_TRACE(group->objectName().toStdString());
        expectCaptionFits(group, styleCase.boldCaptions);
    }
    for (const QAbstractButton* button : w.centralWidget()->findChildren<QAbstractButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        if (qobject_cast<const QCheckBox*>(button) != nullptr ||
            qobject_cast<const QRadioButton*>(button) != nullptr) {
            expectButtonFits(button);
        }
    }
    const int printText =
        c.printButton->fontMetrics().horizontalAdvance(withoutMark(c.printButton->text()));
    EXPECT_LT(printText, c.printButton->width());
    // What grew stays in the window: nothing hangs over its edges.
    for (const QWidget* control :
         w.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_LE(control->geometry().right(), w.centralWidget()->width())
            << control->objectName().toStdString();
        EXPECT_LE(control->geometry().bottom(), w.centralWidget()->height())
            << control->objectName().toStdString();
    }
}

TEST_P(TranslatedWindow, NoTwoAccessKeysOfTheWindowShareALetter) {
    const InLanguage language(GetParam().language);
    WindowUnderTest made = makeWindow({});
    MainWindow& w = *made.window;
    QStringList texts;
    for (const QAbstractButton* button : w.findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    for (const QGroupBox* group : w.findChildren<QGroupBox*>()) {
        texts << group->title();
    }
    for (const QAction* action : w.menuBar()->actions()) {
        texts << action->text();
    }
    QHash<QChar, QString> keys;
    for (const QString& text : texts) {
        const QChar key = accessKey(text);
        if (key.isNull()) {
            continue;
        }
        EXPECT_FALSE(keys.contains(key))
            << text.toStdString() << " and " << keys.value(key).toStdString();
        keys.insert(key, text);
    }
    // Every check box, the Print button, every group with a caption and every menu.
    EXPECT_EQ(keys.size(), 19);
    // Within each menu, its items' keys differ too.
    for (const QAction* menu : w.menuBar()->actions()) {
        QSet<QChar> inMenu;
        for (const QAction* item : menu->menu()->actions()) {
            const QChar key = accessKey(item->text());
            if (!key.isNull()) {
                EXPECT_FALSE(inMenu.contains(key)) << item->text().toStdString();
                inMenu.insert(key);
            }
        }
    }
}

// The export dialog names its formats in the window's language, and the name chosen there still
// chooses its format.
TEST_P(TranslatedWindow, TheExportDialogsFormatsAreNamedInTheLanguage) {
    const InLanguage language(GetParam().language);
    EXPECT_EQ(QCoreApplication::translate("ostrivel::ExportFormat", "CSV (*.csv)"),
              QString::fromUtf8(GetParam().csvFilter));
    for (const ExportFormat format :
         {ExportFormat::Csv, ExportFormat::Html, ExportFormat::Json, ExportFormat::Text}) {
        const QString english = formatFilter(format);
        const QString shown =
            QCoreApplication::translate("ostrivel::ExportFormat", english.toUtf8().constData());
        EXPECT_NE(shown, english);
        const ExportChoice choice = exportChoiceFor(QStringLiteral("/t/list"), shown);
        EXPECT_EQ(choice.format, format) << shown.toStdString();
        EXPECT_EQ(choice.fileName, QStringLiteral("/t/list.") + formatExtension(format));
    }
}

// The error box says what the print layer could not do in the window's language: an export whose
// folder does not exist, and one whose file cannot take what is written (a full disk).
TEST_P(TranslatedWindow, AnExportThatFailsSaysWhyInTheLanguage) {
    const InLanguage language(GetParam().language);
    QTemporaryDir folder;
    struct Case {
        QString fileName;
        QString said;
    };
    const Case cases[] = {
        {QDir(folder.path()).filePath(QStringLiteral("missing/listing.csv")),
         engineText(kPrinterNotValid)},
        {QStringLiteral("/dev/full"),
         QCoreApplication::translate("ostrivel::JobHandOver", "Cannot write '%1'")
             .arg(QStringLiteral("/dev/full"))},
    };
    ASSERT_NE(engineText(kPrinterNotValid), QString::fromLatin1(kPrinterNotValid));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        WindowOptions options;
        options.directory = folder.path();
        options.exportChoice = ExportChoice{c.fileName, ExportFormat::Csv};
        WindowUnderTest made = makeWindow(options);
        made.window->controls().exportAction->trigger();
        ASSERT_EQ(made.boxes->size(), 1U);
        EXPECT_TRUE(made.boxes->front().text.startsWith(c.said))
            << made.boxes->front().text.toStdString();
    }
}

// The status bar's closing words, with the plural forms of each language.
TEST_P(TranslatedWindow, TheRunsEndIsSaidWithTheLanguagesPluralForms) {
    const InLanguage language(GetParam().language);
    const QString one = runFeedback(RunEnd::PrintedToFile, 1, QStringLiteral("a.pdf"), u'.');
    const QString many = runFeedback(RunEnd::PrintedToFile, 2405, QStringLiteral("a.pdf"), u'.');
    EXPECT_NE(one.left(one.indexOf(u'1')), QStringLiteral("Printed "));
    EXPECT_TRUE(many.contains(QStringLiteral("2.405"))) << many.toStdString();
    EXPECT_NE(one.mid(one.indexOf(u'1') + 1), many.mid(many.indexOf(u'5') + 1))
        << one.toStdString() << " / " << many.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedWindow, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<LanguageCase>& param) {
                             return std::string(param.param.language);
                         });

// The test's name: language and style, the style's "-" left out, as test names must.
std::string languageAndStyle(
    const ::testing::TestParamInfo<std::tuple<LanguageCase, StyleCase>>& param) {
    std::string name =
        std::string(std::get<0>(param.param).language) + '_' + std::get<1>(param.param).name;
    std::erase(name, '-');
    return name;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndStyles, TranslatedWindowInStyle,
                         ::testing::Combine(::testing::ValuesIn(kLanguages),
                                            ::testing::ValuesIn(kStyles)),
                         languageAndStyle);

// The room test covers every style this machine offers, and at least Qt's own Fusion.
TEST(StylesUnderTest, AreEveryInstalledStyle) {
    EXPECT_TRUE(installed("Fusion"));
    for (const QString& key : QStyleFactory::keys()) {
        const bool listed =
            std::any_of(std::begin(kStyles), std::end(kStyles), [&key](const StyleCase& style) {
                return key.compare(QString::fromLatin1(style.name), Qt::CaseInsensitive) == 0;
            });
        EXPECT_TRUE(listed) << key.toStdString() << " is installed but not tried";
    }
}

// In English the window's texts stay those of the layout, with their plural forms.
TEST(EnglishWindow, PluralFormsComeFromTheBuiltInCatalogue) {
    EXPECT_EQ(runFeedback(RunEnd::PrintedToFile, 1, QStringLiteral("a.pdf"), u','),
              QStringLiteral("Printed 1 page to a.pdf"));
    EXPECT_EQ(
        runFeedback(RunEnd::SentToQueue, 2405, QStringLiteral("office"), u',', UnreadCounts{1, 2}),
        QStringLiteral("Sent 2,405 pages to office; 1 folder could not be read; the "
                       "details of 2 files could not be read"));
    EXPECT_EQ(exportFeedback(1, QStringLiteral("l.csv"), u','),
              QStringLiteral("Exported 1 file to l.csv"));
}

// Qt's own dialogs speak the window's language where Debian's catalogues of Qt are installed.
TEST(QtCatalogues, AreLoadedForTheLanguageWhereInstalled) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(QDir(folder).filePath(QStringLiteral("qtbase_de.qm")))) {
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    }
    const InLanguage language("de");
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("&Save"));
}

}  // namespace
}  // namespace ostrivel::testing
