// The CFDI 3.3 text of the demo invoice, credit note and charge note: element
// nesting, attribute order and values as the standard publishes them, and
// validation against the tax authority's schema.
#include "CfdiDb.h"

#include "common/cfd/CFD.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDCREARXML1V3_MOD.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"

#include "runtime/core/Currency.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include "support/BuildPaths.h"

using namespace cfditest;

namespace {

// Every element of the document with its attribute names in document order;
// elements inside a concept are named "line:" + name.
struct Element {
    QString name;
    QStringList attributes;
    // The same attributes as the list above, keyed by name. The list keeps the order for
    // CheckOrder, the map serves the value checks. Reading a missing name through a const Element
    // gives an empty string, so a missing attribute shows up as a failed comparison and not as a
    // crash.
    QMap<QString, QString> values;
    // Counted from 1 at the root, so the root's direct children have depth 2, which is what
    // TopLevel selects.
    int depth = 0;
};

// Flattens the document into one list in document order, one entry for each start tag. Nesting
// survives only as the depth and the "line:" prefix.
std::vector<Element> Elements(const QByteArray& text) {
    std::vector<Element> out;
    QXmlStreamReader r(text);
    // With namespace processing off, the xmlns declarations arrive as ordinary attributes.
    // CheckOrder needs them, because Order() lists them among the attributes of the root and the
    // addenda.
    r.setNamespaceProcessing(false);
    int depth = 0;
    bool inLine = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            Element e;
            e.name = r.qualifiedName().toString();
            // The flag goes up on the concept itself, which keeps its plain name; only what
            // follows inside it gets the prefix. So a line's cfdi:Impuestos becomes
            // line:cfdi:Impuestos and cannot be mistaken for the document's own tax summary, which
            // carries other attributes.
            if (e.name == QLatin1String("cfdi:Concepto")) inLine = true;
            else if (inLine) e.name = QStringLiteral("line:") + e.name;
            e.depth = depth;
            for (const auto& a : r.attributes()) {
                e.attributes << a.qualifiedName().toString();
                e.values[a.qualifiedName().toString()] = a.value().toString();
            }
            out.push_back(e);
        } else if (r.isEndElement()) {
            if (r.qualifiedName() == QLatin1String("cfdi:Concepto")) inLine = false;
            --depth;
        }
    }
    // Malformed text also ends the loop, since the reader counts as at its end after an error. The
    // elements read so far are still returned, so the failure is recorded here. It is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

// The attribute order of each element of the standard, optional ones included.
const QMap<QString, QStringList>& Order() {
    // Built once, on first use. An empty list means that the element must carry no attributes at
    // all.
    static const QMap<QString, QStringList> order = {
        {"cfdi:Comprobante",
         {"xmlns:cfdi", "xmlns:xsi", "xmlns:Velmora", "xsi:schemaLocation", "Version", "Serie", "Folio", "Fecha",
          "Sello", "NoCertificado", "Certificado", "CondicionesDePago", "Descuento", "SubTotal", "Moneda", "Total",
          "TipoDeComprobante", "FormaPago", "MetodoPago", "LugarExpedicion"}},
        {"cfdi:CfdiRelacionados", {"TipoRelacion"}},
        {"cfdi:CfdiRelacionado", {"UUID"}},
        {"cfdi:Emisor", {"RegimenFiscal", "Nombre", "Rfc"}},
        {"cfdi:Receptor", {"UsoCFDI", "Nombre", "Rfc"}},
        {"cfdi:Conceptos", {}},
        {"cfdi:Concepto",
         {"ClaveProdServ", "ClaveUnidad", "NoIdentificacion", "Cantidad", "Unidad", "Descripcion", "ValorUnitario",
          "Importe", "Descuento"}},
        {"line:cfdi:Impuestos", {}},
        {"line:cfdi:Traslados", {}},
        {"line:cfdi:Retenciones", {}},
        {"line:cfdi:Traslado", {"Base", "Impuesto", "TipoFactor", "TasaOCuota", "Importe"}},
        {"line:cfdi:Retencion", {"Base", "Impuesto", "TipoFactor", "TasaOCuota", "Importe"}},
        {"cfdi:Impuestos", {"TotalImpuestosRetenidos", "TotalImpuestosTrasladados"}},
        {"cfdi:Retenciones", {}},
        {"cfdi:Traslados", {}},
        {"cfdi:Retencion", {"Impuesto", "Importe"}},
        {"cfdi:Traslado", {"Impuesto", "TipoFactor", "TasaOCuota", "Importe"}},
        {"cfdi:Addenda", {"xsi:schemaLocation", "xmlns:Velmora"}},
        {"Velmora:Agregado", {"nombre", "valor"}},
    };
    return order;
}

// Attributes the element may leave out.
const QSet<QString> kOptional = {"Serie", "CondicionesDePago", "Descuento", "NoIdentificacion", "Unidad"};

// Takes the standard's order, drops the optional attributes that this element lacks, and compares
// the whole list. One comparison thus catches a wrong order, an unknown attribute and a missing
// mandatory one. A concept without Unidad is expected to go from Cantidad straight to Descripcion,
// but one without Importe still has Importe in the expected list and fails.
void CheckOrder(const std::vector<Element>& elements) {
    for (const Element& e : elements) {
        // An unknown element without attributes would otherwise match the empty list that the
        // lookup gives for a missing key. The ASSERT leaves only this function, so the caller has
        // to look at HasFailure() itself.
        ASSERT_TRUE(Order().contains(e.name)) << "unexpected element " << e.name.toStdString();
        QStringList expected;
        for (const QString& a : Order()[e.name])
            if (e.attributes.contains(a) || !kOptional.contains(a)) expected << a;
        EXPECT_EQ(e.attributes, expected) << e.name.toStdString();
    }
}

// The document's children of the root, in order.
QStringList TopLevel(const std::vector<Element>& elements) {
    QStringList names;
    for (const Element& e : elements)
        if (e.depth == 2) names << e.name;
    return names;
}

// nth counts from 0 among the elements of that name; it is decremented only on a name match, so
// nth = 2 returns the third. The result points into the caller's vector, which must outlive it,
// and is null when there are too few matches.
const Element* Find(const std::vector<Element>& elements, const QString& name, int nth = 0) {
    for (const Element& e : elements)
        if (e.name == name && nth-- == 0) return &e;
    return nullptr;
}

// A missing attribute is passed on as empty text. The sum of the totals relies on that reading as
// zero, since only the invoice has a Descuento on its root.
qv::Currency Amount(const Element* e, const char* attribute) {
    return qv::Currency::fromText(e->values.value(QString::fromLatin1(attribute)));
}

// xmllint against the schema, with the certificate number placeholder
// replaced and the addenda removed; "" when valid, else its complaint.
QString Validate(const QByteArray& text, const QString& folder, QString* skip) {
    // An empty result has two meanings: the document is valid, or validation could not run and
    // skip holds the reason. Callers must look at skip first.
    const QString schema = zeptest::SourceFile(QStringLiteral("revenue/cfdischema/sat-schemas/cfdi33-with-complements.xsd"));
    if (!QFile::exists(schema)) {
        *skip = QStringLiteral("the tax authority's schemas are not at ") + schema;
        return {};
    }
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        *skip = QStringLiteral("xmllint is not installed (package libxml2-utils)");
        return {};
    }
    QString doc = QString::fromUtf8(text);
    // The schema accepts only twenty digits as a certificate number. The change is made in a copy,
    // so the caller's text stays as it was built.
    doc.replace(QStringLiteral("NNNUMCERTIFICADOOO"), QStringLiteral("30001000000300023708"));
    // The dot must also match line breaks, or an addenda spread over several lines would stay in.
    // Text without an addenda passes through unchanged.
    doc.remove(QRegularExpression(QStringLiteral("<cfdi:Addenda.*</cfdi:Addenda>"),
                                  QRegularExpression::DotMatchesEverythingOption));
    // Makes the folder with its parents, since building a document does not create it.
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/validate.xml");
    QFile f(path);
    // Returned as a complaint and not through skip, so a file that cannot be written fails the
    // test.
    if (!f.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write ") + path;
    f.write(doc.toUtf8());
    // Closed before xmllint starts, so that buffered bytes are on disk when it reads the file.
    f.close();
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, path});
    p.waitForFinished(30000);
    if (p.exitCode() == 0) return {};
    return QString::fromUtf8(p.readAllStandardError());
}

// Fixture for the tests below, each of which runs against the database engine given as its
// parameter.
class CfdiXml : public CfdiDbTest {
protected:
    // Fills the caller's cfd from the stored document and returns its text. The record stays with
    // the caller, who can change it and call DocumentText again, as the credit note case does.
    QByteArray Build(CFD& cfd, const char* series, const char* folio) {
        int approval = 0, tipo = 0;
        EXPECT_TRUE(PCFDIV3_MOD::BuildRecord(cfd, Doc(series, folio), approval, 2009, tipo));
        // tipo starts at 0, so a 2 can only have been set by BuildRecord.
        EXPECT_EQ(tipo, 2);
        return PCFDCREARXML1V3_MOD::DocumentText(cfd);
    }
};

// Takes the three demo documents through the same steps: attribute order first, then nesting,
// header values, sums and addenda, and the schema last.
TEST_P(CfdiXml, InvoiceCreditNoteAndChargeNoteFollowTheStandard) {
    struct Case {
        const char* series;
        const char* folio;
        const char* kind;
        const char* formaPago;
        // What sets the cases apart: a Descuento on the root, tax withheld on the lines, a PAGARÉ
        // entry in the addenda, and a relation to an earlier CFDI. Each is checked both ways, so a
        // document that should lack one fails if it has it.
        bool discount, withheld, addendaNote, related;
    } cases[] = {
        {"FC", "00000002", "I", "99", true, false, true, false},
        {"NC", "00000001", "E", "03", false, false, false, true},
        {"ND", "00000001", "I", "99", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.series) + "-" + c.folio);
        CFD cfd;
        QByteArray text = Build(cfd, c.series, c.folio);
        if (c.related) {
            // A substitution names the CFDI it replaces.
            cfd.Tiporelacion = QStringLiteral("04");
            cfd.Foliofiscalorigen = QStringLiteral("6F2C1B7A-3D4E-4F50-8A6B-1C2D3E4F5A6B");
            // The first text was made before the relation was set, so it has to be built again for
            // cfdi:CfdiRelacionados to appear.
            text = PCFDCREARXML1V3_MOD::DocumentText(cfd);
        }
        ASSERT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text.left(60).toStdString();
        const auto elements = Elements(text);
        CheckOrder(elements);
        // Failures inside CheckOrder do not end the test by themselves. The lines below use the
        // results of Find without a null check, so the test stops here, including the cases still
        // to come.
        if (HasFailure()) return;

        QStringList top = {"cfdi:Emisor", "cfdi:Receptor", "cfdi:Conceptos", "cfdi:Impuestos", "cfdi:Addenda"};
        if (c.related) top.prepend(QStringLiteral("cfdi:CfdiRelacionados"));
        EXPECT_EQ(TopLevel(elements), top);

        const Element* root = Find(elements, "cfdi:Comprobante");
        EXPECT_EQ(root->values["Version"], "3.3");
        EXPECT_EQ(root->values["Serie"], c.series);
        EXPECT_EQ(root->values["Folio"], c.folio);
        EXPECT_EQ(root->values["Sello"], "SSSELLOOO");
        // Validate searches for this exact text, so a change here must be made there as well.
        EXPECT_EQ(root->values["NoCertificado"], "NNNUMCERTIFICADOOO");
        EXPECT_EQ(root->values["Certificado"], "CCCERTIFICADOOO");
        EXPECT_EQ(root->values["Moneda"], "MXN");
        EXPECT_EQ(root->values["TipoDeComprobante"], c.kind);
        EXPECT_EQ(root->values["FormaPago"], c.formaPago);
        EXPECT_EQ(root->values["LugarExpedicion"], "06700");
        // Without a discount the attribute must be absent; a Descuento of zero would fail too.
        EXPECT_EQ(root->values.contains("Descuento"), c.discount);
        EXPECT_EQ(Find(elements, "cfdi:Emisor")->values["RegimenFiscal"], "601");
        EXPECT_EQ(Find(elements, "cfdi:Emisor")->values["Rfc"], revenue::cfdi::Current().OrganisationRfc);

        // The totals add up as written.
        const Element* taxes = Find(elements, "cfdi:Impuestos");
        // Total = SubTotal - Descuento - withheld + transferred. For the demo invoice the part
        // before taxes is 13,200.88 - 660.04 = 12,540.84.
        const qv::Currency total = Amount(root, "SubTotal") - Amount(root, "Descuento") -
                                   Amount(taxes, "TotalImpuestosRetenidos") + Amount(taxes, "TotalImpuestosTrasladados");
        EXPECT_EQ(Amount(root, "Total"), total);
        // Adds up the withholding of the separate lines, which must equal the document's total.
        // The "line:" name keeps the summary's own cfdi:Retencion out of the sum.
        qv::Currency lineWithheld;
        for (const Element& e : elements)
            if (e.name == QLatin1String("line:cfdi:Retencion")) lineWithheld += Amount(&e, "Importe");
        EXPECT_EQ(lineWithheld, Amount(taxes, "TotalImpuestosRetenidos"));
        EXPECT_EQ(!lineWithheld.isZero(), c.withheld);

        bool note = false;
        for (const Element& e : elements)
            if (e.name == QLatin1String("Velmora:Agregado") && e.values["nombre"] == QStringLiteral("PAGARÉ")) note = true;
        EXPECT_EQ(note, c.addendaNote);

        QString skip;
        const QString complaint = Validate(text, CfdFolder(), &skip);
        // the schemas ship with the tests and scripts/setup installs xmllint
        ASSERT_TRUE(skip.isEmpty()) << skip.toStdString();
        EXPECT_TRUE(complaint.isEmpty()) << complaint.toStdString() << "\n" << text.toStdString();
    }
}

// Compares exact texts, so the number of decimals counts as well as the amount.
TEST_P(CfdiXml, InvoiceValuesFromItsLinesAndCatalogs) {
    CFD cfd;
    const auto elements = Elements(Build(cfd, "FC", "00000002"));
    const Element* root = Find(elements, "cfdi:Comprobante");
    EXPECT_EQ(root->values["Fecha"], "2026-12-01T09:30:00");
    EXPECT_EQ(root->values["MetodoPago"], "PPD");
    // 12,500.00 + 3.5 x 180.25 (630.88) + 2 x 35.00; 5 % off each line.
    EXPECT_EQ(root->values["SubTotal"], "13200.88");
    // The sum of the line discounts: 625.00 + 31.54 (5 % of 630.88) + 3.50 = 660.04.
    EXPECT_EQ(root->values["Descuento"], "660.04");
    const Element* first = Find(elements, "cfdi:Concepto");
    EXPECT_EQ(first->values["Importe"], "12500.000");
    EXPECT_EQ(first->values["Descuento"], "625.00");
    EXPECT_EQ(first->values["NoIdentificacion"], "9999999");
    // The third concept: 2 x 35.00 = 70.00, less 3.50 discount, leaves the 66.50 that its taxes
    // start from.
    const Element* snack = Find(elements, "cfdi:Concepto", 2);
    EXPECT_EQ(snack->values["Cantidad"], "2");
    // IEPS 8 % on 66.50, VAT on the amount plus IEPS.
    const Element* snackVat = Find(elements, "line:cfdi:Traslado", 2);
    // Find counts across all concepts. Positions 2 and 3 belong to the third line only as long as
    // the first two lines write one Traslado each, and VAT comes before IEPS.
    const Element* snackIeps = Find(elements, "line:cfdi:Traslado", 3);
    // 66.50 + 5.32 IEPS = 71.82, and 16 % of that is 11.4912, written as 11.49.
    EXPECT_EQ(snackVat->values["Base"], "71.82");
    EXPECT_EQ(snackVat->values["Importe"], "11.49");
    EXPECT_EQ(snackIeps->values["Base"], "66.50");
    EXPECT_EQ(snackIeps->values["TasaOCuota"], "0.080000");
    EXPECT_EQ(snackIeps->values["Importe"], "5.32");
    // The provider found in the service providers' catalog: its place names.
    EXPECT_EQ(cfd.Receptor->Domicilio->Localidad_o, "LEON DE LOS ALDAMA");
    // Read from the record and not from the XML, because cfdi:Receptor has no address attributes
    // in Order().
    EXPECT_EQ(cfd.Receptor->Domicilio->Municipio_o, "LEON");
    EXPECT_EQ(cfd.Receptor->Domicilio->Estado_o, "GUANAJUATO");
    EXPECT_EQ(cfd.Receptor->Domicilio->Calle_o, "CARR. LEON KM 4 INDUSTRIAL");
    EXPECT_EQ(cfd.Emisor->Expedidoen_o->Codigopostal_o, "06700");
}

TEST_P(CfdiXml, FileNamedBySeriesAndFolioInAFolderMadeWhenMissing) {
    CFD cfd;
    const QByteArray text = Build(cfd, "ND", "00000001");
    // Shows that WriteFile is what makes the folder. Calling Validate earlier in this test would
    // break it, since that creates the folder too.
    ASSERT_FALSE(QDir(CfdFolder()).exists());
    const QString path = PCFDCREARXML1V3_MOD::WriteFile(cfd, text);
    EXPECT_EQ(path, CfdFolder() + "/ND-00000001.xml");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), text);
}

TEST_P(CfdiXml, MissingDocumentBuildsNothing) {
    CFD cfd;
    // The 7 is there to show that a failed BuildRecord leaves tipo untouched.
    int approval = 0, tipo = 7;
    EXPECT_FALSE(PCFDIV3_MOD::BuildRecord(cfd, Doc("FC", "00000099"), approval, 2009, tipo));
    EXPECT_EQ(tipo, 7);
    EXPECT_TRUE(cfd.Folio.isEmpty());
}

// Documents of every kind the issue makes, built from their rows and written
// as they are sent: each validates against the tax authority's schemas.
TEST_P(CfdiXml, GeneratedDocumentsOfEveryKindValidate) {
    struct LineRow {
        // Numbers are kept as text and go into the SQL exactly as written, with no floating-point
        // formatting in between. The rates are fractions: 0.16 is 16 %.
        const char* quantity;
        const char* price;
        const char* vat;
        const char* ieps;
        int vatOnIeps;
        const char* description;
    };
    struct Case {
        const char* what;
        const char* folio;
        int tipdoc;
        const char* rfc;
        const char* name;
        const char* discount;
        // Two separate switches for withholding: the freight case sets the first, the iron sale
        // the second.
        int retban, factreten;
        const char* relation;   // TipoRelacion and FacFolioFiscalOrigen, or null
        const char* use;        // f_CveUsoCFDI
        std::vector<LineRow> lines;
    } cases[] = {
        {"VAT only", "00000001", 1, "MBA850505BB2", "MOLINOS DEL BAJIO SA", "0", 0, 0, nullptr, "G03",
         {{"2", "150.5", "0.16", "0", 0, "HARINA DE TRIGO"}, {"1", "99.99", "0.16", "0", 0, "COSTAL"}}},
        {"IEPS and VAT", "00000002", 1, "MBA850505BB2", "MOLINOS DEL BAJIO SA", "0", 0, 0, nullptr, "G01",
         {{"12", "18.75", "0.16", "0.08", 1, "BOTANA"}, {"3", "45", "0.16", "0.265", 0, "BEBIDA"}}},
        {"discount", "00000003", 1, "MBA850505BB2", "MOLINOS DEL BAJIO SA", "7.5", 0, 0, nullptr, "G03",
         {{"4", "312.4", "0.16", "0", 0, "SERVICIO"}, {"1", "10", "0", "0", 0, "EXENTO"}}},
        {"credit note substituting, relation 04", "00000004", 3, "MBA850505BB2", "MOLINOS DEL BAJIO SA", "0", 0, 0,
         "6F2C1B7A-3D4E-4F50-8A6B-1C2D3E4F5A6B", "G02", {{"1", "250", "0.16", "0", 0, "DEVOLUCION"}}},
        {"freight withholding", "00000005", 1, "MBA850505BB2", "MOLINOS DEL BAJIO SA", "0", 1, 0, nullptr, "G03",
         {{"1", "1850", "0.16", "0", 0, "FLETE"}}},
        {"whole VAT withheld (iron sale)", "00000006", 1, "MBA850505BB2", "MOLINOS DEL BAJIO SA", "0", 0, 1, nullptr,
         "G01", {{"1500", "2.35", "0.16", "0", 0, "FIERRO VIEJO"}}},
        {"foreign client", "00000007", 1, "XEXX010101000", "GRAIN TRADERS LLC", "0", 0, 0, nullptr, "P01",
         {{"10", "1000", "0", "0", 0, "MAIZ DE EXPORTACION"}}},
        {"accents and & in names", "00000008", 1, "PEÑ8001011A2", "PEÑA & HIJOS, S.A. DE C.V.", "0", 0, 0, nullptr,
         "G03", {{"1", "500", "0.16", "0", 0, "AZÚCAR MORENA & PILONCILLO (ÑANDÚ)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Credit notes (tipdoc 3) get a series of their own. The folio differs in every case, so
        // rows from earlier cases, inserted in the same test, do not collide.
        const QString series = c.tipdoc == 3 ? QStringLiteral("ZW") : QStringLiteral("ZV");
        QStringList sql;
        // Each arg() call fills the lowest numbers still open, so the calls must follow the
        // numbering: %1 and %2, then %3, then %4 to %9 together, then %10 and %11. A case without
        // a relation stores a single blank in both relation columns.
        sql << QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                              "nomcliente, rfcfact, domicilio, domicilio2, ciudadfact, FactCodPos, fecfact, fecfact2, "
                              "comentfact, FolioFiscal, f_CveFormaPago, f_CveMetodoPago, f_CveUsoCFDI, TipoRelacion, "
                              "FacFolioFiscalOrigen, DesctoFact, retban, factreten, banpagare, numerctapgo, cancelfac, "
                              "FacMov151) VALUES (1, 1, 1, '%1', '%2', 3, %3, 250, '%4', '%5', 'CALLE 1', 'CENTRO', "
                              "'LEON', '37000', '2026-12-01 00:00:00', '2026-12-01 09:30:00', 'PRUEBA', ' ', 3, 'PUE', "
                              "'%6', '%7', '%8', %9, %10, %11, 0, ' ', ' ', 0)")
                   .arg(series, QString::fromLatin1(c.folio))
                   .arg(c.tipdoc)
                   .arg(QString::fromUtf8(c.name), QString::fromUtf8(c.rfc), QString::fromLatin1(c.use),
                        c.relation ? QStringLiteral("04") : QStringLiteral(" "),
                        c.relation ? QString::fromLatin1(c.relation) : QStringLiteral(" "),
                        QString::fromLatin1(c.discount))
                   .arg(c.retban)
                   .arg(c.factreten);
        // Line number within the document, stored in consfac. It is raised before use, so the
        // first line gets 1.
        int n = 0;
        for (const LineRow& l : c.lines)
            sql << QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, "
                                  "cantidad, descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, "
                                  "IvaIeps, UnidadMed, AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad) VALUES "
                                  "(1, 1, 1, '%1', '%2', 3, %3, %4, %5, '%6', %7, %8, 1, 1, 4102001, 0, %9, %10, "
                                  "'PIEZA', 0, 1003, '50192100', 'H87')")
                       .arg(series, QString::fromLatin1(c.folio))
                       .arg(c.tipdoc)
                       .arg(++n)
                       .arg(QString::fromLatin1(l.quantity), QString::fromUtf8(l.description),
                            QString::fromLatin1(l.price), QString::fromLatin1(l.vat), QString::fromLatin1(l.ieps))
                       .arg(l.vatOnIeps);
        // Header and lines must be in the database before BuildRecord looks the document up.
        Exec(sql);
        // A new record for each case, so nothing is carried over from the document before.
        CFD cfd;
        int approval = 0, tipo = 0;
        // The key repeats the values inserted above, in the order emfc, scfc, alfc, numser,
        // numfact, tipcte, tipdoc. If one side changes, the document is not found.
        ASSERT_TRUE(PCFDIV3_MOD::BuildRecord(cfd, {1, 1, 1, series, QString::fromLatin1(c.folio), 3, short(c.tipdoc)},
                                             approval, 2009, tipo));
        const QByteArray text = PCFDCREARXML1V3_MOD::DocumentText(cfd);
        // Nothing the program's own checks would stop either.
        EXPECT_TRUE(PCFDCREARXML1V3_MOD::Refusal(cfd, text).isEmpty())
            << PCFDCREARXML1V3_MOD::Refusal(cfd, text).toStdString();
        QString skip;
        const QString complaint = Validate(text, CfdFolder(), &skip);
        // Validation that could not run counts as a failure, because its empty complaint would
        // otherwise pass as valid.
        ASSERT_TRUE(skip.isEmpty()) << skip.toStdString();
        EXPECT_TRUE(complaint.isEmpty()) << complaint.toStdString() << "\n" << text.toStdString();
    }
}

// Runs every TEST_P above once for each engine that BothEngines() gives, with EngineName supplying
// the suffix of the test name. Without this line none of them would run.
INSTANTIATE_TEST_SUITE_P(Engines, CfdiXml, zeptest::BothEngines(), EngineName);

} // namespace
