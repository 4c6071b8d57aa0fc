// The branch's panel of its weekly requests for funds: the unsent lines of the
// year with their request totals, the ticks and their total, the request
// screen opened by name with the panel's values, and the preliminary report
// of the ticked lines with its marks.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "treasury/branch_requests/PDESMARCADIS_MOD.h"
#include "treasury/branch_requests/PMARCASELEDIS_MOD.h"
#include "treasury/branch_requests/PVALCAPDISSEM_MOD.h"
#include "treasury/branch_requests/WABCDISPERSIONSUC.h"

#include "runtime/core/Clock.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/ScreenTargets.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The run's year, read when a test asks (the run may fix its day).
int ThisYear() { return qv::clock::Today().year(); }

// A weekday of this year's June: 0 Monday ... 4 Friday, of the week `week`.
QDate june(int week, int weekday) {
    QDate d(ThisYear(), 6, 1);
    while (d.dayOfWeek() != Qt::Monday)
        d = d.addDays(1);
    return d.addDays(7 * week + weekday);
}
QString iso(const QDate& d) { return d.toString(u"yyyy-MM-dd"_s); }
QString shown(const QDate& d) { return d.toString(u"dd/MM/yyyy"_s); }

class BranchRequests : public zeptest::ScreenTest {
protected:
    BranchRequests() : ScreenTest({.demo = true, .resetTables = {u"ZEP.DISPERSION1"_s, u"ZEP.DISPERSION"_s}}) {}
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"DELETE FROM ZEP.DISPERSION1"_s, u"DELETE FROM ZEP.DISPERSION"_s});
    }
    void TearDown() override {
        qv::RemoveTargetOpener(this);
        for (auto* v : qv::report::ReportViewer::OpenViewers())
            v->close();
        panel.reset();
        ScreenTest::TearDown();
    }
    static QString Header(short suc, short uop, int folio, int year, const QDate& date, int folio2, int period) {
        return u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecdis, fecha_pago, "
               "DisponibilidadLiquida, foldis2, movimientoimpreso0, movimientoimpreso1, anio, periodo) VALUES "
               "(%1, %2, %3, %4, '%5 00:00:00', '%5 00:00:00', '0001-01-01 00:00:00', 0, %6, 0, 0, %4, %7)"_s
            .arg(suc).arg(uop).arg(folio).arg(year).arg(iso(date)).arg(folio2).arg(period);
    }
    static QString Line(short suc, short uop, int folio, int year, const QDate& date, int item, int area,
                        const char* amount, int program = 8, int sent = 0) {
        return u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
               "TpoProgram, periodox, registroenviado, area_solicitante, nivel_tramite, importetotal, capitul, "
               "oficioautorizacion, importedis, tasaiva, disponibilidadpresupuestal, movimientoimpreso, "
               "movimientoimpreso2, numbandis, numctadis, fecha_pago1, foldis3, movimientoimpreso3, cvebancodis, "
               "numectadis, FechaEnvio, CodiCECOPRE, UsuAutorizaOfi) VALUES (%1, %2, %3, %4, '%5 00:00:00', %6, %7, "
               "%8, 0, %9, 0, 1, %10, 0, ' ', %10, 0, 0, 0, 0, 0, ' ', '0001-01-01 00:00:00', 0, 0, 0, ' ', "
               "'0001-01-01 00:00:00', 0, ' ')"_s
            .arg(suc).arg(uop).arg(folio).arg(year).arg(iso(date)).arg(item).arg(area).arg(program).arg(sent)
            .arg(QString::fromLatin1(amount));
    }
    // Branch 45, unit 1: request 10 (week 50, Monday) with two unsent lines
    // and a sent one, request 11 (week 51, Wednesday) with one; last year's
    // request 9 and branch 7's request 30 are not the panel's.
    void Requests() {
        Exec({Header(45, 1, 10, ThisYear(), june(0, 0), 7, 50), Header(45, 1, 11, ThisYear(), june(1, 2), 8, 51),
              Header(45, 1, 9, ThisYear() - 1, june(0, 0).addYears(-1), 0, 50), Header(7, 3, 30, ThisYear(), june(0, 0), 0, 50),
              Line(45, 1, 10, ThisYear(), june(0, 0), 21010001, 100, "1000.00"),
              Line(45, 1, 10, ThisYear(), june(0, 0), 26010001, 500, "2320.00", 99),
              Line(45, 1, 10, ThisYear(), june(0, 0), 31010001, 100, "500.00", 8, 1),
              Line(45, 1, 11, ThisYear(), june(1, 2), 21010001, 100, "700.50", 12),
              Line(45, 1, 9, ThisYear() - 1, june(0, 0).addYears(-1), 21010001, 100, "900.00"),
              Line(7, 3, 30, ThisYear(), june(0, 0), 21010001, 100, "50.00")});
    }
    void Open(short suc, short uop) {
        panel = std::make_unique<treasury::WABCDISPERSIONSUC>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short s = suc, u = uop;
        panel->QVObjDsp(s, u);
        Pump();
    }
    // The grid as shown: one text per row, its visible cells joined by "|".
    QStringList Rows() {
        QStringList out;
        QAbstractItemModel* m = panel->Grid()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                if (!panel->Grid()->isColumnHidden(c) && c != treasury::WABCDISPERSIONSUC::ColSeleccionado)
                    cells << m->data(m->index(r, c), Qt::DisplayRole).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    void Tick(int row) {
        zeptest::ClickTick(panel->Grid(),
                           panel->Grid()->model()->index(row, treasury::WABCDISPERSIONSUC::ColSeleccionado));
    }
    QString Total() { return zeptest::LineEdit(panel.get(), u"edtQVVTotal"_s)->text(); }
    // Requests opened by name: the object and the values handed over.
    struct Call {
        QString object;
        short branch, unit;
        QStringList values;
    };
    void CatchRequestScreen() {
        qv::SetTargetOpener(this, [this](const QString& object, qv::TargetArgs& a) {
            calls.append({object, a.branch, a.unit, a.values});
            return true;
        });
    }
    QString Marks() {
        return Peek(u"SELECT COUNT(*) FROM ZEP.DISPERSION WHERE movimientoimpreso1 <> 0"_s) + u'/' +
               Peek(u"SELECT COUNT(*) FROM ZEP.DISPERSION1 WHERE movimientoimpreso2 <> 0"_s);
    }
    // The texts of a page of the report on the viewer.
    static QStringList PageTexts(const qv::report::ReportDocument& doc, int page) {
        QStringList texts;
        for (const auto& item : doc.pages[size_t(page)].items)
            if (item.kind == qv::report::ItemKind::Text && !item.text.isEmpty())
                texts << item.text;
        return texts;
    }
    std::unique_ptr<treasury::WABCDISPERSIONSUC> panel;
    QList<Call> calls;
};

TEST_P(BranchRequests, ListsTheUnsentLinesOfTheYearWithTheirRequestsWholeTotal) {
    Requests();
    Open(45, 1);
    // Suc.|U. Op.|Período|Folio|Fecha|Sol. de Pago|Partida|Área|Importe Total|Total Período|Programa|Año
    const QString y = QString::number(ThisYear());
    EXPECT_EQ(Rows(), (QStringList{
                          u"45|1|50|7|%1|%1|21010001|100|1,000.00|$ 3,820|GASTOS|%2"_s.arg(shown(june(0, 0)), y),
                          u"45|1|50|7|%1|%1|26010001|500|2,320.00|$ 3,820||%2"_s.arg(shown(june(0, 0)), y),
                          u"45|1|51|8|%1|%1|21010001|100|700.50|$ 701|APOYOS PAR-DAZ|%2"_s.arg(shown(june(1, 2)), y),
                      }));
    EXPECT_EQ(Total(), u"$ 0.00"_s);
    EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVFolrad2"_s)->text(), u"0"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    // A branch with nothing unsent this year: an empty grid, and print asks for a line.
    Open(7, 3);
    EXPECT_EQ(Rows().size(), 1);
    Exec({u"UPDATE ZEP.DISPERSION1 SET registroenviado = 1 WHERE SucCve = 7"_s});
    zeptest::Press(panel.get(), u"qvBtn25"_s);
    EXPECT_TRUE(Rows().isEmpty());
    zeptest::Press(panel.get(), u"Impsele1"_s);
    EXPECT_EQ(Shown(u"Debe seleccionar al menos un Registro!"_s), 1);
}

TEST_P(BranchRequests, TicksAreTotalledAndEveryReloadClearsThem) {
    Requests();
    Open(45, 1);
    Tick(0);
    EXPECT_EQ(Total(), u"$ 1,000.00"_s);
    zeptest::Press(panel.get(), u"qvBtn28"_s);   // Seleccionar Todos
    EXPECT_EQ(Total(), u"$ 4,020.50"_s);
    Tick(1);
    EXPECT_EQ(Total(), u"$ 1,700.50"_s);
    // Sorting keeps the ticks on their rows.
    zeptest::ClickHeading(panel->Grid(), treasury::WABCDISPERSIONSUC::ColImporteTotal);
    zeptest::ClickHeading(panel->Grid(), treasury::WABCDISPERSIONSUC::ColImporteTotal);
    EXPECT_TRUE(Rows().first().contains(u"2,320.00"_s)) << Rows().join(u'\n').toStdString();
    Tick(0);   // the 2,320.00 line, unticked until now
    EXPECT_EQ(Total(), u"$ 4,020.50"_s);
    zeptest::Press(panel.get(), u"qvBtn29"_s);   // Quitar Selección
    EXPECT_EQ(Total(), u"$ 0.00"_s);
    // "Programa" takes typing, in capitals, into the grid only.
    zeptest::ClickCell(panel->Grid(),
                       panel->Grid()->model()->index(1, treasury::WABCDISPERSIONSUC::ColNomTpoProgram));
    for (const QChar ch : u"otro"_s)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Pump();
    EXPECT_TRUE(Rows()[1].endsWith(u"|OTRO|%1"_s.arg(ThisYear()))) << Rows()[1].toStdString();
    EXPECT_EQ(Peek(u"SELECT TpoProgram FROM ZEP.DISPERSION1 WHERE foldis = 10 AND ppartida = 21010001"_s), u"8"_s);
    zeptest::Press(panel.get(), u"qvBtn28"_s);
    panel->Grid()->setFocus();
    QTest::keyClick(panel->Grid(), Qt::Key_F5);
    Pump();
    EXPECT_EQ(Total(), u"$ 0.00"_s);
    EXPECT_EQ(Rows().size(), 3);
}

// F1 opens the panel's help topic from the tick, period total and programme
// columns and from the payment date only; with no help file, the engine's
// message names the topic. Enter on the grid moves to the next control.
TEST_P(BranchRequests, HelpFromItsColumnsAndEnterLeavesTheGrid) {
    Requests();
    Open(45, 1);
    QTemporaryDir noHelp;
    const QString savedHelp = QV_DISP_MOD::HelpPath;
    QV_DISP_MOD::HelpPath = noHelp.path() + u'/';
    using P = treasury::WABCDISPERSIONSUC;
    const struct {
        int column;
        bool help;
    } cases[] = {{P::ColSeleccionado, true}, {P::ColTotPer, true}, {P::ColNomTpoProgram, true},
                 {P::ColImporteTotal, false}, {P::ColPpartida, false}, {P::ColFecdis, false}};
    for (const auto& c : cases) {
        messages.clear();
        zeptest::ClickCell(panel->Grid(), panel->Grid()->model()->index(1, c.column));
        ASSERT_EQ(QApplication::focusWidget(), panel->Grid()) << c.column;
        QTest::keyClick(panel->Grid(), Qt::Key_F1);
        Pump();
        EXPECT_EQ(messages.size(), c.help ? 1 : 0) << c.column << messages.join(u'|').toStdString();
        if (c.help && !messages.isEmpty())
            EXPECT_TRUE(messages.first().contains(u"HLP_Wabcdispersionsuc.htm"_s)) << messages.first().toStdString();
    }
    messages.clear();
    QLineEdit* date = zeptest::LineEdit(panel.get(), u"edtQVVFecha_solpago"_s);
    date->setFocus();
    Pump();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(Shown(u"HLP_Wabcdispersionsuc.htm"_s), 1);
    QV_DISP_MOD::HelpPath = savedHelp;
    messages.clear();

    // Enter on the grid: the focus goes on, the grid and the database stay.
    zeptest::ClickCell(panel->Grid(), panel->Grid()->model()->index(0, P::ColPpartida));
    const QStringList before = Rows();
    QTest::keyClick(panel->Grid(), Qt::Key_Return);
    Pump();
    EXPECT_NE(QApplication::focusWidget(), panel->Grid());
    EXPECT_TRUE(panel->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(Rows(), before);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_P(BranchRequests, AddChecksThePaymentDateAndOpensTheRequestScreenByName) {
    Requests();
    Open(45, 1);
    const QDate today = qv::clock::Today();
    QDate saturday = today.addDays(1), sunday = today.addDays(1), weekday = today;
    while (saturday.dayOfWeek() != Qt::Saturday)
        saturday = saturday.addDays(1);
    while (sunday.dayOfWeek() != Qt::Sunday)
        sunday = sunday.addDays(1);
    while (weekday.dayOfWeek() > Qt::Friday)
        weekday = weekday.addDays(1);
    const struct {
        QString typed;
        QString message;
    } refused[] = {
        {u""_s, u"Falta Capturar la Fecha de Solicitud de Pago!"_s},
        {shown(today.addDays(-1)), u"Esta Fecha no puede ser anterior a la fecha del Documento$$$"_s},
        {shown(sunday), u"La fecha de Solicitud NO puede ser DOMINGO !!"_s},
        {shown(saturday), u"La fecha de Solicitud NO puede ser SABADO  !!"_s},
    };
    CatchRequestScreen();
    for (const auto& c : refused) {
        messages.clear();
        zeptest::Type(panel.get(), u"edtQVVFecha_solpago"_s, c.typed);
        zeptest::Press(panel.get(), u"Agrega"_s);
        EXPECT_EQ(messages, QStringList{c.message}) << c.typed.toStdString();
        EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVFecha_solpago"_s)->text(), QString()) << c.typed.toStdString();
    }
    EXPECT_TRUE(calls.isEmpty());

    // One above the highest number given (branch 7's 30), the year of the date, "INS".
    messages.clear();
    zeptest::Type(panel.get(), u"edtQVVFecha_solpago"_s, shown(weekday));
    zeptest::Press(panel.get(), u"Agrega"_s);
    ASSERT_EQ(calls.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(calls[0].object, u"TDISPERSIONPRUEBA"_s);
    EXPECT_EQ(calls[0].branch, 45);
    EXPECT_EQ(calls[0].unit, 1);
    EXPECT_EQ(calls[0].values, (QStringList{u"31"_s, QString::number(weekday.year()), iso(weekday), u"INS"_s}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    // Without the request screen in the program.
    qv::RemoveTargetOpener(this);
    zeptest::Press(panel.get(), u"Agrega"_s);
    EXPECT_EQ(messages, QStringList{u"Opción no disponible"_s});
}

TEST_P(BranchRequests, ChangeAndDeleteWorkOnTheChosenRequestOnly) {
    Requests();
    Open(45, 1);
    CatchRequestScreen();
    for (const QString button : {u"Modif"_s, u"Elimina"_s}) {
        zeptest::Press(panel.get(), button);
        EXPECT_EQ(Shown(u"Debe seleccionar un Registro!"_s), button == u"Modif"_s ? 1 : 2);
    }
    EXPECT_TRUE(calls.isEmpty());

    const struct {
        QString button;
        QString mode;
    } cases[] = {{u"Modif"_s, u"UPD"_s}, {u"Elimina"_s, u"DLT"_s}};
    for (const auto& c : cases) {
        zeptest::ClickCell(panel->Grid(), panel->Grid()->model()->index(2, 0));
        zeptest::Press(panel.get(), u"qvBtn24"_s);   // Confirmar: request 11 chosen
        EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVFolrad2"_s)->text(), u"8"_s);
        EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVFecha_solpago"_s)->text(), shown(june(1, 2)));
        calls.clear();
        zeptest::Press(panel.get(), c.button);
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].values, (QStringList{u"11"_s, QString::number(ThisYear()), iso(june(1, 2)), c.mode}));
        // Nothing is chosen afterwards; the payment date stays.
        EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVFolrad2"_s)->text(), u"0"_s);
        EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVFecha_solpago"_s)->text(), shown(june(1, 2)));
        const int before = Shown(u"Debe seleccionar un Registro!"_s);
        zeptest::Press(panel.get(), c.button);
        EXPECT_EQ(Shown(u"Debe seleccionar un Registro!"_s), before + 1);
    }
}

TEST_P(BranchRequests, HeadOfficeHasNoAddChangeDeleteOrPrint) {
    treasury::RegisterBranchRequestScreens();
    const qv::screens::FormDecl* decl = qv::screens::registry::FindForm(u"WABCDISPERSIONSUC"_s);
    ASSERT_TRUE(decl);
    EXPECT_EQ(qv::screens::CheckDeclaration(*decl), QStringList());
    const struct {
        short branch, unit;
        bool buttons;
    } cases[] = {{1, 1, false}, {20, 1, false}, {1, 2, true}, {7, 3, true}};
    for (const auto& c : cases) {
        Open(c.branch, c.unit);
        for (const QString name : {u"Agrega"_s, u"Elimina"_s, u"Modif"_s, u"Impsele1"_s})
            EXPECT_EQ(panel->Button(name)->isVisible(), c.buttons) << c.branch << "/" << c.unit;
        EXPECT_TRUE(panel->Button(u"qvBtn28"_s)->isVisible());
        panel->Unload();
        Pump();
    }
}

TEST_P(BranchRequests, PrintMarksPrintsAndClearsTheTickedLinesInOneStep) {
    Requests();
    // A mark left over from elsewhere of the branch is taken back, not printed.
    Exec({u"UPDATE ZEP.DISPERSION SET movimientoimpreso1 = 1 WHERE foldis = 11"_s,
          u"UPDATE ZEP.DISPERSION1 SET movimientoimpreso2 = 1 WHERE foldis = 11"_s});
    Open(45, 1);
    Tick(0);
    Tick(1);
    zeptest::Press(panel.get(), u"Impsele1"_s);
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_EQ(viewers.size(), 1) << messages.join(u'|').toStdString();
    const qv::report::ReportDocument& doc = viewers.first()->document();
    EXPECT_EQ(doc.name, u"Validación de Captura"_s);
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = PageTexts(doc, 0);
    // Both lines on the Monday of week 50; the week's dates in the heading.
    for (const QString& t : {u"INFORME PREVIO"_s, u"UNIDAD HERMOSILLO"_s, u"3,320.00"_s, u"Total Período"_s,
                             shown(june(0, 0)), shown(june(0, 4)), u"50"_s})
        EXPECT_TRUE(texts.contains(t)) << t.toStdString() << ": " << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(u"700.50"_s));
    EXPECT_EQ(texts.count(u"3,320.00"_s), 3);   // Monday, the row's total, the period's
    EXPECT_EQ(Marks(), u"0/0"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// A print refused for ticked lines of two weeks, or for none, leaves no mark
// in the database.
TEST_P(BranchRequests, ARefusedPrintLeavesNoMarks) {
    Requests();
    Open(45, 1);
    zeptest::Press(panel.get(), u"Impsele1"_s);
    EXPECT_EQ(Shown(u"Debe seleccionar al menos un Registro!"_s), 1);
    Tick(0);
    Tick(2);
    zeptest::Press(panel.get(), u"Impsele1"_s);
    EXPECT_EQ(Shown(u"Los Folios no corresponden al mismo período!"_s), 1);
    EXPECT_TRUE(qv::report::ReportViewer::OpenViewers().isEmpty());
    EXPECT_EQ(Marks(), u"0/0"_s);
    // The ticks stay for the user to correct.
    EXPECT_EQ(Total(), u"$ 1,700.50"_s);
}

// The two marking procedures: a line is marked under every header of its
// folio and year; taking the marks back touches one branch and unit only.
TEST_P(BranchRequests, MarksGoOnEveryHeaderOfTheFolioAndComeOffPerBranchAndUnit) {
    Exec({Header(45, 1, 10, ThisYear(), june(0, 0), 0, 50), Header(45, 1, 10, ThisYear(), june(0, 1), 0, 50),
          Header(45, 2, 10, ThisYear(), june(0, 0), 0, 50),
          Line(45, 1, 10, ThisYear(), june(0, 0), 21010001, 100, "1.00"),
          Line(45, 1, 10, ThisYear(), june(0, 0), 26010001, 500, "2.00"),
          Line(45, 1, 10, ThisYear(), june(0, 1), 21010001, 100, "3.00"),
          Line(45, 2, 10, ThisYear(), june(0, 0), 21010001, 100, "4.00")});
    const auto line = [](short unit, int folio) {
        return treasury::RequestLine{.SucCve = 45, .UopCve = unit, .foldis = folio, .ayodis = short(ThisYear()),
                                     .ppartida = 21010001, .area_registro = 100};
    };
    // no such folio as 99: nothing
    EXPECT_EQ(PMARCASELEDIS_MOD::Execute({line(1, 10), line(2, 10), line(1, 99)}).status, 0);
    EXPECT_EQ(Peek(u"SELECT SUM(importetotal) FROM ZEP.DISPERSION1 WHERE movimientoimpreso2 = 1"_s).toDouble(), 8.0);
    EXPECT_EQ(Marks(), u"3/3"_s);
    EXPECT_EQ(PDESMARCADIS_MOD::Execute(45, 1).status, 0);
    EXPECT_EQ(Marks(), u"1/1"_s);
    EXPECT_EQ(Peek(u"SELECT UopCve FROM ZEP.DISPERSION WHERE movimientoimpreso1 = 1"_s), u"2"_s);
}

// The report's rows: one per payment date, the amount under its weekday; a
// weekend date gives a row of zeros; the totals that do not fit start a page
// without the heading.
TEST_P(BranchRequests, ReportRowsPerDateAndThePageOfTheTotals) {
    QStringList sql;
    // Two folios on one Tuesday, one Saturday, then enough dates to fill the first page.
    sql << Header(45, 1, 1, ThisYear(), june(0, 1), 0, 23) << Line(45, 1, 1, ThisYear(), june(0, 1), 1, 1, "10.25")
        << Header(45, 1, 2, ThisYear(), june(0, 1), 0, 23) << Line(45, 1, 2, ThisYear(), june(0, 1), 1, 1, "5.00")
        << Line(45, 1, 2, ThisYear(), june(0, 1), 2, 1, "99.00")   // not marked: not counted
        << Header(45, 1, 3, ThisYear(), june(0, 5), 0, 23) << Line(45, 1, 3, ThisYear(), june(0, 5), 1, 1, "7.00");
    for (int i = 0; i < 31; ++i) {
        const QDate d = june(1 + i / 5, i % 5);
        sql << Header(45, 1, 100 + i, ThisYear(), d, 0, 24) << Line(45, 1, 100 + i, ThisYear(), d, 1, 1, "1.00");
    }
    Exec(sql);
    Exec({u"UPDATE ZEP.DISPERSION SET movimientoimpreso1 = 1"_s,
          u"UPDATE ZEP.DISPERSION1 SET movimientoimpreso2 = 1 WHERE ppartida = 1"_s});
    ASSERT_TRUE(PVALCAPDISSEM_MOD::Execute(45, 1).printed);
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_EQ(viewers.size(), 1);
    const qv::report::ReportDocument& doc = viewers.first()->document();
    // 33 rows fill the first page; the totals go to a second one without heading.
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList first = PageTexts(doc, 0), second = PageTexts(doc, 1);
    EXPECT_EQ(first.count(u"15.25"_s), 2) << first.join(u'|').toStdString();   // Tuesday and the row's total
    EXPECT_EQ(first.count(u"UNIDAD HERMOSILLO"_s), 33);
    EXPECT_FALSE(second.contains(u"INFORME PREVIO"_s));
    EXPECT_EQ(second, (QStringList{u"46.25"_s, u"Total Período"_s}));   // 15.25 + 31 x 1.00; the Saturday adds nothing
    EXPECT_EQ(Marks(), u"0/0"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.DISPERSION1 WHERE movimientoimpreso2 = 0"_s), u"35"_s);
}

// The print while another program writes rows it marks or clears: the
// clerk presses "Cancelar" in the program's wait window, and the print is
// left whole, naming the rows held (on the embedded engine another program's
// write holds the whole database, so every ticked line is named): no report,
// and the marks as they were. A clerk who waits gets the print.
TEST_P(BranchRequests, APrintMeetingRowsAnotherProgramHoldsNamesThemAndLeavesTheMarksAsTheyWere) {
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const QString d0 = shown(june(0, 0)), d1 = shown(june(1, 2));
    const QString line21 = u"la partida 21010001, área 100 de la solicitud 7 del %1 de la sucursal 45, unidad 1"_s.arg(d0);
    const QString line26 = u"la partida 26010001, área 500 de la solicitud 7 del %1 de la sucursal 45, unidad 1"_s.arg(d0);
    const QString request7 = u"la solicitud 7 del %1 de la sucursal 45, unidad 1"_s.arg(d0);
    const QString request8 = u"la solicitud 8 del %1 de la sucursal 45, unidad 1"_s.arg(d1);
    const auto told = [](const QStringList& rows) {
        return u"Otro usuario está modificando "_s + rows.join(u"; "_s) + u"; no se imprimió el informe previo."_s;
    };
    const struct Case {
        const char* what;
        QString before;   // committed before the print ("" none)
        QString held;     // the other program's write, not committed
        QList<int> ticked;
        QString serverTold, embeddedTold;
    } cases[] = {
        {"a ticked line", {}, u"UPDATE ZEP.DISPERSION1 SET importetotal = importetotal WHERE foldis = 10 AND ppartida = 21010001"_s,
         {0, 1}, told({line21}), told({line21, line26})},
        {"the header of the ticked lines", {}, u"UPDATE ZEP.DISPERSION SET fecdis = fecdis WHERE foldis = 10"_s, {0, 1},
         told({request7}), told({line21, line26})},
        {"a header the branch left marked", u"UPDATE ZEP.DISPERSION SET movimientoimpreso1 = 1 WHERE foldis = 11"_s,
         u"UPDATE ZEP.DISPERSION SET fecdis = fecdis WHERE foldis = 11"_s, {0, 1}, told({request8}), told({request8})},
        // a line left marked under a ticked request: the report would print and clear it
        {"a marked line the report clears", u"UPDATE ZEP.DISPERSION1 SET movimientoimpreso2 = 1 WHERE foldis = 10 AND ppartida = 26010001"_s,
         u"UPDATE ZEP.DISPERSION1 SET importetotal = importetotal WHERE foldis = 10 AND ppartida = 26010001"_s, {0},
         told({line26}), told({line21})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({u"DELETE FROM ZEP.DISPERSION1"_s, u"DELETE FROM ZEP.DISPERSION"_s});
        Requests();
        if (!c.before.isEmpty())
            Exec({c.before});
        const QString marks = Marks();
        Open(45, 1);
        for (int row : c.ticked)
            Tick(row);
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(c.held), 0) << other->error().message.toStdString();
        messages.clear();
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            zeptest::Press(panel.get(), u"Impsele1"_s);
            EXPECT_TRUE(window.GaveUpAtOnce()) << "the print met the rows the other program holds";
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        EXPECT_EQ(messages, QStringList{server ? c.serverTold : c.embeddedTold});
        EXPECT_TRUE(qv::report::ReportViewer::OpenViewers().isEmpty());
        EXPECT_EQ(Marks(), marks);
        panel->Unload();
        Pump();
    }

    // The clerk waits: the other program commits, and the print is made.
    Exec({u"DELETE FROM ZEP.DISPERSION1"_s, u"DELETE FROM ZEP.DISPERSION"_s});
    Requests();
    Open(45, 1);
    Tick(0);
    Tick(1);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(cases[0].held), 0) << other->error().message.toStdString();
    messages.clear();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Waits, [&] { EXPECT_EQ(other->commit(), 0); });
        zeptest::Press(panel.get(), u"Impsele1"_s);
        EXPECT_GE(window.Shown(), 1);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_TRUE(PageTexts(viewers.first()->document(), 0).contains(u"3,320.00"_s));
    EXPECT_EQ(Marks(), u"0/0"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, BranchRequests, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
