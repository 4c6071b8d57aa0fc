#include "payables/contra_recibo_documents/TCORE.h"

#include "payables/contra_recibo_documents/PCPBUSAJUSTE_MOD.h"
#include "payables/lookups/BranchUnitNames.h"
#include "payables/lookups/HeaderCatalogs.h"
#include "payables/lookups/HeaderNames.h"

#include "common/factoring/CoreMarks.h"
#include "common/factoring/PaymentHold.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/screens/DeclHelpers.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/ui/BesideMenu.h"

#include <QLineEdit>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

using namespace qv::screens;
using namespace qv::screens::columns;
using namespace Qt::StringLiterals;

namespace payables {

namespace {

const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kTax = u"########0.00;-#######0.00"_s;
const QString kDay = u"dd/mm/yyyy"_s;
const QString kHeaderKey = u"anio = ? AND emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? AND periodo = ?"_s;

// The grid's columns, by position (the rules read the row's cells by them).
enum Col {
    cCrs, cRecepcion, cVencimiento, cBruto, cIeps, cIva, cAjuste, cImpAjuste, cIvaAjuste, cRedondeo, cImpBon,
    cIvaBon, cNeto, cPago, cTipo, cEstatus, cCheque, cBanco, cCuenta, cImpCheque, cFPago, cSePaga, cPagoEn, cFolio,
    cBancoFact, cVenNafin, cPublicacion, cDescontado, cPBanco, cNd, cIdPub, cRecurso, cSolicitud,
};

// ------------------------------------------------------------------ rules

void warn(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning); }

qv::Currency amount(const TransactionScreen& s, const char* column)
{
    return s.Attr(2, QString::fromLatin1(column)).value<qv::Currency>();
}
qv::Date date(const TransactionScreen& s, int level, const char* column)
{
    return s.Attr(level, QString::fromLatin1(column)).value<qv::Date>();
}
short header(const TransactionScreen& s, const char* column)
{
    return short(s.Attr(1, QString::fromLatin1(column)).toInt());
}

// The paid row's columns that stay open, and the computed net that never is.
bool underStatusRule(int column)
{
    return column <= cRecurso && column != cAjuste && column != cImpBon && column != cIvaBon;
}

bool isEmptyDate(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.value<qv::Date>().isEmptyDay();
}

// "Ajuste" closes on a paid row, once it holds a folio, for flow 5, and for
// a published pending row that may not go to factoring.
bool ajusteLocked(const QVariantList& cells)
{
    const QString status = qv::RTrim(cells.value(cEstatus).toString());
    if (status == u"P"_s || cells.value(cAjuste).toInt() > 0 || cells.value(cPago).toInt() == 5)
        return true;
    return status == u"C"_s && qv::RTrim(cells.value(cNd).toString()) != u"S"_s
           && !isEmptyDate(cells.value(cPublicacion));
}

bool cellLocked(const TransactionScreen&, int level, const QVariantList& cells, int column)
{
    if (level != 2)
        return false;
    if (column == cAjuste)
        return ajusteLocked(cells);
    return underStatusRule(column) && qv::RTrim(cells.value(cEstatus).toString()) == u"P"_s;
}

// The master's final date cannot be changed while the grid stands on a paid
// contra-recibo; any other row gives it back.
void finalDateByRow(TransactionScreen& s, int level)
{
    if (level != 2)
        return;
    if (QLineEdit* finalDate = s.Field(u"edtQVA358"_s))
        finalDate->setEnabled(qv::RTrim(s.Attr(2, u"corestat"_s).toString()) != u"P"_s);
}

bool checkHeaderField(TransactionScreen& s, int field)
{
    switch (field) {
    case 2:
        if (!CheckBranchCatalog(header(s, "emprempr")))
            return false;
        ShowBranchName(s);
        return true;
    case 3:
        if (!CheckUnitCatalog(header(s, "emprempr"), header(s, "emprsuc")))
            return false;
        ShowUnitName(s);
        return true;
    case 5:
        if (!ShowSupplierName(s, 50)) {
            warn(u"No existe 'Catálogo de proveedores'."_s);
            return false;
        }
        return true;
    case 7:
        if (date(s, 1, "fefinal").isEmptyDay())
            s.SetAttr(1, u"fefinal"_s, QVariant::fromValue(static_cast<TCORE&>(s).friday));
        return true;
    default:
        return true;
    }
}

// The period completes the key: it must be in the calendar, and its Friday
// is the master's final date when none is given. Read here, not through the
// period lookup procedure, which would commit the screen's open work.
bool checkPeriod(TransactionScreen& s, bool)
{
    TCORE& t = static_cast<TCORE&>(s);
    t.friday = qv::Date();
    auto& c = s.ScreenCursor(u"T001411"_s, u"SELECT fefi FROM ZEP.PERIODOS WHERE anio = ? AND periodo = ?"_s);
    c.SetShort(1, header(s, "anio")).SetShort(2, header(s, "periodo"));
    const bool found = c.FetchFirst() == 0;
    if (found)
        t.friday = c.GetDateValue(1);
    c.SetClosable();
    if (!found) {
        warn(u"No existe 'Catálogo de períodos'."_s);
        return false;
    }
    return true;
}

bool refuse(TransactionScreen& s, const QString& column, const QString& message)
{
    warn(message);
    s.GridBackTo(2, column);
    return false;
}

qv::Currency netOf(const TransactionScreen& s)
{
    return amount(s, "coreimpc") + amount(s, "coreieps") + amount(s, "coreiva") + amount(s, "coreimpa")
           + amount(s, "coreimpaiva") + amount(s, "coreredondeo") + amount(s, "coreimpbon") + amount(s, "coreivabon");
}

// What says whether a pending row is paid, requested or discounted: its pay
// mark, request, bank and amounts (the adjustment folio brings amounts).
const char* const kHeldColumns[] = {"corepaga", "coresolicitud", "corebanco", "coreimpc", "coreieps", "coreiva",
                                    "coreajufolio", "coreimpa", "coreimpaiva", "coreredondeo", "coreimpbon",
                                    "coreivabon", "coreimtot"};

// The payment marks of the row as read (for the write: as its locked read
// found them, unchanged since the grid showed the row).
qv::factoring::PayableMarks marksAsRead(const TransactionScreen& s)
{
    const auto old = [&](const char* column) { return s.Old(2, QString::fromLatin1(column)); };
    return qv::factoring::CoreMarks(old("corestat").toString(), old("corepaga").toString(),
                                    old("coresolicitud").toLongLong(), old("corebanco").toLongLong(),
                                    old("corecegap").toLongLong(), !old("corenuche").value<qv::Currency>().isZero(),
                                    !old("coreimche").value<qv::Currency>().isZero(),
                                    old("corecegappaga").toLongLong());
}

// Another path holds the pending row for payment (in a payment request,
// discounted to a bank, a payment to its supplier recorded on it). A paid
// row keeps the screen's own rule for it.
qv::factoring::Hold heldAsRead(const TransactionScreen& s)
{
    const qv::factoring::Hold h = qv::factoring::HeldForPayment(marksAsRead(s), qv::factoring::PayableWriter::Rewrite);
    return h == qv::factoring::Hold::Paid ? qv::factoring::Hold::Free : h;
}

// The header's delete takes its rows with it: a pending row another path
// holds for payment stops it, each such row named, the rows read with their
// locks (kept to the delete's end, with the engine's own locked read of each).
bool keepHeldRows(TransactionScreen& s)
{
    auto& c = s.ScreenCursor(u"T001421"_s, u"SELECT corenume, "_s + QLatin1StringView(qv::factoring::kCoreMarkColumns)
                                              + u" FROM ZEP.CORE1 WHERE "_s + kHeaderKey
                                              + u" ORDER BY corenume FOR UPDATE OF corestat NOWAIT"_s);
    c.SetShort(1, header(s, "anio")).SetShort(2, header(s, "emprempr")).SetShort(3, header(s, "emprsuc"));
    c.SetShort(4, header(s, "provcls")).SetLong(5, s.Attr(1, u"provnum"_s).toInt()).SetShort(6, header(s, "periodo"));
    QStringList notes;
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext()) {
        const qv::factoring::PayableMarks m = qv::factoring::CoreMarks(c, 2);
        const qv::factoring::Hold h = qv::factoring::HeldForPayment(m, qv::factoring::PayableWriter::Rewrite);
        if (h != qv::factoring::Hold::Free && h != qv::factoring::Hold::Paid)
            notes << qv::factoring::HeldNote(QString::number(c.GetLong(1)), h, m);
    }
    c.SetClosable();
    if (st == 103)
        warn(qv::data::HeldMessage(u"Registroreservado por otro"_s, {}));
    else if (st == 101 && !notes.isEmpty())
        warn(notes.join(u'\n'));
    return st == 101 && notes.isEmpty();
}

// A pending row another path holds keeps its pay mark, request, bank and
// amounts as stored: the clerk's change of any of them is refused, naming
// what holds it, nothing is written and the row shows again as stored. Its
// other columns are written as the screen's rules allow. Nor is it deleted:
// the delete is refused, naming what holds it, and the row stays.
bool keepHeldMarks(TransactionScreen& s, int level, const QString& mode)
{
    if (level == 1 && mode == u"DLT"_s)
        return keepHeldRows(s);
    if (level != 2 || (mode != u"UPD"_s && mode != u"DLT"_s))
        return true;
    const qv::factoring::Hold h = heldAsRead(s);
    if (h == qv::factoring::Hold::Free)
        return true;
    if (mode == u"DLT"_s) {
        warn(qv::factoring::HeldNote(QString::number(s.Attr(2, u"corenume"_s).toInt()), h, marksAsRead(s)));
        return false;
    }
    bool changed = false;
    for (const char* column : kHeldColumns) {
        const QString name = QString::fromLatin1(column);
        const QVariant now = s.Attr(2, name), stored = s.Old(2, name);
        changed = changed
                  || (now.typeId() == qMetaTypeId<qv::Currency>()
                          ? now.value<qv::Currency>() != stored.value<qv::Currency>()
                          : now.typeId() == QMetaType::QString ? qv::RTrim(now.toString()) != qv::RTrim(stored.toString())
                                                               : now.toLongLong() != stored.toLongLong());
    }
    if (!changed)
        return true;
    warn(qv::factoring::HeldNote(QString::number(s.Attr(2, u"corenume"_s).toInt()), h, marksAsRead(s)));
    s.ShowStoredRowAfterRefusal();
    return false;
}

// A pending row naming a folio not yet applied to it takes the folio's
// amounts (the folio held for it, applied when the row is written); a row
// read with its folio keeps it and what it brought. A row another path holds
// takes none: its amounts stay as the request or the bank took them. A folio
// another user holds is not taken (the clerk is told): the row keeps the
// folio typed, without amounts, and is not taken until the folio is free or
// the row left; false then.
bool takesAdjustment(const TransactionScreen& s)
{
    const std::int32_t folio = s.Attr(2, u"coreajufolio"_s).toInt();
    return folio >= 1 && qv::RTrim(s.Attr(2, u"corestat"_s).toString()) == u"C"_s
           && folio != s.Old(2, u"coreajufolio"_s).toInt() && heldAsRead(s) == qv::factoring::Hold::Free;
}

bool applyAdjustment(TransactionScreen& s)
{
    std::int32_t folio = s.Attr(2, u"coreajufolio"_s).toInt();
    const bool noAmounts = amount(s, "coreimpa").isZero() && amount(s, "coreimpaiva").isZero();
    if (!noAmounts || !takesAdjustment(s))
        return true;
    qv::Currency gross, vat;
    const PCPBUSAJUSTE_MOD::Result result =
        PCPBUSAJUSTE_MOD::Execute(folio, s.Attr(2, u"corenume"_s).toInt(), netOf(s), gross, vat);
    s.SetAttr(2, u"coreajufolio"_s, folio);
    s.SetAttr(2, u"coreimpa"_s, QVariant::fromValue(gross));
    s.SetAttr(2, u"coreimpaiva"_s, QVariant::fromValue(vat));
    TCORE& t = static_cast<TCORE&>(s);
    const bool held = result == PCPBUSAJUSTE_MOD::Result::NotApplied;
    t.heldFolio = held ? folio : 0;
    t.heldFolioRow = held ? s.Attr(2, u"corenume"_s).toInt() : 0;
    if (!held)
        return true;
    s.GridBackTo(2, u"coreivabon"_s);
    return false;
}

// A row that keeps a folio another program held is not dropped when the
// lines are left (as an unwritten row is): it is written, and so takes the
// folio once it is free, or the lines are not left.
bool keepsHeldFolio(const TransactionScreen& s, int level)
{
    const TCORE& t = static_cast<const TCORE&>(s);
    return level == 2 && t.heldFolio != 0 && s.Attr(2, u"coreajufolio"_s).toInt() == t.heldFolio
           && s.Attr(2, u"corenume"_s).toInt() == t.heldFolioRow && takesAdjustment(s);
}

// The folio the row took is applied to its contra-recibo as the row is
// written, with the row's total before the adjustment: a row left without
// being written leaves it pending. One no longer pending is refused, told,
// and the row shows it gone with its amounts; nothing is written.
bool applyAdjustmentWithRow(TransactionScreen& s)
{
    if (!takesAdjustment(s))
        return true;
    const qv::Currency before = netOf(s) - amount(s, "coreimpa") - amount(s, "coreimpaiva");
    const PCPBUSAJUSTE_MOD::Result result =
        PCPBUSAJUSTE_MOD::Apply(s.Attr(2, u"coreajufolio"_s).toInt(), s.Attr(2, u"corenume"_s).toInt(), before);
    if (result == PCPBUSAJUSTE_MOD::Result::Taken)
        return true;
    if (result == PCPBUSAJUSTE_MOD::Result::Refused) {
        s.SetAttr(2, u"coreajufolio"_s, 0);
        s.SetAttr(2, u"coreimpa"_s, QVariant::fromValue(qv::Currency()));
        s.SetAttr(2, u"coreimpaiva"_s, QVariant::fromValue(qv::Currency()));
        s.RecomputeRow(2);
    }
    return false;
}

bool beforeWrite(TransactionScreen& s, int level, const QString& mode)
{
    if (!keepHeldMarks(s, level, mode))
        return false;
    return level != 2 || (mode != u"INS"_s && mode != u"UPD"_s) || applyAdjustmentWithRow(s);
}

bool checkRowField(TransactionScreen& s, int field)
{
    const qv::Date final = date(s, 1, "fefinal");
    switch (field) {
    case 2: {
        const qv::Date reception = date(s, 2, "corefrxs");
        if (!reception.isEmptyDay() && final < reception)
            return refuse(s, u"corefrxs"_s,
                          u"Error: La fecha de Recepción   debe ser menor que la fecha del Periodo"_s);
        return true;
    }
    case 3: {
        const qv::Date due = date(s, 2, "corefeve"), reception = date(s, 2, "corefrxs");
        if (!due.isEmptyDay() && final < due)
            return refuse(s, u"corefeve"_s,
                          u"Error: La fecha de Vencimiento debe ser menor que la fecha del Periodo"_s);
        if (due < reception)
            return refuse(s, u"corefeve"_s,
                          u"Error: La fecha de Vencimiento debe ser mayor que la fecha de Recepción"_s);
        return true;
    }
    case 12: {
        s.RecomputeRow(2);
        const bool taken = applyAdjustment(s);
        s.RecomputeRow(2);
        return taken;
    }
    case 13:
        if (s.Attr(2, u"coreflujo"_s).toInt() == 0)
            s.SetAttr(2, u"coreflujo"_s, 1);
        return true;
    default:
        return true;
    }
}

bool checkField(TransactionScreen& s, int level, int field)
{
    return level == 1 ? checkHeaderField(s, field) : checkRowField(s, field);
}

// The net amount is the sum of the row's amounts; a flow of 0 is 1.
void computeRow(TransactionScreen& s, int level)
{
    if (level != 2)
        return;
    s.SetAttr(2, u"coreimtot"_s, QVariant::fromValue(netOf(s)));
    if (s.Attr(2, u"coreflujo"_s).toInt() == 0)
        s.SetAttr(2, u"coreflujo"_s, 1);
}

} // namespace

const TransactionDecl& TCORE::Declaration()
{
    static const TransactionDecl decl{
        .object = u"TCORE"_s,
        .caption = u"Captura de documentos"_s,
        .header = {
            .table = u"ZEP.CORE"_s,
            .description = u"Captura de cotra recibos de cuentas por pagar - maestro?"_s,
            .columns = {
                {.name = u"anio"_s, .size = 4, .key = true, .picture = u"###0;-##0"_s, .attrNo = 359,
                 .caption = u"Año:"_s},
                {.name = u"emprempr"_s, .size = 2, .key = true, .picture = u"##;-#"_s, .attrNo = 140,
                 .caption = u"Sucursal:"_s},
                {.name = u"emprsuc"_s, .size = 2, .key = true, .picture = u"#"_s, .attrNo = 141,
                 .caption = u"Unidad:"_s},
                {.name = u"provcls"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 142,
                 .caption = u"Proveedor :"_s},
                {.name = u"provnum"_s, .type = ColType::Long, .size = 6, .key = true, .picture = u"###0;-##0"_s,
                 .attrNo = 96, .caption = u" "_s},
                {.name = u"periodo"_s, .size = 2, .key = true, .picture = u"##;-#"_s, .attrNo = 360,
                 .caption = u"Periodo:"_s},
                {.name = u"fefinal"_s, .type = ColType::Date, .size = 10, .picture = kDay, .attrNo = 358,
                 .caption = u" "_s},
            },
            .fields = {
                {.column = u"anio"_s, .widget = u"edtQVA359"_s, .number = 1, .row = 0, .col = 0},
                {.column = u"emprempr"_s, .widget = u"edtQVA140"_s, .number = 2, .row = 1, .col = 0},
                {.column = u"Sucdesc"_s, .widget = u"edtQVVSucdesc"_s, .kind = FieldKind::Disabled,
                 .label = u" "_s, .picture = u">"_s, .derived = true, .row = 1, .col = 2, .span = 3, .chars = 60},
                {.column = u"emprsuc"_s, .widget = u"edtQVA141"_s, .number = 3, .row = 2, .col = 0},
                {.column = u"Uoprazon"_s, .widget = u"edtQVVUoprazon"_s, .kind = FieldKind::Disabled,
                 .label = u" "_s, .picture = u">"_s, .derived = true, .row = 2, .col = 2, .span = 3, .chars = 50},
                {.column = u"provcls"_s, .widget = u"edtQVA142"_s, .number = 4, .row = 3, .col = 0},
                {.column = u"provnum"_s, .widget = u"edtQVA96"_s, .number = 5, .row = 3, .col = 2},
                {.column = u"provnom"_s, .widget = u"edtQVA148"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .derived = true, .row = 3, .col = 4, .chars = 50},
                {.column = u"periodo"_s, .widget = u"edtQVA360"_s, .number = 6, .row = 4, .col = 0},
                {.column = u"fefinal"_s, .widget = u"edtQVA358"_s, .number = 7, .row = 4, .col = 2},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00145"_s},      {CursorRole::Read, u"T00146"_s},
                {CursorRole::Navigate, u"T001412"_s}, {CursorRole::ChildKeys, u"T001413"_s},
                {CursorRole::Insert, u"T001414"_s},   {CursorRole::Delete, u"T001419"_s},
                {CursorRole::Update, u"T001420"_s},
            },
            .cursorTexts = {
                {CursorRole::Lock, u"SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, fefinal FROM ZEP.CORE "
                                   "WHERE "_s + kHeaderKey + u" FOR UPDATE OF fefinal NOWAIT"_s},
            },
            .keyOrder = {u"anio"_s, u"emprempr"_s, u"emprsuc"_s, u"provcls"_s, u"provnum"_s, u"periodo"_s},
            .lastField = 7,
            .keyField = 6,
        },
        .grids = {{
            .table = u"ZEP.CORE1"_s,
            // In the order every statement of the rows names them.
            .columns = {
                money(u"coreimtot"_s, 12, 2, kAmount),
                whole(u"anio"_s, ColType::Short, 4, {}, true),
                whole(u"emprempr"_s, ColType::Short, 2, {}, true),
                whole(u"emprsuc"_s, ColType::Short, 2, {}, true),
                whole(u"provcls"_s, ColType::Short, 2, {}, true),
                whole(u"provnum"_s, ColType::Long, 6, {}, true),
                whole(u"periodo"_s, ColType::Short, 2, {}, true),
                whole(u"corenume"_s, ColType::Long, 6, u"#####0;-####0"_s, true),
                whole(u"coreflujo"_s, ColType::Short, 2, u"#0;-0"_s),
                day(u"corefrxs"_s),
                day(u"corefeve"_s),
                money(u"coreimpc"_s, 12, 2, kAmount),
                money(u"coreieps"_s, 12, 2, kTax),
                money(u"coreiva"_s, 12, 2, kAmount),
                whole(u"coreajufolio"_s, ColType::Long, 6, u"#####0;-####0"_s),
                money(u"coreimpa"_s, 12, 2, kAmount),
                money(u"coreimpaiva"_s, 12, 2, kAmount),
                money(u"coreredondeo"_s, 4, 2, u"0.00;-.00"_s),
                money(u"coreimpbon"_s, 12, 2, kTax),
                money(u"coreivabon"_s, 12, 2, kTax),
                money(u"corenuche"_s, 10, 0, u"#########0;-########0"_s),
                money(u"coreimche"_s, 12, 2, kAmount),
                day(u"corefpago"_s),
                whole(u"corenubco"_s, ColType::Short, 4, u"###0;-##0"_s),
                text(u"corenucta"_s, 18),
                whole(u"corectaque"_s, ColType::Short, 4, u"###0;-##0"_s),
                text(u"coretipo"_s, 1, true),
                text(u"corestat"_s, 1, true),
                text(u"corepaga"_s, 1, true),
                text(u"coreiden"_s, 1, true),
                text(u"corepapel"_s, 1),
                text(u"corefacto"_s, 1),
                whole(u"corerecurso"_s, ColType::Short, 1, u"0"_s),
                whole(u"cvenoautoriza"_s, ColType::Short, 2, u"#0;-0"_s),
                text(u"concepnoauto"_s, 1),
                day(u"corepublicado"_s),
                day(u"corevennafin"_s),
                day(u"coredescontado"_s),
                day(u"corefpagobco"_s),
                whole(u"corefolio"_s, ColType::Short, 4, u"###0;-##0"_s),
                whole(u"corebanco"_s, ColType::Short, 2, u"#0;-0"_s),
                whole(u"coreselec"_s, ColType::Short, 1, u"0"_s),
                whole(u"coresolicitud"_s, ColType::Long, 6, u"#####0;-####0"_s),
                money(u"coreidnafin"_s, 15, 0, u"##############0;-#############0"_s),
                text(u"coreuser"_s, 20),
                whole(u"corecegap"_s, ColType::Long, 6, u"#####0;-####0"_s),
                text(u"coreuserip"_s, 15),
                whole(u"coreprefcegap"_s, ColType::Long, 6, u"#####0;-####0"_s),
                whole(u"corecegappaga"_s, ColType::Long, 6, u"#####0;-####0"_s),
            },
            // The right button: the calendar on the dates, the calculator on
            // the numbers (a closed row or cell takes neither).
            .gridColumns = withAid(withAid({
                cell(u"corenume"_s, u"CRS"_s, 6, 1, 1270, CellEdit::NewRowOnly),
                cell(u"corefrxs"_s, u"F/recepción"_s, 10, 2, 1720),
                cell(u"corefeve"_s, u"F/vencimiento"_s, 10, 3, 1958),
                cell(u"coreimpc"_s, u"Importe Bruto"_s, 14, 4, 2196),
                cell(u"coreieps"_s, u"IEPS"_s, 12, 5, 1535),
                cell(u"coreiva"_s, u"IVA"_s, 14, 6, 1561),
                cell(u"coreajufolio"_s, u"Ajuste"_s, 6, 7, 1085),
                cell(u"coreimpa"_s, u"Imp. ajuste"_s, 14, 8, 1588),
                cell(u"coreimpaiva"_s, u"Ajuste IVA"_s, 14, 9, 1720),
                cell(u"coreredondeo"_s, u"Redondeo"_s, 4, 10, 1508),
                cell(u"coreimpbon"_s, u"Imp/Bon."_s, 12, 11, 1667),
                cell(u"coreivabon"_s, u"Iva/Bon."_s, 12, 12, 1429),
                cell(u"coreimtot"_s, u"Importe Neto"_s, 14, 0, 2037, CellEdit::Never),
                cell(u"coreflujo"_s, u"Pago"_s, 2, 13, 953),
                cell(u"coreiden"_s, u"Tipo"_s, 1, 14, 847),
                cell(u"corestat"_s, u"Estatus"_s, 1, 15, 1085),
                cell(u"corenuche"_s, u"No. Cheque"_s, 10, 16, 1693),
                cell(u"corenubco"_s, u"No. Banco"_s, 4, 17, 1535),
                cell(u"corenucta"_s, u"No. Cta."_s, 18, 18, 1852),
                cell(u"coreimche"_s, u"Importe Cheq."_s, 14, 19, 1931),
                cell(u"corefpago"_s, u"F/Pago"_s, 10, 20, 1640),
                cell(u"corepaga"_s, u"Se Paga?"_s, 1, 21, 1561),
                cell(u"coretipo"_s, u"Pago en"_s, 1, 22, 1376),
                cell(u"corefolio"_s, u"Folio"_s, 4, 23, 953),
                GridColumnDecl{.column = u"corebanco"_s, .caption = u"Banco"_s, .length = 2, .edit = CellEdit::Always,
                               .kind = CellKind::List,
                               .field = 24, .list = u"bancos"_s, .width = 1500},
                cell(u"corevennafin"_s, u"Ven-Nafin"_s, 10, 25, 1640),
                cell(u"corepublicado"_s, u"Publicación"_s, 10, 26, 1879),
                cell(u"coredescontado"_s, u"Descontado"_s, 10, 27, 1931),
                cell(u"corefpagobco"_s, u"P/Banco"_s, 10, 28, 1402),
                cell(u"corefacto"_s, u"ND"_s, 1, 29, 661),
                cell(u"coreselec"_s, u"Id.Pub."_s, 1, 30, 1244),
                cell(u"corerecurso"_s, u"Recurso"_s, 1, 31, 1500),
                cell(u"coresolicitud"_s, u"Solicitud"_s, 6, 32, 1500),
                hidden(u"corectaque"_s, 4, 1000),
                hidden(u"corepapel"_s, 1, 1000),
                hidden(u"cvenoautoriza"_s, 2, 1000),
                hidden(u"concepnoauto"_s, 1, 1000),
                hidden(u"coreidnafin"_s, 15, 1000),
                hidden(u"coreuser"_s, 20, 1000),
                hidden(u"corecegap"_s, 6, 1000),
                hidden(u"coreuserip"_s, 15, 1000),
                hidden(u"coreprefcegap"_s, 6, 1000),
                hidden(u"corecegappaga"_s, 6, 1000),
            }, {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 16, 17, 19, 23, 30, 31, 32}, CellAid::Calculator),
                {1, 2, 20, 25, 26, 27, 28}, CellAid::Calendar),
            .cursorNames = {
                {CursorRole::Lock, u"T00142"_s},      {CursorRole::Read, u"T00143"_s},
                {CursorRole::GridLoad, u"T001415"_s}, {CursorRole::Insert, u"T001416"_s},
                {CursorRole::Update, u"T001417"_s},   {CursorRole::Delete, u"T001418"_s},
            },
            .keyOrder = {u"anio"_s, u"emprempr"_s, u"emprsuc"_s, u"provcls"_s, u"provnum"_s, u"periodo"_s,
                         u"corenume"_s},
            .widget = u"ctrS22gs"_s,
            .fetchSize = 17,
            .lastField = 32,
            .leaveWritesRow = false,
            .reloadChangedRow = true,
            .blankEmptyTexts = true,
        }},
        .lists = {{.name = u"bancos"_s, .table = u"ZEP.BANFA"_s, .key = u"numbco"_s, .caption = u"nombco"_s,
                   .cursor = u"DC14349"_s}},
        .left = 45,
        .top = 375,
        .width = 21030,
        .height = 9135,
        .helpTopic = u"328007"_s,
        .dateTitle = u"Core"_s,
        .deleteButton = true,
        .nonWaitingEntry = true,
        .enterButton = u"Btn_enter"_s,
        .hooks = {.fieldCheck = checkField, .afterKeyRead = checkPeriod, .beforeWrite = beforeWrite, .afterLoad = [](TransactionScreen& s) { ShowHeaderNames(s, 50); },
                  .computeRow = computeRow, .rowEntered = finalDateByRow,
                  .cellLocked = cellLocked, .leaveWritesThisRow = keepsHeldFolio},
    };
    return decl;
}

TCORE::TCORE() : TransactionScreen(Declaration()) {}

void TCORE::Open(const QString& user)
{
    static QPointer<TCORE> open;
    qv::OpenBesideMenu(open, [&user](TCORE& screen) {
        screen.frAV21Usuari = user;
        screen.QVObjDsp();
    }, qv::WhenShown::BringToFront);
}

void RegisterContraReciboDocumentScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registry::Add(&TCORE::Declaration);
}

} // namespace payables
