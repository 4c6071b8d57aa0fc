/*
 * Sends four numbers to a SOAP service as text and reads its answers back into the same caller
 * variables. Each execute() resets the error state, formats the inputs, then hands Execute one
 * reader per answer element; a reader returns false to reject its element, and otherwise writes
 * straight into the caller's variable. The error code and text in SOAPParm_mod are shared between
 * clients, so constructing or cloning one clears what an earlier call left there.
 */
#include "common/zavod/raridevodizido_FolioErogacion_WS.h"

#include "common/zavod/SoapValues.h"

#include "runtime/core/Format.h"
#include "runtime/net/ObjectFactory.h"
#include "runtime/net/SOAPParm_mod.h"

#include <cstdint>
#include <limits>

using qv::net::SoapInput;
using qv::net::SoapOutput;

const qv::net::SoapService raridevodizido_FolioErogacion_WS::Service{
    "raridevodizido_FolioErogacion_WS", "menucontrolzepaction/AFOLIOEROGACION_WS.Execute", "afolioerogacion_ws",
    "FolioErogacion_WS.Execute", "raridevodizido"};

namespace {

QString numberText(const qv::Currency& v, short length) { return qv_stdfu_mod::StrNumber(v, length, 0).trimmed(); }

// An answer element read as a whole number (its fraction cut); a text that
// is not a number gives 0. One beyond its variable, or beyond what an amount
// holds, makes the element unreadable (a service error) and leaves it as it was.
template <class T>
SoapOutput wholeNumber(const QString& name, T& target)
{
    return {name, [&target](qv::net::QVXmlReader& r) {
                QString t;
                if (!qv::net::XmlSimpleText(r, t))
                    return false;
                bool fits = false;
                const qv::Currency c = budget::soap::AnswerAmount(t, &fits);
                // The amount is already rounded to four decimals, and integer division then cuts
                // toward zero: 7.9999 gives 7 and -7.9 gives -7, but 7.99996 has become 8.0000 and
                // gives 8.
                const std::int64_t whole = c.raw() / qv::Currency::Scale;
                // The range is tested in 64 bits before narrowing, so 40000 for a short is
                // refused. The test of fits is needed as well, because an oversized amount arrives
                // here as 0, which is in range.
                if (!fits || whole < std::numeric_limits<T>::min() || whole > std::numeric_limits<T>::max())
                    return false;
                target = T(whole);
                return true;
            }};
}

} // namespace

void raridevodizido_FolioErogacion_WS::initialize()
{
    qv::net::SOAPParm_mod::SoapErrCode = 0;
    qv::net::SOAPParm_mod::SoapErrText.clear();
    call_ = qv::net::QVSoapCall();
}

std::shared_ptr<qv::net::QVDataType> raridevodizido_FolioErogacion_WS::Clone() const
{
    return std::make_shared<raridevodizido_FolioErogacion_WS>();
}

void raridevodizido_FolioErogacion_WS::execute(int& Cgayo, qv::Currency& Folioupdate, short& Succve, short& Unicve)
{
    initialize();
    // a folio beyond what an amount holds makes the answer unreadable
    SoapOutput folio{QStringLiteral("Folioupdate"), [&Folioupdate](qv::net::QVXmlReader& r) {
                         QString t;
                         if (!qv::net::XmlSimpleText(r, t))
                             return false;
                         bool fits = false;
                         const qv::Currency c = budget::soap::AnswerAmount(t, &fits);
                         // Without this test a folio too large for an amount would be stored as 0.
                         if (!fits)
                             return false;
                         Folioupdate = c;
                         return true;
                     }};
    // The inputs become text before Execute starts, so the readers cannot alter what is sent.
    call_.Execute(Service,
                  {SoapInput{QStringLiteral("Cgayo"), numberText(qv::Currency::fromInt(Cgayo), 6)},
                   SoapInput{QStringLiteral("Folioupdate"), numberText(Folioupdate, 11)},
                   SoapInput{QStringLiteral("Succve"), numberText(qv::Currency::fromInt(Succve), 2)},
                   SoapInput{QStringLiteral("Unicve"), numberText(qv::Currency::fromInt(Unicve), 2)}},
                  {wholeNumber(QStringLiteral("Cgayo"), Cgayo), folio, wholeNumber(QStringLiteral("Succve"), Succve),
                   wholeNumber(QStringLiteral("Unicve"), Unicve)});
}

void RegisterFolioErogacion(qv::net::QVObjectFactory& factory)
{
    factory.Register<raridevodizido_FolioErogacion_WS>(QString::fromLatin1(raridevodizido_FolioErogacion_WS::kTypeName));
}
