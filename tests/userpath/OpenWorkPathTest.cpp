// Each window's work is its own: the payables clerk, with a delivery note's
// lines open ("Captura de notas de entrada", a line written), opens other
// options from the main window's menu beside it, as the menu lets him, and
// works in them. On the server each commits beside the note, which stays
// open and whole; on the embedded engine, whose one writer the note's work
// is, each write, locked read or mark is told at once naming the note's
// window, what was typed kept, and the same press writes once the note's
// work has ended. A row the note holds is told at once on both engines. A
// line the note writes with Tab while another window's work is open is the
// note's. The option's row of the system log waits for the note's end.
#include "PaymentSelectionWeek.h"
#include "Program.h"

#include "tests/support/Refusal.h"

#include "runtime/data/Driver.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdint>
#include <memory>

#include <utility>


namespace {

using userpath::User;
using zeptest::Refusal;

// The sessions of the test's database in a transaction, waiting for their program.
const QString kInTransaction = QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_stat_activity WHERE datname = "
                                              "current_database() AND state = 'idle in transaction'");

const QString kHeldByTheNote =
    QStringLiteral("la ventana \"Captura de notas de entrada\" de este programa lo tiene: termínela o salga de ella");

const QString kHeldByTheCapture =
    QStringLiteral("la ventana \"Captura de documentos\" de este programa lo tiene: termínela o salga de ella");

class OpenWorkPath : public userpath::ProgramTest {
protected:
    // The clerk captures notes, keeps the branches' and providers'
    // catalogs and marks the payments.
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddSettings(QStringLiteral("UMOSKARIN"), "[UMOSKARIN]\nPrivilegedUsers=CAPTURA\nBranchCatalogUsers=CAPTURA\n"
                                                 "SelectionUsers=CAPTURA\n");
    }
    bool Server() const { return GetParam() == zeptest::Engine::Postgres; }

    // The note of provider 820 typed on the capture and its lines entered;
    // with `line`, one line typed and written (Tab out of its last cell):
    // the note's work is open. The lines the note had before, returned.
    int OpenTheNote(User& u, bool line = true) {
        const int before = TypeTheNote(u);
        EnterTheLines(u, before);
        if (line) typeLine(u, before, QStringLiteral("9501"), QStringLiteral("1500"));
        return before;
    }
    // The capture from the menu, the note's key typed; the lines the note has.
    int TypeTheNote(User& u) {
        u.Menu(kNotes);
        u.WaitScreen(QStringLiteral("TCARGA"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA96")) == QStringLiteral("810"); },
                    QStringLiteral("the first note"));
        typeOver(u, QStringLiteral("edtQVA139"), QStringLiteral("2026"));
        typeOver(u, QStringLiteral("edtQVA140"), QStringLiteral("1"));
        typeOver(u, QStringLiteral("edtQVA141"), QStringLiteral("1"));
        u.Choose(QStringLiteral("cmbQVA142"), QStringLiteral("Mrc. General"));
        typeOver(u, QStringLiteral("edtQVA96"), QStringLiteral("820"));
        return Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE aniio = 2026 AND emprempr = 1 AND emprsuc = 1 "
                                   "AND provcls = 1 AND provnum = 820"))
            .toInt();
    }
    // A click into the note's lines, which takes its header (its lock and
    // write); with `entered`, it waits for the lines to stand entered.
    void EnterTheLines(User& u, int before, bool entered = true) {
        u.ClickCell(QStringLiteral("ctrS15gs"), 0, 0);
        if (entered) u.WaitUntil([before] { return gridRows() == before + 1; }, QStringLiteral("the note's lines entered"));
        else u.Idle();
    }
    // The branches' catalog opened from the main window's menu, the note's
    // lines still open.
    void OpenTheCatalogBeside(User& u) {
        u.ClickScreen(QStringLiteral("UMOSKARIN"));
        u.Menu(kBranches);
        u.WaitScreen(QStringLiteral("TEMPRE"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("emprnoms")) == QStringLiteral("UNIDAD CENTRAL"); },
                    QStringLiteral("the first branch's first unit"));
    }
    // On the catalog: the branch's name typed over, then a click into its
    // first unit's name, which takes the branch (its lock and write) to
    // show its units; what the clerk was told.
    QStringList ToTheUnit(User& u) {
        u.NewMessages();
        typeOver(u, QStringLiteral("edtQVA150"), QStringLiteral("oficinas matriz"));
        u.ClickWidget(QStringLiteral("emprnoms"));
        u.Idle();
        return u.NewMessages();
    }
    // The unit renamed, its first code's account typed, "Aceptar", and back
    // at the branch (which commits them); what the clerk was told.
    QStringList SaveTheUnit(User& u) {
        u.NewMessages();
        typeOver(u, QStringLiteral("emprnoms"), QStringLiteral("unidad matriz"));
        u.ClickCell(QStringLiteral("ctrS21gs"), 0, 4);
        u.Type(QStringLiteral("1"));
        u.Type(QStringLiteral("160"));
        u.Press(Qt::Key_Tab);
        u.Click(QStringLiteral("Btn_enter"));
        u.ClickWidget(QStringLiteral("edtQVA150"));
        u.Idle();
        return u.NewMessages();
    }
    void CloseTheCatalog(User& u) {
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("TEMPRE"));
    }
    // Back on the note: a second line, then the lines left and the capture
    // closed; what the clerk was told.
    QStringList FinishTheNote(User& u, int before) {
        u.ClickScreen(QStringLiteral("TCARGA"));
        u.NewMessages();
        typeLine(u, before + 1, QStringLiteral("9502"), QStringLiteral("250.50"));
        u.Click(QStringLiteral("Btn_enter"));
        const QStringList told = u.NewMessages();
        // (a note given up stays on its header as typed: the first "Cancelar" lets it go)
        for (int i = 0; i < 2 && u.ActiveScreen() == QStringLiteral("TCARGA"); ++i) u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("TCARGA"));
        return told + u.NewMessages();
    }
    QString StoredLines() {
        return Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE aniio = 2026 AND emprempr = 1 AND emprsuc = "
                                   "1 AND provnum = 820 AND notent IN (9501, 9502, 9504)"));
    }
    QString StoredCatalog() {
        return Peek(QStringLiteral("SELECT (SELECT emprnome FROM ZEP.EMPRE WHERE emprempr = 1) || '/' || (SELECT "
                                   "emprnoms FROM ZEP.EMPRE1 WHERE emprempr = 1 AND emprsuc = 1) || '/' || (SELECT "
                                   "cuenta1 FROM ZEP.EMPRE3 WHERE emprempr = 1 AND emprsuc = 1 AND nserial = 1)"));
    }
    QString CatalogRows() {
        return Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.LOGSYSTEM WHERE LogObjName = (SELECT RTRIM(OpcDesc) FROM "
                                   "ZEP.OPCIONES WHERE OpcID = 'Datasucur')"));
    }
    // One message told for one click: the refusal naming the note's window.
    static void ExpectToldOnceTheNoteHoldsIt(const QStringList& told) {
        ASSERT_EQ(told.size(), 1) << told.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(told.first().contains(kHeldByTheNote)) << told.first().toStdString();
    }

    static QString fieldNow(const QString& field) {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
        return e ? e->text().trimmed() : QStringLiteral("<no field>");
    }
    static int gridRows() {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* g = s ? s->findChild<QAbstractItemView*>(QStringLiteral("ctrS15gs")) : nullptr;
        return g ? g->model()->rowCount() : -1;
    }
    static void typeOver(User& u, const QString& field, const QString& text) {
        u.ClickWidget(field);
        u.Press(Qt::Key_End);
        for (int i = 0; i < 24; ++i) u.Press(Qt::Key_Backspace);
        u.Type(text);
    }
    // The line's key, its amount and VAT, and its last cell left with Tab,
    // which writes it; `written` waits for the next line to stand ready.
    static void typeLine(User& u, int row, const QString& note, const QString& amount, bool written = true) {
        const auto cell = [&u, row](int column, const QString& text) {
            u.ClickCell(QStringLiteral("ctrS15gs"), row, column);
            u.Type(text.left(1));
            if (text.size() > 1) u.Type(text.mid(1));
            u.Press(Qt::Key_Tab);
        };
        u.ClickCell(QStringLiteral("ctrS15gs"), row, 0);
        for (const QString& key : {QStringLiteral("A01"), QStringLiteral("1"), note, QStringLiteral("1")}) {
            u.Type(key.left(1));
            if (key.size() > 1) u.Type(key.mid(1));
            u.Press(Qt::Key_Tab);
        }
        cell(6, amount);
        cell(11, QStringLiteral("16"));
        cell(36, QStringLiteral("0"));
        if (written) u.WaitUntil([row] { return gridRows() == row + 2; }, QStringLiteral("the line written"));
        else u.Idle();
    }

    // The payment selection from the main window's menu, on supplier 760's
    // week 50 of 2026 (the demo's contra-recibos 7601 to 7608).
    void OpenThePaymentWeek(User& u) {
        u.ClickScreen(QStringLiteral("UMOSKARIN"));
        userpath::OpenSupplier760sWeek50(u);
    }
    // A click on 7601's pay box (its mark taken off or put on); what the clerk was told.
    QStringList MarkToPay(User& u) {
        u.NewMessages();
        u.ClickCell(kMarks, u.WaitRow(kMarks, kCrs, QStringLiteral("7601")), kPay);
        u.Idle();
        return u.NewMessages();
    }
    // "Selección masiva"; what the clerk was told.
    QStringList MarkAll(User& u) {
        u.NewMessages();
        u.Click(QStringLiteral("Selección masiva"));
        u.Idle();
        return u.NewMessages();
    }
    // The documents capture from the menu on a supplier's week (its company,
    // supplier and week), one contra-recibo's due date changed to 10
    // December 2026 and a click on the next one, which writes its row in
    // the capture's work; what the clerk was told.
    QStringList ChangeADueDate(User& u, const char* company, const char* supplier, const char* week,
                               const QString& document, const QString& next) {
        const QString rows = QStringLiteral("ctrS22gs");
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("4  Captura de documentos")});
        u.WaitScreen(QStringLiteral("TCORE"));
        for (const auto& [box, text] : {std::pair{"edtQVA359", "2026"}, {"edtQVA140", company}, {"edtQVA141", "1"},
                                        {"edtQVA142", "1"}, {"edtQVA96", supplier}, {"edtQVA360", week}})
            typeOver(u, QString::fromLatin1(box), QString::fromLatin1(text));
        u.Press(Qt::Key_Tab);
        u.ClickCell(rows, u.WaitRow(rows, 0, document), 2);
        u.Type(QStringLiteral("1"));
        u.Type(QStringLiteral("0/12/2026"));
        u.Press(Qt::Key_Tab);
        u.ClickCell(rows, u.WaitRow(rows, 0, next), 0);
        u.Idle();
        return u.NewMessages();
    }
    // "Salir" on the documents capture, which commits its work; what the clerk was told.
    QStringList LeaveTheCapture(User& u) {
        u.ClickScreen(QStringLiteral("TCORE"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("TCORE"));
        return u.NewMessages();
    }
    // The mass mark, then 7601's pay box: what the clerk was told of each,
    // and the marks stored after each.
    struct Marked {
        QStringList all, paid;
        QString afterAll, afterPay;
    };
    Marked MarkBoth(User& u) {
        Marked m;
        m.all = MarkAll(u);
        m.afterAll = StoredMarks();
        m.paid = MarkToPay(u);
        m.afterPay = StoredMarks();
        return m;
    }
    // Once the other window's work has ended: on the embedded engine, whose
    // marks were told, the same presses again on the panel; then the panel
    // closed and the program ended. The marks that stand at the end.
    Marked MarkAgainAndQuit(User& u, const Marked& beside) {
        Marked m = beside;
        if (!Server()) {
            u.ClickScreen(kPanel);
            m = MarkBoth(u);
        }
        u.ClickScreen(kPanel);
        u.Click(QStringLiteral("Btn_cance1"));
        u.WaitClosed(kPanel);
        Quit(u);
        return m;
    }
    // The pay marks of 7601 to 7608 as stored ("S" marked).
    QString StoredMarks() {
        return Peek(QStringLiteral("SELECT GROUP_CONCAT(m, '') FROM (SELECT CASE WHEN corepaga = 'S' THEN 'S' ELSE '-' "
                                   "END m FROM ZEP.CORE1 WHERE anio = 2026 AND provnum = 760 AND periodo = 50 AND "
                                   "corenume BETWEEN 7601 AND 7608 ORDER BY corenume) M")
                        .replace(QStringLiteral("GROUP_CONCAT(m, '')"),
                                 GetParam() == zeptest::Engine::Postgres ? QStringLiteral("STRING_AGG(m, '')")
                                                                         : QStringLiteral("GROUP_CONCAT(m, '')")));
    }

    const QString kPanel = QStringLiteral("WSELEC01");
    const QString kMarks = QStringLiteral("ctrS2gs");
    static constexpr int kCrs = 8, kPay = 9;
    const QStringList kNotes = {QStringLiteral("Procesos"),
                                QStringLiteral("1  Captura y modificación de notas de entrada")};
    const QStringList kBranches = {QStringLiteral("Catálogos"), QStringLiteral("Sucursales y U.Operativas")};
};

// The branches' catalog edited and saved beside the note's open lines: on
// the server it is committed at once, the note's line neither committed nor
// seen with it; on the embedded engine the branch taken to its units is
// told at once, naming the note, what was typed kept, and the same click
// takes it once the note is saved. The note is stored whole, the option's
// log row after it.
TEST_P(OpenWorkPath, ACatalogSavedBesideAnOpenNoteAndTheNoteSavedWholeAfterIt) {
    const QString original = StoredCatalog();
    const QString changed = QStringLiteral("OFICINAS MATRIZ/UNIDAD MATRIZ/1160");
    QStringList toTheUnit, saved, noteTold, again;
    QString typedKept;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        const int before = OpenTheNote(u);
        OpenTheCatalogBeside(u);
        EXPECT_EQ(CatalogRows(), QStringLiteral("0")) << "the log's row was written into the note's work";
        toTheUnit = ToTheUnit(u);
        typedKept = u.Ask([] { return fieldNow(QStringLiteral("edtQVA150")); });
        if (Server()) saved = SaveTheUnit(u);
        EXPECT_EQ(StoredLines(), QStringLiteral("0")) << "the catalog committed the note's half";
        EXPECT_EQ(StoredCatalog(), Server() ? changed : original);
        noteTold = FinishTheNote(u, before);
        EXPECT_EQ(StoredLines(), QStringLiteral("2"));
        u.ClickScreen(QStringLiteral("TEMPRE"));
        if (!Server()) {
            u.ClickWidget(QStringLiteral("emprnoms"));
            again = SaveTheUnit(u);
        }
        CloseTheCatalog(u);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    if (Server()) {
        EXPECT_EQ(toTheUnit, QStringList());
    } else {
        ASSERT_EQ(toTheUnit.size(), 1) << toTheUnit.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(toTheUnit.first(),
                  QStringLiteral("No se pudo leer el registro: ") + kHeldByTheNote +
                      QStringLiteral("; no se guardó nada. Intente de nuevo."));
    }
    EXPECT_EQ(typedKept, QStringLiteral("OFICINAS MATRIZ")) << "what was typed was lost";
    EXPECT_EQ(saved, QStringList());
    EXPECT_EQ(noteTold, QStringList());
    EXPECT_EQ(again, QStringList());
    EXPECT_EQ(StoredLines(), QStringLiteral("2"));
    EXPECT_EQ(StoredCatalog(), changed);
    EXPECT_EQ(CatalogRows(), QStringLiteral("1"));
}

// The note given up after the catalog's save (the database refuses its
// commit): the catalog's change, its own work, stays; nothing of the note.
TEST_P(OpenWorkPath, TheNoteGivenUpAfterTheCatalogsSaveLeavesTheCatalogsChange) {
    const Refusal noteRefused(GetParam(), [this](const QStringList& sql) { Exec(sql); }, QStringLiteral("ZEP.CARGA1"),
                              QStringLiteral("INSERT"), QStringLiteral("NEW.notent = 9502"), Refusal::At::Commit,
                              Refusal::Cause::Key);
    QStringList toTheUnit, saved, noteTold, again;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        const int before = OpenTheNote(u);
        OpenTheCatalogBeside(u);
        toTheUnit = ToTheUnit(u);
        if (Server()) saved = SaveTheUnit(u);
        noteTold = FinishTheNote(u, before);
        u.ClickScreen(QStringLiteral("TEMPRE"));
        if (!Server()) {
            u.ClickWidget(QStringLiteral("emprnoms"));
            again = SaveTheUnit(u);
        }
        CloseTheCatalog(u);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(toTheUnit.size(), Server() ? 0 : 1) << toTheUnit.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(saved, QStringList());
    ASSERT_EQ(noteTold.size(), 1) << noteTold.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(noteTold.first().startsWith(QStringLiteral("No se guardaron el registro ni sus renglones: ")))
        << noteTold.first().toStdString();
    EXPECT_EQ(again, QStringList());
    EXPECT_EQ(StoredLines(), QStringLiteral("0"));
    EXPECT_EQ(StoredCatalog(), QStringLiteral("OFICINAS MATRIZ/UNIDAD MATRIZ/1160"));
}

// The payment selection's mass mark and the pay mark of one contra-recibo,
// beside the note's open lines: on the server each is written and
// committed at once, the note left open; on the embedded engine each is
// told at once naming the note, nothing marked, and the same presses mark
// once the note is saved. The note is stored whole.
TEST_P(OpenWorkPath, ThePayMarkAndTheMassMarkBesideAnOpenNote) {
    QStringList noteTold;
    Marked beside, last;
    const QString before = StoredMarks();
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        const int lines = OpenTheNote(u);
        OpenThePaymentWeek(u);
        beside = MarkBoth(u);
        EXPECT_EQ(StoredLines(), QStringLiteral("0")) << "a mark committed the note's half";
        noteTold = FinishTheNote(u, lines);
        EXPECT_EQ(StoredLines(), QStringLiteral("2"));
        last = MarkAgainAndQuit(u, beside);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    if (Server()) {
        EXPECT_EQ(beside.paid, QStringList());
        EXPECT_EQ(beside.all, QStringList());
    } else {
        ExpectToldOnceTheNoteHoldsIt(beside.paid);
        ExpectToldOnceTheNoteHoldsIt(beside.all);
        EXPECT_EQ(last.paid, QStringList());
        EXPECT_EQ(last.all, QStringList());
    }
    EXPECT_EQ(noteTold, QStringList());
    // 7601 and 7603, the week's published and factored ones, marked by the
    // mass mark; then 7601's box taken off
    EXPECT_EQ(before, QStringLiteral("--S-----"));
    EXPECT_EQ(last.afterAll, QStringLiteral("S-S-----"));
    EXPECT_EQ(last.afterPay, QStringLiteral("--S-----"));
    EXPECT_EQ(StoredLines(), QStringLiteral("2"));
}

// The same marks beside the documents capture's open lines (of another
// supplier's week: supplier 820's week 49, contra-recibo 3201's due date
// changed and its row written, the capture's work open). On the server the
// marks are written beside it; on the embedded engine each is told at once
// naming the capture, and the same presses mark once it is left. The
// capture's change is stored once, when it is left.
TEST_P(OpenWorkPath, ThePayMarkAndTheMassMarkBesideOpenDocumentLines) {
    const auto dueDate = [&] {
        return Peek(QStringLiteral("SELECT corefeve FROM ZEP.CORE1 WHERE anio = 2026 AND emprempr = 5 AND periodo = 49 "
                                   "AND corenume = 3201"))
            .left(10);
    };
    const QString dueBefore = dueDate();
    QStringList captureTold;
    QString dueBeside;
    Marked beside, last;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        // 3201's row written, in the capture's work
        captureTold = ChangeADueDate(u, "5", "820", "49", QStringLiteral("3201"), QStringLiteral("3202"));
        OpenThePaymentWeek(u);
        beside = MarkBoth(u);
        dueBeside = dueDate();
        captureTold += LeaveTheCapture(u);
        last = MarkAgainAndQuit(u, beside);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    ASSERT_NE(dueBefore, QStringLiteral("2026-12-10")) << "the case needs another due date to begin with";
    EXPECT_EQ(dueBeside, dueBefore) << "a mark committed the capture's half";
    for (const QStringList* told : {&beside.all, &beside.paid}) {
        if (Server()) {
            EXPECT_EQ(*told, QStringList());
        } else {
            ASSERT_EQ(told->size(), 1) << told->join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(told->first().contains(kHeldByTheCapture)) << told->first().toStdString();
        }
    }
    if (!Server()) {
        EXPECT_EQ(last.paid, QStringList());
        EXPECT_EQ(last.all, QStringList());
    }
    EXPECT_EQ(captureTold, QStringList());
    // 7601 and 7603 marked by the mass mark; then 7601's box taken off
    EXPECT_EQ(last.afterAll, QStringLiteral("S-S-----"));
    EXPECT_EQ(last.afterPay, QStringLiteral("--S-----"));
    EXPECT_EQ(dueDate(), QStringLiteral("2026-12-10"));
}

// Two windows needing one row: the documents capture's lines of supplier
// 760's week 50 open, 7601's due date changed and its row written (held
// by the capture's work); the payment selection's pay mark of 7601 beside
// it is told at once on both engines, naming the capture, never waited
// for, and nothing is marked. Once the capture's lines are left (its work
// committed), the same click marks it, once.
TEST_P(OpenWorkPath, TwoWindowsNeedingOneRowAreToldAtOnceNamingTheFirst) {
    QStringList held, captureTold, again;
    QString whileHeld;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        // 7601's row written, held by the capture's work
        captureTold = ChangeADueDate(u, "1", "760", "50", QStringLiteral("7601"), QStringLiteral("7602"));
        OpenThePaymentWeek(u);
        held = MarkToPay(u);
        whileHeld = StoredMarks();
        captureTold += LeaveTheCapture(u);
        u.ClickScreen(kPanel);
        again = MarkToPay(u);
        u.Click(QStringLiteral("Btn_cance1"));
        u.WaitClosed(kPanel);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(captureTold, QStringList());
    ASSERT_EQ(held.size(), 1) << held.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(held.first().contains(kHeldByTheCapture)) << held.first().toStdString();
    EXPECT_EQ(whileHeld, QStringLiteral("--S-----"));
    EXPECT_EQ(again, QStringList());
    EXPECT_EQ(StoredMarks(), QStringLiteral("S-S-----"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT corefeve FROM ZEP.CORE1 WHERE anio = 2026 AND provnum = 760 AND periodo = 50 "
                                  "AND corenume = 7601")).left(10),
              QStringLiteral("2026-12-10"));
}

// A line the note writes with Tab while another window's work is open is
// the note's: the providers' catalog with a provider's telephone changed
// and "Aceptar" (its accounts open, its work with them) beside the note
// typed; back on the note, its lines entered, a line typed and written by
// the Tab out of its last cell. On the server the line is in the note's work: stored when the
// note's lines are left, the telephone not yet; the catalog's commit then
// stores the telephone alone. On the embedded engine the catalog's work
// holds the database's write lock: the click into the note's lines is told
// at once naming the catalog, and the same click enters them once the
// catalog's work has ended. Either way the note's line is stored with the
// note, never committed by the catalog.
TEST_P(OpenWorkPath, ANoteLineWrittenByTabBesideAnotherWindowsOpenWorkStaysTheNotes) {
    const QString heldByTheCatalog =
        QStringLiteral("la ventana \"Catálogo de Proveedores\" de este programa lo tiene: termínela o salga de ella");
    const auto telephone = [this] {
        return Peek(QStringLiteral("SELECT provtel FROM ZEP.PROV WHERE provcls = 1 AND provnum = 810"));
    };
    const QString line9504 = QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE aniio = 2026 AND emprempr = 1 AND "
                                            "emprsuc = 1 AND provnum = 820 AND notent = 9504");
    const auto closeTheCatalog = [](User& u) {
        u.ClickScreen(QStringLiteral("TTBLPROV"));
        u.ClickWidget(QStringLiteral("edtQVA148"));
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("TTBLPROV"));
    };
    QStringList linesTold, lineTold, noteTold, catalogTold;
    QString lineWithTheNote, telephoneWithTheNote;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        const int before = TypeTheNote(u);
        u.ClickScreen(QStringLiteral("UMOSKARIN"));
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Proveedores")});
        u.WaitScreen(QStringLiteral("TTBLPROV"));
        typeOver(u, QStringLiteral("edtQVA142"), QStringLiteral("1"));
        u.Press(Qt::Key_Tab);
        typeOver(u, QStringLiteral("edtQVA96"), QStringLiteral("810"));
        u.Press(Qt::Key_Tab);
        u.WaitUntil([] { return !fieldNow(QStringLiteral("edtQVA148")).isEmpty(); }, QStringLiteral("the provider read"));
        typeOver(u, QStringLiteral("edtQVA786"), QStringLiteral("5550123"));
        u.Click(QStringLiteral("Btn_enter"));
        u.Idle();
        catalogTold = u.NewMessages();

        u.ClickScreen(QStringLiteral("TCARGA"));
        EnterTheLines(u, before, Server());
        linesTold = u.NewMessages();
        if (!Server()) {
            closeTheCatalog(u);
            catalogTold += u.NewMessages();
            u.ClickScreen(QStringLiteral("TCARGA"));
            EnterTheLines(u, before);
        }
        typeLine(u, before, QStringLiteral("9504"), QStringLiteral("300"));
        lineTold = u.NewMessages();
        u.Click(QStringLiteral("Btn_enter"));
        for (int i = 0; i < 2 && u.ActiveScreen() == QStringLiteral("TCARGA"); ++i) u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("TCARGA"));
        noteTold = u.NewMessages();
        lineWithTheNote = Peek(line9504);
        telephoneWithTheNote = telephone();
        if (Server()) {
            closeTheCatalog(u);
            catalogTold += u.NewMessages();
        }
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(catalogTold, QStringList());
    if (Server()) {
        EXPECT_EQ(linesTold, QStringList());
    } else {
        ASSERT_EQ(linesTold.size(), 1) << linesTold.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(linesTold.first(), QStringLiteral("No se pudo leer el registro: ") + heldByTheCatalog +
                                         QStringLiteral("; no se guardó nada. Intente de nuevo."));
    }
    EXPECT_EQ(lineTold, QStringList());
    EXPECT_EQ(noteTold, QStringList());
    EXPECT_EQ(lineWithTheNote, QStringLiteral("1")) << "the note's line was not stored with the note";
    EXPECT_EQ(telephoneWithTheNote == QStringLiteral("5550123"), !Server())
        << "the catalog's telephone was committed with the note";
    EXPECT_EQ(Peek(line9504), QStringLiteral("1"));
    EXPECT_EQ(telephone(), QStringLiteral("5550123"));
}

// A program killed with two windows' work open leaves nothing held: the
// note's lines written and, on the server, the branches' catalog taken to
// its units beside them (two sessions in their transactions; on the embedded
// engine the note's work holds the database's write lock, the catalog told
// so). The program is this test run again in a process of its own, killed
// once its windows stand so; another program then writes the rows each
// window held, at once.
TEST_P(OpenWorkPath, AProgramKilledWithTwoWindowsWorkOpenLeavesNothingHeld) {
    const QString ready = qEnvironmentVariable("ZEP_KILLED_PROGRAM_READY");
    if (!ready.isEmpty()) {
        // the program to be killed: its windows' work open, its database named, then it waits
        Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
            LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
            OpenTheNote(u);
            OpenTheCatalogBeside(u);
            const QStringList told = ToTheUnit(u);
            EXPECT_EQ(told.size(), Server() ? 0 : 1) << told.join(QStringLiteral(" | ")).toStdString();
            if (Server()) EXPECT_EQ(Peek(kInTransaction), QStringLiteral("2")) << "two windows' work in two sessions";
            QFile f(ready + QStringLiteral(".part"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // what failed here is told the test that runs it: this process ends killed
            f.write(HasFailure() ? "failed\n" : "stands\n");
            f.write((Server() ? settings.connInfo : settings.sqlitePath).toUtf8());
            f.close();
            ASSERT_TRUE(QFile::rename(f.fileName(), ready));
            u.WaitUntil([] { return false; }, QStringLiteral("the program's end"), std::chrono::minutes(5));
        });
        return;
    }
    QTemporaryDir here;
    ASSERT_TRUE(here.isValid());
    const QString readyFile = here.filePath(QStringLiteral("ready"));
    const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZEP_KILLED_PROGRAM_READY"), readyFile);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(self->test_suite_name()),
                                                              QLatin1String(self->name()))});
    ASSERT_TRUE(program.waitForStarted(10000));
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(readyFile) && program.state() == QProcess::Running && waited.elapsed() < 120000)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(readyFile)) << "the program never stood with its windows' work open";
    QFile f(readyFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString how = QString::fromUtf8(f.readLine()).trimmed();
    const QString database = QString::fromUtf8(f.readAll());
    program.kill();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(how, QStringLiteral("stands")) << "the program's windows did not stand as meant (its output above)";

    // another program, at once: the note's header and line, the catalog's branch
    qv::data::DbError error;
    const std::unique_ptr<qv::data::DriverConnection> other =
        Server() ? qv::data::OpenPostgres(database, {}, {}, {}, error) : qv::data::OpenSqlite(database, error);
    ASSERT_TRUE(other) << error.message.toStdString();
    if (Server()) ASSERT_EQ(other->exec(QStringLiteral("SET lock_timeout = '2s'")), 0);
    QElapsedTimer took;
    took.start();
    for (const char* sql :
         {"UPDATE ZEP.CARGA SET aniio = aniio WHERE aniio = 2026 AND emprempr = 1 AND emprsuc = 1 AND provcls = 1 AND "
          "provnum = 820",
          "DELETE FROM ZEP.CARGA1 WHERE aniio = 2026 AND provnum = 820 AND notent = 9501",
          "UPDATE ZEP.EMPRE SET emprnome = 'LIBRE' WHERE emprempr = 1"}) {
        EXPECT_EQ(other->exec(QString::fromLatin1(sql)), 0) << sql << ": " << other->takeError().message.toStdString();
    }
    EXPECT_EQ(other->commit(), 0);
    EXPECT_LT(took.elapsed(), 2000) << "waited for what the killed program held";
    if (Server()) {
        const std::unique_ptr<qv::data::DriverConnection> look = qv::data::OpenPostgres(database, {}, {}, {}, error);
        ASSERT_TRUE(look);
        std::unique_ptr<qv::data::DriverStatement> st = look->prepare(kInTransaction);
        ASSERT_TRUE(st);
        std::int64_t open = -1;
        EXPECT_EQ(st->execute({}), 0);
        EXPECT_TRUE(st->integer(0, &open));
        EXPECT_EQ(open, 0) << "a session of the killed program stayed in its transaction";
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenWorkPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
