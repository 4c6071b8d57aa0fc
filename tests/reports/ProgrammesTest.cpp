// The special programmes by sales channel and the listed channels.
#include "revenue/reports/Programmes.h"

#include <gtest/gtest.h>

using namespace revenue::reports;

// One table serves both lookups because having a programme and being listed are separate facts:
// 619 belongs to D.I.F. yet is not listed, while 506 and 0 have no programme at all.
TEST(Programmes, ChannelsBelongToOneProgrammeAndTheListIsNarrower)
{
    struct Case { int channel; const char* programme; bool listed; };
    const Case cases[] = {
        {513, "FONDEN", true},   {512, "SECRETARIAS DE GOBIERNO", true}, {514, "SECRETARIAS DE GOBIERNO", true},
        {506, "", false},        {619, "D.I.F.", false},                  {625, "D.I.F.", true},
        {702, "ESTADOS", false}, {744, "ESTADOS", true},                  {765, "MUNICIPIOS", false},
        {779, "MUNICIPIOS", true}, {803, "", false},                      {860, "ORGANIZACIONES SOCIALES", true},
        {901, "OTROS", true},    {204, "OPORTUNIDADES", true},            {302, "DISTRIBUCIÓN LECHE", true},
        {0, "", false},
    };
    for (const Case& c : cases) {
        // Read as UTF-8 because a name such as DISTRIBUCIÓN LECHE is not plain ASCII.
        EXPECT_EQ(ProgrammeOf(c.channel), QString::fromUtf8(c.programme)) << c.channel;
        EXPECT_EQ(IsListedChannel(c.channel), c.listed) << c.channel;
    }
    EXPECT_EQ(ListedChannels().size(), 107);
    // Checks the whole list one way only: a listed channel must have a programme, but not the
    // reverse.
    for (int channel : ListedChannels())
        EXPECT_FALSE(ProgrammeOf(channel).isEmpty()) << channel;
}
