#include "runtime/screens/RequestForm.h"

#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/ScreenTrap.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace qv::screens {

RequestForm::RequestForm(const FormDecl& decl, QWidget* parent) : QVScreen(decl.object, parent)
{
    setCaption(decl.caption);
    setHelpTopic(decl.helpTopic);
    setDesignedPlacement(decl.left, decl.top, decl.width, decl.height);
    setMenuMode(MenuMode::OwnButtons);
    if (decl.nonWaiting)
        setEntryKind(EntryKind::NonWaiting);

    form_ = new DeclaredForm(decl, this);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(form_->Panel());
    QWidget* previous = form_->LastInTabOrder();
    if (!decl.buttons.isEmpty()) {
        auto* row = new QHBoxLayout;
        for (const FormButtonDecl& b : decl.buttons) {
            QPushButton* p =
                b.closes ? AddButton(this, row, buttons_, b.name, b.text,
                                     [this] {
                                         if (!busy_)
                                             Unload();
                                     })
                         : AddButton(this, row, buttons_, b.name, b.text,
                                     [this, action = b.action, checks = b.checksFirst] { runAction(action, checks); });
            ShowButtonPicture(p, b.picture);
            if (previous)
                QWidget::setTabOrder(previous, p);
            previous = p;
        }
        row->addStretch(1);
        outer->addLayout(row);
    }
    if (decl.acceptExit) {
        AddAcceptExitRow(this, outer, buttons_, busy_, [this] {
            form_->SetBusy(true);
            struct Done {
                DeclaredForm* f;
                ~Done() { f->SetBusy(false); }
            } done{form_};
            if (!form_->Check())
                return;
            if (const auto hook = actions_.value(QStringLiteral("accept")))
                hook();
        });
        for (const char* name : {"Btn_enter1", "Btn_cance1"}) {
            QPushButton* p = buttons_.value(QString::fromLatin1(name));
            if (previous)
                QWidget::setTabOrder(previous, p);
            previous = p;
        }
    }
    outer->addStretch(1);
}

RequestForm::~RequestForm() = default;

bool RequestForm::QVKeyDown(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Escape || !form_->decl().escapeCloses)
        return QVScreen::QVKeyDown(e);
    if (!busy_ && isOpen())
        Unload();
    return true;
}

void RequestForm::OnAction(const QString& name, std::function<void()> hook) { actions_.insert(name, std::move(hook)); }

QStringList RequestForm::MissingActions() const
{
    QStringList out;
    for (const QString& a : decl().actions)
        if (!actions_.value(a))
            out << a;
    return out;
}

void RequestForm::SetVariant(const QString& variant)
{
    variant_ = variant;
    for (const FormButtonDecl& b : decl().buttons)
        if (QPushButton* p = buttons_.value(b.name))
            p->setVisible(b.variants.isEmpty() || b.variants.contains(variant));
}

QWidget* RequestForm::Control(const QString& name) const { return findChild<QWidget*>(name); }

void RequestForm::qv_Init_all() { busy_ = false; }

void RequestForm::QVStart()
{
    form_->Start();
    SetVariant(variant_);
}

void RequestForm::QVRelease() { form_->Release(); }

void RequestForm::runAction(const QString& name, bool checksFirst)
{
    if (busy_ || !isOpen())
        return;
    HandlerScope scope(this);
    busy_ = true;
    form_->SetBusy(true);
    Trapped([&] {
        if (checksFirst && !form_->Check())
            return;
        if (const auto hook = actions_.value(name))
            hook();
    });
    form_->SetBusy(false);
    busy_ = false;
}

void RequestForm::QVMoveMnu(int n)
{
    if (n == 7) {
        const QString first = decl().acceptExit ? QStringLiteral("Btn_enter1")
                              : decl().buttons.isEmpty() ? QString()
                                                         : decl().buttons.first().name;
        if (QPushButton* b = buttons_.value(first))
            b->click();
    } else if (n == 4) {
        form_->ShowAll();
    }
}

} // namespace qv::screens
