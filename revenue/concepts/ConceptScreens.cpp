/*
 * Declares three one-record catalog screens and the three key lists they name, as static data that
 * the shared screen classes interpret. A screen points to its list by name through selectionList;
 * the list hands the chosen key back through the member bound in its constructor. The two concept
 * catalogs also carry a print button that runs their report, and the payment one checks its key in
 * a hook. RegisterConceptScreens hands over the addresses of the declaration functions, and the
 * constructors use the same declarations.
 */
#include "revenue/concepts/ConceptScreens.h"

#include "revenue/concepts/ChannelScreens.h"
#include "revenue/concepts/ConceptReports.h"

#include "runtime/core/Message.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

namespace {

// The selection list of one key column (a numeric filter from the key up).
ListDecl keyList(const QString& object, const QString& caption, const QString& table, const QString& key,
                 const QString& cursor, const QString& label, int digits, const QString& picture, int fetch,
                 const QString& help, int width, int height)
{
    return {
        .object = object,
        .caption = caption,
        .table = table,
        .cursor = cursor,
        .gridWidget = u"ctrS8gs"_s,
        .sql = u"SELECT /*+ FIRST_ROWS(%1) */ %2 FROM %3 WHERE %2 >= ? ORDER BY %2"_s.arg(fetch).arg(key, table),
        .selectColumns = {key},
        .fetchSize = fetch,
        .filters = {{.widget = u"edtQVVC"_s + key, .caption = label, .column = key, .size = digits,
                     .picture = picture}},
        .columns = {{.column = key, .field = key, .caption = label, .size = digits, .picture = picture}},
        .results = {key},
        .helpTopic = help,
        .width = width,
        .height = height,
    };
}

// "Imprimir" before the screen's close button: the catalog's report.
qv::screens::DesignerButtonDecl printButton(void (*report)())
{
    // The lambda captures the report's function pointer by value, because it is kept in a static
    // declaration long after this call has returned. The header is shown again once the report
    // comes back.
    return {.name = u"Btn_print"_s, .caption = u"Imprimir"_s, .toolTip = u"Imprimir"_s,
            .run = [report](TransactionScreen& s) {
                report();
                s.ShowHeader();
            },
            .beforeExit = true};
}

// A payment concept is never numbered 0.
bool conceptKeyNotZero(TransactionScreen& s, bool)
{
    // Text that is not a number also converts to 0, so an empty key is refused together with a
    // typed 0. The hook's second argument plays no part in the check.
    if (s.Attr(1, u"concveconc"_s).toInt() != 0)
        return true;
    qv::ShowMessage(u"Clave de Concepto Vacía!"_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return false;
}

} // namespace

// The key is a number of two digits and the description one upper-case text of 70. The field
// numbers run from 1 to lastField, so a further field must raise lastField too.
const TransactionDecl& TCONCEPFAC::Declaration()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid for the screens and the registry that share it. It is const: what differs between two
    // open screens belongs in the screen object, not here.
    static const TransactionDecl decl{
        .object = u"TCONCEPFAC"_s,
        .caption = u"Conceptos de Ingresos"_s,
        .header = {
            .table = u"ZEP.CONCEPFAC"_s,
            .description = u"concepfac"_s,
            .columns = {
                {.name = u"cvecon"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 335,
                 .caption = u"Concepto"_s},
                {.name = u"desconce"_s, .type = ColType::Text, .size = 70, .picture = u">"_s, .upper = true,
                 .attrNo = 336, .caption = u" "_s},
            },
            .fields = {
                // a key typed beyond its two digits becomes 99 with a beep
                {.column = u"cvecon"_s, .widget = u"edtQVA335"_s, .number = 1, .length = 3},
                {.column = u"desconce"_s, .widget = u"edtQVA336"_s, .number = 2},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00902"_s},   {CursorRole::Read, u"T00903"_s},
                {CursorRole::Navigate, u"T00904"_s}, {CursorRole::Insert, u"T00905"_s},
                {CursorRole::Update, u"T00906"_s}, {CursorRole::Delete, u"T00907"_s},
            },
            .lastField = 2,
            .blankEmptyTexts = true,
        },
        .selectionList = u"WQV04D0"_s,
        .width = 9975,
        .height = 2175,
        .deleteButton = true,
        // Esc is no command of this screen's: its keys are the fields' own.
        .escapeCloses = false,
        .enterButton = u"Btn_enter"_s,
        .designerButtons = {printButton(RREPCONI_MOD::Execute)},
    };
    return decl;
}

// Declaration is static, so it can be called here before any part of the object exists.
TCONCEPFAC::TCONCEPFAC() : TransactionScreen(Declaration()) {}

// Three text columns of 80 hold one description, and only the first carries the caption. Unlike
// the income concepts, this catalog sets afterKeyRead, which is where key 0 is turned away; the
// column data alone does not exclude it. The key field takes 4 characters for a 3-digit column,
// which leaves room for an overlong number to be typed and noticed.
const TransactionDecl& TCONCEPTO::Declaration()
{
    static const TransactionDecl decl{
        .object = u"TCONCEPTO"_s,
        .caption = u"Conceptos de Pago"_s,
        .header = {
            .table = u"ZEP.CONCEPTO"_s,
            .description = u"concepto"_s,
            .columns = {
                {.name = u"concveconc"_s, .size = 3, .key = true, .picture = u"##0;-#0"_s, .attrNo = 292,
                 .caption = u"Clave del Concepto"_s},
                {.name = u"connomb1"_s, .type = ColType::Text, .size = 80, .picture = u">"_s, .upper = true,
                 .attrNo = 293, .caption = u"Descripción del Concepto"_s},
                {.name = u"connomb2"_s, .type = ColType::Text, .size = 80, .picture = u">"_s, .upper = true,
                 .attrNo = 294, .caption = u" "_s},
                {.name = u"connomb3"_s, .type = ColType::Text, .size = 80, .picture = u">"_s, .upper = true,
                 .attrNo = 295, .caption = u" "_s},
            },
            .fields = {
                // a key typed beyond its three digits becomes 999 with a beep
                {.column = u"concveconc"_s, .widget = u"edtQVA292"_s, .number = 1, .length = 4},
                {.column = u"connomb1"_s, .widget = u"edtQVA293"_s, .number = 2},
                {.column = u"connomb2"_s, .widget = u"edtQVA294"_s, .number = 3},
                {.column = u"connomb3"_s, .widget = u"edtQVA295"_s, .number = 4},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00912"_s},   {CursorRole::Read, u"T00913"_s},
                {CursorRole::Navigate, u"T00914"_s}, {CursorRole::Insert, u"T00915"_s},
                {CursorRole::Update, u"T00916"_s}, {CursorRole::Delete, u"T00917"_s},
            },
            .lastField = 4,
            .blankEmptyTexts = true,
        },
        .selectionList = u"WQV04E0"_s,
        .width = 9750,
        .height = 4350,
        .deleteButton = true,
        // Esc is no command of this screen's: its keys are the fields' own.
        .escapeCloses = false,
        .enterButton = u"Btn_enter"_s,
        .designerButtons = {printButton(RREPCONC_MOD::Execute)},
        .hooks = {.afterKeyRead = conceptKeyNotZero},
    };
    return decl;
}

TCONCEPTO::TCONCEPTO() : TransactionScreen(Declaration()) {}

// Unlike the two concept catalogs, this one sets neither escapeCloses nor an enter button and has
// no report, so the defaults of TransactionDecl apply there. The menu text has no upper-case flag
// either.
const TransactionDecl& TDIFMENU::Declaration()
{
    static const TransactionDecl decl{
        .object = u"TDIFMENU"_s,
        .caption = u"Catalogo de Desayunos Escolares ZEZ - 2019"_s,
        .header = {
            .table = u"ZEP.DIFMENU"_s,
            .description = u"difmenu"_s,
            .columns = {
                {.name = u"ZEZMenuNo"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 3570,
                 .caption = u"Numero de Menu :"_s},
                {.name = u"ZEZMenuConcepto"_s, .type = ColType::Text, .size = 250, .attrNo = 3571,
                 .caption = u"Conceptos que Integran el Menu de Desayunos Escolares"_s},
            },
            .fields = {
                // a number typed beyond its two digits becomes 99 with a beep
                {.column = u"ZEZMenuNo"_s, .widget = u"edtQVA3570"_s, .number = 1, .length = 3},
                {.column = u"ZEZMenuConcepto"_s, .widget = u"edtQVA3571"_s, .number = 2},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T02632"_s},   {CursorRole::Read, u"T02633"_s},
                {CursorRole::Navigate, u"T02634"_s}, {CursorRole::Insert, u"T02635"_s},
                {CursorRole::Update, u"T02636"_s}, {CursorRole::Delete, u"T02637"_s},
            },
            .lastField = 2,
            .blankEmptyTexts = true,
        },
        .selectionList = u"WQV0CG0"_s,
        .left = 45,
        .top = 375,
        .width = 11985,
        .height = 4785,
        .deleteButton = true,
    };
    return decl;
}

TDIFMENU::TDIFMENU() : TransactionScreen(Declaration())
{
    // Help topic and menu mode are set on the object and are not part of the declaration, so they
    // are applied once the base class has been constructed.
    setHelpTopic(u"HLP_TDifMenu.htm"_s);
    setMenuMode(MenuMode::DefaultMenu);
}

// The key column, digits and picture repeat those of the cvecon column in TCONCEPFAC; a change to
// the key there has to be made here as well.
const ListDecl& WQV04D0::Declaration()
{
    static const ListDecl decl = keyList(u"WQV04D0"_s, u"Selection List CONCEPFAC"_s, u"ZEP.CONCEPFAC"_s,
                                         u"cvecon"_s, u"W02782"_s, u"Clave de Concepto"_s, 2, u"#0;-0"_s, 10,
                                         u"HLP_WQv04D0.htm"_s, 4860, 4275);
    return decl;
}
// Result 0 is the key, the only entry in the declaration's results. The member has its initial 0
// before this body runs, so binding its address here cannot be undone by a later initialisation.
WQV04D0::WQV04D0() : SelectionList(Declaration()) { bindResult(0, &frAV6V335); }

// Digits and picture match the three-digit concveconc key of TCONCEPTO, whose largest value, 999,
// fits the short that receives it.
const ListDecl& WQV04E0::Declaration()
{
    static const ListDecl decl = keyList(u"WQV04E0"_s, u"Selection List CONCEPTO"_s, u"ZEP.CONCEPTO"_s,
                                         u"concveconc"_s, u"W02792"_s, u"Clave de Concepto"_s, 3, u"##0;-#0"_s, 10,
                                         u"HLP_WQv04E0.htm"_s, 4965, 4275);
    return decl;
}
WQV04E0::WQV04E0() : SelectionList(Declaration()) { bindResult(0, &frAV6V292); }

// The same list over the menu numbers, with 9 rows to a fetch where the concept lists take 10;
// that number also goes into the FIRST_ROWS hint.
const ListDecl& WQV0CG0::Declaration()
{
    static const ListDecl decl = keyList(u"WQV0CG0"_s, u"Lista de Selección ZEZMenu"_s, u"ZEP.DIFMENU"_s,
                                         u"ZEZMenuNo"_s, u"W07382"_s, u"Numero de Menu"_s, 2, u"#0;-0"_s, 9,
                                         u"HLP_WQv0CG0.htm"_s, 4635, 3870);
    return decl;
}
WQV0CG0::WQV0CG0() : SelectionList(Declaration()) { bindResult(0, &frAV6pZEZMen); }

void RegisterConceptScreens()
{
    // Function addresses are passed and not the declarations themselves, so nothing is built by
    // these lines. A new screen or list of this family needs its own line here.
    registry::Add(&TCONCEPFAC::Declaration);
    registry::Add(&TCONCEPTO::Declaration);
    registry::Add(&TDIFMENU::Declaration);
    registry::Add(&WQV04D0::Declaration);
    registry::Add(&WQV04E0::Declaration);
    registry::Add(&WQV0CG0::Declaration);
    // The channel screens are registered through this call too, so whoever registers the concepts
    // gets both families.
    RegisterChannelScreens();
}

} // namespace revenue
