// The payables catalogs as the clerk works them: the company data of the
// work area's branch and unit, the calendar of weekly periods and its report.
#include "tests/support/ReportCuts.h"
#include "tests/support/ScreenTest.h"

#include "payables/catalogs/TDATOS.h"
#include "payables/catalogs/TPERIODOS.h"
#include "tests/support/UserInput.h"
#include "tests/reports/ReportSupport.h"
#include "common/catalogs/TPERSONAS.h"
#include "payables/catalogs/Catalogs.h"

#include "runtime/report/QVRView.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/screens/TransactionScreen.h"

#include <QApplication>
#include <functional>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

template <class S>
class CatalogTest : public zeptest::ScreenTest {
protected:
    explicit CatalogTest(QStringList reset) : ScreenTest({.demo = true, .resetTables = std::move(reset)}) {}
    void SetUp() override {
        payables::RegisterCatalogScreens();
        ScreenTest::SetUp();
    }
    void TearDown() override {
        screen.reset();
        ScreenTest::TearDown();
    }
    template <class... Args>
    void Open(Args... args) {
        if (screen && screen->isLoaded()) {
            screen->Unload();
            Pump();
        }
        screen = std::make_unique<S>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        screen->QVObjDsp(args...);
        Pump();
    }
    QLineEdit* F(const char* name) { return screen->Field(QString::fromLatin1(name)); }
    void Type(const char* field, const QString& text) {
        F(field)->setFocus();
        Pump();
        F(field)->selectAll();
        QTest::keyClicks(F(field), text);
    }
    void Press(const char* button) {
        QTest::mouseClick(screen->Button(QString::fromLatin1(button)), Qt::LeftButton);
        Pump();
    }
    std::unique_ptr<S> screen;
};

// ------------------------------------------------------------ company data

class CompanyData : public CatalogTest<payables::TDATOS> {
protected:
    CompanyData() : CatalogTest({u"ZEP.DATOS"_s}) {}
    QString Row(const QString& column, int sist) {
        return Peek(u"SELECT %1 FROM ZEP.DATOS WHERE ctrsist = %2"_s.arg(column).arg(sist));
    }
};

// The unit's lowest system number is shown and only its data can change;
// a confirm writes the typed values and keeps the names, branch and unit.
TEST_P(CompanyData, TheUnitsFirstRowIsShownAndCorrected) {
    Exec({u"INSERT INTO ZEP.DATOS (ctrnums, ctrnumu, ctrsist, ctrnoms2, ctrnoms1, ctrnoms, ctrdire, ctrpobl, "
          "ctrarep, ctrrfc, ctrarea, ctrtele) VALUES (1, 1, 7, 'OTRA', 'OTRA', 'otra', 'X', 'X', 1, 'X', 1, 'X')"_s});
    Open(short(1), short(1));
    EXPECT_EQ(screen->HeaderMode(), "UPD");
    EXPECT_EQ(F("edtQVA477")->text(), "1");
    EXPECT_EQ(F("edtQVA467")->text(), "1");
    EXPECT_EQ(F("edtQVA470")->text(), "UNIDAD CENTRAL");
    EXPECT_EQ(F("edtQVA471")->text(), "AV. INSURGENTES SUR 100");
    for (const char* shownOnly : {"edtQVA477", "edtQVA466", "edtQVA467", "edtQVA468", "edtQVA469", "edtQVA470"})
        EXPECT_FALSE(F(shownOnly)->isEnabled()) << shownOnly;
    for (const char* button : {"Btn_delete", "Btn_first", "Btn_next", "Btn_prev", "Btn_last"})
        if (QPushButton* b = screen->Button(QString::fromLatin1(button))) EXPECT_FALSE(b->isEnabled()) << button;

    Type("edtQVA471", u"CALLE NUEVA 5"_s);
    Type("edtQVA472", u"TOLUCA"_s);
    Type("edtQVA475", u"9999"_s);
    Type("edtQVA473", u""_s);
    Type("edtQVA476", u"0"_s);
    Press("Btn_enter1");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(frame->Panel(2), "Done");
    EXPECT_EQ(Row(u"ctrdire"_s, 1), "CALLE NUEVA 5");
    EXPECT_EQ(Row(u"ctrpobl"_s, 1), "TOLUCA");
    EXPECT_EQ(Row(u"ctrarep"_s, 1), "9999");
    EXPECT_EQ(Row(u"ctrarea"_s, 1), "0");
    EXPECT_EQ(Row(u"ctrnoms2"_s, 1), "ORGANIZACION DE DEMOSTRACION SA DE CV");
    EXPECT_EQ(Row(u"ctrnums"_s, 1) + Row(u"ctrnumu"_s, 1), "11");
    EXPECT_EQ(Row(u"ctrdire"_s, 7), "X");
    EXPECT_EQ(screen->HeaderMode(), "UPD");

    // Closed and opened again, the corrected row is what the clerk sees.
    Open(short(1), short(1));
    EXPECT_EQ(F("edtQVA471")->text(), "CALLE NUEVA 5");
    EXPECT_EQ(F("edtQVA475")->text(), "9999");
}

// A unit without company data whose system number 0 belongs to another
// branch: the screen never loads that row, and its confirm inserting number
// 0 is refused as a duplicate; the other branch's row stays as it was.
TEST_P(CompanyData, AnotherBranchsRowIsNeverTakenOver) {
    Exec({u"INSERT INTO ZEP.DATOS (ctrnums, ctrnumu, ctrsist, ctrnoms2, ctrnoms1, ctrnoms, ctrdire, ctrpobl, "
          "ctrarep, ctrrfc, ctrarea, ctrtele) VALUES (5, 1, 0, 'E', 'S', 'U', 'DIRECCION JALISCO', 'GDL', 1, 'R', "
          "1, 'T')"_s});
    Open(short(1), short(2));
    Type("edtQVA471", u"CALLE NORTE 1"_s);
    EXPECT_EQ(screen->HeaderMode(), "INS");
    EXPECT_EQ(F("edtQVA470")->text(), "");
    Press("Btn_enter1");
    EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s});
    EXPECT_EQ(Row(u"ctrdire"_s, 0), "DIRECCION JALISCO");
    EXPECT_EQ(Row(u"ctrnums"_s, 0), "5");
}

// A unit without company data and a free number 0: the typed data is
// inserted under number 0 for the branch and unit, with empty names.
TEST_P(CompanyData, AUnitWithoutDataGetsNumberZero) {
    Open(short(1), short(2));
    Type("edtQVA471", u"CALLE NORTE 1"_s);
    Type("edtQVA474", u"5551234"_s);
    Press("Btn_enter1");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Row(u"ctrdire"_s, 0), "CALLE NORTE 1");
    EXPECT_EQ(Row(u"ctrtele"_s, 0), "5551234");
    EXPECT_EQ(Row(u"ctrnums"_s, 0) + Row(u"ctrnumu"_s, 0), "12");
    EXPECT_EQ(Row(u"ctrnoms"_s, 0), "");
}

// Another user changed the row since it was read: nothing is written, the
// row is shown as it now stands in place of what was typed, and a new Enter
// works on it.
TEST_P(CompanyData, RowChangedByAnotherUserIsNotWritten) {
    Open(short(5), short(1));
    Exec({u"UPDATE ZEP.DATOS SET ctrpobl = 'ZAPOPAN' WHERE ctrsist = 2"_s});
    Type("edtQVA471", u"OTRA CALLE"_s);
    Press("Btn_enter1");
    EXPECT_EQ(messages, QStringList{u"DATOS fue modificada."_s});
    EXPECT_EQ(Row(u"ctrdire"_s, 2), "AV. VALLARTA 2000");
    EXPECT_EQ(Row(u"ctrpobl"_s, 2), "ZAPOPAN");
    EXPECT_EQ(F("edtQVA471")->text(), "AV. VALLARTA 2000");
    EXPECT_EQ(F("edtQVA472")->text(), "ZAPOPAN");

    messages.clear();
    Type("edtQVA471", u"OTRA CALLE"_s);
    Press("Btn_enter1");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Row(u"ctrdire"_s, 2), "OTRA CALLE");
    EXPECT_EQ(Row(u"ctrpobl"_s, 2), "ZAPOPAN");
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanyData, zeptest::BothEngines(), zeptest::EngineName);

// ------------------------------------------------------------ declarations

// The declaration checks of the screens' own buttons and of a key typed in
// two fields: a button needs its step; only a key part may stand outside the
// validation chain.
TEST(CatalogDeclarations, OwnButtonsAndLeadingKeyFieldsAreChecked) {
    using namespace qv::screens;
    struct Case {
        const char* what;
        std::function<void(TransactionDecl&)> change;
        QString problem;
    };
    const Case cases[] = {
        {"as declared", [](TransactionDecl&) {}, QString()},
        {"button without its step", [](TransactionDecl& d) { d.designerButtons[0].run = nullptr; },
         u"TPERIODOS: designer button \"Btn_print\" lacks a name or its step"_s},
        {"non-key field outside the chain",
         [](TransactionDecl& d) {
             d.header.fields[0].column = u"fein"_s;
             d.header.fields[0].number = 0;
         },
         u"TPERIODOS: enterable field edtQVA359 is outside the validation chain"_s},
        {"leading key part outside the chain",
         [](TransactionDecl& d) {
             d.header.fields[0].number = 0;
             for (int i = 1; i <= 3; ++i) --d.header.fields[i].number;
             d.header.lastField = 3;
             d.header.keyField = 1;
         },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransactionDecl d = payables::TPERIODOS::Declaration();
        c.change(d);
        const QStringList problems = CheckDeclaration(d);
        if (c.problem.isEmpty())
            EXPECT_EQ(problems, QStringList());
        else
            EXPECT_TRUE(problems.contains(c.problem)) << problems.join(u'|').toStdString();
    }
}

// ------------------------------------------------------------ periods

class Periods : public CatalogTest<payables::TPERIODOS> {
protected:
    Periods() : CatalogTest({u"ZEP.CORE"_s, u"ZEP.PERIODOS"_s}) {}
    // The catalog holds the demo's weeks of 2026 alone: the demo's weeks of
    // the years around the day it is made are set aside.
    void SetUp() override {
        CatalogTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) Exec({u"DELETE FROM ZEP.PERIODOS WHERE anio <> 2026"_s});
    }
    QString Count(const QString& where) { return Peek(u"SELECT COUNT(*) FROM ZEP.PERIODOS WHERE "_s + where); }
    QString Shown() { return F("edtQVA359")->text() + u'/' + F("edtQVA360")->text(); }
};

// The periods go by year and period together, across years; a new key
// stores a period with empty dates.
TEST_P(Periods, NavigationCrossesYearsAndANewKeyIsInserted) {
    Exec({u"INSERT INTO ZEP.PERIODOS (anio, periodo, fein, fema, femi, feju, fefi, fesa, fedo) VALUES (2027, 1, "
          "'2027-01-04', '2027-01-05', '2027-01-06', '2027-01-07', '2027-01-08', '2027-01-09', '2027-01-10')"_s});
    Open();
    EXPECT_EQ(Shown(), "2026/1");
    EXPECT_EQ(F("edtQVA707")->text(), "05/01/2026");
    EXPECT_FALSE(F("edtQVA707")->isEnabled());
    Press("Btn_last");
    EXPECT_EQ(Shown(), "2027/1");
    Press("Btn_previo");
    EXPECT_EQ(Shown(), "2026/52");
    Press("Btn_next");
    EXPECT_EQ(Shown(), "2027/1");
    EXPECT_EQ(F("edtQVA711")->text(), "08/01/2027");
    Press("Btn_next");   // the last period stays
    EXPECT_EQ(Shown(), "2027/1");

    Type("edtQVA360", u"53"_s);
    Press("Btn_enter");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Peek(u"SELECT fedo FROM ZEP.PERIODOS WHERE anio = 2027 AND periodo = 53"_s).left(10), "0001-01-01");
    // Confirmed: the screen is empty, and in "INS", for the next period.
    EXPECT_EQ(screen->HeaderMode(), "INS");
    EXPECT_EQ(screen->Attr(1, u"anio"_s).toInt(), 0);
    EXPECT_EQ(screen->Attr(1, u"periodo"_s).toInt(), 0);
    EXPECT_NE(Shown(), "2027/53");
    EXPECT_EQ(F("edtQVA707")->text(), "");
    EXPECT_EQ(Count(u"anio = 0"_s), "0");
}

// A double click on the confirm stores the period once and leaves the
// screen empty in "INS", as one click does.
TEST_P(Periods, ADoubleClickOnTheConfirmStoresOnePeriod) {
    Open();
    Press("Btn_last");
    ASSERT_EQ(Shown(), "2026/52");
    Type("edtQVA360", u"53"_s);
    zeptest::DoubleClick(screen->Button(u"Btn_enter"_s));
    Pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Count(u"anio = 2026 AND periodo = 53"_s), "1");
    EXPECT_EQ(Count(u"anio = 0"_s), "0");
    EXPECT_EQ(screen->HeaderMode(), "INS");
    EXPECT_EQ(screen->Attr(1, u"anio"_s).toInt(), 0);
}

// The year typed over the one shown is the year read and written: left
// with Tab, left for the period, or confirmed from the year field itself.
// A year that already has the period shows that period to be corrected.
TEST_P(Periods, TheTypedYearIsTheOneConfirmed) {
    Exec({u"INSERT INTO ZEP.PERIODOS (anio, periodo, fein, fema, femi, feju, fefi, fesa, fedo) VALUES (2027, 1, "
          "'2027-01-04', '2027-01-05', '2027-01-06', '2027-01-07', '2027-01-08', '2027-01-09', '2027-01-10')"_s});
    const struct {
        const char* what;
        const char* year;
        const char* period;   // nullptr: the period shown (1)
        bool tab;             // the year field is left with Tab
        const char* stored;   // the new period's key
    } cases[] = {
        {"Tab out of the year", "2030", nullptr, true, "anio = 2030 AND periodo = 1"},
        {"then the period typed", "2031", "7", false, "anio = 2031 AND periodo = 7"},
        {"confirmed from the year", "2032", nullptr, false, "anio = 2032 AND periodo = 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        ASSERT_EQ(Shown(), "2026/1");
        Type("edtQVA359", QString::fromLatin1(c.year));
        if (c.tab) {
            QTest::keyClick(F("edtQVA359"), Qt::Key_Tab);
            Pump();
            EXPECT_EQ(QApplication::focusWidget(), F("edtQVA360"));
        }
        if (c.period) Type("edtQVA360", QString::fromLatin1(c.period));
        Press("Btn_enter");
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        EXPECT_EQ(Count(QString::fromLatin1(c.stored)), "1");
        EXPECT_EQ(Peek(u"SELECT fein FROM ZEP.PERIODOS WHERE "_s + QString::fromLatin1(c.stored)).left(10),
                  "0001-01-01");
    }
    // The weeks of 2026 are untouched, and 2027's first week is found by the
    // year typed before its period.
    EXPECT_EQ(Count(u"anio = 2026"_s), "52");
    EXPECT_EQ(Peek(u"SELECT fein FROM ZEP.PERIODOS WHERE anio = 2026 AND periodo = 7"_s).left(10), "2026-02-16");
    Open();
    Type("edtQVA359", u"2027"_s);
    Type("edtQVA360", u"1"_s);
    Press("Btn_enter");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Shown(), "2027/1");
    EXPECT_EQ(F("edtQVA707")->text(), "04/01/2027");
    EXPECT_EQ(screen->HeaderMode(), "UPD");
}

// "Agregar Año": asked, then the year and its first Monday; missing data or
// an impossible date write nothing; a generation writes the 52 weeks and
// the screen starts again on the first period in normal mode.
TEST_P(Periods, AYearIsGeneratedFromItsFirstMonday) {
    QStringList titles;
    qv::ScopedMessageHandler titled([&](const qv::MessageRequest& r) {
        messages << r.text;
        titles << r.title;
        return qv::MsgAnswer::Ok;
    });
    Open();
    Press("Ins_anio");
    EXPECT_EQ(messages, QStringList{u"Esta Seguro de Añadir el Calendario Actual..."_s});
    EXPECT_TRUE(F("edtQVVA")->isVisible());
    EXPECT_FALSE(F("edtQVA359")->isVisible());
    EXPECT_EQ(screen->Button(u"Ins_anio"_s)->text(), "Confirmar");

    messages.clear();
    Type("edtQVVA", u"2028"_s);
    Press("Ins_anio");
    EXPECT_EQ(messages, QStringList{u"Faltan Datos..."_s});

    messages.clear();
    titles.clear();
    Type("edtQVVFecha", u"31/02/2028"_s);
    Press("Btn_enter");
    EXPECT_EQ(messages, QStringList{u"Fecha inválida"_s});
    EXPECT_EQ(titles, QStringList{u"Periodos"_s});
    messages.clear();
    Press("Ins_anio");
    EXPECT_EQ(messages, QStringList{u"Faltan Datos..."_s});
    EXPECT_EQ(Count(u"anio = 2028"_s), "0");

    messages.clear();
    Type("edtQVVFecha", u"27/12/2027"_s);
    Press("Ins_anio");
    EXPECT_EQ(messages, QStringList{u"PROCESO DE CARGA TERMINADO..."_s});
    EXPECT_EQ(Count(u"anio = 2028"_s), "52");
    EXPECT_EQ(Peek(u"SELECT fedo FROM ZEP.PERIODOS WHERE anio = 2028 AND periodo = 1"_s).left(10), "2028-01-02");
    EXPECT_EQ(Peek(u"SELECT fein FROM ZEP.PERIODOS WHERE anio = 2028 AND periodo = 52"_s).left(10), "2028-12-18");
    EXPECT_FALSE(screen->GenerationMode());
    EXPECT_TRUE(F("edtQVA359")->isVisible());
    EXPECT_EQ(screen->Button(u"Ins_anio"_s)->text(), "Agregar Año");
    EXPECT_EQ(Shown(), "2026/1");
    EXPECT_EQ(screen->HeaderMode(), "UPD");
}

// A period a contra-recibo uses is not deleted; another one is, after the
// question, and the next period is shown.
TEST_P(Periods, APeriodInUseIsNotDeleted) {
    Exec({u"INSERT INTO ZEP.CORE (anio, periodo, provcls, provnum) VALUES (2026, 1, 1, 1)"_s,
          u"INSERT INTO ZEP.PERIODOS (anio, periodo, fein, fema, femi, feju, fefi, fesa, fedo) VALUES (2027, 1, "
          "'2027-01-04', '2027-01-05', '2027-01-06', '2027-01-07', '2027-01-08', '2027-01-09', '2027-01-10')"_s});
    Open();
    Press("Btn_delete");
    EXPECT_EQ(messages, QStringList{u"Eliminación no válida, hay información en \"Captura de cotra recibos de cuentas "
                                    "por pagar - maestro\""_s});
    EXPECT_EQ(Count(u"anio = 2026 AND periodo = 1"_s), "1");
    messages.clear();
    Press("Btn_next");
    Press("Btn_delete");
    EXPECT_EQ(messages, QStringList{u"Realmente desea eliminar estos datos?"_s});
    EXPECT_EQ(Count(u"anio = 2026 AND periodo = 2"_s), "0");
    EXPECT_EQ(Shown(), "2026/3");

    // The year's last period: the next year's first follows it; the last
    // period of all leaves the screen blank with nothing to delete.
    Press("Btn_last");
    Press("Btn_previo");
    ASSERT_EQ(Shown(), "2026/52");
    Press("Btn_delete");
    EXPECT_EQ(Shown(), "2027/1");
    Press("Btn_delete");
    EXPECT_EQ(Count(u"anio = 2027"_s), "0");
    EXPECT_EQ(F("edtQVA707")->text(), "");
    EXPECT_FALSE(screen->Button(u"Btn_delete"_s)->isEnabled());
}

// The report: a line per week, the count of each year under it, the next
// year on a new page and the total alone on the last page.
TEST_P(Periods, TheReportCountsEachYearAndAll) {
    Exec({u"INSERT INTO ZEP.PERIODOS (anio, periodo, fein, fema, femi, feju, fefi, fesa, fedo) VALUES (2027, 1, "
          "'2027-01-04', '2027-01-05', '2027-01-06', '2027-01-07', '2027-01-08', '2027-01-09', '2027-01-10')"_s});
    Open();
    const zeptest::SentReports sent;
    const QStringList pages = reporttest::PrintedPages([this] { Press("Btn_print"); });
    ASSERT_GE(pages.size(), 3);
    // The PDF's pages as written: every text whole.
    const qv::report::ReportDocument* printed = sent.Last(QVRView::SentTo::PdfFile);
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->pageCount(), pages.size());
    EXPECT_EQ(zeptest::CutTexts(*printed), QStringList());
    EXPECT_TRUE(pages.first().contains(u"CATALOGO DE PERIODOS"_s)) << pages.join(u'#').toStdString();
    EXPECT_TRUE(pages.first().contains(u"05/01/2026"_s));
    const QString all = pages.join(u' ');
    EXPECT_TRUE(all.contains(u"Períodos ===>> 52"_s)) << all.toStdString();
    EXPECT_TRUE(pages[pages.size() - 2].contains(u"04/01/2027"_s));
    EXPECT_TRUE(pages[pages.size() - 2].contains(u"Períodos ===>> 1"_s)) << pages[pages.size() - 2].toStdString();
    // The total's page: the heading, the total's caption and 53 (the text
    // of a page comes back in drawing order of its lines).
    EXPECT_TRUE(pages.last().contains(u"Total de Períodos ===>>"_s)) << pages.last().toStdString();
    EXPECT_TRUE(pages.last().contains(u" 53 "_s)) << pages.last().toStdString();
    EXPECT_FALSE(pages.last().contains(u"04/01/2027"_s));   // no week's line (the heading carries today's date)
}

INSTANTIATE_TEST_SUITE_P(Engines, Periods, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
