#include "revenue/cfdi/WWKREIMPRESIONCFDI.h"

#include "revenue/cfd/CFD.h"
#include "revenue/cfdi/RCFDIMPRIMEFACTURA_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace revenue {

WWKREIMPRESIONCFDI::WWKREIMPRESIONCFDI() : QVScreen(QStringLiteral("WWKREIMPRESIONCFDI")) {
    setCaption(QStringLiteral("Reimpresión de Comprobante Fiscal Digital por Internet"));
    setHelpTopic(QStringLiteral("HLP_WWkReimpresionCFDI.htm"));
    setDesignedPlacement(45, 360, 7665, 4050);
    setMenuMode(MenuMode::DefaultMenu);

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto field = [this](const char* name, int length) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        e->installEventFilter(this);
        return e;
    };
    series_ = field("edtQVVNumser", 7);
    number_ = field("edtQVVNumfact", 8);
    uuid_ = field("edtQVVUuid", 36);
    grid->addWidget(label("lbl3", QStringLiteral("Número de Serie")), 0, 0);
    grid->addWidget(series_, 0, 1);
    grid->addWidget(label("lbl5", QStringLiteral("Número de Documento")), 1, 0);
    grid->addWidget(number_, 1, 1);
    grid->addWidget(label("lbl8", QStringLiteral("Nota: En el número de documento debe")), 2, 0, 1, 2);
    grid->addWidget(label("lbl9", QStringLiteral("anteponer ceros si es el caso (ejemplo: 00000015)")), 3, 0, 1, 2);
    grid->addWidget(label("lbl10", QStringLiteral("UUID")), 4, 0);
    grid->addWidget(uuid_, 4, 1);
    grid->addWidget(label("lbl12", QStringLiteral("Nota: Digite los segmentos del UUID separados por guiones (-)")), 5,
                    0, 1, 2);
    outer->addLayout(grid);

    auto* row = new QHBoxLayout;
    print_ = new QPushButton(QStringLiteral("Imprimir CFDI"), this);
    print_->setObjectName(QStringLiteral("qvBtn7"));
    print_->setAutoDefault(false);
    cancel_ = new QPushButton(QStringLiteral("Cerrar"), this);
    cancel_->setObjectName(QStringLiteral("Btn_cancel"));
    cancel_->setAutoDefault(false);
    row->addStretch(1);
    row->addWidget(print_);
    row->addWidget(cancel_);
    outer->addLayout(row);
    outer->addStretch(1);

    connect(series_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = series_->cursorPosition();
            series_->setText(t.toUpper());
            series_->setCursorPosition(pos);
        }
    });
    connect(print_, &QPushButton::clicked, this, [this] { Print(); });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (!busy_) Unload();
    });
    cfd_ = std::make_shared<CFD>();
}

WWKREIMPRESIONCFDI::~WWKREIMPRESIONCFDI() = default;

void WWKREIMPRESIONCFDI::qv_Init_all() {
    frSucCve = 0;
    frUopCve = 0;
    seriesValue_.clear();
    numberValue_.clear();
    uuidValue_.clear();
    busy_ = false;
}

void WWKREIMPRESIONCFDI::QVStart() {
    series_->setEnabled(true);
    number_->setEnabled(true);
    uuid_->setEnabled(true);
    showFields();
}

void WWKREIMPRESIONCFDI::QVActivated() {
    BQVM_MOD::SetScreenActions({{QStringLiteral("Imprimir CFDI"), QStringLiteral("Imprime")}});
}

bool WWKREIMPRESIONCFDI::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) {
    if (id == QLatin1String("Imprime")) {
        Print();
        return true;
    }
    BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    return true;
}

void WWKREIMPRESIONCFDI::QVMoveMnu(int n) {
    if (n == 4) {
        takeFields();
        showFields();
    } else if (n == 7) {
        takeFields();
    }
}

void WWKREIMPRESIONCFDI::takeFields() {
    seriesValue_ = qv::RTrim(series_->text()).toUpper();
    numberValue_ = qv::RTrim(number_->text());
    uuidValue_ = qv::RTrim(uuid_->text());
}

void WWKREIMPRESIONCFDI::showFields() {
    series_->setText(seriesValue_);
    number_->setText(numberValue_);
    uuid_->setText(uuidValue_);
}

bool WWKREIMPRESIONCFDI::eventFilter(QObject* watched, QEvent* event) {
    if (watched == series_ || watched == number_ || watched == uuid_) {
        auto* field = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusIn && field != uuid_) {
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

bool WWKREIMPRESIONCFDI::Print() {
    if (busy_) return false;
    busy_ = true;
    HandlerScope scope(this);
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{busy_};
    takeFields();
    if (qv::Trim(numberValue_).isEmpty()) {
        showFields();
        qv::ShowMessage(QStringLiteral("Es Necesario el Número de Factura"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        return false;
    }
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W06182"), QStringLiteral("WWKREIMPRESIONCFDI"),
        QStringLiteral("SELECT alfc, tipcte, tipdoc, FolioFiscal, numfact, numser, scfc, emfc FROM ZEP.FACT "
                       "WHERE emfc = ? AND scfc = ? AND numser = ? AND numfact = ? AND FolioFiscal = ? "
                       "ORDER BY emfc, scfc"));
    c.SetFetchSize(10);
    c.SetShort(1, frSucCve).SetShort(2, frUopCve).SetText(3, seriesValue_).SetText(4, numberValue_);
    c.SetText(5, uuidValue_);
    bool found = false;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) found = true;
    c.SetClosable();
    if (!found)
        qv::ShowMessage(QStringLiteral("El número de Documento No Existe "), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
    showFields();
    if (!found) return false;
    short result = 0;
    RCFDIMPRIMEFACTURA_MOD::Execute(*cfd_, uuidValue_, result, environment);
    return true;
}

} // namespace revenue
