// The vouchers that close the Nafin chain on the demo contra-recibos of
// institution 36: the voucher that pays the institution and the summary
// voucher of the discounted contra-recibos, on both engines; two runs at once
// on the server.
#include "tests/support/OtherProgramCommits.h"
#include "tests/support/Programs.h"
#include "tests/support/Refusal.h"
#include "tests/support/SiteIsolation.h"
#include "tests/support/TestDb.h"
#include "tests/support/WaitWindow.h"

#include "single_window/nafin/NafinZavod.h"
#include "single_window/nafin/PELABCEGAPDESCONTADOSRESUMEN_MOD.h"
#include "single_window/nafin/PELABCEGAPFACTORAJE_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using single_window::nafin::ZavodRun;
using single_window::nafin::ZavodStatus;

namespace {

const qv::Date kDue = qv::Date::fromYmd(2026, 12, 28);
const qv::Date kDiscounted = qv::Date::fromYmd(2026, 11, 20);
const qv::Date kElaborated = qv::Date::fromYmd(2026, 12, 19);
const QString kRfc = u"NZF900101AB1"_s;

class NafinZavod : public zeptest::DbTest {
protected:
    NafinZavod()
        : DbTest({.demo = true,
                  .resetTables = {u"ZEP.MAIZ1"_s, u"ZEP.CONTRAR1"_s, u"ZEP.CPPROVEEDORES"_s, u"ZEP.TBLPROV"_s, u"ZEP.PROV"_s,
                                  u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s,
                                  u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s}}) {}
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UseProgram(u"UPELDORIX"_s);
        // the supplier in the providers' catalog: its number goes into the summary's lines
        Exec({u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial, "
              "CPestatus) VALUES (2, 'NZF900101AB1', 1, 7600, 'NORTE ZONA FERRETERA SA DE CV', 0)"_s,
              // the institution as a supplier of class 5, with its account
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (5, 36, 'BANCO DEL NORTE FACTORAJE SA')"_s,
              u"INSERT INTO ZEP.TBLPROV (provcls, provnum, provusucta, provbanco, provctacbe, provctacve, provusuip, "
              "ProvSucCve, ProvUopCve) VALUES (5, 36, 'ADMIN', 'BANCO DEL NORTE', '072180000360000361', "
              "'0360000361', ' ', 1, 1)"_s});
        year = single_window::nafin::ServerYear();
    }
    void TearDown() override
    {
        QV_DISP_MOD::IniFile.clear();
        DbTest::TearDown();
    }
    // Settings of the program's INI, section [UPELDORIX].
    void Settings(const QString& lines)
    {
        QFile f(dir.filePath(u"UPELDORIX.INI"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((u"[UPELDORIX]\n"_s + lines + u"\n[CFDI]\nOrganisationRfc=VEL850101AB1\n"_s).toUtf8());
        f.close();
        QV_DISP_MOD::IniFile = f.fileName();
    }
    ZavodRun Institution(short crType = 0, const QString& user = u"ADMIN"_s)
    {
        return PELABCEGAPFACTORAJE_MOD::Execute(u"Desarrollo"_s, 36, u"BANCO DEL NORTE FACTORAJE "_s, user,
                                                kElaborated, kDue, crType);
    }
    ZavodRun Discounted(const QString& user = u"ADMIN"_s)
    {
        return PELABCEGAPDESCONTADOSRESUMEN_MOD::Execute(u"Desarrollo"_s, 1, 1, 36, kDiscounted, user);
    }
    // The contra-recibo's marks: "<CrZavodFinan> <CrElabZavod> <CrZavodDescon> [CrCorepaga]".
    QString Marks(int number)
    {
        return Peek(u"SELECT CrZavodFinan || ' ' || CrElabZavod || ' ' || CrZavodDescon || ' [' || COALESCE(TRIM(CrCorepaga), '') || ']' "
                    "FROM ZEP.CONTRAR1 WHERE SucCve = 1 AND UopCve = 1 AND Crprovrfc = '%1' AND CrNumCore = %2"_s
                        .arg(kRfc)
                        .arg(number));
    }
    QString Header(int folio, const QString& columns)
    {
        return Peek(u"SELECT %1 FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = 1 AND UNICVE = 1 AND CGAYO = %2 AND CGFOLIO = %3 "
                    "AND CGTPODOC = 12"_s.arg(columns)
                        .arg(year)
                        .arg(folio));
    }
    // The voucher's lines, "consecutive:area/concept area:item:amount:rfc:invoice:contract" joined by "|".
    QStringList Lines(int folio)
    {
        QStringList out;
        for (int n = 1; n <= 9; ++n) {
            const QString where = u" FROM ZOZIDIZER3.CEGAPMOVTOS WHERE SUCCVE = 1 AND UNICVE = 1 AND CGAYO = %1 AND "
                                  "CGFOLIO = %2 AND CGTPODOC = 12 AND CGMCONSEC = %3"_s.arg(year)
                                      .arg(folio)
                                      .arg(n);
            const QString l = Peek(u"SELECT CGMCONSEC || ':' || CGMAREACVE || '/' || CGAREACONCVE || ':' || "
                                   "CGMPARTCVE || ':'"_s +
                                   where);
            if (l.isEmpty())
                continue;
            const QString amount = qv::Currency::fromText(Peek(u"SELECT CGMIMPORTE"_s + where)).toFixed(2);
            out << l + amount +
                       Peek(u"SELECT ':' || CGMFACTRFC || ':' || CGMFACTFOLIO || ':' || CGMCONTRATONUM || ':' || "
                            "CGMTPOIVA"_s +
                            where);
        }
        return out;
    }
    QString Folios()
    {
        return Peek(u"SELECT COUNT(*) FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL WHERE SucCve = 1 AND UniCve = 1 AND CnAyo = %1"_s
                        .arg(year));
    }
    int NextFolio()
    {
        return Peek(u"SELECT COALESCE(MAX(CnFolio), 0) + 1 FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL WHERE SucCve = 1 AND "
                    "UniCve = 1 AND CnAyo = %1"_s.arg(year))
            .toInt();
    }

    QTemporaryDir dir;
    short year = 0;
    qv::ScopedMessageHandler messages{[this](const qv::MessageRequest& r) {
        shown << r.text;
        return qv::MsgAnswer::Ok;
    }};
    QStringList shown;
};

// The institution's voucher takes the unpaid contra-recibos of the bank, Nafin
// due date and type, one line each in key order; marks them and links their
// own vouchers; a second run finds nothing and takes no folio.
TEST_P(NafinZavod, InstitutionVoucherPaysEachUnpaidContraReciboOnce)
{
    const int expected = NextFolio();
    const ZavodRun run = Institution();
    ASSERT_EQ(run.status, ZavodStatus::Generated) << run.message.toStdString();
    EXPECT_EQ(run.folio, expected);
    EXPECT_EQ(run.lines, 2);
    EXPECT_EQ(run.page, QString()) << "no page outside production and QA";
    EXPECT_EQ(Header(run.folio, u"CGFOLIODEF || ' ' || CGAREASOLCVE || ' ' || CGNUMBEN || ' ' || CGNUMEXP || ' ' || "
                                "CGTPOPAGO || ' ' || CGSTATUS || ' ' || CGFOLIOCOMPROBA || ' ' || CgDiasPlazo || ' ' || "
                                "CgNumecta || ' ' || CgCtaCLABE || ' ' || CgFolioInterm || ' ' || CgFolioDesc || ' ' || "
                                "CGNOMBEN"_s),
              u"%1 961 36 36 1 11 63 4 0360000361 072180000360000361 0 0 BANCO DEL NORTE FACTORAJE"_s.arg(run.folio));
    EXPECT_EQ(Header(run.folio, u"CGCONCEPTO"_s),
              u"PAGO DE CONTRARECIBOS VENCIDOS. FAVOR DE DEPOSITAR EN EL BANCO: BANCO DEL NORTE FACTORAJE, EN LA "
              "CUENTA: 0360000361,    Cuenta CLABE: 072180000360000361"_s);
    EXPECT_EQ(Lines(run.folio), (QStringList{u"1:961/961:39909020:1160.00:NZF900101AB1:0/7601:N/A:4"_s,
                                             u"2:961/961:39909020:500.00:NZF900101AB1:0/7602:N/A:4"_s}));
    EXPECT_EQ(Marks(7601), u"%1 1 0 [S]"_s.arg(run.folio));
    EXPECT_EQ(Marks(7602), u"%1 1 0 [S]"_s.arg(run.folio));
    EXPECT_EQ(Marks(7603), u"0 0 0 []"_s) << "not due at Nafin";
    EXPECT_EQ(Marks(7604), u"0 0 0 []"_s) << "another type";
    EXPECT_EQ(Peek(u"SELECT CgFolioInterm FROM ZOZIDIZER3.ZAVOD WHERE CGAYO = 2026 AND CGFOLIO = 7601"_s),
              QString::number(run.folio));

    const QString folios = Folios();
    const ZavodRun again = Institution();
    EXPECT_EQ(again.status, ZavodStatus::Nothing);
    EXPECT_EQ(again.folio, 0);
    EXPECT_EQ(Folios(), folios) << "nothing to pay takes no folio";
    EXPECT_EQ(Marks(7601), u"%1 1 0 [S]"_s.arg(run.folio)) << "a paid contra-recibo keeps its voucher";

    // the maize type: its own contra-recibo only, the comprobación code of a listed account
    Settings(u"InstitutionZavodType3Users=OTRO, MAIZ1"_s);
    const ZavodRun maize = Institution(3, u" MAIZ1 "_s);
    ASSERT_EQ(maize.status, ZavodStatus::Generated);
    EXPECT_EQ(Header(maize.folio, u"CGFOLIOCOMPROBA"_s), u"61"_s);
    EXPECT_EQ(Lines(maize.folio), QStringList{u"1:961/961:39909020:800.00:NZF900101AB1:0/7604:N/A:4"_s});
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
}

// A contra-recibo of no amount is paid without a line and the lines of the
// others keep their numbers running; a credit is deducted by a line of its
// own; when the contra-recibos net nothing, no voucher is made, no folio
// taken and nothing marked, and the clerk is told why.
TEST_P(NafinZavod, InstitutionVoucherDeductsCreditsAndPaysOnlyWhatTheContraRecibosNet)
{
    const struct {
        const char* first;   // CrImpNetoFact of contra-recibo 7601 (7602 holds 500.00)
        QStringList lines;
        const char* message;
    } cases[] = {
        {"0", {u"1:961/961:39909020:500.00:NZF900101AB1:0/7602:N/A:4"_s}, nullptr},
        {"-200", {u"1:961/961:39909020:-200.00:NZF900101AB1:0/7601:N/A:4"_s,
                  u"2:961/961:39909020:500.00:NZF900101AB1:0/7602:N/A:4"_s}, nullptr},
        {"-500", {}, "Los contra recibos del vencimiento NAFIN suman 0.00; no hay importe que pagar y no se generó el ZAVOD"},
        {"-700", {}, "Los contra recibos del vencimiento NAFIN suman -200.00; no hay importe que pagar y no se generó el ZAVOD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Exec({u"UPDATE ZEP.CONTRAR1 SET CrZavodFinan = 0, CrElabZavod = 0, CrCorepaga = NULL "
              "WHERE Crprovrfc = 'NZF900101AB1' AND CrNumCore IN (7601, 7602)"_s,
              u"UPDATE ZEP.CONTRAR1 SET CrImpNetoFact = %1 WHERE Crprovrfc = 'NZF900101AB1' AND CrNumCore = 7601"_s
                  .arg(QString::fromLatin1(c.first))});
        const QString folios = Folios();
        const ZavodRun run = Institution();
        if (c.message) {
            EXPECT_EQ(run.status, ZavodStatus::Failed);
            EXPECT_EQ(run.message, QString::fromUtf8(c.message));
            EXPECT_EQ(Folios(), folios);
            EXPECT_EQ(Marks(7601), u"0 0 0 []"_s);
            EXPECT_EQ(Marks(7602), u"0 0 0 []"_s);
            continue;
        }
        ASSERT_EQ(run.status, ZavodStatus::Generated) << run.message.toStdString();
        EXPECT_EQ(run.lines, c.lines.size());
        EXPECT_EQ(Lines(run.folio), c.lines);
        EXPECT_EQ(Marks(7601), u"%1 1 0 [S]"_s.arg(run.folio));
        EXPECT_EQ(Marks(7602), u"%1 1 0 [S]"_s.arg(run.folio));
    }
}

// A line that exists already stops either voucher: no header, no line, no
// mark, no folio stays.
TEST_P(NafinZavod, ADuplicateLineLeavesNothingOfTheRun)
{
    for (const bool institution : {true, false}) {
        const int folio = NextFolio();
        Exec({u"INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGMCONSEC, CGMIMPORTE) "
              "VALUES (1, 1, %1, %2, 12, 2, 1)"_s.arg(year)
                  .arg(folio)});
        const QString folios = Folios();
        const ZavodRun run = institution ? Institution() : Discounted();
        EXPECT_EQ(run.status, ZavodStatus::Failed) << institution;
        EXPECT_TRUE(run.message.startsWith(u"Ya existe el registro"_s)) << run.message.toStdString();
        EXPECT_EQ(Header(folio, u"COUNT(*)"_s), u"0"_s);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGFOLIO = %1"_s.arg(folio)), u"1"_s);
        EXPECT_EQ(Marks(7601), u"0 0 0 []"_s);
        EXPECT_EQ(Folios(), folios);
        Exec({u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGFOLIO = %1 AND CGAYO = %2"_s.arg(folio).arg(year)});
    }
}

// The summary voucher reverses every line of each discounted contra-recibo's
// own voucher (found by its definitive folio) on item 7212020, marks the
// contra-recibos and their source vouchers; a second run finds nothing.
TEST_P(NafinZavod, DiscountedSummaryReversesTheSourceVouchersLines)
{
    // 7602's voucher holds the definitive folio 7602 under folio 8602, of the
    // next year; another voucher carries folio 7602 itself.
    Exec({u"UPDATE ZOZIDIZER3.CEGAPMOVTOS SET CGFOLIO = 8602 WHERE CGFOLIO = 7602"_s,
          u"UPDATE ZOZIDIZER3.ZAVOD SET CGFOLIO = 8602 WHERE CGFOLIO = 7602"_s,
          u"UPDATE ZEP.CONTRAR1 SET CrFecha = '2025-12-30 00:00:00' WHERE CrNumCore = 7602 AND Crprovrfc = "
          "'NZF900101AB1'"_s,
          u"INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGTPOPAGO, CGFOLIODEF) VALUES "
          "(1, 1, 2026, 7602, 12, 1, 9602)"_s,
          u"INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGMCONSEC, CGMAREACVE, "
          "CGMIMPORTE) VALUES (1, 1, 2026, 7602, 12, 1, 999, 77)"_s});
    Settings(u"DiscountedZavodType3Users=MAIZ1"_s);
    const ZavodRun run = Discounted();
    ASSERT_EQ(run.status, ZavodStatus::Generated) << run.message.toStdString();
    EXPECT_EQ(run.contraRecibos, 2);
    EXPECT_EQ(Header(run.folio, u"CGAREASOLCVE || ' ' || CGNUMBEN || ' ' || CGTPOPAGO || ' ' || CGFOLIOCOMPROBA || "
                                "' ' || CgDiasPlazo || ' ' || CGNOMBEN || ' ' || CGCONCEPTO"_s),
              u"974 36 3 62 1 BANCO DEL NORTE FACTORAJE SA CONTRA RECIBOS DESCONTADOS EN NAFIN"_s);
    EXPECT_EQ(Header(run.folio, u"CGFCHELAB"_s).left(10), u"2026-11-20"_s);
    EXPECT_EQ(Lines(run.folio), (QStringList{u"1:974/961:7212020:-1000.00:VEL850101AB1:7601/7601:7600:0"_s,
                                             u"2:974/961:7212020:-160.00:VEL850101AB1:7601/7601:7600:0"_s,
                                             u"3:974/962:7212020:-500.00:VEL850101AB1:7602/7602:7600:0"_s}));
    EXPECT_EQ(Marks(7601), u"0 0 %1 [S]"_s.arg(run.folio));
    EXPECT_EQ(Marks(7602), u"0 0 %1 [S]"_s.arg(run.folio));
    EXPECT_EQ(Marks(7603), u"0 0 0 []"_s) << "not discounted";
    EXPECT_EQ(Marks(7604), u"0 0 0 []"_s) << "another type";
    for (const int source : {7601, 8602})
        EXPECT_EQ(Peek(u"SELECT CgFolioDesc || ' ' || CGNUMCHEQUE || ' ' || CGBCOCTA || ' ' || CGBCOCVE FROM "
                       "ZOZIDIZER3.ZAVOD WHERE CGAYO = 2026 AND CGFOLIO = %1"_s.arg(source)),
                  u"%1 %1 1 36"_s.arg(run.folio))
            << source;
    EXPECT_EQ(Peek(u"SELECT COALESCE(CgFolioDesc, 0) FROM ZOZIDIZER3.ZAVOD WHERE CGAYO = 2026 AND CGFOLIO = 7602"_s),
              u"0"_s);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();

    const QString folios = Folios();
    EXPECT_EQ(Discounted().status, ZavodStatus::Nothing);
    EXPECT_EQ(shown, QStringList{u"No Existen Contra Recibos Descontados con la Fecha :20/11/26"_s});
    EXPECT_EQ(Folios(), folios);

    // a listed account works on the maize contra-recibo, whose maize line is paid through the institution
    const ZavodRun maize = Discounted(u"MAIZ1 "_s);
    ASSERT_EQ(maize.status, ZavodStatus::Generated);
    EXPECT_EQ(Header(maize.folio, u"CGFOLIOCOMPROBA"_s), u"60"_s);
    EXPECT_EQ(Lines(maize.folio), QStringList{u"1:974/961:7212020:-800.00:VEL850101AB1:7604/7604:7600:0"_s});
    EXPECT_EQ(Peek(u"SELECT maestatu || ' ' || manumbco || ' ' || manumcta || ' ' || ma_cheque || ' ' || "
                   "SUBSTR(CAST(mafecpag AS VARCHAR(30)), 1, 10) FROM ZEP.MAIZ1 WHERE macorenume = 7604"_s),
              u"P 36 0360000361 %1 2026-11-20"_s.arg(maize.folio));
}

// A contra-recibo paid to its supplier by cheque 4444 that an answer later
// marked discounted by the institution on that date (as an answer applied
// before a paid one was left alone did) is never reversed nor marked: the
// voucher takes only 7601 and names 7602 to the clerk; with 7601 paid so
// too, there is nothing to take.
TEST_P(NafinZavod, DiscountedSummaryNeverTakesAContraReciboPaidToItsSupplier)
{
    const QString paid = u"UPDATE ZEP.CONTRAR1 SET CrNuche = 4444, CrImpoCheQ = 500, CrFecheQ = '2026-11-15 00:00:00' "
                         "WHERE Crprovrfc = 'NZF900101AB1' AND CrNumCore = %1"_s;
    Exec({paid.arg(7602)});
    Settings(u"DiscountedZavodType3Users=MAIZ1"_s);
    const ZavodRun run = Discounted();
    ASSERT_EQ(run.status, ZavodStatus::Generated) << run.message.toStdString();
    EXPECT_EQ(run.contraRecibos, 1);
    EXPECT_EQ(Lines(run.folio), (QStringList{u"1:974/961:7212020:-1000.00:VEL850101AB1:7601/7601:7600:0"_s,
                                             u"2:974/961:7212020:-160.00:VEL850101AB1:7601/7601:7600:0"_s}));
    EXPECT_EQ(Marks(7602), u"0 0 0 []"_s);
    const QString left = u"El contra recibo %1 de NZF900101AB1 ya tiene registrado un pago al proveedor; no se aplicó."_s;
    EXPECT_EQ(shown, QStringList{left.arg(7602)});

    Exec({u"UPDATE ZEP.CONTRAR1 SET CrZavodDescon = 0, CrCorepaga = ' ' WHERE Crprovrfc = 'NZF900101AB1'"_s,
          paid.arg(7601)});
    shown.clear();
    const QString folios = Folios();
    EXPECT_EQ(Discounted().status, ZavodStatus::Nothing);
    EXPECT_EQ(shown, (QStringList{left.arg(7601) + u'\n' + left.arg(7602),
                                  u"No Existen Contra Recibos Descontados con la Fecha :20/11/26"_s}));
    EXPECT_EQ(Folios(), folios) << "a voucher never written leaves no folio used";
}

// Another program writes a row either voucher needs and does not commit;
// the voucher meets it through the program's own "Registro ocupado" window
// and the clerk presses its "Cancelar": the window is not shown again and
// the run ends at once. The institution's voucher pays the due date's
// contra-recibos together: it gives up whole and names what stopped it. The
// summary of the discounted ones leaves the contra-recibo another program
// holds, with everything it would have written (its mark, its lines, its
// source voucher's mark), names it with the ones held for payment, and
// writes the others; with none left to write it writes nothing and says
// so. On the embedded engine the other program holds the whole database:
// the first contra-recibo is what waits, every one is held, nothing is
// written, and the clerk is told so (never that a folio was missing).
TEST_P(NafinZavod, OneCancelAtARowAnotherProgramWritesGivesTheVoucherUpOrLeavesIt)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const QString contraRecibo = u"UPDATE ZEP.CONTRAR1 SET CrCorepaga = CrCorepaga WHERE Crprovrfc = 'NZF900101AB1' "
                                 "AND CrNumCore IN (%1)"_s;
    const QString source = u"UPDATE ZOZIDIZER3.ZAVOD SET CGCONCEPTO = CGCONCEPTO WHERE CGAYO = 2026 AND CGFOLIO = %1"_s;
    const QString line7601 = u"1:974/961:7212020:-1000.00:VEL850101AB1:7601/7601:7600:0|"
                             "2:974/961:7212020:-160.00:VEL850101AB1:7601/7601:7600:0"_s;
    const QString line7602 = u"1:974/962:7212020:-500.00:VEL850101AB1:7602/7602:7600:0"_s;
    const struct Case {
        const char* what;
        bool institution;
        QString held;
        QString told;        // the run's message or what the summary showed, on the server
        QString lines;       // the summary's lines on the server, "" none written
        QString marked;      // the contra-recibos the summary marked on the server
    } cases[] = {
        {"the institution's voucher, a contra-recibo held", true, contraRecibo.arg(7602),
         u"Otro usuario está modificando el contra recibo 7602 de NZF900101AB1; no se generó el ZAVOD"_s, {}, {}},
        {"the institution's voucher, a source voucher held", true, source.arg(7601),
         u"Otro usuario está modificando el ZAVOD 7601 del contra recibo 7601 de NZF900101AB1; no se generó el ZAVOD"_s,
         {}, {}},
        {"the summary, a contra-recibo held", false, contraRecibo.arg(7602),
         u"Otro usuario está modificando el contra recibo 7602 de NZF900101AB1; no se aplicó."_s, line7601, u"7601"_s},
        {"the summary, a source voucher held", false, source.arg(7601),
         u"Otro usuario está modificando el contra recibo 7601 de NZF900101AB1; no se aplicó."_s,
         line7602, u"7602"_s},
        {"the summary, every contra-recibo held", false, contraRecibo.arg(u"7601, 7602"_s),
         u"Otro usuario está modificando los contra recibos 7601 de NZF900101AB1, 7602 de NZF900101AB1; no se "
         "aplicó.\nNo se generó el ZAVOD de los contra recibos descontados."_s,
         {}, {}},
    };
    const auto marks = [&](bool institution, const QString& marked, int folio) {
        QStringList of;
        for (int cr : {7601, 7602})
            of << (marked.contains(QString::number(cr)) ? (institution ? u"%1 1 0 [S]"_s : u"0 0 %1 [S]"_s).arg(folio)
                                                         : u"0 0 0 []"_s);
        return of;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({u"UPDATE ZEP.CONTRAR1 SET CrZavodFinan = 0, CrElabZavod = 0, CrZavodDescon = 0, CrCorepaga = ' ' "
              "WHERE Crprovrfc = 'NZF900101AB1'"_s,
              u"UPDATE ZOZIDIZER3.ZAVOD SET CgFolioInterm = 0, CgFolioDesc = 0 WHERE CGAYO = 2026 AND CGFOLIO IN "
              "(7601, 7602)"_s});
        Settings(u"DiscountedZavodType3Users=MAIZ1"_s);
        const QString folios = Folios();
        const int folio = NextFolio();
        shown.clear();
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(c.held), 0) << other->error().message.toStdString();
        ZavodRun run;
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            run = c.institution ? Institution() : Discounted();
            ASSERT_TRUE(window.GaveUpAtOnce()) << "the voucher met the row the other program holds once";
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        const QStringList none{u"0 0 0 []"_s, u"0 0 0 []"_s};
        if (!server) {
            EXPECT_EQ(run.status, ZavodStatus::Failed);
            EXPECT_EQ(run.message,
                      c.institution ? u"Otro usuario está modificando el contra recibo 7601 de NZF900101AB1; no se "
                                      "generó el ZAVOD"_s
                                    : u"Otro usuario está modificando los contra recibos 7601 de NZF900101AB1, 7602 de "
                                      "NZF900101AB1; no se aplicó.\nNo se generó el ZAVOD de los contra recibos "
                                      "descontados."_s);
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        } else if (c.lines.isEmpty()) {
            EXPECT_EQ(run.status, ZavodStatus::Failed);
            EXPECT_EQ(run.message, c.told);
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        } else {
            ASSERT_EQ(run.status, ZavodStatus::Generated) << run.message.toStdString();
            EXPECT_EQ(run.folio, folio);
            EXPECT_EQ(Lines(folio).join(u'|'), c.lines);
            EXPECT_EQ((QStringList{Marks(7601), Marks(7602)}), marks(false, c.marked, folio));
            EXPECT_EQ(shown, QStringList{c.told});
            for (int cr : {7601, 7602})
                EXPECT_EQ(Peek(u"SELECT COALESCE(CgFolioDesc, 0) FROM ZOZIDIZER3.ZAVOD WHERE CGAYO = 2026 AND CGFOLIO "
                               "= %1"_s.arg(cr)),
                          c.marked.contains(QString::number(cr)) ? QString::number(folio) : u"0"_s)
                    << cr;
            continue;
        }
        // nothing of the run stays
        EXPECT_EQ(Folios(), folios);
        EXPECT_EQ(Header(folio, u"COUNT(*)"_s), u"0"_s);
        EXPECT_EQ(Lines(folio), QStringList());
        EXPECT_EQ((QStringList{Marks(7601), Marks(7602)}), none);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD WHERE CGAYO = 2026 AND CGFOLIO IN (7601, 7602) AND "
                       "(CgFolioInterm <> 0 OR CgFolioDesc <> 0)"_s),
                  u"0"_s);
    }
}

// Two programs making the same Nafin voucher at the same moment, both held
// by a third at a contra-recibo's own row (on the embedded engine, by its
// write: the whole database) and let go together: one makes it, the other
// finds nothing left to pay, and no contra-recibo is paid twice; so at each
// isolation a site may give the database's sessions.
TEST_P(NafinZavod, TwoProgramsMakingOneVoucherMakeItOnce)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const struct {
        const char* name;
        const char* worker;
        QString paid;   // the contra-recibos the voucher pays
    } vouchers[] = {
        {"the institution's voucher", "institution", u"CrZavodFinan <> 0"_s},
        {"the discounted summary", "discounted", u"CrZavodDescon <> 0"_s},
    };
    // the tables either voucher writes, put back as they stand after each pair of runs
    const QStringList tables{u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s, u"ZEP.CONTRAR1"_s, u"ZEP.MAIZ1"_s};
    QStringList keep, back, drop;
    for (const QString& t : tables) {
        keep << u"DROP TABLE IF EXISTS %1_ZZKEEP"_s.arg(t) << u"CREATE TABLE %1_ZZKEEP AS SELECT * FROM %1"_s.arg(t);
        back << u"DELETE FROM %1"_s.arg(t);
        drop << u"DROP TABLE %1_ZZKEEP"_s.arg(t);
    }
    for (auto t = tables.crbegin(); t != tables.crend(); ++t)
        back << u"INSERT INTO %1 SELECT * FROM %1_ZZKEEP"_s.arg(*t);
    Exec(keep);
    for (const QString& level : zeptest::SiteIsolation::Levels(GetParam()))
        for (const auto& v : vouchers) {
            SCOPED_TRACE(level.toStdString());
            SCOPED_TRACE(v.name);
            Exec(back);
            const QString marks = u"SELECT COUNT(*) FROM ZEP.CONTRAR1 WHERE Crprovrfc = 'NZF900101AB1' AND "_s + v.paid;
            const QString before = Peek(marks);
            const QString vouchersBefore = Peek(u"SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"_s);
            const zeptest::SiteIsolation site(GetParam(), settings.connInfo, level);
            zeptest::Programs programs(u"nafin_voucher_worker"_s,
                                       QStringList{server ? u"pg"_s : u"sqlite"_s,
                                                   server ? settings.connInfo : settings.sqlitePath,
                                                   QString::fromLatin1(v.worker)});
            ASSERT_TRUE(programs.Ready()) << programs.Problem().toStdString();
            std::unique_ptr<qv::data::DriverConnection> held = OtherProgram();
            ASSERT_TRUE(held);
            ASSERT_EQ(held->exec(u"UPDATE ZEP.CONTRAR1 SET CrBanco = CrBanco WHERE Crprovrfc = 'NZF900101AB1' AND "
                                 "CrNumCore = 7601"_s),
                      0)
                << held->error().message.toStdString();
            programs.Go();
            ASSERT_TRUE(programs.AllWaiting()) << programs.Problem().toStdString();
            ASSERT_EQ(held->commit(), 0);
            ASSERT_TRUE(programs.Finish()) << programs.Problem().toStdString();
            QStringList outcomes;
            for (int k = 0; k < programs.Count(); ++k) {
                ASSERT_EQ(programs.Operations(k).size(), size_t(1)) << programs.Problem().toStdString();
                outcomes << programs.Operations(k)[0].gave.value(0);
            }
            outcomes.sort();
            EXPECT_EQ(outcomes, (QStringList{u"made"_s, u"nothing"_s})) << programs.Problem().toStdString();
            EXPECT_GT(Peek(marks).toInt(), before.toInt());
            EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"_s).toInt(), vouchersBefore.toInt() + 1);
        }
    Exec(drop);
}

// Either Nafin voucher whose header, lines or contra-recibo marks the
// database refuses for the work itself, or whose commit it refuses, fails
// with its message, the program going on: nothing of it is written, and the
// next run, the cause gone, makes it.
TEST_P(NafinZavod, AVoucherTheDatabaseRefusesFailsWithItsMessageAndLeavesNothing)
{
    using zeptest::Refusal;
    // the tables either voucher writes, kept as they stand to be put back after each voucher made
    const QStringList tables{u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s, u"ZEP.CONTRAR1"_s, u"ZEP.MAIZ1"_s};
    QStringList keep, back;
    for (const QString& t : tables)
        keep << u"DROP TABLE IF EXISTS %1_ZZKEEP"_s.arg(t) << u"CREATE TABLE %1_ZZKEEP AS SELECT * FROM %1"_s.arg(t);
    for (const QString& t : tables)
        back << u"DELETE FROM %1"_s.arg(t);
    for (auto t = tables.crbegin(); t != tables.crend(); ++t)
        back << u"INSERT INTO %1 SELECT * FROM %1_ZZKEEP"_s.arg(*t);
    Exec(keep);
    const auto written = [&] {
        QString state;
        for (const QString& t : tables)
            state += Peek(u"SELECT COUNT(*) FROM (SELECT * FROM %1 EXCEPT SELECT * FROM %1_ZZKEEP) x"_s.arg(t)) + u'/';
        return state;
    };
    const QString nothing = written();
    ASSERT_EQ(nothing, u"0/0/0/0/"_s);
    for (const bool institution : {true, false}) {
        SCOPED_TRACE(institution ? "the institution's voucher" : "the discounted summary");
        ZavodRun run;
        Refusal::EachCause(
            GetParam(), [this](const QStringList& sql) { Exec(sql); },
            {{"the header", u"ZOZIDIZER3.ZAVOD"_s, u"INSERT"_s, {}, Refusal::At::Statement},
             {"a line", u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"INSERT"_s, {}, Refusal::At::Statement},
             {"a contra-recibo's mark", u"ZEP.CONTRAR1"_s, u"UPDATE"_s, {}, Refusal::At::Statement},
             {"the commit", u"ZOZIDIZER3.ZAVOD"_s, u"INSERT"_s, {}, Refusal::At::Commit}},
            [&] {
                shown.clear();
                run = institution ? Institution() : Discounted();
            },
            [&](const Refusal::Step&, Refusal::Cause) {
                EXPECT_TRUE(qvcsgral_MOD::LibraryReady) << "the refusal ended the program";
                EXPECT_EQ(run.status, ZavodStatus::Failed);
                EXPECT_TRUE(run.message.contains(u"ZAVOD"_s) || run.message.startsWith(u"Ya existe el registro"_s))
                    << run.message.toStdString();
                EXPECT_EQ(written(), nothing) << "written in part";
                EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
            },
            [&] {
                EXPECT_EQ(run.status, ZavodStatus::Generated) << run.message.toStdString();
                EXPECT_NE(written(), nothing);
                Exec(back);
            });
    }
    QStringList drop;
    for (const QString& t : tables)
        drop << u"DROP TABLE %1_ZZKEEP"_s.arg(t);
    Exec(drop);
}

INSTANTIATE_TEST_SUITE_P(Engines, NafinZavod, zeptest::BothEngines(), zeptest::EngineName);

// The print page of a voucher opens only in production and QA, each on its host.
TEST(NafinZavodPage, OnlyProductionAndQaHaveAPage)
{
    qv::net::SOAPParm_mod::SetHost(u"zavod_print"_s, u"print.example:8080"_s);
    qv::net::SOAPParm_mod::SetHost(u"zavod_print_qa"_s, u"qa.example"_s);
    const struct {
        const char* environment;
        const char* page;
    } cases[] = {
        {"Produccion", "http://print.example:8080/zepV3/servlet/oimprimecegapnacional_provinter?1,1,2016,57,12"},
        {"Produccion  ", "http://print.example:8080/zepV3/servlet/oimprimecegapnacional_provinter?1,1,2016,57,12"},
        {"Ambiente QA", "http://qa.example/zepV3/servlet/oimprimecegapnacional_provinter?1,1,2016,57,12"},
        {"Desarrollo", ""},
        {"", ""},
        {"produccion", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(single_window::nafin::VoucherPage(QString::fromLatin1(c.environment),
                                                    u"oimprimecegapnacional_provinter"_s, 2016, 57),
                  QString::fromLatin1(c.page))
            << c.environment;
    qv::net::SOAPParm_mod::SetHost(u"zavod_print"_s, QString());
    qv::net::SOAPParm_mod::SetHost(u"zavod_print_qa"_s, QString());
}

// Another program generating the same voucher at the same moment: it holds
// the folio series and has taken contra-recibo 7601. This run waits for the
// series, takes the next folio and leaves 7601 in the other voucher.
class NafinZavodAtOnce : public NafinZavod {};

TEST_P(NafinZavodAtOnce, TwoVoucherRunsTakeDistinctFoliosAndShareNoContraRecibo)
{
    struct Case {
        bool institution;
        const char* mark;     // what the other run wrote on 7601
        const char* marked;   // Marks() of a contra-recibo in a voucher of that folio
        const char* line;     // this run's only line
    };
    const Case cases[] = {
        {true, "CrZavodFinan = %1, CrElabZavod = 1", "%1 1 0 [S]",
         "1:961/961:39909020:500.00:NZF900101AB1:0/7602:N/A:4"},
        {false, "CrZavodDescon = %1", "0 0 %1 [S]", "1:974/962:7212020:-500.00:VEL850101AB1:7602/7602:7600:0"},
    };
    for (const Case& c : cases) {
        Exec({u"UPDATE ZEP.CONTRAR1 SET CrZavodFinan = 0, CrElabZavod = 0, CrZavodDescon = 0, CrCorepaga = ' ' "
              "WHERE Crprovrfc = 'NZF900101AB1'"_s});
        const int first = NextFolio();
        auto other = HoldSeries(u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL/1/1/%1"_s.arg(year));
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(u"INSERT INTO ZOZIDIZER3.FOLIOSCEGAPNACIONAL (SucCve, UniCve, CnAyo, CnFolio) VALUES "
                              "(1, 1, %1, %2)"_s.arg(year)
                                  .arg(first)),
                  0);
        ASSERT_EQ(other->exec(u"UPDATE ZEP.CONTRAR1 SET %1, CrCorepaga = 'S' WHERE Crprovrfc = 'NZF900101AB1' AND "
                              "CrNumCore = 7601"_s.arg(QString::fromLatin1(c.mark).arg(first))),
                  0);
        ZavodRun run;
        const int waited =
            zeptest::WaitsWhileOtherCommits(other, [&] { run = c.institution ? Institution() : Discounted(); });
        EXPECT_GE(waited, 1) << c.institution;
        ASSERT_EQ(run.status, ZavodStatus::Generated) << run.message.toStdString();
        EXPECT_EQ(run.folio, first + 1);
        EXPECT_EQ(Lines(run.folio), QStringList{QString::fromLatin1(c.line)});
        EXPECT_EQ(Marks(7601), QString::fromLatin1(c.marked).arg(first));
        EXPECT_EQ(Marks(7602), QString::fromLatin1(c.marked).arg(run.folio));
    }
}

INSTANTIATE_TEST_SUITE_P(Server, NafinZavodAtOnce, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace
