#include "revenue/receipts/WIMPFAC.h"

#include "revenue/receipts/RREPREC_MOD.h"
#include "runtime/core/Format.h"
#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/screens/NumberKeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace revenue {

WIMPFAC::WIMPFAC() : QVScreen(QStringLiteral("WIMPFAC"))
{
    setCaption(QStringLiteral("Impresión de Recibos"));
    setDesignedPlacement(45, 375, 5025, 1800);
    setHelpTopic(QStringLiteral("HLP_Wimpfac.htm"));
    setMenuMode(MenuMode::OwnButtons);

    auto* outer = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    outer->addLayout(form);
    const auto field = [&](const QString& name, const QString& label, int row) {
        auto* l = new QLabel(label, this);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(9);
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(this);
        l->setBuddy(e);
        form->addWidget(l, row, 0);
        form->addWidget(e, row, 1);
        return e;
    };
    first_ = field(QStringLiteral("edtQVVNfac2"), QStringLiteral("Número de Folio Inicial"), 0);
    last_ = field(QStringLiteral("edtQVVNfac3"), QStringLiteral("Número de Folio Final"), 1);
    auto* row = new QHBoxLayout;
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_enter"), QStringLiteral("Aceptar"), [this] {
        if (busy_)
            return;
        HandlerScope scope(this);
        Confirm();
    });
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_cancel"), QStringLiteral("Salir"), [this] {
        if (!busy_)
            Unload();
    });
    outer->addLayout(row);
}

void WIMPFAC::qv_Init_all() { nfac2 = nfac3 = 0; }

void WIMPFAC::QVStart()
{
    first_->setEnabled(true);
    last_->setEnabled(true);
    showFields();
    first_->setFocus();
}

void WIMPFAC::readFields()
{
    nfac2 = QV_AXFUN::TextToLong(first_->text(), 8);
    nfac3 = QV_AXFUN::TextToLong(last_->text(), 8);
}

void WIMPFAC::showFields()
{
    first_->setText(qv_stdfu_mod::FormatNumber(nfac2, QStringLiteral("#######0;-######0")));
    last_->setText(qv_stdfu_mod::FormatNumber(nfac3, QStringLiteral("#######0;-######0")));
}

// Prints the range with the design of the branch and closes.
void WIMPFAC::Confirm()
{
    busy_ = true;
    readFields();
    showFields();
    qv::screens::Trapped([&] {
        if (frAV8emp >= 20 && frAV8emp < 40)
            RREPRECS_MOD::Execute(frAV8emp, frAV9suc, nfac2, nfac3);
        else
            RREPREC_MOD::Execute(frAV8emp, frAV9suc, nfac2, nfac3);
    });
    busy_ = false;
    RequestClose();
}

void WIMPFAC::QVMoveMnu(int n)
{
    if (busy_)
        return;
    if (n == 7) {
        HandlerScope scope(this);
        Confirm();
    } else if (n == 4) {
        showFields();
    }
}

bool WIMPFAC::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* e = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusOut) {
            readFields();
            showFields();
        } else if (event->type() == QEvent::FocusIn) {
            e->selectAll();
        } else if (event->type() == QEvent::MouseButtonPress
                   && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            const double v = QVCALC_MOD::Calculator(
                qv_stdfu_mod::ToLong(QStringLiteral("0") + e->text().remove(QLatin1Char(','))), e);
            e->setText(QString::number(qint64(v)));
            readFields();
            showFields();
            return true;
        } else if (event->type() == QEvent::KeyPress) {
            if (!qv::screens::NumberKeyAccepted(static_cast<QKeyEvent*>(event)))
                return true;
        }
    }
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue
