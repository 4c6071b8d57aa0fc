#pragma once
// The receivables tests' database: branch 7 ("Sucursal Nuevo Leon"), unit 3
// ("Unidad Monterrey"), its diverse clients with opening balances, and helpers
// that insert issued documents (with their lines) dated relative to today.

#include "tests/support/ScreenTest.h"

#include <QString>
#include <QStringList>

namespace receivablestest {

using qv::data::Engine;
using zeptest::EngineName;

class ReceivablesDbTest : public zeptest::ScreenTest {
protected:
    ReceivablesDbTest();
    void SetUp() override;

    // An issued document of branch 7 (tipcte 2) with one line.
    struct Doc {
        QString numfact;
        int tipdoc = 1;
        int daysAgo = 10;             // dated today minus this many days
        QString rfc = QStringLiteral("ABC800101XY1");
        QString quantity = QStringLiteral("1"), price = QStringLiteral("100");
        QString vat = QStringLiteral("0.16"), ieps = QStringLiteral("0");
        int vatOnIeps = 0;
        int retban = 0, factreten = 0;
        QString collected = QStringLiteral("0");
        QString method = QStringLiteral("PPD");   // "" = none (NULL)
        QString cancelled = QStringLiteral(" ");
        bool stamped = true;
        int unit = 3;
        QString series;               // "" = by document type
        QString name = QStringLiteral("Abarrotes Del Norte");
    };
    static QStringList Insert(const Doc& d);
    // A receivables movement.
    struct Mov {
        QString folio;
        int type = 1;
        QString subtotal = QStringLiteral("100"), vat = QStringLiteral("16");
        QString date = QStringLiteral("2020-01-01");
        QString cancelled = QStringLiteral(" ");
        QString method = QStringLiteral("PPD");
        int reten = 0;
        QString rfc = QStringLiteral("ABC800101XY1");
        QString origin = QStringLiteral("FA");
        QString series = QStringLiteral("FA");
        int branch = 7, unit = 3;
    };
    static QString Insert(const Mov& m);
    // "yyyy-mm-dd" of today minus days (the local date, as the SQLite server date).
    static QString DaysAgo(int days);
};

} // namespace receivablestest
