// The payment selection's row form while another program writes the same
// contra-recibo, on both engines: each mark the form writes (the paper mark
// of an open contra-recibo, the pay mark of a paid one not factored, the
// selection for publication) waits for the other program's row instead of
// being refused at once, on the program's own wait window: once the other
// program commits the clerk's tick is taken, the other program's write kept
// beside it and the weeks' sums holding what the contra-recibos add up to;
// the clerk who gives up is told who holds it, once.

#include "tests/payables/WeeksSums.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/WaitWindow.h"

#include "payables/selection/PCPSELECCION_MOD.h"

#include "runtime/core/Currency.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr std::int32_t kSupplier = 9706;   // no demo row is his
constexpr short kYear = 2025, kWeek = 45;

class SelectionRowWait : public zeptest::ScreenTest {
protected:
    SelectionRowWait() : ScreenTest({.demo = true, .resetTables = {u"ZEP.CORE1"_s, u"ZEP.PROV"_s}}) {}

    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"DELETE FROM ZEP.CORE1 WHERE provnum = %1"_s.arg(kSupplier),
              u"DELETE FROM ZEP.PROV WHERE provcls = 1 AND provnum = %1"_s.arg(kSupplier),
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) VALUES (1, %1, 'PROVEEDOR EN ESPERA', 0)"_s
                  .arg(kSupplier)});
    }

    // A central contra-recibo of head office's week 45 for 1,000.00, its
    // marks blank and not selected for publication.
    static QString Insert(std::int32_t number, const char* status, const char* factored, const char* published)
    {
        return u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
               "coreselec, corepublicado, coreiden, corefrxs, corefeve, coreimtot, coreiva, coreflujo, corefpago, "
               "corevennafin, coredescontado, corefpagobco, corepapel, corefacto, corepaga, corebanco, corefolio) "
               "VALUES (%1, 1, 1, 1, %2, %3, %4, '%5', 0, '%6 00:00:00', 'C', '2025-11-03 00:00:00', "
               "'2025-12-10 00:00:00', 1000.00, 0, 1, '0001-01-01 00:00:00', '0001-01-01 00:00:00', "
               "'0001-01-01 00:00:00', '0001-01-01 00:00:00', ' ', '%7', ' ', 0, 0)"_s.arg(kYear)
            .arg(kSupplier)
            .arg(kWeek)
            .arg(number)
            .arg(QLatin1StringView(status), QLatin1StringView(published), QLatin1StringView(factored));
    }
    QString Where(std::int32_t number) const
    {
        return u" WHERE anio = %1 AND emprempr = 1 AND emprsuc = 1 AND provcls = 1 AND provnum = %2 AND periodo = %3 "
               "AND corenume = %4"_s.arg(kYear)
            .arg(kSupplier)
            .arg(kWeek)
            .arg(number);
    }
    QString Col(std::int32_t number, const QString& column)
    {
        return Peek(u"SELECT "_s + column + u" FROM ZEP.CORE1"_s + Where(number)).trimmed();
    }
};

// Another program holds the contra-recibo written and uncommitted (its total
// raised by 100.00) while the clerk ticks one of its boxes: the tick waits
// for the row on the program's own "Registro ocupado" window. When the other
// program commits during the wait, the tick is taken on the row the other
// program left, without a message; when the clerk presses "Cancelar", the
// box stays as it was and the clerk is told who holds it.
TEST_P(SelectionRowWait, EachMarkOfTheRowFormWaitsForTheRowAnotherProgramHolds)
{
    const struct {
        const char* what;
        std::int32_t number;
        const char *status, *factored, *published;   // the contra-recibo as it stands
        short action;                                 // what the tick asks of the procedure
        const char *paga, *papel;
        short selec;
        const char *column, *ticked;
    } cases[] = {
        {"the paper mark of an open contra-recibo", 9801, "C", "S", "0001-01-01", 2, " ", "S", 0, "corepapel", "S"},
        {"the pay mark of a paid contra-recibo not factored", 9802, "P", " ", "2025-11-20", 4, "S", " ", 0, "corepaga",
         "S"},
        {"the selection of an open contra-recibo for publication", 9803, "C", "S", "0001-01-01", 3, " ", " ", 1,
         "coreselec", "1"},
        // its marks read with its row locked first, then written
        {"the pay mark of an open factored contra-recibo", 9804, "C", "S", "2025-11-20", 1, "S", " ", 0, "corepaga",
         "S"},
    };
    Use({u"Default"_s});
    const auto differing = [&] { return zeptest::WeeksSumsDiffering([&](const QString& sql) { return Peek(sql); }); };
    for (const auto& c : cases) {
        for (const bool cancels : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (cancels ? ", the clerk cancels" : ", the other program commits"));
            const QString column = QLatin1StringView(c.column);
            Exec({u"DELETE FROM ZEP.CORE1"_s + Where(c.number), Insert(c.number, c.status, c.factored, c.published)});
            const QString before = Col(c.number, column);
            ASSERT_NE(before, QLatin1StringView(c.ticked)) << "the box is not ticked yet";
            ASSERT_EQ(differing(), u"0"_s) << "the weeks' sums as the rows were written";
            auto other = OtherProgram();
            ASSERT_TRUE(other);
            ASSERT_EQ(other->exec(u"UPDATE ZEP.CORE1 SET coreimtot = coreimtot + 100"_s + Where(c.number)), 0);
            messages.clear();
            {
                zeptest::WaitWindow window(cancels ? zeptest::WaitWindow::Clerk::Cancels
                                                   : zeptest::WaitWindow::Clerk::Waits,
                                           [&] {
                                               if (!cancels)
                                                   EXPECT_EQ(other->commit(), 0);
                                           });
                PCPSELECCION_MOD::Execute(c.action, kYear, 1, 1, 1, kSupplier, kWeek, c.number,
                                          QLatin1StringView(c.paga), QLatin1StringView(c.papel), c.selec);
                ASSERT_EQ(window.Shown(), 1) << "the tick waited for the row the other program held";
            }
            if (cancels) {
                EXPECT_EQ(other->rollback(), 0);
                EXPECT_EQ(Col(c.number, column), before) << "the box stays as it was";
                EXPECT_EQ(messages,
                          QStringList{u"Otro usuario está modificando el contra recibo %1; no se aplicó."_s.arg(c.number)});
            } else {
                EXPECT_EQ(Col(c.number, column), QLatin1StringView(c.ticked)) << "the tick is taken";
                EXPECT_EQ(qv::Currency::fromText(Col(c.number, u"coreimtot"_s)), qv::Currency::fromText(u"1100.00"_s))
                    << "the other program's write is kept";
                EXPECT_EQ(messages, QStringList());
            }
            EXPECT_EQ(differing(), u"0"_s) << "the weeks' sums after both writes";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SelectionRowWait, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
