/*
 * Applies the answer's records one by one to the single window's contra-recibos, through two steps
 * handed to AnswerImport: one declares the statements and reads the banks, the other takes a
 * record. A record is read into a document and matched by the find statement; each match is then
 * locked, tested for holds, and paid or noted. A record that matches nothing prints the listing's
 * rows instead. Both steps share the banks and the statement pointers, which are null until the
 * preparing step has run.
 */
#include "common/factoring/DiscountedAnswer.h"

#include "common/factoring/ContraReciboHold.h"
#include "common/factoring/PaymentHold.h"
#include "common/factoring/PublicationLine.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>
#include <QStringList>

using qv::data::Cursor;

namespace qv::factoring {

using namespace discounted;

AnswerLayout DiscountedLayout(int fields)
{
    return {.fields = fields, .dates = {Discounted, Due}, .wholes = {Supplier}, .identifiers = {NafinId}, .amounts = {Amount}};
}

DiscountedDocument ReadDiscounted(const AnswerRecord& record, const QHash<QString, short>& banks)
{
    DiscountedDocument d;
    d.bank = BankOf(banks, record, Bank);
    // Bank 0 stands for a name that was not found; the document is not even cut then, and `named`
    // stays false.
    if (d.bank == 0)
        return d;
    d.key = CutDocumentNumber(record.Text(Document));
    // a part too long for its column names no contra-recibo
    if (!d.key.FitsContraRecibo() || d.key.folio > 9999)
        return d;
    // Set only after both early returns, so a caller has to test it before using the key, which
    // may already be filled with parts that do not fit.
    d.named = true;
    d.supplier = record.Whole(Supplier);
    d.amount = record.Amount(Amount);
    d.due = record.DateOf(Due);
    d.discounted = record.DateOf(Discounted);
    d.nafinId = record.Whole(NafinId);
    return d;
}

// `why` lands in the middle of the sentence, after the supplier, so it must read as a predicate
// ("ya está pagado (...)"). It is substituted last, so a percent sign and digit inside it are not
// taken for a place marker.
QString HeldLineNote(int line, qint64 number, int branch, int unit, qint64 supplier, const QString& why)
{
    return QStringLiteral("Renglón %1: el contra recibo %2 de la sucursal %3, unidad %4, proveedor %5 %6; no se "
                          "aplicó, revíselo.")
        .arg(line)
        .arg(number)
        .arg(branch)
        .arg(unit)
        .arg(supplier)
        .arg(why);
}

QString PaidAlreadyNote(int line, qint64 number, int branch, int unit, qint64 supplier, const qv::Date& paidOn)
{
    return HeldLineNote(line, number, branch, unit, supplier,
                        QStringLiteral("ya está pagado (%1)").arg(DateField(paidOn)));
}

// The caller binds the key first. Status 0 is a row, 101 no row, and anything else a failure. The
// date is copied for an Open row too, so it means a payment only when the kind is Paid.
HeldStatus ReadHeldStatus(qv::data::Cursor& state)
{
    const int st = state.FetchFirst();
    HeldStatus out;
    if (st == 0) {
        out.kind = state.GetText(1).trimmed().toUpper() == u'P' ? HeldStatus::Paid : HeldStatus::Open;
        out.paidOn = state.GetDateValue(2);
    } else {
        out.kind = st == 101 ? HeldStatus::Gone : HeldStatus::Failed;
    }
    state.SetClosable();
    return out;
}

AnswerRun ApplyDiscountedToContraRecibos(const DiscountedContraRecibosDecl& decl, const QString& answerPath,
                                         const QString& exportPath)
{
    QHash<QString, short> banks;
    Cursor *find = nullptr, *pay = nullptr, *listing = nullptr;
    const auto prepare = [&] {
        banks = BanksByName(decl.banks, decl.object);
        find = &DeclareStatement(decl.object, decl.find);
        pay = &DeclareStatement(decl.object, decl.pay, true);
        listing = &DeclareStatement(decl.object, decl.listing);
        if (decl.listingFetch > 0)
            listing->SetFetchSize(decl.listingFetch);
    };
    const auto apply = [&](AnswerStep& step) {
        const DiscountedDocument d = ReadDiscounted(step.record, banks);
        if (!d.named)
            return true;
        QList<ContraReciboKey> matches;
        // Parameters are counted while binding because the supplier is optional: the number is
        // parameter 4 with it and 3 when the catalog supplies it.
        int p = 1;
        find->SetShort(p++, short(d.key.branch)).SetShort(p++, short(d.key.unit));
        if (!decl.supplierInCatalog)
            find->SetInt64(p++, d.supplier);
        find->SetLong(p++, qint32(d.key.number)).SetShort(p++, short(d.key.folio));
        find->SetCurrency(p++, d.amount).SetDate(p++, d.due);
        for (int st = find->FetchFirst(); st == 0; st = find->FetchNext()) {
            bool none = false;
            // The value is fetched before `none` is tested, since the fetch is what sets the flag;
            // a row flagged so is no match.
            if (!decl.supplierInCatalog || (find->GetInt64(5, &none) == d.supplier && !none))
                matches.push_back(ContraReciboKeyOf(*find));
        }
        find->SetClosable();
        // The keys are collected first, so `find` has been read to its end before any match is
        // locked and paid.
        for (const ContraReciboKey& m : matches) {
            // The marks as they stand once the row is ours: a payment or a
            // request another program holds is waited for and then seen.
            const LockedContraRecibo held =
                ReadContraReciboLocked(decl.object, decl.state, {m.branch, m.unit, m.rfc, m.number});
            if (held.kind == LockedContraRecibo::Gone)
                continue;   // deleted meanwhile: nothing to pay
            if (held.kind == LockedContraRecibo::Failed)
                return step.Fail(m.number, held.status);
            // A paid one is told apart because its note carries the payment date; any other hold
            // is worded by HeldWhy. Neither counts as updated, and the remaining matches are still
            // tried.
            if (const Hold h = HeldForPayment(held.marks, PayableWriter::BankDiscount); h == Hold::Paid) {
                step.run.notes << PaidAlreadyNote(step.record.line, m.number, m.branch, m.unit, d.supplier, held.paidOn);
                continue;
            } else if (h != Hold::Free) {
                step.run.notes << HeldLineNote(step.record.line, m.number, m.branch, m.unit, d.supplier,
                                               HeldWhy(h, held.marks));
                continue;
            }
            // The count starts again for the payment: the discount date fills parameters 1 and 2,
            // and 3 as well with `factoringDate`, which moves the bank from 3 to 4.
            p = 1;
            pay->SetDate(p++, d.discounted).SetDate(p++, d.discounted);
            if (decl.factoringDate)
                pay->SetDate(p++, d.discounted);
            pay->SetShort(p++, d.bank).SetInt64(p++, d.nafinId);
            pay->SetShort(p++, m.branch).SetShort(p++, m.unit).SetText(p++, m.rfc).SetLong(p++, m.number);
            if (const int st = pay->Execute(); st != 0)
                return step.Fail(m.number, st);
            // Counts contra-recibos, not records: a record that pays two matches adds 2.
            ++step.run.updated;
        }
        // Matches that were held or gone end here too; the listing is only for a record that
        // `find` matched with nothing.
        if (!matches.isEmpty())
            return true;
        const DocumentCells cells(d.key, d.supplier, d.amount);
        const auto date = [&](int n, const qv::Date& value) { return DateText(decl.dates.at(n), value); };
        // The search leaves out folio, amount and due date, so rows that differ from the record
        // only in those appear beside the record's own values. Of the seven dates, number 4 is the
        // record's due date; the others come from the listing's columns 1 to 6.
        listing->SetShort(1, short(d.key.branch)).SetShort(2, short(d.key.unit)).SetInt64(3, d.supplier);
        listing->SetLong(4, qint32(d.key.number));
        for (int st = listing->FetchFirst(); st == 0; st = listing->FetchNext())
            step.report.Line(decl.lineHeight,
                             {cells.branch, cells.unit, cells.supplier, cells.number, cells.amount, cells.folio,
                              date(0, listing->GetDateValue(1)), date(1, listing->GetDateValue(2)),
                              date(2, listing->GetDateValue(3)), date(3, listing->GetDateValue(4)), date(4, d.due),
                              date(5, listing->GetDateValue(5)), date(6, listing->GetDateValue(6)),
                              listing->GetText(7)});
        listing->SetClosable();
        return true;
    };
    return AnswerImport(decl.import).Execute(answerPath, exportPath, prepare, apply);
}

} // namespace qv::factoring
