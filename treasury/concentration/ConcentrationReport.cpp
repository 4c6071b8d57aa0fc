#include "treasury/concentration/ConcentrationReport.h"

#include "runtime/core/Format.h"
#include "runtime/core/DateText.h"
#include "runtime/report/ReportFrame.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace treasury::concentration {

bool AskDates(const QString& caption, const QString& firstLabel, const QString& lastLabel, qv::Date& first,
              qv::Date& last)
{
    QList<qv::report::AskEntry> entries{
        {.kind = 1, .length = 10, .label = firstLabel, .value = DayText(first), .picture = u"99/99/9999"_s},
        {.kind = 1, .length = 10, .label = lastLabel, .value = DayText(last), .picture = u"99/99/9999"_s},
    };
    if (!qv::report::AskValues(caption, entries))
        return false;
    const auto read = [](const QString& text) {
        short invalid = 0;
        const qv::Date d = qv_stdfu_mod::TextToDate(text, u"dd/mm/yyyy"_s, invalid);
        return invalid != 0 ? qv::Date::empty() : d;
    };
    first = read(entries[0].value);
    last = read(entries[1].value);
    return true;
}

QString DayText(const qv::Date& d) { return d.isEmpty() ? QString() : qv::FormatDateTime(d, u"dd/mm/yyyy"_s); }

} // namespace treasury::concentration
