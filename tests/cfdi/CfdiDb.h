#pragma once
// The CFDI tests on the demo documents of branch 1, unit 1: FC-00000001
// (stamped invoice), FC-00000002 (unstamped invoice with a budget row and a
// register row of remission 5/1/7/1/8123), NC-00000001 (credit note of
// FC-00000001) and ND-00000001 (freight charge note). The CFD folder is a
// folder of the test, the print hosts are set and the desktop's opener is
// intercepted.

#include "tests/support/StampingTest.h"

#include "revenue/documents/DocumentKey.h"

#include <QString>

namespace cfditest {

using zeptest::EngineName;
using zeptest::Sim;

class CfdiDbTest : public zeptest::StampingTest {
protected:
    CfdiDbTest();

    QString FolioFiscal(const QString& series, const QString& folio);
};

// True when the text is shaped like a UUID (36 characters, dashes in place).
bool LooksLikeUuid(const QString& text);

// The key of a demo document of branch 1, unit 1, warehouse 1, client type 3:
// series FC invoices, NC credit notes, ND charge notes (any other series: an
// invoice).
revenue::documents::DocumentKey Doc(const char* series, const char* folio);

} // namespace cfditest
