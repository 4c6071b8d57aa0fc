#include "common/lookups/NumberCounters.h"

#include <utility>

namespace qv::lookups {

namespace {

// A series of ZEP.FOLIOS, per branch and unit or for head office only.
NumberCounter Folios(const QString& name, FolioSeriesKey s, bool headOfficeOnly, QList<NumberedColumn> numbered)
{
    QString rows = QStringLiteral("folio1 = %1 AND folio2 = %2").arg(s.folio1).arg(s.folio2);
    if (headOfficeOnly)
        rows = QStringLiteral("SucCve = 1 AND UopCve = 1 AND ") + rows;
    return {.name = name,
            .table = QStringLiteral("ZEP.FOLIOS"),
            .key = headOfficeOnly ? QString() : QStringLiteral("SucCve, UopCve"),
            .last = QStringLiteral("CPfolio"),
            .rows = rows,
            .series = s,
            .numbered = std::move(numbered)};
}

NumberedColumn Column(const char* table, const char* key, const char* number, const char* rows = "")
{
    return {QString::fromLatin1(table), QString::fromLatin1(key), QString::fromLatin1(number),
            QString::fromLatin1(rows)};
}

QList<NumberCounter> Build()
{
    QList<NumberCounter> out;
    out << Folios(QStringLiteral("contra recibos de mercancía general"), kPayablesContraRecibos, false,
                  {Column("ZEP.CARGA1", "emprempr, emprsuc", "crecib"),
                   Column("ZEP.CORE1", "emprempr, emprsuc", "corenume"),
                   Column("ZEP.SUCESOSCRS", "SucCve, UopCve", "corenumecr")});
    out << Folios(QStringLiteral("claves de proveedor de ventanilla única"), kSingleWindowProviders, true,
                  {Column("ZEP.CPPROVEEDORES", "", "CPprovnum")});
    out << Folios(QStringLiteral("contra recibos de ventanilla única"), kSingleWindowContraRecibos, false,
                  {Column("ZEP.FFACTURAS1", "SucCve, UopCve", "FactCR"),
                   Column("ZEP.MAIZ1", "SucCve, UopCve", "macorenume"),
                   Column("ZEP.CONTRAR1", "SucCve, UopCve", "CrNumCore"),
                   Column("ZEP.VUCRCANCELADOS", "SucCve, UopCve", "HisCRNumCoRe")});
    out << Folios(QStringLiteral("folios de ajustes"), kPayablesAdjustments, true,
                  {Column("ZEP.AJUSTE", "", "ajufolio"), Column("ZEP.AJUSTE1", "", "ajufolio"),
                   Column("ZEP.CORE1", "", "coreajufolio")});
    // The payment-request folios are told to the clerk and kept nowhere.
    out << Folios(QStringLiteral("folios de solicitud de pago de mercancía general"), kMerchandisePaymentRequests,
                  false, {});
    out << Folios(QStringLiteral("folios de solicitud de pago de ventanilla única"), kSingleWindowPaymentRequests,
                  false, {});
    out << Folios(QStringLiteral("folios de facturas de honorarios"), kPayablesFeeInvoices, false,
                  {Column("ZEP.CARGA1", "emprempr, emprsuc", "notent", "tiporne = 19"),
                   Column("ZEP.FACTTMP", "emfctmp, scfctmp", "CAST(TRIM(numfacttmp) AS INTEGER)",
                          "tipctetmp = 3 AND ctrlinttmp = 99")});
    // The national ZAVOD folios (head office's vouchers and the payment
    // vouchers the portal was told), one row per folio given.
    out << NumberCounter{.name = QStringLiteral("folios ZAVOD nacionales"),
                         .table = QStringLiteral("ZOZIDIZER3.FOLIOSCEGAPNACIONAL"),
                         .key = QStringLiteral("SucCve, UniCve, CnAyo"),
                         .last = QStringLiteral("CnFolio"),
                         .numbered = {Column("ZOZIDIZER3.ZAVOD", "SUCCVE, UNICVE, CGAYO", "CGFOLIO", "SUCCVE = 1"),
                                      Column("ZEP.PROVTEM", "SucCve, UopCve, tprovayo", "tprefolio", "SucCve = 1")}};
    // The branches' ZAVOD folios (expense folios, type 3), one row per folio.
    out << NumberCounter{.name = QStringLiteral("folios ZAVOD de las sucursales"),
                         .table = QStringLiteral("ZOZIDIZER3.FOLIO"),
                         .key = QStringLiteral("SucCve, UniCve, FolioAyo"),
                         .last = QStringLiteral("FolioNum"),
                         .rows = QStringLiteral("TipoDoc = 3"),
                         .numbered = {Column("ZOZIDIZER3.ZAVOD", "SUCCVE, UNICVE, CGAYO", "CGFOLIO", "SUCCVE <> 1")}};
    out << NumberCounter{
        .name = QStringLiteral("consecutivos de documentos en captura"),
        .table = QStringLiteral("ZEP.FACTTMPCONSEC"),
        .key = QStringLiteral("emfctmp, scfctmp, alfctmp, numsertmp, tipdoctmp"),
        .last = QStringLiteral("consecfactmp"),
        .numbered = {Column("ZEP.FACTTMP", "emfctmp, scfctmp, alfctmp, numsertmp, tipdoctmp", "consecfactmp")}};
    return out;
}

} // namespace

const QList<NumberCounter>& NumberCounters()
{
    static const QList<NumberCounter> counters = Build();
    return counters;
}

const NumberCounter* FolioCounter(FolioSeriesKey series)
{
    for (const NumberCounter& c : NumberCounters())
        if (c.series.folio1 == series.folio1 && c.series.folio2 == series.folio2 && c.series.folio1 != 0)
            return &c;
    return nullptr;
}

} // namespace qv::lookups
