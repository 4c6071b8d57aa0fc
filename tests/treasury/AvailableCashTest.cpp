// The available cash as head office works it: the capture of a branch's
// available cash for a week (typed, stamped with the login, refused for a week
// the periods lack or a branch of the other office, never written over
// another user's change), the liquid availability generated for every unit
// from the cash flow, and the branch's availability spreadsheet.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "treasury/available_cash/AvailableCash.h"
#include "treasury/available_cash/CashFlow.h"
#include "treasury/available_cash/CaptureLists.h"
#include "treasury/available_cash/TCAPDISPONIBLE.h"
#include "treasury/available_cash/WDETAPLPAGOS.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Error.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;
using zeptest::Press;
using zeptest::Type;

namespace {

class AvailableCash : public zeptest::ScreenTest {
protected:
    AvailableCash()
        : ScreenTest({.demo = true, .resetTables = {u"ZEP.CAPDISPONIBLE"_s, u"ZEP.FEFLUJO1"_s}}) {}
    void SetUp() override
    {
        treasury::RegisterAvailableCashScreens();
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The demo's cash of weeks 50 to 52 of 2026 alone: the cash the demo
        // gives the weeks around the day it is made is set aside.
        Exec({u"DELETE FROM ZEP.CAPDISPONIBLE WHERE anio <> 2026 OR numper < 50"_s});
        ASSERT_TRUE(files.isValid());
        folder = files.filePath(u"salidas"_s);
        const QString ini = files.filePath(u"UKRAVEN.INI"_s);
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(u"[QVFiles]\r\nReportPath=%1\r\n"_s.arg(folder).toUtf8());
        f.close();
        QV_DISP_MOD::IniFile = ini;
    }
    void TearDown() override
    {
        capture.reset();   // before the frame goes
        dialog.reset();
        qv::screens::SetSelectionOpener(nullptr);
        QV_DISP_MOD::IniFile.clear();
        ScreenTest::TearDown();
    }
    void OpenCapture(short office = 1, const QString& login = u"TESORERO"_s)
    {
        capture = std::make_unique<treasury::TCAPDISPONIBLE>();
        capture->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short b = office, u = 1;
        QString l = login;
        capture->QVObjDsp(b, u, l);
        Pump();
    }
    void OpenDialog(short branch, short unit, short type)
    {
        dialog = std::make_unique<treasury::WDETAPLPAGOS>();
        dialog->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short b = branch, u = unit, t = type;
        dialog->QVObjDsp(b, u, t);
        Pump();
    }
    QString Text(const char* field) { return capture->Field(QString::fromLatin1(field))->text(); }
    // The key typed field by field, then the focus on the amount.
    void TypeKey(int branch, int unit, int number, int year)
    {
        Type(capture.get(), u"edtQVA47"_s, QString::number(branch));
        Type(capture.get(), u"edtQVA48"_s, QString::number(unit));
        Type(capture.get(), u"edtQVA1567"_s, QString::number(number));
        Type(capture.get(), u"edtQVA368"_s, QString::number(year));
        capture->Field(u"edtQVA1568"_s)->setFocus(Qt::TabFocusReason);
        Pump();
    }
    QString Stored(const QString& column, int suc, int uop, int per, int anio)
    {
        return Peek(u"SELECT %1 FROM ZEP.CAPDISPONIBLE WHERE SucCve = %2 AND UopCve = %3 AND numper = %4 AND anio = %5"_s
                        .arg(column)
                        .arg(suc)
                        .arg(uop)
                        .arg(per)
                        .arg(anio));
    }
    QTemporaryDir files;
    QString folder;
    std::unique_ptr<treasury::TCAPDISPONIBLE> capture;
    std::unique_ptr<treasury::WDETAPLPAGOS> dialog;
};

TEST_P(AvailableCash, CaptureOfANewWeekIsStampedWithTheLogin)
{
    OpenCapture();
    // The user's first row is shown at the start.
    EXPECT_EQ(frame->Panel(1), "Actualiza");
    EXPECT_EQ(Text("edtQVA47"), "7");
    EXPECT_EQ(Text("edtQVA2960"), "TESORERO");

    TypeKey(5, 2, 12, 2025);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(frame->Panel(1), "Inserta");
    EXPECT_EQ(Text("edtQVVSucdesc"), "SUCURSAL JALISCO");
    EXPECT_EQ(Text("edtQVVUoprazon"), "UNIDAD ZAPOPAN");
    EXPECT_EQ(Text("edtQVA792"), "24/03/2025");
    EXPECT_EQ(Text("edtQVA796"), "28/03/2025");
    Type(capture.get(), u"edtQVA1568"_s, u"-1234.5"_s);
    Press(capture.get(), u"Btn_enter"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(frame->Panel(2), "Done");
    EXPECT_EQ(Stored(u"periodo"_s, 5, 2, 12, 2025), "12");
    EXPECT_EQ(Stored(u"impdisponible"_s, 5, 2, 12, 2025).toDouble(), -1234.5);
    EXPECT_EQ(Stored(u"impdisponible2"_s, 5, 2, 12, 2025).toDouble(), -1234.5);
    EXPECT_EQ(Stored(u"UsuAutoriza"_s, 5, 2, 12, 2025).trimmed(), "TESORERO");
}

// A double click on the confirm stores the week once and leaves the screen
// cleared in "INS" for the next row, as one click does.
TEST_P(AvailableCash, ADoubleClickOnTheConfirmStoresTheWeekOnce)
{
    OpenCapture();
    TypeKey(5, 2, 12, 2025);
    ASSERT_EQ(frame->Panel(1), "Inserta") << messages.join(u'|').toStdString();
    Type(capture.get(), u"edtQVA1568"_s, u"500"_s);
    messages.clear();
    zeptest::DoubleClick(capture.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Stored(u"impdisponible"_s, 5, 2, 12, 2025).toDouble(), 500.0);
    EXPECT_EQ(capture->HeaderMode(), "INS");
    EXPECT_EQ(capture->Attr(1, u"numper"_s).toInt(), 0);
}

// A row another user changed since it was read is not written over.
TEST_P(AvailableCash, RowChangedByAnotherConnectionIsNotWritten)
{
    OpenCapture();
    TypeKey(7, 3, 51, 2026);
    EXPECT_EQ(frame->Panel(1), "Actualiza");
    EXPECT_EQ(Text("edtQVA1568"), "80,000.00");
    Exec({u"UPDATE ZEP.CAPDISPONIBLE SET impdisponible = 1 WHERE SucCve = 7 AND UopCve = 3 AND numper = 51"_s});
    Type(capture.get(), u"edtQVA1568"_s, u"90000"_s);
    Press(capture.get(), u"Btn_enter"_s);
    EXPECT_EQ(messages, QStringList{u"CAPDISPONIBLE fue modificada."_s});
    EXPECT_NE(frame->Panel(2), "Done");
    EXPECT_EQ(Stored(u"impdisponible"_s, 7, 3, 51, 2026).toDouble(), 1.0);
}

// A week the periods lack (of a year before any the demo holds) is offered
// to be looked up and never written.
TEST_P(AvailableCash, UnknownWeekIsRefused)
{
    answerYes = false;
    OpenCapture();
    TypeKey(5, 2, 40, 2019);
    EXPECT_EQ(messages, QStringList{u"No existe 'Catálogo de Períodos'.. DESEA VISUALIZAR?"_s});
    Press(capture.get(), u"Btn_enter"_s);
    EXPECT_EQ(Stored(u"anio"_s, 5, 2, 40, 2019), "");
}

// Each office keeps its own branches; the unit must exist.
TEST_P(AvailableCash, BranchesOfTheOtherOfficeAndUnknownUnitsAreRefused)
{
    struct Case {
        short office;
        int branch;
        const char* message;   // "" when accepted
    };
    const Case cases[] = {
        {1, 19, ""},
        {1, 40, ""},
        {1, 20, "Esta Sucursal No Pertenece a Velmora ... Verifica !"},
        {1, 39, "Esta Sucursal No Pertenece a Velmora ... Verifica !"},
        {20, 20, ""},
        {20, 60, ""},
        {20, 19, "Esta Sucursal No Pertenece a Kandrose  ... Verifica !"},
        {20, 59, "Esta Sucursal No Pertenece a Kandrose  ... Verifica !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.branch);
        messages.clear();
        OpenCapture(c.office);
        Type(capture.get(), u"edtQVA47"_s, QString::number(c.branch));
        Type(capture.get(), u"edtQVA48"_s, u"1"_s);
        if (*c.message)
            EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)});
        else
            EXPECT_EQ(messages.filter(u"Pertenece"_s), QStringList{});
        capture->Unload();
        Pump();
    }
    messages.clear();
    OpenCapture();
    Type(capture.get(), u"edtQVA47"_s, u"5"_s);
    Type(capture.get(), u"edtQVA48"_s, u"9"_s);
    Type(capture.get(), u"edtQVA1567"_s, u"1"_s);
    EXPECT_EQ(messages, QStringList{u"No existe 'Catálogo de Unidades Operativas'."_s});
}

// Navigation reaches the user's own rows only, in key order.
TEST_P(AvailableCash, NavigationShowsOnlyTheUsersRows)
{
    Exec({u"INSERT INTO ZEP.CAPDISPONIBLE (SucCve, UopCve, numper, anio, periodo, impdisponible, impdisponible2, "
          "UsuAutoriza) VALUES (7, 3, 50, 2025, 50, 5, 5, ' ')"_s,
          u"INSERT INTO ZEP.CAPDISPONIBLE (SucCve, UopCve, numper, anio, periodo, impdisponible, impdisponible2, "
          "UsuAutoriza) VALUES (7, 3, 51, 2025, 51, 5, 5, 'OTRO')"_s});
    OpenCapture();
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        seen << Text("edtQVA47") + u'/' + Text("edtQVA48") + u'/' + Text("edtQVA1567") + u'/' + Text("edtQVA368");
        Press(capture.get(), u"Btn_next"_s);
    }
    EXPECT_EQ(seen, (QStringList{u"7/3/50/2026"_s, u"7/3/51/2026"_s, u"7/3/52/2026"_s, u"45/1/51/2026"_s,
                                 u"45/1/51/2026"_s}));
}

// The declarations pass the engine's own checks.
TEST(AvailableCashDeclarations, AreSound)
{
    treasury::RegisterAvailableCashScreens();
    EXPECT_EQ(qv::screens::CheckDeclaration(treasury::TCAPDISPONIBLE::Declaration()), QStringList());
    for (const qv::screens::ListDecl* d : {&treasury::WQV0260::Declaration(), &treasury::WQV02Q0::Declaration(),
                                           &treasury::WQV08W0::Declaration()})
        EXPECT_EQ(qv::screens::CheckDeclaration(*d), QStringList()) << d->object.toStdString();
}

// The lists hand back whole keys: F4 on the branch fills branch and unit,
// F4 on the year fills year and period number, "Seleccionar" moves to the
// user's row of the four parts chosen.
TEST_P(AvailableCash, ListsFillEveryPartOfTheKey)
{
    QStringList opened;
    qv::screens::SetSelectionOpener([&](const QString& object) -> QVariantList {
        opened << object;
        if (object == u"WQV02Q0")
            return {5, 2};
        if (object == u"WQV0260")
            return {2025, 12};
        return {7, 3, 52, 2026};
    });
    OpenCapture();
    capture->Field(u"edtQVA47"_s)->setFocus(Qt::TabFocusReason);
    Pump();
    QTest::keyClick(capture->Field(u"edtQVA47"_s), Qt::Key_F4);
    EXPECT_EQ(Text("edtQVA47") + u'/' + Text("edtQVA48"), "5/2");
    capture->Field(u"edtQVA368"_s)->setFocus(Qt::TabFocusReason);
    Pump();
    QTest::keyClick(capture->Field(u"edtQVA368"_s), Qt::Key_F4);
    EXPECT_EQ(Text("edtQVA1567") + u'/' + Text("edtQVA368"), "12/2025");
    Press(capture.get(), u"Btn_select"_s);
    EXPECT_EQ(Text("edtQVA47") + u'/' + Text("edtQVA48") + u'/' + Text("edtQVA1567") + u'/' + Text("edtQVA368"),
              "7/3/52/2026");
    EXPECT_EQ(Text("edtQVA1568"), "60,000.00");
    EXPECT_EQ(opened, (QStringList{u"WQV02Q0"_s, u"WQV0260"_s, u"WQV08W0"_s}));
}

// The captured rows' list: amounts are lower bounds like the keys, so a
// negative amount is listed only under a negative bound; the confirmed row
// hands back its whole key.
TEST_P(AvailableCash, CapturedRowsListFiltersByAmountAndHandsBackTheKey)
{
    Exec({u"INSERT INTO ZEP.CAPDISPONIBLE (SucCve, UopCve, numper, anio, periodo, impdisponible, impdisponible2, "
          "UsuAutoriza) VALUES (5, 2, 12, 2025, 12, -50, -50, 'TESORERO')"_s});
    treasury::WQV08W0 list;
    list.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short b = 9, u = 9, n = 9, y = 9;   // not read
    list.QVObjDsp(b, u, n, y);
    Pump();
    const auto branches = [&] {
        QStringList out;
        for (int r = 0; r < list.Model()->rowCount(); ++r)
            out << list.Model()->data(list.Model()->index(r, 0), Qt::DisplayRole).toString();
        return out;
    };
    EXPECT_EQ(branches(), (QStringList{u"7"_s, u"7"_s, u"7"_s, u"45"_s}));
    Type(&list, u"edtQVVCimpdisponible"_s, u"-100"_s);
    Press(&list, u"Btn_refresh"_s);
    EXPECT_EQ(list.Filter(u"edtQVVCimpdisponible"_s)->text(), "-100.00");
    EXPECT_EQ(branches().size(), 4);   // the second amount is still bounded by 0
    Type(&list, u"edtQVVCimpdisponible2"_s, u"-1,000.5"_s);
    Press(&list, u"Btn_refresh"_s);
    EXPECT_EQ(branches(), (QStringList{u"5"_s, u"7"_s, u"7"_s, u"7"_s, u"45"_s}));
    Type(&list, u"edtQVVCimpdisponible2"_s, u"1000000000"_s);
    Press(&list, u"Btn_refresh"_s);
    EXPECT_EQ(list.Filter(u"edtQVVCimpdisponible2"_s)->text(), "999,999,999.99");
    EXPECT_EQ(branches(), QStringList());
    Type(&list, u"edtQVVCimpdisponible2"_s, u"-99.5"_s);
    Press(&list, u"Btn_enter"_s);   // reloads, then takes the first row
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ((QList<short>{list.frAV12pSucCv, list.frAV13pUopCv, list.frAV14pnumpe, list.frAV15panio}),
              (QList<short>{5, 2, 12, 2025}));
}

TEST(AvailableCashRounding, FiguresRoundHalfUpToWholeUnits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1234.50", "1235"}, {"-1234.50", "-1234"}, {"-1234.51", "-1235"}, {"-10.50", "-10"},
        {"0.49", "0"},       {"0.5", "1"},          {"7", "7"},
        {"922337203685477.4999", "922337203685477"}, {"-922337203685477.5808", "-922337203685478"},
    };
    for (const auto& [in, out] : cases) {
        bool ok = false;
        const qv::Currency value = qv::Currency::fromText(QString::fromLatin1(in), &ok);
        ASSERT_TRUE(ok) << in;
        const QString want = QString::fromLatin1(out);
        bool fits = false;
        qv::Currency::fromText(want, &fits);
        if (!fits) {
            // past the largest amount: an overflow, never the other sign
            EXPECT_THROW(treasury::RoundToUnits(value), qv::QvError) << in;
            continue;
        }
        EXPECT_EQ(treasury::RoundToUnits(value).toString(), want) << in;
    }
    EXPECT_THROW(treasury::RoundToUnits(qv::Currency::fromRaw(std::numeric_limits<std::int64_t>::max())), qv::QvError);
}

// The generation stores every unit's income less expenses; a second run
// replaces the amounts and keeps who keyed a row by hand.
TEST_P(AvailableCash, GeneratingTwiceLeavesOneRowPerUnitWithTheSecondResult)
{
    Exec({u"INSERT INTO ZEP.CAPDISPONIBLE (SucCve, UopCve, numper, anio, periodo, impdisponible, impdisponible2, "
          "UsuAutoriza) VALUES (7, 3, 26, 2026, 26, 5, 5, 'TESORERO')"_s});
    const auto generate = [&] {
        OpenDialog(45, 1, 2);   // the caller's branch does not narrow the run
        ASSERT_TRUE(dialog->Field(u"edtQVVPeriodo"_s)->isVisibleTo(dialog.get()));
        Type(dialog.get(), u"edtQVVFecfin"_s, u"30/06/2026"_s);
        Type(dialog.get(), u"edtQVVPeriodo"_s, u"26"_s);
        Press(dialog.get(), u"Btn_enter1"_s);
        EXPECT_FALSE(dialog->isOpen());
    };
    generate();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Stored(u"impdisponible"_s, 1, 1, 26, 2026).toDouble(), 428000.0);
    EXPECT_EQ(Stored(u"impdisponible"_s, 7, 1, 26, 2026).toDouble(), 45000.0);
    EXPECT_EQ(Stored(u"impdisponible"_s, 7, 3, 26, 2026).toDouble(), 262001.0);
    EXPECT_EQ(Stored(u"UsuAutoriza"_s, 7, 3, 26, 2026).trimmed(), "TESORERO");

    Exec({u"UPDATE ZEP.FEFLUJO1 SET efimporte = 13000 WHERE Consec = 11"_s});
    generate();
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CAPDISPONIBLE WHERE numper = 26 AND anio = 2026"_s), "3");
    EXPECT_EQ(Stored(u"impdisponible"_s, 1, 1, 26, 2026).toDouble(), 429000.0);
    EXPECT_EQ(Stored(u"impdisponible2"_s, 1, 1, 26, 2026).toDouble(), 429000.0);
    EXPECT_EQ(Stored(u"periodo"_s, 1, 1, 26, 2026), "26");
    // A generated row names nobody: one blank, not null.
    EXPECT_EQ(Stored(u"UsuAutoriza"_s, 1, 1, 26, 2026), "");
    EXPECT_EQ(Stored(u"COUNT(UsuAutoriza)"_s, 1, 1, 26, 2026), "1");
}

// The generation while another program writes a unit's available cash: the
// clerk gives up waiting in the wait window, no unit is stored, the unit met
// is named (on the embedded engine another program's write holds the whole
// database: the first unit), and the dialog stays to try again.
TEST_P(AvailableCash, AGenerationMeetingARowAnotherProgramHoldsStoresNoUnit)
{
    Exec({u"INSERT INTO ZEP.CAPDISPONIBLE (SucCve, UopCve, numper, anio, periodo, impdisponible, impdisponible2, "
          "UsuAutoriza) VALUES (7, 3, 26, 2026, 26, 5, 5, 'TESORERO')"_s});
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CAPDISPONIBLE SET impdisponible = 6 WHERE SucCve = 7 AND UopCve = 3 AND "
                          "numper = 26 AND anio = 2026"_s),
              0)
        << other->error().message.toStdString();
    OpenDialog(45, 1, 2);
    Type(dialog.get(), u"edtQVVFecfin"_s, u"30/06/2026"_s);
    Type(dialog.get(), u"edtQVVPeriodo"_s, u"26"_s);
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        Press(dialog.get(), u"Btn_enter1"_s);
        EXPECT_TRUE(window.GaveUpAtOnce()) << "the generation met the row the other program holds";
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    const bool server = GetParam() == zeptest::Engine::Postgres;
    EXPECT_EQ(messages, QStringList{u"Otro usuario está modificando la disponibilidad de la sucursal %1 del período "
                                    "26 de 2026; no se generó la disponibilidad líquida."_s
                                        .arg(server ? u"7, unidad 3"_s : u"1, unidad 1"_s)});
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CAPDISPONIBLE WHERE numper = 26 AND anio = 2026"_s), "1");
    EXPECT_EQ(Stored(u"impdisponible"_s, 7, 3, 26, 2026).toDouble(), 5.0);
}

// The cash flow runs from the first of January to the cut-off day, both
// days included, whatever the time of day; the day after counts nothing.
TEST_P(AvailableCash, GenerationCountsTheFirstAndTheCutOffDay)
{
    const auto movement = [](int consec, const char* when, int amount) {
        return u"INSERT INTO ZEP.FEFLUJO1 (Consec, SucCve, UopCve, effecha, efimporte, ppartida, provcls, efstatus, "
               "eftipoflujo) VALUES (%1, 1, 1, '%2', %3, 76300, 0, 'A', 'N')"_s.arg(consec)
            .arg(QLatin1String(when))
            .arg(amount);
    };
    Exec({movement(101, "2026-01-01 00:00:00", 1000), movement(102, "2026-06-30 18:30:00", 2000),
          movement(103, "2026-07-01 00:00:00", 4000)});
    OpenDialog(1, 1, 2);
    Type(dialog.get(), u"edtQVVFecfin"_s, u"30/06/2026"_s);
    Type(dialog.get(), u"edtQVVPeriodo"_s, u"26"_s);
    Press(dialog.get(), u"Btn_enter1"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Stored(u"impdisponible"_s, 1, 1, 26, 2026).toDouble(), 428000.0 + 1000 + 2000);
}

// Without a date (or, generating, a period) nothing runs and the dialog stays.
TEST_P(AvailableCash, MissingDateOrPeriodRunsNothing)
{
    OpenDialog(1, 1, 2);
    Type(dialog.get(), u"edtQVVFecfin"_s, u"30/06/2026"_s);
    Press(dialog.get(), u"Btn_enter1"_s);
    EXPECT_EQ(messages, QStringList{u"Faltan Datos por Capturar!"_s});
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CAPDISPONIBLE WHERE anio = 2026 AND numper = 0"_s), "0");
    dialog->Unload();
    Pump();

    messages.clear();
    OpenDialog(1, 3, 1);
    EXPECT_FALSE(dialog->Field(u"edtQVVPeriodo"_s)->isVisibleTo(dialog.get()));
    Type(dialog.get(), u"edtQVVFecfin"_s, u"31/02/2026"_s);
    Press(dialog.get(), u"Btn_enter1"_s);
    EXPECT_TRUE(messages.contains(u"Fecha inválida"_s)) << messages.join(u'|').toStdString();
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(treasury::WDETAPLPAGOS::FileName(1, 3))));
}

// The spreadsheet of a branch: its units in order with their sixteen
// figures, then the branch's totals, in the output folder under the name of
// the caller's branch and unit.
TEST_P(AvailableCash, DetailSpreadsheetOfTheBranch)
{
    OpenDialog(7, 3, 1);
    Type(dialog.get(), u"edtQVVFecfin"_s, u"30/06/2026"_s);
    Press(dialog.get(), u"Btn_enter1"_s);
    const QString path = QDir(folder).filePath(u"DETALLE DE APLICACIÓN DE PAGOS 0703.XLS"_s);
    EXPECT_EQ(messages, QStringList{u"El archivo fue guardado como: "_s + QDir::toNativeSeparators(path)});
    EXPECT_FALSE(dialog->isOpen());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromLatin1(f.readAll());
    const QStringList inOrder = {
        u"<HTML><HEAD></HEAD><BODY>"_s, u"MODULO DE FLUJO DE EFECTIVO"_s,
        u"Disponibilidades de Sucursales con corte al"_s, u"30/06/2026"_s, u"U. OPERATIVA"_s,
        u"OTROS GASTOS (**)"_s, u"UNIDAD MONTERREY"_s, u"120,000.00"_s, u"UNIDAD APODACA"_s,
        u"250,001.00"_s, u"40,000.00"_s, u"18,000.00"_s, u"30,000.00"_s, u"</TABLE>"_s, u"370,001.00"_s,
    };
    qsizetype at = 0;
    for (const QString& t : inOrder) {
        const qsizetype next = html.indexOf(t, at);
        EXPECT_GE(next, 0) << t.toStdString();
        if (next >= 0)
            at = next + t.size();
    }
    // The total row adds the rounded figures of both units: 250,001 + 120,000.
    EXPECT_TRUE(html.contains(u"370,001.00"_s));
    EXPECT_FALSE(html.contains(u"99,999.00"_s));   // a flow of type "L" never counts
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, AvailableCash, testing::Values(qv::data::Engine::Sqlite, qv::data::Engine::Postgres),
                         zeptest::EngineName);
