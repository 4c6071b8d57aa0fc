// The cancellation of a single contra-recibo (its lines, its log, its row)
// and the start-up age limit of unpublished contra-recibos with its report.
#include "tests/support/PdfText.h"
#include "tests/support/Refusal.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestSettings.h"

#include "payables/statements/PCPCANCELACION_MOD.h"
#include "payables/statements/PCPLIMITES_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportOutput.h"
#include "runtime/report/ReportViewer.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using PCPCANCELACION_MOD::Outcome;

namespace {

constexpr int kBranch = 46;   // a branch of this test alone
const qv::Date kDue = qv::Date::fromYmd(2026, 12, 18);
const QString kNotFound = u"¡ADVERTENCIA!: No se puede cancelar este número de contra recibo. No existe..."_s;
const QString kOneAdjustment = u"El contra recibo y          1 ajuste(s) se eliminaron del sistema, ahora puede "
                               "elaborar uno nuevo con las misma(s) nota(s) de entrada."_s;

class Cancellation : public zeptest::ScreenTest {
protected:
    Cancellation()
        : ScreenTest({.demo = true, .resetTables = {u"ZEP.SUCESOSCRS"_s, u"ZEP.CARGA1"_s, u"ZEP.CORE1"_s}})
    {
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Clear(kBranch, 1);
    }
    void TearDown() override
    {
        day_.reset();
        ScreenTest::TearDown();
    }
    std::optional<zeptest::FixedDay> day_;   // the run's day, when a test fixes one

    void Clear(int branch, int unit)
    {
        Exec({u"DELETE FROM ZEP.CARGA1 WHERE emprempr = %1 AND emprsuc = %2"_s.arg(branch).arg(unit),
              u"DELETE FROM ZEP.CORE1 WHERE emprempr = %1 AND emprsuc = %2"_s.arg(branch).arg(unit),
              u"DELETE FROM ZEP.SUCESOSCRS WHERE SucCve = %1 AND UopCve = %2"_s.arg(branch).arg(unit)});
    }

    struct Core {
        int branch = kBranch, unit = 1, provider = 834, number = 7401;
        QString made = u"2026-12-11"_s, due = u"2026-12-18"_s, status = u"C"_s, published = u"0001-01-01"_s;
        int year = 2026, selected = 0, period = 50;
    };
    static QString CoreRow(const Core& c)
    {
        return u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
               "coreselec, corepublicado, coreiden, corefrxs, corefeve, coreimtot) VALUES (%1, %2, %3, 1, %4, %5, %6, "
               "'%7', %8, '%9 00:00:00', 'L', '%10 00:00:00', '%11 00:00:00', 1160.00)"_s
            .arg(c.year).arg(c.branch).arg(c.unit).arg(c.provider).arg(c.period).arg(c.number).arg(c.status)
            .arg(c.selected).arg(c.published, c.made, c.due);
    }
    // A line of the contra-recibo (type 1, 20: given back; others deleted).
    static QString LineRow(const Core& c, int tiporne, int notent, const QString& status = u"I"_s)
    {
        return u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, "
               "linea, status1, crecib, fchint, presef, observ, selecc, FacturUUID, FacturUUID2, FacturUUID3, "
               "imprne, ivarne, impisr, impieps, impcen, factur, rubro) VALUES (2026, %1, %2, 1, %3, 'A01', %4, %5, 1, "
               "'%6', %7, '%8 00:00:00', '2026-12-11 00:00:00', 'ENTREGA', 'S', "
               "'6F9619FF-8B86-D011-B42D-00C04FC964FF', '7F9619FF-8B86-D011-B42D-00C04FC964FF', ' ', 500.00, "
               "80.00, 0, 0, 0, 'fa-1', 20)"_s
            .arg(c.branch).arg(c.unit).arg(c.provider).arg(tiporne).arg(notent).arg(status).arg(c.number)
            .arg(c.due);
    }
    void Make(const Core& c)
    {
        Exec({CoreRow(c), LineRow(c, 1, 8101), LineRow(c, 20, 8102), LineRow(c, 3, 8103)});
    }

    // What the cancellation touches, for one contra-recibo: its row, its
    // lines (type:status/crecib/fchint/selecc/UUIDs) and its log rows.
    QString State(const Core& c)
    {
        const QString line = u"SELECT status1 || '/' || crecib || '/' || SUBSTR(CAST(fchint AS VARCHAR(30)), 1, 10) "
                             "|| '/' || COALESCE(RTRIM(selecc), '') || '/' || COALESCE(RTRIM(FacturUUID), '') || "
                             "COALESCE(RTRIM(FacturUUID2), '') || '/' || COALESCE(RTRIM(observ), '') FROM ZEP.CARGA1 "
                             "WHERE emprempr = %1 AND emprsuc = %2 AND provnum = %3 AND notent = %4"_s;
        QStringList out;
        out << u"core %1"_s.arg(Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE emprempr = %1 AND emprsuc = %2 AND "
                                     "provnum = %3 AND corenume = %4"_s
                                         .arg(c.branch).arg(c.unit).arg(c.provider).arg(c.number)));
        for (int notent : {8101, 8102, 8103}) {
            const QString l = Peek(line.arg(c.branch).arg(c.unit).arg(c.provider).arg(notent));
            out << (l.isEmpty() ? u"-"_s : l);
        }
        out << u"log %1"_s.arg(Peek(u"SELECT COUNT(*) FROM ZEP.SUCESOSCRS WHERE SucCve = %1 AND UopCve = %2"_s
                                        .arg(c.branch).arg(c.unit)));
        return out.join(u' ');
    }
};

// The pending, unpublished contra-recibo: its delivery-note and penalty lines
// are pending again with nothing of the contra-recibo left on them, its
// adjustment line is gone, one log row names the account and the event, and
// its row is gone; the message says so after the commit. A second time
// nothing is left to cancel. A provider number beyond 16 bits is found too.
TEST_P(Cancellation, CancelsTheContraReciboOnceWithItsLogAndLines)
{
    for (int provider : {834, 40000}) {
        SCOPED_TRACE(provider);
        Clear(kBranch, 1);
        const Core c{.provider = provider};
        Make(c);
        messages.clear();
        QStringList seen;
        {
            qv::ScopedMessageHandler handler([&](const qv::MessageRequest& r) {
                seen << r.text + u" | "_s + State(c);
                return qv::MsgAnswer::Ok;
            });
            EXPECT_EQ(PCPCANCELACION_MOD::Execute(kBranch, 1, provider, 7401, kDue, u"SUCURSAL3"_s, 1),
                      Outcome::Cancelled);
        }
        const QString after = u"core 0 C/0/0001-01-01/// C/0/0001-01-01/// - log 1"_s;
        EXPECT_EQ(seen, QStringList{kOneAdjustment + u" | "_s + after});
        EXPECT_EQ(Peek(u"SELECT RTRIM(UsuCta) || '/' || idevento || '/' || tipovcls || '/' || provnumcr || '/' || "
                       "corenumecr || '/' || SUBSTR(CAST(corefevecr AS VARCHAR(30)), 1, 10) || '/' || coreidencr || "
                       "'/' || LENGTH(RTRIM(horasuceso)) FROM ZEP.SUCESOSCRS WHERE SucCve = %1"_s.arg(kBranch)),
                  u"SUCURSAL3/1/1/%1/7401/2026-12-18/L/8"_s.arg(provider));
        EXPECT_EQ(Peek(u"SELECT CAST(coreimtotcr * 100 AS INTEGER) FROM ZEP.SUCESOSCRS WHERE SucCve = %1"_s
                           .arg(kBranch)),
                  u"116000"_s);

        messages.clear();
        EXPECT_EQ(PCPCANCELACION_MOD::Execute(kBranch, 1, provider, 7401, kDue, u"SUCURSAL3"_s, 1),
                  Outcome::NotFound);
        EXPECT_EQ(messages, QStringList{kNotFound});
        EXPECT_EQ(State(c), after);
    }
}

// A paid or published contra-recibo, one another path holds for payment, one
// of another provider class or branch, or a due date that is not its own:
// refused, nothing changed.
TEST_P(Cancellation, RefusedContraRecibosAreLeftAsTheyWere)
{
    struct Case {
        Core core;
        int branch;
        qv::Date due;
        Outcome outcome;
        QString message;
        QString marks;   // set on its row after it is made
    };
    const Case cases[] = {
        {{.status = u"P"_s}, kBranch, kDue, Outcome::Paid,
         u"¡ADVERTENCIA!: No se puede cancelar este contra recibo ya que se encuentra pagado..."_s},
        {{.published = u"2026-12-12"_s}, kBranch, kDue, Outcome::Published,
         u"¡ADVERTENCIA!: No se puede cancelar este contra recibo ya que se encuentra publicado en el portal de "
         "cadenas productivas..."_s},
        {{}, kBranch, kDue.addDays(1), Outcome::NotFound, kNotFound},
        {{}, kBranch + 1, kDue, Outcome::NotFound, kNotFound},
        // held for payment by another path: its request's cheque, the bank's
        // discount or its supplier's payment would pay a document that is gone
        {{}, kBranch, kDue, Outcome::Held, u"El contra recibo 7401 está en la solicitud de pago 45; no se aplicó."_s,
         u"corepaga = 'S', coresolicitud = 45"_s},
        {{}, kBranch, kDue, Outcome::Held, u"El contra recibo 7401 está descontado al banco 21; no se aplicó."_s,
         u"corebanco = 21"_s},
        {{}, kBranch, kDue, Outcome::Held,
         u"El contra recibo 7401 ya tiene registrado un pago al proveedor; no se aplicó."_s, u"corenuche = 778899"_s},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message.toStdString());
        Clear(kBranch, 1);
        Make(k.core);
        if (!k.marks.isEmpty())
            Exec({u"UPDATE ZEP.CORE1 SET %1 WHERE emprempr = %2 AND corenume = 7401"_s.arg(k.marks).arg(kBranch)});
        const QString before = State(k.core);
        messages.clear();
        EXPECT_EQ(PCPCANCELACION_MOD::Execute(short(k.branch), 1, 834, 7401, k.due, u"SUCURSAL3"_s, 1), k.outcome);
        EXPECT_EQ(messages, QStringList{k.message});
        EXPECT_EQ(State(k.core), before);
    }
}

// A contra-recibo filed under another year than its due date's is found and
// cancelled whole: its lines are never freed while its row stays.
TEST_P(Cancellation, ARowFiledUnderAnotherYearIsCancelledWhole)
{
    const Core c{.year = 2027};
    Make(c);
    EXPECT_EQ(PCPCANCELACION_MOD::Execute(kBranch, 1, 834, 7401, kDue, u"SUCURSAL3"_s, 1), Outcome::Cancelled);
    EXPECT_EQ(State(c), u"core 0 C/0/0001-01-01/// C/0/0001-01-01/// - log 1"_s);
}

// Without an adjustment line the message tells of the contra-recibo alone.
TEST_P(Cancellation, AContraReciboWithoutAdjustmentsSaysItWasRemoved)
{
    const Core c;
    Exec({CoreRow(c), LineRow(c, 1, 8101)});
    messages.clear();
    EXPECT_EQ(PCPCANCELACION_MOD::Execute(kBranch, 1, 834, 7401, kDue, u"SUCURSAL3"_s, 1), Outcome::Cancelled);
    EXPECT_EQ(messages, QStringList{u"El contra recibo fue eliminado del sistema..."_s});
    EXPECT_EQ(State(c), u"core 0 C/0/0001-01-01/// - - log 1"_s);
}

// A write the database refuses on the way, after the adjustment line was
// deleted (the log row, the contra-recibo's row): nothing of the
// cancellation stays, the adjustment line included, and the clerk is told
// why.
TEST_P(Cancellation, AFailureOnTheWayLeavesEverythingAsItWas)
{
    const struct {
        const char* what;
        QString table, event;
    } refusals[] = {{"the log row", u"ZEP.SUCESOSCRS"_s, u"INSERT"_s}, {"the row", u"ZEP.CORE1"_s, u"DELETE"_s}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        Clear(kBranch, 1);
        const Core c;
        Make(c);
        const QString before = State(c);
        const zeptest::Refusal refused(GetParam(), [this](const QStringList& sql) { Exec(sql); }, r.table, r.event,
                                       QString(), zeptest::Refusal::At::Statement, zeptest::Refusal::Cause::Raise);
        messages.clear();
        EXPECT_EQ(PCPCANCELACION_MOD::Execute(kBranch, 1, 834, 7401, kDue, u"SUCURSAL3"_s, 1), Outcome::Failed);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(u"No se pudo cancelar el contra recibo: "_s
                                           + zeptest::Refusal::Told(GetParam(), zeptest::Refusal::At::Statement,
                                                                    zeptest::Refusal::Cause::Raise)))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].endsWith(u"; no se modificó nada."_s)) << messages[0].toStdString();
        EXPECT_EQ(State(c), before);
    }
}

// Another user holding the contra-recibo: "Registroreservado por otro" at
// once (never after waiting for the other user) and nothing is changed.
TEST_P(Cancellation, AContraReciboHeldByAnotherUserIsNotTouched)
{
    const bool server = GetParam() == qv::data::Engine::Postgres;
    const Core c;
    Make(c);
    const QString before = State(c);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    if (server)
        ASSERT_EQ(other->exec(u"BEGIN"_s), 0);
    ASSERT_EQ(other->exec(server ? u"UPDATE ZEP.CORE1 SET corestat = corestat WHERE emprempr = %1"_s.arg(kBranch)
                                 : u"BEGIN IMMEDIATE"_s),
              0);
    messages.clear();
    QElapsedTimer refused;
    refused.start();
    EXPECT_EQ(PCPCANCELACION_MOD::Execute(kBranch, 1, 834, 7401, kDue, u"SUCURSAL3"_s, 1), Outcome::Locked);
    EXPECT_LT(refused.elapsed(), zeptest::kLockDeadlineMs) << "waited for the other user's lock";
    EXPECT_EQ(messages, QStringList{u"Registroreservado por otro"_s});
    other->rollback();
    EXPECT_EQ(State(c), before);
}

class AgeLimit : public Cancellation {
protected:
    void SetUp() override
    {
        Cancellation::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Clear(3, 1);
        Clear(3, 2);
        day_.emplace(QDate(2008, 5, 10));
    }

    // Runs the age limit; the pages of its report as printed to a PDF file.
    QStringList Run(short branch, short unit, int* removed = nullptr)
    {
        const int n = PCPLIMITES_MOD::Execute(branch, unit, u"SUCURSAL3"_s);
        if (removed)
            *removed = n;
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        if (viewers.isEmpty()) {
            ADD_FAILURE() << "no viewer";
            return {};
        }
        const qv::report::ReportDocument& doc = viewers.last()->document();
        EXPECT_EQ(doc.name, u"Límites a la existencia de CRS elaborados sin publicarse"_s);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"report.pdf"_s);
        QString error;
        EXPECT_TRUE(qv::report::WritePdf(doc, pdf, &error)) << error.toStdString();
        QStringList pages;
        for (const QString& page : zeptest::PdfText(pdf, {u"-layout"_s}).split(u'\f'))
            if (!page.trimmed().isEmpty())
                pages << page.simplified();
        for (auto* v : viewers)
            delete v;
        return pages;
    }

    void Fixture()
    {
        // Past the limit (removed), within it (listed), paid, published for
        // selection, another unit, and one that the cancellation refuses
        // (published).
        for (const Core& c : {Core{.branch = 3, .number = 9001, .made = u"2008-05-06"_s, .due = u"2008-05-30"_s},
                              Core{.branch = 3, .number = 9002, .made = u"2008-05-07"_s, .due = u"2008-05-30"_s},
                              Core{.branch = 3, .number = 9003, .made = u"2008-05-01"_s, .due = u"2008-05-30"_s,
                                   .status = u"P"_s},
                              Core{.branch = 3, .number = 9004, .made = u"2008-05-01"_s, .due = u"2008-05-30"_s,
                                   .selected = 1},
                              Core{.branch = 3, .unit = 2, .number = 9005, .made = u"2008-05-01"_s,
                                   .due = u"2008-05-30"_s},
                              Core{.branch = 3, .number = 9006, .made = u"2008-05-02"_s, .due = u"2008-05-30"_s,
                                   .published = u"2008-05-03"_s}}) {
            Core filed = c;
            filed.year = 2008;
            Exec({CoreRow(filed), LineRow(filed, 1, c.number), LineRow(filed, 3, c.number + 100)});
        }
    }

    int Left(int number)
    {
        return Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE emprempr = 3 AND corenume = %1"_s.arg(number)).toInt();
    }
};

// Branch 3, unit 1 on 10/05/2008: the contra-recibo of 06/05/2008 is listed
// with its lines and removed (event 2); the one of 07/05/2008 is listed
// with its removal day 11/05/2008; paid, selected and other units' are not
// considered; the refused one stays and is not counted as removed.
TEST_P(AgeLimit, ABranchRemovesThoseOutOfTheirLimitAndListsTheNextOnes)
{
    Fixture();
    int removed = -1;
    const QStringList pages = Run(3, 1, &removed);
    EXPECT_EQ(removed, 1);
    ASSERT_EQ(pages.size(), 2) << pages.join(u'#').toStdString();
    const QString& first = pages[0];
    EXPECT_TRUE(first.contains(u"CONTRA RECIBOS ELIMINADOS"_s)) << first.toStdString();
    EXPECT_TRUE(first.contains(u"Fecha: 10/05/2008"_s)) << first.toStdString();
    EXPECT_TRUE(first.contains(u"3 1 2008 834 06/05/2008 30/05/2008 9001 1,160.00 C"_s)) << first.toStdString();
    EXPECT_TRUE(first.contains(u"RNE 20 1 FA-1 9001 9001 580.00"_s)) << first.toStdString();
    EXPECT_TRUE(first.contains(u"NCR 20 1 FA-1 9101 9001 580.00"_s)) << first.toStdString();
    EXPECT_TRUE(first.contains(u"9006"_s));
    EXPECT_TRUE(first.contains(u"Cantidad total de contra recibos = = = > > > 2"_s)) << first.toStdString();
    EXPECT_TRUE(pages[1].endsWith(u"1 CONTRA RECIBO(S) ELIMINADO(S)"_s)) << pages[1].toStdString();
    for (const QString n : {u"9003"_s, u"9004"_s, u"9005"_s})
        EXPECT_FALSE(first.contains(n) || pages[1].contains(n)) << n.toStdString();
    const QString& second = pages[1];
    EXPECT_TRUE(second.contains(u"PRÓXIMOS A SU ELIMINACIÓN"_s)) << second.toStdString();
    EXPECT_TRUE(second.contains(u"3 1 2008 834 50 07/05/2008 30/05/2008 9002 1,160.00 11/05/2008"_s))
        << second.toStdString();
    EXPECT_EQ(Left(9001), 0);
    EXPECT_EQ(Left(9002), 1);
    EXPECT_EQ(Left(9006), 1);
    EXPECT_EQ(Peek(u"SELECT idevento || '/' || corenumecr FROM ZEP.SUCESOSCRS WHERE SucCve = 3"_s), u"2/9001"_s);
    EXPECT_EQ(messages, (QStringList{kOneAdjustment,
                                     u"¡ADVERTENCIA!: No se puede cancelar este contra recibo ya que se encuentra "
                                     "publicado en el portal de cadenas productivas..."_s}));
}

// Head office lists every branch's contra-recibos, the other unit's
// included, and removes none: no closing block.
TEST_P(AgeLimit, HeadOfficeListsAndRemovesNothing)
{
    Fixture();
    int removed = -1;
    const QString all = Run(1, 1, &removed).join(u'#');
    EXPECT_EQ(removed, 0);
    for (const QString n : {u"9001"_s, u"9002"_s, u"9005"_s})
        EXPECT_TRUE(all.contains(n)) << n.toStdString();
    EXPECT_FALSE(all.contains(u"ELIMINADO(S)"_s)) << all.toStdString();
    EXPECT_EQ(Left(9001), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Cancellation, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, AgeLimit, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
