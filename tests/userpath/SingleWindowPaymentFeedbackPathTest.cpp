// The requests sent to payment as the administrator of head office reaches them from
// "Procesos > Maíz": the demo's paid cheque request of supplier 103 is
// listed with its payment, "Actualiza Movimientos" carries the payment onto
// its own sent line and says so, the screen reopened lists the request paid,
// and a second run changes nothing (the transfer request not yet paid keeps
// its line open). A paid request is not deleted from the query.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>

#include <vector>

namespace {

using userpath::User;

class SingleWindowPaymentFeedbackPath : public userpath::ProgramTest {
protected:
    // The administrator works at head office's central unit, where the
    // demo's requests were sent from.
    void LoginAtHeadOffice(User& u)
    {
        u.LoginTo(QStringLiteral("ADMIN"), QStringLiteral("Admin1"), QStringLiteral("OFICINAS CENTRALES"),
                  QStringLiteral("Unidad Central"), QStringLiteral("UPELDORIX"));
    }
};

const QString kGrid = QStringLiteral("ctrS5gs");
constexpr int kFolio = 0, kPaymentDate = 6, kCheque = 7, kStatus = 12;
const QString kDone = QStringLiteral("Proceso de actualización de maíz Terminado...");

// Folio, payment date, cheque and status of a listed request ("" when not listed).
QString requestNow(const QString& folio)
{
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* grid = s ? s->findChild<QAbstractItemView*>(kGrid) : nullptr;
    if (!grid)
        return QStringLiteral("<no grid>");
    const QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, kFolio).data().toString().trimmed() == folio) {
            QStringList cells;
            for (int c : {kFolio, kPaymentDate, kCheque, kStatus})
                cells << m->index(r, c).data().toString().trimmed();
            return cells.join(QLatin1Char('/'));
        }
    return QString();
}

void openQuery(User& u)
{
    u.Menu({QStringLiteral("Procesos"), QStringLiteral("Maíz"),
            QStringLiteral("3 Consulta de contra-recibos enviados a pago")});
    u.WaitScreen(QStringLiteral("TVENTAUTEM"));
    u.WaitRow(kGrid, kFolio, QStringLiteral("701"));
    EXPECT_EQ(u.Ask([] { return requestNow(QStringLiteral("701")); }), QStringLiteral("701/15/12/2026/556677/P"));
}

TEST_P(SingleWindowPaymentFeedbackPath, UpdateMovementsPaysTheRequestsLineOnce)
{
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginAtHeadOffice(u);
        openQuery(u);
        EXPECT_EQ(u.Ask([] { return requestNow(QStringLiteral("702")); }), QStringLiteral("702//0/C"));
        u.NewMessages();
        u.Click(QStringLiteral("Actualiza Movimientos"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("Terminado")), QStringList{kDone});
        u.CloseBox();
        u.WaitClosed(QStringLiteral("TVENTAUTEM"));

        openQuery(u);
        u.Click(QStringLiteral("Actualiza Movimientos"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("Terminado")), QStringList{kDone});
        EXPECT_EQ(u.Ask([] { return requestNow(QStringLiteral("701")); }), QStringLiteral("701/15/12/2026/556677/P"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("TVENTAUTEM"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    const auto line = [&](const char* document) {
        return Peek(QStringLiteral("SELECT maestatu || '/' || ma_cheque || '/' || masuccve || '/' || mauopcve || '/' || "
                                   "mamonpag FROM ZEP.MAIZ1 WHERE MaProvNum = 103 AND madocumento = '%1'")
                        .arg(QLatin1String(document)));
    };
    EXPECT_TRUE(line("SP-0701").startsWith(QStringLiteral("P/556677/3/2/250"))) << line("SP-0701").toStdString();
    EXPECT_TRUE(line("SP-0702").startsWith(QStringLiteral("C/0/0/0/0"))) << line("SP-0702").toStdString();
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.VENTAUTEM WHERE tfsuccve = 1 AND tfuopcve = 1 AND "
                                  "tffolio IN (701, 702)")),
              QStringLiteral("2"));
    EXPECT_EQ(messages, (QStringList{kDone, kDone})) << messages.join(QLatin1Char('|')).toStdString();
}

// The clerk deletes requests from the same query: the paid cheque request
// 701 is refused after the question, named with its cheque, and stays; the
// transfer request 702 not yet paid is deleted.
TEST_P(SingleWindowPaymentFeedbackPath, APaidRequestIsNotDeletedAndAnUnpaidOneIs)
{
    const QString refused = QStringLiteral("La solicitud de pago 701 tiene registrado el cheque 556677; no se puede "
                                           "eliminar.");
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginAtHeadOffice(u);
        openQuery(u);
        u.ClickCell(kGrid, u.WaitRow(kGrid, kFolio, QStringLiteral("701")), kFolio);
        u.NewMessages();
        u.Click(QStringLiteral("Eliminar"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("no se puede eliminar")).value(1), refused);
        EXPECT_EQ(u.Ask([] { return requestNow(QStringLiteral("701")); }), QStringLiteral("701/15/12/2026/556677/P"));

        u.ClickCell(kGrid, u.WaitRow(kGrid, kFolio, QStringLiteral("702")), kFolio);
        u.Click(QStringLiteral("Eliminar"));
        u.WaitUntil([] { return requestNow(QStringLiteral("702")).isEmpty(); }, QStringLiteral("702 deleted"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("TVENTAUTEM"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT tffolio FROM ZEP.VENTAUTEM WHERE tfsuccve = 1 AND tfuopcve = 1 AND "
                                  "tffolio IN (701, 702)")),
              QStringLiteral("701"));
    EXPECT_TRUE(messages.contains(refused)) << messages.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowPaymentFeedbackPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
