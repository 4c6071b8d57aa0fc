// Two lists under one line, through a fixture screen over the test documents:
// a line's parts and its notes are sibling levels. Going from one list to the
// other passes through the line; rows of both are written as they are left
// and committed together on the return to the header; deleting the document
// takes the rows of both lists with it.
#include "ScreenDb.h"
#include "GridDriver.h"

#include "runtime/data/Cursor.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/screens/TransactionScreen.h"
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
    std::unique_ptr<Screen> screen;
};

TEST_P(SiblingLevels, BothListsOfALineAreWrittenCommittedAndDeletedTogether)
{
    screen = std::make_unique<Screen>();
    screen->QVObjDsp();
    Pump();
    zeptest::Type(screen.get(), u"edtDoc"_s, u"1"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Pump();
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

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, SiblingLevels, testing::Values(qv::data::Engine::Sqlite, qv::data::Engine::Postgres),
                         EngineName);
