// Head office's sending of the branches' request lines, on the demo's
// requests of week 51 of 2026 (branch 45 for head office 1, beside branch
// 46's line of week 50; branch 33 for head office 20): what the sending panel lists and ticks, the transfer for
// payment with its bank sending list, two workstations sending one line, and
// the period repair.
#include "tests/support/Refusal.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "treasury/request_rows/PrintMarks.h"
#include "treasury/sending/PENVBANDIS_MOD.h"
#include "treasury/sending/PENVIADIS_MOD.h"
#include "treasury/sending/PPERIODO_MOD.h"
#include "treasury/sending/WABCDIS.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Date.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/screens/FormDecl.h"

#include <QDate>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <memory>
#include <string>
#include <utility>

using namespace Qt::StringLiterals;
using treasury::RequestLine;
using treasury::WABCDIS;

namespace {

// The texts of the last report shown on the viewer, page by page (the
// viewers are closed).
QStringList ViewerPages()
{
    QStringList pages;
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    if (!viewers.isEmpty())
        for (const auto& page : viewers.last()->document().pages) {
            QStringList texts;
            for (const auto& item : page.items)
                if (item.kind == qv::report::ItemKind::Text)
                    texts << item.text;
            pages << texts.join(u' ').simplified();
        }
    for (auto* v : viewers)
        delete v;
    return pages;
}

// The demo's lines of branch 45 (request 1, paid on Wednesday 23/12/2026) and
// branch 33 (request 1, Monday 21/12/2026).
RequestLine Line45(int item)
{
    return {.SucCve = 45, .UopCve = 1, .foldis = 1, .ayodis = 2026, .fecha_solpago = qv::Date::fromYmd(2026, 12, 23),
            .ppartida = item, .area_registro = 100};
}
RequestLine Line33()
{
    return {.SucCve = 33, .UopCve = 1, .foldis = 1, .ayodis = 2026, .fecha_solpago = qv::Date::fromYmd(2026, 12, 21),
            .ppartida = 21010001, .area_registro = 100};
}

class Sending : public zeptest::ScreenTest {
protected:
    Sending()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.DISPERSIONTMP1"_s, u"ZEP.DISPERSIONTMP"_s, u"ZEP.DISPERSION1"_s,
                                      u"ZEP.DISPERSION"_s, u"ZEP.BKCUENTABANCARIA"_s, u"ZEP.VW_UO_VOSK"_s,
                                      u"ZEP.VW_SUCURSAL_VOSK"_s}}) {}
    void TearDown() override
    {
        qv::data::SetLockWaitHook({});
        ViewerPages();
        ScreenTest::TearDown();
    }
    QString Line(const QString& column, int item, int branch = 45)
    {
        return Peek(u"SELECT %1 FROM ZEP.DISPERSION1 WHERE SucCve = %2 AND UopCve = 1 AND foldis = 1 AND "
                    "ayodis = 2026 AND ppartida = %3 AND area_registro = 100"_s.arg(column).arg(branch).arg(item));
    }
    // A value with the decimals the engine shows, as the other engine shows
    // it: "9120.00" and "9120" are one amount.
    QString Values(const QString& sql)
    {
        return Peek(sql).replace(QRegularExpression(u"\\.0+(?=/|$)"_s), QString());
    }
    QString Count(const char* table, const char* where = "1 = 1")
    {
        return Peek(u"SELECT COUNT(*) FROM ZEP.%1 WHERE %2"_s.arg(QLatin1StringView(table), QLatin1StringView(where)));
    }

    // The panel opened for an office, listing programme "Gastos" of 2026.
    std::unique_ptr<WABCDIS> Open(short branch, short unit)
    {
        auto panel = std::make_unique<WABCDIS>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        panel->QVObjDsp(branch, unit);
        Pump();
        zeptest::Choose(panel.get(), u"cmbQVVTpoprogram"_s, 1);
        zeptest::Type(panel.get(), u"edtQVVAyo1"_s, u"2026"_s);
        zeptest::Press(panel.get(), u"qvBtn24"_s);
        return panel;
    }
    static QStringList Rows(const WABCDIS& p)
    {
        QStringList out;
        for (int r = 0; r < p.Model()->rowCount(); ++r)
            out << p.Model()->cellText(r, WABCDIS::ColSucCve) + u'/' + p.Model()->cellText(r, WABCDIS::ColPpartida) +
                       u' ' + p.Model()->cellText(r, WABCDIS::ColImportetotal) + u' ' +
                       p.Model()->cellText(r, WABCDIS::ColNomTpoProgram);
        return out;
    }
    static QString Totals(WABCDIS& p)
    {
        return zeptest::LineEdit(&p, u"edtQVVTotregs"_s)->text() + u" | "_s +
               zeptest::LineEdit(&p, u"edtQVVTotal"_s)->text();
    }
    void Tick(WABCDIS& p, int row)
    {
        zeptest::ClickTick(p.Grid(), p.Model()->index(row, WABCDIS::ColSeleccionado));
    }
};

// Each office lists its own branches' unsent lines that need no
// authorisation or carry it; any other work area lists its own branch.
TEST_P(Sending, EachOfficeListsItsBranchesLinesReadyToSend)
{
    // A line of branch 45 already sent, and one of branch 59 of another year.
    Exec({u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
          "TpoProgram, periodox, registroenviado, area_solicitante, nivel_tramite, importetotal, oficioautorizacion) "
          "VALUES (45, 1, 1, 2026, '2026-12-23 00:00:00', 33010001, 100, 8, 51, 1, 0, 3, 700.00, ' ')"_s});
    struct Case {
        short branch, unit;
        QStringList rows;
    } cases[] = {
        {1, 1, {u"45/21010001 5,800.00 GASTOS"_s, u"45/26010001 2,320.00 GASTOS"_s, u"46/21010001 580.00 GASTOS"_s}},
        {20, 1, {u"25/21010001 2,320.00 GASTOS"_s, u"33/21010001 1,160.00 GASTOS"_s}},
        {1, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.branch);
        auto panel = Open(c.branch, c.unit);
        EXPECT_EQ(Rows(*panel), c.rows);
        EXPECT_EQ(Totals(*panel), u"0 | $ 0.00"_s);
        panel->Unload();
        Pump();
    }
    EXPECT_EQ(WABCDIS::BranchRange(1, 1), (std::pair<short, short>{40, 59}));
    EXPECT_EQ(WABCDIS::BranchRange(20, 1), (std::pair<short, short>{21, 39}));
    EXPECT_EQ(WABCDIS::BranchRange(7, 3), (std::pair<short, short>{7, 7}));
}

// The totals follow every way of ticking; the selection by period ticks
// exactly the lines of the period, year and (when given) payment date.
TEST_P(Sending, TicksAndTotals)
{
    auto panel = Open(1, 1);
    ASSERT_EQ(panel->Model()->rowCount(), 3);
    EXPECT_EQ(panel->Model()->cellText(0, WABCDIS::ColTotper), u"$ 5,800"_s);   // the amount without decimals
    Tick(*panel, 0);
    EXPECT_EQ(Totals(*panel), u"1 | $ 5,800.00"_s);
    zeptest::Press(panel.get(), u"qvBtn25"_s);   // "Seleccionar Todos"
    EXPECT_EQ(Totals(*panel), u"3 | $ 8,700.00"_s);
    Tick(*panel, 1);
    EXPECT_EQ(Totals(*panel), u"2 | $ 6,380.00"_s);
    zeptest::Press(panel.get(), u"qvBtn26"_s);   // "Quitar Selección"
    EXPECT_EQ(Totals(*panel), u"0 | $ 0.00"_s);

    struct Case {
        const char* period;
        const char* date;
        const char* totals;
    } cases[] = {
        {"51", "", "2 | $ 8,120.00"},
        {"51", "23/12/2026", "2 | $ 8,120.00"},
        {"51", "21/12/2026", "0 | $ 0.00"},
        {"50", "", "1 | $ 580.00"},   // branch 46's line of week 50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period + std::string(" ") + c.date);
        Tick(*panel, 0);   // a tick outside the selection goes
        zeptest::Type(panel.get(), u"edtQVVPeriodo1"_s, QString::fromLatin1(c.period));
        zeptest::Type(panel.get(), u"edtQVVFecha_solpago"_s, QString::fromLatin1(c.date));
        zeptest::Press(panel.get(), u"qvBtn23"_s);
        EXPECT_EQ(Totals(*panel), QString::fromLatin1(c.totals));
        EXPECT_EQ(panel->Model()->ticked(0, WABCDIS::ColSeleccionado), c.totals[0] == '2');
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    QTest::keyClick(panel->Grid(), Qt::Key_Escape);   // closes, as "Salir"
    Pump();
    EXPECT_FALSE(panel->isOpen());
}

// The print of the ticked lines refuses an empty selection and lines of
// different request periods, with its own messages: nothing is printed and
// another user's pending marks stay as they were.
TEST_P(Sending, PrintRefusesNoLineAndMixedPeriods)
{
    Exec({u"UPDATE ZEP.DISPERSION1 SET movimientoimpreso3 = 1 WHERE SucCve = 33"_s,
          u"UPDATE ZEP.DISPERSION SET movimientoimpreso0 = 1 WHERE SucCve = 33"_s});
    Exec({u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecdis, foldis2, anio, periodo) "
          "VALUES (45, 1, 2, 2026, '2026-12-30 00:00:00', '2026-12-24 00:00:00', 5, 2026, 52)"_s,
          u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
          "TpoProgram, periodox, registroenviado, area_solicitante, nivel_tramite, importetotal, oficioautorizacion) "
          "VALUES (45, 1, 2, 2026, '2026-12-30 00:00:00', 21010001, 100, 8, 52, 0, 0, 1, 300.00, ' ')"_s});
    const QString marks = Peek(u"SELECT SUM(movimientoimpreso3) FROM ZEP.DISPERSION1"_s);
    auto panel = Open(1, 1);
    ASSERT_EQ(panel->Model()->rowCount(), 4);
    zeptest::Press(panel.get(), u"Impsele"_s);
    EXPECT_EQ(Shown(u"Debe seleccionar al menos un Registro!"_s), 1) << messages.join(u'|').toStdString();
    zeptest::Press(panel.get(), u"qvBtn25"_s);
    zeptest::Press(panel.get(), u"Impsele"_s);
    EXPECT_EQ(Shown(u"Los Folios no corresponden al mismo período!"_s), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(Totals(*panel), u"4 | $ 9,000.00"_s);   // the print leaves the selection as it was
    EXPECT_EQ(ViewerPages(), QStringList{});
    EXPECT_EQ(Peek(u"SELECT SUM(movimientoimpreso3) FROM ZEP.DISPERSION1"_s), marks);
    EXPECT_EQ(Peek(u"SELECT SUM(movimientoimpreso0) FROM ZEP.DISPERSION"_s), u"1"_s);
    EXPECT_EQ(Line(u"movimientoimpreso3"_s, 21010001, 33), u"1"_s);
    panel->Unload();
}

// "Imprimir" prints the capture validation of exactly the ticked line and
// leaves no mark behind (the old marks are cleared with it); "Resumen" prints
// the CODI summary of what the office has sent.
TEST_P(Sending, PrintAndSummaryFromTheirButtons)
{
    Exec({u"UPDATE ZEP.DISPERSION1 SET movimientoimpreso3 = 1 WHERE SucCve = 33"_s,
          u"UPDATE ZEP.DISPERSION SET movimientoimpreso0 = 1 WHERE SucCve = 33"_s});
    auto panel = Open(1, 1);
    ASSERT_EQ(panel->Model()->rowCount(), 3);
    Tick(*panel, 0);
    zeptest::Press(panel.get(), u"Impsele"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    QString printed = ViewerPages().join(u' ');
    EXPECT_TRUE(printed.contains(u"5,800.00"_s)) << printed.toStdString();
    for (const QString& absent : {u"2,320.00"_s, u"1,160.00"_s, u"580.00"_s})
        EXPECT_FALSE(printed.contains(absent)) << absent.toStdString() << " in " << printed.toStdString();
    EXPECT_EQ(Count("DISPERSION1", "SucCve IN (33, 45, 46) AND movimientoimpreso3 = 1"), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT SUM(movimientoimpreso0) FROM ZEP.DISPERSION"_s), u"0"_s);
    EXPECT_EQ(Totals(*panel), u"1 | $ 5,800.00"_s);

    zeptest::Type(panel.get(), u"edtQVVPeriodo1"_s, u"51"_s);
    zeptest::Press(panel.get(), u"Transferir"_s);
    ViewerPages();
    zeptest::Press(panel.get(), u"qvBtn38"_s);
    printed = ViewerPages().join(u' ');
    EXPECT_TRUE(printed.contains(u"GASTOS"_s) && printed.contains(u"5,800.00"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"Total a Enviar 5,800.00"_s)) << printed.toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    panel->Unload();
}

// Transferring one ticked line: its request header copied with the total of
// all its lines, the line copied with its VAT, the unit's last account, its
// former level, the typed period and programme; the line at level 3, sent
// today; the bank list shows that line only and clears its marks only (a
// line the capture validation marked stays marked and unlisted).
TEST_P(Sending, TransferCopiesTheLineAndListsItForTheBanks)
{
    Exec({u"UPDATE ZEP.DISPERSION1 SET movimientoimpreso3 = 1 WHERE SucCve = 45 AND ppartida = 26010001"_s,
          u"UPDATE ZEP.DISPERSION SET movimientoimpreso0 = 1 WHERE SucCve = 45"_s});
    auto panel = Open(1, 1);
    ASSERT_EQ(panel->Model()->rowCount(), 3);
    zeptest::Press(panel.get(), u"Transferir"_s);
    EXPECT_EQ(messages, QStringList{u"Debe seleccionar al menos un Registro!"_s});
    EXPECT_EQ(Count("DISPERSIONTMP"), "0");
    messages.clear();

    Tick(*panel, 0);
    zeptest::Type(panel.get(), u"edtQVVPeriodo1"_s, u"51"_s);
    zeptest::Press(panel.get(), u"Transferir"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Rows(*panel), (QStringList{u"45/26010001 2,320.00 GASTOS"_s, u"46/21010001 580.00 GASTOS"_s}));
    EXPECT_EQ(Totals(*panel), u"0 | $ 0.00"_s);

    EXPECT_EQ(Values(u"SELECT foldistmp || '/' || anio || '/' || periodo || '/' || foldis2tmp || '/' || totaldisptmp "
                   "FROM ZEP.DISPERSIONTMP WHERE SucCve = 45"_s),
              "1/2026/51/3/9120");
    EXPECT_EQ(Peek(u"SELECT fecha_pagotmp FROM ZEP.DISPERSIONTMP"_s).left(10), "0001-01-01");
    EXPECT_EQ(Values(u"SELECT importedistmp || '/' || importeivatmp || '/' || importetotaltmp || '/' || "
                   "area_solicitantetmp || '/' || niveltramitetmp || '/' || numbandistmp || '/' || numctadistmp || '/' "
                   "|| periodoy || '/' || TpoProgramtmp FROM ZEP.DISPERSIONTMP1"_s),
              "5000/800/5800/0/1/44/04500000022/51/8");
    EXPECT_EQ(Count("DISPERSIONTMP1"), "1");
    EXPECT_EQ(Line(u"nivel_tramite || '/' || registroenviado || '/' || movimientoimpreso3"_s, 21010001), "3/1/0");
    EXPECT_EQ(Line(u"FechaEnvio"_s, 21010001).left(10), qv::clock::Today().toString(Qt::ISODate));
    // The line marked by the capture validation is neither listed nor cleared.
    EXPECT_EQ(Line(u"registroenviado || '/' || movimientoimpreso3"_s, 26010001), "0/1");
    EXPECT_EQ(Peek(u"SELECT movimientoimpreso0 FROM ZEP.DISPERSION WHERE SucCve = 45 AND UopCve = 1 AND foldis = 1 "
                   "AND ayodis = 2026"_s), "1");

    const QStringList pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    for (const char* text : {"Relación de Importes a Radicar para cubrir Gastos Locales en Sucursales",
                             "PROGRAMA: GASTOS", "21/12/2026 22/12/2026 23/12/2026 24/12/2026 25/12/2026",
                             "UNIDAD HERMOSILLO 0.00 0.00 5,800.00 0.00 0.00 5,800.00",
                             "SUCURSAL SONORA 0.00 0.00 5,800.00 0.00 0.00 5,800.00",
                             "Total Período 0 0 5,800 0 0 5,800.00", "ELABORÓ", "Vo. Bo.", "ENVÍO RECURSOS",
                             "JORGE LUIS PEREZ ORTIZ", "MARIA ELENA ROBLES TAPIA", "ANA SOFIA GUZMAN LARA"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains(u"2,320.00"_s)) << page.toStdString();
    panel->Unload();
}

// A transfer whose commit the database refuses hands nothing over and says
// why in the clerk's words, not in the driver's (no state, no native code);
// the line stays listed and ticked, and the next transfer, the cause gone,
// hands it over.
TEST_P(Sending, ATransferTheDatabaseRefusesSaysWhyInTheClerksWords)
{
    auto panel = Open(1, 1);
    ASSERT_EQ(panel->Model()->rowCount(), 3);
    {
        zeptest::Refusal refused(GetParam(), [this](const QStringList& sql) { Exec(sql); }, u"ZEP.DISPERSION1"_s,
                                 u"UPDATE"_s, QString(), zeptest::Refusal::At::Commit);
        Tick(*panel, 0);
        zeptest::Type(panel.get(), u"edtQVVPeriodo1"_s, u"51"_s);
        zeptest::Press(panel.get(), u"Transferir"_s);
    }
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"No se transfirió ningún renglón: la base de datos no lo aceptó ("_s))
        << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(u"Native Code"_s)) << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(u"23503"_s)) << messages[0].toStdString();
    EXPECT_EQ(Count("DISPERSIONTMP1"), "0");
    EXPECT_EQ(Line(u"registroenviado"_s, 21010001), "0");
    // The line stays listed and ticked: the next "Transferir" sends it.
    EXPECT_TRUE(panel->Model()->ticked(0, WABCDIS::ColSeleccionado));
    EXPECT_EQ(Totals(*panel), u"1 | $ 5,800.00"_s);
    messages.clear();
    zeptest::Press(panel.get(), u"Transferir"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Count("DISPERSIONTMP1"), "1");
    ViewerPages();
    panel->Unload();
}

// Head office 20 sends the demo's lines of its two branches: the CODI summary
// sums each of them under its unit's name (a unit missing from the units view
// would drop its line from the summary).
TEST_P(Sending, OfficeTwentysSummaryOfTheDemoSumsBothBranches)
{
    auto panel = Open(20, 1);
    ASSERT_EQ(panel->Model()->rowCount(), 2);
    Tick(*panel, 0);
    Tick(*panel, 1);
    zeptest::Type(panel.get(), u"edtQVVPeriodo1"_s, u"51"_s);
    zeptest::Press(panel.get(), u"Transferir"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    ViewerPages();
    zeptest::Press(panel.get(), u"qvBtn38"_s);
    const QString printed = ViewerPages().join(u' ');
    for (const QString& text : {u"25 1 UNIDAD PUEBLA 2,320.00"_s, u"33 1 UNIDAD XALAPA 1,160.00"_s,
                                u"Total Programa --> GASTOS 3,480.00"_s, u"Total a Enviar 3,480.00"_s})
        EXPECT_TRUE(printed.contains(text)) << text.toStdString() << " in " << printed.toStdString();
    panel->Unload();
}

// What one transfer carries, by the line's whole key: only lines of the
// typed period and still unsent; a header is copied only with a line of it;
// two lines of one request make one header copy.
TEST_P(Sending, TransferCarriesOnlyUnsentLinesOfThePeriod)
{
    using L = PENVIADIS_MOD::Line;
    QList<RequestLine> sent;
    // Another period: nothing at all, no header copy without its line.
    ASSERT_EQ(PENVIADIS_MOD::Execute({L{Line45(21010001), 8}}, 50, &sent), 0);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(Count("DISPERSIONTMP"), "0");
    // The header of the period, but a line whose own payment period is another.
    Exec({u"UPDATE ZEP.DISPERSION1 SET periodox = 52 WHERE SucCve = 45 AND ppartida = 26010001"_s});
    ASSERT_EQ(PENVIADIS_MOD::Execute({L{Line45(26010001), 8}}, 51, &sent), 0);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(Count("DISPERSIONTMP"), "0");
    // An unauthorised line is not sent either.
    ASSERT_EQ(PENVIADIS_MOD::Execute({L{Line45(31010001), 8}}, 51, &sent), 0);
    EXPECT_TRUE(sent.isEmpty());

    // Two offices' lines in one run; the second run finds them sent.
    Exec({u"UPDATE ZEP.DISPERSION1 SET periodox = 51 WHERE SucCve = 45 AND ppartida = 26010001"_s});
    const QList<L> both{L{Line45(21010001), 8}, L{Line45(26010001), 8}, L{Line33(), 8}};
    ASSERT_EQ(PENVIADIS_MOD::Execute(both, 51, &sent), 0);
    EXPECT_EQ(sent, (QList<RequestLine>{Line45(21010001), Line45(26010001), Line33()}));
    EXPECT_EQ(Count("DISPERSIONTMP"), "2");
    EXPECT_EQ(Count("DISPERSIONTMP1"), "3");
    EXPECT_EQ(Peek(u"SELECT numctadistmp FROM ZEP.DISPERSIONTMP1 WHERE SucCve = 33"_s), "03300000011");
    ASSERT_EQ(PENVIADIS_MOD::Execute(both, 51, &sent), 0);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(Count("DISPERSIONTMP1"), "3");
    EXPECT_EQ(Count("DISPERSION1", "SucCve IN (33, 45) AND movimientoimpreso3 = 1"), "3");

    // The list of those lines clears them and their requests.
    ASSERT_TRUE(PENVBANDIS_MOD::Execute(20, 1, {Line45(21010001), Line45(26010001), Line33()}).printed);
    EXPECT_EQ(Count("DISPERSION1", "SucCve IN (33, 45) AND movimientoimpreso3 = 1"), "0");
    EXPECT_EQ(Count("DISPERSION", "movimientoimpreso0 = 1"), "0");
    const QStringList pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    for (const char* text : {"UNIDAD XALAPA 1,160.00 0.00 0.00 0.00 0.00 1,160.00",
                             "UNIDAD HERMOSILLO 0.00 0.00 8,120.00 0.00 0.00 8,120.00",
                             "Total Período 1,160 0 8,120 0 0 9,280.00", "LETICIA ARANDA RUIZ"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text << "\n" << pages[0].toStdString();
}

// The bank list of nothing: one page without heading, the zero totals and
// the signatures. A request paid on a Saturday counts on no day, and its
// marks are cleared all the same.
TEST_P(Sending, BankListOfNothingAndOfAWeekend)
{
    ASSERT_TRUE(PENVBANDIS_MOD::Execute(1, 1, {}).printed);
    QStringList pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages[0].contains(u"Relación de Importes"_s)) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(u"Total Período 0 0 0 0 0 0.00 ELABORÓ"_s)) << pages[0].toStdString();

    Exec({u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecdis, foldis2, anio, periodo, "
          "movimientoimpreso0) VALUES (45, 1, 3, 2026, '2026-12-26 00:00:00', '2026-12-24 00:00:00', 6, 2026, 51, 1)"_s,
          u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
          "TpoProgram, importetotal, movimientoimpreso3) VALUES (45, 1, 3, 2026, '2026-12-26 00:00:00', 21010001, "
          "100, 9, 999.00, 1)"_s});
    RequestLine saturday = Line45(21010001);
    saturday.foldis = 3;
    saturday.fecha_solpago = qv::Date::fromYmd(2026, 12, 26);
    ASSERT_TRUE(PENVBANDIS_MOD::Execute(1, 1, {saturday}).printed);
    pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    for (const char* text : {"PROGRAMA: INVERSION PROPIOS", "UNIDAD HERMOSILLO 0.00 0.00 0.00 0.00 0.00 0.00"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text << "\n" << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(u"999"_s)) << pages[0].toStdString();
    EXPECT_EQ(Count("DISPERSION1", "SucCve = 45 AND foldis = 3 AND movimientoimpreso3 = 1"), "0");
    EXPECT_EQ(Count("DISPERSION", "SucCve = 45 AND foldis = 3 AND movimientoimpreso0 = 1"), "0");
}

// The period repair of 2009: every line takes its request's period, twice
// the same; other years are not touched; the message comes before the commit.
TEST_P(Sending, PeriodRepairOf2009)
{
    Exec({u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, foldis2, anio, periodo) "
          "VALUES (45, 1, 9, 2009, '2009-03-04 00:00:00', 90, 2009, 10)"_s,
          u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
          "periodox) VALUES (45, 1, 9, 2009, '2009-03-04 00:00:00', 21010001, 100, 3)"_s,
          u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
          "periodox) VALUES (45, 1, 9, 2009, '2009-03-04 00:00:00', 26010001, 100, 10)"_s,
          // another unit's request of the same folio and day, of another period
          u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, foldis2, anio, periodo) "
          "VALUES (45, 2, 9, 2009, '2009-03-04 00:00:00', 91, 2009, 11)"_s,
          u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
          "periodox) VALUES (45, 2, 9, 2009, '2009-03-04 00:00:00', 21010001, 100, 3)"_s,
          u"UPDATE ZEP.DISPERSION1 SET periodox = 40 WHERE SucCve = 33"_s});
    for (int run = 0; run < 2; ++run) {
        messages.clear();
        PPERIODO_MOD::Execute();
        EXPECT_EQ(messages, QStringList{u"Se termino el proceso"_s});
        EXPECT_EQ(Count("DISPERSION1", "ayodis = 2009 AND periodox = 10"), "2");
        EXPECT_EQ(Count("DISPERSION1", "ayodis = 2009 AND UopCve = 2 AND periodox = 11"), "1");
        EXPECT_EQ(Count("DISPERSION1", "SucCve = 33 AND periodox = 40"), "1");
    }
}

// Head office's print while another program writes rows it marks or clears:
// the clerk presses "Cancelar" in the program's wait window, and the print is
// left whole, naming the rows held (on the embedded engine another program's
// write holds the whole database, so every ticked line is named): no report,
// and the marks as they were.
TEST_P(Sending, APrintMeetingRowsAnotherProgramHoldsNamesThemAndLeavesTheMarksAsTheyWere)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const QString line21 = u"la partida 21010001, área 100 de la solicitud 3 del 23/12/2026 de la sucursal 45, unidad 1"_s;
    const QString line26 = u"la partida 26010001, área 100 de la solicitud 3 del 23/12/2026 de la sucursal 45, unidad 1"_s;
    const QString request33 = u"la solicitud 6 del 21/12/2026 de la sucursal 33, unidad 1"_s;
    const auto told = [](const QStringList& rows) {
        return u"Otro usuario está modificando "_s + rows.join(u"; "_s) + u"; no se imprimió la validación de captura."_s;
    };
    const auto marks = [&] {
        return Peek(u"SELECT SUM(movimientoimpreso0) FROM ZEP.DISPERSION"_s) + u'/' +
               Peek(u"SELECT SUM(movimientoimpreso3) FROM ZEP.DISPERSION1"_s);
    };
    const struct Case {
        const char* what;
        QStringList before;   // committed before the print
        QString held;         // the other program's write, not committed
        QList<int> ticked;
        QString serverTold, embeddedTold;
    } cases[] = {
        {"a ticked line", {}, u"UPDATE ZEP.DISPERSION1 SET importetotal = importetotal WHERE SucCve = 45 AND ppartida = 21010001"_s,
         {0, 1}, told({line21}), told({line21, line26})},
        {"a request left marked", {u"UPDATE ZEP.DISPERSION SET movimientoimpreso0 = 1 WHERE SucCve = 33"_s},
         u"UPDATE ZEP.DISPERSION SET fecdis = fecdis WHERE SucCve = 33"_s, {0, 1}, told({request33}), told({request33})},
        // a line left marked under a ticked request: the validation would print and clear it
        {"a marked line the validation clears",
         {u"UPDATE ZEP.DISPERSION1 SET movimientoimpreso3 = 1 WHERE SucCve = 45 AND ppartida = 26010001"_s},
         u"UPDATE ZEP.DISPERSION1 SET importetotal = importetotal WHERE SucCve = 45 AND ppartida = 26010001"_s, {0},
         told({line26}), told({line21})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({u"UPDATE ZEP.DISPERSION SET movimientoimpreso0 = 0"_s, u"UPDATE ZEP.DISPERSION1 SET movimientoimpreso3 = 0"_s});
        if (!c.before.isEmpty())
            Exec(c.before);
        const QString before = marks();
        auto panel = Open(1, 1);
        ASSERT_EQ(panel->Model()->rowCount(), 3);
        for (int row : c.ticked)
            Tick(*panel, row);
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(c.held), 0) << other->error().message.toStdString();
        messages.clear();
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            zeptest::Press(panel.get(), u"Impsele"_s);
            EXPECT_TRUE(window.GaveUpAtOnce()) << "the print met the rows the other program holds";
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        EXPECT_EQ(messages, QStringList{server ? c.serverTold : c.embeddedTold});
        EXPECT_EQ(ViewerPages(), QStringList{});
        EXPECT_EQ(marks(), before);
        panel->Unload();
        Pump();
    }
}

// The bank list of a transfer while another program writes a line it lists:
// the clerk gives up waiting in the wait window; the list is shown all the
// same (the line is handed over), its pending marks stay, and the line held
// is named for the clerk.
TEST_P(Sending, TheBankListMeetingALineAnotherProgramHoldsNamesItAndKeepsItsMarks)
{
    QList<RequestLine> sent;
    ASSERT_EQ(PENVIADIS_MOD::Execute({PENVIADIS_MOD::Line{Line45(21010001), 8}}, 51, &sent), 0);
    ASSERT_EQ(sent.size(), 1);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.DISPERSION1 SET importetotal = importetotal WHERE SucCve = 45 AND ppartida = "
                          "21010001"_s),
              0)
        << other->error().message.toStdString();
    PENVBANDIS_MOD::Result list;
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        list = PENVBANDIS_MOD::Execute(1, 1, sent);
        EXPECT_TRUE(window.GaveUpAtOnce()) << "the list met the line the other program holds";
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_TRUE(list.printed);
    EXPECT_EQ(treasury::print_marks::Refusal(list.marks, u"no se quitaron sus marcas de pendiente de envío a bancos"_s),
              u"Otro usuario está modificando la partida 21010001, área 100 de la solicitud 3 del 23/12/2026 de la "
              "sucursal 45, unidad 1; no se quitaron sus marcas de pendiente de envío a bancos."_s);
    EXPECT_EQ(Line(u"registroenviado || '/' || movimientoimpreso3"_s, 21010001), "1/1");
    EXPECT_EQ(Peek(u"SELECT movimientoimpreso0 FROM ZEP.DISPERSION WHERE SucCve = 45 AND UopCve = 1 AND foldis = 1 "
                   "AND ayodis = 2026"_s), "1");
    const QStringList pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(u"5,800.00"_s)) << pages[0].toStdString();
}

// The period repair while another program writes a line of 2009: the clerk
// gives up waiting, nothing of the repair stays, the request is named and the
// closing message is not shown.
TEST_P(Sending, ThePeriodRepairMeetingALineAnotherProgramHoldsRepairsNothing)
{
    Exec({u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, foldis2, anio, periodo) "
          "VALUES (45, 1, 9, 2009, '2009-03-04 00:00:00', 90, 2009, 10)"_s,
          u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
          "periodox) VALUES (45, 1, 9, 2009, '2009-03-04 00:00:00', 21010001, 100, 3)"_s,
          u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, foldis2, anio, periodo) "
          "VALUES (45, 2, 9, 2009, '2009-03-04 00:00:00', 91, 2009, 11)"_s,
          u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
          "periodox) VALUES (45, 2, 9, 2009, '2009-03-04 00:00:00', 21010001, 100, 3)"_s});
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.DISPERSION1 SET importetotal = importetotal WHERE UopCve = 2 AND ayodis = 2009"_s), 0)
        << other->error().message.toStdString();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        PPERIODO_MOD::Execute();
        EXPECT_TRUE(window.GaveUpAtOnce()) << "the repair met the line the other program holds";
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    // On the embedded engine the other program's write holds the whole
    // database: the first request is the one met.
    const bool server = GetParam() == zeptest::Engine::Postgres;
    EXPECT_EQ(messages, QStringList{u"Otro usuario está modificando la solicitud %1 del 04/03/2009 de la sucursal 45, "
                                    "unidad %2; no se corrigió el período de ninguna solicitud."_s
                                        .arg(server ? 91 : 90)
                                        .arg(server ? 2 : 1)});
    EXPECT_EQ(Count("DISPERSION1", "ayodis = 2009 AND periodox = 3"), "2");
}

INSTANTIATE_TEST_SUITE_P(Engines, Sending, zeptest::BothEngines(), zeptest::EngineName);

TEST(SendingPanel, DeclarationIsSound)
{
    EXPECT_EQ(qv::screens::CheckDeclaration(WABCDIS::Declaration()), QStringList());
}

// Two workstations sending one line: the other holds the line while it sends
// it; ours waits, then finds it sent and carries nothing. One copy, listed
// once (by the other's list).
class SendingAtOnce : public Sending {};

TEST_P(SendingAtOnce, TwoWorkstationsTransferringOneLineMakeOneCopy)
{
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"BEGIN"_s), 0);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.DISPERSION1 SET nivel_tramite = 3, registroenviado = 1, movimientoimpreso3 = 1 "
                          "WHERE SucCve = 45 AND ppartida = 21010001"_s), 0);
    ASSERT_EQ(other->exec(u"INSERT INTO ZEP.DISPERSIONTMP1 (SucCve, UopCve, foldistmp, ayodistmp, Fecha_solpagotmp, "
                          "ppartida, area_registrotmp, importedistmp, importeivatmp, importetotaltmp, "
                          "area_solicitantetmp, niveltramitetmp, numbandistmp, numctadistmp, periodoy, TpoProgramtmp) "
                          "VALUES (45, 1, 1, 2026, '2026-12-23', 21010001, 100, 5000, 800, 5800, 0, 1, 12, "
                          "'04500000022', 51, 8)"_s), 0);
    int waits = 0;
    qv::data::SetLockWaitHook([&](int, const QString&) {
        if (++waits == 1)
            EXPECT_EQ(other->commit(), 0);   // the other workstation finishes its transfer
        return waits < 50;
    });
    QList<RequestLine> sent;
    ASSERT_EQ(PENVIADIS_MOD::Execute({PENVIADIS_MOD::Line{Line45(21010001), 8}}, 51, &sent), 0);
    EXPECT_GE(waits, 1);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(Count("DISPERSIONTMP1"), "1");
    EXPECT_EQ(Count("DISPERSIONTMP"), "0");   // no header copy without its line
    ASSERT_TRUE(PENVBANDIS_MOD::Execute(1, 1, sent).printed);
    const QStringList pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages[0].contains(u"5,800"_s)) << pages[0].toStdString();
    // The other's pending mark is the other's list's to clear.
    EXPECT_EQ(Line(u"movimientoimpreso3"_s, 21010001), "1");
}

INSTANTIATE_TEST_SUITE_P(Engines, SendingAtOnce, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace
