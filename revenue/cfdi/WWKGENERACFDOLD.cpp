#include "revenue/cfdi/WWKGENERACFDOLD.h"

#include "revenue/cfd/CFD.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/cfdi/PGUARDAFOLIOCFDI_MOD.h"
#include "revenue/cfdi/PMARCACARGA1UID_MOD.h"
#include "revenue/cfdi/RCFDIMPRIMEFACTURA_MOD.h"
#include "revenue/cfdi/StampedUuid.h"
#include "revenue/cfdi/StampingMark.h"

#include "runtime/core/Date.h"
#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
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

    // The documents of that series and number: each one (an invoice and a
    // charge note may share them) is looked after under its own key.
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
        r.key.alfc = c.GetShort(1);
        r.key.numfact = qv::RTrim(c.GetText(2));
        r.key.numser = qv::RTrim(c.GetText(3));
        r.key.scfc = c.GetShort(4);
        r.key.emfc = c.GetShort(5);
        r.folioFiscal = qv::RTrim(c.GetText(6));
        r.key.tipdoc = c.GetShort(7);
        r.client = c.GetLong(8);
        r.key.tipcte = c.GetShort(9);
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
    for (const DocRow& r : rows) {
        if (r.cancelfac == QLatin1String("X")) {
            info(QStringLiteral("El Documento esta Cancelado, No es posible generar un Folio Fiscal ") + r.folioFiscal);
            outcome_ = Outcome::Cancelled;
            showFields();
            return;
        }
        if (cfdi::IsUuid(r.folioFiscal)) {
            toPrint = qv::Trim(r.folioFiscal);
            outcome_ = Outcome::Printed;
            continue;
        }
        const QString uuid = generate(r);
        // A document stamped now had its page opened by the stamping step.
        if (!uuid.isEmpty() && outcome_ != Outcome::Stamped) toPrint = uuid;
        if (outcome_ == Outcome::Busy || outcome_ == Outcome::ServiceFailed || outcome_ == Outcome::Uncertain) break;
    }
    showFields();

    if (!toPrint.isEmpty()) {
        short result = 0;
        RCFDIMPRIMEFACTURA_MOD::Execute(*cfd_, toPrint, result, environment);
    }
}

QString WWKGENERACFDOLD::generate(const DocRow& r) {
    // Not stamped, or stamped with its answer lost: the document is this
    // program's (a second program is refused) and the service is asked before
    // anything is sent again. The portal reports that failed before are made
    // first.
    cfdi::ReportPendingToPortal();
    const cfdi::StampingMark mark = cfdi::TakeStampingMark(r.key);
    switch (mark.state) {
    case cfdi::StampingMark::Missing:
        info(QStringLiteral("El número de Documento No Existe "));
        outcome_ = Outcome::None;
        return {};
    case cfdi::StampingMark::Busy:
        qv::ShowMessage(mark.BusyText(r.key), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        outcome_ = Outcome::Busy;
        return {};
    case cfdi::StampingMark::AlreadyStamped:
        outcome_ = Outcome::Printed;
        return mark.uuid;
    case cfdi::StampingMark::Taken:
        break;
    }
    // A document that went out before may be stamped already: the service is
    // asked, and its UUID taken only when it is this document's. One never
    // sent is stamped without asking.
    const short year = r.issued.isEmptyDay() ? 0 : short(r.issued.year());
    const cfdi::EarlierSend earlier = cfdi::ResolveEarlierSend(r.key, mark, r.facMov151);
    switch (earlier.outcome) {
    case cfdi::EarlierSend::Failed:
        qv::ShowMessage(QStringLiteral("No fue posible consultar el Folio Fiscal del documento en el servicio de "
                                       "CFDI; el documento no se modificó.") +
                            qv_strf_mod::NewLine() + qv_strf_mod::NewLine() + earlier.text,
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        outcome_ = Outcome::ServiceFailed;
        return {};
    case cfdi::EarlierSend::Refused:
        qv::ShowMessage(earlier.text, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        outcome_ = Outcome::Uncertain;
        return {};
    case cfdi::EarlierSend::Recovered:
        // Stored, spread and reported to the portal; then printed.
        if (!PGUARDAFOLIOCFDI_MOD::Execute(r.key, earlier.uuid, 0)) {
            outcome_ = Outcome::None;
            return {};
        }
        outcome_ = Outcome::Recovered;
        return earlier.uuid;
    case cfdi::EarlierSend::Send:
        break;
    }

    // Not stamped at the service: the document is stamped now (the stamping
    // step marks it again) and its UUID spread.
    cfdi::ReleaseStampingMark(r.key, mark);
    int approval = 0, tipo = 0;
    QString uuid;
    PCFDIV3_MOD::Execute(*cfd_, r.key, approval, 2009, uuid, tipo, environment, 0);
    if (uuid.isEmpty()) {
        outcome_ = Outcome::NotStamped;
        return {};
    }
    outcome_ = Outcome::Stamped;
    PMARCACARGA1UID_MOD::Execute(r.key, r.coreFolio, year, r.client, uuid, 0, r.tipoCore);
    return uuid;
}

} // namespace revenue
