/*
 * Runs the panel that either sends documents for payment or updates them with their payments, as
 * the mode options decide. startUp sets the defaults and fills the lists, chosen reacts to what
 * the user changes, and confirm checks the dates and calls PCPASIGNAPAGO_MOD and PCPNUMSOLTEMP_MOD
 * to do the work. Both receive the branch and unit from workBranch and workUnit, which choose
 * between the user's own and those picked in the lists. Progress and outcome are written to the
 * caption field through status.
 */
#include "payables/sending/WCPENVIOCHE.h"

#include "payables/sending/PCPASIGNAPAGO_MOD.h"
#include "payables/sending/PCPNUMSOLTEMP_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/WindowActivation.h"

#include <QFont>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPalette>

using namespace qv::report;
using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace payables {

namespace {
// Each constant names a field in the declaration and is also what the methods use to find it
// again, so both sides must go on sharing it.
const QString kMode = u"radQVVTipo"_s;
const QString kPayDay = u"edtQVVFeccegap"_s;
const QString kKind = u"cmbQVVEnviar"_s;
const QString kResource = u"cmbQVVRecursos"_s;
const QString kState = u"Estado"_s;
const QString kDue = u"edtQVVFacbven"_s;
const QString kSending = u"cmbQVVTanda"_s;
const QString kBranch = u"cmbQVVSucursal"_s;
const QString kUnit = u"cmbQVVUnidad"_s;
} // namespace

// The payment date, the resource and the sending are tied to mode 1 by group and keys. The branch
// and unit lists are declared without entries because fillLists reads them from the database. The
// entry keys are what Key returns: chosen and confirm test them by number, so renumbering an entry
// changes their behaviour.
const ReportPanelDecl& WCPENVIOCHE::Declaration()
{
    static const ReportPanelDecl decl{
        .object = u"WCPENVIOCHE"_s,
        .caption = u"MG - Envío y actualización de documentos para su pago"_s,
        .dateTitle = u"CPEnvioChe"_s,
        .helpTopic = u"HLP_WCPEnvioChe.htm"_s,
        .width = 4380,
        .height = 6225,
        .fields = {
            {.widget = kMode, .kind = PanelFieldKind::Options,
             .entries = {{1, u"   Envío de documentos"_s}, {2, u"   Actualización de documentos"_s}}},
            {.widget = kPayDay, .label = u"Fecha de Pago (ZAVOD):"_s, .kind = PanelFieldKind::Date, .group = kMode,
             .keys = {1}},
            {.widget = kKind, .label = u"Contra recibos:"_s, .kind = PanelFieldKind::List,
             .entries = {{1, u"Mercancía general"_s}, {2, u"Cadenas productivas"_s},
                         {3, u"Cadenas productivas (Parcial)"_s}}},
            {.widget = kResource, .label = u"Recursos:"_s, .kind = PanelFieldKind::List,
             .entries = {{1, u"Propios"_s}, {2, u"Fiscales"_s}, {3, u"Fronterizos"_s}, {4, u"Complementario"_s},
                         {5, u"Fiscales Libre"_s}},
             .group = kMode, .keys = {1}},
            {.widget = kState, .kind = PanelFieldKind::Caption},
            {.widget = kDue, .label = u"Vencimiento:"_s, .kind = PanelFieldKind::Date},
            {.widget = kSending, .label = u"Envió:"_s, .kind = PanelFieldKind::List,
             .entries = {{1, u"Primer envió"_s}, {2, u"Segundo envió"_s}}, .group = kMode, .keys = {1}},
            {.widget = kBranch, .label = u"Sucursal:"_s, .kind = PanelFieldKind::List, .leaveHook = true},
            {.widget = kUnit, .label = u"Unidad:"_s, .kind = PanelFieldKind::List, .leaveHook = true},
        },
    };
    return decl;
}

// The accounts that may work for another branch or unit. A match in startUp unlocks both lists and
// makes workBranch and workUnit follow them.
qv::AccountList WCPENVIOCHE::WorkPlaceUsers()
{
    return {u"UMOSKARIN"_s, u"SendingWorkPlaceUsers"_s, qv::AccountMatch::TrailingBlanks};
}

// The three callbacks capture this while the object is still being built. They use members such as
// choosesWorkPlace_ and branch, so they must not run before construction has finished.
WCPENVIOCHE::WCPENVIOCHE()
    : ReportPanel(
          Declaration(), [this](ReportPanel&) { return confirm(); }, [this](ReportPanel&) { startUp(); },
          [this](ReportPanel&, const QString& widget) { chosen(widget); })
{
    if (auto* state = findChild<QLabel*>(kState)) {
        QFont f = state->font();
        f.setBold(true);
        state->setFont(f);
        state->setAlignment(Qt::AlignCenter);
        QPalette pal = state->palette();
        pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
        state->setPalette(pal);
    }
}

void WCPENVIOCHE::status(const QString& text)
{
    if (auto* state = findChild<QLabel*>(kState)) {
        state->setText(text);
        // Draws the text at once. confirm goes straight from its waiting text into the work
        // without returning to the event loop, and an ordinary update would appear only when the
        // work was over.
        state->repaint();
    }
}

// Users who may not choose get the members branch and unit, whatever the lists hold.
short WCPENVIOCHE::workBranch() const { return choosesWorkPlace_ ? short(Key(kBranch)) : branch; }
short WCPENVIOCHE::workUnit() const { return choosesWorkPlace_ ? short(Key(kUnit)) : unit; }

void WCPENVIOCHE::startUp()
{
    status({});
    Choose(kMode, 1);
    SetKey(kSending, 1);
    SetKey(kKind, 1);
    SetKey(kResource, 1);
    SetDate(kDue, qv::Date());
    SetDate(kPayDay, qv::Date());
    ShowField(kDue, false);
    // Every branch but head office works with general merchandise and own resources.
    EnableField(kKind, branch == 1);
    EnableField(kResource, branch == 1);
    // The branch has to be set before fillLists, which reads it back to select the units; in the
    // other order the units would be those of whatever the field held before.
    SetKey(kBranch, branch);
    SetKey(kUnit, unit);
    fillLists();
    choosesWorkPlace_ = WorkPlaceUsers().Contains(account);
    EnableField(kBranch, choosesWorkPlace_);
    EnableField(kUnit, choosesWorkPlace_);
}

// Rebuilds both lists: the branches from 1 up, and the units up to number 5 of the branch now
// chosen. The entries are replaced only at the end, so the branch key used for the units query is
// read before its list changes.
void WCPENVIOCHE::fillLists()
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    qvcsgral_MOD::ConnectOnce();
    Cursor& b = Cursor::Declare(conn, u"W00961"_s, u"WCPENVIOCHE"_s,
                                u"SELECT SucCve, SucDesc FROM ZEP.BCSUCURSALES WHERE SucCve >= 1 ORDER BY SucCve"_s);
    b.SetFetchSize(10);
    QList<QPair<int, QString>> branches;
    for (int st = b.FetchFirst(); st == 0; st = b.FetchNext()) {
        const short key = b.GetShort(1);
        // The cut below drops the first 21 characters for branches other than 1: a name of 35
        // characters shows its last 14, and one of 21 or fewer gives an empty entry.
        const QString name = qv::RTrim(b.GetText(2).left(60));
        // Head office shows the start of its name, the others what follows the prefix.
        branches.append({key, key == 1 ? name.left(20) : name.mid(21, 60)});
    }
    b.SetClosable();
    Cursor& u = Cursor::Declare(conn, u"W00962"_s, u"WCPENVIOCHE"_s,
                                u"SELECT UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve <= 5 "
                                "ORDER BY SucCve, UopCve"_s);
    u.SetFetchSize(10);
    u.SetShort(1, short(Key(kBranch)));
    QList<QPair<int, QString>> units;
    for (int st = u.FetchFirst(); st == 0; st = u.FetchNext())
        units.append({u.GetShort(1), qv::RTrim(u.GetText(2).left(50))});
    u.SetClosable();
    SetEntries(kBranch, branches);
    SetEntries(kUnit, units);
}

void WCPENVIOCHE::chosen(const QString& widget)
{
    if (widget == kMode) {
        status({});
    } else if (widget == kKind) {
        // The due date is reset at each change of kind, so a date typed for one kind is not
        // carried into another. This matters even when the field is then hidden, because confirm
        // reads and passes it for every kind.
        SetDate(kDue, qv::Date());
        ShowField(kDue, Key(kKind) == 2 || Key(kKind) == 3);
    } else if (widget == kBranch || widget == kUnit) {
        fillLists();
    }
}

// Every path returns false; the user learns the outcome from the status text or from the messages
// of the modules called.
bool WCPENVIOCHE::confirm()
{
    const int mode = Key(kMode);
    const short kind = short(Key(kKind));
    const qv::Date due = DateValue(kDue);
    if (mode == 1) {
        // Kind 1 is asked for the payment date and kind 2 for the due date; kind 3 is not tested
        // for either.
        const bool missingDate = (kind == 1 && DateValue(kPayDay).isEmptyDay()) || (kind == 2 && due.isEmptyDay());
        if (missingDate) {
            status(u"Digite una fecha para el envío (pago)..."_s);
            return false;
        }
        // the payments not applied (told) leave the folio for the next sending
        if (branch > 1 && PCPASIGNAPAGO_MOD::Execute(workBranch(), workUnit(), kind, due) < 0) {
            // A negative result ends the sending before a folio is taken; 0 or more goes on. The
            // condition looks at the user's own branch, so a user of branch 1 skips this step even
            // with another branch picked in the list.
            qv::ActivateWindow(this);
            return false;
        }
        if (Key(kResource) > 0) {
            status(u"Espere un momento..."_s);
            // a folio not taken (told) ends the sending unfinished
            const int taken = PCPNUMSOLTEMP_MOD::Execute(workBranch(), workUnit(), 5, folio);
            // Only 0 counts as a folio taken. Otherwise the empty text removes the waiting
            // message, so the panel does not look busy.
            status(taken == 0 ? u"FIN del proceso..."_s : QString());
        } else {
            status(u"Seleccione el tipo de recurso para el pago..."_s);
        }
    } else {
        status(u"Espere un momento..."_s);
        const int applied = PCPASIGNAPAGO_MOD::Execute(workBranch(), workUnit(), kind, due);
        // Here the sign decides: a negative result clears the waiting text, while 0, with nothing
        // negative to report, ends as finished.
        status(applied < 0 ? QString() : u"FIN del proceso"_s);
    }
    qv::ActivateWindow(this);
    return false;
}

} // namespace payables
