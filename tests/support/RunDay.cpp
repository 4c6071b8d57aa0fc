#include "tests/support/RunDay.h"

#include "runtime/core/Clock.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace zeptest {

QDate RunDay()
{
    static const QDate day = [] {
        const QByteArray text = qgetenv("ZEP_TEST_TODAY");
        if (text.isEmpty())
            return QDate();
        const QDate d = QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
        if (!d.isValid()) {
            std::fprintf(stderr, "ZEP_TEST_TODAY is not a day (yyyy-mm-dd): %s\n", text.constData());
            std::exit(2);
        }
        return d;
    }();
    return day;
}

namespace {
// Fixed before any test runs, in every test program (this object is linked
// into each of them).
const bool fixedAtStart = [] {
    if (RunDay().isValid())
        qv::clock::FixTodayForTests(RunDay());
    return true;
}();
} // namespace

} // namespace zeptest
