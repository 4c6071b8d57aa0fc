// The payables clerk of head office, given the right to send payments, works
// "Procesos → 7 Envío y actualización de documentos seleccionados": the
// demo's payment of supplier 961 (request 9610) is applied with
// "Actualización de documentos": the two contra-recibos it pays and their
// four lines become paid, the payment row goes, the DAZ contra-recibo of the
// request stays; the panel, closed and opened again, asks the date of the
// sending before it takes the unit's next request folio.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QLabel>

namespace {

using userpath::User;

// Runs the panel in both of its modes within one program session, first the update and then the
// sending, and judges the result twice: on screen through the panel's state label and messages,
// and afterwards by querying the tables. The order matters, because the closing checks expect the
// traces of both runs together.
class PayablesSendingPath : public userpath::ProgramTest {};

const QString kPanel = QStringLiteral("WCPENVIOCHE");
const QStringList kEntry{QStringLiteral("Procesos"),
                         QStringLiteral("7 Envío y actualización de documentos seleccionados")};

// Reads the panel's progress line from the active screen's label. With no screen or label it
// returns a placeholder that equals none of the awaited texts, so a wait simply goes on while the
// panel is still opening.
QString state()
{
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* l = s ? s->findChild<QLabel*>(QStringLiteral("Estado")) : nullptr;
    return l ? l->text() : QStringLiteral("<no state>");
}

TEST_P(PayablesSendingPath, PaymentsAppliedThenAFolioTaken)
{
    // Besides granting the right, this clears the unit's folio rows for folio1 = 5, so that the
    // sending has to start the count and the final check can expect exactly 1.
    Exec({QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Enviopago')"),
          QStringLiteral("DELETE FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 5")});
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu(kEntry);
        u.WaitScreen(kPanel);
        EXPECT_EQ(u.CutLabels(), QStringList());
        u.ClickWidget(QStringLiteral("radQVVTipo2"));
        // Empties the message list first, since the comparison below wants the update's message
        // and no other.
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("El sistema actualizó")),
                  QStringList{QStringLiteral("El sistema actualizó          2 registro(s).")});
        // The comparison is exact: the update ends without dots, the sending further down with
        // three, so neither end can pass for the other.
        u.WaitUntil([] { return state() == QStringLiteral("FIN del proceso"); }, QStringLiteral("the end of the run"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(kPanel);

        u.Menu(kEntry);
        u.WaitScreen(kPanel);
        // Pressed with the date still empty and the option left as the reopened panel sets it.
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil([] { return state() == QStringLiteral("Digite una fecha para el envío (pago)..."); },
                    QStringLiteral("the date asked for"));
        u.TypeOver(QStringLiteral("edtQVVFeccegap"), QStringLiteral("18/12/2026"));
        u.Press(Qt::Key_Tab);
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil([] { return state() == QStringLiteral("FIN del proceso..."); }, QStringLiteral("the folio taken"));
        // The update's message was already taken by WaitMessage, so the sending must have raised
        // none of its own.
        EXPECT_EQ(u.NewMessages(), QStringList());
        u.CloseBox();
        u.WaitClosed(kPanel);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // arg() returns a new string and leaves the template intact, so one tail serves each query;
    // arg(9611) ends it in "corenume = 9611".
    const QString cr = QStringLiteral(" FROM ZEP.CORE1 WHERE provnum = 961 AND corenume = %1");
    for (int n : {9611, 9612}) {
        EXPECT_EQ(Peek(QStringLiteral("SELECT corestat") + cr.arg(n)).trimmed(), QStringLiteral("P")) << n;
        EXPECT_EQ(Peek(QStringLiteral("SELECT corepaga") + cr.arg(n)).trimmed(), QStringLiteral("P")) << n;
        EXPECT_EQ(Peek(QStringLiteral("SELECT corepapel") + cr.arg(n)).trimmed(), QStringLiteral("P")) << n;
        // The cheque number outlives the deleted payment row on the contra-recibos it paid.
        EXPECT_EQ(Peek(QStringLiteral("SELECT corenuche") + cr.arg(n)), QStringLiteral("961001")) << n;
    }
    EXPECT_EQ(Peek(QStringLiteral("SELECT corestat") + cr.arg(9613)).trimmed(), QStringLiteral("C"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE provnum = 961 AND status1 = 'P' "
                                  "AND selecc = 'P'")),
              QStringLiteral("4"));
    // Guards against an update that is too broad: one line of the supplier must keep its 'I'.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE provnum = 961 AND status1 = 'I'")),
              QStringLiteral("1"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.PROVTEM WHERE tprovnum = 961")), QStringLiteral("0"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 5 "
                                  "AND folio2 = 5")),
              QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesSendingPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
