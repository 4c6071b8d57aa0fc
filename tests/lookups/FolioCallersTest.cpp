// Every procedure that numbers from a ZEP.FOLIOS counter, on both engines: a
// counter row that stands at 0 gives 1 (and is left at 1), and a number that
// cannot be taken (the series kept by another program until the wait is
// given up) or kept (the caller's own write of it, or the commit of the
// counter, refused by the database) is told to the clerk with why, and
// writes nothing.
#include "tests/support/PayablesRows.h"
#include "tests/support/Refusal.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/Simulator.h"

#include "payables/adjustments/PCPFOLAJUSTES_MOD.h"
#include "payables/contra_recibo_elaboration/PUPDATE_MOD.h"
#include "payables/contra_recibo_print/PRECIBO_MOD.h"
#include "single_window/invoices/PMVASIGNACION_MOD.h"
#include "single_window/portal/PMVASIGNACIONCFDI_MOD.h"
#include "single_window/providers/PCPBUSNUMPROV_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/report/ReportViewer.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

const QString kPap = u"PAP900101AB1"_s;

// A single-window invoice of the demo supplier, ticked and waiting for its
// contra-recibo.
QString TickedInvoice(const QString& number)
{
    return u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, Fselect, Fstatus, FactCR, "
           "FimpoTot, FechaFact, FFolioFiscal) VALUES (1, 1, 'PAP900101AB1', '%1', 1, 'S', 'C', 0, 100, "
           "'2026-03-02 00:00:00', 'UUID-%1')"_s.arg(number);
}

using zeptest::kBonusLine;
using zeptest::kMarkedLine;

// One caller: its counter, what is waiting for a number, the call as its
// screen makes it (the number handed back, 0 for none), where the number
// ends up written ("" where nothing is written) and the table whose update
// writes it there.
struct Caller {
    const char* name;
    short branch, unit, folio1;
    std::int32_t folio2;
    QStringList waiting;
    std::function<int()> run;
    QString written;
    QString writes;
};

int DraftOf7310()
{
    short branch = 1, unit = 1, cls = 1, ob = 0, fee = 1;
    std::int32_t recibo = 7310, supplier = 820;
    QString name, iden = u"C"_s, observ, status = u"C"_s, an = u"MARIA ELENA ROJAS PEREZ"_s, ap = u"JEFA"_s,
            en = u"JORGE LUIS MENDEZ SOTO"_s, ep = u"GERENTE"_s;
    PRECIBO_MOD::Execute(branch, unit, recibo, cls, supplier, name, iden, observ, ob, an, ap, en, ep, status, fee);
    for (auto* viewer : qv::report::ReportViewer::OpenViewers())
        delete viewer;
    return 0;
}

const Caller kCallers[] = {
    {"single-window contra-recibo", 1, 1, 3, 3, {TickedInvoice(u"K1-1"_s)},
     [] { return PMVASIGNACION_MOD::Execute(1, 1, kPap, 2026, qv::Date::fromYmd(2026, 12, 18), 15); },
     u"SELECT FactCR FROM ZEP.FFACTURAS1 WHERE FactNumero = 'K1-1'"_s, u"ZEP.FFACTURAS1"_s},
    {"portal contra-recibo", 1, 1, 3, 3, {TickedInvoice(u"K1-2"_s)},
     [] { return PMVASIGNACIONCFDI_MOD::Execute(1, 1, kPap, 2026, qv::Date::fromYmd(2026, 12, 18), 15); },
     u"SELECT FactCR FROM ZEP.FFACTURAS1 WHERE FactNumero = 'K1-2'"_s, u"ZEP.FFACTURAS1"_s},
    {"payables contra-recibo", 1, 9, 1, 1, {kMarkedLine},
     [] {
         short branch = 1, unit = 9, condition = 2, days = 0, group = 100, cls = 1;
         std::int32_t supplier = 830;
         qv::Date presented = qv::Date::fromYmd(2026, 3, 2);
         PUPDATE_MOD::Execute(branch, unit, condition, days, presented, group, cls, supplier);
         return 0;
     },
     u"SELECT crecib FROM ZEP.CARGA1 WHERE provnum = 830 AND notent = 7050"_s, u"ZEP.CARGA1"_s},
    {"fee invoice of a contra-recibo draft", 1, 1, 6, 6, {kBonusLine}, DraftOf7310,
     u"SELECT notent FROM ZEP.CARGA1 WHERE crecib = 7310 AND tiporne = 19"_s},
    {"adjustment folio", 1, 1, 4, 4, {},
     [] {
         std::int32_t folio = -1;
         EXPECT_EQ(PCPFOLAJUSTES_MOD::Execute(folio) == 0, folio > 0);
         return int(folio);
     },
     QString()},
    {"provider number", 1, 1, 2, 2,
     {u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPestatus) "
      "VALUES (2, 'KAP010101AA1', 1, 0, 0)"_s},
     [] { return PCPBUSNUMPROV_MOD::Execute(u"KAP010101AA1"_s); },
     u"SELECT CPprovnum FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = 'KAP010101AA1'"_s, u"ZEP.CPPROVEEDORES"_s},
};

class FolioCallers : public zeptest::ScreenTest {
protected:
    FolioCallers()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s, u"ZEP.CORE1"_s, u"ZEP.CORE"_s,
                                      u"ZEP.CARGA1"_s, u"ZEP.CARGA"_s, u"ZEP.FFACTURASIEPSDET"_s,
                                      u"ZEP.FFACTURASIEPS"_s, u"ZEP.FFACTURAS1"_s, u"ZEP.CPPROVEEDORES"_s,
                                      u"ZEP.FOLIOS"_s}},
                     {u"Default"_s, u"CFD"_s}) {}

    // The caller's rows alone, its counter standing at `last`.
    void Prepare(const Caller& c, int last)
    {
        Exec({u"DELETE FROM ZEP.FFACTURAS1 WHERE FProvrfc = 'PAP900101AB1'"_s,
              u"DELETE FROM ZEP.CARGA1 WHERE provnum IN (820, 830)"_s,
              u"DELETE FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = 'KAP010101AA1'"_s, u"DELETE FROM ZEP.FOLIOS"_s,
              u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (%1, %2, %3, %4, %5, "
              "'Serie de prueba')"_s.arg(c.branch)
                  .arg(c.unit)
                  .arg(c.folio1)
                  .arg(c.folio2)
                  .arg(last)});
        Exec(c.waiting);
        messages.clear();
    }
    QString Counter(const Caller& c)
    {
        return Peek(u"SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = %1 AND UopCve = %2 AND folio1 = %3 AND folio2 = %4"_s
                        .arg(c.branch)
                        .arg(c.unit)
                        .arg(c.folio1)
                        .arg(c.folio2));
    }
    // Another program keeping the series until its connection ends.
    std::unique_ptr<qv::data::DriverConnection> Keep(const Caller& c)
    {
        if (GetParam() == qv::data::Engine::Postgres)
            return HoldSeries(u"ZEP.FOLIOS/%1/%2/%3/%4"_s.arg(c.branch).arg(c.unit).arg(c.folio1).arg(c.folio2));
        auto other = OtherProgram();
        if (other && other->exec(u"BEGIN IMMEDIATE"_s) != 0)
            return nullptr;
        return other;
    }
};

TEST_P(FolioCallers, ACounterAtZeroGivesOne)
{
    zeptest::Simulator sim;   // the portal is told of its contra-recibo
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    for (const Caller& c : kCallers) {
        SCOPED_TRACE(c.name);
        Prepare(c, 0);
        const int handed = c.run();
        if (c.written.isEmpty())
            EXPECT_EQ(handed, 1);
        else
            EXPECT_EQ(Peek(c.written), u"1"_s);
        EXPECT_EQ(Counter(c), u"1"_s);
        EXPECT_EQ(Shown(u"La serie de folios"_s) + Shown(u"No se pudo"_s), 0) << messages.join(u'|').toStdString();
    }
}

TEST_P(FolioCallers, ANumberThatCannotBeTakenIsToldAndWritesNothing)
{
    for (const Caller& c : kCallers) {
        SCOPED_TRACE(c.name);
        Prepare(c, 41);
        auto other = Keep(c);
        ASSERT_TRUE(other);
        int waits = 0;
        const auto previous = qv::data::SetLockWaitHook([&](int, const QString&) { return ++waits < 3; });
        const int handed = c.run();
        qv::data::SetLockWaitHook(previous);
        other.reset();
        EXPECT_GE(waits, 1);
        EXPECT_EQ(handed, 0);
        // On the server the series alone is held; on the embedded engine the
        // whole database is, so a caller that holds its lines first says so
        // there.
        EXPECT_FALSE(messages.isEmpty());
        if (GetParam() == qv::data::Engine::Postgres)
            EXPECT_EQ(Shown(u"La serie de folios"_s), 1) << messages.join(u'|').toStdString();
        if (!c.written.isEmpty())
            EXPECT_EQ(Peek(c.written).toInt(), 0);
        EXPECT_EQ(Counter(c), u"41"_s);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE corenume = 7310"_s), u"0"_s);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FACTTMP WHERE folcore = 7310"_s), u"0"_s);
    }
}

// The database refusing, after the number was taken, the caller's own write
// of it (a key it finds taken) or the commit of the counter (a deferred key):
// the clerk is told once that no number was taken and why; nothing of it is
// written and the counter stands where it stood.
TEST_P(FolioCallers, ANumberWhoseWriteOrCommitIsRefusedIsToldAndTakenNowhere)
{
    using zeptest::Refusal;
    for (const Caller& c : kCallers)
        for (const Refusal::At at : {Refusal::At::Statement, Refusal::At::Commit}) {
            const bool commit = at == Refusal::At::Commit;
            if (!commit && c.writes.isEmpty())
                continue;
            SCOPED_TRACE(std::string(c.name) + (commit ? ", the commit refused" : ", its write refused"));
            Prepare(c, 41);
            int handed = -1;
            {
                Refusal refused(GetParam(), [this](const QStringList& sql) { Exec(sql); },
                                commit ? u"ZEP.FOLIOS"_s : c.writes, u"UPDATE"_s, QString(), at);
                handed = c.run();
            }
            EXPECT_EQ(handed, 0);
            ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
            EXPECT_TRUE(messages[0].contains(commit ? u"la base de datos no lo aceptó ("_s
                                                    : u"ya existe un registro con esa llave"_s))
                << messages[0].toStdString();
            if (!c.written.isEmpty())
                EXPECT_EQ(Peek(c.written).toInt(), 0);
            EXPECT_EQ(Counter(c), u"41"_s);
            EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CARGA1 WHERE crecib = 7310 AND tiporne = 19"_s), u"0"_s);
        }
}

// The counter's own write refused by the database, for each cause the
// engine has: the clerk is told once that no number was taken and why, in
// his words, and the counter stands where it stood. (What a caller adds of
// its own is the caller's, held by its own writer's case.)
TEST_P(FolioCallers, ACounterWhoseOwnWriteIsRefusedIsToldWithItsCause)
{
    using zeptest::Refusal;
    for (const Caller& c : kCallers)
        for (const Refusal::Cause cause : Refusal::Causes(GetParam(), Refusal::At::Statement)) {
            SCOPED_TRACE(std::string(c.name) + ", " + Refusal::Name(cause));
            Prepare(c, 41);
            int handed = -1;
            {
                Refusal refused(GetParam(), [this](const QStringList& sql) { Exec(sql); }, u"ZEP.FOLIOS"_s,
                                u"UPDATE"_s, QString(), Refusal::At::Statement, cause);
                handed = c.run();
            }
            EXPECT_TRUE(qvcsgral_MOD::LibraryReady) << "the refusal ended the program";
            EXPECT_EQ(handed, 0);
            const QStringList told = messages.filter(u"No se asignó ningún número de la serie de folios \""_s);
            ASSERT_EQ(told.size(), 1) << messages.join(u'|').toStdString();
            EXPECT_TRUE(told[0].contains(u"\": "_s + Refusal::Told(GetParam(), Refusal::At::Statement, cause)))
                << told[0].toStdString();
            if (!c.written.isEmpty())
                EXPECT_EQ(Peek(c.written).toInt(), 0);
            EXPECT_EQ(Counter(c), u"41"_s);
        }
}

INSTANTIATE_TEST_SUITE_P(Engines, FolioCallers, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
