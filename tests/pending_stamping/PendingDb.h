#pragma once
// The pending-stamping tests: screens on a test database with the demo rows
// (the documents of series PT of branch 1, unit 1, warehouse 0 that the
// issue left unstamped, db/demo/76_pending_stamping.sql), the services
// simulator answering the stamping, a CFD folder of the test, the print
// hosts set and the desktop's opener intercepted.

#include "tests/support/StampingTest.h"

#include <QList>
#include <QString>

namespace pendingtest {

using zeptest::EngineName;
using zeptest::Sim;

class PendingDbTest : public zeptest::StampingTest {
protected:
    PendingDbTest();

    // A document of branch 1, unit 1, warehouse 0, client type 2, client 10,
    // one line per (quantity, price, VAT rate, IEPS rate, VAT on IEPS).
    struct Line {
        const char* quantity;
        const char* price;
        const char* vat = "0.16";
        const char* ieps = "0";
        int vatOnIeps = 0;
    };
    struct Doc {
        const char* series = "ZP";
        const char* folio = "00000001";
        int tipdoc = 1;
        const char* date = "2026-12-01";
        const char* discount = "0";
        int retban = 0;
        int factreten = 0;
        QList<Line> lines;
    };
    void InsertDocument(const Doc& d);
    QString Fact(const QString& column, const char* series, const char* folio, int tipdoc = 1);
    int Count(const QString& sql) { return Peek(sql).trimmed().toInt(); }
};

bool LooksLikeUuid(const QString& text);

} // namespace pendingtest
