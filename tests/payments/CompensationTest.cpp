// The compensation selection driven like a user: the period typed into its
// fields, "Renovar" pressed, RFC rows ticked in the grid, "Confirmar" and the
// question answered. The grid's rows and total, the receipt, its payments,
// the invoices it takes and the stamp are read back; a second run over the
// same invoices makes no second receipt.

#include "PaymentsDb.h"

#include "revenue/payments/WCONSULTA_BONI.h"
#include "tests/support/StampingTest.h"
#include "tests/support/UserInput.h"

#include "runtime/ui/BQVM_MOD.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace paymentstest;
using revenue::WCONSULTA_BONI;

namespace {

// Demo of unit 1/1: compensation documents of ALC900101AA1 (100 + 16 on
// 02/12/2026, 50 + 8 on 04/12/2026) and MBA850505BB2 (200 + 32 on
// 03/12/2026), one of unit 1/2 (900 + 144), and the invoices FCB-00000301
// (116.00) and FCB-00000302 (58.00) of ALC and FCB-00000303 (232.00) of MBA,
// settled by compensation on those dates.
class Compensation : public zeptest::StampingTest {
protected:
    Compensation()
        : StampingTest({.demo = true,
                        .resetTables = {QStringLiteral("ZEP.FACBONI"), QStringLiteral("CATALOGOS.PROVSERV"),
                                        QStringLiteral("ZEP.FACTCXC"), QStringLiteral("ZEP.FACT1"),
                                        QStringLiteral("ZEP.FACT2"), QStringLiteral("ZEP.FACT")}},
                       {QStringLiteral("Default"), QStringLiteral("finan")},
                       {{QStringLiteral("cfdi_print"), QStringLiteral("print.zep.test")}}) {}

    void Open(WCONSULTA_BONI& p) {
        p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        QString env = QStringLiteral("Produccion");
        p.QVObjDsp(branch, unit, env);
        Pump();
    }
    static void Type(WCONSULTA_BONI& p, const char* field, const QString& text) {
        QLineEdit* e = p.Field(QString::fromLatin1(field));
        ASSERT_TRUE(e) << field;
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        Pump();
    }
    static void Click(WCONSULTA_BONI& p, const char* button) {
        QTest::mouseClick(p.Button(QString::fromLatin1(button)), Qt::LeftButton);
        Pump();
    }
    void Period(WCONSULTA_BONI& p, const QString& from, const QString& to) {
        Type(p, "Fechainicial", from);
        Type(p, "Fechafinal", to);
        Click(p, "Btn_refresh");
    }
    // "RFC|name|total" of every grid row, with "*" before a ticked one.
    static QStringList Rows(WCONSULTA_BONI& p) {
        QStringList out;
        for (int r = 0; r < p.Model()->rowCount(); ++r)
            out << QStringLiteral("%1%2|%3|%4")
                       .arg(p.Model()->ticked(r, WCONSULTA_BONI::ColSeleccionado) ? QStringLiteral("*") : QString(),
                            p.Model()->cellText(r, WCONSULTA_BONI::ColRfc),
                            p.Model()->cellText(r, WCONSULTA_BONI::ColNombre),
                            p.Model()->cellText(r, WCONSULTA_BONI::ColTotal));
        return out;
    }
    static void Tick(WCONSULTA_BONI& p, const char* rfc) {
        int row = -1;
        for (int r = 0; r < p.Model()->rowCount(); ++r)
            if (p.Model()->cellText(r, WCONSULTA_BONI::ColRfc) == QLatin1String(rfc))
                row = r;
        ASSERT_GE(row, 0) << rfc;
        zeptest::ClickCell(p.Grid(), p.Model()->index(row, WCONSULTA_BONI::ColSeleccionado));
        QTest::keyClick(p.Grid(), Qt::Key_Space);
        Pump();
    }
    QString Count(const char* sql) { return Peek(QString::fromLatin1(sql)); }
    QString Invoice(const char* column, const char* number) {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE numser = 'FCB' AND numfact = '%2'")
                        .arg(QString::fromLatin1(column), QString::fromLatin1(number)))
            .trimmed();
    }
    QString Receipt(const char* column, const QString& number) {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'RC' AND "
                                   "numfact = '%2' AND tipdoc = 2")
                        .arg(QString::fromLatin1(column), number))
            .trimmed();
    }
    QString NextReceipt() {
        return QStringLiteral("%1").arg(
            Peek("SELECT MAX(numfact) FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'RC' AND tipdoc = 2")
                    .trimmed()
                    .toInt() +
                1,
            8, 10, QLatin1Char('0'));
    }
    QString Dump() const { return messages.join(QStringLiteral(" | ")); }
};

TEST_P(Compensation, TheGridGroupsTheDocumentsOfThePeriodByRfc) {
    const QString alc = QStringLiteral("ALC900101AA1|ABARROTES LA CENTRAL SA DE CV|");
    const QString mba = QStringLiteral("MBA850505BB2|MOLINOS DEL BAJIO SA|");
    const QString none = QStringLiteral("|No Existe Informacion que Procesar|0.00");
    const struct {
        const char *from, *to;
        QStringList rows;
        const char* total;
    } cases[] = {
        {"01/12/2026", "05/12/2026", {alc + "174.00", mba + "232.00"}, "406.00"},
        {"02/12/2026", "03/12/2026", {alc + "116.00", mba + "232.00"}, "348.00"},   // 04/12 is past the end
        {"04/12/2026", "04/12/2026", {alc + "58.00"}, "58.00"},                     // one whole day
        {"06/12/2026", "31/12/2026", {none}, "0.00"},
        {"05/12/2026", "01/12/2026", {none}, "0.00"},                               // start after end
        {"", "05/12/2026", {alc + "174.00", mba + "232.00"}, "406.00"},             // blank start: everything before
        {"01/12/2026", "", {none}, "0.00"},                                         // blank end: nothing
    };
    WCONSULTA_BONI p;
    Open(p);
    EXPECT_EQ(p.Model()->rowCount(), 0);   // read only when asked
    EXPECT_EQ(p.Field(QStringLiteral("Sucnombre"))->text(), "Oficinas Centrales");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " - " + c.to);
        Period(p, QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_EQ(Rows(p), c.rows);
        EXPECT_EQ(p.Field(QStringLiteral("Totalgral"))->text(), c.total);
    }
    EXPECT_EQ(Shown("Fecha inválida"), 0);

    // Marking changes no amount; every row, then none.
    Period(p, QStringLiteral("01/12/2026"), QStringLiteral("05/12/2026"));
    Click(p, "qvBtn26");
    EXPECT_EQ(Rows(p), (QStringList{QStringLiteral("*") + alc + "174.00", QStringLiteral("*") + mba + "232.00"}));
    EXPECT_EQ(p.Field(QStringLiteral("Totalgral"))->text(), "406.00");
    Click(p, "qvBtn27");
    EXPECT_EQ(Rows(p), (QStringList{alc + "174.00", mba + "232.00"}));
    // The menu's entries mark and unmark alike; an id the panel does not
    // declare is a standard command, never "Opción no disponible".
    const struct {
        const char* id;
        QStringList rows;
    } commands[] = {{"MarcaTodo", {QStringLiteral("*") + alc + "174.00", QStringLiteral("*") + mba + "232.00"}},
                    {"Id_bancos", {QStringLiteral("*") + alc + "174.00", QStringLiteral("*") + mba + "232.00"}},
                    {"Desmarca", {alc + "174.00", mba + "232.00"}}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.id);
        frame->RouteCommand(QString::fromLatin1(c.id));
        Pump();
        EXPECT_EQ(Rows(p), c.rows);
        EXPECT_TRUE(p.isOpen());
    }
    EXPECT_EQ(Shown("Opción no disponible"), 0);

    // A date that cannot be read is told, titled by the panel.
    Type(p, "Fechafinal", QStringLiteral("31/02/2026"));
    EXPECT_EQ(Shown("Fecha inválida"), 1) << Dump().toStdString();
    p.Unload();
}

// Names come from the providers, else the service providers, else the
// suppliers of the catalogs; an RFC found nowhere is named as such.
TEST_P(Compensation, ACounterpartIsNamedFromTheFirstCatalogThatKnowsIt) {
    Exec({"INSERT INTO ZEP.FACBONI (SucBon, UniBon, FechaPagoBon, RFCBon, SubTotalBon, IvaBon, IepsBon) VALUES (1, 1, "
          "'2026-12-20 00:00:00', 'SPB991231AB7', 10.5, 1.68, 0.25)",
          "INSERT INTO ZEP.FACBONI (SucBon, UniBon, FechaPagoBon, RFCBon, SubTotalBon, IvaBon, IepsBon) VALUES (1, 1, "
          "'2026-12-20 00:00:00', 'XYZ000000XX0', 1, 0, 0)",
          "INSERT INTO CATALOGOS.PROVSERV (ProvSRFC, ProvSRazon, EstClave, MunClave, LocClave) VALUES ('SPB991231AB7', "
          "'SERVICIOS PORTUARIOS DEL BAJIO', 11, 20, 1)"});
    WCONSULTA_BONI p;
    Open(p);
    Period(p, QStringLiteral("20/12/2026"), QStringLiteral("20/12/2026"));
    EXPECT_EQ(Rows(p), (QStringList{QStringLiteral("SPB991231AB7|SERVICIOS PORTUARIOS DEL BAJIO|12.43"),
                                    QStringLiteral("XYZ000000XX0|No Existe Informacion que Procesar|1.00")}));
    EXPECT_EQ(p.Field(QStringLiteral("Totalgral"))->text(), "13.43");
    p.Unload();
}

TEST_P(Compensation, AMarkedRfcBecomesOneStampedReceiptAndItsInvoicesEnterNoOther) {
    WCONSULTA_BONI p;
    Open(p);
    Type(p, "Cgconcepto", QStringLiteral("compensacion diciembre"));
    Period(p, QStringLiteral("01/12/2026"), QStringLiteral("05/12/2026"));
    Tick(p, "ALC900101AA1");
    const QString number = NextReceipt();
    Click(p, "Confirmar");
    EXPECT_EQ(Shown("Realizas el Timbrado del CFDI de Pagos ?"), 1);
    EXPECT_EQ(Shown(QStringLiteral("El Numero de Recibo Asignado es Serie : RC Folio :") + number), 1)
        << Dump().toStdString();
    EXPECT_EQ(Shown("CFDI-INGRESOS Generado con Exito...  Proceda a imprimir"), 1) << Dump().toStdString();
    EXPECT_EQ(Shown("El Recibo No Fue Posible Timbrar"), 0);

    // The receipt: a stamped compensation receipt of the RFC paying 174.00.
    EXPECT_EQ(Receipt("rfcfact", number), "ALC900101AA1");
    EXPECT_EQ(Receipt("nomcliente", number), "ABARROTES LA CENTRAL SA DE CV");
    EXPECT_EQ(Receipt("tipcte", number), "3");
    EXPECT_EQ(Receipt("DoctoB", number), "5");
    EXPECT_EQ(Receipt("PagadoCon", number), "17");
    EXPECT_EQ(Receipt("ReciboFiscal", number), "1");
    EXPECT_EQ(Receipt("comentfact", number), "COMPENSACION DICIEMBRE");
    EXPECT_EQ(Receipt("FactSaldoAct", number).toDouble(), 174.0);
    EXPECT_EQ(Receipt("FolioFiscal", number), Sim().UuidOf("RC", number));
    EXPECT_EQ(Receipt("CfdiVersion", number), "3.3");
    EXPECT_EQ(Receipt("COALESCE(TotalDocto, -1)", number).toDouble(), 0.0);   // no lines: stored as zero
    EXPECT_EQ(Sim().Stamps("RC", number), 1);
    // One payment per invoice, each for its whole total.
    const auto pays = [&](const char* what, bool ordered = true) {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACTCXC WHERE numser = 'RC' AND numfact = '%2'%3")
                        .arg(QString::fromLatin1(what), number,
                             ordered ? QStringLiteral(" ORDER BY cxcNoPago") : QString()))
            .trimmed();
    };
    EXPECT_EQ(pays("COUNT(*)", false), "2");
    EXPECT_EQ(pays("MAX(cxcNoPago)", false), "2");
    EXPECT_EQ(pays("SUM(cxcImporte)", false).toDouble(), 174.0);
    EXPECT_EQ(pays("CxcNumFact"), "00000301");
    EXPECT_EQ(pays("cxcImporte").toDouble(), 116.0);
    EXPECT_EQ(pays("cxcImporteFact").toDouble(), 116.0);
    EXPECT_EQ(pays("cxcFormaPago"), "17");
    EXPECT_EQ(pays("cxcMoneda"), "MXN");
    EXPECT_EQ(pays("cxcFolioFiscal"), "5C0A1B2C-3D4E-4F5A-8B6C-7D8E9F0A1B21");
    // The invoices are taken; the other RFC's is not.
    EXPECT_EQ(Invoice("DoctoB", "00000301"), "5");
    EXPECT_EQ(Invoice("FactSaldoAct", "00000301").toDouble(), 116.0);
    EXPECT_EQ(Invoice("FactSaldoAct", "00000302").toDouble(), 58.0);
    EXPECT_EQ(Invoice("DoctoB", "00000303"), "1");
    bool page = false;
    for (const QString& o : opened)
        page = page || o.contains(QStringLiteral("print.zep.test"));
    EXPECT_TRUE(page) << opened.join(" | ").toStdString();
    // Read again, unmarked; the compensation documents are still listed.
    EXPECT_EQ(Rows(p).value(0), QStringLiteral("ALC900101AA1|ABARROTES LA CENTRAL SA DE CV|174.00"));

    // The same RFC again: nothing qualifies, no receipt, the number not used up.
    messages.clear();
    const QString receipts = Count("SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'RC' AND tipdoc = 2");
    Tick(p, "ALC900101AA1");
    Click(p, "Confirmar");
    EXPECT_EQ(Shown("El Recibo No Fue Posible Timbrar ... "), 1) << Dump().toStdString();
    EXPECT_EQ(Shown("El Numero de Recibo Asignado"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'RC' AND tipdoc = 2"), receipts);
    EXPECT_EQ(NextReceipt().toInt(), number.toInt() + 1);
    EXPECT_EQ(Sim().Stamps("RC", number), 1);
    p.Unload();
}

// A refused stamp leaves the receipt recorded and pending, its invoice taken;
// answering No processes nothing; with "No" shown the number and the print
// page are not, and every RFC ends with "Proceso Terminado ... ".
TEST_P(Compensation, RefusedStampsNoAnswerAndQuietMode) {
    WCONSULTA_BONI p;
    Open(p);
    Period(p, QStringLiteral("01/12/2026"), QStringLiteral("05/12/2026"));
    const QString receipts = Count("SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'RC' AND tipdoc = 2");

    answerYes = false;
    Click(p, "qvBtn26");
    Click(p, "Confirmar");
    EXPECT_EQ(Shown("Realizas el Timbrado del CFDI de Pagos ?"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'RC' AND tipdoc = 2"), receipts);
    EXPECT_EQ(Rows(p).filter(QStringLiteral("*")).size(), 0);   // read again, unmarked
    answerYes = true;

    Sim().Refuse();
    messages.clear();
    const QString number = NextReceipt();
    Tick(p, "MBA850505BB2");
    Click(p, "Confirmar");
    EXPECT_EQ(Shown("NO Fue Posible Timbrar el Documento"), 1) << Dump().toStdString();
    EXPECT_EQ(Shown("El Recibo No Fue Posible Timbrar ... "), 1);
    EXPECT_EQ(Receipt("FolioFiscal", number), "");
    EXPECT_EQ(Receipt("CfdiVersion", number), "");
    EXPECT_EQ(Receipt("DoctoB", number), "5");
    EXPECT_EQ(Receipt("ReciboFiscal", number), "1");
    EXPECT_EQ(Invoice("DoctoB", "00000303"), "5");
    EXPECT_EQ(Invoice("FactSaldoAct", "00000303").toDouble(), 232.0);

    Sim().Reset();
    messages.clear();
    opened.clear();
    auto* no = p.findChild<QRadioButton*>(QStringLiteral("radQVVVisualizas1"));
    ASSERT_TRUE(no);
    no->setFocus();
    QTest::keyClick(no, Qt::Key_Space);
    Tick(p, "ALC900101AA1");
    Click(p, "Confirmar");
    EXPECT_EQ(Shown("El Numero de Recibo Asignado"), 0) << Dump().toStdString();
    EXPECT_EQ(Shown("CFDI-INGRESOS Generado con Exito"), 0);
    EXPECT_EQ(Shown("Proceso Terminado ... "), 1);
    EXPECT_TRUE(opened.isEmpty()) << opened.join(" | ").toStdString();
    EXPECT_EQ(Receipt("FolioFiscal", QStringLiteral("%1").arg(number.toInt() + 1, 8, 10, QLatin1Char('0'))).size(), 36);
    p.Unload();
}

INSTANTIATE_TEST_SUITE_P(Engines, Compensation, zeptest::BothEngines(), EngineName);

} // namespace
