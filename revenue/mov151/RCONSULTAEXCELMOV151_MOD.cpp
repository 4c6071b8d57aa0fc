/*
 * Draws an HTML page as text on a character grid: a heading band with the titles and column names,
 * then one band for each remission line. Each remission given is first looked up again under the
 * period and unit filter, and its lines are read only if it is still found. Run carries the
 * vertical position and the page state between bands, and Band must be called before drawing one,
 * as it decides whether a new page is needed. A report without matching remissions still yields a
 * file with the heading.
 */
#include "revenue/mov151/RCONSULTAEXCELMOV151_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"
#include "runtime/ui/ShellAccess.h"

namespace RCONSULTAEXCELMOV151_MOD {

using qv::data::Cursor;

namespace {

const QString Object = QStringLiteral("RCONSULTAEXCELMOV151");
const QString Cell = QStringLiteral("<TD colspan=1 ALIGN=\"center\"><font face=\"Arial\" size=1>");
const QString Left = QStringLiteral("<TD colspan=1 ALIGN=\"left\"><font face=\"Arial\" size=1>");
const QString Right = QStringLiteral("<TD colspan=1 ALIGN=\"right\"><font face=\"Arial\" size=1>");
const QString Th = QStringLiteral("<TH><font face=\"Arial\" size=2>");

// Positions and lengths are in the units of the drawing calls, where one text row takes 17.
struct Run {
    int pageLength = 0;
    int y = 0;
    bool pageOpen = false;
};

void Font()
{
    QVRView::Instance().QVAttris(QStringLiteral("Courier New"), 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Makes room for a block that must stay on one page; the caller draws at r.y and then adds the
// height itself. With a page of 1020, the heading ends at 323 and three line bands reach 884; a
// fourth would need 1071, so it starts a new page. Later pages hold five bands, 935 in all.
void Band(Run& r, int height)
{
    if (r.pageOpen && r.y + height <= r.pageLength)
        return;
    QVRView::Instance().QVNewPage();
    r.pageOpen = true;
    r.y = 0;
    Font();
}

// "5 DE ENERO ": the month's name keeps the blank that follows it, so the
// period reads "DEL 5 DE ENERO  AL 20 DE FEBRERO ".
QString MonthDay(const qv::Date& d)
{
    // The year is not printed, so a period that crosses a year end shows only its days and months.
    return QString::number(d.day()) + QStringLiteral(" DE ")
           + qv_stdfu_mod::DateName(2, d, QStringLiteral("spa")).toUpper() + u' ';
}

} // namespace

bool Execute(const QString& fileName, short /*branch*/, short /*unit*/, const qv::Date& from, const qv::Date& to,
             short /*toChannel*/, short firstBranch, short firstUnit, const QString& unitsText,
             const QList<revenue::mov151::Remission>& items)
{
    QVRView& v = QVRView::Instance();
    Font();
    v.Output = QStringLiteral("FIL");
    v.SetLang(QStringLiteral("spa"));
    v.QVPrintOnTop();
    std::int32_t px = 96, py = 96;
    // A result of 0 means the output did not open; the printer is still ended before leaving.
    if (v.QVPrintTextInit(2, px, py, QStringLiteral("QVPRN.INI"), QString(), QString(), 1, 15840, 12240, 8, 17, 66)
        == 0) {
        v.QVEndPrinter();
        return false;
    }
    // The format is not tried when the name was refused, and either failure ends the run before
    // anything is drawn.
    if (v.QVSetDocName(fileName) == 0 || v.QVSetDocFormat(2) == 0) {
        v.QVEndPrinter();
        return false;
    }
    Run r;
    // The page is capped at 60 rows: 66 or more in py gives 60 * 17 = 1020, while 40 gives 34 * 17
    // = 578.
    r.pageLength = py >= 66 ? 60 * 17 : (py - 6) * 17;
    v.PageLines = r.pageLength;
    v.LineHeight = 17;

    qvcsgral_MOD::ConnectOnce();
    // Heading names: the company and the branch.
    QString company, place;
    Cursor& h = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("R09332"), Object,
                                QStringLiteral("SELECT T1.cralmace, T1.crsucurs, T1.crempres, T2.crnomemp, T1.crnomalm, "
                                               "T3.crnomsuc FROM ((ZEP.CONTROL2 T1 INNER JOIN ZEP.CONTROL T2 ON "
                                               "T2.crempres = T1.crempres) INNER JOIN ZEP.CONTROL1 T3 ON T3.crempres = "
                                               "T1.crempres AND T3.crsucurs = T1.crsucurs) WHERE T1.crempres = ? and "
                                               "T1.crsucurs = ? and T1.cralmace = ? ORDER BY T1.crempres, T1.crsucurs, "
                                               "T1.cralmace"));
    // Warehouse 0 is asked for, so the row found has cralmace 0 and the place is the branch name
    // in column 6. Without a row both names stay empty and the report goes on.
    h.SetShort(1, 1).SetShort(2, firstBranch).SetShort(3, 0);
    if (h.FetchFirst() == 0) {
        company = qv::RTrim(h.GetText(4));
        place = qv::RTrim(h.GetShort(1) != 0 ? h.GetText(5) : h.GetText(6));
    }
    h.SetClosable();

    // The branch/unit pairs of the filter: the first pair and 35 of the units text.
    QList<QPair<short, short>> pairs{{firstBranch, firstUnit}};
    const QString t = unitsText.trimmed();
    // Each pair takes four characters, two for the branch and two for the unit: "01020103" gives
    // 1/2 and 1/3. The missing ones are filled with 0/0, because the query below expects exactly
    // 36 pairs.
    for (int k = 1; k <= 35; ++k)
        pairs << (t.size() > 4 * k - 1 ? QPair<short, short>{short(t.mid(4 * k - 4, 2).toInt()),
                                                            short(t.mid(4 * k - 2, 2).toInt())}
                                      : QPair<short, short>{0, 0});

    // No page is open yet, so this call opens the first one and the heading starts at 0.
    Band(r, 323);
    const int y0 = r.y;
    const auto text = [&](const QString& s, int x1, int off, int x2, int align = 256) {
        v.QVDrawText(s, x1, y0 + off, x2, y0 + off + 16, align);
    };
    text(QStringLiteral("<HTML><HEAD></HEAD><BODY>"), 0, 0, 199);
    text(QStringLiteral("<DIV ALIGN=CENTER><B>"), 250, 0, 417);
    text(QStringLiteral("<DIV ALIGN=CENTER><B>"), 470, 0, 637);
    text(QStringLiteral("</DIV>"), 680, 0, 727);
    const QString period = QStringLiteral("DEL ") + MonthDay(from) + QStringLiteral(" AL ") + MonthDay(to);
    const QStringList heads{company, place, QStringLiteral("GERENCIA DE TESORERÍA"),
                            QStringLiteral("RELACIÓN DE MOVIMIENTOS 151 PENDIENTES DE FACTURAR")};
    // The four titles stand at 21, 42, 63 and 84, which leaves 105 for the period; another title
    // would run into it.
    for (int i = 0; i < heads.size(); ++i) {
        text(Th, 0, 21 * (i + 1), 239);
        text(heads[i], 340, 21 * (i + 1), i == 3 ? 1075 : 619);
        text(QStringLiteral("<font>"), 700, 21 * (i + 1), 747);
        text(QStringLiteral("<BR>"), 760, 21 * (i + 1), 791);
    }
    text(Th, 0, 105, 239);
    text(period, 340, 105, 659);
    text(QStringLiteral("<TABLE><TD colspan=1 ALIGN=\"center\"><font face=\"Arial\" size=1><B>"), 0, 119, 519);
    text(QStringLiteral("SUC."), 704, 119, 735);
    text(QStringLiteral("</TD>"), 856, 119, 895);
    const QStringList headings{QStringLiteral("UNI."),     QStringLiteral("ALM."),     QStringLiteral("ORDEN"),
                               QStringLiteral("ARTICULO"), QStringLiteral("DESCRIPCION"), QStringLiteral("PARTIDA"),
                               QStringLiteral("CANTIDAD"), QStringLiteral("PRECIO"),   QStringLiteral("IMPORTE"),
                               QStringLiteral("A PAGAR ")};
    // Together with "SUC." at 119, each column name has a row of its own; the tenth one here falls
    // at 136 + 153 = 289, the row that also closes the table.
    for (int i = 0; i < headings.size(); ++i) {
        const int off = 136 + 17 * i;
        text(Cell, 8, off, 447);
        text(QStringLiteral("<B>"), 568, off, 591);
        // The box allows 8 units per character: DESCRIPCION, with 11, ends at 792, before the
        // closing tag at 856.
        text(headings[i], 704, off, 704 + 8 * int(headings[i].size()));
        text(QStringLiteral("</TD>"), 856, off, 895);
    }
    text(QStringLiteral("</Table>"), 904, 289, 967);
    r.y += 323;

    QStringList alternatives;
    // One alternative for each entry of pairs; the two counts must stay equal or the parameters no
    // longer match the statement.
    for (int i = 0; i < 36; ++i)
        alternatives << QStringLiteral("( RegCve = ? and UniCve = ?)");
    Cursor& head = Cursor::Declare(
        qvmdlcon_MOD::ConnKELD2015, QStringLiteral("R09333"), Object,
        QStringLiteral("SELECT DocOrd, AlmCve, UniCve, RegCve, DocFec FROM KELD2015.REMISION_FACTZEP WHERE (RegCve = ? "
                       "and UniCve = ? and AlmCve = ? and DocOrd = ?) AND (( DocFec >= ? and DocFec <= ?)) AND (")
            + alternatives.join(QStringLiteral(" or ")) + QStringLiteral(") ORDER BY RegCve, UniCve, AlmCve, DocOrd"));
    Cursor& lines = Cursor::Declare(
        qvmdlcon_MOD::ConnKELD2015, QStringLiteral("R09334"), Object,
        QStringLiteral("SELECT DocRen, RegCve, UniCve, AlmCve, DocOrd, DocPagar, DocBasBon, PrecioUni, DocPiezas, "
                       "PartCve, ArtDes, ArtCve FROM KELD2015.REMISION_FACTZEP1 WHERE RegCve = ? and UniCve = ? and "
                       "AlmCve = ? and DocOrd = ? ORDER BY RegCve, UniCve, AlmCve, DocOrd, DocRen"));
    lines.SetFetchSize(10);
    const QString money = QStringLiteral("########0.00;-#######0.00");
    for (const revenue::mov151::Remission& item : items) {
        // Parameters are numbered as they are set: six for the key and the period, then two for
        // each of the 36 pairs, 78 in all. The order must be that of the question marks.
        int p = 0;
        head.SetShort(++p, item.branch);
        head.SetShort(++p, item.unit);
        head.SetShort(++p, item.warehouse);
        head.SetLong(++p, item.order);
        head.SetDate(++p, from);
        head.SetDate(++p, to);
        for (const auto& pair : pairs) {
            head.SetShort(++p, pair.first);
            head.SetShort(++p, pair.second);
        }
        // Only whether a row exists matters; its columns are not used. Both ends of the period are
        // included.
        const bool found = head.FetchFirst() == 0;
        head.SetClosable();
        if (!found)
            continue;
        lines.SetShort(1, item.branch).SetShort(2, item.unit).SetShort(3, item.warehouse).SetLong(4, item.order);
        for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext()) {
            // Eleven rows of 17 make 187, so a remission line is never split between pages.
            Band(r, 187);
            const int y = r.y;
            // Draws one table cell on one row: the opening tag from 0, the value from 520 and the
            // closing tag from 856.
            const auto cell = [&](int off, const QString& open, const QString& value, int x2, int align = 258) {
                v.QVDrawText(open, 0, y + off, 519, y + off + 16, 256);
                v.QVDrawText(value, 520, y + off, x2, y + off + 16, align);
                v.QVDrawText(QStringLiteral("</TD>"), 856, y + off, 895, y + off + 16, 256);
            };
            // The cells follow the order of the headings, not that of the SELECT: the article is
            // column 12 and the amount to pay, column 6, comes last. The first cell also opens the
            // table that the last row closes.
            cell(0, QStringLiteral("<TABLE>") + Right,
                 qv_stdfu_mod::FormatNumber(int(lines.GetShort(2)), QStringLiteral("#0;-0")), 535);
            cell(17, Left, qv_stdfu_mod::FormatNumber(int(lines.GetShort(3)), QStringLiteral("#0;-0")), 535);
            cell(34, Left, qv_stdfu_mod::FormatNumber(int(lines.GetShort(4)), QStringLiteral("#0;-0")), 551);
            cell(51, Left, qv_stdfu_mod::FormatNumber(lines.GetLong(5), QStringLiteral("#####0;-####0")), 567);
            cell(68, Left, qv_stdfu_mod::FormatNumber(lines.GetLong(12), QStringLiteral("######0;-#####0")), 575);
            cell(85, Left, qv::RTrim(lines.GetText(11)), 2519, 272);
            cell(102, Left, qv_stdfu_mod::FormatNumber(lines.GetLong(10), QStringLiteral("#######0;-######0")), 583);
            cell(119, Right, qv_stdfu_mod::FormatNumber(lines.GetLong(9), QStringLiteral("######0;-#####0")), 575);
            cell(136, Right, qv_stdfu_mod::FormatNumber(lines.GetCurrency(8), money), 615);
            cell(153, Right, qv_stdfu_mod::FormatNumber(lines.GetCurrency(7), money), 615);
            cell(170, Right, qv_stdfu_mod::FormatNumber(lines.GetCurrency(6), money), 615);
            v.QVDrawText(QStringLiteral("</Table>"), 896, y + 170, 959, y + 186, 256);
            r.y += 187;
        }
        lines.SetClosable();
    }
    if (r.pageOpen)
        v.QVEndPage();
    v.QVEndDocument();
    v.QVEndPrinter();
    // Reached only after the output is closed; the two early exits do not note the file.
    qv::NoteWrittenFile(fileName);
    return true;
}

} // namespace RCONSULTAEXCELMOV151_MOD
