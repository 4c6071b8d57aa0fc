#pragma once
// What the treasury's report modules look up per line or group: branch,
// unit, bank, budget chapter, budget item and deposit concept names, each
// through the module's own statement of the given ordinal. Every lookup
// answers blank (and the line's own item number) when it finds no row, so a
// name never stays from an earlier line.
//
// Also the two-date prompt ("Fecha Inicial: ", "Fecha Final: ") several of
// the modules ask.

#include "runtime/core/Date.h"

#include <QString>

namespace treasury::reports {

class TreasuryReport;

// The first row's text of each lookup, right-trimmed (not upper-cased).
QString BranchName(TreasuryReport& r, int ordinal, short branch);              // ZEP.VW_SUCURSAL_VOSK
QString UnitName(TreasuryReport& r, int ordinal, short branch, short unit);    // ZEP.VW_UO_VOSK
QString BankName(TreasuryReport& r, int ordinal, short bank);                  // ZEP.BCBANCO
QString ChapterName(TreasuryReport& r, int ordinal, short year, int chapter);  // CATALOGOS.V_CAPITUL
QString ConceptName(TreasuryReport& r, int ordinal, int depositConcept);              // ZEP.BKCONCEPTOSDEPOSITOS, cve 1

// A budget item of a year's catalogue, every row read and the last one
// giving number and name (as the catalogue orders them).
struct BudgetItem {
    int number = 0;
    QString name;
    int chapter = 0;
};
// CATALOGOS.V_PARTIDA of that year.
BudgetItem ItemOfYear(TreasuryReport& r, int ordinal, int item, short year);
// CATALOGOS.V_PARTIDA in any year: the latest year that lists the item.
BudgetItem ItemOfLatestYear(TreasuryReport& r, int ordinal, int item);
// ZEP.PARTIDA2, the older catalogue, of that year.
BudgetItem OlderItem(TreasuryReport& r, int ordinal, int item, short year);

// The two dates of the report prompt, offered empty and read with
// "dd/mm/yyyy" (blank or invalid: the empty date, silently). False when the
// user cancels.
bool AskDates(TreasuryReport& r, qv::Date& from, qv::Date& to);

// A date answer of the prompt, read with "dd/mm/yyyy": blank or invalid is
// the empty date, silently.
qv::Date AnswerDate(const QString& text);

// A numeric answer of the prompt: the number the text begins with, rounded
// to an integer (halves away from zero); 0 when it begins with none.
long AnswerNumber(const QString& text);

} // namespace treasury::reports
