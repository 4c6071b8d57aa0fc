// The local grid store, the sort helper and the grid movement helpers.
#include "runtime/screens/GridStore.h"
#include "runtime/screens/QvGrids.h"

#include <QRegularExpression>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace qv::screens;

namespace {
// Column 0 is a number, 1 a text of at most 15 and 2 a memo. The tests address them by name or by
// these positions, so a column put in between would shift what they check.
GridStore bankStore()
{
    return GridStore({{"ibnumban", GridFieldType::Short}, {"ibnomban", GridFieldType::Text, 15},
                      {"memo", GridFieldType::Memo}});
}
// Column 0 read at positions 0 to rowCount() - 1, so the list shows the store's current order and
// not the order of insertion.
QList<int> numbersInOrder(const GridStore& s)
{
    QList<int> out;
    for (int p = 0; p < s.rowCount(); ++p)
        out << s.value(s.bookmarkAt(p), 0).toInt();
    return out;
}
} // namespace

TEST(GridStore, NameLinesAndBookmarks)
{
    GridStore s = bankStore();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{5}_qv$")).match(s.name()).hasMatch());
    const Bookmark b2 = s.addRow(1, {20, "BBB"});
    const Bookmark b1 = s.addRow(0, {10, "AAA"});
    const Bookmark b3 = s.addRow(2, {30});
    EXPECT_EQ(numbersInOrder(s), (QList<int>{10, 20, 30}));   // "QV KEY" order, not insertion
    EXPECT_EQ(s.next(b1), b2);
    EXPECT_EQ(s.previous(b1), NoBookmark);
    EXPECT_TRUE(s.value(b3, "ibnomban").isNull());            // missing value is Null
    s.setValue(b2, "ibnomban", "XX");
    ASSERT_TRUE(s.removeRow(b1));
    EXPECT_FALSE(s.contains(b1));
    EXPECT_EQ(s.value(b2, 1).toString(), "XX");                // bookmarks survive removals
    EXPECT_EQ(s.first(), b2);
    s.clear();
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.first(), NoBookmark);
}

// Walking the rows (next, previous, positionOf) follows the "QV KEY" order
// after every kind of change to it.
TEST(GridStore, WalkFollowsTheOrderAfterEachChange)
{
    GridStore s = bankStore();
    QList<Bookmark> added;
    for (int i = 0; i < 6; ++i)
        added << s.addRow(qint32((i * 7) % 6), {i, QString::number(i)});
    QVSUBOR sorter;
    sorter.SubControl(3);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"added", [] {}},
        {"a row added between others", [&] { added << s.addRow(2, {60, "M"}); }},
        {"a row removed", [&] { ASSERT_TRUE(s.removeRow(added[3])); }},
        {"a line changed", [&] { s.setLine(added[0], 99); }},
        {"sorted by name, descending", [&] { sorter.Reorder(s, 1, 1); }},
        {"the first row removed", [&] { ASSERT_TRUE(s.removeRow(s.first())); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // An ASSERT in a change leaves only its lambda; the checks below still run.
        change();
        QList<Bookmark> forward, backward;
        for (Bookmark bm = s.first(); bm != NoBookmark; bm = s.next(bm))
            forward << bm;
        // Prepending turns the walk from the last row round, so both lists can be compared as they
        // are.
        for (Bookmark bm = s.last(); bm != NoBookmark; bm = s.previous(bm))
            backward.prepend(bm);
        // Must stop the test on a mismatch: the loop below indexes forward by position and would
        // run past its end if the walk missed a row.
        ASSERT_EQ(forward.size(), s.rowCount());
        EXPECT_EQ(forward, backward);
        for (int p = 0; p < s.rowCount(); ++p) {
            EXPECT_EQ(forward[p], s.bookmarkAt(p));
            EXPECT_EQ(s.positionOf(forward[p]), p);
        }
        // `added` keeps the bookmarks of removed rows too, so contains() must deny those as well
        // as confirm the rest.
        for (const Bookmark bm : added)
            EXPECT_EQ(s.contains(bm), forward.contains(bm));
    }
    // A removed row's bookmark stays harmless to ask about: position -1 and an invalid value.
    EXPECT_EQ(s.positionOf(added[3]), -1);
    EXPECT_EQ(s.value(added[3], 0), QVariant());
}

TEST(GridStore, ReorderTogglesPerColumnAndSortsLoadedRowsOnly)
{
    GridStore s = bankStore();
    s.addRow(0, {3, "C"});
    s.addRow(1, {1, "B"});
    s.addRow(2, {2, "A"});
    QVSUBOR sorter;
    sorter.SubControl(3);
    sorter.Reorder(s, 0);
    EXPECT_EQ(numbersInOrder(s), (QList<int>{1, 2, 3}));
    sorter.Reorder(s, 0);
    EXPECT_EQ(numbersInOrder(s), (QList<int>{3, 2, 1}));
    sorter.Reorder(s, 0);
    EXPECT_EQ(numbersInOrder(s), (QList<int>{1, 2, 3}));
    sorter.Reorder(s, 1);                                       // first click elsewhere: ascending
    // By name the rows run A, B, C, which hold 2, 1, 3.
    EXPECT_EQ(numbersInOrder(s), (QList<int>{2, 1, 3}));
    sorter.Reorder(s, 0, 1);                                    // explicit descending
    EXPECT_EQ(numbersInOrder(s), (QList<int>{3, 2, 1}));
    // A row loaded afterwards comes after the sorted ones.
    s.addRow(s.maxLine() + 1, {0, "Z"});
    EXPECT_EQ(numbersInOrder(s), (QList<int>{3, 2, 1, 0}));
    // Lines are renumbered 0..n-1.
    for (int p = 0; p < s.rowCount(); ++p)
        EXPECT_EQ(s.line(s.bookmarkAt(p)), p);
}

TEST(GridStore, ReorderLeavesEmptyStoresAndMemoColumnsAlone)
{
    GridStore empty = bankStore();
    QVSUBOR sorter;
    sorter.SubControl(3);
    EXPECT_EQ(sorter.Reorder(empty, 0), 0);
    EXPECT_FALSE(sorter.IndexCreated(0));
    GridStore s = bankStore();
    s.addRow(0, {2, "A", "zz"});
    s.addRow(1, {1, "B", "aa"});
    // An ascending sort on the memo would put "aa" first and give 1, 2; the unchanged 2, 1 shows
    // that none took place.
    sorter.Reorder(s, 2);
    EXPECT_EQ(numbersInOrder(s), (QList<int>{2, 1}));
    EXPECT_FALSE(sorter.IndexCreated(2));
}

TEST(QvGrids, MoveCell)
{
    // `dir` is 1 for forward and 2 for backward; a wanted column and row of -1 mean there is no
    // cell to go to. `keyUnlocked` tells whether column 0 must go from locked to unlocked.
    struct Case { const char* what; QVector<GridColumnState> cols; int rows, row, col, dir; int wantCol, wantRow, wantRows; bool keyUnlocked; };
    const GridColumnState in{true, false}, locked{true, true}, hidden{false, false};
    const Case cases[] = {
        {"forward finds the next input column", {in, locked, in}, 5, 1, 1, 1, 2, 1, 5, false},
        {"forward past locked columns wraps to the next row", {in, locked, locked}, 5, 1, 1, 1, 0, 2, 5, false},
        {"forward past the row count adds a line and unlocks keys", {locked, hidden, locked}, 2, 3, 1, 1, 0, 4, 3, true},
        {"backward on an input column keeps it", {in, locked, in}, 5, 0, 2, 2, 2, 0, 5, false},
        {"backward in row 0 without input columns", {locked, locked, in}, 5, 0, 1, 2, -1, -1, 5, false},
        {"backward goes to the last input of the previous row", {locked, in, locked}, 5, 2, 0, 2, 1, 1, 5, false},
    };
    for (const Case& c : cases) {
        // MoveCell changes the columns, the row count and the direction it is given, so each case
        // works on copies; c.cols stays as the "before" for the lock check.
        auto cols = c.cols;
        // No case expects 99, so an output left unset fails.
        int rows = c.rows, dir = c.dir, outCol = 99, outRow = 99;
        QV_GRIDS::MoveCell(cols, rows, c.row, c.col, dir, outCol, outRow, {0});
        EXPECT_EQ(outCol, c.wantCol) << c.what;
        EXPECT_EQ(outRow, c.wantRow) << c.what;
        EXPECT_EQ(rows, c.wantRows) << c.what;
        // The direction is used up by the move: it is back to 0 whether or not a cell was found.
        EXPECT_EQ(dir, 0) << c.what;
        // True only for a lock that was lifted; a column 0 open from the start, as in the first
        // case, counts as false.
        EXPECT_EQ(!cols[0].locked && c.cols[0].locked, c.keyUnlocked) << c.what;
    }
}

TEST(QvGrids, ClickZoneAndCellChanged)
{
    struct Case { int rowUnder, colUnder, curRow, curCol, want; };
    // With the cursor at row 3, column 3: a row above gives 3, the same row further left gives 2,
    // and the same row further right, a row below or no row (-1) gives 0.
    const Case cases[] = {{-1, 0, 3, 3, 0}, {1, 5, 3, 3, 3}, {3, 1, 3, 3, 2}, {3, 4, 3, 3, 0}, {5, 0, 3, 3, 0}};
    for (const Case& c : cases) {
        int zone = 0;
        QV_GRIDS::ClickZone(c.rowUnder, c.colUnder, c.curRow, c.curCol, zone);
        EXPECT_EQ(zone, c.want);
    }
    EXPECT_TRUE(QV_GRIDS::CellChanged(QVariant(), QVariant(5), 1, 2, 0));
    // With both values null the numbers decide: 0, 0, -1 is a change, while 2, 2, 1 is not.
    EXPECT_TRUE(QV_GRIDS::CellChanged(QVariant(), QVariant(), 0, 0, -1));
    EXPECT_FALSE(QV_GRIDS::CellChanged(QVariant(), QVariant(), 2, 2, 1));
    // With both values present they decide: equal sevens are no change though 1 and 2 differ, and
    // 7 against 8 is one though the numbers match.
    EXPECT_FALSE(QV_GRIDS::CellChanged(QVariant(7), QVariant(7), 1, 2, 0));
    EXPECT_TRUE(QV_GRIDS::CellChanged(QVariant(7), QVariant(8), 1, 1, 0));
}
