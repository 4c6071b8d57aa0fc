#pragma once
// WSELECCCEGAPEXCEL, "Seleccion de Zavod a Excel": the ZAVOD vouchers of types
// 4 and 12 (after 2016) elaborated in a period, of every branch and unit. The
// user ticks some and "Enviar a Excel" writes them, in the order the grid
// shows, to the spreadsheet "Zavod-Excel<branch><unit>.XLS" of the report
// folder (RCONSULTACEGAPEXCEL_MOD) and opens it; with nothing ticked nothing
// is written or opened. The branch and unit of the user's work area only name
// the file. Changing a date does not reload the list: "Renovar" (F5) does.
//
//   revenue::payments::WSELECCCEGAPEXCEL panel;
//   panel.QVObjDsp(branch, unit);   // short&, short&

#include "runtime/screens/FormActions.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/ui/QVScreen.h"


class QTableView;

namespace revenue::payments {

class WSELECCCEGAPEXCEL : public qv::QVScreen {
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

    void QVMoveMnu(int n) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    // The period and the buttons; each action runs once at a time.
    qv::screens::FormActions actions_;
    qv::screens::DeclaredForm* form_ = nullptr;
    QString lastFile_;
    qv::screens::GridStore store_;
    qv::screens::PanelGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    qv::screens::QVSUBOR sorter_;
};

} // namespace revenue::payments
