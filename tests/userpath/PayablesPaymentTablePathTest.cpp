// The head office's clerk, given the Nafin right, keeps the payment table by
// hand: "Utilerias → Consulta de documentos enviados a pago" lists every
// payment sent to payment; the bank of supplier 961's payment is typed over
// and the line left downwards, which writes it; closed and opened again, the grid shows
// the bank as the clerk left it. A payment whose cheque or transfer is
// recorded is not deleted, and the clerk is told which request and cheque;
// one with no payment recorded is deleted after the question.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>

namespace {

using userpath::User;

class PayablesPaymentTablePath : public userpath::ProgramTest {};

const QString kScreen = QStringLiteral("TPROVTEM");
const QString kGrid = QStringLiteral("ctrS2gs");
const QStringList kEntry{QStringLiteral("Utilerias"), QStringLiteral("Consulta de documentos enviados a pago")};
constexpr int kNumber = 5;
constexpr int kBank = 13;

QString cellNow(int row, int column)
{
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(kGrid) : nullptr;
    if (!g || row >= g->model()->rowCount())
        return QStringLiteral("<no cell>");
    return g->model()->index(row, column).data().toString().trimmed();
}

TEST_P(PayablesPaymentTablePath, BankTypedOverIsThereAfterReopening)
{
    Exec({QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Prgennafinsa')")});
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu(kEntry);
        u.WaitScreen(kScreen);
        const int row = u.WaitRow(kGrid, kNumber, QStringLiteral("961"));
        EXPECT_EQ(u.Ask([row] { return cellNow(row, kBank); }), QStringLiteral("12"));
        u.ClickCell(kGrid, row, kBank);
        u.Type(QStringLiteral("4"));
        u.Type(QStringLiteral("5"));
        u.Press(Qt::Key_Down);
        u.WaitUntil([] { return qv::MainForm::Instance()->Panel(2) == QStringLiteral("Done"); },
                    QStringLiteral("the line written"));
        u.CloseBox();
        u.WaitClosed(kScreen);

        u.Menu(kEntry);
        u.WaitScreen(kScreen);
        const int again = u.WaitRow(kGrid, kNumber, QStringLiteral("961"));
        EXPECT_EQ(u.Ask([again] { return cellNow(again, kBank); }), QStringLiteral("45"));
        u.CloseBox();
        u.WaitClosed(kScreen);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT tnumbco FROM ZEP.PROVTEM WHERE tprovnum = 961")), QStringLiteral("45"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT tcuench FROM ZEP.PROVTEM WHERE tprovnum = 961")), QStringLiteral("3"));
}

// Supplier 961's payment of request 9610 carries cheque 961001; supplier
// 963's of request 9630 is a transfer ("T") and 964's of request 9640 has no
// payment yet. Each is deleted with the grid's "Eliminar" and the question
// answered "Sí"; closed and opened again, the grid shows what is left.
TEST_P(PayablesPaymentTablePath, APaymentRecordedIsNotDeleted)
{
    const auto row = [](int supplier, const char* ttipo) {
        return QStringLiteral(
                   "INSERT INTO ZEP.PROVTEM (SucCve, UopCve, tsuccveorig, tuopcverig, tprovcls, tprovnum, tprovnom, "
                   "tcoreiden, tperiodo, timporcr, tfechpag, tnumchek, tnumbco, tcuench, tnumcta, tprovbco, tprovcta, "
                   "tnumcbe, tclave, tstatus, ttipo, timpocheq, trecibos, tprefolio, tprovayo, tfolcegap) VALUES (1, 1, "
                   "1, 1, 1, %1, 'PROVEEDOR %1', 'C', '%3', 500.00, '2026-12-18 00:00:00', 0, 12, 3, ' ', ' ', ' ', "
                   "' ', 'PM', 0, '%2', 0, ' ', 0, 0, 0)")
            .arg(supplier)
            .arg(QLatin1String(ttipo))
            .arg(supplier * 10);
    };
    Exec({QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Prgennafinsa')"),
          row(963, "T"), row(964, " ")});
    const struct {
        const char* supplier;
        QString refused;
    } cases[] = {
        {"961", QStringLiteral("La solicitud de pago 9610 tiene registrado el cheque 961001; no se puede eliminar.")},
        {"963", QStringLiteral("La solicitud de pago 9630 tiene registrado su pago por transferencia; no se puede "
                               "eliminar.")},
        {"964", QString()},
    };
    QStringList shown;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu(kEntry);
        u.WaitScreen(kScreen);
        for (const auto& c : cases) {
            const int at = u.WaitRow(kGrid, kNumber, QLatin1String(c.supplier));
            u.NewMessages();
            u.ClickCell(kGrid, at, kNumber);
            u.Click(QStringLiteral("Btn_delete"));
            shown << u.WaitMessage(c.refused.isEmpty() ? QStringLiteral("Realmente desea eliminar estos datos?")
                                                       : c.refused);
        }
        u.Idle();
        shown << u.NewMessages();
        u.CloseBox();
        u.WaitClosed(kScreen);

        u.Menu(kEntry);
        u.WaitScreen(kScreen);
        u.WaitRow(kGrid, kNumber, QStringLiteral("961"));
        u.WaitRow(kGrid, kNumber, QStringLiteral("963"));
        u.CloseBox();
        u.WaitClosed(kScreen);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Realmente desea eliminar estos datos?"), cases[0].refused,
                                  QStringLiteral("Realmente desea eliminar estos datos?"), cases[1].refused,
                                  QStringLiteral("Realmente desea eliminar estos datos?")}));
    EXPECT_EQ(Peek(QStringLiteral("SELECT tnumchek FROM ZEP.PROVTEM WHERE tprovnum = 961")), QStringLiteral("961001"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT ttipo FROM ZEP.PROVTEM WHERE tprovnum = 963")), QStringLiteral("T"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.PROVTEM WHERE tprovnum = 964")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesPaymentTablePath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
