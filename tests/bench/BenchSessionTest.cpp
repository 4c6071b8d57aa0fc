// The scale benchmark's windows are painted as the programs paint theirs: its
// session installs the programs' style and font over whatever Qt started with
// (a text shaped where the programs lay it out glyph by glyph costs the
// figures a quarter more painting than the clerk ever waits for).
#include "bench/scale/BenchScale.h"

#include "runtime/ui/ProgramStyle.h"

#include <QApplication>
#include <QFont>
#include <QString>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(BenchSession, PaintsWithTheProgramsStyleAndFont)
{
    // Qt's own style and font, as a bare application starts (an earlier case
    // of the process may have made a session already).
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont plain = QApplication::font();
    plain.setStyleStrategy(QFont::PreferDefault);
    QApplication::setFont(plain);
    ASSERT_FALSE(qobject_cast<qv::ProgramStyle*>(QApplication::style()));
    ASSERT_FALSE(QApplication::font().styleStrategy() & QFont::PreferNoShaping);

    scale::BenchSession session;
    EXPECT_TRUE(qobject_cast<qv::ProgramStyle*>(QApplication::style()));
    EXPECT_TRUE(QApplication::font().styleStrategy() & QFont::PreferNoShaping);
    // The frame the panels open over is painted with them.
    QWidget* frame = QApplication::activeWindow();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(qobject_cast<qv::ProgramStyle*>(frame->style()));
    EXPECT_TRUE(frame->font().styleStrategy() & QFont::PreferNoShaping);
}

} // namespace
