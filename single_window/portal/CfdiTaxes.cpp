#include "single_window/portal/CfdiTaxes.h"

#include "runtime/net/XmlReader.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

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

// The forms a number may take: a decimal (digits, a point and its
// decimals, a sign), or an amount of the 3.3 form (t_Importe: up to 18
// digits and up to six decimals, no sign).
enum class Form { Decimal, Amount33 };

// An attribute's number in its form; an absent or empty attribute is 0. Any
// other text ("1e400", "12abc", "-16.00" or "1.1234567" as a 3.3 amount) or a
// number out of range is noted in `bad` (the first one) and counts as 0.
qv::Currency number(const QString& name, const QString& text, QString& bad, Form form = Form::Decimal)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    static const QRegularExpression amount33(QStringLiteral("^[0-9]{1,18}(\\.[0-9]{1,6})?$"));
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = (form == Form::Amount33 ? amount33 : decimal).match(t).hasMatch();
    const qv::Currency v = ok ? qv::Currency::fromText(t, &ok) : qv::Currency();
    if (!ok && bad.isEmpty())
        bad = QStringLiteral("%1=\"%2\"").arg(name, text);
    return ok ? v : qv::Currency();
}

// The names a tax element reads by: the 3.3 form names its tax "Impuesto"
// (a code), the 3.2 form "impuesto" (a name). An element is read by the
// names of its own form only, whatever the other form's names beside them
// say, empty or not.
struct Names {
    QString tax, amount, rate;
    Form amountForm;
    bool fraction;   // the rate as a fraction (0.16), not in percent
};

bool has(const qv::net::QVXmlReader& r, const QString& name)
{
    for (int i = 0; i < r.AttributeCount(); ++i)
        if (r.AttributeName(i) == name)
            return true;
    return false;
}

const Names& namesOf(const qv::net::QVXmlReader& r)
{
    static const Names v33{u"Impuesto"_s, u"Importe"_s, u"TasaOCuota"_s, Form::Amount33, true};
    static const Names v32{u"impuesto"_s, u"importe"_s, u"tasa"_s, Form::Decimal, false};
    return has(r, v33.tax) ? v33 : v32;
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
        if (name != u"Retencion" && name != u"Traslado")
            continue;
        const Names& n = namesOf(r);
        const Tax tax = taxOf(r.AttributeByName(n.tax));
        const qv::Currency amount =
            number(name + u'.' + n.amount, r.AttributeByName(n.amount), out.notANumber, n.amountForm);
        if (name == u"Retencion") {
            if (tax == Tax::Vat)
                out.retainedVat += amount;
            else if (tax == Tax::Isr)
                out.retainedIsr += amount;
        } else if (name == u"Traslado") {
            const qv::Currency rate = number(name + u'.' + n.rate, r.AttributeByName(n.rate), out.notANumber);
            if (tax == Tax::Vat) {
                out.vat += amount;
                out.vatRate = n.fraction ? rate : rate / hundred;
            } else if (tax == Tax::Ieps) {
                out.ieps.append({n.fraction ? rate * hundred : rate, amount});
            }
        }
    }
    r.Close();
    return out;
}

} // namespace single_window
