#include "revenue/fiscal_print/WIMPCANCELDOC.h"

#include "revenue/fiscal_print/FiscalDocumentPrint.h"

#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/screens/NumberKeys.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace revenue {

WIMPCANCELDOC::WIMPCANCELDOC() : QVScreen(QStringLiteral("WIMPCANCELDOC"))
{
    setCaption(QStringLiteral("Impresión de Documentos Cancelados"));
    setDesignedPlacement(45, 510, 8025, 3000);
    setHelpTopic(QStringLiteral("HLP_Wimpcanceldoc.htm"));
    setMenuMode(MenuMode::OwnButtons);

    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Tipo de Documento"), this);
    frame->setObjectName(QStringLiteral("PnlradQVVFtipdoc"));
    auto* frameBox = new QHBoxLayout(frame);
    types_ = new QButtonGroup(this);
    const QList<QPair<QString, int>> options = {
        {QStringLiteral("Facturas"), 1}, {QStringLiteral("Notas de Crédito"), 3}, {QStringLiteral("Notas de Cargo"), 4}};
    for (int i = 0; i < options.size(); ++i) {
        auto* r = new QRadioButton(options[i].first, frame);
        r->setObjectName(QStringLiteral("radQVVFtipdoc_%1").arg(i));
        types_->addButton(r, options[i].second);
        frameBox->addWidget(r);
    }
    outer->addWidget(frame);

    auto* form = new QGridLayout;
    edtNumber_ = new QLineEdit(this);
    edtNumber_->setObjectName(QStringLiteral("edtQVVFnfact"));
    edtNumber_->setMaxLength(9);
    edtNumber_->setAlignment(Qt::AlignRight);
    edtNumber_->installEventFilter(this);
    auto* label = new QLabel(QStringLiteral("Nº de Documento"), this);
    label->setBuddy(edtNumber_);
    form->addWidget(label, 0, 0);
    form->addWidget(edtNumber_, 0, 1);
    outer->addLayout(form);

    qv::screens::AddAcceptExitRow(this, outer, buttons_, busy_, [this] { confirm(); });
    connect(types_, &QButtonGroup::idClicked, this, [this](int id) {
        if (!isInitialising())
            tipdoc_ = short(id);
    });
}

WIMPCANCELDOC::~WIMPCANCELDOC() = default;

QWidget* WIMPCANCELDOC::Control(const QString& name) const { return findChild<QWidget*>(name); }

void WIMPCANCELDOC::qv_Init_all()
{
    number_ = 0;
    tipdoc_ = 0;
}

void WIMPCANCELDOC::QVStart() { showFields(); }

void WIMPCANCELDOC::QVMoveMnu(int n)
{
    if (n == 7)
        buttons_.value(QStringLiteral("Btn_enter1"))->click();
    else if (n == 4)
        showFields();
}

void WIMPCANCELDOC::readFields()
{
    number_ = QV_AXFUN::TextToLong(edtNumber_->text(), 8);
    tipdoc_ = short(qMax(0, types_->checkedId()));
}

void WIMPCANCELDOC::showFields()
{
    edtNumber_->setText(qv_stdfu_mod::FormatNumber(number_, QStringLiteral("#######0;-######0")));
    types_->setExclusive(false);
    for (QAbstractButton* b : types_->buttons())
        b->setChecked(types_->id(b) == tipdoc_);
    types_->setExclusive(true);
}

void WIMPCANCELDOC::confirm()
{
    readFields();
    qvcsgral_MOD::ConnectOnce();
    QString series;
    qv::data::Cursor& u = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W04352"), QStringLiteral("WIMPCANCELDOC"),
        QStringLiteral("SELECT UopCve, SucCve, UopSerFact, UopSerNoCre, UopSerNoCar FROM ZEP.BCUOPERATIVAS WHERE "
                       "SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve"));
    u.SetShort(1, frAV1Emp).SetShort(2, frAV2Suc);
    if (u.FetchFirst() == 0) {
        if (tipdoc_ == 1)
            series = qv::RTrim(u.GetText(3));
        else if (tipdoc_ == 3)
            series = qv::RTrim(u.GetText(4));
        else if (tipdoc_ == 4)
            series = qv::RTrim(u.GetText(5));
    }
    u.SetClosable();
    const QString numberText =
        qv_strf_mod::PadL(qv_stdfu_mod::StrNumber(double(number_), 8, 0).trimmed(), 8, QStringLiteral("0"));
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W04353"), QStringLiteral("WIMPCANCELDOC"),
        QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT WHERE (emfc = ? and scfc = ?) AND (numfact = ?) AND "
                       "(numser = ?) AND (tipdoc = ?) AND (cancelfac = 'X')"));
    c.SetShort(1, frAV1Emp).SetShort(2, frAV2Suc).SetText(3, numberText).SetText(4, series).SetShort(5, tipdoc_);
    const int count = c.FetchFirst() == 0 ? c.GetLong(1) : 0;
    c.SetClosable();
    if (count == 0) {
        showFields();
        qv::ShowMessage(QStringLiteral("No existe el Nº de Documento Solicitado o no está Cancelado!"),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    } else if (number_ != 0 && tipdoc_ != 0) {
        PDOCTOCANCELADO_MOD::Execute(frAV1Emp, frAV2Suc, number_, series, tipdoc_);
    } else {
        showFields();
        qv::ShowMessage(QStringLiteral("Falta Capturar Algún Dato!"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    }
    RequestClose();
}

bool WIMPCANCELDOC::eventFilter(QObject* watched, QEvent* event)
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
