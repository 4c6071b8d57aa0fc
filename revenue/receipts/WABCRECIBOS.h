#pragma once
// WABCRECIBOS, "Recibos de Ingresos Sin CFDI": the receipts (document type 2
// of ZEP.FACT, PagadoCon 0) of the program's branch, unit and warehouse for
// one year, from a client number up; the way into the receipt transaction
// TFACT (add, modify, delete) and into the receipt print WIMPFAC.
//
// Add proposes the next number of the unit's receipt series (PFOLREC_MOD) and
// opens TFACT in "INS" with it; the receipt takes its definitive number when
// it is written. Modify and delete open TFACT on the chosen receipt (OK,
// a double click or the confirm command choose the grid's current row).
//
// A changed year or client number makes a reload pending; the grid taking the
// focus, OK and F5 run it. Modify, delete, print and the refresh button
// reload; add does not (a receipt just added is listed from the next load on).

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/PendingReload.h"

#include <QString>

namespace revenue {

using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

class WABCRECIBOS : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WABCRECIBOS();
    ~WABCRECIBOS() override;
    // The work area, the year, client and receipt, the client type and the
    // panel's buttons.
    static const qv::screens::FormDecl& Declaration();

    short frAV8emp = 0;    // branch
    short frAV9suc = 0;    // operative unit
    short frAV10alm = 0;   // warehouse
    QV_SCREEN_PARAMS(frAV8emp, frAV9suc, frAV10alm)

    // Screen values as taken from the fields.
    short Ayofact = 0;
    int Fnumcli = 0;
    int Ffactura3 = 0;
    short Tipocli = 0;
    QString Sucnombre, Uninombre;
    // The chosen receipt.
    QString numberText, series;
    int consecutive = 0;
    bool chosen = false;

    void RefreshGrid();   // runs a pending reload
    void Reload();        // F5: always reloads
    void Choose();
    void Add();
    void Modify();
    void Delete();
    void Print();
    void Refresh();

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;

private:
    void readFields();
    void showFields();
    void loadGrid();
    void resetValues();
    void openReceipt(const QString& mode);
    void picked(const QString& field);

    // A changed filter (readFields) makes the load pending.
    qv::screens::PendingReload reload_{[this] { readFields(); }, [this] { loadGrid(); showFields(); }};
};

} // namespace revenue
