// The selection of collected invoices driven like a user: the client chosen in
// the prompt, the amount typed, the bank and account picked, the invoice
// ticked and its amount corrected in "Cobranza", "Confirmar" pressed. The
// receipt, its paid document, its budget distribution, the invoice's
// collected amount, the stamp and the income ZAVOD are read back from the
// database; refused confirmations write nothing.

#include "PaymentsDb.h"
#include "tests/support/UserInput.h"

#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/collected_invoice_selection/PaymentReceipt.h"
#include "revenue/collected_invoice_selection/WCONSULTA_FACT.h"
#include "revenue/lookups/WLISTASELECCION.h"

#include "runtime/screens/ListScreen.h"
#include "runtime/ui/BQVM_MOD.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <initializer_list>

using namespace paymentstest;
using revenue::WCONSULTA_FACT;

namespace {

// Demo: FPC-00000202 of diverse client 1 (TNO900101AB3), one line of 10 x 200.00
// at 16 % VAT, budget item 51101001, area 10: 2,320.00 to collect.
class CollectedSelection : public PaymentsDbTest {
protected:
    void Open(WCONSULTA_FACT& p) {
        p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        QString env = QStringLiteral("Produccion");
        p.QVObjDsp(branch, unit, env);
        Pump();
    }
    static void Type(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        Pump();
    }
    static void Type(WCONSULTA_FACT& p, const char* field, const char* text) {
        Type(p.Field(QString::fromLatin1(field)), QString::fromLatin1(text));
    }
    static void Click(WCONSULTA_FACT& p, const char* button) {
        QTest::mouseClick(p.Button(QString::fromLatin1(button)), Qt::LeftButton);
        Pump();
    }
    static void Choose(WCONSULTA_FACT& p, const char* combo, const char* entry) {
        auto* c = p.findChild<QComboBox*>(QString::fromLatin1(combo));
        ASSERT_TRUE(c);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < c->count() && c->currentText() != QLatin1String(entry); ++i)
            QTest::keyClick(c, Qt::Key_Down);
        ASSERT_EQ(c->currentText(), QString::fromLatin1(entry));
        Pump();
    }
    static void Radio(WCONSULTA_FACT& p, const char* name) {
        auto* r = p.findChild<QRadioButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(r);
        r->setFocus();
        QTest::keyClick(r, Qt::Key_Space);
        Pump();
    }
    // The client prompt: the row of that RFC taken with Enter.
    static void PickClient(WCONSULTA_FACT& p, const QString& rfc) {
        auto* timer = new QTimer(&p);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, rfc] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* list = qobject_cast<revenue::WLISTASELECCION*>(w); list && list->isOpen()) {
                    for (int r = 0; r < list->Model()->rowCount(); ++r)
                        for (int c = 0; c < list->Model()->columnCount(); ++c)
                            if (list->Model()->index(r, c).data().toString().trimmed() == rfc) {
                                timer->stop();
                                zeptest::ClickCell(list->Grid(), list->Model()->index(r, c));
                                QTest::mouseClick(list->Button(QStringLiteral("Btn_enter")), Qt::LeftButton);
                                return;
                            }
                }
        });
        timer->start(50);
        Click(p, "Btn_prompt");
        timer->stop();
    }
    static int RowOf(WCONSULTA_FACT& p, const char* number) {
        for (int r = 0; r < p.Model()->rowCount(); ++r)
            if (p.Model()->cellText(r, WCONSULTA_FACT::ColNumfact) == QLatin1String(number))
                return r;
        return -1;
    }
    static void Tick(WCONSULTA_FACT& p, const char* number) {
        const int r = RowOf(p, number);
        ASSERT_GE(r, 0) << number;
        zeptest::ClickCell(p.Grid(), p.Model()->index(r, WCONSULTA_FACT::ColSeleccionado));
        QTest::keyClick(p.Grid(), Qt::Key_Space);
        Pump();
    }
    // Types an amount into the "Cobranza" cell's editor and commits it with Enter.
    static void Collect(WCONSULTA_FACT& p, const char* number, const char* amount) {
        const int r = RowOf(p, number);
        ASSERT_GE(r, 0) << number;
        zeptest::ClickCell(p.Grid(), p.Model()->index(r, WCONSULTA_FACT::ColImporteCobrando));
        QTest::keyClick(p.Grid(), Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
        static_cast<QLineEdit*>(editor)->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(amount));
        QTest::keyClick(editor, Qt::Key_Return);
        Pump();
    }
    // Client, period, collected amount, area, bank, account and reference, then "Renovar".
    void Prepare(WCONSULTA_FACT& p, const char* collected) {
        PickClient(p, QStringLiteral("TNO900101AB3"));
        Type(p, "Fechainicial", "01/01/2020");
        Type(p, "Imp_cobrado", collected);
        Type(p, "Arearesp", "10");
        Choose(p, "dynQVVBnumban", "BANAMEX");
        Choose(p, "cmbQVVBnumcta", "01234567890");
        Type(p, "Referdepago", "4455667788");
        Click(p, "Btn_refresh");
    }
    // The receipt number the clerk was told, empty when none was.
    QString ToldReceipt() const {
        const QString told = QStringLiteral("El Numero de Recibo Asignado es Serie : RC Folio :");
        for (const QString& m : messages)
            if (m.startsWith(told))
                return m.mid(told.size()).trimmed();
        return {};
    }
    QString Receipts() { return Peek("SELECT COUNT(*) FROM ZEP.FACT WHERE tipdoc = 2 AND numser = 'RC'"); }
    QString Paid() { return Peek("SELECT COUNT(*) FROM ZEP.FACTCXC WHERE CxcNumSer IN ('FPC', 'FPG') AND numser = 'RC'"); }
    QString Collected() {
        return Peek("SELECT FactSaldoAct FROM ZEP.FACT WHERE numser = 'FPC' AND numfact = '00000202'");
    }
};

TEST_P(CollectedSelection, APartialPaymentBecomesOneStampedReceiptWithItsDistributionAndZavod) {
    WCONSULTA_FACT p;
    Open(p);
    EXPECT_FALSE(p.Button(QStringLiteral("Confirmar"))->isEnabled());
    Prepare(p, "1160");
    EXPECT_EQ(p.Field(QStringLiteral("Rfc"))->text(), "TNO900101AB3");
    EXPECT_EQ(p.Field(QStringLiteral("Areanom"))->text(), "DIRECCION");
    const int row = RowOf(p, "00000202");
    ASSERT_GE(row, 0);
    EXPECT_EQ(p.Model()->cellText(row, WCONSULTA_FACT::ColTotfac), "$ 2,320.00");

    // Ticking gives the row its whole balance; the partial amount is typed over it.
    Tick(p, "00000202");
    EXPECT_EQ(p.Model()->cellText(row, WCONSULTA_FACT::ColImporteCobrando), "2,320.00");
    EXPECT_TRUE(p.Button(QStringLiteral("Confirmar"))->isEnabled());
    Collect(p, "00000202", "1160");
    EXPECT_EQ(p.Model()->cellText(row, WCONSULTA_FACT::ColImporteCobrando), "1,160.00");
    Click(p, "qvBtn37");
    EXPECT_EQ(p.Field(QStringLiteral("Sumaseleccion"))->text(), "1,160.00");

    const QString before = Receipts();
    const QString folios = Peek("SELECT COUNT(*) FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL");
    Click(p, "Confirmar");
    EXPECT_EQ(Shown("Realizas el Timbrado del CFDI de Pagos ?"), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(DefaultOf("Realizas el Timbrado del CFDI de Pagos ?"), qv::MsgAnswer::No);
    const QString number = ToldReceipt();
    ASSERT_FALSE(number.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(Receipts().toInt(), before.toInt() + 1);
    EXPECT_EQ(Shown(QStringLiteral("El Numero de Recibo Asignado es Serie : RC Folio :") + number), 1)
        << messages.join(" | ").toStdString();
    EXPECT_EQ(Shown("CFDI-INGRESOS Generado con Exito...  Proceda a imprimir"), 1);
    const int folio = TakenNationalFolio();
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL").toInt(), folios.toInt() + 1);
    EXPECT_EQ(Shown(QStringLiteral("El Numero de ZAVOD Asignado es : %1").arg(folio, 6)), 1)
        << messages.join(" | ").toStdString();

    // The receipt: made out to the client, with the payment data; stamped.
    const auto receipt = [&](const char* column) {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'RC' AND "
                                   "numfact = '%2' AND tipdoc = 2")
                        .arg(QString::fromLatin1(column), number))
            .trimmed();
    };
    EXPECT_EQ(receipt("rfcfact"), "TNO900101AB3");
    EXPECT_EQ(receipt("ncliente"), "1");
    EXPECT_EQ(receipt("numerbcopgo"), "2");
    EXPECT_EQ(receipt("numerctapgo"), "01234567890");
    EXPECT_EQ(receipt("ReferDePago").toDouble(), 4455667788.0);
    EXPECT_EQ(receipt("ZavodArea"), "10");
    EXPECT_EQ(receipt("ReciboFiscal"), "1");
    EXPECT_EQ(receipt("PagadoCon"), "3");
    EXPECT_EQ(receipt("FolioFiscal"), Sim().UuidOf("RC", number));
    EXPECT_EQ(receipt("CfdiVersion"), "3.3");
    // No lines, and the total the lists work out from them stored: zero.
    EXPECT_EQ(receipt("COALESCE(TotalDocto, -1)").toDouble(), 0.0);
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT1 WHERE numser = 'RC' AND numfact = '%1'").arg(number)),
              "0");
    // Its paid document: the amount and the balance before it.
    EXPECT_EQ(Peek("SELECT cxcNoPago FROM ZEP.FACTCXC WHERE CxcNumSer = 'FPC'"), "1");
    EXPECT_EQ(Peek("SELECT numfact FROM ZEP.FACTCXC WHERE CxcNumSer = 'FPC'").trimmed(), number);
    EXPECT_EQ(Peek("SELECT cxcImporte FROM ZEP.FACTCXC WHERE CxcNumSer = 'FPC'").toDouble(), 1160.0);
    EXPECT_EQ(Peek("SELECT cxcImporteFact FROM ZEP.FACTCXC WHERE CxcNumSer = 'FPC'").toDouble(), 2320.0);
    EXPECT_EQ(Peek("SELECT CxcNumFact FROM ZEP.FACTCXC WHERE CxcNumSer = 'FPC'").trimmed(), "00000202");
    // Half of the invoice: 1,000.00 to its budget item, 160.00 to the VAT item.
    EXPECT_EQ(Peek("SELECT CgImporteF FROM ZEP.FACT2 WHERE CgSerieOrigen = 'FPC' AND CgPartidaF = 51101001").toDouble(),
              1000.0);
    EXPECT_EQ(Peek("SELECT CgImporteF FROM ZEP.FACT2 WHERE CgSerieOrigen = 'FPC' AND CgPartidaF = 7211064").toDouble(),
              160.0);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT2 WHERE CgSerieOrigen = 'FPC'"), "2");
    EXPECT_EQ(Peek("SELECT CgmFactFolioF FROM ZEP.FACT2 WHERE CgSerieOrigen = 'FPC' AND CgPartidaF = 51101001").trimmed(),
              "7890/2/7788");
    EXPECT_EQ(Collected().toDouble(), 1160.0);
    // The ZAVOD lines: minus the income, in budget-item order (7211064 before 51101001).
    EXPECT_EQ(Peek("SELECT CGCONTACONSEC FROM ZOZIDIZER3.ZAVOD"), "2");
    EXPECT_EQ(Peek("SELECT CGMIMPORTE FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMCONSEC = 1").toDouble(), -160.0);
    EXPECT_EQ(Peek("SELECT CGMIMPORTE FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMCONSEC = 2").toDouble(), -1000.0);
    EXPECT_EQ(Peek("SELECT CGMFACTFOLIO FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMCONSEC = 2").trimmed(), "FPC/00000202");
    bool page = false;
    for (const QString& o : opened)
        page = page || o.contains(QStringLiteral("/zepV3/servlet/oimprimecegapnacional_ingreso?1,1,"));
    EXPECT_TRUE(page) << opened.join(" | ").toStdString();

    // The grid is read again: the invoice shows what it has collected.
    const int again = RowOf(p, "00000202");
    ASSERT_GE(again, 0);
    EXPECT_EQ(p.Model()->cellText(again, WCONSULTA_FACT::ColFactSaldoAct), "1,160.00");
    EXPECT_EQ(p.Field(QStringLiteral("Imp_cobrado"))->text(), "0.00");
    p.Unload();
}

// Two partial payments of one invoice, each on its own receipt: the CFDI of
// payments of each tells its instalment and the invoice's balance before and
// after it, not the amount paid as the balance.
TEST_P(CollectedSelection, EachPartialPaymentTellsItsInstalmentAndBalances) {
    const auto pay = [&](const char* amount) {
        WCONSULTA_FACT p;
        Open(p);
        Prepare(p, amount);
        Tick(p, "00000202");
        Collect(p, "00000202", amount);
        Click(p, "Confirmar");
        EXPECT_EQ(Shown("CFDI-INGRESOS Generado con Exito...  Proceda a imprimir"), 1)
            << messages.join(" | ").toStdString();
        const QString receipt = QStringLiteral("RC-") + ToldReceipt();
        messages.clear();
        p.Unload();
        // The stamped document, as its copy in the CFD folder keeps it.
        QFile f(QDir(revenue::cfdi::CfdFolderPath()).filePath(receipt + QStringLiteral(".xml")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        QXmlStreamReader r(f.readAll());
        QMap<QString, QString> related;
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"DoctoRelacionado")
                for (const auto& a : r.attributes())
                    related.insert(a.qualifiedName().toString(), a.value().toString());
        return related;
    };
    const struct {
        const char* amount;
        const char* instalment;
        const char* before;
        const char* after;
    } payments[] = {
        {"1000", "1", "2320", "1320"},
        {"820.5", "2", "1320", "499.5"},
        {"499.5", "3", "499.5", "0"},
    };
    for (const auto& c : payments) {
        SCOPED_TRACE(c.amount);
        const QMap<QString, QString> related = pay(c.amount);
        EXPECT_EQ(related.value("Serie"), "FPC");
        EXPECT_EQ(related.value("Folio"), "00000202");
        EXPECT_EQ(related.value("NumParcialidad"), c.instalment);
        EXPECT_EQ(related.value("ImpSaldoAnt"), c.before);
        EXPECT_EQ(related.value("ImpPagado"), c.amount);
        EXPECT_EQ(related.value("ImpSaldoInsoluto"), c.after);
    }
    EXPECT_EQ(Collected().toDouble(), 2320.0);
}

// Every refused confirmation names its reasons, ends with the closing message
// and writes nothing: no receipt, no collected amount.
TEST_P(CollectedSelection, RefusedConfirmationsWriteNothing) {
    const struct {
        const char* what;
        const char* collected;    // "Importe Cobrado"
        const char* typed;        // typed in "Cobranza" (nullptr: the balance)
        bool tick;
        bool olderVersion;        // "Anterior a 3.3" chosen after the list was read
        const char* message;
        bool zavod = true;        // "Se Elabora ZAVOD": No when false
    } cases[] = {
        {"sum differs", "1000", nullptr, true, false,
         "Existen diferencias entre el Importe Cobrado y el Seleccionado"},
        {"one cent over", "2320.01", "2320.01", true, false,
         "La Cobranza de la Factura 00000202...  Excede al Saldo del Documento ... "},
        {"versions mixed", "2320", nullptr, true, true, "No es posible mezclar versiones de CFDI "},
        {"nothing ticked", "0", nullptr, false, false, "Seleccione los Documentos que se pagan con el Recibo"},
        {"sum differs, no ZAVOD", "1000", nullptr, true, false,
         "Existen diferencias entre el Importe Cobrado y el Seleccionado", false},
        {"one cent over, no ZAVOD", "2320.01", "2320.01", true, false,
         "La Cobranza de la Factura 00000202...  Excede al Saldo del Documento ... ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        const QString before = Receipts();
        WCONSULTA_FACT p;
        Open(p);
        Prepare(p, c.collected);
        if (c.tick)
            Tick(p, "00000202");
        if (c.typed)
            Collect(p, "00000202", c.typed);
        if (c.olderVersion)
            Radio(p, "radQVVTipoversion1");
        if (!c.zavod)
            Radio(p, "radQVVImprimecegap0");
        p.QVDspMnu(BQVM_MOD::MenuBar(), QStringLiteral("Confirmar"));
        Pump();
        EXPECT_EQ(Shown(QString::fromLatin1(c.message)), 1) << messages.join(" | ").toStdString();
        EXPECT_EQ(Shown("Ingrese los datos Correctos que se solicitan en pantalla"), 1);
        EXPECT_EQ(Shown("Realizas"), 0);
        EXPECT_EQ(Receipts(), before);
        EXPECT_EQ(Collected().toDouble(), 0.0);
        p.Unload();
    }
}

// A refused stamp leaves the receipt recorded, unstamped and without its
// ZAVOD: the pending receipts panel takes it up.
TEST_P(CollectedSelection, ARefusedStampLeavesTheReceiptPending) {
    Sim().Refuse();
    const QString before = Receipts();
    WCONSULTA_FACT p;
    Open(p);
    Prepare(p, "2320");
    Tick(p, "00000202");
    Click(p, "Confirmar");
    EXPECT_EQ(Shown("NO Fue Posible Timbrar el Documento"), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(Shown("El Numero de ZAVOD Asignado"), 0);
    EXPECT_EQ(Receipts().toInt(), before.toInt() + 1);
    const QString number = ToldReceipt();
    ASSERT_FALSE(number.isEmpty()) << messages.join(" | ").toStdString();
    const QString where = QStringLiteral(" FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'RC' AND tipdoc = 2 "
                                         "AND numfact = '%1'").arg(number);
    EXPECT_EQ(Peek(QStringLiteral("SELECT FolioFiscal") + where).trimmed(), "");
    EXPECT_EQ(Peek(QStringLiteral("SELECT ReciboFiscal") + where), "1");
    EXPECT_EQ(Collected().toDouble(), 2320.0);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"), "0");
    // Fully collected: the invoice is no longer offered.
    EXPECT_EQ(RowOf(p, "00000202"), -1);
    p.Unload();
}

// The chain is one unit of work: a step that fails leaves no header, no paid
// document, no distribution and no collected amount behind.
TEST_P(CollectedSelection, AReceiptIsRecordedWholeOrNotAtAll) {
    revenue::collected::ReceiptRequest q;
    q.branch = 1;
    q.unit = 1;
    q.series = QStringLiteral("RC");
    q.clientType = 2;
    q.client = 1;
    q.rfc = QStringLiteral("TNO900101AB3");
    q.bank = 2;
    q.account = QStringLiteral("01234567890");
    q.reference = qv::Currency::fromInt(4455667788LL);
    q.paymentDate = qv::Date::fromYmd(2026, 12, 10);
    q.area = 10;
    q.paymentForm = 3;
    revenue::collected::PaidInvoice inv;
    inv.emfc = 1;
    inv.scfc = 1;
    inv.numser = QStringLiteral("FPC");
    inv.numfact = QStringLiteral("00000202");
    inv.uuid = QStringLiteral("7D1E2F3A-4B5C-4D6E-8F7A-9B0C1D2E3F4A");
    inv.paymentMethod = QStringLiteral("PPD");
    inv.total = qv::Currency::fromInt(2320);
    // Over the total: refused at the collected amount, after header and detail were written.
    inv.amount = qv::Currency::fromText(u"2320.01");
    q.invoices = {inv};
    revenue::collected::ReceiptResult r;
    const QString before = Receipts();
    EXPECT_EQ(revenue::collected::RecordReceipt(q, r), revenue::collected::Recorded::OverTotal);
    EXPECT_EQ(r.failedInvoice, "00000202");
    EXPECT_EQ(Receipts(), before);
    EXPECT_EQ(Paid(), "0");
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT2 WHERE CgSerieOrigen = 'FPC'"), "0");
    EXPECT_EQ(Collected().toDouble(), 0.0);

    // Two documents on one receipt: paid-document rows 1 and 2.
    q.invoices[0].amount = qv::Currency::fromInt(100);
    revenue::collected::PaidInvoice second = q.invoices[0];
    second.numser = QStringLiteral("FPG");
    second.numfact = QStringLiteral("00000201");
    second.total = qv::Currency::fromText(u"1500.50");
    second.amount = qv::Currency::fromInt(0);
    q.invoices.push_back(second);
    EXPECT_EQ(revenue::collected::RecordReceipt(q, r), revenue::collected::Recorded::Done) << r.failedInvoice.toStdString();
    EXPECT_EQ(Receipts().toInt(), before.toInt() + 1);
    EXPECT_EQ(Peek(QStringLiteral("SELECT MAX(cxcNoPago) FROM ZEP.FACTCXC WHERE emfc = 1 AND scfc = 1 AND numser = "
                                  "'RC' AND numfact = '%1'").arg(r.number)),
              "2");
    EXPECT_EQ(Collected().toDouble(), 100.0);
}

// The spreadsheet twin lists every document the collections spreadsheet
// names, but pays only those the main panel would list for the client; the
// spreadsheet line of a paid document loses its found key.
TEST_P(CollectedSelection, TheSpreadsheetTwinRefusesDocumentsOfAnotherClientOrWithoutBalance) {
    Exec({"DELETE FROM ZEP.PASECFDIPAGO",
          "INSERT INTO ZEP.PASECFDIPAGO (FACTURAFOLIOEXC, NUMSEREXC, NUMFACTEXC) VALUES ('L1', 'FPC', '00000202')",
          "INSERT INTO ZEP.PASECFDIPAGO (FACTURAFOLIOEXC, NUMSEREXC, NUMFACTEXC) VALUES ('L2', 'FPG', '00000201')"});
    revenue::WCON_FAC_EXC p;
    Open(p);
    EXPECT_EQ(p.findChild<QRadioButton*>(QStringLiteral("radQVVPagadocon17")), nullptr);
    Prepare(p, "2320");
    Click(p, "qvBtn64");
    EXPECT_EQ(Shown("Documentos Marcados"), 1);
    Click(p, "Btn_refresh");
    ASSERT_GE(RowOf(p, "00000202"), 0);
    ASSERT_GE(RowOf(p, "00000201"), 0);   // another client's, paid whole: listed all the same

    // Both marked; the selection event then gives FPC its balance, FPG (paid) nothing.
    Click(p, "qvBtn65");
    Tick(p, "00000202");
    Tick(p, "00000202");
    const QString before = Receipts();
    Click(p, "Confirmar");
    EXPECT_EQ(Shown("La Factura FPG-00000201 no es del Cliente"), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(Shown("Ingrese los datos Correctos que se solicitan en pantalla"), 1);
    EXPECT_EQ(Receipts(), before);
    EXPECT_EQ(Collected().toDouble(), 0.0);

    // The confirmation reads the list again; FPC alone is paid.
    Tick(p, "00000202");
    Click(p, "Confirmar");
    EXPECT_EQ(Receipts().toInt(), before.toInt() + 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(Collected().toDouble(), 2320.0);
    EXPECT_EQ(Peek("SELECT NOEXISTE FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L1'"), "N");
    EXPECT_EQ(Peek("SELECT EXCNUMFACT FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L1'"), "");
    EXPECT_EQ(Peek("SELECT EXCNUMFACT FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L2'").trimmed(), "00000201");
    p.Unload();
}

// The period runs from its first day to its last whatever the hour, in the
// own unit only, and the CFDI version chosen picks the documents of 3.3 or
// those made before it.
TEST_P(CollectedSelection, ThePeriodTakesItsWholeLastDayAndTheVersionChosen) {
    struct Doc {
        const char* folio;
        const char* date;
        const char* version;
        int unit;
    };
    const Doc docs[] = {
        {"00000301", "2024-12-31 23:59:59", "3.3", 1},   // the day before the period
        {"00000302", "2025-01-01 00:00:00", "3.3", 1},   // its first moment
        {"00000303", "2025-12-31 23:59:59", "3.3", 1},   // its last
        {"00000304", "2026-01-01 00:00:00", "3.3", 1},   // the day after
        {"00000305", "2025-06-01 00:00:00", " ", 1},     // made before 3.3
        {"00000306", "2025-06-01 00:00:00", "3.3", 2},   // another unit's
    };
    QStringList sql;
    for (const Doc& d : docs) {
        sql << QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                              "ncliente2, nomcliente, rfcfact, fecfact, FolioFiscal, CfdiVersion, f_CveFormaPago, "
                              "f_CveMetodoPago, f_CveUsoCFDI, DesctoFact, retban, factreten, cancelfac, DoctoB, "
                              "FactSaldoAct) VALUES (1, %1, 0, 'FPC', '%2', 2, 1, 1, 1, 'TRANSPORTES DEL NORTE SA DE CV', "
                              "'TNO900101AB3', '%3', '7D1E2F3A-4B5C-4D6E-8F7A-9B0C1D2E3%4', '%5', 99, 'PPD', 'G03', 0, "
                              "0, 0, ' ', 0, 0)")
                   .arg(d.unit)
                   .arg(QString::fromLatin1(d.folio), QString::fromLatin1(d.date),
                        QString::fromLatin1(d.folio).right(3), QString::fromLatin1(d.version))
            << QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, "
                              "cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps) VALUES (1, %1, 0, 'FPC', '%2', 2, 1, "
                              "1, 1, 'SERVICIO', 100, 0.16, 0, 0)")
                   .arg(d.unit)
                   .arg(QString::fromLatin1(d.folio));
    }
    Exec(sql);
    WCONSULTA_FACT p;
    Open(p);
    PickClient(p, QStringLiteral("TNO900101AB3"));
    Type(p, "Fechainicial", "01/01/2025");
    Type(p, "Fechafinal", "31/12/2025");
    const auto listed = [&] {
        QStringList out;
        for (int r = 0; r < p.Model()->rowCount(); ++r)
            out << p.Model()->cellText(r, WCONSULTA_FACT::ColScfc) + u'/' +
                       p.Model()->cellText(r, WCONSULTA_FACT::ColNumfact);
        return out.join(u' ');
    };
    Click(p, "Btn_refresh");
    EXPECT_EQ(listed(), "1/00000302 1/00000303");
    Radio(p, "radQVVTipoversion1");
    Click(p, "Btn_refresh");
    EXPECT_EQ(listed(), "1/00000305");
    p.Unload();
}

// A client with more open documents than a page: the grid shows the first
// page and reads on as it scrolls to the end, in the list's order.
TEST_P(CollectedSelection, ManyOpenDocumentsArriveAPageAtATime) {
    QStringList sql;
    for (int i = 1; i <= 130; ++i) {
        const QString folio = QStringLiteral("%1").arg(400 + i, 8, 10, QLatin1Char('0'));
        sql << QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                              "ncliente2, nomcliente, rfcfact, fecfact, FolioFiscal, CfdiVersion, f_CveFormaPago, "
                              "f_CveMetodoPago, f_CveUsoCFDI, DesctoFact, retban, factreten, cancelfac, DoctoB, "
                              "FactSaldoAct) VALUES (1, 1, 0, 'FPM', '%1', 2, 1, 1, 1, 'TRANSPORTES DEL NORTE SA DE CV', "
                              "'TNO900101AB3', '2025-03-01 00:00:00', '7D1E2F3A-4B5C-4D6E-8F7A-9B0C1D2E3%2', '3.3', 99, "
                              "'PPD', 'G03', 0, 0, 0, ' ', 0, 0)")
                   .arg(folio, folio.right(3))
            << QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, "
                              "cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps) VALUES (1, 1, 0, 'FPM', '%1', 2, 1, "
                              "1, 1, 'SERVICIO', 100, 0.16, 0, 0)")
                   .arg(folio);
    }
    Exec(sql);
    WCONSULTA_FACT p;
    Open(p);
    PickClient(p, QStringLiteral("TNO900101AB3"));
    Type(p, "Fechainicial", "01/01/2025");
    Type(p, "Fechafinal", "31/12/2025");
    Click(p, "Btn_refresh");
    EXPECT_GE(p.Model()->rowCount(), 100);
    EXPECT_LT(p.Model()->rowCount(), 130);
    p.Grid()->setFocus();
    QTest::keyClick(p.Grid(), Qt::Key_End, Qt::ControlModifier);
    Pump();
    p.Grid()->scrollToBottom();
    Pump();
    ASSERT_EQ(p.Model()->rowCount(), 130);
    EXPECT_EQ(p.Model()->cellText(0, WCONSULTA_FACT::ColNumfact), "00000401");
    EXPECT_EQ(p.Model()->cellText(129, WCONSULTA_FACT::ColNumfact), "00000530");
    EXPECT_EQ(p.Model()->cellText(129, WCONSULTA_FACT::ColTotfac), "$ 116.00");
    p.Unload();
}

// Esc closes either panel as "Salir" does, from a field or from the grid.
TEST_P(CollectedSelection, EscClosesEitherPanel) {
    WCONSULTA_FACT main;
    revenue::WCON_FAC_EXC twin;
    const struct {
        WCONSULTA_FACT* panel;
        bool fromGrid;
    } cases[] = {{&main, false}, {&twin, true}};
    for (const auto& c : cases) {
        WCONSULTA_FACT& p = *c.panel;
        SCOPED_TRACE(p.objectName().toStdString());
        Open(p);
        ASSERT_TRUE(p.isOpen());
        QWidget* w = c.fromGrid ? static_cast<QWidget*>(p.Grid()) : p.Field(QStringLiteral("Cgconcepto"));
        w->setFocus();
        Pump();
        QTest::keyClick(w, Qt::Key_Escape);
        Pump();
        EXPECT_FALSE(p.isOpen());
        EXPECT_FALSE(p.isLoaded());
    }
}

// Tab walks the payment data as it is filled in, not as it is laid out: the
// client type, the bank, how it was paid, the account, the area, the CFDI
// version, whether a ZAVOD is made, the reference, the payment date, the
// amount, the period and the concept; then the grid, the sum of the
// selection, "Salir", the client's prompt and the buttons down the grid (the
// twin's marking buttons after them), in either panel. A group of radio
// buttons is one stop (Tab enters it at its chosen button); the display-only
// fields take none.
TEST_P(CollectedSelection, TabGoesOverThePaymentDataThenTheGridTheSumAndTheButtonsInTheirOrder) {
    WCONSULTA_FACT main;
    revenue::WCON_FAC_EXC twin;
    const auto names = [](std::initializer_list<const char*> list) {
        QStringList out;
        for (const char* n : list)
            out << QString::fromLatin1(n);
        return out;
    };
    const QStringList expected =
        names({"PnlradQVVTipocliente", "dynQVVBnumban", "PnlradQVVPagadocon", "cmbQVVBnumcta", "edtQVVArearesp",
               "PnlradQVVTipoversion", "PnlradQVVImprimecegap", "edtQVVReferdepago", "edtQVVFechacheque",
               "edtQVVImp_cobrado", "edtQVVFechainicial", "edtQVVFechafinal", "edtQVVCgconcepto", "ctrS39gs",
               "edtQVVSumaseleccion", "Btn_cancel", "Btn_prompt", "Uniopera", "Btn_refresh", "Confirmar", "qvBtn37"});
    const struct {
        WCONSULTA_FACT* panel;
        QStringList more;
    } cases[] = {{&main, {}}, {&twin, names({"qvBtn64", "qvBtn65", "qvBtnCargaExcel"})}};
    for (const auto& c : cases) {
        WCONSULTA_FACT& p = *c.panel;
        SCOPED_TRACE(p.objectName().toStdString());
        Open(p);
        ASSERT_TRUE(p.isOpen());
        QWidget* first = p.findChild<QWidget*>(QStringLiteral("radQVVTipocliente2"));
        ASSERT_TRUE(first);
        QStringList order;
        QWidget* w = first;
        do {
            const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
            const QString stop = radio ? w->parentWidget()->objectName() : w->objectName();
            if (p.isAncestorOf(w) && (radio || (w->focusPolicy() & Qt::TabFocus)) &&
                (order.isEmpty() || order.last() != stop))
                order << stop;
            w = w->nextInFocusChain();
        } while (w != first && order.size() <= expected.size() + c.more.size());
        EXPECT_EQ(order.join(u' ').toStdString(), (expected + c.more).join(u' ').toStdString());
        // Pressed as the user does, where the order leaves the layout's.
        const struct {
            const char* from;
            const char* to;
        } presses[] = {{"dynQVVBnumban", "radQVVPagadocon3"},   // the chosen "Transferencia"
                       {"radQVVImprimecegap1", "edtQVVReferdepago"},
                       {"edtQVVFechacheque", "edtQVVImp_cobrado"},
                       {"edtQVVFechafinal", "edtQVVCgconcepto"},
                       {"edtQVVCgconcepto", "ctrS39gs"}};
        for (const auto& k : presses) {
            QWidget* from = p.findChild<QWidget*>(QString::fromLatin1(k.from));
            ASSERT_TRUE(from) << k.from;
            from->setFocus();
            Pump();
            QTest::keyClick(from, Qt::Key_Tab);
            Pump();
            ASSERT_TRUE(QApplication::focusWidget()) << k.from;
            EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), k.to) << k.from;
        }
        p.Unload();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CollectedSelection, zeptest::BothEngines(), EngineName);

} // namespace
