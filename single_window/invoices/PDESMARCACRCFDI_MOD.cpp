/*
 * Builds the XML message that releases a CFDI from its contra-recibo and sends it to the portal
 * service. Message makes the text; Execute sends it and turns both a reported error code and a
 * thrown QvError into false plus a text.
 */
#include "single_window/invoices/PDESMARCACRCFDI_MOD.h"

#include "common/portal/Web_CFDI_Polizas.h"
#include "runtime/core/Error.h"
#include "runtime/net/SOAPParm_mod.h"

#include <QXmlStreamWriter>

namespace PDESMARCACRCFDI_MOD {

QString Message(const QString& uuid)
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Polizas"));
    w.writeStartElement(QStringLiteral("Poliza"));
    // The writer escapes special characters, so the UUID needs no preparation.
    w.writeAttribute(QStringLiteral("UUID"), uuid);
    w.writeAttribute(QStringLiteral("TIPO"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("POLIZA"), QStringLiteral("0"));
    // An empty string still writes the attribute, as FECHA="", rather than leaving it out.
    w.writeAttribute(QStringLiteral("FECHA"), QString());
    w.writeAttribute(QStringLiteral("CONTRARECIBO"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("ZAVOD"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("ESTADOPROC"), QStringLiteral("0"));
    w.writeEndElement();
    w.writeEndElement();
    return out;
}

bool Execute(const QString& uuid, QString* failure)
{
    try {
        Web_CFDI_Polizas client;
        client.execute(Message(uuid));
        // On success the failure text is left untouched, so callers should read it after a false
        // result.
        if (client.ErrCode() == 0)
            return true;
        if (failure)
            *failure = client.ErrText();
    } catch (const qv::QvError& e) {
        if (failure)
            *failure = e.text();
    }
    // Both failure paths meet here; an exception of a type other than QvError passes through to
    // the caller.
    return false;
}

} // namespace PDESMARCACRCFDI_MOD
