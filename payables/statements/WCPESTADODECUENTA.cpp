/*
 * Runs the statement panel for one work area: its own branch or, where there is one, a
 * consolidation. Consolidations appear in the branch list under keys of their own, 71 to 82 and
 * 90, and RangesFor turns such a key back into the two real branch and unit ranges the reports
 * filter by. startUp sets the keys and fills the lists, chosen refills them when the branch
 * changes, and enter checks the dates, works out ranges_ and starts the listing or the
 * spreadsheet. Consolidation, RangesFor and fillUnits must agree on the keys.
 */
#include "payables/statements/WCPESTADODECUENTA.h"

#include "common/lookups/BranchUnitNames.h"
#include "payables/reports/debt_ageing/SheetFile.h"
#include "payables/statements/PCPDLTCRS_MOD.h"
#include "payables/statements/RCPEDOCUENTAXLS_MOD.h"
#include "payables/statements/StatementPanels.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <array>

using namespace qv::report;
using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace payables {

namespace {
const QString kStart = u"edtQVVFein"_s;
const QString kEnd = u"edtQVVFefi"_s;
const QString kPayment = u"cmbQVVPago"_s;
const QString kProvider = u"cmbQVVProveedor"_s;
const QString kKey = u"edtQVVProv1"_s;
const QString kStatus = u"cmbQVVEstatus"_s;
const QString kFormat = u"cmbQVVFormato"_s;
const QString kBranch = u"cmbQVVSucursal"_s;
const QString kUnit = u"cmbQVVUnidad"_s;

// List keys: the payment types "T", "C", "L", "P"; the status "T", "C", "P";
// the output "SCR", "XLS".
enum { PayAll = 1 };
enum { StatusAll = 1, StatusPaid = 3 };
enum { Screen = 1, Sheet = 2 };

const QString kCentralUnits = u"CONSOLIDADO S.1(U.1) + S.1(U.41 - U.52)"_s;

// Indexed by branch minus 41, so the order is fixed: the first name belongs to branch 41 and the
// twelfth to branch 52. A change in their number also means changing the bounds in Consolidation
// and RangesFor.
const std::array<const char*, 12> kRegions{
    "VELMORA CONSOLIDADO REGIONAL NOROESTE",      "VELMORA CONSOLIDADO REGIONAL NORTE",
    "VELMORA CONSOLIDADO REGIONAL CENTRO-NORTE",  "VELMORA CONSOLIDADO REGIONAL GOLFO",
    "VELMORA CONSOLIDADO REGIONAL OCCIDENTE",     "VELMORA CONSOLIDAD REGIONALO CENTRO",
    "VELMORA CONSOLIDADO REGIONAL OAXACA",        "VELMORA CONSOLIDADO REGIONAL METROPOLITANA",
    "VELMORA CONSOLIDADO REGIONAL PENINSULAR",    "VELMORA CONSOLIDADO REGIONAL SURESTE",
    "VELMORA CONSOLIDADO REGIONAL PACIFICO SUR",  "VELMORA CONSOLIDADO REGIONAL PUEBLA"};
} // namespace

const ReportPanelDecl& WCPESTADODECUENTA::Declaration()
{
    static const ReportPanelDecl decl{
        .object = u"WCPESTADODECUENTA"_s,
        .caption = u"Estado de cuenta"_s,
        .dateTitle = u"CPEstadoDeCuenta"_s,
        .helpTopic = u"HLP_WCPEstadoDeCuenta.htm"_s,
        .top = 375,
        .width = 5370,
        .height = 6810,
        .fields = {
            {.widget = kStart, .label = u"Fecha Inicial:"_s, .kind = PanelFieldKind::Date, .leaveHook = true},
            {.widget = kEnd, .label = u"Fecha Final:"_s, .kind = PanelFieldKind::Date, .leaveHook = true},
            {.widget = kPayment, .label = u"Tipo de pago:"_s, .kind = PanelFieldKind::List,
             .entries = {{1, u"Todos"_s}, {2, u"Central"_s}, {3, u"Local"_s}, {4, u"DAZ"_s}}},
            {.widget = kProvider, .label = u"Proveedor:"_s, .kind = PanelFieldKind::List,
             .entries = {{1, u"Todos"_s}, {2, u"Solamente uno"_s}}},
            {.widget = kKey, .label = u"Clave:"_s, .kind = PanelFieldKind::Number, .digits = 6,
             .picture = u"###0;-##0"_s},
            {.widget = kStatus, .label = u"Estatus:"_s, .kind = PanelFieldKind::List,
             .entries = {{1, u"Todos"_s}, {2, u"Adeudos"_s}, {3, u"Pagos"_s}}},
            {.widget = kFormat, .label = u"Reporte:"_s, .kind = PanelFieldKind::List,
             .entries = {{Screen, u"Pantalla"_s}, {Sheet, u"Excel"_s}}},
            {.widget = kBranch, .label = u"SUCURSAL:"_s, .kind = PanelFieldKind::List},
            {.widget = kUnit, .label = u"UNIDAD OPERATIVA:"_s, .kind = PanelFieldKind::List},
        },
    };
    return decl;
}

QString WCPESTADODECUENTA::FileName(short branch, short unit, const qv::Date& day)
{
    return u"D_ESTADO_DE_CUENTA_S%1_U%2_%3.XLS"_s.arg(branch).arg(unit).arg(
        qvdtfun_mod::FormatDate(day, u"ddmmyy"_s));
}

QPair<int, QString> WCPESTADODECUENTA::Consolidation(short branch, short unit)
{
    // Work areas with another unit have no consolidation. With unit 1, branch 1 gives key 90, and
    // branch 43 gives 43 + 30 = 73 with the third region name. Branch 43 with unit 2, or branch
    // 20, gives key 0, which fillBranches takes as nothing to add.
    if (unit != 1)
        return {0, {}};
    if (branch == 1)
        return {90, u"VELMORA OF.C. CD. DE MÉXICO CONSOLIDADO"_s};
    if (branch >= 41 && branch <= 52)
        return {branch + 30, QString::fromUtf8(kRegions[std::size_t(branch - 41)])};
    return {0, {}};
}

WCPESTADODECUENTA::Ranges WCPESTADODECUENTA::RangesFor(short b, short u, const Ranges& before)
{
    // A key outside the three groups, such as 60, keeps the ranges passed in.
    Ranges r = before;
    if (b >= 1 && b <= 52) {
        // A plain branch fills both ranges alike: branch 3, unit 2 gives branches 3 to 3 and units
        // 2 to 2, twice.
        r = {b, b, u, u, b, b, u, u};
    } else if (b >= 71 && b <= 82) {
        // Undoes the + 30 of Consolidation: 73 becomes branch 43, with units 1 to 5 whatever unit
        // was chosen.
        const short region = short(b - 30);
        r = {region, region, 1, 5, region, region, 1, 5};
    } else if (b == 90) {
        // Here the two ranges differ: unit 1 of branch 1, then units 1 to 5 of branches 41 to 52.
        // A single range from 1 to 52 would also take in the branches between.
        r = {1, 1, 1, 1, 41, 52, 1, 5};
    }
    return r;
}

WCPESTADODECUENTA::WCPESTADODECUENTA(short report)
    : ReportPanel(
          Declaration(), [this](ReportPanel&) { return enter(); }, [this](ReportPanel&) { startUp(); },
          [this](ReportPanel&, const QString& widget) { chosen(widget); }),
      report_(report)
{
}

// The branch key is set before the lists are filled because fillUnits reads it back to know whose
// units to load.
void WCPESTADODECUENTA::startUp()
{
    startAccepted_ = false;
    // Cleared because RangesFor can return the ranges it was given, and enter gives it these.
    ranges_ = {};
    SetKey(kPayment, PayAll);
    EnableField(kPayment, false);
    SetKey(kStatus, report_ == 99 ? StatusPaid : StatusAll);
    EnableField(kStatus, false);
    SetKey(kProvider, 1);
    SetKey(kFormat, Screen);
    // Each report number locks the output at the one enter accepts for it: 98 stays on Screen, 99
    // is moved to Sheet.
    if (report_ == 98) {
        setCaption(u"Cancelación de contra recibos"_s);
        EnableField(kFormat, false);
        EnableField(kProvider, false);
    } else if (report_ == 99) {
        setCaption(u"Estado de cuenta por proveedor"_s);
        SetKey(kFormat, Sheet);
        EnableField(kFormat, false);
    }
    providerChoice();
    SetKey(kBranch, branch);
    fillBranches();
    SetKey(kUnit, unit);
    fillUnits();
}

void WCPESTADODECUENTA::fillBranches()
{
    QList<QPair<int, QString>> entries;
    // The entries follow the work area, not the present choice, so there are at most two: the
    // branch itself, left out if its name is not found, and its consolidation.
    if (const auto name = qv::lookups::ReadBranchName(branch, qv::lookups::NameSource::Catalog,
                                                      {u"W00703"_s, u"WCPESTADODECUENTA"_s}))
        entries.append({branch, *name});
    const QPair<int, QString> consolidated = Consolidation(branch, unit);
    if (consolidated.first)
        entries.append(consolidated);
    SetEntries(kBranch, entries);
}

void WCPESTADODECUENTA::fillUnits()
{
    const short chosenBranch = short(Key(kBranch));
    // Key 90 spans several branches, so there is no one branch whose units could be loaded. A
    // single entry with key 0 describes them, and RangesFor ignores the unit for this key.
    if (chosenBranch == 90) {
        SetEntries(kUnit, {{0, kCentralUnits}});
        SetKey(kUnit, 0);
        return;
    }
    SetEntries(kUnit, statements::UnitsOf(chosenBranch, u"W00704"_s, u"WCPESTADODECUENTA"_s));
}

void WCPESTADODECUENTA::providerChoice() { statements::ApplyProviderChoice(*this, kProvider, kKey); }

void WCPESTADODECUENTA::chosen(const QString& widget)
{
    if (widget == kProvider)
        providerChoice();
    else if (widget == kBranch) {
        fillBranches();
        fillUnits();
    } else if (widget == kStart || widget == kEnd)
        statements::CheckLeftDate(*this, widget, kStart, kEnd, startAccepted_);
}

// Returns false on every path, also after a report has run. Either date missing ends it before any
// output starts.
bool WCPESTADODECUENTA::enter()
{
    const bool one = Key(kProvider) == 2;
    providerChoice();
    const std::int32_t providerFrom = one ? Whole(kKey) : 0;
    // Every provider: the whole range of provider numbers.
    const std::int32_t providerTo = one ? Whole(kKey) : 999999;
    // Worked out here and not when a field changes, so the ranges follow the keys as they stand on
    // Enter.
    ranges_ = RangesFor(short(Key(kBranch)), short(Key(kUnit)), ranges_);
    const qv::Date start = DateValue(kStart), end = DateValue(kEnd);
    if (start.isEmptyDay() || end.isEmptyDay()) {
        qv::ShowMessage(statements::kNoDateText, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return false;
    }
    const int format = Key(kFormat);
    // The listing is given the first range. For a plain branch or a region the second one is
    // identical.
    if (report_ == 98 && format == Screen) {
        PCPDLTCRS_MOD::Execute({.report = 98,
                                .reportDate = qv::Date::Today(),
                                .providerFrom = providerFrom,
                                .providerTo = providerTo,
                                .branchFrom = ranges_.branch1From,
                                .branchTo = ranges_.branch1To,
                                .unitFrom = ranges_.unit1From,
                                .unitTo = ranges_.unit1To,
                                .title = u"REPORTE DE CONTRA RECIBOS CANCELADOS"_s,
                                .start = start,
                                .end = end,
                                .payment = u"T"_s});
    } else if (report_ == 99 && format == Sheet) {
        // Both ranges go to the sheet; with the central key, branches 41 to 52 are found in the
        // second one alone.
        const payables::statements::SheetArgs args{
            .providerFrom = providerFrom, .providerTo = providerTo,
            .branch1From = ranges_.branch1From, .branch1To = ranges_.branch1To,
            .branch2From = ranges_.branch2From, .branch2To = ranges_.branch2To,
            .unit1From = ranges_.unit1From, .unit1To = ranges_.unit1To,
            .unit2From = ranges_.unit2From, .unit2To = ranges_.unit2To,
            .start = start, .end = end};
        // The arguments are captured by reference, so the callback is valid only until enter
        // returns. The file is named after the work area even when a consolidation was chosen.
        debt_ageing::SaveAndOpen(FileName(branch, unit, qv::Date::Today()), this,
                                 [&](const QString& path) { return RCPEDOCUENTAXLS_MOD::Execute(args, path); });
    }
    return false;
}

} // namespace payables
