/*
 * Writes the movement query as HTML markup laid out on the report's text grid, tags and values
 * alike being texts placed by x and y. Execute opens the output, writes the heading, then runs one
 * joined statement narrowed by MovementConditions and turns each row into a small table of fifteen
 * cells. The budget-item, area and unit names come from further statements run while the main
 * cursor is being read, so each has an ordinal of its own. Headings, cells and alignments are tied
 * together only by their position.
 */
#include "treasury/reports/RCODICONSULTAEXCEL_MOD.h"

#include "treasury/reports/ReportLookups.h"
#include "treasury/reports/TreasuryReport.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

#include <array>

using namespace Qt::StringLiterals;
using qv::data::Cursor;
using qv::report::HtmlText;
using treasury::reports::TreasuryReport;

namespace RCODICONSULTAEXCEL_MOD {

namespace {

const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kDate = u"dd/mm/yyyy"_s;
const QString kLeftCell = u"<TD colspan=1 ALIGN=\"left\"><font face=\"Arial\" size=1>"_s;
const QString kRightCell = u"<TD colspan=1 ALIGN=\"Right\"><font face=\"Arial\" size=1>"_s;
const QString kEnd = u"</TD>"_s;
// Block heights are multiples of this: the heading takes 189 + 15 * 21 = 504 units and a line's
// block 17 * 21 = 357. Those figures, and the offsets written out as numbers, must change with it.
constexpr int kRow = 21;   // units between the rows of a block
constexpr int kChar = 8;   // units per character of the text grid

// The order is that of the cells array in Execute, and the count of 15 is repeated there in the
// cells, their alignments and the loop.
const std::array<const char*, 15> kHeadings = {
    "Suc", "U. Oper.", "U. Operativa", "PARTIDA", "NOMBRE PARTIDA", "FECHA/SOL. PAGO", "FOLIO", "AREA",
    "NOMBRE AREA", "OFICIO DE AUTORIZACIÓN", "IMPORTE", "I.V.A.", "IMPORTE TOTAL", "NIVEL DE TRÁMITE",
    "FECHA DE PAGO"};

// A text at left x of the row, as wide as its characters.
void text(qv::report::ReportRun& run, int y, int x, const QString& t, int align = 256)
{
    // An empty text still gets one character, 8 units, so its box never has zero width. The height
    // of 16 stays within the 21 units of a row.
    run.Text(t, x, y, x + int(qMax<qsizetype>(t.size(), 1)) * kChar, y + 16, align);
}

void heading(TreasuryReport& r)
{
    r.Block(504, [&](int y) {
        auto& run = r.run();
        // Puts the pieces of a row side by side with one free character between them: a piece of
        // three characters at x 10 ends at 34, and the next starts at 42.
        const auto row = [&](int at, std::initializer_list<QString> texts) {
            int x = 10;
            for (const QString& t : texts) {
                text(run, y + at, x, t);
                x += int(t.size() + 1) * kChar;
            }
        };
        row(0, {u"<HTML><HEAD></HEAD><BODY>"_s, u"<DIV ALIGN=CENTER><B>"_s, u"<DIV ALIGN=CENTER><B>"_s});
        row(21, {u"<TH><font face=\"Arial\" size=3>"_s, u"MODULO DE CONCENTRACIÓN Y DISPERSIÓN DE FONDOS"_s,
                 u"<font>"_s, u"<BR>"_s, u"</B>"_s});
        row(42, {u"<TH><font face=\"Arial\" size=2>"_s, u"CONSULTA DE MOVIMIENTOS"_s, u"<font>"_s, u"<BR>"_s});
        row(63, {u"<TH><font face=\"Arial\" size=2"_s, u"<font>"_s, u"</DIV>"_s});
        row(84, {u"<DIV ALIGN=Left><B>"_s});
        row(105, {u"<TH><font face=\"Arial\" size=1>"_s, u"<font>"_s, u"</DIV>"_s, u"</TR>"_s});
        row(126, {u"<DIV ALIGN=Right><B>"_s});
        row(147, {u"<TH><font face=\"Arial\" size=1>"_s, u"<font>"_s, u"</DIV>"_s, u"</TR>"_s});
        row(168, {u"<TABLE>"_s});
        for (std::size_t i = 0; i < kHeadings.size(); ++i)
            row(189 + kRow * int(i), {kLeftCell, u"<B>"_s, QString::fromUtf8(kHeadings[i]), kEnd});
        // After the last heading, on its row.
        text(run, y + 483, 1200, u"</TABLE>"_s);
        text(run, y + 483, 1280, u"<BR>"_s);
    });
}

struct Line {
    int folio = 0;           // foldis
    short year = 0;          // ayodis
    int item = 0;            // ppartida
    int area = 0;            // area_registro
    short level = 0;         // nivel_tramite
    qv::Currency total;      // importetotal
    qv::Currency rate;       // tasaiva
    int folio2 = 0;          // foldis2 of the header
    qv::Date requested;      // fecha_solpago
    qv::Date paid;           // fecha_pago1
    qv::Currency amount;     // importedis
    QString letter;          // oficioautorizacion
    short unit = 0;
    short branch = 0;
};

// The first text a lookup finds; blank when it finds none, so that no name of
// an earlier line is written on this one.
QString lookup(Cursor& c)
{
    QString name;
    if (c.FetchFirst() == 0)
        name = qv::RTrim(c.GetText(1));
    c.SetClosable();
    return name;
}

} // namespace

QString FileName()
{
    return u"CONSULTACODI"_s + u".XLS"_s;
}

bool Execute(const treasury::reports::MovementFilters& filters, const QString& output, const QString& path)
{
    qvcsgral_MOD::ConnectOnce();
    const treasury::reports::ModuleValues& values = *treasury::reports::FindModule(u"RCODICONSULTAEXCEL_MOD"_s);
    TreasuryReport r(values);
    r.SetOutput(output);
    if (!r.Open(path))
        return false;
    // The heading goes out before the query runs, so a query that selects nothing still leaves a
    // file with its headings.
    heading(r);

    // One object gives the text, the cursor's code and the values, which keeps the parameter
    // markers in step with what is bound. The statement has no other parameters, so Bind can start
    // at its default, 1.
    const treasury::reports::MovementConditions where(filters);
    // WHERE 1 = 1 lets the conditions, which open with AND, follow directly, and leaves a valid
    // statement when there are none. The rows are read by position, so the column order is fixed:
    // the unit is 13 and the branch 14.
    const QString sql =
        u"SELECT L.foldis, L.ayodis, L.ppartida, L.area_registro, L.nivel_tramite, L.importetotal, L.tasaiva, "
        "H.foldis2, L.fecha_solpago, L.fecha_pago1, L.importedis, L.oficioautorizacion, L.UopCve, L.SucCve "
        "FROM ZEP.DISPERSION1 L INNER JOIN ZEP.DISPERSION H ON H.SucCve = L.SucCve AND H.UopCve = L.UopCve "
        "AND H.foldis = L.foldis AND H.ayodis = L.ayodis AND H.fecha_solpago = L.fecha_solpago WHERE 1 = 1"_s
        + where.Text()
        + u" ORDER BY L.SucCve, L.UopCve, L.foldis, L.ayodis, L.fecha_solpago, L.ppartida, L.area_registro"_s;
    // One statement per combination of the filters given.
    Cursor& main = Cursor::Declare(qvmdlcon_MOD::ConnDefault,
                                   treasury::reports::CursorName(values, 2) + u"_"_s + where.Code(),
                                   treasury::reports::StatementObject(values), sql);
    main.SetFetchSize(10);
    where.Bind(main);

    const auto item = [&](const Line& l) {
        Cursor& c = r.Statement(3, u"SELECT PARTDES FROM CATALOGOS.V_PARTIDA WHERE PARTAYO = ? AND PARTCVE = ?"_s,
                                qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Conncataoracle));
        c.SetShort(1, l.year).SetLong(2, l.item);
        return lookup(c);
    };
    const auto area = [&](const Line& l) {
        Cursor& c = r.Statement(4, u"SELECT nomarearesp FROM ZEP.AREAS WHERE emep = ? AND scep = ? AND arearesp = ? "
                                   "ORDER BY emep, scep, arearesp"_s);
        c.SetShort(1, l.branch).SetShort(2, l.unit).SetLong(3, l.area);
        return lookup(c);
    };
    const auto unitName = [&](const Line& l) {
        return treasury::reports::UnitName(r, 6, l.branch, l.unit);
    };

    TreasuryReport::Rows(main, [&](Cursor& row) {
        Line l;
        l.folio = row.GetLong(1);
        l.year = row.GetShort(2);
        l.item = row.GetLong(3);
        l.area = row.GetLong(4);
        l.level = row.GetShort(5);
        l.total = row.GetCurrency(6);
        l.rate = row.GetCurrency(7);
        l.folio2 = row.GetLong(8);
        l.requested = qvdtfun_mod::IsoToDate(row.GetDate(9));
        l.paid = qvdtfun_mod::IsoToDate(row.GetDate(10));
        l.amount = row.GetCurrency(11);
        l.letter = qv::RTrim(row.GetText(12));
        l.unit = row.GetShort(13);
        l.branch = row.GetShort(14);
        // The rate is used as a fraction: 0.16 on 1,000.00 gives 160.00. The total is printed as
        // the line stores it and is not recomputed from these two.
        const qv::Currency vat = l.amount * l.rate;
        // Texts read from the tables go through HtmlText before they are set between tags, and
        // after toUpper, so that the capitals are applied to the name and not to its encoded form.
        const QString cells[15] = {
            qv_stdfu_mod::FormatNumber(int(l.branch), u"#0;-0"_s),
            qv_stdfu_mod::FormatNumber(int(l.unit), u"#0;-0"_s),
            HtmlText(unitName(l).toUpper()),
            qv_stdfu_mod::FormatNumber(l.item, u"#####0;-####0"_s),
            HtmlText(item(l)),
            qvdtfun_mod::FormatDate(l.requested, kDate),
            qv_stdfu_mod::FormatNumber(l.folio2, u"#####0;-####0"_s),
            qv_stdfu_mod::FormatNumber(l.area, u"####0;-###0"_s),
            HtmlText(area(l).toUpper()),
            HtmlText(l.letter),
            qv_stdfu_mod::FormatNumber(l.amount, kAmount),
            qv_stdfu_mod::FormatNumber(vat, kAmount),
            qv_stdfu_mod::FormatNumber(l.total, kAmount),
            treasury::reports::LevelName(l.level, treasury::reports::LevelTexts::Export),
            qvdtfun_mod::FormatDate(l.paid, kDate),
        };
        // The cells of the numbers lean right, the others left.
        constexpr std::array<bool, 15> right = {false, false, false, true,  false, false, true, true,
                                                false, false, true,  true,  true,  false, false};
        r.Block(357, [&](int y) {
            auto& run = r.run();
            text(run, y, 10, u"<TABLE>"_s);
            for (int i = 0; i < 15; ++i) {
                const int at = y + kRow * (i + 1);
                // The branch and unit numbers, cells 0 and 1, are numbers that stay left.
                const QString& cell = right[std::size_t(i)] ? kRightCell : kLeftCell;
                text(run, at, 10, cell);
                // Positions follow the lengths, with one free character between pieces. The left
                // cell's tags have 53 characters, so its text starts at 10 + 54 * 8 = 442; a text
                // of two characters ends at 458, and the closing tag starts at 10 + 57 * 8 = 466.
                text(run, at, 10 + int(cell.size() + 1) * kChar, cells[i]);
                text(run, at, 10 + int(cell.size() + cells[i].size() + 2) * kChar, kEnd);
            }
            text(run, y + 336, 10, u"</TABLE>"_s);
        });
    });
    return r.End();
}

} // namespace RCODICONSULTAEXCEL_MOD
