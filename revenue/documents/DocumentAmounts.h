#pragma once
// Line amounts, taxes and totals of a fiscal document (invoice, receipt,
// credit note, charge note). One implementation for the draft screen, its
// preview print, the issue and the electronic-invoice builder, so that all of
// them agree to the cent. Everything is money in qv::Currency; every rounding
// to cents is the system's qv_stdfu_mod::Round (halves up).
//
// A line:
//   amount A      = Round(quantity x unit price)                 totlintmp / Importe
//   discount D    = Round(A x discount% / 100)                   ImpDesctoTmp / Desctoart
//   IEPS E        = (A - D) x IEPS rate, to iepsDecimals         ImpIepsTmp / Importeiepsp
//   VAT V         = Round((A - D [+ E when VAT on IEPS]) x 16 %) sublintmp / Importeivap
//   withheld      = freight: Round(A x 4 %); iron sale: V        Importereten
//   line total T  = A + E + V (the discount is not subtracted)   totallinea
// The document:
//   subtotal, discount, VAT, IEPS (also per IEPS rate) and withheld are the
//   sums of the lines' values; total = subtotal - discount + VAT + IEPS - withheld;
//   rounded total = Round(total).
// So the lines always add up to the document, in every combination of the
// withholding flags, and the totals can be kept by adding and removing lines.
//
//   const auto opts = TaxOptions::ForCfdi(header.DesctoFact, header.retban == 1, header.factreten == 1);
//   std::vector<LineAmounts> lines;
//   for (const auto& row : rows) lines.push_back(ComputeLine({row.cantidad, row.puni, row.ivalin, row.TasaIeps, row.IvaIeps == 1}, opts));
//   const DocumentTotals totals = ComputeTotals(lines);

#include "runtime/core/Currency.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace revenue::documents {

// The document's settings that the line amounts depend on.
struct TaxOptions {
    // Discount percentage of the whole document (DesctoTmp / DesctoFact): 10 is
    // ten per cent, applied to every line.
    qv::Currency discountPercent;
    // Freight invoice (retbantmp / retban is 1): four per cent of each line's
    // amount is withheld as VAT. Takes precedence over the iron sale.
    bool freightWithholding = false;
    // Sale of iron (factretentmp / factreten is 1): the whole VAT of each line
    // is withheld.
    bool ironWithholding = false;
    // Decimals of a line's IEPS: the draft screen and its preview keep it to
    // four (2.1616); the electronic invoice carries cents (2.16), since its
    // amounts are written with two decimals and must add up as written.
    int iepsDecimals = 2;

    // The settings of the draft screen and its preview print (IEPS to four decimals).
    static TaxOptions ForDraft(qv::Currency discountPercent, bool freight, bool iron);
    // The settings of the issue and the electronic invoice (IEPS to cents).
    static TaxOptions ForCfdi(qv::Currency discountPercent, bool freight, bool iron);

    // The line amount A is quantity x price as it comes (four decimals), not
    // rounded to cents.
    bool exactLineAmount = false;
    // VAT and IEPS at the line's own stored rates, whatever they are (a
    // stored document recomputed as it was issued), each rounded to cents.
    bool storedRates = false;
    // The freight withholding is 4 % of the document's subtotal, kept to four
    // decimals, instead of a withholding per line.
    bool withholdingOnSubtotal = false;
    // The settings of the issued-document reports: exact line amounts, stored
    // rates, freight withholding on the subtotal; no iron-sale withholding.
    static TaxOptions ForIssuedReport(qv::Currency discountPercent, bool freight);

    // VAT on the line amount A itself (no discount, no IEPS in its base),
    // kept to four decimals instead of rounded to cents.
    bool vatOnGrossAmount = false;
    // The settings of the collection reports over the invoice copies: those
    // of the issued-document reports with the VAT on the gross amount.
    static TaxOptions ForCollectionReport(qv::Currency discountPercent, bool freight);

    // The settings of the receivables panels and reports (ageing, statements):
    // those of the issued-document reports, and a sale of iron withholds the
    // document's whole VAT.
    static TaxOptions ForReceivables(qv::Currency discountPercent, bool freight, bool iron);
    // The settings of the receipt screen: the same rules as the receivables
    // (line amount unrounded, discount, IEPS and VAT rounded to cents per line
    // at the rates given, the withholding from the totals).
    static TaxOptions ForReceipt(qv::Currency discountPercent, bool freight, bool iron);
    // Print masks of a client: VAT and IEPS are each Round(A x rate +
    // adjustment) at whatever rate the line gives, both on the line's amount
    // (the IEPS is outside the VAT base); no discount and no withholding.
    bool maskRates = false;
    qv::Currency vatAdjustment;    // AjusteIvaMas of the line
    qv::Currency iepsAdjustment;   // AjusteIepsMas of the line
    static TaxOptions ForMask(qv::Currency vatAdjustment, qv::Currency iepsAdjustment);
};

// One line as stored (ZEP.FACTTMP1 / ZEP.FACT1).
struct LineInput {
    qv::Currency quantity;   // cantidadtmp / cantidad (three decimals)
    qv::Currency unitPrice;  // punitmp / puni (three decimals)
    qv::Currency vatRate;    // ivalintmp / ivalin as a fraction: 0 or 0.16
    qv::Currency iepsRate;   // TasaIepsTmp / TasaIeps as a fraction: 0, 0.005 ... 0.125
    bool vatOnIeps = false;  // IvaIepsTmp / IvaIeps is 1: VAT on the amount plus IEPS
};

// The withholding a document carries, from its two flags.
enum class Withholding { None, Freight, Iron };
Withholding WithholdingOf(const TaxOptions& options);

// The only VAT rate charged (0.16). A line with another VAT rate bears no VAT.
qv::Currency VatRate();
// The four-per-cent VAT withholding of freight invoices (0.04).
qv::Currency FreightWithholdingRate();
// Whether a rate is one of the 25 IEPS rates 0.005, 0.010 ... 0.125 (exactly).
[[nodiscard]] bool IsIepsRate(const qv::Currency& rate);
// The 25 IEPS rates as the document screens' lists offer them, in the list's
// order ("9.5" last): each its caption and its rate (the caption / 100).
QList<QPair<QVariant, QString>> IepsRateChoices();
// A rate as the electronic invoice writes it, with six decimals: 0.16 gives
// "0.160000", 0.005 gives "0.005000".
QString RateText(const qv::Currency& rate);

// The amounts of one line.
struct LineAmounts {
    qv::Currency amount;    // A: totlintmp; Importe
    qv::Currency discount;  // D: ImpDesctoTmp; Desctoart

    // IEPS: charged when the rate is one of the 25 rates of IsIepsRate. A rate
    // above 0 that is not one of them leaves the line with the flag only and
    // no IEPS amount (nor IEPS in its VAT base).
    bool iepsFlag = false;     // Banderaieps: the line gives an IEPS rate above 0
    bool iepsCharged = false;  // the rate is one of the table and the IEPS is carried
    qv::Currency iepsRate;     // Tasaocuotaiepsp (0 when not charged)
    qv::Currency iepsBase;     // Baseimporteiepsp: A - D
    qv::Currency ieps;         // E: ImpIepsTmp; Importeiepsp

    // VAT: charged at 0.16 only (Banderaiva); any other rate gives none.
    bool vatCharged = false;   // Banderaiva
    qv::Currency vatRate;      // Tasaocuotap (0 when not charged)
    qv::Currency vatBase;      // Baseimportep: A - D, plus E when VAT on IEPS
    qv::Currency vat;          // V: sublintmp; Importeivap

    // Withholding (Banderareten when not None): freight 4 % of A; iron sale
    // the line's whole VAT, at the VAT rate and on the VAT base.
    Withholding withholding = Withholding::None;
    qv::Currency withholdingRate;  // Tasaocuotareten
    qv::Currency withholdingBase;  // Baseimportereten
    qv::Currency withheld;         // Importereten

    qv::Currency lineTotal;        // T: totallinea = A + E + V
    std::int64_t wholeQuantity = 0;  // cantidad: the quantity to the nearest whole, halves to even
};

LineAmounts ComputeLine(const LineInput& line, const TaxOptions& options);

// The IEPS of the document at one rate.
struct RateTotal {
    qv::Currency rate;
    qv::Currency amount;
    int lines = 0;  // lines at this rate that carry IEPS
};

// The totals of a document: sums of its lines' values, and the total formed
// from them. Add and Remove keep them while lines are edited (a changed line
// is removed with its old amounts and added with its new ones).
struct DocumentTotals {
    qv::Currency subtotal;     // S: sum of A; Subtotal
    qv::Currency discount;     // DT: sum of D; Descuento
    qv::Currency vat;          // VT: sum of V (the VAT transfer at 16 %)
    qv::Currency ieps;         // ET: sum of E
    std::vector<RateTotal> iepsByRate;  // the IEPS transfers, rates ascending
    qv::Currency withheld;     // R: sum of the lines' withholdings; Totalimpuestosretenidos
    qv::Currency total;        // TOT = S - DT + VT + ET - R
    qv::Currency roundedTotal; // Round(TOT) to cents (feeds the amount in words)
    int lineCount = 0;

    // VT + ET: Totalimpuestostrasladados.
    qv::Currency transferred() const { return vat + ieps; }

    void Add(const LineAmounts& line);
    void Remove(const LineAmounts& line);
};

DocumentTotals ComputeTotals(const std::vector<LineAmounts>& lines);
// With withholdingOnSubtotal: the withholding and the total formed again from
// the totals (nothing otherwise). ComputeDocument applies it.
void ApplyDocumentWithholding(DocumentTotals& totals, const TaxOptions& options);
// The lines and totals of a whole document in one call; lines (when given)
// receives each line's amounts in order.
DocumentTotals ComputeDocument(const std::vector<LineInput>& inputs, const TaxOptions& options,
                               std::vector<LineAmounts>* lines = nullptr);

} // namespace revenue::documents
