// The revenue program's object factory over its table of names: each gives
// its object from the start (nothing built before), two calls two objects;
// names outside the table, or written otherwise, give nothing.
#include "revenue/shell/UTERVALFactory.h"

#include "revenue/fiscal_print/ReprintClient.h"
#include "revenue/fiscal_print/ReprintMessages.h"
#include "revenue/mov151/OrdenCb.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/net/QVSCollection.h"
#include "runtime/net/SOAPParm_mod.h"

#include "runtime/net/DataType.h"
#include "tests/support/FactoryCases.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

namespace {

using namespace Qt::StringLiterals;

// Checks the factory that turns type names into objects, and the XML messages that depend on it.
// The first test walks the table of names; the others fill a message or selection, write it with
// toxml, read the text back with fromxml and compare the two field by field. Lists inside the
// messages name their item type, and that name is what lets the items be made again while reading.
// The tests that create objects by name or read lists back install the factory first, so they can
// run in any order. The last test covers the sharing of lists between a message and its caller.
TEST(UtervalFactory, EveryNameOfItsTableGivesItsObjectFromTheStart)
{
    // Install comes before the first Create and is repeated in the other tests that need it, so a
    // test run alone finds the factory in place.
    UTERVALFactory::Install();
    // Name asked for, and the type of the object it gives.
    const std::pair<const char*, const char*> names[] = {
        {"CFD", "CFD"},
        {"CFD.Retencion", "CFD.Retencion"},
        {"CFD.AddendaItem", "CFD.AddendaItem"},
        {"CFD.Traslado", "CFD.Traslado"},
        {"CFD.Concepto", "CFD.Concepto"},
        {"CFD.Concepto.Parte", "CFD.Concepto.Parte"},
        {"CFD.Emisor", "CFD.Emisor"},
        {"CFD.Receptor", "CFD.Receptor"},
        {"CFD.Impuestos", "CFD.Impuestos"},
        {"CFD.Emisor.DomicilioFiscal", "CFD.Emisor.DomicilioFiscal"},
        {"CFD.Emisor.ExpedidoEn_o", "CFD.Emisor.ExpedidoEn_o"},
        {"CFD.Receptor.Domicilio", "CFD.Receptor.Domicilio"},
        {"CFDI_Ingreso.Emisor.RegimenFiscal", "CFD.Emisor.RegimenFiscal"},
        {"cfdReporteSAT_cfdReporteSATItem", "cfdReporteSAT_cfdReporteSATItem"},
        {"Web_CFDI_Main", "Web_CFDI_Main"},
        {"Web_CFDI_BuscaUUID", "Web_CFDI_BuscaUUID"},
        {"Web_CFDI_keld151", "Web_CFDI_keld151"},
        {"Web_CFDI_Polizas", "Web_CFDI_Polizas"},
        {"Nostrel_OPEAlmacenaCFD", "Nostrel_OPEAlmacenaCFD"},
        {"org_tempuri_RelacionFacturas", "org_tempuri_RelacionFacturas"},
        {"org_tempuri_RelFactPrc2", "org_tempuri_RelFactPrc2"},
        {"SDTwsContratosZep", "SDTwsContratosZep"},
        {"TUVA_WSinfoContratosZep", "TUVA_WSinfoContratosZep"},
        {"CFDI_Ing", "CFDI_Ing"},
        {"CFDI_Ing.Pagos", "CFDI_Ing.Pagos"},
        {"CFDI_Ing.Emisor", "CFDI_Ing.Emisor"},
        {"CFDI_Ing.Receptor", "CFDI_Ing.Receptor"},
        {"CFDI_Ing.Concepto", "CFDI_Ing.Concepto"},
        {"CFDI_Ing.Emisor.DomicilioFiscal", "CFDI_Ing.Emisor.DomicilioFiscal"},
        {"CFDI_Ing.Emisor.ExpedidoEn", "CFDI_Ing.Emisor.ExpedidoEn"},
        {"CFDI_Ing.Emisor.RegimenFiscal", "CFDI_Ing.Emisor.RegimenFiscal"},
        {"CFDI_Ing.AddItem", "CFDI_Ing.AddItem"},
        {"CFDI_Ingreso", "CFDI_Ingreso"},
        {"CFDI_Ingreso.Receptor", "CFDI_Ingreso.Receptor"},
        {"CFDI_Ingreso.Concepto", "CFDI_Ingreso.Concepto"},
        {"CFDI_Ingreso.Conceptos", "CFDI_Ingreso.Conceptos"},
        {"CFDI_Ingreso.Emisor.DomicilioFiscal", "CFDI_Ingreso.Emisor.DomicilioFiscal"},
        {"CFDI_Ingreso.Emisor.ExpedidoEn", "CFDI_Ingreso.Emisor.ExpedidoEn"},
        {"CFDI_Ingreso.AddItem", "CFDI_Ingreso.Pagos"},   // a payment item
        {"CFDI_Ingreso.Pago10", "CFDI_Ingreso.Emisor"},   // an issuer record
        {"OrdenCb.OrdenCbItem", "OrdenCb.OrdenCbItem"},
        {"ZavodExcel.ZavodExcelItem", "ZavodExcel.ZavodExcelItem"},
        {"raridevodizido_FolioErogacion_WS", "raridevodizido_FolioErogacion_WS"},
        {"sdtAcuseSolcititud", "sdtAcuseSolcititud"},
        {"sdtAcuseSolcititud.Acuse", "sdtAcuseSolcititud.Acuse"},
        {"sdtSolicitudes", "sdtSolicitudes"},
        {"sdtSolicitudes.Solicitud", "sdtSolicitudes.Solicitud"},
        {"sdtAcuseAutenticacion", "sdtAcuseAutenticacion"},
        {"Usuario", "Usuario"},
        {"Usuario.Opcion", "Usuario.Opcion"},
        {"Sitios.SitioItem", "Sitios.SitioItem"},
        {"WS_LOGIN_WSLoginLdap", "WS_LOGIN_WSLoginLdap"},
        {"STDlogin", "STDlogin"},
    };
    // The second list holds near misses that must give nothing. Some are types an object reports
    // but not names to ask for: "CFDI_Ingreso.AddItem" gives a "CFDI_Ingreso.Pagos", yet asking
    // for "CFDI_Ingreso.Pagos" gives none. Others differ from a table name by case, a trailing
    // space, an underscore for the dot or the spelling, and "sdtSolicitud" and "sdtAcuses" are
    // names of lists inside messages.
    zeptest::ExpectFactoryTable([](const QString& n) { return UTERVALFactory::Create(n); }, names,
                                {"CFDI_Ingreso.Pagos", "CFDI_Ingreso.Emisor", "CFD.Emisor.RegimenFiscal", "sdtUsuario",
                                 "sdtUsuario.Opcion", "usuario", "Usuario ", "cfd", "ZavodExcel", "sdtAcuseSolicitud",
                                 "sdtSolicitudes_Solicitud", "sdtSolicitud", "sdtAcuses", "SDTSOLICITUDES"});
}

// A selection of marked remissions travels as XML and comes back with its
// items made by the program's factory; the item's text keeps its own name.
TEST(UtervalFactory, MarkedRemissionsReadBackThroughTheFactory)
{
    UTERVALFactory::Install();
    auto sel = OrdenCb::NewOrdenCbSelection();
    // The contained type names the items and the actual type names the list; the first is the
    // element name seen around the item below.
    EXPECT_EQ(sel->ContainedFullType, "OrdenCb.OrdenCbItem");
    EXPECT_EQ(sel->ActualType, "OrdenCb");
    auto item = std::make_shared<OrdenCb::OrdenCbItem>();
    // The five values differ from one another, so two fields exchanged in writing or reading would
    // show.
    item->SucCve = 1, item->UopCve = 2, item->AlmCve = 300, item->OrdenDocto = 9101, item->RCanCve = 20;
    // The name passed in is ignored: the element is called "OrdenCb.OrdenCbItem" and not "Otro".
    EXPECT_EQ(item->toxml("Otro"), "<OrdenCb.OrdenCbItem><SucCve>1</SucCve><UopCve>2</UopCve><AlmCve>300</AlmCve>"
                                   "<OrdenDocto>9101</OrdenDocto><RCanCve>20</RCanCve></OrdenCb.OrdenCbItem>");
    sel->Add(item);
    auto back = OrdenCb::NewOrdenCbSelection();
    // A positive result means the text was read. The check is fatal because the lines after it use
    // the items.
    ASSERT_GT(back->fromxml(sel->toxml("OrdenCb")), 0);
    ASSERT_EQ(back->Count(), 1);
    // Items are counted from 1, so this is the first and only one.
    const auto read = back->ItemAs<OrdenCb::OrdenCbItem>(1);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::tuple(read->SucCve, read->UopCve, read->AlmCve, read->OrdenDocto, read->RCanCve),
              std::tuple(int16_t(1), int16_t(2), int16_t(300), 9101, int16_t(20)));
}

// The reprint-authorisation messages: new ones are empty and start the
// shared error text afresh; a batch and an acknowledgement go to XML and
// come back whole, their items made by the program's factory.
TEST(UtervalFactory, ReprintMessagesTravelAsXmlAndComeBackWhole)
{
    using namespace revenue::fiscal_print;
    namespace soap = qv::net::SOAPParm_mod;
    UTERVALFactory::Install();

    for (const char* name : {"sdtSolicitudes", "sdtAcuseSolcititud"}) {
        SCOPED_TRACE(name);
        // A leftover error is planted first; without it the check for an empty text below could
        // pass even if creation did not clear anything.
        soap::SoapErrText = QStringLiteral("Error reading X");
        const auto made = UTERVALFactory::Create(QString::fromLatin1(name));
        ASSERT_TRUE(made);
        EXPECT_TRUE(soap::LastErrText().isEmpty());
        // The two names give unrelated message types, so one of these casts succeeds and the other
        // gives null. The rest of the loop uses whichever is set.
        const auto* batch = dynamic_cast<const sdtSolicitudes*>(made.get());
        const auto* ack = dynamic_cast<const sdtAcuseSolcititud*>(made.get());
        ASSERT_TRUE(batch || ack);
        // The reference is to the message's own member, which stays valid while made holds the
        // object.
        const auto& list = batch ? batch->sdtSolicitud : ack->sdtAcuses;
        // A new message already has its list, empty but not null, so callers can add to it at
        // once.
        ASSERT_TRUE(list);
        EXPECT_EQ(list->Count(), 0);
        const char* item = batch ? "sdtSolicitudes.Solicitud" : "sdtAcuseSolcititud.Acuse";
        EXPECT_EQ(list->ContainedType, item);
        EXPECT_EQ(list->ContainedFullType, item);
        // The list's own type is the element that wraps the items in the XML, as in the
        // <sdtSolicitud> of the expected text further down.
        EXPECT_EQ(list->ActualType, batch ? "sdtSolicitud" : "sdtAcuses");
    }

    // A batch of two requests as the reprint request fills it.
    sdtSolicitudes batch;
    // Fills the fields of the batch itself; the requests are then appended one by one.
    PSETPRINTREQUESTS_MOD::Execute(batch, QStringLiteral("ZEP"), 1, 2, 300, QStringLiteral("AUTORIZA"));
    // The key "k<1>&" holds characters that XML reserves, so it must come out as
    // "k&lt;1&gt;&amp;". The empty amount between the two others must come out as 0.0000.
    PADDPRINTREQUEST_MOD::Execute(batch, 1, QStringLiteral("FC"), 1234, qv::Date::fromYmd(2013, 3, 5), 0,
                                  QStringLiteral("Distribuidora San Angel"), qv::Currency::fromText(u"1234.50"),
                                  qv::Currency(), qv::Currency::fromText(u"17.1234"), QStringLiteral("COPIA CLIENTE"),
                                  QStringLiteral("k<1>&"));
    // The second request carries the unusual values: an empty date, a negative amount, a fraction
    // below one and an empty amount in the last place.
    PADDPRINTREQUEST_MOD::Execute(batch, 4, QStringLiteral("NC"), 9876543, qv::Date(), 123456, QStringLiteral("Otro"),
                                  qv::Currency::fromText(u"-3"), qv::Currency::fromText(u"0.5"), qv::Currency(),
                                  QStringLiteral("COPIA"), QStringLiteral("k2"));
    const QString text = batch.toxml();
    // Amounts are written with four decimals whatever was typed, so "1234.50" becomes 1234.5000.
    // Just the start of the text is compared, up to the end of the first request; the second one
    // is checked by reading it back.
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "<sdtSolicitudes><Sistema>ZEP</Sistema><Sucursal>1</Sucursal><UnidadOperativa>2</UnidadOperativa>"
        "<Almacen>300</Almacen><Usuario>AUTORIZA</Usuario><sdtSolicitud><sdtSolicitudes.Solicitud>"
        "<TipoDocumento>1</TipoDocumento><Serie>FC</Serie><Folio>1234</Folio><Fecha>2013-03-05</Fecha>"
        "<Cliente>0</Cliente><RazonSocial>Distribuidora San Angel</RazonSocial>"
        "<ImporteBruto>1234.5000</ImporteBruto><ImporteBon>0.0000</ImporteBon><ImporteIVA>17.1234</ImporteIVA>"
        "<Motivo>COPIA CLIENTE</Motivo><Key>k&lt;1&gt;&amp;</Key></sdtSolicitudes.Solicitud>")))
        << text.toStdString();

    // The factory returns a general object pointer; the cast gives null if the name produced
    // another type.
    const auto back = std::dynamic_pointer_cast<sdtSolicitudes>(UTERVALFactory::Create(u"sdtSolicitudes"_s));
    ASSERT_TRUE(back);
    ASSERT_GT(back->fromxml(text), 0) << soap::LastErrText().toStdString();
    EXPECT_EQ(std::tuple(back->Sistema, back->Sucursal, back->UnidadOperativa, back->Almacen, back->Usuario),
              std::tuple(u"ZEP"_s, int16_t(1), int16_t(2), int16_t(300), u"AUTORIZA"_s));
    // The count is fatal because the loop asks for items 1 and 2.
    ASSERT_EQ(back->sdtSolicitud->Count(), 2);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const auto a = batch.sdtSolicitud->ItemAs<sdtSolicitudes_Solicitud>(i);
        const auto b = back->sdtSolicitud->ItemAs<sdtSolicitudes_Solicitud>(i);
        // A null here would mean the item was read back as some other type than the request.
        ASSERT_TRUE(a && b);
        // The expected side is the batch that was filled and not literals, so this also covers the
        // second request's empty date.
        EXPECT_EQ(std::tuple(a->TipoDocumento, a->Serie, a->Folio, a->Fecha, a->Cliente, a->RazonSocial),
                  std::tuple(b->TipoDocumento, b->Serie, b->Folio, b->Fecha, b->Cliente, b->RazonSocial));
        EXPECT_EQ(std::tuple(a->ImporteBruto, a->ImporteBon, a->ImporteIVA, a->Motivo, a->Key),
                  std::tuple(b->ImporteBruto, b->ImporteBon, b->ImporteIVA, b->Motivo, b->Key));
    }
    // What was read posts the same document.
    EXPECT_EQ(RequestsDocument(*back), RequestsDocument(batch));

    // An acknowledgement as the service's answer gives it, to XML and back.
    sdtAcuseSolcititud ack;
    // The second ACUSE has nothing but a rejection reason. The fields it lacks keep the values of
    // the one before, so it too ends with folio 1234, number 17 and the same date. The date is
    // read day first: "05/03/13" becomes 2013-03-05.
    ReadRequestsAcknowledgement(
        QStringLiteral("<ACUSE_SOLICITUDES><ACUSE><SolTipoDocumento>1</SolTipoDocumento><SolSerie>FC</SolSerie>"
                       "<SolFolio>1234</SolFolio><SolCons>17</SolCons><SolFecha>05/03/13</SolFecha></ACUSE>"
                       "<ACUSE><SolMotivoRechazo>Sin saldo</SolMotivoRechazo></ACUSE></ACUSE_SOLICITUDES>"),
        ack);
    const QString ackText = ack.toxml();
    // The answer carried no error description, and the field then holds the literal text "<NULL>",
    // escaped here as &lt;NULL&gt;. The first item's reason is empty, since nothing came before it
    // to keep.
    EXPECT_EQ(ackText.toStdString(), std::string(
        "<sdtAcuseSolcititud><DescError>&lt;NULL&gt;</DescError><sdtAcuses><sdtAcuseSolcititud.Acuse>"
        "<TipoDocumento>1</TipoDocumento><Serie>FC</Serie><Folio>1234</Folio><NumeroSolicitud>17</NumeroSolicitud>"
        "<FechaSolicitud>2013-03-05</FechaSolicitud><MotivoRechazo></MotivoRechazo></sdtAcuseSolcititud.Acuse>"
        "<sdtAcuseSolcititud.Acuse><TipoDocumento>1</TipoDocumento><Serie>FC</Serie><Folio>1234</Folio>"
        "<NumeroSolicitud>17</NumeroSolicitud><FechaSolicitud>2013-03-05</FechaSolicitud>"
        "<MotivoRechazo>Sin saldo</MotivoRechazo></sdtAcuseSolcititud.Acuse></sdtAcuses></sdtAcuseSolcititud>"));
    sdtAcuseSolcititud ackBack;
    ASSERT_GT(ackBack.fromxml(ackText), 0) << soap::LastErrText().toStdString();
    // The escaped markers turn back into the plain text, so a reader can compare the field with
    // "<NULL>" directly.
    EXPECT_EQ(ackBack.DescError, "<NULL>");
    ASSERT_EQ(ackBack.sdtAcuses->Count(), 2);
    // The second item is the one whose number and date were carried over, so it shows that they
    // were stored in the item and travel with it.
    const auto answer = ackBack.sdtAcuses->ItemAs<sdtAcuseSolcititud_Acuse>(2);
    ASSERT_TRUE(answer);
    EXPECT_EQ(std::tuple(answer->NumeroSolicitud, answer->FechaSolicitud, answer->MotivoRechazo),
              std::tuple(17, qv::Date::fromYmd(2013, 3, 5), u"Sin saldo"_s));

    // The login's acknowledgement, through its accessors.
    sdtAcuseAutenticacion login;
    // The empty element <AUTORIZADO/> is enough to count as authorised: its presence gives "S".
    // With no error element the description is "<NULL>", and the limit 2 is read as a number.
    ReadLoginAcknowledgement(QStringLiteral("<ACUSE_AUTENTICACION><ACUSE><AUTORIZADO/><MAXIMO_REIMPRESIONES>2"
                                            "</MAXIMO_REIMPRESIONES></ACUSE></ACUSE_AUTENTICACION>"),
                             login);
    const auto loginBack =
        std::dynamic_pointer_cast<sdtAcuseAutenticacion>(UTERVALFactory::Create(u"sdtAcuseAutenticacion"_s));
    ASSERT_TRUE(loginBack);
    // The values go through XML into a second object, so the accessors below report what was read
    // and not what login still holds.
    ASSERT_GT(loginBack->fromxml(login.toxml()), 0);
    EXPECT_EQ(std::tuple(loginBack->getqvTv_SdtsdtAcuseAutenticacion_Autorizado(),
                         loginBack->getqvTv_SdtsdtAcuseAutenticacion_Descerror(),
                         loginBack->getqvTv_SdtsdtAcuseAutenticacion_Reimpresiones()),
              std::tuple(u"S"_s, u"<NULL>"_s, int16_t(2)));
}

// A message holds its list by reference: the caller that reads it adds to
// the message's own list, and one it sets is the one the message writes.
TEST(UtervalFactory, ReprintListsAreHeldByReference)
{
    using namespace revenue::fiscal_print;
    sdtSolicitudes batch;
    // This is a shared pointer to the message's list, not a copy of its items; adding through it
    // changes the batch.
    const auto list = batch.getqvTv_SdtsdtSolicitudes_Sdtsolicitud();
    auto request = std::make_shared<sdtSolicitudes_Solicitud>();
    request->setqvTv_SdtsdtSolicitudes_Solicitud_Folio(77);
    list->Add(request);
    EXPECT_EQ(batch.sdtSolicitud->Count(), 1);
    // The request added through the caller's pointer must also reach the document that is posted,
    // not just the count.
    EXPECT_TRUE(RequestsDocument(batch).contains(QStringLiteral("<SolFolio>77</SolFolio>")));

    auto other = sdtSolicitudes::NewRequestList();
    batch.setqvTv_SdtsdtSolicitudes_Sdtsolicitud(other);
    // Pointers are compared, so the message must hold this very list and not an equal one.
    EXPECT_EQ(batch.sdtSolicitud, other);
    // The searched text matches a request's tag but not a plural one: in "SOLICITUDES>" an E
    // follows the D. Its absence shows that the request with folio 77 went away with the replaced
    // list.
    EXPECT_FALSE(RequestsDocument(batch).contains(QStringLiteral("SOLICITUD>")));
    batch.initialize();
    // The local pointer keeps the old list alive, so its address cannot be reused and a different
    // address proves that initialize made a new list.
    EXPECT_NE(batch.sdtSolicitud, other);
    // The fresh list must again name its item type, or its items could not be made when reading.
    EXPECT_EQ(batch.sdtSolicitud->ContainedFullType, "sdtSolicitudes.Solicitud");
}

} // namespace
