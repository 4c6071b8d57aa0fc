/*
 * Asks the budget service what a budget item has available in a month, passing the key both ways:
 * the same seven values go out as inputs and come back as outputs. The amount is returned, and the
 * echoed key is copied to the caller only after a successful call.
 */
#include "payables/contra_recibo_elaboration/raridevodizido_BuscaDisponibleCECOPRENAL_WS.h"

#include "common/zavod/SoapValues.h"
#include "runtime/net/SOAPParm_mod.h"

using namespace budget::soap;

const qv::net::SoapService raridevodizido_BuscaDisponibleCECOPRENAL_WS::Service{
    "raridevodizido_BuscaDisponibleCECOPRENAL_WS", "menucontrolzepaction/ABUSCADISPONIBLECECOPRENAL_WS.Execute",
    "abuscadisponiblececoprenal_ws", "BuscaDisponibleCECOPRENAL_WS.Execute", "raridevodizido"};

void raridevodizido_BuscaDisponibleCECOPRENAL_WS::initialize()
{
    // Shared error values, also cleared by constructing or cloning a client, so a failure must be
    // read before either happens.
    qv::net::SOAPParm_mod::SoapErrCode = 0;
    qv::net::SOAPParm_mod::SoapErrText.clear();
    call_ = qv::net::QVSoapCall();
}

std::shared_ptr<qv::net::QVDataType> raridevodizido_BuscaDisponibleCECOPRENAL_WS::Clone() const
{
    // The copy starts blank; the state of this object's last call is not carried over.
    return std::make_shared<raridevodizido_BuscaDisponibleCECOPRENAL_WS>();
}

double raridevodizido_BuscaDisponibleCECOPRENAL_WS::execute(short& Succve, short& Unicve, std::int32_t& Ayocecopre,
                                                            qv::Currency& Folio, qv::Currency& Area,
                                                            qv::Currency& Ppartida, short& Mes)
{
    initialize();
    double importe = 0;
    // This output has its own reader because the result is a double, while the other amounts fill
    // Currency variables. Returning false reports the element as unreadable.
    qv::net::SoapOutput importemes{QStringLiteral("Importemes"), [&importe](qv::net::QVXmlReader& r) {
                                       QString t;
                                       if (!qv::net::XmlSimpleText(r, t))
                                           return false;
                                       importe = AnswerAmount(t).toDouble();
                                       return true;
                                   }};
    // The answer is read into copies: the caller's variables change only
    // when the whole answer was read.
    short branch = Succve, unit = Unicve, month = Mes;
    std::int32_t year = Ayocecopre;
    qv::Currency folio = Folio, area = Area, item = Ppartida;
    const bool ok = call_.Execute(
        Service,
        {Whole("Succve", Succve, 2), Whole("Unicve", Unicve, 2), Whole("Ayocecopre", Ayocecopre, 6),
         Number("Folio", Folio, 11), Number("Area", Area, 11), Number("Ppartida", Ppartida, 11), Whole("Mes", Mes, 2)},
        {WholeOutput("Succve", branch), WholeOutput("Unicve", unit), WholeOutput("Ayocecopre", year),
         AmountOutput("Folio", folio), AmountOutput("Area", area), AmountOutput("Ppartida", item),
         WholeOutput("Mes", month), importemes});
    // If Mes was already read when a later element fails, the caller's Mes still holds the value
    // sent. Zero is also a valid availability, so only the error code tells the two apart.
    if (!ok)
        return 0;
    Succve = branch;
    Unicve = unit;
    Ayocecopre = year;
    Folio = folio;
    Area = area;
    Ppartida = item;
    Mes = month;
    return importe;
}
