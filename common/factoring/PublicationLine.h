#pragma once
// The twelve-field line of the publication file of negotiable contra-recibos
// that the factoring platform receives, and the file itself.
//
//   PublicationLine l{.supplier = u"4711"_s, .document = BuildDocumentNumber(7, 1, 123, 45), ...};
//   lines << l.Text(PublicationLine::Joined);   // fields joined by "|"
//   WritePublicationFile(path, lines, &error);  // CR LF line ends, ANSI code page
//
// Dates are "dd/mm/yyyy" (the empty date an empty field), amounts have two
// decimals, "." as the decimal point and no thousands separator.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <QStringList>

namespace qv::factoring {

struct PublicationLine {
    enum Style {
        Joined,   // "|" between the fields, nothing after the last
        Closed,   // every field followed by "|"
    };

    QString supplier;        // 1 supplier number, no leading zeros
    QString document;        // 2 document number (DocumentNumber.h)
    QString issued;          // 3 issue date
    QString due;             // 4 due date at the platform
    QString currency = QStringLiteral("1");   // 5
    QString amount;          // 6
    QString kind = QStringLiteral("N");       // 7 document kind
    QString rfc;             // 8 supplier RFC
    QString received;        // 9 reception date
    QString purchase;        // 10 purchase type
    QString chapter;         // 11 budget chapter
    QString term;            // 12 term in days

    QStringList Fields() const;
    QString Text(Style style) const;
};

// "dd/mm/yyyy", "" for the empty date.
QString DateField(const qv::Date& date);
// Two decimals; right-aligned with blanks in `width` characters when width > 0.
QString AmountField(const qv::Currency& amount, int width = 0);

// Writes the lines, each ended by CR LF, in the ANSI code page: beside the
// target first, then renamed over it, so that the file is there complete or
// not at all; once written the desktop may open it. False with the reason
// (naming the file) when it cannot be.
[[nodiscard]] bool WritePublicationFile(const QString& path, const QStringList& lines, QString* error);

// The words of a publication file's run: the file written with its count and
// amounts (or empty), a contra-recibo that could not be marked (none stays
// marked), the marks that could not be committed, each with why
// (qv::data::RefusalCause).
QString PublicationWrittenMessage(int records, const qv::Currency& total, const qv::Currency& largest,
                                  const qv::Currency& smallest);
QString PublicationMarkFailedMessage(const QString& path, qint64 number, const QString& cause);
QString PublicationMarksNotCommittedMessage(const QString& path, const QString& cause);
// Every contra-recibo the file would hold is held by another program (named
// each as the caller names it): no file is written, none is marked.
QString PublicationHeldMessage(const QString& path, const QStringList& held);

} // namespace qv::factoring
