#pragma once
// The query tests: issued documents and receipts of branch 7, unit 3, their
// lines, and bank accounts of that branch and unit (no demo rows).

#include "tests/support/ScreenTest.h"

#include <QString>

namespace querytest {

using qv::data::Engine;
using zeptest::EngineName;

class QueryDbTest : public zeptest::ScreenTest {
protected:
    QueryDbTest();
    void SetUp() override;

    // A document header of branch 7, unit 3, warehouse 1 (tipcte 2).
    struct Doc {
        QString numser, numfact;
        int tipdoc = 1;
        int client = 0;
        QString rfc;       // as an SQL literal body (quotes doubled)
        QString date;      // "yyyy-mm-dd"
        QString discount = QStringLiteral("0");
        int retban = 0, factreten = 0;
        int bank = 0;
        QString account = QStringLiteral(" ");
        QString cancelled = QStringLiteral(" ");
        int unit = 3;
    };
    struct Line {
        QString numser, numfact;
        int tipdoc = 1;
        int consfac = 1;
        QString quantity, price, vat = QStringLiteral("0.16"), ieps = QStringLiteral("0");
        int vatOnIeps = 0;
        int item = 0;
        int unit = 3;
    };
    static QString Insert(const Doc& d);
    static QString Insert(const Line& l);
};

} // namespace querytest
