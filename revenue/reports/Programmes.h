#pragma once
// The special programmes of the billing reports: each a set of sales
// channels of the commercial system (inclusive ranges; the sets do not
// overlap), and the list of channels that the receivables reports by branch
// and programme count at all (narrower than the ranges of three sets).

#include <QList>
#include <QString>
#include <utility>

namespace revenue::reports {

struct Programme {
    QString name;
    QList<std::pair<int, int>> channels;   // inclusive ranges
};

// The nine programmes, in the reports' order.
const QList<Programme>& Programmes();
// The programme of a channel; empty when it belongs to none.
QString ProgrammeOf(int channel);
// Whether the channel is one of the listed special-programme channels.
bool IsListedChannel(int channel);
// The listed channels, ascending.
const QList<int>& ListedChannels();

} // namespace revenue::reports
