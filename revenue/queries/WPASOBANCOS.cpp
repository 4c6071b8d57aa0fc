#include "revenue/queries/WPASOBANCOS.h"

#include "revenue/queries/PBUSCAFACT_MOD.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace revenue {

namespace {
const QString kPicture = QStringLiteral("dd/mm/yyyy");
}

WPASOBANCOS::WPASOBANCOS() : QVScreen(QStringLiteral("WPASOBANCOS"))
{
    setCaption(QStringLiteral("Paso a Bancos"));
    setHelpTopic(QStringLiteral("HLP_Wpasobancos.htm"));
    setDesignedPlacement(0, 0, 4200, 1800);
    setMenuMode(MenuMode::DefaultMenu);

    auto* outer = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    auto* label = new QLabel(QStringLiteral("Fecha:"), this);
    date_ = new QLineEdit(this);
    date_->setObjectName(QStringLiteral("edtQVVFecha"));
    date_->setMaxLength(10);
    date_->setContextMenuPolicy(Qt::PreventContextMenu);
    date_->installEventFilter(this);
    label->setBuddy(date_);
    form->addWidget(label, 0, 0);
    form->addWidget(date_, 0, 1);
    outer->addLayout(form);

    auto* row = new QHBoxLayout;
    enter_ = new QPushButton(QStringLiteral("Aceptar"), this);
    enter_->setObjectName(QStringLiteral("Btn_enter"));
    enter_->setAutoDefault(false);
    cancel_ = new QPushButton(QStringLiteral("Salir"), this);
    cancel_->setObjectName(QStringLiteral("Btn_cancel"));
    cancel_->setAutoDefault(false);
    row->addStretch(1);
    row->addWidget(enter_);
    row->addWidget(cancel_);
    outer->addLayout(row);
    outer->addStretch(1);

    connect(enter_, &QPushButton::clicked, this, [this] {
        if (enter_->isEnabled())
            Confirm();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (!busy_)
            Unload();
    });
}

void WPASOBANCOS::qv_Init_all()
{
    frAV6succve = 0;
    frAV7uopcve = 0;
    dateIso_.clear();
    busy_ = false;
}

void WPASOBANCOS::QVStart()
{
    date_->setEnabled(true);
    showDate();
}

void WPASOBANCOS::showDate()
{
    date_->setText(dateIso_.isEmpty() ? QString()
                                      : qvdtfun_mod::FormatDate(qvdtfun_mod::IsoToDate(dateIso_), kPicture));
}

bool WPASOBANCOS::readDate()
{
    short invalid = 0;
    const qv::Date d = qv_stdfu_mod::TextToDate(date_->text(), kPicture, invalid);
    if (invalid != 0) {
        dateReported_ = true;
        qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::None,
                        QStringLiteral("pasobancos"));
        date_->setFocus();
        return false;
    }
    dateIso_ = d.isEmptyDay() ? QString() : qvdtfun_mod::ToIsoDate(d);
    showDate();
    return true;
}

void WPASOBANCOS::Confirm()
{
    if (busy_)
        return;
    busy_ = true;
    HandlerScope scope(this);
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{busy_};
    if (!readDate())
        return;
    if (dateIso_.isEmpty()) {
        qv::ShowMessage(QStringLiteral("Capture la fecha de los recibos que se envían a bancos."), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information, QStringLiteral("pasobancos"));
        date_->setFocus();
        return;
    }
    PBUSCAFACT_MOD::Execute(frAV6succve, frAV7uopcve, qvdtfun_mod::IsoToDate(dateIso_));
    RequestClose();
}

void WPASOBANCOS::QVMoveMnu(int n)
{
    if (n == 4)
        showDate();
    else if (n == 7)
        Confirm();
}

bool WPASOBANCOS::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == date_) {
        if (event->type() == QEvent::FocusOut && !busy_ && isOpen()) {
            // Leaving the field with no date: the message, and the focus back.
            short invalid = 0;
            qv_stdfu_mod::TextToDate(date_->text(), kPicture, invalid);
            // Told once the focus has settled, unless a confirm told it already.
            dateReported_ = false;
            if (invalid != 0)
                QTimer::singleShot(0, this, [this] {
                    if (!dateReported_ && isOpen())
                        readDate();
                });
            else
                readDate();
        } else if (event->type() == QEvent::MouseButtonPress
                   && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            const QString chosen = qv_mcal_mod::DropCalendar(date_->text(), kPicture, date_);
            date_->setText(chosen);
            readDate();
            return true;
        }
    }
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue
