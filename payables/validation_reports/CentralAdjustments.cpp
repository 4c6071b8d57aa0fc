/*
 * Reads adjustment lines with one joined statement and passes them to a callback, complete with
 * the contra-recibos that carry them. ForEachAdjustment folds neighbouring rows with the same key
 * into one AdjustmentLine. It holds one line at a time and delivers it when the next key arrives
 * or the data ends, so the callback's reference is good only during the call.
 */
#include "payables/validation_reports/CentralAdjustments.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <optional>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace payables::payments {

void ForEachAdjustment(const AdjustmentsRequest& r, const QString& cursor, const QString& object,
                       const std::function<void(const AdjustmentLine&)>& each)
{
    // One statement: the unit, the concept and the carrying contra-recibos
    // (with their supplier and issuing unit) joined to every line, a line
    // repeated for each contra-recibo that carries it.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursor, object,
        u"SELECT T1.ajuanio, T1.ajufolio, T1.ajunumasg, T1.ajunum, T2.ajucore, T1.ajupartida, T1.ajuimpbru, "
        "T1.ajuimpiva, T5.UopRazon, T6.condescripcion, T3.corenume, T3.provnum, T4.provnom, T3.corefeve, "
        "T3.corefpago, T3.corecegappaga, T7.UopRazon "
        "FROM ZEP.AJUSTE1 T1 INNER JOIN ZEP.AJUSTE T2 ON T2.ajuanio = T1.ajuanio AND T2.ajufolio = T1.ajufolio "
        "LEFT JOIN ZEP.BCUOPERATIVAS T5 ON T5.SucCve = T1.SucCve AND T5.UopCve = T1.UopCve "
        "LEFT JOIN ZEP.CPCONCEPTOS T6 ON T6.conceptoid = 1 AND T6.connumero = T1.ajuconcepto "
        "LEFT JOIN (ZEP.CORE1 T3 INNER JOIN ZEP.PROV T4 ON T4.provcls = T3.provcls AND T4.provnum = T3.provnum) "
        "ON T3.corenume = T2.ajucore AND T3.coreajufolio = T1.ajufolio "
        "LEFT JOIN ZEP.BCUOPERATIVAS T7 ON T7.SucCve = T3.emprempr AND T7.UopCve = T3.emprsuc "
        "WHERE T1.ajufecha >= ? AND T1.ajufecha < ? AND T1.SucCve >= ? AND T1.SucCve <= ? "
        "AND T1.UopCve >= ? AND T1.UopCve <= ? AND T1.ajuconcepto >= ? AND T1.ajuconcepto <= ? "
        "ORDER BY T1.ajuanio, T1.ajufolio, T1.ajunumasg, T1.ajunum, T3.anio, T3.emprempr, T3.emprsuc, "
        "T3.provcls, T3.provnum, T3.periodo"_s);
    c.SetFetchSize(10);
    c.SetDate(1, r.Fein.datePart());
    // The end day is included whole by testing below the next day: an end of 5 March binds 6
    // March.
    c.SetDate(2, r.Fefi.datePart().addDays(1));
    c.SetShort(3, r.SucIni);
    c.SetShort(4, r.SucFin);
    c.SetShort(5, r.UopIni);
    c.SetShort(6, r.UopFin);
    c.SetShort(7, r.ConIni);
    c.SetShort(8, r.ConFin);

    std::optional<AdjustmentLine> line;
    // Holds the first four columns of the ORDER BY, so rows of one line arrive next to each other.
    // Changing the sort without this key would split a line into several.
    struct Key {
        short year, group;
        std::int32_t folio, number;
        bool operator==(const Key&) const = default;
    } key{}, previous{};
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        key = {c.GetShort(1), c.GetShort(3), c.GetLong(2), c.GetLong(4)};
        // The empty optional marks the first row, so the zeros in previous are not compared with
        // real data.
        if (!line || !(key == previous)) {
            if (line)
                each(*line);
            line = AdjustmentLine{.folio = c.GetLong(2),
                                  .contraRecibo = c.GetLong(5),
                                  .item = c.GetLong(6),
                                  .amount = c.GetCurrency(7),
                                  .vat = c.GetCurrency(8),
                                  .unitName = c.GetText(9),
                                  .conceptName = c.GetText(10)};
            previous = key;
        }
        // A null contra-recibo number means that no one carries the line. The supplier is joined
        // inside the same outer join, so a contra-recibo without a supplier row also arrives as
        // null and is left out.
        bool none = false;
        c.GetLong(11, &none);
        if (!none)
            line->carriers.append({.provnum = c.GetLong(12),
                                   .provider = c.GetText(13),
                                   .due = c.GetDateValue(14),
                                   .paid = c.GetDateValue(15),
                                   .issuingUnit = c.GetText(17).trimmed(),
                                   .zavod = c.GetLong(16)});
    }
    c.SetClosable();
    // No further key follows the last line, so it is delivered here; without rows there is nothing
    // to deliver.
    if (line)
        each(*line);
}

} // namespace payables::payments
