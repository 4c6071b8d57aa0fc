/*
 * Turns quantities, prices and rates into line amounts and document totals under a set of
 * switches. A TaxOptions factory fixes the rounding, the accepted rates and the place of the
 * withholding; ComputeLine applies them to one line, and DocumentTotals::Add sums the result.
 * ComputeDocument runs that whole path and ends with ApplyDocumentWithholding, which has to follow
 * the last line because it works from the finished sums. Nothing is shared between calls: the
 * running state lives in the DocumentTotals the caller holds.
 */
#include "revenue/documents/DocumentAmounts.h"

#include "runtime/core/Decimal.h"
#include "runtime/core/Format.h"

#include <algorithm>

namespace revenue::documents {

using qv::Currency;

namespace {

Currency Cents(const Currency& value) { return qv_stdfu_mod::Round(value, 2); }

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The line amount is still formed
// from the unrounded quantity.
std::int64_t WholeQuantity(const Currency& quantity) {
    const qv::Decimal whole = quantity.toDecimal().rounded(0, qv::Decimal::Mode::HalfEven);
    return Currency::fromDecimal(whole).raw() / Currency::Scale;
}

} // namespace

TaxOptions TaxOptions::ForDraft(Currency discountPercent, bool freight, bool iron) {
    TaxOptions o;
    o.discountPercent = discountPercent;
    o.freightWithholding = freight;
    o.ironWithholding = iron;
    o.iepsDecimals = 4;
    return o;
}

// The report, receivables and receipt settings are built on this one, so a change here reaches
// them too.
TaxOptions TaxOptions::ForCfdi(Currency discountPercent, bool freight, bool iron) {
    TaxOptions o = ForDraft(discountPercent, freight, iron);
    o.iepsDecimals = 2;
    return o;
}

TaxOptions TaxOptions::ForIssuedReport(Currency discountPercent, bool freight) {
    TaxOptions o = ForCfdi(discountPercent, freight, false);
    o.exactLineAmount = true;
    o.storedRates = true;
    o.withholdingOnSubtotal = true;
    return o;
}

TaxOptions TaxOptions::ForCollectionReport(Currency discountPercent, bool freight) {
    TaxOptions o = ForIssuedReport(discountPercent, freight);
    o.vatOnGrossAmount = true;
    return o;
}

TaxOptions TaxOptions::ForReceivables(Currency discountPercent, bool freight, bool iron) {
    TaxOptions o = ForCfdi(discountPercent, freight, iron);
    o.exactLineAmount = true;
    o.storedRates = true;
    o.withholdingOnSubtotal = true;
    return o;
}

TaxOptions TaxOptions::ForReceipt(Currency discountPercent, bool freight, bool iron) {
    return ForReceivables(discountPercent, freight, iron);
}

TaxOptions TaxOptions::ForMask(Currency vatAdjustment, Currency iepsAdjustment) {
    TaxOptions o;
    o.maskRates = true;
    o.vatAdjustment = vatAdjustment;
    o.iepsAdjustment = iepsAdjustment;
    return o;
}

// Freight is tested first, so a document with both flags withholds the four per cent and not the
// whole VAT.
Withholding WithholdingOf(const TaxOptions& options) {
    if (options.freightWithholding) return Withholding::Freight;
    if (options.ironWithholding) return Withholding::Iron;
    return Withholding::None;
}

Currency VatRate() { return Currency::fromRaw(1600); }
Currency FreightWithholdingRate() { return Currency::fromRaw(400); }

// Working on the raw integer keeps the test exact: 0.125 is 1250 and passes, while 0.0075 is 75,
// leaves 25 over a multiple of 50 and fails.
bool IsIepsRate(const Currency& rate) {
    const std::int64_t r = rate.raw();  // ten-thousandths: 0.005 is 50
    return r >= 50 && r <= 1250 && r % 50 == 0;
}

QList<QPair<QVariant, QString>> IepsRateChoices() {
    QList<QPair<QVariant, QString>> out;
    for (const char* caption : {"0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0", "5.5", "6.0",
                                "6.5", "7.0", "7.5", "8.0", "8.5", "9.0", "10.0", "10.5", "11.0", "11.5", "12.0", "9.5"}) {
        const QString text = QString::fromLatin1(caption);
        out.append({QVariant::fromValue(Currency::fromText(text) / 100), text});
    }
    return out;
}

// The money value has four decimals, so the last two of the six are written as literal zeros.
QString RateText(const Currency& rate) { return rate.toFixed(4) + QStringLiteral("00"); }

// With ForCfdi, 3 x 33.335 = 100.005 gives an amount of 100.01. A 10 % discount is 10.00, leaving
// 90.01; IEPS at 0.08 is 7.20; VAT on 97.21 is 15.55; the line total is 122.76. ForDraft keeps
// that IEPS at 7.2008.
LineAmounts ComputeLine(const LineInput& in, const TaxOptions& options) {
    LineAmounts l;
    l.wholeQuantity = WholeQuantity(in.quantity);
    l.amount = options.exactLineAmount ? in.quantity * in.unitPrice : Cents(in.quantity * in.unitPrice);
    l.discount = Cents(l.amount * options.discountPercent / 100);
    const Currency net = l.amount - l.discount;
    // Mask lines leave here, before the rate checks and the withholding. The adjustment goes in
    // before rounding, so it can tip a cent: 100.00 x 0.16 + 0.005 = 16.005 gives 16.01.
    if (options.maskRates) {
        l.iepsFlag = in.iepsRate.sign() > 0;
        l.iepsCharged = l.iepsFlag;
        l.iepsRate = in.iepsRate;
        l.iepsBase = net;
        l.ieps = Cents(net * in.iepsRate + options.iepsAdjustment);
        l.vatCharged = in.vatRate.sign() > 0;
        l.vatRate = in.vatRate;
        l.vatBase = net;
        l.vat = Cents(net * in.vatRate + options.vatAdjustment);
        l.lineTotal = l.amount + l.ieps + l.vat;
        return l;
    }

    l.iepsFlag = in.iepsRate.sign() > 0;
    // Stored rates are charged as they stand, so 0.265 bears IEPS here; without that switch it
    // fails IsIepsRate and the rate, base and amount stay at zero.
    if (options.storedRates ? !in.iepsRate.isZero() : IsIepsRate(in.iepsRate)) {
        l.iepsCharged = true;
        l.iepsRate = in.iepsRate;
        l.iepsBase = net;
        l.ieps = qv_stdfu_mod::Round(net * in.iepsRate, std::clamp(options.iepsDecimals, 0, 4));
    }

    if (options.storedRates ? !in.vatRate.isZero() : in.vatRate == VatRate()) {
        l.vatCharged = true;
        l.vatRate = in.vatRate;
        // The IEPS has to be worked out before this point, since its already rounded amount enters
        // the VAT base.
        l.vatBase = in.vatOnIeps ? net + l.ieps : net;
        l.vat = Cents(l.vatBase * l.vatRate);
        // Replaces the base and VAT just computed: 100.00 less a 10 % discount gives 14.40 above,
        // but 16.00 here.
        if (options.vatOnGrossAmount) {
            l.vatBase = l.amount;
            l.vat = l.vatBase * l.vatRate;
        }
    }

    // When the withholding belongs to the document, the lines carry none; otherwise it would
    // appear in the sums before ApplyDocumentWithholding sets it.
    switch (options.withholdingOnSubtotal ? Withholding::None : WithholdingOf(options)) {
    case Withholding::Freight:
        l.withholding = Withholding::Freight;
        l.withholdingRate = FreightWithholdingRate();
        l.withholdingBase = l.amount;
        l.withheld = Cents(l.amount * l.withholdingRate);
        break;
    case Withholding::Iron:
        // The whole VAT is withheld; a line without VAT withholds nothing.
        if (l.vatCharged) {
            l.withholding = Withholding::Iron;
            l.withholdingRate = l.vatRate;
            l.withholdingBase = l.vatBase;
            l.withheld = l.vat;
        }
        break;
    case Withholding::None:
        break;
    }

    l.lineTotal = l.amount + l.ieps + l.vat;
    return l;
}

void DocumentTotals::Add(const LineAmounts& line) {
    subtotal += line.amount;
    discount += line.discount;
    vat += line.vat;
    ieps += line.ieps;
    withheld += line.withheld;
    ++lineCount;
    if (line.iepsCharged) {
        // Stops at the first rate not below the line's, which is either its own entry or the place
        // to insert one, so the list stays ascending without sorting.
        auto it = std::find_if(iepsByRate.begin(), iepsByRate.end(),
                               [&](const RateTotal& t) { return t.rate >= line.iepsRate; });
        if (it == iepsByRate.end() || it->rate != line.iepsRate)
            it = iepsByRate.insert(it, RateTotal{line.iepsRate, Currency(), 0});
        it->amount += line.ieps;
        ++it->lines;
    }
    total = subtotal - discount + vat + ieps - withheld;
    roundedTotal = Cents(total);
}

// Expects the same amounts that were added. Recomputing the line under other options or an edited
// rate first would leave a remainder in the sums.
void DocumentTotals::Remove(const LineAmounts& line) {
    subtotal -= line.amount;
    discount -= line.discount;
    vat -= line.vat;
    ieps -= line.ieps;
    withheld -= line.withheld;
    --lineCount;
    if (line.iepsCharged) {
        auto it = std::find_if(iepsByRate.begin(), iepsByRate.end(),
                               [&](const RateTotal& t) { return t.rate == line.iepsRate; });
        if (it != iepsByRate.end()) {
            it->amount -= line.ieps;
            // The entry goes with its last line, so no rate stays listed with a zero amount.
            if (--it->lines <= 0) iepsByRate.erase(it);
        }
    }
    total = subtotal - discount + vat + ieps - withheld;
    roundedTotal = Cents(total);
}

// Sums only. With withholdingOnSubtotal the lines bring no withholding, so the caller has to run
// ApplyDocumentWithholding on the result.
DocumentTotals ComputeTotals(const std::vector<LineAmounts>& lines) {
    DocumentTotals t;
    for (const LineAmounts& l : lines) t.Add(l);
    return t;
}

DocumentTotals ComputeDocument(const std::vector<LineInput>& inputs, const TaxOptions& options,
                               std::vector<LineAmounts>* lines) {
    DocumentTotals t;
    if (lines) lines->clear();
    for (const LineInput& in : inputs) {
        const LineAmounts l = ComputeLine(in, options);
        t.Add(l);
        if (lines) lines->push_back(l);
    }
    ApplyDocumentWithholding(t, options);
    return t;
}

// Overwrites the withheld sum, so it can be repeated, and must be after a later Add or Remove. A
// subtotal of 1000.125 withholds 40.005 for freight, not 40.01.
void ApplyDocumentWithholding(DocumentTotals& t, const TaxOptions& options) {
    if (!options.withholdingOnSubtotal) return;
    // One withholding for the document: 4 % of the subtotal kept to four
    // decimals, else the whole VAT, else none.
    switch (WithholdingOf(options)) {
    case Withholding::Freight: t.withheld = t.subtotal * FreightWithholdingRate(); break;
    case Withholding::Iron: t.withheld = t.vat; break;
    case Withholding::None: t.withheld = Currency(); break;
    }
    // Add formed the total before this withholding was known, so both totals are formed again.
    t.total = t.subtotal - t.discount + t.vat + t.ieps - t.withheld;
    t.roundedTotal = Cents(t.total);
}


} // namespace revenue::documents
