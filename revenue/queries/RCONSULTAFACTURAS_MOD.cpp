#include "revenue/queries/RCONSULTAFACTURAS_MOD.h"

#include "revenue/queries/IssuedDocumentTotal.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/QV_RPRIN_MOD.h"

#include <QApplication>
#include <QTime>

#include <vector>

namespace RCONSULTAFACTURAS_MOD {

namespace {

using qv::data::Cursor;
using revenue::queries::DocumentKey;
using revenue::queries::DocumentTerms;

const QString kObject = QStringLiteral("RCONSULTAFACTURAS");
const QString kAmountPicture = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00");
constexpr int kLineHeight = 18;
constexpr int kBand = 20;

// The state of one run.
struct Run {
    int pageLength = 0;
    int y = 0;
    int pages = 0;
    bool pageOpen = false;
    QString today;
    QString now;
};
Run g_run;

void Attributes(bool bold)
{
    QVRView::Instance().QVAttris(QStringLiteral("Arial"), 9, bold ? 1 : 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255);
}

struct Document {
    DocumentKey key;
    DocumentTerms terms;
    QString rfc, name;
    int client = 0;
    qv::Date date;
};

} // namespace

void PageHeader(int band, bool atEnd)
{
    QVRView& v = QVRView::Instance();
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
    Attributes(false);
    g_run.y = 119;
}

void Execute(short branch, short unit, const qv::Date& date, const qv::Currency& amount, int budgetItem, int client,
             const QString& rfc)
{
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
    if (v.QVSetDocName(QStringLiteral("Consulta Facturas")) == 0) {
        v.QVEndPrinter();
        return;
    }
    g_run.pageLength = QV_RPRIN_MOD::GraphicPageLines(py, kLineHeight);
    v.PageLines = g_run.pageLength;
    v.LineHeight = kLineHeight;
    g_run.y = g_run.pageLength + 3;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;

    qvcsgral_MOD::ConnectOnce();
    // Every filter is a bound value; a flag tells whether it applies.
    Cursor& docs = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("R07432"), kObject,
        QStringLiteral("SELECT tipdoc, tipcte, numfact, numser, alfc, factreten, retban, DesctoFact, rfcfact, nomcliente, "
                       "ncliente, fecfact, scfc, emfc FROM ZEP.FACT "
                       "WHERE emfc = ? AND (? = 0 OR scfc = ?) AND (? = 0 OR fecfact = ?) "
                       "AND (? = 0 OR ncliente = ?) AND (? = 0 OR rfcfact = ?) "
                       "ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc"));
    docs.SetFetchSize(10);
    docs.SetShort(1, branch);
    docs.SetShort(2, unit == 0 ? 0 : 1);
    docs.SetShort(3, unit);
    docs.SetShort(4, date.isEmptyDay() ? 0 : 1);
    docs.SetDate(5, date);
    docs.SetShort(6, client == 0 ? 0 : 1);
    docs.SetLong(7, client);
    docs.SetShort(8, rfcFilter.isEmpty() ? 0 : 1);
    docs.SetText(9, rfcFilter.isEmpty() ? QStringLiteral(" ") : rfcFilter);
    std::vector<Document> documents;
    for (int st = docs.FetchFirst(); st == 0; st = docs.FetchNext()) {
        Document d;
        d.key.tipdoc = docs.GetShort(1);
        d.key.tipcte = docs.GetShort(2);
        d.key.numfact = docs.GetText(3);
        d.key.numser = docs.GetText(4);
        d.key.alfc = docs.GetShort(5);
        d.terms.factreten = docs.GetShort(6);
        d.terms.retban = docs.GetShort(7);
        d.terms.discountPercent = docs.GetCurrency(8);
        d.rfc = docs.GetText(9);
        d.name = docs.GetText(10);
        d.client = docs.GetLong(11);
        d.date = docs.GetDateValue(12);
        d.key.scfc = docs.GetShort(13);
        d.key.emfc = docs.GetShort(14);
        documents.push_back(d);
    }
    docs.SetClosable();

    for (const Document& d : documents) {
        const qv::Currency total =
            revenue::queries::IssuedDocumentTotal(QStringLiteral("R07434"), kObject, d.key, d.terms);
        if (!amount.isZero() && total != amount)
            continue;
        Cursor& lines = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("R07433"), kObject,
            QStringLiteral("SELECT consfac, ppartida FROM ZEP.FACT1 "
                           "WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? "
                           "AND tipdoc = ? AND (? = 0 OR ppartida = ?) "
                           "ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac"));
        lines.SetFetchSize(10);
        lines.SetShort(1, d.key.emfc);
        lines.SetShort(2, d.key.scfc);
        lines.SetShort(3, d.key.alfc);
        lines.SetText(4, d.key.numser);
        lines.SetText(5, d.key.numfact);
        lines.SetShort(6, d.key.tipcte);
        lines.SetShort(7, d.key.tipdoc);
        lines.SetShort(8, budgetItem == 0 ? 0 : 1);
        lines.SetLong(9, budgetItem);
        for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext()) {
            const int item = lines.GetLong(2);
            PageHeader(kBand, false);
            const int y = g_run.y;
            v.QVDrawText(qv_stdfu_mod::FormatNumber(int(d.key.emfc), QStringLiteral("#0;-0")), 20, y, 33, y + 14, 258);
            v.QVDrawText(qv_stdfu_mod::FormatNumber(int(d.key.scfc), QStringLiteral("0")), 114, y, 127, y + 14, 258);
            v.QVDrawText(qvdtfun_mod::FormatDate(d.date, QStringLiteral("dd/mm/yyyy")), 170, y, 231, y + 14, 256);
            v.QVDrawText(qv_stdfu_mod::FormatNumber(d.client, QStringLiteral("#####0;-####0")), 250, y, 291, y + 14, 258);
            v.QVDrawText(d.name.toUpper(), 305, y, 649, y + 16, 0);
            v.QVDrawText(d.rfc.toUpper(), 655, y, 719, y + 14, 256);
            v.QVDrawText(qv_stdfu_mod::FormatNumber(item, QStringLiteral("#####0;-####0")), 750, y, 805, y + 14, 258);
            v.QVDrawText(qv_stdfu_mod::FormatNumber(total, kAmountPicture), 805, y, 944, y + 14, 258);
            g_run.y += kBand;
        }
        lines.SetClosable();
    }
    PageHeader(kBand, true);
    if (g_run.pageOpen)
        v.QVEndPage();
    v.QVEndDocument();
    v.QVEndPrinter();
}

} // namespace RCONSULTAFACTURAS_MOD
