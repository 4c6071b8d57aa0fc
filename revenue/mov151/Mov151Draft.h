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
std::int32_t IepsItem(const qv::Currency& rate);
bool IsIepsItem(std::int32_t item);

// The database server's date "yyyy-mm-dd".
QString ServerDate();

// Whether a remission is in a draft that still exists: the invoiced-remission
// register names it with a draft of ZEP.FACTTMP.
bool InLiveDraft(const Remission& r);

} // namespace revenue::mov151
