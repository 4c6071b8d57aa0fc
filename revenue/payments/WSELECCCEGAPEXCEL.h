#pragma once
// WSELECCCEGAPEXCEL, "Seleccion de Zavod a Excel": the ZAVOD vouchers of types
// 4 and 12 (after 2016) elaborated in a period, of every branch and unit. The
// user ticks some and "Enviar a Excel" writes them, in the order the grid
// shows, to the spreadsheet "Zavod-Excel<branch><unit>.XLS" of the report
// folder (RCONSULTACEGAPEXCEL_MOD) and opens it; with nothing ticked nothing
// is written or opened. The branch and unit of the user's work area only name
// the file. Changing a date does not reload the list: "Renovar" (F5) does.
// The list is read a page at a time as the grid scrolls; the export, a sort
// and a jump to the end read the rest first.
//
//   revenue::payments::WSELECCCEGAPEXCEL panel;
//   panel.QVObjDsp(branch, unit);   // short&, short&

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

namespace revenue::payments {

class WSELECCCEGAPEXCEL : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WSELECCCEGAPEXCEL();
    ~WSELECCCEGAPEXCEL() override;
    // The period and the panel's buttons.
    static const qv::screens::FormDecl& Declaration();

    short frAV2Suc = 0;   // work branch (names the file)
    short frAV3Uni = 0;   // work unit (names the file)
    QV_SCREEN_PARAMS(frAV2Suc, frAV3Uni)

    enum Column { ColSeleccionado, ColCgTpoDoc, ColSucCve, ColUniCve, ColCgFolio, ColCgayo, ColCgfchelab,
                  ColCgnumben, ColCgnomben };

    // The name of the file of a work area: "Zavod-Excel0105.XLS".
    static QString FileName(short branch, short unit);
    // The file the last export wrote ("" when none).
    QString LastFile() const { return lastFile_; }

    void Reload();   // "Renovar", F5, the refresh command
    void Export();   // "Enviar a Excel", a double click on the grid, the confirm command

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;

private:
    QString lastFile_;
};

} // namespace revenue::payments
