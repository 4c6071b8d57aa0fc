#pragma once
// WCEGAP_FACTORAJE1, "Seleccion de Documentos Descontados por Instituciones
// Financieras": for one bank of the factoring scheme and one due date, the
// single-window contra-recibos that the bank discounted and that no
// institution voucher has paid yet, one grid row per run of contra-recibos
// (in key order) with the same bank and Nafin publication folio, from the
// first of the run with a factoring date after 1 January 2001, with its
// total; the rows are read a page at a time as the grid scrolls (the
// engine's paged reading), and the total field sums the rows read so far. "Generar ZAVOD" asks, then writes the institution's voucher for the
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

#include <optional>

namespace qv::data {
class Cursor;
}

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

    // The action menu's "Generar ZAVOD" and "SumaSeleccionado".
    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVActivated() override;

private:
    // A run of contra-recibos of one bank and publication folio being summed.
    struct Group {
        short branch = 0, unit = 0, bank = 0, folio = 0;
        QString due, discounted;
        qv::Currency total;
    };
    // The next grid row from the open statement (false at its end), and the
    // run summed so far added to the grid.
    bool readRun(qv::data::Cursor& c);
    bool flush();

    short crType_ = 0;
    bool pending_ = false;
    bool onRow_ = false;   // the statement stands on a row not summed yet
    std::optional<Group> group_;
    short runBank_ = -1, runFolio_ = -1;
    QString bankName_;
    qv::Currency total_;
};

} // namespace single_window
