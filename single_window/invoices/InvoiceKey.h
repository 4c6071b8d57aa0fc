#pragma once
// The key of a supplier document of the single window (ZEP.FFACTURAS1) and
// of its IEPS rows: branch, unit, supplier RFC, document number and type.

#include <QString>

namespace qv::data {
class Cursor;
}

namespace single_window {

struct InvoiceKey {
    short branch = 0;
    short unit = 0;
    QString rfc;
    QString number;
    short type = 0;
};

// Binds the key from position `first` on, in the order branch, unit, RFC,
// number, type (texts without trailing blanks).
void BindInvoiceKey(qv::data::Cursor& c, const InvoiceKey& key, int first = 1);

} // namespace single_window
