/*
 * Drives the criteria panel of two payables reports and turns the user's choices into the ranges
 * and headings the reports take. The constructor gives ReportPanel three hooks: startUp prepares
 * and locks fields for the report number, chosen reacts to a field, and enter checks the dates and
 * runs a report. Between them stands lists, which reloads the branch and unit lists and derives
 * the range and name members from the selected keys. It has to run after those keys are set and
 * before the members are read.
 */
#include "payables/statements/WCPESTADOCTAGRL.h"

#include "common/lookups/BranchUnitNames.h"
#include "payables/reports/debt_ageing/SheetFile.h"
#include "payables/statements/PCPDLTCRS_MOD.h"
#include "payables/statements/RCPEDOCUENTAXLS_MOD.h"
#include "payables/statements/RCPEDOCUENTA_MOD.h"
#include "payables/statements/StatementPanels.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using namespace qv::report;
using payables::statements::StatementArgs;
using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace payables {

namespace {
const QString kDateKind = u"cmbQVVFechade"_s;
const QString kStart = u"edtQVVFein"_s;
const QString kEnd = u"edtQVVFefi"_s;
const QString kPayment = u"cmbQVVPago"_s;
const QString kProvider = u"cmbQVVProveedor"_s;
const QString kKey = u"edtQVVProv1"_s;
const QString kBranch = u"cmbQVVSucursal"_s;
const QString kUnit = u"cmbQVVUnidad"_s;
const QString kStatus = u"cmbQVVEstatus"_s;
const QString kReport = u"cmbQVVReport"_s;

enum { Cancelled = 1, Statement = 2 };   // date kinds
enum { Normal = 1, Excel = 2 };          // report kinds
const QString kConsolidated = u"CONSOLIDADO"_s;
} // namespace

const ReportPanelDecl& WCPESTADOCTAGRL::Declaration()
{
    // Built on the first call and shared by later ones, so the constructor can pass it to the base
    // class before the panel's own members exist. The date kind, branch and unit lists have no
    // entries here because startUp and lists fill them.
    static const ReportPanelDecl decl{
        .object = u"WCPESTADOCTAGRL"_s,
        .caption = u"Estado de cuenta general"_s,
        .dateTitle = u"CPEstadoCtaGrl"_s,
        .helpTopic = u"HLP_WCPEstadoCtaGrl.htm"_s,
        .top = 375,
        .width = 4500,
        .height = 6195,
        .fields = {
            {.widget = kDateKind, .label = u"Por fecha de:"_s, .kind = PanelFieldKind::List},
            {.widget = kStart, .label = u"Inicial:"_s, .kind = PanelFieldKind::Date, .leaveHook = true},
            {.widget = kEnd, .label = u"Final:"_s, .kind = PanelFieldKind::Date, .leaveHook = true},
            {.widget = kPayment, .label = u"Tipo de pago:"_s, .kind = PanelFieldKind::List,
             .entries = {{1, u"Todos"_s}, {2, u"Central"_s}, {3, u"Local"_s}, {4, u"DAZ"_s}}},
            {.widget = kProvider, .label = u"Proveedor:"_s, .kind = PanelFieldKind::List,
             .entries = {{1, u"Todos"_s}, {2, u"Solamente uno"_s}}},
            {.widget = kKey, .label = u"Clave:"_s, .kind = PanelFieldKind::Number, .digits = 6,
             .picture = u"###0;-##0"_s},
            {.widget = kBranch, .label = u"Sucursal:"_s, .kind = PanelFieldKind::List, .leaveHook = true},
            {.widget = kUnit, .label = u"Unidad:"_s, .kind = PanelFieldKind::List, .leaveHook = true},
            {.widget = kStatus, .label = u"Estatus:"_s, .kind = PanelFieldKind::List,
             .entries = {{1, u"Adeudos"_s}}},
            {.widget = kReport, .label = u"Reporte:"_s, .kind = PanelFieldKind::List,
             .entries = {{Normal, u"Normal"_s}, {Excel, u"Excel"_s}}},
        },
    };
    return decl;
}

QString WCPESTADOCTAGRL::FileName(short branch, short unit, const qv::Date& day)
{
    return u"EDOCTA_S%1_U%2_%3.XLS"_s.arg(branch).arg(unit).arg(qvdtfun_mod::FormatDate(day, u"ddmmyy"_s));
}

QString WCPESTADOCTAGRL::BranchCaption(short branch, const QString& description)
{
    // Trimming comes first so that leading blanks cannot shift the fixed positions. mid counts
    // from 0: a 30-character description of branch 3 keeps characters 22 to 30, and one of 21
    // characters or fewer gives an empty caption.
    const QString d = description.trimmed();
    return branch == 1 ? d.left(20) : d.mid(21, 60).trimmed();
}

WCPESTADOCTAGRL::WCPESTADOCTAGRL(short report)
    : ReportPanel(
          Declaration(), [this](ReportPanel&) { return enter(); }, [this](ReportPanel&) { startUp(); },
          [this](ReportPanel&, const QString& widget) { chosen(widget); }),
      report_(report)
{
}

// Sets the branch and unit keys before calling lists, which reads them back to work out ranges and
// names. The provider key is likewise in place before providerChoice looks at it.
void WCPESTADOCTAGRL::startUp()
{
    startAccepted_ = false;
    branchName_.clear();
    unitName_.clear();
    SetKey(kStatus, 1);
    EnableField(kStatus, false);
    SetKey(kReport, Normal);
    SetKey(kProvider, 1);
    SetKey(kPayment, 1);
    EnableField(kPayment, false);
    EnableField(kDateKind, false);
    // Report 98 locks the output at Normal and the provider at all, so enter can reach no report
    // but the cancelled listing. Report 99 leaves both open.
    if (report_ == 98) {
        SetEntries(kDateKind, {{Cancelled, u"Cancelación"_s}});
        SetKey(kDateKind, Cancelled);
        setCaption(u"Cancelación de contra recibos"_s);
        EnableField(kReport, false);
        EnableField(kProvider, false);
    } else if (report_ == 99) {
        SetEntries(kDateKind, {{Statement, u"Estado de cuenta"_s}});
        SetKey(kDateKind, Statement);
        setCaption(u"Estado de cuenta"_s);
    } else {
        SetEntries(kDateKind, {});
    }
    SetKey(kBranch, branch);
    SetKey(kUnit, unit);
    lists();
    providerChoice();
}

void WCPESTADOCTAGRL::lists()
{
    QList<QPair<int, QString>> branches{{0, u"Todas las Sucursales"_s}};
    Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00162"_s, u"WCPESTADOCTAGRL"_s,
                                u"SELECT SucCve, SucDesc FROM ZEP.BCSUCURSALES ORDER BY SucCve"_s);
    b.SetFetchSize(10);
    for (int st = b.FetchFirst(); st == 0; st = b.FetchNext())
        branches.append({b.GetShort(1), BranchCaption(b.GetShort(1), b.GetText(2))});
    b.SetClosable();
    SetEntries(kBranch, branches);
    // Only head office chooses a branch or all of them.
    if (branch != 1) {
        // Set again on each pass, so the key read below is the work-area branch whatever the field
        // held before.
        SetKey(kBranch, branch);
        EnableField(kBranch, false);
    }
    const short chosenBranch = short(Key(kBranch));
    const short chosenUnit = short(Key(kUnit));
    QList<QPair<int, QString>> units{{0, u"Todas las Unidades"_s}};
    if (chosenBranch == 0) {
        branchFrom_ = 1;
        branchTo_ = 99;
        unitFrom_ = 1;
        unitTo_ = 9;
        // A name found for the whole organisation, else none (never the name
        // of a branch chosen before).
        Cursor& all = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00163"_s, u"WCPESTADOCTAGRL"_s,
                                      u"SELECT UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = 0 ORDER BY UopCve"_s);
        all.SetFetchSize(10);
        branchName_.clear();
        // Each row overwrites the name, so the one with the highest UopCve stays; without rows the
        // name remains empty.
        for (int st = all.FetchFirst(); st == 0; st = all.FetchNext())
            branchName_ = all.GetText(1);
        all.SetClosable();
        unitName_ = kConsolidated;
        // Every unit of every branch: the list shows so.
        SetKey(kUnit, 0);
    } else {
        // One branch gives a range with equal ends. Branch 3 with unit 0 becomes branches 3 to 3
        // and units 1 to 9; with unit 4 the units become 4 to 4.
        branchFrom_ = branchTo_ = chosenBranch;
        units += statements::UnitsOf(chosenBranch, u"W00164"_s, u"WCPESTADOCTAGRL"_s);
        unitFrom_ = chosenUnit == 0 ? short(1) : chosenUnit;
        unitTo_ = chosenUnit == 0 ? short(9) : chosenUnit;
        using namespace qv::lookups;
        const auto branchName =
            ReadBranchName(chosenBranch, NameSource::Catalog, {u"W00165"_s, u"WCPESTADOCTAGRL"_s});
        // A branch that is not found leaves its heading empty, whereas a unit that is not found is
        // headed CONSOLIDADO, as for all branches.
        branchName_ = branchName ? BranchCaption(chosenBranch, *branchName) : QString();
        unitName_ = ReadUnitName(chosenBranch, chosenUnit, NameSource::Catalog, {u"W00166"_s, u"WCPESTADOCTAGRL"_s})
                        .value_or(kConsolidated);
    }
    SetEntries(kUnit, units);
}

void WCPESTADOCTAGRL::providerChoice() { statements::ApplyProviderChoice(*this, kProvider, kKey); }

// A new branch or unit goes through the whole of lists, since the unit list, the ranges and the
// names all depend on it. startAccepted_ is a member so that its value lasts from one date field
// to the next.
void WCPESTADOCTAGRL::chosen(const QString& widget)
{
    if (widget == kProvider)
        providerChoice();
    else if (widget == kBranch || widget == kUnit)
        lists();
    else if (widget == kStart || widget == kEnd)
        statements::CheckLeftDate(*this, widget, kStart, kEnd, startAccepted_);
}

// Returns false on every path, whether a report ran or not. The lists are refreshed first so that
// the members copied into the arguments match the keys as they stand on Enter.
bool WCPESTADOCTAGRL::enter()
{
    providerChoice();
    lists();
    const bool one = Key(kProvider) == 2;
    // A single provider is a range with equal ends: 120 gives 120 to 120. For all, the upper end
    // is the largest number the six-digit key field can hold.
    const std::int32_t providerFrom = one ? Whole(kKey) : 0;
    const std::int32_t providerTo = one ? Whole(kKey) : 999999;
    const qv::Date start = DateValue(kStart), end = DateValue(kEnd);
    if (start.isEmptyDay() || end.isEmptyDay()) {
        qv::ShowMessage(statements::kNoDateText, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return false;
    }
    const StatementArgs args{.report = report_,
                             .reportDate = qv::Date::Today(),
                             .branchName = branchName_,
                             .unitName = unitName_,
                             .statusTitle = u"ADEUDOS"_s,
                             .programTitle = u"MERCANCIA GENERAL"_s,
                             .providerFrom = providerFrom,
                             .providerTo = providerTo,
                             .branchFrom = branchFrom_,
                             .branchTo = branchTo_,
                             .unitFrom = unitFrom_,
                             .unitTo = unitTo_,
                             .title = report_ == 98   ? u"REPORTE DE CONTRA RECIBOS CANCELADOS"_s
                                      : report_ == 99 ? u"ESTADO DE CUENTA GENERAL POR PROVEEDOR"_s
                                                      : QString(),
                             .start = start,
                             .end = end,
                             .payment = u"T"_s};
    // A pair without a test below, such as Cancelled with Excel, runs nothing.
    const int kind = Key(kDateKind), output = Key(kReport);
    if (kind == Cancelled && output == Normal) {
        PCPDLTCRS_MOD::Execute(args);
    } else if (kind == Statement && output == Normal) {
        RCPEDOCUENTA_MOD::Execute(args);
    } else if (kind == Statement && output == Excel) {
        // The sheet takes two branch and unit ranges. This panel has one, so both get the same
        // values; in WCPESTADODECUENTA they can differ.
        const statements::SheetArgs sheet{.providerFrom = providerFrom, .providerTo = providerTo,
                                          .branch1From = branchFrom_, .branch1To = branchTo_,
                                          .branch2From = branchFrom_, .branch2To = branchTo_,
                                          .unit1From = unitFrom_, .unit1To = unitTo_,
                                          .unit2From = unitFrom_, .unit2To = unitTo_,
                                          .start = start, .end = end};
        // The name comes from the work-area branch and unit, not the chosen ones: head office at
        // branch 1, unit 1 gets S1_U1 even for all branches. The lambda holds the sheet arguments
        // by reference, so it may be called only while enter is running.
        debt_ageing::SaveAndOpen(FileName(branch, unit, qv::Date::Today()), this,
                                 [&](const QString& path) { return RCPEDOCUENTAXLS_MOD::Execute(sheet, path); });
    }
    return false;
}

} // namespace payables
