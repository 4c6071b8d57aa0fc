#include "revenue/fiscal_print/WWKCANCELACFD.h"

#include "revenue/fiscal_print/PCANCELACFD_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/ScreenTrap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace revenue {

WWKCANCELACFD::WWKCANCELACFD() : QVScreen(QStringLiteral("WWKCANCELACFD"))
{
    setCaption(QStringLiteral("Cancelación de Comprobante Fiscal Digital"));
    setDesignedPlacement(45, 510, 7695, 3900);
    setHelpTopic(QStringLiteral("HLP_WWkCancelaCFD.htm"));
    setMenuMode(MenuMode::OwnButtons);

    auto* outer = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    edtSeries_ = new QLineEdit(this);
    edtSeries_->setObjectName(QStringLiteral("edtQVVNumser"));
    edtSeries_->setMaxLength(7);
    edtSeries_->installEventFilter(this);
    auto* lbl4 = new QLabel(QStringLiteral("Número de Serie"), this);
    lbl4->setObjectName(QStringLiteral("lbl4"));
    lbl4->setBuddy(edtSeries_);
    form->addWidget(lbl4, 0, 0);
    form->addWidget(edtSeries_, 0, 1);
    edtNumber_ = new QLineEdit(this);
    edtNumber_->setObjectName(QStringLiteral("edtQVVNumfact"));
    edtNumber_->setMaxLength(8);
    edtNumber_->installEventFilter(this);
    auto* lbl6 = new QLabel(QStringLiteral("Número de Documento"), this);
    lbl6->setObjectName(QStringLiteral("lbl6"));
    lbl6->setBuddy(edtNumber_);
    form->addWidget(lbl6, 1, 0);
    form->addWidget(edtNumber_, 1, 1);
    outer->addLayout(form);
    auto* lbl8 = new QLabel(QStringLiteral("Nota: En el número de documento debe"), this);
    lbl8->setObjectName(QStringLiteral("lbl8"));
    auto* lbl9 = new QLabel(QStringLiteral("anteponer ceros si es el caso (ejemplo: 00000015)"), this);
    lbl9->setObjectName(QStringLiteral("lbl9"));
    outer->addWidget(lbl8);
    outer->addWidget(lbl9);

    auto* row = new QHBoxLayout;
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_enter"), QStringLiteral("Cancela CFD"), [this] {
        if (busy_ || !isOpen())
            return;
        HandlerScope scope(this);
        busy_ = true;
        qv::screens::Trapped([&] { cancel(); });
        busy_ = false;
    });
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_cancel"), QStringLiteral("Cerrar"), [this] {
        if (!busy_)
            Unload();
    });
    row->addStretch(1);
    outer->addLayout(row);
    connect(edtSeries_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int at = edtSeries_->cursorPosition();
            edtSeries_->setText(t.toUpper());
            edtSeries_->setCursorPosition(at);
        }
    });
}

WWKCANCELACFD::~WWKCANCELACFD() = default;

QWidget* WWKCANCELACFD::Control(const QString& name) const { return findChild<QWidget*>(name); }

void WWKCANCELACFD::qv_Init_all()
{
    series_.clear();
    number_.clear();
}

void WWKCANCELACFD::QVStart() { showFields(); }

void WWKCANCELACFD::QVMoveMnu(int n)
{
    if (n == 7)
        buttons_.value(QStringLiteral("Btn_enter"))->click();
    else if (n == 4)
        showFields();
}

void WWKCANCELACFD::showFields()
{
    edtSeries_->setText(series_);
    edtNumber_->setText(number_);
}

void WWKCANCELACFD::cancel()
{
    series_ = qv::RTrim(edtSeries_->text()).toUpper();
    number_ = qv::RTrim(edtNumber_->text());
    const PCANCELACFD_MOD::Result r = PCANCELACFD_MOD::Execute(frAV1Emp, frAV2Suc, series_, number_);
    switch (r.outcome) {
    case PCANCELACFD_MOD::Outcome::Done:
        qv::ShowMessage(QStringLiteral("Se Canceló el CFD y se creó en previo una Nota de Crédito, favor de "
                                       "verificar."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        RequestClose();
        break;
    case PCANCELACFD_MOD::Outcome::NotFound:
        qv::ShowMessage(QStringLiteral("No existe el Nº de Documento Solicitado!"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        break;
    case PCANCELACFD_MOD::Outcome::NoNumber:
        break;   // the allocator has told the user why
    case PCANCELACFD_MOD::Outcome::Failed:
        qv::ShowMessage(QStringLiteral("No se canceló el CFD %1-%2: no se pudo registrar la cancelación ni la Nota "
                                       "de Crédito.")
                            .arg(series_, PCANCELACFD_MOD::NumberText(number_)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        break;
    }
}

bool WWKCANCELACFD::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == edtSeries_)
            edtSeries_->setText(qv::RTrim(edtSeries_->text()).toUpper());
        else if (watched == edtNumber_)
            edtNumber_->setText(qv::RTrim(edtNumber_->text()));
    }
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue
