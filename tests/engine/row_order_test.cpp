// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/listing/row_order.h"
#include "engine/listing/scan.h"
#include "tests/support/case_name.h"

namespace ostrivel {
namespace {

// One row as the scan would leave it, before its key is made.
struct RowIn {
    const char* name;
    // Empty stands for a file without an alternate name, whose own name then serves as the short
    // name and whose long name sorts as empty.
    const char* alternate = "";
    // The sizes need more than 32 bits: 10'737'418'240 cut to its low 32 bits would be
    // 2'147'483'648, the size of another row in the same case.
    qint64 size = 0;
    // Left invalid, it makes a row whose time is never set, as after a failed lookup.
    QDateTime written = {};
};

// The rows stand in scan order, which decides between equal keys. Tests that spell out their own
// expectation leave `ascending` empty.
struct OrderCase {
    std::string name;
    SortField field;
    std::vector<RowIn> rows;
    std::vector<const char*> ascending;  // names in ascending order
};

// Makes the rows in the order given, each with the key for the case's sort field. All keys of a
// store come from the same collator, as keys are compared with one another.
RowStore storeOf(const OrderCase& c, const Collator& collator) {
    RowStore store;
    for (const RowIn& in : c.rows) {
        FileRow row;
        row.setNames(QString::fromUtf8(in.name), QString::fromUtf8(in.alternate));
        row.setSize(in.size);
        if (in.written.isValid()) {
            // Only whole minutes reach the row, so seconds can play no part in its key. The result
            // is dereferenced unchecked, so the dates in the cases must be ones localTimeOf can
            // convert.
            row.setTime(localTimeOf(in.written.toSecsSinceEpoch())->minutes);
        }
        // Made last, because the key is derived from the names, size and time set above.
        row.setSortKey(sortKeyFor(row, c.field, collator));
        store.rows.push_back(row);
    }
    return store;
}

std::vector<std::string> namesOf(const RowStore& store) {
    std::vector<std::string> names;
    for (const FileRow& row : store.rows) {
        names.push_back(row.name().toStdString());
    }
    return names;
}

class RowOrderTest : public ::testing::TestWithParam<OrderCase> {
  protected:
    Collator collator_ = Collator::forLocale("");
};

// The descending order must be the exact reverse of the ascending one. That holds only while no
// two rows of a case have equal keys, since ties keep their scan order both ways; cases with ties
// need a test of their own.
TEST_P(RowOrderTest, AscendingAndDescending) {
    const OrderCase& c = GetParam();
    const std::vector<std::string> ascending(c.ascending.begin(), c.ascending.end());
    RowStore store = storeOf(c, collator_);
    orderRows(store, SortOrder::Ascending);
    EXPECT_EQ(namesOf(store), ascending);
    // Sorts the store already put in ascending order, so this also covers input that arrives fully
    // reversed.
    orderRows(store, SortOrder::Descending);
    EXPECT_EQ(namesOf(store), std::vector<std::string>(ascending.rbegin(), ascending.rend()));
}

// Local time, 14:07 on the minute, so that adding 59 seconds stays within the minute and adding 60
// reaches the next.
const QDateTime kMarch5(QDate(1997, 3, 5), QTime(14, 7));

// Among rows with an extension, the expected order is that of extension and name part run
// together: "htmindex", "htmlindex", "htmzeta" puts index.html before zeta.htm. The extension
// starts after the last dot and the name part ends at the first, so b.tar.gz counts as "gz" and
// "b", and .profile has only an extension. The dates reach before 1970, where seconds since the
// epoch are negative, and a row without a time still comes ahead of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowOrderTest,
    ::testing::Values(
        OrderCase{"short_name_case_ignored",
                  SortField::ShortName,
                  {{"b.txt"}, {"C.TXT"}, {"a.txt"}},
                  {"a.txt", "b.txt", "C.TXT"}},
        OrderCase{"short_name_blank_dot_digit_letter",
                  SortField::ShortName,
                  {{"ab"}, {"a1"}, {"a.b"}, {"a b"}, {"a"}},
                  {"a", "a b", "a.b", "a1", "ab"}},
        OrderCase{"short_name_is_the_alternate_where_there_is_one",
                  SortField::ShortName,
                  {{"zebra crossing.txt", "ZEBRAC~1.TXT"},
                   {"Annual Report.doc", "ZZZ~1.DOC"},
                   {"MIDDLE.TXT"}},
                  {"MIDDLE.TXT", "zebra crossing.txt", "Annual Report.doc"}},
        OrderCase{"long_name_empty_first",
                  SortField::LongName,
                  {{"apple pie.txt", "APPLEP~1.TXT"},
                   {"ZETA.TXT"},
                   {"Annual Report.doc", "ANNUAL~1.DOC"}},
                  {"ZETA.TXT", "Annual Report.doc", "apple pie.txt"}},
        OrderCase{
            "extension_none_first_then_by_extension",
            SortField::Extension,
            {{"zeta.htm"}, {"index.html"}, {"notes.c"}, {"index.htm"}, {"README"}, {"LETTER.TXT"}},
            {"README", "notes.c", "index.htm", "index.html", "zeta.htm", "LETTER.TXT"}},
        OrderCase{"extension_last_dot_name_part_first_dot",
                  SortField::Extension,
                  {{"b.tar.gz"}, {"a.gz"}, {".profile"}},
                  {"a.gz", "b.tar.gz", ".profile"}},
        OrderCase{"size_numeric",
                  SortField::Size,
                  {{"s100", "", 100},
                   {"s9", "", 9},
                   {"s10G", "", 10'737'418'240},
                   {"s99", "", 99},
                   {"s10", "", 10},
                   {"s0", "", 0},
                   {"s11G", "", 11'811'160'064},
                   {"s2G", "", 2'147'483'648}},
                  {"s0", "s9", "s10", "s99", "s100", "s2G", "s10G", "s11G"}},
        OrderCase{"date_oldest_first_failed_lookup_first",
                  SortField::DateTime,
                  {{"y2000", "", 0, QDateTime({2000, 1, 1}, {0, 0})},
                   {"afternoon", "", 0, kMarch5},
                   {"no_time"},
                   {"next_minute", "", 0, kMarch5.addSecs(60)},
                   {"midnight", "", 0, QDateTime({1997, 3, 5}, {0, 30})},
                   {"year_1900", "", 0, QDateTime({1900, 6, 1}, {12, 0})},
                   {"year_2200", "", 0, QDateTime({2200, 6, 1}, {12, 0})}},
                  {"no_time", "year_1900", "midnight", "afternoon", "next_minute", "y2000",
                   "year_2200"}}),
    testing::CaseName());

// The three names starting with "a" or "A" have the same extension and the same part before the
// first dot, case aside, so their keys are equal.
TEST(RowOrder, EqualKeysKeepScanOrderBothWays) {
    const Collator collator = Collator::forLocale("");
    const OrderCase ties{"ties",
                         SortField::Extension,
                         {{"a.b.txt"}, {"z.txt"}, {"A.c.TXT"}, {"a.d.txt"}, {"b.txt"}},
                         {}};
    RowStore store = storeOf(ties, collator);
    orderRows(store, SortOrder::Ascending);
    EXPECT_EQ(namesOf(store),
              (std::vector<std::string>{"a.b.txt", "A.c.TXT", "a.d.txt", "b.txt", "z.txt"}));
    // Built anew, so that the descending sort starts from scan order and not from the ascending
    // result.
    store = storeOf(ties, collator);
    orderRows(store, SortOrder::Descending);
    // The groups are reversed but the "a" rows are not: turning the ascending list around would
    // put a.d.txt ahead of a.b.txt.
    EXPECT_EQ(namesOf(store),
              (std::vector<std::string>{"z.txt", "b.txt", "a.b.txt", "A.c.TXT", "a.d.txt"}));
}

// 14:07:59 is scanned before 14:07:00 and must stay there; a key that held seconds would swap
// them.
TEST(RowOrder, DatesWithinOneMinuteAreEqual) {
    const Collator collator = Collator::forLocale("");
    const OrderCase sameMinute{"same_minute",
                               SortField::DateTime,
                               {{"late", "", 0, kMarch5.addSecs(59)}, {"early", "", 0, kMarch5}},
                               {}};
    RowStore store = storeOf(sameMinute, collator);
    orderRows(store, SortOrder::Ascending);
    EXPECT_EQ(namesOf(store), (std::vector<std::string>{"late", "early"}));
}

// With no sort field, even an ascending sort must leave b, a, c as they were scanned.
TEST(RowOrder, NoSortFieldKeepsScanOrder) {
    const Collator collator = Collator::forLocale("");
    const OrderCase none{"none", SortField::None, {{"b"}, {"a"}, {"c"}}, {}};
    RowStore store = storeOf(none, collator);
    orderRows(store, SortOrder::Ascending);
    EXPECT_EQ(namesOf(store), (std::vector<std::string>{"b", "a", "c"}));
}

// Directories of every size around the point where the ordering sorts differently, with keys
// that tie, share prefixes longer than eight bytes and end inside them: the order is that of a
// stable sort of the keys' bytes, both ways.
TEST(RowOrder, EverySizeOrdersAsAStableSortOfTheKeys) {
    // The last stem has a zero byte inside, so its length is given; built from the bare literal it
    // would end after "ab". The second and third agree in their first eight bytes.
    const QByteArray stems[] = {"", "abcdefgh", "abcdefghij", QByteArray("ab\0cdefghijklmnop", 17)};
    for (const size_t count : {2, 3, 23, 24, 25, 26, 100, 1000}) {
        for (const SortOrder order : {SortOrder::Ascending, SortOrder::Descending}) {
            RowStore store;
            std::vector<QByteArray> keys;
            // Seeded from the count alone, so a failure can be repeated and both orders are tried
            // on the same keys. The arithmetic is unsigned and wraps.
            quint32 random = static_cast<quint32>(count) * 2654435761U;
            for (size_t i = 0; i < count; ++i) {
                random = random * 1103515245U + 12345U;
                QByteArray key = stems[(random >> 8) % 4];
                // Four stems and seven digits make at most 28 different keys, so the runs of 100
                // and 1000 rows are bound to hold ties.
                key += QByteArray::number((random >> 16) % 7);
                FileRow row;
                row.setSize(static_cast<qint64>(i));  // the row's place in scan order
                row.setSortKey(key);
                store.rows.push_back(row);
                keys.push_back(key);
            }
            std::vector<qint64> expected(count);
            std::iota(expected.begin(), expected.end(), 0);
            // Descending swaps the operands instead of reversing the result, so that equal keys
            // stay in scan order here too.
            std::stable_sort(expected.begin(), expected.end(), [&](qint64 a, qint64 b) {
                return order == SortOrder::Ascending ? keys[a] < keys[b] : keys[b] < keys[a];
            });
            orderRows(store, order);
            std::vector<qint64> got;
            // The sizes read back are the rows' original places, which makes the outcome directly
            // comparable with the sorted indices.
            for (const FileRow& row : store.rows) {
                got.push_back(row.sizeBytes());
            }
            EXPECT_EQ(got, expected)
                << count << " rows, "
                << (order == SortOrder::Ascending ? "ascending" : "descending");
        }
    }
}

}  // namespace
}  // namespace ostrivel
