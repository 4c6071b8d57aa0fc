// The clerk makes the ZAVOD voucher of the issued movement-151 invoices:
// "Procesos → Elaboracion ZAVOD Mov. 151", the period and the area typed,
// one invoice ticked with the space bar, "Confirmar"; the folio is told and
// the voucher's page opened; the panel opened again lists only the invoice
// left out.
#include "Program.h"

#include <QAbstractItemView>

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

namespace {

using userpath::User;

// Drives the program through a User as a clerk would and checks the outcome in the screens, the
// pages opened and the database. OpenPanel runs twice, before and after the voucher is made, and
// Listed reads the grid each time, so the two lists show what the confirmation took out. Database
// checks stand outside the session, on either side of RunUterval.
class Zavod151Path : public userpath::ProgramTest {
protected:
    // Gives column 5 of the grid, trimmed, in grid order. With no active screen or no such grid
    // the list is empty, so the caller's comparison fails instead of a null pointer being read.
    static QStringList Listed(User& u)
    {
        return u.Ask([] {
            QStringList out;
            qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
            auto* g = s ? s->findChild<QAbstractItemView*>(QStringLiteral("ctrS11gs")) : nullptr;
            if (g)
                for (int r = 0; r < g->model()->rowCount(); ++r)
                    out << g->model()->index(r, 5).data().toString().trimmed();
            return out;
        });
    }
    static void Field(User& u, const QString& name, const QString& text)
    {
        // Tab follows the typing so that the focus leaves the field before the next one is filled.
        u.TypeOver(name, text);
        u.Press(Qt::Key_Tab);
    }
    static void OpenPanel(User& u)
    {
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Elaboracion ZAVOD Mov. 151")});
        u.WaitScreen(QStringLiteral("WSELECCIONCEGAP151"));
        Field(u, QStringLiteral("Fechainicial"), QStringLiteral("01/12/2026"));
        Field(u, QStringLiteral("Fechafinal"), QStringLiteral("31/12/2026"));
        Field(u, QStringLiteral("Area"), QStringLiteral("20"));
        u.Click(QStringLiteral("Renovar"));
    }
};

TEST_P(Zavod151Path, TheTickedInvoiceGetsItsVoucherAndLeavesThePanel)
{
    const QString nationals = QStringLiteral("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD WHERE CGTPODOC = 12");
    // The test counts from here, so the demo rows may already hold any number of these vouchers.
    const int before = Peek(nationals).toInt();
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        OpenPanel(u);
        const int row = u.WaitRow(QStringLiteral("ctrS11gs"), 5, QStringLiteral("00000151"));
        EXPECT_EQ(Listed(u), (QStringList{QStringLiteral("00000151"), QStringLiteral("00000152")}));
        u.ClickCell(QStringLiteral("ctrS11gs"), row, 5);
        // The click leaves the current cell in column 5; five steps left bring it to column 0 (5 -
        // 5), where the space bar ticks the row.
        for (int i = 0; i < 5; ++i)
            u.Press(Qt::Key_Left, 0);
        u.Press(Qt::Key_Space);
        u.NewMessages();
        u.Click(QStringLiteral("Confirmar"));
        u.WaitMessage(QStringLiteral("Numero de ZAVOD Asignado -> "));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        OpenPanel(u);
        u.WaitRow(QStringLiteral("ctrS11gs"), 5, QStringLiteral("00000152"));
        EXPECT_EQ(Listed(u), QStringList{QStringLiteral("00000152")});
        u.CloseBox();
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    bool page = false;
    // One matching address among those opened is enough. The text ends at the comma after the
    // year, so what follows it is not compared.
    for (const QString& o : opened)
        page = page || o.contains(QStringLiteral("/zepV3/servlet/oimprimecegapnacional?1,1,2026,"));
    EXPECT_TRUE(page) << opened.join(u'|').toStdString();
    // one national ZAVOD beside those of the other demo rows
    EXPECT_EQ(Peek(nationals).toInt(), before + 1);
    EXPECT_EQ(Peek(QStringLiteral("SELECT ElaboroZavod151 FROM ZEP.FACT WHERE numser = 'FM' AND numfact = "
                                  "'00000151'")),
              QStringLiteral("1"));
}

// A TEST_P body runs only through an instantiation; this one repeats it for each engine that
// BothEngines gives.
INSTANTIATE_TEST_SUITE_P(Engines, Zavod151Path, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
