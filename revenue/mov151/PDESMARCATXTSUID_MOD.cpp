/*
 * Collects the keys of the matching remissions in memory, closes the cursor, and only then sends
 * one call per key, so no read is open while the client works. Only calls that leave ErrCode at 0
 * add to the result, which can therefore be lower than the number of remissions found.
 */
#include "revenue/mov151/PDESMARCATXTSUID_MOD.h"

#include "revenue/webcfdi/Web_CFDI_keld151.h"
#include "runtime/core/Currency.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>

namespace PDESMARCATXTSUID_MOD {

int Execute(const QString& folioFiscal)
{
    Web_CFDI_keld151 client;
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnKELD2015, QStringLiteral("P10042"), QStringLiteral("PDESMARCATXTSUID"),
        QStringLiteral("SELECT DocFacturado, DocOrd, CanCve, AlmCve, UniCve, RegCve FROM KELD2015.REMISION_FACTZEP "
                       "WHERE DocFacturado = ? ORDER BY RegCve, UniCve, AlmCve, DocOrd"));
    c.SetFetchSize(10);
    // Text past the 36th character is dropped, so a longer folio matches on its first 36.
    c.SetText(1, folioFiscal.left(36));
    struct Row {
        int order;
        short channel, warehouse, unit, branch;
    };
    QList<Row> rows;
    // The column numbers follow the SELECT and the values follow Row's member order; change them
    // together.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        rows << Row{c.GetLong(2), c.GetShort(3), c.GetShort(4), c.GetShort(5), c.GetShort(6)};
    c.SetClosable();
    int calls = 0;
    for (const Row& r : rows) {
        // A location that stops on errors raises here; one that does not
        // leaves the failure in ErrCode and the run goes on.
        client.execute(qv::Currency::fromInt(r.branch), qv::Currency::fromInt(r.unit),
                       qv::Currency::fromInt(r.warehouse), qv::Currency::fromInt(r.channel),
                       qv::Currency::fromInt(r.order), 0, QStringLiteral(" "));
        if (client.ErrCode() == 0)
            ++calls;
    }
    return calls;
}

} // namespace PDESMARCATXTSUID_MOD
