#include "revenue/collections/WASIGNARFECHAREVISION.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/screens/ButtonRow.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace revenue {

namespace {
const QString kDatePicture = QStringLiteral("dd/mm/yyyy");
} // namespace

WASIGNARFECHAREVISION::WASIGNARFECHAREVISION() : QVScreen(QStringLiteral("WASIGNARFECHAREVISION"))
{
    setCaption(QStringLiteral("Asignar Fecha Revision"));
    setDesignedPlacement(45, 510, 7740, 2370);
    setHelpTopic(QStringLiteral("HLP_WAsignarFechaRevision.htm"));
    setMenuMode(MenuMode::OwnButtons);
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    outer->addLayout(form);
    date_ = new QLineEdit(this);
    date_->setObjectName(QStringLiteral("edtQVVFecharev"));
    date_->setMaxLength(10);
    date_->installEventFilter(this);
    form->addRow(QStringLiteral("Fecha de revisión:"), date_);
    auto* row = new QHBoxLayout;
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_enter"), QStringLiteral("Aceptar"), [this] {
        HandlerScope scope(this);
        Confirm();
    });
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_cancel"), QStringLiteral("Cancelar"), [this] {
        HandlerScope scope(this);
        Cancel();
    });
    outer->addLayout(row);
}

void WASIGNARFECHAREVISION::qv_Init_all()
{
    value_ = qv::Date();
    frAV9vEvent = 0;
}

void WASIGNARFECHAREVISION::QVStart()
{
    date_->setEnabled(true);
    date_->clear();
}

bool WASIGNARFECHAREVISION::readField()
{
    short invalid = 0;
    const qv::Date d = qv_stdfu_mod::TextToDate(date_->text(), kDatePicture, invalid);
    value_ = invalid != 0 ? qv::Date() : d.datePart();
    if (invalid != 0) {
        qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::None,
                        QStringLiteral("AsignarFechaRevision"));
        date_->setFocus();
        return false;
    }
    date_->setText(value_.isEmpty() ? QString() : qvdtfun_mod::FormatDate(value_, kDatePicture));
    return true;
}

void WASIGNARFECHAREVISION::Confirm()
{
    if (!readField())
        return;
    frAV6FechaRe = value_;
    frAV9vEvent = 1;
    Unload();
}

void WASIGNARFECHAREVISION::Cancel()
{
    frAV9vEvent = 0;
    Unload();
}

bool WASIGNARFECHAREVISION::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == date_ && event->type() == QEvent::FocusOut && isOpen() && !closeRequested()
        && date_->isEnabled())
        readField();
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue
