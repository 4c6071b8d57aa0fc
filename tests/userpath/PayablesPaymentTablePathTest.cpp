// The head office's clerk, given the Nafin right, keeps the payment table by
// hand: "Utilerias → Consulta de documentos enviados a pago" lists every
// payment sent to payment; the bank of supplier 961's payment is typed over
// and the line left downwards, which writes it; closed and opened again, the grid shows
// the bank as the clerk left it.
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

INSTANTIATE_TEST_SUITE_P(Engines, PayablesPaymentTablePath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
