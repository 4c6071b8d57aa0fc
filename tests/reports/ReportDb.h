#pragma once
// The report tests' database: the heading names of branch 7, unit 3 and
// documents added by each test.

#include "tests/support/ReportCuts.h"
#include "tests/support/ScreenTest.h"

#include <QString>
#include <QTemporaryDir>
#include <QStringList>

namespace reporttest {

class ReportDbTest : public zeptest::ScreenTest {
protected:
    ReportDbTest();
    void SetUp() override;
    void TearDown() override;

    // A document of branch 7, unit 3 (client type 2).
    struct Doc {
        QString folio;
        int tipdoc = 1;
        QString date;                 // "yyyy-mm-dd"
        QString series = QStringLiteral("FA");
        int warehouse = 0;
        int client = 1;
        QString name = QStringLiteral("Cliente Uno");
        QString discount = QStringLiteral("0");
        int retban = 0, factreten = 0;
        QString cancelfac = QStringLiteral(" ");
        int cancelcfd = 0;
        QString seriesX = QStringLiteral(" "), folioX = QStringLiteral(" ");
        int unit = 3;
    };
    struct Line {
        QString folio;
        int consfac = 1;
        QString quantity = QStringLiteral("1"), price;
        QString vat = QStringLiteral("0.16"), ieps = QStringLiteral("0");
        int vatOnIeps = 0;
        QString newVat = QStringLiteral("0");
        QString text = QStringLiteral("SERVICIO");
        int tipdoc = 1;
        QString series = QStringLiteral("FA");
        int warehouse = 0;
        int unit = 3;
    };
    static QString Insert(const Doc& d);
    static QString Insert(const Line& l);

    // The report folder of the spreadsheets (set in the program's INI file).
    QString folder;
    QTemporaryDir files;
};

// The texts of the last report shown on the viewer, one entry per page
// (blanks simplified); the viewer windows are closed afterwards.
QStringList ViewerPages();
// The texts the painting of the last report shown on the viewer cuts
// (zeptest::CutTexts); the viewer windows stay.
QStringList ViewerCuts(zeptest::ClippedColumns columns = zeptest::ClippedColumns::Counted);

} // namespace reporttest
