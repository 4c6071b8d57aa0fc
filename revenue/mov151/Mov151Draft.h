#pragma once
// What the movement-151 draft builders share: the draft being built (its key,
// client, options, numbers), the remission being put into it, and the budget
// items the taxes are booked on.
//
//   revenue::mov151::DraftTarget t{.branch = 1, .unit = 1, .series = "FC", .clientType = 2, .client = 20, ...};
//   revenue::mov151::Remission r{.branch = 1, .unit = 1, .warehouse = 300, .order = 4711};
//   PAGREGAFACTURA151CAB_MOD::Execute(t, r);   // the header
//   PAGREGAFACTURA151DET_MOD::Execute(t, r);   // the remission's lines
//
// The builders never commit on their own account: CommitAll inside the run's
// unit of work commits nothing, so a run is written all together or not at all.

#include "runtime/core/Currency.h"

#include <QString>
#include <cstdint>

namespace revenue::mov151 {

struct DraftTarget {
    short branch = 0;        // emfctmp
    short unit = 0;          // scfctmp
    short warehouse = 0;     // alfctmp
    QString series;          // numsertmp
    short clientType = 2;    // tipctetmp
    int client = 0;          // nclientetmp
    QString comment;         // comentfacttmp
    short freight = 0;       // retbantmp, "Factura para Fletes"
    short ironSale = 0;      // factretentmp, "Retension por Venta de Fierro"
    short banpagare = 0;     // banpagaretmp
    qv::Currency discount;   // DesctoTmp, per cent
    QString number;          // numfacttmp (eight digits)
    int consecutive = 0;     // consecfactmp / CgFolioF
    QString distribution;    // ConsecutivoFactTmp / ConsecutivoFact (eight digits)
    QString rfc;             // the client's RFC for the distribution rows
    // The CFDI a substitute draft replaces (blank otherwise).
    QString originUuid;      // FolioFiscalOrigenTmp
    QString relationType;    // TipoRelacionTMP
    QString originFolio;     // numfacttmpx
    QString originSeries;    // numsertmpx
};

// A remission of the commercial system (KELD2015.REMISION_FACTZEP).
struct Remission {
    short branch = 0;        // RegCve
    short unit = 0;          // UniCve
    short warehouse = 0;     // AlmCve
    int order = 0;           // DocOrd
    short channel = 0;       // CanCve
    bool operator==(const Remission& o) const
    {
        return branch == o.branch && unit == o.unit && warehouse == o.warehouse && order == o.order;
    }
};

constexpr std::int32_t VatItem = 7211064;
constexpr std::int32_t DistributionCostItem = 7222001;
constexpr std::int32_t WithholdingItem = 39908045;

// The budget item of the IEPS at a rate (a fraction: 0.08, 0.035); 0 when the
// rate has no item of its own.
[[nodiscard]] std::int32_t IepsItem(const qv::Currency& rate);
[[nodiscard]] bool IsIepsItem(std::int32_t item);

// The IEPS rate of a remission line: the article's percentage over 100 to
// three decimals (3.5 % is 0.035).
qv::Currency IepsRate(const qv::Currency& percent);

// The unit text of a draft line: the grammage, a blank and the unit ("500 GR").
QString UnitText(int grammage, const QString& unit);

// "" when the CFDI charges the line's rates; else the refusal naming the
// article ("el artículo 1002 (GALLETA): ...").
QString RateRefusalOf(std::int32_t article, const QString& description, const qv::Currency& vatRate,
                      const qv::Currency& iepsRate);

// One line of a remission of the commercial system (KELD2015.REMISION_FACTZEP1
// with its header's channel).
struct RemissionLine {
    short warehouse = 0, channel = 0, area = 0;
    int grammage = 0;
    std::int32_t article = 0, pieces = 0, item = 0;
    QString description, unit;
    qv::Currency price, iepsPercent, vatAmount, vatPercent;
};

// The amounts of one draft line on the budget distribution (ZEP.FACT2).
struct LineBooking {
    std::int32_t item = 0;   // PartCve
    short area = 0;          // AlmCnt
    qv::Currency amount, vat, vatRate, ieps, iepsRate;
};

// The cursors a builder books through, under its own names.
struct BookingStatements {
    const char* object;
    const char* find;
    const char* update;
    const char* insert;
};

// Books a line on the draft's distribution (key: the draft, the remission's
// branch and unit, the budget item): its amount on the row of its item, which
// also carries the VAT and IEPS when the draft is issued by another branch
// than the remission's; issued by the remission's own branch, the VAT at 16 %
// on the VAT row (7211064) and the IEPS on the row of its rate's item. The
// rows carry d.rfc, the remission's order, warehouse and channel. Status of
// the first write that failed, or 0.
[[nodiscard]] int BookLine(const DraftTarget& d, const Remission& r, const QString& date, const LineBooking& line,
             const BookingStatements& statements);

// The database server's date "yyyy-mm-dd".
QString ServerDate();

// Whether a remission is in a draft that still exists: the invoiced-remission
// register names it with a draft of ZEP.FACTTMP. 1 when it is, 0 when not,
// else the status of the read that could not tell.
[[nodiscard]] int InLiveDraft(const Remission& r);

} // namespace revenue::mov151
