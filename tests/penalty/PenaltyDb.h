#pragma once
// The penalty and VAT-list tests: screens on a test database with the demo
// rows (the two queued penalty drafts of provider 250 in branch 1, unit 1 and
// their delivery-note penalty lines) and the tables the issue writes emptied
// again before every test.

#include "tests/support/ScreenTest.h"

namespace penaltytest {

using qv::data::Engine;
using zeptest::EngineName;

class PenaltyDbTest : public zeptest::ScreenTest {
protected:
    PenaltyDbTest();

    // A draft header of branch 1, unit 1 (warehouse, series, number, client
    // type, document type, date, provider RFC, TipoCoreNE, discount %, flags).
    struct Draft {
        short warehouse = 0;
        QString number;
        short tipcte = 3;
        short tipdoc = 1;
        QString date = QStringLiteral("2026-11-30");
        QString rfc = QStringLiteral("MBA850505BB2");
        short tipoCoreNE = 20;
        QString discount = QStringLiteral("0");
        int retban = 0;
        int factreten = 0;
        short channel = 0;
        QString series = QStringLiteral("FC");
    };
    struct Line {
        QString quantity, price, vatRate = QStringLiteral("0.16"), iepsRate = QStringLiteral("0");
        int vatOnIeps = 0;
        QString vatComplement = QStringLiteral("0");
    };
    void AddDraft(const Draft& d, const QList<Line>& lines);
};

} // namespace penaltytest
