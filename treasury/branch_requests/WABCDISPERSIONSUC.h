#pragma once
// WABCDISPERSIONSUC, "Gastos Sucursales U": the weekly requests for funds of
// one branch and operative unit. One grid row per line of this year's
// requests not yet sent for payment, with its request's period, folios,
// dates, the line's amount and the request's whole total ("Total Período").
//
// - "Agregar" opens the request screen TDISPERSIONPRUEBA for a new request
//   dated with the payment date typed (not before today, no Saturday or
//   Sunday), proposing the folio after the highest given; the screen takes
//   the request's folio when it writes it, under the series' lock, and tells
//   the clerk the one the request got when another took the proposed one
//   meanwhile. "Modificar" and "Eliminar" open it on the request chosen with
//   "Confirmar" or a double click. The screen is opened by its object name,
//   so a program without it answers "Opción no disponible".
// - The ticked lines are totalled under the grid; "Imprimir" prints the
//   preliminary report of the ticked lines (one period only). Marking the
//   lines, printing them and taking the marks back are one unit of work: a
//   print refused for any reason leaves no mark behind.
// - Head office (branch 1 or 20, unit 1) sees the lines but has no add,
//   change, delete or print button.
//
//   treasury::WABCDISPERSIONSUC panel;
//   panel.QVObjDsp(branch, unit);   // short&, short&

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

class QKeyEvent;

namespace treasury {

class WABCDISPERSIONSUC : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WABCDISPERSIONSUC();
    ~WABCDISPERSIONSUC() override;
    // The payment date, the chosen request's unique folio, the selected total
    // and the panel's buttons.
    static const qv::screens::FormDecl& Declaration();

    short frSucCve = 0;
    short frUopCve = 0;
    QV_SCREEN_PARAMS(frSucCve, frUopCve)

    // The grid table's fields, in grid order.
    enum Column { ColSucCve, ColUopCve, ColPeriodo, ColFoldis, ColFoldis2, ColFecdis, ColFechaSolpago, ColPpartida,
                  ColArea, ColSeleccionado, ColImporteTotal, ColTotPer, ColNomTpoProgram, ColAyodis };

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    void load();
    void choose();
    void add();
    void change(const QString& mode);
    void print();
    // Opens the request screen by name; then the chosen request is forgotten
    // and the grid read again.
    void openRequest(int folio, short year, const QString& mode);

    int chosenFolio_ = 0;
    short chosenYear_ = 0;
    int folioCecopre_ = 0;
};

// Declares the branch requests panel in the screens' registry.
void RegisterBranchRequestScreens();

} // namespace treasury
