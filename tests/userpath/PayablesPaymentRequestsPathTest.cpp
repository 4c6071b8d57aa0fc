// The payables clerk's payment of a central supplier's request: "Procesos →
// 8  Consulta de documentos enviados a pago" opens the panel beside the main
// window at the central office; the clerk picks the request of supplier 100
// (demo request 4501, deposit to BANORTE) and presses "ZAVOD Proveedores".
// The voucher is written with the folio the simulator hands out, the request
// shows its pre-folio, and the voucher's print page opens (and is served by
// the simulator); the panel is closed and opened again with the pre-folio,
// and the branch command chosen from "Utilerias" makes nothing of it.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

namespace {

using userpath::User;

class PayablesPaymentRequestsPath : public userpath::ProgramTest {};

const QString kPanel = QStringLiteral("WCPTEMPORAL");
const QString kGrid = QStringLiteral("ctrS14gs");
constexpr int kNumero = 5;
constexpr int kPrefolio = 21;

QString cellNow(int row, int column) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(kGrid) : nullptr;
    return g ? g->model()->index(row, column).data().toString().trimmed() : QStringLiteral("<no grid>");
}

void openPanel(User& u) {
    u.Menu({QStringLiteral("Procesos"), QStringLiteral("8  Consulta de documentos enviados a pago")});
    u.WaitScreen(kPanel);
}

TEST_P(PayablesPaymentRequestsPath, RequestBecomesVoucherWhosePrintPageOpens) {
    Services().Behave(QStringLiteral("folio_zavod_nacional"), QStringLiteral("answer"), {{QStringLiteral("first"), 812}});
    Services().Clear(QStringLiteral("folio_zavod_nacional"));
    Services().Clear(QStringLiteral("zavod_print"));
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openPanel(u);
        EXPECT_EQ(u.CutLabels(), QStringList());
        const int row = u.WaitRow(kGrid, kNumero, QStringLiteral("100"));
        u.ClickCell(kGrid, row, kNumero);
        u.Click(QStringLiteral("Btn_zavod_prov"));
        u.WaitUntil([&] { return !opened.isEmpty(); }, QStringLiteral("the voucher's print page"));
        u.WaitUntil([row] { return cellNow(row, kPrefolio) == QStringLiteral("812"); },
                    QStringLiteral("the request's pre-folio"));
        EXPECT_EQ(u.NewMessages(), QStringList());
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(kPanel);

        openPanel(u);
        const int again = u.WaitRow(kGrid, kNumero, QStringLiteral("100"));
        EXPECT_EQ(u.Ask([again] { return cellNow(again, kPrefolio); }), QStringLiteral("812"));
        // The branch command is on the menu although its button is hidden
        // here; the central request is no branch request: nothing is made.
        u.NewMessages();
        u.Menu({QStringLiteral("Utilerias"), QStringLiteral("Crea ZAVOD")});
        u.WaitMessage(QStringLiteral("No se encontro la solicitud de pago del proveedor"));
        u.WaitScreen(kPanel);
        u.CloseBox();
        u.WaitClosed(kPanel);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    ASSERT_EQ(opened.size(), 1);
    const QUrl page(opened.first());
    EXPECT_EQ(page.path(), QStringLiteral("/zepV3/servlet/oimprimecegapnacional_prov"));
    const QString year = Peek(QStringLiteral("SELECT CGAYO FROM ZOZIDIZER3.ZAVOD WHERE CGFOLIO = 812")).trimmed();
    EXPECT_EQ(page.query(), QStringLiteral("1,1,%1,812,12").arg(year));
    // The browser's request for the page is answered and recorded.
    EXPECT_TRUE(Services().Page(page.path() + u'?' + page.query()).contains("ZAVOD de Pago a Proveedores"));
    const QJsonArray pages = Services().State(QStringLiteral("zavod_print")).value(QStringLiteral("pages")).toArray();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.at(0).toObject().value(QStringLiteral("query")).toString(), page.query());
    EXPECT_EQ(Peek(QStringLiteral("SELECT CGUSUCTA FROM ZOZIDIZER3.ZAVOD WHERE CGFOLIO = 812")).trimmed(),
              QStringLiteral("CAPTURA"));
    // two expense and two VAT lines
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGFOLIO = 812")),
              QStringLiteral("4"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT tprefolio FROM ZEP.PROVTEM WHERE tprovnum = 100")), QStringLiteral("812"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesPaymentRequestsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
