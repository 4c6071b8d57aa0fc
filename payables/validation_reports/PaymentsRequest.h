#pragma once
// What the contra-recibo payments reports (report types 2 "PAGO DIRECTO
// PROVEE." and 9 "PAGO A PROVEEDORES" of the validation panel) take of the
// panel's request. The reports only read it.

#include "runtime/core/Date.h"

#include <QString>
#include <cstdint>

namespace payables::payments {

struct PaymentsRequest {
    short TipoReporte = 0;        // 2 direct payment, 9 payment to suppliers
    QString NomEmpresa, TituloSuc, TituloUop;
    short PeriodoIni = 0, PeriodoFin = 0;
    QString TituloTipo, Iden1, Iden2, TituloIden, TituloRecurso, TituloEdoCta, TituloExtra;
    std::int32_t Prov1 = 0, Prov2 = 999999;
    short SucIni = 1, SucFin = 99, UopIni = 1, UopFin = 9;
    QString Estatus1;
    short Banco = 99;                     // 99 every bank
    qv::Date Fein, Fefi;
    QString Pago = QStringLiteral("T");   // "T", "C", "L" or "P"
    short Recurso = 9;                    // 0-4 one resource, 9 every one, 10 none chosen
    short frAV68SucCve = 0;               // the user's branch: 1 adds the summary by resource
    QString ArchivoXls;                   // spreadsheet file name, no folder

    // From the panel's own request (any type with these members).
    template <class Request>
    static PaymentsRequest From(const Request& r)
    {
        PaymentsRequest p;
        p.TipoReporte = r.TipoReporte;
        p.NomEmpresa = r.NomEmpresa;
        p.TituloSuc = r.TituloSuc;
        p.TituloUop = r.TituloUop;
        p.PeriodoIni = r.PeriodoIni;
        p.PeriodoFin = r.PeriodoFin;
        p.TituloTipo = r.TituloTipo;
        p.Iden1 = r.Iden1;
        p.Iden2 = r.Iden2;
        p.TituloIden = r.TituloIden;
        p.TituloRecurso = r.TituloRecurso;
        p.TituloEdoCta = r.TituloEdoCta;
        p.TituloExtra = r.TituloExtra;
        p.Prov1 = r.Prov1;
        p.Prov2 = r.Prov2;
        p.SucIni = r.SucIni;
        p.SucFin = r.SucFin;
        p.UopIni = r.UopIni;
        p.UopFin = r.UopFin;
        p.Estatus1 = r.Estatus1;
        p.Banco = r.Banco;
        p.Fein = r.Fein;
        p.Fefi = r.Fefi;
        p.Pago = r.Pago;
        p.Recurso = r.Recurso;
        p.frAV68SucCve = r.frAV68SucCve;
        p.ArchivoXls = r.ArchivoXls;
        return p;
    }
};

} // namespace payables::payments
