// The service contra-recibo selection as a payment clerk reaches it from
// "Procesos > Ventanilla Única": a typed supplier lists its owed contra-
// recibos not yet requested, clicks in "Pago" move the stored payment form
// on (blank, cheque, transfer, blank), "Solicitud de pago" opens the request
// screen for the marked ones, and the panel reopens with the marks as stored;
// a request whose contra-recibos were all offered to the bank meanwhile is
// not made, told.
#include "Program.h"

#include "tests/support/TestSettings.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QTableView>

#include <vector>

namespace {

using userpath::User;

class SingleWindowPaymentSelectionPath : public userpath::ProgramTest {};

const QString kGrid = QStringLiteral("ctrS8gs");
constexpr int kPago = 7;

// The grid's cells of one column, trimmed, in row order.
QStringList columnNow(int column)
{
    QStringList out;
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* grid = s ? s->findChild<QTableView*>(kGrid) : nullptr;
    if (!grid)
        return {QStringLiteral("<no grid>")};
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, column).data().toString().trimmed();
    return out;
}

void openPanel(User& u)
{
    u.Menu({QStringLiteral("Procesos"), QStringLiteral("Ventanilla Única"),
            QStringLiteral("2 Selección de contra recibos para pago")});
    u.WaitScreen(QStringLiteral("WVUSELECCCR"));
}

void listSupplier(User& u)
{
    u.TypeOver(QStringLiteral("edtQVVCrprovrfc"), QStringLiteral("sel010101aa1"));
    u.Press(Qt::Key_Tab);
    u.Click(QStringLiteral("Renovar"));
    u.WaitUntil([] { return columnNow(0) == QStringList{QStringLiteral("301"), QStringLiteral("302")}; },
                QStringLiteral("the supplier's owed contra-recibos"));
}

void clickMark(User& u, int row, const QStringList& expected)
{
    u.ClickCell(kGrid, row, kPago);
    u.WaitUntil([&] { return columnNow(kPago) == expected; }, QStringLiteral("the marks read again"));
}

TEST_P(SingleWindowPaymentSelectionPath, ClicksStoreThePaymentFormAndTheRequestTakesTheMarked)
{
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openPanel(u);
        // Nothing listed before a supplier is given.
        EXPECT_EQ(u.Ask([] { return columnNow(0); }), QStringList());
        listSupplier(u);
        clickMark(u, 0, {QStringLiteral("1"), QString()});
        clickMark(u, 0, {QStringLiteral("2"), QString()});
        clickMark(u, 0, {QString(), QString()});
        clickMark(u, 0, {QStringLiteral("1"), QString()});
        clickMark(u, 1, {QStringLiteral("1"), QStringLiteral("1")});
        clickMark(u, 1, {QStringLiteral("1"), QStringLiteral("2")});

        u.Click(QStringLiteral("Solicitud de pago"));
        u.WaitScreen(QStringLiteral("WMVSOLPAGO"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WMVSOLPAGO"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(QStringLiteral("WVUSELECCCR"));

        openPanel(u);
        listSupplier(u);
        EXPECT_EQ(u.Ask([] { return columnNow(kPago); }), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WVUSELECCCR"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // The paid and the requested contra-recibos keep what they had.
    EXPECT_EQ(Peek(QStringLiteral("SELECT CrCorepaga FROM ZEP.CONTRAR1 WHERE Crprovrfc = 'SEL010101AA1' AND "
                                  "CrNumCore = 304")),
              QStringLiteral("1"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT CrCorepaga FROM ZEP.CONTRAR1 WHERE Crprovrfc = 'SEL010101AA1' AND "
                                  "CrNumCore = 302")),
              QStringLiteral("2"));
    EXPECT_EQ(messages, QStringList()) << messages.join(QLatin1Char('|')).toStdString();
}

// Both marked contra-recibos are offered to the bank while the request
// screen is open: "Aceptar" makes no request (no row, nothing marked, no
// letter), the clerk is told which were left, why, and that the request was
// not made, and the screen stays open.
TEST_P(SingleWindowPaymentSelectionPath, ARequestWhoseContraRecibosAreAllHeldIsNotMade)
{
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openPanel(u);
        listSupplier(u);
        clickMark(u, 0, {QStringLiteral("1"), QString()});
        clickMark(u, 1, {QStringLiteral("1"), QStringLiteral("1")});
        u.Click(QStringLiteral("Solicitud de pago"));
        u.WaitScreen(QStringLiteral("WMVSOLPAGO"));
        Exec({QStringLiteral("UPDATE ZEP.CONTRAR1 SET CrPublicas = 2 WHERE Crprovrfc = 'SEL010101AA1' AND "
                             "CrNumCore IN (301, 302)")});
        u.TypeOver(QStringLiteral("edtQVVFolche"), QStringLiteral("601"));
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        const QString told = u.WaitMessage(QStringLiteral("No se hizo la solicitud de pago 601")).join(u'|');
        for (const QString& part :
             {QStringLiteral("El contra recibo 301 está ofrecido al banco para su descuento; no se incluyó en la "
                             "solicitud de pago 601."),
              QStringLiteral("El contra recibo 302 está ofrecido al banco para su descuento; no se incluyó en la "
                             "solicitud de pago 601."),
              QStringLiteral("No se hizo la solicitud de pago 601: no quedó ningún contra recibo libre para su pago.")})
            EXPECT_TRUE(told.contains(part)) << told.toStdString();
        EXPECT_EQ(u.ActiveScreen(), QStringLiteral("WMVSOLPAGO"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WMVSOLPAGO"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(QStringLiteral("WVUSELECCCR"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.VENTAUTEM WHERE tffolio = 601")), QStringLiteral("0"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CONTRAR1 WHERE Crprovrfc = 'SEL010101AA1' AND "
                                  "CrNumCore IN (301, 302) AND CrBandera = 0 AND Crfolsolpag = 0")),
              QStringLiteral("2"));
}

TEST_P(SingleWindowPaymentSelectionPath, AUserOutsideTheMarkListSeesTheMarksButCannotChangeThem)
{
    // The mark list of the program's INI file names someone else.
    ASSERT_TRUE(zeptest::WriteSetting(QV_DISP_MOD::FindIniFile(QDir::currentPath(), QStringLiteral("UPELDORIX")),
                                      QStringLiteral("UPELDORIX"), QStringLiteral("PaymentMarkUsers"),
                                      QStringLiteral("TESORERO")));
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openPanel(u);
        listSupplier(u);
        u.ClickCell(kGrid, 0, kPago);
        u.Idle();
        EXPECT_EQ(u.Ask([] { return columnNow(kPago); }), (QStringList{QString(), QString()}));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WVUSELECCCR"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CONTRAR1 WHERE Crprovrfc = 'SEL010101AA1' AND "
                                  "CrNumCore IN (301, 302) AND CrCorepaga = ' '")),
              QStringLiteral("2"));
    EXPECT_EQ(messages, QStringList());
}

// "Asignación de ZAVOD" without a current contra-recibo opens nothing; with
// one it opens the assignment, whose national ZAVOD 4101 of the demo names
// the supplier: the contra-recibo takes it with the voucher's budget item,
// the grid shows it, and the panel reopened finds it stored.
TEST_P(SingleWindowPaymentSelectionPath, TheZavodAssignmentOpensForTheCurrentContraRecibo)
{
    constexpr int kZavod = 9;
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openPanel(u);
        u.Click(QStringLiteral("Asignación de ZAVOD"));
        u.Idle();
        EXPECT_EQ(u.ActiveScreen(), QStringLiteral("WVUSELECCCR"));
        EXPECT_EQ(u.NewMessages(), QStringList());

        listSupplier(u);
        u.ClickCell(kGrid, 0, 0);
        u.Click(QStringLiteral("Asignación de ZAVOD"));
        u.WaitScreen(QStringLiteral("WVUPONECEGAP"));
        u.TypeOver(QStringLiteral("edtQVVCgayo"), QStringLiteral("2026"));
        u.TypeOver(QStringLiteral("edtQVVCgFolioDef"), QStringLiteral("4101"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral("termino satisfactoriamente"));
        u.WaitClosed(QStringLiteral("WVUPONECEGAP"));
        u.WaitUntil([] { return columnNow(kZavod) == QStringList{QStringLiteral("4101"), QStringLiteral("0")}; },
                    QStringLiteral("the ZAVOD listed"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(QStringLiteral("WVUSELECCCR"));

        openPanel(u);
        listSupplier(u);
        EXPECT_EQ(u.Ask([] { return columnNow(kZavod); }), (QStringList{QStringLiteral("4101"), QStringLiteral("0")}));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WVUSELECCCR"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT CrNoZAVOD || '/' || Crpartida || '/' || Crcapitulo FROM ZEP.CONTRAR1 WHERE "
                                  "Crprovrfc = 'SEL010101AA1' AND CrNumCore = 301")),
              QStringLiteral("4101/33900001/33000000"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("La asignación del número de zavod termino satisfactoriamente… ")})
        << messages.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowPaymentSelectionPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
