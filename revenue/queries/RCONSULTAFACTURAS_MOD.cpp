/*
 * Prints the document query as a report: Execute starts the print job, runs DocumentQuery and
 * draws one band per listed line, while PageHeader decides before each band whether a new page is
 * due. Both work on g_run, which holds the vertical position, page count and time stamp, so only
 * one run can be in progress at a time. The order is fixed: printer, document name and page length
 * come before any drawing, and page, document and printer are closed in that order.
 */
#include "revenue/queries/RCONSULTAFACTURAS_MOD.h"

#include "revenue/queries/IssuedDocumentTotal.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/QV_RPRIN_MOD.h"

#include <QApplication>
#include <QTime>

namespace RCONSULTAFACTURAS_MOD {

namespace {

const QString kObject = QStringLiteral("RCONSULTAFACTURAS");
const QString kAmountPicture = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00");
constexpr int kLineHeight = 18;
constexpr int kBand = 20;
// Rows per round trip: a report reads every row it asks for.
constexpr int kFetchSize = 1000;

// The state of one run.
struct Run {
    int pageLength = 0;
    int y = 0;
    int pages = 0;
    bool pageOpen = false;
    QString today;
    QString now;
};
// PageHeader takes no run argument, so it finds the position left by the previous line here.
Run g_run;

void Attributes(bool bold)
{
    QVRView::Instance().QVAttris(QStringLiteral("Arial"), 9, bold ? 1 : 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255);
}

} // namespace

void PageHeader(int band, bool atEnd)
{
    QVRView& v = QVRView::Instance();
    // A band that ends exactly at the page length still fits. With a page length of 1000 and bands
    // of 20, rows start at 119, 139 and so on up to 979, which ends at 999; the next would end at
    // 1019 and opens a new page.
    if (g_run.pageOpen && g_run.pageLength >= g_run.y + band)
        return;
    if (atEnd)
        return;
    v.QVNewPage();
    g_run.pageOpen = true;
    ++g_run.pages;
    g_run.y = 0;
    Attributes(false);
    v.QvDrawLine(5, 90, 964, 90, 1, 0, 0, 0);
    v.QvDrawLine(5, 115, 964, 115, 1, 0, 0, 0);
    v.QVDrawText(g_run.today, 904, 5, 951, 19, 258);
    v.QVDrawText(g_run.now, 840, 22, 927, 36, 258);
    v.QVDrawText(qv_stdfu_mod::FormatNumber(g_run.pages, QStringLiteral("#####0;-####0")), 912, 39, 953, 53, 258);
    Attributes(true);
    v.QVDrawText(QStringLiteral("Fecha:"), 785, 6, 821, 20, 256);
    v.QVDrawText(QStringLiteral("Hora:"), 785, 23, 814, 37, 256);
    v.QVDrawText(QStringLiteral("Página:"), 785, 40, 826, 54, 256);
    v.QVDrawText(QStringLiteral("Sucursal"), 4, 95, 54, 109, 258);
    v.QVDrawText(QStringLiteral("U.Operativa"), 75, 95, 140, 109, 258);
    v.QVDrawText(QStringLiteral("Fecha"), 170, 95, 203, 109, 256);
    v.QVDrawText(QStringLiteral("Cliente"), 250, 95, 288, 109, 256);
    v.QVDrawText(QStringLiteral("R.F.C."), 655, 95, 684, 109, 256);
    v.QVDrawText(QStringLiteral("Partida"), 749, 95, 789, 109, 258);
    v.QVDrawText(QStringLiteral("Importe"), 911, 95, 954, 109, 258);
    v.QVDrawText(QStringLiteral("CONSULTA DE DOCUMENTOS FISCALES"), 310, 40, 531, 54, 256);
    // Back to the plain face, or the rows after a page break would print in bold.
    Attributes(false);
    // Rows start just below the header's lower rule at 115. The header itself is drawn at fixed
    // coordinates.
    g_run.y = 119;
}

void Execute(short branch, short unit, const qv::Date& date, const qv::Currency& amount, int budgetItem, int client,
             const QString& rfc)
{
    // Clears what an earlier run left, so that pages number from 1 again.
    g_run = Run();
    g_run.now = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    g_run.today = qvdtfun_mod::FormatDate(qv::Date::Today(), QStringLiteral("dd/mm/yy"));
    const QString rfcFilter = qv::RTrim(rfc).toUpper();

    QVRView& v = QVRView::Instance();
    v.Output = QStringLiteral("SCR");
    v.SetLang(QStringLiteral("spa"));
    v.QVPrintOnTop();
    std::int32_t px = 96, py = 96;
    // The lines reach 964 units across: the letter page is used lying down,
    // so that the totals and the header's right column are on the page.
    if (v.QVPrintInit(QV_RPRIN_MOD::DestinationCode(v.Output), px, py, QStringLiteral("QVPRN.INI"), QString(), QString(),
                      1, 2, 1, 15840, 12240, 0, 1, 1, 0, 1, 1) == 0)
        return;
    // The printer is already started at this point, so this way out has to end it.
    if (v.QVSetDocName(QStringLiteral("Consulta Facturas")) == 0) {
        v.QVEndPrinter();
        return;
    }
    g_run.pageLength = QV_RPRIN_MOD::GraphicPageLines(py, kLineHeight);
    v.PageLines = g_run.pageLength;
    v.LineHeight = kLineHeight;
    // Starts beyond the page's end, so the first band cannot fit and the header is drawn before
    // the first row.
    g_run.y = g_run.pageLength + 3;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;

    // One statement for the documents and their lines (one per combination of
    // the filters given; every value bound), read in large batches. Each
    // document's total comes from all its lines, before its lines print.
    revenue::queries::DocumentQueryFilters f;
    f.branch = branch;
    f.unit = unit;
    f.everyUnit = unit == 0;
    f.date = date.isEmptyDay() ? QString() : qvdtfun_mod::ToIsoDate(date);
    f.client = client;
    f.rfc = rfcFilter;
    f.budgetItem = budgetItem;
    f.total = amount;
    revenue::queries::DocumentQuery query(QStringLiteral("R07432"), kObject, kFetchSize);
    revenue::queries::QueriedDocument d;
    for (bool more = query.Open(f); more && query.Next(d);) {
        // The amount is compared with the whole document and not with its lines: when 500.00 is
        // asked for, a document totalling 500.00 prints all its listed lines, and one with a
        // 500.00 line but another total prints none.
        if (!amount.isZero() && d.total != amount)
            continue;
        const QString dateText =
            qvdtfun_mod::FormatDate(qvdtfun_mod::IsoToDate(d.date.left(10)), QStringLiteral("dd/mm/yyyy"));
        // These texts are the same for every line of the document, so they are formatted once.
        const QString clientText = qv_stdfu_mod::FormatNumber(d.client, QStringLiteral("#####0;-####0"));
        const QString totalText = qv_stdfu_mod::FormatNumber(d.total, kAmountPicture);
        const QString name = d.name.toUpper(), rfcText = d.rfc.toUpper();
        for (const revenue::queries::QueriedDocument::Line& l : d.lines) {
            // A line left out here still counts in the total printed beside the others.
            if (!query.Listed(l))
                continue;
            // Must come before the position is read, because a new page sets it back to 119.
            PageHeader(kBand, false);
            const int y = g_run.y;
            v.QVDrawText(qv_stdfu_mod::FormatNumber(int(d.key.emfc), QStringLiteral("#0;-0")), 20, y, 33, y + 14, 258);
            v.QVDrawText(qv_stdfu_mod::FormatNumber(int(d.key.scfc), QStringLiteral("0")), 114, y, 127, y + 14, 258);
            v.QVDrawText(dateText, 170, y, 231, y + 14, 256);
            v.QVDrawText(clientText, 250, y, 291, y + 14, 258);
            v.QVDrawText(name, 305, y, 649, y + 16, 0);
            v.QVDrawText(rfcText, 655, y, 719, y + 14, 256);
            v.QVDrawText(qv_stdfu_mod::FormatNumber(l.budgetItem, QStringLiteral("#####0;-####0")), 750, y, 805, y + 14,
                         258);
            v.QVDrawText(totalText, 805, y, 944, y + 14, 258);
            g_run.y += kBand;
        }
    }
    // With atEnd no page is ever opened. A query without rows therefore leaves pageOpen false, and
    // only the document and the printer are closed.
    PageHeader(kBand, true);
    if (g_run.pageOpen)
        v.QVEndPage();
    v.QVEndDocument();
    v.QVEndPrinter();
}

} // namespace RCONSULTAFACTURAS_MOD
