#pragma once
// The texts of a report that its painting does not show whole, for the
// report's own test to look at:
//
//   ASSERT_NE(shown, nullptr);
//   EXPECT_EQ(zeptest::CutTexts(*shown), QStringList());
//
// Each cut text is named with its page, its box and the room its text takes
// ("p1 \"Total\" box 10,5..60,15 text 10,5..64.2,16.05"), so that a failure
// tells which box to size. A report whose layout keeps a long value to its
// column on purpose says so: a text drawn left-aligned and clipped (a list's
// column of fixed width) losing its end on the right, or one wrapped within
// its box losing the lines below it, is then not counted; any other cut
// still is (a clipped column's text cut above or below, a wrapped one cut
// on its sides).

#include "runtime/report/QVRView.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace qv::report {
class ReportDocument;
}

namespace zeptest {

enum class ClippedColumns {
    Counted,   // every text is shown whole
    MayCut,    // a left-aligned clipped text may lose its end on the right,
               // a wrapped one its lines below the box
};

QStringList CutTexts(const qv::report::ReportDocument& doc, ClippedColumns columns = ClippedColumns::Counted);

// The documents the report engine sends on (to the viewer, a printer or a
// file) while it lives, as the destination took them: how a test sees the
// pages of a report that prints or writes them without showing them.
//
//   zeptest::SentReports sent;
//   RRPTFACTURASCXC_MOD::Execute(filter);
//   ASSERT_NE(sent.Last(QVRView::SentTo::PdfFile), nullptr);
//   EXPECT_EQ(zeptest::CutTexts(*sent.Last(QVRView::SentTo::PdfFile)), QStringList());
//
// It is the engine's one watcher while it lives.
class SentReports {
public:
    SentReports();
    ~SentReports();
    SentReports(const SentReports&) = delete;
    SentReports& operator=(const SentReports&) = delete;

    // The last document sent to `to` (nullptr when none).
    const qv::report::ReportDocument* Last(QVRView::SentTo to) const;

private:
    struct Sent {
        std::shared_ptr<const qv::report::ReportDocument> doc;
        QVRView::SentTo to;
    };
    std::vector<Sent> sent_;
};

} // namespace zeptest
