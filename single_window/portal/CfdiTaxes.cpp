#include "single_window/portal/CfdiTaxes.h"

#include "runtime/net/XmlReader.h"

namespace single_window {

namespace {

enum class Tax { None, Vat, Isr, Ieps };

Tax taxOf(const QString& code)
{
    const QString c = code.trimmed().toUpper();
    if (c == u"IVA" || c == u"002")
        return Tax::Vat;
    if (c == u"ISR" || c == u"001")
        return Tax::Isr;
    if (c == u"IEPS" || c == u"003")
        return Tax::Ieps;
    return Tax::None;
}

// The leading number of an attribute's text (0 when none).
qv::Currency number(const QString& text)
{
    QString t = text.trimmed();
    qsizetype end = 0;
    while (end < t.size() && (t[end].isDigit() || t[end] == u'.' || (end == 0 && t[end] == u'-')))
        ++end;
    return qv::Currency::fromText(t.left(end));
}

QString attribute(const qv::net::QVXmlReader& r, const char* v32, const char* v33)
{
    const QString a = r.AttributeByName(QString::fromLatin1(v33));
    return a.isEmpty() ? r.AttributeByName(QString::fromLatin1(v32)) : a;
}

} // namespace

qv::Currency CfdiTaxes::IepsTotal() const
{
    qv::Currency sum;
    for (const CfdiIepsLine& l : ieps)
        sum += l.amount;
    return sum;
}

CfdiTaxes ReadCfdiTaxes(const QString& xml)
{
    CfdiTaxes out;
    qv::net::QVXmlReader r;
    if (!r.OpenText(xml))
        return out;
    int inConcepts = 0;
    const qv::Currency hundred = qv::Currency::fromText(u"100");
    while (r.Read() > 0) {
        const QString name = r.LocalName();
        if (name == u"Conceptos") {
            inConcepts += r.NodeType() == qv::net::XmlNodeType::StartElement ? 1 : -1;
            if (r.NodeType() == qv::net::XmlNodeType::StartElement && r.IsEmptyElement() && r.AttributeCount() == 0
                && r.IsSimple())
                inConcepts = 0;   // <cfdi:Conceptos/> closes itself
            continue;
        }
        if (inConcepts > 0 || r.NodeType() != qv::net::XmlNodeType::StartElement)
            continue;
        const bool fraction = !r.AttributeByName(QStringLiteral("Impuesto")).isEmpty();
        const Tax tax = taxOf(attribute(r, "impuesto", "Impuesto"));
        const qv::Currency amount = number(attribute(r, "importe", "Importe"));
        if (name == u"Retencion") {
            if (tax == Tax::Vat)
                out.retainedVat += amount;
            else if (tax == Tax::Isr)
                out.retainedIsr += amount;
        } else if (name == u"Traslado") {
            const qv::Currency rate = number(fraction ? r.AttributeByName(QStringLiteral("TasaOCuota")) : r.AttributeByName(QStringLiteral("tasa")));
            if (tax == Tax::Vat) {
                out.vat += amount;
                out.vatRate = fraction ? rate : rate / hundred;
            } else if (tax == Tax::Ieps) {
                out.ieps.append({fraction ? rate * hundred : rate, amount});
            }
        }
    }
    r.Close();
    return out;
}

} // namespace single_window
