#include "revenue/cfd32/WWKGENERACFDOLDNC.h"

#include "revenue/cfd/CFD.h"
#include "revenue/cfd32/PCFDCREACFDZEP_MOD.h"
#include "revenue/cfd32/PCFDCREARXML1_MOD.h"
#include "revenue/cfd32/RCFDIMPRIMEFACTURADIF_MOD.h"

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
            QStringLiteral("SELECT alfc, tipcte, numfact, numser, scfc, emfc, tipdoc FROM ZEP.FACT WHERE emfc = ? AND "
                           "scfc = ? AND numser = ? AND numfact = ? ORDER BY emfc, scfc"));
        c.SetShort(1, frAV5Succve).SetShort(2, frAV6UopCve).SetText(3, qv::RTrim(seriesValue_));
        c.SetText(4, qv::RTrim(numberValue_));
        bool found = false;
        qv::Currency approval;
        short year = 0;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            found = true;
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
        foundSeries_ = qv::RTrim(seriesValue_);
        foundNumber_ = qv::RTrim(numberValue_);
        showFields();
        info(QStringLiteral("Se Encontró el CFD, proceda a imprimirlo"));
    });
}

void WWKGENERACFDOLDNC::Stamp() {
    guarded([this] {
        takeFields();
        if (!found_) {
            info(QStringLiteral("Busque primero el CFD que desea timbrar."));
            return;
        }
        if (!qv::AskYesNo(QStringLiteral("¿Desea enviar el CFD %1-%2 al servicio de timbrado?")
                              .arg(foundSeries_, foundNumber_)))
            return;
        QString folioFiscal;
        qv::Currency position;
        // The writer shows the service's answer (or why the call failed).
        const auto outcome = PCFDCREARXML1_MOD::Execute(*cfd_, folioFiscal, position, 0);
        if (auto* frame = qv::MainForm::Instance())
            frame->SetPanel(3, outcome == PCFDCREARXML1_MOD::Outcome::Stamped
                                   ? QStringLiteral("CFD %1-%2 timbrado").arg(foundSeries_, foundNumber_)
                                   : QStringLiteral("CFD %1-%2 sin timbrar").arg(foundSeries_, foundNumber_));
        showFields();
    });
}

void WWKGENERACFDOLDNC::Print() {
    guarded([this] {
        takeFields();
        RCFDIMPRIMEFACTURADIF_MOD::Execute(*cfd_, QString());
        showFields();
    });
}

} // namespace revenue
