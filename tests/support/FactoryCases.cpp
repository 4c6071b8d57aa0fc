/*
 * Runs a factory over its table, asking twice for each name so that a shared object shows up, and
 * then over the refused names.
 */
#include "tests/support/FactoryCases.h"

#include <gtest/gtest.h>

namespace zeptest {

void ExpectFactoryTable(const FactoryMaker& make, std::span<const FactoryRow> table,
                        std::initializer_list<const char*> refused, const FactoryMaker& alsoMakes)
{
    for (const auto& [name, type] : table) {
        SCOPED_TRACE(name);
        const QString asked = QString::fromLatin1(name);
        const auto a = make(asked);
        const auto b = make(asked);
        // A null ends the whole function here, because the lines below dereference a.
        ASSERT_TRUE(a && b);
        EXPECT_NE(a, b);
        EXPECT_EQ(a->TypeName(), QString::fromLatin1(type));
        if (alsoMakes)
            EXPECT_TRUE(alsoMakes(asked));
    }
    for (const char* name : refused)
        EXPECT_FALSE(make(QString::fromLatin1(name))) << name;
}

} // namespace zeptest
