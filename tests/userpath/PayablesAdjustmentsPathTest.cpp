// The payables clerk's adjustments: "Procesos → 5  Captura de ajustes" opens
// the capture; a new folio takes the next number, a line typed in its grid
// takes the supplier's CFDI from "CFDI Proveedores"; closing commits it.
// "Procesos → 4  Captura de documentos" then applies the folio to a pending
// contra-recibo of the supplier's week, which shows the adjustment again
// after the screen is closed and opened from the menu again, and keeps the
// week's final date closed while its paid contra-recibo is the current row.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

using userpath::User;

const QString kNote = QStringLiteral("3B71C0DE-8200-4A11-9C01-000000007120");

class PayablesAdjustmentsPath : public userpath::ProgramTest {
protected:
    // The clerk is one of the program's privileged users, who capture documents.
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddSettings(QStringLiteral("UMOSKARIN"), "[UMOSKARIN]\nPrivilegedUsers=CAPTURA\n");
    }
};

QString fieldNow(const QString& field) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}
bool fieldEnabled(const QString& field) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e && e->isEnabled();
}
int gridRows(const QString& grid) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
    return g ? g->model()->rowCount() : -1;
}

void typeOver(User& u, const QString& field, const QString& text) {
    u.ClickWidget(field);
    u.Press(Qt::Key_End);
    for (int i = 0; i < 12; ++i) u.Press(Qt::Key_Backspace);
    u.Type(text);
}

// A cell typed as the clerk does: the first key opens the cell's editor,
// the others go to it, Tab leaves it.
void typeCell(User& u, const QString& grid, int row, int column, const QString& text) {
    u.ClickCell(grid, row, column);
    u.Type(text.left(1));
    if (text.size() > 1) u.Type(text.mid(1));
    u.Press(Qt::Key_Tab);
}

// The supplier's week in the documents capture.
void typeWeek(User& u) {
    typeOver(u, QStringLiteral("edtQVA359"), QStringLiteral("2026"));
    typeOver(u, QStringLiteral("edtQVA140"), QStringLiteral("5"));
    typeOver(u, QStringLiteral("edtQVA141"), QStringLiteral("1"));
    typeOver(u, QStringLiteral("edtQVA142"), QStringLiteral("1"));
    typeOver(u, QStringLiteral("edtQVA96"), QStringLiteral("820"));
    typeOver(u, QStringLiteral("edtQVA360"), QStringLiteral("49"));
    u.Press(Qt::Key_Tab);
}

TEST_P(PayablesAdjustmentsPath, AnAdjustmentWithItsCfdiIsAppliedToAContraRecibo) {
    const QString lines = QStringLiteral("ctrS15gs"), rows = QStringLiteral("ctrS22gs");
    // the number after the last the adjustments' counter handed out
    const QString folio = QString::number(
        Peek(QStringLiteral("SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 4 AND "
                            "folio2 = 4"))
            .toInt() +
        1);
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));

        // A new folio: left at 0 it takes the next number of the counter.
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("5  Captura de ajustes")});
        u.WaitScreen(QStringLiteral("TAJUSTE"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA712")) == QStringLiteral("1"); },
                    QStringLiteral("the first folio"));
        typeOver(u, QStringLiteral("edtQVA711"), QStringLiteral("2026"));
        typeOver(u, QStringLiteral("edtQVA712"), QStringLiteral("0"));
        u.Press(Qt::Key_Tab);
        u.WaitUntil([&] { return fieldNow(QStringLiteral("edtQVA712")) == folio; },
                    QStringLiteral("the new folio's number"));
        typeCell(u, lines, 0, 1, QStringLiteral("9301"));
        typeCell(u, lines, 0, 2, QStringLiteral("5"));
        typeCell(u, lines, 0, 4, QStringLiteral("1"));
        typeCell(u, lines, 0, 6, QStringLiteral("03/12/2026"));
        typeCell(u, lines, 0, 7, QStringLiteral("100"));
        typeCell(u, lines, 0, 8, QStringLiteral("16"));
        typeCell(u, lines, 0, 11, QStringLiteral("51010002"));
        u.ClickCell(lines, 0, 12);
        u.Press(Qt::Key_Tab);
        u.WaitUntil([&] { return gridRows(lines) == 2; }, QStringLiteral("the line written"));
        EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("edtQVVImportetotal")); }), QStringLiteral("116.00"));

        // The supplier's credit note for the line, by supplier number and folio.
        u.ClickCell(lines, 0, 11);
        u.Click(QStringLiteral("CFDI Proveedores"));
        u.WaitScreen(QStringLiteral("WCPREPOSITORIO44"));
        typeOver(u, QStringLiteral("edtQVVProvnum"), QStringLiteral("820"));
        u.Press(Qt::Key_Tab);
        u.ClickWidget(QStringLiteral("edtQVVCfdifolio"));
        u.Type(QStringLiteral("NC-77"));
        u.Press(Qt::Key_Return);
        const int note = u.WaitRow(QStringLiteral("ctrS7gs"), 1, kNote);
        u.ClickCell(QStringLiteral("ctrS7gs"), note, 1);
        u.Click(QStringLiteral("Asignación UUID Factura"));
        u.WaitMessage(QStringLiteral("Se asignó UUID Factura a la RNE..."));
        u.Press(Qt::Key_Escape);
        u.WaitClosed(QStringLiteral("WCPREPOSITORIO44"));
        u.WaitScreen(QStringLiteral("TAJUSTE"));
        EXPECT_GE(u.WaitRow(lines, 12, kNote), 0);
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("TAJUSTE"));

        // The folio applied to the week's pending contra-recibo.
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("4  Captura de documentos")});
        u.WaitScreen(QStringLiteral("TCORE"));
        typeWeek(u);
        const int pending = u.WaitRow(rows, 0, QStringLiteral("3201"));
        typeCell(u, rows, pending, 6, folio);
        typeCell(u, rows, pending, 11, QStringLiteral("0"));
        EXPECT_GE(u.WaitRow(rows, 7, QStringLiteral("100.00")), 0);
        u.ClickCell(rows, gridRows(rows) - 1, 0);
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("TCORE"));

        u.Menu({QStringLiteral("Procesos"), QStringLiteral("4  Captura de documentos")});
        u.WaitScreen(QStringLiteral("TCORE"));
        typeWeek(u);
        const int again = u.WaitRow(rows, 0, QStringLiteral("3201"));
        EXPECT_EQ(u.WaitRow(rows, 6, folio), again);
        EXPECT_EQ(u.WaitRow(rows, 8, QStringLiteral("16.00")), again);
        // The week's final date is closed while the paid contra-recibo is the current row.
        const int paid = u.WaitRow(rows, 0, QStringLiteral("3202"));
        u.ClickCell(rows, paid, 10);
        EXPECT_FALSE(u.Ask([] { return fieldEnabled(QStringLiteral("edtQVA358")); }));
        u.ClickCell(rows, again, 10);
        EXPECT_TRUE(u.Ask([] { return fieldEnabled(QStringLiteral("edtQVA358")); }));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("TCORE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT ajuestatus || '/' || ajucore || '/' || ajuultnumasg FROM ZEP.AJUSTE "
                                  "WHERE ajuanio = 2026 AND ajufolio = ") +
                   folio),
              QStringLiteral("A/3201/1"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT RTRIM(ajufacturaUUID) FROM ZEP.AJUSTE1 WHERE ajuanio = 2026 AND ajufolio = ") +
                   folio),
              kNote);
    EXPECT_EQ(Peek(QStringLiteral("SELECT coreajufolio FROM ZEP.CORE1 WHERE anio = 2026 AND emprempr = 5 AND "
                                  "periodo = 49 AND corenume = 3201")),
              folio);
    EXPECT_EQ(Peek(QStringLiteral("SELECT coreimpa FROM ZEP.CORE1 WHERE anio = 2026 AND emprempr = 5 AND "
                                  "periodo = 49 AND corenume = 3201")).toDouble(),
              100.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesAdjustmentsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
