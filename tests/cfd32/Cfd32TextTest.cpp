// The texts of the older CFD path that need no database: the amount in words
// of the print, the special-character references and the CFDI 3.2 document.

#include "common/cfd/CFD.h"
#include "revenue/cfd32/PCFDCONVCARESPECIAL_MOD.h"
#include "revenue/cfd32/PCFDCREARXML1_MOD.h"
#include "revenue/cfd32/RCFDIMPRIMEFACTURADIF_MOD.h"
#include "common/amount/RCHMONTO_MOD.h"
#include "revenue/cfdi/CfdiSettings.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

using qv::Currency;

namespace {
// Amounts enter as decimal text, so no binary floating-point literal can shift a cent before the
// routine under test sees it. The text must stay plain ASCII because it is read as Latin-1.
Currency money(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }
} // namespace

// Each row drives one branch of the routine, and the comparison is exact, blanks included. For
// 2345.50 the thousands give "Dos Mil", the rest 345 gives "Trescientos Cuarenta y Cinco", and the
// fraction is written as "50/100" inside the frame of asterisks.
TEST(AmountInWords, Table) {
    const struct {
        const char* amount;
        // The routine uses its text argument for input as well as output: the length on entry
        // decides the padding. Width 10 turns "Cero" into four letters and six blanks, and width 6
        // gives six blanks for an amount above the largest. The other rows pass an empty text.
        int width;  // length of the caller's text
        const char* words;
        // Used only in the failure message, to tell which branch a broken row belongs to.
        const char* rule;  // the step of the printed-amount routine followed
    } cases[] = {
        {"0", 10, "Cero      ", "zero: \"Cero\" padded to the caller's width"},
        {"0", 0, "Cero", "zero: \"Cero\""},
        {"1", 0, "Un Peso M.N.", "exactly one peso: no frame"},
        {"1.50", 0, "Un Peso M.N.", "one peso whatever the fraction"},
        {"0.05", 0, "         5 Centavos  M.N.", "below one peso: cents right-aligned in 10, no frame"},
        {"31", 0, "***(Treinta y Un Pesos 00/100 M.N.)***", "tens \"y\" units"},
        {"100", 0, "***(Cien Pesos 00/100 M.N.)***", "exactly 100: \"Cien\""},
        {"101", 0, "***(Ciento Un Pesos 00/100 M.N.)***", "hundreds word then the rest"},
        {"1100", 0, "***(Mil Cien Pesos 00/100 M.N.)***", "thousands: a rest of 100 is \"Cien\""},
        {"2345.50", 0, "***(Dos Mil Trescientos Cuarenta y Cinco Pesos 50/100 M.N.)***", "the routine's own example"},
        {"9.05", 0, "***(Nueve Pesos 05/100 M.N.)***", "cents below 10 written with a leading 0"},
        {"21", 0, "***(Veintiun Pesos 00/100 M.N.)***", "up to 29: the table word"},
        {"1000000", 0, "***(Un Millon de Pesos 00/100 M.N.)***", "one million with no rest: \"de Pesos\" (this routine's variant)"},
        {"2000100", 0, "***(Dos Millones Cien Pesos 00/100 M.N.)***", "millions with a rest of 100: \"Pesos\" without \"de\""},
        {"2001005", 0, "***(Dos Millones Mil Cinco Pesos 00/100 M.N.)***", "millions then thousands"},
        {"100000000", 0, "***(Cien  Millones de Pesos 00/100 M.N.)***", "100 millions: \"Cien  Millones\" (two blanks), \"de Pesos\""},
        {"1234567.89", 0,
         "***(Un Millon Doscientos Treinta y Cuatro Mil Quinientos Sesenta y Siete Pesos 89/100 M.N.)***", "millions, thousands, hundreds and cents"},
        {"999999.99", 0,
         "***(Novecientos Noventa y Nueve Mil Novecientos Noventa y Nueve Pesos 99/100 M.N.)***", "the largest amount below a million"},
        {"-150.25", 0, "***(Deudor  Ciento Cincuenta Pesos 25/100 M.N.)***", "negative: \"Deudor\" then the absolute value"},
        {"1000000000000", 6, "      ", "above the largest: the caller's width in blanks"},
    };
    for (const auto& c : cases) {
        // Filled with "x" rather than blanks, so that any character the routine leaves in place
        // shows up. With a blank filler the row above the largest amount would pass even if
        // nothing had been written.
        QString text(c.width, QLatin1Char('x'));
        RCHMONTO_MOD::Execute(money(c.amount), text);
        EXPECT_EQ(text, QString::fromUtf8(c.words)) << c.amount << " (" << c.rule << ")";
    }
}

// The number in a reference is the character's Windows-1252 code, not its Unicode value: the euro
// sign becomes 128, though its code point is 8364. For É, Ñ and é both codes are the same (201,
// 209, 233). Plain ASCII, "ÿ" and characters the code page lacks, such as "Ω", pass through
// unchanged.
TEST(SpecialCharacters, BecomeReferences) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"CAFÉ", "CAF&#201;"}, {"AÑO é", "A&#209;O &#233;"}, {"plain ~ text", "plain ~ text"},
                 {"ÿ stays", "ÿ stays"}, {"€ sign", "&#128; sign"}, {"Ω not in the page", "Ω not in the page"}};
    for (const auto& c : cases) {
        // The conversion rewrites its argument in place, so each case needs a string of its own
        // that can be changed.
        QString t = QString::fromUtf8(c.in);
        PCFDCONVCARESPECIAL_MOD::Execute(t);
        EXPECT_EQ(t, QString::fromUtf8(c.out)) << c.in;
    }
}

namespace {

// A small charge note as the builder leaves it.
CFD smallDocument() {
    // The members reached through "->" without being assigned first, such as Emisor, Receptor,
    // Conceptos and Impuestos, have to exist as soon as a CFD is constructed. Regimenfiscal is
    // given its object here before its field is set.
    CFD c;
    c.Version = QStringLiteral("3.2");
    c.Serie_o = QStringLiteral("DZACCTZ");
    c.Folio = QStringLiteral("00000015");
    c.Fecha = qvdtfun_mod::YmdhmsToDateTime(2017, 8, 20, 10, 30, 5);
    c.Formadepago = QStringLiteral("PAGO EN UNA SOLA EXHIBICION");
    c.Subtotal = money("200");
    c.Motivodescuento_o = QStringLiteral("BONIFICACION");
    // Amounts are stored, not computed: 200 plus the tax of 32.5 gives 232.5. The expected texts
    // repeat the stored 32.5 beside the rate 16, so a change to one amount here must be carried by
    // hand to the others and to both expected texts.
    c.Total = money("232.5");
    c.Metododepago_o = QStringLiteral("CHEQUE");
    // The XML writes this letter as the word "ingreso".
    c.Tipodecomprobante = QStringLiteral("I");
    // The blank at the end is deliberate, as are those around the street, the district and the
    // addenda value: the expected XML has all of them without outer blanks, which proves the
    // trimming.
    c.Lugarexpedicion = QStringLiteral("TOLUCA ");
    c.Emisor->Rfc = QStringLiteral("VEL850101AB1");
    c.Emisor->Nombre = QStringLiteral("VELMORA S.A. DE C.V.");
    // A second handle on the same address object, so what is set through it lands in the document.
    auto d = c.Emisor->Domiciliofiscal;
    d->Calle = QStringLiteral("AV. INSURGENTES SUR 1234 ");
    d->Noexterior_o = QStringLiteral("1234");
    d->Colonia_o = QStringLiteral(" DEL VALLE");
    d->Municipio = QStringLiteral("BENITO JUAREZ");
    d->Estado = QStringLiteral("CIUDAD DE MEXICO");
    d->Pais = QStringLiteral("MEXICO");
    d->Codigopostal = QStringLiteral("03100");
    c.Emisor->Expedidoen_o->Calle_o = QStringLiteral("AV. JUAREZ 100");
    c.Emisor->Expedidoen_o->Localidad_o = QStringLiteral("TOLUCA");
    c.Emisor->Expedidoen_o->Pais = QStringLiteral("MEXICO");
    c.Emisor->Expedidoen_o->Codigopostal_o = QStringLiteral("50000");
    c.Emisor->Regimenfiscal = std::make_shared<CFD_Emisor_RegimenFiscal>();
    c.Emisor->Regimenfiscal->Regimen = QStringLiteral("601");
    c.Receptor->Rfc = QStringLiteral("XAXX010101000");
    // The ampersand must come out as "&amp;" in the XML while the accented letter stays as it is.
    // The quotes in the line's description do the same job for "&quot;".
    c.Receptor->Nombre = QStringLiteral("JUAN PÉREZ & HIJOS");
    c.Receptor->Domicilio->Calle_o = QStringLiteral("CALLE 1 COL. CENTRO");
    c.Receptor->Domicilio->Pais = QStringLiteral("MEXICO");
    auto line = std::make_shared<CFD_Concepto>();
    line->Cantidad = money("2");
    line->Unidad_o = QStringLiteral("N/A");
    line->Descripcion = QStringLiteral("ARTICULO \"A\"");
    line->Valorunitario = money("100");
    line->Importe = money("200");
    auto part = std::make_shared<CFD_Concepto_Parte>();
    part->Cantidad = money("1");
    part->Descripcion = QStringLiteral("PIEZA");
    part->Valorunitario = money("100");
    part->Importe = money("100");
    // The part hangs on the line, not on the document, and so is written as a child element of its
    // Concepto.
    line->Parte_o->Add(part);
    c.Conceptos->Add(line);
    c.Impuestos->Totalimpuestostrasladados = money("32.5");
    auto t = std::make_shared<CFD_Traslado>();
    t->Impuesto = QStringLiteral("IVA");
    t->Tasa = money("16");
    t->Importe = money("32.5");
    c.Traslados_o->Add(t);
    auto a = std::make_shared<CFD_AddendaItem>();
    a->Tagxml = QStringLiteral("COMENTARIOS");
    a->Valorxml = QStringLiteral(" NOTA");
    c.Addenda->Add(a);
    return c;
}

} // namespace

TEST(Cfd32Document, SmallChargeNoteIsExact) {
    // The settings have to be current before the document text is built, because the addenda
    // namespace and the schema location in the root element come from them. Nothing here puts the
    // former settings back, so they stay in force for whatever runs later in the same process.
    revenue::cfdi::Settings s;
    s.AddendaNamespace = QStringLiteral("urn:velmora:addenda");
    s.AddendaSchemaLocation = QStringLiteral("http://velmora.test/velmora.xsd");
    revenue::cfdi::SetCurrent(s);

    // The whole document is one line and is compared character by character, so attribute order
    // and spacing count. Amounts drop needless decimals ("200", "232.5"), except that the importe
    // of a line and of a part has three ("200.000"). The seal and certificate attributes carry
    // fixed marker texts, although the fixture sets none of them. With no discount set,
    // "descuento" is absent while its reason is still written.
    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:Velmora=\"urn:velmora:addenda\" "
        "xsi:schemaLocation=\"http://www.sat.gob.mx/cfd/3 http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv32.xsd "
        "urn:velmora:addenda http://velmora.test/velmora.xsd\" version=\"3.2\" serie=\"DZACCTZ\" folio=\"00000015\" "
        "fecha=\"2017-08-20T10:30:05\" sello=\"SSSELLOOO\" formaDePago=\"PAGO EN UNA SOLA EXHIBICION\" "
        "noCertificado=\"NNNUMCERTIFICADOOO\" certificado=\"CCCERTIFICADOOO\" subTotal=\"200\" "
        "motivoDescuento=\"BONIFICACION\" total=\"232.5\" metodoDePago=\"CHEQUE\" tipoDeComprobante=\"ingreso\" "
        "LugarExpedicion=\"TOLUCA\">"
        "<cfdi:Emisor rfc=\"VEL850101AB1\" nombre=\"VELMORA S.A. DE C.V.\">"
        "<cfdi:DomicilioFiscal calle=\"AV. INSURGENTES SUR 1234\" noExterior=\"1234\" colonia=\"DEL VALLE\" "
        "municipio=\"BENITO JUAREZ\" estado=\"CIUDAD DE MEXICO\" pais=\"MEXICO\" codigoPostal=\"03100\"/>"
        "<cfdi:ExpedidoEn calle=\"AV. JUAREZ 100\" localidad=\"TOLUCA\" pais=\"MEXICO\" codigoPostal=\"50000\"/>"
        "<cfdi:RegimenFiscal Regimen=\"601\"/></cfdi:Emisor>"
        "<cfdi:Receptor rfc=\"XAXX010101000\" nombre=\"JUAN PÉREZ &amp; HIJOS\">"
        "<cfdi:Domicilio calle=\"CALLE 1 COL. CENTRO\" pais=\"MEXICO\"/></cfdi:Receptor>"
        "<cfdi:Conceptos><cfdi:Concepto cantidad=\"2\" unidad=\"N/A\" descripcion=\"ARTICULO &quot;A&quot;\" "
        "valorUnitario=\"100\" importe=\"200.000\"><cfdi:Parte cantidad=\"1\" descripcion=\"PIEZA\" "
        "valorUnitario=\"100\" importe=\"100.000\"/></cfdi:Concepto></cfdi:Conceptos>"
        "<cfdi:Impuestos totalImpuestosRetenidos=\"0\" totalImpuestosTrasladados=\"32.5\">"
        "<cfdi:Traslados><cfdi:Traslado impuesto=\"IVA\" tasa=\"16\" importe=\"32.5\"/></cfdi:Traslados>"
        "</cfdi:Impuestos><cfdi:Complemento/>"
        "<cfdi:Addenda><Velmora:Agregado nombre=\"COMENTARIOS\" valor=\"NOTA\"/></cfdi:Addenda>"
        "</cfdi:Comprobante>");
    CFD doc = smallDocument();
    EXPECT_EQ(PCFDCREARXML1_MOD::DocumentText(doc), expected);
    EXPECT_EQ(PCFDCREARXML1_MOD::FileName(doc), QStringLiteral("DZACCTZ-00000015.xml"));

    // A discount above zero is written; an empty series gives no "serie"
    // and a file name beginning with "-"; a place of issue left empty gives
    // "ExpedidoEn" with only its country.
    doc.Descuento_o = money("12.25");
    doc.Serie_o.clear();
    // A new object replaces the whole place of issue, so no street or postal code of the fixture
    // can linger. The optional attributes vanish when empty, but "pais" is written even then.
    doc.Emisor->Expedidoen_o = std::make_shared<CFD_Emisor_ExpedidoEn_o>();
    doc.Lugarexpedicion.clear();
    const QString other = PCFDCREARXML1_MOD::DocumentText(doc);
    // Checking the three attributes as one piece also fixes the position of the discount, between
    // the subtotal and its reason.
    EXPECT_TRUE(other.contains(QStringLiteral("subTotal=\"200\" descuento=\"12.25\" motivoDescuento=\"BONIFICACION\"")));
    EXPECT_FALSE(other.contains(QStringLiteral(" serie=")));
    EXPECT_TRUE(other.contains(QStringLiteral("<cfdi:ExpedidoEn pais=\"\"/>")));
    // The closing ">" in the searched text shows that this attribute is kept when empty and is the
    // last of the root element.
    EXPECT_TRUE(other.contains(QStringLiteral("LugarExpedicion=\"\">")));
    EXPECT_EQ(PCFDCREARXML1_MOD::FileName(doc), QStringLiteral("-00000015.xml"));
}

// Trailing zeros go (-3.10 gives "-3.1"), up to four decimals stay (0.1234), a whole number has no
// decimal point, and large values get neither thousands separators nor an exponent.
TEST(Cfd32Document, AmountTexts) {
    const struct {
        const char* value;
        const char* text;
    } cases[] = {{"16", "16"}, {"1234.5", "1234.5"}, {"0", "0"}, {"0.1234", "0.1234"}, {"-3.10", "-3.1"},
                 {"1000000.01", "1000000.01"}};
    for (const auto& c : cases)
        EXPECT_EQ(PCFDCREARXML1_MOD::AmountText(money(c.value)), QString::fromLatin1(c.text)) << c.value;
}

// The title is a label chosen by series, then the series, a dash and the folio padded with zeros
// to eight digits: "1234" becomes "00001234". A series without a label, such as "AB", starts the
// line directly, without a colon.
TEST(Cfd32Print, TitleAndOriginalString) {
    const struct {
        const char* series;
        const char* folio;
        const char* title;
    } titles[] = {{"DDFFTC", "1234", "FACTURA:DDFFTC-00001234"},
                  {"DDFRTC", "00000007", "NOTA DE CREDITO:DDFRTC-00000007"},
                  {"DZACCTZ", "15", "NOTA DE CARGO:DZACCTZ-00000015"},
                  {"DOAXFTO", "00000001", "FACTURA:DOAXFTO-00000001"},
                  {"AB", "00000001", "AB-00000001"}};
    for (const auto& t : titles) {
        CFD c;
        c.Serie_o = QString::fromLatin1(t.series);
        c.Folio = QString::fromLatin1(t.folio);
        EXPECT_EQ(RCFDIMPRIMEFACTURADIF_MOD::TitleLine(c), QString::fromLatin1(t.title)) << t.series;
    }

    // Every line with its unit value and amount, every tax with its amount;
    // special characters as references.
    CFD doc = smallDocument();
    // The approval number is held as a Currency, yet it must print as "28200", without the two
    // decimals that real amounts get.
    doc.Noaprobacion = Currency::fromInt(28200);
    doc.Anoaprobacion = 2009;
    // Items are counted from 1, and the item returned is the one in the document, so this changes
    // the printed line.
    doc.Conceptos->ItemAs<CFD_Concepto>(1)->Descripcion = QStringLiteral("AÑIL");
    // Fields are joined by "|" and the whole is enclosed in "||". Amounts have two decimals here,
    // unlike in the XML, and outer blanks are trimmed. Only the description shows a reference
    // (A&#209;IL); the receiver's name keeps its É and its ampersand. The part "PIEZA", the
    // payment method and the discount reason do not appear.
    EXPECT_EQ(RCFDIMPRIMEFACTURADIF_MOD::OriginalString(doc),
              QStringLiteral("||3.2|DZACCTZ|00000015|2017-08-20T10:30:05|28200|2009|PAGO EN UNA SOLA EXHIBICION|200.00|"
                             "232.50|VEL850101AB1|VELMORA S.A. DE C.V.|AV. INSURGENTES SUR 1234|1234|DEL VALLE|"
                             "BENITO JUAREZ|CIUDAD DE MEXICO|03100|AV. JUAREZ 100|TOLUCA|MEXICO|50000|XAXX010101000|"
                             "JUAN PÉREZ & HIJOS|CALLE 1 COL. CENTRO|MEXICO|2|N/A|A&#209;IL|100.00|200.00|0.00|IVA|"
                             "16.00|32.50|32.50||"));
}
