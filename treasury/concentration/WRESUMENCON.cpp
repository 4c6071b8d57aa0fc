/*
 * Asks for a branch range, a unit range and a period, and passes them to RRESUMENCONOF_MOD. Open
 * shows at most one loaded panel without waiting and queues a step that brings it to the front.
 * The "accept" action leads to Accept, which either refuses incomplete input and leaves the panel
 * up, or runs the report and unloads the panel.
 */
#include "treasury/concentration/WRESUMENCON.h"

#include "treasury/concentration/RRESUMENCONOF_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"

#include "runtime/ui/MainForm.h"

#include <QPointer>
#include <QTimer>

using qv::screens::FormFieldKind;
using namespace Qt::StringLiterals;

namespace treasury {

namespace {
const QString Object = u"WRESUMENCON"_s;
const QString kBranchFrom = u"edtQVVSuccvein"_s;
const QString kBranchTo = u"edtQVVSuccvefi"_s;
const QString kUnitFrom = u"edtQVVUopcvein"_s;
const QString kUnitTo = u"edtQVVUopcvefi"_s;
const QString kFirst = u"edtQVVFecini"_s;
const QString kLast = u"edtQVVFecfin"_s;

// Shared shape of the four code fields. Two digits keep a code well inside the short that Accept
// narrows it to; newRow is false for the final code of each pair.
qv::screens::FormFieldDecl code(const QString& name, const QString& caption, bool newRow)
{
    return {.name = name, .caption = caption, .kind = FormFieldKind::Whole, .digits = 2, .picture = u"#0;-0"_s,
            .calculator = true, .tooLong = qv::screens::TooLong::ClampWithBeep, .newRow = newRow};
}
} // namespace

const qv::screens::FormDecl& WRESUMENCON::Declaration()
{
    static const qv::screens::FormDecl decl{
        .object = Object,
        .caption = u"Resúmen de Concentración de Fondos"_s,
        .helpTopic = u"HLP_Wresumencon.htm"_s,
        .dateTitle = u"resumencon"_s,
        .width = 6300,
        .height = 2550,
        .fields = {
            code(kBranchFrom, u"Sucursal Inicial:"_s, true),
            code(kBranchTo, u"Sucursal Final:"_s, false),
            code(kUnitFrom, u"U. Operativa Inicial:"_s, true),
            code(kUnitTo, u"U. Operativa Final:"_s, false),
            {.name = kFirst, .caption = u"Fecha Inicial:"_s, .kind = FormFieldKind::Date, .calendar = true},
            {.name = kLast, .caption = u"Fecha Final:"_s, .kind = FormFieldKind::Date, .calendar = true,
             .newRow = false},
        },
        .acceptExit = true,
        .actions = {u"accept"_s},
        .escapeCloses = true,
    };
    return decl;
}

WRESUMENCON::WRESUMENCON() : RequestForm(Declaration())
{
    OnAction(u"accept"_s, [this] { Accept(); });
}

WRESUMENCON::~WRESUMENCON() = default;

WRESUMENCON* WRESUMENCON::Open()
{
    // QPointer turns null once the panel is destroyed, so the next call never touches a deleted
    // object. The isLoaded test covers a panel that still exists but has been unloaded: a fresh
    // one is then made.
    static QPointer<WRESUMENCON> open;
    if (open && open->isLoaded())
        return open.data();
    open = new WRESUMENCON;
    // Nothing here deletes the panel explicitly: Qt does so when it closes. This and the entry
    // kind are set before QVObjDsp shows it.
    open->setAttribute(Qt::WA_DeleteOnClose);
    open->setEntryKind(EntryKind::NonWaiting);
    open->QVObjDsp();
    // The menu gives the focus back to the main object when its handler
    // ends: the panel is brought forward once that is done.
    QTimer::singleShot(0, open.data(), [panel = open] {
        // The panel may close, or another screen may become active, before this runs, so
        // everything is checked again. As the timer's context object, the panel also cancels the
        // call if it is destroyed first.
        qv::MainForm* frame = qv::MainForm::Instance();
        if (panel && panel->isLoaded() && frame && frame->ActiveScreen() != panel.data())
            frame->Activate(panel.data(), true);
    });
    return open.data();
}

void WRESUMENCON::Accept()
{
    const qv::screens::DeclaredForm& v = Values();
    const short bFrom = short(v.WholeOf(kBranchFrom)), bTo = short(v.WholeOf(kBranchTo));
    const short uFrom = short(v.WholeOf(kUnitFrom)), uTo = short(v.WholeOf(kUnitTo));
    const qv::Date first = v.DateOf(kFirst), last = v.DateOf(kLast);
    // Zero counts as not typed, so branches 1 to 5 with units 1 to 0 bring the message and no
    // report. The return comes before Unload, which keeps the typed values on screen.
    if (bFrom == 0 || bTo == 0 || uFrom == 0 || uTo == 0 || first.isEmpty() || last.isEmpty()) {
        qv::ShowMessage(u"Faltan Datos por Capturar!"_s, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    RRESUMENCONOF_MOD::Execute(bFrom, bTo, uFrom, uTo, first, last);
    Unload();
}

} // namespace treasury
