// The pass of national and basic-basket ZAVOD vouchers to maize contracts and
// its undo, and the recording of a contract sheet, on the demo ZAVODs.
#include "tests/support/CoreApplication.h"
#include "tests/support/Programs.h"
#include "tests/support/SiteIsolation.h"
#include "tests/support/TestDb.h"

#include "single_window/maize_zavod/MaizeZavod.h"
#include "single_window/maize_zavod/PAGREGAREGCANASTA_MOD.h"
#include "single_window/maize_zavod/PAGREGAREGMAIZ_MOD.h"
#include "single_window/maize_zavod/PELIMINACANASTA_MOD.h"
#include "single_window/maize_zavod/PELIMINAREGMAIZ_MOD.h"
#include "single_window/maize_zavod/PGUARDACONTRATO_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace single_window::maize_zavod;

namespace {

qv::Currency C(const char* text) { return qv::Currency::fromText(QString::fromLatin1(text)); }
const qv::Date kReception = qv::Date::fromYmd(2026, 7, 20);

class MaizeZavod : public zeptest::DbTest {
protected:
    MaizeZavod()
        : DbTest({.demo = true,
                  .resetTables = {u"ZEP.MAIZ1"_s, u"ZEP.MAIZ"_s, u"ZEP.CONTRATOS1"_s, u"ZEP.CONTRATOS"_s,
                                  u"ZEP.MACATCONCEPTO"_s, u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s}}) {}
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UseProgram(u"UPELDORIX"_s);
    }
    QString Count(const QString& table, const QString& where)
    {
        return Peek(u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(table, where));
    }
    QString Lines(const QString& where) { return Count(u"ZEP.MAIZ1"_s, where); }
    qv::ScopedMessageHandler messages{[this](const qv::MessageRequest& r) {
        shown << r.text;
        return qv::MsgAnswer::Ok;
    }};
    QStringList shown;
};

TEST_P(MaizeZavod, PassPlacesEveryMovementByItsConceptClass)
{
    const NationalTotals t = NationalZavodTotals(2026, 7001);
    // the movement of branch 25 is not listed, so not in the totals
    EXPECT_EQ(t.total, C("12500"));
    EXPECT_EQ(t.subtotal, C("10000"));
    EXPECT_EQ(t.vat, C("1600"));
    EXPECT_EQ(t.ieps, C("800"));
    EXPECT_EQ(t.retention, C("100"));
    qv::Currency amount;
    EXPECT_TRUE(ContractAmount(u" cm-2026-003 "_s, amount));
    EXPECT_EQ(amount, C("58000"));
    EXPECT_FALSE(ZavodPassed(u"CM-2026-003"_s, 7001));

    EXPECT_EQ(PAGREGAREGMAIZ_MOD::Execute(1, 1, 2026, 7001, kReception, u"CM-2026-003 "_s), 5);
    EXPECT_EQ(Count(u"ZEP.MAIZ"_s, u"maidcontrato = 'CM-2026-003' AND SucCve = 1 AND UopCve = 1 AND AlmCve = 0 "
                                    "AND MaProvNum = 101 AND Matipodocu = 1 AND madocumento = 'FM-0001' "
                                    "AND maizprovrfc = 'HEMM600101AA5'"_s),
              u"1"_s);
    const QString common = u"maidcontrato = 'CM-2026-003' AND madocumento = 'FM-0001' AND MaProvNum = 101 AND "
                           "maestatu = 'C' AND macegap = 7001 AND mafolsolpag = 7001 AND macorenume = 9001 AND "
                           "maferecepcion = '2026-07-20 00:00:00' AND mafedocumento = '2026-07-10 00:00:00' AND maseleccion = 0 AND "
                           "mafevencimiento = '2026-08-09 00:00:00' AND AlmCve = 0 AND "_s;
    // line, branch, concept type and the amounts of its class
    for (const char* line :
         {"maconsecutivo = 1 AND SucCve = 1 AND matidocumento = 1 AND mavolumen = 1 AND mactounitario = 10000 "
          "AND maivatasa = 0 AND maiva = 0 AND MaFolioFiscal = '6F1C2A10-0000-4000-8000-000000007001' "
          "AND MaCeCopreDet = 501",
          "maconsecutivo = 2 AND SucCve = 1 AND matidocumento = 10 AND mavolumen = 0 AND mactounitario = 0 "
          "AND maivatasa = 0.16 AND maiva = 1600",
          "maconsecutivo = 3 AND SucCve = 1 AND matidocumento = 11 AND MaIeps = 0.08 AND MaIepsImporte = 800 "
          "AND maiva = 0",
          "maconsecutivo = 4 AND SucCve = 1 AND matidocumento = 12 AND maretension = 0.04 "
          "AND maimpretension = -100",
          // branch 25, beyond the panel's list, is passed; its VAT goes with it
          "maconsecutivo = 1 AND SucCve = 25 AND matidocumento = 1 AND mavolumen = 1 AND mactounitario = 2000 "
          "AND maivatasa = 0.16 AND maiva = 320"})
        EXPECT_EQ(Lines(common + QString::fromLatin1(line)), u"1"_s) << line;
    EXPECT_TRUE(ZavodPassed(u"cm-2026-003"_s, 7001));
    EXPECT_EQ(ContractConsumed(u"CM-2026-003"_s), C("14820"));
}

TEST_P(MaizeZavod, UndoDeletesOnlyThisZavodsLinesAndPassesAgain)
{
    ASSERT_EQ(PAGREGAREGMAIZ_MOD::Execute(1, 1, 2026, 7001, kReception, u"CM-2026-003"_s), 5);
    // passed again (another user's pass meanwhile): nothing more is written
    EXPECT_EQ(PAGREGAREGMAIZ_MOD::Execute(1, 1, 2026, 7001, kReception, u" cm-2026-003"_s), AlreadyPassed);
    EXPECT_EQ(Lines(u"macegap = 7001"_s), u"5"_s);
    // a line of the same document that the capture wrote
    Exec({u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
          "maconsecutivo, matidocumento, maestatu, mavolumen, mactounitario, macegap) VALUES ('CM-2026-003', 1, 1, "
          "0, 101, 1, 'FM-0001', 9, 1, 'C', 10, 5, 0)"_s});
    EXPECT_EQ(PELIMINAREGMAIZ_MOD::Execute(1, 1, 2026, 7001, kReception, u" cm-2026-003"_s), 5);
    EXPECT_EQ(Lines(u"macegap = 7001"_s), u"0"_s);
    EXPECT_EQ(Lines(u"maidcontrato = 'CM-2026-003'"_s), u"1"_s);
    EXPECT_EQ(Count(u"ZEP.MAIZ"_s, u"maidcontrato = 'CM-2026-003'"_s), u"1"_s) << "its document keeps its line";
    EXPECT_EQ(PELIMINAREGMAIZ_MOD::Execute(1, 1, 2026, 7001, kReception, u"CM-2026-003"_s), 0);

    // passed again, the document's lines go on after its highest
    EXPECT_EQ(PAGREGAREGMAIZ_MOD::Execute(1, 1, 2026, 7001, kReception, u"CM-2026-003"_s), 5);
    EXPECT_EQ(Peek(u"SELECT MIN(maconsecutivo) FROM ZEP.MAIZ1 WHERE macegap = 7001 AND SucCve = 1"_s), u"10"_s);
    Exec({u"DELETE FROM ZEP.MAIZ1 WHERE macegap = 0 AND maidcontrato = 'CM-2026-003'"_s});
    EXPECT_EQ(PELIMINAREGMAIZ_MOD::Execute(1, 1, 2026, 7001, kReception, u"CM-2026-003"_s), 5);
    EXPECT_EQ(Count(u"ZEP.MAIZ"_s, u"maidcontrato = 'CM-2026-003'"_s), u"0"_s) << "a document left empty goes";

    // nothing to pass or undo: a ZAVOD elaborated in another year, an unknown one
    EXPECT_EQ(PAGREGAREGMAIZ_MOD::Execute(1, 1, 2025, 7001, kReception, u"CM-2026-003"_s), 0);
    EXPECT_EQ(PAGREGAREGMAIZ_MOD::Execute(1, 1, 2026, 7999, kReception, u"CM-2026-003"_s), 0);
    EXPECT_EQ(PELIMINAREGMAIZ_MOD::Execute(1, 1, 2026, 7999, kReception, u"CM-2026-003"_s), 0);
    EXPECT_EQ(Lines(u"maidcontrato = 'CM-2026-003'"_s), u"0"_s);
}

TEST_P(MaizeZavod, LinesCarryTheInvoiceNumberOfTheirFiscalFolio)
{
    // the voucher's own folio differs from the invoice its fiscal folio came under
    const QString uuid = u"MaFolioFiscal = '6F1C2A10-0000-4000-8000-000000007001'"_s;
    Exec({u"UPDATE ZOZIDIZER3.CEGAPMOVTOS SET CGMFACTFOLIO = 'ZV-0001' WHERE CGFOLIO = 7001 "
          "AND CGMFACTFOLIOCFDI = '6F1C2A10-0000-4000-8000-000000007001'"_s});
    ASSERT_EQ(PAGREGAREGMAIZ_MOD::Execute(1, 1, 2026, 7001, kReception, u"CM-2026-003"_s), 5);
    EXPECT_NE(Lines(uuid + u" AND madocumento = 'FM-0001'"_s), u"0"_s);
    EXPECT_EQ(Lines(u"madocumento = 'ZV-0001'"_s), u"0"_s);
    // the undo finds the lines under the same number
    EXPECT_EQ(PELIMINAREGMAIZ_MOD::Execute(1, 1, 2026, 7001, kReception, u"CM-2026-003"_s), 5);
    EXPECT_EQ(Lines(u"macegap = 7001"_s), u"0"_s);
}

TEST_P(MaizeZavod, APassRefusedHalfwayLeavesNothing)
{
    // Another program holds what the pass needs: on the server the numbers of
    // the branch-25 document (the last movement), here the whole database.
    std::unique_ptr<qv::data::DriverConnection> holder;
    if (GetParam() == zeptest::Engine::Postgres) {
        holder = HoldSeries(u"ZEP.MAIZ1/CM-2026-003/25/1/101/FM-0001"_s);
    } else {
        holder = OtherProgram();
        ASSERT_EQ(holder->exec(u"BEGIN IMMEDIATE"_s), 0);
    }
    ASSERT_TRUE(holder);
    const auto previous = qv::data::SetLockWaitHook([](int, const QString&) { return false; });
    EXPECT_EQ(PAGREGAREGMAIZ_MOD::Execute(1, 1, 2026, 7001, kReception, u"CM-2026-003"_s), -1);
    qv::data::SetLockWaitHook(previous);
    holder->rollback();
    EXPECT_EQ(Lines(u"maidcontrato = 'CM-2026-003'"_s), u"0"_s);
    EXPECT_EQ(Count(u"ZEP.MAIZ"_s, u"maidcontrato = 'CM-2026-003'"_s), u"0"_s);
}

// Two programs passing one ZAVOD to one contract at the same moment, both
// held by a third at the pass's own lock (on the embedded engine, by its
// write: the whole database) and let go together: one passes it, the other
// is told it is passed, and its lines are written once; so at each
// isolation a site may give the database's sessions.
TEST_P(MaizeZavod, TwoProgramsPassingOneZavodPassItOnce)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    for (const QString& level : zeptest::SiteIsolation::Levels(GetParam())) {
        SCOPED_TRACE(level.toStdString());
        Exec({u"DELETE FROM ZEP.MAIZ1 WHERE maidcontrato = 'CM-2026-003'"_s,
              u"DELETE FROM ZEP.MAIZ WHERE maidcontrato = 'CM-2026-003'"_s});
        const zeptest::SiteIsolation site(GetParam(), settings.connInfo, level);
        zeptest::EnsureCoreApplication();   // the programs are found beside this one
        zeptest::Programs programs(u"maize_pass_worker"_s,
                                   QStringList{server ? u"pg"_s : u"sqlite"_s,
                                               server ? settings.connInfo : settings.sqlitePath});
        ASSERT_TRUE(programs.Ready()) << programs.Problem().toStdString();
        std::unique_ptr<qv::data::DriverConnection> held =
            server ? HoldSeries(u"ZEP.MAIZ1/ZAVOD/CM-2026-003/7001"_s) : OtherProgram();
        ASSERT_TRUE(held);
        if (!server)
            ASSERT_EQ(held->exec(u"BEGIN IMMEDIATE"_s), 0) << held->error().message.toStdString();
        programs.Go();
        ASSERT_TRUE(programs.AllWaiting()) << programs.Problem().toStdString();
        ASSERT_EQ(held->commit(), 0);
        ASSERT_TRUE(programs.Finish()) << programs.Problem().toStdString();
        QStringList outcomes;
        for (int k = 0; k < programs.Count(); ++k) {
            ASSERT_EQ(programs.Operations(k).size(), size_t(1)) << programs.Problem().toStdString();
            outcomes << programs.Operations(k)[0].gave.join(u' ');
        }
        outcomes.sort();
        EXPECT_EQ(outcomes, (QStringList{u"made 5"_s, u"there"_s})) << programs.Problem().toStdString();
        EXPECT_EQ(Lines(u"macegap = 7001 AND maidcontrato = 'CM-2026-003'"_s), u"5"_s);
    }
}

TEST_P(MaizeZavod, BasketPassAndUndoOfBothDocumentTypes)
{
    // a basic-basket ZAVOD of type 12 beside the demo's of type 4
    Exec({u"INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGFCHELAB, CGFOLIODEF) "
          "VALUES (1, 1, 2026, 7150, 12, '2026-09-01 00:00:00', 7202)"_s,
          u"INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGMCONSEC, CGMSUCCVE, "
          "CGMUNICVE, CGMPARTCVE, CGMIMPORTE, CGMIMPORTEIVA, CGMFACTFOLIO, CgmFolioCECOPRE) VALUES (1, 1, 2026, "
          "7150, 12, 1, 1, 1, 22100001, 700, 0, '  CB-0901-A-FOLIO-LARGO1 ', 0)"_s});
    const qv::Date paid = qv::Date::fromYmd(2026, 8, 5);
    const QString basket = BasketContract();
    EXPECT_EQ(PAGREGAREGCANASTA_MOD::Execute(1, 1, 2026, 7101, 7101, kReception, basket, 3493, 0, paid), 2);
    EXPECT_EQ(PAGREGAREGCANASTA_MOD::Execute(1, 1, 2026, 7101, 7101, kReception, basket, 3493, 0, paid),
              AlreadyPassed);
    EXPECT_EQ(Lines(u"maidcontrato = 'CANASTA BAS1' AND macegap = 7101 AND maestatu = 'P' AND matidocumento = 15 "
                    "AND mafecpag = '2026-08-05 00:00:00' AND MaProvNum = 3493 AND madocumento = 'CB-0801' AND SucCve = 1"_s),
              u"2"_s);
    EXPECT_EQ(Lines(u"macegap = 7101 AND maconsecutivo = 2 AND mactounitario = 3000 AND maivatasa = 0.16 "
                    "AND maiva = 480"_s),
              u"1"_s);
    EXPECT_EQ(Count(u"ZEP.MACATCONCEPTO"_s, u"MaCatConcAyo = 2026 AND MaCatConcPart = 22300001 AND MaCatConcTipo = 15 "
                                            "AND MaCatConcDesc = 'CANASTA BASICA'"_s),
              u"1"_s);
    EXPECT_EQ(ContractConsumed(basket), C("8480"));
    // type 12: the item keeps its own concept; the folio is cut to 20 after trimming
    EXPECT_EQ(PAGREGAREGCANASTA_MOD::Execute(1, 1, 2026, 7202, 7150, kReception, basket, 3493, 0, paid), 1);
    EXPECT_EQ(Lines(u"macegap = 7202 AND madocumento = 'CB-0901-A-FOLIO-LARG'"_s), u"1"_s);
    EXPECT_EQ(Count(u"ZEP.MACATCONCEPTO"_s, u"MaCatConcPart = 22100001 AND MaCatConcTipo = 1"_s), u"1"_s);

    EXPECT_EQ(PELIMINACANASTA_MOD::Execute(1, 1, 2026, 7202, {}, u"OTRO"_s, 3493), 1);
    EXPECT_EQ(PELIMINACANASTA_MOD::Execute(1, 1, 2026, 7101, {}, basket, 3493), 2);
    EXPECT_EQ(PELIMINACANASTA_MOD::Execute(1, 1, 2026, 7101, {}, basket, 3493), 0);
    EXPECT_EQ(Lines(u"maidcontrato = 'CANASTA BAS1'"_s), u"0"_s);
    EXPECT_EQ(Count(u"ZEP.MAIZ"_s, u"maidcontrato = 'CANASTA BAS1'"_s), u"2"_s) << "the documents stay";
    EXPECT_EQ(PAGREGAREGCANASTA_MOD::Execute(1, 1, 2026, 7101, 7101, kReception, basket, 3493, 0, paid), 2);

    EXPECT_EQ(shown, QStringList());
    EXPECT_EQ(PAGREGAREGCANASTA_MOD::Execute(1, 2, 2026, 7101, 7101, kReception, basket, 3493, 0, paid), 0);
    EXPECT_EQ(shown, QStringList{u"No Existen Zavod"_s});
}

TEST_P(MaizeZavod, ContractSheetSavedByItsKeyOnly)
{
    const auto save = [](const char* contract, const char* key, short kind, const char* volume) {
        return PGUARDACONTRATO_MOD::Execute(QString::fromLatin1(contract), QString::fromLatin1(key), kind,
                                            qv::Date::fromYmd(2026, 9, 1), qv::Date::fromYmd(2026, 9, 1),
                                            qv::Date::fromYmd(2026, 12, 31), C(volume), C("5.20"), C("0.16"),
                                            u"AMPLIACION"_s);
    };
    const auto sheet = [this](const char* key, const char* what) {
        return Count(u"ZEP.CONTRATOS1"_s,
                     u"maidcontrato = 'CM-2026-001' AND macvehojas = '%1' AND %2"_s.arg(QLatin1String(key),
                                                                                       QLatin1String(what)));
    };
    // the agreement shown is updated; the contract sheet and the bond stay
    EXPECT_EQ(save(" cm-2026-001 ", "CV-01", 2, "300"), 0);
    EXPECT_EQ(sheet("CV-01", "mavolcontrato = 300 AND matasaiva = 0.16 AND maobservaciones = 'AMPLIACION'"), u"1"_s);
    EXPECT_EQ(sheet("C-01", "mavolcontrato = 1500 AND matasaiva = 0"), u"1"_s);
    EXPECT_EQ(sheet("F-01", "mahojas = 3 AND mactocontrato = 7800"), u"1"_s);
    // a bond's key is refused, a new key gives a new sheet
    EXPECT_EQ(save("CM-2026-001", "F-01", 1, "999"), 1);
    EXPECT_EQ(sheet("F-01", "mahojas = 3 AND mavolcontrato = 1"), u"1"_s);
    EXPECT_EQ(save("CM-2026-001", "CV-02", 2, "50"), 0);
    EXPECT_EQ(Count(u"ZEP.CONTRATOS1"_s, u"maidcontrato = 'CM-2026-001'"_s), u"4"_s);
    EXPECT_EQ(Count(u"ZEP.CONTRATOS"_s, u"maidcontrato LIKE 'CM-2026-001%'"_s), u"1"_s);
    // a new contract: its master and a sheet without IEPS
    EXPECT_EQ(save("cm-nuevo-1", "C-1", 1, "1000"), 0);
    EXPECT_EQ(Count(u"ZEP.CONTRATOS1"_s, u"maidcontrato = 'CM-NUEVO-1' AND mavigente = 1 AND MaTasaIeps = 0"_s), u"1"_s);
    qv::Currency amount;
    EXPECT_TRUE(ContractAmount(u"CM-NUEVO-1"_s, amount));
    EXPECT_EQ(amount, C("6032"));
    // nothing without a contract, a key or a kind
    EXPECT_EQ(save("  ", "C-1", 1, "1"), 2);
    EXPECT_EQ(save("CM-NUEVO-2", "C-1", 0, "1"), 2);
    EXPECT_EQ(Count(u"ZEP.CONTRATOS"_s, u"maidcontrato = 'CM-NUEVO-2'"_s), u"0"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, MaizeZavod, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
