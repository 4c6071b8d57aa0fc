/*
 * Declares and runs the screen where an area authorises its waiting lines with a letter, or
 * deletes those chosen. QVStart fixes the branch range, and the base panel then reads the grid
 * with the parameters bound here. Both actions work on the rows held in the store, hand each
 * ticked one to another module, stop at the first refusal and reload the grid if at least one call
 * succeeded. The tick column is what links the grid, the panel's buttons and the two actions.
 */
#include "treasury/authorisation/WAUTORIZADIS.h"

#include "treasury/authorisation/PAUTORIZADIS_MOD.h"
#include "treasury/authorisation/PELIMDISP_MOD.h"
#include "treasury/programmes/Programmes.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/ScreenDecl.h"

#include <QItemSelectionModel>
#include <QTableView>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace treasury {

namespace {

// Columns of the grid, in order.
enum Col { cSuc, cUop, cPeriodo, cFoldis2, cFoldis, cAyodis, cPartida, cTick, cTotal, cAreaSol, cAreaReg, cPrograma };

// These names tie the panel's declaration to the code that reads and writes its fields, so both
// sides must use the same constants.
const QString kLetter = u"edtQVVOfiaut"_s;
const QString kUser = u"edtQVVUsuario"_s;
const QString kTotal = u"edtQVVTotal"_s;

} // namespace

const ListDecl& WAUTORIZADIS::Declaration()
{
    // The order of .columns must match the enum Col, because the actions read cells by that index.
    // The column seleccionado, at index 7, is not among selectColumns: the query does not supply
    // the tick. The four placeholders are area, lowest branch, highest branch and year, in the
    // order bindLines fills them.
    static const ListDecl decl{
        .object = u"WAUTORIZADIS"_s,
        .caption = u"Autorización"_s,
        .table = u"ZEP.DISPERSION1"_s,
        .cursor = u"W06831"_s,
        .gridWidget = u"ctrS4gs"_s,
        // Lines waiting for the area's letter: a blank letter (a NULL one is
        // not listed), of the head office's branches, of this year. In the
        // order of the request's period, branch, unit and folio, then the
        // line's budget item and registering area: the branches and the
        // year are asked of the request (the same as its lines'), whose
        // index DISPERSION_PERIODO gives the year's requests in that order,
        // so that the server reads the lines request by request as the grid
        // needs them instead of sorting all of the area's first.
        .sql = u"SELECT /*+ FIRST_ROWS(16) */ T1.SucCve, T1.UopCve, T2.periodo, T2.foldis2, T1.foldis, T1.ayodis, "
               "T1.ppartida, T1.importetotal, T1.area_solicitante, T1.area_registro, "_s +
               treasury::programmes::ListNameCase(u"T1.TpoProgram"_s) + u" AS NomTpoProgram "
               "FROM ZEP.DISPERSION T2 INNER JOIN ZEP.DISPERSION1 T1 ON T1.SucCve = T2.SucCve "
               "AND T1.UopCve = T2.UopCve AND T1.foldis = T2.foldis AND T1.ayodis = T2.ayodis "
               "AND T1.fecha_solpago = T2.fecha_solpago "
               "WHERE T1.area_solicitante = ? AND T1.area_solicitante <> 0 AND T1.oficioautorizacion = ' ' "
               "AND T2.SucCve BETWEEN ? AND ? AND T2.ayodis = ? "
               "ORDER BY T2.periodo, T2.SucCve, T2.UopCve, T2.foldis, T1.ppartida, T1.area_registro"_s,
        .selectColumns = {u"SucCve"_s, u"UopCve"_s, u"periodo"_s, u"foldis2"_s, u"foldis"_s, u"ayodis"_s,
                          u"ppartida"_s, u"importetotal"_s, u"area_solicitante"_s, u"area_registro"_s,
                          u"NomTpoProgram"_s},
        .fetchSize = 16,
        .columns = {
            {.column = u"SucCve"_s, .field = u"SucCve"_s, .caption = u"Clave de sucursal"_s, .size = 2,
             .picture = u"#0;-0"_s},
            {.column = u"UopCve"_s, .field = u"UopCve"_s, .caption = u"U. Operativa"_s, .size = 2,
             .picture = u"#0;-0"_s},
            {.column = u"periodo"_s, .field = u"periodo"_s, .caption = u"Período"_s, .size = 2,
             .picture = u"##;-#"_s},
            {.column = u"foldis2"_s, .field = u"foldis2"_s, .caption = u"Folio"_s, .type = ColType::Long, .size = 6,
             .picture = u"#####0;-####0"_s},
            {.column = u"foldis"_s, .field = u"foldis"_s, .caption = u"Folio"_s, .type = ColType::Long, .size = 6,
             .picture = u"#####0;-####0"_s},
            {.column = u"ayodis"_s, .field = u"ayodis"_s, .caption = u"Año"_s, .size = 4, .picture = u"###0;-##0"_s},
            {.column = u"ppartida"_s, .field = u"ppartida"_s, .caption = u"Partida"_s, .type = ColType::Long,
             .size = 8, .picture = u"#####0;-####0"_s},
            {.column = u"seleccionado"_s, .field = u"seleccionado"_s, .caption = u"Seleccionado"_s, .size = 1},
            {.column = u"importetotal"_s, .field = u"importetotal"_s, .caption = u"Total"_s, .type = ColType::Money,
             .size = 14, .picture = u"###,###,##0.00;-##,###,##0.00"_s},
            {.column = u"area_solicitante"_s, .field = u"area_solicitante"_s, .caption = u"Área que Autoriza"_s,
             .type = ColType::Long, .size = 5, .picture = u"####0;-###0"_s},
            {.column = u"area_registro"_s, .field = u"area_registro"_s, .caption = u"Área de Registro"_s,
             .type = ColType::Long, .size = 5, .picture = u"####0;-###0"_s},
            {.column = u"NomTpoProgram"_s, .field = u"NomTpoProgram"_s, .caption = u"Programa"_s,
             .type = ColType::Text, .size = 20, .picture = u">"_s},
        },
        .helpTopic = u"HLP_Wautorizadis.htm"_s,
        // Wider than designed by the room its headings take: every column,
        // the programme's name last, in view without scrolling.
        .width = 15450,
        .height = 7350,
    };
    return decl;
}

const FormDecl& WAUTORIZADIS::Panel()
{
    // Static because the constructor hands its address to the base panel, which needs it to stay
    // in place.
    static const FormDecl decl{
        .object = u"WAUTORIZADIS"_s,
        .caption = u"Autorización"_s,
        .helpTopic = u"HLP_Wautorizadis.htm"_s,
        .fields = {
            {.name = kLetter, .caption = u"Oficio de Autorización"_s, .kind = FormFieldKind::Text, .chars = 20,
             .length = 20, .upper = true},
            {.name = kUser, .caption = u"Autoriza :"_s, .kind = FormFieldKind::Display, .chars = 20, .length = 20,
             .newRow = false},
            {.name = kTotal, .caption = u"Monto Total Seleccionado"_s, .kind = FormFieldKind::Amount, .chars = 16,
             .digits = 16, .picture = u"$ ###,###,##0.00;- ###,###,##0.00"_s, .readOnly = true, .below = true},
        },
    };
    return decl;
}

void RegisterAuthorisationScreens()
{
    // Registers the functions, not their results, so each declaration is built when it is first
    // asked for.
    registry::Add(&WAUTORIZADIS::Declaration);
    registry::Add(&WAUTORIZADIS::Panel);
}

// Both ends are included, as the query uses BETWEEN.
std::pair<short, short> WAUTORIZADIS::BranchRange(short branch)
{
    if (branch == 1)
        return {40, 59};
    if (branch == 20)
        return {20, 39};
    // Any other branch gets 0 to 0, which can match only requests of branch 0.
    return {0, 0};
}

// The tick values 1 and 0 written by the two buttons are what the actions test: only 1 counts as
// ticked. The names of the tick and total fields must be those of the declared columns.
WAUTORIZADIS::WAUTORIZADIS()
    : WorkPanel(Declaration(),
                {.panel = &Panel(),
                 .tick = {.field = u"seleccionado"_s,
                          .buttons = {{.name = u"qvBtn19"_s, .caption = u"Seleccionar Todos"_s, .value = 1},
                                      {.name = u"qvBtn18"_s, .caption = u"Quitar Selección"_s, .value = 0}},
                          .total = u"importetotal"_s,
                          .totalField = kTotal}})
{
    setDesignedPlacement(45, 375, decl_.width, decl_.height);
}

// The order matters in both directions: the branch range must be set before the base start, and
// the panel's fields are filled after it.
void WAUTORIZADIS::QVStart()
{
    // The branches first: the list reads once, at the panel's start.
    std::tie(lowBranch_, highBranch_) = BranchRange(frAV7SucCve);
    WorkPanel::QVStart();
    Values()->SetText(kLetter, QString());
    Values()->SetText(kUser, frAV19Usuari.trimmed());
}

namespace {

// Shared by the real reading and the one planned ahead, so both fill the same four parameters in
// the same order.
void bindLines(qv::data::Cursor& c, int area, std::pair<short, short> branches)
{
    c.SetLong(1, area).SetShort(2, branches.first).SetShort(3, branches.second);
    // The year is today's at each binding, so a reading after New Year lists the new year's
    // requests.
    c.SetShort(4, short(qv::Date::Today().year()));
}

} // namespace

// Static, so it can run before a panel exists. It declares the cursor with the declaration's own
// name, object and query, and fetches no rows itself.
void WAUTORIZADIS::PlanFirstReading(short branch)
{
    const ListDecl& decl = Declaration();
    const short conn = qv::data::ConnHandle(decl.datastore);
    qvcsgral_MOD::ConnectOnce();
    // A negative handle for the declared datastore falls back to the default connection.
    qv::data::Cursor& c = qv::data::Cursor::Declare(conn >= 0 ? conn : qvmdlcon_MOD::ConnDefault, decl.cursor,
                                                    decl.object, ListSql(decl));
    // Area 1 is a fixed value here, since the caller passes only a branch; the panel binds its own
    // area when it reads.
    bindLines(c, 1, BranchRange(branch));
    c.PlanAhead();
}

// Uses the range stored by QVStart; before that call the branches are not yet those of the user.
void WAUTORIZADIS::bindParameters(qv::data::Cursor& c) { bindLines(c, frAV13areas, {lowBranch_, highBranch_}); }

// Authorises every ticked row in the store, whether or not it is highlighted in the grid, then
// shows one message for the whole run. The message depends first on failed and then on done, so a
// refusal is reported even when earlier lines were authorised.
bool WAUTORIZADIS::Qv_Enter_exec()
{
    DeclaredForm& v = *Values();
    v.TakeAll();
    readCurrentRow();
    // A letter of blanks alone counts as missing. This matters because the list takes a blank
    // letter to mean a line still waiting.
    const QString letter = v.TextOf(kLetter).trimmed().toUpper();
    int done = 0;
    int failed = 0;
    if (letter.isEmpty()) {
        qv::ShowMessage(u"Se debe capturar el oficio de Autorización!"_s, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    } else {
        // Every row read, also those beyond the first page.
        if (!loader_.AllLoaded())
            loader_.Load(3, PagedGridLoader::AllRows);
        for (int i = 0; i < store_.rowCount(); ++i) {
            const Bookmark bm = store_.bookmarkAt(i);
            if (store_.value(bm, cTick).toInt() != 1)
                continue;
            // The folio passed on is foldis2, not the foldis that forms part of the line's key.
            // The budget item and registering area narrow the call down to the line.
            const auto at = [&](int col) { return store_.value(bm, col).toInt(); };
            // A refused write (a line another user holds) stops here: the
            // lines authorised before it stay so, the rest stay ticked.
            failed = PAUTORIZADIS_MOD::Execute(short(at(cSuc)), short(at(cUop)), at(cFoldis2), short(at(cAyodis)),
                                               at(cPartida), at(cAreaReg), letter, frAV19Usuari.trimmed());
            // Leaves before done is raised, so done counts only the calls that succeeded.
            if (failed != 0)
                break;
            ++done;
        }
        // A line another user holds is said as such, never another refusal.
        if (failed == 103)
            qv::ShowMessage(qv::data::HeldMessage(u"Registroreservado por otro"_s,
                                                  u"los renglones que siguen marcados no se autorizaron"_s),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        else if (failed != 0)
            qv::ShowMessage(u"La base de datos no guardó la autorización del renglón (%1); los renglones que siguen "
                            "marcados no se autorizaron."_s.arg(qv::data::RefusalCause(failed)),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        else
            qv::ShowMessage(done > 0 ? u"Autorización de solicitudes confirmada (Impresión de oficio derogada)!"_s
                                     : u"Debe seleccionar al menos un Registro!"_s,
                            qv::MsgButtons::Ok, qv::MsgIcon::Information);
    }
    // Cleared in every case, also after a refusal, so the letter has to be typed again for the
    // next attempt.
    v.SetText(kLetter, QString());
    // Authorised lines no longer have a blank letter, and reading again takes them off the list.
    // With nothing done the grid and its ticks are left alone.
    if (done > 0)
        Reload();
    CloseIfRequested();
    return true;
}

// Unlike the authorisation, this needs a row to be both highlighted and ticked, and it does not
// load further pages first. With no such row it ends without a message.
void WAUTORIZADIS::DeleteSelected()
{
    readCurrentRow();
    const QModelIndexList chosen = Grid()->selectionModel()->selectedRows();
    int calls = 0;
    int failed = 0;
    for (const QModelIndex& index : chosen) {
        const Bookmark bm = store_.bookmarkAt(index.row());
        if (store_.value(bm, cTick).toInt() != 1)
            continue;
        const auto at = [&](int col) { return store_.value(bm, col).toInt(); };
        // No budget item is passed: the call addresses a request and a registering area, so two
        // chosen lines that share both lead to the same call.
        failed = PELIMDISP_MOD::Execute(short(at(cSuc)), short(at(cUop)), at(cFoldis2), short(at(cAyodis)),
                                        at(cAreaReg));
        if (failed != 0)
            break;   // that request's lines stay; the ones after it are not deleted
        ++calls;
    }
    // Status 103, a row held by another user, gets its own wording; other refusals are described
    // by their cause. Success shows no message, only the reloaded list.
    if (failed != 0)
        qv::ShowMessage(u"No se eliminaron los renglones de la solicitud (%1); los que siguen marcados no se "
                        "eliminaron."_s.arg(failed == 103 ? u"otro usuario los está modificando"_s
                                                          : qv::data::RefusalCause(failed)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    // Also runs after a refusal if an earlier call succeeded, so lines already deleted do not stay
    // in view.
    if (calls > 0)
        Reload();
}

} // namespace treasury
