#pragma once
// Hands the payments reports to the validation panel's table of reports by
// name: "RCPPAGOSCRS_MOD" (viewer, answers "") and the spreadsheets
// "RCPPAGOSCRSXLS_MOD" and "RCPINSTITUCIONESXLS_MOD" (answer the path
// written or ""). The panel's request type
// and its registering function are the panel's own:
//
//     payables::payments::RegisterPaymentsReports<ValidationRequest>(&RegisterValidationReport);

#include "payables/validation_reports/PaymentsRequest.h"
#include "payables/validation_reports/RCPINSTITUCIONESXLS_MOD.h"
#include "payables/validation_reports/RCPPAGOSCRSXLS_MOD.h"
#include "payables/validation_reports/RCPPAGOSCRS_MOD.h"

#include <QString>

namespace payables::payments {

template <class Request, class Register>
void RegisterPaymentsReports(Register&& add)
{
    add(QStringLiteral("RCPPAGOSCRS_MOD"), [](const Request& r) {
        RCPPAGOSCRS_MOD::Execute(PaymentsRequest::From(r));
        return QString();
    });
    add(QStringLiteral("RCPPAGOSCRSXLS_MOD"),
        [](const Request& r) { return RCPPAGOSCRSXLS_MOD::Execute(PaymentsRequest::From(r)); });
    add(QStringLiteral("RCPINSTITUCIONESXLS_MOD"),
        [](const Request& r) { return RCPINSTITUCIONESXLS_MOD::Execute(PaymentsRequest::From(r)); });
}

} // namespace payables::payments
