#pragma once
// The key of an issued fiscal document: the seven key columns of ZEP.FACT
// (and of its lines in ZEP.FACT1). An invoice and a charge note of one series
// can both carry folio 00000001 (folios are numbered per document type), so a
// document is found, stamped, stored and spread by its whole key, never by
// its series and folio alone.
//
//     revenue::documents::DocumentKey key{1, 1, 0, "FC", "00000001", 2, 1};
//     Cursor& c = Cursor::Declare(conn, "P09725", "PCFDIV3",
//         QStringLiteral("SELECT ... FROM ZEP.FACT WHERE ") + DocumentKey::Where());
//     key.Bind(c);                   // the seven values from position 1
//     qv::ShowMessage("El documento " + key.Name() + " ...");   // "FC-00000001"

#include <QString>

namespace qv::data {
class Cursor;
}

namespace revenue::documents {

struct DocumentKey {
    short emfc = 0;     // branch
    short scfc = 0;     // operative unit
    short alfc = 0;     // warehouse
    QString numser;     // series (compared without trailing blanks)
    QString numfact;    // folio, eight digits
    short tipcte = 0;   // client type
    short tipdoc = 0;   // document type: 1 invoice, 2 receipt, 3 credit note, 4 charge note

    // Same document: the texts compared without trailing blanks.
    bool operator==(const DocumentKey& other) const;
    bool operator!=(const DocumentKey& other) const { return !(*this == other); }

    // "<series>-<folio>" as the user knows the document.
    QString Name() const;
    // "<series>-<folio> (<type name>)": the name with its document type, for
    // messages where an invoice and a note of one series and folio may meet.
    QString LongName() const;

    // "emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND
    // tipcte = ? AND tipdoc = ?" (with a table alias and a dot before each
    // column when one is given).
    static QString Where(const QString& alias = QString());
    // Binds the seven values, in the order of Where(), from position first.
    void Bind(qv::data::Cursor& cursor, int first = 1) const;
};

// "Factura", "Recibo", "Nota de Crédito", "Nota de Cargo".
QString DocumentTypeName(short tipdoc);

} // namespace revenue::documents
