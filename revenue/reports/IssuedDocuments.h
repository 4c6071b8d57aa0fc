#pragma once
// The issued documents of a branch and operative unit as the issued-document
// reports read them: the headers of ZEP.FACT of one document type and date
// range, each with the amounts of its lines (ZEP.FACT1) worked out by the one
// amounts implementation (TaxOptions::ForIssuedReport), its status and its
// concept; and the heading names of the reports.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace revenue::reports {

struct IssuedDocument {
    // Key and header.
    short branch = 0, unit = 0, warehouse = 0, clientType = 0, docType = 0;
    QString series, folio;
    qv::Date date;
    QString fiscalFolio;
    std::int32_t client = 0;
    QString clientName;
    qv::Currency discountPercent;
    short retban = 0, factreten = 0, cancelcfd = 0;
    QString cancelfac, seriesX, folioX;

    // Worked out from the lines.
    int lines = 0;
    qv::Currency subtotal, discount, ieps;
    qv::Currency linesVat;     // the lines' VAT, each rounded to cents
    qv::Currency newVat;       // the sum of the lines' impnvoiva
    qv::Currency retention;    // 4 % of the subtotal when retban is 1
    QString conceptText;

    // Active unless cancelfac is "X" or cancelcfd is 1.
    bool active() const;
    // A cancelled document replaced by another (numserx given).
    bool replaced() const;
    QString status() const { return active() ? QStringLiteral("Activo") : QStringLiteral("Canc."); }
};

// Where the documents are read: the module's name and the cursor names of
// the document and line statements.
struct IssuedCursors {
    QString module;      // "RFACEMI"
    QString documents;   // "R05573"
    QString lines;       // "R05575"
};

struct IssuedFilter {
    short branch = 0, unit = 0, docType = 0;
    int warehouse = -1;        // -1: every warehouse
    std::int32_t client = 0;   // 0: every client
    qv::Date from, to;         // both included; the empty date lists nothing
};

// The documents of the filter in order of date and folio, each with its lines
// read. `replacedConcept` builds the concept of a replaced cancelled
// document from its series and folio.
void ReadIssued(const IssuedCursors& cursors, const IssuedFilter& filter,
                const std::function<QString(const IssuedDocument&)>& replacedConcept,
                const std::function<void(IssuedDocument&)>& each);

// "CANC. ->" + series + "-" + folio.
QString ReplacedConcept(const IssuedDocument& d);

struct HeadingNames {
    QString company, place;
};
// Company name of ZEP.CONTROL and the place: the warehouse's name of
// ZEP.CONTROL2 (warehouse not 0) or the unit's of ZEP.CONTROL1. warehouse -1
// takes the last row of any warehouse; empty names when none.
HeadingNames ReadHeadingNames(const QString& cursor, const QString& module, short branch, short unit,
                              int warehouse = -1);

// "FACTURAS EMITIDAS", "RECIBOS EMITIDOS", "NOTAS DE CRÉDITO EMITIDAS",
// "NOTAS DE CARGO EMITIDAS"; empty for another type.
QString TypeTitle(short docType);
// "Del 15 de Noviembre al 31 de Diciembre".
QString PeriodText(const qv::Date& from, const qv::Date& to);
// Spanish month name of a date ("Setiembre" for September); empty for the empty date.
QString MonthName(const qv::Date& date);
// The numeric value of a folio text: its leading number (0 when it does not
// begin with a digit).
long long FolioNumber(const QString& folio);
// The last day of a month.
qv::Date MonthEnd(int year, int month);

} // namespace revenue::reports
