#pragma once
// "Validación remisiones notas de entrada": the filters of the delivery-note
// validation by supplier (mode 21), by branch (22), by warehouse (23) and of
// the lines still owed at the end of the range (24, the history):
// date kind and range, payment type, suppliers, branch and unit ranges,
// status, documents, document type, line of goods and the output ("Normal" on
// the viewer, "Excel" as Val_NE_… .XLS in the output folder, then opened).
// Stays open for further reports; branch and unit come back unchanged.
//
//     WCPVALIDARNE panel(21);
//     panel.QVObjDsp(branch, unit);   // returns when the user closes it

#include "payables/reports/delivery_note_validation/DeliveryNoteLines.h"
#include "runtime/report/ReportPanel.h"

namespace payables::reports {

class WCPVALIDARNE : public qv::report::ReportPanel {
    Q_OBJECT
public:
    // waiting: QVObjDsp returns when the panel closes; otherwise once it is shown.
    explicit WCPVALIDARNE(short mode, bool waiting = true);

    // The report values of the panel's current choices (Enter runs them).
    DeliveryNoteFilter Values() const;
    // The file a spreadsheet of the mode gets on the report date.
    static QString FileName(short mode, const qv::Date& date);

    // Runs the report of the values; tells where a spreadsheet went.
    static void Run(const DeliveryNoteFilter& values, bool spreadsheet);

    // What the last Enter passed (for the ones who check the panel's work).
    const DeliveryNoteFilter& LastValues() const { return last_; }

private:
    short mode_;
    qv::Date date_;
    QString branchName_, unitName_;
    DeliveryNoteFilter last_;
};

} // namespace payables::reports
