// Head office's authorising areas approving request lines: the procedures
// that authorise a request's lines and delete a request by its unique folio,
// and the authorisation panel as its users work it.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "treasury/authorisation/PAUTORIZADIS_MOD.h"
#include "treasury/authorisation/PELIMDISP_MOD.h"
#include "treasury/authorisation/WAUTORIZADIS.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const int kYear = QDate::currentDate().year();

class Requests : public zeptest::ScreenTest {
protected:
    Requests()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.DISPERSIONTMP1"_s, u"ZEP.DISPERSIONTMP"_s, u"ZEP.DISPERSION1"_s,
                                      u"ZEP.DISPERSION"_s}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        Exec({u"DELETE FROM ZEP.DISPERSION1"_s, u"DELETE FROM ZEP.DISPERSION"_s});
    }
    // A request header of this year (unless told), week `periodo`.
    void Request(int suc, int uop, int folio, int unique, const QString& date, int periodo = 50, int year = kYear)
    {
        Exec({u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecdis, fecha_pago, "
              "DisponibilidadLiquida, foldis2, movimientoimpreso0, movimientoimpreso1, anio, periodo) VALUES "
              "(%1, %2, %3, %4, '%5 00:00:00', '%5 00:00:00', '0001-01-01 00:00:00', 0, %6, 0, 0, %4, %7)"_s
                  .arg(suc).arg(uop).arg(folio).arg(year).arg(date).arg(unique).arg(periodo)});
    }
    // A line; `letter` is SQL (a quoted text or NULL).
    void Line(int suc, int uop, int folio, const QString& date, int partida, int areaReg, int areaSol,
              const QString& amount, const QString& letter = u"' '"_s, int level = 2, int year = kYear)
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
                            .arg(QLatin1String(column)).arg(suc).arg(uop).arg(folio).arg(kYear).arg(date)
                            .arg(partida).arg(areaReg))
                       .trimmed();
        return out.join(u'/');
    }
    QString Count(const QString& table) { return Peek(u"SELECT COUNT(*) FROM %1"_s.arg(table)); }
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

    EXPECT_EQ(PAUTORIZADIS_MOD::Execute(45, 1, 108, short(kYear), 26010001, 500, u"OF-1"_s, u"AUTORIZA500"_s), 0);
    EXPECT_EQ(Authorised(45, 1, 8, u"2026-12-14"_s, 26010001, 500), u"OF-1/AUTORIZA500/1/0"_s);
    EXPECT_EQ(Authorised(45, 1, 7, u"2026-12-14"_s, 26010001, 500), u"//2/1"_s);
    EXPECT_EQ(Authorised(45, 1, 7, u"2026-12-14"_s, 21010001, 500), u"//2/1"_s);

    // Authorising again records the later letter and user; a unique folio
    // that no header carries changes nothing.
    EXPECT_EQ(PAUTORIZADIS_MOD::Execute(45, 1, 108, short(kYear), 26010001, 500, u"OF-2"_s, u"OTRO"_s), 0);
    EXPECT_EQ(Authorised(45, 1, 8, u"2026-12-14"_s, 26010001, 500), u"OF-2/OTRO/1/0"_s);
    EXPECT_EQ(PAUTORIZADIS_MOD::Execute(45, 1, 999, short(kYear), 26010001, 500, u"OF-3"_s, u"OTRO"_s), 0);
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
    EXPECT_EQ(PELIMDISP_MOD::Execute(45, 1, 107, short(kYear), 500), 0);
    EXPECT_EQ(Count(u"ZEP.DISPERSION1 WHERE foldis = 7"_s), u"1"_s);
    EXPECT_EQ(Count(u"ZEP.DISPERSION WHERE foldis = 7"_s), u"1"_s);
    // The last line takes the header with it; request 108 is untouched.
    EXPECT_EQ(PELIMDISP_MOD::Execute(45, 1, 107, short(kYear), 100), 0);
    EXPECT_EQ(Count(u"ZEP.DISPERSION1 WHERE foldis = 7"_s), u"0"_s);
    EXPECT_EQ(Count(u"ZEP.DISPERSION WHERE foldis = 7"_s), u"0"_s);
    EXPECT_EQ(Count(u"ZEP.DISPERSION1 WHERE foldis = 8"_s), u"1"_s);
    EXPECT_EQ(Count(u"ZEP.DISPERSION WHERE foldis = 8"_s), u"1"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, Procedures, zeptest::BothEngines(), zeptest::EngineName);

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
    Request(45, 1, 4, 104, u"2025-12-15"_s, 50, kYear - 1);
    Line(45, 1, 4, u"2025-12-15"_s, 26010001, 500, 500, u"10.00"_s, u"' '"_s, 2, kYear - 1);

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

INSTANTIATE_TEST_SUITE_P(Engines, AuthorisationPanel, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
