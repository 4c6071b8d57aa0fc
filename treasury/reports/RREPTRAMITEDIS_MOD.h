#pragma once
// "Reporte de Trámite": the lines of the branches' expense requests with their
// procedure level, grouped by branch and operative unit, with a total per
// unit and per branch and a running total at the end of every section. One
// run prints up to three sections in one document, in this order:
//   1. all branches, for the accounts of the setting AllBranchesAccounts
//      (section [UKRAVEN] of the program's INI file, comma-separated; the
//      account compared exactly, trailing blanks removed);
//   2. the branch (branch initial and unit initial), when branch initial is
//      neither 1 nor 20;
//   3. the user's requesting area, when the area is not 0.
// The option picks the selection of every section: 1 by period (branch and
// unit ranges in the all-branches section), 2 by the requests' unique folio,
// 4 by procedure level; always within the year given (the branch section by
// folio also within the current year).

#include "runtime/ui/AccountList.h"

#include <QString>
#include <QStringList>

namespace RREPTRAMITEDIS_MOD {

struct Values {
    short branchFrom = 0, branchTo = 0;
    short unitFrom = 0, unitTo = 0;
    int area = 0;
    QString user;
    short periodFrom = 0, periodTo = 0;
    int folioFrom = 0, folioTo = 0;
    short status = 0;   // nivel_tramite 1 to 4
    short option = 1;   // 1 period, 2 folio, 4 status
    short year = 0;
};

// The accounts that get the all-branches section (setting AllBranchesAccounts
// of [UKRAVEN]; the user compared without trailing blanks).
qv::AccountList AllBranchesAccounts();

// The status text the report prints for a procedure level.
QString StatusText(int level);

void Execute(const Values& v);

} // namespace RREPTRAMITEDIS_MOD
