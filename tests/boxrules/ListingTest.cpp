// The class's members and its cases: every box with a rule that the code
// has is covered by a registered case, or named as no rule with why; a case
// or a name that covers what is no member any more fails too.
#include "tests/boxrules/BoxRuleListing.h"
#include "tests/boxrules/BoxRules.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

using namespace zeptest::boxrules;

TEST(EveryBoxRule, HasItsCase)
{
    const QStringList members = EveryBoxRule();
    // the listing reached the programs (the rules of the forms, screens and boxes)
    ASSERT_GE(members.size(), 30) << members.join(u'\n').toStdString();
    ASSERT_TRUE(members.contains(QStringLiteral("form: WCPAJUSTE.edtQVVImprne"))) << "the forms were not listed";
    ASSERT_TRUE(members.contains(QStringLiteral("screen: TCAPDISPONIBLE"))) << "the screens were not listed";
    QSet<QString> covered;
    QStringList stale;
    for (const Registered& r : RegisteredCases())
        for (const QString& m : r.source().covers) {
            covered.insert(m);
            if (!members.contains(m))
                stale << r.id + QStringLiteral(": ") + m;
        }
    for (const NoRule& n : NoRules()) {
        covered.insert(n.member);
        if (!members.contains(n.member))
            stale << n.id + QStringLiteral(": ") + n.member;
        EXPECT_FALSE(n.why.trimmed().isEmpty()) << n.id.toStdString() << " says no why";
    }
    QStringList missing;
    for (const QString& m : members)
        if (!covered.contains(m))
            missing << m;
    EXPECT_TRUE(missing.isEmpty()) << "boxes with a rule and no case (ZEP_BOX_RULE, or ZEP_NO_BOX_RULE with why):\n"
                                   << missing.join(u'\n').toStdString();
    EXPECT_TRUE(stale.isEmpty()) << "covered names that are no member of the code:\n" << stale.join(u'\n').toStdString();
}
