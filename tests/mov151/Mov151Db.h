#pragma once
// The movement-151 tests: the program's datastores on a test database with
// the demo rows (branch 1, unit 1, series FC; client 20 of that unit), the
// tables the runs write emptied again before every test, and remissions of
// the commercial system written by each test.

#include "tests/support/ScreenTest.h"

#include "runtime/core/Currency.h"

namespace mov151test {

using qv::data::Engine;
using zeptest::EngineName;

struct RemissionLine {
    int article = 0;
    QString description;
    int pieces = 0;
    QString price;                     // "12.50"
    QString iepsPercent = QStringLiteral("0");
    QString vatPercent = QStringLiteral("16");
    QString vatAmount = QStringLiteral("0");
    int item = 41010001;
    int area = 30;
};

struct RemissionRow {
    short branch = 1, unit = 1, warehouse = 300;
    int order = 0;
    short channel = 10;
    QString date = QStringLiteral("2026-11-10");
    short movement = 151;
    QString assigned = QStringLiteral("NULL");   // DocAsignado
    QString total = QStringLiteral("100");
    QList<RemissionLine> lines;
};

class Mov151DbTest : public zeptest::ScreenTest {
protected:
    Mov151DbTest();
    void AddRemission(const RemissionRow& r);
    // One money value of the database (0 for none).
    qv::Currency Money(const QString& sql);
    int Count(const QString& sql);
};

} // namespace mov151test
