// Two lists under one line, through a fixture screen over the test documents:
// a line's parts and its notes are sibling levels. Going from one list to the
// other passes through the line; rows of both are written as they are left
// and committed together on the return to the header; deleting the document
// takes the rows of both lists with it. A row the database refuses at any
// level below the header is undone alone, the visit going on until the clerk
// leaves it.
#include "ScreenDb.h"
#include "GridDriver.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/screens/TransactionScreen.h"
#include "tests/support/Refusal.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace screentest;
using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace {

const TransactionDecl& PartsAndNotes()
{
    static const TransactionDecl decl{
        .object = u"TQVSIB"_s,
        .caption = u"Partes y notas"_s,
        .header = {
            .table = u"ZEP.QVTDOC"_s,
            .description = u"Partes y notas"_s,
            .columns = {
                {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true, .caption = u"Documento"_s},
                {.name = u"NOMBRE"_s, .type = ColType::Text, .size = 40, .caption = u"Nombre"_s},
            },
            .fields = {
                {.column = u"DOCNUM"_s, .widget = u"edtDoc"_s, .number = 1},
                {.column = u"NOMBRE"_s, .widget = u"edtNombre"_s, .number = 2},
            },
            .cursorNames = {
                {CursorRole::Read, u"TQVS02"_s},     {CursorRole::Lock, u"TQVS03"_s},
                {CursorRole::Navigate, u"TQVS04"_s}, {CursorRole::Insert, u"TQVS05"_s},
                {CursorRole::Update, u"TQVS06"_s},   {CursorRole::Delete, u"TQVS07"_s},
                {CursorRole::ChildKeys, u"TQVS08"_s},
            },
            .lastField = 2,
        },
        .grids = {
            {
                .table = u"ZEP.QVTDOC1"_s,
                .columns = {
                    {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true},
                    {.name = u"LINEA"_s, .size = 3, .key = true},
                    {.name = u"NOTA"_s, .type = ColType::Text, .size = 20},
                },
                .gridColumns = {
                    {.column = u"LINEA"_s, .caption = u"Línea"_s, .length = 3, .edit = CellEdit::NewRowOnly,
                     .field = 1},
                    {.column = u"NOTA"_s, .caption = u"Nota"_s, .length = 20, .edit = CellEdit::Always, .field = 2},
                },
                .cursorNames = {
                    {CursorRole::Read, u"TQVS12"_s},     {CursorRole::Lock, u"TQVS13"_s},
                    {CursorRole::GridLoad, u"TQVS14"_s}, {CursorRole::Insert, u"TQVS15"_s},
                    {CursorRole::Update, u"TQVS16"_s},   {CursorRole::Delete, u"TQVS17"_s},
                    {CursorRole::ChildKeys, u"TQVS18"_s},
                },
                .widget = u"ctrLineas"_s,
                .lastField = 2,
            },
            {
                .table = u"ZEP.QVTDOC2"_s,
                .columns = {
                    {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true},
                    {.name = u"LINEA"_s, .size = 3, .key = true},
                    {.name = u"PARTE"_s, .size = 2, .key = true},
                    {.name = u"IMPORTE"_s, .type = ColType::Money, .size = 15, .decimals = 2,
                     .picture = u"#,##0.00"_s},
                },
                .gridColumns = {
                    {.column = u"PARTE"_s, .caption = u"Parte"_s, .length = 2, .edit = CellEdit::NewRowOnly,
                     .field = 1},
                    {.column = u"IMPORTE"_s, .caption = u"Importe"_s, .length = 15, .edit = CellEdit::Always,
                     .field = 2},
                },
                .cursorNames = {
                    {CursorRole::Read, u"TQVS22"_s},     {CursorRole::Lock, u"TQVS23"_s},
                    {CursorRole::GridLoad, u"TQVS24"_s}, {CursorRole::Insert, u"TQVS25"_s},
                    {CursorRole::Update, u"TQVS26"_s},   {CursorRole::Delete, u"TQVS27"_s},
                },
                .widget = u"ctrPartes"_s,
                .lastField = 2,
                .parent = 2,
            },
            {
                .table = u"ZEP.QVTDOC3"_s,
                .columns = {
                    {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true},
                    {.name = u"LINEA"_s, .size = 3, .key = true},
                    {.name = u"NUMNOTA"_s, .size = 2, .key = true},
                    {.name = u"TEXTO"_s, .type = ColType::Text, .size = 20},
                },
                .gridColumns = {
                    {.column = u"NUMNOTA"_s, .caption = u"Nota"_s, .length = 2, .edit = CellEdit::NewRowOnly,
                     .field = 1},
                    {.column = u"TEXTO"_s, .caption = u"Texto"_s, .length = 20, .edit = CellEdit::Always,
                     .field = 2},
                },
                .cursorNames = {
                    {CursorRole::Read, u"TQVS32"_s},     {CursorRole::Lock, u"TQVS33"_s},
                    {CursorRole::GridLoad, u"TQVS34"_s}, {CursorRole::Insert, u"TQVS35"_s},
                    {CursorRole::Update, u"TQVS36"_s},   {CursorRole::Delete, u"TQVS37"_s},
                    {CursorRole::ChildKeys, u"TQVS38"_s},
                },
                .widget = u"ctrNotas"_s,
                .lastField = 2,
                .parent = 2,
            },
        },
        .startWithoutNavigation = true,
        .deleteButton = true,
    };
    return decl;
}

class Screen : public TransactionScreen {
public:
    Screen() : TransactionScreen(PartsAndNotes()) { setEntryKind(EntryKind::NonWaiting); }
};

class SiblingLevels : public ScreenDbTest {
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"DELETE FROM ZEP.QVTDOC3"_s, u"DELETE FROM ZEP.QVTDOC2"_s, u"DELETE FROM ZEP.QVTDOC1"_s,
              u"DELETE FROM ZEP.QVTDOC"_s,
              u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) VALUES (1, 'UNO', 0, "
              "'2025-03-10 00:00:00', 0)"_s,
              u"INSERT INTO ZEP.QVTDOC1 (DOCNUM, LINEA, CANTIDAD, NOTA) VALUES (1, 1, 2, 'PRIMERA')"_s});
    }
    void TearDown() override
    {
        if (screen && screen->isLoaded())
            screen->Unload();
        screen.reset();
        ScreenDbTest::TearDown();
    }
    // A new row typed at the foot of a list, its fields ended with Tab.
    void AddRow(TransactionGridView* grid, const QString& key, const QString& value)
    {
        gridtest::Click(grid, grid->model()->rowCount() - 1, 0);
        gridtest::Type(key);
        gridtest::Key(Qt::Key_Tab);
        gridtest::Type(value);
        gridtest::Key(Qt::Key_Tab);
    }
    QString Count(const char* table) { return Peek(u"SELECT COUNT(*) FROM ZEP.%1"_s.arg(QLatin1String(table))); }
    // The screen opened and document 1's number typed and taken with Enter.
    void OpenDocument()
    {
        screen = std::make_unique<Screen>();
        screen->QVObjDsp();
        Pump();
        zeptest::Type(screen.get(), u"edtDoc"_s, u"1"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Pump();
    }
    std::unique_ptr<Screen> screen;
};

TEST_P(SiblingLevels, BothListsOfALineAreWrittenCommittedAndDeletedTogether)
{
    OpenDocument();
    zeptest::Press(screen.get(), screen->decl().enterButton);
    ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();

    AddRow(screen->GridView(3), u"1"_s, u"12.5"_s);
    EXPECT_EQ(screen->Level(), 3);
    // Over to the notes beside the parts: through the line, the part kept.
    AddRow(screen->GridView(4), u"1"_s, u"revisar"_s);
    EXPECT_EQ(screen->Level(), 4);
    AddRow(screen->GridView(3), u"2"_s, u"1"_s);
    EXPECT_EQ(screen->Level(), 3);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(Count("QVTDOC2"), u"0"_s);   // not committed yet
    EXPECT_EQ(Count("QVTDOC3"), u"0"_s);

    screen->Field(u"edtNombre"_s)->setFocus();
    Pump();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(Count("QVTDOC2"), u"2"_s);
    EXPECT_EQ(Peek(u"SELECT TEXTO FROM ZEP.QVTDOC3 WHERE DOCNUM = 1 AND LINEA = 1 AND NUMNOTA = 1"_s), u"revisar"_s);

    // The document goes with its line and both of the line's lists.
    zeptest::Press(screen.get(), u"Btn_delete"_s);
    EXPECT_EQ(Count("QVTDOC"), u"0"_s);
    EXPECT_EQ(Count("QVTDOC1"), u"0"_s);
    EXPECT_EQ(Count("QVTDOC2"), u"0"_s);
    EXPECT_EQ(Count("QVTDOC3"), u"0"_s);
}

// A row refused for its key or its parent, or held by another program, at
// the middle level (a line, left forwards or written as its parts are
// entered) or below it (a line's part), is told once and stays for the clerk
// to correct; the visit stays his open work. Dropped
// (Esc), the clerk leaves the visit for the header, or closes the screen:
// the document's change and the rows written before are committed, the
// refused row is not, and nothing of the program stays open. The same row
// typed again, the cause gone, is stored.
TEST_P(SiblingLevels, ARowRefusedAtAnyLevelBelowTheHeaderIsUndoneAloneAndTheVisitEndsAsItIsLeft)
{
    using zeptest::Refusal;
    const bool server = GetParam() == Engine::Postgres;
    enum class Cause { Duplicate, MissingParent, Held };
    enum class Leave { ToTheHeader, TheScreen };
    const struct {
        const char* what;
        int level;
        Cause cause;
        Leave leave;
        bool down = false;   // the line written as its parts are entered
    } cases[] = {
        {"a line met as a duplicate, left for the header", 2, Cause::Duplicate, Leave::ToTheHeader},
        {"a line met as a duplicate as its parts are entered, left for the header", 2, Cause::Duplicate,
         Leave::ToTheHeader, true},
        {"a line whose parent is missing as its parts are entered, the screen closed", 2, Cause::MissingParent,
         Leave::TheScreen, true},
        {"a line met as a duplicate, the screen closed", 2, Cause::Duplicate, Leave::TheScreen},
        {"a part met as a duplicate, left for the header", 3, Cause::Duplicate, Leave::ToTheHeader},
        {"a part met as a duplicate, the screen closed", 3, Cause::Duplicate, Leave::TheScreen},
        {"a line whose parent is missing, left for the header", 2, Cause::MissingParent, Leave::ToTheHeader},
        {"a part whose parent is missing, the screen closed", 3, Cause::MissingParent, Leave::TheScreen},
        {"a line held by another program, left for the header", 2, Cause::Held, Leave::ToTheHeader},
        {"a part held by another program, the screen closed", 3, Cause::Held, Leave::TheScreen},
    };
    const auto exec = [this](const QStringList& sql) { Exec(sql); };
    for (const auto& c : cases) {
        // the embedded engine tells a key as a missing parent; on it the
        // visit holds the whole database, so no other program holds a row
        if ((c.cause == Cause::MissingParent && server) || (c.cause == Cause::Held && !server))
            continue;
        SCOPED_TRACE(c.what);
        const bool held = c.cause == Cause::Held;
        Exec({u"DELETE FROM ZEP.QVTDOC2"_s, u"DELETE FROM ZEP.QVTDOC1 WHERE LINEA <> 1"_s,
              u"UPDATE ZEP.QVTDOC SET NOMBRE = 'UNO' WHERE DOCNUM = 1"_s,
              u"UPDATE ZEP.QVTDOC1 SET NOTA = 'PRIMERA' WHERE DOCNUM = 1 AND LINEA = 1"_s,
              u"INSERT INTO ZEP.QVTDOC2 (DOCNUM, LINEA, PARTE, IMPORTE) VALUES (1, 1, 1, 5)"_s});
        const QString table = c.level == 2 ? u"ZEP.QVTDOC1"_s : u"ZEP.QVTDOC2"_s;
        // document 1 renamed and its lines entered (line 1's parts for a part)
        const auto visit = [&] {
            if (!screen || !screen->isLoaded())
                OpenDocument();
            zeptest::Type(screen.get(), u"edtNombre"_s, u"uno bis"_s);
            zeptest::Press(screen.get(), screen->decl().enterButton);
            ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
            if (c.level == 3)
                gridtest::Click(screen->GridView(2), 0, 1);
        };
        // the refused row: a new line 2 or a new third part of line 1, or line 1 or its first part changed
        const auto typeTheRow = [&] {
            TransactionGridView* grid = screen->GridView(c.level);
            if (held) {
                gridtest::TypeIn(grid, 0, 1, c.level == 2 ? u"cambiada"_s : u"9"_s);
            } else if (c.down) {
                gridtest::Click(grid, grid->model()->rowCount() - 1, 0);
                gridtest::Type(u"2"_s);
                gridtest::Key(Qt::Key_Tab);
                gridtest::Type(u"segunda"_s);
                gridtest::Click(screen->GridView(3), screen->GridView(3)->model()->rowCount() - 1, 0);
            } else {
                AddRow(grid, c.level == 2 ? u"2"_s : u"3"_s, c.level == 2 ? u"segunda"_s : u"8"_s);
            }
        };
        {
            // in place before the visit takes its locks
            std::unique_ptr<Refusal> refused;
            std::unique_ptr<qv::data::DriverConnection> other;
            if (held) {
                other = Other();
                ASSERT_EQ(other->exec(c.level == 2 ? u"UPDATE ZEP.QVTDOC1 SET NOTA = NOTA WHERE DOCNUM = 1 AND LINEA = 1"_s
                                                   : u"UPDATE ZEP.QVTDOC2 SET IMPORTE = IMPORTE WHERE DOCNUM = 1 AND "
                                                     "LINEA = 1 AND PARTE = 1"_s),
                          0);
            } else {
                refused = std::make_unique<Refusal>(GetParam(), exec, table, u"INSERT"_s,
                                                    c.level == 2 ? u"NEW.LINEA = 2"_s : u"NEW.PARTE = 3"_s,
                                                    Refusal::At::Statement,
                                                    c.cause == Cause::Duplicate ? Refusal::Cause::Duplicate
                                                                                : Refusal::Cause::Key);
            }
            visit();
            ASSERT_FALSE(HasFatalFailure());
            // a row written before the refused one: a new line 3, or line 1's second part
            AddRow(screen->GridView(c.level), c.level == 2 ? u"3"_s : u"2"_s, c.level == 2 ? u"tercera"_s : u"7"_s);
            ASSERT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
            typeTheRow();
            ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
            EXPECT_EQ(screen->Level(), c.level);
            EXPECT_TRUE(screen->GridModel(c.level)->rowEdited()) << "the refused row is not there to correct";
            EXPECT_TRUE(qv::data::TransactionOpen()) << "the visit ended with its row";
            gridtest::Key(Qt::Key_Escape);   // the clerk drops it
            messages.clear();
            if (c.leave == Leave::ToTheHeader) {
                screen->Field(u"edtNombre"_s)->setFocus(Qt::MouseFocusReason);
                Pump();
                EXPECT_EQ(screen->Level(), 1);
            } else {
                screen->Unload();
                Pump();
                EXPECT_FALSE(screen->isLoaded());
            }
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
            EXPECT_FALSE(qv::data::TransactionOpen()) << "the visit stays open after the clerk left it";
            if (other)
                other->rollback();
        }
        EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 1"_s), u"uno bis"_s);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 1"_s), c.level == 2 ? u"2"_s : u"1"_s);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC2 WHERE DOCNUM = 1"_s), c.level == 2 ? u"1"_s : u"2"_s);
        EXPECT_EQ(Peek(u"SELECT NOTA FROM ZEP.QVTDOC1 WHERE DOCNUM = 1 AND LINEA = 1"_s), u"PRIMERA"_s);
        EXPECT_EQ(Peek(u"SELECT IMPORTE FROM ZEP.QVTDOC2 WHERE DOCNUM = 1 AND LINEA = 1 AND PARTE = 1"_s).toDouble(),
                  5.0);

        // the cause gone, the same row is stored with the visit
        visit();
        ASSERT_FALSE(HasFatalFailure());
        typeTheRow();
        screen->Field(u"edtNombre"_s)->setFocus(Qt::MouseFocusReason);
        Pump();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
        EXPECT_EQ(screen->Level(), 1);
        EXPECT_FALSE(qv::data::TransactionOpen());
        if (held && c.level == 2)
            EXPECT_EQ(Peek(u"SELECT NOTA FROM ZEP.QVTDOC1 WHERE DOCNUM = 1 AND LINEA = 1"_s), u"cambiada"_s);
        else if (held)
            EXPECT_EQ(Peek(u"SELECT IMPORTE FROM ZEP.QVTDOC2 WHERE DOCNUM = 1 AND PARTE = 1"_s).toDouble(), 9.0);
        else
            EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM %1 WHERE DOCNUM = 1"_s.arg(table)), u"3"_s);
        screen->Unload();
        Pump();
        screen.reset();
    }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, SiblingLevels, testing::Values(qv::data::Engine::Sqlite, qv::data::Engine::Postgres),
                         EngineName);
