/*
 * Prints three blocks through one ReportRun: the headings, a row per debt, and the totals with
 * their ageing. The rows come from a cursor sorted by agreed date and contra-recibo, and are
 * gathered in one Pending until a key changes, so a debt is written one step late and the last one
 * after the loop. While reading, the same amounts also run into a grand total and four age buckets
 * for the closing block. The markup is placed piece by piece as report texts, so a block's height
 * has to match the lines it holds.
 */
#include "payables/reports/debt_ageing/RCPFORMATO1130_MOD.h"

#include "common/lookups/BranchUnitNames.h"
#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

using qv::data::Cursor;
using qv::report::HtmlText;
using qv::report::ReportRun;
using namespace Qt::StringLiterals;

namespace RCPFORMATO1130_MOD {

namespace {

// Alignment codes handed on to ReportRun::Text; kWrap is used for the contra-recibo cell alone.
constexpr int kLeft = 256, kRight = 258, kWrap = 16;
const QString kMoney = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kDate = u"dd/mm/yyyy"_s;

QString money(const qv::Currency& v) { return qv_stdfu_mod::FormatNumber(v, kMoney); }

// A text at its left edge, on the line `top` of the block at y.
void at(ReportRun& r, int y, int top, int left, const QString& text, int right = 0, int align = kLeft)
{
    // A `right` of 0 asks for a width worked out from the text, 8 units a character plus 8:
    // "<TABLE>" at left 16 has 7 characters and ends at 16 + 56 + 8 = 80. A text is 16 units high,
    // which fits the 17-unit step between lines.
    r.Text(text, left, y + top, right ? right : left + 8 * int(text.size()) + 8, y + top + 16, align);
}

// The debt being gathered: its amount grows over the rows that share its keys, while the other
// fields hold the values of the latest row. The break test in Execute compares the next row with
// them, so they must survive until that row has been read.
struct Pending {
    QString order;
    qv::Date start;
    std::int32_t supplier = 0;
    QString name;
    qv::Date agreed;
    qv::Currency amount;
    std::int64_t days = 0;
    std::int32_t crecib = 0;
    QString crecibText;
};

} // namespace

QString EndDateText(const qv::Date& cutoff)
{
    // The year is cut to two digits and padded with a zero: 2007 gives 2007 % 100 = 7 and so
    // "31/12/07". An empty cut-off date gives "31/12/00".
    return u"31/12/"_s + QString::number(cutoff.isEmptyDay() ? 0 : cutoff.year() % 100).rightJustified(2, u'0');
}

// The path is opened before anything is read, so a file that cannot be opened costs no query.
// After that the result is the one that closing the run gives.
bool Execute(short branch, short unit, const qv::Date& cutoff, const QString& path, const QString& signatory)
{
    ReportRun run(17);
    if (!run.OpenTextFile(path, 2))
        return false;

    // A branch that has no name in the catalogue leaves its heading cell blank and does not stop
    // the report.
    const QString branchName = qv::lookups::ReadBranchName(branch, qv::lookups::NameSource::Catalog,
                                                           {u"R00322"_s, u"RCPFORMATO1130"_s})
                                   .value_or(QString());
    // Unit 0 opens the range to 1 to 9; another unit, say 4, gives 4 to 4. The query can so use
    // the same two bounds in both cases.
    const short unitFrom = unit == 0 ? 1 : unit, unitTo = unit == 0 ? 9 : unit;
    const QString endDate = EndDateText(cutoff);
    const QString description = u"ADQS. MERCANCIA PARA SU VENTA"_s;
    const qv::Date today = qv::Date::Today().datePart();

    // The height is 22 lines of 17 units, 374; the last line stands at 357. A line added here
    // needs its 17 units in the height too.
    run.Band(374, [&](int y) {
        at(run, y, 0, 8, u"<HTML><HEAD></HEAD><BODY>"_s);
        at(run, y, 0, 232, u"<FONT FACE=\"ARIAL NARROW\", SIZE=\"-7\">"_s);
        at(run, y, 17, 16, u"<TABLE>"_s);
        // One heading row: a label cell, a value cell opened by `cell`, and a title `th` across
        // nine columns. The cells are not closed, as HTML lets the end tags of TD and TH be left
        // out. `vl` and `vr` are the edges of the value, whose alignment is `valign`.
        const auto head = [&](int top, const QString& label, const QString& cell, const QString& value, int vl,
                              int vr, int valign, const QString& th) {
            at(run, y, top, 24, u"<TR>"_s);
            at(run, y, top, 64, u"<TD>"_s);
            at(run, y, top, 104, label);
            at(run, y, top, 208, cell);
            at(run, y, top, vl, value, vr, valign);
            at(run, y, top, 448, u"<TH colspan = 9>"_s);
            at(run, y, top, 592, th, 1303);
            at(run, y, top, 1320, u"</TH>"_s);
            at(run, y, top, 1368, u"</TR>"_s);
        };
        head(34, u"Fecha:"_s, u"<TD>"_s, qvdtfun_mod::FormatDate(cutoff, kDate), 256, 335, kLeft,
             u"VELMORA S.A. DE C.V."_s);
        head(51, u"Periodo:"_s, u"<TD>"_s, qv_stdfu_mod::FormatNumber(int(qvdtfun_mod::Month(cutoff)), u"##;-#"_s),
             256, 271, kRight, u"CONTRATO DE ADQUISICIONES, ARRENDAMIENTOS, OBRAS PUBLICAS Y SERVICIOS CON ATRASO EN PAGOS"_s);
        head(68, u"Ejercicio:"_s, u"<TD>"_s,
             qv_stdfu_mod::FormatNumber(cutoff.isEmptyDay() ? 0 : cutoff.year(), u"###0;-##0"_s), 256, 287, kRight,
             HtmlText(branchName.toUpper()));
        head(85, u"Periocidad:"_s, u"<TD ALIGN=\"right\">"_s, QString(), 376, 0, kLeft, QString());
        at(run, y, 85, 376, u"Mensual"_s);
        head(102, u"Fecha envío:"_s, u"<TD>"_s, qvdtfun_mod::FormatDate(today, kDate), 256, 335, kLeft, QString());
        at(run, y, 119, 24, u"<TR>"_s);
        const QStringList heads{u"Número"_s,   u"Fecha Inicio"_s, u"Fecha Término"_s, u"No."_s,
                                u"Proveedor"_s, u"Descripción"_s, u"Fecha Pactada"_s, u"Original"_s,
                                u"Pagado"_s,   u"Adeudado"_s,     u"Situación"_s,     u"Días"_s,
                                u"Contra Recibos"_s};
        // Thirteen headings from 136 to 136 + 17 * 12 = 340, so the closing tag follows at 357.
        // Their order is that of the cells in `write`, and the two lists must change together.
        for (int i = 0; i < heads.size(); ++i)
            at(run, y, 136 + 17 * i, 56, u"<TH>"_s + heads[i] + u"</TH>"_s);
        at(run, y, 357, 24, u"</TR>"_s);
    });

    Pending row;
    qv::Currency grand, b30, b60, b90, bMore;
    // Writes the pending debt and then clears its amount alone. The other fields need no clearing,
    // because the loop overwrites them with the row that caused the break.
    const auto write = [&] {
        run.Band(255, [&](int y) {
            at(run, y, 0, 8, u"<TR>"_s);
            // Text, right edge and alignment of the cells in heading order. The ninth and
            // eleventh, "Pagado" and "Situación", have no text, and the same amount stands under
            // both "Original" and "Adeudado".
            const QList<std::tuple<QString, int, int>> cells{
                {HtmlText(row.order.toUpper()), 175, kLeft},
                {qvdtfun_mod::FormatDate(row.start, kDate), 175, kLeft},
                {endDate, 175, kLeft},
                {qv_stdfu_mod::FormatNumber(int(row.supplier), u"###0;-##0"_s), 143, kRight},
                {HtmlText(row.name), 455, kLeft},
                {description, 335, kLeft},
                {qvdtfun_mod::FormatDate(row.agreed, kDate), 175, kLeft},
                {money(row.amount), 207, kRight},
                {QString(), 0, kLeft},
                {money(row.amount), 207, kRight},
                {QString(), 0, kLeft},
                {qv_stdfu_mod::FormatNumber(int(row.days), u"###0;-##0"_s), 127, kRight},
                {HtmlText(row.crecibText), 895, kWrap},
            };
            // The thirteen cells take the tops 17 to 221, between the row's opening tag at 0 and
            // its closing tag at 238; with that last line the block is 15 * 17 = 255 high.
            int top = 17;
            for (const auto& [text, right, align] : cells) {
                at(run, y, top, 32, u"<TD>"_s);
                // The cell tags are written even when there is no text, or the later values would
                // slip one column to the left.
                if (!text.isEmpty())
                    at(run, y, top, 96, text, right, align);
                at(run, y, top, 920, u"</TD>"_s);
                top += 17;
            }
            at(run, y, 238, 4, u"</TR>"_s);
        });
        row.amount = {};
    };

    // The statement narrows by branch and unit; dates and contra-recibo numbers are tested in the
    // loop. The sort is part of the logic: it brings the rows of one agreed date and contra-recibo
    // together, and without it one debt would be split over several rows of the page.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"R00323"_s, u"RCPFORMATO1130"_s,
        u"SELECT T1.emprsuc, T1.crecib, T1.fchint, T1.fechcr, T1.pedido, T2.provnom, T1.provnum, T1.conpag, "
        "T1.presef, T1.fchrne, T1.impcen, T1.ivarne, T1.impieps, T1.impisr, T1.imprne "
        "FROM ZEP.CARGA1 T1 INNER JOIN ZEP.PROV T2 ON T2.provcls = T1.provcls AND T2.provnum = T1.provnum "
        "WHERE T1.emprempr = ? AND T1.emprsuc >= ? AND T1.emprsuc <= ? ORDER BY T1.fchint, T1.crecib"_s);
    c.SetFetchSize(10);
    c.SetShort(1, branch);
    c.SetShort(2, unitFrom);
    c.SetShort(3, unitTo);
    const qv::Date d = cutoff.datePart();
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const std::int32_t crecib = c.GetLong(2);
        const qv::Date agreed = qvdtfun_mod::IsoToDate(c.GetDate(3)).datePart();
        const qv::Date paid = qvdtfun_mod::IsoToDate(c.GetDate(4)).datePart();
        // Takes a numbered contra-recibo whose agreed date lies before the cut-off day and that
        // was unpaid at the end of that day. A debt falling due on the cut-off day itself is not
        // overdue yet, and one paid on that day counts as paid.
        if (crecib <= 0 || agreed.isEmptyDay() || !(agreed < d) || !(paid.isEmptyDay() || paid > d))
            continue;
        const QString order = c.GetText(5).trimmed(), name = c.GetText(6).trimmed();
        // A change in date, number, order or supplier name closes the pending debt. The tests for
        // empty fields keep the first row from writing a blank one; they also mean that a row with
        // an order after one without it does not break on the order.
        if ((!row.agreed.isEmptyDay() && row.agreed != agreed) || (row.crecib != 0 && row.crecib != crecib) ||
            (!row.order.isEmpty() && row.order != order) || (!row.name.isEmpty() && row.name != name))
            write();
        // Columns 11 to 15 of the select list, added without any change of sign; a new column must
        // go after them or these numbers move.
        const qv::Currency amount =
            c.GetCurrency(15) + c.GetCurrency(14) + c.GetCurrency(13) + c.GetCurrency(12) + c.GetCurrency(11);
        row.amount += amount;
        grand += amount;
        row.order = order;
        row.supplier = c.GetLong(7);
        row.name = name;
        row.agreed = agreed;
        row.crecib = crecib;
        row.crecibText = QString::number(crecib);
        // The start of the term: the invoice presentation or the delivery note.
        const QString term = c.GetText(8).trimmed();
        // A term other than these two leaves the start date empty.
        row.start = term == u"PF" ? qvdtfun_mod::IsoToDate(c.GetDate(9))
                    : term == u"RM" ? qvdtfun_mod::IsoToDate(c.GetDate(10))
                                    : qv::Date();
        // At least 1, since the agreed date is before the cut-off. With a cut-off of 31/03, 01/03
        // is 30 days and goes to the first bucket, while 28/02 of a common year is 31 days and
        // goes to the second.
        row.days = agreed.daysTo(d);
        (row.days < 31 ? b30 : row.days <= 60 ? b60 : row.days <= 90 ? b90 : bMore) += amount;
    }
    c.SetClosable();
    // The last debt is still pending when the rows run out. If no row was taken, this writes the
    // untouched Pending with a zero amount.
    write();
    // Each amount went into one bucket as well as into `grand`, so this sum and the total of the
    // rows agree.
    const qv::Currency overdue = b30 + b60 + b90 + bMore;

    // Fifteen lines of 21 units here, 315 in all, against the 17 units of the blocks above.
    run.Band(315, [&](int y) {
        at(run, y, 0, 0, u"<TR>"_s);
        // Eight cells are opened and the eighth stays open for the figure that follows, which puts
        // the total under "Original", the eighth heading. Two cells further on, the second figure
        // falls under "Adeudado".
        for (int x : {49, 98, 147, 195, 244, 292, 341, 392})
            at(run, y, 0, x, u"<TD>"_s);
        at(run, y, 0, 448, u"<B>"_s);
        at(run, y, 0, 486, money(grand), 597, kRight);
        at(run, y, 0, 645, u"<TD>"_s);
        at(run, y, 0, 694, u"<TD>"_s);
        at(run, y, 0, 743, u"<B>"_s);
        at(run, y, 0, 781, money(grand), 892, kRight);
        at(run, y, 0, 940, u"<TD>"_s);
        at(run, y, 0, 989, u"<TD>"_s);
        at(run, y, 0, 1038, u"</TR>"_s);
        at(run, y, 21, 0, u"<TR><TD colspan = 11></TR>"_s);
        at(run, y, 42, 0, u"<TR><TD colspan = 11></TR>"_s);
        at(run, y, 63, 0, u"<TR>"_s);
        at(run, y, 63, 49, u"<TD colspan = 11>"_s);
        at(run, y, 63, 230, u"<B>"_s);
        at(run, y, 63, 270, u"Análisis de antiguedad de saldos de proveedores de Bienes y Servicios:"_s);
        // One line of the ageing summary. Its cells span 2 + 1 + 8 = 11 columns, as wide as the
        // lines around it that span 11 in one cell.
        const auto bucket = [&](int top, const QString& label, const qv::Currency& v, bool bold) {
            at(run, y, top, 0, u"<TR>"_s);
            at(run, y, top, 49, u"<TD colspan = 2>"_s);
            if (bold)
                at(run, y, top, 230, u"<B>"_s);
            at(run, y, top, 270, label);
            at(run, y, top, 570, u"<TD>"_s);
            if (bold)
                at(run, y, top, 610, u"<B>"_s);
            at(run, y, top, 680, money(v), 799, kRight);
            at(run, y, top, 870, u"<TD colspan = 8>"_s);
            at(run, y, top, 1050, u"</TR>"_s);
        };
        bucket(84, u"Vencimientos de  1 a 30 días:"_s, b30, false);
        bucket(105, u"Vencimientos de 31 a 60 días:"_s, b60, false);
        bucket(126, u"Vencimientos de 61 a 90 días:"_s, b90, false);
        bucket(147, u"Vencimientos más  de 90 días:"_s, bMore, false);
        bucket(168, u"Total de adeudos vencidos:"_s, overdue, true);
        at(run, y, 189, 0, u"<TR><TD colspan = 11></TR>"_s);
        at(run, y, 210, 0, u"<TR><TD colspan = 11></TR>"_s);
        at(run, y, 231, 0, u"<TR>"_s);
        at(run, y, 231, 49, u"<TD colspan = 11><B>"_s);
        at(run, y, 231, 270, u"Responsable del formato: "_s);
        at(run, y, 231, 520, HtmlText(signatory), 919);
        at(run, y, 231, 1050, u"</TR>"_s);
        at(run, y, 252, 0, u"<TR>"_s);
        at(run, y, 252, 49, u"<TD colspan = 11>"_s);
        at(run, y, 252, 270, u"Carácter del formato:  Definitivo"_s);
        at(run, y, 252, 1050, u"</TR>"_s);
        at(run, y, 273, 0, u"</TABLE>"_s);
        at(run, y, 294, 0, u"</BODY></HTML>"_s);
    });
    return run.End();
}

} // namespace RCPFORMATO1130_MOD
