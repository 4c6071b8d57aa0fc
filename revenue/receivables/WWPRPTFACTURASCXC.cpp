/*
 * Builds a monthly receivables form and turns what the user picks into one filter, f_, which is
 * handed to a printing report or a CSV report. List choices and box clicks arrive in fieldChanged,
 * go through handler and step to listChosen or boxClicked, and change f_; showValues then writes
 * f_ back to the form. The list readers are const and work from f_, the area bounds and the
 * "listed" flags, so those must be set before a list is filled. Typed fields are read again just
 * before a report runs, so the report gets the text as it stands.
 */
#include "revenue/receivables/WWPRPTFACTURASCXC.h"

#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/core/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QStyle>

namespace revenue {

using qv::data::Cursor;
namespace rx = revenue::receivables;

namespace {

// Used as the form's object name and as the owner given to every cursor declared here.
const QString Object = QStringLiteral("WWPRPTFACTURASCXC");
// These names tie the declaration to the code: listChosen, boxClicked and readEdit compare against
// them, and the List, Box and Edit lookups find widgets by them. A field added to the form needs a
// branch in one of those methods to reach the filter.
const QString kYear = QStringLiteral("edtQVVVayo");
const QString kMonth = QStringLiteral("cmbQVVVmonth");
const QString kAllSystems = QStringLiteral("chkQVVVallsistema");
const QString kSystem = QStringLiteral("cmbQVVVsistemafin");
const QString kAllBranches = QStringLiteral("chkQVVVallsuc");
const QString kBranch = QStringLiteral("cmbQVVVsuccvefin");
const QString kAllUnits = QStringLiteral("chkQVVValluo");
const QString kUnit = QStringLiteral("cmbQVVVcveuofin");
const QString kAllWarehouses = QStringLiteral("chkQVVVallalm");
const QString kWarehouse = QStringLiteral("cmbQVVValmcvefin");
const QString kAllClients = QStringLiteral("chkQVVVallcte");
const QString kClient = QStringLiteral("cmbQVVVctenomini");
const QString kAllSeries = QStringLiteral("chkQVVVallseries");
const QString kSeries = QStringLiteral("edtQVVVseriefin");
const QString kFolioFrom = QStringLiteral("edtQVVVfolioini");
const QString kFolioTo = QStringLiteral("edtQVVVfoliofin");
const QString kAllProgrammes = QStringLiteral("chkQVVVallcanal");
const QString kProgramme = QStringLiteral("dynQVVVcanalfin");
const QString kAllTypes = QStringLiteral("chkQVVValltipdocto");
const QString kType = QStringLiteral("cmbQVVVtipodocumentofin");

// Stands alone in the unit and warehouse lists until they are read. Its key of -1 lies outside the
// ranges 0 to 99 and 0 to 9999 that the filter uses for those fields.
const qv::screens::FormEntry Choose{.key = -1, .caption = QStringLiteral("<Seleccione>")};

} // namespace

// Describes the form once for all panels of this class. Since it is static it cannot hold a panel,
// so the lists that depend on data carry a reader that finds its panel at the time of the call.
const qv::screens::FormDecl& WWPRPTFACTURASCXC::Declaration()
{
    using qv::screens::DeclaredForm;
    using qv::screens::FormEntry;
    using qv::screens::FormFieldDecl;
    using qv::screens::FormFieldKind;
    using qv::screens::TooLong;
    // A list whose entries the panel reads from what is chosen before it.
    const auto read = [](QList<FormEntry> (WWPRPTFACTURASCXC::*entries)() const) {
        // The member pointer is captured by value, as the reader outlives this function. The panel
        // is the form's parent; when the cast fails the list is simply empty.
        return qv::screens::FormListSource{.read = [entries](const DeclaredForm& f) {
            const auto* panel = qobject_cast<const WWPRPTFACTURASCXC*>(f.parent());
            return panel ? (panel->*entries)() : QList<FormEntry>();
        }};
    };
    // Each range: its "Todos" / "Todas" box, then its list under the range's caption.
    const auto all = [](const QString& name, const char* text, bool newRow) {
        // newRow is left to the caller because two ranges can share a row: the branch box follows
        // the system list on the same line, while the unit box starts a new one.
        return FormFieldDecl{.name = name, .caption = QString::fromUtf8(text), .kind = FormFieldKind::Tick,
                             .newRow = newRow};
    };
    // newRow is false so that the list stays on the row of the box before it. Fixed entries and a
    // reader are both accepted, and callers here pass one of them and leave the other empty.
    const auto list = [](const QString& name, const char* caption, QList<FormEntry> entries,
                         qv::screens::FormListSource source) {
        return FormFieldDecl{.name = name, .caption = QString::fromUtf8(caption), .kind = FormFieldKind::List,
                             .chars = 30, .entries = std::move(entries), .source = std::move(source), .newRow = false};
    };
    // Keys run from 1 to 12, so the key of the chosen entry is the month number itself and
    // listChosen can store it unchanged.
    QList<FormEntry> months;
    const char* const names[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                 "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    for (int m = 1; m <= 12; ++m)
        months << FormEntry{.key = m, .caption = QString::fromLatin1(names[m - 1])};
    // Built on the first call and kept for the life of the program, which lets the function return
    // a reference. Field order matters to the layout, because newRow places a field relative to
    // the one before it.
    static const qv::screens::FormDecl decl{
        .object = Object,
        .caption = QStringLiteral("Reporte Mensual de Cuentas por Cobrar  Base ZUZAR"),
        .helpTopic = QStringLiteral("HLP_WwpRptFacturasCXC.htm"),
        .top = 360,
        .width = 14430,
        .height = 4485,
        .fields = {{.name = QStringLiteral("lbl30"),
                    .caption = QStringLiteral("Reporte Mensual de Cuentas por Cobrar  Base ZUZAR"),
                    .kind = FormFieldKind::Note},
                   {.name = kYear, .caption = QStringLiteral("Año:"), .kind = FormFieldKind::Whole, .digits = 4,
                    .tooLong = TooLong::ClampWithBeep},
                   list(kMonth, "Mes:", months, {}),
                   all(kAllSystems, "Todos", true),
                   list(kSystem, "Sistema:", {{.key = 2, .caption = QStringLiteral("ZEP")},
                                              {.key = 1, .caption = QStringLiteral("KELD")}}, {}),
                   all(kAllBranches, "Todas", false),
                   list(kBranch, "Sucursal:", {}, read(&WWPRPTFACTURASCXC::branchEntries)),
                   all(kAllUnits, "Todas", true),
                   list(kUnit, "U. Oper.:", {}, read(&WWPRPTFACTURASCXC::unitEntries)),
                   all(kAllWarehouses, "Todos", false),
                   list(kWarehouse, "Almacén:", {}, read(&WWPRPTFACTURASCXC::warehouseEntries)),
                   all(kAllClients, "Todos", true),
                   list(kClient, "Cliente:", {}, read(&WWPRPTFACTURASCXC::clientEntries)),
                   all(kAllSeries, "Todas", true),
                   {.name = kSeries, .caption = QStringLiteral("Serie:"), .length = 7, .newRow = false},
                   {.name = kFolioFrom, .caption = QStringLiteral("Folio del:"), .kind = FormFieldKind::Whole,
                    .digits = 8, .tooLong = TooLong::ClampWithBeep, .newRow = false},
                   {.name = kFolioTo, .caption = QStringLiteral("al"), .kind = FormFieldKind::Whole, .digits = 8,
                    .tooLong = TooLong::ClampWithBeep},
                   all(kAllProgrammes, "Todos", true),
                   list(kProgramme, "Programa:", {}, read(&WWPRPTFACTURASCXC::programmeEntries)),
                   all(kAllTypes, "Todos", false),
                   list(kType, "Tipo Docto:", {{.key = 1, .caption = QStringLiteral("Facturas")},
                                               {.key = 3, .caption = QStringLiteral("Notas de Crétido")},
                                               {.key = 4, .caption = QStringLiteral("Notas de Cargo")}}, {})},
        .ranges = {{.from = kFolioFrom, .to = kFolioTo}},
        .buttons = {{.name = QStringLiteral("qvBtn28"), .text = QStringLiteral("PDF"), .action = QStringLiteral("print"), .checksFirst = false},
                    {.name = QStringLiteral("Btnexcel"), .text = QStringLiteral("Excel"), .action = QStringLiteral("file"), .checksFirst = false},
                    {.name = QStringLiteral("Btncancel"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {QStringLiteral("print"), QStringLiteral("file")},
    };
    return decl;
}

// The menu entries and the buttons name the same two actions, "print" and "file", so the handlers
// attached below serve both.
WWPRPTFACTURASCXC::WWPRPTFACTURASCXC()
    : DeclaredPanel(Declaration(),
                    {.menu = {{.caption = QStringLiteral("btnPDF_Click"), .id = QStringLiteral("btnPDF_Click"),
                               .action = QStringLiteral("print")},
                              {.caption = QStringLiteral("btnExcel_Click"), .id = QStringLiteral("btnExcel_Click"),
                               .action = QStringLiteral("file")}},
                     .rules = {.traps = false},
                     .right = {QStringLiteral("qvBtn28"), QStringLiteral("Btnexcel"), QStringLiteral("Btncancel")}})
{
    // The form reports a change by field name only; fieldChanged looks up the kind of field to
    // decide what to do with it.
    Form()->changed = [this](const QString& field) { fieldChanged(field); };
    // Actions enter through step rather than handler, so they are trapped and followed by
    // showValues but do not take Guard here.
    On(QStringLiteral("print"), [this] { step([this] { PrintReport(); }); });
    On(QStringLiteral("file"), [this] { step([this] { WriteFile(); }); });
    // The buttons show their icon; their text is their tip.
    rx::ShowIcons(*this, {{QStringLiteral("qvBtn28"), QStyle::SP_FileDialogDetailedView},
                          {QStringLiteral("Btnexcel"), QStyle::SP_DialogSaveButton},
                          {QStringLiteral("Btncancel"), QStyle::SP_DialogCloseButton}});
}

WWPRPTFACTURASCXC::~WWPRPTFACTURASCXC() = default;

// These three lookups return null when the name is unknown or belongs to another kind of widget,
// because qobject_cast checks the type. Callers must test the result.
QComboBox* WWPRPTFACTURASCXC::List(const QString& name) const { return qobject_cast<QComboBox*>(Form()->Widget(name)); }
QCheckBox* WWPRPTFACTURASCXC::Box(const QString& name) const { return qobject_cast<QCheckBox*>(Form()->Widget(name)); }
QLineEdit* WWPRPTFACTURASCXC::Edit(const QString& name) const { return qobject_cast<QLineEdit*>(Form()->Widget(name)); }

// Entry for list choices, box clicks and the start of the panel. Guard surrounds the whole step,
// showValues included, so the values written back to the form are still inside it.
template <class F>
void WWPRPTFACTURASCXC::handler(F&& body)
{
    Guard([&] { step(body); });
}

// showValues stands outside the trapped body, so the form is brought back in line with f_ even
// when the body stopped half way through its changes.
template <class F>
void WWPRPTFACTURASCXC::step(F&& body)
{
    qv::screens::Trapped([&] { body(); });
    showValues();
}

// Puts the filter and the flags back to their opening state. The area bounds of 0 to 99 leave the
// client query unrestricted for codes in that span until QVStart narrows them.
void WWPRPTFACTURASCXC::qv_Init_all()
{
    f_ = rx::MonthlyFilter();
    areaBranchFrom_ = 0;
    areaBranchTo_ = 99;
    areaUnitFrom_ = 0;
    areaUnitTo_ = 99;
    unitsListed_ = unitsCleared_ = warehousesListed_ = clientsListed_ = false;
}

void WWPRPTFACTURASCXC::QVStart()
{
    // The code below only disables fields, so every field is enabled first; otherwise one disabled
    // by an earlier start would stay that way.
    for (const qv::screens::FormFieldDecl& d : Form()->decl().fields)
        Form()->SetEnabled(d.name, true);
    // The order inside matters: connect, set the filter, start the form, then set boxes and
    // enabled states. The list readers query the database and bind values from f_, so both must be
    // ready before any list is filled.
    handler([this] {
        qvcsgral_MOD::ConnectOnce();
        const QDate today = qv::clock::Today();
        f_.year = short(today.year());
        f_.month = short(today.month());
        // One code above 1 is enough to pin the panel. Opened with branch 5 and unit 1, for
        // example, the branch range becomes 5 to 5, the area bounds 5 to 5 and 1 to 1, and the
        // unit range ends as 1 to 1.
        if (pinned()) {
            // A branch work area: its own branch and unit only.
            f_.branchFrom = f_.branchTo = frAV1pSucCv;
            // The upper unit bound stays at 99 while the form starts and is replaced by the
            // opening unit right after.
            f_.unitTo = 99;
            // Kept apart from f_ and bound separately in the client query, so the client list
            // stays within the work area whatever the filter ranges hold.
            areaBranchFrom_ = areaBranchTo_ = frAV1pSucCv;
            areaUnitFrom_ = areaUnitTo_ = frAV2pUopCv;
            // Lets unitEntries query at once, since a pinned panel already has its branch and
            // nobody will choose one.
            unitsListed_ = true;
        } else {
            // The full span of 0 to 99 stands for all branches and all units, the same values that
            // boxClicked sets when their boxes are ticked.
            f_.branchFrom = f_.unitFrom = 0;
            f_.branchTo = f_.unitTo = 99;
        }
        Form()->Start();
        if (pinned())
            f_.unitFrom = f_.unitTo = frAV2pUopCv;
        // A pinned panel has both boxes clear, which also lets warehouseEntries query, as it
        // returns nothing while either is ticked.
        Form()->SetTicked(kAllBranches, !pinned());
        Form()->SetTicked(kAllUnits, !pinned());
        for (const QString& n : {kAllClients, kAllWarehouses, kAllTypes, kAllSeries, kAllSystems, kAllProgrammes})
            Form()->SetTicked(n, true);
        // The client box is locked as long as every system is ticked; boxClicked unlocks it when
        // that box is cleared.
        Form()->SetEnabled(kAllClients, false);
        // Lists start disabled to match their ticked boxes. Branch and unit are included even when
        // pinned, where their boxes are clear, so the fixed codes cannot be changed from the
        // lists.
        for (const QString& n : {kWarehouse, kClient, kType, kSystem, kProgramme, kSeries, kBranch, kUnit})
            Form()->SetEnabled(n, false);
        // With the boxes locked as well, a pinned panel offers no way to widen its branch or unit.
        if (pinned()) {
            Form()->SetEnabled(kAllBranches, false);
            Form()->SetEnabled(kAllUnits, false);
        }
    });
}

// Returning false leaves Escape to the caller instead of passing it to the base class.
bool WWPRPTFACTURASCXC::QVKeyDown(QKeyEvent* e)
{
    // Only "Salir" and the close box close the panel.
    if (e->key() == Qt::Key_Escape)
        return false;
    return DeclaredPanel::QVKeyDown(e);
}

// Reads every branch, whatever the filter holds. The SQL keeps branches with a null description
// and drops those whose description is only blanks; the RTRIM test relies on the database treating
// an empty string as null, as Oracle does.
QList<qv::screens::FormEntry> WWPRPTFACTURASCXC::branchEntries() const
{
    QList<qv::screens::FormEntry> out;
    Cursor& q = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06032"), Object,
                                QStringLiteral("SELECT SucDesc, SucCve FROM ZEP.VW_SUCURSAL_VOSK "
                                               "WHERE NOT (SucDesc IS NOT NULL AND RTRIM(SucDesc) IS NULL) ORDER BY SucDesc"));
    q.SetFetchSize(10);
    // A status of 0 means a row was fetched, and any other value ends the loop. Columns are
    // counted from 1 in SELECT order, so the code is column 2 and the description column 1.
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
        out << qv::screens::FormEntry{.key = int(q.GetShort(2)), .caption = q.GetText(1).left(60)};
    q.SetClosable();
    return out;
}

// Has three outcomes: an empty list while the units are cleared, the single "<Seleccione>" entry
// before a branch is chosen, and otherwise the units of one branch.
QList<qv::screens::FormEntry> WWPRPTFACTURASCXC::unitEntries() const
{
    // Tested before unitsListed_, because ticking all branches sets unitsCleared_ but leaves
    // unitsListed_ as it was. fillUnits resets it.
    if (unitsCleared_)
        return {};
    if (!unitsListed_)
        return {Choose};
    QList<qv::screens::FormEntry> out;
    Cursor& q = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W06033"), Object,
        QStringLiteral("SELECT S.SucDesc, U.UopCve, U.UopRazon, U.SucCve FROM ZEP.BCUOPERATIVAS U "
                       "JOIN ZEP.VW_SUCURSAL_VOSK S ON S.SucCve = U.SucCve WHERE U.SucCve = ? "
                       "AND RTRIM(U.UopRazon) IS NOT NULL AND UPPER(U.UopRazon) NOT LIKE '%ALIMENTARIO%' "
                       "AND U.UopCve > 0 AND NOT (S.SucDesc IS NOT NULL AND RTRIM(S.SucDesc) IS NULL) "
                       "ORDER BY U.UopRazon"));
    q.SetFetchSize(10);
    // The query matches one branch by equality, so the upper bound must already be the chosen
    // branch; listChosen sets it before calling fillUnits.
    q.SetShort(1, f_.branchTo);
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
        out << qv::screens::FormEntry{.key = int(q.GetShort(2)), .caption = q.GetText(3).left(50)};
    q.SetClosable();
    return out;
}

// Needs one branch and one unit, since a warehouse row is matched on both codes.
QList<qv::screens::FormEntry> WWPRPTFACTURASCXC::warehouseEntries() const
{
    if (!warehousesListed_)
        return {Choose};
    // Every branch or every unit: no warehouse to choose.
    QList<qv::screens::FormEntry> out;
    // The boxes are tested rather than the codes, so callers must have set the ticks before they
    // fill the list.
    if (Form()->Ticked(kAllBranches) || Form()->Ticked(kAllUnits))
        return out;
    Cursor& q = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W06035"), Object,
        QStringLiteral("SELECT A.SucCve, A.UopCve, S.SucDesc, A.AlmCve, A.AlmDes FROM ZEP.VW_ALM_VOSK A "
                       "JOIN ZEP.VW_SUCURSAL_VOSK S ON S.SucCve = A.SucCve WHERE A.SucCve = ? AND A.UopCve = ? "
                       "AND NOT (S.SucDesc IS NOT NULL AND RTRIM(S.SucDesc) IS NULL) ORDER BY A.AlmDes"));
    q.SetFetchSize(10);
    // The upper bounds serve as the single codes: with branch 5 and unit 3 chosen, the query asks
    // for SucCve = 5 and UopCve = 3.
    q.SetShort(1, f_.branchTo).SetShort(2, f_.unitTo);
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
        out << qv::screens::FormEntry{.key = int(q.GetShort(4)), .caption = q.GetText(5).left(40)};
    q.SetClosable();
    return out;
}

// Lists client names that match the system, branch, unit and warehouse ranges and have a FactDate
// no later than the end of the chosen month. Names made up only of blanks, asterisks or dots are
// left out by the SQL.
QList<qv::screens::FormEntry> WWPRPTFACTURASCXC::clientEntries() const
{
    if (!clientsListed_)
        return {{.key = QStringLiteral("k"), .caption = QStringLiteral("<Seleccione>")}};
    QList<qv::screens::FormEntry> out;
    const rx::MonthlyFilter& m = f_;
    // A month outside 1 to 12 falls back to December, so a valid date can be built. Year 2024 with
    // month 2 gives 1 February 2024, and the limit bound below is then 29 February 2024.
    qv::Date first = qv::Date::fromYmd(m.year, m.month >= 1 && m.month <= 12 ? m.month : 12, 1);
    const qv::Date monthEnd = qvdtfun_mod::EndOfMonth(first).datePart();
    Cursor& q = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W06034"), Object,
        QStringLiteral("SELECT S.SucDesc, C.NOMCLIENTESC, C.FactDate, C.numalm, C.UopCve, C.SucCve, C.SISCVE_V01 "
                       "FROM ZEP.VW_CATCTEKELD C JOIN ZEP.VW_SUCURSAL_VOSK S ON S.SucCve = C.SucCve "
                       "WHERE C.SISCVE_V01 <= ? AND C.SucCve >= ? AND C.SucCve <= ? AND C.UopCve >= ? AND C.UopCve <= ? "
                       "AND C.SucCve >= ? AND C.SucCve <= ? AND C.UopCve >= ? AND C.UopCve <= ? "
                       "AND C.numalm >= ? AND C.numalm <= ? AND C.FactDate <= ? "
                       "AND RTRIM(LTRIM(C.NOMCLIENTESC)) IS NOT NULL AND RTRIM(REPLACE(C.NOMCLIENTESC, '*', '')) IS NOT NULL "
                       "AND RTRIM(REPLACE(C.NOMCLIENTESC, '.', '')) IS NOT NULL AND C.SISCVE_V01 >= ? "
                       "AND NOT (S.SucDesc IS NOT NULL AND RTRIM(S.SucDesc) IS NULL) "
                       "ORDER BY C.SISCVE_V01 DESC, C.NOMCLIENTESC, C.FactDate DESC, C.SucCve, C.UopCve, C.numalm"));
    q.SetFetchSize(10);
    // The numbers follow the question marks in the SQL, where the upper system bound comes first
    // and the lower one last. Branch and unit are each bound twice: a filter of 0 to 99 with an
    // area of 5 to 5 leaves branch 5 alone.
    q.SetShort(1, m.systemTo).SetShort(2, m.branchFrom).SetShort(3, m.branchTo).SetShort(4, m.unitFrom)
        .SetShort(5, m.unitTo).SetShort(6, areaBranchFrom_).SetShort(7, areaBranchTo_).SetShort(8, areaUnitFrom_)
        .SetShort(9, areaUnitTo_).SetShort(10, m.warehouseFrom).SetShort(11, m.warehouseTo).SetDate(12, monthEnd)
        .SetShort(13, m.systemFrom);
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext()) {
        const QString name = q.GetText(2);
        // The key loses trailing blanks only, so it still begins like the stored name when it goes
        // into the filter. The caption is trimmed on both sides for display.
        out << qv::screens::FormEntry{.key = qv::RTrim(name), .caption = name.trimmed()};
    }
    q.SetClosable();
    return out;
}

// Uses the catalogue connection, unlike the other lists here. The code is read with GetLong
// because programme codes may reach 99999, the upper bound in boxClicked, which does not fit in a
// 16-bit short.
QList<qv::screens::FormEntry> WWPRPTFACTURASCXC::programmeEntries() const
{
    QList<qv::screens::FormEntry> out;
    const short conn = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Conncataoracle);
    Cursor& q = Cursor::Declare(conn, QStringLiteral("DC603Vcanalfin"), Object,
                                QStringLiteral("SELECT CanalCve, CanalDes FROM CATALOGOS.CANAL ORDER BY CanalDes"));
    q.SetFetchSize(10);
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
        out << qv::screens::FormEntry{.key = int(q.GetLong(1)), .caption = q.GetText(2).left(35)};
    q.SetClosable();
    return out;
}

// Reloads the units for the branch in f_.branchTo. The flags are set before FillList because
// unitEntries reads them while the list is being filled, and the unit bound is reset so that a
// unit of the previous branch is not kept.
void WWPRPTFACTURASCXC::fillUnits()
{
    f_.unitTo = 99;
    unitsListed_ = true;
    unitsCleared_ = false;
    Form()->FillList(kUnit);
}

// Reloads the warehouses after a change of branch or unit. A code kept from the former pair could
// belong to no warehouse of the new one, so the upper bound goes back to 9999 first.
void WWPRPTFACTURASCXC::fillWarehouses()
{
    f_.warehouseTo = 9999;
    warehousesListed_ = true;
    Form()->FillList(kWarehouse);
    // With all branches or all units there is nothing to choose, so the box is ticked again and
    // the range becomes 0 to 9999.
    if (Form()->Ticked(kAllBranches) || Form()->Ticked(kAllUnits)) {
        Form()->SetEnabled(kWarehouse, false);
        Form()->SetTicked(kAllWarehouses, true);
        f_.warehouseFrom = 0;
        return;
    }
    Form()->SetEnabled(kWarehouse, true);
}

// Sends a change to the right method by the declared kind of the field. Names missing from the
// declaration are ignored.
void WWPRPTFACTURASCXC::fieldChanged(const QString& field)
{
    const qv::screens::FormFieldDecl* d = Form()->decl().field(field);
    if (!d)
        return;
    if (d->kind == qv::screens::FormFieldKind::List)
        handler([&] { listChosen(field); });
    else if (d->kind == qv::screens::FormFieldKind::Tick)
        handler([&] { boxClicked(field); });
    else if (!Busy()) {
        // Typed fields are taken only while the panel is not busy, so text that a running step
        // writes to the form is not read back into the filter half way through.
        readEdit(field);
        showValues();
    }
}

// Stores the chosen key as both ends of its range, so choosing system 2 filters from 2 to 2. The
// month is a single value, and branch and unit also refresh the lists that depend on them.
void WWPRPTFACTURASCXC::listChosen(const QString& n)
{
    if (n == kMonth) {
        f_.month = short(Form()->KeyNumber(n));
    } else if (n == kSystem) {
        f_.systemTo = short(Form()->KeyNumber(n));
        f_.systemFrom = f_.systemTo;
    } else if (n == kBranch) {
        f_.branchTo = short(Form()->KeyNumber(n));
        // A ticked "Todas" box outweighs the list: the chosen key is replaced by the full range,
        // and no dependent list is reloaded.
        if (Form()->Ticked(kAllBranches)) {
            f_.branchFrom = 0;
            f_.branchTo = 99;
        } else {
            f_.branchFrom = f_.branchTo;
            // Units come before warehouses because fillUnits resets f_.unitTo, which
            // warehouseEntries binds.
            fillUnits();
            fillWarehouses();
        }
    } else if (n == kUnit) {
        f_.unitTo = short(Form()->KeyNumber(n));
        if (Form()->Ticked(kAllUnits)) {
            f_.unitFrom = 0;
            f_.unitTo = 99;
        } else {
            f_.unitFrom = f_.unitTo;
        }
        // Runs for a single unit and for all units alike, since the warehouse list and its enabled
        // state depend on both cases.
        fillWarehouses();
    } else if (n == kWarehouse) {
        f_.warehouseTo = short(Form()->KeyNumber(n));
        f_.warehouseFrom = f_.warehouseTo;
    } else if (n == kProgramme) {
        f_.programmeTo = Form()->KeyNumber(n);
        f_.programmeFrom = f_.programmeTo;
    } else if (n == kType) {
        f_.typeTo = Form()->KeyNumber(n);
        f_.typeFrom = f_.typeTo;
    } else if (n == kClient) {
        // Clients are identified by name rather than by number, so the key is taken as text.
        f_.clientFrom = Form()->KeyOf(n).toString();
        f_.clientTo = f_.clientFrom;
    }
}

// A ticked box sets its widest range and disables the list beside it; a cleared box enables the
// list again. Some boxes also reset the fields that depend on them.
void WWPRPTFACTURASCXC::boxClicked(const QString& n)
{
    const bool on = Form()->Ticked(n);
    if (n == kAllSystems) {
        Form()->SetEnabled(kSystem, !on);
        if (on) {
            f_.systemFrom = 0;
            f_.systemTo = 99;
            // The client query is limited by system, so going back to all systems also goes back
            // to all clients and locks their box.
            Form()->SetTicked(kAllClients, true);
            Form()->SetEnabled(kAllClients, false);
            f_.clientFrom.clear();
            f_.clientTo = rx::AllClientsKey();
            Form()->SetEnabled(kClient, false);
        } else {
            // Clearing the box only makes the client box available. The system range stays as it
            // is until listChosen stores a system.
            Form()->SetEnabled(kAllClients, true);
        }
    } else if (n == kAllBranches) {
        Form()->SetEnabled(kBranch, !on);
        if (on) {
            f_.branchFrom = 0;
            f_.branchTo = 99;
            // No units until a branch is chosen again.
            unitsCleared_ = true;
            // unitsCleared_ must already be true here, as it makes unitEntries return an empty
            // list.
            Form()->FillList(kUnit);
            Form()->SetTicked(kAllUnits, true);
            f_.unitFrom = 0;
            f_.unitTo = 99;
            Form()->SetEnabled(kUnit, false);
        } else {
            f_.branchFrom = f_.branchTo;
        }
        // Called for both states of the box, after the unit box and range have been settled,
        // because fillWarehouses tests both boxes.
        fillWarehouses();
    } else if (n == kAllUnits) {
        Form()->SetEnabled(kUnit, !on);
        if (on) {
            f_.unitFrom = 0;
            f_.unitTo = 99;
        } else {
            f_.unitFrom = f_.unitTo;
        }
        fillWarehouses();
    } else if (n == kAllWarehouses) {
        Form()->SetEnabled(kWarehouse, !on);
        if (on) {
            f_.warehouseFrom = 0;
            f_.warehouseTo = 9999;
        } else {
            f_.warehouseFrom = f_.warehouseTo;
        }
    } else if (n == kAllClients) {
        Form()->SetEnabled(kClient, !on);
        if (on) {
            f_.clientFrom.clear();
            f_.clientTo = rx::AllClientsKey();
        } else {
            f_.clientTo = f_.clientFrom;
            // The client query is held back until the user asks for one client. Each time the box
            // is cleared the list is read again with the ranges f_ holds at that moment.
            clientsListed_ = true;
            Form()->FillList(kClient);
        }
    } else if (n == kAllSeries) {
        if (on) {
            f_.seriesFrom.clear();
            // Seven letters, to match the length of 7 that the series field allows.
            f_.seriesTo = QStringLiteral("ZZZZZZZ");
            Form()->SetText(kSeries, QString());
        } else {
            f_.seriesFrom = qv::RTrim(Form()->TextOf(kSeries));
            f_.seriesTo = f_.seriesFrom;
        }
        Form()->SetEnabled(kSeries, !on);
    } else if (n == kAllProgrammes) {
        Form()->SetEnabled(kProgramme, !on);
        if (on) {
            f_.programmeFrom = 0;
            f_.programmeTo = 99999;
        } else {
            f_.programmeFrom = f_.programmeTo;
        }
    } else if (n == kAllTypes) {
        // Clearing this box changes only the enabled state; the range remains 0 to 99999 until a
        // type is chosen.
        Form()->SetEnabled(kType, !on);
        if (on) {
            f_.typeFrom = 0;
            f_.typeTo = 99999;
        }
    }
}

// Copies one typed field into the filter. The year is limited to four digits by its declaration,
// so 9999 is the largest value and fits in a short.
void WWPRPTFACTURASCXC::readEdit(const QString& n)
{
    if (n == kYear)
        f_.year = short(Form()->WholeOf(n));
    else if (n == kFolioFrom)
        f_.folioFrom = Form()->WholeOf(n);
    else if (n == kFolioTo)
        f_.folioTo = Form()->WholeOf(n);
    else if (n == kSeries) {
        // A typed series is matched exactly, as both ends of the range take the same text, cut to
        // the seven characters of the field.
        f_.seriesFrom = qv::RTrim(Form()->TextOf(n)).left(7);
        f_.seriesTo = f_.seriesFrom;
    }
}

void WWPRPTFACTURASCXC::readEdits()
{
    // What is being typed counts as typed; every box shows what the filter holds.
    Form()->TakeAll();
    for (const QString& n : {kYear, kFolioFrom, kFolioTo})
        readEdit(n);
    // While all series are ticked the field is blank. Reading it would set both ends to the blank
    // text and lose the upper end of ZZZZZZZ, so it is skipped.
    if (!Form()->Ticked(kAllSeries))
        readEdit(kSeries);
}

// Writes the whole filter to the form. Ranges are shown by their upper bound, which equals the
// lower one when a single entry is chosen; for all systems that bound is 99, which matches no
// entry in the list.
void WWPRPTFACTURASCXC::showValues()
{
    Form()->SetKey(kMonth, int(f_.month));
    Form()->SetKey(kSystem, int(f_.systemTo));
    Form()->SetKey(kBranch, int(f_.branchTo));
    Form()->SetKey(kUnit, int(f_.unitTo));
    Form()->SetKey(kWarehouse, int(f_.warehouseTo));
    Form()->SetKey(kProgramme, int(f_.programmeTo));
    Form()->SetKey(kType, int(f_.typeTo));
    // The client is shown by its lower bound because the upper one holds the special all-clients
    // key when every client is wanted.
    Form()->SetKey(kClient, f_.clientFrom);
    Form()->SetWhole(kYear, f_.year);
    Form()->SetWhole(kFolioFrom, f_.folioFrom);
    Form()->SetWhole(kFolioTo, f_.folioTo);
    Form()->SetText(kSeries, Form()->Ticked(kAllSeries) ? QString() : qv::RTrim(f_.seriesFrom));
}

// Refreshes the typed values first, since text still being entered may not have reached f_ through
// fieldChanged.
void WWPRPTFACTURASCXC::PrintReport()
{
    readEdits();
    RRPTFACTURASCXC_MOD::Execute(f_);
}

void WWPRPTFACTURASCXC::WriteFile()
{
    readEdits();
    const QString path = rx::AskCsvFile();
    // An empty path means no file was chosen, so the report is not run.
    if (path.isEmpty())
        return;
    // The report is an argument of AnnounceCsv, so it has finished writing before the result is
    // announced.
    rx::AnnounceCsv(path, RRPTFACTURASCXC2_MOD::Execute(f_, path), this);
}

} // namespace revenue
