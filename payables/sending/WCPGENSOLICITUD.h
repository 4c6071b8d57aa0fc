#pragma once
// "Generar solicitud de pago": the liquidation sheet of the documents sent to
// payment, for the branch and unit of the work area. The programme and the
// payment kind belong to the work place and are fixed; the user chooses the
// output (the report viewer or a spreadsheet file) and the four signatories
// from the unit's signatories catalogue. The dialog writes nothing and stays
// open after each sheet, so it can be produced again with other choices.

#include "runtime/report/ReportPanel.h"

#include <QString>

#include <cstdint>

namespace payables {

class WCPGENSOLICITUD : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WCPGENSOLICITUD();
    static const qv::report::ReportPanelDecl& Declaration();

    // The programme key ("TT", "PA"; after a viewer sheet the key of its last
    // summary row) and the payment kind ("C", "L") of the work place.
    QString programme;
    QString kind;
    // The spreadsheet file of the last "Excel" run.
    QString fileName;

    // The programme and payment kind of a work place: head office unit 1
    // "TT"/"C", unit 2 "PA"/"C", any other branch "TT"/"L"; the other units
    // of head office have neither.
    static void WorkPlaceCodes(short branch, short unit, QString& programme, QString& kind);

private:
    void startUp();
    void loadSignatories();
    bool confirm();
    void showProgramme();

    std::int32_t reserved_ = 0;
};

} // namespace payables
