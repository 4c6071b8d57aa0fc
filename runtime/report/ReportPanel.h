#pragma once
// The parameter panels of the reports of the four programs: a small work panel without grid that
// asks the report's values in a frame of labelled fields (lists of fixed
// values, dates "dd/mm/yyyy", short numbers), with an Enter and a Cancel
// button below. Every panel is a declaration plus its Enter action:
//
//   const ReportPanelDecl decl{
//       .object = "WFACEMI", .caption = "Documentos Emitidos",
//       .dateTitle = "facemi", .helpTopic = "HLP_Wfacemi.htm",
//       .width = 7125, .height = 3750,
//       .fields = {{.widget = "cmbQVVTipodoc", .label = "Tipo de Documento:", .kind = PanelFieldKind::List,
//                   .entries = DocumentTypes()}, ...},
//   };
//   ReportPanel panel(decl, [](ReportPanel& p) { ...run the report...; return true; });
//   panel.QVObjDsp(branch, unit);
//
// The panel proposes nothing unless the declaration says so: dates blank,
// lists without selection, numbers 0. Leaving a date field with a text that
// is no date shows "Fecha inválida" (titled as declared), blanks the field
// and gives it the focus back; a blank date is accepted (the empty date).
// Text fields keep what was typed and show it right-trimmed. Number fields take digits, ".", ",", "-" only and keep their value within
// their digits. Right button on a date field drops the calendar, on a number
// field the calculator. Enter: the fields are committed and the action runs;
// when it answers true the panel closes, otherwise it stays open as it is.
// Cancel closes. The caller's branch and unit come back unchanged.
//
// A field may stand beside the one before it (the final value of a range on
// the right of its initial value), be required (Enter shows "Faltan Datos por
// Capturar!" while it is 0, empty or without selection, runs nothing and
// keeps what was typed), or belong to choices of an option group: an Options
// field is a row of buttons whose key is its value (the first button's at
// opening), and a field naming that group in `group` is shown only while the
// chosen key is one of its `keys`. Hidden fields keep their place and their
// value. A Caption field is a label alone (the "Inicial", "Final" heads).
// A Number field of more than 4 digits holds a 32-bit value (Whole). A
// field declared with `leaveHook` runs the choice hook each time the user
// leaves it (its value committed), so a screen can check what was typed.

#include "runtime/core/Date.h"
#include "runtime/ui/QVScreen.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qv::screens {
class QVDCJET;
}

namespace qv::report {

enum class PanelFieldKind { List, Date, Number, Text, Options, Caption };

struct PanelFieldDecl {
    QString widget;                      // "cmbQVVTipodoc", "edtQVVFecini"
    QString label;
    PanelFieldKind kind = PanelFieldKind::Date;
    QList<QPair<int, QString>> entries;  // List: key and caption, in order
    int digits = 4;                      // Number: digits kept (over 4: 32-bit); Text: its length
    QString picture;                     // Number: shown with it ("###0;-##0")
    bool beside = false;                 // on the right of the field before it
    bool required = false;               // Enter refuses it at 0, empty or unselected
    QString group;                       // shown only while this Options field ...
    QList<int> keys;                     // ... holds one of these keys
    bool leaveHook = false;              // the choice hook also runs when the field is left
};

struct ReportPanelDecl {
    QString object;
    QString caption;
    QString dateTitle;        // title of the "Fecha inválida" message
    QString helpTopic;
    int top = 375;            // placement in twips
    int width = 7125;
    int height = 3750;
    QList<PanelFieldDecl> fields;   // tab order
    bool waiting = true;      // false: the entry shows the panel and returns
    bool escapeCloses = true; // Esc presses "Salir"; false: Esc is no command of the panel's
    bool controlBox = true;   // false: the title bar holds only the title (no menu box, no buttons)
};

// A List field of these entries.
inline PanelFieldDecl ListField(const QString& widget, const QString& label, QList<QPair<int, QString>> entries)
{
    return {.widget = widget, .label = label, .kind = PanelFieldKind::List, .entries = std::move(entries)};
}
// Lists whose keys are letters ("T", "C") hold the letter's code.
constexpr int LetterKey(char c) { return int(static_cast<unsigned char>(c)); }
inline QString KeyLetter(int key) { return key > 0 ? QString(QChar(key)) : QString(); }

class ReportPanel;
// After the user picked an entry of a list (its key is committed).
using PanelChoice = std::function<void(ReportPanel&, const QString& widget)>;

// "Documentos Emitidos 0512.XLS" style names: prefix, branch and unit as two
// digits with leading zeros (a longer number keeps its first two digits),
// suffix.
QString TwoDigits(int value);

// The branch scope of the validation panels, the list "Todas" (1),
// "Sucursal" (2), "Uoperativa" (3) over the range fields edtQVVSuc1-2 and
// edtQVVUop1-2: 1 the caller's own branch (head office, branch 1: 1 to 99)
// and units 1 to 9, ranges hidden; 2 the same with the branch boxes shown,
// nothing changed for head office; 3 the caller's branch and units 1 to 9,
// all four boxes shown.
void ApplyBranchScope(ReportPanel& p, int scope);

class ReportPanel : public qv::QVScreen {
    Q_OBJECT
public:
    // The Enter action: runs the report; true closes the panel.
    using Action = std::function<bool(ReportPanel&)>;
    // Values proposed when the panel opens (from the caller's branch and unit).
    using Start = std::function<void(ReportPanel&)>;

    ReportPanel(ReportPanelDecl decl, Action enter, Start start = {}, PanelChoice chosen = {});
    ~ReportPanel() override;

    short branch = 0;   // the caller's branch (back unchanged)
    short unit = 0;     // the caller's unit (back unchanged)
    QV_SCREEN_PARAMS(branch, unit)

    // Committed values of the fields.
    int Key(const QString& widget) const;        // a list's key; 0 none
    qv::Date DateValue(const QString& widget) const;
    short Number(const QString& widget) const;
    // A number field of more than 4 digits holds a 32-bit value (a folio).
    int Whole(const QString& widget) const;
    void SetNumber(const QString& widget, int value);
    void SetDate(const QString& widget, const qv::Date& value);
    void SetKey(const QString& widget, int key);
    // A text field's value: as typed (shown right-trimmed).
    QString TextValue(const QString& widget) const;
    void SetTextValue(const QString& widget, const QString& text);
    // The choice of an Options field, as if its button had been clicked.
    void Choose(const QString& widget, int key);
    // Shows or hides a field with its label; enables or disables it.
    void ShowField(const QString& widget, bool shown);
    // Fills a list again with these entries (a list read from a table); the
    // committed key stays and is selected when the new entries hold it.
    void SetEntries(const QString& widget, const QList<QPair<int, QString>>& entries);
    void EnableField(const QString& widget, bool enabled);

    QWidget* Field(const QString& widget) const;
    QPushButton* EnterButton() const { return enter_; }
    QPushButton* CancelButton() const { return cancel_; }
    const ReportPanelDecl& Declaration() const { return decl_; }

    // Enter (confirm) and refresh (shows the values again).
    void Confirm();
    void QVMoveMnu(int n) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry;
    Entry* find(QObject* widget) const;
    Entry* find(const QString& widget) const;
    // Takes the field's text into its value; false for a text that is no date.
    bool commit(Entry& f);
    void fieldLeft(Entry& f);   // a field left: its value taken, a date that is none told
    void commitAll();
    void show(Entry& f);
    void reportInvalid(Entry& f);
    void applyGroups();
    bool missing(const Entry& f) const;

    ReportPanelDecl decl_;
    Action enter_action_;
    Start start_;
    PanelChoice chosen_;
    QList<std::shared_ptr<Entry>> fields_;
    QPushButton* enter_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool running_ = false;
    bool picking_ = false;
};

} // namespace qv::report
