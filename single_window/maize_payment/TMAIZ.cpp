/*
 * Captures a maize document and its lines against a contract, keeping the contract's balance, the
 * line amounts and the document's totals in step with what the clerk types. The declaration's
 * hooks connect the functions here to the moments at which TransactionScreen calls them. Field
 * checks fill looked-up values and recompute the line, and the running sums of the lines then feed
 * the totals and a provisional balance. Once a line is written, the balance is read from the
 * database again. shownBalance and shownTotal must be set together, because the provisional
 * balance is the first less the movement of the total since the second.
 */
#include "single_window/maize_payment/TMAIZ.h"

#include "single_window/catalogs/CatalogLookups.h"
#include "single_window/maize_payment/PMAIZSALDO_MOD.h"
#include "single_window/maize_payment/PMAIZ_MOD.h"
#include "single_window/maize_payment/PMATRAENOMPA_MOD.h"
#include "single_window/maize_payment/PPROVEEDORES_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/DeclHelpers.h"
#include "runtime/screens/ScreenDecl.h"

#include <QLineEdit>
#include <QPalette>

using namespace qv::screens;
using namespace qv::screens::columns;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

const QString kAmountPic = u"###,###,##0.00;-##,###,##0.00"_s;

const LookupDecl kBranch{.cursor = u"T00337"_s, .keys = {u"SucCve"_s}, .name = u"SucDesc"_s,
                         .missing = u"BCSucursales"_s, .read = LookupRead::BranchName};
const LookupDecl kUnit{.cursor = u"T00338"_s, .keys = {u"SucCve"_s, u"UopCve"_s}, .name = u"UopRazon"_s,
                       .missing = u"BCUOperativas"_s, .read = LookupRead::UnitName};
// The placeholders follow the order of .keys, so the two must be changed together. The branch and
// unit lookups name a read kind where this one brings its own statement.
const LookupDecl kWarehouse{
    .cursor = u"T00339"_s,
    .sql = u"SELECT AlmDes FROM ZEP.BCALMACENES WHERE SucCve = ? AND UopCve = ? AND AlmCve = ? "_s,
    .keys = {u"SucCve"_s, u"UopCve"_s, u"AlmCve"_s}, .name = u"AlmDes"_s, .missing = u"BCAlmacenes"_s};

// By QVariant's rule, a value that cannot be converted to Currency comes out as a
// default-constructed one, not as an error.
qv::Currency amountOf(const TransactionScreen& s, int level, const QString& column)
{
    return s.Attr(level, column).value<qv::Currency>();
}

qv::Currency documentTotal(const TransactionScreen& s);
// Declared ahead because readContract calls it before its definition.
qv::Currency storedTotal(TransactionScreen& s);

// Trailing blanks are dropped, so a contract made only of blanks counts as empty in afterKey and
// showNames, which then skip reading it.
QString contractOf(const TransactionScreen& s) { return qv::RTrim(s.Attr(1, u"maidcontrato"_s).toString()); }

// The balance shown, red below zero.
void showBalance(TransactionScreen& s, const qv::Currency& balance)
{
    s.SetDerived(u"Saldo"_s, QVariant::fromValue(balance));
    if (QLineEdit* e = s.Field(u"edtQVVSaldo"_s)) {
        QPalette p = e->palette();
        // A balance of exactly 0 is black. Black is set explicitly so that the red of an earlier
        // negative balance does not remain.
        const QColor c = balance.sign() < 0 ? QColor(255, 0, 0) : QColor(0, 0, 0);
        p.setColor(QPalette::Text, c);
        p.setColor(QPalette::Disabled, QPalette::Text, c);
        e->setPalette(p);
    }
}

// The contract's amount and balance; with `check`, a contract missing from
// the contracts' master, without a valid sheet or already overdrawn is refused.
bool readContract(TransactionScreen& s, bool check)
{
    // A local copy, because PMAIZ_MOD may replace it with the number as the sheet stores it. The
    // screen's attribute is not changed by that.
    QString contract = contractOf(s);
    if (check) {
        qv::data::Cursor& master =
            s.ScreenCursor(u"T00336"_s, u"SELECT maidcontrato FROM ZEP.CONTRATOS WHERE maidcontrato = ? "_s);
        master.SetText(1, contract);
        const bool exists = master.FetchFirst() == 0;
        master.SetClosable();
        if (!exists) {
            qv::ShowMessage(u"No existe 'Contratos de maíz y servicios de ventanilla única - maestro'."_s,
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return false;
        }
    }
    qv::Currency amount;
    PMAIZ_MOD::Execute(contract, amount);
    // The amount and balance are put on the screen before the checks below, so a clerk whose
    // contract is refused for either still sees the figures behind the refusal.
    s.SetAttr(1, u"mamontocontrato"_s, QVariant::fromValue(amount));
    s.SetDerived(u"Monto"_s, QVariant::fromValue(amount));
    qv::Currency balance;
    PMAIZSALDO_MOD::Execute(contractOf(s), balance);
    showBalance(s, balance);
    TMAIZ& t = static_cast<TMAIZ&>(s);
    // The starting point for showTotals. The balance just read already has this document's stored
    // lines deducted, so their total is kept beside it. With a contract of 1,000.00, other
    // documents' lines of 200.00 and 300.00 stored here, shownBalance is 500.00 and shownTotal
    // 300.00.
    t.shownBalance = balance;
    t.shownTotal = storedTotal(s);
    if (!check)
        return true;
    // PMAIZ_MOD gives 0 both when there is no valid sheet and when the sheet itself totals 0, so
    // either case is refused here.
    if (amount.isZero()) {
        qv::ShowMessage(u"Error: No existe el contrato, favor de registrarlo..."_s, qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
        return false;
    }
    // Only a balance below zero is refused; a contract used up to exactly 0 passes.
    if (balance.sign() < 0) {
        qv::ShowMessage(u"¡Error!: Ya se rebaso el monto original del contrato..."_s, qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
        return false;
    }
    return true;
}

// An unknown provider shows a blank name and RFC.
void showProvider(TransactionScreen& s)
{
    QString name, rfc;
    short group = 0;
    // The lookup clears its outputs before reading, so setting both attributes unconditionally
    // also removes the name and RFC of the provider shown before.
    PPROVEEDORES_MOD::Execute(s.Attr(1, u"MaProvNum"_s).toInt(), name, rfc, group);
    s.SetDerived(u"Cpprovrazonsocial"_s, name.toUpper());
    s.SetDerived(u"Cpprovrfc"_s, rfc.toUpper());
}

// Adds the running sums that the grid's .totals declare; the names must match those entries.
// Retention is deducted: 1,000.00 gross, 160.00 VAT, no IEPS and 40.00 retention make 1,120.00.
qv::Currency documentTotal(const TransactionScreen& s)
{
    auto total = [&](const char* name) { return s.Total(2, QString::fromLatin1(name)).value<qv::Currency>(); };
    return total("Importe") + total("IVA") + total("IEPS") - total("Retension");
}

// The document's totals from the lines' running sums; the balance moves with
// the document's total from what it was when the document was shown.
void showTotals(TransactionScreen& s, int level)
{
    if (level != 2)
        return;
    auto total = [&](const char* name) { return s.Total(2, QString::fromLatin1(name)).value<qv::Currency>(); };
    s.SetDerived(u"Importe"_s, QVariant::fromValue(total("Importe")));
    s.SetDerived(u"IVA"_s, QVariant::fromValue(total("IVA")));
    s.SetDerived(u"Retension"_s, QVariant::fromValue(total("Retension")));
    s.SetDerived(u"IEPS"_s, QVariant::fromValue(total("IEPS")));
    s.SetDerived(u"Total"_s, QVariant::fromValue(documentTotal(s)));
    const TMAIZ& t = static_cast<const TMAIZ&>(s);
    // Only the movement since shownTotal is taken off, as shownBalance already covers the rest.
    // With shownBalance 500.00 and shownTotal 300.00, a document total now at 450.00 shows 350.00;
    // if the lines go back to 300.00, the balance returns to 500.00.
    showBalance(s, t.shownBalance - (documentTotal(s) - t.shownTotal));
}

// The cells of the line the user is on: a paid line keeps its dates,
// quantities, rates and payment marks; the VAT and retention amounts follow
// their rates (and are not typed) while the line has a gross amount.
void lineLocks(TransactionScreen& s, int level)
{
    if (level != 2)
        return;
    const bool paid = qv::RTrim(s.Attr(2, u"maestatu"_s).toString()) == u"P"_s;
    // The state is set for both outcomes, so moving from a paid line to an unpaid one also
    // replaces what the paid line left on these columns.
    for (const QString& c : {u"mafedocumento"_s, u"maferecepcion"_s, u"mafevencimiento"_s, u"mavolumen"_s,
                             u"mactounitario"_s, u"maivatasa"_s, u"maretension"_s, u"macorenume"_s,
                             u"matipopago"_s, u"maseleccion"_s, u"mamovto"_s})
        s.SetGridColumnState(2, c, true, paid);
    // The same condition that lets computeLine derive the amounts. With a gross of 0 computeLine
    // leaves VAT and retention alone, so on an unpaid line the clerk can type them directly.
    const bool computed = !(amountOf(s, 2, u"mavolumen"_s) * amountOf(s, 2, u"mactounitario"_s)).isZero();
    for (const QString& c : {u"maiva"_s, u"maimpretension"_s})
        s.SetGridColumnState(2, c, true, paid || computed);
}

// A line entered: none of its values changed yet.
void enterLine(TransactionScreen& s, int level)
{
    if (level == 2)
        static_cast<TMAIZ&>(s).changedInputs.clear();
    lineLocks(s, level);
}

// After each line written or deleted the balance is read again over the
// contract's lines, this document's pending ones included; a line that
// overdraws the contract stays written and the user is warned.
// The values a new line takes from the last line inserted since the screen
// opened: its type, budget item, three dates and contra-recibo.
const QStringList kCarriedToNewLines = {u"matidocumento"_s, u"mapartida"_s, u"mafedocumento"_s,
                                        u"maferecepcion"_s, u"mafevencimiento"_s, u"macorenume"_s};

// Does nothing until afterLineStep has recorded an inserted line. That step stores all the carried
// columns together, so a non-empty map has a value for each of them.
void presetNewLine(TransactionScreen& s, int level)
{
    const TMAIZ& t = static_cast<const TMAIZ&>(s);
    if (level != 2 || t.lastInserted.isEmpty())
        return;
    for (const QString& c : kCarriedToNewLines)
        s.SetAttr(2, c, t.lastInserted.value(c));
}

void afterLineStep(TransactionScreen& s, int level, const QString& mode)
{
    if (level != 2)
        return;
    static_cast<TMAIZ&>(s).changedInputs.clear();
    // Only an insert renews the carried values. Updating or deleting an older line leaves those of
    // the last inserted line for the next new one.
    if (mode == u"INS"_s)
        for (const QString& c : kCarriedToNewLines)
            static_cast<TMAIZ&>(s).lastInserted.insert(c, s.Attr(2, c));
    qv::Currency balance;
    PMAIZSALDO_MOD::Execute(contractOf(s), balance);
    TMAIZ& t = static_cast<TMAIZ&>(s);
    // The balance just read already counts the line written, so the pair restarts here with the
    // current running sums. Were the old shownTotal kept, showTotals would deduct the line a
    // second time: a balance of 350.00 after adding 150.00 would appear as 200.00.
    t.shownBalance = balance;
    t.shownTotal = documentTotal(s);
    showBalance(s, balance);
    if (balance.sign() < 0)
        qv::ShowMessage(u"¡Error!: Ya se rebaso el monto original del contrato..."_s, qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
}

// The number is the .field of a grid cell or the .number of a header field, so the same value
// means different things at each level. Grid fields are always accepted after recomputing the
// line; only the contract, branch, unit and warehouse checks can refuse.
bool checkField(TransactionScreen& s, int level, int field)
{
    if (level == 2) {
        // The concept brings its budget item; a line without a concept keeps
        // the item it has, a new one the item of the last line inserted.
        if (field == 3) {
            const TMAIZ& t = static_cast<const TMAIZ&>(s);
            if (s.Attr(2, u"maconcepto"_s).toInt() != 0) {
                // A concept missing from the catalog gives 0, and that 0 replaces the budget item
                // the line had.
                int item = 0;
                PMATRAENOMPA_MOD::Execute(short(s.Attr(2, u"maconcepto"_s).toInt()), item);
                s.SetAttr(2, u"mapartida"_s, item);
            } else if (s.Attr(2, u"maconsecutivo"_s).toInt() == 0 && t.lastInserted.contains(u"mapartida"_s)) {
                s.SetAttr(2, u"mapartida"_s, t.lastInserted.value(u"mapartida"_s));
            }
        }
        s.RecomputeRow(2);
        // Run after any grid field, because a change of volume or cost can turn the gross to or
        // from 0, and with it decide whether the VAT and retention amounts may be typed.
        lineLocks(s, 2);
        return true;
    }
    switch (field) {
    case 1:
        return readContract(s, true);
    case 2:
        return CheckLookup(s, kBranch);
    case 3:
        return CheckLookup(s, kUnit);
    case 4:
        return CheckLookup(s, kWarehouse);
    case 5:
        showProvider(s);
        return true;
    default:
        return true;
    }
}

// Gross = volume x unit cost; net = gross + VAT + IEPS - retention. A line
// shows what is stored: while its gross is not zero and it is captured, its
// VAT, retention and IEPS amounts follow their rates, to cents as stored,
// only once the clerk changes what they depend on (a new line, the volume,
// the cost or the amount's own rate); a loaded line keeps its amounts.
void computeLine(TransactionScreen& s, int level)
{
    if (level != 2)
        return;
    // A blank status becomes C before the status test further down, so a new line has its amounts
    // computed on its first pass.
    if (qv::RTrim(s.Attr(2, u"maestatu"_s).toString()).isEmpty())
        s.SetAttr(2, u"maestatu"_s, u"C"_s);
    const qv::Currency volume = amountOf(s, 2, u"mavolumen"_s), cost = amountOf(s, 2, u"mactounitario"_s);
    const qv::Currency gross = volume * cost;
    // Against the line as it was shown (loaded, or entered by the clerk); a
    // value once changed on the line keeps its amounts following it until
    // the line is left. A new line has no number yet.
    TMAIZ& t = static_cast<TMAIZ&>(s);
    const int line = s.Attr(2, u"maconsecutivo"_s).toInt();
    const bool newLine = line == 0;
    // A different line number means another row, whose changes must not be mixed with the previous
    // one's. New rows share the number 0 and are not told apart here; enterLine and afterLineStep
    // clear the set for them.
    if (line != t.changedLine) {
        t.changedInputs.clear();
        t.changedLine = line;
    }
    // Compares with the loaded value and remembers a difference. A volume loaded as 10, typed as
    // 12 and then put back to 10 still counts as changed, so the amounts computed for 12 are
    // computed again for 10 and do not stay behind.
    const auto changed = [&](const QString& column) {
        if (s.Loaded(2, column).value<qv::Currency>() != amountOf(s, 2, column))
            t.changedInputs.insert(column);
        return newLine || t.changedInputs.contains(column);
    };
    // When the volume has changed, the cost is not examined and may go unrecorded. The result is
    // the same, since the recorded volume keeps this true for as long as the set lasts.
    const bool base = changed(u"mavolumen"_s) || changed(u"mactounitario"_s);
    const auto follow = [&](const QString& amount, const QString& rate) {
        // The rate is used as a plain factor, not divided by 100: a gross of 1,000.00 at 0.16
        // gives 160.00. Rounding to two places keeps the computed amount equal to what the column
        // can store.
        if (base || changed(rate))
            s.SetAttr(2, amount, QVariant::fromValue(qv_stdfu_mod::Round(gross * amountOf(s, 2, rate), 2)));
    };
    // With another status, such as P, or a gross of 0, the three amounts stay exactly as loaded or
    // typed.
    if (!gross.isZero() && s.Attr(2, u"maestatu"_s).toString() == u"C"_s) {
        follow(u"maiva"_s, u"maivatasa"_s);
        follow(u"maimpretension"_s, u"maretension"_s);
        // A rate of 0 does not reset the amount, so an IEPS amount typed without a rate stays.
        if (!amountOf(s, 2, u"MaIeps"_s).isZero())
            follow(u"MaIepsImporte"_s, u"MaIeps"_s);
    }
    // Gross and net are set outside the conditions above, so paid and unchanged lines have them
    // too; the Importe sum is taken from the gross. A volume of 10.000 at 100.00 with 160.00 VAT
    // and 40.00 retention gives 1,000.00 gross and 1,120.00 net.
    s.SetAttr(2, u"maimpbruto"_s, QVariant::fromValue(gross));
    s.SetAttr(2, u"maimpneto"_s,
              QVariant::fromValue(qv::Currency::netAmount(volume, cost, amountOf(s, 2, u"maiva"_s),
                                                          amountOf(s, 2, u"maimpretension"_s),
                                                          amountOf(s, 2, u"MaIepsImporte"_s))));
}

// Fills the seven placeholders that identify a document. The statements in storedTotal and
// numberLine must keep their conditions in this order, as the positions are fixed here for both.
void bindDocument(qv::data::Cursor& c, const TransactionScreen& s)
{
    c.SetText(1, contractOf(s));
    c.SetShort(2, short(s.Attr(1, u"SucCve"_s).toInt()));
    c.SetShort(3, short(s.Attr(1, u"UopCve"_s).toInt()));
    c.SetShort(4, short(s.Attr(1, u"AlmCve"_s).toInt()));
    c.SetLong(5, s.Attr(1, u"MaProvNum"_s).toInt());
    c.SetShort(6, short(s.Attr(1, u"Matipodocu"_s).toInt()));
    c.SetText(7, qv::RTrim(s.Attr(1, u"madocumento"_s).toString()));
}

// The net amount of the document's lines as stored (0 for a new document).
qv::Currency storedTotal(TransactionScreen& s)
{
    qv::data::Cursor& c = s.ScreenCursor(
        u"T003320"_s,
        u"SELECT mavolumen, mactounitario, maiva, maimpretension, MaIepsImporte FROM ZEP.MAIZ1 "
        "WHERE maidcontrato = ? AND SucCve = ? AND UopCve = ? AND AlmCve = ? AND MaProvNum = ? AND "
        "Matipodocu = ? AND madocumento = ?"_s);
    bindDocument(c, s);
    qv::Currency sum;
    // Uses the same columns and the same net formula as PMAIZSALDO_MOD. They have to agree,
    // because showTotals sets this sum against a balance from which that module deducted these
    // very lines.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        sum += qv::Currency::netAmount(c.GetCurrency(1), c.GetCurrency(2), c.GetCurrency(3), c.GetCurrency(4),
                                       c.GetCurrency(5));
    c.SetClosable();
    return sum;
}

// A new line takes the document's highest number plus one, read in the
// transaction that writes it (the header is held), so that lines added after
// reopening a document never collide with the ones it has.
int numberLine(TransactionScreen& s, int level, const std::function<int()>& insert)
{
    // Rows of other levels carry no line number and go straight to the insert.
    if (level != 2)
        return insert();
    qv::data::Cursor& c = s.ScreenCursor(
        u"T003318"_s,
        u"SELECT MAX(maconsecutivo) FROM ZEP.MAIZ1 WHERE maidcontrato = ? AND SucCve = ? AND UopCve = ? AND "
        "AlmCve = ? AND MaProvNum = ? AND Matipodocu = ? AND madocumento = ?"_s);
    bindDocument(c, s);
    int last = 0;
    if (c.FetchFirst() == 0)
        last = c.GetLong(1);
    c.SetClosable();
    s.SetAttr(2, u"maconsecutivo"_s, last + 1);
    return insert();
}

// Drops the changes remembered from the line worked on before and shows the contract's figures
// without checking them. It returns true whatever the contract's state, as the refusals belong to
// the check of the contract field.
bool afterKey(TransactionScreen& s, bool)
{
    static_cast<TMAIZ&>(s).changedInputs.clear();
    if (!contractOf(s).isEmpty())
        readContract(s, false);
    return true;
}

// Fills the descriptive fields of a loaded document. The lookups are read here, not checked, and
// the contract is read with its checks off, so an overdrawn contract does not keep its documents
// from being shown.
void showNames(TransactionScreen& s)
{
    for (const LookupDecl* l : {&kBranch, &kUnit, &kWarehouse})
        ReadLookup(s, *l);
    showProvider(s);
    if (!contractOf(s).isEmpty())
        readContract(s, false);
}

// One of the document's totals in the row under the grid, in its place from
// the left.
FieldDecl total(const QString& value, const QString& widget, const QString& label, const QString& picture, int place)
{
    FieldDecl f = derivedField(value, widget, label, picture, true);
    f.row = 0;
    // Places 0 to 4 give columns 0, 2, 4, 6 and 8, so a further total needs the next free place.
    f.col = 2 * place;
    f.chars = 15;
    return f;
}

// Declares a column that belongs to the row but is neither visible nor editable, so its value can
// travel with the line without the clerk changing it.
GridColumnDecl carried(const QString& column)
{
    return {.column = column, .caption = column, .edit = CellEdit::Never, .visible = false};
}

} // namespace

// The hooks cast the screen they receive to TMAIZ, so this declaration can serve only that class.
// They are plain functions that keep their state in the TMAIZ passed to them, which lets several
// screens share one declaration.
const TransactionDecl& TMAIZ::Declaration()
{
    // Built on the first call and kept for the rest of the program. The field numbers are the ones
    // checkField switches on, and the grid's total names are those documentTotal and showTotals
    // ask for, so a change here must be made there as well.
    static const TransactionDecl decl{
        .object = u"TMAIZ"_s,
        .caption = u"Pago de maíz y servicios"_s,
        .header = {
            .table = u"ZEP.MAIZ"_s,
            .description = u"Maiz"_s,
            .columns = {
                {.name = u"MaProvNum"_s, .type = ColType::Long, .size = 6, .key = true,
                 .picture = u"#####0;-####0"_s, .attrNo = 636, .caption = u"Proveedor:"_s},
                {.name = u"Matipodocu"_s, .size = 1, .key = true, .attrNo = 637, .caption = u"Documento:"_s},
                {.name = u"madocumento"_s, .type = ColType::Text, .size = 20, .key = true, .attrNo = 638,
                 .caption = u"Folio"_s},
                {.name = u"maizprovrfc"_s, .type = ColType::Text, .size = 13, .nullable = true},
                {.name = u"mamontocontrato"_s, .type = ColType::Money, .size = 12, .decimals = 2, .nullable = true,
                 .picture = kAmountPic, .attrNo = 631, .caption = u"Monto:"_s},
                {.name = u"maidcontrato"_s, .type = ColType::Text, .size = 12, .key = true, .attrNo = 288,
                 .caption = u"Contrato:"_s},
                {.name = u"SucCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 41,
                 .caption = u"Sucursal:"_s},
                {.name = u"UopCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 42,
                 .caption = u"Unidad:"_s},
                {.name = u"AlmCve"_s, .size = 4, .key = true, .picture = u"###0;-##0"_s, .attrNo = 67,
                 .caption = u"Almácen:"_s},
            },
            .fields = {
                {.column = u"maidcontrato"_s, .widget = u"edtQVA288"_s, .number = 1},
                {.column = u"SucCve"_s, .widget = u"edtQVA41"_s, .number = 2},
                derivedField(u"SucDesc"_s, u"edtQVA68"_s, u" "_s),
                {.column = u"UopCve"_s, .widget = u"edtQVA42"_s, .number = 3},
                derivedField(u"UopRazon"_s, u"edtQVA69"_s, u" "_s),
                {.column = u"AlmCve"_s, .widget = u"edtQVA67"_s, .number = 4},
                // the warehouse's name whole
                [] {
                    FieldDecl f = derivedField(u"AlmDes"_s, u"edtQVA57"_s, u" "_s);
                    f.chars = 30;
                    return f;
                }(),
                {.column = u"MaProvNum"_s, .widget = u"edtQVA636"_s, .number = 5},
                derivedField(u"Cpprovrazonsocial"_s, u"edtQVVCpprovrazonsocial"_s, u" "_s),
                {.column = u"Matipodocu"_s, .widget = u"cmbQVA637"_s, .number = 6, .control = FieldControl::List,
                 .list = u"documentos"_s},
                derivedField(u"Cpprovrfc"_s, u"edtQVVCpprovrfc"_s, u"R.F.C.:"_s),
                {.column = u"madocumento"_s, .widget = u"edtQVA638"_s, .number = 7},
                derivedField(u"Monto"_s, u"edtQVA631"_s, u"Monto:"_s, kAmountPic),
                derivedField(u"Saldo"_s, u"edtQVVSaldo"_s, u"Saldo:"_s, kAmountPic),
                total(u"Importe"_s, u"edtQVA632"_s, u"Importe:"_s, kAmountPic, 0),
                total(u"IVA"_s, u"edtQVA633"_s, u"IVA:"_s, kAmountPic, 1),
                total(u"Retension"_s, u"edtQVA634"_s, u"Retensión:"_s, kAmountPic, 2),
                total(u"IEPS"_s, u"edtQVA880"_s, u"I.E.P.S. :"_s, u"########0.00;-#######0.00"_s, 3),
                total(u"Total"_s, u"edtQVA635"_s, u"Total:"_s, kAmountPic, 4),
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00334"_s},      {CursorRole::Read, u"T00335"_s},
                {CursorRole::Navigate, u"T003310"_s}, {CursorRole::ChildKeys, u"T003311"_s},
                {CursorRole::Insert, u"T003312"_s},   {CursorRole::Delete, u"T003313"_s},
                {CursorRole::Update, u"T003314"_s},
            },
            .keyOrder = {u"maidcontrato"_s, u"SucCve"_s, u"UopCve"_s, u"AlmCve"_s, u"MaProvNum"_s,
                         u"Matipodocu"_s, u"madocumento"_s},
            .lastField = 7,
            .keyField = 7,
        },
        .grids = {{
            .table = u"ZEP.MAIZ1"_s,
            .columns = {
                whole(u"maidcontrato"_s, ColType::Text, 12, {}, true), whole(u"SucCve"_s, ColType::Short, 2, {}, true),
                whole(u"UopCve"_s, ColType::Short, 2, {}, true), whole(u"AlmCve"_s, ColType::Short, 4, {}, true),
                whole(u"MaProvNum"_s, ColType::Long, 6, {}, true), whole(u"Matipodocu"_s, ColType::Short, 1, {}, true),
                whole(u"madocumento"_s, ColType::Text, 20, {}, true), whole(u"maconsecutivo"_s, ColType::Short, 4, {}, true),
                whole(u"matidocumento"_s, ColType::Short, 2, {}, true),
                text(u"maestatu"_s, 1),
                money(u"maiva"_s, 12, 2, kAmountPic), money(u"MaIepsImporte"_s, 12, 2, kAmountPic),
                money(u"maimpretension"_s, 16, 2, kAmountPic), whole(u"mapartida"_s, ColType::Long, 8),
                day(u"mafedocumento"_s), day(u"maferecepcion"_s), day(u"mafevencimiento"_s),
                whole(u"macorenume"_s, ColType::Long, 6), whole(u"maconcepto"_s, ColType::Short, 2),
                money(u"mavolumen"_s, 12, 3, u"##,###,##0.000;-#,###,##0.000"_s),
                money(u"mactounitario"_s, 16, 2, kAmountPic), money(u"maivatasa"_s, 6, 2, u"##0.00;-#0.00"_s),
                money(u"maretension"_s, 6, 2, u"##0.00;-#0.00"_s), whole(u"matipopago"_s, ColType::Short, 1),
                money(u"ma_cheque"_s, 10, 0, u"#########0"_s), money(u"mamonpag"_s, 12, 2, kAmountPic),
                day(u"mafecpag"_s), whole(u"manumbco"_s, ColType::Short, 2), text(u"manumcta"_s, 18), whole(u"maseleccion"_s, ColType::Short, 1),
                whole(u"masuccve"_s, ColType::Short, 2), whole(u"mauopcve"_s, ColType::Short, 2), text(u"manametipag"_s, 18),
                whole(u"mafolsolpag"_s, ColType::Long, 6), whole(u"masuccveenv"_s, ColType::Short, 2), whole(u"mauopcveenv"_s, ColType::Short, 2),
                text(u"mamovto"_s, 1), whole(u"macegap"_s, ColType::Long, 6), money(u"MaIeps"_s, 5, 3, u"0.000;-.000"_s),
                text(u"MaFolioFiscal"_s, 36), whole(u"MaCeCopreDet"_s, ColType::Long, 6),
                money(u"maimpbruto"_s, 16, 2, kAmountPic, false), money(u"maimpneto"_s, 16, 2, kAmountPic, false),
            },
            // The right button: the calculator on the typed numbers, the
            // calendar on the dates (a paid line takes neither).
            .gridColumns = withAid(withAid({
                cell(u"maconsecutivo"_s, u"No."_s, 4, 0, CellEdit::Never),
                {.column = u"matidocumento"_s, .caption = u"Tipo"_s, .length = 2, .edit = CellEdit::NewRowOnly,
                 .kind = CellKind::List, .field = 1, .list = u"lineas"_s},
                cell(u"maestatu"_s, u"Estatus"_s, 1, 0, CellEdit::Never),
                // the concept by its name (a key the catalog lacks shows none)
                {.column = u"maconcepto"_s, .caption = u"Concepto"_s, .length = 2, .edit = CellEdit::Always,
                 .kind = CellKind::List, .field = 3, .list = u"conceptos"_s},
                cell(u"mapartida"_s, u"Partida"_s, 8, 0, CellEdit::Never),
                cell(u"mafedocumento"_s, u"Fecha Doc."_s, 10, 4),
                cell(u"maferecepcion"_s, u"Fecha Rec."_s, 10, 5),
                cell(u"mafevencimiento"_s, u"Fecha Venc."_s, 10, 6),
                cell(u"mavolumen"_s, u"Volumen"_s, 14, 7),
                cell(u"mactounitario"_s, u"Cto. Unit."_s, 16, 8),
                cell(u"maimpbruto"_s, u"Importe"_s, 16, 0, CellEdit::Never),
                cell(u"maivatasa"_s, u"% iva"_s, 6, 9),
                cell(u"maiva"_s, u"IVA"_s, 12, 10),
                cell(u"maretension"_s, u"% Tasa"_s, 6, 11),
                cell(u"maimpretension"_s, u"Retensión"_s, 16, 12),
                cell(u"MaIeps"_s, u"%  IEPS"_s, 5, 13),
                cell(u"MaIepsImporte"_s, u"Importe Ieps"_s, 12, 14),
                cell(u"maimpneto"_s, u"Total"_s, 16, 0, CellEdit::Never),
                cell(u"macorenume"_s, u"Contra recibo"_s, 6, 15),
                {.column = u"matipopago"_s, .caption = u"Tipo de pago"_s, .length = 1, .edit = CellEdit::Always,
                 .kind = CellKind::List, .field = 16, .list = u"pagos"_s},
                {.column = u"maseleccion"_s, .caption = u"Sel."_s, .length = 1, .edit = CellEdit::Always,
                 .kind = CellKind::CheckBox, .field = 17},
                cell(u"mamovto"_s, u"Mov."_s, 1, 18),
                // What the payment, sending and ZAVOD procedures wrote, kept
                // with each row so that a changed line writes it back as read.
                carried(u"ma_cheque"_s), carried(u"mamonpag"_s), carried(u"mafecpag"_s), carried(u"manumbco"_s),
                carried(u"manumcta"_s), carried(u"masuccve"_s), carried(u"mauopcve"_s), carried(u"manametipag"_s),
                carried(u"mafolsolpag"_s), carried(u"masuccveenv"_s), carried(u"mauopcveenv"_s),
                carried(u"macegap"_s), carried(u"MaFolioFiscal"_s), carried(u"MaCeCopreDet"_s),
            }, QStringList{u"mavolumen"_s, u"mactounitario"_s, u"maivatasa"_s, u"maiva"_s,
                           u"maretension"_s, u"maimpretension"_s, u"MaIeps"_s, u"MaIepsImporte"_s, u"macorenume"_s},
                CellAid::Calculator),
                QStringList{u"mafedocumento"_s, u"maferecepcion"_s, u"mafevencimiento"_s}, CellAid::Calendar),
            .cursorNames = {
                {CursorRole::Lock, u"T00332"_s},       {CursorRole::Read, u"T00333"_s},
                {CursorRole::GridLoad, u"T003315"_s},  {CursorRole::Insert, u"T003316"_s},
                {CursorRole::Update, u"T003317"_s},    {CursorRole::Delete, u"T003319"_s},
            },
            .widget = u"ctrS16gs"_s,
            .fetchSize = 10,
            .lastField = 18,
            .totals = {{u"Importe"_s, u"maimpbruto"_s}, {u"IVA"_s, u"maiva"_s},
                       {u"Retension"_s, u"maimpretension"_s}, {u"IEPS"_s, u"MaIepsImporte"_s}},
            .reloadChangedRow = true,
            .blankEmptyTexts = true,
        }},
        .lists = {
            {.name = u"documentos"_s, .entries = {{1, u"Factura"_s}, {2, u"Nota de Crédito"_s}, {3, u"Nota de Cargo"_s}}},
            {.name = u"lineas"_s, .entries = {{1, u"Maíz"_s}, {2, u"Fletes"_s}, {3, u"Servicios M."_s},
                                              {4, u"Retensión"_s}, {5, u"Fertilizante"_s}, {6, u"Servicios F."_s},
                                              {9, u"Frijol"_s}, {10, u"I.V.A."_s}, {11, u"I.E.P.S."_s},
                                              {12, u"RETENSION"_s}}},
            {.name = u"pagos"_s, .entries = {{1, u"Cheques"_s}, {2, u"Bancos"_s}, {3, u"Envío"_s}}},
            {.name = u"conceptos"_s, .table = u"ZEP.MCONCEPTOS"_s, .key = u"mid"_s, .caption = u"mconceptos"_s,
             .cursor = u"DC33601"_s},
        },
        .left = 45,
        .top = 375,
        .width = 15300,
        .height = 7800,
        .dateTitle = u"Maiz"_s,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
        .hooks = {.fieldCheck = checkField, .afterKeyRead = afterKey, .afterLoad = showNames, .computeRow = computeLine,
                  .totalsChanged = showTotals, .numberedInsert = numberLine, .newRow = presetNewLine,
                  .rowEntered = enterLine, .rowWritten = afterLineStep},
    };
    return decl;
}

TMAIZ::TMAIZ() : TransactionScreen(Declaration()) {}

void RegisterMaizePaymentScreens()
{
    // A static local is initialised once, so repeated calls do not add the screen again. The
    // registry is given the function and not its result, so registering does not itself build the
    // declaration.
    static const bool once = [] {
        registry::Add(&TMAIZ::Declaration);
        return true;
    }();
    (void)once;
}

} // namespace single_window
