/*
 * Sends one SOAP request with a budget item, its unit and two months, and hands back the text the
 * service answers with. execute clears the previous error and call state first, so what it leaves
 * in call_ belongs to the latest request.
 */
#include "payables/contra_recibo_elaboration/raridevodizido_CreaAdecRemanentePartIntCap_WS.h"

#include "common/zavod/SoapValues.h"
#include "runtime/net/SOAPParm_mod.h"

using namespace budget::soap;

const qv::net::SoapService raridevodizido_CreaAdecRemanentePartIntCap_WS::Service{
    "raridevodizido_CreaAdecRemanentePartIntCap_WS", "menucontrolzepaction/ACREAADECREMANENTEPARTINTCAP_WS.Execute",
    "acreaadecremanentepartintcap_ws", "CreaAdecRemanentePartIntCap_WS.Execute", "raridevodizido"};

void raridevodizido_CreaAdecRemanentePartIntCap_WS::initialize()
{
    // This error state lies outside the object, and the constructor comes through here too:
    // creating a client wipes an error not yet read.
    qv::net::SOAPParm_mod::SoapErrCode = 0;
    qv::net::SOAPParm_mod::SoapErrText.clear();
    call_ = qv::net::QVSoapCall();
}

std::shared_ptr<qv::net::QVDataType> raridevodizido_CreaAdecRemanentePartIntCap_WS::Clone() const
{
    // Gives a fresh object, not a copy: call_ is not carried over.
    return std::make_shared<raridevodizido_CreaAdecRemanentePartIntCap_WS>();
}

QString raridevodizido_CreaAdecRemanentePartIntCap_WS::execute(std::int32_t Ayo, short Sucursal, short Unidad,
                                                                 const qv::Currency& Area, const qv::Currency& Partida,
                                                                 short Mesanterior, short Mesactual,
                                                                 const QString& Usuario)
{
    initialize();
    QString respuesta;
    const bool ok = call_.Execute(Service,
                                  {Whole("Ayo", Ayo, 6), Whole("Sucursal", Sucursal, 2), Whole("Unidad", Unidad, 2),
                                   Number("Area", Area, 11), Number("Partida", Partida, 11),
                                   Whole("Mesanterior", Mesanterior, 2), Whole("Mesactual", Mesactual, 2),
                                   qv::net::SoapInput::Text(QStringLiteral("Usuario"), Usuario)},
                                  {qv::net::SoapOutput::Text(QStringLiteral("Respuesta"), respuesta)});
    // An empty result means a failed call or an empty answer; the error code has to tell them
    // apart.
    return ok ? respuesta : QString();
}
