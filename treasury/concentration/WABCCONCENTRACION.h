#pragma once
// WABCCONCENTRACION, "Concentración": a branch and operative unit's
// concentrations not yet sent to head office. The user confirms a row (double
// click, OK or the menu's confirm) to modify or delete that concentration,
// adds a new one (proposed folio: the unit's highest + 1, this year), ticks
// rows while their total is shown, and sends the ticked ones ("Transferir",
// PENVIA2_MOD) in one unit of work; sent rows leave the list.
//
//   treasury::WABCCONCENTRACION panel;
//   panel.QVObjDsp(branch, unit);   // short&, short&

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

namespace treasury {

class WABCCONCENTRACION : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WABCCONCENTRACION();
    ~WABCCONCENTRACION() override;
    static const qv::screens::FormDecl& Declaration();

    short SucCve = 0;
    short UopCve = 0;
    QV_SCREEN_PARAMS(SucCve, UopCve)

    enum Column { ColSucCve, ColUopCve, ColFolcon, ColNomProg, ColSeleccionado, ColFechacon, ColImportecon,
                  ColObscon, ColConcepcon, ColAyocon, ColConTpoProg };

    int ConfirmedFolio() const { return folio_; }

    void Reload();
    void ConfirmRow();
    void Add();
    void Change(const QString& mode);   // "UPD" or "DLT" on the confirmed row
    void Send();

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    void openConcentration(int folio, short year, const QString& mode);
    void showFolio();

    int folio_ = 0;     // the confirmed row's folio (0: none)
    short year_ = 0;    // and its year
};

} // namespace treasury
