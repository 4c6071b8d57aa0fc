// The institution and discounted ZAVOD panels' declarations hold together as
// the engines read them (fields, buttons and the actions the panels give).
#include "single_window/nafin/NafinZavodTargets.h"
#include "single_window/nafin/WCEGAP_DESCONTADOS.h"
#include "single_window/nafin/WCEGAP_FACTORAJE1.h"

#include "runtime/screens/FormDecl.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace qv::screens;

TEST(NafinZavodScreens, DeclarationsHoldTogether)
{
    single_window::RegisterNafinZavodScreens();
    for (const char* object : {"WCEGAP_FACTORAJE1", "WCEGAP_DESCONTADOS"}) {
        const FormDecl* form = registry::FindForm(QString::fromLatin1(object));
        ASSERT_TRUE(form) << object;
        EXPECT_EQ(CheckDeclaration(*form), QStringList()) << object;
    }
    single_window::WCEGAP_FACTORAJE1 institution;
    single_window::WCEGAP_DESCONTADOS discounted;
    EXPECT_EQ(institution.MissingActions(), QStringList());
    EXPECT_EQ(discounted.MissingActions(), QStringList());
}

} // namespace
