/*
 * Sends one document key and contra-recibo number to a web service and turns the text it answers
 * into 1 or 0. execute() first resets the shared SOAP error fields and its own call object, so an
 * error left by an earlier call is not carried into the new one.
 */
#include "payables/contra_recibo_elaboration/Pelvanox_PenaContra.h"

#include "runtime/core/Format.h"
#include "runtime/net/ObjectFactory.h"
#include "runtime/net/SOAPParm_mod.h"

const qv::net::SoapService Pelvanox_PenaContra::Service{"Pelvanox_PenaContra", "Pelvanoxaction/APENACONTRA.Execute",
                                                        "apenacontra", "PenaContra.Execute", "Pelvanox"};

void Pelvanox_PenaContra::initialize()
{
    qv::net::SOAPParm_mod::SoapErrCode = 0;
    qv::net::SOAPParm_mod::SoapErrText.clear();
    call_ = qv::net::QVSoapCall();
}

std::shared_ptr<qv::net::QVDataType> Pelvanox_PenaContra::Clone() const
{
    // The clone starts fresh: the state of the last call, with its error code and text, is not
    // copied.
    return std::make_shared<Pelvanox_PenaContra>();
}

short Pelvanox_PenaContra::execute(const QString& Nedoc, double Contrarecibo)
{
    initialize();
    QString respuesta;
    const bool ok = call_.Execute(
        Service,
        {qv::net::SoapInput::Text(QStringLiteral("Nedoc"), Nedoc),
         qv::net::SoapInput{QStringLiteral("Contrarecibo"), qv_stdfu_mod::StrNumber(Contrarecibo, 18, 0).trimmed()}},
        {qv::net::SoapOutput::Text(QStringLiteral("Respuesta"), respuesta)});
    if (!ok)
        return 0;
    // Only blanks at the end are cut, so "true  " gives 1, while " true" or "TRUE" gives 0.
    while (respuesta.endsWith(u' '))
        respuesta.chop(1);
    return respuesta == u"true" ? 1 : 0;
}

void RegisterPelvanoxPenaContra(qv::net::QVObjectFactory& factory)
{
    factory.Register<Pelvanox_PenaContra>(QString::fromLatin1(Pelvanox_PenaContra::kTypeName));
}
