// Engine additions through two small fixture screens over the test document
// table: a list with date and money columns and a date filter, and a
// one-level screen whose reference field offers its list when the key is not
// found and whose insert takes its number at the write.
#include "GridDriver.h"
#include "ScreenDb.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"
#include "runtime/screens/ListScreen.h"
#include "runtime/screens/TransactionScreen.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/ShellAccess.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <utility>

using namespace screentest;
using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace {

// The common base of the lists below, which copy it and then change fields. Those copies reach
// columns by position, with 1 for NOMBRE, 2 for FECHA and 3 for DESCTO, so reordering the columns
// here would change the wrong ones there. The static declaration keeps one address for the whole
// run, which SetUp relies on when it registers a pointer to it.
const ListDecl& DocList()
{
    static const ListDecl decl{
        .object = u"WQV0ZZ0"_s,
        .caption = u"Documentos"_s,
        .table = u"ZEP.QVTDOC"_s,
        .cursor = u"WQVZZ1"_s,
        .selectColumns = {u"DOCNUM"_s, u"NOMBRE"_s, u"FECHA"_s, u"DESCTO"_s},
        .orderBy = {u"FECHA"_s, u"DOCNUM"_s},
        .filters = {{.widget = u"edtDesde"_s, .caption = u"Desde"_s, .column = u"FECHA"_s, .type = ColType::Date}},
        .columns = {
            {.column = u"DOCNUM"_s, .field = u"DOCNUM"_s, .caption = u"Documento"_s, .type = ColType::Long, .size = 6},
            {.column = u"NOMBRE"_s, .field = u"NOMBRE"_s, .caption = u"Nombre"_s, .type = ColType::Text, .size = 40},
            {.column = u"FECHA"_s, .field = u"FECHA"_s, .caption = u"Fecha"_s, .type = ColType::Date},
            {.column = u"DESCTO"_s, .field = u"DESCTO"_s, .caption = u"Descuento"_s, .type = ColType::Money,
             .size = 5, .picture = u"#,##0.00"_s},
        },
        .results = {u"DOCNUM"_s},
    };
    return decl;
}

// The same list filtered from a document number.
const ListDecl& NumberedDocList()
{
    static const ListDecl decl = [] {
        // A copy, so the new names and filter leave DocList as it was. Caption, columns and order
        // stay shared with it.
        ListDecl d = DocList();
        d.object = u"WQV0ZZ1"_s;
        d.cursor = u"WQVZZ2"_s;
        // Replaces the whole filter set: the date filter is gone and the number filter is the
        // first and sole one.
        d.filters = {{.widget = u"edtDocto"_s, .caption = u"Documento"_s, .column = u"DOCNUM"_s,
                      .type = ColType::Long, .size = 6}};
        return d;
    }();
    return decl;
}

// The document number in ULTLIN must be a document: otherwise its list is offered.
bool checkReference(TransactionScreen& s, int level, int field)
{
    // This hook answers for field 3 of level 1, the number RefScreen gives to ULTLIN. Any other
    // field passes unchecked, so renumbering the fields there must be followed here.
    if (level != 1 || field != 3)
        return true;
    auto& c = s.ScreenCursor(u"TQVZZ9"_s, u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = ?"_s);
    c.SetLong(1, s.Attr(1, u"ULTLIN"_s).toInt());
    // Status 0 means the document was found. It is kept in st so that the cursor can be marked
    // closable before the list, which reads the same table, is offered.
    const int st = c.FetchFirst();
    c.SetClosable();
    // With a row found the check passes and no question is asked. Otherwise the result is that of
    // OfferSelection, and the screen stays on the field even when the user picks a valid document:
    // typing 55 and choosing 9 puts 9 in the field but saves nothing until the user confirms
    // again.
    return st == 0 || s.OfferSelection(u"ULTLIN"_s, u"No existe 'Documentos'."_s);
}

// A document typed as 0 takes the next number at the write.
int numberAtWrite(TransactionScreen& s, int, const std::function<int()>& insert)
{
    // A number typed by the user is written as it is. Just 0 asks for a new one.
    if (s.Attr(1, u"DOCNUM"_s).toInt() != 0)
        return insert();
    std::int64_t n = 0;
    // The highest number is read when the record is written, not when the screen opens, so
    // documents added meanwhile count: with 4, 7, 9 and 10 in the table the record becomes 11. The
    // first callback is empty because the MAX statement has no parameter to bind.
    return qv::data::AllocateNumber(
        {.conn = qvmdlcon_MOD::ConnDefault, .series = u"ZEP.QVTDOC"_s, .objectName = u"TQVZZ"_s,
         .cursorName = u"TQVZZ8"_s, .maxSql = u"SELECT MAX(DOCNUM) FROM ZEP.QVTDOC"_s},
        [](qv::data::Cursor&) {},
        [&](std::int64_t next) {
            // The key must be set before insert runs, or the row would be written with the 0 still
            // in DOCNUM. The status of insert is handed back so that the allocator sees how the
            // write ended.
            s.SetAttr(1, u"DOCNUM"_s, int(next));
            return insert();
        },
        &n);
}

// One level over ZEP.QVTDOC. DESCTO and FECHA are columns without a field, so the user cannot type
// them. The prompt of ULTLIN names the object of DocList, which must be registered before the list
// can be offered. NOMBRE is declared upper, which is why a name typed in small letters is stored
// in capitals.
const TransactionDecl& RefScreen()
{
    static const TransactionDecl decl{
        .object = u"TQVZZ"_s,
        .caption = u"Referencias"_s,
        .header = {
            .table = u"ZEP.QVTDOC"_s,
            .columns = {
                {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true, .caption = u"Documento"_s},
                {.name = u"NOMBRE"_s, .type = ColType::Text, .size = 40, .upper = true, .caption = u"Nombre"_s},
                {.name = u"DESCTO"_s, .type = ColType::Money, .size = 5, .decimals = 2},
                {.name = u"FECHA"_s, .type = ColType::Date},
                {.name = u"ULTLIN"_s, .size = 2, .caption = u"Referencia"_s},
            },
            .fields = {
                {.column = u"DOCNUM"_s, .widget = u"edtDoc"_s, .number = 1},
                {.column = u"NOMBRE"_s, .widget = u"edtNombre"_s, .number = 2},
                {.column = u"ULTLIN"_s, .widget = u"edtRef"_s, .number = 3, .prompt = u"WQV0ZZ0"_s},
            },
            .cursorNames = {
                {CursorRole::Read, u"TQVZZ2"_s},   {CursorRole::Lock, u"TQVZZ3"_s},
                {CursorRole::Navigate, u"TQVZZ4"_s}, {CursorRole::Insert, u"TQVZZ5"_s},
                {CursorRole::Update, u"TQVZZ6"_s}, {CursorRole::Delete, u"TQVZZ7"_s},
            },
            .lastField = 3,
        },
        .startWithoutNavigation = true,
        .navigationButtons = false,
        // The number handed out stays shown after the insert.
        .keepKeyAfterInsert = true,
        .hooks = {.fieldCheck = checkReference, .numberedInsert = numberAtWrite},
    };
    return decl;
}

// Holds the list or the screen under test and refills the document table before each test, so that
// a test may add or change rows without affecting the next.
class EngineAdditions : public ScreenDbTest {
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp merely returns from it, so without this test
        // the statements below would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The reference prompt finds its list by object name through the registry, so this comes
        // before any screen is opened.
        registry::Add(&DocList());
        // The rows are chosen so that date order, 9, 7, 4, is the reverse of number order: a list
        // sorted by the wrong column shows at once. Document 9 carries 0001-01-01, the empty date,
        // which sorts first and is shown blank, and a negative discount. Tests that pick a row by
        // position depend on this order.
        Exec({u"DELETE FROM ZEP.QVTDOC2"_s, u"DELETE FROM ZEP.QVTDOC1"_s, u"DELETE FROM ZEP.QVTDOC"_s,
              u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) VALUES (4, 'CUARTO', 12.5, "
              "'2025-03-10 00:00:00', 0)"_s,
              u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) VALUES (7, 'SEPTIMO', 234.56, "
              "'2024-12-31 00:00:00', 0)"_s,
              u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) VALUES (9, 'SIN FECHA', -3, "
              "'0001-01-01 00:00:00', 0)"_s});
    }
    void TearDown() override
    {
        // Both are destroyed before the base class tears down what they were opened on. Either may
        // be null, as a test fills at most the one it needs.
        list.reset();
        screen.reset();
        ScreenDbTest::TearDown();
    }
    // Gives each row as its displayed text, cells joined by a bar, so expectations cover the date
    // and money formats too: 12.5 stored reads 12.50. It uses the fixture's list, so OpenList must
    // have run, and it reads the four columns of DocList.
    QStringList Rows()
    {
        QStringList out;
        for (int r = 0; r < list->Model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << list->Model()->data(list->Model()->index(r, c), Qt::DisplayRole).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    void OpenList(const ListDecl& decl = DocList())
    {
        list = std::make_unique<SelectionList>(decl);
        // Set before the list is displayed: QVObjDsp then returns with the list still open, and
        // the test goes on to drive it.
        list->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        list->QVObjDsp();
        Pump();
    }
    std::unique_ptr<SelectionList> list;
    std::unique_ptr<TransactionScreen> screen;
};

TEST_P(EngineAdditions, ListShowsDatesAndMoneyAndFiltersFromADate)
{
    OpenList();
    EXPECT_EQ(Rows(), (QStringList{u"9|SIN FECHA||-3.00"_s, u"7|SEPTIMO|31/12/2024|234.56"_s,
                                   u"4|CUARTO|10/03/2025|12.50"_s}));
    QLineEdit* from = list->Filter(u"edtDesde"_s);
    ASSERT_TRUE(from);
    from->setFocus();
    // From 1 January 2025 on, document 7 of 31/12/2024 falls one day short and the empty date of
    // document 9 is earlier still, so document 4 alone remains.
    QTest::keyClicks(from, u"01/01/2025"_s);
    QTest::mouseClick(list->Button(u"Btn_refresh"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(Rows(), (QStringList{u"4|CUARTO|10/03/2025|12.50"_s}));
    // Applying the filter must not clear or reformat what the user typed.
    EXPECT_EQ(from->text(), u"01/01/2025"_s);
}

// A click on a number filter selects what it shows, as Tab does: typing
// replaces the 0 instead of adding to it.
TEST_P(EngineAdditions, ClickedNumberFilterIsReplacedByWhatIsTyped)
{
    OpenList(NumberedDocList());
    // Qt reports a focus widget for the active window, so the focus checks below need the list to
    // be active.
    list->activateWindow();
    Pump();
    QLineEdit* from = list->Filter(u"edtDocto"_s);
    ASSERT_TRUE(from);
    ASSERT_EQ(from->text(), u"0"_s);
    // The first pass starts from 0 and would give 08 or 80 if the click did not select. The second
    // starts from the 8 just typed and would give 88.
    for (int click = 0; click < 2; ++click) {
        SCOPED_TRACE(click);
        // Focus is taken away first, so that each click enters the filter anew instead of landing
        // in a field that already has the focus.
        list->Grid()->setFocus();
        Pump();
        QTest::mouseClick(from, Qt::LeftButton, {}, from->rect().center());
        Pump();
        ASSERT_EQ(QApplication::focusWidget(), from);
        QTest::keyClicks(from, u"8"_s);
        EXPECT_EQ(from->text(), u"8"_s);
    }
    QTest::mouseClick(list->Button(u"Btn_refresh"_s), Qt::LeftButton);
    Pump();
    // The filter is a lower bound: from 8 on there is document 9, while 4 and 7 drop out.
    EXPECT_EQ(Rows(), (QStringList{u"9|SIN FECHA||-3.00"_s}));
}

TEST_P(EngineAdditions, ImpossibleDateInAFilterIsReportedWithTheListsShortName)
{
    OpenList();
    QStringList titled;
    // Takes the messages over for the rest of this test in order to record their titles as well as
    // their texts.
    qv::ScopedMessageHandler h([&](const qv::MessageRequest& r) {
        titled << r.title + u':' + r.text;
        return qv::MsgAnswer::Ok;
    });
    QLineEdit* from = list->Filter(u"edtDesde"_s);
    from->setFocus();
    QTest::keyClicks(from, u"31/02/2020"_s);
    // Moving the focus to the grid is what leaves the filter and sets off the date check. No
    // button is involved.
    list->Grid()->setFocus();
    Pump();
    // With no messageTitle declared, the title comes from the object name: WQV0ZZ0 is shown as
    // Qv0ZZ0.
    EXPECT_EQ(titled, QStringList{u"Qv0ZZ0:Fecha inválida"_s});
    EXPECT_EQ(QApplication::focusWidget(), from);
    EXPECT_EQ(list->Model()->rowCount(), 3);   // the filter holds the empty date
}

// An impossible date typed into a filter is told every time the filter is
// left with one, however many were told before, by Tab or by a click on
// Renovar.
TEST_P(EngineAdditions, EveryImpossibleDateLeftInAFilterIsTold)
{
    OpenList();
    QLineEdit* from = list->Filter(u"edtDesde"_s);
    ASSERT_TRUE(from);
    // The two ways of leaving the filter. The click on Renovar both takes the focus away and asks
    // for a reload, yet must give one message, not two.
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"Tab", [&] { QTest::keyClick(from, Qt::Key_Tab); }},
        {"Renovar", [&] { QTest::mouseClick(list->Button(u"Btn_refresh"_s), Qt::LeftButton); }},
    };
    for (const auto& [name, end] : endings)
        for (int typing = 1; typing <= 2; ++typing) {
            SCOPED_TRACE(std::string(name) + " #" + std::to_string(typing));
            // Cleared each round, so the comparison below proves exactly one new message.
            messages.clear();
            zeptest::Type(list.get(), u"edtDesde"_s, u"31/02/2025"_s);
            end();
            Pump();
            EXPECT_EQ(messages, QStringList{u"Fecha inválida"_s});
            EXPECT_EQ(QApplication::focusWidget(), from);
        }
}

TEST_P(EngineAdditions, MissingReferenceOffersTheListAndTakesItsChoiceWithoutPassing)
{
    // What the user does and what must follow: whether the question is answered yes, whether the
    // list is then confirmed or closed, the text left in the reference field, and how often a list
    // came up.
    struct Case {
        bool answerYes;
        bool confirmInList;
        QString keyAfter;
        int listsOpened;
    };
    // Declining keeps the 55. Confirming at once takes 9, because the empty date sorts that
    // document first. Closing the list without a choice leaves 0, not the 55 typed before.
    const Case cases[] = {
        {.answerYes = false, .confirmInList = false, .keyAfter = u"55"_s, .listsOpened = 0},
        {.answerYes = true, .confirmInList = true, .keyAfter = u"9"_s, .listsOpened = 1},   // first row
        {.answerYes = true, .confirmInList = false, .keyAfter = u"0"_s, .listsOpened = 1},  // closed: 0
    };
    for (const Case& c : cases) {
        screen = std::make_unique<TransactionScreen>(RefScreen());
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        screen->QVObjDsp();
        Pump();
        // The answer has to be in place before the keys are sent, since the question comes up
        // during the click on the enter button.
        answerYes = c.answerYes;
        messages.clear();
        int opened = 0;
        // The list opens while the click on the enter button is still being handled, so the test
        // cannot press its buttons from the lines after that click. The timer does it from inside
        // the event loop.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* l = qobject_cast<ListScreen*>(frame->ActiveScreen());
            // Skips the ticks where another screen is active or the list is not open, so that one
            // list is counted and clicked once.
            if (!l || !l->isOpen())
                return;
            ++opened;
            QTest::mouseClick(l->Button(c.confirmInList ? u"Btn_enter"_s : u"Btn_cancel"_s), Qt::LeftButton);
        });
        poll.start(10);
        QLineEdit* doc = screen->Field(u"edtDoc"_s);
        doc->setFocus();
        // Document 20 does not exist, so the screen is entering a new record. A row 20 found
        // afterwards would mean that the failed check had let the insert through.
        QTest::keyClicks(doc, u"20"_s);
        QTest::keyClick(doc, Qt::Key_Return);
        QTest::keyClicks(screen->Field(u"edtNombre"_s), u"nuevo"_s);
        QTest::keyClick(screen->Field(u"edtNombre"_s), Qt::Key_Return);
        QLineEdit* ref = screen->Field(u"edtRef"_s);
        QTest::keyClicks(ref, u"55"_s);
        QTest::mouseClick(screen->Button(screen->decl().enterButton), Qt::LeftButton);
        Pump();
        poll.stop();
        // The text given to OfferSelection already ends in a full stop and the question adds its
        // own, hence the two dots. Reading with value gives an empty string if no message came, so
        // the test fails instead of crashing.
        EXPECT_EQ(messages.value(0), u"No existe 'Documentos'.. DESEA VISUALIZAR?"_s);
        EXPECT_EQ(opened, c.listsOpened);
        EXPECT_EQ(ref->text(), c.keyAfter);
        EXPECT_EQ(QApplication::focusWidget(), ref);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC WHERE DOCNUM = 20"_s), "0");   // the check did not pass
        // Closed before the next round replaces the pointer and destroys the screen.
        screen->Unload();
        Pump();
    }
}

TEST_P(EngineAdditions, InsertTakesItsNumberAtTheWrite)
{
    screen = std::make_unique<TransactionScreen>(RefScreen());
    screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    screen->QVObjDsp();
    Pump();
    QLineEdit* doc = screen->Field(u"edtDoc"_s);
    doc->setFocus();
    // The 0 is what makes numberAtWrite allocate a number.
    QTest::keyClicks(doc, u"0"_s);
    QTest::keyClick(doc, Qt::Key_Return);
    QTest::keyClicks(screen->Field(u"edtNombre"_s), u"numerado"_s);
    QTest::keyClick(screen->Field(u"edtNombre"_s), Qt::Key_Return);
    QTest::keyClicks(screen->Field(u"edtRef"_s), u"4"_s);
    // Another program adds document 10 before this one is saved.
    Exec({u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) VALUES (10, 'OTRO', 0, "
          "'0001-01-01 00:00:00', 0)"_s});
    QTest::mouseClick(screen->Button(screen->decl().enterButton), Qt::LeftButton);
    Pump();
    // 11 and not 10 shows that the highest number was read after the other program's insert.
    EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 11"_s).trimmed(), "NUMERADO");
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC WHERE DOCNUM = 0"_s), "0");
    // The screen's own record carries the allocated number after the save, as keepKeyAfterInsert
    // asks.
    EXPECT_EQ(screen->Attr(1, u"DOCNUM"_s).toInt(), 11);
}

} // namespace

// A list may name its confirm button and give it its own step: here the
// row chosen is taken as it stands, a changed filter is not applied under it.
TEST_P(EngineAdditions, ConfirmButtonTakesItsCaptionAndTheListsOwnStep)
{
    static const ListDecl named = [] {
        ListDecl d = DocList();
        d.object = u"WQV0ZZ2"_s;
        d.cursor = u"WQVZZ2"_s;
        d.enterCaption = u"Tomar documento"_s;
        return d;
    }();
    // Replaces the confirm step without calling the base one, so a click neither reloads the rows
    // nor closes the list.
    class Taking : public SelectionList {
    public:
        Taking() : SelectionList(named) {}
        QVariant taken;
    protected:
        void EnterButton() override
        {
            // Loads the values of the grid's current row, which RowValue then reads. Without it
            // there would be no fresh row to take from.
            readCurrentRow();
            taken = RowValue(u"DOCNUM"_s);
        }
    };
    Taking taking;
    taking.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    taking.QVObjDsp();
    Pump();
    ASSERT_EQ(taking.Button(u"Btn_enter"_s)->text(), u"Tomar documento"_s);
    taking.Grid()->setFocus();
    // Row 1 is document 7 in date order.
    taking.Grid()->setCurrentIndex(taking.Model()->index(1, 0));
    QLineEdit* from = taking.Filter(u"edtDesde"_s);
    from->setFocus();
    // Typed but never applied. A reload with this date would leave document 4 alone, so the 7 and
    // the three rows expected below show that none took place.
    QTest::keyClicks(from, u"01/01/2025"_s);
    QTest::mouseClick(taking.Button(u"Btn_enter"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(taking.taken.toInt(), 7);
    EXPECT_EQ(taking.Model()->rowCount(), 3);
    EXPECT_TRUE(taking.isOpen());
    taking.Unload();
    Pump();
}

// A list empty until its first reload, whose statement follows the filter
// given (one cursor per combination), which reads its rows itself, titles
// its messages as declared and empties an impossible date.
TEST_P(EngineAdditions, ListWithAStatementPerFilterGivenAndItsOwnRowReading)
{
    // The statement further down ignores the date filter, which is there just for the check of an
    // impossible date.
    static const ListDecl decl = [] {
        ListDecl d = DocList();
        d.object = u"WQV0ZY0"_s;
        d.cursor = u"WQVZY1"_s;
        d.filters = {{.widget = u"edtDoc"_s, .caption = u"Desde"_s, .column = u"DOCNUM"_s, .type = ColType::Long,
                      .size = 6},
                     {.widget = u"edtFecha"_s, .caption = u"Fecha"_s, .column = u"FECHA"_s, .type = ColType::Date}};
        d.messageTitle = u"Documentos"_s;
        d.loadAtStart = false;
        d.emptyInvalidDate = true;
        return d;
    }();
    SelectionList own(decl);
    QStringList cursors;
    // Asked for at each load. A filter of 0 gives WQVZY1_0 and no condition, while 7 gives
    // WQVZY1_1 with one placeholder, so a cursor name always stands for the same text. The
    // callbacks hold own by reference and must not outlive it.
    own.Loader().statement = [&] {
        const bool given = own.FilterValue(0).toInt() != 0;
        cursors << (given ? u"WQVZY1_1"_s : u"WQVZY1_0"_s);
        return std::pair{cursors.last(), u"SELECT DOCNUM, NOMBRE, FECHA, DESCTO FROM ZEP.QVTDOC"_s
                                             + (given ? u" WHERE DOCNUM >= ?"_s : QString()) + u" ORDER BY DOCNUM"_s};
    };
    // Must test the same condition as the statement: binding a parameter the text does not have,
    // or leaving one unbound, would break the load.
    own.Loader().bindParameters = [&](qv::data::Cursor& c) {
        if (own.FilterValue(0).toInt() != 0)
            c.SetLong(1, own.FilterValue(0).toInt());
    };
    // The values follow the order of the selected columns. Date cells take the first ten
    // characters and money cells the raw amount, in ten-thousandths. The small letters serve to
    // prove that this function, not the standard reading, filled the rows.
    own.Loader().readRow = [](qv::data::Cursor& c) {
        return QVariantList{int(c.GetLong(1)), c.GetText(2).toLower(), c.GetDate(3).left(10),
                            qlonglong(c.GetCurrency(4).raw())};
    };
    own.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    own.QVObjDsp();
    Pump();
    EXPECT_EQ(own.Model()->rowCount(), 0);
    // Opening the list did not even ask for a statement, so the empty grid is not the result of a
    // query without rows.
    EXPECT_TRUE(cursors.isEmpty());
    QTest::mouseClick(own.Button(u"Btn_refresh"_s), Qt::LeftButton);
    Pump();
    ASSERT_EQ(own.Model()->rowCount(), 3);
    EXPECT_EQ(own.Model()->data(own.Model()->index(0, 1), Qt::DisplayRole).toString(), u"cuarto"_s);
    QLineEdit* doc = own.Filter(u"edtDoc"_s);
    doc->setFocus();
    QTest::keyClicks(doc, u"7"_s);
    QTest::mouseClick(own.Button(u"Btn_refresh"_s), Qt::LeftButton);
    Pump();
    // From 7 on: documents 7 and 9.
    EXPECT_EQ(own.Model()->rowCount(), 2);
    EXPECT_EQ(cursors, (QStringList{u"WQVZY1_0"_s, u"WQVZY1_1"_s}));

    QStringList titled;
    qv::ScopedMessageHandler h([&](const qv::MessageRequest& r) {
        titled << r.title + u':' + r.text;
        return qv::MsgAnswer::Ok;
    });
    QLineEdit* date = own.Filter(u"edtFecha"_s);
    date->setFocus();
    QTest::keyClicks(date, u"31/02/2020"_s);
    own.Grid()->setFocus();
    Pump();
    EXPECT_EQ(titled, QStringList{u"Documentos:Fecha inválida"_s});
    EXPECT_EQ(date->text(), QString());
    own.Unload();
    Pump();
}

// A list may let the user type into some of its columns: the typed value is
// read as the row's value by the screen's own step, the columns not declared
// stay locked, the table is never written, a reload reads it again, and F1
// helps in the cells typed into only.
TEST_P(EngineAdditions, TypedCellsStayInTheRowsAndReachTheScreensStep)
{
    // Lets the name and the discount be typed and leaves the other two columns locked. The changes
    // go by position, so they rely on the column order of DocList.
    static const ListDecl typed = [] {
        ListDecl d = DocList();
        d.object = u"WQV0ZZ3"_s;
        d.cursor = u"WQVZZ3"_s;
        d.results.clear();
        d.helpTopic = u"HLP_WQv0zz3.htm"_s;
        d.columns[1].picture = u">"_s;
        d.columns[1].size = 8;
        d.columns[1].editable = true;
        d.columns[3].size = 8;
        d.columns[3].editable = true;
        return d;
    }();
    class Typing : public ListScreen {
    public:
        Typing() : ListScreen(typed) {}
        QVariantList taken;
        bool Qv_Enter_exec() override
        {
            // The base step runs first and the values are read after it, so that an edit just
            // ended by the click is already in the row.
            ListScreen::Qv_Enter_exec();
            taken = {RowValue(u"DOCNUM"_s), RowValue(u"NOMBRE"_s), RowValue(u"DESCTO"_s)};
            return true;
        }
    };
    EXPECT_EQ(CheckDeclaration(typed), QStringList());
    // The valid declaration is copied and given one fault, so the message expected below can come
    // from nothing else.
    ListDecl dated = typed;
    dated.columns[2].editable = true;
    EXPECT_EQ(CheckDeclaration(dated), QStringList{u"WQV0ZZ3: date column FECHA cannot be typed into"_s});

    QTemporaryDir dir;
    const QString savedHelp = QV_DISP_MOD::HelpPath;
    // The path is global, so it is saved and put back at the end. File names are appended to it
    // directly, hence the closing slash. The empty topic file gives F1 something to find.
    QV_DISP_MOD::HelpPath = dir.path() + u'/';
    QFile topic(dir.filePath(u"HLP_WQv0zz3.htm"_s));
    ASSERT_TRUE(topic.open(QIODevice::WriteOnly));
    topic.close();
    QStringList opened;
    // Records the file instead of opening it on the desktop. It refers to the local opened, so the
    // previous opener must be back before this test ends.
    const qv::DesktopOpener prev = qv::SetDesktopOpener([&](const QString& f) {
        opened << f;
        return true;
    });

    // Hides the fixture's member of the same name, so Rows would not read this list.
    Typing list;
    list.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    list.QVObjDsp();
    Pump();
    QTableView* grid = list.Grid();
    // the name of document 7: cut to its 8 characters, in capitals; the
    // edit ended with Return
    gridtest::TypeIn(grid, 1, 1, u"otro nombre"_s, Qt::Key_Return);
    EXPECT_EQ(gridtest::Text(grid, 1, 1), u"OTRO NOM"_s);
    // its discount: letters are not taken, the grouping comma is read over;
    // the edit ended by clicking the confirm button
    gridtest::Click(grid, 1, 3);
    // The x is dropped and the comma ignored, leaving 1234.5. It is shown as 1,234.50 and handed
    // to the step as 12345000, the amount times 10000.
    gridtest::Type(u"1x,234.5"_s);
    QTest::mouseClick(list.Button(u"Btn_enter"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(gridtest::Text(grid, 1, 3), u"1,234.50"_s);
    EXPECT_EQ(list.taken, (QVariantList{7, u"OTRO NOM"_s, qlonglong(12345000)}));
    // the document number is locked: a key typed there changes nothing
    gridtest::Click(grid, 1, 0);
    gridtest::Type(u"5"_s);
    Pump();
    EXPECT_EQ(gridtest::Text(grid, 1, 0), u"7"_s);
    // The grid itself still has the focus, so the key opened no editor.
    EXPECT_EQ(gridtest::Focused(), grid);
    // F1: nothing in a locked cell, the topic in one typed into (and in its editor)
    gridtest::Key(Qt::Key_F1);
    EXPECT_TRUE(opened.isEmpty());
    gridtest::Click(grid, 0, 1);
    gridtest::Key(Qt::Key_F1);
    gridtest::Type(u"x"_s);
    gridtest::Key(Qt::Key_F1);
    // Two entries: one for F1 on the cell, one for F1 inside the editor that typing x opened.
    EXPECT_EQ(opened, QStringList(2, dir.filePath(u"HLP_WQv0zz3.htm"_s)));
    // Abandons the edit, so the x does not stay in the row.
    gridtest::Key(Qt::Key_Escape);
    Pump();
    // nothing reached the table; "Renovar" reads it again
    EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 7"_s).trimmed(), "SEPTIMO");
    QTest::mouseClick(list.Button(u"Btn_refresh"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(gridtest::Text(grid, 1, 1), u"SEPTIMO"_s);
    EXPECT_EQ(gridtest::Text(grid, 1, 3), u"234.56"_s);
    list.Unload();
    Pump();
    qv::SetDesktopOpener(prev);
    QV_DISP_MOD::HelpPath = savedHelp;
}

// A list destroyed while a cell of it is being typed: its grid and the
// editor go before the rows they show, so nothing reads or writes them once
// they are freed; the table is left as it was.
TEST_P(EngineAdditions, AListDestroyedWhileACellIsTypedLeavesItsRowsAlone)
{
    static const ListDecl typed = [] {
        ListDecl d = DocList();
        d.object = u"WQV0ZZ4"_s;
        d.cursor = u"WQVZZ4"_s;
        d.results.clear();
        d.columns[1].size = 8;
        d.columns[1].editable = true;
        return d;
    }();
    // Owned by a pointer so that it can be destroyed in the middle of an edit, with no Unload
    // first.
    auto list = std::make_unique<ListScreen>(typed);
    list->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    list->QVObjDsp();
    Pump();
    ASSERT_GT(list->Model()->rowCount(), 1);
    gridtest::Click(list->Grid(), 1, 1);
    gridtest::Type(u"otro"_s);
    auto* editor = qobject_cast<QLineEdit*>(gridtest::Focused());
    // Makes sure the edit is really open inside this grid. Otherwise the destruction below would
    // prove nothing.
    ASSERT_TRUE(editor && list->Grid()->isAncestorOf(editor));
    ASSERT_EQ(editor->text(), u"otro"_s);
    list.reset();
    Pump();
    // The half-typed name was not written while the list was being destroyed.
    EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 7"_s).trimmed(), "SEPTIMO");
}

// Runs every test above once per database engine, so expected orders, dates and amounts must hold
// for both.
INSTANTIATE_TEST_SUITE_P(Engines, EngineAdditions, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
