// The one table of the treasury's programmes: the forms differ where the
// panels and prints differ (short names of the concentration panel, the
// printed "PAR - DAZ", the summary's "ANTERIORES" and Corresponsalías, which
// the sending and validation prints do not name), and the panels' statement
// names the programmes as the List form does.

#include "treasury/programmes/Programmes.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

using treasury::programmes::Form;

TEST(TreasuryProgrammes, EachFormNamesWhatItsScreensShow)
{
    struct Case {
        int key;
        const char16_t* list;
        const char16_t* shortName;
        const char16_t* printed;
        const char16_t* summary;
    };
    const Case cases[] = {
        {0, u"", u"", u"", u"ANTERIORES"},
        {8, u"GASTOS", u"GASTOS", u"GASTOS", u"GASTOS"},
        {9, u"INVERSION PROPIOS", u"INV. PROPIOS", u"INVERSION PROPIOS", u"INVERSION PROPIOS"},
        {10, u"INVERSION FISCALES", u"INV. FISCALES", u"INVERSION FISCALES", u"INVERSION FISCALES"},
        {12, u"APOYOS PAR-DAZ", u"APOYOS PAR-DAZ", u"APOYOS PAR - DAZ", u"APOYOS PAR - DAZ"},
        {13, u"", u"", u"", u""},
        {20, u"CORRESPONSALIAS", u"", u"", u"CORRESPONSALIAS"},
        {21, u"", u"", u"", u""},
        {99, u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(treasury::programmes::Name(c.key, Form::List), QString::fromUtf16(c.list));
        EXPECT_EQ(treasury::programmes::Name(c.key, Form::Short), QString::fromUtf16(c.shortName));
        EXPECT_EQ(treasury::programmes::Name(c.key, Form::Printed), QString::fromUtf16(c.printed));
        EXPECT_EQ(treasury::programmes::Name(c.key, Form::Summary), QString::fromUtf16(c.summary));
    }
}

TEST(TreasuryProgrammes, ListsKeepTheOrderGivenAndTheStatementNamesAsTheListForm)
{
    const auto entries = treasury::programmes::ListEntries({0, 13, 9, 26});
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].second, QStringLiteral("Seleccione uno"));
    EXPECT_EQ(entries[1].first.toInt(), 13);
    EXPECT_EQ(entries[1].second, QStringLiteral("Ingresos"));
    EXPECT_EQ(entries[2].second, QStringLiteral("Inversión Propios"));
    EXPECT_EQ(entries[3].second, QStringLiteral("Tarvo Bodegas"));
    EXPECT_EQ(treasury::programmes::ListNameCase(QStringLiteral("T1.TpoProgram")),
              QStringLiteral("CASE T1.TpoProgram WHEN 8 THEN 'GASTOS' WHEN 9 THEN 'INVERSION PROPIOS' "
                             "WHEN 10 THEN 'INVERSION FISCALES' WHEN 11 THEN 'OPORTUNIDADES' "
                             "WHEN 12 THEN 'APOYOS PAR-DAZ' WHEN 20 THEN 'CORRESPONSALIAS' ELSE ' ' END"));
}

} // namespace
