/*
 * Lists request lines in a paged grid, from a statement rebuilt out of the current filters, and
 * exports the same selection to a file. takeFilters copies what the fields show into stored
 * values; Filters() turns those into a MovementFilters, from which Statement makes the SQL text
 * and bindParameters the bound values. Enter, the print entry and the export therefore call
 * takeFilters before anything else. Rows come back by position and are laid out in the order of
 * the declared columns.
 */
#include "treasury/reports/WXCONSULTA.h"

#include "treasury/reports/RCODICONSULTAEXCEL_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/ShellAccess.h"

#include <QDir>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using qv::screens::ColType;
using qv::screens::FilterDecl;
using qv::screens::FilterKind;
using qv::screens::FormDecl;
using qv::screens::FormFieldKind;
using qv::screens::ListColumnDecl;
using qv::screens::ListDecl;

namespace treasury::reports {

namespace {

// Names the level field in the form, in the change check and in Filters(); the level is a form
// value, not one of the numbered filters.
const QString kLevel = u"cmbQVVNivel_tramite"_s;
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;

// The filters in the order of their fields.
enum Filter {
    // Each value is the position of its entry in the filters of Declaration() and indexes
    // filterValues_ and filters_ as well. A filter added or moved in one place must be added or
    // moved in the other, or Filters() reads the wrong field.
    BranchFrom, BranchTo, UnitFrom, UnitTo, RequestFrom, RequestTo, PaymentFrom, PaymentTo, ItemFrom, ItemTo,
    AmountFrom, AmountTo, Letter, Folio
};

// The column stays empty here and in the two helpers below, because the conditions of the query
// are written by MovementConditions.
FilterDecl number(const char* widget, const char* caption, ColType type, int digits, const char* picture)
{
    return {.widget = QString::fromLatin1(widget), .caption = QString::fromUtf8(caption), .column = {},
            .type = type, .size = digits, .picture = QString::fromLatin1(picture)};
}

FilterDecl date(const char* widget, const char* caption)
{
    return {.widget = QString::fromLatin1(widget), .caption = QString::fromUtf8(caption), .column = {},
            .type = ColType::Date, .size = 10, .picture = u"dd/mm/yyyy"_s};
}

FilterDecl amount(const char* widget, const char* caption)
{
    return {.widget = QString::fromLatin1(widget), .caption = QString::fromUtf8(caption), .column = {},
            .type = ColType::Money, .size = 15, .picture = u"###,###,###,##0.00;-##,###,###,##0.00"_s,
            .decimals = 2};
}

// readRow reads this select list by position, counted from 1: SucCve is 4, nivel_tramite 6,
// importedis 13 and fecha_solpago 16, so a new column belongs at the end. The inner joins drop a
// line whose branch, unit or header row is not found. WHERE 1 = 1 keeps the statement valid when
// no condition is appended. The 13 in the hint equals the fetchSize of the list.
const QString kSelect =
    u"SELECT /*+ FIRST_ROWS(13) */ L.area_registro, L.foldis, L.ayodis, L.SucCve, L.UopCve, L.nivel_tramite, "
    "S.SucDesc, U.UopRazon, H.foldis2, L.oficioautorizacion, L.importetotal, L.tasaiva, L.importedis, L.ppartida, "
    "L.fecha_pago1, L.fecha_solpago FROM ZEP.DISPERSION1 L "
    "INNER JOIN ZEP.VW_SUCURSAL_VOSK S ON S.SucCve = L.SucCve "
    "INNER JOIN ZEP.VW_UO_VOSK U ON U.SucCve = L.SucCve AND U.UopCve = L.UopCve "
    "INNER JOIN ZEP.DISPERSION H ON H.SucCve = L.SucCve AND H.UopCve = L.UopCve AND H.foldis = L.foldis "
    "AND H.ayodis = L.ayodis AND H.fecha_solpago = L.fecha_solpago WHERE 1 = 1"_s;
// The leading space is needed, as this text is joined straight onto the condition before it.
const QString kOrder =
    u" ORDER BY L.SucCve, L.UopCve, L.foldis, L.ayodis, L.fecha_solpago, L.ppartida, L.area_registro"_s;

} // namespace

const ListDecl& WXCONSULTA::Declaration()
{
    // The sql given here has no conditions; the statement set on the loader in the constructor
    // supplies the filtered one. The columns must stay in the order in which readRow returns its
    // values. importeiva is not in the select list but worked out for each row.
    static const ListDecl decl{
        .object = u"WXCONSULTA"_s,
        .caption = u"Consultas a Movimientos de CODI"_s,
        .table = u"ZEP.DISPERSION1"_s,
        .cursor = u"W05452"_s,
        .gridWidget = u"ctrS28gs"_s,
        .sql = kSelect + kOrder,
        .fetchSize = 13,
        .filters = {number("edtQVVEmpcve", "Sucursal:", ColType::Short, 2, "#0;-0"),
                    number("edtQVVFempcve", "Sucursal: al", ColType::Short, 2, "#0;-0"),
                    number("edtQVVSuccve", "Unidad:", ColType::Short, 2, "#0;-0"),
                    number("edtQVVFsuccve", "Unidad: al", ColType::Short, 2, "#0;-0"),
                    date("edtQVVEffecha", "Por Fecha de Solicitud de Pago  Fecha Inicio:"),
                    date("edtQVVFefefi", "Fecha Final:"),
                    date("edtQVVEffecha1", "Por Fecha de Pago  Fecha Inicio:"),
                    date("edtQVVFefefi1", "Fecha Final:"),
                    number("edtQVVPpartida", "Por Partida", ColType::Long, 8, "#####0;-####0"),
                    number("edtQVVFppartida", "-", ColType::Long, 8, "#####0;-####0"),
                    amount("edtQVVImporte", "Por Importe"),
                    amount("edtQVVFeimpfi", "al"),
                    {.widget = u"edtQVVRefe"_s, .caption = u"No. de Oficio:"_s, .column = u"oficioautorizacion"_s,
                     .kind = FilterKind::Like, .type = ColType::Text, .size = 20, .upper = true},
                    number("edtQVVFolio", "Por Folio:", ColType::Long, 6, "#####0;-####0")},
        .columns = {{.column = u"SucDesc"_s, .field = u"SucDesc"_s, .caption = u"Sucursal"_s, .type = ColType::Text,
                     .size = 50, .picture = u">"_s},
                    {.column = u"UopRazon"_s, .field = u"UopRazon"_s, .caption = u"U. Op."_s, .type = ColType::Text,
                     .size = 50, .picture = u">"_s},
                    {.column = u"fecha_solpago"_s, .field = u"fecha_solpago"_s, .caption = u"Fecha de Sol/Pago"_s,
                     .type = ColType::Date, .size = 10, .picture = u"dd/mm/yyyy"_s},
                    {.column = u"fecha_pago1"_s, .field = u"fecha_pago1"_s, .caption = u"Fecha de Pago"_s,
                     .type = ColType::Date, .size = 10, .picture = u"dd/mm/yyyy"_s},
                    {.column = u"ppartida"_s, .field = u"ppartida"_s, .caption = u"Partida"_s, .type = ColType::Long,
                     .size = 8, .picture = u"#####0;-####0"_s},
                    {.column = u"importedis"_s, .field = u"importedis"_s, .caption = u"Importe"_s,
                     .type = ColType::Money, .size = 14, .picture = kAmount},
                    {.column = u"importeiva"_s, .field = u"importeiva"_s, .caption = u"IVA"_s, .type = ColType::Money,
                     .size = 14, .picture = kAmount},
                    {.column = u"importetotal"_s, .field = u"importetotal"_s, .caption = u"Importe Total"_s,
                     .type = ColType::Money, .size = 14, .picture = kAmount},
                    {.column = u"oficioautorizacion"_s, .field = u"oficioautorizacion"_s,
                     .caption = u"Oficio Autorización"_s, .type = ColType::Text, .size = 20},
                    {.column = u"foldis2"_s, .field = u"foldis2"_s, .caption = u"Folio 2"_s, .type = ColType::Long,
                     .size = 6, .picture = u"#####0;-####0"_s},
                    {.column = u"nivel_tramite"_s, .field = u"NomNivel"_s, .caption = u"Nivel de Trámite"_s,
                     .type = ColType::Text, .size = 12, .picture = u">"_s}},
        .helpTopic = u"HLP_WXConsulta.htm"_s,
        .width = 12780,
        .height = 7230,
        .messageTitle = u"XConsulta"_s,
        .loadAtStart = false,
        .emptyInvalidDate = true,
    };
    return decl;
}

const FormDecl& WXCONSULTA::Panel()
{
    // The captions come from LevelName, which also fills the last grid column, so a level reads
    // the same in the list and in the rows. "rptexcel" ties together the button, the handler set
    // in the constructor and the menu entry.
    static const FormDecl decl{
        .object = u"WXCONSULTA"_s,
        .dateTitle = u"XConsulta"_s,
        .fields = {{.name = kLevel, .caption = u"Nivel de Trámite:"_s, .kind = FormFieldKind::List,
                    .entries = {{.key = 1, .caption = LevelName(1)},
                                {.key = 2, .caption = LevelName(2)},
                                {.key = 3, .caption = LevelName(3)},
                                {.key = 4, .caption = LevelName(4)}}}},
        .buttons = {{.name = u"Btn_refres1"_s, .text = u"Enviar Consulta a Excel"_s, .action = u"rptexcel"_s,
                     .checksFirst = false}},
        .actions = {u"rptexcel"_s},
    };
    return decl;
}

WXCONSULTA::WXCONSULTA() : WorkPanel(Declaration(), {.panel = &Panel()})
{
    setEntryKind(EntryKind::NonWaiting);
    OnAction(u"rptexcel"_s, [this] { Export(); });
    // A level chosen is a changed filter: the next reload reads again.
    Values()->changed = [this](const QString& field) {
        if (field == kLevel)
            loadRequested_ = true;
    };
    // Evaluated at each call rather than once here, so the text follows the filters stored at that
    // moment.
    Loader().statement = [this] { return Statement(Filters()); };
    Loader().readRow = [](qv::data::Cursor& c) {
        const short branch = c.GetShort(4);
        const qv::Currency amount = c.GetCurrency(13);
        // The VAT is the line amount times its rate: 1,000.00 at a rate of 0.16 gives 160.00.
        const qv::Currency vat = amount * c.GetCurrency(12);
        // A line of branch 0 shows no names.
        const bool named = branch >= 1;
        // One value for each declared column, in the same order. Money travels as the raw scaled
        // integer of Currency, and dates are cut to ten characters, the length of a day without
        // time.
        return QVariantList{named ? qv::RTrim(c.GetText(7)) : QString(),
                            named ? qv::RTrim(c.GetText(8)) : QString(),
                            c.GetDate(16).left(10),
                            c.GetDate(15).left(10),
                            int(c.GetLong(14)),
                            qlonglong(amount.raw()),
                            qlonglong(vat.raw()),
                            qlonglong(c.GetCurrency(11).raw()),
                            qv::RTrim(c.GetText(10)),
                            int(c.GetLong(9)),
                            LevelName(c.GetShort(6))};
    };
}

// The cursor name carries the code of the conditions, so statements with different codes get
// different names. Being static, it needs no panel, only the filters.
std::pair<QString, QString> WXCONSULTA::Statement(const MovementFilters& filters)
{
    const MovementConditions where(filters);
    return {Declaration().cursor + u"_"_s + where.Code(), kSelect + where.Text() + kOrder};
}

// Works from the stored values, not from the widgets, so typed text counts only after takeFilters.
// A value that was never set converts to 0 or to an empty text.
MovementFilters WXCONSULTA::Filters() const
{
    const auto v = [this](int i) { return FilterValue(i); };
    // Date filters are held as ISO text, whatever picture the field shows.
    const auto day = [&](int i) { return qvdtfun_mod::IsoToDate(v(i).toString()); };
    MovementFilters f;
    f.branchFrom = short(v(BranchFrom).toInt());
    f.branchTo = short(v(BranchTo).toInt());
    f.unitFrom = short(v(UnitFrom).toInt());
    f.unitTo = short(v(UnitTo).toInt());
    f.requestFrom = day(RequestFrom);
    f.requestTo = day(RequestTo);
    f.paymentFrom = day(PaymentFrom);
    f.paymentTo = day(PaymentTo);
    f.itemFrom = v(ItemFrom).toInt();
    f.itemTo = v(ItemTo).toInt();
    // The stored amount is already the scaled integer, hence fromRaw; converting it as a plain
    // number would be off by the scale of Currency.
    f.amountFrom = qv::Currency::fromRaw(v(AmountFrom).toLongLong());
    f.amountTo = qv::Currency::fromRaw(v(AmountTo).toLongLong());
    f.letter = v(Letter).toString();
    f.folio = v(Folio).toInt();
    f.level = short(Values()->KeyOf(kLevel).toInt());
    return f;
}

void WXCONSULTA::bindParameters(qv::data::Cursor& c)
{
    // Builds the conditions again from the filters Statement used. The stored values must not
    // change between the two calls, or the bound values no longer fit the text.
    MovementConditions(Filters()).Bind(c);
}

void WXCONSULTA::QVStart()
{
    // The working branch in both branch boxes; a branch above 1 queries only itself.
    filterValues_[BranchFrom] = int(branch);
    // Both ends are set before the base start, so it already runs with the working branch in
    // place.
    filterValues_[BranchTo] = int(branch);
    WorkPanel::QVStart();
    // With branch 7 both boxes hold 7 and are disabled, and takeFilters passes over disabled
    // fields, so the 7 stays. Branch 0 or 1 leaves them open for typing.
    for (int i : {BranchFrom, BranchTo})
        filters_[i]->setEnabled(branch <= 1);
    // A disabled field cannot take the focus, so a branch above 1 starts in the unit box.
    filters_[branch <= 1 ? BranchFrom : UnitFrom]->setFocus();
}

void WXCONSULTA::QVActivated()
{
    // "imprimir" and "Enviar Consulta a Excel" after the entries of the actions level.
    qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
    // Read before SetCount changes the total: with 5 entries the count becomes 7 and the new ones
    // take places 6 and 7.
    const int base = mb.ItemTotal();
    mb.SetCount(base + 2);
    mb.AddMnu(12, base + 1, u"imprimir"_s, u"imprimir"_s);
    mb.AddMnu(12, base + 2, u"Enviar Consulta a Excel"_s, u"rptexcel"_s);
}

void WXCONSULTA::takeFilters()
{
    // Skipping disabled fields keeps the branch stored by QVStart for a user bound to one branch.
    for (int i = 0; i < filters_.size(); ++i)
        if (filters_[i]->isEnabled())
            readFilter(i);
    Values()->TakeAll();
}

void WXCONSULTA::EnterButton()
{
    // A changed filter reloads and goes to the first line; then the confirm.
    takeFilters();
    // Has to follow takeFilters, since the reload builds its statement from the stored values.
    Refresh();
    Qv_Enter_exec();
}

bool WXCONSULTA::Qv_Enter_exec()
{
    // After the row is read, the stored filter values are written back to their fields.
    readCurrentRow();
    for (int i = 0; i < filters_.size(); ++i)
        showFilter(i);
    return true;
}

bool WXCONSULTA::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    if (id == QLatin1String("imprimir")) {
        // Takes the filters and confirms like Enter, but without its Refresh.
        takeFilters();
        Qv_Enter_exec();
    } else if (id == QLatin1String("rptexcel")) {
        Export();
    }
    // The base receives the id even when it was handled above, and its answer is the one returned.
    return WorkPanel::QVDspMnu(menuBar, id);
}

void WXCONSULTA::Export()
{
    // The file is made from the filters, not from the grid rows, so it does not depend on the page
    // loaded; the fields must be taken first.
    takeFilters();
    readCurrentRow();
    const QString path = qv::report::PrepareOutputFile(RCODICONSULTAEXCEL_MOD::FileName());
    if (path.isEmpty())
        return;   // the user keeps the file that is there
    // On failure the user is told and the method ends here, so no file is noted or opened.
    if (!RCODICONSULTAEXCEL_MOD::Execute(Filters(), QString(), path)) {
        qv::report::AnnounceFile(path, false);
        return;
    }
    // The message names the file where it really is.
    qv::ShowMessage(u"El archivo fue guardado como: "_s + QDir::toNativeSeparators(path), qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
    qv::NoteWrittenFile(path);
    clsQVShell().QVOpenDoc(path, this);
    for (int i = 0; i < filters_.size(); ++i)
        showFilter(i);
}

void RegisterMovementQueryScreens()
{
    qv::screens::registry::Add(&WXCONSULTA::Declaration);
    // The factory makes a new panel at each call and keeps no pointer to it, so its caller has to
    // see to the deletion.
    qv::screens::registry::Add(&WXCONSULTA::Panel, [] { return new WXCONSULTA; });
}

} // namespace treasury::reports
