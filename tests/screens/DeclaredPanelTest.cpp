// The panel engine over a grid the panel fills itself, through a small
// fixture panel of three rows: where it puts the grid and the buttons, the
// ticks and their totals, and the keys, menu entries and double click that
// run its refresh and confirm hooks, each once at a time; and through a
// second fixture the tick hook, the bulk actions, the row conditions and the
// panel's menu entries; then smaller fixtures for the other options (a field
// in the side column, the tick check, the menu's rules, a list's rest read
// in one go).
#include "ScreenDb.h"
#include "tests/support/UserInput.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Error.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/PendingReload.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QVMenuBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMap>
#include <QMdiSubWindow>
#include <QPoint>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

using namespace screentest;
using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace {

const FormDecl& PanelForm()
{
    static const FormDecl decl{
        .object = u"WQVPANEL"_s,
        .caption = u"Panel de prueba"_s,
        .fields = {
            {.name = u"edtCuenta"_s, .caption = u"Registros:"_s, .kind = FormFieldKind::Whole, .digits = 5,
             .picture = u"####0;-###0"_s, .readOnly = true, .below = true},
            {.name = u"edtTotal"_s, .caption = u"Total:"_s, .kind = FormFieldKind::Amount, .chars = 16, .digits = 16,
             .picture = u"###,##0.00;-##,##0.00"_s, .readOnly = true, .newRow = false, .below = true},
        },
        .buttons = {
            {.name = u"Btn_todos"_s, .text = u"Todos"_s, .action = u"all"_s},
            {.name = u"Btn_ninguno"_s, .text = u"Ninguno"_s, .action = u"none"_s},
            {.name = u"Btn_renovar"_s, .text = u"Renovar"_s, .action = u"reload"_s},
            {.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true},
            {.name = u"Btn_lado"_s, .text = u"Lado"_s, .action = u"side"_s},
        },
        .actions = {u"all"_s, u"none"_s, u"reload"_s, u"side"_s},
    };
    return decl;
}

class PanelFixture : public DeclaredPanel {
public:
    PanelFixture()
        : DeclaredPanel(PanelForm(),
                        {.grid = u"ctrPrueba"_s,
                         .columns = {{.field = u"sel"_s, .caption = u"Sel"_s, .kind = PanelCellKind::Check,
                                      .length = 1, .editable = true},
                                     {.field = u"nombre"_s, .caption = u"Nombre"_s, .kind = PanelCellKind::Text,
                                      .length = 10},
                                     {.field = u"importe"_s, .caption = u"Importe"_s, .kind = PanelCellKind::Money,
                                      .length = 14, .picture = u"###,##0.00;-##,##0.00"_s}},
                         .tick = {.column = u"sel"_s,
                                  .markAll = u"all"_s,
                                  .clearAll = u"none"_s,
                                  .total = u"importe"_s,
                                  .totalField = u"edtTotal"_s,
                                  .countField = u"edtCuenta"_s},
                         .side = {u"Btn_lado"_s},
                         .refreshAction = u"reload"_s})
    {
        setEntryKind(EntryKind::NonWaiting);
        SetHooks({.refresh = [this] { load(); }, .confirm = [this] { step(u"confirm"_s); },
                  .stale = [this] { return stale; }});
        On(u"side"_s, [this] { step(u"side"_s); });
    }
    QMap<QString, int> runs;                       // refresh, confirm, side
    std::function<void()> during;                  // what the user does while a step runs
    bool stale = false;

protected:
    void QVStart() override
    {
        DeclaredPanel::QVStart();
        load();
    }

private:
    void load()
    {
        stale = false;
        Store().clear();
        const char* amounts[] = {"10.50", "2.25", "100"};
        for (int i = 0; i < 3; ++i)
            Store().addRow(i, {0, u"FILA%1"_s.arg(i + 1),
                               PanelGridModel::MoneyValue(qv::Currency::fromText(QString::fromLatin1(amounts[i])))});
        Shown();
        step(u"refresh"_s);
    }
    void step(const QString& name)
    {
        runs[name] += 1;
        if (during) {
            const auto now = std::exchange(during, nullptr);
            now();
        }
    }
};

class PanelEngine : public ScreenDbTest {
protected:
    void TearDown() override
    {
        panel.reset();
        ScreenDbTest::TearDown();
    }
    void Open()
    {
        panel = std::make_unique<PanelFixture>();
        panel->QVObjDsp();
        Pump();
        ASSERT_TRUE(panel->isOpen());
        ASSERT_EQ(panel->Model()->rowCount(), 3);
    }
    QString Shown(const QString& field) { return zeptest::LineEdit(panel.get(), field)->text().trimmed(); }
    void DoubleClick(int row, int column)
    {
        QTableView* grid = panel->Grid();
        const QRect cell = grid->visualRect(panel->Model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());   // the first click of the two
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        Pump();
    }
    std::unique_ptr<PanelFixture> panel;
};

TEST_P(PanelEngine, GridButtonsTicksAndTotalsAreLaidOutAndWiredFromTheDeclaration)
{
    Open();
    EXPECT_TRUE(panel->MissingActions().isEmpty());
    QTableView* grid = panel->Grid();
    EXPECT_EQ(grid, panel->findChild<QTableView*>(u"ctrPrueba"_s));
    QPushButton* side = zeptest::Button(panel.get(), u"Btn_lado"_s);
    QPushButton* all = zeptest::Button(panel.get(), u"Btn_todos"_s);
    ASSERT_TRUE(side && all);
    // The side button right of the grid, the others under it.
    EXPECT_GE(side->mapTo(panel.get(), QPoint()).x(), grid->mapTo(panel.get(), QPoint(grid->width(), 0)).x());
    EXPECT_GE(all->mapTo(panel.get(), QPoint()).y(), grid->mapTo(panel.get(), QPoint(0, grid->height())).y());

    struct Case {
        const char* what;
        std::function<void()> act;
        const char* count;
        const char* total;
    };
    const Case cases[] = {
        {"first row ticked", [&] { zeptest::ClickTick(grid, panel->Model()->index(0, 0)); }, "1", "10.50"},
        {"third row ticked", [&] { zeptest::ClickTick(grid, panel->Model()->index(2, 0)); }, "2", "110.50"},
        {"first row cleared", [&] { zeptest::ClickTick(grid, panel->Model()->index(0, 0)); }, "1", "100.00"},
        {"every row ticked", [&] { zeptest::Press(panel.get(), u"Btn_todos"_s); }, "3", "112.75"},
        {"every row cleared", [&] { zeptest::Press(panel.get(), u"Btn_ninguno"_s); }, "0", "0.00"},
        {"ticked, then listed again", [&] {
             zeptest::ClickTick(grid, panel->Model()->index(1, 0));
             zeptest::Press(panel.get(), u"Btn_renovar"_s);
         }, "0", "0.00"},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(Shown(u"edtCuenta"_s), QString::fromLatin1(c.count)) << c.what;
        EXPECT_EQ(Shown(u"edtTotal"_s), QString::fromLatin1(c.total)) << c.what;
    }
    EXPECT_EQ(panel->runs.value(u"refresh"_s), 2);
}

TEST_P(PanelEngine, KeysMenuAndDoubleClickRunTheHooksOnceAtATime)
{
    Open();
    panel->runs.clear();
    QTableView* grid = panel->Grid();
    grid->setFocus();
    Pump();
    QTest::keyClick(grid, Qt::Key_F5);
    panel->QVMoveMnu(4);
    EXPECT_EQ(panel->runs.value(u"refresh"_s), 2);
    panel->QVMoveMnu(7);
    DoubleClick(1, 1);
    EXPECT_EQ(panel->runs.value(u"confirm"_s), 2);
    DoubleClick(1, 0);   // on the tick: no confirm
    EXPECT_EQ(panel->runs.value(u"confirm"_s), 2);

    // While a step runs, F5, the menu, the side button and Esc do nothing.
    panel->during = [&] {
        EXPECT_TRUE(panel->Busy());
        QTest::keyClick(grid, Qt::Key_F5);
        panel->QVMoveMnu(7);
        QTest::mouseClick(zeptest::Button(panel.get(), u"Btn_lado"_s), Qt::LeftButton);
        QTest::keyClick(grid, Qt::Key_Escape);
    };
    panel->QVMoveMnu(4);
    Pump();
    EXPECT_EQ(panel->runs.value(u"refresh"_s), 3);
    EXPECT_EQ(panel->runs.value(u"confirm"_s), 2);
    EXPECT_EQ(panel->runs.value(u"side"_s), 0);
    EXPECT_TRUE(panel->isOpen());

    // A stale list is read again when the grid takes the focus, a current one is not.
    zeptest::Button(panel.get(), u"Btn_lado"_s)->setFocus();
    Pump();
    grid->setFocus();
    Pump();
    EXPECT_EQ(panel->runs.value(u"refresh"_s), 3);
    panel->stale = true;
    zeptest::Button(panel.get(), u"Btn_lado"_s)->setFocus();
    Pump();
    grid->setFocus();
    Pump();
    EXPECT_EQ(panel->runs.value(u"refresh"_s), 4);
    EXPECT_FALSE(panel->stale);

    QTest::keyClick(grid, Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(panel->isOpen());
}

// A panel whose grid is typed in: its value-list cell opens the drop-down on
// F2 and takes the choice; a panel that does not type keeps its cells closed.
class ChoicePanel : public DeclaredPanel {
public:
    explicit ChoicePanel(bool typing)
        : DeclaredPanel(ChoiceForm(), {.grid = u"ctrEleccion"_s,
                                       .columns = {{.field = u"forma"_s, .caption = u"Forma"_s, .length = 1,
                                                    .editable = true, .sixteenBit = true,
                                                    .valueList = {{0, u"No"_s}, {1, u"Cheque"_s}, {2, u"Banco"_s}}}},
                                       .typing = typing})
    {
        setEntryKind(EntryKind::NonWaiting);
    }
    static const FormDecl& ChoiceForm()
    {
        static const FormDecl decl{.object = u"WQVELECCION"_s, .caption = u"Elección"_s,
                                   .buttons = {{.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true}}};
        return decl;
    }

protected:
    void QVStart() override
    {
        DeclaredPanel::QVStart();
        Store().addRow(0, {0});
        Shown();
    }
};

TEST_P(PanelEngine, TypedPanelTakesAChoiceFromTheCellsDropDown)
{
    for (const bool typing : {true, false}) {
        ChoicePanel p(typing);
        p.QVObjDsp();
        Pump();
        QTableView* grid = p.Grid();
        grid->setFocus();
        grid->setCurrentIndex(p.Model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_F2);
        Pump();
        auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
        EXPECT_EQ(list != nullptr, typing) << typing;
        if (list) {
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            Pump();
        }
        EXPECT_EQ(p.Model()->cellText(0, 0), typing ? u"Cheque"_s : u"No"_s) << typing;
        p.close();
        Pump();
    }
}

// A panel with a button beside its header field: the button right of the
// field and above the grid, after the field and before the grid in the tab
// order, the other buttons under the grid; it runs its action.
class BesidePanel : public DeclaredPanel {
public:
    BesidePanel()
        : DeclaredPanel(BesideForm(), {.grid = u"ctrJunto"_s,
                                       .columns = {{.field = u"nombre"_s, .caption = u"Nombre"_s, .length = 10}},
                                       .beside = {u"Btn_junto"_s}})
    {
        setEntryKind(EntryKind::NonWaiting);
        On(u"near"_s, [this] { ++pressed; });
    }
    static const FormDecl& BesideForm()
    {
        static const FormDecl decl{
            .object = u"WQVJUNTO"_s,
            .caption = u"Junto"_s,
            .fields = {{.name = u"edtNombre"_s, .caption = u"Nombre:"_s, .length = 10}},
            .buttons = {{.name = u"Btn_junto"_s, .text = u"..."_s, .action = u"near"_s},
                        {.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true}},
            .actions = {u"near"_s},
        };
        return decl;
    }
    int pressed = 0;
};

TEST_P(PanelEngine, AButtonBesideTheFieldsSitsRightOfThemBeforeTheGrid)
{
    BesidePanel p;
    p.QVObjDsp();
    Pump();
    QWidget* field = zeptest::LineEdit(&p, u"edtNombre"_s);
    QPushButton* beside = zeptest::Button(&p, u"Btn_junto"_s);
    QPushButton* leave = zeptest::Button(&p, u"Btn_salir"_s);
    QTableView* grid = p.Grid();
    ASSERT_TRUE(field && beside && leave && grid);
    const auto at = [&](QWidget* w, QPoint point = {}) { return w->mapTo(&p, point); };
    EXPECT_GE(at(beside).x(), at(field, QPoint(field->width(), 0)).x());
    EXPECT_LE(at(beside, QPoint(0, beside->height())).y(), at(grid).y());
    EXPECT_GE(at(leave).y(), at(grid, QPoint(0, grid->height())).y());
    // The tab order: the field, the button beside it, the grid, the row under it.
    QList<QWidget*> order;
    for (QWidget* w = field->nextInFocusChain(); w != field && order.size() < 3; w = w->nextInFocusChain())
        if (w == beside || w == grid || w == leave)
            order << w;
    EXPECT_EQ(order, (QList<QWidget*>{beside, grid, leave}));
    QTest::mouseClick(beside, Qt::LeftButton);
    EXPECT_EQ(p.pressed, 1);
    p.close();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(Engines, PanelEngine, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

const FormDecl& BulkForm()
{
    static const FormDecl decl{
        .object = u"WQVMASIVO"_s,
        .caption = u"Panel de acciones masivas"_s,
        .fields = {
            {.name = u"edtCuenta"_s, .caption = u"Registros:"_s, .kind = FormFieldKind::Whole, .digits = 5,
             .picture = u"####0;-###0"_s, .readOnly = true, .below = true},
            {.name = u"edtTotal"_s, .caption = u"Total:"_s, .kind = FormFieldKind::Amount, .chars = 16, .digits = 16,
             .picture = u"###,##0.00;-##,##0.00"_s, .readOnly = true, .newRow = false, .below = true},
        },
        .buttons = {
            {.name = u"Btn_todos"_s, .text = u"Todos"_s, .action = u"all"_s},
            {.name = u"Btn_uno"_s, .text = u"A uno"_s, .action = u"ones"_s},
            {.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true},
        },
        .actions = {u"all"_s, u"ones"_s, u"send"_s},
    };
    return decl;
}

// Four rows read, one of them ("OCULTA") refused by the row conditions; a
// tick hook that logs what the user did; a bulk action that gives every row
// an amount of 1.00; a menu entry that runs "send".
class BulkFixture : public DeclaredPanel {
public:
    BulkFixture()
        : DeclaredPanel(BulkForm(),
                        {.grid = u"ctrMasivo"_s,
                         .columns = {{.field = u"sel"_s, .caption = u"Sel"_s, .kind = PanelCellKind::Check,
                                      .length = 1, .editable = true},
                                     {.field = u"nombre"_s, .caption = u"Nombre"_s, .kind = PanelCellKind::Text,
                                      .length = 10},
                                     {.field = u"importe"_s, .caption = u"Importe"_s, .kind = PanelCellKind::Money,
                                      .length = 14, .picture = u"###,##0.00;-##,##0.00"_s}},
                         .tick = {.column = u"sel"_s, .markAll = u"all"_s, .total = u"importe"_s,
                                  .totalField = u"edtTotal"_s, .countField = u"edtCuenta"_s},
                         .menu = {{.caption = u"Enviar"_s, .id = u"EnviarPrueba"_s, .action = u"send"_s}}})
    {
        setEntryKind(EntryKind::NonWaiting);
        SetHooks({.ticked = [this](Bookmark bm, bool on) {
                      log << u"%1:%2"_s.arg(Store().value(bm, 1).toString()).arg(on ? 1 : 0);
                  },
                  .admits = [](const QVariantList& row) { return row.at(1).toString() != u"OCULTA"_s; }});
        On(u"ones"_s, [this] {
            ForEachRow([](GridStore& s, Bookmark bm) {
                s.setValue(bm, 2, PanelGridModel::MoneyValue(qv::Currency::fromText(u"1"_s)));
                s.setValue(bm, 0, 1);
            });
        });
        On(u"send"_s, [this] { ++sends; });
    }
    using DeclaredPanel::Store;
    QStringList log;
    QList<int> lines;
    int sends = 0;

protected:
    void QVStart() override
    {
        DeclaredPanel::QVStart();
        Store().clear();
        const char* names[] = {"FILA1", "OCULTA", "FILA2", "FILA3"};
        const char* amounts[] = {"10.50", "7", "2.25", "100"};
        for (int i = 0; i < 4; ++i)
            AddRow({0, QString::fromLatin1(names[i]),
                    PanelGridModel::MoneyValue(qv::Currency::fromText(QString::fromLatin1(amounts[i])))});
        for (Bookmark bm = Store().first(); bm != NoBookmark; bm = Store().next(bm))
            lines << Store().line(bm);
        Shown();
    }
};

class PanelEngineAdditions : public ScreenDbTest {
protected:
    void TearDown() override
    {
        panel.reset();
        ScreenDbTest::TearDown();
    }
    QString Shown(const QString& field) { return zeptest::LineEdit(panel.get(), field)->text().trimmed(); }
    std::unique_ptr<BulkFixture> panel;
};

TEST_P(PanelEngineAdditions, TickHookBulkActionsRowConditionsAndMenuEntries)
{
    panel = std::make_unique<BulkFixture>();
    panel->QVObjDsp();
    Pump();
    ASSERT_TRUE(panel->isOpen());
    // The refused row never enters the store; the others are numbered in load order.
    ASSERT_EQ(panel->Model()->rowCount(), 3);
    EXPECT_EQ(panel->Store().rowCount(), 3);
    EXPECT_EQ(panel->lines, (QList<int>{0, 1, 2}));

    QTableView* grid = panel->Grid();
    zeptest::ClickTick(grid, panel->Model()->index(0, 0));
    zeptest::ClickTick(grid, panel->Model()->index(2, 0));
    zeptest::ClickTick(grid, panel->Model()->index(0, 0));
    Pump();
    EXPECT_EQ(panel->log, (QStringList{u"FILA1:1"_s, u"FILA3:1"_s, u"FILA1:0"_s}));
    EXPECT_EQ(Shown(u"edtTotal"_s), u"100.00"_s);

    // Mark all and the bulk action run no tick hook; the grid and totals follow.
    panel->log.clear();
    zeptest::Press(panel.get(), u"Btn_todos"_s);
    Pump();
    EXPECT_EQ(Shown(u"edtCuenta"_s), u"3"_s);
    zeptest::Press(panel.get(), u"Btn_uno"_s);
    Pump();
    EXPECT_TRUE(panel->log.isEmpty());
    EXPECT_EQ(Shown(u"edtTotal"_s), u"3.00"_s);
    EXPECT_EQ(panel->Model()->cellText(2, 2), u"1.00"_s);

    // The panel's menu entry is under the actions while it is active, and runs its action.
    qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
    EXPECT_GT(mb.GetLevel(u"EnviarPrueba"_s), 0);
    EXPECT_TRUE(panel->QVDspMnu(mb, u"EnviarPrueba"_s));
    EXPECT_EQ(panel->sends, 1);
    EXPECT_FALSE(panel->QVDspMnu(mb, u"OtraCosa"_s));
}


// A list of 250 rows of 1.00 read a page at a time; "Todos" ticks every row,
// "A uno" is a bulk action that counts the rows it walks, "Renovar" reads the
// list again from its start.
class PagedFixture : public DeclaredPanel {
public:
    // With `inOneGo` the rest of the list is read in one go when it is needed whole.
    explicit PagedFixture(bool inOneGo = false)
        : DeclaredPanel(PagedForm(),
                        {.grid = u"ctrPaginas"_s,
                         .columns = {{.field = u"sel"_s, .caption = u"Sel"_s, .kind = PanelCellKind::Check,
                                      .length = 1, .editable = true},
                                     {.field = u"nombre"_s, .caption = u"Nombre"_s, .kind = PanelCellKind::Text,
                                      .length = 10},
                                     {.field = u"importe"_s, .caption = u"Importe"_s, .kind = PanelCellKind::Money,
                                      .length = 14, .picture = u"###,##0.00;-##,##0.00"_s}},
                         .tick = {.column = u"sel"_s, .markAll = u"all"_s, .total = u"importe"_s,
                                  .totalField = u"edtTotal"_s, .countField = u"edtCuenta"_s},
                         .refreshAction = u"reload"_s}),
          inOneGo(inOneGo)
    {
        setEntryKind(EntryKind::NonWaiting);
        SetHooks({.refresh = [this] { load(); }});
        On(u"ones"_s, [this] {
            walked = 0;
            ForEachRow([this](GridStore&, Bookmark) { ++walked; });
        });
    }
    static const FormDecl& PagedForm()
    {
        static const FormDecl decl{
            .object = u"WQVPAGINAS"_s,
            .caption = u"Panel por páginas"_s,
            .fields = BulkForm().fields,
            .buttons = {{.name = u"Btn_todos"_s, .text = u"Todos"_s, .action = u"all"_s},
                        {.name = u"Btn_uno"_s, .text = u"A uno"_s, .action = u"ones"_s},
                        {.name = u"Btn_renovar"_s, .text = u"Renovar"_s, .action = u"reload"_s},
                        {.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true}},
            .actions = {u"all"_s, u"ones"_s, u"reload"_s},
        };
        return decl;
    }
    int read = 0;     // rows of the list read so far
    int walked = 0;   // rows the last bulk action walked
    int pages = 0;    // rows read one by one, page after page
    int rests = 0;    // readings of the rest in one go
    bool inOneGo = false;

protected:
    void QVStart() override
    {
        DeclaredPanel::QVStart();
        load();
    }

private:
    void load()
    {
        Store().clear();
        read = 0;
        const auto add = [this] {
            ++read;
            AddRow({0, u"FILA%1"_s.arg(read, 3, 10, QLatin1Char('0')),
                    PanelGridModel::MoneyValue(qv::Currency::fromText(u"1"_s))});
        };
        // The reading keeps where it is, as a statement does.
        ReadPaged(
            [this, add] {
                if (read == 250)
                    return false;
                ++pages;
                add();
                return true;
            },
            0,
            inOneGo ? std::function<void()>([this, add] {
                ++rests;
                while (read < 250)
                    add();
            })
                    : nullptr);
        Shown();
    }
};

TEST_P(PanelEngineAdditions, APagedListIsReadAsTheGridScrollsAndWholeForWhatWorksOnEveryRow)
{
    auto paged = std::make_unique<PagedFixture>();
    paged->QVObjDsp();
    Pump();
    ASSERT_TRUE(paged->isOpen());
    PanelGridModel* model = paged->Model();
    QTableView* grid = paged->Grid();
    EXPECT_EQ(paged->read, DeclaredPanel::PageSize);
    EXPECT_EQ(model->rowCount(), DeclaredPanel::PageSize);

    // The grid scrolled to its end shows the next page.
    grid->setFocus();
    grid->setCurrentIndex(model->index(0, 1));
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    Pump();
    EXPECT_GT(model->rowCount(), DeclaredPanel::PageSize);
    EXPECT_EQ(model->rowCount(), paged->read);

    const auto showsLast = [&] {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->cellText(r, 1) == u"FILA250"_s)
                return true;
        return false;
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* count;
    };
    const Case cases[] = {
        {"every row ticked", [&] { zeptest::Press(paged.get(), u"Btn_todos"_s); }, "250"},
        {"a bulk action", [&] { zeptest::Press(paged.get(), u"Btn_uno"_s); }, "0"},
        {"a heading's sort", [&] { zeptest::ClickHeading(grid, 1); }, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        zeptest::Press(paged.get(), u"Btn_renovar"_s);   // the first page again
        Pump();
        ASSERT_EQ(model->rowCount(), DeclaredPanel::PageSize);
        c.act();
        Pump();
        EXPECT_EQ(paged->read, 250);
        EXPECT_EQ(model->rowCount(), 250);
        EXPECT_TRUE(showsLast());
        EXPECT_EQ(zeptest::LineEdit(paged.get(), u"edtCuenta"_s)->text().trimmed(), QString::fromLatin1(c.count));
    }
    EXPECT_EQ(paged->walked, 250);
    EXPECT_EQ(zeptest::LineEdit(paged.get(), u"edtTotal"_s)->text().trimmed(), u"0.00"_s);
    paged->Unload();
    Pump();
}

// A panel whose steps leave the fields free: a box the focus leaves while a
// step runs (a screen the step opens takes the focus) is taken, and its rule
// runs, as it would outside a step; by default such a box takes nothing. The
// menu's confirm takes the box typed and not left before its step, either
// way, as a button's action does.
class FreeFieldsPanel : public DeclaredPanel {
public:
    explicit FreeFieldsPanel(FormActions::Rules rules)
        : DeclaredPanel(FreeForm(), {.rules = rules})
    {
        setEntryKind(EntryKind::NonWaiting);
        Form()->left = [this](const QString&) { ++lefts; };
        SetHooks({.confirm = [this] {
            Button(u"Btn_salir"_s)->setFocus();
            QApplication::processEvents();
            held = Form()->WholeOf(u"edtNumero"_s);
        }});
    }
    static const FormDecl& FreeForm()
    {
        static const FormDecl decl{
            .object = u"WQVLIBRE"_s,
            .caption = u"Campos libres"_s,
            .fields = {{.name = u"edtNumero"_s, .caption = u"Número:"_s, .kind = FormFieldKind::Whole, .digits = 5}},
            .buttons = {{.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true}},
        };
        return decl;
    }
    int lefts = 0;
    int held = -1;
};

TEST_P(PanelEngineAdditions, APanelThatFreesItsFieldsTakesABoxLeftWhileAStepRuns)
{
    const struct {
        const char* what;
        FormActions::Rules rules;
        int held;
        int lefts;
    } cases[] = {
        {"held", {}, 42, 1},
        {"free", {.holdsFields = false}, 42, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreeFieldsPanel p(c.rules);
        p.QVObjDsp();
        Pump();
        QLineEdit* box = zeptest::LineEdit(&p, u"edtNumero"_s);
        box->setFocus();
        Pump();
        QTest::keyClicks(box, u"42"_s);
        p.QVMoveMnu(7);   // the step runs with the typed box still focused
        EXPECT_EQ(p.held, c.held);
        EXPECT_EQ(p.lefts, c.lefts);
        p.Unload();
        Pump();
    }
}

// A typed grid that selects cells: a payment-form cell whose choice runs the
// edit hook (which reads the list again, as a panel that writes the choice
// does), a name, and a date whose heading does not sort.
class EditFixture : public DeclaredPanel {
public:
    EditFixture()
        : DeclaredPanel(EditForm(), {.grid = u"ctrEdicion"_s,
                                     .columns = {{.field = u"forma"_s, .caption = u"Forma"_s, .length = 1,
                                                  .editable = true, .sixteenBit = true,
                                                  .valueList = {{0, u"No"_s}, {1, u"Cheque"_s}, {2, u"Banco"_s}}},
                                                 {.field = u"nombre"_s, .caption = u"Nombre"_s,
                                                  .kind = PanelCellKind::Text, .length = 10},
                                                 {.field = u"fecha"_s, .caption = u"Fecha"_s,
                                                  .kind = PanelCellKind::Date, .length = 10}},
                                     .typing = true,
                                     .selectsCells = true,
                                     .unsorted = {u"fecha"_s}})
    {
        setEntryKind(EntryKind::NonWaiting);
        SetHooks({.edited = [this](Bookmark row, int column) {
            chosen = Store().value(row, 0).toInt();
            log << u"%1:%2:%3"_s.arg(Store().value(row, 1).toString()).arg(column).arg(chosen);
            load();
        }});
    }
    static const FormDecl& EditForm()
    {
        static const FormDecl decl{.object = u"WQVEDICION"_s, .caption = u"Edición"_s,
                                   .buttons = {{.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true}}};
        return decl;
    }
    QStringList log;
    int loads = 0;
    int chosen = 0;   // BETA's payment form, kept by the reading

protected:
    void QVStart() override
    {
        DeclaredPanel::QVStart();
        load();
    }

private:
    void load()
    {
        ++loads;
        Store().clear();
        AddRow({chosen, u"BETA"_s, PanelGridModel::DateValue(u"2024-01-02 00:00:00"_s)});
        AddRow({0, u"ALFA"_s, PanelGridModel::DateValue(u"2024-01-01 00:00:00"_s)});
        Shown();
    }
};

TEST_P(PanelEngineAdditions, ACellTheUserChangesRunsTheEditHookOnceTheEditIsOver)
{
    EditFixture p;
    p.QVObjDsp();
    Pump();
    QTableView* grid = p.Grid();
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectItems);
    // A heading that does not sort leaves the order; another sorts.
    zeptest::ClickHeading(grid, 2);
    EXPECT_EQ(p.Model()->cellText(0, 1), u"BETA"_s);
    zeptest::ClickHeading(grid, 1);
    EXPECT_EQ(p.Model()->cellText(0, 1), u"ALFA"_s);
    zeptest::ClickHeading(grid, 1);
    ASSERT_EQ(p.Model()->cellText(0, 1), u"BETA"_s);

    const int loads = p.loads;
    zeptest::ClickCell(grid, p.Model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_F2);
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_TRUE(list);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    Pump();
    Pump();
    // Once, for the row and column changed, after the editor closed; the list
    // read again by the hook shows the choice.
    EXPECT_EQ(p.log, (QStringList{u"BETA:0:2"_s}));
    EXPECT_EQ(p.loads, loads + 1);
    EXPECT_EQ(p.Model()->cellText(0, 0), u"Banco"_s);
    p.close();
    Pump();

    // A panel by default selects whole rows.
    ChoicePanel rows(true);
    EXPECT_EQ(rows.Grid()->selectionBehavior(), QAbstractItemView::SelectRows);
}

// A typed grid of one row: a payment form chosen from its list and an
// amount, both typed into; the edit hook tells what reached the row (in a
// log of the test's, which outlives the panel).
class TypedCellsPanel : public DeclaredPanel {
public:
    explicit TypedCellsPanel(QStringList& edits)
        : DeclaredPanel(TypedForm(), {.grid = u"ctrTecleo"_s,
                                      .columns = {{.field = u"forma"_s, .caption = u"Forma"_s, .length = 1,
                                                   .editable = true, .sixteenBit = true,
                                                   .valueList = {{0, u"No"_s}, {1, u"Cheque"_s}, {2, u"Banco"_s}}},
                                                  {.field = u"importe"_s, .caption = u"Importe"_s,
                                                   .kind = PanelCellKind::Money, .length = 14,
                                                   .picture = u"###,##0.00;-##,##0.00"_s, .editable = true}},
                                      .typing = true})
    {
        setEntryKind(EntryKind::NonWaiting);
        SetHooks({.edited = [this, &edits](Bookmark row, int column) {
            edits << u"%1:%2"_s.arg(column).arg(Model()->cellText(Model()->rowOf(row), column));
        }});
    }
    static const FormDecl& TypedForm()
    {
        static const FormDecl decl{.object = u"WQVTECLEO"_s, .caption = u"Tecleo"_s,
                                   .buttons = {{.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true}}};
        return decl;
    }
    // What the row holds, as its cells show it.
    QString Row() const { return Model()->cellText(0, 0) + u'|' + Model()->cellText(0, 1); }

protected:
    void QVStart() override
    {
        DeclaredPanel::QVStart();
        Store().clear();
        AddRow({0, PanelGridModel::MoneyValue(qv::Currency::fromText(u"10"_s))});
        Shown();
    }
};

// Opens the editor of a cell of the panel's row with F2 and changes what it
// holds without ending the edit: the list moved to "Cheque" with the arrow
// (a choice taken with Enter only), or the amount typed over with 55. False
// when no editor took the keys.
bool TypeIntoCell(TypedCellsPanel& p, int column)
{
    zeptest::ClickCell(p.Grid(), p.Model()->index(0, column));
    QTest::keyClick(p.Grid(), Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    if (!editor || !p.Grid()->viewport()->isAncestorOf(editor))
        return false;
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        QTest::keyClick(list, Qt::Key_Down);
        return list->currentText() == u"Cheque"_s;
    }
    auto* box = qobject_cast<QLineEdit*>(editor);
    if (!box)
        return false;
    box->selectAll();
    QTest::keyClicks(box, u"55"_s);
    return box->text() == u"55"_s;
}

// A cell being typed when its panel ends: the panel destroyed (nothing
// reads or writes its rows once they are gone, no hook runs), its window's
// close box and Esc drop what was typed (the first Esc ends the edit, the
// second closes the panel); a click on "Salir" leaves the cell first, so its
// value is taken and its hook runs before the panel closes, as a click
// anywhere else takes it. Both kinds of cell editor, the list and the box.
TEST_P(PanelEngineAdditions, ACellBeingTypedWhenThePanelEndsIsTakenOnlyByAClickThatLeavesIt)
{
    enum class End { Destroyed, CloseBox, Escape, CloseButton };
    const struct {
        const char* what;
        End end;
        int column;
        const char* row;        // what the row holds afterwards ("" gone)
        QStringList edits;      // the edit hooks run
    } cases[] = {
        {"list, destroyed", End::Destroyed, 0, "", {}},
        {"amount, destroyed", End::Destroyed, 1, "", {}},
        {"list, close box", End::CloseBox, 0, "No|10.00", {}},
        {"amount, close box", End::CloseBox, 1, "No|10.00", {}},
        {"list, Esc", End::Escape, 0, "No|10.00", {}},
        {"amount, Esc", End::Escape, 1, "No|10.00", {}},
        {"list, Salir", End::CloseButton, 0, "Cheque|10.00", {u"0:Cheque"_s}},
        {"amount, Salir", End::CloseButton, 1, "No|55.00", {u"1:55.00"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList edits;
        auto p = std::make_unique<TypedCellsPanel>(edits);
        p->QVObjDsp();
        Pump();
        ASSERT_TRUE(p->isOpen());
        ASSERT_TRUE(TypeIntoCell(*p, c.column));
        switch (c.end) {
        case End::Destroyed:
            p.reset();
            break;
        case End::CloseBox:
            p->subWindow()->close();
            break;
        case End::Escape:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            Pump();
            EXPECT_TRUE(p->isOpen());
            EXPECT_EQ(QApplication::focusWidget(), p->Grid());
            QTest::keyClick(p->Grid(), Qt::Key_Escape);
            break;
        case End::CloseButton: {
            // pressed and released apart, as a user's click comes
            QPushButton* close = p->Button(u"Btn_salir"_s);
            QTest::mousePress(close, Qt::LeftButton);
            Pump();
            QTest::mouseRelease(close, Qt::LeftButton);
            break;
        }
        }
        Pump();
        Pump();
        EXPECT_EQ(edits.join(u','), c.edits.join(u','));
        if (p) {
            EXPECT_FALSE(p->isLoaded());
            EXPECT_EQ(p->Row(), QString::fromLatin1(c.row));
        }
    }
}

// The program's end (the main window closed) with a cell being typed closes
// the panel and drops what was typed: no hook runs for a panel that has
// ended.
TEST_P(PanelEngineAdditions, ACellBeingTypedAtTheProgramsEndIsDropped)
{
    QStringList edits;
    TypedCellsPanel p(edits);
    p.QVObjDsp();
    Pump();
    ASSERT_TRUE(p.isOpen());
    ASSERT_TRUE(TypeIntoCell(p, 0));
    frame->close();
    Pump();
    Pump();
    EXPECT_FALSE(p.isLoaded());
    EXPECT_EQ(edits.join(u','), QString());
    EXPECT_EQ(p.Row(), u"No|10.00"_s);
}

// A grid with a button in the row under it and one at its side.
class SideFixture : public DeclaredPanel {
public:
    explicit SideFixture(bool sideFirst)
        : DeclaredPanel(SideForm(), {.grid = u"ctrLado"_s,
                                     .columns = {{.field = u"nombre"_s, .caption = u"Nombre"_s,
                                                  .kind = PanelCellKind::Text, .length = 10}},
                                     .side = {u"Btn_lado"_s},
                                     .sideFirst = sideFirst})
    {
        On(u"row"_s, [] {});
        On(u"side"_s, [] {});
    }
    static const FormDecl& SideForm()
    {
        static const FormDecl decl{.object = u"WQVLADO"_s, .caption = u"Lado"_s,
                                   .buttons = {{.name = u"Btn_fila"_s, .text = u"Fila"_s, .action = u"row"_s},
                                               {.name = u"Btn_lado"_s, .text = u"Lado"_s, .action = u"side"_s},
                                               {.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true}},
                                   .actions = {u"row"_s, u"side"_s}};
        return decl;
    }
};

TEST_P(PanelEngineAdditions, SideButtonsFollowTheGridInTheTabOrderWhenDeclaredSo)
{
    for (const bool sideFirst : {false, true}) {
        SideFixture p(sideFirst);
        // The buttons as Tab reaches them from the grid.
        QStringList order;
        for (QWidget* w = p.Grid()->nextInFocusChain(); w && w != p.Grid(); w = w->nextInFocusChain())
            if (qobject_cast<QPushButton*>(w) && p.isAncestorOf(w))
                order << w->objectName();
        EXPECT_EQ(order, sideFirst ? (QStringList{u"Btn_lado"_s, u"Btn_fila"_s, u"Btn_salir"_s})
                                   : (QStringList{u"Btn_fila"_s, u"Btn_salir"_s, u"Btn_lado"_s}))
            << sideFirst;
    }
}

// A panel that keeps its own keys and rules: Esc is left alone, its steps
// neither hold the fields nor trap their failures (it traps its own), and
// its buttons take the tab order of their declaration; and the same panel
// as every other declares it.
const FormDecl& KeptForm()
{
    static const FormDecl decl{
        .object = u"WQVPROPIO"_s,
        .caption = u"Panel con reglas propias"_s,
        .fields = {{.name = u"edtNota"_s, .caption = u"Nota:"_s, .length = 10}},
        .buttons = {{.name = u"Btn_lado"_s, .text = u"Lado"_s, .action = u"side"_s},
                    {.name = u"Btn_paso"_s, .text = u"Paso"_s, .action = u"step"_s},
                    {.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true}},
        .actions = {u"side"_s, u"step"_s},
    };
    return decl;
}

class KeptFixture : public DeclaredPanel {
public:
    explicit KeptFixture(bool own)
        : DeclaredPanel(KeptForm(), {.grid = u"ctrPropio"_s,
                                     .columns = {{.field = u"nombre"_s, .caption = u"Nombre"_s,
                                                  .kind = PanelCellKind::Text, .length = 10}},
                                     .side = {u"Btn_lado"_s},
                                     .escapeCloses = !own,
                                     .rules = {.holdsFields = !own, .traps = !own},
                                     .tabsAsDeclared = own})
    {
        setEntryKind(EntryKind::NonWaiting);
        Form()->left = [this](const QString&) {
            if (Busy())
                ++left;
        };
        On(u"side"_s, [] {});
        // The step leaves the note box the user was typing in.
        On(u"step"_s, [this] {
            QLineEdit* note = zeptest::LineEdit(this, u"edtNota"_s);
            note->setFocus();
            QTest::keyClicks(note, u"NOTA"_s);
            Grid()->setFocus();
            QApplication::processEvents();
        });
    }
    using DeclaredPanel::Guard;
    int left = 0;   // boxes taken while a step runs
};

TEST_P(PanelEngineAdditions, APanelMayKeepEscAndRunItsStepsWithItsOwnRules)
{
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own rules" : "usual rules");
        {
            KeptFixture p(own);
            p.QVObjDsp();
            Pump();
            ASSERT_TRUE(p.isOpen());
            p.Grid()->setFocus();
            QTest::keyClick(p.Grid(), Qt::Key_Escape);
            Pump();
            EXPECT_EQ(p.isOpen(), own);
            p.Unload();
            Pump();
        }

        KeptFixture p(own);
        p.QVObjDsp();
        Pump();
        ASSERT_TRUE(p.isOpen());
        // After the grid: the side button first as declared, or the row under the grid first.
        QStringList tabs;
        for (QWidget* w = p.Grid()->nextInFocusChain(); w != p.Grid() && tabs.size() < 3; w = w->nextInFocusChain())
            if (qobject_cast<QPushButton*>(w))
                tabs << w->objectName();
        EXPECT_EQ(tabs, own ? QStringList({u"Btn_lado"_s, u"Btn_paso"_s, u"Btn_salir"_s})
                            : QStringList({u"Btn_paso"_s, u"Btn_salir"_s, u"Btn_lado"_s}));

        // A box left while a step runs is taken only when the fields are not held.
        zeptest::Press(&p, u"Btn_paso"_s);
        Pump();
        EXPECT_EQ(p.left, own ? 1 : 0);

        // A failure inside a step: trapped and shown, or left to the panel.
        const qsizetype shown = messages.size();
        const auto fail = [] { qv::RaiseError(qv::ErrDuplicate, u"Ya existe el registro"_s); };
        if (own)
            EXPECT_THROW(p.Guard(fail), qv::QvError);
        else
            EXPECT_NO_THROW(p.Guard(fail));
        EXPECT_EQ(messages.size(), shown + (own ? 0 : 1));
        p.Unload();
        Pump();
    }
}

// A panel whose buttons sit above its grid, whose grid selects cells, whose
// date column does not sort and whose list is read two rows a page (Ctrl+End
// reads the rest); its one
// action types a number into the field and leaves it while the action runs,
// and notes what the field took.
class AboveFixture : public DeclaredPanel {
public:
    explicit AboveFixture(FormActions::Rules rules)
        : DeclaredPanel(AboveForm(),
                        {.grid = u"ctrArriba"_s,
                         .columns = {{.field = u"nombre"_s, .caption = u"Nombre"_s, .kind = PanelCellKind::Text,
                                      .length = 10},
                                     {.field = u"fecha"_s, .caption = u"Fecha"_s, .kind = PanelCellKind::Date,
                                      .length = 10, .picture = u"dd/mm/yyyy"_s}},
                         .top = {u"Btn_tomar"_s, u"Btn_salir"_s},
                         .selectsCells = true,
                         .unsorted = {u"fecha"_s},
                         .rules = rules,
                         .pageSize = 2,
                         .endReadsAll = true})
    {
        setEntryKind(EntryKind::NonWaiting);
        On(u"take"_s, [this] {
            QLineEdit* edit = zeptest::LineEdit(this, u"edtNumero"_s);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, u"5"_s);
            Grid()->setFocus();
            taken = Form()->WholeOf(u"edtNumero"_s);
        });
    }
    static const FormDecl& AboveForm()
    {
        static const FormDecl decl{
            .object = u"WQVARRIBA"_s,
            .caption = u"Botones arriba"_s,
            .fields = {{.name = u"edtNumero"_s, .caption = u"Número"_s, .kind = FormFieldKind::Whole, .digits = 4}},
            .buttons = {{.name = u"Btn_tomar"_s, .text = u"Tomar"_s, .action = u"take"_s, .checksFirst = false},
                        {.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true}},
            .actions = {u"take"_s},
        };
        return decl;
    }
    static constexpr int Rows = 60;
    int taken = -1;
    int firstPage = -1;   // rows the first reading of the list held

protected:
    void QVStart() override
    {
        DeclaredPanel::QVStart();
        ReadPaged([this, n = 0]() mutable {
            static const char* const rows[][2] = {
                {"BETA", "2024-01-03"}, {"ALFA", "2024-01-01"}, {"GAMA", "2024-01-02"}};
            if (n == Rows)
                return false;
            // Three named rows, then more than the grid shows at once.
            if (n < 3)
                AddRow({QString::fromLatin1(rows[n][0]), PanelGridModel::DateValue(QString::fromLatin1(rows[n][1]))});
            else
                AddRow({u"ZZ%1"_s.arg(n, 2, 10, QLatin1Char('0')), PanelGridModel::DateValue(u"2023-12-31"_s)});
            ++n;
            return true;
        });
        firstPage = Store().rowCount();
        Shown();
    }
};

TEST_P(PanelEngineAdditions, ButtonsAboveCellSelectionUnsortedColumnsPageSizeAndTheActionsRules)
{
    struct Case {
        const char* what;
        FormActions::Rules rules;
        int taken;   // what the field left during the action holds
    };
    const Case cases[] = {{"fields held while an action runs", {}, 0},
                          {"fields taken while an action runs", {.holdsFields = false}, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AboveFixture p(c.rules);
        p.QVObjDsp();
        Pump();
        ASSERT_TRUE(p.isOpen());
        EXPECT_EQ(p.firstPage, 2);
        QTableView* grid = p.Grid();
        QPushButton* take = zeptest::Button(&p, u"Btn_tomar"_s);
        ASSERT_TRUE(take);
        // Above the grid, and after the field and before the grid in the tab order.
        EXPECT_LE(take->mapTo(&p, QPoint(0, take->height())).y(), grid->mapTo(&p, QPoint()).y());
        QStringList chain;
        for (QWidget* w = zeptest::LineEdit(&p, u"edtNumero"_s); w && chain.size() < 4; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                chain << w->objectName();
        EXPECT_EQ(chain, (QStringList{u"edtNumero"_s, u"Btn_tomar"_s, u"Btn_salir"_s, u"ctrArriba"_s}));

        zeptest::ClickCell(grid, p.Model()->index(1, 0));
        EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 1);
        const auto names = [&] {
            QStringList out;
            for (int r = 0; r < 3; ++r)
                out << p.Model()->cellText(r, 0);
            return out;
        };
        zeptest::ClickHeading(grid, 1);   // the date: not sorted, nothing more read
        EXPECT_EQ(names(), (QStringList{u"BETA"_s, u"ALFA"_s, u"GAMA"_s}));
        EXPECT_LT(p.Model()->rowCount(), AboveFixture::Rows);
        if (c.rules.holdsFields) {
            zeptest::ClickHeading(grid, 0);   // the whole list read, then sorted
            EXPECT_EQ(names(), (QStringList{u"ALFA"_s, u"BETA"_s, u"GAMA"_s}));
        } else {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);   // the whole list read, at its last row
            EXPECT_EQ(names(), (QStringList{u"BETA"_s, u"ALFA"_s, u"GAMA"_s}));
            EXPECT_EQ(grid->currentIndex().row(), AboveFixture::Rows - 1);
        }
        EXPECT_EQ(p.Model()->rowCount(), AboveFixture::Rows);

        zeptest::Press(&p, u"Btn_tomar"_s);
        Pump();
        EXPECT_EQ(p.taken, c.taken);
        p.Unload();
        Pump();
    }
}

// Three rows whose cells are selected one at a time; a click on a cell logs
// the row's name, the column and the current row it finds, a click on a tick
// ticks and logs nothing.
class ClickFixture : public DeclaredPanel {
public:
    ClickFixture()
        : DeclaredPanel(BulkForm(),
                        {.grid = u"ctrCeldas"_s,
                         .columns = {{.field = u"sel"_s, .caption = u"Sel"_s, .kind = PanelCellKind::Check,
                                      .length = 1, .editable = true},
                                     {.field = u"nombre"_s, .caption = u"Nombre"_s, .kind = PanelCellKind::Text,
                                      .length = 10},
                                     {.field = u"clave"_s, .caption = u"Clave"_s, .kind = PanelCellKind::Text,
                                      .length = 4}},
                         .tick = {.column = u"sel"_s},
                         .selectsCells = true})
    {
        setEntryKind(EntryKind::NonWaiting);
        SetHooks({.clicked = [this](Bookmark bm, int column) {
            log << u"%1:%2:%3:%4"_s.arg(Store().value(bm, 1).toString()).arg(column)
                       .arg(CurrentRow() == bm ? u"current"_s : u"other"_s).arg(Busy() ? u"guarded"_s : u"free"_s);
        }});
        for (const char* a : {"all", "ones", "send"})
            On(QString::fromLatin1(a), [] {});
    }
    using DeclaredPanel::CurrentRow;
    using DeclaredPanel::Store;
    QStringList log;

protected:
    void QVStart() override
    {
        DeclaredPanel::QVStart();
        for (const char* name : {"FILA1", "FILA2", "FILA3"})
            AddRow({0, QString::fromLatin1(name), u"C"_s});
        Shown();
    }
};

TEST_P(PanelEngineAdditions, ACellClickRunsTheClickHookOnItsRowAndSelectsTheCellAlone)
{
    auto cells = std::make_unique<ClickFixture>();
    cells->QVObjDsp();
    Pump();
    ASSERT_TRUE(cells->isOpen());
    EXPECT_EQ(cells->CurrentRow(), NoBookmark);   // nothing current before a click
    QTableView* grid = cells->Grid();
    PanelGridModel* model = cells->Model();
    zeptest::ClickCell(grid, model->index(1, 2));
    zeptest::ClickTick(grid, model->index(2, 0));
    zeptest::ClickCell(grid, model->index(0, 1));
    Pump();
    EXPECT_EQ(cells->log, (QStringList{u"FILA2:2:current:guarded"_s, u"FILA1:1:current:guarded"_s}));
    EXPECT_TRUE(model->ticked(2, 0));
    EXPECT_EQ(grid->selectionModel()->selectedIndexes(), QModelIndexList{model->index(0, 1)});
    EXPECT_EQ(cells->Store().value(cells->CurrentRow(), 1).toString(), u"FILA1"_s);
    cells->Unload();
    Pump();
}

// The numbers 1 to 250 read from a statement a page at a time.
class RowsFixture : public DeclaredPanel {
public:
    RowsFixture()
        : DeclaredPanel(BulkForm(), {.grid = u"ctrFilas"_s,
                                     .columns = {{.field = u"numero"_s, .caption = u"Número"_s,
                                                  .kind = PanelCellKind::Number, .length = 4}}})
    {
        setEntryKind(EntryKind::NonWaiting);
        for (const char* a : {"all", "ones", "send"})
            On(QString::fromLatin1(a), [] {});
    }

protected:
    void QVStart() override
    {
        DeclaredPanel::QVStart();
        qvcsgral_MOD::ConnectOnce();
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, u"QT_FILAS"_s, u"WQVFILAS"_s,
            u"WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250) SELECT i FROM n "
            "ORDER BY i"_s);
        c.SetFetchSize(20);
        ReadRows(c, [this](qv::data::Cursor& row) { AddRow({row.GetLong(1)}); });
        Shown();
    }
};

// The statement's first page at once and the rest as the grid scrolls; a
// panel closed before the end leaves no reading open behind it.
TEST_P(PanelEngineAdditions, AListReadFromAStatementIsPagedAndReleasedWhenThePanelCloses)
{
    const auto openReadings = [&] {
        return GetParam() == Engine::Sqlite
                   ? 0
                   : Peek(u"SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                          "state LIKE 'idle in transaction%'"_s).toInt();
    };
    for (const bool toTheEnd : {false, true}) {
        SCOPED_TRACE(toTheEnd ? "read to its end" : "closed half-way");
        auto rows = std::make_unique<RowsFixture>();
        rows->QVObjDsp();
        Pump();
        ASSERT_TRUE(rows->isOpen());
        PanelGridModel* model = rows->Model();
        EXPECT_EQ(model->rowCount(), DeclaredPanel::PageSize);
        EXPECT_EQ(openReadings(), GetParam() == Engine::Sqlite ? 0 : 1);
        if (toTheEnd) {
            rows->Grid()->setFocus();
            rows->Grid()->setCurrentIndex(model->index(0, 0));
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(rows->Grid(), Qt::Key_End, Qt::ControlModifier);
                Pump();
            }
            EXPECT_EQ(model->rowCount(), 250);
            EXPECT_EQ(model->cellText(249, 0), u"250"_s);
            EXPECT_EQ(openReadings(), 0);
        }
        rows->Unload();
        Pump();
        EXPECT_EQ(openReadings(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PanelEngineAdditions, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

// A panel with a button in a row between its fields and its grid, its
// `below` field on the right under the grid, and an action that ticks a
// field of the form while it runs; built with the actions' rules given.
class PlacedFixture : public DeclaredPanel {
public:
    explicit PlacedFixture(FormActions::Rules rules)
        : DeclaredPanel(PlacedForm(),
                        {.grid = u"ctrLugares"_s,
                         .columns = {{.field = u"nombre"_s, .caption = u"Nombre"_s, .kind = PanelCellKind::Text,
                                      .length = 10}},
                         .top = {u"Btn_arriba"_s},
                         .belowAlignment = Qt::AlignRight,
                         .rules = rules})
    {
        setEntryKind(EntryKind::NonWaiting);
        On(u"up"_s, [] {});
        On(u"tick"_s, [this] { qobject_cast<QAbstractButton*>(Form()->Widget(u"chkMarca"_s))->click(); });
    }
    static const FormDecl& PlacedForm()
    {
        static const FormDecl decl{
            .object = u"WQVLUGARES"_s,
            .caption = u"Panel de lugares"_s,
            .fields = {{.name = u"chkMarca"_s, .caption = u"Marca"_s, .kind = FormFieldKind::Tick},
                       {.name = u"edtSuma"_s, .caption = u"Suma:"_s, .kind = FormFieldKind::Whole, .digits = 5,
                        .readOnly = true, .below = true}},
            .buttons = {{.name = u"Btn_arriba"_s, .text = u"Arriba"_s, .action = u"up"_s},
                        {.name = u"Btn_marca"_s, .text = u"Marca"_s, .action = u"tick"_s},
                        {.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true}},
            .actions = {u"up"_s, u"tick"_s},
        };
        return decl;
    }
};

TEST_P(PanelEngineAdditions, ButtonsAboveTheGridTheBelowFieldsPlaceAndTheActionsRules)
{
    struct Case {
        const char* what;
        FormActions::Rules rules;
        bool taken;   // the tick given while the action runs counts
    };
    const Case cases[] = {{"fields held while an action runs", {}, false},
                          {"fields taken while an action runs", {.holdsFields = false}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlacedFixture panel(c.rules);
        panel.resize(600, 400);
        panel.QVObjDsp();
        Pump();
        ASSERT_TRUE(panel.isOpen());
        const auto top = [&](QWidget* w) { return w->mapTo(&panel, QPoint()).y(); };
        const auto right = [&](QWidget* w) { return w->mapTo(&panel, QPoint(w->width(), 0)).x(); };
        QTableView* grid = panel.Grid();
        QPushButton* up = zeptest::Button(&panel, u"Btn_arriba"_s);
        QPushButton* under = zeptest::Button(&panel, u"Btn_marca"_s);
        QWidget* tick = panel.Form()->Widget(u"chkMarca"_s);
        QWidget* sum = panel.Form()->Widget(u"edtSuma"_s);
        ASSERT_TRUE(up && under && tick && sum);
        // The top row under the fields and over the grid; the other buttons under the grid.
        EXPECT_GT(top(up), top(tick));
        EXPECT_LE(top(up) + up->height(), top(grid));
        EXPECT_GE(top(under), top(grid) + grid->height());
        // The field below the grid ends where the grid ends, on the right.
        EXPECT_GE(top(sum), top(grid) + grid->height());
        EXPECT_GE(right(sum), right(grid) - 2);

        zeptest::Press(&panel, u"Btn_marca"_s);
        Pump();
        EXPECT_EQ(panel.Form()->Ticked(u"chkMarca"_s), c.taken);
        panel.Unload();
        Pump();
    }
}

// A panel of two rows and two columns whose grid selects a row or one cell,
// as declared.
class SelectingFixture : public DeclaredPanel {
public:
    explicit SelectingFixture(bool cells)
        : DeclaredPanel(SelectingForm(),
                        {.grid = u"ctrCeldas"_s,
                         .columns = {{.field = u"nombre"_s, .caption = u"Nombre"_s, .kind = PanelCellKind::Text,
                                      .length = 10},
                                     {.field = u"clave"_s, .caption = u"Clave"_s, .kind = PanelCellKind::Text,
                                      .length = 4}},
                         .selectsCells = cells})
    {
        setEntryKind(EntryKind::NonWaiting);
    }
    static const FormDecl& SelectingForm()
    {
        static const FormDecl decl{.object = u"WQVCELDAS"_s, .caption = u"Panel de celdas"_s,
                                   .buttons = {{.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true}}};
        return decl;
    }

protected:
    void QVStart() override
    {
        DeclaredPanel::QVStart();
        AddRow({u"UNO"_s, u"A1"_s});
        AddRow({u"DOS"_s, u"B2"_s});
        Shown();
    }
};

TEST_P(PanelEngineAdditions, AClickSelectsTheRowOrTheOneCellAsDeclared)
{
    struct Case {
        const char* what;
        bool cells;
        QList<QPair<int, int>> selected;   // row, column
    };
    const Case cases[] = {{"rows", false, {{1, 0}, {1, 1}}}, {"cells", true, {{1, 1}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectingFixture panel(c.cells);
        panel.QVObjDsp();
        Pump();
        ASSERT_TRUE(panel.isOpen());
        ASSERT_EQ(panel.Model()->rowCount(), 2);
        zeptest::ClickCell(panel.Grid(), panel.Model()->index(1, 1));
        Pump();
        QList<QPair<int, int>> selected;
        for (const QModelIndex& ix : panel.Grid()->selectionModel()->selectedIndexes())
            selected << QPair<int, int>{ix.row(), ix.column()};
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, c.selected);
        panel.Unload();
        Pump();
    }
}

// A panel with or without a grid whose row of buttons ends in one at its
// right end.
class RowEndFixture : public DeclaredPanel {
public:
    explicit RowEndFixture(bool grid)
        : DeclaredPanel(RowEndForm(),
                        {.grid = grid ? u"ctrFilas"_s : QString(),
                         .columns = {{.field = u"nombre"_s, .caption = u"Nombre"_s, .kind = PanelCellKind::Text,
                                      .length = 10}},
                         .right = {u"Btn_derecha"_s}})
    {
        setEntryKind(EntryKind::NonWaiting);
        On(u"one"_s, [] {});
        On(u"other"_s, [] {});
    }
    static const FormDecl& RowEndForm()
    {
        static const FormDecl decl{
            .object = u"WQVFILAS"_s,
            .caption = u"Panel de filas"_s,
            .fields = {{.name = u"edtNombre"_s, .caption = u"Nombre:"_s, .kind = FormFieldKind::Text, .length = 10}},
            .buttons = {{.name = u"Btn_derecha"_s, .text = u"Derecha"_s, .action = u"other"_s},
                        {.name = u"Btn_uno"_s, .text = u"Uno"_s, .action = u"one"_s},
                        {.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true}},
            .actions = {u"one"_s, u"other"_s},
        };
        return decl;
    }
};

TEST_P(PanelEngineAdditions, ButtonsDeclaredRightEndTheirRowUnderTheGridOrTheFields)
{
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "under the grid" : "under the fields");
        RowEndFixture panel(grid);
        panel.resize(600, 400);
        panel.QVObjDsp();
        Pump();
        ASSERT_TRUE(panel.isOpen());
        const auto left = [&](QWidget* w) { return w->mapTo(&panel, QPoint()).x(); };
        QPushButton* one = zeptest::Button(&panel, u"Btn_uno"_s);
        QPushButton* exit = zeptest::Button(&panel, u"Btn_salir"_s);
        QPushButton* end = zeptest::Button(&panel, u"Btn_derecha"_s);
        ASSERT_TRUE(one && exit && end);
        // The others from the left in their order; the declared one last, at the far right.
        EXPECT_LT(left(one), left(exit));
        EXPECT_GT(left(end), left(exit) + exit->width());
        EXPECT_GE(left(end) + end->width(), panel.width() - 30);
        EXPECT_EQ(end->mapTo(&panel, QPoint()).y(), exit->mapTo(&panel, QPoint()).y());
        panel.Unload();
        Pump();
    }
}

// A panel with its refresh button beside its field, a grid whose first
// heading does not sort and whose rows are chosen as in any list.
class BesideFixture : public DeclaredPanel {
public:
    BesideFixture()
        : DeclaredPanel(BesideForm(),
                        {.grid = u"ctrLado"_s,
                         .columns = {{.field = u"nombre"_s, .caption = u"Nombre"_s, .kind = PanelCellKind::Text,
                                      .length = 10},
                                     {.field = u"clave"_s, .caption = u"Clave"_s, .kind = PanelCellKind::Text,
                                      .length = 4}},
                         .unsorted = {u"nombre"_s},
                         .beside = {u"Btn_renovar"_s},
                         .selection = QAbstractItemView::ExtendedSelection})
    {
        setEntryKind(EntryKind::NonWaiting);
        On(u"reload"_s, [] {});
    }
    static const FormDecl& BesideForm()
    {
        static const FormDecl decl{
            .object = u"WQVLADO"_s,
            .caption = u"Panel de lado"_s,
            .fields = {{.name = u"edtAnio"_s, .caption = u"Año:"_s, .kind = FormFieldKind::Whole, .digits = 4}},
            .buttons = {{.name = u"Btn_renovar"_s, .text = u"Renovar"_s, .action = u"reload"_s},
                        {.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true}},
            .actions = {u"reload"_s},
        };
        return decl;
    }

protected:
    void QVStart() override
    {
        DeclaredPanel::QVStart();
        AddRow({u"B"_s, u"2"_s});
        AddRow({u"A"_s, u"1"_s});
        AddRow({u"C"_s, u"3"_s});
        Shown();
    }
};

TEST_P(PanelEngineAdditions, AButtonBesideTheFieldsAHeadingThatDoesNotSortAndRowsChosenAsInAList)
{
    BesideFixture panel;
    panel.resize(600, 400);
    panel.QVObjDsp();
    Pump();
    ASSERT_TRUE(panel.isOpen());
    const auto at = [&](QWidget* w) { return w->mapTo(&panel, QPoint()); };
    QWidget* year = panel.Form()->Widget(u"edtAnio"_s);
    QPushButton* reload = zeptest::Button(&panel, u"Btn_renovar"_s);
    QPushButton* exit = zeptest::Button(&panel, u"Btn_salir"_s);
    QTableView* grid = panel.Grid();
    ASSERT_TRUE(year && reload && exit);
    // Beside the field, over the grid; the other button under the grid.
    EXPECT_GT(at(reload).x(), at(year).x() + year->width());
    EXPECT_LE(at(reload).y() + reload->height(), at(grid).y());
    EXPECT_GE(at(exit).y(), at(grid).y() + grid->height());
    // Tab from the field reaches the button beside it first.
    QWidget* next = year->nextInFocusChain();
    while (next && next != year && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, reload);

    QHeaderView* heads = grid->horizontalHeader();
    const auto clickHeading = [&](int column) {
        QTest::mouseClick(heads->viewport(), Qt::LeftButton, {},
                          QPoint(heads->sectionViewportPosition(column) + heads->sectionSize(column) / 2,
                                 heads->height() / 2));
        Pump();
    };
    const auto names = [&] {
        QStringList out;
        for (int r = 0; r < panel.Model()->rowCount(); ++r)
            out << panel.Model()->cellText(r, 0);
        return out;
    };
    clickHeading(0);
    EXPECT_EQ(names(), (QStringList{u"B"_s, u"A"_s, u"C"_s}));
    clickHeading(1);
    EXPECT_EQ(names(), (QStringList{u"A"_s, u"B"_s, u"C"_s}));

    // A click and a Ctrl+click choose two rows.
    const auto click = [&](int row, Qt::KeyboardModifiers mods) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods,
                          grid->visualRect(panel.Model()->index(row, 1)).center());
    };
    click(0, {});
    click(2, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 2);
    panel.Unload();
    Pump();
}


// A panel whose sum field sits in the side column under its button: the
// prompt beside the header field follows that field in the tab order, the
// sum follows the side buttons.
class SideFieldFixture : public DeclaredPanel {
public:
    // `afterGrid`: the fields and buttons named to follow the grid in tab order.
    explicit SideFieldFixture(QStringList afterGrid = {})
        : DeclaredPanel(SideFieldForm(), {.grid = u"ctrSuma"_s,
                                          .columns = {{.field = u"nombre"_s, .caption = u"Nombre"_s,
                                                       .kind = PanelCellKind::Text, .length = 10}},
                                          .side = {u"Btn_uno"_s, u"Btn_suma"_s, u"edtSuma"_s, u"Btn_dos"_s},
                                          .beside = {u"Btn_junto"_s},
                                          .afterGrid = std::move(afterGrid)})
    {
        setEntryKind(EntryKind::NonWaiting);
        for (const char* a : {"near", "one", "sum", "two"})
            On(QString::fromLatin1(a), [] {});
    }
    static const FormDecl& SideFieldForm()
    {
        static const FormDecl decl{
            .object = u"WQVSUMALADO"_s,
            .caption = u"Suma al lado"_s,
            .fields = {{.name = u"edtNombre"_s, .caption = u"Nombre:"_s, .length = 10},
                       {.name = u"edtSuma"_s, .kind = FormFieldKind::Amount, .digits = 12,
                        .picture = u"###,##0.00;-##,##0.00"_s, .below = true}},
            .buttons = {{.name = u"Btn_junto"_s, .text = u"..."_s, .action = u"near"_s},
                        {.name = u"Btn_uno"_s, .text = u"Uno"_s, .action = u"one"_s},
                        {.name = u"Btn_suma"_s, .text = u"Suma"_s, .action = u"sum"_s},
                        {.name = u"Btn_dos"_s, .text = u"Dos"_s, .action = u"two"_s},
                        {.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true}},
            .actions = {u"near"_s, u"one"_s, u"sum"_s, u"two"_s},
        };
        return decl;
    }
};

TEST_P(PanelEngineAdditions, AFieldNamedAmongTheSideButtonsSitsUnderItsButtonAndAfterThemInTabOrder)
{
    SideFieldFixture p;
    p.QVObjDsp();
    Pump();
    QWidget* sum = zeptest::LineEdit(&p, u"edtSuma"_s);
    QPushButton* above = zeptest::Button(&p, u"Btn_suma"_s);
    QPushButton* under = zeptest::Button(&p, u"Btn_dos"_s);
    QTableView* grid = p.Grid();
    ASSERT_TRUE(sum && above && under && grid);
    const auto at = [&](QWidget* w, QPoint point = {}) { return w->mapTo(&p, point); };
    EXPECT_GE(at(sum).x(), at(grid, QPoint(grid->width(), 0)).x());
    EXPECT_GE(at(sum).y(), at(above, QPoint(0, above->height())).y());
    EXPECT_LE(at(sum, QPoint(0, sum->height())).y(), at(under).y());
    EXPECT_LE(at(sum, QPoint(0, sum->height())).y(), at(grid, QPoint(0, grid->height())).y());

    // Tab from the header field: the button beside it, the grid, the row
    // under it, the side buttons, then the sum.
    QWidget* field = zeptest::LineEdit(&p, u"edtNombre"_s);
    QStringList order;
    for (QWidget* w = field->nextInFocusChain(); w != field && order.size() < 7; w = w->nextInFocusChain())
        if (p.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            order << w->objectName();
    EXPECT_EQ(order, (QStringList{u"Btn_junto"_s, u"ctrSuma"_s, u"Btn_salir"_s, u"Btn_uno"_s, u"Btn_suma"_s,
                                  u"Btn_dos"_s, u"edtSuma"_s}));
    p.Unload();
    Pump();
}

// The same panel naming what follows the grid in tab order: the sum in the
// side column, a button of that column and the one beside the fields come
// right after the grid in that order, the others after them as the panel
// places them otherwise; nothing moves on the screen. Tab reaches them so.
TEST_P(PanelEngineAdditions, FieldsAndButtonsNamedToFollowTheGridDoSoWhereverTheySit)
{
    const QStringList widgets = {u"edtNombre"_s, u"edtSuma"_s, u"ctrSuma"_s, u"Btn_junto"_s, u"Btn_uno"_s,
                                 u"Btn_suma"_s, u"Btn_dos"_s, u"Btn_salir"_s};
    QMap<QString, QPoint> laidOut;
    {
        SideFieldFixture plain;
        plain.QVObjDsp();
        Pump();
        for (const QString& n : widgets)
            laidOut.insert(n, plain.findChild<QWidget*>(n)->mapTo(&plain, QPoint()));
        plain.Unload();
        Pump();
    }
    SideFieldFixture p({u"edtSuma"_s, u"Btn_dos"_s, u"Btn_junto"_s});
    p.QVObjDsp();
    Pump();
    for (const QString& n : widgets)
        EXPECT_EQ(p.findChild<QWidget*>(n)->mapTo(&p, QPoint()), laidOut.value(n)) << n.toStdString();
    QWidget* field = zeptest::LineEdit(&p, u"edtNombre"_s);
    QStringList order;
    for (QWidget* w = field->nextInFocusChain(); w != field && order.size() < 7; w = w->nextInFocusChain())
        if (p.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            order << w->objectName();
    EXPECT_EQ(order, (QStringList{u"ctrSuma"_s, u"edtSuma"_s, u"Btn_dos"_s, u"Btn_junto"_s, u"Btn_salir"_s,
                                  u"Btn_uno"_s, u"Btn_suma"_s}));
    // As the user presses Tab: out of the field to the grid, on from the sum and the moved button.
    const struct {
        const char16_t* from;
        const char16_t* to;
    } presses[] = {{u"edtNombre", u"ctrSuma"}, {u"edtSuma", u"Btn_dos"}, {u"Btn_junto", u"Btn_salir"}};
    for (const auto& c : presses) {
        QWidget* from = p.findChild<QWidget*>(QString::fromUtf16(c.from));
        ASSERT_TRUE(from);
        from->setFocus();
        Pump();
        QTest::keyClick(from, Qt::Key_Tab);
        Pump();
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf16(c.to));
    }
    p.Unload();
    Pump();
}

// Rows whose name starts with "NO" refuse a tick; the check logs what it
// was asked with the row's stored tick at that moment, the tick hook what
// the user did.
class TickCheckFixture : public DeclaredPanel {
public:
    TickCheckFixture()
        : DeclaredPanel(BulkForm(),
                        {.grid = u"ctrRevisa"_s,
                         .columns = {{.field = u"sel"_s, .caption = u"Sel"_s, .kind = PanelCellKind::Check,
                                      .length = 1, .editable = true},
                                     {.field = u"nombre"_s, .caption = u"Nombre"_s, .kind = PanelCellKind::Text,
                                      .length = 10},
                                     {.field = u"importe"_s, .caption = u"Importe"_s, .kind = PanelCellKind::Money,
                                      .length = 14, .picture = u"###,##0.00;-##,##0.00"_s}},
                         .tick = {.column = u"sel"_s, .markAll = u"all"_s, .total = u"importe"_s,
                                  .totalField = u"edtTotal"_s, .countField = u"edtCuenta"_s}})
    {
        setEntryKind(EntryKind::NonWaiting);
        SetHooks({.ticked = [this](Bookmark bm, bool on) { log << u"tick %1:%2"_s.arg(name(bm)).arg(on ? 1 : 0); },
                  .mayTick = [this](Bookmark bm, bool on) {
                      log << u"ask %1:%2 was %3"_s.arg(name(bm)).arg(on ? 1 : 0).arg(Store().value(bm, 0).toInt());
                      return !on || !name(bm).startsWith(u"NO"_s);
                  }});
        On(u"ones"_s, [] {});
        On(u"send"_s, [] {});
    }
    QStringList log;

protected:
    void QVStart() override
    {
        DeclaredPanel::QVStart();
        for (const char* n : {"FILA1", "NOVALE", "FILA2"})
            AddRow({0, QString::fromLatin1(n), PanelGridModel::MoneyValue(qv::Currency::fromText(u"5"_s))});
        Shown();
    }

private:
    QString name(Bookmark bm) const { return Store().value(bm, 1).toString(); }
};

TEST_P(PanelEngineAdditions, ATickTheCheckRefusesIsNeverSetAndRunsNoTickHook)
{
    TickCheckFixture p;
    p.QVObjDsp();
    Pump();
    PanelGridModel* model = p.Model();
    ASSERT_EQ(model->rowCount(), 3);
    zeptest::ClickTick(p.Grid(), model->index(1, 0));
    Pump();
    EXPECT_FALSE(model->ticked(1, 0));
    EXPECT_EQ(zeptest::LineEdit(&p, u"edtCuenta"_s)->text().trimmed(), u"0"_s);
    zeptest::ClickTick(p.Grid(), model->index(0, 0));
    zeptest::ClickTick(p.Grid(), model->index(0, 0));
    Pump();
    EXPECT_EQ(p.log.join(u"; "_s).toStdString(),
              "ask NOVALE:1 was 0; ask FILA1:1 was 0; tick FILA1:1; ask FILA1:0 was 1; tick FILA1:0");
    // Mark all asks nothing.
    p.log.clear();
    zeptest::Press(&p, u"Btn_todos"_s);
    Pump();
    EXPECT_TRUE(p.log.isEmpty());
    EXPECT_EQ(zeptest::LineEdit(&p, u"edtCuenta"_s)->text().trimmed(), u"3"_s);
    p.Unload();
    Pump();
}

// The menu entries of a panel whose "Enviar" button can be disabled, with
// the engine's menu rules or with entries that follow their buttons and
// other ids passed to the standard commands.
class MenuRulesFixture : public DeclaredPanel {
public:
    explicit MenuRulesFixture(bool ownRules)
        : DeclaredPanel(MenuForm(), {.menu = {{.caption = u"Enviar"_s, .id = u"EnviarPrueba"_s, .action = u"send"_s}},
                                     .menuFollowsButtons = ownRules,
                                     .menuPassesOthers = ownRules})
    {
        setEntryKind(EntryKind::NonWaiting);
        On(u"send"_s, [this] { ++sends; });
    }
    static const FormDecl& MenuForm()
    {
        static const FormDecl decl{.object = u"WQVMENU"_s, .caption = u"Menú"_s,
                                   .buttons = {{.name = u"Btn_enviar"_s, .text = u"Enviar"_s, .action = u"send"_s},
                                               {.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true}},
                                   .actions = {u"send"_s}};
        return decl;
    }
    int sends = 0;
};

TEST_P(PanelEngineAdditions, MenuEntriesFollowTheirButtonsAndOtherIdsAreStandardWhereThePanelSaysSo)
{
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own);
        MenuRulesFixture p(own);
        p.QVObjDsp();
        Pump();
        ASSERT_TRUE(p.isOpen());
        frame->RouteCommand(u"EnviarPrueba"_s);
        zeptest::Button(&p, u"Btn_enviar"_s)->setEnabled(false);
        frame->RouteCommand(u"EnviarPrueba"_s);
        EXPECT_EQ(p.sends, own ? 1 : 2);
        messages.clear();
        frame->RouteCommand(u"OtraCosa"_s);
        EXPECT_EQ(ScreenTest::Shown(u"Opción no disponible"_s), own ? 0 : 1);
        // A standard command given to the panel runs as one.
        EXPECT_EQ(p.QVDspMnu(BQVM_MOD::MenuBar(), u"Qv_close"_s), own);
        Pump();
        EXPECT_EQ(p.isOpen(), !own);
        p.Unload();
        Pump();
    }
}

// The paged list read whole for what works on every row: in one go where
// the panel gives its reading of the rest.
TEST_P(PanelEngineAdditions, APagedListGivenItsRestIsReadWholeInOneGo)
{
    auto paged = std::make_unique<PagedFixture>(true);
    paged->QVObjDsp();
    Pump();
    ASSERT_TRUE(paged->isOpen());
    PanelGridModel* model = paged->Model();
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"every row ticked", [&] { zeptest::Press(paged.get(), u"Btn_todos"_s); }},
        {"a bulk action", [&] { zeptest::Press(paged.get(), u"Btn_uno"_s); }},
        {"a heading's sort", [&] { zeptest::ClickHeading(paged->Grid(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zeptest::Press(paged.get(), u"Btn_renovar"_s);
        Pump();
        ASSERT_EQ(model->rowCount(), DeclaredPanel::PageSize);
        paged->pages = paged->rests = 0;
        c.act();
        Pump();
        EXPECT_EQ(paged->rests, 1);
        EXPECT_EQ(paged->pages, 0);
        EXPECT_EQ(model->rowCount(), 250);
        // Nothing is left to read.
        c.act();
        Pump();
        EXPECT_EQ(paged->rests, 1);
    }
    paged->Unload();
    Pump();
}

} // namespace

// A panel whose list follows its filters: a changed filter loads once, when
// asked; a load never runs inside another (a load that moves the focus to the
// grid asks again); the refresh command loads whatever changed.
TEST(PendingReload, AChangedFilterLoadsOnceWhenAskedAndNeverInsideALoad)
{
    int typed = 0, taken = 0, reads = 0, loads = 0;
    std::function<void()> duringLoad;
    PendingReload reload(
        [&] {
            ++reads;
            if (typed != taken)
                reload.Mark();
            taken = typed;
        },
        [&] {
            ++loads;
            if (duringLoad)
                duringLoad();
        });

    reload.Run();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(loads, 0) << "nothing changed: nothing loaded";

    typed = 2026;
    EXPECT_TRUE(reload.Stale());
    reload.Run();
    reload.Run();
    EXPECT_EQ(loads, 1) << "one change, one load";
    EXPECT_FALSE(reload.Stale());

    bool staleInside = true;
    duringLoad = [&] {
        staleInside = reload.Stale();
        reload.Run();
    };
    typed = 2027;
    reload.Run();
    EXPECT_EQ(loads, 2) << "a load asked for inside a load does not run";
    EXPECT_FALSE(staleInside);

    duringLoad = {};
    reload.Force();
    EXPECT_EQ(loads, 3) << "the refresh command loads with nothing changed";

    // Refresh asked for while a load runs: it stays pending for the next ask.
    duringLoad = [&] { reload.Force(); };
    reload.Force();
    EXPECT_EQ(loads, 4);
    EXPECT_TRUE(reload.Pending());
    duringLoad = {};
    reload.Run();
    EXPECT_EQ(loads, 5);
    EXPECT_FALSE(reload.Pending());
}
