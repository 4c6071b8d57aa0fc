#include "revenue/payments/CFDI_Ingreso.h"

#include "runtime/net/ObjectFactory.h"

using qv::net::Field;
using qv::net::XmlDateOnly;
using qv::net::XmlDateTime;
using qv::net::XmlField;

void RegisterCfdiIngresoTypes(qv::net::QVObjectFactory& f) {
    f.Register<CFDI_Ingreso>(QStringLiteral("CFDI_Ingreso"));
    f.Register<CFDI_Ingreso_Emisor>(QStringLiteral("CFDI_Ingreso.Emisor"));
    f.Register<CFDI_Ingreso_Emisor_DomicilioFiscal>(QStringLiteral("CFDI_Ingreso.Emisor.DomicilioFiscal"));
    f.Register<CFDI_Ingreso_Emisor_ExpedidoEn>(QStringLiteral("CFDI_Ingreso.Emisor.ExpedidoEn"));
    f.Register<CFD_Emisor_RegimenFiscal>(QStringLiteral("CFDI_Ingreso.Emisor.RegimenFiscal"));
    f.Register<CFDI_Ingreso_Receptor>(QStringLiteral("CFDI_Ingreso.Receptor"));
    f.Register<CFDI_Ingreso_Concepto>(QStringLiteral("CFDI_Ingreso.Concepto"));
    f.Register<CFDI_Ingreso_Pagos>(QStringLiteral("CFDI_Ingreso.Pagos"));
    f.Register<CFDI_Ingreso_Conceptos>(QStringLiteral("CFDI_Ingreso.Conceptos"));
    f.Register<CFDI_Ing_AddItem>(QStringLiteral("CFDI_Ingreso.AddItem"));
}

namespace cfdi_ingreso_detail {

void RegisterTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterCfdiIngresoTypes(qv::net::QVObjectFactory::Program());
}

} // namespace cfdi_ingreso_detail

std::vector<XmlField> CFDI_Ingreso_Emisor_DomicilioFiscal::DeclareFields() {
    using T = CFDI_Ingreso_Emisor_DomicilioFiscal;
    return {Field("ICalle", &T::ICalle),       Field("INoExterior", &T::INoExterior),
            Field("INoInterior", &T::INoInterior), Field("IColonia", &T::IColonia),
            Field("ILocalidad", &T::ILocalidad), Field("IReferencia", &T::IReferencia),
            Field("IMunicipio", &T::IMunicipio), Field("IEstado", &T::IEstado),
            Field("Ipais", &T::Ipais),           Field("ICodigoPostal", &T::ICodigoPostal)};
}

std::vector<XmlField> CFDI_Ingreso_Emisor_ExpedidoEn::DeclareFields() {
    using T = CFDI_Ingreso_Emisor_ExpedidoEn;
    return {Field("ICalle", &T::ICalle),       Field("INoExterior", &T::INoExterior),
            Field("INoInterior", &T::INoInterior), Field("IColonia", &T::IColonia),
            Field("ILocalidad", &T::ILocalidad), Field("IReferencia", &T::IReferencia),
            Field("IMunicipio", &T::IMunicipio), Field("IEstado", &T::IEstado),
            Field("IPais", &T::IPais),           Field("ICodigoPostal", &T::ICodigoPostal)};
}

std::vector<XmlField> CFDI_Ingreso_Emisor::DeclareFields() {
    using T = CFDI_Ingreso_Emisor;
    return {Field("IRFC", &T::IRFC), Field("INombre", &T::INombre), Field("DomicilioFiscal", &T::DomicilioFiscal),
            Field("ExpedidoEn", &T::ExpedidoEn), Field("RegimenFiscal", &T::RegimenFiscal)};
}

std::vector<XmlField> CFDI_Ingreso_Receptor::DeclareFields() {
    return {Field("IRFC", &CFDI_Ingreso_Receptor::IRFC), Field("INombre", &CFDI_Ingreso_Receptor::INombre)};
}

std::vector<XmlField> CFDI_Ingreso_Concepto::DeclareFields() {
    using T = CFDI_Ingreso_Concepto;
    return {Field("IClaveProdServ", &T::IClaveProdServ), Field("IClaveUnidad", &T::IClaveUnidad),
            Field("IDescripcion", &T::IDescripcion),     Field("ICantidad", &T::ICantidad),
            Field("IUnidad", &T::IUnidad),               Field("IImporte", &T::IImporte, 2),
            Field("IValorUnitario", &T::IValorUnitario, 2), Field("INoIdentificacion", &T::INoIdentificacion)};
}

std::vector<XmlField> CFDI_Ingreso_Pagos::DeclareFields() {
    using T = CFDI_Ingreso_Pagos;
    return {Field("IFechaPago", &T::IFechaPago, XmlDateTime), Field("IMoneda", &T::IMoneda),
            Field("IFormaPago", &T::IFormaPago),                Field("IMonto", &T::IMonto, 2),
            Field("INumOperacion", &T::INumOperacion),          Field("ISerie", &T::ISerie),
            Field("IFolio", &T::IFolio),                        Field("IFolioFiscal", &T::IFolioFiscal),
            Field("IMetodoPago", &T::IMetodoPago),              Field("IParcialidad", &T::IParcialidad),
            Field("ISaldoAnterior", &T::ISaldoAnterior, 2),     Field("IImportePagado", &T::IImportePagado, 2),
            Field("ISaldoInsoluto", &T::ISaldoInsoluto, 2)};
}

std::vector<XmlField> CFDI_Ingreso_Conceptos::DeclareFields() {
    using T = CFDI_Ingreso_Conceptos;
    return {Field("IFechaPago", &T::IFechaPago, XmlDateOnly), Field("IFormaPago", &T::IFormaPago),
            Field("IMoneda", &T::IMoneda),                      Field("IMonto", &T::IMonto, 2),
            Field("INumOperacion", &T::INumOperacion),          Field("ISerie", &T::ISerie),
            Field("IFolio", &T::IFolio),                        Field("IFolioFiscal", &T::IFolioFiscal),
            Field("IMetodoPago", &T::IMetodoPago),              Field("IParcialidad", &T::IParcialidad),
            Field("ISaldoAnterior", &T::ISaldoAnterior, 2),     Field("IImportePagado", &T::IImportePagado, 2),
            Field("ISaldoInsoluto", &T::ISaldoInsoluto, 2)};
}

std::vector<XmlField> CFDI_Ingreso::DeclareFields() {
    using T = CFDI_Ingreso;
    return {Field("IVersion", &T::IVersion),
            Field("ISerie", &T::ISerie),
            Field("IFolio", &T::IFolio),
            Field("IFecha", &T::IFecha, XmlDateTime),
            Field("ISello", &T::ISello),
            Field("InoAprobacion", &T::InoAprobacion, 0),
            Field("IAnoAprobacion", &T::IAnoAprobacion),
            Field("InoCertificado", &T::InoCertificado),
            Field("ISubtotal", &T::ISubtotal, 2),
            Field("ITotal", &T::ITotal, 2),
            Field("ITipoDeComprobante", &T::ITipoDeComprobante),
            Field("ILugarExpedicion", &T::ILugarExpedicion),
            Field("INumCtaPago", &T::INumCtaPago),
            Field("ICveRegimenFiscal", &T::ICveRegimenFiscal),
            Field("ICveFormaPago", &T::ICveFormaPago),
            Field("ICveMetodoPago", &T::ICveMetodoPago),
            Field("ICveUsoCFDI", &T::ICveUsoCFDI),
            Field("ITipoDocumento", &T::ITipoDocumento),
            Field("ISucursal", &T::ISucursal),
            Field("IUnidadOpe", &T::IUnidadOpe),
            Field("Emisor", &T::Emisor),
            Field("Receptor", &T::Receptor),
            Field("Concepto", &T::Concepto),
            Field("Complemento", &T::Complemento),
            Field("Addenda", &T::Addenda)};
}
