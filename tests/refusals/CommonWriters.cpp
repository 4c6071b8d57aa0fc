// The writers of common/ that begin a unit of work, each a case of the class
// test of refused writers (RefusedWriters.h: how a case is written).
#include "tests/refusals/RefusedWriters.h"
#include "tests/refusals/WriterScreens.h"

#include "common/catalogs/TPERSONAS.h"
#include "common/catalogs/TVTABCO.h"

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
