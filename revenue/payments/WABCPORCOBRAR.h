#pragma once
// WABCPORCOBRAR, "CFDI de Pagos Pendientes de Timbrar": the payment receipts
// of the session's branch and unit for one fiscal year that are still to be
// finished: recorded as fiscal receipts, live, and either without fiscal
// folio, or stamped but still without the balances of the documents they pay
// or without their income ZAVOD (a receipt whose balances or voucher could
// not be made is taken up here, never lost). Enter (or a double click)
// selects the receipt under the cursor; "Timbrar" stamps it (looking its UUID
// up first, so a lost answer never stamps twice) and then makes what it
// still lacks: the paid documents' balances (once) and its income ZAVOD with
// the print page; "Cancelar" cancels a pending receipt (its payments taken
// off once). Both ask first (No is the default) and reload the list.

#include "revenue/payments/CFDI_Ing.h"
#include "common/zavod/IncomeZavod.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>
#include <memory>

namespace qv::data {
class Cursor;
}

namespace revenue {

class WABCPORCOBRAR : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WABCPORCOBRAR();
    ~WABCPORCOBRAR() override;
    // The work area, the year, the selected receipt and the panel's buttons.
    static const qv::screens::FormDecl& Declaration();

    short frAV8emp = 0;        // branch
    short frAV9suc = 0;        // operative unit
    QString frAV29ServiD;      // environment label
    QV_SCREEN_PARAMS(frAV8emp, frAV9suc, frAV29ServiD)

    // The selected receipt.
    struct Selection {
        bool selected = false;
        QString series, number, uuid;
        short tipcte = 0, doctoB = 0, bank = 0, area = 0;
        int client = 0;
        QString comment, account;
        qv::Currency reference;
        qv::Date date;
    };
    const Selection& Selected() const { return sel_; }
    short FiscalYear() const { return year_; }

    void Reload();
    void SelectCurrent();   // Enter
    void Stamp();           // qvBtn7
    void Cancel();          // qvBtn5
    void Refresh();         // Btn_refres

    // Stamping type of a branch: 15 for 1-19 and 41-52, 21 for 20-39, else 0.
    static short StampingType(short branch);

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    void loadGrid();
    void releaseList();
    void showHeader();
    void clearSelection();
    bool makeZavod();
    bool applyBalances(bool wantsZavod);
    static bool wholeDatabaseHeld();
    // True when the year typed differs from the one listed.
    bool yearChanged();

    std::shared_ptr<CFDI_Ing> document_;
    Selection sel_;
    short year_ = 0;
    int zavodFolio_ = 0;
    // The open list, read a page at a time.
    qv::data::Cursor* list_ = nullptr;
    std::unique_ptr<revenue::payments::IncomeVouchers> vouchers_;
};

} // namespace revenue
