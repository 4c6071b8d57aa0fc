/*
 * Declares the capture screen for available cash and supplies the hooks its base class calls while
 * a record is loaded, typed, written or browsed. The hooks share their state through the screen's
 * level 1 attributes: the year and period number give `periodo`, and `periodo` gives the week
 * shown. derivePeriod therefore has to run before showWeek wherever both are used. The login and
 * the second amount are set by the hooks and not typed, and beforeWrite sets them again just
 * before a row is stored.
 */
#include "treasury/available_cash/TCAPDISPONIBLE.h"

#include "treasury/available_cash/PBUSPERDISP_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "common/lookups/BranchUnitNames.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace treasury {

namespace {

const QString kLogin = u"UsuAutoriza"_s;

// The cast is unchecked. It holds because the hooks are named only in this class's own
// declaration, so the screen passed in is a TCAPDISPONIBLE.
TCAPDISPONIBLE& self(TransactionScreen& s) { return static_cast<TCAPDISPONIBLE&>(s); }
// Reads from level 1, the header. A value that is no number gives 0, as toInt does.
short attr(TransactionScreen& s, const QString& column) { return short(s.Attr(1, column).toInt()); }

// The period of the shown year and period number: itself when the weekly
// periods hold it, else 0.
void derivePeriod(TransactionScreen& s)
{
    // Starting from 0 leaves `periodo` at 0 when the search sets nothing, and beforeWrite takes
    // that 0 as the sign to refuse the row.
    short period = 0;
    PBUSPERDISP_MOD::Execute(attr(s, u"anio"_s), attr(s, u"numper"_s), period);
    s.SetAttr(1, u"periodo"_s, int(period));
}

// The branch's and the unit's whole names, cleared first so that no name of
// an earlier key stays.
void lookUpBranchName(TransactionScreen& s)
{
    QString name;
    PBUSCANOMSUC_MOD::Execute(attr(s, u"SucCve"_s), name, qv::lookups::NameForm::Whole);
    // SetDerived is used because the name is a shown field without a column in the table; SetAttr
    // is kept for values that belong to the row.
    s.SetDerived(u"Sucdesc"_s, name.toUpper());
}
void lookUpUnitName(TransactionScreen& s)
{
    QString name;
    PBUSCANOMUOP_MOD::Execute(attr(s, u"SucCve"_s), attr(s, u"UopCve"_s), name, qv::lookups::NameForm::Whole);
    s.SetDerived(u"Uoprazon"_s, name.toUpper());
}

// The week's first and last day; false when the weekly periods lack it.
bool showWeek(TransactionScreen& s)
{
    Cursor& c = s.ScreenCursor(u"T01335"_s, u"SELECT fein, fefi FROM ZEP.PERIODO WHERE anio = ? AND periodo = ?"_s);
    // Searches by the derived `periodo`, not by the typed `numper`, so an outdated `periodo` would
    // show another week's days.
    c.SetShort(1, attr(s, u"anio"_s)).SetShort(2, attr(s, u"periodo"_s));
    const bool found = c.FetchFirst() == 0;
    const auto day = [&](int col) {
        // Only the first ten characters, the yyyy-mm-dd part, are turned into a date. The columns
        // are read only when a row was fetched; otherwise both days become blank, which also
        // removes those of an earlier key.
        return found ? qvdtfun_mod::FormatDate(qvdtfun_mod::IsoToDate(c.GetDate(col).left(10)), u"dd/mm/yyyy"_s)
                     : QString();
    };
    s.SetDerived(u"fein"_s, day(1));
    s.SetDerived(u"fefi"_s, day(2));
    // The cursor is released only after both days have been read from it.
    c.SetClosable();
    return found;
}

// A record shown (read, or cleared for a new key): its period, the names and
// the week; the login is always the user's.
void afterLoad(TransactionScreen& s)
{
    s.SetAttr(1, kLogin, self(s).frA2960UsuAu);
    // Comes before showWeek, which searches by the period set here. The answer of showWeek is
    // dropped: on loading, a missing week just leaves the two days blank.
    derivePeriod(s);
    lookUpBranchName(s);
    lookUpUnitName(s);
    showWeek(s);
}

bool checkBranch(TransactionScreen& s)
{
    // The name is refreshed before the check, so a refused branch is shown by name behind the
    // warning.
    lookUpBranchName(s);
    const short branch = attr(s, u"SucCve"_s);
    const short office = self(s).frAV11SucAut;
    QString refusal;
    // The office decides which range is refused. Branch 25 is refused for office 1 and accepted
    // for office 20; branch 45 is accepted for office 1 and refused for office 20. For any other
    // office no refusal is set.
    if (office == 1 && branch >= 20 && branch <= 39)
        refusal = u"Esta Sucursal No Pertenece a Velmora ... Verifica !"_s;
    else if (office == 20 && ((branch >= 1 && branch <= 19) || (branch >= 40 && branch <= 59)))
        refusal = u"Esta Sucursal No Pertenece a Kandrose  ... Verifica !"_s;
    if (refusal.isEmpty())
        return true;
    qv::ShowMessage(refusal, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return false;
}

bool checkUnit(TransactionScreen& s)
{
    // This read only settles whether the unit exists under the branch. The name shown comes from
    // lookUpUnitName afterwards, and a unit not found has its old name blanked before the warning.
    const bool found = qv::lookups::ReadUnitName(attr(s, u"SucCve"_s), attr(s, u"UopCve"_s),
                                                 qv::lookups::NameSource::View, {u"T01334"_s, s.decl().object})
                           .has_value();
    if (!found) {
        s.SetDerived(u"Uoprazon"_s, QString());
        qv::ShowMessage(u"No existe 'Catálogo de Unidades Operativas'."_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    lookUpUnitName(s);
    return true;
}

bool fieldCheck(TransactionScreen& s, int level, int field)
{
    // The case labels below are the `.number` values of the declaration's fields, so renumbering a
    // field there means changing them here. The year, number 4, has no case because afterKeyRead
    // checks it once the key is complete.
    if (level != 1)
        return true;
    switch (field) {
    case 1:
        return checkBranch(s);
    case 2:
        return checkUnit(s);
    case 3:
        derivePeriod(s);
        return true;
    case 5:
        // The second amount is the first one, on every path.
        s.SetAttr(1, u"impdisponible2"_s, s.Attr(1, u"impdisponible"_s));
        return true;
    default:
        return true;
    }
}

// The year closes the key: a row is kept only for a week the periods hold.
bool afterKeyRead(TransactionScreen& s, bool /*found*/)
{
    if (showWeek(s))
        return true;
    if (qv::ShowMessage(u"No existe 'Catálogo de Períodos'.. DESEA VISUALIZAR?"_s, qv::MsgButtons::YesNo,
                        qv::MsgIcon::Question) == qv::MsgAnswer::Yes) {
        // The list gives the year first and the period number second, the order of the year
        // field's promptColumns. A value missing from the answer becomes 0.
        const QVariantList r = OpenSelection(u"WQV0260"_s);
        s.SetAttr(1, u"anio"_s, r.value(0, 0).toInt());
        s.SetAttr(1, u"numper"_s, r.value(1, 0).toInt());
        s.SetAttr(1, u"periodo"_s, r.value(1, 0).toInt());
        s.ShowHeader();
    }
    // False even after a choice from the list: the values picked are only put on the screen, and
    // the key is not accepted in this pass.
    return false;
}

bool beforeWrite(TransactionScreen& s, int level, const QString& mode)
{
    // A deletion goes through untouched, so a row can be removed even if its week is no longer
    // among the periods.
    if (level != 1 || mode == u"DLT")
        return true;
    s.SetAttr(1, kLogin, self(s).frA2960UsuAu);
    // Repeats the copy made when field 5 is checked, so the two amounts agree even if that check
    // did not run before the write.
    s.SetAttr(1, u"impdisponible2"_s, s.Attr(1, u"impdisponible"_s));
    derivePeriod(s);
    // A week the periods lack is never written (the year's check asks for it).
    return attr(s, u"periodo"_s) != 0;
}

// Navigation reads the user's own rows only.
void navigateParams(TransactionScreen& s, Cursor& c, int pos) { c.SetText(pos, self(s).frA2960UsuAu); }

} // namespace

// Built on the first call and shared by every instance, so nothing about a single user or record
// may be kept in it. Fields marked `derived` have no column and are filled by the hooks. `periodo`
// is a real column outside the key, and its field is hidden.
const TransactionDecl& TCAPDISPONIBLE::Declaration()
{
    static const QString kKey = u"#0;-0"_s;
    static const QString kPeriod = u"##;-#"_s;
    static const TransactionDecl decl{
        .object = u"TCAPDISPONIBLE"_s,
        .caption = u"Captura de Disponible"_s,
        .header = {
            .table = u"ZEP.CAPDISPONIBLE"_s,
            .description = u"Tabla para captura de disponible para solicitudes de envío de recursos"_s,
            // In the order every statement names them.
            .columns = {
                {.name = kLogin, .type = ColType::Text, .size = 20, .attrNo = 2960, .caption = u"Autoriza :"_s,
                 .held = true},
                {.name = u"numper"_s, .size = 2, .key = true, .picture = kPeriod, .attrNo = 1567,
                 .caption = u"Número de Período"_s},
                {.name = u"impdisponible2"_s, .type = ColType::Money, .size = 12, .decimals = 2,
                 .picture = u"###,###,##0.00;-##,###,##0.00"_s, .attrNo = 1569},
                {.name = u"impdisponible"_s, .type = ColType::Money, .size = 12, .decimals = 2,
                 .picture = u"###,###,##0.00;-##,###,##0.00"_s, .attrNo = 1568, .caption = u"Disponibilidad"_s},
                {.name = u"SucCve"_s, .size = 2, .key = true, .picture = kKey, .attrNo = 47, .caption = u"Sucursal"_s},
                {.name = u"UopCve"_s, .size = 2, .key = true, .picture = kKey, .attrNo = 48,
                 .caption = u"Cve. Unidad Operativa"_s},
                {.name = u"anio"_s, .size = 4, .key = true, .picture = u"###0;-##0"_s, .attrNo = 368,
                 .caption = u"Año"_s},
                {.name = u"periodo"_s, .size = 2, .picture = kPeriod, .attrNo = 369},
            },
            .fields = {
                {.column = u"SucCve"_s, .widget = u"edtQVA47"_s, .number = 1, .prompt = u"WQV02Q0"_s,
                 .promptColumns = {u"SucCve"_s, u"UopCve"_s}, .row = 0, .col = 0},
                {.column = u"Sucdesc"_s, .widget = u"edtQVVSucdesc"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .derived = true, .row = 0, .col = 2, .chars = 60},
                {.column = u"UopCve"_s, .widget = u"edtQVA48"_s, .number = 2, .row = 1, .col = 0},
                {.column = u"Uoprazon"_s, .widget = u"edtQVVUoprazon"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .derived = true, .row = 1, .col = 2, .chars = 50},
                {.column = u"numper"_s, .widget = u"edtQVA1567"_s, .number = 3, .row = 2, .col = 0},
                {.column = u"periodo"_s, .widget = u"edtQVA369"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .row = 2, .col = 2, .visible = false},
                {.column = u"anio"_s, .widget = u"edtQVA368"_s, .number = 4, .prompt = u"WQV0260"_s,
                 .promptColumns = {u"anio"_s, u"numper"_s}, .row = 3, .col = 0},
                {.column = u"fein"_s, .widget = u"edtQVA792"_s, .kind = FieldKind::Disabled, .label = u"Semana del "_s,
                 .picture = u"dd/mm/yyyy"_s, .derived = true, .row = 4, .col = 0, .chars = 10},
                {.column = u"fefi"_s, .widget = u"edtQVA796"_s, .kind = FieldKind::Disabled, .label = u"al"_s,
                 .picture = u"dd/mm/yyyy"_s, .derived = true, .row = 4, .col = 2, .chars = 10},
                {.column = u"impdisponible"_s, .widget = u"edtQVA1568"_s, .number = 5, .row = 5, .col = 0},
                {.column = kLogin, .widget = u"edtQVA2960"_s, .kind = FieldKind::Disabled, .row = 6, .col = 0},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T01332"_s},     {CursorRole::Read, u"T01333"_s},
                {CursorRole::Navigate, u"T01336"_s}, {CursorRole::Insert, u"T01337"_s},
                {CursorRole::Update, u"T01338"_s},   {CursorRole::Delete, u"T01339"_s},
            },
            .cursorTexts = {
                {CursorRole::Navigate,
                 u"SELECT /*+ FIRST_ROWS(10) */ UsuAutoriza, numper, impdisponible2, impdisponible, SucCve, UopCve, "
                 "anio, periodo FROM ZEP.CAPDISPONIBLE WHERE SucCve >= ? AND UopCve >= ? AND numper >= ? "
                 "AND anio >= ? AND UsuAutoriza = ? ORDER BY SucCve, UopCve, numper, anio"_s},
            },
            .keyOrder = {u"SucCve"_s, u"UopCve"_s, u"numper"_s, u"anio"_s},
            .lastField = 5,
            .keyField = 4,
        },
        .selectionList = u"WQV08W0"_s,
        .left = 45,
        .top = 375,
        .width = 11550,
        .height = 3450,
        .helpTopic = u"HLP_Tcapdisponible.htm"_s,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
        .hooks = {.fieldCheck = fieldCheck,
                  .afterKeyRead = afterKeyRead,
                  .beforeWrite = beforeWrite,
                  .afterLoad = afterLoad,
                  .navigateParams = navigateParams},
    };
    return decl;
}

// Declaration() is static, so it can be called here before the base class has been built.
TCAPDISPONIBLE::TCAPDISPONIBLE() : TransactionScreen(Declaration()) {}

} // namespace treasury
