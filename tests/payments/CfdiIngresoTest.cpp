// The CFDI_Ingreso records written as XML and read back: the empty document,
// a filled one with its payments and addenda, the payment record's date
// without time, the issuer's regime element, Clone's sharing of children and
// the factory's names.

#include "revenue/payments/CFDI_Ingreso.h"

#include "runtime/net/ObjectFactory.h"

#include <gtest/gtest.h>

namespace {

// Builds CFDI_Ingreso and its child records, writes them with toxml, reads the text into a fresh
// object with fromxml and compares the two. A positive fromxml result counts as success and a
// negative one as failure. Checks on single values search the text for fragments, while the filled
// document is compared whole. Each test makes its own objects, and the last one also uses the
// program-wide factory, which it fills before asking it for names.
TEST(CfdiIngreso, ANewDocumentWritesItsEmptyValues) {
    const QString xml = CFDI_Ingreso().toxml();
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<CFDI_Ingreso"))) << xml.toStdString();
    // Closed elements pin the default value itself, while bare openings such as "<RegimenFiscal"
    // match whatever attributes or content follow. An empty date is written out in zeros and an
    // empty amount as 0.00; neither is left out.
    for (const char* part : {"<IFecha>0000-00-00T00:00:00</IFecha>", "<ISubtotal>0.00</ISubtotal>",
                             "<ITotal>0.00</ITotal>", "<RegimenFiscal", "<Regimen></Regimen>", "<Complemento",
                             "<Addenda"})
        EXPECT_TRUE(xml.contains(QString::fromLatin1(part))) << part << "\n" << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("CFDI_Ingreso.Pagos"))) << xml.toStdString();
}

TEST(CfdiIngreso, AFilledDocumentReadsBackTheSame) {
    CFDI_Ingreso d;
    d.IVersion = QStringLiteral("3.3");
    d.ISerie = QStringLiteral("RC");
    d.IFolio = QStringLiteral("00000014");
    d.IFecha = qv::Date::fromYmd(2026, 12, 10, 9, 5, 2);
    // Given with one decimal, so the check for 1500.50 below shows that toxml pads amounts to two.
    d.ITotal = qv::Currency::fromText(u"1500.5");
    d.ITipoDeComprobante = QStringLiteral("P");
    d.ICveRegimenFiscal = 601;
    d.ISucursal = 1;
    d.Emisor->IRFC = QStringLiteral("ZEP850101AB1");
    d.Emisor->DomicilioFiscal->Ipais = QStringLiteral("MEXICO");
    d.Emisor->ExpedidoEn->IPais = QStringLiteral("MEXICO");
    d.Emisor->RegimenFiscal->Regimen = QStringLiteral("601");
    // An ampersand is markup in XML: unless toxml escapes it and fromxml restores it, the text
    // can't be parsed or the name comes back changed.
    d.Receptor->INombre = QStringLiteral("ABARROTES LA CENTRAL & CIA");
    d.Concepto->ICantidad = 1;
    auto pay = std::make_shared<CFDI_Ingreso_Pagos>();
    pay->IFechaPago = qv::Date::fromYmd(2026, 12, 2, 13, 30, 0);
    pay->IMonto = qv::Currency::fromText(u"116");
    pay->IParcialidad = 1;
    pay->IFolioFiscal = QStringLiteral("5C0A1B2C-3D4E-4F5A-8B6C-7D8E9F0A1B21");
    d.Complemento->Add(pay);
    auto extra = std::make_shared<CFDI_Ing_AddItem>();
    extra->tagXML = QStringLiteral("COMENTARIOS");
    extra->valorXML = QStringLiteral("COMPENSACION");
    d.Addenda->Add(extra);

    const QString xml = d.toxml();
    EXPECT_TRUE(xml.contains(QStringLiteral("<CFDI_Ingreso.Pagos"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<CFDI_Ingreso.AddItem"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<ITotal>1500.50</ITotal>")));
    CFDI_Ingreso back;
    EXPECT_GT(back.fromxml(xml), 0) << xml.toStdString();
    // Writing the read object again covers fields without a check of their own: a value lost in
    // reading that alters the text shows up here.
    EXPECT_EQ(back.toxml(), xml);
    EXPECT_EQ(back.IFecha, d.IFecha);
    EXPECT_EQ(back.Emisor->RegimenFiscal->Regimen, "601");
    EXPECT_EQ(back.Receptor->INombre, "ABARROTES LA CENTRAL & CIA");
    ASSERT_EQ(back.Complemento->Count(), 1);
    // Items are numbered from 1. The ASSERT below ends the test before a null p is dereferenced.
    const auto p = back.Complemento->ItemAs<CFDI_Ingreso_Pagos>(1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->IFechaPago, pay->IFechaPago);
    EXPECT_EQ(p->IMonto, pay->IMonto);
    ASSERT_EQ(back.Addenda->Count(), 1);
    const auto a = back.Addenda->ItemAs<CFDI_Ing_AddItem>(1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->valorXML, "COMPENSACION");
}

// The payment record's date has no time of day; the paid document's keeps it.
TEST(CfdiIngreso, APaymentRecordKeepsOnlyTheDate) {
    CFDI_Ingreso_Conceptos c;
    c.IMonto = qv::Currency::fromText(u"1500.5");
    const QString empty = c.toxml();
    EXPECT_TRUE(empty.contains(QStringLiteral("<IFechaPago>0000-00-00</IFechaPago>"))) << empty.toStdString();
    EXPECT_TRUE(empty.contains(QStringLiteral("<IMonto>1500.50</IMonto>")));
    // The payment form comes before the currency.
    EXPECT_LT(empty.indexOf(QStringLiteral("<IFormaPago")), empty.indexOf(QStringLiteral("<IMoneda")));
    CFDI_Ingreso_Conceptos back;
    // A real date is set beforehand, so the check for empty proves that reading 0000-00-00 clears
    // the field instead of skipping it.
    back.IFechaPago = qv::Date::fromYmd(2020, 1, 1);
    EXPECT_GT(back.fromxml(empty), 0);
    EXPECT_TRUE(back.IFechaPago.isEmpty());

    // One arg call fills both %1 marks, so the same body serves as either record and only the
    // element name differs.
    const QString timed = QStringLiteral("<%1><IFechaPago>2019-03-07T09:05:02</IFechaPago></%1>");
    CFDI_Ingreso_Conceptos dated;
    EXPECT_GT(dated.fromxml(timed.arg(QStringLiteral("CFDI_Ingreso.Conceptos"))), 0);
    EXPECT_EQ(dated.IFechaPago, qv::Date::fromYmd(2019, 3, 7));
    CFDI_Ingreso_Pagos paid;
    EXPECT_GT(paid.fromxml(timed.arg(QStringLiteral("CFDI_Ingreso.Pagos"))), 0);
    EXPECT_EQ(paid.IFechaPago, qv::Date::fromYmd(2019, 3, 7, 9, 5, 2));
}

// The issuer's regime is read by its own element only ("Regimen"): the form
// CFDI_Ing writes ("IRegimen") fails the issuer and the document.
TEST(CfdiIngreso, TheRegimeOfTheOtherFamilyIsNotRead) {
    CFDI_Ing other;
    other.Emisor->RegimenFiscal->IRegimen = QStringLiteral("601");
    QString xml = other.toxml();
    // Only names carrying the prefix change; IRegimen doesn't carry it, so it stays in the text as
    // the element this family can't read.
    xml.replace(QStringLiteral("CFDI_Ing"), QStringLiteral("CFDI_Ingreso"));
    CFDI_Ingreso d;
    EXPECT_LT(d.fromxml(xml), 0);
}

TEST(CfdiIngreso, CloneSharesChildrenAndTheFactoryKnowsTheNames) {
    CFDI_Ingreso d;
    d.ISerie = QStringLiteral("RC");
    // The clone has its own plain values but points at the same child objects, so a change made to
    // Emisor through c would also show in d.
    const auto c = d.CloneT();
    EXPECT_EQ(c->Emisor.get(), d.Emisor.get());
    EXPECT_EQ(c->Complemento.get(), d.Complemento.get());
    c->ISerie = QStringLiteral("RX");
    EXPECT_EQ(d.ISerie, "RC");
    CFDI_Ingreso_Conceptos p;
    p.ISerie = QStringLiteral("FCB");
    EXPECT_EQ(p.CloneT()->ISerie, "FCB");

    qv::net::QVObjectFactory& f = qv::net::QVObjectFactory::Program();
    RegisterCfdiIngresoTypes(f);
    // Each pair is the name asked for and the TypeName of the object created. They agree except in
    // the last one, where the regime reports a CFD name.
    const std::pair<const char*, const char*> names[] = {
        {"CFDI_Ingreso", "CFDI_Ingreso"},
        {"CFDI_Ingreso.Receptor", "CFDI_Ingreso.Receptor"},
        {"CFDI_Ingreso.Concepto", "CFDI_Ingreso.Concepto"},
        {"CFDI_Ingreso.Emisor.DomicilioFiscal", "CFDI_Ingreso.Emisor.DomicilioFiscal"},
        {"CFDI_Ingreso.Emisor.ExpedidoEn", "CFDI_Ingreso.Emisor.ExpedidoEn"},
        {"CFDI_Ingreso.Conceptos", "CFDI_Ingreso.Conceptos"},
        {"CFDI_Ingreso.Emisor.RegimenFiscal", "CFD.Emisor.RegimenFiscal"},
    };
    for (const auto& [name, type] : names) {
        const auto r = f.Create(QString::fromLatin1(name));
        ASSERT_TRUE(r) << name;
        EXPECT_EQ(r->TypeName(), QString::fromLatin1(type));
    }
}

} // namespace
