#pragma once
// TMAIZ, "Pago de maíz y servicios": a maize document (ZEP.MAIZ) of a
// supplier against a maize contract, keyed by contract, branch, unit,
// warehouse, provider, kind and folio, with the contract's amount and what is
// left of it; in the grid under it, its lines (ZEP.MAIZ1) with their volume,
// cost, taxes and retention, and the document's totals below.
//
// Entering the grid writes the header; each line is written as it is left
// and numbered after the document's highest line; leaving the grid commits
// the document. A paid line keeps its dates, amounts and payment marks.

#include "runtime/core/Currency.h"
#include "runtime/screens/TransactionScreen.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

namespace single_window {

class TMAIZ : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TMAIZ();
    static const qv::screens::TransactionDecl& Declaration();

    // The contract's balance and the document's total when the balance was
    // last read from the database.
    qv::Currency shownBalance;
    qv::Currency shownTotal;
    // The volume, cost and rates the clerk changed on the current line: the
    // amounts that depend on them follow their rates until the line is left
    // (changedLine: the line's number).
    QSet<QString> changedInputs;
    int changedLine = -1;
    // The last line inserted since the screen opened: the values a new line
    // starts with (type, budget item, dates, contra-recibo).
    QHash<QString, QVariant> lastInserted;
};

// Registers the screen with the program's screens (once).
void RegisterMaizePaymentScreens();

} // namespace single_window
