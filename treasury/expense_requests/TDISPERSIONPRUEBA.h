#pragma once
// TDISPERSIONPRUEBA, "Dispersión de Fondos": one weekly request for funds of
// a branch and operative unit. The header (ZEP.DISPERSION) holds the week the
// request belongs to; its lines (ZEP.DISPERSION1), shown one at a time under
// it, hold per budget item and area the amount, its VAT, the programme and
// the total. Entering the lines writes the header; leaving them commits the
// header and every line written together and gives the request its unique
// folio in the same unit of work. The request may not ask for more than the
// week's liquid availability left, nor a line for more than its item's
// budget of the month.
//
// The branch requests panel calls it with its branch and unit, the request's
// folio, year and payment-request date and a mode: "INS" a new request,
// "UPD" a change (the screen closes when the lines are left), "DLT" the
// delete of the whole request. Head office (branch 1) types the branch and
// unit; any other branch works on its own.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/TransactionScreen.h"

namespace treasury {

class TDISPERSIONPRUEBA : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TDISPERSIONPRUEBA();
    static const qv::screens::TransactionDecl& Declaration();

    short AV7SucCves = 0;    // the caller's branch
    short AV8UopCves = 0;    // the caller's unit
    int foldis = 0;          // the request's folio
    short ayodis = 0;        // its year
    qv::Date fecha_solpago;  // its payment-request date
    QString mode;            // "INS", "UPD", "DLT" (or "DSP")
    QV_SCREEN_PARAMS(AV7SucCves, AV8UopCves, foldis, ayodis, fecha_solpago, mode)

    // What the screen works the availability with.
    qv::Currency weekLiquid;     // the week's liquid availability
    qv::Currency openingTotal;   // the request's lines as stored when it was read
    short budgetReview = 0;      // the line's item has its budget checked (1)
    // The liquid availability left with the request's total as given.
    qv::Currency LiquidLeft(const qv::Currency& total) const { return weekLiquid - (total - openingTotal); }

    // Of the menu's standard commands only the confirm (7) acts: the request
    // is neither browsed nor deleted from the menu.
    void QVMoveMnu(int n) override;

protected:
    void QVPrepare() override;
    void QVStart() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace treasury
