/*
 * Drives a report from the question of where it should go to the closing of its output. A
 * ReportRun opens a graphic or text output on the shared QVRView, then keeps a vertical position
 * that PageCheck and Band advance, breaking pages and calling the heading and footing callbacks on
 * the way. End closes the output; the destructor does a shorter close when End was not reached.
 * The drawing calls go straight to the view and leave the position alone. Around this sit the
 * option dialogs, the page-limit rules and the naming of output files.
 */
#include "runtime/report/ReportFrame.h"

#include "runtime/core/Message.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/QV_RPRIN_MOD.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#include <utility>

namespace qv::report {

namespace {
const QString kSettingsFile = QStringLiteral("QVPRN.INI");
// Used for text outputs; graphic ones take their resolution from the Paper.
constexpr int kResolution = 96;

void restorePointer()
{
    // Qt keeps override cursors on a stack, so a single restore would only uncover the one below.
    // The loop empties the stack, including cursors pushed by other code.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
} // namespace

namespace {
// Shows the dialog with the entries and, when `output` is given, the output
// choice last.
bool ask(const QString& title, QList<AskEntry>& entries, QString* output)
{
    QList<short> kinds, lengths, lists;
    QStringList labels, values, pictures;
    for (const AskEntry& e : entries) {
        kinds << e.kind;
        lengths << e.length;
        labels << e.label;
        values << e.value;
        pictures << e.picture;
        lists << 0;
    }
    if (output) {
        kinds << 2;
        lengths << 1;
        labels << kOutputCaption;
        values << QStringLiteral("N");
        pictures << QStringLiteral("!");
        lists << 1;
        *output = QStringLiteral("SCR");
    }
    restorePointer();
    // Starts as not accepted: unless the call sets it to 0, the dialog counts as cancelled.
    short cancelled = -1;
    qv_askm_mod::AskParameters(short(kinds.size()), title, kinds, lengths, labels, values, pictures, lists,
                               cancelled);
    if (cancelled != 0)
        return false;
    // Answers are copied back only after acceptance, so cancelling leaves the entries as they
    // were, although output already holds SCR.
    for (int i = 0; i < entries.size(); ++i)
        entries[i].value = values.value(i);
    if (output) {
        // The output row follows the entries: with three entries it is index 3. An empty or
        // unknown answer, the initial N included, becomes SCR.
        const QString chosen = values.value(entries.size());
        *output = chosen == QLatin1String("PRN") || chosen == QLatin1String("FIL") ? chosen : QStringLiteral("SCR");
    }
    return true;
}
} // namespace

bool AskOutput(const QString& title, QList<AskEntry>& entries, QString& output)
{
    return ask(title, entries, &output);
}

bool AskValues(const QString& title, QList<AskEntry>& entries)
{
    return ask(title, entries, nullptr);
}

bool AskOutput(const QString& title, QString& output)
{
    QList<AskEntry> none;
    return AskOutput(title, none, output);
}

int DestinationCode(const QString& output)
{
    return QV_RPRIN_MOD::DestinationCode(output);
}

int PageLinesFor(int pageHeight, int lineHeight)
{
    // Same formula as QV_RPRIN_MOD::GraphicPageLines; the two have to change together.
    return pageHeight < 66 * lineHeight ? pageHeight - 6 * lineHeight : 60 * lineHeight;
}

// Turns the page height into the last position a band may reach. Lines takes the height as a count
// of lines: 50 at line height 17 gives 44 * 17 = 748. The other rules take it in units. WholePage
// subtracts no margin and only caps at 80 lines; the rest agree at their thresholds (86 - 6 = 80,
// 54 - 6 = 48, 85 - 8 = 77), so the limit does not jump there.
int PageLinesFor(PageRule rule, int pageHeight, int lineHeight)
{
    if (rule == PageRule::Lines)
        return pageHeight >= 66 ? 60 * lineHeight : (pageHeight - 6) * lineHeight;
    if (rule == PageRule::LongUnits)
        return pageHeight < 86 * lineHeight ? pageHeight - 6 * lineHeight : 80 * lineHeight;
    if (rule == PageRule::WholePage)
        return std::min(pageHeight, 80 * lineHeight);
    if (rule == PageRule::FormUnits)
        return pageHeight < 54 * lineHeight ? pageHeight - 6 * lineHeight : 48 * lineHeight;
    if (rule == PageRule::SignedUnits)
        return pageHeight < 85 * lineHeight ? pageHeight - 8 * lineHeight : 77 * lineHeight;
    return PageLinesFor(pageHeight, lineHeight);
}

QString LogoFile(const QString& key)
{
    if (QV_DISP_MOD::IniFile.isEmpty() || key.isEmpty())
        return QString();
    QString file = QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, QStringLiteral("QVFiles"), key).trimmed();
    // GraphPath is joined without adding a separator, so it must already end in one.
    if (!file.isEmpty() && QDir::isRelativePath(file))
        file = QV_DISP_MOD::GraphPath + file;
    return file;
}

ReportRun::ReportRun(int lineHeight, FrameRules rules) : lineHeight_(lineHeight), rules_(std::move(rules)) {}

ReportRun::~ReportRun()
{
    // A run abandoned before End gets no closing footing and no QVEndDocument. After End, open_ is
    // false and the printer is not ended twice.
    if (open_)
        QVRView::Instance().QVEndPrinter();
    restorePointer();
}

bool ReportRun::OpenGraphic(const QString& output, const QString& docName, const Paper& paper)
{
    QVRView& v = QVRView::Instance();
    output_ = output;
    textFile_ = false;
    ResetFont();
    QV_RPRIN_MOD::SetLanguage(QStringLiteral("spa"));
    if (paper.maximised)
        v.QVPrintMax();
    else
        v.QVPrintOnTop();
    std::int32_t px = paper.resolution, py = paper.resolution;
    // py goes in as the resolution and is read after the calls as the page height, by afterOpen.
    v.QVPrintInit(DestinationCode(output), px, py, kSettingsFile, paper.form, QString(), 1, paper.orientation,
                  paper.size, paper.length, paper.width, 0, 1, 1, 0, 1, 1);
    if (v.QVSetDocName(docName) == 0) {
        // open_ is still false here, so the destructor would not end the printer; it must be done
        // before returning.
        v.QVEndPrinter();
        return false;
    }
    afterOpen(py);
    return true;
}

bool ReportRun::OpenTextFile(const QString& fileName, int format)
{
    QVRView& v = QVRView::Instance();
    output_ = QStringLiteral("FIL");
    textFile_ = true;
    // Replaces the constructor's line height with the row height of the character grid passed
    // below; afterOpen computes the page limit from it.
    lineHeight_ = 17;
    v.QVAttris(QStringLiteral("Courier New"), 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255);
    QV_RPRIN_MOD::SetLanguage(QStringLiteral("spa"));
    std::int32_t px = kResolution, py = kResolution;
    v.QVPrintTextInit(2, px, py, kSettingsFile, QString(), QString(), 1, 15840, 12240, 8, 17, 66);
    if (v.QVSetDocName(fileName) == 0 || v.QVSetDocFormat(format) == 0) {
        v.QVEndPrinter();
        return false;
    }
    afterOpen(py);
    return true;
}

void ReportRun::afterOpen(int pageHeight)
{
    QVRView& v = QVRView::Instance();
    open_ = true;
    pageLines_ = PageLinesFor(rules_.pageRule, pageHeight, lineHeight_);
    v.PageLines = pageLines_;
    v.LineHeight = lineHeight_;
    v.Output = output_;
    // A position beyond the limit, together with headingPending_, makes the first PageCheck start
    // page one.
    line_ = pageLines_ + 3;
    pages_ = 0;
    headingPending_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Returns true only when a new page was started. A band that ends exactly on the limit still fits:
// with a limit of 1020, height 20 at position 1000 stays, height 21 breaks.
bool ReportRun::PageCheck(int height, int skip, bool end)
{
    line_ += skip;
    if (!headingPending_ && pageLines_ >= line_ + height)
        return false;
    headingPending_ = false;
    // On the first break no page exists yet, so no footing is drawn. Later it starts just below
    // the limit, or at the current position if that is already there or further down.
    if (rules_.footing && open_ && pages_ > 0) {
        if (line_ < pageLines_)
            line_ = pageLines_ + 1;
        line_ += rules_.footing(*this, line_);
    }
    if (end || !open_)
        return false;
    line_ = 0;
    QVRView::Instance().QVNewPage();
    ++pages_;
    if (textFile_) {
        Font(QStringLiteral("Courier New"), 10);
        return true;
    }
    ResetFont();
    if (heading_ && (!rules_.headingGate || rules_.headingGate(*this))) {
        // The heading draws from position 0. A positive headingStep then fixes where the body
        // starts, whatever height the heading returned.
        const int height = heading_(*this);
        line_ = rules_.headingStep > 0 ? rules_.headingStep : line_ + height;
    }
    return true;
}

void ReportRun::Band(int height, const std::function<void(int)>& draw)
{
    // The check comes first because it may reset line_; draw must get the position on the page it
    // will land on.
    PageCheck(height);
    if (draw)
        draw(line_);
    line_ += height;
}

bool ReportRun::End()
{
    if (!open_)
        return false;
    QVRView& v = QVRView::Instance();
    // The closing page check: never starts an empty page.
    const int saved = line_;
    // From 0, the skip of pageLines_ + 1 puts the position just past the limit, which forces the
    // last footing. With end set, PageCheck returns before QVNewPage. open_ must still be true
    // here, or the footing is skipped.
    line_ = 0;
    PageCheck(0, pageLines_ + 1, true);
    line_ = saved;
    v.QVEndPage();
    const bool done = v.QVEndDocument() != 0;
    v.QVEndPrinter();
    open_ = false;
    restorePointer();
    return done;
}

void ReportRun::Font(const QString& name, int size, bool bold, bool italic, bool underline)
{
    QVRView::Instance().QVAttris(name, size, bold ? 1 : 0, italic ? 1 : 0, underline ? 1 : 0, 0, 1, 0, 0, 0, 0, 255,
                                 255, 255);
}

void ReportRun::ResetFont()
{
    QVRView::Instance().QVAttris(QString(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

void ReportRun::Text(const QString& text, int left, int top, int right, int bottom, int align)
{
    QVRView::Instance().QVDrawText(text, left, top, right, bottom, align);
}

void ReportRun::Shade(int left, int top, int right, int bottom, int grey)
{
    QVRView::Instance().QvDrawRect(left, top, right, bottom, 1, 0, 0, 0, 1, grey, grey, grey);
}

void ReportRun::Rule(int x1, int y1, int x2, int y2)
{
    QVRView::Instance().QvDrawLine(x1, y1, x2, y2, 1, 0, 0, 0);
}

void ReportRun::Picture(const QString& file, int left, int top, int right, int bottom)
{
    QVRView::Instance().QvDrawBitmap(file, left, top, right, bottom);
}

void ReportRun::Logo(const QString& key, int left, int top, int right, int bottom)
{
    const QString file = LogoFile(key);
    if (!file.isEmpty())
        Picture(file, left, top, right, bottom);
}

QString HtmlText(const QString& text)
{
    return text.toHtmlEscaped();
}

// The first non-empty source wins: the ini setting, AuxPath, the documents folder, then home. The
// result uses forward slashes and ends in one, so a file name can be appended directly.
QString OutputFolder()
{
    QString folder;
    if (!QV_DISP_MOD::IniFile.isEmpty())
        folder = QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, QStringLiteral("QVFiles"),
                                           QStringLiteral("ReportPath"))
                     .trimmed();
    if (folder.isEmpty())
        folder = QV_DISP_MOD::AuxPath;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// Creates the folder but not the file. An empty result means the user declined to replace an
// existing file, so callers must test for it before writing. An absolute name is kept as it is,
// outside the output folder.
QString PrepareOutputFile(const QString& name)
{
    const QString folder = OutputFolder();
    QDir().mkpath(folder);
    const QString path = QDir(folder).absoluteFilePath(name.trimmed());
    if (QFileInfo::exists(path)) {
        const qv::MsgAnswer a = qv::ShowMessage(
            QStringLiteral("El archivo %1 ya existe. ¿Desea reemplazarlo?").arg(QDir::toNativeSeparators(path)),
            qv::MsgButtons::YesNo, qv::MsgIcon::Question);
        if (a != qv::MsgAnswer::Yes)
            return QString();
    }
    return path;
}

void AnnounceFile(const QString& path, bool written)
{
    // The message names the file; the folder is the output folder the user set.
    if (written)
        qv::ShowMessage(QStringLiteral("El archivo fue guardado como: ") + QFileInfo(path.trimmed()).fileName(),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    else
        qv::ShowMessage(QStringLiteral("El archivo %1 no se pudo guardar.").arg(QDir::toNativeSeparators(path.trimmed())),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
}

QString NothingMatchedText()
{
    return QStringLiteral("Ningún documento cumple con los filtros: no se generó el reporte.");
}

void TellNothingMatched()
{
    qv::ShowMessage(NothingMatchedText(), qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

} // namespace qv::report
