// The vouchers that close the Nafin chain, as the administrator makes them
// from UPELDORIX's menu on the demo contra-recibos of institution 36:
// "Generar Zavod Inst. Financieras" lists the contra-recibos of the due date
// and bank typed and chosen (folio 41 in one row, folio 42 not factored and
// left out), sums the ticked row, generates the institution's voucher and
// lists nothing more after "Renovar"; closed and opened again it starts
// empty. "Generar Zavod Descontados" generates the summary of the discount
// date chosen, finds nothing the second time, and without an institution
// asks nothing. A No to the generation's question closes the panel.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

using userpath::User;

using SingleWindowNafinZavodPath = userpath::ProgramTest;

// Object name under which both tests look up the panel's list; findChild matches it exactly.
const QString kGrid = QStringLiteral("ctrS5gs");

// Looks the field up afresh on whichever screen is active, so a polling wait sees each change and
// no widget pointer outlives its panel. A missing screen or field gives a marker text, which
// cannot pass for an empty field.
QString fieldNow(const QString& field) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

// Returns -1 when there is no active screen or no such grid, so a check for 0 rows holds only for
// a list that exists and is empty.
int rows(const QString& grid) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
    return g ? g->model()->rowCount() : -1;
}

// Takes the displayed text, not the underlying number, which is why amounts are compared with
// their thousands separator, as in "1,660.00".
QString cell(const QString& grid, int row, int column) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
    return g ? g->model()->index(row, column).data().toString().trimmed() : QStringLiteral("<no grid>");
}

// Tab takes the focus out of the field, the moment a line edit reports its editing as finished;
// typing alone would leave the entry pending.
void typeInto(User& u, const QString& field, const QString& text) {
    u.TypeOver(field, text);
    u.Press(Qt::Key_Tab);
}

// Waits for the panel before returning, because the readers above act on the active screen and
// would otherwise still look at the menu's.
void open(User& u, const char* entry, const char* screen) {
    u.Menu({QStringLiteral("Utilerías"), QStringLiteral("Nacional Financiera"), QString::fromUtf8(entry)});
    u.WaitScreen(QString::fromLatin1(screen));
}

// The voucher folios are not known beforehand: they are cut out of the success messages and, after
// the session, compared with what the contra-recibos store.
TEST_P(SingleWindowNafinZavodPath, InstitutionAndDiscountedVouchersGenerated) {
    // The user generates both: "Sí", though "No" is preselected.
    answerYes = {QStringLiteral("Desea Generar el ZAVOD de Factoraje por Instituciones Financieras ?"),
                 QStringLiteral("Desea Generar el ZAVOD de DESCONTADOS ?")};
    // Declared outside the session because the database checks after Run need them. An ASSERT
    // inside the lambda leaves only the lambda, so those checks still run, then with folios that
    // may be empty.
    QString institutionFolio, summaryFolio;
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));

        open(u, "Generar Zavod Inst. Financieras", "WCEGAP_FACTORAJE1");
        EXPECT_EQ(rows(kGrid), 0) << "nothing is listed before the first reload";
        typeInto(u, QStringLiteral("edtQVVCrvencimientov"), QStringLiteral("28/12/2026"));
        u.Choose(QStringLiteral("dynQVVNobanco"), QStringLiteral("BANCO DEL NORTE"));
        u.Click(QStringLiteral("Renovar"));
        // Column 7 holds the folio; the row found here serves the cell checks and clicks that
        // follow.
        const int row = u.WaitRow(kGrid, 7, QStringLiteral("41"));
        EXPECT_EQ(rows(kGrid), 1) << "folio 42 has no factored contra-recibo";
        EXPECT_EQ(cell(kGrid, row, 4), QStringLiteral("BANCO DEL NORTE FACTORAJE"));
        EXPECT_EQ(cell(kGrid, row, 5), QStringLiteral("1,660.00"));
        EXPECT_EQ(fieldNow(QStringLiteral("edtQVVTotaldescontado")), QStringLiteral("1,660.00"));
        // The click makes this row current; Home and Space act on the current cell, so without it
        // they could tick another row or none.
        u.ClickCell(kGrid, row, 3);
        u.Press(Qt::Key_Home);   // the first column: the tick
        u.Press(Qt::Key_Space);
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVTotalseleccionado")) == QStringLiteral("1,660.00"); },
                    QStringLiteral("the ticked row's total"));
        // Takes out the messages told so far, so that the list compared next holds only what the
        // menu entry brings.
        u.NewMessages();
        u.Menu({QStringLiteral("Acciones"), QStringLiteral("SumaSeleccionado")});
        EXPECT_EQ(u.WaitMessage(QStringLiteral("Total Seleccionado")),
                  QStringList{QStringLiteral("Total Seleccionado : 1,660.00")});
        u.ClickCell(kGrid, row, 3);
        u.Click(QStringLiteral("Generar ZAVOD"));
        const QStringList told = u.WaitMessage(QStringLiteral("Zavod Generado con Exito"));
        // Two messages are expected, the question and then the result; the size is asserted first
        // because told[1] is read below.
        ASSERT_EQ(told.size(), 2);
        EXPECT_EQ(told[0], QStringLiteral("Desea Generar el ZAVOD de Factoraje por Instituciones Financieras ?"));
        // Drops the fixed lead and keeps the number: "... con el numero : 12" leaves " 12",
        // trimmed to "12".
        institutionFolio = told[1].mid(QStringLiteral("Zavod Generado con Exito con el numero :").size()).trimmed();
        EXPECT_EQ(rows(kGrid), 1) << "the rows stay until the next reload";
        u.Click(QStringLiteral("Renovar"));
        u.WaitUntil([] { return rows(kGrid) == 0; }, QStringLiteral("the paid row left out"));
        EXPECT_EQ(fieldNow(QStringLiteral("edtQVVTotaldescontado")), QStringLiteral("0.00"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCEGAP_FACTORAJE1"));
        open(u, "Generar Zavod Inst. Financieras", "WCEGAP_FACTORAJE1");
        EXPECT_EQ(rows(kGrid), 0);
        u.NewMessages();
        u.Click(QStringLiteral("Generar ZAVOD"));
        // A message that must not come cannot be waited for, so the program is left to settle
        // before the list is checked for being empty.
        u.Idle();
        EXPECT_EQ(u.NewMessages(), QStringList()) << "an empty list asks nothing";
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCEGAP_FACTORAJE1"));

        open(u, "Generar Zavod Descontados", "WCEGAP_DESCONTADOS");
        u.NewMessages();
        u.Click(QStringLiteral("Generar Zavod De Descontados"));
        u.Idle();
        EXPECT_EQ(u.NewMessages(), QStringList()) << "no institution: nothing asked";
        typeInto(u, QStringLiteral("edtQVVFechadescontado"), QStringLiteral("20/11/2026"));
        u.Choose(QStringLiteral("dynQVVBanco"), QStringLiteral("BANCO DEL NORTE"));
        u.Click(QStringLiteral("Generar Zavod De Descontados"));
        const QStringList done = u.WaitMessage(QStringLiteral("El Zavod Fue Generado con el Folio"));
        ASSERT_EQ(done.size(), 2);
        EXPECT_EQ(done[0], QStringLiteral("Desea Generar el ZAVOD de DESCONTADOS ?"));
        summaryFolio = done[1].mid(QStringLiteral("El Zavod Fue Generado con el Folio : ").size()).trimmed();
        // Same date and bank again: the question still comes first, and only the Yes leads to the
        // answer that nothing is left. The message shows the year with two digits, 20/11/26 for
        // the typed 20/11/2026.
        u.Click(QStringLiteral("Generar Zavod De Descontados"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("No Existen Contra Recibos Descontados")),
                  (QStringList{QStringLiteral("Desea Generar el ZAVOD de DESCONTADOS ?"),
                               QStringLiteral("No Existen Contra Recibos Descontados con la Fecha :20/11/26")}));
        EXPECT_EQ(fieldNow(QStringLiteral("edtQVVFechadescontado")), QStringLiteral("20/11/2026"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCEGAP_DESCONTADOS"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(opened, QStringList()) << "no print page outside production and QA";
    // Joins both voucher folios of one contra-recibo into a single value, so folios 12 and 15
    // would read "12/15"; the contra-recibo number is appended by each check.
    const QString marks = QStringLiteral("SELECT CrZavodFinan || '/' || CrZavodDescon FROM ZEP.CONTRAR1 WHERE "
                                         "Crprovrfc = 'NZF900101AB1' AND CrNumCore = ");
    EXPECT_EQ(Peek(marks + QStringLiteral("7601")), institutionFolio + QStringLiteral("/") + summaryFolio);
    EXPECT_EQ(Peek(marks + QStringLiteral("7602")), institutionFolio + QStringLiteral("/") + summaryFolio);
    // Zero means no voucher, so this contra-recibo was taken by neither generation.
    EXPECT_EQ(Peek(marks + QStringLiteral("7603")), QStringLiteral("0/0"));
}

// A No to the question closes the panel and writes nothing.
TEST_P(SingleWindowNafinZavodPath, NoToTheQuestionClosesThePanel) {
    answerNo = true;
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));
        open(u, "Generar Zavod Inst. Financieras", "WCEGAP_FACTORAJE1");
        typeInto(u, QStringLiteral("edtQVVCrvencimientov"), QStringLiteral("28/12/2026"));
        u.Choose(QStringLiteral("dynQVVNobanco"), QStringLiteral("BANCO DEL NORTE"));
        // Reloads by key here, where the other test clicks "Renovar"; the generation below
        // likewise goes through the menu instead of the button.
        u.Press(Qt::Key_F5);
        const int row = u.WaitRow(kGrid, 7, QStringLiteral("41"));
        u.ClickCell(kGrid, row, 3);
        u.Menu({QStringLiteral("Acciones"), QStringLiteral("Generar ZAVOD")});
        u.WaitClosed(QStringLiteral("WCEGAP_FACTORAJE1"));
        // Exactly one message, the question, so no success message followed the No.
        EXPECT_EQ(u.NewMessages(),
                  QStringList{QStringLiteral("Desea Generar el ZAVOD de Factoraje por Instituciones Financieras ?")});
        open(u, "Generar Zavod Inst. Financieras", "WCEGAP_FACTORAJE1");
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WCEGAP_FACTORAJE1"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // Counts over the whole supplier, not only the listed row, so a folio written to any of its
    // contra-recibos would show.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CONTRAR1 WHERE Crprovrfc = 'NZF900101AB1' AND "
                                  "CrZavodFinan <> 0")),
              QStringLiteral("0"));
}

} // namespace

// Parameterized tests run only once instantiated; each runs per engine, with the engine's name in
// the test name to tell failures apart.
INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowNafinZavodPath, zeptest::BothEngines(), zeptest::EngineName);
