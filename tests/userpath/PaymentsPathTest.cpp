// The clerk takes up the payment receipts still to be stamped: "Cobranza →
// CFDI de Pagos → CFDI de Pagos Pendientes deTimbrar", the year typed, the
// receipt taken with Enter, "Timbrar" pressed; the CFDI is stamped by the
// services simulator, the income ZAVOD made and its page opened; the panel
// closed and opened again no longer lists the receipt.
#include "Program.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>

namespace {

using userpath::User;

class PaymentsPath : public userpath::ProgramTest {
protected:
    // The receipts the panel lists (asked on the program's thread).
    static QStringList ListedNow() {
        QStringList out;
        const QString grid = QStringLiteral("ctrS13gs");
        for (int r = 0; r < ActiveGridRows(grid); ++r)
            out << ActiveGridText(grid, r, 1).trimmed() + u'-' + ActiveGridText(grid, r, 2).trimmed();
        return out;
    }
    static QStringList Listed(User& u) { return u.Ask([] { return ListedNow(); }); }
    // The text of a cell of a grid of the active screen (asked on the program's thread).
    static QString GridTextNow(const QString& grid, int row, int column) { return ActiveGridText(grid, row, column); }
    // Types the text one key at a time, each key into whatever has the focus
    // when it is pressed (the first key of a grid cell opens its editor, the
    // others go into that editor).
    static void TypeKeys(User& u, const QString& text) {
        for (const QChar c : text)
            u.Act(
                [c]() -> QString {
                    QWidget* w = QApplication::focusWidget();
                    if (!w) return QStringLiteral("nothing has the focus");
                    QTest::keyClick(w, c.toLatin1());
                    return {};
                },
                QStringLiteral("key ") + c);
    }
    static void OpenPanel(User& u) {
        u.Menu({QStringLiteral("Cobranza"), QStringLiteral("CFDI de Pagos"),
                QStringLiteral("CFDI de Pagos Pendientes deTimbrar")});
        u.WaitScreen(QStringLiteral("WABCPORCOBRAR"));
        u.ClickWidget(QStringLiteral("edtQVVAyofact"));
        u.Press(Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            u.Press(Qt::Key_Backspace);
        u.Type(QStringLiteral("2026"));
        u.Press(Qt::Key_F5);
    }
};

TEST_P(PaymentsPath, APendingReceiptIsStampedAndGetsItsZavod) {
    // The clerk stamps: "Sí", though "No" is preselected.
    answerYes = {QStringLiteral("Realizas el Timbrado del CFDI de Pagos ?")};
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        OpenPanel(u);
        const int row = u.WaitRow(QStringLiteral("ctrS13gs"), 2, QStringLiteral("00000001"));
        EXPECT_TRUE(Listed(u).contains(QStringLiteral("RPG-00000001")));
        u.ClickCell(QStringLiteral("ctrS13gs"), row, 2);
        u.Press(Qt::Key_Return);
        u.Click(QStringLiteral("Timbrar"));
        const QStringList shown = u.WaitMessage(QStringLiteral("Numero de ZAVOD Asignado -> "));
        EXPECT_TRUE(shown.join(u'|').contains(QStringLiteral("CFDI-INGRESOS Generado con Exito...  Proceda a imprimir")))
            << shown.join(u'|').toStdString();
        u.WaitUntil([] { return !ListedNow().contains(QStringLiteral("RPG-00000001")); }, QStringLiteral("reload"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WABCPORCOBRAR"));

        // Opened again: the stamped receipt, with its ZAVOD, is gone.
        OpenPanel(u);
        u.WaitRow(QStringLiteral("ctrS13gs"), 2, QStringLiteral("00000002"));
        EXPECT_EQ(Listed(u), QStringList{QStringLiteral("RPG-00000002")});
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    bool page = false;
    for (const QString& o : opened)
        page = page || o.contains(QStringLiteral("/zepV3/servlet/oimprimecegapnacional_ingreso?1,1,"));
    EXPECT_TRUE(page) << opened.join(u'|').toStdString();
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD WHERE CGCONCEPTO LIKE '%RPG/00000001%'"), "1");
    EXPECT_EQ(Peek("SELECT CfdiVersion FROM ZEP.FACT WHERE numser = 'RPG' AND numfact = '00000001'").trimmed(), "3.3");
}

// The clerk records a partial payment from "Cobranza → CFDI de Pagos →
// Selección Facturas Cobradas": the client chosen in the prompt, the period,
// the amount, area, bank, account and reference typed or picked, the invoice
// ticked and the amount of the payment typed into its "Cobranza" cell,
// "Confirmar". The services refuse the stamp, so the receipt waits in the
// pending panel, where the clerk stamps it and gets its income ZAVOD.
TEST_P(PaymentsPath, ACollectedInvoiceBecomesAReceiptThatIsStampedFromThePendingList) {
    // The clerk stamps: "Sí", though "No" is preselected.
    answerYes = {QStringLiteral("Realizas el Timbrado del CFDI de Pagos ?")};
    // The unit's receipt series RC goes on from its last receipt.
    const QString last = Peek("SELECT MAX(numfact) FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'RC' AND "
                              "tipdoc = 2").trimmed();
    const QString number = QStringLiteral("%1").arg(last.toInt() + 1, 8, 10, QLatin1Char('0'));
    Services().Refuse();
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Cobranza"), QStringLiteral("CFDI de Pagos"),
                QStringLiteral("Selección Facturas Cobradas")});
        u.WaitScreen(QStringLiteral("WCONSULTA_FACT"));
        u.Click(QStringLiteral("..."));
        u.WaitScreen(QStringLiteral("WLISTASELECCION"));
        u.ClickCell(QStringLiteral("ctrS3gs"), u.WaitRow(QStringLiteral("ctrS3gs"), 3, QStringLiteral("TNO900101AB3")), 3);
        u.Click(QStringLiteral("Confirmar"));
        u.WaitScreen(QStringLiteral("WCONSULTA_FACT"));
        const auto typeInto = [&](const char* field, const char* text) {
            u.ClickWidget(QString::fromLatin1(field));
            u.Press(Qt::Key_A, Qt::ControlModifier);
            u.Type(QString::fromLatin1(text));
        };
        typeInto("edtQVVFechainicial", "01/01/2020");
        typeInto("edtQVVImp_cobrado", "1500.50");
        typeInto("edtQVVArearesp", "10");
        u.Choose(QStringLiteral("dynQVVBnumban"), QStringLiteral("BANAMEX"));
        u.Choose(QStringLiteral("cmbQVVBnumcta"), QStringLiteral("01234567890"));
        typeInto("edtQVVReferdepago", "4455667788");
        u.Click(QStringLiteral("Renovar"));
        const int row = u.WaitRow(QStringLiteral("ctrS39gs"), 4, QStringLiteral("00000202"));
        // Ticked: the whole balance; then the part paid typed over it.
        u.ClickCell(QStringLiteral("ctrS39gs"), row, 0);
        u.Press(Qt::Key_Space);
        u.WaitUntil([row] { return GridTextNow(QStringLiteral("ctrS39gs"), row, 14) == QStringLiteral("2,320.00"); },
                    QStringLiteral("the balance in Cobranza"));
        u.ClickCell(QStringLiteral("ctrS39gs"), row, 14);
        TypeKeys(u, QStringLiteral("1500.50"));
        u.Press(Qt::Key_Return);
        u.WaitUntil([row] { return GridTextNow(QStringLiteral("ctrS39gs"), row, 14) == QStringLiteral("1,500.50"); },
                    QStringLiteral("the amount typed in Cobranza"));
        u.Click(QStringLiteral("Suma Importes"));
        u.Click(QStringLiteral("Confirmar"));
        const QStringList shown = u.WaitMessage(QStringLiteral("NO Fue Posible Timbrar el Documento"));
        EXPECT_TRUE(shown.join(u'|').contains(QStringLiteral("El Numero de Recibo Asignado es Serie : RC Folio :") +
                                              number))
            << shown.join(u'|').toStdString();
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCONSULTA_FACT"));

        Services().Answer(zeptest::Simulator::Main);
        OpenPanel(u);
        const int pending = u.WaitRow(QStringLiteral("ctrS13gs"), 2, number);
        EXPECT_TRUE(Listed(u).contains(QStringLiteral("RC-") + number)) << Listed(u).join(u'|').toStdString();
        u.ClickCell(QStringLiteral("ctrS13gs"), pending, 2);
        u.Press(Qt::Key_Return);
        u.Click(QStringLiteral("Timbrar"));
        const QStringList stamped = u.WaitMessage(QStringLiteral("Numero de ZAVOD Asignado -> "));
        EXPECT_TRUE(stamped.join(u'|').contains(QStringLiteral("CFDI-INGRESOS Generado con Exito...  Proceda a imprimir")))
            << stamped.join(u'|').toStdString();
        u.WaitUntil([number] { return !ListedNow().contains(QStringLiteral("RC-") + number); },
                    QStringLiteral("reload"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WABCPORCOBRAR"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    const QString key = QStringLiteral(" FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'RC' AND numfact = '") +
                        number + QStringLiteral("' AND tipdoc = 2");
    EXPECT_EQ(Peek(QStringLiteral("SELECT CfdiVersion") + key).trimmed(), "3.3");
    EXPECT_EQ(Peek(QStringLiteral("SELECT LENGTH(RTRIM(FolioFiscal))") + key).trimmed(), "36");
    EXPECT_EQ(Peek("SELECT FactSaldoAct FROM ZEP.FACT WHERE numser = 'FPC' AND numfact = '00000202'").toDouble(), 1500.5);
    EXPECT_EQ(Peek(QStringLiteral("SELECT cxcImporte FROM ZEP.FACTCXC WHERE numser = 'RC' AND numfact = '") + number +
                   QStringLiteral("' AND CxcNumSer = 'FPC' AND CxcNumFact = '00000202'"))
                  .toDouble(),
              1500.5);
    // One income ZAVOD for the receipt (the database may hold other tests' vouchers).
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD WHERE CGCONCEPTO LIKE '%RC/") + number +
                   QStringLiteral("%'")),
              "1");
    bool page = false;
    for (const QString& o : opened)
        page = page || o.contains(QStringLiteral("/zepV3/servlet/oimprimecegapnacional_ingreso?1,1,"));
    EXPECT_TRUE(page) << opened.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, PaymentsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
