// A refusal ends its unit in the data layer, whatever the writer does next:
// after a number the allocator could not hand out, a transaction screen's
// counter refused as its lines are left, and a draft's "Salir" whose commit
// was refused (then the same presses again), the program stays open after
// its answer and another real program (a process of its own on the
// embedded engine) writes what the first one's work touched at once: no
// session of the first is left in its transaction, no named lock or row is
// held, the embedded database's write lock is free.
#include "tests/refusals/AdjustmentLine.h"
#include "tests/screens/GridDriver.h"
#include "tests/support/Refusal.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "common/zavod/IncomeZavod.h"
#include "payables/adjustments/TAJUSTE.h"
#include "revenue/drafts/DraftLinks.h"
#include "revenue/drafts/TFACTTMP.h"

#include "runtime/core/Currency.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/data/Internal.h"
#include "runtime/data/NumberAllocator.h"
#include "runtime/screens/TransactionGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using zeptest::Refusal;

namespace {

class AfterARefusal : public zeptest::ScreenTest {
protected:
    AfterARefusal()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s, u"ZEP.CATEMP"_s, u"ZEP.AJUSTE1"_s,
                                      u"ZEP.AJUSTE"_s, u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, u"ZOZIDIZER3.FOLIO"_s}},
                     qv::data::ProgramDatastores(u"UTERVAL"_s))
    {
    }
    void TearDown() override
    {
        draft.reset();
        adjustment.reset();
        Pump();
        ScreenTest::TearDown();
    }
    zeptest::Refusal::Exec exec()
    {
        return [this](const QStringList& sql) { Exec(sql); };
    }

    // Another program, started now, writes `sql` (or takes the series'
    // named lock, `series`) at once and undoes it: the first program's work
    // holds nothing of it. On the server it waits a second at most.
    void AnotherProgramWritesAtOnce(const QString& sql, const QString& series = {})
    {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_FALSE(qv::data::AnySessionInWork()) << "a window's work of the program is still open";
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        if (GetParam() == zeptest::Engine::Postgres)
            ASSERT_EQ(other->exec(u"SET lock_timeout = '1s'"_s), 0);
        if (!series.isEmpty()) {
            EXPECT_EQ(other->lockSeries(series), 0) << "the series is held: " << other->takeError().message.toStdString();
        }
        EXPECT_EQ(other->exec(sql), 0) << "held: " << other->takeError().message.toStdString();
        if (other->inTransaction())
            other->rollback();
    }

    std::unique_ptr<payables::TAJUSTE> adjustment;
    std::unique_ptr<revenue::TFACTTMP> draft;
};

// A folio whose number the database keeps refusing (someone else's rows
// take every number read): the draw stops after its tries with the number's
// duplicate, and nothing of it stays open, outside a unit of work (the
// receipt's voucher draws so) and inside one (whose commit then says it
// was rolled back).
TEST_P(AfterARefusal, ANumberNotHandedOutLeavesItsSeriesFreeAndItsWorkEnded)
{
    const struct {
        const char* what;
        QString table, refused, series, write;
        std::function<int()> draw;
    } draws[] = {
        {"the national ZAVOD folio", u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, u"NEW.CnFolio < 900000"_s,
         u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL/1/1/2026"_s,
         u"INSERT INTO ZOZIDIZER3.FOLIOSCEGAPNACIONAL (SucCve, UniCve, CnAyo, CnFolio) VALUES (1, 1, 2026, 900001)"_s,
         [] {
             int folio = -1;
             short year = 2026;
             const int st = PTRAEFOLIOCEGAP_MOD::Execute(folio, 1, 1, year);
             EXPECT_EQ(folio == 0, st != 0) << folio;
             return st;
         }},
        {"the expense folio", u"ZOZIDIZER3.FOLIO"_s, u"NEW.FolioNum < 900000"_s, u"ZOZIDIZER3.FOLIO/3/2026/1/1"_s,
         u"INSERT INTO ZOZIDIZER3.FOLIO (TipoDoc, FolioAyo, SucCve, UniCve, FolioNum) VALUES (3, 2026, 1, 1, 900001)"_s,
         [] {
             int folio = -1;
             const int st = PTRAEFOLIOEROGACION_MOD::Execute(2026, 1, 1, folio, 0);
             EXPECT_EQ(folio == 0, st != 0) << folio;
             return st;
         }},
    };
    for (const auto& d : draws) {
        SCOPED_TRACE(d.what);
        for (const bool inUnit : {false, true}) {
            SCOPED_TRACE(inUnit ? "inside a unit of work" : "outside any unit of work");
            {
                // every number the program reads is taken; the other program's is not
                const Refusal taken(GetParam(), exec(), d.table, u"INSERT"_s, d.refused, Refusal::At::Statement,
                                    Refusal::Cause::Duplicate);
                std::unique_ptr<qv::data::UnitOfWork> work;
                if (inUnit)
                    work = std::make_unique<qv::data::UnitOfWork>();
                EXPECT_EQ(d.draw(), 1);
                // the program goes on, its unit (if any) still in scope
                AnotherProgramWritesAtOnce(d.write, d.series);
                if (work)
                    EXPECT_EQ(work->Commit(), qv::data::UnitOfWork::RolledBack);
            }
            EXPECT_EQ(d.draw(), 0) << "the cause lifted, the next draw takes a number";
            Exec({u"DELETE FROM %1 WHERE SucCve = 1 AND UniCve = 1"_s.arg(d.table)});
        }
    }
}

// The adjustment capture: folio 1's lines entered, a line typed, and the
// lines left (a click on the header) while the database refuses the
// folio's counter of lines: the visit ends there, rolled back and told once
// with its cause; the folio, its lines and its counter stand as stored.
TEST_P(AfterARefusal, ALinesCounterRefusedAsTheLinesAreLeftEndsTheVisit)
{
    Use({u"Default"_s, u"CFDI"_s});
    payables::RegisterAdjustmentScreens();
    adjustment = std::make_unique<payables::TAJUSTE>();
    adjustment->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    adjustment->QVObjDsp();
    Pump();
    ASSERT_EQ(adjustment->Field(u"edtQVA712"_s)->text().trimmed(), u"1"_s);
    const QString stored =
        u"SELECT (SELECT ajuultnumasg FROM ZEP.AJUSTE WHERE ajuanio = 2026 AND ajufolio = 1) || '/' || (SELECT "
        "COUNT(*) FROM ZEP.AJUSTE1 WHERE ajuanio = 2026 AND ajufolio = 1)"_s;
    ASSERT_EQ(Peek(stored), u"2/2"_s);
    {
        const Refusal refused(GetParam(), exec(), u"ZEP.AJUSTE"_s, u"UPDATE"_s,
                              u"NEW.ajuultnumasg <> OLD.ajuultnumasg"_s, Refusal::At::Statement,
                              Refusal::Cause::Duplicate);
        auto* grid = adjustment->GridView();
        const int row = adjustment->GridModel()->rowCount() - 1;
        gridtest::Click(grid, row, 1);
        ASSERT_EQ(adjustment->Level(), 2) << messages.join(u" | "_s).toStdString();
        ASSERT_TRUE(zeptest::refusals::TypeAdjustmentLine(grid, row));
        ASSERT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
        zeptest::Type(adjustment.get(), u"edtQVA711"_s, u"2026"_s);   // back to the header
        Pump();
        EXPECT_EQ(messages,
                  QStringList{u"No se guardaron el registro ni sus renglones: ya existe un registro con esa llave. Lo "
                              "capturado en los renglones no quedó; captúrelo de nuevo."_s});
        EXPECT_EQ(adjustment->Level(), 1);
        EXPECT_EQ(Peek(stored), u"2/2"_s);
        AnotherProgramWritesAtOnce(u"UPDATE ZEP.AJUSTE SET ajucore = 9 WHERE ajuanio = 2026 AND ajufolio = 1"_s);
    }
    EXPECT_TRUE(adjustment->isOpen());
}

// A draft's lines left with "Salir" while the database refuses the commit
// (a key it checks at the commit): told once, nothing stays, the screen
// stays open. Then the same presses again, the cause lifted, store the
// comment and the line and close the screen. After each, another program
// writes the draft's header and lines at once.
TEST_P(AfterARefusal, ADraftsSalirWhoseCommitIsRefusedLeavesNothingOpenAndTheNextVisitIsStoredWhole)
{
    Use({u"Default"_s, u"empleados"_s, u"finan"_s, u"cataoracle"_s});
    Exec({u"INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, domici, domici2, ciudad, NumeroCtaCliente, "
          "metodoCobro, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, D_CODIGO_Cte) VALUES (1, 1, 10, 'DISTRIBUIDORA "
          "SAN ANGEL SA', 'DSA900101AB1', 'AV. REVOLUCION 10', 'SAN ANGEL', 'CIUDAD DE MEXICO', '012180001234567890', 3, "
          "3, 'PUE', 'G03', '01000')"_s,
          u"INSERT INTO ZEP.FACTTMP (tipdoctmp, tipctetmp, ncliente2tmp, emfctmp, scfctmp, alfctmp, consecfactmp, "
          "numsertmp, numfacttmp, fecfacttmp, condictmp, cvecantmp, nclientetmp, nomclientetmp, rfcfacttmp, "
          "comentfacttmp, factretentmp, retbantmp, DesctoTmp, ultconsetmp, c_CveFormaPago, c_CveMetodoPago, "
          "c_CveUsoCFDI, fecfacttmp2, fecflujotmp) VALUES (1, 2, 10, 1, 1, 1, 123, 'FC', '00000123', '2025-03-10 "
          "00:00:00', 1, 1, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', 'PRIMER BORRADOR', 0, 0, 10, 0, 3, 'PUE', "
          "'G03', '0001-01-01 00:00:00', '0001-01-01 00:00:00')"_s});
    const auto previousPrompt = revenue::drafts::SetPromptHandler([](const QString&) { return QString(); });
    struct RestorePrompt {
        revenue::drafts::PromptHandler previous;
        ~RestorePrompt() { revenue::drafts::SetPromptHandler(std::move(previous)); }
    } restorePrompt{previousPrompt};
    using revenue::TFACTTMP;
    draft = std::make_unique<TFACTTMP>();
    draft->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    {
        short tipdoc = 1, tipcte = 2, emfc = 1, scfc = 1, alfc = 1, person = 2;
        int client = 10, consec = 123;
        QString number = u"123"_s, mode = u"UPD"_s, series = u"FC"_s, serx, folx, uuid,
                branch = u"OFICINAS CENTRALES"_s, unit = u"UNIDAD CENTRAL"_s, relation, user = u"CAPTURISTA"_s;
        draft->QVObjDsp(tipdoc, tipcte, client, number, emfc, scfc, alfc, mode, consec, series, person, serx, folx,
                        uuid, branch, unit, relation, user);
    }
    Pump();
    const auto press = [&](const char* button) {
        QTest::mouseClick(qobject_cast<QPushButton*>(draft->Control(QString::fromLatin1(button))), Qt::LeftButton);
        Pump();
    };
    const auto choose = [&](int row, int column, const char* list, const QVariant& key) {
        const auto entries = draft->ListEntries(QString::fromLatin1(list));
        for (int i = 0; i < entries.size(); ++i) {
            const QVariant& k = entries[i].first;
            const bool same = k.typeId() == qMetaTypeId<qv::Currency>()
                                  ? k.value<qv::Currency>() == key.value<qv::Currency>()
                                  : k.toString().trimmed() == key.toString().trimmed();
            if (same) {
                gridtest::Click(draft->GridView(), row, column);
                return gridtest::ChooseRow(i);
            }
        }
        return false;
    };
    // The comment changed, Enter, a line typed and saved, "Salir".
    const auto visit = [&] {
        zeptest::Type(draft.get(), u"edtComent"_s, u"OTRO COMENTARIO"_s);
        press("qvBtn51");
        ASSERT_EQ(draft->Level(), 2) << messages.join(u" | "_s).toStdString();
        auto* grid = draft->GridView();
        const int row = draft->GridModel()->rowCount() - 1;
        gridtest::TypeIn(grid, row, TFACTTMP::ColArea, u"10"_s);
        gridtest::TypeIn(grid, row, TFACTTMP::ColCantidad, u"3"_s);
        EXPECT_TRUE(choose(row, TFACTTMP::ColProdServ, "prodserv", u"50131702"_s));
        gridtest::TypeIn(grid, row, TFACTTMP::ColDescrip, u"leche entera"_s);
        gridtest::TypeIn(grid, row, TFACTTMP::ColPartida, u"41010001"_s);
        gridtest::TypeIn(grid, row, TFACTTMP::ColPunit, u"10"_s);
        EXPECT_TRUE(choose(row, TFACTTMP::ColUnidad, "unidad", u"H87"_s));
        EXPECT_TRUE(choose(row, TFACTTMP::ColIva, "iva", QVariant::fromValue(qv::Currency::fromText(u"0.16"_s))));
        EXPECT_TRUE(choose(row, TFACTTMP::ColIeps, "ieps", QVariant::fromValue(qv::Currency::fromText(u"0.08"_s))));
        press("qvBtn51");
        ASSERT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
        press("Btn_cancel");
    };
    const QString stored = u"SELECT RTRIM(comentfacttmp) || '/' || (SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numfacttmp "
                           "= '00000123') FROM ZEP.FACTTMP WHERE numfacttmp = '00000123'"_s;
    const QString header = u"UPDATE ZEP.FACTTMP SET comentfacttmp = 'DE OTRO' WHERE numfacttmp = '00000123'"_s;
    const QString line = u"DELETE FROM ZEP.FACTTMP1 WHERE numfacttmp = '00000123'"_s;
    {
        const Refusal refused(GetParam(), exec(), u"ZEP.FACTTMP1"_s, u"INSERT"_s, QString(), Refusal::At::Commit);
        visit();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().startsWith(u"No se guardaron el registro ni sus renglones: la base de datos no lo "
                                                "aceptó ("_s))
            << messages.first().toStdString();
        EXPECT_TRUE(draft->isOpen());
        EXPECT_EQ(Peek(stored), u"PRIMER BORRADOR/0"_s);
        AnotherProgramWritesAtOnce(header);
        AnotherProgramWritesAtOnce(line);
    }
    messages.clear();
    visit();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_FALSE(draft->isOpen()) << "the second Salir kept the screen";
    EXPECT_EQ(Peek(stored), u"OTRO COMENTARIO/1"_s);
    AnotherProgramWritesAtOnce(header);
    AnotherProgramWritesAtOnce(line);
}

INSTANTIATE_TEST_SUITE_P(Engines, AfterARefusal, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
