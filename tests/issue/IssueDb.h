#pragma once
// The issue tests on drafts and documents of their own (series ZT, ZS, ...)
// over the demo catalogs of branch 1, unit 1. The CFD folder is a folder of
// the test, the print hosts are set, the desktop's opener is intercepted
// and the services simulator answers the stamping.

#include "tests/support/StampingTest.h"

#include <QStringList>

namespace issuetest {

using zeptest::EngineName;
using zeptest::Sim;

struct LineRow {
    const char* quantity;
    const char* price;
    const char* vat = "0";
    const char* ieps = "0";
    int vatOnIeps = 0;
};

struct DraftRow {
    const char* series = "ZT";
    const char* number = "00000001";
    int tipdoc = 1;
    int tipcte = 2;
    QList<LineRow> lines;
    const char* discount = "0";
    int retban = 0;
    int factreten = 0;
    const char* substitutesSeries = " ";
    const char* substitutesFolio = " ";
    int consecutive = 0;
    int warehouse = 0;
    const char* date = "2023-06-01 00:00:00";
    int client = 10;
};

class IssueDbTest : public zeptest::StampingTest {
protected:
    IssueDbTest();

    // A draft header and its lines (branch 1, unit 1).
    void InsertDraft(const DraftRow& d);
    // An issued document of branch 1, unit 1, warehouse 0, client type 2, with
    // a line for each quantity given.
    void InsertIssued(const char* series, const char* folio, int tipdoc, const char* uuid = " ", int cancelcfd = 0,
                      int lines = 1);
    int Count(const QString& sql) { return Peek(sql).trimmed().toInt(); }
};

bool LooksLikeUuid(const QString& text);

} // namespace issuetest
