#pragma once
// The document number that names a published contra-recibo in the files
// exchanged with the factoring platform: the branch in two digits, "0" and
// the operative unit's single digit, the publication folio in four digits,
// "/" and the contra-recibo number without leading zeros. The answers give it
// back, and it is cut by position: characters 1-2 the branch, 4 the unit, 5-8
// the folio, 10 on the number, each part read by its leading number.
//
//   BuildDocumentNumber(7, 1, 123, 45)          // "07010123/45"
//   DocumentKey k = CutDocumentNumber(text);    // k.branch, k.unit, k.folio, k.number

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace qv::factoring {

struct DocumentKey {
    qint64 branch = 0;
    qint64 unit = 0;
    qint64 folio = 0;
    qint64 number = 0;
    // The parts can name a contra-recibo of the single window's table
    // (branch and unit up to 99, number up to 999999).
    bool FitsContraRecibo() const { return branch <= 99 && unit <= 99 && number <= 999999; }
    friend bool operator==(const DocumentKey&, const DocumentKey&) = default;
};

// "" when a part does not fit its place (a branch outside 0..99, a unit
// outside 0..9, a folio outside 0..9999, a number outside 0..999999): such a
// contra-recibo cannot be named in the file.
QString BuildDocumentNumber(int branch, int unit, int folio, qint64 number);
DocumentKey CutDocumentNumber(QStringView text);

// The leading decimal number of a text: blanks anywhere are skipped, an
// optional sign, digits, "." and decimals; reading stops at the first
// character that cannot continue the number; a text without one reads 0.
// The digits come back as written ("-12.50" gives "-12.50"), "" for none.
QString LeadingNumberText(QStringView text);
// Its whole value rounded to the nearest integer (halves away from zero);
// false when it is beyond qint64.
bool LeadingWhole(QStringView text, qint64* value);

} // namespace qv::factoring
