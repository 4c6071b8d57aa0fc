/*
 * Lists the contra-recibos cancelled between two dates and prints a range of them on request.
 * from_ and to_ keep the range the grid was last read with; changed() compares them with the form,
 * and Enter and the confirm hook reload only when they differ. Reload gets its rows through
 * CancelledHistory and ReadCancelled, the same pair the report RCRMENSUALCANC_MOD uses, so list
 * and paper follow one selection.
 */
#include "single_window/cr_reports/WCANCELACR2.h"

#include "single_window/cr_reports/CancelledHistory.h"
#include "single_window/cr_reports/RCRMENSUALCANC_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BesideMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTableView>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

const QString kObject = u"WCANCELACR2"_s;
const QString kFrom = u"edtQVVFechainical"_s;
const QString kTo = u"edtQVVFechafinal"_s;

QList<PanelColumn> columns()
{
    using K = PanelCellKind;
    // Captions are read as UTF-8, so an accented one would come through; field names and pictures
    // are plain ASCII.
    const auto number = [](const char* field, const char* caption, int length, const char* picture, bool sixteen) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Number,
                           .length = length, .picture = QString::fromLatin1(picture), .sixteenBit = sixteen};
    };
    const auto date = [](const char* field, const char* caption) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Date,
                           .length = 10, .picture = u"dd/mm/yyyy"_s};
    };
    // Nine columns in the order in which Reload passes its values to AddRow; the two lists must
    // change together.
    return {
        number("SucCve", "Sucursal", 2, "#0;-0", true),
        number("UopCve", "Unidad", 2, "#0;-0", true),
        {.field = u"Crprovrfc"_s, .caption = u"R.F.C."_s, .kind = K::Text, .length = 13},
        number("CrProvnume", "No. Proveedor", 6, "#####0;-####0", false),
        {.field = u"CrProvNom"_s, .caption = u"Nombre del Proveedor"_s, .kind = K::Text, .length = 80,
         .picture = u">"_s},
        number("HisCRNumCoRe", "Contra Recibo", 6, "#####0;-####0", false),
        date("HisCRFecha", "Fecha"),
        date("HisCRFechaCanc", "Fecha Canc."),
        {.field = u"HisCRImporte"_s, .caption = u"Importe"_s, .kind = K::Money, .length = 14,
         .picture = u"###,###,##0.00;-##,###,##0.00"_s},
    };
}

// The one place that remembers the open panel. A QPointer turns null by itself when its object is
// destroyed, and the reference lets Open pass on the variable itself instead of a copy.
QPointer<WCANCELACR2>& openPanel()
{
    static QPointer<WCANCELACR2> p;
    return p;
}

} // namespace

const FormDecl& WCANCELACR2::Declaration()
{
    // Built on the first call and shared afterwards. The action names tie the parts together:
    // "report" is reached both from this button and from the menu entry in the constructor, and
    // "refresh" is also the grid's refresh action.
    static const FormDecl decl{
        .object = kObject,
        .caption = u"Reporte Historico de Contra Recibos Cancelados"_s,
        .helpTopic = u"HLP_WCancelaCR2.htm"_s,
        .dateTitle = u"CancelaCR2"_s,
        .fields = {
            {.name = kFrom, .caption = u"Fecha de Cancelación del :"_s, .kind = FormFieldKind::Date, .chars = 10,
             .calendar = true},
            {.name = kTo, .caption = u"al :"_s, .kind = FormFieldKind::Date, .chars = 10, .calendar = true,
             .newRow = false},
        },
        .buttons = {
            {.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"refresh"_s},
            {.name = u"Reporte"_s, .text = u"Generar Reporte"_s, .action = u"report"_s},
            {.name = u"Btn_cancel"_s, .text = u"Cerrar"_s, .closes = true},
        },
        .actions = {u"refresh"_s, u"report"_s},
        .nonWaiting = true,
    };
    return decl;
}

WCANCELACR2::WCANCELACR2()
    : DeclaredPanel(Declaration(), {.grid = u"ctrS6gs"_s, .columns = columns(), .refreshAction = u"refresh"_s,
                                    .menu = {{.caption = u"Generar Reporte"_s, .id = u"Reporte"_s,
                                              .action = u"report"_s}}})
{
    setEntryKind(EntryKind::NonWaiting);
    SetHooks({.refresh = [this] { Reload(); },
              .confirm = [this] {
                  // A confirmed row has no action of its own here; confirming only brings the grid
                  // up to date with the dates.
                  if (changed())
                      Reload();
              },
              .stale = [this] { return changed(); }});
    On(u"report"_s, [this] { Report(); });
}

WCANCELACR2::~WCANCELACR2() = default;

void WCANCELACR2::Open()
{
    qv::OpenBesideMenu(openPanel(), [](WCANCELACR2& panel) { panel.QVObjDsp(); });
}

void WCANCELACR2::qv_Init_all()
{
    // Empty dates stand for no range read yet.
    from_ = to_ = qv::Date();
    DeclaredPanel::qv_Init_all();
}

void WCANCELACR2::QVStart()
{
    DeclaredPanel::QVStart();
    qvcsgral_MOD::ConnectOnce();
    // The server's date, not the workstation's, fills both fields, so the first list covers the
    // cancellations of that single day.
    const qv::Date today =
        qvdtfun_mod::DateOnly(qvdtfun_mod::IsoToDateTime(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault)));
    Form()->SetDate(kFrom, today);
    Form()->SetDate(kTo, today);
    Reload();
}

bool WCANCELACR2::QVKeyDown(QKeyEvent* e)
{
    // Shift+Enter and a busy panel are left out of the reload; the key itself still goes on to the
    // base panel below in every case.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier) &&
        !Busy())
        Guard([this] {
            if (changed())
                Reload();
        });
    return DeclaredPanel::QVKeyDown(e);
}

bool WCANCELACR2::changed()
{
    // Takes in what is being typed before comparing, so the call also updates the form's values.
    // With the grid read for 01/03 to 31/03 and the second date now 30/04, the answer is true.
    Form()->TakeAll();
    return Form()->DateOf(kFrom) != from_ || Form()->DateOf(kTo) != to_;
}

void WCANCELACR2::Reload()
{
    Form()->TakeAll();
    // Noted before the query runs, so changed() measures against the last range asked for, whether
    // or not its rows arrived.
    from_ = Form()->DateOf(kFrom);
    to_ = Form()->DateOf(kTo);
    Store().clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Trapped([&] {
        qv::data::Cursor& c = CancelledHistory(u"W01182"_s, kObject, from_, to_);
        c.SetFetchSize(18);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            const CancelledRow r = ReadCancelled(c);
            // ReadCancelled answers qv::Date values, which are turned into ISO form for the grid's
            // DateValue.
            AddRow({int(r.branch), int(r.unit), r.rfc, r.supplier, r.name, r.number,
                    PanelGridModel::DateValue(qvdtfun_mod::ToIsoDate(r.date)),
                    PanelGridModel::DateValue(qvdtfun_mod::ToIsoDate(r.cancelled)),
                    PanelGridModel::MoneyValue(r.amount)});
        }
        c.SetClosable();
    });
    QApplication::restoreOverrideCursor();
    Shown();
}

void WCANCELACR2::Report()
{
    Form()->TakeAll();
    // The dates come from the form, not from from_ and to_, so the report can cover a range the
    // grid does not show yet. The two members stay as they are and changed() goes on answering
    // true in that case.
    const qv::Date from = Form()->DateOf(kFrom), to = Form()->DateOf(kTo);
    Trapped([&] { RCRMENSUALCANC_MOD::Execute(from, to); });
    if (Grid())
        Grid()->viewport()->update();
}

} // namespace single_window
