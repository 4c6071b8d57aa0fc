// Every box of the programs whose text is selected as the clerk enters it
// has it selected through qv::SelectOnEntry, which selects before the first
// key that comes ahead of the selection's moment and never after it: a
// selection put off by itself (a zero timer, a queued call) lands after a
// key typed at once and takes it away. The class is listed from the
// sources, so a box added later that puts its selection off by itself fails.
#include "tests/support/ProgramSources.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SelectOnEntry, EveryBoxSelectedAsItIsEnteredIsSelectedThroughOnePlace)
{
    static const QRegularExpression later(uR"(\bsingleShot\s*\(|\binvokeMethod\s*\(|QueuedConnection)"_s);
    static const QRegularExpression select(uR"(\bselectAll\b)"_s);
    static const QRegularExpression through(uR"(\bSelectOnEntry\s*\()"_s);
    QStringList outside;
    int selecting = 0;
    for (const zeptest::SourceText& source : zeptest::ProgramSources()) {
        const QString& file = source.file;
        if (file == u"runtime/ui/SelectOnEntry.cpp")
            continue;
        const QStringList& lines = source.lines;
        for (int i = 0; i < lines.size(); ++i) {
            const QString code = zeptest::CodeOf(lines[i]);
            if (code.contains(through))
                ++selecting;
            if (!code.contains(select))
                continue;
            // a selection inside a call put off: the call starts on this
            // line or on one of the three before it
            for (int back = 0; back <= 3 && i - back >= 0; ++back)
                if (zeptest::CodeOf(lines[i - back]).contains(later)) {
                    outside << u"  %1:%2  %3"_s.arg(file).arg(i + 1).arg(lines[i].trimmed());
                    break;
                }
        }
    }
    // the listing reached the boxes that select through it (the forms' among them)
    ASSERT_GE(selecting, 4) << "the sources were not found";
    EXPECT_TRUE(outside.isEmpty()) << "boxes that put their selection off by themselves (use qv::SelectOnEntry):\n"
                                   << outside.join(u'\n').toStdString();
}
