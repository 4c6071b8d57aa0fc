// The engine's write path through small fixture screens over the test
// document tables: a one-level screen whose key is typed, and a document
// whose key the caller fixes with its lines below it. A confirm is taken once
// however the button is pressed; after an insert the screen waits empty for
// the next record; a record another user changed is shown as it now stands;
// a deleted document leaves a new one that keeps what is typed; the delete
// questions and the duplicate's message are the screen's own. A document's
// visit (its header written as its lines are entered, all committed as they
// are left) is its own open work: a hook's write the database refuses ends
// the visit, told once; another screen beside it neither writes into it nor
// commits it, and the program's close commits it whichever screen is in front.
#include "GridDriver.h"
#include "ScreenDb.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/data/Status.h"
#include "runtime/core/Message.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/screens/TransactionScreen.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QVScreen.h"
#include "tests/support/Refusal.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <utility>
#include <memory>

using namespace screentest;
using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace {

// What the hooks saw, and what they do while the write runs.
struct Hooked {
    QStringList writes;                          // the mode of every write begun
    std::function<void(TransactionScreen&)> during;   // run inside the write
    bool enterReached = false;                   // the key went to the focused confirm button
};
Hooked& hooked()
{
    static Hooked h;
    return h;
}

bool countWrite(TransactionScreen& s, int, const QString& mode)
{
    hooked().writes << mode;
    if (const auto during = std::exchange(hooked().during, {}))
        during(s);
    return true;
}

TransactionDecl oneLevel(bool keepKey)
{
    return TransactionDecl{
        .object = keepKey ? u"TQVWRK"_s : u"TQVWR"_s,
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
                {CursorRole::Read, u"TQVWR2"_s},     {CursorRole::Lock, u"TQVWR3"_s},
                {CursorRole::Navigate, u"TQVWR4"_s}, {CursorRole::Insert, u"TQVWR5"_s},
                {CursorRole::Update, u"TQVWR6"_s},   {CursorRole::Delete, u"TQVWR7"_s},
            },
            .lastField = 2,
        },
        .startWithoutNavigation = true,
        .navigationButtons = false,
        .deleteButton = true,
        .keepKeyAfterInsert = keepKey,
        .hooks = {.beforeWrite = countWrite,
                  .duplicateMessage = [](TransactionScreen& s, int) {
                      return u"El documento %1 ya lo guardó otro usuario"_s.arg(s.Attr(1, u"DOCNUM"_s).toInt());
                  }},
    };
}

const TransactionDecl& OneLevel()
{
    static const TransactionDecl decl = oneLevel(false);
    return decl;
}
const TransactionDecl& OneLevelKeepingItsKey()
{
    static const TransactionDecl decl = oneLevel(true);
    return decl;
}

// A document the caller names, with its notes in a grid; the header's
// question ends in its own question mark.
TransactionDecl twoLevels(bool ownQuestion)
{
    return TransactionDecl{
        .object = ownQuestion ? u"TQVWD2"_s : u"TQVWD"_s,
        .caption = u"Documento con notas"_s,
        .params = {u"DOCNUM"_s},
        .header = {
            .table = u"ZEP.QVTDOC"_s,
            .description = u"Documentos de prueba (Maestro)?"_s,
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
                {CursorRole::Read, u"TQVWD2"_s},     {CursorRole::Lock, u"TQVWD3"_s},
                {CursorRole::Navigate, u"TQVWD4"_s}, {CursorRole::Insert, u"TQVWD5"_s},
                {CursorRole::Update, u"TQVWD6"_s},   {CursorRole::Delete, u"TQVWD7"_s},
                {CursorRole::ChildKeys, u"TQVWD8"_s},
            },
            .lastField = 2,
            .deleteQuestion = ownQuestion ? u"Se borra el documento con sus notas?"_s : QString(),
        },
        .grids = {{
            .table = u"ZEP.QVTDOC1"_s,
            .columns = {
                {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true},
                {.name = u"LINEA"_s, .size = 3, .key = true, .caption = u"Línea"_s},
                {.name = u"NOTA"_s, .type = ColType::Text, .size = 20, .caption = u"Nota"_s},
            },
            .gridColumns = {
                {.column = u"LINEA"_s, .caption = u"Línea"_s, .length = 3, .edit = CellEdit::NewRowOnly, .field = 1},
                {.column = u"NOTA"_s, .caption = u"Nota"_s, .length = 20, .edit = CellEdit::Always, .field = 2},
            },
            .cursorNames = {
                {CursorRole::Read, u"TQVWD12"_s},     {CursorRole::Lock, u"TQVWD13"_s},
                {CursorRole::GridLoad, u"TQVWD14"_s}, {CursorRole::Insert, u"TQVWD15"_s},
                {CursorRole::Update, u"TQVWD16"_s},   {CursorRole::Delete, u"TQVWD17"_s},
            },
            .widget = u"ctrNotas"_s,
            .lastField = 2,
        }},
        .startWithoutNavigation = true,
        .navigationButtons = false,
        .deleteButton = true,
    };
}

const TransactionDecl& TwoLevels()
{
    static const TransactionDecl decl = twoLevels(false);
    return decl;
}
const TransactionDecl& TwoLevelsAskingTheirOwn()
{
    static const TransactionDecl decl = twoLevels(true);
    return decl;
}

// Which hook of the document writes its count of lines on the visit's work,
// and whether it tells a refusal of that write itself (false) or lets it
// pass; inside the commit also through a procedure that commits the work
// itself and tells its refused commit.
enum class LineCounter { None, InsideCommit, InsideCommitUntold, InsideCommitCommitting, BeforeLine, AfterLine };
LineCounter& lineCounter()
{
    static LineCounter c = LineCounter::None;
    return c;
}

int countLine(TransactionScreen& s)
{
    qv::data::Cursor& c =
        s.ScreenCursor(u"TQVWDC9"_s, u"UPDATE ZEP.QVTDOC SET ULTLIN = ULTLIN + 1 WHERE DOCNUM = ?"_s);
    const int st = c.SetLong(1, s.Attr(1, u"DOCNUM"_s).toInt()).Execute();
    c.SetClosable();
    return st;
}

bool countInsideCommit(TransactionScreen& s)
{
    const LineCounter how = lineCounter();
    if (how != LineCounter::InsideCommit && how != LineCounter::InsideCommitUntold
        && how != LineCounter::InsideCommitCommitting)
        return true;
    int st = countLine(s);
    if (st == 0 && how == LineCounter::InsideCommitCommitting)
        st = qv::data::CommitAll();
    if (st != 0 && how != LineCounter::InsideCommitUntold) {
        qv::ShowMessage(u"No se numeró el documento: %1."_s.arg(qv::data::RefusalCause(st)));
        return false;
    }
    return true;
}

const TransactionDecl& TwoLevelsCountingLines()
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = twoLevels(false);
        d.object = u"TQVWDC"_s;
        d.hooks = {
            .beforeWrite =
                [](TransactionScreen& s, int level, const QString&) {
                    if (level == 2 && lineCounter() == LineCounter::BeforeLine)
                        qv::data::IgnoreStatus(countLine(s), "the fixture's hook lets a refused write pass");
                    return true;
                },
            .insideCommit = countInsideCommit,
            .rowWritten =
                [](TransactionScreen& s, int level, const QString&) {
                    if (level == 2 && lineCounter() == LineCounter::AfterLine)
                        qv::data::IgnoreStatus(countLine(s), "the fixture's hook lets a refused write pass");
                },
        };
        return d;
    }();
    return decl;
}

// A line of a document with both keys typed, alone or with its parts in a
// grid. The database checks that the line's document exists only when the
// work is committed (WritePath::CheckDocumentsAtCommit): a commit it refuses.
bool checkLinesAtCommit(TransactionScreen& s, int level, const QString&)
{
    // The embedded engine is told so inside the open transaction, which a
    // write opens (the server's reference is made deferred for the test).
    if (level == 1 && qv::data::CurrentSettings().engine == qv::data::Engine::Sqlite) {
        qv::data::Cursor& open =
            s.ScreenCursor(u"TQVWL9"_s, u"UPDATE ZEP.QVTDOC1 SET NOTA = NOTA WHERE DOCNUM = -1"_s);
        EXPECT_EQ(open.Execute(), 0);
        EXPECT_EQ(qv::data::ExecImmediate(s.Conn(), u"TQVWL"_s, u"PRAGMA defer_foreign_keys = ON"_s), 0);
    }
    return true;
}

TransactionDecl lineOfDocument(bool withParts)
{
    TransactionDecl d{
        .object = withParts ? u"TQVWLP"_s : u"TQVWL"_s,
        .caption = u"Línea de documento"_s,
        .header = {
            .table = u"ZEP.QVTDOC1"_s,
            .description = u"Lineas de documentos de prueba"_s,
            .columns = {
                {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true, .caption = u"Documento"_s},
                {.name = u"LINEA"_s, .size = 3, .key = true, .caption = u"Línea"_s},
                {.name = u"NOTA"_s, .type = ColType::Text, .size = 20, .upper = true, .caption = u"Nota"_s},
            },
            .fields = {
                {.column = u"DOCNUM"_s, .widget = u"edtDoc"_s, .number = 1},
                {.column = u"LINEA"_s, .widget = u"edtLinea"_s, .number = 2},
                {.column = u"NOTA"_s, .widget = u"edtNota"_s, .number = 3},
            },
            .cursorNames = {
                {CursorRole::Read, u"TQVWL2"_s},     {CursorRole::Lock, u"TQVWL3"_s},
                {CursorRole::Navigate, u"TQVWL4"_s}, {CursorRole::Insert, u"TQVWL5"_s},
                {CursorRole::Update, u"TQVWL6"_s},   {CursorRole::Delete, u"TQVWL7"_s},
                {CursorRole::ChildKeys, u"TQVWL8"_s},
            },
            .lastField = 3,
            .keyField = 2,
        },
        .startWithoutNavigation = true,
        .navigationButtons = false,
        .hooks = {.beforeWrite = checkLinesAtCommit},
    };
    if (withParts)
        d.grids = {{
            .table = u"ZEP.QVTDOC2"_s,
            .columns = {
                {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true},
                {.name = u"LINEA"_s, .size = 3, .key = true},
                {.name = u"PARTE"_s, .size = 2, .key = true, .caption = u"Parte"_s},
                {.name = u"IMPORTE"_s, .type = ColType::Money, .size = 13, .decimals = 2, .picture = u"#,##0.00"_s},
            },
            .gridColumns = {
                {.column = u"PARTE"_s, .caption = u"Parte"_s, .length = 2, .edit = CellEdit::NewRowOnly, .field = 1},
                {.column = u"IMPORTE"_s, .caption = u"Importe"_s, .length = 15, .edit = CellEdit::Always, .field = 2},
            },
            .cursorNames = {
                {CursorRole::Read, u"TQVWLP12"_s},     {CursorRole::Lock, u"TQVWLP13"_s},
                {CursorRole::GridLoad, u"TQVWLP14"_s}, {CursorRole::Insert, u"TQVWLP15"_s},
                {CursorRole::Update, u"TQVWLP16"_s},   {CursorRole::Delete, u"TQVWLP17"_s},
            },
            .widget = u"ctrPartes"_s,
            .lastField = 2,
        }};
    return d;
}

const TransactionDecl& LineAlone()
{
    static const TransactionDecl decl = lineOfDocument(false);
    return decl;
}
const TransactionDecl& LineWithParts()
{
    static const TransactionDecl decl = lineOfDocument(true);
    return decl;
}

class NamedDocument : public TransactionScreen {
public:
    explicit NamedDocument(const TransactionDecl& decl) : TransactionScreen(decl) { bindParam(u"DOCNUM"_s, &doc); }
    short doc = 4;
};

class WritePath : public ScreenDbTest {
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        hooked() = {};
        Exec({u"DELETE FROM ZEP.QVTDOC2"_s, u"DELETE FROM ZEP.QVTDOC1"_s, u"DELETE FROM ZEP.QVTDOC"_s,
              u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) VALUES (4, 'CUARTO', 0, "
              "'0001-01-01 00:00:00', 0)"_s,
              u"INSERT INTO ZEP.QVTDOC1 (DOCNUM, LINEA, NOTA) VALUES (4, 1, 'PRIMERA')"_s});
    }
    void TearDown() override
    {
        if (screen && screen->isLoaded())
            screen->Unload();
        Pump();
        screen.reset();
        hooked() = {};
        ScreenDbTest::TearDown();
    }
    void Open(const TransactionDecl& decl)
    {
        screen = decl.hasGrid() && !decl.params.isEmpty() ? std::make_unique<NamedDocument>(decl)
                                                          : std::make_unique<TransactionScreen>(decl);
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        screen->QVObjDsp();
        Pump();
    }
    // Types into the field and leaves it with Enter, as the clerk does.
    void Enter(const QString& field, const QString& text)
    {
        zeptest::Type(screen.get(), field, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Pump();
    }
    QPushButton* Confirm() { return screen->Button(screen->decl().enterButton); }
    QString Shown(const QString& field) { return screen->Field(field)->text(); }
    // Document 4's name changed, its lines entered (a click on the new line)
    // and a note written there: the document's work is open.
    void VisitWithANote()
    {
        QLineEdit* name = screen->Field(u"edtNombre"_s);
        name->setFocus(Qt::MouseFocusReason);
        name->selectAll();
        QTest::keyClicks(name, u"cuarto bis"_s);
        const int row = screen->GridModel(2)->rowCount() - 1;
        zeptest::ClickCell(screen->GridView(2), screen->GridModel(2)->index(row, 0));
        Pump();
        ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
        gridtest::TypeIn(screen->GridView(2), row, 0, u"2"_s);
        gridtest::TypeIn(screen->GridView(2), row, 1, u"segunda"_s, Qt::Key_Return);
    }
    // Back to the header: the lines are left.
    void LeaveTheLines()
    {
        screen->Field(u"edtNombre"_s)->setFocus(Qt::MouseFocusReason);
        Pump();
    }
    // Document 4 as stored: its name, its count of lines and its lines.
    QString StoredDocument()
    {
        return Peek(u"SELECT RTRIM(NOMBRE) || '/' || ULTLIN || '/' || (SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM "
                    "= 4) FROM ZEP.QVTDOC WHERE DOCNUM = 4"_s);
    }
    std::unique_ptr<TransactionScreen> screen;
};

// A double click on the confirm button, or Enter pressed on it while its
// confirm runs, writes the record once: the second press starts nothing.
TEST_P(WritePath, ConfirmIsTakenOncePerClick)
{
    struct Case {
        const char* how;
        int doc;
        std::function<void(QPushButton*)> press;
    } cases[] = {
        {"double click", 20, [](QPushButton* confirm) { zeptest::DoubleClick(confirm); }},
        {"Enter while the confirm runs", 21,
         [](QPushButton* confirm) {
             hooked().during = [](TransactionScreen& s) {
                 QPushButton* b = s.Button(s.decl().enterButton);
                 hooked().enterReached = b->hasFocus();
                 QTest::keyClick(b, Qt::Key_Return);
             };
             QTest::mouseClick(confirm, Qt::LeftButton);
             // a press that got through would end its pressed look by clicking
             ASSERT_TRUE(QTest::qWaitFor([confirm] { return !confirm->isDown(); }, 2000));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Open(OneLevel());
        hooked().writes.clear();
        messages.clear();
        Enter(u"edtDoc"_s, QString::number(c.doc));
        zeptest::Type(screen.get(), u"edtNombre"_s, u"nuevo"_s);
        c.press(Confirm());
        Pump();
        EXPECT_EQ(hooked().writes, QStringList{u"INS"_s});
        EXPECT_TRUE(c.doc == 20 || hooked().enterReached);
        EXPECT_EQ(messages, QStringList());
        EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = %1"_s.arg(c.doc)).trimmed(), u"NUEVO"_s);
        EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
        screen->Unload();
        Pump();
    }
}

// After a confirmed insert the screen is empty and in "INS", its key too
// (a screen declared so keeps the key); the next record typed is a new one.
TEST_P(WritePath, InsertLeavesTheScreenEmptyForTheNextRecord)
{
    Open(OneLevel());
    Enter(u"edtDoc"_s, u"30"_s);
    zeptest::Type(screen.get(), u"edtNombre"_s, u"treinta"_s);
    zeptest::Press(screen.get(), u"Btn_enter1"_s);
    EXPECT_NE(Shown(u"edtDoc"_s), u"30"_s);
    EXPECT_EQ(Shown(u"edtNombre"_s), QString());
    EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
    EXPECT_EQ(screen->Attr(1, u"DOCNUM"_s).toInt(), 0);
    Enter(u"edtDoc"_s, u"31"_s);
    EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
    zeptest::Type(screen.get(), u"edtNombre"_s, u"treinta y uno"_s);
    zeptest::Press(screen.get(), u"Btn_enter1"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC WHERE DOCNUM IN (30, 31)"_s), u"2"_s);
    EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 30"_s).trimmed(), u"TREINTA"_s);
    screen->Unload();
    Pump();

    Open(OneLevelKeepingItsKey());
    Enter(u"edtDoc"_s, u"32"_s);
    zeptest::Type(screen.get(), u"edtNombre"_s, u"treinta y dos"_s);
    zeptest::Press(screen.get(), u"Btn_enter1"_s);
    EXPECT_EQ(screen->Attr(1, u"DOCNUM"_s).toInt(), 32);
    EXPECT_EQ(Shown(u"edtNombre"_s), QString());
    EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
}

// A save reached without leaving the box typed writes what the box shows:
// the confirm clicked while the window does not have the keyboard (the click
// moves the keyboard to the button without a word), or the confirm command
// from the tool bar with the keyboard still in the box.
TEST_P(WritePath, TheSaveWritesWhatTheBoxShowsWhenTheBoxWasNeverLeft)
{
    struct Case {
        const char* how;
        const char* typed;
        std::function<void(TransactionScreen&)> save;
    } cases[] = {
        {"the confirm of a window without the keyboard", "nuevo",
         [](TransactionScreen& s) {
             zeptest::TurnToAnotherProgram();
             zeptest::PressInactive(s.Button(s.decl().enterButton));
             zeptest::BackFromAnotherProgram(&s);
         }},
        {"the confirm command", "otro", [](TransactionScreen& s) { s.QVMoveMnu(7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Open(OneLevel());
        Enter(u"edtDoc"_s, u"4"_s);
        ASSERT_EQ(screen->HeaderMode(), u"UPD"_s);
        QLineEdit* name = screen->Field(u"edtNombre"_s);
        QTest::mouseClick(name, Qt::LeftButton);
        Pump();
        ASSERT_TRUE(name->hasFocus());
        name->selectAll();
        QTest::keyClicks(name, QString::fromLatin1(c.typed));
        c.save(*screen);
        Pump();
        EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 4"_s).trimmed(),
                  QString::fromLatin1(c.typed).toUpper());
        screen->Unload();
        Pump();
    }
}

// The confirm ends while the window does not have the keyboard (a wait
// window over it, hidden as the record is written): the new record's key box
// gets the keyboard without a word, and the clerk's first key, given before
// the window has the keyboard back, replaces its text as the box's entry
// selects it; the window's own focus-in afterwards selects nothing again.
TEST_P(WritePath, TheNewRecordsFirstKeyBeforeTheWindowHasTheKeyboardReplacesItsText)
{
    Open(OneLevel());
    Enter(u"edtDoc"_s, u"33"_s);
    zeptest::Type(screen.get(), u"edtNombre"_s, u"treinta y tres"_s);
    zeptest::TurnToAnotherProgram();
    zeptest::PressInactive(Confirm());
    ASSERT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC WHERE DOCNUM = 33"_s), u"1"_s) << messages.join(u" | "_s).toStdString();
    QLineEdit* key = screen->Field(u"edtDoc"_s);
    ASSERT_EQ(screen->focusWidget(), key) << "the new record's key box is not the window's keyboard";
    const QString blank = key->text();
    ASSERT_FALSE(blank.isEmpty()) << "the new record's key box shows nothing to replace";
    QTest::keyClicks(key, u"57"_s);
    EXPECT_EQ(key->text(), u"57"_s) << "typed beside " << blank.toStdString();
    zeptest::BackFromAnotherProgram(screen.get());
    Pump();
    QTest::keyClicks(key, u"1"_s);
    EXPECT_EQ(key->text(), u"571"_s);
}

// Another user changes or deletes the record between its read and the
// confirm: the message is shown over the record as it now stands (or a new
// blank one), and the next confirm works on that.
TEST_P(WritePath, ChangedRecordIsShownAsItNowStands)
{
    Open(OneLevel());
    Enter(u"edtDoc"_s, u"4"_s);
    EXPECT_EQ(screen->HeaderMode(), u"UPD"_s);
    zeptest::Type(screen.get(), u"edtNombre"_s, u"mio"_s);
    Exec({u"UPDATE ZEP.QVTDOC SET NOMBRE = 'DEL OTRO' WHERE DOCNUM = 4"_s});
    messages.clear();
    zeptest::Press(screen.get(), u"Btn_enter1"_s);
    EXPECT_EQ(messages, QStringList{u"QVTDOC fue modificada."_s});
    EXPECT_EQ(Shown(u"edtNombre"_s), u"DEL OTRO"_s);
    EXPECT_EQ(screen->HeaderMode(), u"UPD"_s);
    zeptest::Type(screen.get(), u"edtNombre"_s, u"al final"_s);
    zeptest::Press(screen.get(), u"Btn_enter1"_s);
    EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 4"_s).trimmed(), u"AL FINAL"_s);

    // Gone: a new record under the same key, its fields blank.
    zeptest::Type(screen.get(), u"edtNombre"_s, u"otra vez"_s);
    Exec({u"DELETE FROM ZEP.QVTDOC1"_s, u"DELETE FROM ZEP.QVTDOC WHERE DOCNUM = 4"_s});
    messages.clear();
    zeptest::Press(screen.get(), u"Btn_enter1"_s);
    EXPECT_EQ(messages, QStringList{u"QVTDOC fue modificada."_s});
    EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
    EXPECT_EQ(Shown(u"edtNombre"_s), QString());
    zeptest::Type(screen.get(), u"edtNombre"_s, u"de nuevo"_s);
    zeptest::Press(screen.get(), u"Btn_enter1"_s);
    EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 4"_s).trimmed(), u"DE NUEVO"_s);
}

// Another user stores the key between its check and the confirm: the
// screen's own message names who holds it.
TEST_P(WritePath, DuplicateInsertIsToldInTheScreensWords)
{
    Open(OneLevel());
    Enter(u"edtDoc"_s, u"40"_s);
    zeptest::Type(screen.get(), u"edtNombre"_s, u"cuarenta"_s);
    Exec({u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) VALUES (40, 'AJENO', 0, "
          "'0001-01-01 00:00:00', 0)"_s});
    messages.clear();
    zeptest::Press(screen.get(), u"Btn_enter1"_s);
    EXPECT_EQ(messages, QStringList{u"El documento 40 ya lo guardó otro usuario"_s});
    EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 40"_s).trimmed(), u"AJENO"_s);
}

// A write the database refuses (a duplicate of something other than the
// record's key, a check, a record another program holds) leaves what was
// typed in its fields, and the clerk passing through the key again before
// the next confirm keeps it: that confirm writes what was typed, for a new
// record as for a stored one, instead of emptying it or writing the stored
// values back as if saved. A key the clerk changes is read as always.
TEST_P(WritePath, ARefusedWriteKeepsWhatWasTypedForTheNextConfirmOfItsKey)
{
    using zeptest::Refusal;
    const struct {
        const char* what;
        int doc;
        QString event;   // refused by the database; "" for a record another program holds
        Refusal::Cause cause;
        QString told;
    } cases[] = {
        {"a new record, a duplicate", 50, u"INSERT"_s, Refusal::Cause::Duplicate,
         u"El documento 50 ya lo guardó otro usuario"_s},
        {"a new record, a check", 51, u"INSERT"_s, Refusal::Cause::Check, u"No se guardó el registro: "_s},
        {"a stored record, a check", 4, u"UPDATE"_s, Refusal::Cause::Check, u"No se guardó el registro: "_s},
        {"a stored record held by another program", 4, QString(), Refusal::Cause::Check,
         u"Registroreservado por otro"_s},
    };
    const auto exec = [this](const QStringList& sql) { Exec(sql); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({u"DELETE FROM ZEP.QVTDOC WHERE DOCNUM IN (50, 51)"_s,
              u"UPDATE ZEP.QVTDOC SET NOMBRE = 'CUARTO' WHERE DOCNUM = 4"_s});
        Open(OneLevel());
        Enter(u"edtDoc"_s, QString::number(c.doc));
        ASSERT_EQ(screen->HeaderMode(), c.doc == 4 ? u"UPD"_s : u"INS"_s);
        zeptest::Type(screen.get(), u"edtNombre"_s, u"tecleado"_s);
        {
            std::unique_ptr<Refusal> refused;
            std::unique_ptr<qv::data::DriverConnection> holder;
            if (c.event.isEmpty()) {
                holder = OtherProgram();
                ASSERT_EQ(holder->exec(u"UPDATE ZEP.QVTDOC SET NOMBRE = NOMBRE WHERE DOCNUM = 4"_s), 0);
            } else {
                refused = std::make_unique<Refusal>(GetParam(), exec, u"ZEP.QVTDOC"_s, c.event, QString(),
                                                    Refusal::At::Statement, c.cause);
            }
            messages.clear();
            zeptest::Press(screen.get(), u"Btn_enter1"_s);
            ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
            EXPECT_TRUE(messages.first().startsWith(c.told)) << messages.first().toStdString();
            EXPECT_EQ(Shown(u"edtNombre"_s), u"TECLEADO"_s);
            if (holder)
                holder->rollback();
        }
        // through the key again, then the confirm: what was typed is written
        screen->Field(u"edtDoc"_s)->setFocus(Qt::MouseFocusReason);
        Pump();
        messages.clear();
        zeptest::Press(screen.get(), u"Btn_enter1"_s);
        EXPECT_EQ(messages, QStringList());
        EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = %1"_s.arg(c.doc)).trimmed(), u"TECLEADO"_s);
        screen->Unload();
        Pump();
    }

    // After the refusal another key is another record, read as always.
    Exec({u"DELETE FROM ZEP.QVTDOC WHERE DOCNUM = 50"_s,
          u"UPDATE ZEP.QVTDOC SET NOMBRE = 'CUARTO' WHERE DOCNUM = 4"_s});
    Open(OneLevel());
    Enter(u"edtDoc"_s, u"50"_s);
    zeptest::Type(screen.get(), u"edtNombre"_s, u"tecleado"_s);
    {
        const Refusal refused(GetParam(), exec, u"ZEP.QVTDOC"_s, u"INSERT"_s, QString(), Refusal::At::Statement,
                              Refusal::Cause::Duplicate);
        zeptest::Press(screen.get(), u"Btn_enter1"_s);
    }
    ASSERT_EQ(Shown(u"edtNombre"_s), u"TECLEADO"_s);
    Enter(u"edtDoc"_s, u"4"_s);
    EXPECT_EQ(screen->HeaderMode(), u"UPD"_s);
    EXPECT_EQ(Shown(u"edtNombre"_s), u"CUARTO"_s);
    Enter(u"edtDoc"_s, u"50"_s);
    EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
    EXPECT_EQ(Shown(u"edtNombre"_s), QString());

    // What was typed over a stored record is not written over another
    // user's change made after the refusal: the record is shown as it stands.
    Enter(u"edtDoc"_s, u"4"_s);
    zeptest::Type(screen.get(), u"edtNombre"_s, u"tecleado"_s);
    {
        const Refusal refused(GetParam(), exec, u"ZEP.QVTDOC"_s, u"UPDATE"_s, QString(), Refusal::At::Statement,
                              Refusal::Cause::Check);
        zeptest::Press(screen.get(), u"Btn_enter1"_s);
    }
    Exec({u"UPDATE ZEP.QVTDOC SET NOMBRE = 'DEL OTRO' WHERE DOCNUM = 4"_s});
    screen->Field(u"edtDoc"_s)->setFocus(Qt::MouseFocusReason);
    Pump();
    messages.clear();
    zeptest::Press(screen.get(), u"Btn_enter1"_s);
    EXPECT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(Shown(u"edtNombre"_s), u"DEL OTRO"_s);
    EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 4"_s).trimmed(), u"DEL OTRO"_s);
}

// The document's delete asks its question with one question mark (or the
// question the screen declares); Yes deletes it with its notes, and the
// screen then offers a new document under the same key in "INS" that keeps
// the name typed for it.
TEST_P(WritePath, DeletedDocumentLeavesANewOneThatKeepsWhatIsTyped)
{
    struct Case {
        const TransactionDecl* decl;
        QString question;
    } cases[] = {
        {&TwoLevels(), u"Eliminar toda la información enDocumentos de prueba (Maestro)?"_s},
        {&TwoLevelsAskingTheirOwn(), u"Se borra el documento con sus notas?"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        Exec({u"DELETE FROM ZEP.QVTDOC1"_s, u"DELETE FROM ZEP.QVTDOC"_s,
              u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) VALUES (4, 'CUARTO', 0, "
              "'0001-01-01 00:00:00', 0)"_s,
              u"INSERT INTO ZEP.QVTDOC1 (DOCNUM, LINEA, NOTA) VALUES (4, 1, 'PRIMERA')"_s});
        Open(*c.decl);
        screen->Field(u"edtNombre"_s)->setFocus(Qt::TabFocusReason);
        Pump();
        EXPECT_EQ(Shown(u"edtNombre"_s), u"CUARTO"_s);
        EXPECT_EQ(screen->HeaderMode(), u"UPD"_s);
        messages.clear();
        zeptest::Press(screen.get(), u"Btn_delete"_s);
        EXPECT_EQ(messages, QStringList{c.question});
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC WHERE DOCNUM = 4"_s), u"0"_s);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 4"_s), u"0"_s);
        EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
        EXPECT_EQ(Shown(u"edtNombre"_s), QString());

        QLineEdit* name = screen->Field(u"edtNombre"_s);
        name->setFocus(Qt::MouseFocusReason);
        name->selectAll();
        QTest::keyClicks(name, u"nuevo"_s);
        zeptest::ClickCell(screen->GridView(2), screen->GridModel(2)->index(0, 1));
        Pump();
        EXPECT_EQ(screen->Level(), 2);
        screen->Unload();
        Pump();
        EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 4"_s).trimmed(), u"NUEVO"_s);
    }
}

// A commit the database refuses saves nothing and says so: no "Done", and
// the screen keeps what the clerk typed, in its mode, so that a confirm once
// the cause is gone saves it. A record with its parts comes back on the
// header as typed, its parts as the database holds them (none), to be
// captured again. Nothing of the refused work is left holding the database:
// another program writes at once.
TEST_P(WritePath, ARefusedCommitSavesNothingAndKeepsWhatWasTyped)
{
    const bool server = GetParam() == Engine::Postgres;
    const auto deferred = [&](bool on) {
        if (server)
            Exec({on ? u"ALTER TABLE ZEP.QVTDOC1 ALTER CONSTRAINT QVTDOC1_FK1 DEFERRABLE INITIALLY DEFERRED"_s
                     : u"ALTER TABLE ZEP.QVTDOC1 ALTER CONSTRAINT QVTDOC1_FK1 NOT DEFERRABLE"_s});
    };
    deferred(true);
    const struct Back {
        std::function<void()> back;
        ~Back() { back(); }
    } back{[&] { deferred(false); }};
    struct Case {
        const char* what;
        const TransactionDecl* decl;
        int line;
        QString told;
    } cases[] = {
        {"a line alone", &LineAlone(), 5, u"No se guardó el registro: la base de datos no lo aceptó ("_s},
        {"a line with its parts", &LineWithParts(), 6,
         u"No se guardaron el registro ni sus renglones: la base de datos no lo aceptó ("_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool parts = c.decl->hasGrid();
        Exec({u"DELETE FROM ZEP.QVTDOC2 WHERE DOCNUM = 77"_s, u"DELETE FROM ZEP.QVTDOC1 WHERE DOCNUM = 77"_s,
              u"DELETE FROM ZEP.QVTDOC WHERE DOCNUM = 77"_s});
        Open(*c.decl);
        Enter(u"edtDoc"_s, u"77"_s);
        Enter(u"edtLinea"_s, QString::number(c.line));
        ASSERT_EQ(screen->HeaderMode(), u"INS"_s);
        zeptest::Type(screen.get(), u"edtNota"_s, u"pendiente"_s);
        // the record confirmed; with its parts, one typed and the parts left
        // for the header, which commits their work
        const auto confirm = [&] {
            zeptest::Press(screen.get(), u"Btn_enter1"_s);
            if (!parts)
                return;
            ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
            gridtest::TypeIn(screen->GridView(2), 0, 0, u"1"_s);
            gridtest::TypeIn(screen->GridView(2), 0, 1, u"10"_s, Qt::Key_Return);
            ASSERT_EQ(screen->GridTable(2)->rowCount(), 1) << messages.join(u" | "_s).toStdString();
            frame->SetPanel(2, QString());
            screen->Field(u"edtNota"_s)->setFocus(Qt::MouseFocusReason);
            Pump();
        };
        messages.clear();
        frame->SetPanel(2, QString());
        confirm();
        ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
        EXPECT_TRUE(messages.first().startsWith(c.told)) << messages.first().toStdString();
        EXPECT_NE(frame->Panel(2), u"Done"_s);
        EXPECT_EQ(screen->Level(), 1);
        EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
        EXPECT_EQ(Shown(u"edtLinea"_s), QString::number(c.line));
        EXPECT_EQ(Shown(u"edtNota"_s), u"PENDIENTE"_s);
        if (parts)
            EXPECT_EQ(screen->GridTable(2)->rowCount(), 0);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 77"_s), u"0"_s);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC2 WHERE DOCNUM = 77"_s), u"0"_s);
        // the document comes: the line is saved by the next confirm, and only it
        Exec({u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) VALUES (77, 'SETENTA Y SIETE', 0, "
              "'0001-01-01 00:00:00', 0)"_s});
        messages.clear();
        confirm();
        EXPECT_EQ(messages, QStringList());
        if (!parts)   // a record left for its parts is done by its last part
            EXPECT_EQ(frame->Panel(2), u"Done"_s);
        EXPECT_EQ(Peek(u"SELECT NOTA FROM ZEP.QVTDOC1 WHERE DOCNUM = 77 AND LINEA = %1"_s.arg(c.line)).trimmed(),
                  u"PENDIENTE"_s);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 77"_s), u"1"_s);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC2 WHERE DOCNUM = 77"_s), parts ? u"1"_s : u"0"_s);
        screen->Unload();
        Pump();
    }
}

// A write the database refuses for the work itself (a check, a not-null, a
// key, a trigger's refusal, a deadlock, a serialization failure) is told in
// the clerk's words, the program going on, and what was typed stays, as
// after a refused commit: a record alone stays in its mode to be confirmed
// again; a part refused below the header takes the header's write with it
// (the data layer gave the whole work up), so the record comes back on the
// header as typed, its parts as stored, to be captured again. Once the
// cause is gone the same presses save it.
TEST_P(WritePath, AWriteTheDatabaseRefusesSavesNothingAndKeepsWhatWasTyped)
{
    using zeptest::Refusal;
    struct Case {
        const char* what;
        const TransactionDecl* decl;
        int line;
        QString table;   // whose insert is refused
        QString told;
    } cases[] = {
        {"a line alone", &LineAlone(), 5, u"ZEP.QVTDOC1"_s, u"No se guardó el registro: "_s},
        {"a line with its parts", &LineWithParts(), 6, u"ZEP.QVTDOC2"_s,
         u"No se guardaron el registro ni sus renglones: "_s},
    };
    Exec({u"DELETE FROM ZEP.QVTDOC2 WHERE DOCNUM = 77"_s, u"DELETE FROM ZEP.QVTDOC1 WHERE DOCNUM = 77"_s,
          u"DELETE FROM ZEP.QVTDOC WHERE DOCNUM = 77"_s,
          u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) VALUES (77, 'SETENTA Y SIETE', 0, "
          "'0001-01-01 00:00:00', 0)"_s});
    for (const Case& c : cases)
        for (const Refusal::Cause cause : Refusal::Causes(GetParam(), Refusal::At::Statement)) {
            // a duplicate is the screen's own "Ya existe el registro"; a key
            // the embedded engine tells as a missing parent, the part alone
            if (cause == Refusal::Cause::Duplicate || (cause == Refusal::Cause::Key && GetParam() == Engine::Sqlite))
                continue;
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(Refusal::Name(cause));
            const bool parts = c.decl->hasGrid();
            Open(*c.decl);
            Enter(u"edtDoc"_s, u"77"_s);
            Enter(u"edtLinea"_s, QString::number(c.line));
            ASSERT_EQ(screen->HeaderMode(), u"INS"_s);
            zeptest::Type(screen.get(), u"edtNota"_s, u"pendiente"_s);
            const auto confirm = [&] {
                zeptest::Press(screen.get(), u"Btn_enter1"_s);
                if (!parts)
                    return;
                ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
                frame->SetPanel(2, QString());   // the header's write, for the part's to follow
                gridtest::TypeIn(screen->GridView(2), 0, 0, u"1"_s);
                gridtest::TypeIn(screen->GridView(2), 0, 1, u"10"_s, Qt::Key_Return);
                if (screen->Level() != 2)
                    return;   // the part's refusal left the lines
                ASSERT_EQ(screen->GridTable(2)->rowCount(), 1) << messages.join(u" | "_s).toStdString();
                screen->Field(u"edtNota"_s)->setFocus(Qt::MouseFocusReason);
                Pump();
            };
            {
                Refusal refused(GetParam(), [this](const QStringList& sql) { Exec(sql); }, c.table, u"INSERT"_s,
                                QString(), Refusal::At::Statement, cause);
                messages.clear();
                frame->SetPanel(2, QString());
                confirm();
                EXPECT_TRUE(qvcsgral_MOD::LibraryReady) << "the refusal ended the program";
                ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
                EXPECT_TRUE(messages.first().startsWith(c.told + Refusal::Told(GetParam(), Refusal::At::Statement, cause)))
                    << messages.first().toStdString();
                EXPECT_NE(frame->Panel(2), u"Done"_s);
                EXPECT_EQ(screen->Level(), 1);
                EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
                EXPECT_EQ(Shown(u"edtLinea"_s), QString::number(c.line));
                EXPECT_EQ(Shown(u"edtNota"_s), u"PENDIENTE"_s);
                if (parts)
                    EXPECT_EQ(screen->GridTable(2)->rowCount(), 0);
                EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 77"_s), u"0"_s);
                EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC2 WHERE DOCNUM = 77"_s), u"0"_s);
            }
            messages.clear();
            confirm();
            EXPECT_EQ(messages, QStringList());
            if (parts) {
                frame->SetPanel(2, QString());
                screen->Field(u"edtNota"_s)->setFocus(Qt::MouseFocusReason);
                Pump();
            }
            EXPECT_EQ(Peek(u"SELECT NOTA FROM ZEP.QVTDOC1 WHERE DOCNUM = 77 AND LINEA = %1"_s.arg(c.line)).trimmed(),
                      u"PENDIENTE"_s);
            EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC2 WHERE DOCNUM = 77"_s), parts ? u"1"_s : u"0"_s);
            screen->Unload();
            Pump();
            Exec({u"DELETE FROM ZEP.QVTDOC2 WHERE DOCNUM = 77"_s, u"DELETE FROM ZEP.QVTDOC1 WHERE DOCNUM = 77"_s});
        }
}

// A write of a hook the database refuses gives the visit's whole work up
// (inside the commit, before or after a line's write; told by the hook, or
// let pass), and so does the commit of a procedure the hook inside the
// commit calls: the visit ends there, told once, the header back as typed,
// nothing stored or left open. The same presses afterwards store the
// document whole.
TEST_P(WritePath, AHooksRefusedWriteEndsTheVisitToldOnceAndTheNextVisitIsStoredWhole)
{
    using zeptest::Refusal;
    const QString cause = Refusal::Told(GetParam(), Refusal::At::Statement, Refusal::Cause::Raise);
    const QString lost = u"No se guardaron el registro ni sus renglones: "_s + cause;
    const struct {
        const char* what;
        LineCounter counter;
        QString told;   // the start of the one message
        Refusal::At at = Refusal::At::Statement;
    } cases[] = {
        {"inside the commit, told by the hook", LineCounter::InsideCommit, u"No se numeró el documento: "_s + cause},
        {"inside the commit, let pass by the hook", LineCounter::InsideCommitUntold, lost},
        {"inside the commit, the commit of a procedure the hook calls", LineCounter::InsideCommitCommitting,
         u"No se numeró el documento: "_s + Refusal::Told(GetParam(), Refusal::At::Commit, Refusal::Cause::Key),
         Refusal::At::Commit},
        {"before a line's write", LineCounter::BeforeLine, lost},
        {"after a line's write", LineCounter::AfterLine, lost},
    };
    struct Reset {
        ~Reset() { lineCounter() = LineCounter::None; }
    } reset;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({u"DELETE FROM ZEP.QVTDOC1 WHERE DOCNUM = 4 AND LINEA = 2"_s,
              u"UPDATE ZEP.QVTDOC SET NOMBRE = 'CUARTO', ULTLIN = 0 WHERE DOCNUM = 4"_s});
        lineCounter() = c.counter;
        messages.clear();
        Open(TwoLevelsCountingLines());
        {
            const Refusal refused(GetParam(), [this](const QStringList& sql) { Exec(sql); }, u"ZEP.QVTDOC"_s,
                                  u"UPDATE"_s, u"NEW.ULTLIN <> OLD.ULTLIN"_s, c.at,
                                  c.at == Refusal::At::Commit ? Refusal::Cause::Key : Refusal::Cause::Raise);
            VisitWithANote();
            if (screen->Level() == 2)
                LeaveTheLines();
            EXPECT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
            EXPECT_TRUE(!messages.isEmpty() && messages.first().startsWith(c.told))
                << messages.join(u" | "_s).toStdString();
            EXPECT_EQ(screen->Level(), 1) << "the lines stay open over work that is gone";
            EXPECT_EQ(Shown(u"edtNombre"_s), u"CUARTO BIS"_s);
            EXPECT_FALSE(qv::data::TransactionOpen());
            EXPECT_EQ(StoredDocument(), u"CUARTO/0/1"_s);
        }
        messages.clear();
        VisitWithANote();
        LeaveTheLines();
        EXPECT_EQ(messages, QStringList());
        EXPECT_EQ(StoredDocument(), u"CUARTO BIS/1/2"_s);
        screen->Unload();
        Pump();
    }
}

// Another screen open beside the document's visit works beside it: on the
// server its saves (a new record, a stored one taken and changed) are
// written and committed in its own work, the visit left open and whole; on
// the embedded engine, whose one writer the visit is, each is told at
// once, naming the document's window, what was typed kept. Its close commits nothing
// of the visit. The program's close while it is in front commits the visit
// as the document closes.
TEST_P(WritePath, AnotherScreenBesideAVisitWorksBesideItAndNeverCommitsIt)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    Exec({u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) VALUES (9, 'NOVENO', 0, "
          "'0001-01-01 00:00:00', 0)"_s});
    Open(TwoLevels());
    VisitWithANote();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    TransactionScreen card(OneLevel());
    card.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    card.QVObjDsp();
    Pump();
    ASSERT_EQ(frame->ActiveScreen(), &card);
    const QString held = u"la ventana \"Documento con notas\" de este programa lo tiene: termínela o salga de ella"_s;
    zeptest::Type(&card, u"edtDoc"_s, u"8"_s);
    QTest::keyClick(card.Field(u"edtDoc"_s), Qt::Key_Return);
    Pump();
    zeptest::Type(&card, u"edtNombre"_s, u"octavo"_s);
    zeptest::Press(&card, card.decl().enterButton);
    EXPECT_EQ(messages, server ? QStringList() : QStringList{u"No se guardó el registro: "_s + held + u". Intente de nuevo."_s});
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC WHERE DOCNUM = 8"_s), server ? u"1"_s : u"0"_s);
    if (!server) EXPECT_EQ(card.Field(u"edtNombre"_s)->text().trimmed(), u"OCTAVO"_s) << "what was typed was lost";
    EXPECT_EQ(StoredDocument(), u"CUARTO/0/1"_s) << "the visit was committed by the other screen";
    zeptest::Type(&card, u"edtDoc"_s, u"9"_s);
    QTest::keyClick(card.Field(u"edtDoc"_s), Qt::Key_Return);
    Pump();
    ASSERT_EQ(card.HeaderMode(), u"UPD"_s);
    zeptest::Type(&card, u"edtNombre"_s, u"noveno bis"_s);
    messages.clear();
    zeptest::Press(&card, card.decl().enterButton);
    EXPECT_EQ(messages, server ? QStringList()
                               : QStringList{u"No se pudo leer el registro: "_s + held +
                                             u"; no se guardó nada. Intente de nuevo."_s});
    EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 9"_s).trimmed(),
              server ? u"NOVENO BIS"_s : u"NOVENO"_s);
    card.Unload();
    Pump();
    EXPECT_EQ(StoredDocument(), u"CUARTO/0/1"_s);
    EXPECT_EQ(screen->Level(), 2);

    card.QVObjDsp();
    Pump();
    ASSERT_EQ(frame->ActiveScreen(), &card);
    messages.clear();
    frame->close();
    Pump();
    EXPECT_EQ(messages, QStringList());
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_EQ(StoredDocument(), u"CUARTO BIS/0/2"_s);
}

// A window that writes and closes with its work open (a procedure's screen
// that leaves the commit to the next one): its close commits nothing (a
// list's or a panel's leaves no level), so its work ends with it rolled
// back, and the next screen's save goes, on both engines (nothing of the
// closed window holds a row or the embedded write lock, and nothing names
// it).
class WritesAndCloses : public qv::QVScreen {
public:
    WritesAndCloses() : QVScreen(u"WQVESCRIBE"_s)
    {
        setEntryKind(EntryKind::NonWaiting);
        setCaption(u"Escribe y cierra"_s);
        auto* write = new QPushButton(u"Escribir"_s, this);
        write->setObjectName(u"btnEscribir"_s);
        qv::GuardPresses(write, this, [this] {
            written = qv::data::Cursor::Declare(-1, u"QWC0001"_s, u"WQVESCRIBE"_s,
                                                u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) "
                                                "VALUES (55, 'DEJADO', 0, '0001-01-01 00:00:00', 0)"_s)
                          .Execute();
            Unload();
        });
    }
    int written = -1;
};

TEST_P(WritePath, AScreenClosedWithItsWorkOpenLeavesNothingOfItAndTheNextSaveGoes)
{
    WritesAndCloses writer;
    writer.QVObjDsp();
    Pump();
    zeptest::Press(&writer, u"btnEscribir"_s);
    Pump();
    ASSERT_EQ(writer.written, 0);
    EXPECT_FALSE(writer.isLoaded());
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC WHERE DOCNUM = 55"_s), u"0"_s);
    messages.clear();
    TransactionScreen card(OneLevel());
    card.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    card.QVObjDsp();
    Pump();
    zeptest::Type(&card, u"edtDoc"_s, u"8"_s);
    QTest::keyClick(card.Field(u"edtDoc"_s), Qt::Key_Return);
    Pump();
    zeptest::Type(&card, u"edtNombre"_s, u"octavo"_s);
    zeptest::Press(&card, card.decl().enterButton);
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC WHERE DOCNUM = 8"_s), u"1"_s);
    card.Unload();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(Engines, WritePath, zeptest::BothEngines(), EngineName);

class ServerWritePath : public WritePath {};

// A rule the server checks at the commit by a trigger of its own that
// raises (a constraint trigger deferred to the commit) is a refusal like a
// key's: the screen says so in the database's words, saves nothing and keeps
// what was typed, and the program goes on: once the rule is gone the same
// confirm saves it.
TEST_P(ServerWritePath, ACommitATriggerRefusesIsToldAndKeepsWhatWasTyped)
{
    Exec({u"CREATE FUNCTION ZEP.QVT_NOTA_NO() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
          "RAISE EXCEPTION 'la nota no se acepta hoy'; END $$"_s,
          u"CREATE CONSTRAINT TRIGGER QVT_NOTA_NO AFTER INSERT ON ZEP.QVTDOC1 DEFERRABLE INITIALLY DEFERRED "
          "FOR EACH ROW EXECUTE FUNCTION ZEP.QVT_NOTA_NO()"_s,
          u"DELETE FROM ZEP.QVTDOC1 WHERE DOCNUM = 77"_s, u"DELETE FROM ZEP.QVTDOC WHERE DOCNUM = 77"_s,
          u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) VALUES (77, 'SETENTA Y SIETE', 0, "
          "'0001-01-01 00:00:00', 0)"_s});
    bool dropped = false;
    const auto drop = [&] {
        if (!std::exchange(dropped, true))
            Exec({u"DROP TRIGGER QVT_NOTA_NO ON ZEP.QVTDOC1"_s, u"DROP FUNCTION ZEP.QVT_NOTA_NO()"_s});
    };
    const struct Back {
        std::function<void()> back;
        ~Back() { back(); }
    } back{drop};
    Open(LineAlone());
    Enter(u"edtDoc"_s, u"77"_s);
    Enter(u"edtLinea"_s, u"5"_s);
    ASSERT_EQ(screen->HeaderMode(), u"INS"_s);
    zeptest::Type(screen.get(), u"edtNota"_s, u"pendiente"_s);
    messages.clear();
    frame->SetPanel(2, QString());
    zeptest::Press(screen.get(), u"Btn_enter1"_s);
    EXPECT_EQ(messages, QStringList{u"No se guardó el registro: la base de datos no lo aceptó (la nota no se acepta "
                                    "hoy). Intente de nuevo."_s});
    EXPECT_TRUE(qvcsgral_MOD::LibraryReady) << "the refusal ended the program";
    EXPECT_NE(frame->Panel(2), u"Done"_s);
    EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
    EXPECT_EQ(Shown(u"edtLinea"_s), u"5"_s);
    EXPECT_EQ(Shown(u"edtNota"_s), u"PENDIENTE"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 77"_s), u"0"_s);
    drop();
    messages.clear();
    zeptest::Press(screen.get(), u"Btn_enter1"_s);
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(frame->Panel(2), u"Done"_s);
    EXPECT_EQ(Peek(u"SELECT NOTA FROM ZEP.QVTDOC1 WHERE DOCNUM = 77 AND LINEA = 5"_s).trimmed(), u"PENDIENTE"_s);
    screen->Unload();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerWritePath, zeptest::ServerOnly(), EngineName);

} // namespace
