/*
 * Maps sales channels to special programmes through a table of inclusive ranges, and separately
 * keeps a flat ascending list of the channels that count as listed. The two tables are written out
 * independently, so a channel added to one does not appear in the other.
 */
#include "revenue/reports/Programmes.h"

#include <algorithm>

namespace revenue::reports {

const QList<Programme>& Programmes()
{
    static const QList<Programme> programmes{
        {QStringLiteral("FONDEN"), {{402, 403}, {513, 513}}},
        {QStringLiteral("DISTRIBUCIÓN LECHE"), {{301, 302}}},
        {QStringLiteral("ESTADOS"), {{701, 744}}},
        {QStringLiteral("MUNICIPIOS"), {{750, 779}}},
        {QStringLiteral("ORGANIZACIONES SOCIALES"),
         {{801, 802}, {804, 805}, {807, 810}, {812, 812}, {814, 815}, {818, 818}, {823, 825}, {860, 860}}},
        {QStringLiteral("OTROS"), {{901, 901}}},
        {QStringLiteral("OPORTUNIDADES"), {{201, 204}}},
        {QStringLiteral("SECRETARIAS DE GOBIERNO"), {{501, 505}, {507, 509}, {511, 512}, {514, 518}}},
        {QStringLiteral("D.I.F."), {{600, 625}}},
    };
    return programmes;
}

QString ProgrammeOf(int channel)
{
    // Membership here does not depend on the list below: channel 702 returns ESTADOS, while
    // IsListedChannel(702) is false.
    for (const Programme& p : Programmes())
        for (const auto& [from, to] : p.channels)
            if (channel >= from && channel <= to)
                return p.name;
    return QString();
}

const QList<int>& ListedChannels()
{
    static const QList<int> listed = [] {
        const std::pair<int, int> ranges[] = {
            {201, 204}, {301, 302}, {402, 403}, {513, 513}, {501, 505}, {507, 509}, {511, 512}, {514, 518},
            {600, 617}, {621, 625}, {701, 701}, {703, 708}, {710, 711}, {715, 715}, {719, 726}, {728, 728},
            {732, 733}, {735, 744}, {750, 757}, {766, 766}, {777, 779}, {801, 802}, {804, 805}, {807, 810},
            {812, 812}, {814, 815}, {818, 818}, {823, 825}, {860, 860}, {901, 901}};
        QList<int> out;
        for (const auto& [from, to] : ranges)
            for (int c = from; c <= to; ++c)
                out << c;
        // The ranges are not written in ascending order (513 stands before 501), and the binary
        // search in IsListedChannel needs sorted values.
        std::sort(out.begin(), out.end());
        return out;
    }();
    return listed;
}

bool IsListedChannel(int channel)
{
    const QList<int>& l = ListedChannels();
    return std::binary_search(l.begin(), l.end(), channel);
}

} // namespace revenue::reports
