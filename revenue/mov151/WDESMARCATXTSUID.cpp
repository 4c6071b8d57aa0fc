#include "revenue/mov151/WDESMARCATXTSUID.h"

#include "revenue/mov151/PDESMARCATXTSUID_MOD.h"
#include "runtime/core/Error.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/core/Message.h"
#include "runtime/screens/ScreenTrap.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace revenue {

WDESMARCATXTSUID::WDESMARCATXTSUID() : QVScreen(QStringLiteral("WDESMARCATXTSUID"))
{
    setCaption(QStringLiteral("Desmarca Txts a Partir de un Folio Fiscal"));
    setDesignedPlacement(45, 375, 8415, 2745);
    setHelpTopic(QStringLiteral("HLP_WDesmarcaTxtsUID.htm"));
    setEntryKind(EntryKind::NonWaiting);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(QStringLiteral("Folio Fiscal para Desmarcar TXTs Mov. 151"), this));
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("edtQVVFoliofiscal"));
    field_->setMaxLength(36);
    outer->addWidget(field_);
    // The folio is taken as typed; the field shows it trimmed on the right.
    connect(field_, &QLineEdit::editingFinished, this, [this] {
        folioFiscal_ = field_->text();
        showField();
    });
    auto* row = new QHBoxLayout;
    button_ = new QPushButton(QStringLiteral("Confirmar"), this);
    button_->setObjectName(QStringLiteral("Btn_enter"));
    row->addStretch(1);
    row->addWidget(button_);
    outer->addLayout(row);
    connect(button_, &QPushButton::clicked, this, [this] {
        if (button_->isEnabled())
            unmark();
    });
}

WDESMARCATXTSUID::~WDESMARCATXTSUID() = default;

void WDESMARCATXTSUID::qv_Init_all() { folioFiscal_.clear(); }

void WDESMARCATXTSUID::showField() { field_->setText(qv::RTrim(folioFiscal_)); }

void WDESMARCATXTSUID::QVStart()
{
    field_->setEnabled(true);
    showField();
}

bool WDESMARCATXTSUID::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (!busy_)
            RequestClose();
        return true;
    }
    return false;
}

void WDESMARCATXTSUID::unmark()
{
    if (busy_ || !isOpen())
        return;
    HandlerScope scope(this);
    busy_ = true;
    qv::screens::Trapped([&] {
        // Confirming with the focus still in the field takes its text now.
        if (field_->hasFocus())
            folioFiscal_ = field_->text();
        try {
            PDESMARCATXTSUID_MOD::Execute(folioFiscal_);
        } catch (const qv::QvError& e) {
            if (e.number() == qv::ErrFatalData)
                throw;
            showField();
            qv::ShowMessage(QStringLiteral("No fue posible desmarcar los Txts del folio fiscal; los anteriores al "
                                           "error quedaron desmarcados: %1 %2")
                                .arg(e.number())
                                .arg(e.text()),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return;
        }
        showField();
        qv::ShowMessage(QStringLiteral("Los Txts del Mov. 151 Fueron Desmarcados ...."), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        folioFiscal_.clear();
        showField();
    });
    busy_ = false;
}

void WDESMARCATXTSUID::QVMoveMnu(int n)
{
    if (n == 4)
        showField();
    else if (n == 7)
        unmark();
}

} // namespace revenue
