/*
 * Holds the table of report modules and runs the common frame of their reports: prompt, output,
 * page blocks, header and statements. TreasuryReport keeps the module's values, the header flag
 * and the start time, and leaves page and line position to its ReportRun. Ask, where used, comes
 * before Open, the blocks follow, and End closes the run. Cursors are named from the module's
 * number and an ordinal, so they outlast one report object and are found again by the next.
 */
#include "treasury/reports/TreasuryReport.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QFileInfo>
#include <QTime>

#include <utility>

namespace treasury::reports {

using qv::report::ReportRun;

// An entry lists only what differs from the ModuleValues defaults: RCONDISOF_MOD names no line
// height and so gets 15. The number must be unique per module, since the cursor names are built
// from it.
const QList<ModuleValues>& ModuleTable()
{
    static const QList<ModuleValues> table{
        {.module = QStringLiteral("RGASTOSSUCDIS_MOD"), .docName = QStringLiteral("Gastos Sucursales"),
         .promptFields = 3, .lineHeight = 12, .gatedHeader = true, .number = 680, .lastCursor = 5},
        {.module = QStringLiteral("RGASTOSSUCCONSDIS_MOD"),
         .docName = QStringLiteral("Gastos Sucursales para Of. Centrales"), .promptFields = 3, .lineHeight = 12,
         .gatedHeader = true, .number = 679, .lastCursor = 3},
        {.module = QStringLiteral("RRELDETDISPDIS_MOD"),
         .docName = QStringLiteral("Relación a Detalle de Dispersión de Recursos"), .promptFields = 2,
         .lineHeight = 12, .gatedHeader = true, .number = 685, .lastCursor = 4},
        {.module = QStringLiteral("RRELDETDISPOFCDIS_MOD"),
         .docName = QStringLiteral("Relación a Detalle de Dispersión de Recursos"), .promptFields = 4,
         .lineHeight = 12, .gatedHeader = true, .number = 686, .lastCursor = 4},
        {.module = QStringLiteral("RRELDETDISPCONS_MOD"),
         .docName = QStringLiteral("Relación a Detalle de Dispersión de Recursos"), .promptFields = 2,
         .lineHeight = 15, .resolution = 120, .maximised = true, .gatedHeader = true, .number = 657,
         .lastCursor = 4},
        {.module = QStringLiteral("RRESUMENRECENVDIS_MOD"),
         .docName = QStringLiteral("Resúmen Recursos Enviados a Sucursales"), .promptFields = 2, .number = 681,
         .lastCursor = 7},
        {.module = QStringLiteral("RRESUMENRECENVDISOF_MOD"),
         .docName = QStringLiteral("Resúmen Recursos Enviados a Sucursales"), .number = 736, .lastCursor = 9},
        {.module = QStringLiteral("RRESUMENRECENVDISOFDETA_MOD"),
         .docName = QStringLiteral("Resumen de Recursos Enviados a Sucursales Deta"), .number = 898,
         .lastCursor = 7},
        {.module = QStringLiteral("RCONDIS_MOD"), .docName = QStringLiteral("Concentración y Dispersión de Fondos"),
         .promptFields = 2, .orientation = 1, .number = 739, .lastCursor = 8},
        {.module = QStringLiteral("RCONDISOF_MOD"), .docName = QStringLiteral("Concentración y Dispersión de Fondos"),
         .orientation = 1, .number = 740, .lastCursor = 10},
        {.module = QStringLiteral("RDETCONDIS_MOD"),
         .docName = QStringLiteral("Detalle de Movimientos de Concentración y Dispersión"), .promptFields = 2,
         .lineHeight = 18, .orientation = 2, .gatedHeader = true, .number = 741, .lastCursor = 7},   // its columns reach past a portrait page
        {.module = QStringLiteral("RREPTRAMITEDIS_MOD"), .docName = QStringLiteral("Reporte de Trámite"),
         .gatedHeader = true, .number = 678, .lastCursor = 14},
        {.module = QStringLiteral("RCODICONSULTAEXCEL_MOD"), .lineHeight = 17, .orientation = 0, .number = 835,
         .lastCursor = 6},
    };
    return table;
}

// Ignores case. The pointer leads into the static table, so it stays valid and must not be
// deleted. Check it for nullptr before use when the name isn't known to be in the table.
const ModuleValues* FindModule(const QString& module)
{
    for (const ModuleValues& v : ModuleTable())
        if (v.module.compare(module, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

// With three-digit module numbers the ordinal always starts at the same place, so two modules
// can't arrive at the same name.
QString CursorName(const ModuleValues& values, int ordinal)
{
    return QStringLiteral("R0") + QString::number(values.number) + QString::number(ordinal);
}

QString StatementObject(const ModuleValues& values)
{
    QString name = values.module;
    // The four characters cut off are "_MOD"; a name without that ending is returned whole.
    if (name.endsWith(QLatin1String("_MOD"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

// Copies the module's values and wires the run to this object. The callbacks hold this, which is
// why the class can't be copied.
TreasuryReport::TreasuryReport(const ModuleValues& values) : values_(values)
{
    qv::report::FrameRules rules;
    rules.pageRule = qv::report::PageRule::Units;
    // The gate reads the flag each time it is asked, so EndOfMainStatement takes effect on the
    // next page. Without a gate the flag doesn't hold back any header. It has to be set before the
    // rules are moved into the run.
    if (values_.gatedHeader)
        rules.headingGate = [this](const ReportRun&) { return headerFlag_; };
    run_ = std::make_unique<ReportRun>(values_.lineHeight, std::move(rules));
    // header_ is looked up when a page starts, so SetHeader may be called after construction but
    // must come before the first block. Without a header the heading takes no height.
    run_->SetHeading([this](ReportRun&) { return header_ ? header_(*this) : 0; });
    Restart();
}

TreasuryReport::~TreasuryReport() = default;

void TreasuryReport::Restart()
{
    // The run date as the header prints it, read back: a two-digit year.
    short invalid = 0;
    const QString pic = QStringLiteral("dd/mm/yy");
    startDate_ = qv_stdfu_mod::TextToDate(qvdtfun_mod::FormatDate(qv::Date::Today(), pic), pic, invalid);
    startTime_ = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

bool TreasuryReport::Ask(QList<qv::report::AskEntry>& entries)
{
    if (!qv::report::AskValues(values_.docName, entries))
        return false;
    // Taken again so that the time the user spent in the prompt doesn't count as the report's
    // start. A cancelled prompt leaves the old start time.
    Restart();
    return true;
}

int TreasuryReport::destination() const
{
    return qv::report::DestinationCode(output_);
}

// The flags are set back before opening, so they are reset even when the open fails. SetOutput has
// to be called earlier to affect the graphic branch.
bool TreasuryReport::Open(const QString& docName)
{
    const QString name = docName.isEmpty() ? values_.docName : docName;
    firstPage_ = true;
    headerFlag_ = true;
    // Orientation 0 is the text-mode case, which uses none of the paper values. The run settles
    // the output there, and it is copied back so that output() and destination() answer for the
    // file really opened.
    if (values_.orientation == 0) {
        if (!run_->OpenTextFile(name, 2))
            return false;
        output_ = run_->output();
        return true;
    }
    qv::report::Paper paper;
    paper.orientation = values_.orientation;
    paper.resolution = values_.resolution;
    paper.maximised = values_.maximised;
    return run_->OpenGraphic(output_, name, paper);
}

// The run decides whether a page starts. The first-page flag is cleared only after that check, so
// a header drawn during it still sees firstPage() as true, and it is cleared whether or not a page
// was started.
bool TreasuryReport::PrintBlock(int height, int increment, bool end)
{
    const bool started = run_->PageCheck(height, increment, end);
    firstPage_ = false;
    return started;
}

void TreasuryReport::Block(int height, const std::function<void(int)>& draw)
{
    PrintBlock(height);
    // The position is read after the block step because a new page moves it. With a page height of
    // 700, a 17-unit block at 690 would end at 707, so a page starts; if its header leaves the
    // line at 170, the block is drawn there and the line ends at 187.
    if (draw)
        draw(run_->line());
    // The line is read again here, so a draw function that moves it gets the height added on top.
    // An empty draw function just leaves blank space.
    run_->setLine(run_->line() + height);
}

bool TreasuryReport::End()
{
    return run_->End();
}

bool TreasuryReport::isOpen() const { return run_->isOpen(); }
int TreasuryReport::pages() const { return run_->pages(); }
int TreasuryReport::line() const { return run_->line(); }
void TreasuryReport::setLine(int line) { run_->setLine(line); }
int TreasuryReport::pageHeight() const { return run_->pageLines(); }
int TreasuryReport::lineHeight() const { return run_->lineHeight(); }

void TreasuryReport::Stamp(int labelLeft, int valueRight, int size)
{
    const QString arial = QStringLiteral("Arial");
    const QString values[3] = {qvdtfun_mod::FormatDate(startDate_, QStringLiteral("dd/mm/yy")), startTime_,
                               qv_stdfu_mod::FormatNumber(pages(), QStringLiteral("#####0;-####0"))};
    const QString labels[3] = {QStringLiteral("Fecha:"), QStringLiteral("Hora:"), QStringLiteral("Página:")};
    for (int i = 0; i < 3; ++i) {
        // The rows start at 1, 18 and 35 and are 14 units high. With labelLeft 813 and valueRight
        // 961 the labels take 813 to 868 and the values 869 to 961.
        const int y = 1 + 17 * i;
        // The font is set before each text because label and value alternate between bold and
        // plain.
        run_->Font(arial, size, true);
        run_->Text(labels[i], labelLeft, y, labelLeft + 55, y + 14, 256);
        run_->Font(arial, size);
        run_->Text(values[i], labelLeft + 56, y, valueRight, y + 14, 258);
    }
}

void TreasuryReport::Logo(int left, int top, int right, int bottom)
{
    const QString file = qv::report::LogoFile(kLogoSetting);
    if (!file.isEmpty() && QFileInfo::exists(file))
        run_->Picture(file, left, top, right, bottom);
}

// Finds or declares the cursor for an ordinal; the caller binds the values before fetching.
// Because a declared cursor is reused, an ordinal must always go with the same SQL text.
qv::data::Cursor& TreasuryReport::Statement(int ordinal, const QString& sql, short conn)
{
    qvcsgral_MOD::ConnectOnce();
    const short c = conn < 0 ? qvmdlcon_MOD::ConnDefault : conn;
    const QString name = CursorName(values_, ordinal);
    // Must be asked before Declare, after which the cursor would be found in any case. The fetch
    // size is thus set only on the first declaration.
    const bool declared = qv::data::Cursor::Find(c, name) != nullptr;
    qv::data::Cursor& cursor = qv::data::Cursor::Declare(c, name, StatementObject(values_), sql);
    if (!declared)
        cursor.SetFetchSize(10);
    return cursor;
}

int TreasuryReport::Rows(qv::data::Cursor& cursor, const std::function<void(qv::data::Cursor&)>& row)
{
    int read = 0;
    // Status 0 means a row is at hand; any other status ends the loop. The row function must not
    // fetch on this same cursor, so a nested lookup needs another ordinal.
    for (int st = cursor.FetchFirst(); st == 0; st = cursor.FetchNext()) {
        ++read;
        if (row)
            row(cursor);
    }
    cursor.SetClosable();
    return read;
}

// Rows with keys 100, 100, 200 and amounts 5, 7, 4 give end(100, 12), end(200, 4) and the answer
// 2. Only neighbouring rows are joined, so the query must sort by the key: 100, 200, 100 would
// make three runs.
int TreasuryReport::SumRuns(qv::data::Cursor& cursor, int keyColumn, int amountColumn,
                            const std::function<void(long, const qv::Currency&)>& end,
                            const std::function<void(qv::data::Cursor&)>& first)
{
    long key = 0;
    qv::Currency sum;
    int runs = 0;
    Rows(cursor, [&](qv::data::Cursor& row) {
        const long k = row.GetLong(keyColumn);
        // A key change closes the previous run. The cursor already stands on the next run's first
        // row by then, so end must work from its key and sum; texts of the old run have to be
        // saved in first.
        if (runs > 0 && k != key) {
            end(key, sum);
            sum = {};
        }
        // Testing runs as well as the key lets a first row with key 0 open a run, although key
        // starts at 0 too.
        if (runs == 0 || k != key) {
            ++runs;
            key = k;
            if (first)
                first(row);
        }
        sum += row.GetCurrency(amountColumn);
    });
    // No row follows the last run to close it, so it is closed here, after the result was
    // released. Without rows end is never called and the answer is 0.
    if (runs > 0)
        end(key, sum);
    return runs;
}

} // namespace treasury::reports
