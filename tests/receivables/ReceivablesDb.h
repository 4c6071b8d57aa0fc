#pragma once
// The receivables tests' database: branch 7 ("Sucursal Nuevo Leon"), unit 3
// ("Unidad Monterrey"), its diverse clients with opening balances, and helpers
// that insert issued documents (with their lines) dated relative to today.

#include "revenue/receivables/WLISTASELECCIONSALDO.h"
#include "runtime/ui/QVScreen.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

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

    // A panel opened for the fixture's unit (branch 7, unit 3) as the menu
    // opens it, without waiting for it to close.
    template <class Panel>
    static void Open(Panel& panel)
    {
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 7, unit = 3;
        QString environment = QStringLiteral("Desarrollo");
        panel.QVObjDsp(branch, unit, environment);
        Pump();
    }
    // The first client of the panel's prompt list (RFC ABC800101XY1, opening
    // 1,250.50), chosen with a click on its row and the list's Enter button.
    template <class Panel>
    static void Choose(Panel& panel)
    {
        QTimer::singleShot(0, zeptest::ThisTest(), [] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* list = qobject_cast<revenue::WLISTASELECCIONSALDO*>(w); list && list->isOpen()) {
                    zeptest::ClickCell(list->Grid(), list->Model()->index(0, 0));
                    QTest::mouseClick(list->Button(QStringLiteral("Btn_enter")), Qt::LeftButton);
                    return;
                }
        });
        QTest::mouseClick(panel.Button(QStringLiteral("Btn_prompt")), Qt::LeftButton);
        Pump();
    }
};

} // namespace receivablestest
