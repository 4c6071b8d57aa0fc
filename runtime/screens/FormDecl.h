#pragma once
// Declared forms: the fields of a request form (W... with a confirm and close
// row) and the header of a work panel are data, and one engine builds, lays
// out, wires, reads and checks them.
//
// How a screen declares itself
// ----------------------------
// 1. A static FormDecl names the form, its fields in the order they are laid
//    out (and in tab order, unless it gives a tab order of its own), its
//    ranges and its buttons. Every field is a FormFieldDecl: its widget name, caption,
//    kind (text, whole number, amount, date, value list, tick, radio group,
//    read-only display), width, picture, upper case, maximum and what a longer
//    value does, default value, and when it is enabled or shown:
//
//      const FormDecl& Declaration() {
//          static const FormDecl decl{
//              .object = u"WCANCELDOC"_s,
//              .caption = u"Cancelación de Documentos"_s,
//              .helpTopic = u"HLP_Wcanceldoc.htm"_s,
//              .top = 360, .width = 8025, .height = 3600,
//              .fields = {
//                  {.name = u"radQVVFtipdoc"_s, .caption = u"Tipo de Documento"_s, .kind = FormFieldKind::Radio,
//                   .entries = {{.key = 1, .caption = u"Facturas"_s}, {.key = 3, .caption = u"Notas de Crédito"_s}}},
//                  {.name = u"edtQVVFnfact"_s, .caption = u"Nº de Documento"_s, .kind = FormFieldKind::Whole,
//                   .digits = 8, .tooLong = TooLong::ClampWithBeep},
//                  {.name = u"dynQVVCvemovcan"_s, .caption = u"Motivo de Cancelación"_s, .kind = FormFieldKind::List,
//                   .source = {.table = u"ZEP.MOTCAN"_s, .key = u"cvemovcan"_s, .caption = u"descmovcan"_s,
//                              .cursor = u"DC371Cvemovcan"_s}},
//              },
//              .acceptExit = true,                 // "Aceptar" runs the action "accept", "Salir" closes
//              .actions = {u"accept"_s},
//          };
//          return decl;
//      }
//
// 2. The screen derives from RequestForm (RequestForm.h: fields and a row of
//    buttons), from WorkPanel (WorkPanel.h: a list with the form as its
//    header, a tick column and the panel's buttons), or embeds a
//    DeclaredForm (FormBuilder.h) in its own frame through a FormActions
//    (FormActions.h: the form, the declared buttons, the action hooks), and
//    gives the hooks of its actions by name:
//
//      WCANCELDOC::WCANCELDOC() : RequestForm(Declaration()) {
//          OnAction(u"accept"_s, [this] { confirm(); });
//      }
//      void WCANCELDOC::confirm() {
//          const int number = Values().WholeOf(u"edtQVVFnfact"_s);   // typed values, never widgets
//          ...
//      }
//
// 3. It registers the function that declares it (registry::Add(&WCANCELDOC::Declaration,
//    factory): built when the registry is first asked for it) in its
//    folder's Register...Screens() (RegisterFiscalPrintScreens,
//    RegisterMov151Screens, ...), so that the generic declaration checks
//    cover it: fields named, tab order = the declared one (or the
//    declaration order), ranges and
//    conditions naming declared fields, buttons naming declared actions, and
//    every declared action given by the screen.
//
// What the engine does for every form, once: labels as wide as their text;
// number boxes take only digits, ".", ",", "-" (NumberKeys); a value longer
// than its maximum is clamped to the limit with a beep where declared; dates
// are read "dd/mm/yyyy" and an impossible one shows "Fecha inválida" titled
// with the form's dateTitle, the held date becomes empty, the box is emptied
// where declared, and the focus goes back to it; the right button drops the
// calendar on a date declared with one (the calculator on a number declared
// with one); upper-case texts are shown in capitals as typed; a declared
// range with a message refuses a "del" after its "al".

#include "runtime/core/Message.h"
#include "runtime/screens/ScreenDecl.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace qv {
class QVScreen;
}
namespace qv::data {
class Cursor;
}

namespace qv::screens {

class DeclaredForm;

enum class FormFieldKind {
    Text,      // a text box (its value a QString, shown right-trimmed)
    Whole,     // a box of a whole number of `digits` digits (int)
    Amount,    // a box of money, `digits` characters with `decimals` (qv::Currency)
    Date,      // a date box "dd/mm/yyyy" (qv::Date; blank is the empty date)
    List,      // a drop-down of a fixed list or of a statement; holds the key (QVariant)
    Tick,      // a tick box: ticked or not (bool); its caption is the box's text
    Radio,     // a group of radio buttons titled with the caption; holds the key (QVariant)
    Display,   // a read-only text shown from its start
    Note,      // a line of text on the form (its caption), no value
};

// What a number typed beyond the field's digits does (Whole, Amount).
enum class TooLong {
    Refused,         // the box takes no more characters than the digits
    ClampWithBeep,   // the box takes one more; leaving it gives the field's limit, with a beep
};

// An entry of a fixed list or a radio group.
struct FormEntry {
    QVariant key;
    QString caption;
    QString name;   // Radio: the button's own widget name ("" the field's name + "_" + its place)
};

// A value list read from the database: key and caption, by its cursor name.
// With `table` the statement is generated (sorted by caption unless `byKey`);
// with `sql` it is taken as written (its first column the key, the second the
// caption) and `bind` binds its parameters from the form's values.
struct FormListSource {
    QString table;      // "ZEP.MOTCAN"
    QString key;        // "cvemovcan"
    QString caption;    // "descmovcan"
    QString cursor;     // "DC371Cvemovcan"
    QString sql;
    bool byKey = false;
    bool textKeys = false;   // the keys are held as texts, even those that read as numbers ("0123")
    std::function<void(qv::data::Cursor&, const DeclaredForm&)> bind;
    // A list the screen reads itself (from another connection, captions
    // worked out, or entries that depend on how the screen was opened): its
    // entries follow the fixed ones and those of the statement, and are read
    // again by Start and FillList.
    std::function<QList<FormEntry>(const DeclaredForm&)> read;
    // The fixed entries stand for the list until it is read again: Start
    // shows them alone, without the statement (nor `read`); FillList shows
    // the rows read in their place (none when nothing is read).
    bool fixedUntilFilled = false;

    bool empty() const { return table.isEmpty() && sql.isEmpty(); }
};

// What a box's rule says of its value: the words that refuse it, or none.
struct BoxRefusal {
    QString text;                 // "" accepts the value
    qv::MsgIcon icon = qv::MsgIcon::Information;
    QString title;                // "" the program's
    // Where the keyboard goes when the clerk leaves the box with a value
    // refused: the field named ("" the box itself). A refused action puts it
    // in the box.
    QString then;
    bool Refuses() const { return !text.isEmpty(); }
};

struct FormFieldDecl {
    QString name;          // the widget's name ("edtQVVFnfact"); a radio button is name + "_" + its place
                           // unless its entry names it
    QString caption;       // the label before the box ("" none), a tick box's text, a radio group's title
    FormFieldKind kind = FormFieldKind::Text;
    int chars = 0;         // width in characters; 0: from the maximum
    int length = 0;        // Text and Display: most characters (0: no limit)
    int digits = 4;        // Whole: digits of the value; Amount: characters of the typed text
    int decimals = 2;      // Amount: decimals kept
    QString picture;       // Whole / Amount / Date: how the value is shown ("" the kind's own)
    bool upper = false;    // Text: typed in capitals
    bool numberKeys = false;   // Text: takes only the keys of a number box (the text is kept as typed)
    bool password = false; // Text: shown as dots, never kept after the form closes
    bool calendar = false; // Date: the right button drops the calendar
    bool calculator = false;   // Whole / Amount: the right button opens the calculator
    bool emptyInvalidDate = true;   // Date: "Fecha inválida" empties the box (else the text stays to correct)
    bool readOnly = false; // shown, never typed into (any kind)
    TooLong tooLong = TooLong::Refused;
    QList<FormEntry> entries;   // List / Radio: a fixed list, in order
    FormListSource source;      // List: a list from the database
    QVariant initial;      // the value when the form opens (else empty, 0, no key, not ticked)
    // The field is enabled / shown only while the predicate holds (re-asked
    // after every change of a value).
    std::function<bool(const DeclaredForm&)> enabledWhen;
    std::function<bool(const DeclaredForm&)> visibleWhen;
    // The label's text from the values (re-asked with the conditions above);
    // the caption until then.
    std::function<QString(const DeclaredForm&)> captionWhen;
    bool newRow = true;    // false: placed after the field before it on the same row
    bool below = false;    // in the panel under the screen's grid (totals), not in the header
    // Text: a box of several lines, this many high (0: one line). Its value is
    // the whole text, lines joined by "\n"; Tab leaves it, Enter starts a line.
    int lines = 0;
    // Text, Display: the box takes the rest of its row, as a box of several
    // lines does (the last field of its row). A long box on a form whose rows
    // lie apart then sets the width of no column the other rows share.
    bool restOfRow = false;
    // Tick: the "all" of the field named here, declared right after it. The
    // row reads: that field's caption, this tick, the field. The user ticking
    // it empties the field (no choice, no text) and disables it; clearing it
    // enables the field again.
    QString allOf;
    // Text, Whole, Amount: every edit the user types is taken at once (and
    // `changed` told when the value moved), for a box whose value drives the
    // screen as it is typed (a filter that follows the typing). What the
    // screen shows meanwhile of the value just typed leaves the text as typed.
    bool asTyped = false;
    // The box's rule (a sign, a limit, a key that must exist), from the
    // form's values: one check that the engine runs where the clerk leaves
    // the box (telling its refusal, the keyboard going where it says, and
    // the screen's `left` not told) and again, with every other box's, before
    // any action that checks the fields, however the action was reached (a
    // button of a window that did not have the keyboard, a menu entry, a
    // key): a value it refuses never reaches the action. The value refused
    // stays in the box as typed, for the clerk to correct. A disabled or
    // hidden box's rule is not asked.
    std::function<BoxRefusal(const DeclaredForm&)> rule;
};

// Two fields that make a range ("del" / "al"): the second is placed after the
// first on its row under its own caption. With a message, a "del" after its
// "al" (both given) is refused with it and the focus goes to the "del".
struct FormRangeDecl {
    QString from;
    QString to;
    QString message;       // "" = no order check
    QString title;         // of the message ("" the form's dateTitle)
};

// A button of the form's own row: pressing it runs the named action (once at
// a time; a close asked for meanwhile happens afterwards). Variants: shown
// only in those the screen is opened in ("" every variant).
struct FormButtonDecl {
    QString name;          // "Btn_enter1"
    QString text;          // "Aceptar"
    QString action;        // the action hook it runs ("accept")
    QStringList variants;
    bool checksFirst = true;   // the fields are taken and checked (dates, ranges) before the action
    bool closes = false;       // closes the form instead (not while an action runs); no action
    // The button's picture file in the program's picture folder (GraphPath):
    // shown instead of the caption, which becomes its tool tip; the caption
    // stays when the file is missing or no picture.
    QString picture;
};

struct FormDecl {
    QString object;        // "WCANCELDOC"
    QString caption;
    QString helpTopic;
    QString dateTitle;     // title of "Fecha inválida" ("" the object's name)
    bool dateWarning = false;   // "Fecha inválida" with the warning icon
    int left = 45, top = 375, width = 7125, height = 3750;   // twips
    QList<FormFieldDecl> fields;   // in layout order (and tab order, unless `tabOrder` gives one)
    QList<FormRangeDecl> ranges;
    // The engine's "Aceptar" ("Btn_enter1", runs the action "accept") and
    // "Salir" ("Btn_cance1", closes) row, with its busy guard.
    bool acceptExit = false;
    QList<FormButtonDecl> buttons; // the form's own buttons, in order, after the fields
    QStringList actions;   // the action hooks the screen gives
    bool nonWaiting = false;   // the entry shows the form and returns at once
    bool groupFields = false;  // the fields sit in a frame ("Rect2")
    // The fields after the first of each row follow one another at their own
    // widths instead of sitting in columns shared with the other rows: a form
    // whose rows differ is as wide as its widest row, not as the widest field
    // of every column together. The first caption and box of every row stay
    // aligned under one another.
    bool rowsApart = false;
    // The fields in tab order where it is not the order they are laid out
    // in (empty: the declaration order): every field but the notes, once.
    QStringList tabOrder;
    // A request form: Esc closes it, as its closing button does (not while
    // an action runs).
    bool escapeCloses = false;

    const FormFieldDecl* field(const QString& name) const;
    int fieldIndex(const QString& name) const;
    // The names of the fields in tab order (`tabOrder`, or every field as declared).
    QStringList fieldsInTabOrder() const;
};

// ---------------------------------------------------------------- registry

namespace registry {
// A form and how to make its screen (the generic checks make one to see the
// widgets it builds and the actions it gives).
void Add(const FormDecl* decl, std::function<qv::QVScreen*()> make = {});
// The same by the function that declares the form: the declaration is built
// the first time the registry is asked for it (a program's start registers
// its forms without building them).
using FormSource = const FormDecl& (*)();
void Add(FormSource declare, std::function<qv::QVScreen*()> make = {});
QList<const FormDecl*> Forms();
const FormDecl* FindForm(const QString& object);
// A new screen of the registered form; nullptr without a factory.
qv::QVScreen* MakeForm(const QString& object);
} // namespace registry

// A condition that never holds: `enabledWhen = Never` is a field shown and
// never typed into (the work area at the head of a panel).
bool Never(const DeclaredForm&);
// A whole-number box that takes the calculator on the right button and gives
// its limit with a beep when a longer number is left in it.
FormFieldDecl CalculatorNumber(const QString& name, const QString& caption, int digits, bool newRow = true);

// The statement that reads a list from the database (its own text, or the
// key and caption of the table sorted by caption, or by key).
QString FormListSql(const FormListSource& source);
// Problems of a form's declaration (empty when sound).
QStringList CheckDeclaration(const FormDecl& decl);

} // namespace qv::screens
