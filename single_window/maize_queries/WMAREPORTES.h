#pragma once
// The two maize query panels, one design with their differences as data:
// - WMAREPORTES, "Consulta de documentos de maíz": lines chosen by maize
//   concept, printed by RMAREPORTES_MOD or to the spreadsheet RMAREPORXLS_MOD;
// - WMAREPORTES1, "Consultas de Facturas de Maiz pase automatico": lines
//   chosen by budget item, with the CECOPRE and fiscal-folio searches,
//   printed by RMAREPORTES1_MOD.
// The user sets the filters and loads the grid (refresh button, F5, Enter);
// the totals count and add the lines listed (without a search the grid
// reads them a page at a time and the totals come from one statement); the
// print button prints the same selection to the viewer ("Normal") or to a
// file ("Excel") written in the output folder. Each panel stays open beside the menu, one at a time.
//
//   single_window::WMAREPORTES::Open();

#include "single_window/maize_queries/MaizeQuery.h"

#include "runtime/core/Currency.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

namespace single_window {

class MaizeQueryPanel : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    enum Column { ColProveedor, ColContrato, ColTipo, ColDocumento, ColFecha, ColRecepcion, ColCore, ColVence,
                  ColNeto, ColPago, ColSolicitud, ColCheque, ColBanco, ColCuenta, ColMonto, ColConcepto, ColFolio };

    // The lines listed again from the filters.
    void Reload();
    // Prints the listed selection as the format asks.
    void Print();

    int Lines() const { return lines_; }
    qv::Currency Total() const { return total_; }
    // The filters as typed.
    maize_queries::MaizeFilter Filter() const;

protected:
    MaizeQueryPanel(const qv::screens::FormDecl& form, const maize_queries::MaizeFamily& family);
    void qv_Init_all() override;
    void QVStart() override;

private:
    void fieldChanged(const QString& field);
    void showTotals();
    QString conceptName() const;

    const maize_queries::MaizeFamily& family_;
    int lines_ = 0;
    qv::Currency total_;
    bool pending_ = false;
};

class WMAREPORTES : public MaizeQueryPanel {
    Q_OBJECT
public:
    WMAREPORTES();
    static const qv::screens::FormDecl& Declaration();
    // Shows the panel beside the menu and returns at once; nothing when it is open.
    static void Open();
    static WMAREPORTES* Current();
};

class WMAREPORTES1 : public MaizeQueryPanel {
    Q_OBJECT
public:
    WMAREPORTES1();
    static const qv::screens::FormDecl& Declaration();
    static void Open();
    static WMAREPORTES1* Current();
};

} // namespace single_window
