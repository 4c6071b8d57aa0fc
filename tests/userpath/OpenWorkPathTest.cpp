// The work a capture keeps open between the clerk's presses is its own: the
// payables clerk, with a delivery note's line typed (its lines open beside
// the main window), goes to the main window and opens another option from
// its menu. The option's row of the system log waits for the note's end,
// nothing of the note is committed with it, and the other screen's save is
// refused with why; back on the note, its lines are stored whole when the
// clerk leaves them, and the log's row after them (told, when the database
// refuses it then).
#include "Program.h"

#include "tests/support/Refusal.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include <memory>

namespace {

using userpath::User;
using zeptest::Refusal;

class OpenWorkPath : public userpath::ProgramTest {
protected:
    // The clerk captures notes and keeps the branches' catalog.
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddSettings(QStringLiteral("UMOSKARIN"), "[UMOSKARIN]\nPrivilegedUsers=CAPTURA\nBranchCatalogUsers=CAPTURA\n");
    }

    // The note of provider 820 typed on the capture, its lines entered and
    // one line typed and written: the note's work is open. The lines the
    // note had before, returned.
    int OpenTheNote(User& u, const std::function<void()>& beforeTheWork) {
        u.Menu(kNotes);
        u.WaitScreen(QStringLiteral("TCARGA"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA96")) == QStringLiteral("810"); },
                    QStringLiteral("the first note"));
        beforeTheWork();
        typeOver(u, QStringLiteral("edtQVA139"), QStringLiteral("2026"));
        typeOver(u, QStringLiteral("edtQVA140"), QStringLiteral("1"));
        typeOver(u, QStringLiteral("edtQVA141"), QStringLiteral("1"));
        u.Choose(QStringLiteral("cmbQVA142"), QStringLiteral("Mrc. General"));
        typeOver(u, QStringLiteral("edtQVA96"), QStringLiteral("820"));
        const int before = Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE aniio = 2026 AND emprempr = 1 "
                                               "AND emprsuc = 1 AND provcls = 1 AND provnum = 820"))
                               .toInt();
        u.ClickCell(QStringLiteral("ctrS15gs"), 0, 0);
        u.WaitUntil([before] { return gridRows() == before + 1; }, QStringLiteral("the note's lines entered"));
        typeLine(u, before, QStringLiteral("9501"), QStringLiteral("1500"));
        return before;
    }
    // The branches' catalog opened from the main window's menu, the note's
    // lines still open.
    void OpenTheCatalogBeside(User& u) {
        u.ClickScreen(QStringLiteral("UMOSKARIN"));
        u.Menu(kBranches);
        u.WaitScreen(QStringLiteral("TEMPRE"));
    }
    // Back on the note: a second line, then the lines left and the capture closed.
    void FinishTheNote(User& u, int before) {
        u.ClickScreen(QStringLiteral("TCARGA"));
        typeLine(u, before + 1, QStringLiteral("9502"), QStringLiteral("250.50"));
        u.Click(QStringLiteral("Btn_enter"));
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("TCARGA"));
    }
    QString StoredLines() {
        return Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE aniio = 2026 AND emprempr = 1 AND emprsuc = "
                                   "1 AND provnum = 820 AND notent IN (9501, 9502)"));
    }
    QString CatalogRows() {
        return Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.LOGSYSTEM WHERE LogObjName = (SELECT RTRIM(OpcDesc) FROM "
                                   "ZEP.OPCIONES WHERE OpcID = 'Datasucur')"));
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
        for (int i = 0; i < 8; ++i) u.Press(Qt::Key_Backspace);
        u.Type(text);
    }
    // The line's key, its amount and VAT, and its last cell left with Tab,
    // which writes it.
    static void typeLine(User& u, int row, const QString& note, const QString& amount) {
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
        u.WaitUntil([row] { return gridRows() == row + 2; }, QStringLiteral("the line written"));
    }

    const QStringList kNotes = {QStringLiteral("Procesos"),
                                QStringLiteral("1  Captura y modificación de notas de entrada")};
    const QStringList kBranches = {QStringLiteral("Catálogos"), QStringLiteral("Sucursales y U.Operativas")};
};

TEST_P(OpenWorkPath, AnotherOptionOpenedMidNoteNeitherCommitsNorJoinsTheNote) {
    QStringList refused;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        const int before = OpenTheNote(u, [] {});
        ASSERT_EQ(StoredLines(), QStringLiteral("0"));
        OpenTheCatalogBeside(u);
        EXPECT_EQ(StoredLines(), QStringLiteral("0")) << "the option's log committed the note's half";
        EXPECT_EQ(CatalogRows(), QStringLiteral("0")) << "the log's row was written into the note's work";
        // The catalog's branch taken to its lines: its locked read would go
        // into the note's work, and is refused before it runs.
        u.ClickCell(QStringLiteral("ctrS21gs"), 0, 4);
        refused = u.WaitMessage(QStringLiteral("sigue sin terminar"));
        EXPECT_EQ(StoredLines(), QStringLiteral("0"));
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("TEMPRE"));
        FinishTheNote(u, before);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    ASSERT_EQ(refused.size(), 1) << refused.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(refused.first().contains(QStringLiteral(
        ": la captura de la ventana \"Captura de notas de entrada\" sigue sin terminar (termínela o salga de ella "
        "primero)")))
        << refused.first().toStdString();
    EXPECT_EQ(messages, refused);
    EXPECT_EQ(StoredLines(), QStringLiteral("2"));
    EXPECT_EQ(CatalogRows(), QStringLiteral("1"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT emprnoms FROM ZEP.EMPRE1 WHERE emprempr = 1 AND emprsuc = 1")),
              QStringLiteral("UNIDAD CENTRAL"));
}

// The log refusing the option's row: the option opens all the same and the
// note is not thrown away; the row's refusal is told once the note's work
// has ended, stored whole.
TEST_P(OpenWorkPath, AnOptionsLogRowRefusedMidNoteLeavesTheNoteWhole) {
    std::unique_ptr<Refusal> logRefused;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        const int before = OpenTheNote(u, [&] {
            logRefused = std::make_unique<Refusal>(
                GetParam(), [this](const QStringList& sql) { Exec(sql); }, QStringLiteral("ZEP.LOGSYSTEM"),
                QStringLiteral("INSERT"), QString(), Refusal::At::Statement, Refusal::Cause::Raise);
        });
        OpenTheCatalogBeside(u);
        EXPECT_EQ(u.NewMessages(), QStringList());
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("TEMPRE"));
        FinishTheNote(u, before);
        u.WaitMessage(QStringLiteral("No se registró en la bitácora del sistema"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(StoredLines(), QStringLiteral("2"));
    ASSERT_EQ(messages.size(), 1) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("No se registró en la bitácora del sistema \"")));
    EXPECT_TRUE(messages.first().contains(QStringLiteral(" de CAPTURA: ") +
                                          Refusal::Told(GetParam(), Refusal::At::Statement, Refusal::Cause::Raise)))
        << messages.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenWorkPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
