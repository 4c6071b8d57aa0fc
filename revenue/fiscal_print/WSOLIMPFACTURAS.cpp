#include "revenue/fiscal_print/WSOLIMPFACTURAS.h"

#include "revenue/fiscal_print/FiscalDocumentPrint.h"
#include "revenue/fiscal_print/PGETAUTHTEXT_MOD.h"
#include "revenue/fiscal_print/PGETDOCKEYDEC_MOD.h"

#include "runtime/core/Date.h"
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

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace revenue {

namespace {

QString NumberText(int number, short width)
{
    const QString t = qv_stdfu_mod::StrNumber(double(number), width, 0).trimmed();
    return t.size() >= 8 ? t : QString(8 - t.size(), u'0') + t;
}

} // namespace

WSOLIMPFACTURAS::WSOLIMPFACTURAS() : QVScreen(QStringLiteral("WSOLIMPFACTURAS"))
{
    setCaption(QStringLiteral("Solicitud de Reimpresión"));
    setDesignedPlacement(45, 510, 15075, 3000);
    setHelpTopic(QStringLiteral("HLP_Wsolimpfacturas.htm"));
    setMenuMode(MenuMode::OwnButtons);

    auto* outer = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    cmbType_ = new QComboBox(this);
    cmbType_->setObjectName(QStringLiteral("cmbQVVTipodoc"));
    cmbType_->installEventFilter(this);
    auto* l1 = new QLabel(QStringLiteral("Tipo de Documento"), this);
    l1->setBuddy(cmbType_);
    form->addWidget(l1, 0, 0);
    form->addWidget(cmbType_, 0, 1);
    edtNumber_ = new QLineEdit(this);
    edtNumber_->setObjectName(QStringLiteral("edtQVVNumdoc"));
    edtNumber_->setMaxLength(9);
    edtNumber_->setAlignment(Qt::AlignRight);
    edtNumber_->installEventFilter(this);
    auto* l2 = new QLabel(QStringLiteral("Número de Documento"), this);
    l2->setBuddy(edtNumber_);
    form->addWidget(l2, 1, 0);
    form->addWidget(edtNumber_, 1, 1);
    edtCode_ = new QLineEdit(this);
    edtCode_->setObjectName(QStringLiteral("edtQVVClaveaut"));
    edtCode_->installEventFilter(this);
    auto* l3 = new QLabel(QStringLiteral("Clave de Autorización:"), this);
    l3->setBuddy(edtCode_);
    form->addWidget(l3, 2, 0);
    form->addWidget(edtCode_, 2, 1);
    outer->addLayout(form);

    qv::screens::AddAcceptExitRow(this, outer, buttons_, busy_, [this] { request(); });

    types_.SourceControl(cmbType_);
    connect(cmbType_, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!types_.InSet)
            readFields();
    });
}

WSOLIMPFACTURAS::~WSOLIMPFACTURAS() = default;

QWidget* WSOLIMPFACTURAS::Control(const QString& name) const { return findChild<QWidget*>(name); }

void WSOLIMPFACTURAS::qv_Init_all()
{
    tipdoc_ = 0;
    number_ = 0;
    code_.clear();
    types_.Clear();
    types_.AddItem(1, QStringLiteral("Facturas"));
    types_.AddItem(3, QStringLiteral("Notas de Crédito"));
    types_.AddItem(4, QStringLiteral("Notas de Cargo"));
}

void WSOLIMPFACTURAS::QVStart() { showFields(); }

void WSOLIMPFACTURAS::QVRelease() { types_.Clear(); }

void WSOLIMPFACTURAS::QVMoveMnu(int n)
{
    if (n == 7)
        buttons_.value(QStringLiteral("Btn_enter1"))->click();
    else if (n == 4)
        showFields();
}

void WSOLIMPFACTURAS::readFields()
{
    const QVariant key = cmbType_->currentIndex() < 0 ? QVariant() : types_.Value();
    tipdoc_ = short(key.isValid() ? key.toInt() : 0);
    number_ = QV_AXFUN::TextToLong(edtNumber_->text(), 8);
    code_ = qv::RTrim(edtCode_->text());
}

void WSOLIMPFACTURAS::showFields()
{
    types_.InSet = true;
    if (tipdoc_ == 0)
        cmbType_->setCurrentIndex(-1);
    else
        types_.SetIdx(tipdoc_);
    types_.InSet = false;
    edtNumber_->setText(qv_stdfu_mod::FormatNumber(number_, QStringLiteral("#######0;-######0")));
    if (edtCode_->text() != code_)
        edtCode_->setText(code_);
}

void WSOLIMPFACTURAS::request()
{
    readFields();
    const QString numberText = NumberText(number_, 8);
    qvcsgral_MOD::ConnectOnce();
    struct Row {
        short tipdoc;
        QString numfact, llaveaut, numser;
        short reimp;
    };
    std::vector<Row> rows;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W03812"), QStringLiteral("WSOLIMPFACTURAS"),
        QStringLiteral("SELECT alfc, tipcte, emfc, scfc, tipdoc, numfact, llaveaut, numser, reimp FROM ZEP.FACT "
                       "WHERE emfc = ? AND scfc = ? AND numfact = ? AND tipdoc = ? ORDER BY emfc, scfc, alfc, "
                       "numser, numfact, tipcte, tipdoc"));
    c.SetFetchSize(10);
    c.SetShort(1, frAV1Emp).SetShort(2, frAV2Suc).SetText(3, numberText).SetShort(4, tipdoc_);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        rows.push_back({c.GetShort(5), c.GetText(6), c.GetText(7), c.GetText(8), c.GetShort(9)});
    c.SetClosable();

    // An authorisation is good on the day it was given and the day after.
    const qv::Date today =
        qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10));
    for (const Row& r : rows) {
        QString key;
        PGETDOCKEYDEC_MOD::Execute(qv::RTrim(r.llaveaut), key);
        const PGETAUTHTEXT_MOD::Authorisation a = PGETAUTHTEXT_MOD::Execute(code_, key);
        const QString decoded = NumberText(a.number, 7);
        if (qv::RTrim(r.numfact) != decoded || number_ == 0 || r.tipdoc != a.tipdoc
            || qv::RTrim(a.series) != qv::RTrim(r.numser)) {
            qv::ShowMessage(QStringLiteral("ERROR:La Autorización es Incorrecta!"), qv::MsgButtons::Ok,
                            qv::MsgIcon::Information);
            continue;
        }
        if (r.reimp > 0) {
            qv::ShowMessage(QStringLiteral("El número de Reimpresiones permitidas está excedido, no se realizará la "
                                           "reimpresión....."),
                            qv::MsgButtons::Ok, qv::MsgIcon::Information);
            RequestClose();
            return;
        }
        if (a.date.isEmpty() || (!today.isEmpty() && a.date.addDays(1) < today)) {
            qv::ShowMessage(QStringLiteral("ERROR:La Autorización ha vencido, solicite una nueva!"),
                            qv::MsgButtons::Ok, qv::MsgIcon::Information);
            continue;
        }
        qv::ShowMessage(QStringLiteral("Cerciórese que la impresora esté lista y que tenga el papel adecuado,\r\nya "
                                       "que la impresión se hará directo en impresora. Presione ACEPTAR para "
                                       "imprimir."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        PREPFACDEF_MOD::Execute(frAV1Emp, frAV2Suc, decoded, a.series, tipdoc_, a.user);
    }
    if (rows.empty())
        qv::ShowMessage(QStringLiteral("ERROR:No existe el Documento"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    showFields();
}

bool WSOLIMPFACTURAS::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtNumber_) {
        if (event->type() == QEvent::FocusOut) {
            number_ = QV_AXFUN::TextToLong(edtNumber_->text(), 8);
            edtNumber_->setText(qv_stdfu_mod::FormatNumber(number_, QStringLiteral("#######0;-######0")));
        } else if (event->type() == QEvent::KeyPress) {
            if (!qv::screens::NumberKeyAccepted(static_cast<QKeyEvent*>(event)))
                return true;
        }
    } else if (watched == edtCode_ && event->type() == QEvent::FocusOut) {
        code_ = qv::RTrim(edtCode_->text());
        if (edtCode_->text() != code_)
            edtCode_->setText(code_);
    }
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue
