#include "revenue/fiscal_print/WCANCELDOC.h"

#include "revenue/fiscal_print/PCANCELFAC_MOD.h"

#include "runtime/core/DateText.h"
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
#include <QComboBox>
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

WCANCELDOC::WCANCELDOC() : QVScreen(QStringLiteral("WCANCELDOC"))
{
    setCaption(QStringLiteral("Cancelación de Documentos"));
    setDesignedPlacement(45, 360, 8025, 3600);
    setHelpTopic(QStringLiteral("HLP_Wcanceldoc.htm"));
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
    auto* lbl6 = new QLabel(QStringLiteral("Nº de Documento"), this);
    lbl6->setBuddy(edtNumber_);
    form->addWidget(lbl6, 0, 0);
    form->addWidget(edtNumber_, 0, 1);
    cmbReason_ = new QComboBox(this);
    cmbReason_->setObjectName(QStringLiteral("dynQVVCvemovcan"));
    auto* lbl7 = new QLabel(QStringLiteral("Motivo de Cancelación"), this);
    lbl7->setBuddy(cmbReason_);
    form->addWidget(lbl7, 1, 0);
    form->addWidget(cmbReason_, 1, 1);
    outer->addLayout(form);

    qv::screens::AddAcceptExitRow(this, outer, buttons_, busy_, [this] { confirm(); });

    reasons_.SourceControl(cmbReason_);
    reasons_.Sorted = true;
    reasons_.SourceTbl = QStringLiteral("ZEP.MOTCAN");
    reasons_.CursorId = QStringLiteral("DC371Cvemovcan");
    reasons_.KeyName = QStringLiteral("cvemovcan");
    reasons_.KeyType = 2;
    reasons_.KeySize = 2;
    reasons_.FldName = QStringLiteral("descmovcan");
    reasons_.FldType = 3;
    reasons_.FldSize = 40;
    connect(cmbReason_, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!reasons_.InSet)
            readFields();
    });
    connect(types_, &QButtonGroup::idClicked, this, [this](int id) {
        if (!isInitialising())
            tipdoc_ = short(id);
    });
}

WCANCELDOC::~WCANCELDOC() = default;

QWidget* WCANCELDOC::Control(const QString& name) const { return findChild<QWidget*>(name); }

void WCANCELDOC::qv_Init_all()
{
    number_ = 0;
    tipdoc_ = reason_ = 0;
    series_.clear();
    word_.clear();
}

void WCANCELDOC::QVStart()
{
    qv::screens::Trapped([&] { reasons_.FillControl(); });
    showFields();
}

void WCANCELDOC::readFields()
{
    number_ = QV_AXFUN::TextToLong(edtNumber_->text(), 8);
    tipdoc_ = short(qMax(0, types_->checkedId()));
    const QVariant key = cmbReason_->currentIndex() < 0 ? QVariant() : reasons_.Value();
    reason_ = short(key.isValid() ? key.toInt() : 0);
}

void WCANCELDOC::showFields()
{
    edtNumber_->setText(qv_stdfu_mod::FormatNumber(number_, QStringLiteral("#######0;-######0")));
    types_->setExclusive(false);
    for (QAbstractButton* b : types_->buttons())
        b->setChecked(types_->id(b) == tipdoc_);
    types_->setExclusive(true);
    reasons_.InSet = true;
    if (reason_ == 0)
        cmbReason_->setCurrentIndex(-1);
    else
        reasons_.SetIdx(int(reason_));
    reasons_.InSet = false;
}

void WCANCELDOC::confirm()
{
    readFields();
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W03712"), QStringLiteral("WCANCELDOC"),
        QStringLiteral("SELECT UopCve, SucCve, UopSerFact, UopSerNoCre, UopSerNoCar FROM ZEP.BCUOPERATIVAS "
                       "WHERE SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve"));
    c.SetShort(1, frAV1Emp).SetShort(2, frAV2Suc);
    if (c.FetchFirst() == 0) {
        if (tipdoc_ == 1) {
            series_ = qv::RTrim(c.GetText(3));
            word_ = QStringLiteral("Factura");
        } else if (tipdoc_ == 3) {
            series_ = qv::RTrim(c.GetText(4));
            word_ = QStringLiteral("Nota de Crédito");
        } else if (tipdoc_ == 4) {
            series_ = qv::RTrim(c.GetText(5));
            word_ = QStringLiteral("Nota de Cargo");
        }
    }
    c.SetClosable();
    if (number_ == 0 || tipdoc_ == 0 || reason_ == 0) {
        qv::ShowMessage(QStringLiteral("Falta Capturar Algún Dato!"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    const PCANCELFAC_MOD::Result r =
        PCANCELFAC_MOD::Execute(frAV1Emp, frAV2Suc, number_, series_, tipdoc_, reason_);
    const QString n = QString::number(number_);
    const auto reset = [this] {
        number_ = 0;
        tipdoc_ = 0;
        reason_ = 0;
        showFields();
    };
    if (r.found == 0) {
        qv::ShowMessage(QStringLiteral("No existe el Nº de Documento Solicitado!"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        reset();
    } else if (r.cancelMark == u"X") {
        qv::ShowMessage(QStringLiteral("La %1 Nº %2 ya se encontraba cancelada!").arg(word_, n), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        reset();
    } else if (r.sameDay == 1) {
        qv::ShowMessage(QStringLiteral("La %1 Nº %2 ha sido cancelada").arg(word_, n), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        RequestClose();
    } else {
        qv::ShowMessage(QStringLiteral("La %1 Nº %2 no corresponde a la fecha del día de hoy,\r\npertenece al día %3. "
                                       "Debe utilizar el botón Cancela CFD con Nota de Crédito.")
                            .arg(word_, n, qvdtfun_mod::FormatDate(r.issueDate, QStringLiteral("dd/mm/yy"))),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        RequestClose();
    }
}

bool WCANCELDOC::eventFilter(QObject* watched, QEvent* event)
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
