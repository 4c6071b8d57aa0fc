/*
 * Parses the compiled-in record anew at each call and looks a database's pair up in it.
 */
#include "db/DefinitionsRecord.h"

#include "db/DefinitionsStamp.h"

#include <QStringList>

namespace qv::db {

QList<RecordedSet> RecordedSets() {
    QList<RecordedSet> out;
    for (const QString& line : QString::fromLatin1(DefinitionsRecord()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        // A line without exactly two words is skipped.
        if (parts.size() == 2) out.append({parts[0], parts[1]});
    }
    return out;
}

bool RecordedBefore(const QString& version, const QString& fingerprint) {
    const QList<RecordedSet> sets = RecordedSets();
    const QString digits = fingerprint.trimmed().left(12);
    if (digits.size() < 12) return false;
    // Stops short of the last set: of three, indexes 0 and 1 are compared; of one or none,
    // nothing.
    for (qsizetype i = 0; i + 1 < sets.size(); ++i)
        if (sets[i].version == version.trimmed() && sets[i].digits == digits) return true;
    return false;
}

} // namespace qv::db
