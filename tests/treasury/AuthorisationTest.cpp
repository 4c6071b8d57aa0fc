// Head office's authorising areas approving request lines: the procedures
// that authorise a request's lines and delete a request by its unique folio,
// and the authorisation panel as its users work it.
#include "tests/support/Refusal.h"
#include "tests/support/ReportCuts.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "treasury/authorisation/PAUTORIZADIS_MOD.h"
#include "treasury/authorisation/PDESMARCADISOF_MOD.h"
#include "treasury/authorisation/PELIMDISP_MOD.h"
#include "treasury/authorisation/PMARCASELEOFCDIS_MOD.h"
#include "treasury/authorisation/PRESUMENCODI_MOD.h"
#include "treasury/authorisation/PVALCAPFOLIODIS_MOD.h"
#include "treasury/authorisation/WAUTORIZADIS.h"

#include "runtime/core/Clock.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The run's year, read when a test asks (the run may fix its day).
int ThisYear() { return qv::clock::Today().year(); }

class Requests : public zeptest::ScreenTest {
protected:
    Requests()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.VW_UO_VOSK"_s, u"ZEP.DISPERSIONTMP1"_s, u"ZEP.DISPERSIONTMP"_s, u"ZEP.DISPERSION1"_s,
                                      u"ZEP.DISPERSION"_s}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"DELETE FROM ZEP.DISPERSION1"_s, u"DELETE FROM ZEP.DISPERSION"_s, u"DELETE FROM ZEP.DISPERSIONTMP1"_s});
        CloseViewers();
    }
    void TearDown() override
    {
        CloseViewers();
        ScreenTest::TearDown();
    }
    static void CloseViewers()
    {
        for (auto* v : qv::report::ReportViewer::OpenViewers())
            delete v;
    }
    // The document the viewer shows: its name, then the texts of every page,
    // a page per entry joined by "|".
    static QStringList Viewed()
    {
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        if (viewers.size() != 1)
            return {u"%1 viewers"_s.arg(viewers.size())};
        QStringList out{viewers.first()->document().name};
        for (const auto& page : viewers.first()->document().pages) {
            QStringList texts;
            for (const auto& item : page.items)
                if (item.kind == qv::report::ItemKind::Text && !item.text.trimmed().isEmpty())
                    texts << item.text;
            out << texts.join(u'|');
        }
        return out;
    }
    // A request header of this year (unless told), week `periodo`.
    void Request(int suc, int uop, int folio, int unique, const QString& date, int periodo = 50, int year = ThisYear())
    {
        Exec({u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecdis, fecha_pago, "
              "DisponibilidadLiquida, foldis2, movimientoimpreso0, movimientoimpreso1, anio, periodo) VALUES "
              "(%1, %2, %3, %4, '%5 00:00:00', '%5 00:00:00', '0001-01-01 00:00:00', 0, %6, 0, 0, %4, %7)"_s
                  .arg(suc).arg(uop).arg(folio).arg(year).arg(date).arg(unique).arg(periodo)});
    }
    // A line; `letter` is SQL (a quoted text or NULL).
    void Line(int suc, int uop, int folio, const QString& date, int partida, int areaReg, int areaSol,
              const QString& amount, const QString& letter = u"' '"_s, int level = 2, int year = ThisYear())
    {
        Exec({u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
              "TpoProgram, periodox, registroenviado, area_solicitante, nivel_tramite, importetotal, "
              "oficioautorizacion, importedis, tasaiva, movimientoimpreso, movimientoimpreso3, UsuAutorizaOfi) "
              "VALUES (%1, %2, %3, %4, '%5 00:00:00', %6, %7, 8, 50, 0, %8, %9, %10, %11, %10, 0, 1, 0, ' ')"_s
                  .arg(suc).arg(uop).arg(folio).arg(year).arg(date).arg(partida).arg(areaReg).arg(areaSol)
                  .arg(level).arg(amount, letter)});
    }
    // Letter, user, level and printed flag of a line.
    QString Authorised(int suc, int uop, int folio, const QString& date, int partida, int areaReg)
    {
        QStringList out;
        for (const char* column : {"oficioautorizacion", "UsuAutorizaOfi", "nivel_tramite", "movimientoimpreso"})
            out << Peek(u"SELECT %1 FROM ZEP.DISPERSION1 WHERE SucCve = %2 AND UopCve = %3 AND foldis = %4 "
                        "AND ayodis = %5 AND fecha_solpago = '%6 00:00:00' AND ppartida = %7 AND area_registro = %8"_s
                            .arg(QLatin1String(column)).arg(suc).arg(uop).arg(folio).arg(ThisYear()).arg(date)
                            .arg(partida).arg(areaReg))
                       .trimmed();
        return out.join(u'/');
    }
    QString Count(const QString& table) { return Peek(u"SELECT COUNT(*) FROM %1"_s.arg(table)); }
    // A line's whole key, of this year.
    static treasury::RequestLine Key(short suc, short uop, int folio, const QString& date, int partida, int areaReg)
    {
        return {.SucCve = suc, .UopCve = uop, .foldis = folio, .ayodis = short(ThisYear()),
                .fecha_solpago = qv::Date::fromQDate(QDate::fromString(date, Qt::ISODate)), .ppartida = partida,
                .area_registro = areaReg};
    }
};

// ------------------------------------------------------------ procedures

using Procedures = Requests;

TEST_P(Procedures, AuthorisationTakesTheRequestOfItsUniqueFolioOnly)
{
    // Two requests of branch 45, unit 1 with a line of the same item and
    // area, and one line of another item under the first.
    Request(45, 1, 7, 107, u"2026-12-14"_s);
    Request(45, 1, 8, 108, u"2026-12-14"_s);
    Line(45, 1, 7, u"2026-12-14"_s, 26010001, 500, 500, u"100.00"_s);
    Line(45, 1, 7, u"2026-12-14"_s, 21010001, 500, 500, u"200.00"_s);
    Line(45, 1, 8, u"2026-12-14"_s, 26010001, 500, 500, u"300.00"_s);

    EXPECT_EQ(PAUTORIZADIS_MOD::Execute(45, 1, 108, short(ThisYear()), 26010001, 500, u"OF-1"_s, u"AUTORIZA500"_s), 0);
    EXPECT_EQ(Authorised(45, 1, 8, u"2026-12-14"_s, 26010001, 500), u"OF-1/AUTORIZA500/1/0"_s);
    EXPECT_EQ(Authorised(45, 1, 7, u"2026-12-14"_s, 26010001, 500), u"//2/1"_s);
    EXPECT_EQ(Authorised(45, 1, 7, u"2026-12-14"_s, 21010001, 500), u"//2/1"_s);

    // Authorising again records the later letter and user; a unique folio
    // that no header carries changes nothing.
    EXPECT_EQ(PAUTORIZADIS_MOD::Execute(45, 1, 108, short(ThisYear()), 26010001, 500, u"OF-2"_s, u"OTRO"_s), 0);
    EXPECT_EQ(Authorised(45, 1, 8, u"2026-12-14"_s, 26010001, 500), u"OF-2/OTRO/1/0"_s);
    EXPECT_EQ(PAUTORIZADIS_MOD::Execute(45, 1, 999, short(ThisYear()), 26010001, 500, u"OF-3"_s, u"OTRO"_s), 0);
    EXPECT_EQ(Authorised(45, 1, 7, u"2026-12-14"_s, 26010001, 500), u"//2/1"_s);
}

TEST_P(Procedures, DeletionKeepsTheHeaderWhileLinesOfAnotherAreaRemain)
{
    Request(45, 1, 7, 107, u"2026-12-14"_s);
    Request(45, 1, 8, 108, u"2026-12-14"_s);
    Line(45, 1, 7, u"2026-12-14"_s, 26010001, 500, 500, u"100.00"_s);
    Line(45, 1, 7, u"2026-12-14"_s, 21010001, 500, 500, u"100.00"_s);
    Line(45, 1, 7, u"2026-12-14"_s, 21010001, 100, 0, u"50.00"_s, u"' '"_s, 1);
    Line(45, 1, 8, u"2026-12-14"_s, 26010001, 500, 500, u"300.00"_s);

    // Area 500's lines of request 107 go; area 100's line keeps the header.
    EXPECT_EQ(PELIMDISP_MOD::Execute(45, 1, 107, short(ThisYear()), 500), 0);
    EXPECT_EQ(Count(u"ZEP.DISPERSION1 WHERE foldis = 7"_s), u"1"_s);
    EXPECT_EQ(Count(u"ZEP.DISPERSION WHERE foldis = 7"_s), u"1"_s);
    // The last line takes the header with it; request 108 is untouched.
    EXPECT_EQ(PELIMDISP_MOD::Execute(45, 1, 107, short(ThisYear()), 100), 0);
    EXPECT_EQ(Count(u"ZEP.DISPERSION1 WHERE foldis = 7"_s), u"0"_s);
    EXPECT_EQ(Count(u"ZEP.DISPERSION WHERE foldis = 7"_s), u"0"_s);
    EXPECT_EQ(Count(u"ZEP.DISPERSION1 WHERE foldis = 8"_s), u"1"_s);
    EXPECT_EQ(Count(u"ZEP.DISPERSION WHERE foldis = 8"_s), u"1"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, Procedures, zeptest::BothEngines(), zeptest::EngineName);

// ---------------------------------------------------------------- prints

using Prints = Requests;

TEST_P(Prints, ValidationPrintsAndClearsExactlyTheMarkedLinesOfItsRequests)
{
    Exec({u"INSERT INTO ZEP.VW_UO_VOSK (SucCve, UopCve, UopRazon, UopRfc, UopCp, UopEdo) "
          "VALUES (45, 2, 'Unidad Guaymas', 'ZEP850101AB1', 85400, 26)"_s});
    // Request A of branch 45, unit 1 (a Monday, week 50); request B of unit 2
    // with the same folio and date; request C of last year.
    Request(45, 1, 1, 101, u"2026-12-14"_s);
    Line(45, 1, 1, u"2026-12-14"_s, 26010001, 500, 500, u"1160.00"_s);
    Line(45, 1, 1, u"2026-12-14"_s, 21010001, 100, 0, u"580.00"_s);
    Line(45, 1, 1, u"2026-12-14"_s, 31010001, 100, 0, u"100.00"_s);
    Exec({u"UPDATE ZEP.DISPERSION1 SET periodox = 49 WHERE ppartida = 31010001"_s});
    Request(45, 2, 1, 102, u"2026-12-14"_s);
    Line(45, 2, 1, u"2026-12-14"_s, 21010001, 100, 0, u"999.00"_s);
    Request(45, 1, 9, 109, u"2025-12-15"_s, 50, ThisYear() - 1);
    Line(45, 1, 9, u"2025-12-15"_s, 21010001, 100, 0, u"777.00"_s, u"' '"_s, 1, ThisYear() - 1);

    // What the sending panel does: clear, mark the chosen lines, print.
    ASSERT_EQ(PDESMARCADISOF_MOD::Execute().status, 0);
    const short year = short(ThisYear());
    QList<treasury::print_marks::PeriodLine> chosen;
    for (int partida : {26010001, 21010001, 31010001})
        chosen << treasury::print_marks::PeriodLine{.key = Key(45, 1, 1, u"2026-12-14"_s, partida,
                                                               partida == 26010001 ? 500 : 100),
                                                    .periodox = 50};
    ASSERT_EQ(PMARCASELEOFCDIS_MOD::Execute(chosen).status, 0);
    EXPECT_EQ(Peek(u"SELECT SUM(movimientoimpreso3) FROM ZEP.DISPERSION1 WHERE UopCve = 1 AND foldis = 1"_s), u"2"_s);
    EXPECT_EQ(Peek(u"SELECT movimientoimpreso0 FROM ZEP.DISPERSION WHERE UopCve = 1 AND foldis = 1"_s), u"1"_s);
    // Marks left by others meanwhile: unit 2's line (its request unmarked)
    // and last year's request.
    Exec({u"UPDATE ZEP.DISPERSION1 SET movimientoimpreso3 = 1 WHERE UopCve = 2 OR foldis = 9"_s,
          u"UPDATE ZEP.DISPERSION SET movimientoimpreso0 = 1 WHERE foldis = 9"_s});

    ASSERT_TRUE(PVALCAPFOLIODIS_MOD::Execute(year).printed);
    const QStringList viewed = Viewed();
    ASSERT_EQ(viewed.size(), 2) << viewed.join(u'\n').toStdString();
    EXPECT_EQ(viewed[0], u"Validación de Captura"_s);
    EXPECT_EQ(zeptest::CutTexts(qv::report::ReportViewer::OpenViewers().first()->document()), QStringList());
    const QStringList texts = viewed[1].split(u'|');
    for (const QString& t : {u"INFORME PREVIO"_s, u"GASTOS"_s, u"14/12/2026"_s, u"18/12/2026"_s, u"UNIDAD HERMOSILLO"_s,
                             u"SUCURSAL SONORA"_s, u"1,740.00"_s, u"Total Período"_s, u"1,740"_s})
        EXPECT_TRUE(texts.contains(t)) << t.toStdString() << " in " << viewed[1].toStdString();
    for (const QString& t : {u"999.00"_s, u"1,839.00"_s, u"2,739.00"_s, u"777.00"_s})
        EXPECT_FALSE(texts.contains(t)) << t.toStdString();

    // Exactly what was printed is cleared.
    EXPECT_EQ(Peek(u"SELECT SUM(movimientoimpreso3) FROM ZEP.DISPERSION1 WHERE UopCve = 1 AND foldis = 1"_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT movimientoimpreso0 FROM ZEP.DISPERSION WHERE UopCve = 1 AND foldis = 1"_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT movimientoimpreso3 FROM ZEP.DISPERSION1 WHERE UopCve = 2"_s), u"1"_s);
    EXPECT_EQ(Peek(u"SELECT movimientoimpreso3 FROM ZEP.DISPERSION1 WHERE foldis = 9"_s), u"1"_s);
    EXPECT_EQ(Peek(u"SELECT movimientoimpreso0 FROM ZEP.DISPERSION WHERE foldis = 9"_s), u"1"_s);

    // The next print starts from no mark at all.
    CloseViewers();
    ASSERT_EQ(PDESMARCADISOF_MOD::Execute().status, 0);
    EXPECT_EQ(Peek(u"SELECT SUM(movimientoimpreso0) FROM ZEP.DISPERSION"_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT movimientoimpreso3 FROM ZEP.DISPERSION1 WHERE foldis = 9"_s), u"0"_s);
    // Nothing marked: the totals alone, at zero, on a page without header.
    ASSERT_TRUE(PVALCAPFOLIODIS_MOD::Execute(year).printed);
    EXPECT_EQ(Viewed(), (QStringList{u"Validación de Captura"_s, u"Total Período|0|0|0|0|0|0.00"_s}));
}

TEST_P(Prints, CodiSummarySumsTheOfficesBranchesPerProgrammeAndUnit)
{
    const auto sent = [&](int program, int suc, int uop, int folio, const QString& amount) {
        Exec({u"INSERT INTO ZEP.DISPERSIONTMP1 (SucCve, UopCve, foldistmp, ayodistmp, Fecha_solpagotmp, ppartida, "
              "area_registrotmp, importedistmp, importeivatmp, importetotaltmp, area_solicitantetmp, niveltramitetmp, "
              "numbandistmp, numctadistmp, periodoy, TpoProgramtmp) VALUES (%1, %2, %3, 2026, '2026-12-14 00:00:00', "
              "21010001, 100, %4, 0, %4, 0, 3, 2, '01234567890', 50, %5)"_s
                  .arg(suc).arg(uop).arg(folio).arg(amount).arg(program)});
    };
    sent(8, 45, 1, 1, u"100.00"_s);
    sent(8, 45, 1, 2, u"200.50"_s);
    sent(0, 45, 1, 3, u"50.00"_s);
    sent(9, 20, 1, 4, u"70.00"_s);     // head office 20's branch
    sent(8, 45, 9, 5, u"1000.00"_s);   // a unit the catalogue lacks

    PRESUMENCODI_MOD::Execute(1, 1);
    QStringList viewed = Viewed();
    ASSERT_EQ(viewed.size(), 2) << viewed.join(u'\n').toStdString();
    EXPECT_EQ(viewed[0], u"Informe Resumen de Movimientos CODI"_s);
    QString page = viewed[1];
    page = page.mid(page.indexOf(u"PROGRAMA:"_s));
    EXPECT_EQ(page, u"PROGRAMA:|0|0|ANTERIORES|45|1|UNIDAD HERMOSILLO|50.00|Total Programa -->|ANTERIORES|50.00|"
                    "PROGRAMA:|8|8|GASTOS|45|1|UNIDAD HERMOSILLO|300.50|Total Programa -->|GASTOS|300.50|"
                    "PROGRAMA:|9|9|INVERSION PROPIOS|Total Programa -->|INVERSION PROPIOS|0.00|"
                    "Total a Enviar|350.50|ELABORÓ|Vo. Bo.|ENVÍO RECURSOS|JORGE LUIS PEREZ ORTIZ|"
                    "COORDINADOR DE CUENTAS POR PAGAR|MARIA ELENA ROBLES TAPIA|TESORERA GENERAL|"
                    "ANA SOFIA GUZMAN LARA|COORDINADORA DE BANCOS E INVERSIONES"_s);

    // Another office: every heading, nothing summed, no signatories.
    CloseViewers();
    PRESUMENCODI_MOD::Execute(7, 3);
    viewed = Viewed();
    ASSERT_EQ(viewed.size(), 2);
    EXPECT_TRUE(viewed[1].endsWith(u"Total a Enviar|0.00|ELABORÓ|Vo. Bo.|ENVÍO RECURSOS"_s)) << viewed[1].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Prints, zeptest::BothEngines(), zeptest::EngineName);

// Another head-office user marking lines meanwhile, not yet committed: the
// print neither shows nor waits on nor clears them; once that user commits,
// the marks are still there for that user's own print.
using PrintsBesideAnotherUser = Requests;

TEST_P(PrintsBesideAnotherUser, AnotherUsersPendingMarksAreLeftAlone)
{
    Request(45, 1, 1, 101, u"2026-12-14"_s);
    Line(45, 1, 1, u"2026-12-14"_s, 26010001, 500, 500, u"1160.00"_s);
    Request(45, 1, 2, 102, u"2026-12-15"_s);
    Line(45, 1, 2, u"2026-12-15"_s, 26010001, 500, 500, u"2320.00"_s);
    const short year = short(ThisYear());
    ASSERT_EQ(PMARCASELEOFCDIS_MOD::Execute({{.key = Key(45, 1, 1, u"2026-12-14"_s, 26010001, 500), .periodox = 50}})
                  .status,
              0);

    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.DISPERSION1 SET movimientoimpreso3 = 1 WHERE foldis = 2"_s), 0);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.DISPERSION SET movimientoimpreso0 = 1 WHERE foldis = 2"_s), 0);

    ASSERT_TRUE(PVALCAPFOLIODIS_MOD::Execute(year).printed);
    const QStringList viewed = Viewed();
    ASSERT_EQ(viewed.size(), 2);
    EXPECT_TRUE(viewed[1].contains(u"|1,160.00|"_s)) << viewed[1].toStdString();
    EXPECT_FALSE(viewed[1].contains(u"2,320.00"_s)) << viewed[1].toStdString();
    ASSERT_EQ(other->commit(), 0);
    EXPECT_EQ(Peek(u"SELECT movimientoimpreso0 FROM ZEP.DISPERSION WHERE foldis = 1"_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT movimientoimpreso0 FROM ZEP.DISPERSION WHERE foldis = 2"_s), u"1"_s);
    EXPECT_EQ(Peek(u"SELECT movimientoimpreso3 FROM ZEP.DISPERSION1 WHERE foldis = 2"_s), u"1"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, PrintsBesideAnotherUser, zeptest::ServerOnly(), zeptest::EngineName);

// ----------------------------------------------------------------- panel

class AuthorisationPanel : public Requests {
protected:
    void TearDown() override
    {
        panel.reset();
        Requests::TearDown();
    }
    void Open(short suc, int area)
    {
        if (panel && panel->isLoaded()) {
            panel->Unload();
            Pump();
        }
        panel = std::make_unique<treasury::WAUTORIZADIS>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short s = suc, u = 1;
        int a = area;
        QString user = u"AUTORIZA500  "_s;
        panel->QVObjDsp(s, u, a, user);
        Pump();
    }
    // Branch, folio and item of every row shown.
    QStringList Rows()
    {
        QStringList out;
        QAbstractItemModel* m = panel->Grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << u"%1/%2/%3"_s.arg(m->data(m->index(r, 0)).toString(), m->data(m->index(r, 4)).toString(),
                                     m->data(m->index(r, 6)).toString());
        return out;
    }
    void Tick(int row)
    {
        zeptest::ClickTick(panel->Grid(), panel->Grid()->model()->index(row, 7));
        Pump();
    }
    QString Total() { return zeptest::LineEdit(panel.get(), u"edtQVVTotal"_s)->text().trimmed(); }
    std::unique_ptr<treasury::WAUTORIZADIS> panel;
};

TEST_P(AuthorisationPanel, ListsTheAreasWaitingLinesOfTheOfficesBranches)
{
    Request(45, 1, 1, 101, u"2026-12-14"_s);
    Line(45, 1, 1, u"2026-12-14"_s, 26010001, 500, 500, u"10.00"_s);            // listed at branch 1
    Line(45, 1, 1, u"2026-12-14"_s, 26020001, 500, 500, u"10.00"_s, u"'   '"_s); // blanks only: listed
    Line(45, 1, 1, u"2026-12-14"_s, 26030001, 500, 500, u"10.00"_s, u"NULL"_s);  // no letter at all
    Line(45, 1, 1, u"2026-12-14"_s, 26040001, 500, 500, u"10.00"_s, u"'OF-9'"_s);
    Line(45, 1, 1, u"2026-12-14"_s, 26050001, 500, 610, u"10.00"_s);            // another area
    Line(45, 1, 1, u"2026-12-14"_s, 21010001, 100, 0, u"10.00"_s);              // needs no area
    Request(30, 1, 2, 102, u"2026-12-14"_s);
    Line(30, 1, 2, u"2026-12-14"_s, 26010001, 500, 500, u"10.00"_s);            // listed at branch 20
    Request(60, 1, 3, 103, u"2026-12-14"_s);
    Line(60, 1, 3, u"2026-12-14"_s, 26010001, 500, 500, u"10.00"_s);            // nobody's branch
    Request(45, 1, 4, 104, u"2025-12-15"_s, 50, ThisYear() - 1);
    Line(45, 1, 4, u"2025-12-15"_s, 26010001, 500, 500, u"10.00"_s, u"' '"_s, 2, ThisYear() - 1);

    const struct {
        short branch;
        int area;
        QStringList rows;
    } cases[] = {
        {1, 500, {u"45/1/26010001"_s, u"45/1/26020001"_s}},
        {20, 500, {u"30/2/26010001"_s}},
        {7, 500, {}},
        {1, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(u"branch %1 area %2"_s.arg(c.branch).arg(c.area).toStdString());
        Open(c.branch, c.area);
        QStringList rows = Rows();
        rows.sort();
        EXPECT_EQ(rows, c.rows);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_P(AuthorisationPanel, TicksTotalAndAuthorisesWithTheTypedLetter)
{
    Request(45, 1, 1, 101, u"2026-12-14"_s, 50);
    Line(45, 1, 1, u"2026-12-14"_s, 26010001, 500, 500, u"100.00"_s);
    Request(46, 1, 2, 102, u"2026-12-14"_s, 51);
    Line(46, 1, 2, u"2026-12-14"_s, 26010001, 500, 500, u"250.50"_s);
    Request(47, 1, 3, 103, u"2026-12-14"_s, 52);
    Line(47, 1, 3, u"2026-12-14"_s, 26010001, 500, 500, u"49.50"_s);
    Open(1, 500);
    ASSERT_EQ(Rows(), (QStringList{u"45/1/26010001"_s, u"46/2/26010001"_s, u"47/3/26010001"_s}));
    EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVUsuario"_s)->text(), u"AUTORIZA500"_s);

    // The total follows the ticks, all and none.
    EXPECT_EQ(Total(), u"$ 0.00"_s);
    Tick(0);
    Tick(1);
    Tick(2);
    EXPECT_EQ(Total(), u"$ 400.00"_s);
    Tick(1);
    EXPECT_EQ(Total(), u"$ 149.50"_s);
    zeptest::Press(panel.get(), u"qvBtn19"_s);
    EXPECT_EQ(Total(), u"$ 400.00"_s);
    zeptest::Press(panel.get(), u"qvBtn18"_s);
    EXPECT_EQ(Total(), u"$ 0.00"_s);

    // A letter of blanks is no letter, even with rows ticked; a letter and no
    // tick asks for one. Either way nothing is written and the letter empties.
    Tick(0);
    zeptest::Type(panel.get(), u"edtQVVOfiaut"_s, u"   "_s);
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    EXPECT_EQ(messages, QStringList{u"Se debe capturar el oficio de Autorización!"_s});
    zeptest::Press(panel.get(), u"qvBtn18"_s);
    zeptest::Type(panel.get(), u"edtQVVOfiaut"_s, u"of-1"_s);
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    EXPECT_EQ(messages.value(1), u"Debe seleccionar al menos un Registro!"_s);
    EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVOfiaut"_s)->text(), QString());
    EXPECT_EQ(Rows().size(), 3);
    EXPECT_EQ(Authorised(45, 1, 1, u"2026-12-14"_s, 26010001, 500), u"//2/1"_s);

    // Typed in lower case, stored in capitals with the user; the rows leave.
    Tick(0);
    Tick(2);
    zeptest::Type(panel.get(), u"edtQVVOfiaut"_s, u"of-12/a"_s);
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    EXPECT_EQ(messages.value(2), u"Autorización de solicitudes confirmada (Impresión de oficio derogada)!"_s);
    EXPECT_EQ(Authorised(45, 1, 1, u"2026-12-14"_s, 26010001, 500), u"OF-12/A/AUTORIZA500/1/0"_s);
    EXPECT_EQ(Authorised(47, 1, 3, u"2026-12-14"_s, 26010001, 500), u"OF-12/A/AUTORIZA500/1/0"_s);
    EXPECT_EQ(Authorised(46, 1, 2, u"2026-12-14"_s, 26010001, 500), u"//2/1"_s);
    EXPECT_EQ(Rows(), QStringList{u"46/2/26010001"_s});
    EXPECT_EQ(Total(), u"$ 0.00"_s);
    EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVOfiaut"_s)->text(), QString());
}

// A line's authorisation, or the commit of the call, that the database
// refuses: nothing of the call stays, the clerk is told why and the line
// stays listed; the next "Aceptar", the cause gone, authorises it.
TEST_P(AuthorisationPanel, AnAuthorisationTheDatabaseRefusesIsToldAndLeavesNothing)
{
    Request(45, 1, 1, 101, u"2026-12-14"_s, 50);
    Line(45, 1, 1, u"2026-12-14"_s, 26010001, 500, 500, u"100.00"_s);
    const struct {
        const char* what;
        zeptest::Refusal::At at;
        QString cause;
    } cases[] = {{"the line's write", zeptest::Refusal::At::Statement, u"ya existe un registro con esa llave"_s},
                 {"the commit", zeptest::Refusal::At::Commit, u"la base de datos no lo aceptó ("_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({u"UPDATE ZEP.DISPERSION1 SET oficioautorizacion = ' ', UsuAutorizaOfi = ' ', nivel_tramite = 2, "
              "movimientoimpreso = 1 WHERE SucCve = 45"_s});
        Open(1, 500);
        ASSERT_EQ(Rows(), QStringList{u"45/1/26010001"_s});
        {
            zeptest::Refusal refused(GetParam(), [this](const QStringList& sql) { Exec(sql); }, u"ZEP.DISPERSION1"_s,
                                     u"UPDATE"_s, u"NEW.nivel_tramite = 1"_s, c.at);
            messages.clear();
            Tick(0);
            zeptest::Type(panel.get(), u"edtQVVOfiaut"_s, u"OF-8"_s);
            zeptest::Press(panel.get(), u"Btn_enter"_s);
            ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
            EXPECT_TRUE(messages[0].startsWith(u"La base de datos no guardó la autorización del renglón ("_s + c.cause))
                << messages[0].toStdString();
            EXPECT_EQ(Authorised(45, 1, 1, u"2026-12-14"_s, 26010001, 500), u"//2/1"_s);
            EXPECT_EQ(Rows(), QStringList{u"45/1/26010001"_s});
        }
        messages.clear();   // the line stays ticked
        zeptest::Type(panel.get(), u"edtQVVOfiaut"_s, u"OF-8"_s);
        zeptest::Press(panel.get(), u"Btn_enter"_s);
        EXPECT_EQ(messages, QStringList{u"Autorización de solicitudes confirmada (Impresión de oficio derogada)!"_s});
        EXPECT_EQ(Authorised(45, 1, 1, u"2026-12-14"_s, 26010001, 500), u"OF-8/AUTORIZA500/1/0"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AuthorisationPanel, zeptest::BothEngines(), zeptest::EngineName);

// A line another user holds: the lines before it are authorised, the held one
// is not, and the panel says why instead of confirming.
using AuthorisationBesideAnotherUser = AuthorisationPanel;

TEST_P(AuthorisationBesideAnotherUser, AHeldLineIsNotReportedAsAuthorised)
{
    Request(45, 1, 1, 101, u"2026-12-14"_s, 50);
    Line(45, 1, 1, u"2026-12-14"_s, 26010001, 500, 500, u"100.00"_s);
    Request(46, 1, 2, 102, u"2026-12-14"_s, 51);
    Line(46, 1, 2, u"2026-12-14"_s, 26010001, 500, 500, u"250.50"_s);
    Open(1, 500);
    ASSERT_EQ(Rows().size(), 2);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.DISPERSION1 SET importetotal = 250.50 WHERE SucCve = 46"_s), 0);
    qv::data::SetLockWaitHook([](int, const QString&) { return false; });

    zeptest::Press(panel.get(), u"qvBtn19"_s);
    zeptest::Type(panel.get(), u"edtQVVOfiaut"_s, u"OF-7"_s);
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    qv::data::SetLockWaitHook({});
    EXPECT_EQ(messages, QStringList{u"Registroreservado por otro"_s});
    ASSERT_EQ(other->rollback(), 0);
    EXPECT_EQ(Authorised(45, 1, 1, u"2026-12-14"_s, 26010001, 500), u"OF-7/AUTORIZA500/1/0"_s);
    EXPECT_EQ(Authorised(46, 1, 2, u"2026-12-14"_s, 26010001, 500), u"//2/1"_s);
    EXPECT_EQ(Rows(), QStringList{u"46/2/26010001"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, AuthorisationBesideAnotherUser, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace

namespace {

// Every branch and unit that the demo's requests, their lines and the lines
// handed over for payment name is in the units view: the CODI summary (an
// inner join on it) and the panels read no row of a unit missing from it.
class DemoUnits : public zeptest::DbTest {
protected:
    DemoUnits() : DbTest({.demo = true}) {}
};

TEST_P(DemoUnits, EveryUnitTheTreasuryLinesNameIsInTheUnitsView)
{
    for (const QString& table : {u"ZEP.DISPERSION"_s, u"ZEP.DISPERSION1"_s, u"ZEP.DISPERSIONTMP"_s, u"ZEP.DISPERSIONTMP1"_s,
                                 u"ZEP.CAPDISPONIBLE"_s})
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM %1 T WHERE NOT EXISTS (SELECT 1 FROM ZEP.VW_UO_VOSK U "
                       "WHERE U.SucCve = T.SucCve AND U.UopCve = T.UopCve)"_s.arg(table)),
                  u"0"_s)
            << table.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoUnits, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
