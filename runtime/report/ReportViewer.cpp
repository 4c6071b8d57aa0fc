/*
 * Shows a finished report page by page in its own window, with a tool bar to turn pages, zoom,
 * print and save as PDF. Tool bar, keys and page box all end in showPage, and zoom changes in
 * setZoom; both repaint the page view and call updateControls, so the controls follow the state
 * rather than hold it. The page view keeps no state of its own: it reads document, zoom and
 * current page back from the viewer at each paint. Windows delete themselves on closing, and a
 * shared list records which are still open.
 */
#include "runtime/report/ReportViewer.h"

#include "runtime/core/Message.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportOutput.h"

#include "runtime/ui/FileDialogs.h"
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolBar>

#include <memory>

namespace qv::report {

namespace {

// The pointers are guarded: an entry turns null when its window is destroyed, so readers must test
// it before use.
QList<QPointer<ReportViewer>>& viewers()
{
    static QList<QPointer<ReportViewer>> list;
    return list;
}

struct ViewerText {
    const char* key;
    const char* spa;
    const char* eng;
};

// The viewer's own texts in the languages it knows.
const ViewerText kTexts[] = {
    {"first", "Primera página", "First page"},
    {"prev", "Página anterior", "Previous page"},
    {"next", "Página siguiente", "Next page"},
    {"last", "Última página", "Last page"},
    {"page", "Página", "Page"},
    {"of", "de %1", "of %1"},
    {"zoomin", "Acercar", "Zoom in"},
    {"zoomout", "Alejar", "Zoom out"},
    {"fit", "Ancho de página", "Page width"},
    {"print", "Imprimir", "Print"},
    {"pdf", "Guardar como PDF", "Save as PDF"},
    {"close", "Cerrar", "Close"},
    {"pdffilter", "Documentos PDF (*.pdf)", "PDF documents (*.pdf)"},
    {"saveerr", "No se pudo guardar el archivo %1: %2", "The file %1 could not be saved: %2"},
    {"printerr", "No se pudo imprimir el documento.", "The document could not be printed."},
    {"printing", "Imprimiendo...", "Printing..."},
    {"saving", "Guardando...", "Saving..."},
};

// Must stay in ascending order: zoomIn takes the first larger step and zoomOut searches from the
// end. The constructor also selects index 2, which is 100 %.
const double kZooms[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

} // namespace

// Paints the current page, white on the window's background, at the zoom.
class ReportPageView : public QWidget {
public:
    explicit ReportPageView(ReportViewer* viewer) : QWidget(viewer), viewer_(viewer) {}

    // Document units divided by units per inch, times the screen's dpi and the zoom. A page 12240
    // units wide at 1440 units per inch, 96 dpi and zoom 1.5 gives 816 * 1.5 = 1224 pixels.
    QSize pageSizePx() const
    {
        const ReportDocument& d = viewer_->document();
        const double z = viewer_->zoom();
        return QSize(qRound(d.pageWidth * logicalDpiX() / double(d.unitsX) * z),
                     qRound(d.pageHeight * logicalDpiY() / double(d.unitsY) * z));
    }
    QSize sizeHint() const override { return pageSizePx() + QSize(2 * kMargin, 2 * kMargin); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        const QSize ps = pageSizePx();
        // Centres the page when the view is wider than needed; the margin is the least distance
        // from the left edge.
        const int x = std::max(kMargin, (width() - ps.width()) / 2);
        const QRect page(QPoint(x, kMargin), ps);
        p.fillRect(page.translated(3, 3), QColor(0, 0, 0, 90));
        p.fillRect(page, Qt::white);
        p.save();
        // Moving the origin first lets the clip and the report's drawing both count from the
        // page's own corner; the clip keeps drawing off the grey border.
        p.translate(page.topLeft());
        p.setClipRect(QRect(QPoint(0, 0), ps));
        const ReportDocument& d = viewer_->document();
        d.prepareForPage(p, viewer_->zoom());
        d.renderPage(p, viewer_->currentPage());
        p.restore();
    }

private:
    static constexpr int kMargin = 12;
    ReportViewer* viewer_;
};

// Needs a non-null document, which it shares for as long as the window lives. The language is
// trimmed and lowered because tr2 compares it with a lower-case prefix. The window must be created
// with new, since closing deletes it.
ReportViewer::ReportViewer(std::shared_ptr<const ReportDocument> doc, const QString& language,
                           QWidget* parent)
    : QMainWindow(parent), doc_(std::move(doc)), lang_(language.trimmed().toLower())
{
    setObjectName(QStringLiteral("QVRViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(doc_->name);
    viewers().append(this);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new ReportPageView(this);
    scroll_->setWidget(view_);
    // The view keeps the size given by setZoom, so a page larger than the window gets scroll bars
    // instead of being squeezed.
    scroll_->setWidgetResizable(false);
    setCentralWidget(scroll_);

    auto* bar = addToolBar(QString());
    bar->setMovable(false);
    first_ = bar->addAction(style()->standardIcon(QStyle::SP_MediaSkipBackward), tr2("first"),
                            this, &ReportViewer::firstPage);
    prev_ = bar->addAction(style()->standardIcon(QStyle::SP_MediaSeekBackward), tr2("prev"),
                           this, &ReportViewer::previousPage);
    bar->addWidget(new QLabel(QLatin1Char(' ') + tr2("page") + QLatin1Char(' '), bar));
    pageBox_ = new QSpinBox(bar);
    // An empty document still gets the range 1 to 1.
    pageBox_->setRange(1, std::max(1, doc_->pageCount()));
    pageBox_->setAccessibleName(tr2("page"));
    bar->addWidget(pageBox_);
    pageOf_ = new QLabel(bar);
    bar->addWidget(pageOf_);
    next_ = bar->addAction(style()->standardIcon(QStyle::SP_MediaSeekForward), tr2("next"),
                           this, &ReportViewer::nextPage);
    last_ = bar->addAction(style()->standardIcon(QStyle::SP_MediaSkipForward), tr2("last"),
                           this, &ReportViewer::lastPage);
    bar->addSeparator();
    bar->addAction(tr2("zoomout"), this, &ReportViewer::zoomOut)->setShortcut(QKeySequence::ZoomOut);
    zoomBox_ = new QComboBox(bar);
    for (double z : kZooms) zoomBox_->addItem(QStringLiteral("%1 %").arg(qRound(z * 100)), z);
    // Factor 0 marks the page-width entry; the handler below tests for it, and no real zoom can
    // equal it because setZoom stops at 0.1.
    zoomBox_->addItem(tr2("fit"), 0.0);
    zoomBox_->setCurrentIndex(2);
    bar->addWidget(zoomBox_);
    bar->addAction(tr2("zoomin"), this, &ReportViewer::zoomIn)->setShortcut(QKeySequence::ZoomIn);
    bar->addSeparator();
    bar->addAction(tr2("print"), this, &ReportViewer::printDocument)->setShortcut(QKeySequence::Print);
    bar->addAction(tr2("pdf"), this, &ReportViewer::saveAsPdf)->setShortcut(QKeySequence::Save);
    bar->addSeparator();
    bar->addAction(tr2("close"), this, &QWidget::close);

    // The box counts from 1, the pages from 0.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
    // The activated signal comes only from the user's choice, so updateControls can set the index
    // without starting another zoom.
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) {
        const double z = zoomBox_->itemData(i).toDouble();
        if (z <= 0) fitWidth();
        else { fitWidth_ = false; setZoom(z); }
    });

    const QSize page = view_->sizeHint();
    resize(std::min(page.width() + 40, 1100), 800);
    view_->resize(view_->sizeHint());
    updateControls();
}

ReportViewer::~ReportViewer()
{
    // Removes this window and, next, entries that have already turned null.
    viewers().removeAll(QPointer<ReportViewer>(this));
    viewers().removeAll(QPointer<ReportViewer>());
}

bool ReportViewer::AnyOpen() { return !OpenViewers().isEmpty(); }

// A closed window lives on until its deferred deletion runs; closed_ keeps it out of the result in
// that interval.
QList<ReportViewer*> ReportViewer::OpenViewers()
{
    QList<ReportViewer*> out;
    for (const auto& v : viewers())
        if (v && !v->closed_) out << v.data();
    return out;
}

// Any language not starting with "en" gets Spanish, and an unknown key comes back as its own text.
QString ReportViewer::tr2(const char* key) const
{
    const bool english = lang_.startsWith(QLatin1String("en"));
    for (const ViewerText& t : kTexts)
        if (qstrcmp(t.key, key) == 0) return QString::fromUtf8(english ? t.eng : t.spa);
    return QString::fromLatin1(key);
}

// Out-of-range requests are clamped: with 3 pages, index 3 becomes 2, and with none the index is
// 0. The scroll position returns to the top only on a real change of page, but the controls are
// refreshed either way.
void ReportViewer::showPage(int index)
{
    const int n = doc_->pageCount();
    index = std::clamp(index, 0, std::max(0, n - 1));
    if (index != page_) {
        page_ = index;
        scroll_->verticalScrollBar()->setValue(0);
    }
    updateControls();
    view_->update();
}

// Leaves fitWidth_ alone, because fitWidth calls it too; callers that choose a fixed zoom clear
// the flag first.
void ReportViewer::setZoom(double zoom)
{
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    view_->resize(view_->sizeHint());
    view_->update();
    updateControls();
}

void ReportViewer::firstPage() { showPage(0); }
void ReportViewer::previousPage() { showPage(page_ - 1); }
void ReportViewer::nextPage() { showPage(page_ + 1); }
void ReportViewer::lastPage() { showPage(doc_->pageCount() - 1); }

// Goes to the next listed step, also from a zoom between steps: 1.1 becomes 1.25. The small
// tolerance keeps rounding from choosing the current step again. At 4.0 or above the zoom stays.
void ReportViewer::zoomIn()
{
    fitWidth_ = false;
    for (double z : kZooms)
        if (z > zoom_ + 1e-6) return setZoom(z);
}

void ReportViewer::zoomOut()
{
    fitWidth_ = false;
    for (int i = int(std::size(kZooms)) - 1; i >= 0; --i)
        if (kZooms[i] < zoom_ - 1e-6) return setZoom(kZooms[i]);
}

// Takes off the view's two margins (24) and the width of a vertical scroll bar. With a 900 pixel
// viewport, a 16 pixel bar and a page 816 pixels wide at 100 %, the zoom is 860 / 816, about 1.05.
// The flag stays set so that resizeEvent repeats the fit.
void ReportViewer::fitWidth()
{
    fitWidth_ = true;
    const int avail = scroll_->viewport()->width() - 24 - scroll_->verticalScrollBar()->sizeHint().width();
    const double full = doc_->pageWidth * view_->logicalDpiX() / double(doc_->unitsX);
    if (full > 0) setZoom(std::max(0.1, avail / full));
}

void ReportViewer::updateControls()
{
    const int n = doc_->pageCount();
    // Without the block, setting the value would call showPage, which calls this method again.
    pageBox_->blockSignals(true);
    pageBox_->setValue(page_ + 1);
    pageBox_->blockSignals(false);
    pageOf_->setText(QLatin1Char(' ') + tr2("of").arg(n) + QLatin1Char(' '));
    first_->setEnabled(page_ > 0);
    prev_->setEnabled(page_ > 0);
    next_->setEnabled(page_ < n - 1);
    last_->setEnabled(page_ < n - 1);
    // While fitting the width the list keeps its entry, even if the computed zoom happens to equal
    // a listed step.
    if (!fitWidth_) {
        for (int i = 0; i < zoomBox_->count(); ++i)
            if (qAbs(zoomBox_->itemData(i).toDouble() - zoom_) < 1e-6) {
                zoomBox_->setCurrentIndex(i);
                break;
            }
    }
}

void ReportViewer::printDocument()
{
    // the printers come with the printing module, loaded with the first print
    QString why;
    if (!LoadPrinting(&why)) {
        qv::ShowMessage(why, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return;
    }
    // Declared outside the factory because the progress callback it returns refers to this pointer
    // after the factory has ended. The dialog is created only when the factory is called.
    std::unique_ptr<QProgressDialog> progress;
    const DialogPrint printed = PrintThroughDialog(*doc_, this, page_ + 1, [&]() -> PageProgress {
        progress = std::make_unique<QProgressDialog>(tr2("printing"), QString(), 0, doc_->pageCount(), this);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(500);
        return [&](int done, int total) {
            progress->setMaximum(total);
            progress->setValue(done);
            return true;
        };
    });
    if (printed == DialogPrint::Failed) qv::ShowMessage(tr2("printerr"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
}

void ReportViewer::saveAsPdf()
{
    QString base = doc_->name.trimmed();
    // Replaces characters that Windows forbids in file names: "Ventas 01/02" is proposed as
    // "Ventas 01_02".
    base.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    if (base.isEmpty()) base = QStringLiteral("reporte");
    const QString file = qv::AskSaveFileName(this, tr2("pdf"), base + QStringLiteral(".pdf"), tr2("pdffilter"));
    if (file.isEmpty()) return;
    QString error;
    QProgressDialog progress(tr2("saving"), QString(), 0, doc_->pageCount(), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // Both values are filled in with one arg call, so a "%2" inside the file name is not taken for
    // a placeholder.
    if (!WritePdf(*doc_, file, &error, [&](int done, int) { progress.setValue(done); return true; }))
        qv::ShowMessage(tr2("saveerr").arg(file, error), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
}

void ReportViewer::closeEvent(QCloseEvent* event)
{
    // Set here rather than in the destructor, which runs later, so AnyOpen stops counting the
    // window at once.
    closed_ = true;
    QMainWindow::closeEvent(event);
}

void ReportViewer::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: nextPage(); return;
    case Qt::Key_PageUp: previousPage(); return;
    case Qt::Key_Home:
        // Home and End turn pages only with Ctrl; alone they go on to the base class.
        if (event->modifiers() & Qt::ControlModifier) { firstPage(); return; }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) { lastPage(); return; }
        break;
    case Qt::Key_Escape: close(); return;
    default: break;
    }
    QMainWindow::keyPressEvent(event);
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (fitWidth_) fitWidth();
}

} // namespace qv::report
