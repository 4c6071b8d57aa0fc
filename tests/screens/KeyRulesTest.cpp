// The rules every screen of a kind keeps, through the engines' own widgets:
// Esc presses the screen's close button (transactions, lists, report panels;
// a screen declared otherwise keeps it), a number typed past its digits
// becomes its limit with a beep, Tab from the last cell of a new line opens
// the next line (a hidden column is no stop), a header text longer than its
// column is refused and never cut, a key blanked after an insert is never
// written, and a date heading leaves a panel's order alone.
#include "GridDriver.h"
#include "ScreenDb.h"

#include "revenue/catalogs/WQV05B0.h"
#include "revenue/concepts/ConceptScreens.h"
#include "runtime/report/ReportPanel.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/screens/TransactionScreen.h"
#include "runtime/ui/QV_AXFUN.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

using namespace screentest;
using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace {

// A one-level screen with its key typed, and a document with its notes in a
// grid whose first column (the document, from above) is hidden.
TransactionDecl oneLevel()
{
    return TransactionDecl{
        .object = u"TQVKR"_s,
        .caption = u"Documentos"_s,
        .header = {
            .table = u"ZEP.QVTDOC"_s,
            .description = u"Documentos de prueba"_s,
            .columns = {
                {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true, .caption = u"Documento"_s},
                {.name = u"NOMBRE"_s, .type = ColType::Text, .size = 40, .upper = true, .caption = u"Nombre"_s},
                {.name = u"DESCTO"_s, .type = ColType::Money, .size = 5, .decimals = 2},
                {.name = u"FECHA"_s, .type = ColType::Date},
                {.name = u"ULTLIN"_s, .size = 2},
            },
            .fields = {
                {.column = u"DOCNUM"_s, .widget = u"edtDoc"_s, .number = 1},
                {.column = u"NOMBRE"_s, .widget = u"edtNombre"_s, .number = 2},
            },
            .cursorNames = {
                {CursorRole::Read, u"TQVKR2"_s},     {CursorRole::Lock, u"TQVKR3"_s},
                {CursorRole::Navigate, u"TQVKR4"_s}, {CursorRole::Insert, u"TQVKR5"_s},
                {CursorRole::Update, u"TQVKR6"_s},   {CursorRole::Delete, u"TQVKR7"_s},
            },
            .lastField = 2,
        },
        .startWithoutNavigation = true,
        .navigationButtons = false,
    };
}
const TransactionDecl& OneLevel()
{
    static const TransactionDecl decl = oneLevel();
    return decl;
}

const TransactionDecl& WithNotes()
{
    static const TransactionDecl decl{
        .object = u"TQVKRN"_s,
        .caption = u"Documento con notas"_s,
        .params = {u"DOCNUM"_s},
        .header = {
            .table = u"ZEP.QVTDOC"_s,
            .columns = {
                {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true},
                {.name = u"NOMBRE"_s, .type = ColType::Text, .size = 40, .upper = true, .caption = u"Nombre"_s},
            },
            .fields = {
                {.column = u"DOCNUM"_s, .widget = u"edtDoc"_s, .kind = FieldKind::Disabled, .number = 1,
                 .visible = false},
                {.column = u"NOMBRE"_s, .widget = u"edtNombre"_s, .number = 2},
            },
            .cursorNames = {
                {CursorRole::Read, u"TQVKRN2"_s},     {CursorRole::Lock, u"TQVKRN3"_s},
                {CursorRole::Navigate, u"TQVKRN4"_s}, {CursorRole::Insert, u"TQVKRN5"_s},
                {CursorRole::Update, u"TQVKRN6"_s},   {CursorRole::Delete, u"TQVKRN7"_s},
                {CursorRole::ChildKeys, u"TQVKRN8"_s},
            },
            .lastField = 2,
        },
        .grids = {{
            .table = u"ZEP.QVTDOC1"_s,
            .columns = {
                {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true},
                {.name = u"LINEA"_s, .size = 3, .key = true, .caption = u"Línea"_s},
                {.name = u"NOTA"_s, .type = ColType::Text, .size = 20, .caption = u"Nota"_s},
            },
            .gridColumns = {
                {.column = u"DOCNUM"_s, .caption = u"Doc."_s, .length = 6, .visible = false},
                {.column = u"LINEA"_s, .caption = u"Línea"_s, .length = 3, .edit = CellEdit::NewRowOnly, .field = 1},
                {.column = u"NOTA"_s, .caption = u"Nota"_s, .length = 20, .edit = CellEdit::Always, .field = 2},
            },
            .cursorNames = {
                {CursorRole::Read, u"TQVKRN12"_s},     {CursorRole::Lock, u"TQVKRN13"_s},
                {CursorRole::GridLoad, u"TQVKRN14"_s}, {CursorRole::Insert, u"TQVKRN15"_s},
                {CursorRole::Update, u"TQVKRN16"_s},   {CursorRole::Delete, u"TQVKRN17"_s},
            },
            .widget = u"ctrNotas"_s,
            .lastField = 2,
        }},
        .startWithoutNavigation = true,
        .navigationButtons = false,
    };
    return decl;
}

class NamedDocument : public TransactionScreen {
public:
    NamedDocument() : TransactionScreen(WithNotes()) { bindParam(u"DOCNUM"_s, &doc); }
    short doc = 4;
};

class KeyRules : public ScreenDbTest {
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"DELETE FROM ZEP.QVTDOC2"_s, u"DELETE FROM ZEP.QVTDOC1"_s, u"DELETE FROM ZEP.QVTDOC"_s,
              u"DELETE FROM ZEP.DIFMENU WHERE ZEZMenuNo IN (0, 40, 99)"_s,
              u"DELETE FROM ZEP.CONCEPFAC WHERE cvecon IN (40, 99)"_s,
              u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) VALUES (4, 'CUARTO', 0, "
              "'0001-01-01 00:00:00', 0)"_s});
        beeps = 0;
        QV_AXFUN::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        QV_AXFUN::SetBeepHandler({});
        Pump();
        ScreenDbTest::TearDown();
    }
    template <class S>
    static S* Show(S* s)
    {
        s->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        s->QVObjDsp();
        Pump();
        return s;
    }
    // Types into the field and leaves it with Enter, as the clerk does.
    static void Enter(QWidget* screen, const QString& field, const QString& text)
    {
        zeptest::Type(screen, field, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Pump();
    }
    static void Esc()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Pump();
    }
    int beeps = 0;
};

// Esc is the close button of every engine's screens; what was typed and not
// confirmed is not written. A screen declared without it keeps Esc as no key
// of its own; a grid line being typed drops its changes first.
TEST_P(KeyRules, EscPressesTheScreensCloseButton)
{
    TransactionScreen typed(OneLevel());
    revenue::TCONCEPFAC concepts;
    revenue::TDIFMENU menus;
    revenue::WQV05B0 banks;
    qv::report::ReportPanel panel({.object = u"WQVKRP"_s, .caption = u"Reporte"_s,
                                   .fields = {{.widget = u"edtQVVNumero"_s, .label = u"Numero:"_s,
                                               .kind = qv::report::PanelFieldKind::Number}}},
                                  [](qv::report::ReportPanel&) { return true; });
    const struct {
        const char* what;
        qv::QVScreen* screen;
        QString field;
        QString text;
        bool closes;
    } cases[] = {
        {"a transaction with a record typed", &typed, u"edtNombre"_s, u"sin guardar"_s, true},
        {"a transaction whose keys are its fields' own", &concepts, u"edtQVA336"_s, u"otro"_s, false},
        {"a catalog with its menu", &menus, u"edtQVA3571"_s, u"otro"_s, true},
        {"a selection list", &banks, u"edtQVVC585"_s, u"1"_s, true},
        {"a report panel", &panel, u"edtQVVNumero"_s, u"12"_s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Show(c.screen);
        ASSERT_TRUE(c.screen->isOpen());
        if (c.screen == &typed)
            Enter(c.screen, u"edtDoc"_s, u"50"_s);
        zeptest::Type(c.screen, c.field, c.text);
        Esc();
        EXPECT_EQ(c.screen->isLoaded(), !c.closes);
        if (c.screen->isLoaded())
            c.screen->Unload();
        Pump();
    }
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC WHERE DOCNUM = 50"_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT desconce FROM ZEP.CONCEPFAC WHERE cvecon = 0"_s).trimmed(), u"SIN CONCEPTO"_s);

    // A note being typed goes with the first Esc; the second closes the screen.
    NamedDocument notes;
    Show(&notes);
    zeptest::Press(&notes, u"Btn_enter1"_s);
    auto* grid = notes.findChild<QTableView*>(u"ctrNotas"_s);
    ASSERT_TRUE(grid);
    gridtest::Click(grid, 0, 1);
    gridtest::Type(u"7"_s);
    Esc();
    EXPECT_TRUE(notes.isLoaded());
    Esc();
    EXPECT_FALSE(notes.isLoaded());
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1"_s), u"0"_s);
}

// A key typed past the box's digits becomes the largest the column holds,
// with a beep, before it is looked up.
TEST_P(KeyRules, KeyTypedPastItsDigitsBecomesItsLimitWithABeep)
{
    revenue::TCONCEPFAC concepts;
    revenue::TCONCEPTO payments;
    revenue::TDIFMENU menus;
    const struct {
        qv::QVScreen* screen;
        const char* field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {&concepts, "edtQVA335", "123", "99"},
        {&payments, "edtQVA292", "1234", "999"},
        {&menus, "edtQVA3570", "150", "99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Show(c.screen);
        beeps = 0;
        Enter(c.screen, QString::fromLatin1(c.field), QString::fromLatin1(c.typed));
        EXPECT_EQ(zeptest::LineEdit(c.screen, QString::fromLatin1(c.field))->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(beeps, 1);
        c.screen->Unload();
        Pump();
    }
}

// Tab from the last cell of a new line writes it and opens the next line at
// its first cell: the hidden column before it is no stop.
TEST_P(KeyRules, TabFromTheLastCellOfANewLineOpensTheNextLine)
{
    NamedDocument notes;
    Show(&notes);
    zeptest::Press(&notes, u"Btn_enter1"_s);
    auto* grid = notes.findChild<QTableView*>(u"ctrNotas"_s);
    ASSERT_TRUE(grid);
    gridtest::Click(grid, 0, 1);
    for (int line = 1; line <= 2; ++line) {
        SCOPED_TRACE(line);
        gridtest::Type(QString::number(line));
        gridtest::Key(Qt::Key_Tab);
        gridtest::Type(u"nota"_s);
        gridtest::Key(Qt::Key_Tab);
        EXPECT_EQ(grid->currentIndex().row(), line);
        EXPECT_EQ(grid->currentIndex().column(), 1);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    notes.Unload();
    Pump();
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 4"_s), u"2"_s);
}

// A letter that is two in capitals ("ß" is "SS") takes a header text past its
// column: it is refused where it is typed and at the confirm, with the field's
// name, and nothing is written cut; corrected, it is written whole.
TEST_P(KeyRules, HeaderTextLongerThanItsColumnIsRefusedNotCut)
{
    TransactionScreen s(OneLevel());
    Show(&s);
    Enter(&s, u"edtDoc"_s, u"60"_s);
    QLineEdit* name = zeptest::LineEdit(&s, u"edtNombre"_s);
    zeptest::Type(&s, u"edtNombre"_s, QString(39, u'a'));
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, u"\u00DF"_s, Qt::NoModifier);
    Pump();
    const QString refusal = u"El texto de \"Nombre\" es más largo que el campo: 41 caracteres de 40 posibles"_s;
    messages.clear();
    zeptest::Press(&s, u"Btn_enter1"_s);
    EXPECT_EQ(messages, QStringList{refusal});
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(name->text(), QString(39, u'A') + u"\u00DF"_s);   // as typed: the box would cut "SS"
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC WHERE DOCNUM = 60"_s), u"0"_s);

    messages.clear();
    zeptest::Type(&s, u"edtNombre"_s, QString(38, u'a') + u"\u00DF"_s);
    zeptest::Press(&s, u"Btn_enter1"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 60"_s).trimmed(), QString(38, u'A') + u"SS"_s);
    s.Unload();
    Pump();
}

// Right after an insert the screen is empty in "INS": a confirm or Enter
// there writes no record under a key nobody typed, and the cursor stays on
// the key.
TEST_P(KeyRules, KeyBlankedAfterAnInsertIsNeverWritten)
{
    TransactionScreen typed(OneLevel());
    revenue::TDIFMENU menus;
    const struct {
        qv::QVScreen* screen;
        TransactionScreen* transaction;
        const char *key, *text, *table, *column;
    } cases[] = {
        {&typed, &typed, "edtDoc", "edtNombre", "ZEP.QVTDOC", "DOCNUM"},
        {&menus, &menus, "edtQVA3570", "edtQVA3571", "ZEP.DIFMENU", "ZEZMenuNo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        Show(c.screen);
        const QString key = QString::fromLatin1(c.key), text = QString::fromLatin1(c.text);
        Enter(c.screen, key, u"40"_s);
        ASSERT_EQ(c.transaction->HeaderMode(), u"INS"_s);
        zeptest::Type(c.screen, text, u"nuevo"_s);
        zeptest::Press(c.screen, c.transaction->decl().enterButton);
        ASSERT_EQ(Peek(u"SELECT COUNT(*) FROM %1 WHERE %2 = 40"_s.arg(QString::fromLatin1(c.table),
                                                                     QString::fromLatin1(c.column))),
                  u"1"_s);
        messages.clear();
        // Enter through the empty fields, then the confirm.
        zeptest::LineEdit(c.screen, key)->setFocus();
        Pump();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Pump();
        zeptest::Press(c.screen, c.transaction->decl().enterButton);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM %1 WHERE %2 = 0"_s.arg(QString::fromLatin1(c.table),
                                                                    QString::fromLatin1(c.column))),
                  u"0"_s);
        EXPECT_EQ(c.transaction->HeaderMode(), u"INS"_s);
        EXPECT_EQ(QApplication::focusWidget(), zeptest::LineEdit(c.screen, key));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
        // The next key typed is a record as any other.
        Enter(c.screen, key, u"0"_s);
        EXPECT_EQ(c.transaction->HeaderMode(), u"INS"_s);
        zeptest::Type(c.screen, text, u"cero"_s);
        zeptest::Press(c.screen, c.transaction->decl().enterButton);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM %1 WHERE %2 = 0"_s.arg(QString::fromLatin1(c.table),
                                                                    QString::fromLatin1(c.column))),
                  u"1"_s);
        c.screen->Unload();
        Pump();
    }
}

// A date column's heading leaves the rows in their order; the others sort,
// and a panel that sorts its dates sorts by them too.
TEST_P(KeyRules, DateHeadingLeavesThePanelsOrder)
{
    const QList<PanelColumn> cols = {
        {.field = u"folio"_s, .caption = u"Folio"_s, .kind = PanelCellKind::Number, .length = 4},
        {.field = u"fecha"_s, .caption = u"Fecha"_s, .kind = PanelCellKind::Date, .picture = u"dd/mm/yyyy"_s},
    };
    GridStore store(PanelGridModel::StoreFields(cols));
    PanelGridModel model(cols, store);
    store.addRow(1, {20, PanelGridModel::DateValue(u"2025-01-03 00:00:00"_s)});
    store.addRow(2, {10, PanelGridModel::DateValue(u"2025-01-01 00:00:00"_s)});
    store.addRow(3, {30, PanelGridModel::DateValue(u"2025-01-02 00:00:00"_s)});
    model.rebind();
    QVSUBOR sorter;
    QTableView view;
    SetUpPanelView(&view, u"ctrS1gs"_s, &model, store, &sorter, {});
    view.resize(600, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const auto folios = [&] {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.cellText(r, 0);
        return out;
    };
    zeptest::ClickHeading(&view, 1);
    EXPECT_EQ(folios(), (QStringList{u"20"_s, u"10"_s, u"30"_s}));
    zeptest::ClickHeading(&view, 0);
    EXPECT_EQ(folios(), (QStringList{u"10"_s, u"20"_s, u"30"_s}));

    // A panel that sorts its dates: the date heading orders as any other.
    QVSUBOR datedSorter;
    QTableView dated;
    SetUpPanelView(&dated, u"ctrS2gs"_s, &model, store, &datedSorter, {.datesSort = true});
    dated.resize(600, 300);
    dated.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dated));
    zeptest::ClickHeading(&dated, 1);
    EXPECT_EQ(folios(), (QStringList{u"10"_s, u"30"_s, u"20"_s}));
}

INSTANTIATE_TEST_SUITE_P(Engines, KeyRules, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
