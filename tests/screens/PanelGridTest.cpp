// The work-panel grid: tick boxes store 1 / 0 only where the user may tick,
// money sorts by amount, dates show as dd/mm/yyyy, a row filter hides rows,
// and a pager brings further rows when the view asks for them.
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/PanelTicks.h"
#include "runtime/core/Currency.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace qv::screens;
using qv::Currency;

// The steps share one store and build on each other: ticks, the typed name, the sort and the
// filter each leave state that a later check reads, so a step moved or removed can change the rows
// the following ones see.
TEST(PanelGrid, TicksMoneyDatesAndRowFilter)
{
    // The checks below address columns by their place in this list: 0 sel, 1 fixed, 2 total, 3
    // fecha, 4 nombre. A column put in between shifts those numbers.
    const QList<PanelColumn> cols = {
        {.field = QStringLiteral("sel"), .caption = QStringLiteral("Sel"), .kind = PanelCellKind::Check, .length = 1,
         .editable = true},
        {.field = QStringLiteral("fixed"), .caption = QStringLiteral("Fixed"), .kind = PanelCellKind::Check, .length = 1},
        {.field = QStringLiteral("total"), .caption = QStringLiteral("Total"), .kind = PanelCellKind::Money, .length = 18,
         .picture = QStringLiteral("###,##0.00;-###,##0.00")},
        {.field = QStringLiteral("fecha"), .caption = QStringLiteral("Fecha"), .kind = PanelCellKind::Date, .length = 10},
        {.field = QStringLiteral("nombre"), .caption = QStringLiteral("Nombre"), .kind = PanelCellKind::Text,
         .length = 20, .picture = QStringLiteral(">")},
    };
    // The store's fields are derived from the same column list, so one column number serves both
    // the model and the store.
    qv::screens::GridStore store(PanelGridModel::StoreFields(cols));
    PanelGridModel model(cols, store);
    // Amounts and dates go through MoneyValue and DateValue to get the form the store holds, while
    // ticks and text are given as they are.
    store.addRow(1, {0, 0, PanelGridModel::MoneyValue(Currency::fromText(u"1234.5")), PanelGridModel::DateValue("2026-11-20 00:00:00"), "uno"});
    store.addRow(2, {0, 1, PanelGridModel::MoneyValue(Currency::fromText(u"-0.25")), PanelGridModel::DateValue("0001-01-01 00:00:00"), "dos"});
    store.addRow(3, {0, 0, PanelGridModel::MoneyValue(Currency::fromText(u"99.99")), QVariant(), "tres"});
    // The model keeps its own view of the store's rows, so rows added or moved behind its back are
    // taken in by a rebind.
    model.rebind();

    EXPECT_EQ(model.cellText(0, 2), "1,234.50");
    EXPECT_EQ(model.cellText(1, 2), "-0.25");
    EXPECT_EQ(model.cellText(0, 3), "20/11/2026");
    EXPECT_EQ(model.cellText(1, 3), "");   // the empty date
    // The ">" picture capitalises only what is shown; the row was stored as "tres", and a plain
    // "uno" is read back from the store further down.
    EXPECT_EQ(model.cellText(2, 4), "TRES");

    // With no filter or sort yet, row 1 of the model is also row 1 of the store, so the store can
    // be checked through its own bookmarkAt.
    EXPECT_TRUE(model.setTicked(1, 0, true));
    EXPECT_EQ(store.value(store.bookmarkAt(1), 0).toInt(), 1);
    EXPECT_TRUE(model.setTicked(1, 0, false));
    EXPECT_EQ(store.value(store.bookmarkAt(1), 0).toInt(), 0);
    EXPECT_FALSE(model.setTicked(0, 1, true));   // not the user's to tick
    // Row 1 was stored with 1 in this column: a box the user may not tick still shows its stored
    // state.
    EXPECT_TRUE(model.ticked(1, 1));
    EXPECT_FALSE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsUserCheckable));

    // A text cell takes typing only where declared: in capitals, cut to its characters.
    QList<PanelColumn> typed = cols;
    typed[4].editable = true;
    // A second model over the same store differs only in letting column 4 be edited, so the
    // refusal by the first model and the acceptance by this one come from that flag alone.
    PanelGridModel typing(typed, store);
    typing.rebind();
    EXPECT_FALSE(model.setData(model.index(0, 4), QStringLiteral("otro"), Qt::EditRole));
    EXPECT_TRUE(typing.flags(typing.index(0, 4)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(typing.setData(typing.index(0, 4), QStringLiteral("gastos de oficina y papeleria"), Qt::EditRole));
    // The cut is at 20 characters, the column's length, and the twentieth is the space after "Y",
    // so the stored text ends in a space.
    EXPECT_EQ(store.value(store.bookmarkAt(0), 4).toString(), "GASTOS DE OFICINA Y ");
    // The text handed to an editor drops the trailing space that the store keeps.
    EXPECT_EQ(typing.data(typing.index(0, 4), Qt::EditRole).toString(), "GASTOS DE OFICINA Y");
    // Writing straight to the store skips the capitals and the cut of setData, which puts back the
    // lower-case "uno" that the filter check below looks for.
    store.setValue(store.bookmarkAt(0), 4, QStringLiteral("uno"));

    // Sorting by the amount is numeric, not by text.
    qv::screens::QVSUBOR sorter;
    sorter.SubControl(5);
    // Reorder moves the rows inside the store itself, which is why the model is rebound before it
    // is read again.
    sorter.Reorder(store, 2, 0);
    model.rebind();
    EXPECT_EQ(model.cellText(0, 2), "-0.25");
    // This row tells the two orders apart: as text "1,234.50" would come before "99.99", as
    // amounts 99.99 comes first.
    EXPECT_EQ(model.cellText(1, 2), "99.99");
    EXPECT_EQ(model.cellText(2, 2), "1,234.50");

    // A filter hides rows; ticking goes to the row shown.
    model.setRowFilter([](const qv::screens::GridStore& s, qv::screens::Bookmark bm) {
        return PanelGridModel::Money(s.value(bm, 2)) > Currency();
    });
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_TRUE(model.setTicked(1, 0, true));
    // Model row 1 is now store row 2, so the bookmark has to come from the model; the store's own
    // bookmarkAt(1) would give the "tres" row.
    EXPECT_EQ(store.value(model.bookmarkAt(1), 4).toString(), "uno");
    EXPECT_EQ(store.value(model.bookmarkAt(1), 0).toInt(), 1);
}

TEST(PanelGrid, PagerAppendsTheNextRowsWhenTheViewAsksForThem)
{
    // These values are given by position, so they depend on the order in which PanelColumn
    // declares its members, unlike the named ones in the other tests.
    const QList<PanelColumn> cols = {{QStringLiteral("n"), QStringLiteral("N"), PanelCellKind::Number, 4}};
    qv::screens::GridStore store(PanelGridModel::StoreFields(cols));
    PanelGridModel model(cols, store);
    // Seven rows in all, read three at a time.
    int next = 1, loads = 0;
    const auto readRows = [&] {
        // Counted for each call, even one that finds no row, so the checks on loads would notice a
        // read made in vain.
        ++loads;
        for (int i = 0; i < 3 && next <= 7; ++i, ++next)
            store.addRow(next, {next});
    };
    // The first function says whether rows remain to be read, the second reads a batch into the
    // store. Both work on the same next, so the answer turns false once row 7 is in.
    model.setPager([&] { return next <= 7; }, readRows);
    // The first batch is read by hand and counts as load 1; it brings rows 1 to 3, of which the
    // filter shows 1 and 3.
    readRows();
    model.rebind();
    // Even rows are not shown.
    model.setRowFilter([](const qv::screens::GridStore& s, qv::screens::Bookmark bm) { return s.value(bm, 0).toInt() % 2; });
    ASSERT_EQ(model.rowCount(), 2);
    // The spy starts after the rebind and the filter, so it counts only what the fetches announce.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    ASSERT_TRUE(model.canFetchMore({}));
    // This reads rows 4, 5 and 6, and only 5 passes the filter, so a batch of three adds a single
    // shown row.
    model.fetchMore({});
    EXPECT_EQ(loads, 2);
    // New rows are announced as an insertion, which lets a Qt view keep its selection and scroll
    // position where a model reset would not.
    EXPECT_EQ(inserted.count(), 1);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.cellText(2, 0), "5");
    // The last batch holds row 7 alone, as readRows stops when next reaches 8.
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.cellText(3, 0), "7");
    EXPECT_FALSE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(loads, 3);   // nothing left to read
    // Rows added to the store by the panel itself show at the next fetch too.
    store.addRow(9, {9});
    // There is more to fetch either when the pager has rows left or when the store holds rows the
    // model has not taken in yet; here it is the second case.
    EXPECT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.cellText(4, 0), "9");
    // The waiting row was shown without calling the reader again.
    EXPECT_EQ(loads, 3);
}

TEST(PanelGrid, ValueListCellShowsTheCaptionOfItsKeyAndSortsByTheKey)
{
    const QList<PanelColumn> cols = {
        {.field = QStringLiteral("tipdoc"), .caption = QStringLiteral("Documento"), .kind = PanelCellKind::Number,
         .length = 1, .sixteenBit = true,
         .valueList = {{1, QStringLiteral("Factura")}, {3, QStringLiteral("Nota Credito")}, {4, QStringLiteral("Nota Cargo")}}},
    };
    qv::screens::GridStore store(PanelGridModel::StoreFields(cols));
    PanelGridModel model(cols, store);
    store.addRow(1, {4});
    store.addRow(2, {1});
    store.addRow(3, {2});   // a key the list does not hold
    store.addRow(4, {3});
    model.rebind();

    EXPECT_EQ(model.cellText(0, 0), "Nota Cargo");
    EXPECT_EQ(model.cellText(1, 0), "Factura");
    // An unknown key gives an empty caption, but the row stays in the grid and takes its place in
    // the sort.
    EXPECT_EQ(model.cellText(2, 0), "");
    EXPECT_EQ(model.data(model.index(3, 0), Qt::DisplayRole).toString(), "Nota Credito");

    qv::screens::QVSUBOR sorter;
    sorter.SubControl(1);
    sorter.SubTName(store.name());
    sorter.Reorder(store, 0, 0);
    model.rebind();
    QStringList shown;
    for (int r = 0; r < model.rowCount(); ++r) shown << model.cellText(r, 0);
    // The keys run 1, 2, 3, 4. By caption the blank row would come first and "Nota Cargo" would
    // precede "Nota Credito".
    EXPECT_EQ(shown, (QStringList{"Factura", "", "Nota Credito", "Nota Cargo"}));
}

// An amount typed into an editable money cell is read as the runtime reads
// amount fields: cut to two decimals, held to the column's digits, and text
// that is no number gives 0. Money columns not marked editable take nothing.
TEST(PanelGrid, TypedAmountsInAnEditableMoneyColumn)
{
    const QList<PanelColumn> cols = {
        {.field = QStringLiteral("cobro"), .caption = QStringLiteral("Cobranza"), .kind = PanelCellKind::Money,
         .length = 12, .picture = QStringLiteral("###,###,##0.00;-##,###,##0.00"), .editable = true},
        {.field = QStringLiteral("total"), .caption = QStringLiteral("Total"), .kind = PanelCellKind::Money,
         .length = 12, .picture = QStringLiteral("###,###,##0.00;-##,###,##0.00")},
    };
    qv::screens::GridStore store(PanelGridModel::StoreFields(cols));
    PanelGridModel model(cols, store);
    store.addRow(1, {PanelGridModel::MoneyValue(Currency()), PanelGridModel::MoneyValue(Currency::fromInt(5))});
    model.rebind();
    EXPECT_TRUE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    // A refused edit returns false and leaves the amount at 5.00, checked next.
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("7"), Qt::EditRole));
    EXPECT_EQ(model.cellText(0, 1), "5.00");

    // The cases cover group commas in the input, cutting instead of rounding (1,234.567 gives .56,
    // -3.999 gives -3.99), text that is no number, and an amount too large. The limit 999999999.99
    // is twelve characters with its point, matching the column's length.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"1500.5", "1,500.50"},
        {"1,234.567", "1,234.56"},
        {"-3.999", "-3.99"},
        {"abc", "0.00"},
        {"12345678901", "999,999,999.99"},
    };
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    for (const auto& c : cases) {
        // Even "abc" counts as an accepted edit: setData returns true and the cell becomes 0.
        EXPECT_TRUE(model.setData(model.index(0, 0), QString::fromLatin1(c.typed), Qt::EditRole)) << c.typed;
        EXPECT_EQ(model.cellText(0, 0), QString::fromLatin1(c.shown)) << c.typed;
    }
    // One signal for each case. Every typed amount differs from the one before it, so each edit
    // really changes the cell.
    EXPECT_EQ(changed.count(), 5);
    // The editor starts from the plain amount.
    EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole).toString(), "999999999.99");
}

// The tick column of a work panel: mark all and unmark all over the rows
// shown, ticks by a predicate, the ticked count and a total of the ticked rows.
TEST(PanelGrid, MarkAllTickWhereCountAndTotalOfTheTickedRows)
{
    const QList<PanelColumn> cols = {
        {.field = QStringLiteral("sel"), .caption = QStringLiteral("Sel"), .kind = PanelCellKind::Check, .length = 1,
         .editable = true},
        {.field = QStringLiteral("total"), .caption = QStringLiteral("Total"), .kind = PanelCellKind::Money,
         .length = 14, .picture = QStringLiteral("#,##0.00")},
    };
    qv::screens::GridStore store(PanelGridModel::StoreFields(cols));
    PanelGridModel model(cols, store);
    // The four amounts add up to 208.00; without -3.25 they give 211.25, the two totals expected
    // below.
    for (const char* amount : {"10.50", "200", "-3.25", "0.75"})
        store.addRow(store.rowCount() + 1, {0, PanelGridModel::MoneyValue(Currency::fromText(QString::fromLatin1(amount)))});
    model.rebind();

    struct Step {
        const char* what;
        // A std::function lets lambdas of different types, each with its own captures, sit in one
        // array of steps.
        std::function<int()> act;
        int changed, ticked;
        const char* total;
    };
    // Each step starts from the ticks the previous one left, so the order matters. The number
    // returned is of rows changed, not rows ticked: marking all a second time gives 0 with four
    // still ticked.
    const Step steps[] = {
        {"mark all", [&] { return TickAll(model, 0, true); }, 4, 4, "208.00"},
        {"mark all again", [&] { return TickAll(model, 0, true); }, 0, 4, "208.00"},
        {"unmark all", [&] { return TickAll(model, 0, false); }, 4, 0, "0.00"},
        {"positive amounts",
         [&] {
             return TickWhere(
                 model, 0,
                 [](const qv::screens::GridStore& s, qv::screens::Bookmark bm) {
                     return PanelGridModel::Money(s.value(bm, 1)) > Currency();
                 },
                 store);
         },
         3, 3, "211.25"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.act(), s.changed);
        EXPECT_EQ(TickedCount(model, 0), s.ticked);
        // The last argument names the tick column that limits the sum; left out, as after the
        // loop, unticked rows count too.
        EXPECT_EQ(ColumnTotal(model, store, 1, 0).toFixed(2), QString::fromLatin1(s.total));
    }
    EXPECT_EQ(ColumnTotal(model, store, 1).toFixed(2), "208.00");   // every row
    // A column that is no tick box ticks nothing.
    EXPECT_EQ(TickAll(model, 1, true), 0);
}

// The view a panel sets up for its grid: rows or cells selected one at a
// time, nothing edited in place unless the panel types into cells, hidden
// columns hidden, and a click on a heading sorting the rows (the order
// toggling), except where the panel says no or gives no sorter.
TEST(PanelGrid, ViewSortsByTheClickedHeadingAsThePanelAllows)
{
    const QList<PanelColumn> cols = {
        {.field = QStringLiteral("folio"), .caption = QStringLiteral("Folio"), .kind = PanelCellKind::Number,
         .length = 4},
        {.field = QStringLiteral("nombre"), .caption = QStringLiteral("Nombre"), .kind = PanelCellKind::Text,
         .length = 10},
        {.field = QStringLiteral("oculto"), .caption = QString(), .kind = PanelCellKind::Number, .length = 1,
         .visible = false},
    };
    qv::screens::GridStore store(PanelGridModel::StoreFields(cols));
    PanelGridModel model(cols, store);
    store.addRow(1, {20, "beta", 0});
    store.addRow(2, {10, "gamma", 0});
    store.addRow(3, {30, "alfa", 0});
    model.rebind();
    // Reads the first column through the model without a rebind, so a sort by heading must have
    // refreshed the model itself.
    const auto folios = [&] {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.cellText(r, 0);
        return out;
    };

    qv::screens::QVSUBOR sorter;
    bool allowed = true;
    // Declared after the store, model, sorter and allowed flag, so it is destroyed before them;
    // the view and the sorts lambda refer to these while it lives.
    QTableView view;
    // The sorts function captures allowed by reference, so a later change to the flag counts at
    // the next click. Column 1 is refused whatever the flag says.
    EXPECT_EQ(SetUpPanelView(&view, QStringLiteral("ctrS1gs"), &model, store, &sorter,
                             {.sorts = [&](int column) { return allowed && column != 1; }}),
              &view);
    EXPECT_EQ(view.objectName(), "ctrS1gs");
    EXPECT_EQ(view.model(), &model);
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(view.isColumnHidden(2));
    view.resize(600, 300);
    view.show();
    // The click positions come from the header's laid-out sections, so the window has to be on
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    QHeaderView* header = view.horizontalHeader();
    const auto clickHeading = [&](int column) {
        // The click goes to the viewport, where a header receives its mouse events, and 5 pixels
        // inside the section, since a press right on a border can start a resize instead.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // The clicks form one sequence. The refused click on folio must not turn the order round: had
    // it done so, the last click would give descending instead of 10, 20, 30.
    const struct {
        const char* what;
        int column;
        bool allowed;
        QStringList shown;
    } clicks[] = {
        {"folio ascending", 0, true, {"10", "20", "30"}},
        {"folio again, descending", 0, true, {"30", "20", "10"}},
        {"a column the panel does not sort", 1, true, {"30", "20", "10"}},
        {"while the panel says no", 0, false, {"30", "20", "10"}},
        {"folio once more, ascending", 0, true, {"10", "20", "30"}},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.what);
        // Set before the click, because the panel's answer is asked for while the click is
        // handled.
        allowed = c.allowed;
        clickHeading(c.column);
        EXPECT_EQ(folios(), c.shown);
    }

    // Cells chosen one by one, editors where the panel types; without a
    // sorter a heading sorts nothing.
    qv::screens::GridStore other(PanelGridModel::StoreFields(cols));
    PanelGridModel otherModel(cols, other);
    other.addRow(1, {2, "b", 0});
    other.addRow(2, {1, "a", 0});
    otherModel.rebind();
    QTableView plain;
    SetUpPanelView(&plain, QStringLiteral("ctrS2gs"), &otherModel, other, nullptr,
                   {.selects = QAbstractItemView::SelectItems, .selection = QAbstractItemView::ExtendedSelection,
                    .typing = true});
    EXPECT_EQ(plain.selectionBehavior(), QAbstractItemView::SelectItems);
    EXPECT_EQ(plain.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_NE(plain.editTriggers(), QAbstractItemView::NoEditTriggers);
    plain.resize(600, 300);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    QTest::mouseClick(plain.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(plain.horizontalHeader()->sectionViewportPosition(0) + 5,
                             plain.horizontalHeader()->height() / 2));
    // The rows were added as 2 then 1, so 2 still on top means that the click sorted nothing.
    EXPECT_EQ(otherModel.cellText(0, 0), "2");
}

// A whole number typed into an editable number cell: the editor takes only
// the keys of a number box, and the value is read with the column's digits
// (its limit beyond them); number columns not marked editable take nothing.
TEST(PanelGrid, TypedNumbersInAnEditableNumberColumn)
{
    const QList<PanelColumn> cols = {
        {.field = QStringLiteral("parpre"), .caption = QStringLiteral("P.P."), .kind = PanelCellKind::Number,
         .length = 8, .picture = QStringLiteral("#######0;-######0"), .editable = true},
        {.field = QStringLiteral("notent"), .caption = QStringLiteral("R.N.E."), .kind = PanelCellKind::Number,
         .length = 6, .picture = QStringLiteral("#####0;-####0")},
    };
    qv::screens::GridStore store(PanelGridModel::StoreFields(cols));
    PanelGridModel model(cols, store);
    store.addRow(1, {21101, 8001});
    model.rebind();
    EXPECT_TRUE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("7"), Qt::EditRole));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole).toString(), "21101");
    // These values go straight to setData and skip the editor. Nine digits in a column of eight
    // give the largest eight-digit number, and empty text is accepted as 0.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"123", "123"}, {"123456789", "99999999"}, {"", "0"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(model.setData(model.index(0, 0), QString::fromLatin1(c.typed), Qt::EditRole)) << c.typed;
        EXPECT_EQ(model.cellText(0, 0), QString::fromLatin1(c.shown)) << c.typed;
    }

    QTableView view;
    SetUpPanelView(&view, QStringLiteral("ctrS3gs"), &model, store, nullptr,
                   {.selects = QAbstractItemView::SelectItems, .typing = true});
    view.resize(400, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // F2 edits the current cell, so one has to be made current first.
    view.setCurrentIndex(model.index(0, 0));
    QTest::keyClick(&view, Qt::Key_F2);
    // The open editor holds the keyboard focus, which is how the test reaches it; the assert stops
    // the test before a null pointer is used.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    // The cell holds 0 from the last case above; selecting it makes the typed keys replace it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("4x5"));
    // The "x" is refused as it is typed, so the digits on either side of it join up.
    EXPECT_EQ(editor->text(), "45");
    QTest::keyClick(editor, Qt::Key_Return);
    // The value may reach the model only after further events have run, so the check waits for it,
    // two seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.cellText(0, 0) == QLatin1String("45"); }, 2000));
}

// The cell holds a key while the user sees captions: the editor opens on the caption of the stored
// key and writes the key of the chosen one.
TEST(PanelGrid, EditableValueListCellIsChosenFromADropDown)
{
    const QList<PanelColumn> cols = {
        {.field = QStringLiteral("kind"), .caption = QStringLiteral("Pago"), .kind = PanelCellKind::Number,
         .length = 1, .editable = true, .sixteenBit = true,
         .valueList = {{0, QStringLiteral("Cheque")}, {1, QStringLiteral("En caja")}, {2, QStringLiteral("Deposito")}}},
    };
    qv::screens::GridStore store(PanelGridModel::StoreFields(cols));
    PanelGridModel model(cols, store);
    store.addRow(1, {0});
    model.rebind();
    QTableView view;
    SetUpPanelView(&view, QStringLiteral("ctrS4gs"), &model, store, nullptr,
                   {.selects = QAbstractItemView::SelectItems, .typing = true});
    view.resize(300, 150);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(model.index(0, 0));
    QTest::keyClick(&view, Qt::Key_F2);
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->currentText(), "Cheque");
    ASSERT_EQ(list->count(), 3);
    // The user picks "Deposito" with the keys; the choice is the cell's key at once.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.cellText(0, 0) == QLatin1String("Deposito"); }, 2000));
    // The store receives the key 2, not the caption.
    EXPECT_EQ(store.value(store.bookmarkAt(0), 0).toInt(), 2);
}

// A money column marked so shows its negative amounts in red on white; the
// other amounts, and columns not marked, keep the view's colours.
TEST(PanelGrid, NegativeAmountsInRedWhereTheColumnAsks)
{
    const QList<PanelColumn> cols = {
        {.field = QStringLiteral("neto"), .caption = QStringLiteral("Neto"), .kind = PanelCellKind::Money,
         .length = 14, .picture = QStringLiteral("###,##0.00;-###,##0.00"), .redNegative = true},
        {.field = QStringLiteral("iva"), .caption = QStringLiteral("IVA"), .kind = PanelCellKind::Money, .length = 14,
         .picture = QStringLiteral("###,##0.00;-###,##0.00")},
    };
    qv::screens::GridStore store(PanelGridModel::StoreFields(cols));
    PanelGridModel model(cols, store);
    for (int row = 0; const char* amount : {"-116.00", "0", "1160.00"}) {
        // The same value goes into both columns, so any difference in colour comes from
        // redNegative alone.
        const QVariant v = PanelGridModel::MoneyValue(Currency::fromText(QString::fromLatin1(amount)));
        store.addRow(row++, {v, v});
    }
    model.rebind();
    const auto colour = [&](int row, int column, int role) {
        const QVariant b = model.data(model.index(row, column), role);
        // No value for the role becomes an invalid QColor, which here stands for the view's own
        // colour.
        return b.isValid() ? b.value<QBrush>().color() : QColor();
    };
    EXPECT_EQ(colour(0, 0, Qt::ForegroundRole), QColor(Qt::red));
    EXPECT_EQ(colour(0, 0, Qt::BackgroundRole), QColor(Qt::white));
    // Zero counts as not negative, so it keeps the view's colour just as 1160.00 does.
    for (int row : {1, 2})
        EXPECT_FALSE(colour(row, 0, Qt::ForegroundRole).isValid()) << row;
    // The iva cell also holds -116.00 but its column is not marked, so the amount alone does not
    // bring the red.
    EXPECT_FALSE(colour(0, 1, Qt::ForegroundRole).isValid());
}
