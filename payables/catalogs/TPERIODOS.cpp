/*
 * Runs the calendar screen in two modes that share one place on the form: the key pair for looking
 * up a period, and a year and start date for generating a whole year. The button Ins_anio switches
 * to the second mode on its first press and generates on the next, through PBUSPER_MOD. All
 * movement between periods goes through moveTo, whether it comes from the menu, from a finished
 * generation or from a delete. A delete leaves its key in deletedYear_ and deletedPeriod_ before
 * the write, and the hook after the commit picks it up from there.
 */
#include "payables/catalogs/TPERIODOS.h"

#include "payables/catalogs/RPERIODOS_MOD.h"
#include "payables/periods/PBUSPER_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/ScreenDecl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace payables {

namespace {

// The two captions of the same button, which tell the clerk what the next press will do.
const QString kAddYear = u"Agregar Año"_s;
const QString kConfirm = u"Confirmar"_s;
const QString kDate = u"dd/mm/yyyy"_s;

ColumnDecl day(const QString& name, int attrNo, const QString& caption) {
    return ColumnDecl{.name = name, .type = ColType::Date, .size = 10, .picture = kDate, .attrNo = attrNo,
                      .caption = caption};
}
// The days are disabled and have no field number: they are shown for the period read and can't be
// typed.
FieldDecl dayField(const QString& column, const QString& widget, int row, int col) {
    return FieldDecl{.column = column, .widget = widget, .kind = FieldKind::Disabled, .row = row, .col = col};
}

// The key read clears what was typed for a generation: only what is typed
// after it counts.
bool clearGeneration(TransactionScreen& s, bool) {
    // A year of 0 and an empty date are the values addYear takes as missing, so after a key read
    // both have to be typed again.
    s.SetAttr(1, u"VA"_s, 0);
    s.SetAttr(1, u"Fecha"_s, QVariant::fromValue(qv::Date()));
    return true;
}

} // namespace

// VA and Fecha are columns with stored set to false, so they can be fields of the screen without
// belonging to ZEP.PERIODOS. They take the field numbers 3 and 4 after the key pair, hence
// lastField 4, while keyField 2 marks the period as the field that completes the key. The buttons
// and hooks cast the screen to TPERIODOS, so this declaration must not be given to a screen of
// another class.
const TransactionDecl& TPERIODOS::Declaration() {
    static const TransactionDecl decl{
        .object = u"TPERIODOS"_s,
        .caption = u"Catálogo de Periodos"_s,
        .header = {
            .table = u"ZEP.PERIODOS"_s,
            .description = u"periodos"_s,
            .columns = {
                {.name = u"anio"_s, .size = 4, .key = true, .picture = u"###0;-##0"_s, .attrNo = 359,
                 .caption = u"Año :"_s},
                {.name = u"periodo"_s, .size = 2, .key = true, .picture = u"##;-#"_s, .attrNo = 360,
                 .caption = u"Periodo :"_s},
                day(u"fein"_s, 707, u"Lunes"_s),
                day(u"fema"_s, 708, u"Martes"_s),
                day(u"femi"_s, 709, u"Miercoles"_s),
                day(u"feju"_s, 710, u"Jueves"_s),
                day(u"fefi"_s, 711, u"Viernes"_s),
                day(u"fesa"_s, 712, u"Sabado"_s),
                day(u"fedo"_s, 713, u"Domingo"_s),
                // The year to generate and the Monday it starts on.
                {.name = u"VA"_s, .size = 4, .picture = u"###0;-##0"_s, .caption = u"Año :"_s, .stored = false},
                {.name = u"Fecha"_s, .type = ColType::Date, .size = 10, .picture = kDate,
                 .caption = u"Fecha Inicial :"_s, .stored = false},
            },
            // The generation pair lies where the key pair lies; one pair is
            // shown at a time. The year is checked on leaving it and the
            // period is read with it.
            .fields = {
                {.column = u"anio"_s, .widget = u"edtQVA359"_s, .number = 1, .row = 0, .col = 0},
                {.column = u"periodo"_s, .widget = u"edtQVA360"_s, .number = 2, .row = 0, .col = 2},
                {.column = u"VA"_s, .widget = u"edtQVVA"_s, .number = 3, .row = 0, .col = 0},
                {.column = u"Fecha"_s, .widget = u"edtQVVFecha"_s, .number = 4, .row = 0, .col = 2},
                dayField(u"fein"_s, u"edtQVA707"_s, 1, 0),
                dayField(u"fema"_s, u"edtQVA708"_s, 1, 2),
                dayField(u"femi"_s, u"edtQVA709"_s, 1, 4),
                dayField(u"feju"_s, u"edtQVA710"_s, 1, 6),
                dayField(u"fefi"_s, u"edtQVA711"_s, 2, 0),
                dayField(u"fesa"_s, u"edtQVA712"_s, 2, 2),
                dayField(u"fedo"_s, u"edtQVA713"_s, 2, 4),
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00392"_s},     {CursorRole::Read, u"T00393"_s},
                {CursorRole::Navigate, u"T00394"_s}, {CursorRole::Insert, u"T00396"_s},
                {CursorRole::Update, u"T00397"_s},   {CursorRole::Delete, u"T00398"_s},
            },
            .keyOrder = {u"anio"_s, u"periodo"_s},
            .lastField = 4,
            .keyField = 2,
        },
        .deleteChecks = {{.cursor = u"T00395"_s, .table = u"ZEP.CORE"_s, .columnRead = u"anio"_s,
                          .columns = {u"anio"_s, u"periodo"_s}, .keyColumns = {u"anio"_s, u"periodo"_s},
                          .description = u"Captura de cotra recibos de cuentas por pagar - maestro"_s}},
        .left = 45,
        .top = 510,
        .width = 9090,
        .height = 2685,
        .helpTopic = u"HLP_TPeriodos.htm"_s,
        .dateTitle = u"Periodos"_s,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
        .designerButtons = {
            {.name = u"Btn_print"_s, .caption = u"Imprimir"_s, .toolTip = u"Imprimir"_s,
             .run = [](TransactionScreen&) { RPERIODOS_MOD::Execute(); }},
            {.name = u"Ins_anio"_s, .caption = kAddYear,
             .run = [](TransactionScreen& s) { static_cast<TPERIODOS&>(s).addYear(); }},
        },
        .hooks = {.afterKeyRead = clearGeneration,
                  .beforeWrite = [](TransactionScreen& s, int level, const QString& mode) {
                      // The key is noted before the row is deleted, because the move after the
                      // commit starts from it. Other modes leave the pair at -1, which afterDelete
                      // reads as nothing to do.
                      auto& p = static_cast<TPERIODOS&>(s);
                      if (level == 1 && mode == u"DLT"_s) {
                          p.deletedYear_ = p.Attr(1, u"anio"_s).toInt();
                          p.deletedPeriod_ = p.Attr(1, u"periodo"_s).toInt();
                      }
                      return true;
                  },
                  .afterCommit = [](TransactionScreen& s) { static_cast<TPERIODOS&>(s).afterDelete(); }},
    };
    return decl;
}

// Both pairs occupy the same cells of the form, so one must be hidden before the screen is first
// used.
TPERIODOS::TPERIODOS() : TransactionScreen(Declaration()) { setGenerationMode(false); }

void TPERIODOS::setGenerationMode(bool on) {
    generation_ = on;
    const auto show = [this](const QString& widget, bool visible, const QString& label = {}) {
        QWidget* w = Control(widget);
        if (!w) return;
        w->setVisible(visible);
        // The label belonging to a field is found through its buddy link and follows the field;
        // otherwise the captions of both pairs would lie over each other.
        for (QLabel* l : findChildren<QLabel*>())
            if (l->buddy() == w) {
                l->setVisible(visible);
                if (!label.isEmpty()) l->setText(label);
            }
    };
    show(u"edtQVA359"_s, !on);
    show(u"edtQVA360"_s, !on);
    show(u"edtQVVA"_s, on);
    show(u"edtQVVFecha"_s, on);
    if (QPushButton* b = Button(u"Ins_anio"_s)) b->setText(on ? kConfirm : kAddYear);
}

// The first press asks for confirmation and opens the generation pair; the second, with
// generation_ set, checks the pair and generates.
void TPERIODOS::addYear() {
    if (!generation_) {
        if (qv::ShowMessage(u"Esta Seguro de Añadir el Calendario Actual..."_s, qv::MsgButtons::OkCancel) !=
            qv::MsgAnswer::Ok)
            return;
        setGenerationMode(true);
        if (QWidget* w = Control(u"edtQVVA"_s)) w->setFocus();
        return;
    }
    short year = short(Attr(1, u"VA"_s).toInt());
    qv::Date date = Attr(1, u"Fecha"_s).value<qv::Date>();
    // A missing year, a missing date or date text that can't be read stops here with the mode
    // still on, so the clerk can complete the pair and press again.
    if (year == 0 || date.isEmpty() || FieldTextInvalid(u"Fecha"_s)) {
        qv::ShowMessage(u"Faltan Datos..."_s, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    // The period starts at 0, so the test after the call is passed only when the call has set it
    // to 53. Otherwise the mode and the typed values stay as they are.
    short mode = 10, period = 0;
    qv::Date friday;
    PBUSPER_MOD::Execute(year, date, mode, period, friday);
    if (period != 53) return;   // nothing was written
    // The screen starts again on the first period of the calendar.
    SetAttr(1, u"VA"_s, 0);
    // Both values are emptied before the key pair returns, so the next generation starts from
    // blank fields.
    SetAttr(1, u"Fecha"_s, QVariant::fromValue(qv::Date()));
    setGenerationMode(false);
    moveTo(1);
    FocusFirstEditable();
}

// The periods in (year, period) order: first (1), next (2), previous (3),
// last (4), from the period shown. A period found is read by its key.
bool TPERIODOS::moveTo(int op) {
    // The starting point is the key held by the screen, not an open cursor, so a move also works
    // from a period that no longer exists, as after a delete.
    const int year = Attr(1, u"anio"_s).toInt();
    const int period = Attr(1, u"periodo"_s).toInt();
    qv::data::Cursor& c = ScreenCursor(u"T00394K"_s,
        u"SELECT /*+ FIRST_ROWS(10) */ anio, periodo FROM ZEP.PERIODOS WHERE anio >= ? AND periodo >= ? "
        "ORDER BY anio, periodo"_s, 10);
    // Both bounds are 0, so the query returns the whole calendar and the loop does the comparing.
    // The period can't be bounded by itself: from week 40 of a year, a bound of 40 would drop week
    // 1 of the next.
    c.SetShort(1, 0).SetShort(2, 0);
    bool found = false;
    int toYear = 0, toPeriod = 0;
    // The year decides first and the period only within the same year, so week 1 of 2024 comes
    // after week 52 of 2023.
    const auto after = [&](int y, int p) { return y > year || (y == year && p > period); };
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const int y = c.GetShort(1), p = c.GetShort(2);
        // First stops at the first row. Previous and last keep overwriting the target, so the
        // final match wins: with 2024/1 shown and rows 2023/51, 2023/52 and 2024/1, previous ends
        // on 2023/52.
        if (op == 1 || op == 4 || (op == 3 && (y < year || (y == year && p < period)))) {
            toYear = y, toPeriod = p, found = true;
            if (op == 1) break;
        } else if (op == 2 && after(y, p)) {
            toYear = y, toPeriod = p, found = true;
            break;
        }
    }
    c.SetClosable();
    // With no period in that direction the screen keeps what it shows, and the caller learns of it
    // from the result.
    if (!found) return false;
    SetAttr(1, u"anio"_s, toYear);
    SetAttr(1, u"periodo"_s, toPeriod);
    ShowHeader();
    // Validating the last key field is what loads the row, the same path as when the clerk types
    // the key.
    return ValidateField(1, Declaration().header.keyField);
}

// After a delete the period that follows the deleted one is shown, in the
// next year when the year has no later period; when none follows, the
// screen is left blank.
void TPERIODOS::afterDelete() {
    // The hook runs after commits of other kinds too; a negative year means that no delete came
    // before this one.
    if (deletedYear_ < 0) return;
    // The exchange puts the noted key on the screen and resets it to -1 in one step, so a later
    // insert or update doesn't trigger the move again.
    SetAttr(1, u"anio"_s, std::exchange(deletedYear_, -1));
    SetAttr(1, u"periodo"_s, std::exchange(deletedPeriod_, -1));
    if (!moveTo(2)) {
        ClearHeader();
        ShowHeader();
    }
    FocusFirstEditable();
}

void TPERIODOS::QVMoveMnu(int n) {
    // The navigation goes by year and period together.
    static const int ops[] = {3, 2, 1, 4};
    // The menu positions 0 to 3 stand for previous, next, first and last, and ops translates them
    // into the codes of moveTo.
    if (n >= 0 && n <= 3 && Level() == 1) {
        // What is being typed in the focused field is taken in first, so the move starts from the
        // key as the clerk sees it.
        TakeFocusedField();
        moveTo(ops[n]);
        ShowModeCaption();
        return;
    }
    // Other menu entries, and any call from another level, keep the base class's handling.
    TransactionScreen::QVMoveMnu(n);
}

} // namespace payables
