/*
 * Sends a contract number and the key of a CECOPRE to the budget service and hands back its
 * one-text answer. Each execution starts from a fresh call object and cleared error values.
 */
#include "payables/contra_recibo_elaboration/raridevodizido_AutorizacionCecopre_WS.h"

#include "common/zavod/SoapValues.h"
#include "runtime/net/SOAPParm_mod.h"

using namespace budget::soap;

const qv::net::SoapService raridevodizido_AutorizacionCecopre_WS::Service{
    "raridevodizido_AutorizacionCecopre_WS", "menucontrolzepaction/AAUTORIZACIONCECOPRE_WS.Execute",
    "aautorizacioncecopre_ws", "AutorizacionCecopre_WS.Execute", "raridevodizido"};

void raridevodizido_AutorizacionCecopre_WS::initialize()
{
    // These error values are shared, and the constructor runs this too, so creating or cloning a
    // client also wipes the last failure; read it before that.
    qv::net::SOAPParm_mod::SoapErrCode = 0;
    qv::net::SOAPParm_mod::SoapErrText.clear();
    call_ = qv::net::QVSoapCall();
}

std::shared_ptr<qv::net::QVDataType> raridevodizido_AutorizacionCecopre_WS::Clone() const
{
    return std::make_shared<raridevodizido_AutorizacionCecopre_WS>();
}

QString raridevodizido_AutorizacionCecopre_WS::execute(std::int32_t Cgayo, short Succve, short Unicve,
                                                         const qv::Currency& Folcecopre, const QString& Num_cont)
{
    initialize();
    QString bandera;
    const bool ok = call_.Execute(Service,
                                  {Whole("Cgayo", Cgayo, 6), Whole("Succve", Succve, 2), Whole("Unicve", Unicve, 2),
                                   Number("Folcecopre", Folcecopre, 11),
                                   qv::net::SoapInput::Text(QStringLiteral("Num_cont"), Num_cont)},
                                  {qv::net::SoapOutput::Text(QStringLiteral("Bandera"), bandera)});
    // Text received before a failure is discarded. An empty result can also be a successful answer
    // without a flag, so check the error code.
    return ok ? bandera : QString();
}
