/*
 * Prints a one-page summary of the last documents of a unit. Execute asks for the output first,
 * then reads the unit's three series and the heading names, and calls readFolios once for each
 * series. Only after all the reads does it draw the page, at fixed positions, and close the
 * output. The results pass through local variables; the open report itself is shared state,
 * reached through QVRView and the drawing functions.
 */
#include "revenue/draftsupport/RULTDOC_MOD.h"

#include "revenue/draftsupport/DraftPreview.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"

#include <QApplication>

using qv::data::Cursor;
using namespace revenue::draftpreview;

namespace RULTDOC_MOD {

namespace {

// Where the first block starts, 16 units below the line that closes the heading at 152.
constexpr int kHeaderEnd = 168;

// The folios stay as text for printing; lastNumber is the number taken from the last one, for the
// sums.
struct Folios {
    QString series, first, last;
    int lastNumber = 0;
};

// The numeric value of a folio: its leading digits.
int leadingNumber(const QString& folio)
{
    // For example "0123A" gives 123, while "A12" and a blank folio give 0. A run of digits too
    // large for an int also gives 0, since toInt returns 0 when it fails.
    const QString t = folio.trimmed();
    int n = 0;
    while (n < t.size() && t.at(n).isDigit())
        ++n;
    return n == 0 ? 0 : t.left(n).toInt();
}

// Each call passes its own cursor name, as the three series are read with the same statement but
// separate cursors.
Folios readFolios(const QString& cursor, short branch, short unit, short warehouse, const QString& series, short tipdoc)
{
    Folios f;
    f.series = series;
    // The first and the last folio of the series in the order of the key:
    // folios are compared as text, so they are the least and the greatest,
    // each read from the key's index without reading the series through.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursor, QStringLiteral("RULTDOC"),
        QStringLiteral("SELECT (SELECT MIN(numfact) FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? "
                       "AND tipdoc = ?), "
                       "(SELECT MAX(numfact) FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? "
                       "AND tipdoc = ?) FROM DUAL"));
    // Both subqueries have the same five conditions, so the values are bound twice: to parameters
    // 1 to 5 and again to 6 to 10.
    for (int first : {0, 5}) {
        c.SetShort(first + 1, branch);
        c.SetShort(first + 2, unit);
        c.SetShort(first + 3, warehouse);
        c.SetText(first + 4, series);
        c.SetShort(first + 5, tipdoc);
    }
    // DUAL yields one row even when the series has no documents; MIN and MAX are then null. A last
    // folio that comes back blank counts as 0.
    if (c.FetchFirst() == 0) {
        f.first = c.GetText(1);
        f.last = c.GetText(2);
    }
    c.SetClosable();
    f.lastNumber = leadingNumber(f.last);
    return f;
}

} // namespace

void Execute(short branch, short unit, short warehouse)
{
    const qv::Date today = qv::Date::Today();
    int pageHeight = 0;
    // If no output is opened, the method ends here, before the wait cursor is set or the database
    // is used.
    if (!OpenOutput(QStringLiteral("Últimos Documentos"), QStringLiteral("Últimos Documentos"), 1, pageHeight))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor takes the wait cursor off on every way out, exceptions included. Qt keeps
    // override cursors on a stack, so each one set needs exactly one restore.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    QVRView& v = QVRView::Instance();
    // A page shorter than 990 units keeps 90 free at the bottom, so 980 gives 890. From 990 up the
    // limit stays at 900, where both branches meet.
    const int limit = pageHeight < 15 * 66 ? pageHeight - 90 : 15 * 60;
    v.PageLines = limit;
    v.LineHeight = 15;
    // Must come before the first cursor below, which works on this connection.
    qvcsgral_MOD::ConnectOnce();

    // The unit's series.
    QString invoiceSeries, creditSeries, chargeSeries;
    {
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("R05642"), QStringLiteral("RULTDOC"),
                                    QStringLiteral("SELECT UopCve, SucCve, UopSerFact, UopSerNoCre, UopSerNoCar "
                                                   "FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve = ? "
                                                   "ORDER BY SucCve, UopCve"));
        c.SetShort(1, branch);
        c.SetShort(2, unit);
        // Without a row for the unit, the three series stay blank and the report is still printed.
        if (c.FetchFirst() == 0) {
            invoiceSeries = c.GetText(3);
            creditSeries = c.GetText(4);
            chargeSeries = c.GetText(5);
        }
        c.SetClosable();
    }
    // The heading: company, and the warehouse or the branch.
    QString company, place, system;
    {
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("R05643"), QStringLiteral("RULTDOC"),
            QStringLiteral("SELECT T1.cralmace, T1.crsucurs, T1.crempres, T2.crnomemp, T1.crnomalm, T3.crnomsuc "
                           "FROM ZEP.CONTROL2 T1 INNER JOIN ZEP.CONTROL T2 ON T2.crempres = T1.crempres "
                           "INNER JOIN ZEP.CONTROL1 T3 ON T3.crempres = T1.crempres AND T3.crsucurs = T1.crsucurs "
                           "WHERE T1.crempres = ? AND T1.crsucurs = ? AND T1.cralmace = ? "
                           "ORDER BY T1.crempres, T1.crsucurs, T1.cralmace"));
        c.SetShort(1, branch);
        c.SetShort(2, unit);
        c.SetShort(3, warehouse);
        // The joins are inner: if the warehouse, company or branch record is missing, no row comes
        // back and company, place and system all print blank.
        if (c.FetchFirst() == 0) {
            company = c.GetText(4);
            // A warehouse number other than 0 shows the warehouse name; 0 shows the branch name.
            place = c.GetShort(1) != 0 ? QStringLiteral("ALMACÉN ") + c.GetText(5)
                                       : QStringLiteral("SUCURSAL ") + c.GetText(6);
            system = QStringLiteral("ZEP");
        }
        c.SetClosable();
    }
    // RTrim removes trailing blanks from the month name, so that a single space stands before the
    // second "de".
    const QString dateText = qv_stdfu_mod::StrNumber(double(today.day()), 2, 0) + QStringLiteral(" de ")
        + qv::RTrim(qv_stdfu_mod::DateName(2, today, QStringLiteral("spa"))) + QStringLiteral(" de ")
        + qv_stdfu_mod::StrNumber(double(today.year()), 4, 0);

    // The last argument is the document type: 1 invoice, 3 credit note, 4 charge note. Each must
    // go with its own series, as both are conditions of the query.
    const Folios inv = readFolios(QStringLiteral("R05644"), branch, unit, warehouse, invoiceSeries, 1);
    const Folios cre = readFolios(QStringLiteral("R05645"), branch, unit, warehouse, creditSeries, 3);
    const Folios car = readFolios(QStringLiteral("R05646"), branch, unit, warehouse, chargeSeries, 4);
    // A sum of the last folio numbers, not a count of records: last folios 120, 15 and 4 give 139,
    // even if some numbers in between are not in the table.
    const int total = inv.lastNumber + cre.lastNumber + car.lastNumber;

    // The report always fits one page: header, block 1, block 2.
    v.QVNewPage();
    Text(company, 14, true, 306, 0, 485, 21, 257);
    Text(QStringLiteral("Pagina :"), 9, true, 675, 2, 722, 16, 256);   // 46.6 units, up to the number
    Text(qv_stdfu_mod::FormatNumber(1, QStringLiteral("#####0;-####0")), 8, false, 722, 3, 757, 16, 258);
    Text(place, 12, true, 265, 30, 504, 48, 257);
    Text(system, 12, true, 229, 56, 548, 74, 257);
    Text(QStringLiteral("NUMEROS DE DOCUMENTOS A LA FECHA:"), 12, true, 221, 88, 554, 106, 256);
    Text(dateText, 12, true, 293, 120, 484, 138, 257);
    Line(2, 152, 770, 152, 2);

    // All of the first block is placed relative to L, so it moves as a whole when kHeaderEnd
    // changes.
    int L = kHeaderEnd;
    Text(QStringLiteral("Factura"), 9, true, 98, L, 140, L + 14, 256);
    Text(QStringLiteral("Nota de Crédito"), 9, true, 358, L, 444, L + 14, 256);
    Text(QStringLiteral("Nota de Cargo"), 9, true, 586, L, 665, L + 14, 256);
    Text(QStringLiteral("T o t a l"), 9, true, 716, L + 14, 755, L + 28, 256);
    Text(QStringLiteral("Serie"), 9, true, 4, L + 20, 33, L + 34, 256);
    Text(inv.series.toUpper(), 9, true, 80, L + 20, 163, L + 34, 257);
    Text(cre.series.toUpper(), 9, true, 355, L + 20, 438, L + 34, 257);
    Text(car.series.toUpper(), 9, true, 585, L + 20, 668, L + 34, 257);
    Text(QStringLiteral("F.Inicial"), 9, true, 34, L + 41, 74, L + 55, 256);
    Text(QStringLiteral("F.Final"), 9, true, 150, L + 40, 183, L + 54, 256);
    Text(QStringLiteral("F.Inicial"), 9, true, 319, L + 40, 359, L + 54, 256);
    Text(QStringLiteral("F.Final"), 9, true, 423, L + 40, 456, L + 54, 256);
    Text(QStringLiteral("F.Inicial"), 9, true, 550, L + 40, 590, L + 54, 256);
    Text(QStringLiteral("F.Final"), 9, true, 659, L + 40, 692, L + 54, 256);
    Text(inv.first.toUpper(), 9, false, 4, L + 64, 91, L + 78, 257);
    Text(inv.last.toUpper(), 9, false, 97, L + 64, 184, L + 78, 257);
    Text(cre.first.toUpper(), 9, false, 275, L + 64, 362, L + 78, 257);
    Text(cre.last.toUpper(), 9, false, 370, L + 64, 457, L + 78, 257);
    Text(car.first.toUpper(), 9, false, 509, L + 65, 596, L + 79, 257);
    Text(car.last.toUpper(), 9, false, 606, L + 64, 693, L + 78, 257);
    const QString number = QStringLiteral("#######0;-######0");
    Text(qv_stdfu_mod::FormatNumber(total, number), 9, false, 709, L + 64, 764, L + 78, 258);

    // Moves from 168 to 264, below the folio row, which ends at L + 79. The second block repeats
    // the last folios as plain numbers, the parts of the total above.
    L += 96;
    Line(104, L + 8, 184, L + 8);
    Line(380, L + 8, 460, L + 8);
    Line(690, L + 8, 770, L + 8);
    Text(QStringLiteral("T o t a l"), 9, true, 16, L + 16, 55, L + 30, 256);
    Text(qv_stdfu_mod::FormatNumber(inv.lastNumber, number), 9, false, 113, L + 16, 168, L + 30, 258);
    Text(qv_stdfu_mod::FormatNumber(cre.lastNumber, number), 9, false, 390, L + 16, 445, L + 30, 258);
    Text(qv_stdfu_mod::FormatNumber(car.lastNumber, number), 9, false, 708, L + 16, 763, L + 30, 258);
    // Closes what OpenOutput opened. The wait cursor is still on here, as restore is destroyed
    // only when the method ends.
    CloseOutput();
}

} // namespace RULTDOC_MOD
