/*
 * Turns a screen's declared buttons into guarded calls of the hooks it registers by name. A
 * button's click goes through Run, which looks up the hook and hands it to Guard; Guard drops the
 * call while another step holds `busy_`. Build comes before any action that checks its fields,
 * since without a form the check is skipped. The declaration is held by reference and must outlive
 * this object.
 */
#include "runtime/screens/FormActions.h"

#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/QVScreen.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>

namespace qv::screens {

FormActions::FormActions(qv::QVScreen* screen, const FormDecl& decl, Rules rules)
    : screen_(screen), decl_(decl), rules_(rules)
{
}

DeclaredForm* FormActions::Build(QBoxLayout* into, int stretch)
{
    form_ = BuildDeclaredForm(screen_, decl_, into, stretch);
    return form_;
}

void FormActions::AddButtons(QBoxLayout* row, const std::function<bool(const FormButtonDecl&)>& pick)
{
    for (const FormButtonDecl& b : decl_.buttons) {
        if (pick && !pick(b))
            continue;
        QPushButton* button =
            b.closes ? AddButton(screen_, row, buttons_, b.name, b.text,
                                 [this] {
                                     if (!busy_)
                                         screen_->Unload();
                                 })
                     : AddButton(screen_, row, buttons_, b.name, b.text, [this, action = b.action] { Run(action); });
        ShowButtonPicture(button, b.picture);
    }
}

void FormActions::AddGridAndButtons(QBoxLayout* into, QWidget* grid)
{
    into->addWidget(grid, 1);
    auto* row = new QHBoxLayout;
    AddButtons(row);
    row->addStretch(1);
    into->addLayout(row);
}

// A second hook under the same name replaces the first.
void FormActions::On(const QString& name, std::function<void()> hook) { hooks_.insert(name, std::move(hook)); }

void FormActions::Run(const QString& name)
{
    bool checksFirst = false;
    // Closing buttons are passed over, and the first match decides: if two buttons share an
    // action, the later one's `checksFirst` has no effect.
    for (const FormButtonDecl& b : decl_.buttons)
        if (!b.closes && b.action == name) {
            checksFirst = b.checksFirst;
            break;
        }
    Guard([&] {
        // The check runs inside the guard, so a click while its message is up starts nothing.
        if (checksFirst && form_ && !form_->Check())
            return;
        if (const auto hook = hooks_.value(name))
            hook();
    });
}

void FormActions::Guard(const std::function<void()>& step)
{
    if (busy_)
        return;
    // Declared before `release`, so it is destroyed after it: `busy_` is already false when the
    // scope ends.
    qv::QVScreen::HandlerScope scope(screen_);
    busy_ = true;
    // Decided once, so that the hold and its release match even if the step builds the form.
    const bool hold = rules_.holdsFields && form_;
    if (hold)
        form_->SetBusy(true);
    // Freed however the step ends: a failure the screen does not trap goes on
    // to its caller, and the panel stays usable.
    const auto release = qScopeGuard([&] {
        if (hold)
            form_->SetBusy(false);
        busy_ = false;
    });
    if (rules_.traps)
        Trapped([&] { step(); });
    else
        step();
}

QStringList FormActions::MissingActions() const
{
    QStringList out;
    // A name registered with an empty function counts as missing too.
    for (const QString& a : decl_.actions)
        if (!hooks_.value(a))
            out << a;
    return out;
}

} // namespace qv::screens
