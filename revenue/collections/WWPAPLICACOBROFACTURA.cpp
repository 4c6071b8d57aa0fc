#include "revenue/collections/WWPAPLICACOBROFACTURA.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/screens/NumberKeys.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace revenue {

using qv::data::Cursor;

namespace {
const QString kObject = QStringLiteral("WWPAPLICACOBROFACTURA");
const QString kDatePicture = QStringLiteral("dd/mm/yyyy");
} // namespace

WWPAPLICACOBROFACTURA::WWPAPLICACOBROFACTURA() : QVScreen(kObject)
{
    setCaption(QStringLiteral("Aplicación de cobro"));
    setDesignedPlacement(45, 510, 4680, 3375);
    setHelpTopic(QStringLiteral("HLP_WwpAplicaCobroFactura.htm"));
    setMenuMode(MenuMode::OwnButtons);

    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    outer->addLayout(form);
    date_ = new QLineEdit(this);
    date_->setObjectName(QStringLiteral("edtQVVfechacobro"));
    date_->setMaxLength(10);
    form_ = new QComboBox(this);
    form_->setObjectName(QStringLiteral("cmbQVVformacobro"));
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("edtQVVreferenciacobro"));
    number_->setAlignment(Qt::AlignRight);
    number_->setMaxLength(12);
    numberLabel_ = new QLabel(QStringLiteral("No. cheque:"), this);
    numberLabel_->setObjectName(QStringLiteral("Lblreferencia"));
    bank_ = new QComboBox(this);
    bank_->setObjectName(QStringLiteral("cmbQVVbancoabono"));
    account_ = new QComboBox(this);
    account_->setObjectName(QStringLiteral("cmbQVVcuentaabono"));
    form->addRow(QStringLiteral("Fecha de cobro:"), date_);
    form->addRow(QStringLiteral("Forma de cobro:"), form_);
    form->addRow(numberLabel_, number_);
    form->addRow(QStringLiteral("Banco abono:"), bank_);
    form->addRow(QStringLiteral("Cuenta abono:"), account_);
    for (QWidget* w : {static_cast<QWidget*>(date_), static_cast<QWidget*>(number_)})
        w->installEventFilter(this);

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

    connect(form_, qOverload<int>(&QComboBox::activated), this, [this] { formChanged(); });
    connect(bank_, qOverload<int>(&QComboBox::activated), this, [this] { loadAccounts(); });
}

void WWPAPLICACOBROFACTURA::qv_Init_all()
{
    frAV11vCuent = QStringLiteral(" ");
    frAV12vFecha = qv::Date();
    frAV13vForma = 0;
    frAV14vRefer = 0;
    frAV10vBanco = 0;
    form_->clear();
    form_->addItem(QStringLiteral("Cheque"), 1);
    form_->addItem(QStringLiteral("Transferencia"), 2);
    form_->addItem(QStringLiteral("Efectivo"), 3);
    bank_->clear();
    bank_->addItem(QStringLiteral("<Seleccione>"), -1);
    account_->clear();
    account_->addItem(QStringLiteral("<Seleccione>"), QStringLiteral("-1"));
    number_->clear();
}

void WWPAPLICACOBROFACTURA::QVStart()
{
    today_ = qv::Date::Today().datePart();
    date_value_ = today_;
    date_->setText(qvdtfun_mod::FormatDate(today_, kDatePicture));
    form_->setCurrentIndex(0);
    if (frAV16pSucCv != 0 || frAV21pUopCv != 0) {
        branchFrom_ = branchTo_ = frAV16pSucCv;
        unitFrom_ = unitTo_ = frAV21pUopCv;
    } else {
        branchFrom_ = unitFrom_ = 0;
        branchTo_ = unitTo_ = 99;
    }
    bank_->clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W05952"), kObject,
                                    QStringLiteral("SELECT bnumban, bnomban FROM ZEP.BCBANCO WHERE RTRIM(bnomban) IS NOT NULL "
                                                   "ORDER BY bnomban"));
        c.SetFetchSize(10);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            bank_->addItem(c.GetText(2).left(15), int(c.GetShort(1)));
        c.SetClosable();
    });
    bank_->setCurrentIndex(-1);
    number_->setText(QStringLiteral("0"));
    formChanged();
}

void WWPAPLICACOBROFACTURA::formChanged()
{
    const int form = form_->currentData().toInt();
    number_->setVisible(form != 3);
    numberLabel_->setVisible(form != 3);
    numberLabel_->setText(form == 1 ? QStringLiteral("No. cheque:") : QStringLiteral("No. transf.:"));
}

void WWPAPLICACOBROFACTURA::loadAccounts()
{
    account_->clear();
    const short bank = short(bank_->currentData().toInt());
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("W05953"), kObject,
            QStringLiteral("SELECT numecta FROM ZEP.BKCUENTABANCARIA WHERE bnumban = ? AND RTRIM(numecta) IS NOT NULL "
                           "AND LENGTH(RTRIM(numecta)) > 4 AND SucCve >= ? AND SucCve <= ? AND UopCve >= ? "
                           "AND UopCve <= ? ORDER BY numecta"));
        c.SetFetchSize(10);
        c.SetShort(1, bank).SetShort(2, branchFrom_).SetShort(3, branchTo_).SetShort(4, unitFrom_).SetShort(5, unitTo_);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            const QString account = c.GetText(1).left(11);
            account_->addItem(account, account);
        }
        c.SetClosable();
    });
    account_->setCurrentIndex(-1);
}

bool WWPAPLICACOBROFACTURA::readDate()
{
    short invalid = 0;
    const qv::Date d = qv_stdfu_mod::TextToDate(date_->text(), kDatePicture, invalid);
    if (invalid != 0) {
        date_value_ = qv::Date();
        qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::None,
                        QStringLiteral("wpAplicaCobroFactura"));
        date_->setFocus();
        return false;
    }
    date_value_ = d.datePart();
    return true;
}

void WWPAPLICACOBROFACTURA::fail(const QString& text, QWidget* focus)
{
    qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    focus->setFocus();
}

void WWPAPLICACOBROFACTURA::Confirm()
{
    if (!readDate())
        return;
    const short form = short(form_->currentData().toInt());
    QString numberText = number_->text();
    numberText.remove(QLatin1Char(','));
    const qint64 number = qint64(QV_AXFUN::TextToDouble(numberText, 10, 0));
    const short bank = bank_->currentIndex() < 0 ? 0 : short(bank_->currentData().toInt());
    const QString account = account_->currentIndex() < 0 ? QString() : account_->currentData().toString();
    // A collection needs its day: a blank date is no date of collection.
    if (date_value_.isEmpty() || date_value_ > today_)
        return fail(QStringLiteral("Fecha de cobro inválida"), date_);
    if (form <= 0)
        return fail(QStringLiteral("Seleccione una forma de cobro"), form_);
    if ((form == 1 || form == 2) && number <= 0)
        return fail(QStringLiteral("Especifique el número de cheque o transferencia"), number_);
    if (bank <= 0)
        return fail(QStringLiteral("Seleccione el banco."), bank_);
    if (account.trimmed().isEmpty() || account == QLatin1String("-1"))
        return fail(QStringLiteral("Especifique el número de cuenta."), account_);
    frAV10vBanco = bank;
    frAV14vRefer = form == 3 ? 0 : number;
    frAV11vCuent = account;
    frAV12vFecha = date_value_;
    frAV13vForma = form;
    Unload();
}

void WWPAPLICACOBROFACTURA::Cancel()
{
    frAV13vForma = 0;
    Unload();
}

bool WWPAPLICACOBROFACTURA::Qv_Enter_exec()
{
    Confirm();
    return true;
}

void WWPAPLICACOBROFACTURA::QVMoveMnu(int n)
{
    if (n == 7)
        Confirm();
}

bool WWPAPLICACOBROFACTURA::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    if (id == QLatin1String("Cancelar")) {
        Cancel();
        return true;
    }
    return QVScreen::QVDspMnu(menuBar, id);
}

bool WWPAPLICACOBROFACTURA::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == date_ && event->type() == QEvent::FocusOut && isOpen() && !closeRequested()) {
        if (readDate() && !date_value_.isEmpty())
            date_->setText(qvdtfun_mod::FormatDate(date_value_, kDatePicture));
    } else if (watched == number_ && event->type() == QEvent::KeyPress) {
        if (!qv::screens::NumberKeyAccepted(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue
