/*
 * Reads the system clock for the run's date and time unless a day is fixed. The fixed day lives in
 * one function-local static, where an invalid QDate means that none is fixed.
 */
#include "runtime/core/Clock.h"

#include <QTime>

namespace qv::clock {

namespace {
QDate& fixedDay()
{
    static QDate day;
    return day;
}
} // namespace

QDateTime Now()
{
    QDateTime now = QDateTime::currentDateTime();
    if (fixedDay().isValid())
        now = QDateTime(fixedDay(), now.time());
    return now;
}

QDate Today() { return fixedDay().isValid() ? fixedDay() : QDate::currentDate(); }

QString OnTheDay(const QString& serverDateTime)
{
    if (!fixedDay().isValid() || serverDateTime.size() != 19)
        return serverDateTime;
    return fixedDay().toString(QStringLiteral("yyyy-MM-dd")) + serverDateTime.mid(10);
}

void FixTodayForTests(const QDate& day) { fixedDay() = day; }

} // namespace qv::clock
