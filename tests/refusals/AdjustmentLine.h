#pragma once
// A line of the adjustment capture typed on its new-row line as the clerk
// types it: the document, branch 5 and unit 1, the date, the amount and its
// VAT, the concept chosen in its list, the budget item, and the last cell
// left (which writes the line).

#include "tests/screens/GridDriver.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTableView>

namespace zeptest::refusals {

inline bool TypeAdjustmentLine(QTableView* grid, int row)
{
    using namespace Qt::StringLiterals;
    for (const auto& [column, text] : QList<QPair<int, QString>>{
             {1, u"9001"_s}, {2, u"5"_s}, {4, u"1"_s}, {6, u"03/12/2026"_s}, {7, u"100"_s}, {8, u"16"_s}})
        gridtest::TypeIn(grid, row, column, text);
    if (!gridtest::Pick(grid, row, 10, u"DEVOLUCION DE MERCANCIA"_s))
        return false;
    gridtest::TypeIn(grid, row, 11, u"51010002"_s);
    gridtest::TypeIn(grid, row, 12, QString());
    return true;
}

} // namespace zeptest::refusals
