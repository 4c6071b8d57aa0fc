// What the collections panels send out: the list to a workbook the clerk
// names (read back cell by cell) and the two printed reports to the PDF
// files the clerk names (read back as text), each chosen with the panels'
// own buttons and answered in the real dialogs.
#include "CollectionsDb.h"

#include "revenue/collections/CollectionReports.h"
#include "revenue/collections/WWCONSULTASX.h"
#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"
#include "revenue/collections/WWPSELECTFORMATO.h"
#include "revenue/collections/WWSEGUIMIENTOX.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/workbook/Workbook.h"
#include "security/SecurityProgram.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReportCuts.h"
#include "tests/support/UserInput.h"
#include "workbook/WorkbookReader.h"

#include <QApplication>
#include <QClipboard>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace collectionstest;
using revenue::WWPCONTROLCOBRANZAVW;

namespace {

// Emptying the field first and then sending one key event per character makes the field's own
// validators and change handlers run as they would for a user; setText would bypass the keyboard
// path. An empty text just leaves the field blank. The ASSERT returns from this helper only, so
// the calling test goes on after a missing field.
void TypeInto(QLineEdit* e, const QString& text)
{
    ASSERT_TRUE(e);
    e->setFocus();
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
}

// If the click opens a modal dialog, mouseClick does not return until that dialog is closed.
// Whatever answers the dialog therefore has to be armed before this is called. The three event
// passes afterwards let queued work finish before the test looks at the result.
void ClickButton(QPushButton* b)
{
    ASSERT_TRUE(b);
    QTest::mouseClick(b, Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Runs `act` on the first modal window of class T when it opens.
template <class T>
void WhenModalOpens(std::function<void(T&)> act)
{
    // The timer is a child of the test's object, so it goes away with it when the awaited dialog
    // never opens. Until then it stays armed and would answer a later dialog of the same type.
    auto* timer = new QTimer(zeptest::ThisTest());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        // A modal window of another type, or one not yet on screen, is left alone and looked at
        // again 20 ms later.
        if (!w || !w->isVisible())
            return;
        // Stopped before acting, because act may run the event loop while it types and waits; a
        // further tick would then answer the same dialog twice. The timer is deleted later since
        // this code runs inside its own signal.
        timer->stop();
        timer->deleteLater();
        act(*w);
    });
    timer->start();
}

// The save dialog answered as a user does: in the folder given, the name
// typed into its own field (focused: the dialog's list leaves a focused field
// alone), its completer's list closed and its Save button pressed.
void AnswerSaveDialog(QFileDialog& d, const QString& folder, const QString& typed)
{
    // This is the object name inside Qt's own file dialog, so the lookup works only when the
    // native system dialog is not used.
    auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* box = d.findChild<QDialogButtonBox*>();
    QPushButton* save = box ? box->button(QDialogButtonBox::Save) : nullptr;
    // The button box carries Open instead of Save when the dialog is in open mode.
    if (!save && box)
        save = box->button(QDialogButtonBox::Open);
    if (!edit || !save) {
        ADD_FAILURE() << "the save dialog has no name field or no Save button";
        // The dialog is closed on failure too, otherwise its modal loop would keep the click that
        // opened it from ever returning.
        d.reject();
        return;
    }
    // The folder is set before the name is typed, so a relative name such as
    // "salida/cobranza.xlsx" is resolved against it.
    d.setDirectory(folder);
    edit->setFocus();
    // Focus is granted through the event loop, not at the call above, hence the wait of up to five
    // seconds.
    if (!QTest::qWaitFor([edit] { return QApplication::focusWidget() == edit; }, 5000)) {
        ADD_FAILURE() << "the save dialog's name field never got the focus";
        d.reject();
        return;
    }
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, typed);
    // An open completer list is a popup and would take the mouse click meant for the Save button.
    if (edit->completer() && edit->completer()->popup())
        edit->completer()->popup()->hide();
    // Shows that completion has not altered the name before it is accepted.
    EXPECT_EQ(edit->text(), typed);
    QTest::mouseClick(save, Qt::LeftButton);
}

// The save dialog, when it opens: the file of that path named. The name it
// proposed is kept in *proposed.
void WhenSaveDialogOpens(const QString& name, QString* proposed = nullptr)
{
    // The proposed name has to be read before AnswerSaveDialog clears the field. The proposed
    // pointer is written when the dialog opens, so its target must live until then. The full path
    // is split in two: the folder is set on the dialog and only the file name is typed.
    WhenModalOpens<QFileDialog>([name, proposed](QFileDialog& d) {
        if (proposed)
            if (auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                *proposed = edit->text();
        AnswerSaveDialog(d, QFileInfo(name).absolutePath(), QFileInfo(name).fileName());
    });
}

// The format dialog ("Impresión") answered with one of its buttons.
void WhenFormatAsked(const char* button)
{
    const QString name = QString::fromLatin1(button);
    // A zero timer fires once, on the next pass of the event loop, which is the dialog's own loop
    // if the click follows at once. Arm it right before the click: if no format dialog is open
    // when it fires, nothing is pressed and no failure is recorded here.
    QTimer::singleShot(0, zeptest::ThisTest(), [name] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* s = qobject_cast<revenue::WWPSELECTFORMATO*>(w); s && s->isOpen()) {
                // The click can open the next dialog and run a nested loop, during which widgets
                // in the list being walked may be destroyed. The search therefore ends here and
                // does not touch the list again.
                QTest::mouseClick(s->Button(name), Qt::LeftButton);
                return;
            }
    });
}

// Gives the rows in the order of the model at this moment, as series and folio, for example
// "A-00070031". It is a copy, so a list taken before an export can be compared with one taken
// after it.
QStringList Listed(const WWPCONTROLCOBRANZAVW& p)
{
    QStringList out;
    for (int r = 0; r < p.Model()->rowCount(); ++r)
        out << p.Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColSerie) + u'-' +
                   p.Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColFolio);
    return out;
}

// Row numbers (from 2) of the workbook whose column `col` holds `text`.
int BookRow(const zeptest::ReadBook& b, const QString& col, const QString& text)
{
    // Row 1 holds the titles. The first match wins, and -1 means none; an address built from -1,
    // such as "G-1", finds no cell and reads as an empty value, so the expectation on it fails
    // without a crash.
    for (int r = 2; r <= b.rows; ++r)
        if (b.cells.value(col + QString::number(r)).value == text)
            return r;
    return -1;
}

// Holds one open panel at a time, a session and a fresh folder for each test. The three panels are
// kept through the collections panel's type, which the other two convert to, so ListAll and Listed
// serve them all.
class CollectionsOutput : public CollectionsDbTest {
protected:
    void SetUp() override
    {
        CollectionsDbTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it must
        // be checked here before a session is started.
        if (IsSkipped() || HasFatalFailure())
            return;
        qv::security::Session::Start(QStringLiteral("COBRANZA1"));
    }
    void TearDown() override
    {
        // This also runs when SetUp left early, and then panel is null. The order is the reverse
        // of the set-up: the panel is unloaded and destroyed while its session and database still
        // exist, then the session ends, then the base cleans up.
        if (panel && panel->isOpen())
            panel->Unload();
        panel.reset();
        qv::security::Session::End();
        CollectionsDbTest::TearDown();
    }
    template <class P>
    P* Open()
    {
        auto p = std::make_unique<P>();
        // Set before the panel is displayed: the lines below work on the open panel, so QVObjDsp
        // has to return while it is still open.
        p->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        // Only the collections panel is opened with an account, the same one the session was
        // started with. The choice is made at compile time, so each panel type needs to offer just
        // the call used for it.
        if constexpr (std::is_same_v<P, WWPCONTROLCOBRANZAVW>) {
            QString account = QStringLiteral("COBRANZA1");
            p->QVObjDsp(branch, unit, account);
        } else {
            p->QVObjDsp(branch, unit);
        }
        Pump();
        P* raw = p.get();
        // The fixture takes ownership, and a panel left from an earlier Open is destroyed here;
        // tests that open several unload each one first. The returned pointer is valid until the
        // next Open or TearDown.
        panel = std::move(p);
        // The window must be active for its fields to get the keyboard focus that the typing
        // helpers rely on.
        raw->window()->activateWindow();
        Pump();
        return raw;
    }
    // Every document of the year, reviewed or not, of the fixture's folios
    // (70000 to 79999), then the refresh button.
    void ListAll()
    {
        TypeInto(panel->findChild<QLineEdit*>("edtQVVVfolioini"), "70000");
        TypeInto(panel->findChild<QLineEdit*>("edtQVVVfoliofin"), "79999");
        TypeInto(panel->findChild<QLineEdit*>("edtQVVVfechainicio"), "01/01/2026");
        TypeInto(panel->findChild<QLineEdit*>("edtQVVVfechafin"), "31/12/2026");
        // The review date fields are optional, so their absence is not a failure, unlike the four
        // fields above. Where they exist they are emptied, which lifts that limit from the list.
        if (auto* e = panel->findChild<QLineEdit*>("edtQVVVfecharevini"))
            TypeInto(e, "");
        if (auto* e = panel->findChild<QLineEdit*>("edtQVVVfecharevfin"))
            TypeInto(e, "");
        ClickButton(panel->Button("Btn_refres"));
    }
    // In the folder as the save dialog names it (links resolved).
    QString Path(const char* name)
    {
        // Links are resolved on the folder and not on the file, because canonicalFilePath returns
        // an empty string for a file that does not exist yet.
        return QDir(QFileInfo(dir.path()).canonicalFilePath()).filePath(QString::fromLatin1(name));
    }

    std::unique_ptr<WWPCONTROLCOBRANZAVW> panel;
    // Created anew with each test's fixture and removed with it, so an empty folder proves that
    // the test wrote nothing.
    QTemporaryDir dir;
};

TEST_P(CollectionsOutput, TheCollectionsListGoesToAWorkbookInTheGridsOrder)
{
    AddOwn({.folio = "00070011", .price = "1234.5"});
    AddOwn({.series = "NC", .folio = "00070015", .tipdoc = 3});
    AddCopy(70501);
    Open<WWPCONTROLCOBRANZAVW>();
    ListAll();
    ASSERT_EQ(Listed(*panel).size(), 3);
    // a mark and the user's sort by client name: neither changes, both kept
    zeptest::ClickCell(panel->Grid(), panel->Model()->index(int(Listed(*panel).indexOf("A-00070011")),
                                                           WWPCONTROLCOBRANZAVW::ColMark));
    // The click made the mark cell current; the space key then ticks it.
    QTest::keyClick(panel->Grid(), Qt::Key_Space);
    // Taken after the mark is set and before the export, as the reference for both the workbook's
    // rows and the grid afterwards.
    const QStringList order = Listed(*panel);

    const QString path = Path("cobranza.xlsx");
    // Both answers are armed before the click. "Btnexcel" names two buttons here: the one in the
    // format dialog and the one on the panel that opens it.
    WhenFormatAsked("Btnexcel");
    WhenSaveDialogOpens(path);
    ClickButton(panel->Button("Btnexcel"));
    ASSERT_EQ(Shown("El archivo fue generado exitosamente en " + QDir::toNativeSeparators(path)), 1)
        << messages.join(" | ").toStdString();

    const auto book = zeptest::ReadWorkbookFile(path);
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    const char* titles[] = {"Suc.", "Sucursal", "U.O.", "Unidad Operativa", "Alm.", "Almacén", "Tipo Documento",
                            "Serie", "Folio", "Fecha", "R.F.C.", "Cliente", "Subtotal", "I.V.A.", "Retención",
                            "Total", "Fecha Revisión", "Forma Cobro", "Fecha Cobro", "Referencia", "Banco", "Cuenta",
                            "Programa", "Sistema", "Estatus"};
    for (int c = 0; c < 25; ++c) {
        const auto cell = book.cells.value(qv::workbook::ColumnName(c + 1) + "1");
        EXPECT_EQ(cell.value, QString::fromUtf8(titles[c])) << c + 1;
        EXPECT_TRUE(cell.bold) << c + 1;
    }
    // Titles run from A1 to Y1, so a missing Z1 proves there are exactly 25.
    EXPECT_FALSE(book.cells.contains("Z1"));
    ASSERT_EQ(book.rows, 4);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(book.cells.value("H" + QString::number(r + 2)).value + u'-' +
                      book.cells.value("I" + QString::number(r + 2)).value,
                  order[r]);

    const int a = BookRow(book, "I", "00070011");
    ASSERT_GT(a, 1);
    const auto at = [&](const char* col) { return book.cells.value(QString::fromLatin1(col) + QString::number(a)); };
    EXPECT_EQ(at("A").type, "");          // the branch as a number
    EXPECT_EQ(at("A").value, "1");
    EXPECT_EQ(at("G").value, "Factura");
    // 1 January 2026 is serial 46023, and 20 November lies 323 days later, which gives 46346.
    EXPECT_EQ(at("J").value, "46346");    // 20/11/2026 as a day serial
    EXPECT_TRUE(at("J").date);
    // 1234.50 and its 16 % VAT, as twenty-character texts
    EXPECT_EQ(at("M").value, QString(13, u' ') + "1234.50");
    // "197.52" has six characters and gets 14 spaces in front, while the seven of "1234.50" get
    // 13; both come to 20.
    EXPECT_EQ(at("N").value, QString(14, u' ') + "197.52");
    EXPECT_EQ(at("P").value, QString(13, u' ') + "1432.02");
    EXPECT_EQ(at("M").value.size(), 20);
    EXPECT_EQ(at("R").value, QString());  // not collected: no form, no date
    EXPECT_EQ(at("S").value, QString());
    EXPECT_EQ(at("T").value, "0");
    EXPECT_EQ(at("X").value, "ZEP");
    EXPECT_EQ(at("Y").value, "Pendiente de Cobro");
    EXPECT_EQ(book.cells.value("G" + QString::number(BookRow(book, "I", "00070015"))).value, "Nota de Crédito");
    EXPECT_EQ(book.cells.value("X" + QString::number(BookRow(book, "I", "00070501"))).value, "KELD");

    // The export must leave the panel as the user had it, in row order and in marks.
    EXPECT_EQ(Listed(*panel), order);
    EXPECT_TRUE(panel->Model()->ticked(int(order.indexOf("A-00070011")), WWPCONTROLCOBRANZAVW::ColMark));
}

TEST_P(CollectionsOutput, CancellingTheFormatOrTheFileWritesNothing)
{
    AddOwn({.folio = "00070011"});
    Open<WWPCONTROLCOBRANZAVW>();
    ListAll();

    // cancelling the format dialog, or the save dialog, writes nothing and says nothing
    messages.clear();
    // No answer for a save dialog is armed in this first round, as none is expected after a
    // cancelled format.
    WhenFormatAsked("Btncancel");
    ClickButton(panel->Button("Btnexcel"));
    WhenFormatAsked("Btnexcel");
    WhenModalOpens<QFileDialog>([](QFileDialog& d) { d.reject(); });
    ClickButton(panel->Button("Btnexcel"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_TRUE(panel->isOpen());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_P(CollectionsOutput, FollowUpAndQueryListsGoToWorkbooksOfTheirOwnColumns)
{
    AddOwn({.folio = "00070021", .price = "1234.5"});
    AddOwn({.folio = "00070022", .paid = "2026-11-25", .status = 1});
    AddOwn({.folio = "00070023", .cancel = "X"});
    // Payment form 2 and reference 4455 are checked further down as "Transferencia" in column Q
    // and "4455" in column S.
    Exec({"UPDATE ZEP.FACT SET numserx = 'NC', numfactx = '00000007' WHERE numfact = '00070023'",
          "UPDATE ZEP.FACT SET formapago = 2, numcheqpago = 4455 WHERE numfact = '00070022'"});

    struct Case {
        bool query;
        int columns;
        QStringList titles;   // from column 16 on
        // The follow-up list leaves out the paid and the cancelled document; the query list shows
        // all three.
        QStringList listed;
    };
    const Case cases[] = {
        {false, 21, {"Fecha Revisión", "Cancelada", "Con", "Programa", "Sistema", "Tipo Documento"}, {"A-00070021"}},
        {true, 25,
         {"Fecha Revisión", "Forma Cobro", "Fecha Cobro", "Referencia", "Banco", "Cuenta", "Programa", "Sistema",
          "Estatus", "Tipo Documento"},
         {"A-00070021", "A-00070022", "A-00070023"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query ? "query" : "follow-up");
        if (c.query)
            Open<revenue::WWCONSULTASX>();
        else
            Open<revenue::WWSEGUIMIENTOX>();
        ListAll();
        ASSERT_EQ(Listed(*panel), c.listed);
        const QString path = Path(c.query ? "consultas.xlsx" : "seguimiento.xlsx");
        // These two panels go straight to the save dialog, so no answer for a format dialog is
        // armed.
        WhenSaveDialogOpens(path);
        ClickButton(panel->Button("Btnexcel"));
        ASSERT_EQ(Shown("El archivo fue generado exitosamente en " + QDir::toNativeSeparators(path)), 1)
            << messages.join(" | ").toStdString();
        const auto book = zeptest::ReadWorkbookFile(path);
        ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
        for (int i = 0; i < c.titles.size(); ++i)
            EXPECT_EQ(book.cells.value(qv::workbook::ColumnName(16 + i) + "1").value, c.titles[i]);
        // The column after the last has no title: V1 for the 21 columns of the follow-up list, Z1
        // for the 25 of the query list.
        EXPECT_FALSE(book.cells.contains(qv::workbook::ColumnName(c.columns + 1) + "1"));
        EXPECT_EQ(book.rows, c.listed.size() + 1);
        // amounts as numbers here
        const int a = BookRow(book, "H", "00070021");
        // The folio is in column H here, one to the left of its place in the collections workbook.
        // The subtotal is a plain 1234.5 without padding, and the total is 1234.5 + 197.52 =
        // 1432.02.
        EXPECT_EQ(book.cells.value("L" + QString::number(a)).value, "1234.5");
        EXPECT_EQ(book.cells.value("L" + QString::number(a)).type, "");
        EXPECT_EQ(book.cells.value("O" + QString::number(a)).value, "1432.02");
        // The document type is the last column in both workbooks, U or Y.
        EXPECT_EQ(book.cells.value(qv::workbook::ColumnName(c.columns) + QString::number(a)).value, "Factura");
        if (c.query) {
            const int paid = BookRow(book, "H", "00070022"), cancelled = BookRow(book, "H", "00070023");
            EXPECT_EQ(book.cells.value("Q" + QString::number(paid)).value, "Transferencia");
            EXPECT_EQ(book.cells.value("S" + QString::number(paid)).value, "4455");
            EXPECT_EQ(book.cells.value("X" + QString::number(paid)).value, "Cobrada");
            EXPECT_EQ(book.cells.value("X" + QString::number(a)).value, "Pendiente Cobro");
            EXPECT_EQ(book.cells.value("X" + QString::number(cancelled)).value, "Cancelada");
            // the second export proposes the first file
            QString proposed;
            // Capturing by reference works because the click below returns only after this dialog
            // has been rejected.
            WhenModalOpens<QFileDialog>([&proposed](QFileDialog& d) {
                if (auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    proposed = edit->text();
                d.reject();
            });
            ClickButton(panel->Button("Btnexcel"));
            EXPECT_EQ(proposed, QFileInfo(path).fileName());
        }
        panel->Unload();
        Pump();
        // Cleared so that the next case counts only its own success message.
        messages.clear();
    }
}

TEST_P(CollectionsOutput, TheCollectionReportPrintsEveryDocumentOfTheRangesToThePdfNamed)
{
    AddOwn({.folio = "00070031", .price = "1234.5"});
    AddOwn({.folio = "00070032", .cancel = "X"});
    AddOwn({.folio = "00070033", .tipdoc = 2});
    AddOwn({.folio = "00070034", .paid = "2026-11-25", .status = 1});
    // Payment form 1 and reference 987 are looked for in the PDF as "Cheque" and "987".
    Exec({"UPDATE ZEP.FACT SET formapago = 1, numcheqpago = 987 WHERE numfact = '00070034'"});
    Open<WWPCONTROLCOBRANZAVW>();
    ListAll();
    // The panel lists only the first document, while the report is expected to hold all four. This
    // shows that the report follows the ranges typed and not the rows on screen.
    EXPECT_EQ(Listed(*panel), QStringList{"A-00070031"});

    const QString pdf = Path("cobranza.pdf");
    WhenFormatAsked("qvBtn4");
    WhenSaveDialogOpens(pdf);
    // Must exist before the click, so that it is there when the report is sent.
    const zeptest::SentReports sent;
    ClickButton(panel->Button("Btnexcel"));
    ASSERT_TRUE(QFile::exists(pdf)) << messages.join(" | ").toStdString();
    // the pages as written: every text whole
    ASSERT_NE(sent.Last(QVRView::SentTo::PdfFile), nullptr);
    EXPECT_EQ(zeptest::CutTexts(*sent.Last(QVRView::SentTo::PdfFile)), QStringList());
    const QString text = zeptest::PdfText(pdf, {QStringLiteral("-layout")});
    for (const char* want : {"Reporte de Control de Cobranza", "Sucursal:", "Unidad Operativa:", "Almacén:",
                             "Programa:", "Página:", "1,234.50", "1,432.02", "Pendientes de cobro", "Cancelada",
                             "Cobrada", "Cheque", "987", "00070031", "00070032", "00070033", "00070034"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    // one group heading for the four documents of one branch, unit, warehouse and programme
    EXPECT_EQ(text.count("Sucursal:"), 1);
    // Folios 00070031, 00070032 and 00070034 are invoices; 00070033, of type 2, is the receipt.
    EXPECT_EQ(text.count("Factura"), 3);   // the receipt has no type text
}

TEST_P(CollectionsOutput, TheReviewReportPutsFiveDocumentsOnAPage)
{
    // Makes folios 00070041 to 00070046, the number padded with zeros to eight digits. Only the
    // sixth has a real review date; 0001-01-01 stands for no review yet.
    for (int i = 1; i <= 6; ++i)
        AddOwn({.folio = QStringLiteral("%1").arg(70040 + i, 8, 10, QLatin1Char('0')),
                .review = i == 6 ? QStringLiteral("2026-12-03") : QStringLiteral("0001-01-01")});
    AddOwn({.folio = "00070099"});   // outside the folio range typed
    Open<revenue::WWSEGUIMIENTOX>();
    ListAll();
    // ListAll typed the wide range 70000 to 79999, so it is narrowed here and the list refreshed
    // again before printing.
    TypeInto(panel->findChild<QLineEdit*>("edtQVVVfolioini"), "70041");
    TypeInto(panel->findChild<QLineEdit*>("edtQVVVfoliofin"), "70046");
    ClickButton(panel->Button("Btn_refres"));
    // the list leaves out the reviewed document; the report does not
    EXPECT_EQ(Listed(*panel).size(), 5);

    const QString pdf = Path("revision.pdf");
    WhenSaveDialogOpens(pdf);
    const zeptest::SentReports sent;
    ClickButton(panel->Button("qvBtn79"));
    ASSERT_TRUE(QFile::exists(pdf)) << messages.join(" | ").toStdString();
    ASSERT_NE(sent.Last(QVRView::SentTo::PdfFile), nullptr);
    EXPECT_EQ(zeptest::CutTexts(*sent.Last(QVRView::SentTo::PdfFile)), QStringList());
    const QString text = zeptest::PdfText(pdf, {QStringLiteral("-layout")});
    // Pages in the extracted text are separated by form feeds; skipping empty parts drops the
    // piece after a closing one.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    // Guards the access to the second page below. Six documents at five to a page give 5 on the
    // first and 1 on the second, which is the reviewed one, 00070046.
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(pages[0].count("REPORTE FECHA DE INGRESO A REVISION"), 1);
    EXPECT_EQ(pages[0].count("FOLIO DE LA FACTURA"), 5);
    EXPECT_EQ(pages[1].count("FOLIO DE LA FACTURA"), 1);
    EXPECT_TRUE(pages[1].contains("00070046"));
    EXPECT_TRUE(pages[1].contains("03/12/26"));
    EXPECT_FALSE(text.contains("00070099"));
}

TEST_P(CollectionsOutput, AFolderThatCannotBeWrittenIsToldAndNothingIsReportedDone)
{
    AddOwn({.folio = "00070011"});
    struct Case {
        bool query;
        const char* button;
    };
    for (const Case c : {Case{false, "Btnexcel"}, Case{true, "Btnexcel"}}) {
        SCOPED_TRACE(c.query ? "query" : "collections");
        if (c.query)
            Open<revenue::WWCONSULTASX>();
        else
            Open<WWPCONTROLCOBRANZAVW>();
        ListAll();
        ASSERT_EQ(Listed(*panel).size(), 1);
        // The name typed with a folder that is not there.
        const QString typed = QStringLiteral("salida/cobranza.xlsx");
        const QString target = Path("salida/cobranza.xlsx");
        if (!c.query)
            WhenFormatAsked("Btnexcel");
        // WhenSaveDialogOpens would split the path and set the missing folder on the dialog. Here
        // the dialog stays in the existing folder and the missing part comes in through the typed
        // name.
        WhenModalOpens<QFileDialog>([this, typed](QFileDialog& d) { AnswerSaveDialog(d, Path(""), typed); });
        messages.clear();
        ClickButton(panel->Button(c.button));
        EXPECT_EQ(Shown("No se pudo generar el archivo " + QDir::toNativeSeparators(target) + ": "), 1)
            << messages.join(" | ").toStdString();
        EXPECT_EQ(Shown("exitosamente"), 0);
        // Neither the file nor the "salida" folder may have been created.
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
        EXPECT_TRUE(panel->isOpen());
        panel->Unload();
        Pump();
    }
}

TEST_P(CollectionsOutput, AReportWithNothingToPrintTellsSoAndWritesNoFile)
{
    AddOwn({.folio = "00070051"});
    struct Case {
        bool followUp;
        const char* format;   // the format dialog's PDF button, or none
        const char* button;
    };
    for (const Case c : {Case{false, "qvBtn4", "Btnexcel"}, Case{true, nullptr, "qvBtn79"}}) {
        SCOPED_TRACE(c.followUp ? "review report" : "collection report");
        if (c.followUp)
            Open<revenue::WWSEGUIMIENTOX>();
        else
            Open<WWPCONTROLCOBRANZAVW>();
        ListAll();
        // a folio range no document has
        TypeInto(panel->findChild<QLineEdit*>("edtQVVVfolioini"), "71000");
        TypeInto(panel->findChild<QLineEdit*>("edtQVVVfoliofin"), "71999");
        ClickButton(panel->Button("Btn_refres"));
        // a save dialog, should one open, is noted and cancelled
        bool asked = false;
        // A local timer is used instead of WhenModalOpens because no dialog is expected: an
        // unanswered WhenModalOpens would stay armed into the next case, while this one is stopped
        // right after the click.
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&asked] {
            if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); d && d->isVisible()) {
                asked = true;
                // Rejecting lets the click return, so an unexpected dialog ends in a failed
                // expectation and not in a hang.
                d->reject();
            }
        });
        watch.start();
        // The review report has no format dialog, so its case carries a null format.
        if (c.format)
            WhenFormatAsked(c.format);
        messages.clear();
        ClickButton(panel->Button(c.button));
        watch.stop();
        EXPECT_EQ(Shown(revenue::collections::NothingToPrintText()), 1) << messages.join(" | ").toStdString();
        EXPECT_FALSE(asked);
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
        panel->Unload();
        Pump();
    }
}

// Runs each test above once for every engine that BothEngines yields, with EngineName supplying
// the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, CollectionsOutput, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
