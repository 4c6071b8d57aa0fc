#pragma once
// The engine of declared forms (see FormDecl.h for how a screen declares
// one): DeclaredForm builds the fields of a FormDecl into a panel of the
// screen, lays them out (one row per field, a range's "al" beside its "del",
// labels as wide as their text), wires their keys and events, and holds
// their values typed. A screen reads and sets values by field name; it never
// touches the widgets.
//
//   DeclaredForm form(Declaration(), this);
//   layout->addWidget(form.Panel());
//   form.Start();                          // lists filled, values as declared, shown
//   ...
//   if (!form.Check()) return;             // took every field; dates and ranges checked
//   const qv::Date from = form.DateOf(u"edtQVVFecini"_s);

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/FormDecl.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QBoxLayout;
class QLabel;
class QWidget;

namespace qv {
class QVScreen;
}

namespace qv::screens {

class DeclaredForm : public QObject {
    Q_OBJECT
public:
    DeclaredForm(const FormDecl& decl, qv::QVScreen* screen);
    ~DeclaredForm() override;

    const FormDecl& decl() const { return decl_; }
    // The panel holding the fields (a child of the screen), and the one of
    // the fields declared below the grid (nullptr when there are none).
    QWidget* Panel() const { return panel_; }
    QWidget* BelowPanel() const { return below_; }
    // The last widget of the fields in tab order (the screen's buttons follow it).
    QWidget* LastInTabOrder() const;

    // Fills the lists, gives every field its declared value, applies the
    // states and shows the values.
    void Start();
    // Reads a list from the database again (a list that depends on another field).
    void FillList(const QString& name);
    // Forgets what must not outlive the form (passwords) and empties the lists.
    void Release();

    // --- typed values, by field name ---
    QString TextOf(const QString& name) const;
    int WholeOf(const QString& name) const;
    qv::Currency AmountOf(const QString& name) const;
    qv::Date DateOf(const QString& name) const;
    QVariant KeyOf(const QString& name) const;     // invalid when nothing is chosen
    int KeyNumber(const QString& name) const;      // the key as a number, 0 when nothing is chosen
    bool Ticked(const QString& name) const;
    void SetText(const QString& name, const QString& value);
    void SetWhole(const QString& name, int value);
    void SetAmount(const QString& name, const qv::Currency& value);
    void SetDate(const QString& name, const qv::Date& value);
    void SetKey(const QString& name, const QVariant& key);   // a key not in the list: nothing chosen
    void SetTicked(const QString& name, bool on);

    // Takes what the fields show into the values (as leaving each would: an
    // impossible date typed is told once the focus settles).
    void TakeAll();
    // The checks before an action: the box the clerk is still in, typed into
    // since it was left, is left first (false when its leave told anything);
    // then TakeAll; a date that is no date and was not told yet is told
    // (false); a range whose order is checked and is wrong is told (false);
    // a box whose rule refuses its value is told and gets the keyboard (false).
    bool Check();
    // Shows every value again; asks the declared enabled / shown conditions.
    void ShowAll();
    void ApplyStates();
    // Enables or disables a field (and its label) from the screen's own state.
    void SetEnabled(const QString& name, bool enabled);
    // While true, leaving a field takes nothing (an action is running).
    void SetBusy(bool busy) { busy_ = busy; }

    // After the user changed a value (a list or radio choice, a tick, a box
    // left with another value): the field's name.
    std::function<void(const QString& field)> changed;
    // After the user left a box (whether or not its value changed), once its
    // value was taken: the field's name.
    std::function<void(const QString& field)> left;
    // After the calendar or the calculator put its value in a box: the
    // field's name. When given, a value picked so is no change of the user's
    // (`changed` is not called for it).
    std::function<void(const QString& field)> picked;

    // For the engines and tests: the widget of a field (a radio group's frame),
    // its label, and a radio group's button of a key.
    QWidget* Widget(const QString& name) const;
    QLabel* Label(const QString& name) const;
    QWidget* RadioButton(const QString& name, const QVariant& key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry;
    Entry* find(const QString& name) const;
    Entry* find(QObject* widget) const;
    void build();
    bool take(Entry& e);   // false: a date that is no date
    void show(Entry& e);
    void tellInvalid(Entry& e);
    // An impossible date read and not told yet: told once the focus settles.
    void tellLater(Entry& e);
    void userChanged(Entry& e);
    void boxLeft(Entry& e);   // the clerk left the box: its text taken, checked, told
    // ... whatever else runs meanwhile (an action's check: a refusal keeps the keyboard in the box)
    void leave(Entry& e, bool atAction = false);
    // Whether the box was typed into since it was last left or shown.
    bool leavePending(const Entry& e) const;
    // The box's rule refuses its value: told, the keyboard put back (where
    // the rule says when `leaving`, else in the box).
    bool refused(Entry& e, bool leaving);
    // A box declared `asTyped` after the user's edit: its value taken at once.
    void takeTyped(Entry& e);
    void fill(Entry& e);
    QString title() const;

    const FormDecl& decl_;
    qv::QVScreen* screen_;
    QWidget* panel_ = nullptr;
    QWidget* below_ = nullptr;
    QList<std::shared_ptr<Entry>> entries_;
    bool busy_ = false;
    bool picking_ = false;
    bool starting_ = false;   // Start is filling the lists (see FormListSource::fixedUntilFilled)
    QPointer<QWidget> refocus_;   // where a rule refused at a leave puts the keyboard back, until it has
};

// For a screen that keeps its own frame around a declared form: gives the
// screen the form's caption, placement and help topic and builds the fields'
// panel into the layout (with the stretch given). The form is the screen's child.
DeclaredForm* BuildDeclaredForm(qv::QVScreen* screen, const FormDecl& decl, QBoxLayout* into, int stretch = 0);

// The picture a whole number of n digits is shown with ("#######0;-######0" for 8).
QString WholePicture(int digits);

} // namespace qv::screens
