/*
 * Runs the panel from which the debt ageing sheets, the totals report and the contra recibo
 * listings are started. startUp sets the defaults and calls loadLists, which fills the branch and
 * unit lists and derives the names and the from/to ranges kept in the members. chosen routes a
 * change of field to the method that adjusts the dependent fields. generate reads the keys
 * together with those members, so loadLists has to run after a change of branch or unit. Level 1
 * leads to the global sheets, on the viewer or as a file, and level 2 to the detailed listings.
 */
#include "payables/reports/debt_ageing/WCPSABANAS.h"

#include "payables/reports/ContraReciboListings.h"
#include "payables/reports/debt_ageing/DebtAgeing.h"
#include "payables/reports/debt_ageing/RCPSABANA06XLS_MOD.h"
#include "payables/reports/debt_ageing/RCPSABANACRSRNE_MOD.h"
#include "payables/reports/debt_ageing/RCPSABANA_MOD.h"
#include "payables/reports/debt_ageing/SheetFile.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

#include <QRegularExpression>

using namespace qv::report;
using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace payables {

namespace {

const QString kKind = u"cmbQVVTipo"_s;
const QString kCutoff = u"edtQVVFecha"_s;
const QString kPayment = u"cmbQVVCoreiden"_s;
const QString kBank = u"dynQVVNumbco"_s;
const QString kStatus = u"cmbQVVEstatus"_s;
const QString kFormat = u"cmbQVVFormato"_s;
const QString kLevel = u"cmbQVVNivel"_s;
const QString kCrossing = u"cmbQVVCorefacto"_s;
const QString kFrom = u"edtQVVFein"_s;
const QString kTo = u"edtQVVFefi"_s;
const QString kScope = u"cmbQVVProveedor"_s;
const QString kProvider = u"edtQVVProv1"_s;
const QString kBranch = u"cmbQVVSucursal"_s;
const QString kUnit = u"cmbQVVUnidad"_s;

// One-letter choices travel as the key of their list entry.
constexpr int key(char16_t c) { return int(c); }
QString letter(int k) { return k > 0 ? QString(QChar(char16_t(k))) : QString(); }

// startUp offers the first and last entries to the branches other than 1, so their positions in
// this list matter.
const QList<QPair<int, QString>> kAllKinds{{1, u"01 CRS universo de adeudos"_s},
                                           {2, u"02 CRS pendientes de papel"_s},
                                           {3, u"03 CRS por publicar - vencidos"_s},
                                           {4, u"04 CRS por publicar - electrónicos"_s},
                                           {5, u"05 CRS publicados - (No descontados)"_s},
                                           {6, u"06 CRS descontados - NAFIN"_s},
                                           {7, u"07 Adeudos totales con y sin contra recibo"_s}};

// Gives the bank list keyed by numbco and sorted by nombco, so the entries do not appear in key
// order.
QList<QPair<int, QString>> banks()
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"DC28Numbco"_s, u"WCPSABANAS"_s,
                                u"SELECT numbco, nombco FROM ZEP.BANFA ORDER BY nombco"_s);
    c.SetFetchSize(10);
    return payables::debt_ageing::ListEntries(c, 1, 2);
}

const QString kNotAvailable = u"Esta opción no esta disponible por el momento..."_s;

} // namespace

const ReportPanelDecl& WCPSABANAS::Declaration()
{
    static const ReportPanelDecl decl{
        .object = u"WCPSABANAS"_s,
        .caption = u"Reportes del Módulo de Cuentas por Pagar"_s,
        .dateTitle = u"CPSabanas"_s,
        .helpTopic = u"HLP_WCPSabanas.htm"_s,
        .top = 375,
        .width = 6465,
        .height = 5550,
        .fields = {
            {.widget = kKind, .label = u"FECHA DE:"_s, .kind = PanelFieldKind::List, .entries = kAllKinds},
            {.widget = kCutoff, .kind = PanelFieldKind::Date, .beside = true},
            {.widget = kPayment, .label = u"PAGO:"_s, .kind = PanelFieldKind::List,
             .entries = {{key(u'T'), u"Todo"_s}, {key(u'C'), u"Central"_s}, {key(u'L'), u"Local"_s},
                         {key(u'P'), u"Daz"_s}}},
            {.widget = kBank, .label = u"BANCO:"_s, .kind = PanelFieldKind::List},
            {.widget = kStatus, .label = u"ESTATUS:"_s, .kind = PanelFieldKind::List,
             .entries = {{key(u'C'), u"Adeudos"_s}, {key(u'P'), u"Pagos"_s}}},
            {.widget = kFormat, .label = u"FORMATO:"_s, .kind = PanelFieldKind::List,
             .entries = {{key(u'N'), u"Normal"_s}, {key(u'E'), u"Excel"_s}}, .beside = true},
            {.widget = kLevel, .label = u"NIVEL:"_s, .kind = PanelFieldKind::List,
             .entries = {{1, u"Global"_s}, {2, u"Detalle"_s}}},
            {.widget = kCrossing, .kind = PanelFieldKind::List,
             .entries = {{key(u'T'), u"Todo"_s}, {key(u'N'), u"Pendientes de cruce"_s},
                         {key(u'S'), u"Pendientes de pago"_s}},
             .beside = true},
            {.widget = kFrom, .label = u"FECHA:"_s, .kind = PanelFieldKind::Date},
            {.widget = kTo, .label = u"AL"_s, .kind = PanelFieldKind::Date, .beside = true},
            {.widget = kScope, .label = u"PROVEEDOR:"_s, .kind = PanelFieldKind::List,
             .entries = {{1, u"Todos los proveedores"_s}, {2, u"Un solo proveedor"_s}}},
            {.widget = kProvider, .kind = PanelFieldKind::Text, .digits = 6, .beside = true},
            {.widget = kBranch, .label = u"SUCURSAL:"_s, .kind = PanelFieldKind::List},
            {.widget = kUnit, .label = u"UNIDAD OPERATIVA:"_s, .kind = PanelFieldKind::List},
        },
    };
    return decl;
}

// The kind is padded to two digits: kind 6, branch 3 and unit 2 on 16 December 2026 give
// "Sabana06_S3_U2_161226.XLS".
QString WCPSABANAS::FileName(short kind, short branch, short unit, const qv::Date& day)
{
    return u"Sabana%1_S%2_U%3_%4.XLS"_s.arg(kind, 2, 10, QChar(u'0'))
        .arg(branch)
        .arg(unit)
        .arg(qvdtfun_mod::FormatDate(day, u"ddmmyy"_s));
}

// Finds the ZEP.PERIODOS row that holds the day in one of its seven date columns and returns the
// fefi of that row. The row must also carry the day's own year in anio. When no row matches, the
// day itself comes back without its time, so the caller still has a usable cut-off.
qv::Date WCPSABANAS::WeekFriday(const qv::Date& day)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00284"_s, u"WCPSABANAS"_s,
                                u"SELECT anio, periodo, fefi FROM ZEP.PERIODOS WHERE anio = ? AND (fein = ? OR "
                                "fema = ? OR femi = ? OR feju = ? OR fefi = ? OR fesa = ? OR fedo = ?) "
                                "ORDER BY anio, periodo"_s);
    c.SetFetchSize(10);
    const qv::Date d = day.datePart();
    c.SetShort(1, short(d.year()));
    // Parameter 1 is the year; parameters 2 to 8 put the same day against each of the seven date
    // columns.
    for (int i = 2; i <= 8; ++i)
        c.SetDate(i, d);
    qv::Date friday = d;
    // Should several rows match, the last one in anio, periodo order decides.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        friday = qvdtfun_mod::IsoToDate(c.GetDate(3));
    c.SetClosable();
    return friday;
}

WCPSABANAS::WCPSABANAS()
    : ReportPanel(
          Declaration(), [this](ReportPanel&) { return generate(); }, [this](ReportPanel&) { startUp(); },
          [this](ReportPanel&, const QString& widget) { chosen(widget); })
{
}

void WCPSABANAS::startUp()
{
    // loadLists clears the unit name just when a branch is chosen, so both names are emptied here
    // to drop those of an earlier start.
    branchName_.clear();
    unitName_.clear();
    SetEntries(kBank, banks());
    // Branch 1 can choose among all seven kinds; the others see kinds 01 and 07.
    SetEntries(kKind, branch == 1 ? kAllKinds : QList<QPair<int, QString>>{kAllKinds.first(), kAllKinds.last()});
    SetKey(kKind, 1);
    SetKey(kScope, 1);
    SetKey(kLevel, 1);
    SetKey(kBank, 99);
    SetKey(kStatus, key(u'C'));
    SetKey(kFormat, key(u'N'));
    SetKey(kPayment, key(u'T'));
    // Branch 1 starts with key 0, all branches, while another branch starts on itself.
    SetKey(kBranch, branch == 1 ? 0 : branch);
    SetKey(kUnit, 0);
    SetDate(kCutoff, WeekFriday(qv::Date::Today()));
    // These fields start closed to match the defaults above, level 1 and kind 1. levelChanged,
    // kindChanged and the scope choice later open the dates, scope, format and provider.
    for (const QString& w : {kFrom, kTo, kProvider, kBank, kStatus, kFormat, kScope})
        EnableField(w, false);
    // Comes last because loadLists reads the branch and unit keys set above to work out the
    // ranges.
    loadLists();
}

// Rebuilds both lists and the ranges that generate passes to the reports. The order matters: the
// branch must be settled before its units are read, and the unit range follows from the unit key.
void WCPSABANAS::loadLists()
{
    QList<QPair<int, QString>> branches{{0, u"= = TODAS LAS SUCURSALES = ="_s}};
    Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00282"_s, u"WCPSABANAS"_s,
                                u"SELECT SucCve, SucDesc FROM ZEP.BCSUCURSALES ORDER BY SucCve"_s);
    b.SetFetchSize(10);
    for (int st = b.FetchFirst(); st == 0; st = b.FetchNext()) {
        branches.append({b.GetShort(1), b.GetText(2)});
        // Keeps the name of the work area's branch, whichever branch is picked in the list.
        if (b.GetShort(1) == branch)
            branchName_ = b.GetText(2);
    }
    b.SetClosable();
    SetEntries(kBranch, branches);
    // A branch other than 1 is tied to its own data: the field is closed and its key set again
    // after the entries were replaced.
    if (branch != 1) {
        EnableField(kBranch, false);
        SetKey(kBranch, branch);
    }
    const short chosenBranch = short(Key(kBranch));
    // One chosen branch gives a range of that branch alone, so 3 becomes 3 to 3. Key 0 becomes 1
    // to 99 and also widens the units to 1 to 9, because no unit can be singled out across all
    // branches.
    if (chosenBranch != 0) {
        branchFrom_ = branchTo_ = chosenBranch;
    } else {
        branchFrom_ = 1;
        branchTo_ = 99;
        unitFrom_ = 1;
        unitTo_ = 9;
    }
    QList<QPair<int, QString>> units{{0, u"= = TODAS LAS UNIDADES = ="_s}};
    // With all branches chosen the unit list holds just its "all" entry.
    if (chosenBranch > 0) {
        // The unit name is that of the work-area unit in the branch listed,
        // and nothing when the branch has no such unit.
        unitName_.clear();
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00283"_s, u"WCPSABANAS"_s,
                                    u"SELECT UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? "
                                    "ORDER BY SucCve, UopCve"_s);
        u.SetFetchSize(10);
        u.SetShort(1, chosenBranch);
        for (int st = u.FetchFirst(); st == 0; st = u.FetchNext()) {
            units.append({u.GetShort(1), u.GetText(2)});
            if (u.GetShort(1) == unit)
                unitName_ = u.GetText(2);
        }
        u.SetClosable();
        const short chosenUnit = short(Key(kUnit));
        // Key 0 opens the range to 1 to 9, while unit 4 gives 4 to 4.
        unitFrom_ = chosenUnit == 0 ? 1 : chosenUnit;
        unitTo_ = chosenUnit == 0 ? 9 : chosenUnit;
    }
    SetEntries(kUnit, units);
}

void WCPSABANAS::chosen(const QString& widget)
{
    // A new unit also goes through loadLists, since that is where unitFrom_ and unitTo_ are set.
    if (widget == kBranch || widget == kUnit)
        loadLists();
    else if (widget == kLevel)
        levelChanged();
    else if (widget == kKind)
        kindChanged();
    else if (widget == kScope) {
        // Going back to all suppliers resets the number to 0, so an earlier one does not stay in
        // the closed field.
        if (Key(kScope) == 1)
            SetTextValue(kProvider, u"0"_s);
        EnableField(kProvider, Key(kScope) == 2);
    }
}

// Switches between the two ways of dating a report: the global level works with one cut-off date,
// the detail level with a from/to range. The dates of the level being left are emptied, and
// returning to global also restores the week's cut-off and the scope of all suppliers.
void WCPSABANAS::levelChanged()
{
    const bool global = Key(kLevel) == 1;
    if (global) {
        SetDate(kFrom, {});
        SetDate(kTo, {});
        SetTextValue(kProvider, u"0"_s);
        SetKey(kScope, 1);
        SetDate(kCutoff, WeekFriday(qv::Date::Today()));
    } else {
        SetDate(kCutoff, {});
    }
    for (const QString& w : {kFrom, kTo, kScope})
        EnableField(w, !global);
    // The number field is closed at either level; choosing a single supplier in the scope list
    // opens it.
    EnableField(kProvider, false);
    EnableField(kCutoff, global);
}

void WCPSABANAS::kindChanged()
{
    const int kind = Key(kKind);
    // Kinds 6 and 7 are the ones with a spreadsheet form. For the rest the format goes back to
    // Normal, because an Excel choice left over from before would make generate produce nothing.
    const bool file = kind == 6 || kind == 7;
    EnableField(kFormat, file);
    if (!file)
        SetKey(kFormat, key(u'N'));
}

// Returns false on all paths, also after a report was produced, so the result does not tell
// whether there was output.
bool WCPSABANAS::generate()
{
    const short kind = short(Key(kKind));
    const QString payment = letter(Key(kPayment));
    const short bank = short(Key(kBank));
    if (Key(kLevel) == 2) {
        // Kind 7 exists as a global report alone, so at detail level the user gets a message
        // instead.
        if (kind == 7) {
            qv::ShowMessage(kNotAvailable, qv::MsgButtons::Ok, qv::MsgIcon::Information);
            return false;
        }
        if (kind < 1 || kind > 6)
            return false;
        // Characters other than digits and hyphens are dropped before the first six are converted,
        // so "12.345" becomes 12345. Text that is then empty or not a number gives 0.
        QString digits = TextValue(kProvider);
        digits.remove(QRegularExpression(u"[^0-9-]"_s));
        payables::reports::RunContraReciboListing(
            kind, {.payment = payment, .status = letter(Key(kStatus)), .branchName = branchName_,
                   .unitName = unitName_, .branchFrom = branchFrom_, .branchTo = branchTo_, .unitFrom = unitFrom_,
                   .unitTo = unitTo_, .bank = bank, .dateFrom = DateValue(kFrom), .dateTo = DateValue(kTo),
                   .providerScope = short(Key(kScope)), .providerNumber = digits.left(6).toInt(),
                   .crossing = letter(Key(kCrossing))});
        return false;
    }
    if (Key(kLevel) != 1 || kind < 1 || kind > 7)
        return false;
    const payables::debt_ageing::SheetArgs sheet{.kind = kind, .cutoff = DateValue(kCutoff), .payment = payment,
                                                 .status = letter(Key(kStatus)), .branchName = branchName_,
                                                 .unitName = unitName_, .branchFrom = branchFrom_,
                                                 .branchTo = branchTo_, .unitFrom = unitFrom_, .unitTo = unitTo_,
                                                 .bank = bank};
    // Kind 7 takes the same cut-off, names and ranges as the sheets but has no use for kind,
    // payment, status or bank.
    const payables::debt_ageing::TotalsArgs totals{.cutoff = sheet.cutoff, .branchName = branchName_,
                                                   .unitName = unitName_, .branchFrom = branchFrom_,
                                                   .branchTo = branchTo_, .unitFrom = unitFrom_, .unitTo = unitTo_};
    const int format = Key(kFormat);
    if (format == key(u'N')) {
        if (kind == 7)
            RCPSABANACRSRNE_MOD::Execute(totals);
        else
            RCPSABANA_MOD::Execute(sheet);
        return false;
    }
    if (format != key(u'E') || (kind != 6 && kind != 7))
        return false;   // nothing is produced
    // The file name carries the work area's branch and unit and today's date, while the content
    // follows the chosen ranges and cut-off. Files made on one day for different choices of the
    // same kind therefore share a name.
    debt_ageing::SaveAndOpen(FileName(kind, branch, unit, qv::Date::Today()), this, [&](const QString& path) {
        return kind == 6 ? RCPSABANA06XLS_MOD::Execute(sheet, path) : RCPSABANACRSRNEXLS_MOD::Execute(totals, path);
    });
    return false;
}

} // namespace payables
