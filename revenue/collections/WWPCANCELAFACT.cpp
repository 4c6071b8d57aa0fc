#include "revenue/collections/WWPCANCELAFACT.h"

#include "revenue/collections/PCANCELAFACT_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/QV_AXFUN.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace revenue {

WWPCANCELAFACT::WWPCANCELAFACT() : QVScreen(QStringLiteral("WWPCANCELAFACT"))
{
    setCaption(QStringLiteral("Cancela CFD"));
    setDesignedPlacement(45, 510, 6000, 2400);
    setMenuMode(MenuMode::OwnButtons);
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    outer->addLayout(form);
    document_ = new QLineEdit(this);
    document_->setObjectName(QStringLiteral("edtQVVFacturacfd"));
    document_->setReadOnly(true);
    series_ = new QLineEdit(this);
    series_->setObjectName(QStringLiteral("edtQVVNumserx"));
    series_->setMaxLength(7);
    QV_AXFUN::UpperCaseAsTyped(series_);
    folio_ = new QLineEdit(this);
    folio_->setObjectName(QStringLiteral("edtQVVNumfactx"));
    folio_->setMaxLength(8);
    form->addRow(QStringLiteral("Documento:"), document_);
    form->addRow(QStringLiteral("Serie de la nota:"), series_);
    form->addRow(QStringLiteral("Folio de la nota:"), folio_);
    auto* row = new QHBoxLayout;
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_enter"), QStringLiteral("Aceptar"), [this] {
        HandlerScope scope(this);
        Confirm();
    });
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_cancel"), QStringLiteral("Cancelar"),
                           [this] { Unload(); });
    outer->addLayout(row);
}

void WWPCANCELAFACT::QVStart()
{
    document_->setText((frAV7NumSer.trimmed() + QLatin1Char('-') + frAV8NumFact.trimmed()).toUpper());
    folio_->clear();
    series_->clear();
    // The unit's series of the counter note is proposed.
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("W08911"), QStringLiteral("WWPCANCELAFACT"),
            QStringLiteral("SELECT UopCve, SucCve, UopSerNoCre, UopSerNoCar FROM ZEP.BCUOPERATIVAS "
                           "WHERE SucCve = ? AND UopCve = ?"));
        c.SetShort(1, frAV5Succve).SetShort(2, frAV6UopCve);
        if (c.FetchFirst() == 0) {
            if (frAV12TipDoc == 1)
                series_->setText(c.GetText(3).trimmed());
            else if (frAV12TipDoc == 3)
                series_->setText(c.GetText(4).trimmed());
        }
        c.SetClosable();
    });
    series_->setFocus();
}

void WWPCANCELAFACT::Confirm()
{
    PCANCELAFACT_MOD::Result r = PCANCELAFACT_MOD::Result::Failed;
    qv::screens::Trapped([&] {
        r = PCANCELAFACT_MOD::Execute({.branch = frAV5Succve, .unit = frAV6UopCve, .warehouse = frAV13Alfc,
                                       .series = frAV7NumSer, .folio = frAV8NumFact, .tipcte = frAV14TipCte,
                                       .tipdoc = frAV12TipDoc},
                                      series_->text(), folio_->text());
    });
    qv::ShowMessage(PCANCELAFACT_MOD::Message(r), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    if (r == PCANCELAFACT_MOD::Result::NoCounterDocument) {
        folio_->setFocus();
        return;   // the clerk may correct the note
    }
    Unload();
}

} // namespace revenue
