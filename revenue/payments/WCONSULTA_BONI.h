#pragma once
// WCONSULTA_BONI, "Facturas/Bonificacion para la Generacion de CFDI de Pagos":
// the compensation documents received for the session's branch and unit
// (ZEP.FACBONI) in a period of payment dates, one grid row per counterpart
// RFC with its name (providers, then the catalogs' service providers and
// suppliers) and the total of its documents, and the "Total de Consulta" of
// them all. The grid is read when the user asks for it (F5, "Renovar").
//
// The user marks RFCs and confirms: for every marked RFC the client's
// invoices paid by compensation in the period become one compensation
// receipt (number, header, payments and the invoices taken, one unit of
// work), its number is told, its CFDI of payments is stamped and, when it
// could not be stamped (or nothing qualified and no receipt was made), the
// user is told "El Recibo No Fue Posible Timbrar ... ". A receipt that was
// made but not stamped stays in "CFDI de Pagos Pendientes deTimbrar". The
// grid is read again at the end, all rows unmarked.

#include "revenue/payments/CFDI_Ing.h"

#include "runtime/core/Currency.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>
#include <memory>

class QLineEdit;

namespace revenue {

class WCONSULTA_BONI : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WCONSULTA_BONI();
    ~WCONSULTA_BONI() override;
    // The work area, the period, the concept, the options, the total and the panel's buttons.
    static const qv::screens::FormDecl& Declaration();

    short frAV6succve = 0;    // branch
    short frAV164UniCv = 0;   // operative unit
    QString frAV177Servi;     // environment label
    QV_SCREEN_PARAMS(frAV6succve, frAV164UniCv, frAV177Servi)

    enum Column { ColSeleccionado, ColSucursal, ColUnidad, ColRfc, ColNombre, ColTotal };

    // A box by its name without "edtQVV" ("Fechainicial", "Totalgral").
    QLineEdit* Field(const QString& name) const;

    void Reload();     // Btn_refresh, F5
    void Confirm();    // Confirmar

    void QVMoveMnu(int n) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    void showFields();
    void loadGrid();
    void process();
    QString counterpartName(const QString& rfc);

    QString series_;
    qv::Currency total_;
    std::shared_ptr<CFDI_Ing> document_;
};

} // namespace revenue
