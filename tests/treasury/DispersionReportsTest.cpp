// The dispersion reports of the treasury over small fixtures of requests,
// allocations and concentrations: the expense request forms, the dispersion
// listings, the summary by payment-request date, concentration against
// dispersion and its day-by-day detail. Each is run as the menu runs it: its
// prompt answered by typing into the real dialog, or its range dialog filled
// and Enter pressed; what the viewer shows is read back in drawing order.
#include "tests/support/ReportCuts.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "treasury/reports/RCONDIS_MOD.h"
#include "treasury/reports/RDETCONDIS_MOD.h"
#include "treasury/reports/RGASTOSSUCDIS_MOD.h"
#include "treasury/reports/RRELDETDISPDIS_MOD.h"
#include "treasury/reports/RRESUMENRECENVDISOF_MOD.h"
#include "treasury/reports/RangeDialogs.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/Dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The reports' rows are of 2059 (and 2058), years of their own: the demo lays
// out the year it is made in and the next, never these.

class DispersionReports : public zeptest::ScreenTest {
protected:
    DispersionReports()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.DISPERSION1"_s, u"ZEP.DISPERSION"_s, u"ZEP.PERIODO"_s,
                                      u"CATALOGOS.V_CAPITUL"_s, u"CATALOGOS.V_PARTIDA"_s, u"ZEP.FIRMSOL1"_s,
                                      u"ZEP.FIRMSOL"_s, u"ZEP.CONCENTRACION"_s}},
                     {u"Default"_s, u"cataoracle"_s}) {}
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UseProgram(u"UKRAVEN"_s);
        Exec({u"INSERT INTO ZEP.PERIODO (anio, periodo, fein, fema, femi, feju, fefi, fesa, fedo) VALUES (2059, 1, "
              "'2059-01-06 00:00:00', '2059-01-07 00:00:00', '2059-01-08 00:00:00', '2059-01-09 00:00:00', "
              "'2059-01-10 00:00:00', '2059-01-11 00:00:00', '2059-01-12 00:00:00')"_s,
              u"INSERT INTO ZEP.PERIODO (anio, periodo, fein, fefi) VALUES (2059, 3, '2059-01-20 00:00:00', "
              "'2059-01-24 00:00:00')"_s,
              u"INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2059, "
              "21010001, 'Materiales de oficina', 21000000, 21010000)"_s,
              u"INSERT INTO CATALOGOS.V_CAPITUL (ayopar, capitul, nomcapi) VALUES (2059, 21000000, 'Materiales')"_s});
    }
    void TearDown() override
    {
        closeViewers();
        ScreenTest::TearDown();
    }
    static void closeViewers()
    {
        for (qv::report::ReportViewer* v : qv::report::ReportViewer::OpenViewers())
            v->close();
        Pump();
    }
    // A request header and its line (the line's own columns as given).
    struct Request {
        int branch, unit, folio;
        const char* date;              // payment-request date
        const char* requested = "2059-01-03";
        const char* paid = "0001-01-01";   // the request's payment date
        int period = 1;
        int uniqueFolio = 0;
    };
    struct Line {
        int item;
        const char* amount;
        int area = 500;
        int chapter = 21000000;
        int bank = 0;
        const char* account = " ";
        const char* paid = "0001-01-01";
        int sent = 0;
    };
    void request(const Request& h, const QList<Line>& lines)
    {
        QStringList sql{u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecdis, fecha_pago, "
                        "foldis2, anio, periodo) VALUES (%1, %2, %3, 2059, '%4 00:00:00', '%5 00:00:00', "
                        "'%6 00:00:00', %7, 2059, %8)"_s.arg(h.branch).arg(h.unit).arg(h.folio)
                            .arg(QLatin1String(h.date), QLatin1String(h.requested), QLatin1String(h.paid))
                            .arg(h.uniqueFolio).arg(h.period)};
        int registering = 100;
        for (const Line& l : lines)
            sql << u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, "
                   "area_registro, area_solicitante, importetotal, capitul, numbandis, numctadis, fecha_pago1, "
                   "foldis3, registroenviado) VALUES (%1, %2, %3, 2059, '%4 00:00:00', %5, %6, %7, %8, %9, %10, "
                   "'%11', '%12 00:00:00', %13, %14)"_s.arg(h.branch).arg(h.unit).arg(h.folio)
                       .arg(QLatin1String(h.date)).arg(l.item).arg(registering++).arg(l.area)
                       .arg(QLatin1String(l.amount)).arg(l.chapter).arg(l.bank).arg(QLatin1String(l.account))
                       .arg(QLatin1String(l.paid)).arg(h.uniqueFolio).arg(l.sent);
        Exec(sql);
    }
    void deposit(int folio, const char* date, int code, const char* amount, const char* amountx)
    {
        Exec({u"INSERT INTO ZEP.CONCENTRACION (SucCve, UopCve, folcon, ayocon, fechacon, concepcon, importecon, "
              "importeconx, enviadocon) VALUES (7, 3, %1, 2059, '%2 00:00:00', %3, %4, %5, 0)"_s.arg(folio)
                  .arg(QLatin1String(date)).arg(code).arg(QLatin1String(amount), QLatin1String(amountx))});
    }
    // Unit 7/3 in January 2059: three request lines of two chapters on two
    // dates, three deposits of two concepts on two dates.
    void unitMovements()
    {
        request({.branch = 7, .unit = 3, .folio = 1, .date = "2059-01-06"},
                {{.item = 21010001, .amount = "100.00"}, {.item = 26010001, .amount = "30.00", .chapter = 26000000}});
        request({.branch = 7, .unit = 3, .folio = 2, .date = "2059-01-20"}, {{.item = 21010001, .amount = "50.00"}});
        deposit(1, "2059-01-07", 2, "20.00", "21.00");
        deposit(2, "2059-01-07", 1, "15.00", "16.00");
        deposit(3, "2059-01-06", 2, "5.00", "6.00");
    }
    // Answers the report's prompt by typing each answer into its box and
    // pressing OK (no answers: Cancel), then runs the report.
    static bool answered(const QStringList& answers, const std::function<void()>& report)
    {
        bool asked = false;
        QTimer::singleShot(0, zeptest::ThisTest(), [&] {
            if (!QTest::qWaitFor([] { return qobject_cast<AskDia2*>(QApplication::activeModalWidget()) != nullptr; },
                                 5000))
                return;
            auto* dlg = qobject_cast<AskDia2*>(QApplication::activeModalWidget());
            asked = true;
            for (int i = 0; i < answers.size() && i < dlg->AskTBox.size(); ++i) {
                dlg->AskTBox[i]->setFocus();
                dlg->AskTBox[i]->selectAll();
                QTest::keyClicks(dlg->AskTBox[i], answers[i]);
            }
            QTest::mouseClick(dlg->findChild<QPushButton*>(answers.isEmpty() ? u"AskBtn1"_s : u"AskBtn0"_s),
                              Qt::LeftButton);
        });
        report();
        return asked;
    }
    static const qv::report::ReportDocument* shown()
    {
        const auto open = qv::report::ReportViewer::OpenViewers();
        return open.isEmpty() ? nullptr : &open.last()->document();
    }
    // The texts the painting of the last viewer's pages cuts.
    static QStringList cut(zeptest::ClippedColumns columns = zeptest::ClippedColumns::Counted)
    {
        const auto* doc = shown();
        return doc ? zeptest::CutTexts(*doc, columns) : QStringList{u"no report shown"_s};
    }
    // The texts of the last viewer's pages, in drawing order.
    static QString shownText()
    {
        QStringList texts;
        if (const auto* doc = shown())
            for (const qv::report::ReportPage& page : doc->pages)
                for (const qv::report::ReportItem& item : page.items)
                    if (!item.text.isEmpty())
                        texts << item.text;
        return texts.join(u' ');
    }
    static void expectShown(const QString& text, std::initializer_list<const char*> parts)
    {
        for (const char* expected : parts)
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    static void fill(QWidget* dialog, std::initializer_list<std::pair<const char*, const char*>> fields)
    {
        for (const auto& [field, text] : fields)
            zeptest::Type(dialog, QString::fromLatin1(field), QString::fromLatin1(text));
    }
};

// A branch's form by request folio: each line's whole amount under its
// weekday (none on a Saturday) and under the week; other areas left out; an
// item the catalogue lacks prints no name (not the previous line's); the
// last signature set signs, the area from the last set that has it.
// Head office's form for branch 20: branches 20 to 39 only, unit and branch
// totals in whole pesos, and the period total of the rounded branch totals.
TEST_P(DispersionReports, ExpenseRequestForms)
{
    request({.branch = 7, .unit = 1, .folio = 1, .date = "2059-01-06", .uniqueFolio = 11}, {{.item = 21010001, .amount = "100.00"}});
    request({.branch = 7, .unit = 1, .folio = 1, .date = "2059-01-11", .uniqueFolio = 11}, {{.item = 26010001, .amount = "40.00"}});
    request({.branch = 7, .unit = 1, .folio = 2, .date = "2059-01-08", .uniqueFolio = 12},
            {{.item = 21010001, .amount = "10.00"}, {.item = 26010001, .amount = "999.00", .area = 100}});
    Exec({u"INSERT INTO ZEP.FIRMSOL (SucCve, UopCve, consfirma, gtesuc, cargogtesuc, nombretesoreria, cargotesoreria) "
          "VALUES (7, 1, 1, 'Gerente anterior', 'Gerente', 'Tesorero anterior', 'Tesoreria')"_s,
          u"INSERT INTO ZEP.FIRMSOL (SucCve, UopCve, consfirma, gtesuc, cargogtesuc, nombretesoreria, cargotesoreria) "
          "VALUES (7, 1, 2, 'Ana Garza', 'Gerente de sucursal', 'Luis Lozano', 'Responsable de tesoreria')"_s,
          u"INSERT INTO ZEP.FIRMSOL1 (SucCve, UopCve, consfirma, areasolicitante, nombreareasol, cargoareasol) "
          "VALUES (7, 1, 1, 500, 'Juan Trevino', 'Jefe de area')"_s,
          u"INSERT INTO ZEP.FIRMSOL1 (SucCve, UopCve, consfirma, areasolicitante, nombreareasol, cargoareasol) "
          "VALUES (7, 1, 2, 610, 'Otra area', 'Jefa')"_s});
    EXPECT_TRUE(answered({u"2059"_s, u"1"_s, u"500"_s}, [] { RGASTOSSUCDIS_MOD::Execute(7, 1); }));
    QString text = shownText();
    expectShown(text, {"Solicitud de Gastos de Sucursales",
                       "7 1 SUCURSAL NUEVO LEON UNIDAD MONTERREY",
                       "06/01/2059 07/01/2059 08/01/2059 09/01/2059 10/01/2059",
                       "21010001 MATERIALES DE OFICINA 11 100.00 0.00 0.00 0.00 0.00 100.00 "
                       "26010001 11 0.00 0.00 0.00 0.00 0.00 40.00 "
                       "21010001 MATERIALES DE OFICINA 12 0.00 0.00 10.00 0.00 0.00 10.00",
                       "Total Período 150.00",
                       "JUAN TREVINO JEFE DE AREA LUIS LOZANO RESPONSABLE DE TESORERIA GERENTE DE SUCURSAL ANA GARZA"});
    EXPECT_FALSE(text.contains(u"999.00"_s));
    closeViewers();

    request({.branch = 20, .unit = 1, .folio = 1, .date = "2059-01-06"}, {{.item = 21010001, .amount = "1000.40"}});
    request({.branch = 33, .unit = 1, .folio = 1, .date = "2059-01-07"}, {{.item = 21010001, .amount = "2000.60"}});
    request({.branch = 46, .unit = 1, .folio = 1, .date = "2059-01-07"}, {{.item = 21010001, .amount = "5.00"}});
    EXPECT_TRUE(answered({u"2059"_s, u"1"_s, u"500"_s}, [] { RGASTOSSUCCONSDIS_MOD::Execute(20, u"TESORERO20"_s); }));
    text = shownText();
    expectShown(text, {"Solicitudes de Gastos de Sucursales", "TESORERO20",
                       "20 SUCURSAL REGIONAL CENTRO 1 UNIDAD REGIONAL CENTRO 21010001 MATERIALES DE OFICINA 0 "
                       "1,000.40 0.00 0.00 0.00 0.00 1,000.40 Total --->>> UNIDAD REGIONAL CENTRO 1,000 "
                       "Total --->>> SUCURSAL REGIONAL CENTRO 1,000",
                       "Total --->>> SUCURSAL VERACRUZ 2,001", "Total Período 3,001.00"});
    EXPECT_FALSE(text.contains(u"SINALOA"_s)) << text.toStdString();
}

// The branch's listing by request date and head office's by the request's
// payment date: lines of one payment date share a subtotal; an unknown bank
// prints no name; a negative amount keeps its sign; requests outside the
// range are left out. The consolidated listing of the older allocations: one
// line per allocation line with its five days in whole pesos, the total of the
// unrounded lines.
TEST_P(DispersionReports, DispersionListings)
{
    request({.branch = 7, .unit = 3, .folio = 1, .date = "2059-01-06", .requested = "2059-01-03", .paid = "2059-01-08",
             .uniqueFolio = 21},
            {{.item = 21010001, .amount = "100.00", .bank = 2, .account = "01234567890", .paid = "2059-01-08"}});
    request({.branch = 7, .unit = 3, .folio = 2, .date = "2059-01-07", .requested = "2059-01-04", .paid = "2059-01-08",
             .uniqueFolio = 22},
            {{.item = 26010001, .amount = "50.00", .bank = 99, .paid = "2059-01-08"}});
    request({.branch = 7, .unit = 3, .folio = 3, .date = "2059-01-09", .requested = "2059-01-05", .paid = "2059-01-10",
             .uniqueFolio = 23},
            {{.item = 21010001, .amount = "-5.00", .bank = 12, .paid = "2059-01-10"}});
    request({.branch = 7, .unit = 3, .folio = 4, .date = "2059-01-09", .requested = "2059-02-01", .paid = "2059-03-01",
             .uniqueFolio = 24},
            {{.item = 21010001, .amount = "777.00", .paid = "2059-03-01"}});
    const char* lines = "21 03/01/2059 06/01/2059 08/01/2059 BANAMEX 01234567890 21010001 MATERIALES DE OFICINA 100.00 "
                        "22 04/01/2059 07/01/2059 08/01/2059 26010001 50.00 ";
    const char* last = "23 05/01/2059 09/01/2059 10/01/2059 BBVA BANCOMER 21010001 MATERIALES DE OFICINA -5.00 ";
    EXPECT_TRUE(answered({u"01/01/2059"_s, u"31/01/2059"_s}, [] {
        short branch = 7, unit = 3;
        RRELDETDISPDIS_MOD::Execute(branch, unit);
    }));
    QString text = shownText();
    expectShown(text, {"CoDi 2", "Sucursal U. Operativa 7 SUCURSAL NUEVO LEON 3 UNIDAD APODACA Del al 06/01/2059 "
                                 "10/01/2059"});
    expectShown(text, {(QByteArray(lines) + "Importe pagado el Día: 150.00 08/01/2059 " + last +
                        "Importe pagado el Día: -5.00 10/01/2059 Total Período 145.00")
                           .constData()});
    EXPECT_FALSE(text.contains(u"777.00"_s));
    // The listing's columns keep a long bank name or account to their width
    // (drawn clipped, as the line's layout gives them); nothing else is cut.
    EXPECT_EQ(cut(zeptest::ClippedColumns::MayCut), QStringList());
    closeViewers();

    EXPECT_TRUE(answered({u"7"_s, u"3"_s, u"01/01/2059"_s, u"31/01/2059"_s}, [] { RRELDETDISPOFCDIS_MOD::Execute(); }));
    text = shownText();
    expectShown(text, {"UNIDAD APODACA 21 03/01/2059 06/01/2059 08/01/2059 BANAMEX",
                       "Importe Pagado el Día: 150.00 08/01/2059", "Total Período 145.00"});
    EXPECT_FALSE(text.contains(u"Sucursal"_s));
    EXPECT_EQ(cut(zeptest::ClippedColumns::MayCut), QStringList());
    closeViewers();

    // the demo's allocations of branch 7 in December 2026
    EXPECT_TRUE(answered({u"01/12/2026"_s, u"31/12/2026"_s}, [] {
        short branch = 7;
        RRELDETDISPCONS_MOD::Execute(branch);
    }));
    text = shownText();
    expectShown(text, {"CoDi 3", "(Consolidado)", "7 DIRECCION DE LA SUCURSAL: NUEVO LEON",
                       "501 08/12/2026 21010001 MATERIALES Y UTILES DE OFICINA $ 1,500 "
                       "501 08/12/2026 26010001 COMBUSTIBLES PARA VEHICULOS $ 501 "
                       "502 15/12/2026 21010001 MATERIALES Y UTILES DE OFICINA $ 4,200 Total Período $ 6,201"});
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->pageWidth, 1320);   // landscape at 120 a inch
    EXPECT_EQ(cut(), QStringList());
}

// Concentration against dispersion for a branch's unit: chapters and
// concepts summed over the range in ascending order, the difference; head
// office's blocks for every unit of its ranges (one without movements prints
// zeros), its deposits in the other amount column, its chapters named from
// the items' catalogue; the dialog stays open to run it again.
TEST_P(DispersionReports, ConcentrationAgainstDispersion)
{
    unitMovements();
    request({.branch = 7, .unit = 3, .folio = 3, .date = "2059-02-03"}, {{.item = 21010001, .amount = "777.00"}});
    deposit(4, "2059-02-03", 1, "999.00", "999.00");
    EXPECT_TRUE(answered({u"01/01/2059"_s, u"31/01/2059"_s}, [] {
        short branch = 7, unit = 3;
        RCONDIS_MOD::Execute(branch, unit);
    }));
    expectShown(shownText(),
                {"Del: al 01/01/2059 31/01/2059 Sucursal: Unidad Operativa: SUCURSAL NUEVO LEON UNIDAD APODACA",
                 "21000000 MATERIALES 150.00 26000000 30.00 Total 180.00 Envío de Recursos a Oficinas Centrales "
                 "Importes 1 VENTAS DE CONTADO 15.00 2 COBRANZA 25.00 Total Diferencia 40.00 140.00"});
    closeViewers();

    treasury::reports::WRESUMENCONDIS dialog;
    short branch = 1, unit = 1;
    dialog.QVObjDsp(branch, unit);
    Pump();
    fill(&dialog, {{"edtQVVSuccvein", "7"}, {"edtQVVSuccvefi", "7"}, {"edtQVVUopcvein", "1"}, {"edtQVVUopcvefi", "3"},
                   {"edtQVVFecini", "01/01/2059"}, {"edtQVVFecfin", "31/01/2059"}});
    zeptest::Press(&dialog, u"Btn_enter1"_s);
    EXPECT_TRUE(dialog.isOpen());
    expectShown(shownText(),
                {"Sucursal: SUCURSAL NUEVO LEON U. Operativa: UNIDAD MONTERREY Recepción de Recursos de Oficinas "
                 "Centrales Importes Total de Recepción de Recursos de Oficinas Centrales 0.00 Envío de Recursos a "
                 "Oficinas Centrales Importes Total de Envío de Recursos a Oficinas Centrales Diferencia 0.00 0.00",
                 "UNIDAD APODACA Recepción de Recursos de Oficinas Centrales Importes 21000000 MATERIALES 150.00 "
                 "26000000 30.00 Total de Recepción de Recursos de Oficinas Centrales 180.00",
                 "1 VENTAS DE CONTADO 16.00 2 COBRANZA 27.00 Total de Envío de Recursos a Oficinas Centrales "
                 "Diferencia 43.00 137.00"});
    dialog.close();
}

// The day-by-day detail, printed landscape: each day's movements in
// ascending concept (deposits before the chapters), the week of a dispersion,
// the day's totals and balance; a day of deposits only; the range's totals.
TEST_P(DispersionReports, MovementDetailByDay)
{
    unitMovements();
    EXPECT_TRUE(answered({u"01/01/2059"_s, u"31/01/2059"_s}, [] {
        short branch = 7, unit = 3;
        RDETCONDIS_MOD::Execute(branch, unit);
    }));
    expectShown(shownText(),
                {"DETALLE DE MOVIMIENTOS DE CONCENTRACIÓN Y DISPERSIÓN",
                 "SUCURSAL NUEVO LEON UNIDAD APODACA",
                 "06/01/2059 COBRANZA 0.00 5.00 06/01/2059 MATERIALES  1 100.00 0.00 06/01/2059  1 30.00 0.00 "
                 "Total por Día: 130.00 5.00 125.00 "
                 "07/01/2059 VENTAS DE CONTADO 0.00 15.00 07/01/2059 COBRANZA 0.00 20.00 "
                 "Total por Día: 0.00 35.00 -35.00 "
                 "20/01/2059 MATERIALES  3 50.00 0.00 Total por Día: 50.00 0.00 50.00 "
                 "Total: 180.00 40.00 140.00"});
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->pageWidth, 1056);   // landscape: the columns reach x 955
    closeViewers();
    // a range from the first movement's day to the last one's holds them all
    EXPECT_TRUE(answered({u"06/01/2059"_s, u"20/01/2059"_s}, [] {
        short branch = 7, unit = 3;
        RDETCONDIS_MOD::Execute(branch, unit);
    }));
    expectShown(shownText(), {"06/01/2059 COBRANZA 0.00 5.00", "20/01/2059 MATERIALES  3 50.00 0.00",
                              "Total: 180.00 40.00 140.00"});
    closeViewers();
    // nothing in the range: the range's total alone, on a page without header
    EXPECT_TRUE(answered({u"01/01/2058"_s, u"31/01/2058"_s}, [] {
        short branch = 7, unit = 3;
        RDETCONDIS_MOD::Execute(branch, unit);
    }));
    EXPECT_EQ(shownText(), u"Total: 0.00 0.00 0.00"_s);
}

// Head office's summary of the sent lines by payment-request date: only sent
// lines, weekends counted, items named from their latest year, the unit range
// kept in the unit blocks and not in the consolidated lines.
TEST_P(DispersionReports, SentByPaymentRequestDate)
{
    Exec({u"INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2058, 21010001, "
          "'Nombre anterior', 21000000, 21010000)"_s});
    request({.branch = 7, .unit = 1, .folio = 1, .date = "2059-01-06"},
            {{.item = 21010001, .amount = "100.00", .sent = 1}, {.item = 26010001, .amount = "999.00"}});
    request({.branch = 7, .unit = 1, .folio = 2, .date = "2059-01-11"}, {{.item = 21010001, .amount = "40.00", .sent = 1}});
    request({.branch = 7, .unit = 3, .folio = 3, .date = "2059-01-07"}, {{.item = 21010001, .amount = "7.00", .sent = 1}});
    treasury::reports::WRESUMENRECENVDETA dialog;
    short branch = 1, unit = 1;
    dialog.QVObjDsp(branch, unit);
    Pump();
    fill(&dialog, {{"edtQVVSuccvein", "7"}, {"edtQVVSuccvefi", "7"}, {"edtQVVUopcvein", "1"}, {"edtQVVUopcvefi", "1"},
                   {"edtQVVFecha_solpago1", "01/01/2059"}, {"edtQVVFecha_solpago2", "31/01/2059"}});
    zeptest::Press(&dialog, u"Btn_enter1"_s);
    EXPECT_FALSE(dialog.isOpen());
    const QString text = shownText();
    expectShown(text, {"Fecha de solicitud de pago del al 01/01/2059 31/01/2059",
                       "7 SUCURSAL NUEVO LEON 1 UNIDAD MONTERREY 21010001 MATERIALES DE OFICINA 140.00 "
                       "Resúmen Consolidado del  al 01/01/2059 31/01/2059 21010001 MATERIALES DE OFICINA 147.00 "
                       "Total  140.00 140.00"});
    EXPECT_FALSE(text.contains(u"999.00"_s));
}

// A cancelled prompt opens no viewer and reads nothing.
TEST_P(DispersionReports, CancelledPromptOpensNothing)
{
    short branch = 7, unit = 3;
    const std::function<void()> reports[] = {
        [&] { RGASTOSSUCDIS_MOD::Execute(branch, unit); }, [&] { RGASTOSSUCCONSDIS_MOD::Execute(1, u"X"_s); },
        [&] { RRELDETDISPDIS_MOD::Execute(branch, unit); }, [&] { RRELDETDISPOFCDIS_MOD::Execute(); },
        [&] { RRELDETDISPCONS_MOD::Execute(branch); },      [&] { RCONDIS_MOD::Execute(branch, unit); },
        [&] { RDETCONDIS_MOD::Execute(branch, unit); }};
    for (const auto& report : reports) {
        EXPECT_TRUE(answered({}, report));
        EXPECT_EQ(shown(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DispersionReports, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
