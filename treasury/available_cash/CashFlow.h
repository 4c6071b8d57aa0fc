#pragma once
// The cash flow of an operative unit from 1 January to a cut-off date, in the
// sixteen figures the branch availability spreadsheet shows column by column
// and the liquid-availability generation balances: six income figures
// (collections, fiscal resources, central collections, management services,
// external financing, other income) and ten expense figures (local expenses,
// central suppliers, maize, factoring, maize and services, management
// services, maize reserve, bean reserve, financing, other expenses). Each
// figure is rounded to whole units before it is added anywhere.
//
// One routine reads them for both: the movement lines of the branches and
// units the views hold (flow type "L" never counts), grouped by branch and
// unit; per unit its factoring payments and virtual lines of the range; each
// movement of the range placed by its budget item's spending type in its
// year. A movement whose item has no catalogue row for its year counts
// nowhere.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>

#include <array>
#include <functional>

namespace treasury {

// Figure numbers as the spreadsheet's columns 2 to 17 (index = column - 2).
enum CashFigure {
    kCollections = 0,       // 2  "INGRESOS POR COBRANZA": income item 76213
    kFiscalResources,       // 3  "RECURSOS FISCALES": income item 430202
    kCentralCollections,    // 4  "COBRANZA CENTRALIZADA": 95101-95123, 95156, 95173, 95302
    kIncomeServices,        // 5  "SERVICIOS GERENCIALES": income item 76226
    kExternalFinancing,     // 6  virtual code 10
    kOtherIncome,           // 7  any other income item of five digits
    kLocalExpenses,         // 8  expense item 760213
    kCentralSuppliers,      // 9  290102/04/06/23, status not "O", provider class not 4
    kMaize,                 // 10 expense item 290101
    kFactoring,             // 11 factoring payments
    kMaizeAndServices,      // 12 virtual code 100
    kExpenseServices,       // 13 expense item 760226
    kMaizeReserve,          // 14 virtual code 101
    kBeanReserve,           // 15 virtual code 102
    kFinancing,             // 16 virtual code 103
    kOtherExpenses,         // 17 any other expense item of six digits, provider class not 4
    kFigureCount
};
constexpr int kIncomeFigures = 6;   // figures 0..5 are income, the rest expenses

struct UnitCashFlow {
    short branch = 0;
    short unit = 0;
    QString unitName;       // the unit's name as the views hold it
    QString branchName;     // the branch's description
    std::array<qv::Currency, kFigureCount> figures{};   // rounded to whole units

    qv::Currency Income() const;
    qv::Currency Expenses() const;
    qv::Currency Availability() const { return Income() - Expenses(); }
};

// Where the two callers differ.
struct CashFlowRun {
    QString object;             // object name of the statements
    QString cursorPrefix;       // cursors prefix+"2" movements, +"3" factoring, +"4" virtual, +"5" catalogue
    short branch = -1;          // only this branch; -1 every branch
    bool skipUnitZero = false;  // movement lines of unit 0 give no unit
    bool skipBranches3And5Virtual = false;   // virtual lines of branches 3 and 5 never count
};

// floor(x + 0.5) in whole units, on the decimal value; error 6 "Overflow"
// when that is past the largest amount.
qv::Currency RoundToUnits(const qv::Currency& value);

// Reads the units in branch and unit order and hands each one, its figures
// worked out, to `unit`, until it answers false. The range is 1 January of
// the cut-off date's year to the cut-off date, both included.
void ReadCashFlow(const CashFlowRun& run, const qv::Date& cutoff, const std::function<bool(const UnitCashFlow&)>& unit);

} // namespace treasury
