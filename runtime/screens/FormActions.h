#pragma once
// The declared form and buttons of a screen that keeps its own frame (a
// grid, a side row of buttons, ...) and embeds a DeclaredForm in it: the
// screen owns one FormActions and gives the hooks of its actions by name.
//
//   WPANEL::WPANEL() : QVScreen(u"WPANEL"_s), actions_(this, Declaration()) {
//       auto* outer = new QVBoxLayout(this);
//       form_ = actions_.Build(outer);             // caption, placement, help, the fields
//       outer->addWidget(grid_, 1);
//       auto* row = new QHBoxLayout;
//       actions_.AddButtons(row);                  // the declared buttons
//       outer->addLayout(row);
//       actions_.On(u"reload"_s, [this] { Reload(); });
//   }
//
// A declared button that `closes` unloads the screen unless an action is
// running; any other runs its action once at a time (a click meanwhile does
// nothing), the fields taken and checked first where `checksFirst`, its
// failures trapped, and a close asked for meanwhile happens afterwards.
// A screen whose actions trap their own failures, or that takes its fields
// while an action runs, says so in its Rules.

#include "runtime/screens/FormDecl.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace qv {
class QVScreen;
}

namespace qv::screens {

class DeclaredForm;

class FormActions {
public:
    struct Rules {
        bool holdsFields = true;   // while an action runs, leaving a field takes nothing
        bool traps = true;         // an action's failure goes to the error trap
    };
    FormActions(qv::QVScreen* screen, const FormDecl& decl) : FormActions(screen, decl, Rules{}) {}
    FormActions(qv::QVScreen* screen, const FormDecl& decl, Rules rules);
    FormActions(const FormActions&) = delete;
    FormActions& operator=(const FormActions&) = delete;

    const FormDecl& decl() const { return decl_; }
    // Gives the screen the declared caption, placement and help topic and
    // builds the fields' panel into the layout (with the stretch given). The
    // form is the screen's child.
    DeclaredForm* Build(QBoxLayout* into, int stretch = 0);
    DeclaredForm* Form() const { return form_; }

    // Adds the declared buttons, in order, to the row (only those `pick`
    // accepts when given).
    void AddButtons(QBoxLayout* row, const std::function<bool(const FormButtonDecl&)>& pick = {});
    // The usual body of a panel under its form: the grid takes the room left,
    // and the declared buttons follow in a row of their own, from the left.
    void AddGridAndButtons(QBoxLayout* into, QWidget* grid);

    // The hook of a declared action.
    void On(const QString& name, std::function<void()> hook);
    // Runs an action as its button does (the fields checked first when the
    // first button declaring it says so).
    void Run(const QString& name);
    // Runs any step of the screen under the same rules: once at a time, a
    // close asked for meanwhile afterwards (and the fields held, failures
    // trapped, as the Rules say).
    void Guard(const std::function<void()>& step);
    bool Busy() const { return busy_; }

    QPushButton* Button(const QString& name) const { return buttons_.value(name); }
    // Declared actions the screen gives no hook for.
    QStringList MissingActions() const;

private:
    qv::QVScreen* screen_;
    const FormDecl& decl_;
    Rules rules_;
    DeclaredForm* form_ = nullptr;
    QMap<QString, std::function<void()>> hooks_;
    QMap<QString, QPushButton*> buttons_;
    bool busy_ = false;
};

} // namespace qv::screens
