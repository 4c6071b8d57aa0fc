#include "revenue/cfdi/WWKGENERACFDOLD.h"

#include "revenue/cfd/CFD.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/cfdi/PGUARDAFOLIOCFDI_MOD.h"
#include "revenue/cfdi/PMARCACARGA1UID_MOD.h"
#include "revenue/cfdi/RCFDIMPRIMEFACTURA_MOD.h"
#include "revenue/webcfdi/Web_CFDI_BuscaUUID.h"

#include "runtime/core/Date.h"
#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace revenue {

namespace {

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

// One row of the document as the lookup reads it.
struct DocRow {
    QString folioFiscal, cancelfac, fecfact;
    short tipdoc = 0, tipcte = 0, facMov151 = 0, tipoCore = 0;
    int client = 0, coreFolio = 0;
    qv::Date issued;
};

} // namespace

WWKGENERACFDOLD::WWKGENERACFDOLD() : QVScreen(QStringLiteral("WWKGENERACFDOLD")) {
    setCaption(QStringLiteral("Factura CFDI - [ Comprobante Fiscal Digital por Internet ]"));
    setHelpTopic(QStringLiteral("HLP_WWkGeneraCFDOld.htm"));
    setDesignedPlacement(45, 375, 10530, 3015);
    setMenuMode(MenuMode::DefaultMenu);

    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Rect9"));
    auto* grid = new QGridLayout(frame);
    auto* l3 = new QLabel(QStringLiteral("Número de serie:"), frame);
    l3->setObjectName(QStringLiteral("lbl3"));
    series_ = new QLineEdit(frame);
    series_->setObjectName(QStringLiteral("edtQVVNumser"));
    series_->setMaxLength(7);
    auto* l5 = new QLabel(QStringLiteral("Número de factura:"), frame);
    l5->setObjectName(QStringLiteral("lbl5"));
    number_ = new QLineEdit(frame);
    number_->setObjectName(QStringLiteral("edtQVVNumfact"));
    number_->setMaxLength(8);
    auto* l8 = new QLabel(
        QStringLiteral("Nota: En el número de factura debe anteponer ceros si es el caso (ejemplo: 00000015)."), frame);
    l8->setObjectName(QStringLiteral("lbl8"));
    l3->setBuddy(series_);
    l5->setBuddy(number_);
    grid->addWidget(l3, 0, 0);
    grid->addWidget(series_, 0, 1);
    grid->addWidget(l5, 1, 0);
    grid->addWidget(number_, 1, 1);
    grid->addWidget(l8, 2, 0, 1, 2);
    outer->addWidget(frame);

    auto* buttons = new QGroupBox(this);
    buttons->setObjectName(QStringLiteral("Rect10"));
    auto* row = new QHBoxLayout(buttons);
    generate_ = new QPushButton(QStringLiteral("Generar / Imprimir CFDI"), buttons);
    generate_->setObjectName(QStringLiteral("qvBtn7"));
    generate_->setAutoDefault(false);
    cancel_ = new QPushButton(QStringLiteral("Cerrar"), buttons);
    cancel_->setObjectName(QStringLiteral("Btn_cancel"));
    cancel_->setAutoDefault(false);
    row->addStretch(1);
    row->addWidget(generate_);
    row->addWidget(cancel_);
    outer->addWidget(buttons);
    outer->addStretch(1);

    series_->installEventFilter(this);
    number_->installEventFilter(this);
    connect(series_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = series_->cursorPosition();
            series_->setText(t.toUpper());
            series_->setCursorPosition(pos);
        }
    });
    connect(generate_, &QPushButton::clicked, this, [this] { Generate(); });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (!busy_) Unload();
    });
    cfd_ = std::make_shared<CFD>();
}

WWKGENERACFDOLD::~WWKGENERACFDOLD() = default;

void WWKGENERACFDOLD::qv_Init_all() {
    frSucCve = 0;
    frUopCve = 0;
    seriesValue_.clear();
    numberValue_.clear();
    outcome_ = Outcome::None;
    busy_ = false;
}

void WWKGENERACFDOLD::QVStart() {
    series_->setEnabled(true);
    number_->setEnabled(true);
    // The unit's invoice series as the starting value.
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W05702"), QStringLiteral("WWKGENERACFDOLD"),
        QStringLiteral("SELECT UopCve, SucCve, UopSerFact FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve = ? "
                       "ORDER BY SucCve, UopCve"));
    c.SetShort(1, frSucCve).SetShort(2, frUopCve);
    if (c.FetchFirst() == 0) seriesValue_ = qv::RTrim(c.GetText(3)).toUpper();
    c.SetClosable();
    showFields();
}

void WWKGENERACFDOLD::QVActivated() {
    BQVM_MOD::SetScreenActions({{QStringLiteral("Generar / Imprimir CFDI"), QStringLiteral("Imprime")}});
}

bool WWKGENERACFDOLD::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) {
    if (id == QLatin1String("Imprime")) {
        Generate();
        return true;
    }
    BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    return true;
}

void WWKGENERACFDOLD::QVMoveMnu(int n) {
    if (n == 4) {
        takeFields();
        showFields();
    } else if (n == 7) {
        takeFields();
    }
}

void WWKGENERACFDOLD::takeFields() {
    seriesValue_ = qv::RTrim(series_->text()).toUpper();
    numberValue_ = qv::RTrim(number_->text());
}

void WWKGENERACFDOLD::showFields() {
    series_->setText(seriesValue_);
    number_->setText(numberValue_);
}

bool WWKGENERACFDOLD::eventFilter(QObject* watched, QEvent* event) {
    if (watched == series_ || watched == number_) {
        auto* field = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusIn) {
            field->selectAll();
        } else if (event->type() == QEvent::FocusOut && !busy_) {
            takeFields();
            showFields();
        } else if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ShiftModifier))
                takeFields();
        }
    }
    return QVScreen::eventFilter(watched, event);
}

void WWKGENERACFDOLD::Generate() {
    if (busy_) return;   // a second press while it runs is ignored
    busy_ = true;
    HandlerScope scope(this);
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{busy_};
    outcome_ = Outcome::None;
    takeFields();
    if (qv::Trim(numberValue_).isEmpty()) {
        showFields();
        info(QStringLiteral("Es Necesario el Número de Factura"));
        outcome_ = Outcome::Refused;
        return;
    }

    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W05703"), QStringLiteral("WWKGENERACFDOLD"),
        QStringLiteral("SELECT alfc, numfact, numser, scfc, emfc, FolioFiscal, tipdoc, ncliente, tipcte, FacMov151, "
                       "cancelfac, FacFolCore, fecfact, FacTipoCoreNe FROM ZEP.FACT WHERE emfc = ? AND scfc = ? "
                       "AND numser = ? AND numfact = ? ORDER BY emfc, scfc, alfc, tipcte, tipdoc"));
    c.SetFetchSize(10);
    c.SetShort(1, frSucCve).SetShort(2, frUopCve).SetText(3, seriesValue_).SetText(4, numberValue_);
    std::vector<DocRow> rows;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        DocRow r;
        r.folioFiscal = qv::RTrim(c.GetText(6));
        r.tipdoc = c.GetShort(7);
        r.client = c.GetLong(8);
        r.tipcte = c.GetShort(9);
        r.facMov151 = c.GetShort(10);
        r.cancelfac = qv::RTrim(c.GetText(11));
        r.coreFolio = c.GetLong(12);
        r.issued = c.GetDateValue(13);
        r.tipoCore = c.GetShort(14);
        rows.push_back(r);
    }
    c.SetClosable();
    if (rows.empty()) {
        info(QStringLiteral("El número de Documento No Existe "));
        outcome_ = Outcome::None;
        showFields();
        return;
    }

    QString toPrint;
    const DocRow* toStamp = nullptr;
    for (const DocRow& r : rows) {
        if (r.cancelfac == QLatin1String("X")) {
            info(QStringLiteral("El Documento esta Cancelado, No es posible generar un Folio Fiscal ") + r.folioFiscal);
            outcome_ = Outcome::Cancelled;
            showFields();
            return;
        }
        if (cfdi::IsUuidShaped(r.folioFiscal, 36)) {
            toPrint = qv::Trim(r.folioFiscal);
            outcome_ = Outcome::Printed;
            continue;
        }
        // Not stamped, or stamped with the answer lost: the service is asked
        // before anything is sent again.
        QString known, failure;
        try {
            Web_CFDI_BuscaUUID lookup;
            known = qv::Trim(lookup.execute(seriesValue_, numberValue_, r.facMov151 != 0 ? 11 : 2));
            if (qv::net::SOAPParm_mod::SoapErrCode != 0) failure = qv::net::SOAPParm_mod::SoapErrText;
        } catch (const qv::QvError& e) {
            if (e.number() == qv::ErrFatalData) throw;
            failure = e.text();
        }
        if (!failure.isEmpty()) {
            qv::ShowMessage(QStringLiteral("No fue posible consultar el Folio Fiscal del documento en el servicio de "
                                           "CFDI; el documento no se modificó.") +
                                qv_strf_mod::NewLine() + qv_strf_mod::NewLine() + failure,
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            outcome_ = Outcome::ServiceFailed;
            showFields();
            return;
        }
        if (cfdi::IsUuidShaped(known, 36)) {
            PGUARDAFOLIOCFDI_MOD::Execute(frSucCve, frUopCve, seriesValue_, numberValue_, known);
            toPrint = known;
            outcome_ = Outcome::Recovered;
        } else if (!toStamp) {
            toStamp = &r;
        }
    }
    showFields();

    if (!toPrint.isEmpty()) {
        short result = 0;
        RCFDIMPRIMEFACTURA_MOD::Execute(*cfd_, toPrint, result, environment);
        return;
    }
    if (!toStamp) return;

    // Never stamped: the document is stamped now and its UUID spread.
    int approval = 0, tipo = 0;
    QString uuid;
    PCFDIV3_MOD::Execute(*cfd_, approval, 2009, frSucCve, frUopCve, seriesValue_, numberValue_, uuid, tipo,
                         environment, 0);
    if (uuid.isEmpty()) {
        outcome_ = Outcome::NotStamped;
        return;
    }
    outcome_ = Outcome::Stamped;
    short branch = frSucCve, unit = frUopCve, tipdoc = toStamp->tipdoc, origin = 0, tipoCore = toStamp->tipoCore;
    short year = toStamp->issued.isEmptyDay() ? 0 : short(toStamp->issued.year());
    int coreFolio = toStamp->coreFolio, client = toStamp->client;
    QString series = seriesValue_, folio = numberValue_;
    PMARCACARGA1UID_MOD::Execute(branch, unit, series, tipdoc, folio, coreFolio, year, client, uuid, origin, tipoCore);
}

} // namespace revenue
