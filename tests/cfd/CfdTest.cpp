// The CFD records: their own XML form (write, read back, equal), the shared
// children, resets and the reading errors.

#include "common/cfd/CFD.h"

#include "runtime/core/DateText.h"
#include "runtime/net/ObjectFactory.h"
#include "runtime/net/SOAPParm_mod.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <functional>

using qv::Currency;
using qv::net::QVDataType;
namespace soap = qv::net::SOAPParm_mod;

namespace {

// Amounts are given as text, so no binary fraction comes between the literal and the Currency.
// fromLatin1 is enough for digits, sign and point.
Currency money(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }

// A document with every kind of field filled: texts, numbers, the date, the
// children and one item in each list.
std::shared_ptr<CFD> sampleDocument() {
    // A new CFD already has its child records and lists, which is why the lines below fill Emisor,
    // Receptor or Conceptos without creating them. Each call builds a separate document, so a test
    // may change its own freely.
    auto c = std::make_shared<CFD>();
    c->Version = QStringLiteral("3.2");
    c->Serie_o = QStringLiteral("DDFCTC");
    c->Folio = QStringLiteral("00000015");
    // Month, day, hour and minute have one digit each, so the written form has to pad them:
    // 2017-03-09T08:05:00.
    c->Fecha = qvdtfun_mod::YmdhmsToDateTime(2017, 3, 9, 8, 5, 0);
    // A Currency, although the number is whole. It is written without decimals, unlike the
    // amounts: an empty document has 0 here and 0.00 in subTotal.
    c->Noaprobacion = Currency::fromInt(28140);
    c->Anoaprobacion = 2009;
    c->Formadepago = QStringLiteral("PAGO EN UNA SOLA EXHIBICION");
    c->Subtotal = money("1234.5");
    c->Descuento_o = money("10.25");
    c->Motivodescuento_o = QStringLiteral("BONIFICACION");
    c->Total = money("1424.06");
    c->Tipodecomprobante = QStringLiteral("I");
    c->Cveregimenfiscal = 601;
    c->Tipodocumento = 4;
    c->Sucursal = 9;
    c->Unidadope = 1;
    c->Emisor->Rfc = QStringLiteral("VEL010101AB1");
    c->Emisor->Nombre = QStringLiteral("VELMORA S.A. DE C.V.");
    // The blank at the end of this value and the one at the start of the next are there for the
    // round trip: writing drops the first and keeps the second.
    c->Emisor->Domiciliofiscal->Calle = QStringLiteral("AV. INSURGENTES ");
    c->Emisor->Domiciliofiscal->Colonia_o = QStringLiteral(" DEL VALLE");
    c->Emisor->Expedidoen_o->Localidad_o = QStringLiteral("CUAUHTEMOC");
    c->Emisor->Regimenfiscal->Regimen = QStringLiteral("General de Ley");
    c->Receptor->Rfc = QStringLiteral("XAXX010101000");
    c->Receptor->Domicilio->Pais = QStringLiteral("MEXICO");
    auto line = std::make_shared<CFD_Concepto>();
    line->Cantidad = money("2.5");
    // Holds letters outside ASCII and the characters &, < and >, which XML text must escape, so
    // the round trip covers encoding and escaping together.
    line->Descripcion = QStringLiteral("Añil & cía <granel>");
    line->Valorunitario = money("10.125");
    // 2.5 x 10.125 = 25.3125 needs all four decimals of a Currency, one more than this element is
    // written with.
    line->Importe = money("25.3125");
    line->Unidad_t = QStringLiteral("16.00");
    line->Banderaiva = 1;
    line->Importeivap = money("4.05");
    auto part = std::make_shared<CFD_Concepto_Parte>();
    part->Descripcion = QStringLiteral("PIEZA");
    part->Importe = money("1.5");
    line->Parte_o->Add(part);
    c->Conceptos->Add(line);
    // A second line with nothing filled in, so the list has a full and an empty record to write
    // and read back.
    c->Conceptos->Add(std::make_shared<CFD_Concepto>());
    c->Impuestos->Totalimpuestostrasladados = money("160");
    auto tr = std::make_shared<CFD_Traslado>();
    tr->Impuesto = QStringLiteral("IVA");
    tr->Tasa = Currency::fromInt(16);
    tr->Importe = Currency::fromInt(160);
    c->Traslados_o->Add(tr);
    auto ret = std::make_shared<CFD_Retencion>();
    ret->Impuesto = QStringLiteral("IVA");
    ret->Importe = money("49.38");
    c->Retenciones_o->Add(ret);
    auto pagare = std::make_shared<CFD_AddendaItem>();
    pagare->Tagxml = QStringLiteral("PAGARÉ");
    pagare->Valorxml = QStringLiteral("   BUENO POR: 1,424.06");
    c->Addenda->Add(pagare);
    return c;
}

// SoapErrText is shared by the whole program, and the tests compare it whole or expect it empty.
// Each test therefore starts with it cleared; one that provokes several errors has to clear it
// again in between.
class CfdRecords : public ::testing::Test {
protected:
    void SetUp() override { soap::SoapErrText.clear(); }
};

} // namespace

TEST_F(CfdRecords, NewDocumentWritesEveryFieldEmpty) {
    // Fields without a value are still written, each in the empty form of its kind: texts as an
    // empty element, whole numbers as 0, the date as zeros in its usual pattern.
    const QString xml = CFD().toxml();
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<CFD xmlns=\"\"><version></version><serie_o></serie_o><folio></folio>"
                                              "<fecha>0000-00-00T00:00:00</fecha><sello></sello>"
                                              "<noAprobacion>0</noAprobacion><anoAprobacion>0</anoAprobacion>")))
        << xml.toStdString();
    // Each piece spans neighbouring elements, so it checks their order as well as their values. An
    // empty child record is written with all its fields, while an empty list shrinks to a single
    // closed element such as <Conceptos/>.
    for (const char* piece :
         {"<subTotal>0.00</subTotal><descuento_o>0.00</descuento_o>", "<total>0.00</total>",
          "<TipoDocumento>0</TipoDocumento><Sucursal>0</Sucursal><UnidadOpe>0</UnidadOpe>",
          "<Emisor xmlns=\"\"><rfc></rfc><nombre></nombre><DomicilioFiscal xmlns=\"\"><calle></calle>",
          "</DomicilioFiscal><ExpedidoEn_o xmlns=\"\"><calle_o></calle_o>",
          "<RegimenFiscal xmlns=\"\"><Regimen></Regimen></RegimenFiscal></Emisor>",
          "<Receptor xmlns=\"\"><rfc></rfc><nombre></nombre><Domicilio xmlns=\"\">",
          "</Receptor><Conceptos/><Impuestos xmlns=\"\"><totalImpuestosRetenidos>0.00</totalImpuestosRetenidos>",
          "</Impuestos><Retenciones_o/><Traslados_o/><Addenda/></CFD>"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(piece))) << piece;

    // The decimals belong to the element, not to the Currency type: in the same line an empty
    // cantidad is 0.000 and an empty ImporteIvaP is 0.00.
    const QString line = CFD_Concepto().toxml();
    EXPECT_TRUE(line.startsWith(QStringLiteral("<CFD.Concepto xmlns=\"\"><cantidad>0.000</cantidad>"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("<BanderaIva>0</BanderaIva><BanderaIeps>0</BanderaIeps>"
                                             "<ImporteIvaP>0.00</ImporteIvaP>")));
    EXPECT_TRUE(line.endsWith(QStringLiteral("<ImporteReten>0.00</ImporteReten><Parte_o/></CFD.Concepto>")));
}

TEST_F(CfdRecords, RoundTripGivesEqualRecords) {
    // Each record written, read into a new record of its type and written
    // again gives the same text.
    struct Case {
        const char* name;
        // A function rather than a finished record, so each case builds its own and shares no
        // children with the others.
        std::function<std::shared_ptr<QVDataType>()> make;
    };
    // Lists count from 1: Item(1) is the filled line that was added first, and the empty one is
    // number 2.
    const Case cases[] = {
        {"document", [] { return sampleDocument(); }},
        {"line with parts", [] { return sampleDocument()->Conceptos->Item(1); }},
        {"issuer", [] { return std::static_pointer_cast<QVDataType>(sampleDocument()->Emisor); }},
        {"transfer", [] { return sampleDocument()->Traslados_o->Item(1); }},
        {"withholding", [] { return sampleDocument()->Retenciones_o->Item(1); }},
        {"addenda item", [] { return sampleDocument()->Addenda->Item(1); }},
        {"SAT report item", [] {
             auto r = std::make_shared<cfdReporteSAT_cfdReporteSATItem>();
             r->Rfccliente = QStringLiteral("XAXX010101000");
             r->Anoaprobacion = 2009;
             r->Noaprobacion = 191587;
             // Date and time are plain text in this record, unlike Fecha of the document, which is
             // a date value.
             r->Fechayhora = QStringLiteral("2017-03-09T08:05:00");
             r->Montototal = money("99.5");
             r->Almacen = 123456;
             return std::static_pointer_cast<QVDataType>(r);
         }},
    };
    auto& factory = qv::net::QVObjectFactory::Program();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = c.make();
        const QString xml = source->toxml();
        // The new record is made from the type name alone, so this also checks that the factory
        // knows that name. A null result ends the whole test, and the remaining cases do not run.
        const auto back = factory.Create(source->TypeName());
        ASSERT_NE(back, nullptr);
        // A result above 0 means the reading succeeded; failures give a negative one.
        EXPECT_GT(back->fromxml(xml), 0);
        // Comparing texts proves that a second writing changes nothing, but not that the first one
        // kept everything: 25.3125 is written as 25.313 and stays so from then on. The checks
        // after the loop look at the values for that reason.
        EXPECT_EQ(back->toxml(), xml);
        EXPECT_TRUE(soap::SoapErrText.isEmpty()) << soap::SoapErrText.toStdString();
    }

    // The values themselves, where writing changes their form.
    CFD back;
    ASSERT_GT(back.fromxml(sampleDocument()->toxml()), 0);
    EXPECT_EQ(back.Fecha, qvdtfun_mod::YmdhmsToDateTime(2017, 3, 9, 8, 5, 0));
    EXPECT_EQ(back.Subtotal, money("1234.5"));
    EXPECT_EQ(back.Emisor->Domiciliofiscal->Calle, QStringLiteral("AV. INSURGENTES"));    // right-trimmed
    EXPECT_EQ(back.Emisor->Domiciliofiscal->Colonia_o, QStringLiteral(" DEL VALLE"));    // leading blank kept
    ASSERT_EQ(back.Conceptos->Count(), 2);
    const auto line = back.Conceptos->ItemAs<CFD_Concepto>(1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Descripcion, QStringLiteral("Añil & cía <granel>"));
    // 25.3125 lies halfway between 25.312 and 25.313. Writing takes the upper one, whereas reading
    // rounds halves to the even digit, which would give 25.312 here.
    EXPECT_EQ(line->Importe, money("25.313"));  // written with three decimals
    EXPECT_EQ(line->Parte_o->Count(), 1);
    EXPECT_EQ(back.Addenda->ItemAs<CFD_AddendaItem>(1)->Tagxml, QStringLiteral("PAGARÉ"));
    EXPECT_EQ(back.Traslados_o->ItemAs<CFD_Traslado>(1)->Tasa, Currency::fromInt(16));
}

TEST_F(CfdRecords, NumbersAndDatesTakeTheirWrittenForm) {
    CFD_Concepto line;
    line.Cantidad = money("2.5");
    line.Valorunitario = money("10.125");
    line.Importe = money("1.0005");
    const QString xml = line.toxml();
    EXPECT_TRUE(xml.contains(QStringLiteral("<cantidad>2.500</cantidad>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<valorUnitario>10.125</valorUnitario>")));
    // Again a half that is written upwards: to even, 1.0005 would become 1.000.
    EXPECT_TRUE(xml.contains(QStringLiteral("<importe>1.001</importe>")));
    EXPECT_EQ(line.Importe, money("1.0005"));  // the record keeps its four decimals

    // Reading: the leading number, rounded to four decimals, halves to even;
    // an element without a number is 0.
    const struct {
        const char* text;
        const char* value;
    } readings[] = {{"12.34567", "12.3457"}, {"1.00005", "1.0000"}, {"1.00015", "1.0002"},
                    {"7.5kg", "7.5"},         {"", "0"},             {"-3.25", "-3.25"}};
    // In 1.00005 the fourth decimal is 0, which is even, so the half is dropped; in 1.00015 it is
    // 1, so the half goes up to 1.0002. In 7.5kg the number ends at the k.
    for (const auto& r : readings) {
        // A new record for each text, so no amount from the reading before can remain. Text that
        // is empty or ends in letters is no error: the result must still be above 0.
        CFD_Traslado t;
        ASSERT_GT(t.fromxml(QStringLiteral("<CFD.Traslado><importe>%1</importe></CFD.Traslado>")
                                .arg(QString::fromLatin1(r.text))),
                  0);
        EXPECT_EQ(t.Importe, money(r.value)) << r.text;
    }

    CFD doc;
    ASSERT_GT(doc.fromxml(QStringLiteral("<CFD><fecha>2017-03-09T08:05:00</fecha><anoAprobacion>2009.5</anoAprobacion>"
                                         "</CFD>")),
              0);
    EXPECT_TRUE(doc.toxml().contains(QStringLiteral("<fecha>2017-03-09T08:05:00</fecha>")));
    EXPECT_EQ(doc.Anoaprobacion, 2010);  // a whole number, halves to even
}

TEST_F(CfdRecords, ForeignNamespaceGetsItsPrefix) {
    // The empty first argument leaves the root its own name, and the second sets the namespace the
    // root is in. The fields of a CFD have no namespace, so the root takes a prefix and xmlns=""
    // keeps the fields outside it.
    const QString xml = CFD().toxml(QString(), QStringLiteral("urn:velmora"));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<CFDns:CFD xmlns:CFDns=\"urn:velmora\" xmlns=\"\"><version>"))) << xml.toStdString();

    cfdReporteSAT_cfdReporteSATItem item;
    EXPECT_TRUE(item.toxml().startsWith(QStringLiteral("<cfdReporteSAT_cfdReporteSATItem xmlns=\"Nostrel\">")));
    // When the namespace passed in is the item's own, it counts as already in force and is not
    // declared again.
    EXPECT_TRUE(item.toxml(QString(), QStringLiteral("Nostrel"))
                    .startsWith(QStringLiteral("<cfdReporteSAT_cfdReporteSATItem><rfcCliente>")));
    // Fields in another namespace are no fields of the item.
    EXPECT_LT(item.fromxml(QStringLiteral("<r xmlns:o=\"Otro\"><o:serie>A</o:serie></r>")), 0);
    // The message names the element found in the text, r, and not the type of the record. The
    // root's name is therefore not what made the reading fail.
    EXPECT_TRUE(soap::SoapErrText.startsWith(QStringLiteral("Error reading r")));
}

TEST_F(CfdRecords, UnknownElementStopsTheReading) {
    CFD doc;
    // The unknown element stands between two known ones, so the checks can tell what was read
    // before the stop from what comes after it. Fields absent from the text, such as the seal, are
    // no error.
    const int res = doc.fromxml(QStringLiteral("<CFD><version>3.2</version><folio>7</folio><ajeno>x</ajeno>"
                                               "<serie_o>A</serie_o></CFD>"));
    EXPECT_EQ(res, -3);
    EXPECT_EQ(soap::SoapErrText, QStringLiteral("Error reading CFD\r\n"));
    EXPECT_EQ(doc.Folio, QStringLiteral("7"));  // what was read before stays
    EXPECT_TRUE(doc.Serie_o.isEmpty());

    // Inside a child: one line per level, innermost first.
    soap::SoapErrText.clear();
    CFD nested;
    EXPECT_LT(nested.fromxml(QStringLiteral("<CFD><Emisor><rfc>A</rfc><mal/></Emisor></CFD>")), 0);
    // The failure of the child also fails its parent, and each level adds its own line to the
    // shared text after the one below it.
    EXPECT_EQ(soap::SoapErrText, QStringLiteral("Error reading Emisor\r\nError reading CFD\r\n"));

    // An issuer element without children leaves the issuer as it was.
    soap::SoapErrText.clear();
    CFD keep;
    // Filled before the reading, so that an issuer replaced or emptied by <Emisor/> would show.
    // The folio after it proves that the reading went on.
    keep.Emisor->Rfc = QStringLiteral("VEL010101AB1");
    EXPECT_GT(keep.fromxml(QStringLiteral("<CFD><Emisor/><folio>9</folio></CFD>")), 0);
    EXPECT_EQ(keep.Emisor->Rfc, QStringLiteral("VEL010101AB1"));
    EXPECT_EQ(keep.Folio, QStringLiteral("9"));
}

TEST_F(CfdRecords, ChildrenAreSharedNeverCopied) {
    CFD source;
    source.Folio = QStringLiteral("1");
    // The clone has its own plain fields but points to the same children and lists. A change to
    // its Emisor or Conceptos therefore shows in the source, while a new Folio does not.
    auto clone = source.CloneT();
    clone->Emisor->Nombre = QStringLiteral("KANDROSE");
    clone->Conceptos->Add(std::make_shared<CFD_Concepto>());
    clone->Folio = QStringLiteral("2");
    EXPECT_EQ(source.Emisor->Nombre, QStringLiteral("KANDROSE"));
    EXPECT_EQ(source.Conceptos->Count(), 1);
    EXPECT_EQ(source.Folio, QStringLiteral("1"));

    // One address object in both places writes the same values twice.
    CFD_Emisor issuer;
    issuer.Domiciliofiscal->Calle = QStringLiteral("REFORMA");
    auto shared = std::make_shared<CFD_Emisor_ExpedidoEn_o>();
    shared->Calle_o = QStringLiteral("JUAREZ 5");
    issuer.Expedidoen_o = shared;
    // Set after the record was handed to the issuer, yet it appears in the issuer's XML, because
    // the issuer holds the object itself.
    shared->Localidad_o = QStringLiteral("TLALPAN");
    // This compares pointers, not contents: the clone must hold the very same object.
    EXPECT_EQ(issuer.CloneT()->Expedidoen_o, shared);
    EXPECT_TRUE(issuer.toxml().contains(QStringLiteral("<localidad_o>TLALPAN</localidad_o>")));
}

TEST_F(CfdRecords, SetNullResetsOneField) {
    // A record of its own, which stays valid when the temporary document it was copied from goes
    // at the end of this statement.
    CFD doc = *sampleDocument();
    doc.Folio_SetNull();
    doc.Total_SetNull();
    doc.Fecha_SetNull();
    EXPECT_TRUE(doc.Folio.isEmpty());
    EXPECT_EQ(doc.Total, Currency());
    EXPECT_TRUE(doc.Fecha.isEmpty());
    // A neighbouring field shows that the resets touched only what they name.
    EXPECT_EQ(doc.Serie_o, QStringLiteral("DDFCTC"));

    // By name, as the field list knows it; a child is left without object.
    EXPECT_TRUE(doc.SetNull(QStringLiteral("Subtotal")));
    EXPECT_EQ(doc.Subtotal, Currency());
    EXPECT_TRUE(doc.SetNull(QStringLiteral("Addenda")));
    // After this the pointer is null, where a new document has an empty list, so code that uses a
    // child after a reset must test it first.
    EXPECT_EQ(doc.Addenda, nullptr);
    // An unknown name is answered with false. Names are spelt like the members, Subtotal, and not
    // like the XML elements, subTotal.
    EXPECT_FALSE(doc.SetNull(QStringLiteral("NoSuchField")));
    doc.Receptor_SetNull();
    EXPECT_EQ(doc.Receptor, nullptr);
    // A missing child is left out of the XML altogether, whereas an empty one is written with its
    // empty fields. The search text has no closing bracket, so it would also find the element with
    // attributes.
    EXPECT_FALSE(doc.toxml().contains(QStringLiteral("<Receptor")));
}

TEST_F(CfdRecords, ListsReadTheirItemsThroughTheFactory) {
    auto list = NewCfdReporteSAT();
    auto item = std::make_shared<cfdReporteSAT_cfdReporteSATItem>();
    item->Folio = QStringLiteral("00000001");
    item->Status = QStringLiteral("1");
    list->Add(item);
    list->Add(std::make_shared<cfdReporteSAT_cfdReporteSATItem>());
    // The list is given its own type name as the name of the root element.
    const QString xml = list->toxml(list->ActualType);
    // Inside the list the item's element is written with a dot, cfdReporteSAT.cfdReporteSATItem;
    // the same item written alone has an underscore there. Reading the list has to turn the dotted
    // name into the right record type.
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<cfdReporteSAT><cfdReporteSAT.cfdReporteSATItem xmlns=\"Nostrel\">")));
    auto back = NewCfdReporteSAT();
    EXPECT_GT(back->fromxml(xml), 0);
    // Stops the test on a wrong count, since the next line uses the first item without testing it.
    ASSERT_EQ(back->Count(), 2);
    EXPECT_EQ(back->ItemAs<cfdReporteSAT_cfdReporteSATItem>(1)->Folio, QStringLiteral("00000001"));

    // The names the factory knows the family by.
    for (const char* name : {"CFD", "CFD.Concepto", "CFD.Concepto.Parte", "CFD.Emisor", "CFD.Emisor.DomicilioFiscal",
                             "CFD.Emisor.ExpedidoEn_o", "CFD.Receptor", "CFD.Receptor.Domicilio", "CFD.Impuestos",
                             "CFD.Traslado", "CFD.Retencion", "CFD.AddendaItem", "cfdReporteSAT_cfdReporteSATItem",
                             "CFDI_Ingreso.Emisor.RegimenFiscal"})
        EXPECT_TRUE(qv::net::QVObjectFactory::Program().Knows(QString::fromLatin1(name))) << name;
}
