/*
 * Looks up which supplier document carries a given fiscal UUID, and compares document keys so a
 * caller can tell its own document from another.
 */
#include "single_window/invoices/CfdiHolder.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace single_window {

std::optional<InvoiceKey> CfdiHolder(const QString& uuid)
{
    // The column side of the WHERE is trimmed and put in capitals, so the bound value must be too,
    // or a lower-case UUID would find nothing.
    const QString key = qv::Trim(uuid).toUpper();
    if (key.isEmpty())
        return std::nullopt;
    qvcsgral_MOD::ConnectOnce();
    // The statement's expression is the unique index's, which serves it.
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("VUCFDI01"), QStringLiteral("CFDIHOLDER"),
        QStringLiteral("SELECT SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc FROM ZEP.FFACTURAS1 "
                       "WHERE UPPER(RTRIM(LTRIM(FFolioFiscal))) = ?"));
    c.SetText(1, key);
    std::optional<InvoiceKey> holder;
    // One fetch is enough because the index is unique; any nonzero status leaves the holder empty.
    if (c.FetchFirst() == 0)
        holder = InvoiceKey{c.GetShort(1), c.GetShort(2), qv::Trim(c.GetText(3)), qv::Trim(c.GetText(4)),
                            c.GetShort(5)};
    c.SetClosable();
    return holder;
}

// Blanks around the texts are ignored but letter case counts: " A1" equals "A1", while "a1" does
// not.
bool SameInvoice(const InvoiceKey& a, const InvoiceKey& b)
{
    return a.branch == b.branch && a.unit == b.unit && qv::Trim(a.rfc) == qv::Trim(b.rfc)
        && qv::Trim(a.number) == qv::Trim(b.number) && a.type == b.type;
}

} // namespace single_window
