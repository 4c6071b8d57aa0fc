/*
 * Lists the texts that a report document cuts, one descriptive line per text, and keeps the
 * documents the report engine sends on so that a test can run that listing on them. The document
 * itself decides which texts are cut; their placement is used here to excuse the column cuts a
 * caller allows and to print both boxes.
 */
#include "tests/support/ReportCuts.h"

#include "runtime/report/ReportDocument.h"

#include <QRectF>
#include <QString>

#include <cmath>
#include <memory>

namespace zeptest {

namespace {

QString corners(const QRectF& r)
{
    // to a hundredth of a unit, as the fit is measured
    const auto n = [](double v) { return QString::number(std::round(v * 100) / 100); };
    return n(r.left()) + u',' + n(r.top()) + QStringLiteral("..") + n(r.right()) + u',' + n(r.bottom());
}

// A value kept to its column: a left-aligned text drawn with clipping cut on
// its right only, or a wrapped one cut below its box only.
bool columnCut(const qv::report::ReportItem& it, const qv::report::TextPlacement& at)
{
    using namespace qv::report;
    // A hundredth of slack on each side keeps rounding from counting as a cut: a text ending at
    // 60.005 still fits a box ending at 60.
    const QRectF box = at.box.adjusted(-0.01, -0.01, 0.01, 0.01);
    const bool sides = at.text.left() >= box.left() && at.text.right() <= box.right();
    const bool height = at.text.top() >= box.top() && at.text.bottom() <= box.bottom();
    if (it.align & (AlignCenter | AlignRight | NoClip))
        return false;
    if (it.align & WordBreak)
        return sides && at.text.top() >= box.top();
    return at.text.left() >= box.left() && height;
}

} // namespace

QStringList CutTexts(const qv::report::ReportDocument& doc, ClippedColumns columns)
{
    QStringList cut;
    for (int page = 0; page < doc.pageCount(); ++page)
        for (const size_t i : doc.cutTexts(page)) {
            const qv::report::ReportItem& it = doc.pages[size_t(page)].items[i];
            const qv::report::TextPlacement at = doc.placeText(page, i);
            if (columns == ClippedColumns::MayCut && columnCut(it, at))
                continue;
            cut << QStringLiteral("p%1 \"%2\" box %3 text %4")
                       .arg(page + 1)
                       .arg(doc.shownText(it.text), corners(at.box), corners(at.text));
        }
    return cut;
}

SentReports::SentReports()
{
    // The watcher holds this object's address, so the destructor has to replace it before sent_ is
    // gone.
    QVRView::SetOutputWatcher([this](const std::shared_ptr<const qv::report::ReportDocument>& doc,
                                     QVRView::SentTo to) { sent_.push_back({doc, to}); });
}

SentReports::~SentReports() { QVRView::SetOutputWatcher({}); }

// The pointer stays good while this object lives, because sent_ shares ownership of the document.
const qv::report::ReportDocument* SentReports::Last(QVRView::SentTo to) const
{
    for (auto it = sent_.rbegin(); it != sent_.rend(); ++it)
        if (it->to == to)
            return it->doc.get();
    return nullptr;
}

} // namespace zeptest
