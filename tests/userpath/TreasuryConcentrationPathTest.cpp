// A branch's clerk records a concentration and sends it: from the treasury
// menu's "Concentración de Fondos", "Agregar" opens the concentration with
// the next folio; the date, the programme "Oportunidades" (its concept and
// budget item set), the amount and the remarks typed, "Aceptar" writes it;
// the panel lists it, its tick and "Transferir" send it and the list no longer
// shows it.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTableView>

#include <vector>

namespace {

using userpath::User;

const QString kProgram = QStringLiteral("UKRAVEN");
const QString kPanel = QStringLiteral("WABCCONCENTRACION");
const QString kScreen = QStringLiteral("TCONCENTRACION");
const QString kGrid = QStringLiteral("ctrS7gs");
constexpr int kFolioColumn = 2;
constexpr int kTickColumn = 4;

class TreasuryConcentrationPath : public userpath::ProgramTest {
protected:
    // Folio 4 below is expected because this setup removes folios above 3 left by an earlier run.
    // The cleanup runs before the test and not after it, so rows of an interrupted run are cleared
    // too.
    void SetUp() override
    {
        ProgramTest::SetUp();
        // A return inside the base SetUp doesn't stop this one, so a skip or fatal failure there
        // has to be tested before any SQL is run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Branch 7's concentrations as the demo has them (the server's
        // database is kept between tests).
        Exec({QStringLiteral("DELETE FROM ZEP.CONCENTRACIONTMP WHERE SucCve = 7 AND folcontmp > 1"),
              QStringLiteral("DELETE FROM ZEP.CONCENTRACION WHERE SucCve = 7 AND folcon > 3")});
    }
    // Reads the folio column from top to bottom. Without a form, screen or grid the list is empty,
    // which equals none of the awaited lists, so polling simply goes on while screens change.
    static QStringList Listed()
    {
        QStringList out;
        auto* f = qv::MainForm::Instance();
        auto* s = f ? f->ActiveScreen() : nullptr;
        auto* g = s ? s->findChild<QTableView*>(kGrid) : nullptr;
        if (!g)
            return out;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            out << g->model()->index(r, kFolioColumn).data().toString().trimmed();
        return out;
    }
    static QString Shown(const char* name)
    {
        auto* f = qv::MainForm::Instance();
        auto* s = f ? f->ActiveScreen() : nullptr;
        auto* e = s ? s->findChild<QLineEdit*>(QLatin1String(name)) : nullptr;
        return e ? e->text() : QStringLiteral("<none>");
    }
    // Home, then Shift+End, selects whatever the field holds, so the typed text replaces it
    // instead of being added to it.
    static void TypeInto(User& u, const char* field, const char* text)
    {
        u.ClickWidget(QString::fromLatin1(field));
        u.Press(Qt::Key_Home);
        u.Press(Qt::Key_End, Qt::ShiftModifier);
        u.Type(QString::fromLatin1(text));
    }
};

TEST_P(TreasuryConcentrationPath, ClerkRecordsAConcentrationAndSendsIt)
{
    Run(kProgram, [&](User& u) {
        LoginTo(u, QStringLiteral("SUCURSAL7"), QStringLiteral("Sucursal7"));
        u.Menu({"Procesos", "Egresos", "Concentración de Fondos"});
        u.WaitScreen(kPanel);
        u.WaitUntil([] { return Listed() == QStringList{"2", "3"}; }, QStringLiteral("the unsent concentrations"));

        u.NewMessages();
        u.Click(QStringLiteral("Agregar"));
        u.WaitScreen(kScreen);
        // The folio is proposed by the program: with folio 3 the highest left by the setup, the
        // next is 4.
        EXPECT_EQ(u.Ask([] { return Shown("edtQVA1773"); }), QStringLiteral("4"));
        TypeInto(u, "edtQVA1788", "15/12/2026");
        u.Choose(QStringLiteral("cmbQVA2730"), QStringLiteral("Oportunidades"));
        // Tab leaves the combo box. The wait that follows holds back further typing until the
        // programme has set its budget item, which the test never enters itself.
        u.Press(Qt::Key_Tab);
        u.WaitUntil([] { return Shown("edtQVA186") == QLatin1String("7211053"); },
                    QStringLiteral("the programme's budget item"));
        TypeInto(u, "edtQVA1787", "250.75");
        TypeInto(u, "edtQVA1775", "deposito de prueba");
        u.Click(QStringLiteral("Aceptar"));
        u.WaitScreen(kPanel);
        u.WaitUntil([] { return Listed() == QStringList{"2", "3", "4"}; }, QStringLiteral("the new concentration"));
        EXPECT_EQ(u.NewMessages(), QStringList());

        // The row is looked up by its folio, so the tick doesn't depend on where the new line is
        // sorted.
        const int row = u.WaitRow(kGrid, kFolioColumn, QStringLiteral("4"));
        u.ClickCell(kGrid, row, kTickColumn);
        u.Press(Qt::Key_Space);
        // Waiting for the total proves that the tick has registered before "Transferir" acts on
        // it; with one line ticked it equals that line's 250.75.
        u.WaitUntil([] { return Shown("edtQVVTotal") == QLatin1String("$ 250.75"); }, QStringLiteral("its total"));
        u.Click(QStringLiteral("Transferir"));
        u.WaitUntil([] { return Listed() == QStringList{"2", "3"}; }, QStringLiteral("the sent one gone"));
        EXPECT_EQ(u.NewMessages(), QStringList());
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(kPanel);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // The remarks were typed in lower case and are stored in capitals.
    EXPECT_EQ(Peek(QStringLiteral("SELECT obscontmp FROM ZEP.CONCENTRACIONTMP WHERE SucCve = 7 AND folcontmp = 4")),
              QStringLiteral("DEPOSITO DE PRUEBA"));
    // The sent concentration is looked up under folio 4 in the second table, with the budget item
    // that came from the programme.
    EXPECT_EQ(Peek(QStringLiteral("SELECT ppartida FROM ZEP.CONCENTRACION WHERE SucCve = 7 AND folcon = 4")),
              QStringLiteral("7211053"));
}

INSTANTIATE_TEST_SUITE_P(Engines, TreasuryConcentrationPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
