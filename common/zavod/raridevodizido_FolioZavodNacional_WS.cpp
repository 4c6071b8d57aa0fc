/*
 * Sends five numbers to a SOAP service as text and replaces the caller's five values with the
 * answers, all together or not at all. The readers handed to Execute take the number at the start
 * of each element's text and fill local copies, which execute() assigns to the caller once Execute
 * reports success. Constructing, cloning or calling a client clears the error code and text in
 * SOAPParm_mod, so read them before making another one.
 */
#include "common/zavod/raridevodizido_FolioZavodNacional_WS.h"

#include "common/zavod/SoapValues.h"

#include "runtime/core/Decimal.h"
#include "runtime/core/Format.h"
#include "runtime/net/ObjectFactory.h"
#include "runtime/net/SOAPParm_mod.h"

using qv::net::SoapInput;
using qv::net::SoapOutput;

const qv::net::SoapService raridevodizido_FolioZavodNacional_WS::Service{
    "raridevodizido_FolioZavodNacional_WS", "menucontrolzepaction/AFOLIOCEGAPNACIONAL_WS.Execute",
    "afoliocegapnacional_ws", "FolioZavodNacional_WS.Execute", "raridevodizido"};

namespace {

QString numberText(const qv::Currency& v, short length) { return qv_stdfu_mod::StrNumber(v, length, 0).trimmed(); }

// The leading number of an answer text; a text without one gives 0. `fits`
// is false for a number beyond what an amount holds.
qv::Currency leadingNumber(const QString& text, bool& fits)
{
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    // The scan stops at the first character that is neither a digit nor a point, so "125 abc"
    // yields "125" and "-3.5x" yields "-3.5". It does not count points; whether the prefix is a
    // number is left to Decimal::fromText.
    while (end < t.size() && (t[end].isDigit() || t[end] == u'.'))
        ++end;
    bool number = false;
    const qv::Decimal d = qv::Decimal::fromText(QStringView(t).left(end), &number);
    bool ok = false;
    const qv::Currency c = number ? qv::Currency::fromDecimal(d, &ok) : qv::Currency();
    // Two cases return 0 and differ in fits alone: text without a number is accepted as 0, while a
    // number too large for an amount is refused.
    fits = !number || ok;
    return ok ? c : qv::Currency();
}

// A whole number, rounded halves away from zero; one beyond its variable
// makes the element unreadable (a service error) and leaves it as it was.
template <class T>
SoapOutput wholeNumber(const QString& name, T& target)
{
    return {name, [&target](qv::net::QVXmlReader& r) {
                QString t;
                if (!qv::net::XmlSimpleText(r, t))
                    return false;
                bool fits = false;
                const qv::Currency c = leadingNumber(t, fits);
                // The order matters: an oversized number comes back as 0, which WholeOf would
                // accept and store. The range is checked after rounding, so for a short 32767.4
                // gives 32767, while 32767.5 becomes 32768 and is refused.
                return fits && budget::soap::WholeOf(c, target);
            }};
}

// Unlike wholeNumber, this keeps the decimals an amount can hold.
SoapOutput amount(const QString& name, qv::Currency& target)
{
    return {name, [&target](qv::net::QVXmlReader& r) {
                QString t;
                if (!qv::net::XmlSimpleText(r, t))
                    return false;
                bool fits = false;
                const qv::Currency c = leadingNumber(t, fits);
                if (!fits)
                    return false;
                target = c;
                return true;
            }};
}

} // namespace

void raridevodizido_FolioZavodNacional_WS::initialize()
{
    qv::net::SOAPParm_mod::SoapErrCode = 0;
    qv::net::SOAPParm_mod::SoapErrText.clear();
    call_ = qv::net::QVSoapCall();
}

std::shared_ptr<qv::net::QVDataType> raridevodizido_FolioZavodNacional_WS::Clone() const
{
    return std::make_shared<raridevodizido_FolioZavodNacional_WS>();
}

void raridevodizido_FolioZavodNacional_WS::execute(int& Cgayo, qv::Currency& Folioeroga, qv::Currency& Cgfoliodef,
                                                   short& Succve, short& Unicve)
{
    initialize();
    // Read into copies: the caller's values change only when the whole
    // answer was read.
    int year = Cgayo;
    // The copies start from the values sent, so an element that is not read writes the caller's
    // own value back.
    qv::Currency folio = Folioeroga, definitive = Cgfoliodef;
    short branch = Succve, unit = Unicve;
    const bool ok = call_.Execute(Service,
                  {SoapInput{QStringLiteral("Cgayo"), numberText(qv::Currency::fromInt(Cgayo), 6)},
                   SoapInput{QStringLiteral("Folioeroga"), numberText(Folioeroga, 11)},
                   SoapInput{QStringLiteral("Cgfoliodef"), numberText(Cgfoliodef, 11)},
                   SoapInput{QStringLiteral("Succve"), numberText(qv::Currency::fromInt(Succve), 2)},
                   SoapInput{QStringLiteral("Unicve"), numberText(qv::Currency::fromInt(Unicve), 2)}},
                  {wholeNumber(QStringLiteral("Cgayo"), year), amount(QStringLiteral("Folioeroga"), folio),
                   amount(QStringLiteral("Cgfoliodef"), definitive), wholeNumber(QStringLiteral("Succve"), branch),
                   wholeNumber(QStringLiteral("Unicve"), unit)});
    // A failure that does not raise ends here; ErrCode() and ErrText() then tell the caller that
    // the values are still the ones sent.
    if (!ok)
        return;
    Cgayo = year;
    Folioeroga = folio;
    Cgfoliodef = definitive;
    Succve = branch;
    Unicve = unit;
}

void RegisterFolioZavodNacional(qv::net::QVObjectFactory& factory)
{
    factory.Register<raridevodizido_FolioZavodNacional_WS>(
        QString::fromLatin1(raridevodizido_FolioZavodNacional_WS::kTypeName));
}
