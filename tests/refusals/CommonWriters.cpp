// The writers of common/ that begin a unit of work, each a case of the class
// test of refused writers (RefusedWriters.h: how a case is written).
#include "tests/refusals/RefusedWriters.h"
#include "tests/refusals/WriterScreens.h"

#include "common/catalogs/TPERSONAS.h"
#include "common/catalogs/TVTABCO.h"
#include "single_window/nafin/PVUDESCONTADOS1_MOD.h"
#include "runtime/report/ReportViewer.h"
#include "support/BuildPaths.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using zeptest::Refusal;
using zeptest::refusals::NewCatalogRow;
using zeptest::refusals::RefusedWriterTest;
using zeptest::refusals::RowScreen;

// "Firmas" of branch 1, unit 1: a new signatory typed and saved.
ZEP_REFUSED_WRITER(SignatoriesScreen)
{
    return NewCatalogRow<payables::TPERSONAS>(
        "the signatories' new person", u"screen: TPERSONAS"_s, u"ZEP.PERSONAS"_s, payables::RegisterSignatoriesScreen,
        u"edtQVA717"_s, u"42"_s, u"edtQVA714"_s, u"DIANA ISABEL TORRES LEAL"_s, u"DIANA ISABEL TORRES LEAL"_s,
        u"SucCve = 1 AND UopCve = 1 AND numero = 42"_s, [](payables::TPERSONAS& screen) {
            short branch = 1, unit = 1;
            screen.QVObjDsp(branch, unit);
        });
}

// "Bancos" of branch 1, unit 1: a bank whose accounts are all of this unit,
// shown last and deleted from the menu bar, the question answered Yes: its
// accounts and the bank, one unit.
ZEP_REFUSED_WRITER(BankCatalogDelete)
{
    auto s = std::make_shared<RowScreen<revenue::TVTABCO>>();
    s->show = [](revenue::TVTABCO& screen) {
        short branch = 1, unit = 1;
        screen.QVObjDsp(branch, unit);
    };
    s->fill = [](revenue::TVTABCO& screen, RefusedWriterTest& t) {
        QTest::mouseClick(screen.Button(u"Btn_last"_s), Qt::LeftButton);
        t.Pump();
    };
    s->menuCommand = 6;   // "Elimina"
    const QStringList bank = {
        u"INSERT INTO ZEP.BCBANCO (bnumban, bnomban) VALUES (9990, 'BANCO PRUEBA')"_s,
        u"INSERT INTO ZEP.BKCUENTABANCARIA (bnumban, SucCve, UopCve, bnumcta, ctaliga) VALUES (9990, 1, 1, 1, 1)"_s};
    return {
        .name = "the bank catalog's delete",
        .covers = {u"screen: TVTABCO"_s},
        .resetTables = {u"ZEP.BKCUENTABANCARIA"_s, u"ZEP.BCBANCO"_s},
        .prepare = [bank](RefusedWriterTest& t) { t.Exec(bank); },
        // a row still referred to is the delete checks' own case, told in their words
        .steps = {{.what = "its accounts", .table = u"ZEP.BKCUENTABANCARIA"_s, .event = u"DELETE"_s,
                   .duplicate = u"Ya existe el registro"_s, .except = {Refusal::Cause::Key}},
                  {.what = "the bank's row", .table = u"ZEP.BCBANCO"_s, .event = u"DELETE"_s,
                   .duplicate = u"Ya existe el registro"_s, .except = {Refusal::Cause::Key}},
                  {.what = "the commit", .table = u"ZEP.BCBANCO"_s, .event = u"DELETE"_s, .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { s->Kept(u"edtQVA585"_s, u"9990"_s); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.BCBANCO WHERE bnumban = 9990) || '/' || (SELECT COUNT(*) FROM "
                   "ZEP.BKCUENTABANCARIA WHERE bnumban = 9990)"_s,
        .done = u"0/0"_s,
        .back = bank,
    };
}

// The answer of the factoring platform with the contra-recibos it
// discounted, once "Documentos Negociables - NAFIN" took its file (the single
// window's NAFIN files): every row's contra-recibo marked paid by the
// platform, one unit for the whole file; the run's listing shown.
ZEP_REFUSED_WRITER(DiscountedAnswer)
{
    const QString exported = u"SucCve = 9 AND CrNumCore IN (9101, 9102, 9103)"_s;
    QStringList rows = {u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s,
                        u"DELETE FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = 'TRA010203MN4'"_s,
                        u"DELETE FROM ZEP.BANFA WHERE numbco = 61"_s,
                        u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, "
                        "CPprovrazonsocial) VALUES (2, 'TRA010203MN4', 1, 4, 'PROVEEDOR 4')"_s,
                        u"INSERT INTO ZEP.BANFA (numbco, nombco) VALUES (61, 'BANCO PRUEBA FACTORAJE')"_s};
    for (const auto& [number, amount] : {std::pair{9101, "1500.50"}, std::pair{9102, "200"}, std::pair{9103, "75.25"}})
        rows << u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, Crvencimiento, "
                "CrImpNetoFact, CrStatus, CrNoZAVOD, CrTipoCompra, Crcapitulo, CrFchRecepcionNafin, CrTipoCR, "
                "CrNo_empresa, Crpublicado, CrVenNafin, CrFolio, CrPublicas, CrCorepaga, CrBanco, CridNafin, "
                "Crdescontado, CrFecheQ, CrFactoraje, CrPagBco) VALUES (9, 4, 'TRA010203MN4', %1, '2026-12-01 "
                "00:00:00', '2026-12-31 00:00:00', %2, 'C', 5001, 'S', 3000, '2026-12-03 00:00:00', 0, 1, "
                "'2026-12-05 00:00:00', '2027-01-15 00:00:00', 45, 2, ' ', 0, 0, '0001-01-01 00:00:00', "
                "'0001-01-01 00:00:00', '0001-01-01 00:00:00', '0001-01-01 00:00:00')"_s.arg(number)
                    .arg(QString::fromLatin1(amount));
    return {
        .name = "the factoring platform's answer of discounted contra-recibos",
        .covers = {u"common/factoring/AnswerImport.cpp: qv::factoring::AnswerImport::Execute"_s,
                   u"common/factoring/DiscountedAnswer.cpp: qv::factoring::ApplyDiscountedToContraRecibos"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = {u"ZEP.CONTRAR1"_s, u"ZEP.CPPROVEEDORES"_s, u"ZEP.BANFA"_s},
        .prepare = [rows](RefusedWriterTest& t) { t.Exec(rows); },
        .steps = {{.what = "a contra-recibo's payment", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CrNumCore = 9102 AND NEW.CrStatus = 'P'"_s,
                   .notDone = u"El renglón 2 del archivo "_s},
                  {.what = "the commit", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CrStatus = 'P'"_s, .at = Refusal::At::Commit,
                   .notDone = u"Los contra recibos del archivo "_s}},
        .press =
            [](RefusedWriterTest& t) {
                single_window::PVUDESCONTADOS1_MOD::Execute(
                    zeptest::SourceFile(u"db/demo/nafin/FB45_descontados.txt"_s), QString());
                t.Pump();
                for (auto* viewer : qv::report::ReportViewer::OpenViewers())
                    delete viewer;
            },
        .written = u"SELECT COUNT(*) FROM ZEP.CONTRAR1 WHERE %1 AND CrStatus = 'P'"_s.arg(exported),
        .done = u"2"_s,
        .back = {u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'C', CrBanco = 0, CridNafin = 0, CrCorepaga = ' ', Crdescontado = "
                 "'0001-01-01 00:00:00', CrFecheQ = '0001-01-01 00:00:00', CrFactoraje = '0001-01-01 00:00:00' WHERE "
                 "%1"_s.arg(exported)},
    };
}

// The national and the expense ZAVOD folios: each hands the shared folio draw
// the binding of its series' key and nothing else, and gives the draw's
// status back to its caller, which tells it (the receipt's income voucher,
// PendingReceiptVoucher, and the 151 voucher); that a number the database
// keeps refusing ends the draw's unit and leaves its series free is held by
// a test of its own.
ZEP_REFUSED_WRITER_HELD_BY(NationalZavodFolio, "common/zavod/IncomeZavod.cpp: PTRAEFOLIOCEGAP_MOD::Execute",
                           "tests/refusals/UnitEndsTest.cpp",
                           "AfterARefusal.ANumberNotHandedOutLeavesItsSeriesFreeAndItsWorkEnded",
                           "its caller tells the draw's status; it binds the series' key");
ZEP_REFUSED_WRITER_HELD_BY(ExpenseZavodFolio, "common/zavod/IncomeZavod.cpp: PTRAEFOLIOEROGACION_MOD::Execute",
                           "tests/refusals/UnitEndsTest.cpp",
                           "AfterARefusal.ANumberNotHandedOutLeavesItsSeriesFreeAndItsWorkEnded",
                           "its caller tells the draw's status; it binds the series' key");
