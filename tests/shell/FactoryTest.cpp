// The revenue program's object factory over its table of names: each gives
// its object from the start (nothing built before), two calls two objects;
// names outside the table, or written otherwise, give nothing.
#include "revenue/shell/UTERVALFactory.h"

#include "revenue/mov151/OrdenCb.h"

#include "runtime/net/DataType.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <tuple>

namespace {

TEST(UtervalFactory, EveryNameOfItsTableGivesItsObjectFromTheStart)
{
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
        {"Usuario", "Usuario"},
        {"Usuario.Opcion", "Usuario.Opcion"},
        {"Sitios.SitioItem", "Sitios.SitioItem"},
        {"WS_LOGIN_WSLoginLdap", "WS_LOGIN_WSLoginLdap"},
        {"STDlogin", "STDlogin"},
    };
    for (const auto& [name, type] : names) {
        SCOPED_TRACE(name);
        const auto a = UTERVALFactory::Create(QString::fromLatin1(name));
        const auto b = UTERVALFactory::Create(QString::fromLatin1(name));
        ASSERT_TRUE(a && b);
        EXPECT_NE(a, b);
        EXPECT_EQ(a->TypeName(), QString::fromLatin1(type));
    }
    for (const char* name : {"CFDI_Ingreso.Pagos", "CFDI_Ingreso.Emisor", "CFD.Emisor.RegimenFiscal", "sdtUsuario",
                             "sdtUsuario.Opcion", "usuario", "Usuario ", "cfd", "ZavodExcel"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(UTERVALFactory::Create(QString::fromLatin1(name)));
    }
}

// A selection of marked remissions travels as XML and comes back with its
// items made by the program's factory; the item's text keeps its own name.
TEST(UtervalFactory, MarkedRemissionsReadBackThroughTheFactory)
{
    UTERVALFactory::Install();
    auto sel = OrdenCb::NewOrdenCbSelection();
    EXPECT_EQ(sel->ContainedFullType, "OrdenCb.OrdenCbItem");
    EXPECT_EQ(sel->ActualType, "OrdenCb");
    auto item = std::make_shared<OrdenCb::OrdenCbItem>();
    item->SucCve = 1, item->UopCve = 2, item->AlmCve = 300, item->OrdenDocto = 9101, item->RCanCve = 20;
    EXPECT_EQ(item->toxml("Otro"), "<OrdenCb.OrdenCbItem><SucCve>1</SucCve><UopCve>2</UopCve><AlmCve>300</AlmCve>"
                                   "<OrdenDocto>9101</OrdenDocto><RCanCve>20</RCanCve></OrdenCb.OrdenCbItem>");
    sel->Add(item);
    auto back = OrdenCb::NewOrdenCbSelection();
    ASSERT_GT(back->fromxml(sel->toxml("OrdenCb")), 0);
    ASSERT_EQ(back->Count(), 1);
    const auto read = back->ItemAs<OrdenCb::OrdenCbItem>(1);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::tuple(read->SucCve, read->UopCve, read->AlmCve, read->OrdenDocto, read->RCanCve),
              std::tuple(int16_t(1), int16_t(2), int16_t(300), 9101, int16_t(20)));
}

} // namespace
