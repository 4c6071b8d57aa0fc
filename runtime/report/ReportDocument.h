#pragma once
// The recorded pages of one report output: every text, line, rectangle and
// picture as the report drew it, in report units (1/unitsX inch across,
// 1/unitsY inch down). The viewer, the printer and the file writers all work
// from this record, so a shown report can be paged, printed and saved later.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace qv::report {

enum class ItemKind : std::uint8_t { Text, Line, Rect, Bitmap };

// Text format flags as the reports pass them (the Windows text-drawing flags).
enum TextFlag : int {
    AlignLeft = 0, AlignCenter = 1, AlignRight = 2,
    AlignVCenter = 4, AlignBottom = 8, WordBreak = 16, SingleLine = 32,
    NoClip = 256,
};

struct ReportItem {
    ItemKind kind = ItemKind::Text;
    int left = 0, top = 0, right = 0, bottom = 0;
    QString text;          // the text, or the picture's file for a bitmap
    int align = 0;
    // Text attributes.
    QString fontName;
    int fontSize = 0;      // points
    bool bold = false, italic = false, underline = false, strikeOut = false;
    QRgb color = 0xff000000;
    int backMode = 0;      // 0 transparent, otherwise filled with `back`
    QRgb back = 0xffffffff;
    // Lines and rectangles.
    int pen = 0;           // width in report units; 0 is the thinnest line
    int fillMode = 0;      // rectangles: 0 not filled
    QRgb fill = 0xffffffff;
};

// Where a text of a page goes when the page is painted, in report units: the
// box the report gave it, the box its text takes at its font and alignment
// (descenders and the line's spacing included), and whether the painting
// keeps it to its box: a text drawn with clipping, or one drawn without that
// would run into the next field of its line.
struct TextPlacement {
    QRectF box;
    QRectF text;
    bool clipped = false;
    // The whole text lies within its box.
    bool fits() const;
    // Part of the text is not painted: it is kept to a box it does not fit.
    bool cut() const { return clipped && !fits(); }
};

struct ReportPage {
    std::vector<ReportItem> items;
};

class ReportDocument {
public:
    QString name;              // document name (title, or the file of a text output)
    int format = 0;            // document format: 2 HTML tables under a text output
    bool textMode = false;     // opened as a character-grid output
    int unitsX = 96, unitsY = 96;       // report units per inch
    int pageWidth = 816, pageHeight = 1056;  // page size in report units
    double pageWidthTwips = 12240, pageHeightTwips = 15840;
    int gridX = 8, gridY = 17, gridLines = 66;  // character grid of a text output
    std::vector<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    // The picture of a bitmap item, read once per document; null when the
    // file is missing or unreadable.
    const QImage& image(const QString& file) const;

    // Paints one page. The painter's transform must map report units onto
    // the device (see prepareForPage); fonts are sized for that mapping.
    void renderPage(QPainter& painter, int index) const;
    // How the painting lays out text item `item` of page `index`, with the
    // fonts and rules it paints with (nothing for an item that is no text).
    TextPlacement placeText(int index, size_t item) const;
    // The texts of page `index` whose painting cuts them (their indexes): a
    // report checks with it that what it draws is shown whole.
    std::vector<size_t> cutTexts(int index) const;
    // Scales the painter so that one report unit is `zoom` × its true size on
    // the painter's device.
    void prepareForPage(QPainter& painter, double zoom = 1.0) const;

    // The text of an item as shown: the placeholder "{{Pages}}" becomes the
    // number of pages of the document.
    QString shownText(const QString& text) const;

    // Maps a picture path as the reports name it (for example a Windows path
    // such as "C:\Bitmaps\logo.jpg") onto a local file. The program installs
    // it once; without one, or when it answers empty, the path is used as is.
    using PathMapper = std::function<QString(const QString&)>;
    static void SetPathMapper(PathMapper mapper);

private:
    mutable QHash<QString, QImage> images_;
};

} // namespace qv::report
