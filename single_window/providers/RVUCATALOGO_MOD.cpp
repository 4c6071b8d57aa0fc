/*
 * Asks for a starting number, then writes the providers as text placed in bands, one band per HTML
 * table. Execute opens the file, writes the heading band and walks the provider cursor; for each
 * row it looks up the state and municipality names and passes 20 cells to drawTable. The heading,
 * the box edges and the values share one cell order, which is what keeps the columns aligned in
 * meaning.
 */
#include "single_window/providers/RVUCATALOGO_MOD.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

#include <QStringList>
#include <array>

using qv::data::Cursor;
using qv::report::HtmlText;
using qv::report::ReportRun;

namespace RVUCATALOGO_MOD {

namespace {

const QString kObject = QStringLiteral("RVUCATALOGO");
constexpr int kLine = 17;
// Must cover everything drawTable places: the closing tag ends at y + 478, so 483 holds the whole
// table.
constexpr int kBand = 483;

// The heading's texts and the right edges of their boxes, in the order of the cells.
const std::array<const char*, 20> kHeadings = {
    "R.F.C.", "PERSONA", "PROVEEDOR", "CURP", "APELLIDO PATERNO", "APELLIDO MATERNO", "NOMBRE, RAZON SOCIAL",
    "CALLE", "No_EXTERIOR", "COLONIA", "ESTADO", "MUNICIPIO", "PAÍS", "CÓDIGO POSTAL", "TELEFONO", "FAX",
    "E_MAIL", "APELLIDO_PAT_CONTACTO", "APELLIDO_MA_CONTACTO", "NOMBRE_CONTACTO"};
// Entry i belongs to cell i of kHeadings and of the values built in Execute. A column added or
// moved has to change in all three, and a value list longer than 20 would read past this array.
constexpr std::array<int, 20> kValueRight = {223, 167, 167, 263, 319, 319, 759, 759, 199, 599,
                                             279, 759, 599, 159, 279, 279, 359, 319, 319, 759};

// One table: its cells one line each, as the band's texts lie by their tops.
void drawTable(ReportRun& run, int y, const QStringList& cells, bool heading)
{
    run.Text(QStringLiteral("<TABLE border = 1>"), 10, y, 153, y + 16);
    for (int i = 0; i < cells.size(); ++i) {
        // Cell 0 lies at y + 21 and cell 19 at y + 420, just above the closing row, which is fixed
        // at y + 441. More than 20 cells would run into it.
        const int top = y + 21 * (i + 1);
        if (i == 0)
            run.Text(QStringLiteral("<TR>"), 30, top, 61, top + 16);
        run.Text(QStringLiteral("<TD>"), 70, top, 101, top + 16);
        // Reckons 8 units for each character from the left edge at 120. A value box of 223 holds
        // 12 characters; a 13-character R.F.C. needs 120 + 104 = 224, and the maximum below widens
        // the box to that.
        const int right = heading ? 120 + 8 * int(cells[i].size()) : kValueRight[i];
        // The provider number is right-aligned; every value is written whole.
        run.Text(cells[i], 120, top, std::max(right, 120 + 8 * int(cells[i].size())), top + 16,
                 !heading && i == 2 ? 258 : 256);
    }
    // Closes the last cell; in HTML each new TD ends the one before it, so the others need no
    // closing tag.
    run.Text(QStringLiteral("</TD>"), 30, y + 441, 69, y + 457);
    run.Text(QStringLiteral("</TR>"), 80, y + 441, 119, y + 457);
    run.Text(QStringLiteral("</TABLE>"), 10, y + 462, 73, y + 478);
}

} // namespace

bool Execute(short group, short status, const QString& path)
{
    QList<qv::report::AskEntry> entries{
        {.kind = 0, .length = 6, .label = QStringLiteral("Clave de proveedor:"), .value = QStringLiteral("0"),
         .picture = QStringLiteral("ZZZZZ9")}};
    if (!qv::report::AskValues(QStringLiteral("Catálo de proveedores de maíz y de bienes y servisios"), entries))
        return false;
    // The leading number of the answer; text that is no number gives 0.
    const QString answer = qv::Trim(entries[0].value);
    // The minus sign counts in first place alone: "12A" gives 12, "-5" gives -5 and "1-2" gives 1.
    // Digits beyond the range of an int give 0.
    qsizetype n = 0;
    while (n < answer.size() && (answer[n].isDigit() || (n == 0 && answer[n] == QLatin1Char('-'))))
        ++n;
    const int lowest = answer.left(n).toInt();

    // The file is opened after the question, so a cancelled question does not touch an existing
    // file.
    ReportRun run(kLine);
    if (!run.OpenTextFile(path, 2))
        return false;
    // Written before the query runs, so a group without providers still gives a file with its
    // headings.
    run.Band(kBand, [&](int y) {
        QStringList cells;
        for (const char* h : kHeadings)
            cells << QString::fromUtf8(h);
        drawTable(run, y, cells, true);
    });

    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // One statement per kind of status filter: every status below 9, or one.
    Cursor& providers = Cursor::Declare(
        conn, status == 9 ? QStringLiteral("R01472") : QStringLiteral("R01475"), kObject,
        status == 9
            ? QStringLiteral("SELECT CPprovtipo, CPprovestado, CPprovdelmun, CPprovnum, CPprovnocon, CPprovamcon, "
                             "CPprovapcon, CPprovemail, CPprovfax, CPprovtel, CPprocp, CPprovpais, CPprovcolonia, "
                             "CPprovnumext, CPprovcalle, CPprovrazonsocial, CPprovapmat, CPprovappat, CPprovcurp, "
                             "CPprovrfc FROM ZEP.CPPROVEEDORES WHERE CPprovnum >= ? AND CPprovgrupo = ? AND "
                             "CPestatus < ? ORDER BY CPprovnum")
            : QStringLiteral("SELECT CPprovtipo, CPprovestado, CPprovdelmun, CPprovnum, CPprovnocon, CPprovamcon, "
                             "CPprovapcon, CPprovemail, CPprovfax, CPprovtel, CPprocp, CPprovpais, CPprovcolonia, "
                             "CPprovnumext, CPprovcalle, CPprovrazonsocial, CPprovapmat, CPprovappat, CPprovcurp, "
                             "CPprovrfc FROM ZEP.CPPROVEEDORES WHERE CPprovnum >= ? AND CPprovgrupo = ? AND "
                             "CPestatus = ? ORDER BY CPprovnum"));
    providers.SetFetchSize(10);
    // The two lookups are declared once, outside the loop, and are bound, read and closed again
    // for each provider.
    Cursor& state = Cursor::Declare(conn, QStringLiteral("R01473"), kObject,
                                    QStringLiteral("SELECT EdoCve, EdoNom FROM ZEP.ESTADOS WHERE EdoCve = ? ORDER BY EdoCve "));
    Cursor& town = Cursor::Declare(conn, QStringLiteral("R01474"), kObject,
                                   QStringLiteral("SELECT MunCve, EdoCve, MunNom FROM ZEP.MUNICIPIOS WHERE EdoCve = ? "
                                                  "and MunCve = ? ORDER BY EdoCve, MunCve "));
    // Both provider statements take the same three parameters in the same order; with status 9 the
    // last one becomes the bound in CPestatus < 9.
    providers.SetLong(1, lowest).SetShort(2, group).SetShort(3, status);
    for (int st = providers.FetchFirst(); st == 0; st = providers.FetchNext()) {
        const auto text = [&](int col) { return qv::RTrim(providers.GetText(col)); };
        const auto upper = [&](int col) { return text(col).toUpper(); };
        // A state or municipality without a row leaves its name empty; the cell is still written,
        // so later values do not shift.
        QString stateName, townName;
        state.SetShort(1, providers.GetShort(2));
        if (state.FetchFirst() == 0)
            stateName = qv::RTrim(state.GetText(2));
        state.SetClosable();
        // The municipality is looked up by state and own key together, not by its own key alone.
        town.SetShort(1, providers.GetShort(2)).SetShort(2, providers.GetShort(3));
        if (town.FetchFirst() == 0)
            townName = qv::RTrim(town.GetText(3));
        town.SetClosable();
        // The statement returns its columns in another order than the cells: column 20 is the
        // R.F.C., the first cell, and column 5 the contact's name, the last. Person type 1 reads
        // FÍSICA, any other value MORAL.
        const QStringList values{
            upper(20), providers.GetShort(1) == 1 ? QStringLiteral("FÍSICA") : QStringLiteral("MORAL"),
            qv_stdfu_mod::FormatNumber(static_cast<long long>(providers.GetLong(4)), QStringLiteral("#####0;-####0")),
            upper(19), upper(18), upper(17), upper(16), text(15), text(14), text(13), stateName.toUpper(),
            townName.toUpper(), text(12), text(11), text(10), text(9), text(8), text(7), text(6), text(5)};
        QStringList cells;
        // The conversion comes before drawing, so drawTable measures the converted text, which may
        // be longer than the stored value.
        for (const QString& v : values)
            cells << HtmlText(v);
        run.Band(kBand, [&](int y) { drawTable(run, y, cells, false); });
    }
    providers.SetClosable();
    return run.End();
}

} // namespace RVUCATALOGO_MOD
