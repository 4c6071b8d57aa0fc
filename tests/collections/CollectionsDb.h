#pragma once
// The collection tests: a test database with the demo rows, the tables that
// collections write emptied again before every test, and a small fixture of
// receivable documents of branch 1, unit 2, warehouse 2 added by each test.

#include "tests/support/ScreenTest.h"

namespace collectionstest {

using qv::data::Engine;
using zeptest::EngineName;

class CollectionsDbTest : public zeptest::ScreenTest {
protected:
    CollectionsDbTest();

    // An own document (of branch 1, unit 2, warehouse 2 unless told) with one
    // line of the given quantity and price at 16 % VAT.
    struct Own {
        QString series = QStringLiteral("A");
        QString folio;
        short tipdoc = 1;
        short branch = 1, unit = 2, warehouse = 2, tipcte = 3;
        QString date = QStringLiteral("2026-11-20");
        QString paid = QStringLiteral("0001-01-01");   // fechapago
        int status = 0;                                 // statuspago
        QString cancel = QStringLiteral(" ");           // cancelfac
        QString review = QStringLiteral("0001-01-01");
        QString quantity = QStringLiteral("1"), price = QStringLiteral("100");
        QString rfc = QStringLiteral("RFC010101AA1");
    };
    void AddOwn(const Own& d);
    // A copy of the commercial system's invoice of branch 1, unit 2, warehouse 2.
    void AddCopy(int folio, const QString& series = QStringLiteral("K"), const QString& total = QStringLiteral("1160"),
                 const QString& paid = QStringLiteral("0001-01-01"));
    // The same of another unit and warehouse of branch 1, and another day.
    void AddCopyOf(int folio, const QString& series, short unit, short warehouse, const QString& date);
    // One column of one own document (series, folio) of branch 1, unit 2.
    QString OwnColumn(const QString& series, const QString& folio, const QString& column, short tipdoc = 1);
    QString CopyColumn(int folio, const QString& column);
};

} // namespace collectionstest
