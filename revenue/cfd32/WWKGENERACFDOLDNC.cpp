#include "revenue/cfd32/WWKGENERACFDOLDNC.h"

#include "revenue/cfd/CFD.h"
#include "revenue/cfd32/PCFDCREACFDZEP_MOD.h"
#include "revenue/cfd32/PCFDCREARXML1_MOD.h"
#include "revenue/cfd32/RCFDIMPRIMEFACTURADIF_MOD.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/StampedUuid.h"
#include "revenue/cfdi/StampingMark.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace revenue {

namespace {

// The series of the first approval rows, handed to the builder with 28140.
bool firstApprovalSeries(const QString& series) {
    static const QStringList names = {
        QStringLiteral("DDFFTC"),  QStringLiteral("DDFRTC"),  QStringLiteral("DDFCTC"),  QStringLiteral("DQUEFTQ"),
        QStringLiteral("DQUERTQ"), QStringLiteral("DQUECTQ"), QStringLiteral("DJALFTJ"), QStringLiteral("DJALRTJ"),
        QStringLiteral("DJALCTJ"), QStringLiteral("DNAYFTN"), QStringLiteral("DNAYRTN")};
    return names.contains(qv::RTrim(series));
}

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

} // namespace

WWKGENERACFDOLDNC::WWKGENERACFDOLDNC() : QVScreen(QStringLiteral("WWKGENERACFDOLDNC")) {
    setCaption(QStringLiteral("Reimpresión de Comprobante Fiscal Digital"));
    setHelpTopic(QStringLiteral("HLP_WWkGeneraCFDOldNC.htm"));
    setDesignedPlacement(0, 0, 7695, 3900);
    setMenuMode(MenuMode::DefaultMenu);

    auto* outer = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    auto* lbl4 = new QLabel(QStringLiteral("Número de Serie"), this);
    lbl4->setObjectName(QStringLiteral("lbl4"));
    series_ = new QLineEdit(this);
    series_->setObjectName(QStringLiteral("edtQVVNumser"));
    series_->setMaxLength(7);
    auto* lbl6 = new QLabel(QStringLiteral("Número de Documento"), this);
    lbl6->setObjectName(QStringLiteral("lbl6"));
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("edtQVVNumfact"));
    number_->setMaxLength(8);
    auto* lbl9 = new QLabel(QStringLiteral("Nota: En el número de documento debe"), this);
    lbl9->setObjectName(QStringLiteral("lbl9"));
    auto* lbl10 = new QLabel(QStringLiteral("anteponer ceros si es el caso (ejemplo: 00000015)"), this);
    lbl10->setObjectName(QStringLiteral("lbl10"));
    form->addWidget(lbl4, 0, 0);
    form->addWidget(series_, 0, 1);
    form->addWidget(lbl6, 1, 0);
    form->addWidget(number_, 1, 1);
    form->addWidget(lbl9, 2, 0, 1, 2);
    form->addWidget(lbl10, 3, 0, 1, 2);
    outer->addLayout(form);

    auto* row = new QHBoxLayout;
    const auto button = [this, row](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    row->addStretch(1);
    search_ = button(QStringLiteral("Buscar CFD"), QStringLiteral("Btn_enter"));
    stamp_ = button(QStringLiteral("Timbrar CFD"), QStringLiteral("qvBtnTimbrar"));
    print_ = button(QStringLiteral("Imprimir CFD"), QStringLiteral("qvBtn8"));
    close_ = button(QStringLiteral("Cerrar"), QStringLiteral("Btn_cancel"));
    outer->addLayout(row);
    outer->addStretch(1);

    // Capitals as typed in the series.
    connect(series_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = series_->cursorPosition();
            series_->setText(t.toUpper());
            series_->setCursorPosition(pos);
        }
    });
    connect(series_, &QLineEdit::editingFinished, this, [this] { series_->setText(series_->text().toUpper()); });
    connect(number_, &QLineEdit::editingFinished, this, [this] { number_->setText(qv::RTrim(number_->text())); });
    connect(search_, &QPushButton::clicked, this, [this] {
        if (search_->isEnabled())
            Search();
    });
    connect(stamp_, &QPushButton::clicked, this, [this] { Stamp(); });
    connect(print_, &QPushButton::clicked, this, [this] { Print(); });
    connect(close_, &QPushButton::clicked, this, [this] {
        if (!busy_)
            Unload();
    });
    cfd_ = std::make_shared<CFD>();
}

WWKGENERACFDOLDNC::~WWKGENERACFDOLDNC() = default;

void WWKGENERACFDOLDNC::qv_Init_all() {
    frAV5Succve = 0;
    frAV6UopCve = 0;
    cfd_ = std::make_shared<CFD>();
    seriesValue_.clear();
    numberValue_.clear();
    foundSeries_.clear();
    foundNumber_.clear();
    found_ = false;
    busy_ = false;
    keys_.clear();
    facMov151_ = 0;
}

void WWKGENERACFDOLDNC::QVStart() {
    series_->setEnabled(true);
    number_->setEnabled(true);
    showFields();
}

void WWKGENERACFDOLDNC::QVActivated() {
    BQVM_MOD::SetScreenActions({{QStringLiteral("Imprimir CFD"), QStringLiteral("Imprime")},
                                {QStringLiteral("Timbrar CFD"), QStringLiteral("Timbra")}});
}

bool WWKGENERACFDOLDNC::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) {
    if (id == QLatin1String("Imprime")) {
        Print();
        return true;
    }
    if (id == QLatin1String("Timbra")) {
        Stamp();
        return true;
    }
    BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    return true;
}

void WWKGENERACFDOLDNC::QVMoveMnu(int n) {
    if (n == 4) {
        takeFields();
        showFields();
    } else if (n == 7) {
        Search();
    }
}

template <class F>
void WWKGENERACFDOLDNC::guarded(F&& action) {
    if (busy_)
        return;
    busy_ = true;
    HandlerScope scope(this);
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{busy_};
    action();
}

void WWKGENERACFDOLDNC::takeFields() {
    seriesValue_ = series_->text().toUpper();
    numberValue_ = number_->text();
}

void WWKGENERACFDOLDNC::showFields() {
    series_->setText(seriesValue_.toUpper());
    number_->setText(qv::RTrim(numberValue_));
}

void WWKGENERACFDOLDNC::Search() {
    guarded([this] {
        search_->setFocus();
        takeFields();
        showFields();
        qvcsgral_MOD::ConnectOnce();
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("W05912"), screenName(),
            QStringLiteral("SELECT alfc, tipcte, numfact, numser, scfc, emfc, tipdoc, FacMov151 FROM ZEP.FACT WHERE "
                           "emfc = ? AND scfc = ? AND numser = ? AND numfact = ? ORDER BY emfc, scfc, alfc, tipcte, "
                           "tipdoc"));
        c.SetShort(1, frAV5Succve).SetShort(2, frAV6UopCve).SetText(3, qv::RTrim(seriesValue_));
        c.SetText(4, qv::RTrim(numberValue_));
        bool found = false;
        qv::Currency approval;
        short year = 0;
        std::vector<revenue::documents::DocumentKey> keys;
        short facMov151 = 0;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            found = true;
            revenue::documents::DocumentKey k;
            k.alfc = c.GetShort(1);
            k.tipcte = c.GetShort(2);
            k.numfact = qv::RTrim(c.GetText(3));
            k.numser = qv::RTrim(c.GetText(4));
            k.scfc = c.GetShort(5);
            k.emfc = c.GetShort(6);
            k.tipdoc = c.GetShort(7);
            keys.push_back(k);
            facMov151 = c.GetShort(8);
            approval = qv::Currency::fromInt(firstApprovalSeries(seriesValue_) ? 28140 : 28200);
            year = 2009;
        }
        c.SetClosable();
        if (!found) {
            showFields();
            info(QStringLiteral("No existe Factura!!"));
            return;
        }
        // The search only rebuilds the record: sending it is the explicit
        // "Timbrar CFD".
        PCFDCREACFDZEP_MOD::Build(*cfd_, approval, year, frAV5Succve, frAV6UopCve, qv::RTrim(seriesValue_),
                                  qv::RTrim(numberValue_));
        found_ = true;
        keys_ = std::move(keys);
        facMov151_ = facMov151;
        foundSeries_ = qv::RTrim(seriesValue_);
        foundNumber_ = qv::RTrim(numberValue_);
        showFields();
        info(QStringLiteral("Se Encontró el CFD, proceda a imprimirlo"));
    });
}

void WWKGENERACFDOLDNC::Stamp() {
    guarded([this] {
        takeFields();
        if (!found_ || keys_.empty()) {
            info(QStringLiteral("Busque primero el CFD que desea timbrar."));
            return;
        }
        // A document stamped already (as 3.3 or 3.2) is never sent again.
        for (const revenue::documents::DocumentKey& k : keys_) {
            const QString held = storedFolioFiscal(k);
            if (!held.isEmpty() && cfdi::IsUuid(held)) {
                info(QStringLiteral("El Documento ya tiene Folio Fiscal ") + held);
                return;
            }
        }
        // The record is built from the series and folio: when they name more
        // than one document it cannot be told which one it is.
        if (keys_.size() > 1) {
            qv::ShowMessage(QStringLiteral("NO Fue Posible Timbrar el Documento %1-%2: la serie y el folio son de %3 "
                                           "documentos de la unidad; no se envió a timbrar.")
                                .arg(foundSeries_, foundNumber_)
                                .arg(keys_.size()),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return;
        }
        const revenue::documents::DocumentKey key = keys_.front();
        if (!qv::AskYesNo(QStringLiteral("¿Desea enviar el CFD %1-%2 al servicio de timbrado?")
                              .arg(foundSeries_, foundNumber_)))
            return;
        const auto status = [&](bool stamped) {
            if (auto* frame = qv::MainForm::Instance())
                frame->SetPanel(3, stamped ? QStringLiteral("CFD %1-%2 timbrado").arg(foundSeries_, foundNumber_)
                                           : QStringLiteral("CFD %1-%2 sin timbrar").arg(foundSeries_, foundNumber_));
            showFields();
        };

        // Marked as being stamped before anything is asked or sent, as every
        // other stamping path does; one that went out before is looked up.
        const cfdi::StampingMark mark = cfdi::TakeStampingMark(key);
        switch (mark.state) {
        case cfdi::StampingMark::Missing:
            info(QStringLiteral("No existe Factura!!"));
            return status(false);
        case cfdi::StampingMark::Busy:
            qv::ShowMessage(mark.BusyText(key), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return status(false);
        case cfdi::StampingMark::AlreadyStamped:
            info(QStringLiteral("El Documento ya tiene Folio Fiscal ") + mark.uuid);
            return status(true);
        case cfdi::StampingMark::Taken:
            break;
        }
        const cfdi::EarlierSend earlier = cfdi::ResolveEarlierSend(key, mark, facMov151_);
        switch (earlier.outcome) {
        case cfdi::EarlierSend::Failed:
            qv::ShowMessage(QStringLiteral("NO Fue Posible Timbrar el Documento: no se pudo consultar si ya tiene "
                                           "Folio Fiscal.") +
                                qv_strf_mod::NewLine() + qv_strf_mod::NewLine() + earlier.text,
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return status(false);
        case cfdi::EarlierSend::Refused:
            qv::ShowMessage(earlier.text, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return status(false);
        case cfdi::EarlierSend::Recovered:
            cfdi::StoreUuid(key, earlier.uuid, QStringLiteral("3.2"));
            info(QStringLiteral("El CFD ya estaba timbrado; se guardó su Folio Fiscal ") + earlier.uuid);
            return status(true);
        case cfdi::EarlierSend::Send:
            break;
        }

        QString folioFiscal, uuid;
        qv::Currency position;
        // The writer shows the service's answer (or why the call failed).
        const auto outcome = PCFDCREARXML1_MOD::Execute(*cfd_, folioFiscal, position, 0, &uuid);
        switch (outcome) {
        case PCFDCREARXML1_MOD::Outcome::Stamped:
            // The UUID goes on the document; an answer without one leaves the
            // mark, so the next attempt asks the lookup first.
            if (cfdi::IsUuid(uuid))
                cfdi::StoreUuid(key, uuid, QStringLiteral("3.2"));
            break;
        case PCFDCREARXML1_MOD::Outcome::NoFolio:
        case PCFDCREARXML1_MOD::Outcome::NotSent:
        case PCFDCREARXML1_MOD::Outcome::Answered:
            cfdi::ReleaseStampingMark(key, mark);   // known: not stamped
            break;
        case PCFDCREARXML1_MOD::Outcome::Failed:
            break;   // no answer: the mark stays
        }
        status(outcome == PCFDCREARXML1_MOD::Outcome::Stamped);
    });
}

QString WWKGENERACFDOLDNC::storedFolioFiscal(const revenue::documents::DocumentKey& key) {
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W05913"), screenName(),
        QStringLiteral("SELECT FolioFiscal FROM ZEP.FACT WHERE ") + revenue::documents::DocumentKey::Where());
    key.Bind(c);
    QString folio;
    if (c.FetchFirst() == 0)
        folio = qv::Trim(c.GetText(1));
    c.SetClosable();
    return folio;
}

void WWKGENERACFDOLDNC::Print() {
    guarded([this] {
        takeFields();
        RCFDIMPRIMEFACTURADIF_MOD::Execute(*cfd_, QString());
        showFields();
    });
}

} // namespace revenue
