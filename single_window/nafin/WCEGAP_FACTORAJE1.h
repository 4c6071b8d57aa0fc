#pragma once
// WCEGAP_FACTORAJE1, "Seleccion de Documentos Descontados por Instituciones
// Financieras": for one bank of the factoring scheme and one due date, the
// single-window contra-recibos that the bank discounted and that no
// institution voucher has paid yet, one grid row per run of contra-recibos
// (in key order) with the same bank and Nafin publication folio, from the
// first of the run with a factoring date after 1 January 2001, with its
// total. "Generar ZAVOD" asks, then writes the institution's voucher for the
// bank of the current row (PELABCEGAPFACTORAJE_MOD) and shows its folio; a
// No closes the panel. "SumaSeleccionado" shows the total of the ticked rows
// (also kept below the grid as rows are ticked).
//
// The contra-recibo type is 3 for the accounts of the setting
// InstitutionPanelType3Users, else 0; 4 on branches 20 and 21.

#include "runtime/core/Currency.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

namespace single_window {

class WCEGAP_FACTORAJE1 : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WCEGAP_FACTORAJE1();
    ~WCEGAP_FACTORAJE1() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV6SucCve = 0;
    short frAV7UopCve = 0;
    QString frAV8Usuario;
    QString frAV19Servid;
    QV_SCREEN_PARAMS(frAV6SucCve, frAV7UopCve, frAV8Usuario, frAV19Servid)

    enum Column { ColSelecciona, ColSucCve, ColUopCve, ColBanco, ColNomBanco, ColTotal, ColVencimiento, ColFolio,
                  ColDescontado };

    // The contra-recibo type the panel lists (0, 3 or 4).
    short ContraReciboType() const { return crType_; }
    void Reload();
    void Generate();
    void SumTicked();

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    short crType_ = 0;
    bool pending_ = false;
};

} // namespace single_window
