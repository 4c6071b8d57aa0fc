#pragma once
// The report viewer: a modeless top-level window of the program showing the
// recorded pages of one report, with page navigation, zoom, printing and
// saving as PDF. It keeps its pages until the user closes it.

#include <QMainWindow>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace qv::report {

class ReportDocument;
class ReportPageView;

class ReportViewer : public QMainWindow {
    Q_OBJECT
public:
    // `language`: the viewer's own texts, "spa" (default) or "eng".
    ReportViewer(std::shared_ptr<const ReportDocument> doc, const QString& language,
                 QWidget* parent = nullptr);
    ~ReportViewer() override;

    const ReportDocument& document() const { return *doc_; }
    int currentPage() const { return page_; }   // 0-based
    double zoom() const { return zoom_; }
    void showPage(int index);
    void setZoom(double zoom);

    // True while a viewer window has been shown and not closed by the user
    // (a hidden viewer still counts: it keeps its pages).
    static bool AnyOpen();
    static QList<ReportViewer*> OpenViewers();

public slots:
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void printDocument();
    void saveAsPdf();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateControls();
    QString tr2(const char* key) const;

    std::shared_ptr<const ReportDocument> doc_;
    QString lang_;
    int page_ = 0;
    double zoom_ = 1.0;
    bool fitWidth_ = false;
    bool closed_ = false;
    QScrollArea* scroll_ = nullptr;
    ReportPageView* view_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageOf_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QAction* first_ = nullptr;
    QAction* prev_ = nullptr;
    QAction* next_ = nullptr;
    QAction* last_ = nullptr;
};

} // namespace qv::report
