/*
 * Collects a date range, concept, format, branch and unit on a panel and turns them into one
 * AdjustmentsRequest, which goes to the viewer report or to the spreadsheet writer. Start-up loads
 * the lists from the database and presets the user's own branch and unit; leaving the branch field
 * reloads the units. Enter rebuilds the request from the fields, checks the dates and keeps a copy
 * in last_ before the report runs. It answers false on every path, including after a report.
 */
#include "payables/validation_reports/WCPAJUSTEREPORTE.h"

#include "payables/reports/debt_ageing/SheetFile.h"
#include "payables/validation_reports/PAJUSTESOCXLS_MOD.h"
#include "payables/validation_reports/PAJUSTESOC_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using namespace qv::report;
using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace payables {

namespace {
const QString kStart = u"edtQVVFein"_s;
const QString kEnd = u"edtQVVFefi"_s;
const QString kConcept = u"cmbQVVConceptoinicial"_s;
const QString kFormat = u"cmbQVVFormato"_s;
const QString kBranch = u"cmbQVVSucursal"_s;
const QString kUnit = u"cmbQVVUnidad"_s;
enum { Normal = 1, Excel = 2 };

const QString kNoDates =
    u"ERROR: Para poder continuar debe capturar la información que se solicita en pantalla..."_s;
const QString kDateOrder = u"ERROR: La fecha inicial debe ser menor a la fecha final..."_s;

// Head office shows the first 20 characters; another branch shows what follows the 21st, so a
// trimmed description of 30 characters gives characters 22 to 30, and one of 21 or fewer gives an
// empty caption.
QString BranchCaption(short branch, const QString& description)
{
    const QString d = description.trimmed();
    return branch == 1 ? d.left(20) : d.mid(21, 60).trimmed();
}
} // namespace

const ReportPanelDecl& WCPAJUSTEREPORTE::Declaration()
{
    // Built once and shared by every panel of this class. The concept, branch and unit entries
    // here are placeholders that startUp() replaces.
    static const ReportPanelDecl decl{
        .object = u"WCPAJUSTEREPORTE"_s,
        .caption = u"Reporte de ajustes aplicados en Oficina Central"_s,
        .dateTitle = u"CPAjusteReporte"_s,
        .helpTopic = u"HLP_WCPAjusteReporte.htm"_s,
        .top = 375,
        .width = 8370,
        .height = 3090,
        .fields = {
            {.widget = kStart, .label = u"Fecha:"_s, .kind = PanelFieldKind::Date},
            {.widget = kEnd, .label = u"al"_s, .kind = PanelFieldKind::Date, .beside = true},
            {.widget = kConcept, .label = u"Concepto:"_s, .kind = PanelFieldKind::List,
             .entries = {{0, u"TODO"_s}}},
            {.widget = kFormat, .label = u"Formato:"_s, .kind = PanelFieldKind::List,
             .entries = {{Normal, u"Normal"_s}, {Excel, u"Excel"_s}}},
            {.widget = kBranch, .label = u"Sucursal:"_s, .kind = PanelFieldKind::List,
             .entries = {{0, u"= = Seleccione una opción = ="_s}}, .leaveHook = true},
            {.widget = kUnit, .label = u"Unidad:"_s, .kind = PanelFieldKind::List,
             .entries = {{0, u"= = Seleccionar una opción = ="_s}}, .beside = true},
        },
    };
    return decl;
}

QString WCPAJUSTEREPORTE::FileName(short branch, short unit, const qv::Date& day)
{
    return u"Ajuste_OC_S%1_U%2_%3.XLS"_s.arg(branch).arg(unit).arg(qvdtfun_mod::FormatDate(day, u"ddmmyy"_s));
}

// The base class receives the three callbacks before runSwitch_, today_ and last_ are constructed,
// so it may store them but must not call them from its own constructor.
WCPAJUSTEREPORTE::WCPAJUSTEREPORTE(short runSwitch)
    : ReportPanel(
          Declaration(), [this](ReportPanel&) { return enter(); }, [this](ReportPanel&) { startUp(); },
          [this](ReportPanel&, const QString& widget) { chosen(widget); }),
      runSwitch_(runSwitch)
{
}

void WCPAJUSTEREPORTE::startUp()
{
    // Two days are kept apart: today_, from this machine, goes into the spreadsheet's name, while
    // the server's day fills both date fields. Without an answer from the server the fields take
    // today_.
    today_ = qv::Date::Today();
    last_ = {};
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    const qv::Date server = now.isEmpty() ? today_ : qvdtfun_mod::IsoToDate(now).datePart();
    SetDate(kStart, server);
    SetDate(kEnd, server);
    SetKey(kFormat, Normal);

    QList<QPair<int, QString>> concepts{{0, u"Todos los ajustes..."_s}};
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00665"_s, u"WCPAJUSTEREPORTE"_s,
                                u"SELECT connumero, condescripcion FROM ZEP.CPCONCEPTOS WHERE conceptoid = 1 "
                                "ORDER BY conceptoid, connumero"_s);
    c.SetFetchSize(10);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        concepts.append({c.GetShort(1), c.GetText(2)});
    c.SetClosable();
    SetEntries(kConcept, concepts);
    SetKey(kConcept, 0);

    // Head office: every branch or all of them; another branch: its own.
    QList<QPair<int, QString>> branches;
    if (branch == 1)
        branches.append({0, u"Todas las Sucursales..."_s});
    if (branch >= 1) {
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00662"_s, u"WCPAJUSTEREPORTE"_s,
                                    u"SELECT SucCve, SucDesc FROM ZEP.BCSUCURSALES WHERE SucCve >= ? AND SucCve <= ? "
                                    "AND SucDesc <> ' ' ORDER BY SucCve"_s);
        b.SetFetchSize(10);
        // One statement serves both cases: head office binds 1 to 32767, the largest short, while
        // branch 3 binds 3 and 3.
        b.SetShort(1, branch == 1 ? short(1) : branch);
        b.SetShort(2, branch == 1 ? short(32767) : branch);
        for (int st = b.FetchFirst(); st == 0; st = b.FetchNext())
            branches.append({b.GetShort(1), BranchCaption(b.GetShort(1), b.GetText(2))});
        b.SetClosable();
    }
    SetEntries(kBranch, branches);
    // The order matters: units() reads the branch key, and the user's unit is selected once its
    // entries are in the list.
    SetKey(kBranch, branch);
    units();
    SetKey(kUnit, unit);
}

void WCPAJUSTEREPORTE::units()
{
    const short chosenBranch = short(Key(kBranch));
    QList<QPair<int, QString>> entries;
    if (chosenBranch == 0) {
        entries.append({0, u"Todas las Unidades Operativas..."_s});
    } else {
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00664"_s, u"WCPAJUSTEREPORTE"_s,
                                    u"SELECT UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve <= 5 "
                                    "ORDER BY SucCve, UopCve"_s);
        u.SetFetchSize(10);
        u.SetShort(1, chosenBranch);
        for (int st = u.FetchFirst(); st == 0; st = u.FetchNext())
            entries.append({u.GetShort(1), u.GetText(2)});
        u.SetClosable();
    }
    // The unit is read before its list is replaced and then asked for again, so the number chosen
    // under one branch carries over to the next.
    const int kept = Key(kUnit);
    SetEntries(kUnit, entries);
    SetKey(kUnit, chosenBranch == 0 ? 0 : kept);
}

void WCPAJUSTEREPORTE::chosen(const QString& widget)
{
    if (widget == kBranch)
        units();
}

bool WCPAJUSTEREPORTE::enter()
{
    payments::AdjustmentsRequest r;
    const short chosenBranch = short(Key(kBranch));
    // Key 0 means all, and the ranges then stay as AdjustmentsRequest initialises them. A chosen
    // branch narrows both to one value: branch 3 with unit 2 gives 3 to 3 and 2 to 2.
    if (chosenBranch != 0) {
        r.SucIni = r.SucFin = chosenBranch;
        r.UopIni = r.UopFin = short(Key(kUnit));
    }
    const short chosenConcept = short(Key(kConcept));
    if (chosenConcept != 0) {
        r.ConIni = r.ConFin = chosenConcept;
    } else {
        // Every concept this time; the list then shows the first one.
        SetKey(kConcept, 1);
    }
    if (runSwitch_ != 1)
        return false;
    const qv::Date start = DateValue(kStart), end = DateValue(kEnd);
    if (start.isEmptyDay() || end.isEmptyDay()) {
        qv::ShowMessage(kNoDates, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return false;
    }
    // Times are dropped from the comparison, and the same day at both ends passes as a range of
    // one day.
    if (start.datePart() > end.datePart()) {
        qv::ShowMessage(kDateOrder, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return false;
    }
    r.Fein = start;
    r.Fefi = end;
    const int format = Key(kFormat);
    if (format == Normal) {
        last_ = r;
        PAJUSTESOC_MOD::Execute(r);
    } else if (format == Excel) {
        // The name takes the user's own branch and unit, not the ones chosen on the panel. It is
        // set before the copy to last_, so LastRequest() shows it too.
        r.ArchivoXls = FileName(branch, unit, today_);
        last_ = r;
        // The lambda borrows the local r, so it has to run before SaveAndOpen returns.
        debt_ageing::SaveAndOpen(r.ArchivoXls, this,
                                 [&](const QString& path) { return PAJUSTESOCXLS_MOD::Execute(r, path); });
    }
    return false;
}

} // namespace payables
