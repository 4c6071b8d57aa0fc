// A line level shown in single fields under its header, through a fixture
// screen over the test documents and their lines: lines added, written as
// they are left and committed only when the lines are left for the header;
// navigation over a document's lines, a double click on a line button one
// move; the lines' mode follows the data while the header keeps the caller's;
// a repeated line number is refused.
#include "ScreenDb.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/TransactionScreen.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace screentest;
using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace {

// The lines the commit's own hook counted on the screen's open work.
int& linesSeenInsideCommit()
{
    static int n = -1;
    return n;
}

TransactionDecl MakeLinesInFields(bool blankAfterInsert)
{
    return TransactionDecl{
        .object = u"TQVFLD"_s,
        .caption = u"Documentos por línea"_s,
        .header = {
            .table = u"ZEP.QVTDOC"_s,
            .description = u"Documentos por línea"_s,
            .columns = {
                {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true, .caption = u"Documento"_s},
                {.name = u"NOMBRE"_s, .type = ColType::Text, .size = 40, .upper = true, .caption = u"Nombre"_s},
            },
            .fields = {
                {.column = u"DOCNUM"_s, .widget = u"edtDoc"_s, .number = 1},
                {.column = u"NOMBRE"_s, .widget = u"edtNombre"_s, .number = 2},
            },
            .cursorNames = {
                {CursorRole::Read, u"TQVF02"_s},     {CursorRole::Lock, u"TQVF03"_s},
                {CursorRole::Navigate, u"TQVF04"_s}, {CursorRole::Insert, u"TQVF05"_s},
                {CursorRole::Update, u"TQVF06"_s},   {CursorRole::Delete, u"TQVF07"_s},
                {CursorRole::ChildKeys, u"TQVF08"_s},
            },
            .lastField = 2,
        },
        .grids = {{
            .table = u"ZEP.QVTDOC1"_s,
            .columns = {
                {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true},
                {.name = u"LINEA"_s, .size = 3, .key = true},
                {.name = u"CANTIDAD"_s, .type = ColType::Money, .size = 13, .decimals = 3,
                 .picture = u"#,##0.000"_s},
                {.name = u"NOTA"_s, .type = ColType::Text, .size = 20},
            },
            .gridColumns = {
                {.column = u"LINEA"_s, .caption = u"Línea"_s, .length = 3, .edit = CellEdit::NewRowOnly, .field = 1},
                {.column = u"CANTIDAD"_s, .caption = u"Cantidad"_s, .length = 15, .edit = CellEdit::Always,
                 .field = 2},
                {.column = u"NOTA"_s, .caption = u"Nota"_s, .length = 20, .edit = CellEdit::Always, .field = 3},
            },
            .cursorNames = {
                {CursorRole::Read, u"TQVF12"_s},     {CursorRole::Lock, u"TQVF13"_s},
                {CursorRole::GridLoad, u"TQVF14"_s}, {CursorRole::Insert, u"TQVF15"_s},
                {CursorRole::Update, u"TQVF16"_s},   {CursorRole::Delete, u"TQVF17"_s},
            },
            .widget = u"ctrLineas"_s,
            .lastField = 3,
            .singleFields = true,
            .blankAfterInsert = blankAfterInsert,
        }},
        .startWithoutNavigation = true,
        .navigationButtons = false,
        .hooks = {
            .insideCommit = [](TransactionScreen& s) {
                auto& c = s.ScreenCursor(u"TQVF20"_s, u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = ?"_s);
                c.SetLong(1, s.Attr(1, u"DOCNUM"_s).toInt());
                linesSeenInsideCommit() = c.FetchFirst() == 0 ? int(c.GetLong(1)) : -1;
                c.SetClosable();
                return true;
            },
        },
    };
}

// The fixture screen; with blankAfterInsert a written new line gives way to a blank one.
const TransactionDecl& LinesInFields(bool blankAfterInsert = false)
{
    static const TransactionDecl showsWritten = MakeLinesInFields(false);
    static const TransactionDecl blankAfter = MakeLinesInFields(true);
    return blankAfterInsert ? blankAfter : showsWritten;
}

class CalledScreen : public TransactionScreen {
public:
    CalledScreen(QString mode, int doc, bool blankAfterInsert = false)
        : TransactionScreen(LinesInFields(blankAfterInsert)), mode_(std::move(mode)), doc_(doc)
    {
        setEntryKind(EntryKind::NonWaiting);
    }

protected:
    void QVPrepare() override
    {
        TransactionScreen::QVPrepare();
        if (!mode_.isEmpty()) {
            SetCallMode(mode_);
            SetAttr(1, u"DOCNUM"_s, doc_);
        }
    }

private:
    QString mode_;
    int doc_;
};

class FieldLevel : public ScreenDbTest {
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        linesSeenInsideCommit() = -1;
        Exec({u"DELETE FROM ZEP.QVTDOC2"_s, u"DELETE FROM ZEP.QVTDOC1"_s, u"DELETE FROM ZEP.QVTDOC"_s,
              u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) VALUES (1, 'CON LINEAS', 0, "
              "'2025-03-10 00:00:00', 0)"_s,
              u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) VALUES (3, 'SIN LINEAS', 0, "
              "'2025-03-10 00:00:00', 0)"_s,
              u"INSERT INTO ZEP.QVTDOC1 (DOCNUM, LINEA, CANTIDAD, NOTA) VALUES (1, 1, 2, 'PRIMERA')"_s,
              u"INSERT INTO ZEP.QVTDOC1 (DOCNUM, LINEA, CANTIDAD, NOTA) VALUES (1, 2, 1.5, 'SEGUNDA')"_s});
    }
    void TearDown() override
    {
        if (screen && screen->isLoaded())
            screen->Unload();
        screen.reset();
        ScreenDbTest::TearDown();
    }
    void Open(const QString& mode = {}, int doc = 0, bool blankAfterInsert = false)
    {
        screen = std::make_unique<CalledScreen>(mode, doc, blankAfterInsert);
        screen->QVObjDsp();
        Pump();
    }
    void Press(const QString& button) { zeptest::Press(screen.get(), button); }
    void Confirm() { Press(screen->decl().enterButton); }
    // Types into the focused field and moves on with Tab.
    void TypeTab(const QString& text)
    {
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(f)) << (f ? f->objectName().toStdString() : "no focus");
        QTest::keyClicks(f, text);
        QTest::keyClick(f, Qt::Key_Tab);
        Pump();
    }
    QString Shown(const char* field) { return zeptest::LineEdit(screen.get(), QString::fromLatin1(field))->text(); }
    QString FocusName()
    {
        const QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    std::unique_ptr<CalledScreen> screen;
};

TEST_P(FieldLevel, LinesAreAddedNavigatedAndCommittedWhenLeft)
{
    Open();
    zeptest::Type(screen.get(), u"edtDoc"_s, u"5"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    zeptest::Type(screen.get(), u"edtNombre"_s, u"nuevo"_s);
    Confirm();
    ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
    // A document without lines starts a new one at its line number.
    EXPECT_EQ(screen->GridMode(), u"INS"_s);
    EXPECT_EQ(FocusName(), u"LINEA"_s);

    TypeTab(u"1"_s);
    TypeTab(u"2"_s);
    QTest::keyClicks(QApplication::focusWidget(), u"una"_s);
    Confirm();
    Press(u"Btn_lineNext"_s);   // past the last line: a new one
    EXPECT_EQ(Shown("LINEA"), u""_s);
    EXPECT_EQ(screen->GridMode(), u"INS"_s);
    TypeTab(u"2"_s);
    TypeTab(u"3.5"_s);
    QTest::keyClicks(QApplication::focusWidget(), u"dos"_s);
    Press(u"Btn_lineFirst"_s);   // leaving the changed line writes it
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();

    const struct {
        const char* button;
        const char* line;
        const char* quantity;
        const char* note;
    } moves[] = {
        {"Btn_lineFirst", "1", "2.000", "una"},   // where the form stands already
        {"Btn_lineNext", "2", "3.500", "dos"},
        {"Btn_lineLast", "2", "3.500", "dos"},
        {"Btn_linePrevious", "1", "2.000", "una"},
        {"Btn_linePrevious", "1", "2.000", "una"},   // nothing before the first
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.button);
        Press(QString::fromLatin1(m.button));
        EXPECT_EQ(Shown("LINEA"), QString::fromLatin1(m.line));
        EXPECT_EQ(Shown("CANTIDAD"), QString::fromLatin1(m.quantity));
        EXPECT_EQ(Shown("NOTA"), QString::fromLatin1(m.note));
        EXPECT_EQ(screen->GridMode(), u"UPD"_s);
    }
    // Written on the screen's open work, seen by nobody else yet.
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 5"_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC WHERE DOCNUM = 5"_s), u"0"_s);

    // Back to the header: one commit, the hook inside it seeing both lines.
    screen->Field(u"edtNombre"_s)->setFocus();
    Pump();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(linesSeenInsideCommit(), 2);
    EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 5"_s), u"NUEVO"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 5"_s), u"2"_s);
    EXPECT_EQ(qv::Currency::fromText(Peek(u"SELECT CANTIDAD FROM ZEP.QVTDOC1 WHERE DOCNUM = 5 AND LINEA = 2"_s)),
              qv::Currency::fromText(u"3.5"_s));
    EXPECT_EQ(Peek(u"SELECT NOTA FROM ZEP.QVTDOC1 WHERE DOCNUM = 5 AND LINEA = 1"_s), u"una"_s);
}

TEST_P(FieldLevel, DeclaredLevelOffersABlankLineAfterEachNewLineIsWritten)
{
    const struct {
        bool blankAfterInsert;
        const char* line;   // what the form shows after the confirm
        const char* mode;
    } cases[] = {
        {false, "7", "UPD"},   // the written line, as a grid shows it
        {true, "", "INS"},     // a blank new line, the written one behind it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blankAfterInsert);
        Open(u"UPD"_s, 3, c.blankAfterInsert);
        Confirm();
        ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
        TypeTab(u"7"_s);
        TypeTab(u"1"_s);
        QTest::keyClicks(QApplication::focusWidget(), u"siete"_s);
        Confirm();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
        EXPECT_EQ(Shown("LINEA"), QString::fromLatin1(c.line));
        EXPECT_EQ(Shown("NOTA"), c.blankAfterInsert ? u""_s : u"siete"_s);
        EXPECT_EQ(screen->GridMode(), QString::fromLatin1(c.mode));
        if (c.blankAfterInsert) {
            // The blank line takes the next one at once.
            EXPECT_EQ(FocusName(), u"LINEA"_s);
            TypeTab(u"8"_s);
            TypeTab(u"2"_s);
            Confirm();
            EXPECT_EQ(Shown("LINEA"), u""_s);
            Press(u"Btn_lineFirst"_s);
            EXPECT_EQ(Shown("LINEA"), u"7"_s);
        }
        screen->Field(u"edtNombre"_s)->setFocus();
        Pump();
        EXPECT_EQ(screen->Level(), 1);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 3"_s),
                  c.blankAfterInsert ? u"2"_s : u"1"_s);
        screen->Unload();
        Pump();
        Exec({u"DELETE FROM ZEP.QVTDOC1 WHERE DOCNUM = 3"_s});
    }
}

TEST_P(FieldLevel, CallersModeStaysOnTheHeaderWhileTheLinesFollowTheirData)
{
    const struct {
        int doc;
        const char* lineMode;
        const char* line;
    } cases[] = {
        {1, "UPD", "1"},   // on its first line
        {3, "INS", ""},    // no line yet: a new one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        Open(u"UPD"_s, c.doc);
        Confirm();
        ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
        EXPECT_EQ(screen->HeaderMode(), u"UPD"_s);
        EXPECT_EQ(screen->GridMode(), QString::fromLatin1(c.lineMode));
        EXPECT_EQ(Shown("LINEA"), QString::fromLatin1(c.line));
        screen->Unload();
        Pump();
    }
}

TEST_P(FieldLevel, RepeatedLineNumberIsRefusedWithItsMessageOnly)
{
    Open(u"UPD"_s, 1);
    Confirm();
    ASSERT_EQ(screen->Level(), 2);
    Press(u"Btn_lineLast"_s);
    Press(u"Btn_lineNext"_s);
    ASSERT_EQ(screen->GridMode(), u"INS"_s);
    messages.clear();
    frame->SetPanel(2, QString());
    TypeTab(u"1"_s);
    EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s});
    EXPECT_EQ(FocusName(), u"LINEA"_s);   // the user stays on the number
    EXPECT_NE(frame->Panel(2), u"Done"_s);
    // Escape drops the new line; the request is left with nothing added.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    screen->Field(u"edtNombre"_s)->setFocus();
    Pump();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s});
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 1"_s), u"2"_s);
    EXPECT_EQ(Peek(u"SELECT NOTA FROM ZEP.QVTDOC1 WHERE DOCNUM = 1 AND LINEA = 1"_s), u"PRIMERA"_s);
}

// A line button is one press a click: a double click on ">" moves one line,
// from the first of the document's two lines to the second, and opens no new
// line behind them.
TEST_P(FieldLevel, ADoubleClickOnALineButtonMovesOneLine)
{
    Open(u"UPD"_s, 1);
    Confirm();
    ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(Shown("LINEA"), u"1"_s);
    zeptest::DoubleClick(screen.get(), u"Btn_lineNext"_s);
    Pump();
    EXPECT_EQ(Shown("LINEA"), u"2"_s);
    EXPECT_EQ(Shown("NOTA"), u"SEGUNDA"_s);
    EXPECT_EQ(screen->GridMode(), u"UPD"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, FieldLevel, testing::Values(qv::data::Engine::Sqlite, qv::data::Engine::Postgres),
                         EngineName);
