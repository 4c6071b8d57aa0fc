// The payables clerk takes an invoiced delivery note to its contra-recibo on
// the elaboration panel: "CFDI Proveedor" opens the supplier's CFDI of the
// portal for the line, where the clerk chooses the invoice's CFDI and attaches
// it; a click on "Selección" marks the line; "Vencimiento" gives the marked
// lines their due date and number; then either "Ajuste" records a penalty on
// the numbered contra-recibo, or "Contra recibo" prints its draft with the fee
// invoice. "CFDI Propio" attaches one of the organisation's own CFDI to a
// penalty line. Each time the panel is closed and opened again from the menu
// and shows what the clerk left.
#include "ElaborationPanel.h"
#include "Program.h"
#include "RealInput.h"

#include "runtime/core/Clock.h"
#include "runtime/ui/MainForm.h"

#include <QApplication>
#include <QDate>
#include <QRegularExpression>

namespace {

using userpath::User;
using namespace userpath::elaboration;

const QString kUuid = QStringLiteral("81008002-25A0-4C5F-8A7B-0E2D4C6A8102");
const QString kCfdiGrid = QStringLiteral("ctrS14gs");
constexpr int kCfdiUuid = 1;

class PayablesElaborationCfdiPath : public userpath::ProgramTest {
protected:
    void SetUp() override {
        userpath::ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A due date of zero days is today's: its week is in the calendar,
        // whatever year the demo's calendar covers.
        const QDate today = qv::clock::Today();
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        const auto day = [&](int n) {
            return QStringLiteral("'%1 00:00:00'").arg(monday.addDays(n).toString(Qt::ISODate));
        };
        const QString d = QStringLiteral("'%1 00:00:00'").arg(today.toString(Qt::ISODate));
        Exec({QStringLiteral("INSERT INTO ZEP.PERIODOS (anio, periodo, fein, fema, femi, feju, fefi, fesa, fedo) "
                             "SELECT %1, 60, %2, %3, %4, %5, %6, %7, %8 WHERE NOT EXISTS (SELECT 1 FROM "
                             "ZEP.PERIODOS WHERE anio = %1 AND (fein = %9 OR fema = %9 OR femi = %9 OR feju = %9 "
                             "OR fefi = %9 OR fesa = %9 OR fedo = %9))")
                  .arg(today.year())
                  .arg(day(0), day(1), day(2), day(3), day(4), day(5), day(6), d)});
    }
};

// The panel from the menu with supplier 810's lines of 2025 pending their
// contra-recibo.
void openPending(User& u) {
    openPanel(u);
    listLines(u, QStringLiteral("2025"), QStringLiteral("Pendientes de contrarrecibo"));
}

// From the pending lines of 2025 on the panel: delivery note 8002 gets its
// CFDI from the supplier's list, is marked, and is dated and numbered through
// the due-date dialog; the contra-recibo's number is returned.
QString attachMarkAndNumber(User& u) {
    QString number;
    // The supplier's CFDI list for the invoiced line without CFDI.
    int line = u.WaitRow(kGrid, kNotent, QStringLiteral("8002"));
    u.ClickCell(kGrid, line, kImprne);
    u.Click(QStringLiteral("CFDI Proveedor"));
    u.WaitScreen(QStringLiteral("WCPREPOSITORIO4"));
    EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("edtQVVNotent")); }), QStringLiteral("8002"));
    const int cfdi = u.WaitRow(kCfdiGrid, kCfdiUuid, kUuid);
    u.ClickCell(kCfdiGrid, cfdi, kCfdiUuid);
    u.NewMessages();
    u.Click(QStringLiteral("Asignación UUID Factura"));
    u.WaitMessage(QStringLiteral("Se asignó UUID Factura a la RNE..."));
    u.Click(QStringLiteral("Cerrar"));
    u.WaitScreen(QStringLiteral("WSELEC03"));
    line = u.WaitRow(kGrid, kNotent, QStringLiteral("8002"));
    u.WaitUntil([line] { return cellNow(line, kUuid1) == kUuid; }, QStringLiteral("the CFDI on the line"));

    // Marked, then dated and numbered with the other marked lines of the group.
    u.ClickCell(kGrid, line, kSelecc);
    u.WaitUntil([line] { return cellNow(line, kSelecc) == QStringLiteral("S"); },
                QStringLiteral("the line marked"));
    u.Click(QStringLiteral("Vencimiento"));
    u.WaitScreen(QStringLiteral("WVENFOLIO"));
    u.Choose(QStringLiteral("cmbQVVRubro"), QStringLiteral("PAR - Programa de abasto rural"));
    u.Choose(QStringLiteral("cmbQVVTipovenc"), QStringLiteral("Recepción Mercancía"));
    u.NewMessages();
    u.Click(QStringLiteral("Confirmar"));
    const QStringList told = u.WaitMessage(QStringLiteral("El contra recibo que se le asigno al proveedor es:"));
    const QRegularExpression numbers(QStringLiteral("es: (\\d+), (\\d+)$"));
    const QRegularExpressionMatch m = numbers.match(told.last());
    EXPECT_TRUE(m.hasMatch()) << told.last().toStdString();
    // Lines ordered after 2008-09-30 take the second number.
    EXPECT_EQ(m.captured(1), QStringLiteral("0"));
    number = m.captured(2);
    EXPECT_NE(number, QStringLiteral("0"));
    u.Click(QStringLiteral("Salir"));
    u.WaitScreen(QStringLiteral("WSELEC03"));
    line = u.WaitRow(kGrid, kNotent, QStringLiteral("8002"));
    u.WaitUntil([line, number] { return cellNow(line, kCrecib) == number; },
                QStringLiteral("the contra-recibo number on the line"));
    return number;
}

// A penalty of the numbered contra-recibo of delivery note 8002: "Ajuste" on
// its line, the penalty chosen and its budget item shown.
void openPenalty(User& u) {
    const int line = u.WaitRow(kGrid, kNotent, QStringLiteral("8002"));
    u.ClickCell(kGrid, line, kImprne);
    u.Click(QStringLiteral("Ajuste"));
    u.WaitScreen(QStringLiteral("WCPAJUSTE"));
    u.Choose(QStringLiteral("cmbQVVTipodocumento"), QStringLiteral("Penalización por Incumplimiento."));
    u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVPartida")) == QStringLiteral("7232041"); },
                QStringLiteral("the penalty's budget item"));
}

TEST_P(PayablesElaborationCfdiPath, CfdiMarkNumberAndAdjustmentAreThereAfterReopening) {
    QString number;
    const QString thisYear = QString::number(qv::clock::Today().year());
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openPending(u);

        number = attachMarkAndNumber(u);
        openPenalty(u);
        EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("edtQVVDocumento")); }), QStringLiteral("8002"));
        typeOver(u, QStringLiteral("edtQVVImprne"), QStringLiteral("-50.00"));
        u.Press(Qt::Key_Tab);
        u.NewMessages();
        u.Click(QStringLiteral("Confirmar"));
        u.WaitScreen(QStringLiteral("WSELEC03"));
        EXPECT_EQ(u.NewMessages(), QStringList());
        closePanel(u);

        // Opened again: the line as the clerk left it, and the penalty pending payment.
        openPending(u);
        const int again = u.WaitRow(kGrid, kNotent, QStringLiteral("8002"));
        EXPECT_EQ(u.Ask([again] { return cellNow(again, kUuid1); }), kUuid);
        EXPECT_EQ(u.Ask([again] { return cellNow(again, kSelecc); }), QStringLiteral("S"));
        EXPECT_EQ(u.Ask([again] { return cellNow(again, kCrecib); }), number);
        listLines(u, thisYear, QStringLiteral("Pendientes de pago"));
        const int penalty = u.WaitRow(kGrid, kImprne, QStringLiteral("-50.00"));
        EXPECT_EQ(u.Ask([penalty] { return cellNow(penalty, kTiporne); }), QStringLiteral("20"));
        EXPECT_EQ(u.Ask([penalty] { return cellNow(penalty, kNotent); }), QStringLiteral("8002"));
        EXPECT_EQ(u.Ask([penalty] { return cellNow(penalty, kCrecib); }), number);
        closePanel(u);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // Nothing refused on the way: the clerk was told only the CFDI and the number.
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Se asignó UUID Factura a la RNE..."),
                                     QStringLiteral("El contra recibo que se le asigno al proveedor es: 0, ") + number}));
    const QString key = QStringLiteral(" FROM ZEP.CARGA1 WHERE emprempr = 1 AND emprsuc = 1 AND provcls = 1 AND "
                                       "provnum = 810 AND empralma = 'A01' AND notent = 8002 AND linea = 1 AND ");
    EXPECT_EQ(Peek(QStringLiteral("SELECT FacturUUID || '|' || selecc || '|' || crecib") + key +
                   QStringLiteral("aniio = 2025 AND tiporne = 1")),
              kUuid + QStringLiteral("|S|") + number);
    EXPECT_EQ(Peek(QStringLiteral("SELECT status1 || '|' || parpre || '|' || crecib") + key +
                   QStringLiteral("aniio = %1 AND tiporne = 20").arg(thisYear)),
              QStringLiteral("I|7232041|") + number);
}

// The clerk turns to another program in the middle of the penalty's amount,
// twice (the box emptied, then "-5" typed), and comes back to the program:
// the box was not left, so nothing is checked or told meanwhile, and what the
// clerk typed stays as typed; the amount is checked once the clerk leaves it.
TEST_P(PayablesElaborationCfdiPath, AnAmountHalfTypedWhenTheClerkTurnsToAnotherProgramIsKeptAndCheckedWhenLeft) {
    userpath::RealInput other;
    ASSERT_EQ(other.Error(), QString());
    const QString thisYear = QString::number(qv::clock::Today().year());
    QStringList toldAway;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openPending(u);
        attachMarkAndNumber(u);
        openPenalty(u);
        u.NewMessages();
        const auto awayAndBack = [&] {
            other.TakeKeyboard();
            u.WaitUntil([] { return QApplication::activeWindow() == nullptr; },
                        QStringLiteral("the program's window without the keyboard"));
            other.GiveBackKeyboard();
            u.WaitProgramWindow();
            u.WaitUntil([] { return QApplication::focusWidget() &&
                                    QApplication::focusWidget()->objectName() == QLatin1String("edtQVVImprne"); },
                        QStringLiteral("the keyboard back in the amount"));
        };
        typeOver(u, QStringLiteral("edtQVVImprne"), QString());
        awayAndBack();
        u.Type(QStringLiteral("-5"));
        awayAndBack();
        u.Type(QStringLiteral("0.00"));
        EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("edtQVVImprne")); }), QStringLiteral("-50.00"));
        toldAway = u.NewMessages();
        u.Press(Qt::Key_Tab);
        u.Click(QStringLiteral("Confirmar"));
        u.WaitScreen(QStringLiteral("WSELEC03"));
        EXPECT_EQ(u.NewMessages(), QStringList());
        closePanel(u);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(toldAway, QStringList()) << "told while the clerk was in another program";
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE emprempr = 1 AND emprsuc = 1 AND provcls = 1 "
                                  "AND provnum = 810 AND notent = 8002 AND tiporne = 20 AND aniio = %1")
                       .arg(thisYear)),
              QStringLiteral("1"));
}

// "CFDI Propio": the organisation's own invoices to the supplier; the clerk
// chooses the one of the penalty line (not the first listed) and attaches it
// with the list's button, which closes the list. The CFDI is the line's second.
TEST_P(PayablesElaborationCfdiPath, OwnCfdiChosenForAPenaltyIsItsSecondAfterReopening) {
    const QString own = QStringLiteral("81008006-25A0-4C5F-8A7B-0E2D4C6A8116");
    const QString other = QStringLiteral("81008006-25A0-4C5F-8A7B-0E2D4C6A8106");
    const QString ownGrid = QStringLiteral("ctrS22gs");
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openPending(u);
        int line = u.WaitRow(kGrid, kNotent, QStringLiteral("8006"));
        u.ClickCell(kGrid, line, kImprne);
        u.Click(QStringLiteral("CFDI Propio"));
        u.WaitScreen(QStringLiteral("WCPREPOSITORIO2"));
        EXPECT_EQ(u.WaitRow(ownGrid, kCfdiUuid, other), 0);
        const int chosen = u.WaitRow(ownGrid, kCfdiUuid, own);
        u.ClickCell(ownGrid, chosen, kCfdiUuid);
        u.NewMessages();
        u.Click(QStringLiteral("Asignación UUID Factura"));
        u.WaitMessage(QStringLiteral("Se asignó UUID Factura a la RNE..."));
        u.WaitScreen(QStringLiteral("WSELEC03"));
        line = u.WaitRow(kGrid, kNotent, QStringLiteral("8006"));
        u.WaitUntil([line, own] { return cellNow(line, kUuid2) == own; }, QStringLiteral("the second CFDI"));
        closePanel(u);

        openPending(u);
        const int again = u.WaitRow(kGrid, kNotent, QStringLiteral("8006"));
        EXPECT_EQ(u.Ask([again] { return cellNow(again, kUuid1); }),
                  QStringLiteral("81008006-25A0-4C5F-8A7B-0E2D4C6A8006"));
        EXPECT_EQ(u.Ask([again] { return cellNow(again, kUuid2); }), own);
        closePanel(u);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT FacturUUID2 FROM ZEP.CARGA1 WHERE aniio = 2025 AND emprempr = 1 AND "
                                  "emprsuc = 1 AND provcls = 1 AND provnum = 810 AND empralma = 'A01' AND "
                                  "tiporne = 20 AND notent = 8006 AND linea = 1")),
              own);
}

// The numbered contra-recibo printed as a draft from the panel's "Contra
// recibo" with its fee invoice: its line passes to the lines pending payment,
// the bonus line of the fee invoice joins them in this year's, the record is
// booked, and the contra-recibo takes no more adjustments.
TEST_P(PayablesElaborationCfdiPath, DraftedWithItsFeeInvoiceTheContraReciboIsPendingPaymentAfterReopening) {
    QString number;
    const QString thisYear = QString::number(qv::clock::Today().year());
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openPending(u);
        number = attachMarkAndNumber(u);

        u.Click(QStringLiteral("Contra recibo"));
        u.WaitScreen(QStringLiteral("WCPIMPOCR"));
        typeOver(u, QStringLiteral("edtQVVRecibo"), number);
        u.ClickWidget(QStringLiteral("chkQVVImpfactura"));
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitUntil([] { return windowShown("qv::report::ReportViewer"); }, QStringLiteral("the draft on the viewer"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !windowShown("qv::report::ReportViewer"); }, QStringLiteral("the viewer closed"));
        u.WaitScreen(QStringLiteral("WCPIMPOCR"));
        u.Click(QStringLiteral("Btn_cancel1"));
        u.WaitScreen(QStringLiteral("WSELEC03"));
        closePanel(u);

        openPanel(u);
        listLines(u, QStringLiteral("2025"), QStringLiteral("Pendientes de pago"));
        const int drafted = u.WaitRow(kGrid, kNotent, QStringLiteral("8002"));
        EXPECT_EQ(u.Ask([drafted] { return cellNow(drafted, kCrecib); }), number);
        EXPECT_EQ(u.Ask([drafted] { return cellNow(drafted, kSelecc); }), QStringLiteral("I"));
        // The bonus is with the fee invoice already: no adjustment any more.
        u.ClickCell(kGrid, drafted, kImprne);
        u.NewMessages();
        u.Click(QStringLiteral("Ajuste"));
        u.WaitMessage(QStringLiteral("¡NO SE PUEDE AGREGAR EL AJUSTE! La bonificación ya esta en el modulo de Facturación..."));
        u.WaitScreen(QStringLiteral("WSELEC03"));
        listLines(u, thisYear, QStringLiteral("Pendientes de pago"));
        const int bonus = u.WaitRow(kGrid, kImprne, QStringLiteral("-50.00"));
        EXPECT_EQ(u.Ask([bonus] { return cellNow(bonus, kTiporne); }), QStringLiteral("19"));
        EXPECT_EQ(u.Ask([bonus] { return cellNow(bonus, kCrecib); }), number);
        closePanel(u);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // 2500.00 + 400.00 VAT, less the 2 % bonus of 50.00 and its 8.00 VAT.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CORE1 WHERE emprempr = 1 AND emprsuc = 1 AND provcls = 1 "
                                  "AND provnum = 810 AND coreimtot = 2842 AND coreimpbon = -50 AND corenume = ") + number),
              QStringLiteral("1"));
    // One record booked: none besides the demo's own contra-recibo 2501.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CORE1 WHERE provnum = 810 AND corenume <> 2501")),
              QStringLiteral("1"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE emprempr = 1 AND emprsuc = 1 AND provnum = 810 "
                                  "AND tiporne = 19 AND facturnum = 1 AND crecib = ") + number),
              QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesElaborationCfdiPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
