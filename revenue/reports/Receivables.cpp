/*
 * Builds two reports of accounts receivable from the invoice table. Report 2 sums the invoices
 * without a review date by branch or unit and by programme, for the viewer or as an HTML
 * spreadsheet; report 3 sums invoices by programme and by the days since their review. For each
 * report one function reads the rows and adds up the totals into a data structure, and the output
 * functions only lay it out. The order of Programmes() ties data and layout together, as columns
 * and rows are addressed by programme index.
 */
#include "revenue/reports/Receivables.h"

#include "revenue/reports/Programmes.h"
#include "common/lookups/BranchUnitNames.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QStringList>
#include <array>
#include <iterator>
#include <utility>

using qv::Currency;
using qv::data::Cursor;

using namespace qv::report;

namespace revenue::reports {

namespace {

const QString kNarrow = QStringLiteral("Arial Narrow");
const QString kSans = QStringLiteral("MS Sans Serif");
const QString kArial = QStringLiteral("Arial");
const QString kSums = QStringLiteral("###,###,###,##0.00;-##,###,###,##0.00");
const QString kDatePicture = QStringLiteral("dd/mm/yyyy");

// The programme (0 to 8) of a channel, -1 for none.
int programmeIndex(int channel)
{
    // The channel ranges include both ends, and the first programme that matches wins. The result
    // is a position in the list, so reordering Programmes() would move amounts to other columns.
    const QList<Programme>& all = Programmes();
    for (int i = 0; i < all.size(); ++i)
        for (const auto& [from, to] : all[i].channels)
            if (channel >= from && channel <= to)
                return i;
    return -1;
}

// An unfilled frame.
void frame(ReportRun& run, int left, int top, int right, int bottom)
{
    run.Rule(left, top, right, top);
    run.Rule(right, top, right, bottom);
    run.Rule(right, bottom, left, bottom);
    run.Rule(left, bottom, left, top);
}

QString money(const Currency& v, const QString& picture = kSums) { return qv_stdfu_mod::FormatNumber(v, picture); }

// The review date of the current row: none when NULL or the empty date.
bool withoutReview(const Cursor& c, int column)
{
    bool isNull = false;
    const QString text = c.GetDate(column, &isNull);
    return isNull || qvdtfun_mod::IsoToDate(text).isEmptyDay();
}

// ---------------------------------------------------------------- report 2

Report2Data readReport2(Report2Kind kind, short branch, short unit, const qv::Date& cutoff)
{
    Report2Data out;
    // The unit version reads one unit of one branch. The other two kinds read the branches above 1
    // and make no use of the branch and unit arguments.
    const bool byUnit = kind == Report2Kind::Unit;
    const QString module = kind == Report2Kind::Branch        ? QStringLiteral("RINFORME2")
                           : kind == Report2Kind::Spreadsheet ? QStringLiteral("RINFORME2XLS")
                                                              : QStringLiteral("RINFORME2UOP");
    // A pointer, because the statement is chosen below and a reference could not be bound
    // afterwards.
    Cursor* rows = nullptr;
    if (byUnit) {
        rows = &Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("R08632"), module,
                                QStringLiteral("SELECT numalm, numfactsc, canalsc, fecfactsc, uopcve, succve, "
                                               "fecrevisionsc, totalfacturasc FROM ZEP.facturacion WHERE (succve = ? "
                                               "and uopcve = ?) AND (fecfactsc <= ?) ORDER BY succve, uopcve"));
        rows->SetShort(1, branch).SetShort(2, unit).SetDate(3, cutoff);
    } else {
        rows = &Cursor::Declare(qvmdlcon_MOD::ConnDefault,
                                kind == Report2Kind::Branch ? QStringLiteral("R08522") : QStringLiteral("R08532"),
                                module,
                                QStringLiteral("SELECT uopcve, numalm, numfactsc, canalsc, fecfactsc, succve, "
                                               "fecrevisionsc, totalfacturasc FROM ZEP.facturacion WHERE (succve > 1) "
                                               "AND (fecfactsc <= ?) ORDER BY succve"));
        rows->SetDate(1, cutoff);
    }
    rows->SetFetchSize(10);
    // Column positions of the two statements.
    const int cChannel = byUnit ? 3 : 4, cDate = byUnit ? 4 : 5, cUnit = byUnit ? 5 : 1, cBranch = 6;
    // Branch, review date and total stand at 6, 7 and 8 in both statements; channel, date and unit
    // change places. A change to either SELECT list must be carried over to these positions.
    const int cReview = 7, cTotal = 8;

    // Called once for each group of rows, not for each invoice. A name that is not found becomes
    // an empty text and the line is still printed. Unit names are cut to 25 characters and branch
    // names to 40.
    const auto nameOf = [&](short lineBranch) {
        if (byUnit) {
            const auto name = qv::lookups::ReadUnitName(branch, unit, qv::lookups::NameSource::Catalog,
                                                        {QStringLiteral("R08633"), module});
            return name ? qv::RTrim(*name).left(25).toUpper() : QString();
        }
        const auto name = qv::lookups::ReadBranchName(
            lineBranch, qv::lookups::NameSource::View,
            {kind == Report2Kind::Branch ? QStringLiteral("R08523") : QStringLiteral("R08533"), module});
        return name ? qv::RTrim(*name).left(40).toUpper() : QString();
    };

    int st = rows->FetchFirst();
    // Both loops share st. The inner one stops at the first row of the next group, and the outer
    // one goes on from that row without fetching again. This depends on the ORDER BY: unsorted
    // rows would split a branch into several lines.
    while (st == 0) {
        Report2Line line;
        line.branch = rows->GetShort(cBranch);
        line.unit = rows->GetShort(cUnit);
        line.name = nameOf(line.branch);
        while (st == 0 && rows->GetShort(cBranch) == line.branch && (!byUnit || rows->GetShort(cUnit) == line.unit)) {
            const qv::Date date = qvdtfun_mod::IsoToDate(rows->GetDate(cDate));
            const int channel = rows->GetShort(cChannel);
            // The branch viewer takes the year 2009 alone, the unit and spreadsheet versions 2009
            // and later. With a cutoff in 2010, an invoice of January 2010 is left out of the
            // first and can count in the others.
            const bool year = kind == Report2Kind::Branch ? date.year() == 2009 : date.year() >= 2009;
            const bool place = byUnit ? rows->GetShort(cUnit) == unit : line.branch > 1;
            // Only invoices without a review date count. The channel test must keep out channels
            // that have no programme: for those programmeIndex gives -1, and the amount would go
            // into column 0 twice.
            if (place && year && date.dayNumber() <= cutoff.dayNumber() && IsListedChannel(channel) &&
                withoutReview(*rows, cReview)) {
                const Currency total = rows->GetCurrency(cTotal);
                // Column 0 is the total of the line and the programmes start at 1. An invoice of
                // 500 in the programme with index 2 adds 500 to columns 0 and 3.
                line.sums[0] += total;
                line.sums[std::size_t(1 + programmeIndex(channel))] += total;
            }
            st = rows->FetchNext();
        }
        // Added to the grand sums before std::move hands the line over to the list.
        for (std::size_t i = 0; i < out.grand.size(); ++i)
            out.grand[i] += line.sums[i];
        // A group whose invoices were all filtered out is kept as well, as a line of zeros.
        out.lines.push_back(std::move(line));
    }
    rows->SetClosable();
    return out;
}

void report2Viewer(bool byUnit, short branch, short unit, const qv::Date& cutoff)
{
    const QString title = QStringLiteral("Cuentas por Cobrar por Sucursal y Programa");
    QString output;
    // Both exits come before the data is read, so leaving the dialog or failing to open the output
    // costs no query.
    if (!AskOutput(title, output))
        return;
    ReportRun run(17);
    if (!run.OpenGraphic(output, title))
        return;
    run.SetHeading([&](ReportRun& r) {
        r.Shade(7, 7, 1256, 86, 200);
        frame(r, 1, 2, 1258, 87);
        r.Font(kNarrow, 8, true);
        // Each box holds left, top, right and bottom. Captions in two parts, such as DISTRIB.
        // above LECHE, are two entries in the same column at different heights.
        const std::pair<const char*, std::array<int, 4>> headings[] = {
            {"FONDEN", {295, 71, 334, 85}},      {"DISTRIB.", {393, 50, 433, 64}},   {"LECHE", {401, 71, 432, 85}},
            {"ESTADOS", {503, 71, 546, 85}},     {"MUNICIPIOS", {610, 72, 666, 86}}, {"ORG.", {744, 53, 767, 67}},
            {"SOCIALES", {726, 71, 773, 85}},    {"OTROS", {855, 71, 886, 85}},
            {"OPORTUNIDADES", {946, 72, 1027, 86}}, {"SECRE. DE", {1093, 54, 1143, 68}},
            {"GOB.", {1109, 72, 1132, 86}},     {"ZEZ", {1188, 72, 1203, 86}}};
        for (const auto& [text, box] : headings)
            r.Text(QString::fromUtf8(text), box[0], box[1], box[2], box[3]);
        r.Font(kSans, 8, true);
        if (byUnit) {
            r.Text(QStringLiteral("U. Operativa"), 23, 71, 95, 83);
            r.Text(QStringLiteral("Total"), 174, 71, 203, 83);
            r.Text(QStringLiteral("CUENTAS POR COBRAR POR UNIDAD OPERATIVA Y  PROGRAMA"), 309, 16, 698, 28);
        } else {
            r.Text(QStringLiteral("Sucursal"), 23, 71, 72, 83);
            r.Text(QStringLiteral("Total"), 174, 71, 203, 83);
            r.Text(QStringLiteral("CUENTAS POR COBRAR POR SUCURSAL Y  PROGRAMA"), 309, 16, 642, 28);
        }
        r.Text(QStringLiteral("AL:"), 849, 16, 868, 28);
        r.Text(qvdtfun_mod::FormatDate(cutoff, kDatePicture), 878, 16, 946, 28);
        // One unit below the frame, whose lower edge is at 87.
        return 88;
    });
    const Report2Data data = readReport2(byUnit ? Report2Kind::Unit : Report2Kind::Branch, branch, unit, cutoff);
    // One box for each column of sums, the total first and then the nine programmes. Tops and
    // bottoms are relative to the band. The length of this table drives the loop below, so it must
    // not exceed the number of sums.
    static constexpr std::array<int, 4> kLine[] = {
        {141, 3, 251, 18},  {255, 3, 344, 17},  {370, 3, 459, 17},  {484, 3, 594, 18},   {598, 4, 708, 19},
        {711, 3, 821, 18},  {824, 3, 934, 18},  {938, 3, 1048, 18}, {1049, 3, 1159, 18}, {1147, 3, 1257, 18}};
    for (const Report2Line& line : data.lines)
        run.Band(22, [&](int y) {
            frame(run, 1, y + 1, 1258, y + 21);
            run.Font(kNarrow, 8);
            run.Text(line.name, 4, y + 2, 133, y + 18, 0);
            for (std::size_t c = 0; c < std::size(kLine); ++c)
                run.Text(money(line.sums[c]), kLine[c][0], y + kLine[c][1], kLine[c][2], y + kLine[c][3], 258);
        });
    // Left and right edges only; the height is the same for the whole row apart from column 4.
    static constexpr std::array<int, 2> kTotal[] = {{141, 251}, {255, 365}, {370, 480},  {484, 594},   {598, 708},
                                                    {711, 821}, {824, 934}, {937, 1047}, {1048, 1158}, {1146, 1256}};
    run.Band(36, [&](int y) {
        run.Shade(5, y + 1, 1258, y + 35, 200);
        run.Font(kNarrow, 8, true);
        run.Text(QStringLiteral("TOTAL GENERAL"), 11, y + 11, 89, y + 25);
        for (std::size_t c = 0; c < std::size(kTotal); ++c) {
            // Column 4, MUNICIPIOS, sits one unit lower, as it does in the lines above, where its
            // top is 4 instead of 3.
            const int top = c == 4 ? 12 : 11;
            run.Text(money(data.grand[c]), kTotal[c][0], y + top, kTotal[c][1], y + top + 15, 258);
        }
    });
    run.End();
}

// Writes the branch version as HTML text: the title, a table with the headings, one table for each
// branch and one for the totals. Returns false when the file cannot be opened, otherwise what End
// reports.
bool report2Spreadsheet(const qv::Date& cutoff, const QString& path)
{
    ReportRun run(17);
    if (!run.OpenTextFile(path))
        return false;
    // Writes a group of text lines as one band, 17 units for each. Five lines make a band of 85
    // units, and the third one starts at y + 34.
    const auto band = [&run](const QStringList& lines) {
        run.Band(int(lines.size()) * 17, [&](int y) {
            for (int i = 0; i < lines.size(); ++i)
                run.Text(lines[i], 0, y + i * 17, 8000, y + (i + 1) * 17);
        });
    };
    const QString head = QStringLiteral("<TH><font face=\"Arial\" size=2>");
    // The page declares windows-1252, so the text has to be written in that character set for
    // accented names to show correctly.
    QStringList title{QStringLiteral("<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                                     "charset=windows-1252\"></HEAD><BODY><DIV ALIGN=CENTER><B>")};
    for (const QString& t : {QStringLiteral("ZEP"), QStringLiteral("CUENTAS POR COBRAR"),
                             QStringLiteral("POR SUCURSAL Y PROGRAMA"),
                             QStringLiteral("AL: ") + qvdtfun_mod::FormatDate(cutoff, kDatePicture)})
        title << head + t + QStringLiteral("</font><BR>");
    title << QStringLiteral("</B></DIV>");
    band(title);
    // TOTAL and the nine programmes follow the order of the sums; PROVISION is an extra column at
    // the end. SUCURSAL is added separately in front of them.
    static const char* const kHeadings[] = {"TOTAL",  "FONDEN",        "DISTRIB. LECHE", "ESTADOS",
                                            "MUNICIPIOS", "ORG. SOCIALES", "OTROS",       "OPORTUNIDADES",
                                            "SECRE. DE GOB.", "ZEZ",       "PROVISION"};
    const QString black = QStringLiteral("<TD colspan=1 ALIGN=\"center\"><font face=\"Arial\" size=1 "
                                         "COLOR=\"#ffffff\"><B>");
    QStringList headings{QStringLiteral("<TABLE BGCOLOR='#000000'><TR>") + black + QStringLiteral("SUCURSAL</B></font></TD>")};
    for (const char* h : kHeadings)
        headings << black + QString::fromUtf8(h) + QStringLiteral("</B></font></TD>");
    headings << QStringLiteral("</TR></Table>");
    band(headings);

    // The zeros stand for branch and unit, which the spreadsheet kind does not use.
    const Report2Data data = readReport2(Report2Kind::Spreadsheet, 0, 0, cutoff);
    const QString cell = QStringLiteral("<TD colspan=1 ALIGN=\"right\"><font face=\"Arial\" size=1>");
    for (const Report2Line& line : data.lines) {
        const QString key = qv_stdfu_mod::FormatNumber(int(line.branch), QStringLiteral("#0;-0"));
        QStringList row{QStringLiteral("<TABLE><TR><TD colspan=1 ALIGN=\"left\"><font face=\"Arial\" size=1>") + key +
                        u' ' + key + u' ' + HtmlText(line.name) + QStringLiteral("</font></TD>")};
        for (const Currency& s : line.sums)
            row << cell + money(s) + QStringLiteral("</font></TD>");
        // PROVISION has no sum behind it. The fixed zero keeps each row as wide as the heading
        // table.
        row << cell + money(Currency()) + QStringLiteral("</font></TD>");
        row << QStringLiteral("</TR></Table>");
        band(row);
    }
    const QString white = QStringLiteral("<TD colspan=1 ALIGN=\"right\"><font face=\"Arial\" size=1 "
                                         "color=\"#ffffff\"><B>");
    QStringList total{QStringLiteral("<TABLE bgcolor=\"#000000\"><TR><TD colspan=1 ALIGN=\"left\"><font "
                                     "face=\"Arial\" size=1 color=\"#ffffff\"><B>TOTAL GENERAL</B></font></TD>")};
    // Column 5, ORG. SOCIALES, has a picture without thousands separators, so 1,234.50 is written
    // there as 1234.50.
    for (std::size_t c = 0; c < data.grand.size(); ++c)
        total << white + money(data.grand[c], c == 5 ? QStringLiteral("###########0.00;-##########0.00") : kSums) +
                     QStringLiteral("</B></font></TD>");
    total << white + money(Currency()) + QStringLiteral("</B></font></TD>");
    total << QStringLiteral("</TR></Table></BODY></HTML>");
    band(total);
    return run.End();
}

// ---------------------------------------------------------------- report 3

const char* const kReport3Branch[9] = {"R08543",  "R08545",  "R08547",  "R08549", "R085411",
                                       "R085413", "R085415", "R085417", "R085419"};
// Cursor names by programme index, like the array for branches above. Both have nine entries,
// which is why the loop in readReport3 also tests p < 9; a tenth programme would need a name in
// each array.
const char* const kReport3Unit[9] = {"R08643",  "R08645",  "R08647",  "R08649", "R086411",
                                     "R086413", "R086415", "R086417", "R086419"};

// Runs one statement for each programme and spreads its amounts over the age columns. The cutoff
// limits the invoice dates, while the ages are counted up to today, so the same cutoff gives other
// columns on a later day.
Report3Data readReport3(bool byUnit, short branch, short unit, const qv::Date& cutoff, const qv::Date& today)
{
    Report3Data out;
    const QString module = byUnit ? QStringLiteral("RINFORME3UOP") : QStringLiteral("RINFORME3");
    if (byUnit) {
        // Shows characters 6 to 20 of the unit's name; a name of five characters or fewer gives an
        // empty text.
        if (const auto n = qv::lookups::ReadUnitName(branch, unit, qv::lookups::NameSource::Catalog,
                                                     {QStringLiteral("R086420"), module}))
            out.unitText = qv::RTrim(*n).mid(5, 15);
    }
    const QList<Programme>& programmes = Programmes();
    for (int p = 0; p < programmes.size() && p < 9; ++p) {
        // The year and the channels as bound ranges: the database sends only
        // this programme's invoices.
        QString sql = QStringLiteral("SELECT numalm, numfactsc, canalsc, uopcve, succve, fecfactsc, fecrevisionsc, "
                                     "totalfacturasc FROM ZEP.FACTURACION WHERE ");
        // The unit version has no upper year limit. The branch version stops before 2010, in line
        // with the branch viewer of report 2.
        sql += byUnit ? QStringLiteral("succve = ? AND uopcve = ? AND fecfactsc >= ?")
                      : QStringLiteral("succve > 1 AND fecfactsc >= ? AND fecfactsc < ?");
        sql += QStringLiteral(" AND fecfactsc <= ? AND (");
        QStringList ranges;
        // One condition for each channel range, joined by OR. The surrounding parentheses are
        // needed: without them the second range would escape the branch and date conditions. A
        // programme must have at least one range, as empty parentheses are not valid SQL.
        for (int i = 0; i < programmes[p].channels.size(); ++i)
            ranges << QStringLiteral("canalsc BETWEEN ? AND ?");
        sql += ranges.join(QStringLiteral(" OR ")) + QStringLiteral(") ORDER BY succve");
        if (byUnit)
            sql += QStringLiteral(", uopcve");
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault,
                                    QString::fromLatin1(byUnit ? kReport3Unit[p] : kReport3Branch[p]), module, sql);
        c.SetFetchSize(10);
        // The values are bound in the order of the question marks. By branch, 1 and 2 are the year
        // limits and 3 the cutoff, so a programme with two ranges uses 4 to 7. By unit, 1 to 3 are
        // branch, unit and first date, 4 is the cutoff and the ranges start at 5.
        int pos = 1;
        if (byUnit) {
            c.SetShort(1, branch).SetShort(2, unit).SetDate(3, qv::Date::fromYmd(2009, 1, 1));
            pos = 4;
        } else {
            c.SetDate(1, qv::Date::fromYmd(2009, 1, 1)).SetDate(2, qv::Date::fromYmd(2010, 1, 1));
            pos = 3;
        }
        c.SetDate(pos++, cutoff);
        for (const auto& [from, to] : programmes[p].channels) {
            c.SetShort(pos, short(from)).SetShort(pos + 1, short(to));
            pos += 2;
        }
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            const Currency total = c.GetCurrency(8);
            bool isNull = false;
            const QString reviewText = c.GetDate(7, &isNull);
            const qv::Date review = isNull ? qv::Date() : qvdtfun_mod::IsoToDate(reviewText);
            // Column 0 takes the invoices without a review date, be it NULL or empty. The others
            // go to columns 1 to 5 by the days from the review to today: 35 days give column 2.
            const int column = review.isEmptyDay() ? 0 : AgeColumn(today.dayNumber() - review.dayNumber());
            out.rows[std::size_t(p)][std::size_t(column)] += total;
        }
        c.SetClosable();
    }
    // Adds the programmes up column by column, after all of them have been read.
    for (const AgeSums& row : out.rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            out.totals[i] += row[i];
    return out;
}

void report3Viewer(bool byUnit, short branch, short unit, const qv::Date& cutoff)
{
    const QString title = QStringLiteral("Cuentas Por Cobrar Por Programa y Vencimientos");
    QString output;
    if (!AskOutput(title, output))
        return;
    ReportRun run(17);
    if (!run.OpenGraphic(output, title))
        return;
    // Read before the heading is registered, because the heading of the unit version shows
    // data.unitText.
    const Report3Data data = readReport3(byUnit, branch, unit, cutoff, qv::Date::Today());
    run.SetHeading([&](ReportRun& r) {
        r.Shade(7, 7, 1183, 86, 200);
        frame(r, 1, 2, 1184, 87);
        r.Font(kSans, 8, true);
        const std::pair<const char*, std::array<int, 4>> texts[] = {
            {"CUENTAS POR COBRAR POR PROGRAMA Y VENCIMIENTOS", {309, 16, 665, 28}},
            {"AL:", {849, 16, 868, 28}}};
        for (const auto& [text, box] : texts)
            r.Text(QString::fromUtf8(text), box[0], box[1], box[2], box[3]);
        r.Text(qvdtfun_mod::FormatDate(cutoff, kDatePicture), 878, 16, 946, 28);
        // The captions are plain char literals, so they go through fromUtf8 to keep accents such
        // as the one in MÁS.
        const std::pair<const char*, std::array<int, 4>> headings[] = {
            {"PROGRAMA", {48, 71, 118, 83}},
            {"Total", {370, 71, 399, 83}},
            {"No", {509, 54, 525, 66}},
            {"Vencido", {491, 71, 537, 83}},
            {"1 a 30", {601, 71, 637, 83}},
            {"31 a 60", {710, 71, 753, 83}},
            {"61 a 90", {827, 71, 870, 83}},
            {"MÁS  DE 90", {925, 71, 994, 83}},
            {"PROVISIÓN", {1057, 71, 1125, 83}}};
        for (const auto& [text, box] : headings)
            r.Text(QString::fromUtf8(text), box[0], box[1], box[2], box[3]);
        if (byUnit) {
            r.Text(QStringLiteral("UNIDAD OPERATIVA:"), 42, 44, 168, 56);
            r.Text(data.unitText.toUpper(), 201, 44, 500, 56);
        }
        return 88;
    });
    // Left and right edges of the six columns, in the order of the age sums from 0 to 5.
    static constexpr std::array<int, 2> kColumns[] = {{337, 447}, {451, 561}, {566, 676},
                                                      {679, 789}, {796, 906}, {910, 1020}};
    // Layout of one programme row. amountTop and captionTop are counted from the top of the band,
    // whereas captionRight is a fixed x position.
    struct Row {
        const char* caption;
        int height, amountTop, captionRight, captionTop;
    };
    // The first nine rows stand in programme order and take their amounts by that index, so a
    // caption must not be moved without its programme. The tenth, PROVISIÓN, belongs to no
    // programme.
    static constexpr Row kRows[] = {{"FONDEN", 22, 3, 68, 4},
                                    {"DISTRIBUCIÓN LECHE", 18, 2, 150, 2},
                                    {"ESTADOS", 18, 2, 75, 0},
                                    {"MUNICIPIOS", 18, 0, 90, 2},
                                    {"ORGANIZACIONES SOCIALES", 18, 2, 191, 0},
                                    {"OTROS", 18, 0, 60, 0},
                                    {"OPORTUNIDADES", 18, 0, 124, 0},
                                    {"SECRETARIAS DE GOBIERNO", 18, 0, 193, 1},
                                    {"D.I.F.", 18, 2, 49, 0},
                                    {"PROVISIÓN", 18, 0, 85, 0}};
    const AgeSums zero{};
    for (std::size_t p = 0; p < std::size(kRows); ++p) {
        const Row& row = kRows[p];
        // The tenth row prints zeros here, as data.rows is only used for the nine programmes.
        const AgeSums& sums = p < 9 ? data.rows[p] : zero;
        run.Band(row.height, [&](int y) {
            if (p == 0)
                frame(run, 1, y + 1, 1183, y + 21);
            run.Font(kSans, 8, true);
            run.Text(QString::fromUtf8(row.caption), 17, y + row.captionTop, row.captionRight, y + row.captionTop + 12);
            run.Font(kArial, 8);
            for (std::size_t c = 0; c < std::size(kColumns); ++c)
                run.Text(money(sums[c]), kColumns[c][0], y + row.amountTop, kColumns[c][1], y + row.amountTop + 15,
                         258);
        });
    }
    run.Band(36, [&](int y) {
        run.Shade(5, y + 1, 1182, y + 35, 200);
        run.Font(kSans, 8, true);
        run.Text(QStringLiteral("TOTAL GENERAL"), 20, y + 11, 122, y + 23);
        run.Font(kArial, 8, true);
        for (std::size_t c = 0; c < std::size(kColumns); ++c)
            run.Text(money(data.totals[c]), kColumns[c][0], y + 11, kColumns[c][1], y + 26, 258);
    });
    run.End();
}

} // namespace

Report2Data ReadReport2(Report2Kind kind, short branch, short unit, const qv::Date& cutoff)
{
    return readReport2(kind, branch, unit, cutoff);
}

// The limits lie 20 days beyond the captions: column 1, No Vencido, runs to day 20, and "1 a 30"
// covers days 21 to 50. A review 60 days ago is thus 40 days overdue and falls into column 3, "31
// a 60". A review date in the future gives a negative age and also column 1.
int AgeColumn(int age)
{
    if (age <= 20)
        return 1;
    if (age <= 50)
        return 2;
    if (age <= 80)
        return 3;
    if (age <= 110)
        return 4;
    return 5;
}

// The caller supplies today, so the ages can be worked out for any day; the viewer passes the
// current date.
Report3Data ReadReport3(bool byUnit, short branch, short unit, const qv::Date& cutoff, const qv::Date& today)
{
    return readReport3(byUnit, branch, unit, cutoff, today);
}

QString SpreadsheetName(const QString& typed)
{
    // Trailing blanks are removed first, since they would hide an extension already typed.
    // "saldos" becomes "saldos.xls", "SALDOS.XLS " becomes "SALDOS.XLS", and an empty text becomes
    // ".xls".
    const QString name = qv::RTrim(typed);
    return name.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".xls");
}

} // namespace revenue::reports

namespace RINFORME2_MOD {
void Execute(const qv::Date& cutoff)
{
    // Branch and unit have no effect in the branch version, hence the zeros.
    revenue::reports::report2Viewer(false, 0, 0, cutoff);
}
} // namespace RINFORME2_MOD

namespace RINFORME2UOP_MOD {
void Execute(short branch, short unit, const qv::Date& cutoff)
{
    revenue::reports::report2Viewer(true, branch, unit, cutoff);
}
} // namespace RINFORME2UOP_MOD

namespace RINFORME2XLS_MOD {
bool Execute(const qv::Date& cutoff, const QString& path)
{
    return revenue::reports::report2Spreadsheet(cutoff, path);
}
} // namespace RINFORME2XLS_MOD

namespace RINFORME3_MOD {
void Execute(const qv::Date& cutoff)
{
    // Here too the zeros go unused: without the unit flag the statement is limited to the branches
    // above 1.
    revenue::reports::report3Viewer(false, 0, 0, cutoff);
}
} // namespace RINFORME3_MOD

namespace RINFORME3UOP_MOD {
void Execute(short branch, short unit, const qv::Date& cutoff)
{
    revenue::reports::report3Viewer(true, branch, unit, cutoff);
}
} // namespace RINFORME3UOP_MOD
