#include "revenue/fiscal_print/WSOLREIMP.h"

#include "revenue/fiscal_print/PCODIGOPRUEBAFISCAL2_MOD.h"

#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/screens/NumberKeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace revenue {

WSOLREIMP::WSOLREIMP() : QVScreen(QStringLiteral("WSOLREIMP"))
{
    setCaption(QStringLiteral("Solicitud de Reimpresión"));
    setDesignedPlacement(45, 510, 5175, 2925);
    setHelpTopic(QStringLiteral("HLP_Wsolreimp.htm"));
    setMenuMode(MenuMode::OwnButtons);

    auto* outer = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    const auto add = [&](QWidget* w, const QString& label, int row) {
        auto* l = new QLabel(label, this);
        l->setBuddy(w);
        form->addWidget(l, row, 0);
        form->addWidget(w, row, 1);
        w->installEventFilter(this);
    };
    cmbType_ = new QComboBox(this);
    cmbType_->setObjectName(QStringLiteral("cmbQVVTipodoc"));
    add(cmbType_, QStringLiteral("Tipo de Documento"), 0);
    edtNumber_ = new QLineEdit(this);
    edtNumber_->setObjectName(QStringLiteral("edtQVVNumdoc"));
    edtNumber_->setMaxLength(8);
    edtNumber_->setAlignment(Qt::AlignRight);
    add(edtNumber_, QStringLiteral("Número de Documento"), 1);
    edtAccount_ = new QLineEdit(this);
    edtAccount_->setObjectName(QStringLiteral("edtQVVUsuario"));
    edtAccount_->setMaxLength(20);
    add(edtAccount_, QStringLiteral("Usuario"), 2);
    edtPassword_ = new QLineEdit(this);
    edtPassword_->setObjectName(QStringLiteral("edtQVVPassword"));
    edtPassword_->setMaxLength(20);
    edtPassword_->setEchoMode(QLineEdit::Password);
    add(edtPassword_, QStringLiteral("Password"), 3);
    outer->addLayout(form);

    qv::screens::AddAcceptExitRow(this, outer, buttons_, busy_, [this] { confirm(); });

    types_.SourceControl(cmbType_);
    connect(cmbType_, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!types_.InSet)
            readFields();
    });
    // Typed upper-case, kept upper-case.
    connect(edtAccount_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper()) {
            const int at = edtAccount_->cursorPosition();
            edtAccount_->setText(text.toUpper());
            edtAccount_->setCursorPosition(at);
        }
    });
}

WSOLREIMP::~WSOLREIMP() = default;

QWidget* WSOLREIMP::Control(const QString& name) const { return findChild<QWidget*>(name); }

void WSOLREIMP::qv_Init_all()
{
    tipdoc_ = 0;
    number_ = 0;
    account_.clear();
    types_.Clear();
    types_.AddItem(1, QStringLiteral("Facturas"));
    types_.AddItem(3, QStringLiteral("Notas de Crédito"));
    types_.AddItem(4, QStringLiteral("Notas de Cargo"));
}

void WSOLREIMP::QVStart() { showFields(); }

void WSOLREIMP::QVRelease()
{
    types_.Clear();
    edtPassword_->clear();
}

void WSOLREIMP::QVMoveMnu(int n)
{
    if (n == 7)
        buttons_.value(QStringLiteral("Btn_enter1"))->click();
    else if (n == 4)
        showFields();
}

void WSOLREIMP::readFields()
{
    const QVariant key = cmbType_->currentIndex() < 0 ? QVariant() : types_.Value();
    tipdoc_ = short(key.isValid() ? key.toInt() : 0);
    number_ = QV_AXFUN::TextToLong(edtNumber_->text(), 8);
    account_ = edtAccount_->text().toUpper();
}

void WSOLREIMP::showFields()
{
    types_.InSet = true;
    if (tipdoc_ == 0)
        cmbType_->setCurrentIndex(-1);
    else
        types_.SetIdx(tipdoc_);
    types_.InSet = false;
    edtNumber_->setText(qv_stdfu_mod::FormatNumber(number_, QStringLiteral("#######0;-######0")));
    if (edtAccount_->text() != account_)
        edtAccount_->setText(account_);
}

void WSOLREIMP::confirm()
{
    readFields();
    if (tipdoc_ == 0 || number_ == 0) {
        qv::ShowMessage(QStringLiteral("Faltan Datos por Capturar!"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    const QString password = qv::RTrim(edtPassword_->text());
    const bool sent = PCODIGOPRUEBAFISCAL2_MOD::Execute(frAV1Emp, frAV2Suc, number_, tipdoc_, account_, password);
    if (!sent) {
        showFields();
        return;
    }
    edtPassword_->clear();
    qv::ShowMessage(QStringLiteral("La solicitud ha sido enviada"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    RequestClose();
}

bool WSOLREIMP::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtNumber_) {
        if (event->type() == QEvent::FocusOut) {
            number_ = QV_AXFUN::TextToLong(edtNumber_->text(), 8);
            edtNumber_->setText(qv_stdfu_mod::FormatNumber(number_, QStringLiteral("#######0;-######0")));
        } else if (event->type() == QEvent::KeyPress) {
            if (!qv::screens::NumberKeyAccepted(static_cast<QKeyEvent*>(event)))
                return true;
        }
    }
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue
