#include "payables/validation_reports/ValidationRequest.h"

#include <QHash>

namespace payables::validation {

namespace {
QHash<QString, ValidationReport>& reports()
{
    static QHash<QString, ValidationReport> r;
    return r;
}
} // namespace

void RegisterValidationReport(const QString& name, ValidationReport report)
{
    reports().insert(name, std::move(report));
}

bool HasValidationReport(const QString& name) { return reports().contains(name); }

bool RunValidationReport(const QString& name, const ValidationRequest& request, QString& path)
{
    path.clear();
    const auto it = reports().constFind(name);
    if (it == reports().constEnd() || !*it)
        return false;
    // A copy: a report that registers another one does not pull the function from under itself.
    const ValidationReport report = *it;
    path = report(request);
    return true;
}

} // namespace payables::validation
