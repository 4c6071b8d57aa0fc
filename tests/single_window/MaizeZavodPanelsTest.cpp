// The ZAVOD pass panels' declarations hold together as the engines read them
// (columns, fields, buttons and the actions the panels give).
#include "single_window/maize_zavod/WCANASTA_BAS.h"
#include "single_window/maize_zavod/WCONTRATOSM.h"
#include "single_window/maize_zavod/WDISPONIBLEMAIZ.h"
#include "single_window/maize_zavod/WMAIZ_CONTRATOS.h"

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ScreenDecl.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace qv::screens;

TEST(MaizeZavodScreens, DeclarationsHoldTogether)
{
    single_window::RegisterMaizeZavodScreens();
    for (const char* object : {"WMAIZ_CONTRATOS", "WCANASTA_BAS", "WDISPONIBLEMAIZ"}) {
        const ListDecl* list = registry::FindList(QString::fromLatin1(object));
        ASSERT_TRUE(list) << object;
        EXPECT_EQ(CheckDeclaration(*list), QStringList()) << object;
    }
    for (const char* object : {"WMAIZ_CONTRATOS", "WCANASTA_BAS", "WDISPONIBLEMAIZ", "WCONTRATOSM"}) {
        const FormDecl* form = registry::FindForm(QString::fromLatin1(object));
        ASSERT_TRUE(form) << object;
        EXPECT_EQ(CheckDeclaration(*form), QStringList()) << object;
    }
    single_window::WMAIZ_CONTRATOS pass;
    single_window::WCANASTA_BAS basket;
    single_window::WCONTRATOSM capture;
    EXPECT_EQ(pass.MissingActions(), QStringList());
    EXPECT_EQ(basket.MissingActions(), QStringList());
    EXPECT_EQ(capture.MissingActions(), QStringList());
}

} // namespace
