#include "common/lookups/NumberCounters.h"

#include <utility>

namespace qv::lookups {

namespace {

// A series of ZEP.FOLIOS, per branch and unit or for head office only.
NumberCounter Folios(const QString& name, FolioSeriesKey s, bool headOfficeOnly, QList<NumberedColumn> numbered,
                     QList<NumberedColumn> copies = {})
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
            .numbered = std::move(numbered),
            .copies = std::move(copies)};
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
    // The fee invoices' drafts (TipoCoreNE 19), apart from the drafts of the
    // delivery penalties (20), which are numbered as every draft is, by the
    // consecutives below.
    out << Folios(QStringLiteral("folios de facturas de honorarios"), kPayablesFeeInvoices, false,
                  {Column("ZEP.CARGA1", "emprempr, emprsuc", "notent", "tiporne = 19"),
                   Column("ZEP.FACTTMP", "emfctmp, scfctmp", "CAST(TRIM(numfacttmp) AS INTEGER)",
                          "tipctetmp = 3 AND ctrlinttmp = 99 AND TipoCoreNE = 19")},
                  {Column("ZEP.FACTTMP1", "", "numfacttmp")});
    // The national ZAVOD folios (head office's vouchers, the income vouchers
    // of branch 20's receipts and the payment vouchers the portal was told),
    // one row per folio given. Branch 20's other vouchers take the branches'
    // folios below.
    const QString branch20Income =
        QStringLiteral("SUCCVE = 20 AND COALESCE(CGCONCEPTO, ' ') LIKE '%-- Recibo de Ingreso --%'");
    out << NumberCounter{
        .name = QStringLiteral("folios ZAVOD nacionales"),
        .table = QStringLiteral("ZOZIDIZER3.FOLIOSCEGAPNACIONAL"),
        .key = QStringLiteral("SucCve, UniCve, CnAyo"),
        .last = QStringLiteral("CnFolio"),
        .numbered = {{QStringLiteral("ZOZIDIZER3.ZAVOD"), QStringLiteral("SUCCVE, UNICVE, CGAYO"),
                      QStringLiteral("CGFOLIO"), QStringLiteral("SUCCVE = 1 OR (") + branch20Income + u')'},
                     Column("ZEP.PROVTEM", "SucCve, UopCve, tprovayo", "tprefolio", "SucCve = 1")},
        // the vouchers' lines; the contra-recibos paid by the Nafin chain's
        // vouchers (the institution's and the discounted ones' summary)
        .copies = {Column("ZOZIDIZER3.CEGAPMOVTOS", "", "CGFOLIO"), Column("ZEP.CONTRAR1", "", "CrZavodFinan"),
                   Column("ZEP.CONTRAR1", "", "CrZavodDescon")}};
    // The branches' ZAVOD folios (expense folios, type 3), one row per folio.
    out << NumberCounter{
        .name = QStringLiteral("folios ZAVOD de las sucursales"),
        .table = QStringLiteral("ZOZIDIZER3.FOLIO"),
        .key = QStringLiteral("SucCve, UniCve, FolioAyo"),
        .last = QStringLiteral("FolioNum"),
        .rows = QStringLiteral("TipoDoc = 3"),
        .numbered = {{QStringLiteral("ZOZIDIZER3.ZAVOD"), QStringLiteral("SUCCVE, UNICVE, CGAYO"),
                      QStringLiteral("CGFOLIO"), QStringLiteral("SUCCVE <> 1 AND NOT (") + branch20Income + u')'}},
        .copies = {Column("ZOZIDIZER3.CEGAPMOVTOS", "", "CGFOLIO")}};
    out << NumberCounter{
        .name = QStringLiteral("consecutivos de documentos en captura"),
        .table = QStringLiteral("ZEP.FACTTMPCONSEC"),
        .key = QStringLiteral("emfctmp, scfctmp, alfctmp, numsertmp, tipdoctmp"),
        .last = QStringLiteral("consecfactmp"),
        .numbered = {Column("ZEP.FACTTMP", "emfctmp, scfctmp, alfctmp, numsertmp, tipdoctmp", "consecfactmp")},
        // the drafts' lines
        .copies = {Column("ZEP.FACTTMP1", "", "numfacttmp")}};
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
