#pragma once
// The range dialogs of the dispersion reports: head office chooses the branch
// and unit ranges and the year and period, or two dates, and Enter runs the
// report with them.
//
//   WRESUMENRECENV      year and period, all six values required; closes after the report
//   WRESUMENRECENVDETA  payment-request dates, the four ranges required; closes after the report
//   WRESUMENCONDIS      two dates, nothing required; stays open to run the report again
//
// The dialogs are modeless: the menu's call shows them and returns.

#include "runtime/core/Date.h"
#include "runtime/report/ReportPanel.h"

#include <functional>
#include <memory>

namespace treasury::reports {

struct RangeValues {
    short branchFrom = 0;
    short branchTo = 0;
    short unitFrom = 0;
    short unitTo = 0;
    short year = 0;       // WRESUMENRECENV
    short period = 0;     // WRESUMENRECENV
    qv::Date from;        // the other two: the initial and final date
    qv::Date to;
};

// The report a dialog runs on Enter with what the user chose.
using RangeReport = std::function<void(const RangeValues&)>;

const qv::report::ReportPanelDecl& WRESUMENRECENVDecl();
const qv::report::ReportPanelDecl& WRESUMENRECENVDETADecl();
const qv::report::ReportPanelDecl& WRESUMENCONDISDecl();

// The dialog of that declaration, running `report` on Enter.
std::unique_ptr<qv::report::ReportPanel> MakeRangeDialog(const qv::report::ReportPanelDecl& decl, RangeReport report);

// Head office's summary of the resources sent: the dialog that runs it.
class WRESUMENRECENV : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WRESUMENRECENV();
};

// Head office's summary of the resources sent by payment-request date.
class WRESUMENRECENVDETA : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WRESUMENRECENVDETA();
};

// Head office's concentration and dispersion report over the ranges.
class WRESUMENCONDIS : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WRESUMENCONDIS();
};

} // namespace treasury::reports
