/*
 * Gives the single window's imports a common report layout and a way to show what the table holds
 * for a key that a line failed to match. The two functions are tied by position: the fifteen cells
 * ListServiceRows writes for a row fall under the fifteen columns ServiceReport declares, so a
 * column added, dropped or moved in one must change in the other.
 */
#include "payables/nafin/ServiceAnswers.h"

#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "common/factoring/PublicationLine.h"

using qv::data::Cursor;

namespace payables::nafin {

qv::factoring::ImportReportDecl ServiceReport(const QString& docName, const QString& title)
{
    using C = qv::factoring::ImportColumn;
    // The two numbers after each heading run left to right within the width of 801, so widening
    // one column means shifting those after it.
    return {.docName = docName,
            .title = title,
            .width = 801,
            .summaryHeight = 98,
            .errorHeight = 201,
            .columns = {C{QStringLiteral("SUC."), 52, 74}, C{QStringLiteral("U.O."), 83, 102},
                        C{QStringLiteral("PROV."), 113, 141}, C{QStringLiteral("PERIODO"), 147, 189},
                        C{QStringLiteral("CRS"), 204, 223}, C{QStringLiteral("IMPORTE"), 241, 282},
                        C{QStringLiteral("FOLIO"), 309, 337}, C{QStringLiteral("EMISION"), 346, 385, 257},
                        C{QStringLiteral("VEN-PROV"), 391, 438, 257}, C{QStringLiteral("PAGO"), 450, 476, 257},
                        C{QStringLiteral("PUBLICACÓN"), 488, 551, 257}, C{QStringLiteral("VEN-BANCO"), 559, 615, 257},
                        C{QStringLiteral("DESCONTADO"), 623, 688, 257},
                        C{QStringLiteral("PAGO-BANCO"), 699, 763, 257}, C{QStringLiteral("E"), 776, 781, 257}}};
}

void ListServiceRows(qv::factoring::ImportReport& report, const QString& object, const QString& cursor,
                     const qv::factoring::DocumentKey& key, const QString& rfc, qint64 provider, int* listed)
{
    using qv::factoring::DateField;
    // A key out of these ranges lists nothing: number 1000000 returns here, before the casts to
    // short and qint32 below could cut a large value.
    if (key.branch > 99 || key.unit > 99 || key.number > 999999 || rfc.isEmpty())
        return;
    // Searches by key and RFC alone, without dates, amount or status, so a contra-recibo that
    // missed on one of those still shows up with its real values.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursor, object,
        QStringLiteral("SELECT SucCve, UopCve, CrNumCore, CrImpNetoFact, CrFecha, Crvencimiento, CrFecheQ, "
                       "Crpublicado, Crdescontado, CrStatus FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND "
                       "TRIM(Crprovrfc) = ? AND CrNumCore = ? ORDER BY SucCve, UopCve"));
    c.SetFetchSize(10);
    c.SetShort(1, short(key.branch)).SetShort(2, short(key.unit)).SetText(3, rfc).SetLong(4, qint32(key.number));
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        // The empty cells hold the place of PERIODO, FOLIO, VEN-BANCO and PAGO-BANCO, which this
        // query does not fill; without them the later values would slide under the wrong headings.
        // The provider is the caller's, as the query does not read one.
        report.Line(20,
                    {qv_stdfu_mod::FormatNumber(c.GetShort(1), QStringLiteral("#0;-0")),
                     qv_stdfu_mod::FormatNumber(c.GetShort(2), QStringLiteral("#0;-0")),
                     qv_stdfu_mod::FormatNumber(provider, QStringLiteral("###0;-##0")), QString(),
                     qv_stdfu_mod::FormatNumber(c.GetLong(3), QStringLiteral("#####0;-####0")),
                     qv_stdfu_mod::FormatNumber(c.GetCurrency(4), QStringLiteral("###,###,##0.00;-##,###,##0.00")),
                     QString(), DateField(c.GetDateValue(5)), DateField(c.GetDateValue(6)),
                     DateField(c.GetDateValue(7)), DateField(c.GetDateValue(8)), QString(),
                     DateField(c.GetDateValue(9)), QString(), c.GetText(10)},
                    qv_stdfu_mod::FormatNumber(++*listed, QStringLiteral("#####0;-####0")));
    }
    c.SetClosable();
}

} // namespace payables::nafin
