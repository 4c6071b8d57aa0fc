#include "revenue/fiscal_print/WCONFIRMACANCELARCFDI.h"

#include "revenue/fiscal_print/PMARCADOCTOCANC_MOD.h"
#include "revenue/webcfdi/Web_CFDI_Main.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/ScreenTrap.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace revenue {

WCONFIRMACANCELARCFDI::WCONFIRMACANCELARCFDI() : QVScreen(QStringLiteral("WCONFIRMACANCELARCFDI"))
{
    setCaption(QStringLiteral("Confirma Cancelar CFDI"));
    setDesignedPlacement(45, 360, 9525, 3975);
    setHelpTopic(QStringLiteral("HLP_WConfirmaCancelarCFDI.htm"));
    setMenuMode(MenuMode::OwnButtons);

    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* form = new QGridLayout(frame);
    const auto field = [&](const QString& name, const QString& label, int row, int col, int span = 1) {
        auto* e = new QLineEdit(frame);
        e->setObjectName(name);
        e->setReadOnly(true);
        if (!label.isEmpty())
            form->addWidget(new QLabel(label, frame), row, col - 1);
        form->addWidget(e, row, col, 1, span);
        fields_.insert(name, e);
        return e;
    };
    field(QStringLiteral("edtQVVSerie"), QStringLiteral("Nº de Serie :"), 0, 1);
    field(QStringLiteral("edtQVVNumfact"), QStringLiteral("Nº de Documento :"), 0, 3);
    field(QStringLiteral("edtQVVNcliente"), QStringLiteral("Cliente :"), 1, 1);
    field(QStringLiteral("edtQVVNomcliente"), QString(), 1, 2, 2);
    field(QStringLiteral("edtQVVFoliofiscal"), QStringLiteral("Folio Fiscal :"), 2, 1, 3);
    field(QStringLiteral("edtQVVTipodedocumento"), QStringLiteral("Tipo De Documento :"), 3, 1)->setEnabled(false);
    outer->addWidget(frame);

    qv::screens::AddAcceptExitRow(this, outer, buttons_, busy_, [this] { confirm(); });
}

WCONFIRMACANCELARCFDI::~WCONFIRMACANCELARCFDI() = default;

void WCONFIRMACANCELARCFDI::showFields()
{
    fields_[QStringLiteral("edtQVVSerie")]->setText(qv::RTrim(frAV3Serie));
    fields_[QStringLiteral("edtQVVNumfact")]->setText(qv::RTrim(frAV4Numfact));
    fields_[QStringLiteral("edtQVVNcliente")]->setText(
        qv_stdfu_mod::FormatNumber(frAV6Ncliente, QStringLiteral("#####0;-####0")));
    fields_[QStringLiteral("edtQVVNomcliente")]->setText(frAV7Nomcliente.toUpper());
    fields_[QStringLiteral("edtQVVFoliofiscal")]->setText(qv::RTrim(frAV8Foliofiscal));
    QString word;
    if (frAV5Tipdoc == 1)
        word = QStringLiteral("Factura");
    else if (frAV5Tipdoc == 3)
        word = QStringLiteral("Nota de Credito");
    else if (frAV5Tipdoc == 4)
        word = QStringLiteral("Nota de Cargo");
    fields_[QStringLiteral("edtQVVTipodedocumento")]->setText(word);
}

void WCONFIRMACANCELARCFDI::QVStart()
{
    showFields();
    const QString today = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10);
    if (today.isEmpty() || qvdtfun_mod::ToIsoDate(frAV9Fecfact).left(10) != today) {
        qv::ShowMessage(QStringLiteral("El Documento esta fuera del periodo de cancelación"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        RequestClose();
    }
}

WCONFIRMACANCELARCFDI::Answer WCONFIRMACANCELARCFDI::ReadAnswer(const QString& answer)
{
    QXmlStreamReader r(answer.trimmed());
    QString exito;
    bool seen = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("Parametros")) {
            exito = r.attributes().value(QLatin1String("ExitoCFDI")).toString().trimmed().toUpper();
            seen = true;
        }
    }
    if (!seen || r.hasError())
        return Answer::Unknown;
    if (exito == u"TRUE")
        return Answer::Cancelled;
    if (exito == u"FALSE")
        return Answer::AlreadyCancelled;
    return Answer::Unknown;
}

void WCONFIRMACANCELARCFDI::confirm()
{
    showFields();
    if (qv::ShowMessage(QStringLiteral("Desea Cancelar Este Documento Fiscal ?"), qv::MsgButtons::YesNo,
                        qv::MsgIcon::Question)
        != qv::MsgAnswer::Yes) {
        RequestClose();
        return;
    }
    QString answer;
    QString failure;
    try {
        Web_CFDI_Main client;
        answer = client.execute(qv::RTrim(frAV8Foliofiscal), 5, qv::Currency::fromInt(2), QStringLiteral("1"));
        if (client.ErrCode() != 0)
            failure = client.ErrText();
    } catch (const qv::QvError& e) {
        if (e.number() == qv::ErrFatalData)
            throw;
        failure = e.text();
    }
    if (!failure.isEmpty()) {
        qv::ShowMessage(QStringLiteral("No fue posible cancelar el CFDI en el servicio; el documento no se marcó: ") +
                            failure,
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        RequestClose();
        return;
    }
    switch (ReadAnswer(answer)) {
    case Answer::Cancelled: {
        const QStringList failed =
            PMARCADOCTOCANC_MOD::Execute(frAV1Emp, frAV2Suc, frAV3Serie, frAV4Numfact, frAV5Tipdoc);
        showFields();
        qv::ShowMessage(QStringLiteral(" !!  El Documento fue cancelado Exitosamente  !!"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        for (const QString& f : failed)
            qv::ShowMessage(QStringLiteral("No fue posible liberar en el sistema comercial la ") + f,
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        break;
    }
    case Answer::AlreadyCancelled:
        qv::ShowMessage(QStringLiteral(" !!  El Documento se encuentra Cancelado !!"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        break;
    case Answer::Unknown:
        qv::ShowMessage(QStringLiteral("El servicio no dio una respuesta reconocible; el documento no se marcó."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        break;
    }
    RequestClose();
}

void WCONFIRMACANCELARCFDI::QVMoveMnu(int n)
{
    if (n == 4) {
        showFields();
    } else if (n == 7 && !busy_) {
        HandlerScope scope(this);
        busy_ = true;
        qv::screens::Trapped([&] { confirm(); });
        busy_ = false;
    }
}

} // namespace revenue
