/*
 * Calls a SOAP operation whose five parameters travel both ways: execute() sends them as text, and
 * the answer's elements of the same names overwrite the caller's variables. numberText() converts
 * on the way out and leadingNumber() on the way back. A call begins with initialize(), which
 * clears the error code and text held in SOAPParm_mod and replaces call_, so an earlier error has
 * to be read before the next call.
 */
#include "payables/payment_requests/raridevodizido_FolioZavodNacional_WS.h"

#include "runtime/core/Format.h"
#include "runtime/net/ObjectFactory.h"
#include "runtime/net/SOAPParm_mod.h"

using qv::net::SoapInput;
using qv::net::SoapOutput;

const qv::net::SoapService raridevodizido_FolioZavodNacional_WS::Service{
    "raridevodizido_FolioZavodNacional_WS", "menucontrolzepaction/AFOLIOCEGAPNACIONAL_WS.Execute",
    "afoliocegapnacional_ws", "FolioZavodNacional_WS.Execute", "raridevodizido"};

namespace {

// Written with zero decimals, so no fraction is sent, and the padding is trimmed off.
QString numberText(const qv::Currency& v, short length) { return qv_stdfu_mod::StrNumber(v, length, 0).trimmed(); }

// The leading number of an answer text; a text without one gives 0.
qv::Currency leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    // Takes an optional sign, then digits and points, and stops at the first other character:
    // "125.50 MN" gives 125.50.
    int end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    while (end < t.size() && (t[end].isDigit() || t[end] == u'.'))
        ++end;
    bool ok = false;
    const qv::Currency c = qv::Currency::fromText(QStringView(t).left(end), &ok);
    return ok ? c : qv::Currency();
}

// Rounded to a whole number, halves away from zero.
std::int64_t whole(const qv::Currency& c)
{
    // raw() counts ten-thousandths: 12.5 is 125000, and adding 5000 before dividing gives 13,
    // while 12.4999 gives 12. Negative values are turned positive first because integer division
    // cuts towards zero, so -12.5 becomes -13.
    const std::int64_t r = c.raw();
    return r >= 0 ? (r + 5000) / 10000 : -((-r + 5000) / 10000);
}

// The reader holds a reference to target, which must outlive it. If the element cannot be read as
// simple text, it returns false and leaves target unchanged.
template <class T>
SoapOutput wholeNumber(const QString& name, T& target)
{
    return {name, [&target](qv::net::QVXmlReader& r) {
                QString t;
                if (!qv::net::XmlSimpleText(r, t))
                    return false;
                target = T(whole(leadingNumber(t)));
                return true;
            }};
}

SoapOutput amount(const QString& name, qv::Currency& target)
{
    return {name, [&target](qv::net::QVXmlReader& r) {
                QString t;
                if (!qv::net::XmlSimpleText(r, t))
                    return false;
                target = leadingNumber(t);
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
    // A fresh object: the state of call_ is not carried over.
    return std::make_shared<raridevodizido_FolioZavodNacional_WS>();
}

void raridevodizido_FolioZavodNacional_WS::execute(int& Cgayo, qv::Currency& Folioeroga, qv::Currency& Cgfoliodef,
                                                   short& Succve, short& Unicve)
{
    initialize();
    // The inputs are already text when the call starts, so the readers can write into the same
    // variables.
    call_.Execute(Service,
                  {SoapInput{QStringLiteral("Cgayo"), numberText(qv::Currency::fromInt(Cgayo), 6)},
                   SoapInput{QStringLiteral("Folioeroga"), numberText(Folioeroga, 11)},
                   SoapInput{QStringLiteral("Cgfoliodef"), numberText(Cgfoliodef, 11)},
                   SoapInput{QStringLiteral("Succve"), numberText(qv::Currency::fromInt(Succve), 2)},
                   SoapInput{QStringLiteral("Unicve"), numberText(qv::Currency::fromInt(Unicve), 2)}},
                  {wholeNumber(QStringLiteral("Cgayo"), Cgayo), amount(QStringLiteral("Folioeroga"), Folioeroga),
                   amount(QStringLiteral("Cgfoliodef"), Cgfoliodef), wholeNumber(QStringLiteral("Succve"), Succve),
                   wholeNumber(QStringLiteral("Unicve"), Unicve)});
}

void RegisterFolioZavodNacional(qv::net::QVObjectFactory& factory)
{
    factory.Register<raridevodizido_FolioZavodNacional_WS>(
        QString::fromLatin1(raridevodizido_FolioZavodNacional_WS::kTypeName));
}
