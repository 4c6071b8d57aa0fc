// The parts of the CFDI record that need no database: amounts in words, the
// date-time text, the approval and type tables, the text clean-up, the lines,
// taxes and totals, the addenda and the Polizas report.
#include "common/cfd/CFD.h"
#include "revenue/cfdi/PCFDFECHAHORAISO_MOD.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/cfdi/PIMPLET_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

using qv::Currency;

namespace {

// Decimal text keeps prices such as 333.335 exact, which the rounding checks below depend on.
Currency C(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }

// These words differ from those of the older print: upper case, no frame, "UN MIL" for one
// thousand, and "PESOS" even after "UN". Below one peso there is no word for zero, just "PESOS
// 50/100". Cents are rounded to two places, so 0.125 gives 13/100.
TEST(CfdiWords, AmountsSpelledAsThePromissoryNoteNeeds) {
    struct Case { const char* amount; const char* words; } cases[] = {
        {"1234.50", "UN MIL DOSCIENTOS TREINTA Y CUATRO PESOS 50/100 M.N."},
        {"1", "UN PESOS 00/100 M.N."},
        {"16", "DIECISEIS PESOS 00/100 M.N."},
        {"21", "VEINTIUN PESOS 00/100 M.N."},
        {"31", "TREINTA Y UN PESOS 00/100 M.N."},
        {"10", "DIEZ PESOS 00/100 M.N."},
        {"100", "CIEN PESOS 00/100 M.N."},
        {"101", "CIENTO UN PESOS 00/100 M.N."},
        {"115", "CIENTO QUINCE PESOS 00/100 M.N."},
        {"1000", "UN MIL PESOS 00/100 M.N."},
        {"1000000", "UN MILLON PESOS 00/100 M.N."},
        {"11000000", "ONCE MILLONES PESOS 00/100 M.N."},
        {"1001000", "UN MILLON UN MIL PESOS 00/100 M.N."},
        {"999999999.99", "NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y "
                         "NUEVE PESOS 99/100 M.N."},
        {"0.50", "PESOS 50/100 M.N."},
        {"0.125", "PESOS 13/100 M.N."},
    };
    for (const Case& c : cases) EXPECT_EQ(PIMPLET_MOD::Words(C(c.amount)), QString::fromLatin1(c.words)) << c.amount;
    // Zero and negative amounts have no words: 68 dashes stand in their place, and the cents are
    // always 00, even for -5.
    const QString dashes = QString(68, QLatin1Char('-')) + QStringLiteral("00/100 M.N.");
    EXPECT_EQ(PIMPLET_MOD::Words(Currency()), dashes);
    EXPECT_EQ(PIMPLET_MOD::Words(C("-5")), dashes);
}

// Execute puts the year right-aligned in ten places, which gives six blanks before 2018, while
// Text returns the same form without them. An empty date does not fail: it yields
// "100-00-01T00:00:00", which callers must not take for a real date.
TEST(CfdiDateText, YearRightAlignedThenIsoDateAndTime) {
    QString text;
    PCFDFECHAHORAISO_MOD::Execute(qv::Date::fromYmd(2018, 1, 5, 9, 3, 7), text);
    EXPECT_EQ(text, QStringLiteral("      2018-01-05T09:03:07"));
    EXPECT_EQ(PCFDFECHAHORAISO_MOD::Text(qv::Date::fromYmd(2026, 12, 31)), QStringLiteral("2026-12-31T00:00:00"));
    EXPECT_EQ(PCFDFECHAHORAISO_MOD::Text(qv::Date()), QStringLiteral("100-00-01T00:00:00"));
}

// The last two TipoForBranch checks return the value passed as third argument, 7, while the first
// four return a code of their own. The approval rows sit on both sides of the range limits: for
// DDFFTC, folio 8000 still has the 2009 approval and 8001 already has that of 2010. Ranges can
// have gaps, as DMICCTM matches at 900 but not at 1500, and folio zero matches nothing.
TEST(CfdiTables, TypeCodeApprovalAndPaymentForm) {
    EXPECT_EQ(PCFDIV3_MOD::TipoForBranch(25, 1, 7), 18);
    EXPECT_EQ(PCFDIV3_MOD::TipoForBranch(45, 1, 7), 11);
    EXPECT_EQ(PCFDIV3_MOD::TipoForBranch(1, 0, 7), 2);
    EXPECT_EQ(PCFDIV3_MOD::TipoForBranch(79, 0, 7), 18);
    EXPECT_EQ(PCFDIV3_MOD::TipoForBranch(85, 1, 7), 7);
    EXPECT_EQ(PCFDIV3_MOD::TipoForBranch(0, 0, 7), 7);

    struct Case { const char* series; const char* folio; bool matched; int number; short year; } cases[] = {
        {"DDFFTC", "00008000", true, 28140, 2009},   {"DDFFTC", "00008001", true, 191587, 2010},
        {"DMICCTM", "00001500", false, 0, 2009},     {"DMICCTM", "00000900", true, 28200, 2009},
        {"DMICFTM", "00007999", true, 28007, 2009},  {"DMICFTM", "00016000", true, 28200, 2009},
        {"DMICFTM", "00016001", true, 191587, 2010}, {"DMICRTM", "00002000", true, 28200, 2009},
        {"DCOLCTC", "00000007", true, 1294925, 2011}, {"DOAXFTX", "99999999", true, 1177389, 2011},
        {"DDFFTC", "00000000", false, 0, 2009},      {"FC", "00000001", false, 0, 2009},
    };
    for (const Case& c : cases) {
        // Number and year are set afresh for each case because Approval reports through them. When
        // nothing matches they come back as 0 and 2009, the values they went in with, so the
        // caller has to look at the returned flag.
        int number = 0;
        short year = 2009;
        EXPECT_EQ(PCFDIV3_MOD::Approval(QString::fromLatin1(c.series), QString::fromLatin1(c.folio), number, year),
                  c.matched)
            << c.series << " " << c.folio;
        EXPECT_EQ(number, c.number) << c.series << " " << c.folio;
        EXPECT_EQ(year, c.year) << c.series << " " << c.folio;
    }
    // The key has two digits, so a single digit gets a leading zero.
    EXPECT_EQ(PCFDIV3_MOD::PaymentFormKey(3), QStringLiteral("03"));
    EXPECT_EQ(PCFDIV3_MOD::PaymentFormKey(28), QStringLiteral("28"));
    EXPECT_EQ(PCFDIV3_MOD::PaymentFormKey(99), QStringLiteral("99"));
}

TEST(CfdiCleanText, ForbiddenCharactersOutThenReplacements) {
    // The order of both lists matters. The first forbidden character is removed, while the later
    // ones each become a blank; inner blanks are not merged, so "A ~ B" ends with three.
    // Replacements then run in sequence over the whole text: "&" becomes "Y", and the next pair
    // turns that into "I". With the two pairs swapped the result would keep the "Y".
    PCFDIV3_MOD::CharacterLists lists;
    lists.forbidden = QStringLiteral("|~#");
    lists.search = {{"&", "Y"}, {"Y", "I"}, {"\"", ""}};
    struct Case { const char* in; const char* out; } cases[] = {
        {"A|B", "AB"},               // the first of the list closes the gap
        {"A~B", "A B"},              // the others leave a blank
        {"A ~ B", "A   B"},
        {" |~#SOLO| ", "SOLO"},
        {"PEREZ & \"HIJOS\"", "PEREZ I HIJOS"},   // a replacement replaced again later in the list
    };
    for (const Case& c : cases)
        EXPECT_EQ(PCFDIV3_MOD::CleanText(QString::fromUtf8(c.in), lists), QString::fromUtf8(c.out)) << c.in;
    // Without forbidden characters the replacement step still runs.
    PCFDIV3_MOD::CharacterLists onlySearch;
    // The outer blanks go here, though no character is forbidden. With both lists empty, as in the
    // next check, the text comes back untouched, blanks included.
    onlySearch.search = {{"&", "Y"}};
    EXPECT_EQ(PCFDIV3_MOD::CleanText(QStringLiteral(" A&B "), onlySearch), QStringLiteral("AYB"));
    EXPECT_EQ(PCFDIV3_MOD::CleanText(QStringLiteral(" A~B "), {}), QStringLiteral(" A~B "));
}

// ---------------------------------------------------------------- lines and totals

struct L {
    const char* qty;
    const char* price;
    // Tax rates are fractions (0.16 is 16 percent), unlike the discount in the header, which is a
    // percentage. The defaults describe an ordinary line: VAT at 16 percent and no IEPS.
    const char* vat = "0.16";
    const char* ieps = "0";
    // When 1, the line's VAT is charged on the amount plus its IEPS.
    short vatOnIeps = 0;
};

std::vector<PCFDIV3_MOD::Line> lines(std::initializer_list<L> in) {
    std::vector<PCFDIV3_MOD::Line> out;
    short n = 0;
    for (const L& l : in) {
        PCFDIV3_MOD::Line x;
        x.cantidad = C(l.qty);
        x.puni = C(l.price);
        x.ivalin = C(l.vat);
        x.tasaIeps = C(l.ieps);
        x.ivaIeps = l.vatOnIeps;
        x.descrip = QStringLiteral("CONCEPTO");
        // Lines are numbered from 1 in the order given.
        x.consfac = ++n;
        out.push_back(x);
    }
    return out;
}

// The discount is in percent: "10" takes 3 off a line of 30. The two flags select the withholding,
// and the test of all their combinations below shows which one wins.
PCFDIV3_MOD::Header header(const char* discount = "0", short retban = 0, short factreten = 0) {
    PCFDIV3_MOD::Header h;
    h.emfc = 1;
    h.descto = C(discount);
    h.retban = retban;
    h.factreten = factreten;
    return h;
}

// The index starts at 1, as in the document's own lists.
std::shared_ptr<CFD_Concepto> line(const CFD& cfd, int i) { return cfd.Conceptos->ItemAs<CFD_Concepto>(i); }

Currency sumLineWithholdings(const CFD& cfd) {
    Currency s;
    for (int i = 1; i <= cfd.Conceptos->Count(); ++i) s += line(cfd, i)->Importereten;
    return s;
}

// Traced: 3 x 10 = 30 gross, 10 percent off is 3, the base is 27, and 16 percent of it is 4.32.
// The subtotal stays gross at 30 with the discount held apart, so the total is 30 - 3 + 4.32 =
// 31.32. The rate is kept as text with six decimals.
TEST(CfdiLines, DiscountAndVat) {
    CFD cfd;
    PCFDIV3_MOD::FillLinesAndTotals(cfd, header("10"), lines({{"3", "10"}}), {});
    const auto c = line(cfd, 1);
    EXPECT_EQ(c->Importe, C("30"));
    EXPECT_EQ(c->Desctoart, C("3"));
    EXPECT_EQ(c->Importeivap, C("4.32"));
    EXPECT_EQ(c->Baseimportep, C("27"));
    EXPECT_EQ(c->Tasaocuotap, QStringLiteral("0.160000"));
    EXPECT_EQ(cfd.Subtotal, C("30"));
    EXPECT_EQ(cfd.Descuento_o, C("3"));
    EXPECT_EQ(cfd.Impuestos->Totalimpuestostrasladados, C("4.32"));
    EXPECT_EQ(cfd.Total, C("31.32"));
    // Without a withholding flag the list stays empty; no entry of zero is added.
    EXPECT_EQ(cfd.Retenciones_o->Count(), 0);
}

TEST(CfdiLines, IepsRatesVatOnIepsAndRatesOutsideTheTable) {
    CFD cfd;
    PCFDIV3_MOD::FillLinesAndTotals(cfd,
                                    header(),
                                    lines({{"1", "100", "0.16", "0.08", 1},   // VAT on amount plus IEPS
                                           {"1", "33.33", "0", "0.045"},
                                           {"1", "66.67", "0.11", "0.045"},  // no VAT at 11 %
                                           {"1", "10", "0.16", "0.005"},
                                           {"1", "50", "0.16", "0.33"}}),   // rate outside the table
                                    {});
    const auto first = line(cfd, 1);
    EXPECT_EQ(first->Importeiepsp, C("8"));
    EXPECT_EQ(first->Importeivap, C("17.28"));
    // The VAT base carries the IEPS it is charged on, so base x rate = VAT.
    EXPECT_EQ(first->Baseimportep, C("108"));
    EXPECT_EQ(first->Tasaocuotaiepsp, QStringLiteral("0.080000"));
    // The VAT flag is 0 both for a rate of zero and for the 11 percent of the third line, so
    // neither line adds anything to the VAT entry.
    EXPECT_EQ(line(cfd, 2)->Banderaiva, 0);
    EXPECT_EQ(line(cfd, 3)->Banderaiva, 0);
    // A rate outside the table leaves the IEPS flag at 1 but the rate text empty and the amount
    // zero. The line's VAT is still charged, and its 8 is part of the IVA sum below.
    EXPECT_EQ(line(cfd, 5)->Banderaieps, 1);
    EXPECT_TRUE(line(cfd, 5)->Tasaocuotaiepsp.isEmpty());
    EXPECT_TRUE(line(cfd, 5)->Importeiepsp.isZero());

    // IVA first, then the IEPS rates ascending, each the sum of its lines' IEPS.
    ASSERT_EQ(cfd.Traslados_o->Count(), 4);
    const auto t = [&](int i) { return cfd.Traslados_o->ItemAs<CFD_Traslado>(i); };
    EXPECT_EQ(t(1)->Impuesto, QStringLiteral("IVA"));
    // The three amounts add up to 26.88, all in one IVA entry.
    EXPECT_EQ(t(1)->Importe, C("17.28") + C("1.60") + C("8"));   // 16 % of 108, 10 and 50
    EXPECT_EQ(t(2)->Tasaocuota, QStringLiteral("0.005000"));
    EXPECT_EQ(t(2)->Importe, C("0.05"));
    EXPECT_EQ(t(3)->Tasaocuota, QStringLiteral("0.045000"));
    // IEPS is rounded line by line: 33.33 x 0.045 = 1.49985 becomes 1.50, and 66.67 x 0.045 =
    // 3.00015 becomes 3. Lines with the same rate share one entry.
    EXPECT_EQ(t(3)->Importe, C("1.50") + C("3"));
    // The same rate is held twice, here as a percentage and in Tasaocuota as a fraction with six
    // decimals.
    EXPECT_EQ(t(3)->Tasa, C("4.5"));
    EXPECT_EQ(t(4)->Tasaocuota, QStringLiteral("0.080000"));
    EXPECT_EQ(t(4)->Tipoimpuesto, QStringLiteral("003"));
    Currency transferred;
    for (int i = 1; i <= 4; ++i) transferred += t(i)->Importe;
    EXPECT_EQ(cfd.Impuestos->Totalimpuestostrasladados, transferred);
    EXPECT_EQ(cfd.Total, cfd.Subtotal - cfd.Descuento_o + transferred);
}

TEST(CfdiLines, LineAndDocumentWithholdingsAgreeForEveryFlagCombination) {
    struct Case { short retban, factreten; const char* withheld; const char* rate; } cases[] = {
        {0, 0, "0", ""},
        {1, 0, "40", "0.040000"},     // 4 % of the gross 1,000.00
        {0, 1, "160", "0.160000"},    // the whole VAT
        {1, 1, "40", "0.040000"},     // freight takes precedence
    };
    for (const Case& c : cases) {
        CFD cfd;
        // The second line is 2 x 333.335 = 666.67, which makes the gross exactly 1,000.00.
        // Rounding the unit price to cents first would give 666.68 and upset every expected
        // amount.
        PCFDIV3_MOD::FillLinesAndTotals(cfd, header("0", c.retban, c.factreten),
                                        lines({{"1", "333.33"}, {"2", "333.335"}}), {});
        const Currency withheld = C(c.withheld);
        EXPECT_EQ(sumLineWithholdings(cfd), withheld) << c.retban << c.factreten;
        EXPECT_EQ(cfd.Impuestos->Totalimpuestosretenidos, withheld);
        // Two lines, or both flags together, still give a single withholding entry in the
        // document.
        EXPECT_EQ(cfd.Retenciones_o->Count(), withheld.isZero() ? 0 : 1);
        if (!withheld.isZero()) {
            EXPECT_EQ(cfd.Retenciones_o->ItemAs<CFD_Retencion>(1)->Importe, withheld);
            EXPECT_EQ(line(cfd, 1)->Tasaocuotareten, QString::fromLatin1(c.rate));
        }
        // Withheld tax is subtracted and transferred tax added. With freight withholding that is
        // 1,000 - 40 + 160 = 1,120.
        EXPECT_EQ(cfd.Total,
                  cfd.Subtotal - cfd.Descuento_o - withheld + cfd.Impuestos->Totalimpuestostrasladados);
    }
}

// An empty list of lines is valid input: the totals are zero and no tax entry is made, not even
// one for VAT at zero.
TEST(CfdiLines, DocumentWithoutLines) {
    CFD cfd;
    PCFDIV3_MOD::FillLinesAndTotals(cfd, header(), {}, {});
    EXPECT_EQ(cfd.Conceptos->Count(), 0);
    EXPECT_TRUE(cfd.Subtotal.isZero());
    EXPECT_TRUE(cfd.Total.isZero());
    EXPECT_EQ(cfd.Traslados_o->Count(), 0);
}

// ---------------------------------------------------------------- addenda

std::vector<std::pair<QString, QString>> addenda(const CFD& cfd) {
    std::vector<std::pair<QString, QString>> out;
    for (int i = 1; i <= cfd.Addenda->Count(); ++i) {
        const auto a = cfd.Addenda->ItemAs<CFD_AddendaItem>(i);
        out.emplace_back(a->Tagxml, a->Valorxml);
    }
    return out;
}

TEST(CfdiAddenda, PromissoryNoteKeptBesideTheComment) {
    CFD cfd;
    // The total and the addresses are set first because the note is composed from the document,
    // while the dates, the flags and the comment come from the header.
    cfd.Total = C("1234.50");
    cfd.Receptor->Nombre = QStringLiteral("CLIENTE");
    cfd.Receptor->Domicilio->Calle_o = QStringLiteral("CALLE 1");
    cfd.Receptor->Domicilio->Localidad_o = QStringLiteral("LEON");
    cfd.Emisor->Expedidoen_o->Calle_o = QStringLiteral("AV. JUAREZ 300");
    cfd.Emisor->Expedidoen_o->Localidad_o = QStringLiteral("GUADALAJARA");
    PCFDIV3_MOD::Header h = header();
    h.tipdoc = 1;
    // This flag asks for the promissory note; the next test leaves it unset and gets none.
    h.banpagare = 1;
    // September has thirty days, so a term of thirty days and one of a calendar month both end on
    // 3 October. This date alone cannot tell the two rules apart.
    h.fecfact = qv::Date::fromYmd(2026, 9, 3);
    h.comentfact = QStringLiteral("PEDIDO 17");
    PCFDIV3_MOD::FillAddenda(cfd, h);
    const auto items = addenda(cfd);
    // Stops the test here if the count is wrong, before the items are indexed.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].first, QStringLiteral("PAGARÉ"));
    EXPECT_EQ(items[1], std::make_pair(QStringLiteral("COMENTARIOS"), QStringLiteral(" PEDIDO 17")));
    EXPECT_EQ(items[2], std::make_pair(QStringLiteral("ClasificaDoc"), QStringLiteral("1")));

    const QString note = items[0].second;
    // The amount appears in two forms: right-aligned without a thousands separator here, and as "$
    // 1,234.50" followed by the words further on. The city is the receiver's, whereas the place of
    // payment is the issuing unit's.
    EXPECT_TRUE(note.startsWith(QString(36, QLatin1Char(' ')) + QStringLiteral("BUENO POR:        1234.50. EN LA "
                                                                              "CIUDAD DE LEON, A 3 DE SEPTIEMBRE DE 2026.")))
        << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("LA CANTIDAD DE $ 1,234.50 (UN MIL DOSCIENTOS TREINTA Y CUATRO PESOS "
                                             "50/100 M.N.), IMPORTE QUE AMPARA")));
    // Thirty days later, in October; issued and payable at the unit's address.
    EXPECT_TRUE(note.contains(QStringLiteral("LIQUIDARÉ EL DÍA 3 DE OCTUBRE DE 2026 EN AV. JUAREZ 300, GUADALAJARA. "
                                             "DATOS DEL DEUDOR SUSCRIPTOR: NOMBRE: CLIENTE  DIRECCIÓN: CALLE 1, LEON")))
        << note.toStdString();
}

TEST(CfdiAddenda, SubstitutionBannerAccountAndClass) {
    CFD cfd;
    PCFDIV3_MOD::Header h = header();
    h.tipdoc = 3;
    // Relation "04" puts the substitution banner ahead of the other items. The account number is
    // set with outer blanks to show that they are trimmed.
    h.tipoRelacion = QStringLiteral("04");
    h.numerctapgo = QStringLiteral(" 0123456789 ");
    PCFDIV3_MOD::FillAddenda(cfd, h);
    const auto items = addenda(cfd);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].second,
              QStringLiteral("        ***   ESTE DOCUMENTO CANCELA Y SUSTITUYE AL CFDI RELACIONADO  ***"));
    EXPECT_EQ(items[1], std::make_pair(QStringLiteral("NumCtaPago"), QStringLiteral("0123456789")));
    EXPECT_EQ(items[2], std::make_pair(QStringLiteral("ClasificaDoc"), QStringLiteral("3")));
    // A second document through the same record keeps nothing of the first.
    h.tipoRelacion.clear();
    h.numerctapgo.clear();
    // Filling has to empty the list first; otherwise the three earlier items would remain and the
    // count would be 4. With relation and account cleared, a single item is left.
    PCFDIV3_MOD::FillAddenda(cfd, h);
    EXPECT_EQ(addenda(cfd).size(), 1u);
}

TEST(CfdiPolizas, OnePolizaWithItsAttributesInOrder) {
    QXmlStreamReader r(PCFDIV3_MOD::PolizasText(QStringLiteral("6F2C1B7A-3D4E-4F50-8A6B-1C2D3E4F5A6B"), 11, 45, 3));
    QStringList names, values;
    // Attributes are gathered from each Poliza element, so a second one would lengthen both lists
    // and fail the comparisons. The reader also reports its end on malformed text, which is why
    // the error check follows the loop.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("Poliza"))
            for (const auto& a : r.attributes()) {
                names << a.qualifiedName().toString();
                values << a.value().toString();
            }
    }
    EXPECT_FALSE(r.hasError());
    EXPECT_EQ(names.join(','), QStringLiteral("UUID,TIPO,POLIZA,FECHA,CONTRARECIBO,ZAVOD,ESTADOPROC,SUCURSAL,UNIDAD,"
                                              "ALMACEN,ANIO,CFDISPREFOLIOCOM"));
    // The arguments 11, 45 and 3 land in TIPO, SUCURSAL and UNIDAD. FECHA is present but empty,
    // hence the two commas in a row, and the remaining attributes are 0.
    EXPECT_EQ(values.join(','), QStringLiteral("6F2C1B7A-3D4E-4F50-8A6B-1C2D3E4F5A6B,11,0,,0,0,0,45,3,0,0,0"));
}

} // namespace
