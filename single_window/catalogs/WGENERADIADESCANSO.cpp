#include "single_window/catalogs/WGENERADIADESCANSO.h"

#include "single_window/catalogs/NonWorkingDays.h"
#include "single_window/catalogs/WAGREGADIADESCANSO.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"

#include <utility>
#include <optional>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

const QString kYear = u"edtQVVConsultaanio"_s;
const QString kMonth = u"edtQVVConsultames"_s;
const QString kRefresh = u"Renueva para Actualizar la Pantalla"_s;

// The first day of a month and of the month after it; both empty for a month
// or year that does not exist (the list is then empty).
std::pair<qv::Date, qv::Date> monthRange(int year, int month)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return {};
    const qv::Date from = qv::Date::fromYmd(year, month, 1);
    return {from, month == 12 ? qv::Date::fromYmd(year + 1, 1, 1) : qv::Date::fromYmd(year, month + 1, 1)};
}

qv::Date serverDate()
{
    qvcsgral_MOD::ConnectOnce();
    return qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault));
}

} // namespace

const FormDecl& WGENERADIADESCANSO::Panel()
{
    static const FormDecl decl{
        .object = u"WGENERADIADESCANSO"_s,
        .fields = {{.name = kYear, .caption = u"Año a Generar :"_s, .kind = FormFieldKind::Whole, .digits = 4,
                    .picture = u"###0;-##0"_s},
                   {.name = kMonth, .caption = u"Mes"_s, .kind = FormFieldKind::Whole, .digits = 2,
                    .picture = u"#0;-0"_s, .newRow = false}},
        .buttons = {{.name = u"Agrega"_s, .text = u"Agregar"_s, .action = u"add"_s},
                    {.name = u"qvBtn11"_s, .text = u"Eliminar"_s, .action = u"delete"_s},
                    {.name = u"Periodoanual"_s, .text = u"Generar Periodo Anual"_s, .action = u"generate"_s}},
        .actions = {u"add"_s, u"delete"_s, u"generate"_s},
    };
    return decl;
}

const ListDecl& WGENERADIADESCANSO::Declaration()
{
    // A month is a range of dates on the key, read in date order.
    static const ListDecl decl{
        .object = u"WGENERADIADESCANSO"_s,
        .caption = u"Genera Dia de Descanso"_s,
        .table = u"ZEP.DIASDESCANSO"_s,
        .cursor = u"W00862"_s,
        .gridWidget = u"ctrS6gs"_s,
        .sql = u"SELECT /*+ FIRST_ROWS(13) */ FechaDescanso FROM ZEP.DIASDESCANSO WHERE FechaDescanso >= ? AND "
               "FechaDescanso < ? ORDER BY FechaDescanso"_s,
        .fetchSize = 13,
        .columns = {{.column = u"FechaDescanso"_s, .field = u"FechaDescanso"_s, .caption = u"Fecha"_s,
                     .type = ColType::Date, .size = 10, .picture = u"dd/mm/yyyy"_s}},
        .width = 6000,
        .height = 5400,
        // read once the start has given the month (QVStart)
        .loadAtStart = false,
    };
    return decl;
}

WGENERADIADESCANSO::WGENERADIADESCANSO() : WorkPanel(Declaration(), {.panel = &Panel()})
{
    OnAction(u"add"_s, [this] { add(); });
    OnAction(u"delete"_s, [this] { remove(); });
    OnAction(u"generate"_s, [this] { generate(); });
    // A new year or month lists its dates as soon as the box is left (Enter,
    // Tab or a click elsewhere).
    Values()->changed = [this](const QString&) {
        if (isOpen())
            Reload();
    };
}

WGENERADIADESCANSO::~WGENERADIADESCANSO() { delete addForm_; }

void WGENERADIADESCANSO::QVStart()
{
    // The month of the server's date, listed: given once the boxes have
    // started (starting empties them), then read.
    WorkPanel::QVStart();
    const qv::Date today = serverDate();
    Values()->SetWhole(kYear, today.isEmpty() ? 0 : today.year());
    Values()->SetWhole(kMonth, qvdtfun_mod::Month(today));
    Reload();
}

short WGENERADIADESCANSO::year() const { return short(Values()->WholeOf(kYear)); }
short WGENERADIADESCANSO::month() const { return short(Values()->WholeOf(kMonth)); }

void WGENERADIADESCANSO::bindParameters(qv::data::Cursor& c)
{
    const auto [from, to] = monthRange(year(), month());
    if (from.isEmpty()) {
        // No such month: a range that holds no date.
        c.SetDate(1, qv::Date::fromYmd(9999, 12, 31));
        c.SetDate(2, qv::Date::fromYmd(1900, 1, 1));
        return;
    }
    c.SetDate(1, from);
    c.SetDate(2, to);
}

bool WGENERADIADESCANSO::Qv_Enter_exec()
{
    // The confirm command takes what the boxes show (a changed one reloads).
    Values()->TakeAll();
    return true;
}

qv::Date WGENERADIADESCANSO::currentDate()
{
    Values()->TakeAll();
    readCurrentRow();
    // The list keeps the date as its ISO text.
    const QVariant v = RowValue(u"FechaDescanso"_s);
    return v.isNull() ? qv::Date() : qvdtfun_mod::IsoToDate(v.toString());
}

void WGENERADIADESCANSO::add()
{
    currentDate();
    if (!addForm_)
        addForm_ = new WAGREGADIADESCANSO;
    short y = year(), m = month();
    addForm_->QVObjDsp(y, m);
    if (addForm_->Added() > 0)
        qv::ShowMessage(u"El Registro Fue Agregado ... "_s + kRefresh, qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

void WGENERADIADESCANSO::remove()
{
    const qv::Date day = currentDate();
    if (day.isEmpty())
        return;   // no row: nothing to delete, nothing to tell
    const CalendarChange change = PELIMINADIADESCANSO_MOD::Execute(day);
    if (change.status != 0)
        qv::ShowMessage(CalendarRefusal(change, u"la fecha "_s + qvdtfun_mod::FormatDate(day, u"dd/mm/yyyy"_s),
                                        u"no se eliminó"_s),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    else if (change.dates > 0)
        qv::ShowMessage(u"El Registro Fue Eliminado ... "_s + kRefresh, qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

void WGENERADIADESCANSO::generate()
{
    currentDate();
    const short y = year();
    const qv::Date today = serverDate();
    if (y < (today.isEmpty() ? 0 : today.year())) {
        qv::ShowMessage(u"El Año no puede ser menor al año actual"_s, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    // The dates the year already has, counted afresh on every request.
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00863"_s, u"WGENERADIADESCANSO"_s,
                                        u"SELECT /*+ FIRST_ROWS(13) */ FechaDescanso FROM ZEP.DIASDESCANSO WHERE "
                                        "FechaDescanso >= ? AND FechaDescanso < ? ORDER BY FechaDescanso"_s);
    c.SetFetchSize(13);
    const std::optional<qv::YearBounds> dates = qv::BoundsOfYear(y);
    c.SetDateTime(1, dates ? dates->first : QString());
    c.SetDateTime(2, dates ? dates->end : QString());
    int count = 0;
    for (int st = dates ? c.FetchFirst() : 101; st == 0; st = c.FetchNext())
        ++count;
    c.SetClosable();
    const QString question = count < 50 ? u"Generar periodo de fechas Inhabiles "_s
                                        : u"El periodo ya fue generado previamente, Deseas generarlo nuevamente"_s;
    if (qv::ShowMessage(question, qv::MsgButtons::YesNo, qv::MsgIcon::Question, {}, qv::MsgAnswer::No) != qv::MsgAnswer::Yes)
        return;
    const CalendarChange change = PDIASDESCANSOANUAL_MOD::Execute(y);
    if (change.status != 0) {
        qv::ShowMessage(CalendarRefusal(change, u"los días de descanso del año %1"_s.arg(y), u"no se generó el periodo"_s),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return;
    }
    qv::ShowMessage(u"El periodo fue generado satisfactoriamente"_s, qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

} // namespace single_window
