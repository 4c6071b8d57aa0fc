#pragma once
// The values the statement panels hand to the statement reports and to the
// report of cancelled contra-recibos, in the order the reports take them.

#include "runtime/core/Date.h"

#include <QString>
#include <cstdint>

namespace payables::statements {

struct StatementArgs {
    short report = 99;            // printed after "Reporte:"
    qv::Date reportDate;          // printed after "Fecha:"
    QString branchName;           // first heading line
    QString unitName;             // second heading line
    QString note;                 // right-hand note
    QString statusTitle;          // "ADEUDOS"
    QString programTitle;         // "MERCANCIA GENERAL"
    std::int32_t providerFrom = 0, providerTo = 999999;
    short branchFrom = 0, branchTo = 0, unitFrom = 0, unitTo = 0;
    QString title;                // report title
    qv::Date start, end;
    QString payment = QStringLiteral("T");
};

// The branch/unit ranges of the statement spreadsheet: a line is written when
// it lies in the first or in the second range.
struct SheetArgs {
    std::int32_t providerFrom = 0, providerTo = 999999;
    short branch1From = 0, branch1To = 0, branch2From = 0, branch2To = 0;
    short unit1From = 0, unit1To = 0, unit2From = 0, unit2To = 0;
    qv::Date start, end;          // payment dates, both inclusive
};

} // namespace payables::statements
