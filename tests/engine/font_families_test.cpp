// SPDX-License-Identifier: GPL-3.0-or-later
// The printing font's family: plain family names, fontconfig's metric-compatible substitutes, and
// the choice of the default and of a requested family. Fontconfig's own answers are read here
// with fc-match, so the tests hold on any machine's font configuration. Fontconfig is read without
// a GUI application object, as the command line reads it: these tests make none.
#include "engine/text/font_families.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>

#include "tests/support/font_match.h"

namespace ostrivel {
namespace {

using testing::fcMatch;

TEST(PlainFamilyNames, EachFamilyOnceWithoutItsFoundrySortedWithoutRegardToCase) {
    const struct {
        const char* name = nullptr;
        QStringList given;
        QStringList listed;
    } cases[] = {
        {"foundries of one family",
         {"Nimbus Sans [UKWN]", "Nimbus Sans [URW ]", "Nimbus Sans [urw]", "D050000L [URW ]",
          "D050000L [urw]"},
         {"D050000L", "Nimbus Sans"}},
        {"a plain name and a foundry's entry of it",
         {"Liberation Sans", "Liberation Sans [1ASC]"},
         {"Liberation Sans"}},
        {"case ignored in the order, kept in the names",
         {"zapf", "Arial", "arial", "DejaVu Sans"},
         {"Arial", "arial", "DejaVu Sans", "zapf"}},
        {"brackets inside a name stay", {"Font [v2] Sans"}, {"Font [v2] Sans"}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plainFamilyNames(c.given), c.listed);
    }
}

class FontconfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // ctest runs each test in a process of its own; run together, an earlier test of this
        // program may have made an application object, and nothing here would be shown.
        if (QCoreApplication::instance() != nullptr) {
            GTEST_SKIP() << "runs without an application object; run it alone";
        }
        fallback_ = fcMatch(QStringLiteral("No Such Family Anywhere"));
        if (fallback_.isEmpty()) {
            GTEST_SKIP() << "needs fc-match";
        }
    }
    QString fallback_;
};

// Each of the families that documents name most is either installed under its own name or has a
// substitute with its metrics on a machine with fonts-liberation2; the answer is fontconfig's.
TEST_F(FontconfigTest, MetricCompatibleFamilyIsFontconfigsAnswerUnlessThatIsAGenericFallback) {
    const QStringList installed = installedFamilies();
    int substituted = 0;
    for (const char* raw : {"Arial", "Helvetica", "Times New Roman", "Courier New", "arial"}) {
        const QString name = QString::fromLatin1(raw);
        SCOPED_TRACE(raw);
        const QString answer = fcMatch(name);
        const std::optional<QString> family = metricCompatibleFamily(name);
        if (answer == fallback_) {
            EXPECT_EQ(family, std::nullopt);
            continue;
        }
        ASSERT_TRUE(family.has_value());
        EXPECT_EQ(*family, answer);
        EXPECT_TRUE(installed.contains(*family)) << family->toStdString();
        substituted += answer.compare(name, Qt::CaseInsensitive) != 0 ? 1 : 0;
    }
    EXPECT_GT(substituted, 0) << "no metric-compatible family is installed (fonts-liberation2)";
}

TEST_F(FontconfigTest, ANameWithOnlyAGenericFallbackHasNoSubstitute) {
    for (const char* name : {"No Such Family Anywhere", "Zzyzx Grotesk"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(metricCompatibleFamily(QString::fromLatin1(name)), std::nullopt);
    }
    EXPECT_EQ(metricCompatibleFamily(QString()), std::nullopt);
}

TEST_F(FontconfigTest, AnInstalledFamilyIsItsOwnAnswer) {
    const QStringList installed = installedFamilies();
    ASSERT_FALSE(installed.isEmpty());
    for (const QString& family : installed.mid(0, 5)) {
        SCOPED_TRACE(family.toStdString());
        if (fcMatch(family) != family) {
            continue;  // Qt's own aliases ("Sans Serif") are not fontconfig families
        }
        EXPECT_EQ(metricCompatibleFamily(family), family);
    }
}

TEST_F(FontconfigTest, InstalledFamiliesHaveNoFoundriesAndNoDuplicates) {
    const QStringList installed = installedFamilies();
    ASSERT_FALSE(installed.isEmpty());
    for (const char* generic : {"Serif", "Sans Serif", "Monospace"}) {
        EXPECT_TRUE(installed.contains(QString::fromLatin1(generic))) << generic;
    }
    EXPECT_EQ(installed.size(), QSet<QString>(installed.begin(), installed.end()).size());
    for (const QString& family : installed) {
        EXPECT_FALSE(family.endsWith(u']')) << family.toStdString();
    }
}

// A substitute lookup with answers of the test's own, so the choice is seen apart from the
// machine's fonts.
std::optional<QString> fakeSubstitute(const QString& name) {
    if (name.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("Liberation Sans");
    }
    if (name == QStringLiteral("Helvetica")) {
        return QStringLiteral("Nimbus Sans");
    }
    return std::nullopt;
}

TEST(DefaultFamily, ArialExactlyElseItsSubstituteWhenInstalledElseNone) {
    const struct {
        const char* name;
        QStringList installed;
        QString family;
    } cases[] = {
        {"Arial itself", {"Arial", "Liberation Sans"}, "Arial"},
        {"lower case is not Arial", {"arial", "Liberation Sans"}, "Liberation Sans"},
        {"Arial Narrow is not Arial", {"Arial Narrow", "Liberation Sans"}, "Liberation Sans"},
        {"the substitute is not installed", {"Arial Narrow", "DejaVu Sans"}, ""},
        {"no fonts", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(defaultFamily(c.installed, fakeSubstitute), c.family);
    }
}

TEST(FamilyFor, InstalledNameThenItsSubstituteElseNone) {
    const QStringList installed{"DejaVu Sans", "Liberation Sans", "Nimbus Sans"};
    const struct {
        const char* requested = nullptr;
        std::optional<QString> family;
    } cases[] = {
        {"DejaVu Sans", QStringLiteral("DejaVu Sans")},
        {"dejavu sans", QStringLiteral("DejaVu Sans")},
        {"Arial", QStringLiteral("Liberation Sans")},
        {"ARIAL", QStringLiteral("Liberation Sans")},
        {"Helvetica", QStringLiteral("Nimbus Sans")},
        {"Calibri", std::nullopt},
        {"", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        EXPECT_EQ(familyFor(QString::fromLatin1(c.requested), installed, fakeSubstitute), c.family);
    }
    // A substitute that is not installed is no answer.
    EXPECT_EQ(familyFor(QStringLiteral("Arial"), {"DejaVu Sans"}, fakeSubstitute), std::nullopt);
}

// The default printing family comes from fontconfig alone: the list and the substitute, with no
// application object made on the way.
TEST_F(FontconfigTest, TheDefaultFamilyNeedsNoApplicationObject) {
    const QStringList installed = installedFamilies();
    const QString family = defaultFamily(installed);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    const QString answer = fcMatch(QStringLiteral("Arial"));
    if (installed.contains(QStringLiteral("Arial"))) {
        EXPECT_EQ(family, QStringLiteral("Arial"));
    } else if (answer != fallback_ && installed.contains(answer)) {
        EXPECT_EQ(family, answer);
    } else {
        EXPECT_EQ(family, QString());
    }
}

}  // namespace
}  // namespace ostrivel
