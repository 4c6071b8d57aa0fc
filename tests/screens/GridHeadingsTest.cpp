// The engines' grid headings measure each section as the grid's own heading
// does, whatever they measured before: the row numbers and captions, a
// caption left empty, a sort indicator shown, another font; and they are
// clickable and highlight the current sections as the grid's own.
#include "runtime/screens/GridHeadings.h"

#include <QFont>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QString>
#include <QTableView>

#include <gtest/gtest.h>

#include <utility>

namespace {

// Every section's size and the heading's own size hint, as one text.
QString Sizes(const QHeaderView* h)
{
    QString out;
    for (int i = 0; i < h->count(); ++i)
        out += QString::number(h->sectionSizeHint(i)) + u' ';
    return out + QStringLiteral("| %1x%2").arg(h->sizeHint().width()).arg(h->sizeHint().height());
}

} // namespace

TEST(GridHeadings, MeasureAsTheGridsOwnHeadings)
{
    QStandardItemModel model(150, 4);
    model.setHorizontalHeaderLabels({QStringLiteral("Número"), QStringLiteral("Proveedor con un nombre largo"),
                                     QString(), QStringLiteral("Importe")});
    // Two grids of each kind, the second pair in a larger font: what the
    // first measured is not taken for the second.
    QTableView own, measured, ownLarger, measuredLarger;
    QFont larger = own.font();
    larger.setPointSize(larger.pointSize() + 6);
    for (QTableView* v : {&ownLarger, &measuredLarger})
        v->setFont(larger);
    for (QTableView* v : {&measured, &measuredLarger})
        qv::screens::UseMeasuredHeadings(v);
    for (QTableView* v : {&own, &measured, &ownLarger, &measuredLarger})
        v->setModel(&model);
    EXPECT_TRUE(measured.horizontalHeader()->sectionsClickable());
    EXPECT_TRUE(measured.verticalHeader()->highlightSections());
    const auto same = [&](const char* what) {
        SCOPED_TRACE(what);
        for (const auto& [m, o] : {std::pair{&measured, &own}, std::pair{&measuredLarger, &ownLarger}}) {
            ASSERT_EQ(m->horizontalHeader()->count(), 4);
            ASSERT_EQ(m->verticalHeader()->count(), model.rowCount());
            // twice: the second time from what the first measured
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(Sizes(m->horizontalHeader()).toStdString(), Sizes(o->horizontalHeader()).toStdString());
                EXPECT_EQ(Sizes(m->verticalHeader()).toStdString(), Sizes(o->verticalHeader()).toStdString());
            }
        }
    };
    same("as made");
    model.insertRows(150, 900);   // row numbers of four digits
    same("more rows");
    for (QTableView* v : {&own, &measured, &ownLarger, &measuredLarger})
        v->horizontalHeader()->setSortIndicatorShown(true);
    same("a sort indicator shown");
}
