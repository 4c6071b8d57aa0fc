#pragma once
// "Estado de cuenta": the statement panel of the payables reports menu. The
// user picks the payment dates, one provider or all, and the work-area branch
// or the regional or central consolidation it belongs to. With report number
// 99 Enter writes the statement spreadsheet into the output folder, tells the
// user where it is and opens it; with 98 it lists the cancelled contra-recibos
// of the range on the report viewer.

#include "runtime/core/Date.h"
#include "runtime/report/ReportPanel.h"

namespace payables {

// The two branch/unit ranges the statement panel hands to the reports.
struct StatementRanges {
    short branch1From = 0, branch1To = 0, unit1From = 0, unit1To = 0;
    short branch2From = 0, branch2To = 0, unit2From = 0, unit2To = 0;
};

class WCPESTADODECUENTA : public qv::report::ReportPanel {
    Q_OBJECT
public:
    explicit WCPESTADODECUENTA(short report = 99);
    static const qv::report::ReportPanelDecl& Declaration();

    // "D_ESTADO_DE_CUENTA_S41_U1_050310.XLS": the work area and the day.
    static QString FileName(short branch, short unit, const qv::Date& day);
    // The consolidated entry of a work area (key 0 when it has none).
    static QPair<int, QString> Consolidation(short branch, short unit);

    // The two branch/unit ranges of a chosen branch and unit.
    using Ranges = StatementRanges;
    static Ranges RangesFor(short chosenBranch, short chosenUnit, const Ranges& before = {});

    short Report() const { return report_; }

private:
    void startUp();
    void chosen(const QString& widget);
    void fillBranches();
    void fillUnits();
    void providerChoice();
    bool enter();

    short report_ = 99;
    bool startAccepted_ = false;
    Ranges ranges_;
};

} // namespace payables
