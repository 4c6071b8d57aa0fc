#pragma once
// "Formato 1130": the user picks a branch, an operative unit, the cut-off
// date and the signatory; Enter writes the Formato 1130 page for them into
// the output folder, tells the user where it is and opens it.

#include "runtime/core/Date.h"
#include "runtime/report/ReportPanel.h"

#include <QStringList>

namespace payables {

class WCPFORM1130 : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WCPFORM1130();
    static const qv::report::ReportPanelDecl& Declaration();
    // "E78_S3_U2_161226.XLS": the chosen branch and unit, the day.
    static QString FileName(short branch, short unit, const qv::Date& day);

private:
    void startUp();
    void fillLists(bool refill);
    bool generate();

    QStringList signatories_;   // list key n is entry n - 1
};

} // namespace payables
