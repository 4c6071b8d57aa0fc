/*
 * Lets the user pick a branch, unit, warehouse, programme, client and cut-off date, and runs a
 * receivables report for accounting to the printer or to a CSV file. Each choice is kept as a
 * single code in a member, with a high code standing for "all"; Filter turns those codes into
 * ranges when a report or the client query needs them. The date is the exception and stays in the
 * form. Choosing a branch reloads the units and choosing a unit reloads the warehouses, while
 * clients are read only on request. The codes passed in at opening limit what the lists offer.
 */
#include "revenue/receivables/WWPRPTMOVCXC.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

namespace revenue {

using qv::data::Cursor;
namespace rx = revenue::receivables;

namespace {

// Used as the form's object name and as the owner of the cursors declared here.
const QString Object = QStringLiteral("WWPRPTMOVCXC");
// listChosen and showValues match on these names, so a list added to the form must be handled in
// both to keep its choice.
const QString kBranch = QStringLiteral("cmbQVVVsuccvefin");
const QString kUnit = QStringLiteral("cmbQVVVcveuofin");
const QString kWarehouse = QStringLiteral("cmbQVVValm1");
const QString kChannel = QStringLiteral("cmbQVVVcanalfin");
const QString kClient = QStringLiteral("cmbQVVVctenomfin");
const QString kCutoff = QStringLiteral("edtQVVVfechacorte");

// A branch description without the organisation's legal name; "OFICINA
// CENTRAL" when nothing else is left.
QString BranchCaption(QString text)
{
    // The cut to 60 characters comes before the legal name is taken out, and the last trim removes
    // the blanks left around it. A description holding nothing but that name ends up empty and
    // gets the fallback caption.
    text = qv::RTrim(text.left(60)).replace(QStringLiteral("VELMORA S.A. DE C.V."), QString()).trimmed();
    return text.isEmpty() ? QStringLiteral("OFICINA CENTRAL") : text;
}

} // namespace

// Shared by every panel of this class, so it holds no panel of its own; the readers reach theirs
// through the form's parent.
const qv::screens::FormDecl& WWPRPTMOVCXC::Declaration()
{
    using qv::screens::DeclaredForm;
    using qv::screens::FormEntry;
    using qv::screens::FormFieldKind;
    // Each list's entries are read by the panel from what is chosen before it.
    const auto read = [](QList<FormEntry> (WWPRPTMOVCXC::*entries)() const) {
        // Captures the member pointer by value because the stored reader is called long after this
        // function returns. A parent of another class gives an empty list.
        return qv::screens::FormListSource{.read = [entries](const DeclaredForm& f) {
            const auto* panel = qobject_cast<const WWPRPTMOVCXC*>(f.parent());
            return panel ? (panel->*entries)() : QList<FormEntry>();
        }};
    };
    static const qv::screens::FormDecl decl{
        .object = Object,
        .caption = QStringLiteral("Reporte de Cuentas por Cobrar para Contabilidad"),
        .helpTopic = QStringLiteral("HLP_WwpRptMovCXC.htm"),
        .dateTitle = QStringLiteral("wpRptMovCXC"),
        .top = 360,
        .width = 9000,
        .height = 3600,
        .fields = {{.name = kBranch, .caption = QStringLiteral("Sucursal:"), .kind = FormFieldKind::List,
                    .source = read(&WWPRPTMOVCXC::branchEntries)},
                   {.name = kUnit, .caption = QStringLiteral("U. Operativa:"), .kind = FormFieldKind::List,
                    .source = read(&WWPRPTMOVCXC::unitEntries)},
                   {.name = kWarehouse, .caption = QStringLiteral("Almacén:"), .kind = FormFieldKind::List,
                    .source = read(&WWPRPTMOVCXC::warehouseEntries)},
                   {.name = kChannel, .caption = QStringLiteral("Programa:"), .kind = FormFieldKind::List,
                    .entries = {{.key = 99999, .caption = QStringLiteral("<Todos>")}},
                    .source = read(&WWPRPTMOVCXC::channelEntries)},
                   {.name = kClient, .caption = QStringLiteral("Cliente:"), .kind = FormFieldKind::List,
                    .entries = {{.key = rx::AllClientsKey(), .caption = QStringLiteral("<Todos>")}},
                    .source = read(&WWPRPTMOVCXC::clientEntries)},
                   {.name = kCutoff, .caption = QStringLiteral("Fecha corte:"), .kind = FormFieldKind::Date}},
        .buttons = {{.name = QStringLiteral("Btncte"), .text = QStringLiteral("Cliente:"),
                     .action = QStringLiteral("clients"), .checksFirst = false},
                    {.name = QStringLiteral("Btnexcel"), .text = QStringLiteral("Excel"), .action = QStringLiteral("file"), .checksFirst = false},
                    {.name = QStringLiteral("Btnpdf"), .text = QStringLiteral("PDF"), .action = QStringLiteral("print"), .checksFirst = false},
                    {.name = QStringLiteral("Btnclose"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {QStringLiteral("clients"), QStringLiteral("file"), QStringLiteral("print")},
    };
    return decl;
}

// Menu entries and buttons share the three action names, so one handler below serves both.
WWPRPTMOVCXC::WWPRPTMOVCXC()
    : DeclaredPanel(Declaration(),
                    {.menu = {{.caption = QStringLiteral("toExcel"), .id = QStringLiteral("toExcel"),
                               .action = QStringLiteral("file")},
                              {.caption = QStringLiteral("toPDF"), .id = QStringLiteral("toPDF"),
                               .action = QStringLiteral("print")},
                              {.caption = QStringLiteral("Cliente:"), .id = QStringLiteral("refreshCte"),
                               .action = QStringLiteral("clients")}},
                     .rules = {.traps = false},
                     // "Cliente:" before the others; the file, print and close buttons at the row's end.
                     .right = {QStringLiteral("Btnexcel"), QStringLiteral("Btnpdf"), QStringLiteral("Btnclose")}})
{
    // A change of the cut-off date needs no handling, as Filter reads it straight from the form.
    // The other fields are lists and go to listChosen.
    Form()->changed = [this](const QString& field) {
        if (field != kCutoff)
            handler([&] { listChosen(field); });
    };
    // The actions use step without Guard, and the values are shown again after each one. For
    // "clients" that puts the reset client choice on the form.
    On(QStringLiteral("clients"), [this] { step([this] { RefreshClients(); }); });
    On(QStringLiteral("file"), [this] { step([this] { WriteFile(); }); });
    On(QStringLiteral("print"), [this] { step([this] { PrintReport(); }); });
    // The file, print and close buttons show their icon.
    rx::ShowIcons(*this, {{QStringLiteral("Btnexcel"), QStyle::SP_DialogSaveButton},
                          {QStringLiteral("Btnpdf"), QStyle::SP_FileDialogDetailedView},
                          {QStringLiteral("Btnclose"), QStyle::SP_DialogCloseButton}});
}

WWPRPTMOVCXC::~WWPRPTMOVCXC() = default;

QComboBox* WWPRPTMOVCXC::List(const QString& name) const { return qobject_cast<QComboBox*>(Form()->Widget(name)); }

// Wraps list choices and the start of the panel in Guard, including the showValues call that ends
// each step.
template <class F>
void WWPRPTMOVCXC::handler(F&& body)
{
    Guard([&] { step(body); });
}

// A failure inside the body is trapped, and the form is then set from the members, so it shows
// what was really stored before the failure.
template <class F>
void WWPRPTMOVCXC::step(F&& body)
{
    qv::screens::Trapped([&] { body(); });
    showValues();
}

// Sets every choice to "all": 9999 for branch, unit and warehouse, 99999 for the programme and a
// special key for the client. Filter recognises these same values, so they must be changed
// together.
void WWPRPTMOVCXC::qv_Init_all()
{
    branch_ = unit_ = warehouse_ = 9999;
    programme_ = 99999;
    client_ = rx::AllClientsKey();
    unitsListed_ = warehousesListed_ = clientsListed_ = false;
}

// Applies the codes passed in and then starts the form. The members and flags come before Start
// because the list readers depend on them.
void WWPRPTMOVCXC::QVStart()
{
    handler([this] {
        qvcsgral_MOD::ConnectOnce();
        // A branch given: only it, with its units and warehouses listed.
        branch_ = frAV13pSucCv != 0 ? frAV13pSucCv : short(9999);
        // With branch 5 and the other two codes 0, the panel opens on branch 5 with unit and
        // warehouse at 9999, meaning all, and with the units of that branch listed. The unit and
        // warehouse codes are used here only when a branch is given.
        if (frAV13pSucCv > 0) {
            unitsListed_ = warehousesListed_ = true;
            unit_ = frAV14pUopCv != 0 ? frAV14pUopCv : short(9999);
            if (frAV19pAlm > 0)
                warehouse_ = frAV19pAlm;
        }
        Form()->Start();
        // The cut-off starts as today, without a time part.
        Form()->SetDate(kCutoff, qv::Date::Today().datePart());
    });
}

bool WWPRPTMOVCXC::QVKeyDown(QKeyEvent* e)
{
    // Only "Salir" and the close box close the panel.
    if (e->key() == Qt::Key_Escape)
        return false;
    return DeclaredPanel::QVKeyDown(e);
}

// Builds the ranges afresh at each call from the current choices, so a caller must first make sure
// the typed date has been taken. Both reports and the client query use it.
rx::AccountingFilter WWPRPTMOVCXC::Filter() const
{
    rx::AccountingFilter f;
    // Gives the lower bound for a chosen code: 0 when the code means "all", otherwise the code
    // itself. Branch 5 becomes 5 to 5, and 9999 becomes 0 to 9999.
    const auto from = [](int to, int all) { return to > all - 1 ? 0 : to; };
    f.branchTo = branch_;
    f.branchFrom = short(from(branch_, 9999));
    f.unitTo = unit_;
    f.unitFrom = short(from(unit_, 9999));
    f.warehouseTo = warehouse_;
    f.warehouseFrom = short(from(warehouse_, 9999));
    f.programmeTo = programme_;
    f.programmeFrom = from(programme_, 99999);
    f.clientTo = client_;
    // Trailing blanks are ignored when testing for the all-clients key. When it matches, the range
    // runs from the empty text up to that key; otherwise both ends are the chosen name.
    f.clientFrom = qv::RTrim(client_) == qv::RTrim(rx::AllClientsKey()) ? QString() : client_;
    f.cutoff = Form()->DateOf(kCutoff);
    return f;
}

// Depends on no other choice. Codes are read as long because the programme uses values up to
// 99999, beyond a 16-bit short.
QList<qv::screens::FormEntry> WWPRPTMOVCXC::channelEntries() const
{
    QList<qv::screens::FormEntry> out;
    const short conn = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Conncataoracle);
    Cursor& q = Cursor::Declare(conn, QStringLiteral("W06069"), Object,
                                QStringLiteral("SELECT CanalCve, CanalDes FROM CATALOGOS.CANAL ORDER BY CanalDes"));
    q.SetFetchSize(10);
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
        out << qv::screens::FormEntry{.key = int(q.GetLong(1)), .caption = q.GetText(2).left(35)};
    q.SetClosable();
    return out;
}

// Offers all branches, or just the one passed in. Branches whose description is only blanks are
// dropped in both cases.
QList<qv::screens::FormEntry> WWPRPTMOVCXC::branchEntries() const
{
    QList<qv::screens::FormEntry> out;
    const bool one = frAV13pSucCv != 0;
    // Left out when a branch was passed in, so the user cannot widen the report to all of them.
    if (!one)
        out << qv::screens::FormEntry{.key = 9999, .caption = QStringLiteral("<Todas>")};
    // The two statements differ in their parameters, so each has its own cursor name.
    Cursor& q = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, one ? QStringLiteral("W06063") : QStringLiteral("W06062"), Object,
        one ? QStringLiteral("SELECT SucDesc, SucCve FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? "
                             "AND NOT (SucDesc IS NOT NULL AND RTRIM(SucDesc) IS NULL) ORDER BY SucDesc")
            : QStringLiteral("SELECT SucDesc, SucCve FROM ZEP.VW_SUCURSAL_VOSK "
                             "WHERE NOT (SucDesc IS NOT NULL AND RTRIM(SucDesc) IS NULL) ORDER BY SucDesc"));
    q.SetFetchSize(10);
    // Only the statement for one branch has a question mark to bind.
    if (one)
        q.SetShort(1, frAV13pSucCv);
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
        out << qv::screens::FormEntry{.key = int(q.GetShort(2)), .caption = BranchCaption(q.GetText(1))};
    q.SetClosable();
    return out;
}

// Gives "<Todas>" alone until a branch has been chosen, then the units of that branch, or the
// single unit passed in. Units with code 0 or below and names containing ALIMENTARIO are excluded.
QList<qv::screens::FormEntry> WWPRPTMOVCXC::unitEntries() const
{
    if (!unitsListed_)
        return {{.key = 9999, .caption = QStringLiteral("<Todas>")}};
    QList<qv::screens::FormEntry> out;
    const bool one = frAV14pUopCv != 0;
    if (!one)
        out << qv::screens::FormEntry{.key = 9999, .caption = QStringLiteral("<Todas>")};
    // Without a specific branch there are no units to read, so the list ends here.
    if (branch_ >= 9999)
        return out;
    Cursor& q = one ? Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06065"), Object,
                                      QStringLiteral("SELECT SucCve, UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE "
                                                     "SucCve = ? AND UopCve = ? AND UopCve > 0 AND UPPER(UopRazon) "
                                                     "NOT LIKE '%ALIMENTARIO%' ORDER BY UopRazon"))
                    : Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06064"), Object,
                                      QStringLiteral("SELECT SucCve, UopRazon, UopCve FROM ZEP.BCUOPERATIVAS WHERE "
                                                     "UopCve > 0 AND UPPER(UopRazon) NOT LIKE '%ALIMENTARIO%' AND "
                                                     "SucCve = ? ORDER BY UopRazon"));
    q.SetFetchSize(10);
    // The branch is the first parameter in both statements, although its place in the text
    // differs; the unit is second and exists in one of them only.
    q.SetShort(1, branch_);
    if (one)
        q.SetShort(2, frAV14pUopCv);
    // The statements return code and name in opposite order: for one unit the code is column 2 and
    // the name column 3, otherwise the name is column 2 and the code column 3. Changing either
    // SELECT means changing its branch here.
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
        out << (one ? qv::screens::FormEntry{.key = int(q.GetShort(2)), .caption = q.GetText(3).left(50)}
                    : qv::screens::FormEntry{.key = int(q.GetShort(3)), .caption = q.GetText(2).left(50)});
    q.SetClosable();
    return out;
}

// Reads from the catalogue connection, unlike branches and units, and takes its names from AREAS.
QList<qv::screens::FormEntry> WWPRPTMOVCXC::warehouseEntries() const
{
    QList<qv::screens::FormEntry> out;
    if (!warehousesListed_)
        return {{.key = 9999, .caption = QStringLiteral("<Todos>")}};
    const short conn = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Conncataoracle);
    if (frAV19pAlm > 0) {
        Cursor& q = Cursor::Declare(conn, QStringLiteral("W06066"), Object,
                                    QStringLiteral("SELECT SUCCVE, UNICVE, AREACVE, AREANOM FROM CATALOGOS.AREAS "
                                                   "WHERE SUCCVE = ? AND UNICVE = ? AND AREACVE = ? ORDER BY AREANOM"));
        q.SetFetchSize(10);
        q.SetShort(1, branch_).SetShort(2, unit_).SetLong(3, frAV19pAlm);
        for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
            out << qv::screens::FormEntry{.key = int(q.GetLong(3)), .caption = q.GetText(4).left(40)};
        q.SetClosable();
        return out;
    }
    out << qv::screens::FormEntry{.key = 9999, .caption = QStringLiteral("<Todos>")};
    if (branch_ < 9999) {
        Cursor& q = Cursor::Declare(conn, QStringLiteral("W06067"), Object,
                                    QStringLiteral("SELECT SUCCVE, UNICVE, AREACVE, AREANOM FROM CATALOGOS.AREAS "
                                                   "WHERE SUCCVE = ? AND UNICVE = ? ORDER BY AREANOM"));
        q.SetFetchSize(10);
        q.SetShort(1, branch_).SetShort(2, unit_);
        for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
            out << qv::screens::FormEntry{.key = int(q.GetLong(3)), .caption = q.GetText(4).left(40)};
        q.SetClosable();
    }
    return out;
}

QList<qv::screens::FormEntry> WWPRPTMOVCXC::clientEntries() const
{
    QList<qv::screens::FormEntry> out;
    if (!clientsListed_)
        return out;
    // Taking the bounds from Filter keeps the client list in step with the report: branch 5 with
    // all units gives 5 to 5 and 0 to 9999. Programme and cut-off date do not limit the names.
    const rx::AccountingFilter f = Filter();
    Cursor& q = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W06068"), Object,
        QStringLiteral("SELECT NOMCLIENTESC, numalm, UopCve, SucCve FROM ZEP.VW_CATCTEKELD WHERE SucCve >= ? AND SucCve <= ? "
                       "AND UopCve >= ? AND UopCve <= ? AND numalm >= ? AND numalm <= ? "
                       "AND RTRIM(LTRIM(NOMCLIENTESC)) IS NOT NULL AND RTRIM(REPLACE(NOMCLIENTESC, '*', '')) IS NOT NULL "
                       "AND RTRIM(REPLACE(NOMCLIENTESC, '.', '')) IS NOT NULL "
                       "ORDER BY NOMCLIENTESC DESC, SucCve, UopCve DESC, numalm"));
    q.SetFetchSize(10);
    q.SetShort(1, f.branchFrom).SetShort(2, f.branchTo).SetShort(3, f.unitFrom).SetShort(4, f.unitTo)
        .SetShort(5, f.warehouseFrom).SetShort(6, f.warehouseTo);
    for (int st = q.FetchFirst(); st == 0; st = q.FetchNext()) {
        const QString name = q.GetText(1);
        // The key keeps leading blanks, so that it still begins like the stored name when used in
        // the filter; only the caption is trimmed on both sides.
        out << qv::screens::FormEntry{.key = qv::RTrim(name), .caption = name.trimmed()};
    }
    q.SetClosable();
    return out;
}

// Reads the clients for the current branch, unit and warehouse. A later change of those does not
// reload the list, so the action must be used again.
void WWPRPTMOVCXC::RefreshClients()
{
    clientsListed_ = true;
    Form()->FillList(kClient);
    // The earlier client may be missing from the new list, so the choice returns to all;
    // showValues puts it on the form when the step ends.
    client_ = rx::AllClientsKey();
}

// Stores the chosen key in its member and reloads the list that depends on it. Flags and codes are
// set before FillList, because the readers look at them during the call.
void WWPRPTMOVCXC::listChosen(const QString& n)
{
    const QVariant key = Form()->KeyOf(n);
    if (n == kBranch) {
        branch_ = short(key.toInt());
        unitsListed_ = true;
        // A unit of the previous branch would not fit the new one, so the choice goes back to the
        // unit passed in or, without one, to all.
        unit_ = frAV14pUopCv != 0 ? frAV14pUopCv : short(9999);
        Form()->FillList(kUnit);
    } else if (n == kUnit) {
        unit_ = short(key.toInt());
        warehousesListed_ = true;
        // A warehouse passed in stays selected whichever unit is chosen.
        if (frAV19pAlm > 0)
            warehouse_ = frAV19pAlm;
        Form()->FillList(kWarehouse);
    } else if (n == kWarehouse) {
        warehouse_ = short(key.toInt());
    } else if (n == kChannel) {
        programme_ = key.toInt();
    } else if (n == kClient) {
        client_ = key.toString();
    }
}

// Brings the lists in line with the members after every step. Codes go in as int, the type the
// list keys are declared with, and the client as text.
void WWPRPTMOVCXC::showValues()
{
    Form()->SetKey(kBranch, int(branch_));
    Form()->SetKey(kUnit, int(unit_));
    Form()->SetKey(kWarehouse, int(warehouse_));
    Form()->SetKey(kChannel, int(programme_));
    Form()->SetKey(kClient, client_);
    Form()->SetDate(kCutoff, Form()->DateOf(kCutoff));
}

void WWPRPTMOVCXC::PrintReport()
{
    // A date being typed counts as typed.
    Form()->TakeAll();
    // Filter is called after TakeAll, since it reads the cut-off date from the form.
    RRPTMOVCXC_MOD::Execute(Filter());
}

void WWPRPTMOVCXC::WriteFile()
{
    Form()->TakeAll();
    const QString path = rx::AskCsvFile();
    // An empty path means that no file was chosen, and nothing is written.
    if (path.isEmpty())
        return;
    // Filter and the report are evaluated before AnnounceCsv is entered, so the file has been
    // dealt with by the time its result is announced.
    rx::AnnounceCsv(path, RRPTMOVCXCEXCEL_MOD::Execute(Filter(), path), this);
}

} // namespace revenue
