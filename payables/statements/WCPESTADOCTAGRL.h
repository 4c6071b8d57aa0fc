#pragma once
// "Estado de cuenta general": the panel of the payables reports menu's
// cancelled contra-recibos (report number 98, on the viewer) and of the
// general statement of account per provider (99: on the viewer, or as a
// spreadsheet written into the output folder and opened). Head office picks
// any branch or all of them; every other branch its own units or all.

#include "runtime/core/Date.h"
#include "runtime/report/ReportPanel.h"

#include <cstdint>

namespace payables {

class WCPESTADOCTAGRL : public qv::report::ReportPanel {
    Q_OBJECT
public:
    explicit WCPESTADOCTAGRL(short report = 98);
    static const qv::report::ReportPanelDecl& Declaration();

    // "EDOCTA_S3_U1_050324.XLS": the work area and the day.
    static QString FileName(short branch, short unit, const qv::Date& day);
    // The caption of a branch: head office by its first 20 characters, every
    // other branch from the 22nd on.
    static QString BranchCaption(short branch, const QString& description);

    short Report() const { return report_; }
    // What the reports get: the ranges and the heading names.
    short BranchFrom() const { return branchFrom_; }
    short BranchTo() const { return branchTo_; }
    short UnitFrom() const { return unitFrom_; }
    short UnitTo() const { return unitTo_; }
    const QString& BranchName() const { return branchName_; }
    const QString& UnitName() const { return unitName_; }

private:
    void startUp();
    void chosen(const QString& widget);
    void lists();
    void providerChoice();
    bool enter();

    short report_ = 98;
    bool startAccepted_ = false;
    short branchFrom_ = 0, branchTo_ = 0, unitFrom_ = 0, unitTo_ = 0;
    QString branchName_, unitName_;
};

} // namespace payables
