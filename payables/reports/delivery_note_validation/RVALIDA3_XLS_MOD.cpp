/*
 * Writes the delivery-note lines of modes 21, 22 and 23 as HTML text and returns the file's path,
 * or an empty string when none was written. Execute gets the path and gives it to a
 * SpreadsheetRun, whose Run writes the headings and then has each line read passed to line().
 * There the keys of the previous line decide whether the open group is totalled before the new
 * line is printed and added to the group and general sums. This works only while lines arrive
 * sorted by the group keys. The last group and the general total are written once reading has
 * ended.
 */
#include "payables/reports/delivery_note_validation/RVALIDA3_XLS_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "payables/reports/delivery_note_validation/ReportPictures.h"
#include "runtime/report/ReportFrame.h"

#include <QStringList>

using qv::Currency;
using qv::data::Cursor;
using namespace qv::report;
using payables::reports::DeliveryNoteFilter;
using payables::reports::DeliveryNoteLine;
using payables::reports::LineOrder;

using namespace payables::reports::pictures;

namespace {

const QString kTable = QStringLiteral("<TABLE border = 1>");
const QString kFont = QStringLiteral("<FONT FACE=\"ARIAL NARROW\" SIZE=\"-7\">");
const QString kTd = QStringLiteral("<TD>");
// Height given to each string of a band: a band of three strings is 51 high and its strings start
// at 0, 17 and 34.
constexpr int kLine = 17;

struct Sums {
    Currency amount, vat, ieps, net;
    int count = 0;
};

// Keeps its defaults when no cheque is looked up or found; detail() prints the three cells all the
// same, so a row always has its 22 columns.
struct Cheque {
    QString account;
    Currency number, amount;
};

QString money(const Currency& v) { return qv_stdfu_mod::FormatNumber(v, kP1); }

// Serves one run: general_ and the previous keys are not reset for a second one. The filter is
// held by reference and must outlive the object.
class SpreadsheetRun {
public:
    explicit SpreadsheetRun(const DeliveryNoteFilter& f) : f_(f), run_(kLine) {}

    bool Run(const QString& path)
    {
        if (!run_.OpenTextFile(path))
            return false;
        QStringList head{QStringLiteral("<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                                        "charset=windows-1252\"></HEAD><BODY>"),
                         QStringLiteral("<FONT FACE=\"ARIAL NARROW\", SIZE=\"-7\">")};
        // Upper-casing comes before HtmlText because entity names are case-sensitive, and capitals
        // applied afterwards could spoil an escape.
        for (const QString& t : {f_.titestatus, f_.titmerc, f_.titpago, f_.titfecha, f_.titlinea})
            head << QStringLiteral("<DIV ALIGN=CENTER><B>") + HtmlText(t.toUpper()) + QStringLiteral("</DIV>");
        head << QStringLiteral("<DIV ALIGN=CENTER><B>") + qvdtfun_mod::FormatDate(f_.fein, kDay) +
                    QStringLiteral(" AL ") + qvdtfun_mod::FormatDate(f_.fefi, kDay) + QStringLiteral("</DIV>");
        head << kTable << QStringLiteral("<TR ALIGN=\"CENTER\" >");
        // These 22 captions follow the order of the cells in detail(). The first 15 lie under the
        // colspan of a total row, so a column added before IMPORTE changes that number too.
        for (const char* c : {"No.", "PROVEEDOR", "UNIDAD", "CLAVE", "ALMACÉN", "N/ENTRADA", "FACTURA",
                              "ORDEN SUMINISTRO", "PEDIDO", "No.", "DESCRIPCION", "CONTRA RECIBO", "FECHA RECEPCIÓN",
                              "FECHA VENCIMIENTO", "FECHA PAGO", "IMPORTE", "I V A", "IEPS", "NETO", "CUENTA BANCO",
                              "CHEQUE", "IMPORTE CHEQUE"})
            head << kTd + QStringLiteral("<B>") + QString::fromUtf8(c);
        head << QStringLiteral("</TR>") << QStringLiteral("</TABLE>");
        band(head);
        if (f_.id >= 21 && f_.id <= 23) {
            // The read order has to match the keys compared in line(); otherwise a supplier or
            // warehouse could come back later and be totalled in pieces.
            const LineOrder order = f_.id == 21 ? LineOrder::Supplier
                                    : f_.id == 22 ? LineOrder::Branch
                                                  : LineOrder::BranchWarehouse;
            const QString cursor = f_.id == 21 ? QStringLiteral("R01612")
                                   : f_.id == 22 ? QStringLiteral("R01613")
                                                 : QStringLiteral("R01614");
            payables::reports::ReadDeliveryNoteLines(f_, order, QStringLiteral("RVALIDA3_XLS"), cursor,
                                                     [this](const DeliveryNoteLine& l) { line(l); });
            // No later line closes the last group, so it is totalled here. When no line was read,
            // this still writes a row, with count 0 and no name.
            total(QStringLiteral(" REGISTROS DE ") + groupName_, group_);
        }
        total(QStringLiteral(" REGISTROS DEL SISTEMA"), general_);
        band({QStringLiteral("</BODY></HTML>")});
        return run_.End();
    }

private:
    void band(const QStringList& lines)
    {
        run_.Band(int(lines.size()) * kLine, [&](int y) {
            for (int i = 0; i < lines.size(); ++i)
                run_.Text(lines[i], 0, y + i * kLine, 8000, y + (i + 1) * kLine);
        });
    }

    void line(const DeliveryNoteLine& l)
    {
        ++general_.count;
        // A group ends with any of its keys: the supplier (21), the branch
        // and unit (22), the warehouse with its branch and unit (23).
        bool ends = false;
        QString name;
        if (f_.id == 21) {
            // A zero key, or an empty warehouse below, means that no line has come yet, so the
            // first line closes nothing.
            ends = prevSupplier_ != 0 && l.supplier != prevSupplier_;
            name = l.supplierName;
        } else {
            ends = (prevBranch_ != 0 && l.branch != prevBranch_) || (prevUnit_ != 0 && l.unit != prevUnit_);
            if (f_.id == 23)
                ends = ends || (!prevWarehouse_.isEmpty() && l.warehouse.trimmed() != prevWarehouse_);
            name = f_.id == 22 ? l.unitName.toUpper() : l.warehouseName.toUpper();
        }
        // The total has to be written before the keys and the name below are replaced: group_ and
        // groupName_ still belong to the group that has ended.
        if (ends) {
            total(QStringLiteral(" REGISTROS DE ") + groupName_, group_);
            group_ = {};
        }
        prevSupplier_ = l.supplier;
        prevBranch_ = l.branch;
        prevUnit_ = l.unit;
        // Trimmed as in the comparison above, so that padding alone does not close a group.
        prevWarehouse_ = l.warehouse.trimmed();
        groupName_ = name;
        ++group_.count;
        // The cheque query runs once for each line of mode 21; the other modes print an empty
        // Cheque.
        detail(l, f_.id == 21 ? cheque(l) : Cheque{});
        for (Sums* s : {&group_, &general_}) {
            s->amount += l.amount;
            s->vat += l.vat;
            s->ieps += l.ieps;
            s->net += l.net();
        }
    }

    // The cheque of the line's contra-recibo: the last row by year and week.
    Cheque cheque(const DeliveryNoteLine& l)
    {
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("R01615"), QStringLiteral("RVALIDA3_XLS"),
            QStringLiteral("SELECT coreimche, corenuche, corenucta FROM ZEP.CORE1 WHERE emprempr = ? AND "
                           "emprsuc = ? AND provcls = 1 AND provnum = ? AND corenume = ? ORDER BY anio, emprempr, "
                           "emprsuc, provcls, provnum, periodo, corenume"));
        c.SetFetchSize(10);
        c.SetShort(1, l.branch).SetShort(2, l.unit).SetLong(3, l.supplier).SetLong(4, l.crecib);
        Cheque q;
        // Each row overwrites the one before, so the last in the ORDER BY stays: of rows for 2024
        // and 2025, the one for 2025. The column numbers follow the SELECT, amount first and
        // account third.
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            q.amount = c.GetCurrency(1);
            q.number = c.GetCurrency(2);
            q.account = c.GetText(3);
        }
        c.SetClosable();
        return q;
    }

    // Writes a line as a table of its own: 2 opening strings, 22 cells and 2 closing strings make
    // 26, a band 442 high.
    void detail(const DeliveryNoteLine& l, const Cheque& q)
    {
        const auto num = [](int v, const char* p) { return qv_stdfu_mod::FormatNumber(v, QString::fromLatin1(p)); };
        QStringList cells{kTable + kFont, QStringLiteral("<TR>")};
        for (const QString& v :
             {num(l.supplier, "###0;-##0"), HtmlText(l.supplierName), HtmlText(l.unitName.toUpper()),
              HtmlText(l.warehouse.toUpper()), HtmlText(l.warehouseName.toUpper()), num(l.note, "#####0;-####0"),
              HtmlText(l.invoice.toUpper()), num(l.supplyOrder, "#####0;-####0"), HtmlText(l.order.toUpper()),
              num(l.tiporne, "#0;-0"), HtmlText(payables::reports::DocumentTypeText(l.tiporne, false)),
              num(l.crecib, "#####0;-####0"), qvdtfun_mod::FormatDate(l.delivered, kDay),
              qvdtfun_mod::FormatDate(l.due, kDay), qvdtfun_mod::FormatDate(l.paid, kDay), money(l.amount),
              money(l.vat), qv_stdfu_mod::FormatNumber(l.ieps, kP2), money(l.net()), HtmlText(q.account),
              qv_stdfu_mod::FormatNumber(q.number, QStringLiteral("#########0;-########0")), money(q.amount)})
            cells << kTd + v;
        cells << QStringLiteral("</TR>") << QStringLiteral("</TABLE>");
        band(cells);
    }

    // The caption begins with a space because it directly follows the count. Group names arrive
    // unescaped and are escaped here, once. The row fills 22 columns: 15 spanned, 4 sums and 3
    // blanks under the cheque headings.
    void total(const QString& caption, const Sums& s)
    {
        band({kTable + kFont, QStringLiteral("<TR>"),
              QStringLiteral("<TD colspan = 15>TOTAL ") + qv_stdfu_mod::FormatNumber(s.count, kN6) +
                  HtmlText(caption),
              kTd + money(s.amount), kTd + money(s.vat), kTd + money(s.ieps), kTd + money(s.net), kTd, kTd, kTd,
              QStringLiteral("</TR>"), QStringLiteral("</TABLE>")});
    }

    const DeliveryNoteFilter& f_;
    ReportRun run_;
    Sums general_, group_;
    std::int32_t prevSupplier_ = 0;
    short prevBranch_ = 0, prevUnit_ = 0;
    QString prevWarehouse_, groupName_;
};

} // namespace

namespace RVALIDA3_XLS_MOD {
QString Execute(const DeliveryNoteFilter& filter, const QString& fileName)
{
    const QString path = PrepareOutputFile(fileName);
    if (path.isEmpty())
        return {};
    // The path goes back only if the file opened and End reported success.
    return SpreadsheetRun(filter).Run(path) ? path : QString();
}
} // namespace RVALIDA3_XLS_MOD
