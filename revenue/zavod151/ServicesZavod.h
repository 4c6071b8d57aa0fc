#pragma once
// The ZAVOD voucher of issued service invoices: each ticked invoice's budget
// distribution (ZEP.FACT2, warehouse 0, under the unit's invoice series and
// one consecutive per voucher), its mark, and the voucher's lines read back
// from that distribution.
//
// MakeServicesVoucher is one unit of work, like the movement-151 voucher:
// folio (national on branch 1, expense on every other branch), consecutive,
// header, distributions, marks and lines are committed together or not at
// all; a duplicate header or an invoice marked meanwhile stops it.

#include "revenue/zavod151/Zavod151.h"

#include <QString>

namespace PCREAFACT2SERVICIO_MOD {
// Writes the invoice's distribution rows under branch, unit, warehouse, series
// and consecutive: an item row per origin branch, unit and budget item, and
// the VAT (7211064), IEPS and 4 % retention (39908045) rows. A second call for
// the same invoice and consecutive writes the same rows again (it replaces
// what the invoice wrote before); a row another invoice shares is added to.
// 0, or the status of the first statement that was not done (a read
// included); nothing is committed then.
[[nodiscard]] int Execute(short branch, short unit, const QString& series, short emfc, short scfc, const QString& numser,
            const QString& numfact, short warehouse, const QString& consecutive, short area, int folio);
} // namespace PCREAFACT2SERVICIO_MOD

namespace PMARCAFACTELABCEGAP_MOD {
// ElaboroZavodServ = 1 on every document of the invoice's branch, unit,
// series and number, whatever its warehouse, client type and type. The
// statement's status (103: another program holds one of them and the wait
// for it was given up).
[[nodiscard]] int Execute(const revenue::zavod151::InvoiceKey& invoice);
} // namespace PMARCAFACTELABCEGAP_MOD

namespace PELABORACEGAPSERVDET_MOD {
// One voucher line per distribution row of the series and consecutive, after
// the voucher's last line; the retention keeps its sign, every other amount is
// turned. 0, or the status of the first statement that was not done (1: a line
// met an existing one; 103: another program holds its rows, the wait given
// up; HeaderNotCounted: the header's count of lines refused, why in
// `cause`); nothing is committed then.
inline constexpr int HeaderNotCounted = -3;
[[nodiscard]] int Execute(short branch, short unit, const QString& series, int folio, const QString& consecutive, short year,
                          QString* cause = nullptr);
} // namespace PELABORACEGAPSERVDET_MOD

namespace revenue::zavod151 {

struct ServicesRequest : Request {
    QString series;   // the unit's invoice series
};

[[nodiscard]] Result MakeServicesVoucher(const ServicesRequest& request);

// The services print page: as PrintPage, but only under "Produccion" (the
// production host) and "Ambiente QA" (the QA host); "" under any other label.
QString ServicesPrintPage(const QString& environment, short branch, short unit, short year, int folio);

} // namespace revenue::zavod151
