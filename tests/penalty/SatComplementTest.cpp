// The SAT complement of bonus documents: which documents it completes, what
// it writes, and what it leaves alone.
#include "PenaltyDb.h"

#include "revenue/penalty/PCOMPLEMENTASSFSAT_MOD.h"
#include "runtime/data/IgnoreStatus.h"

using namespace penaltytest;

namespace {

// Runs the SAT complement and reads the tables back with Peek, first over issued documents in
// ZEP.FACT and FACT1, then over drafts in FACTTMP and FACTTMP1. AddIssued seeds a document from a
// Doc row, and the same row later says whether the run should have changed it. The last argument
// of Execute picks the tables, 2 for issued documents and 1 for drafts. The count is handed in and
// read back, so each run sets it beforehand.
class SatComplement : public PenaltyDbTest {
protected:
    // One row is both the seed and the expectation: when a field changes, completed has to be
    // worked out again.
    struct Doc {
        const char* folio;
        short branch, unit, tipdoc, channel;
        const char* date;
        const char* uuid;   // "" for NULL
        int lines;
        bool completed;     // by a run for branch 1, unit 1, type 4, year 2018
    };
    // Inserts the header and its lines in one batch. The starting codes (3, PPD and P01, then
    // 01010101, H87, 12 and PIEZA on the lines) must differ from those the run writes, or a
    // completed document would look like an untouched one.
    void AddIssued(const Doc& d)
    {
        QStringList sql;
        // arg() fills the lowest marker left, so the calls follow the order of the numbers. %7
        // stands without quotes because its value brings its own, or is the bare NULL.
        sql << QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fecfact, cvecanxx, "
                              "FolioFiscal, f_CodigoPostal, f_CveFormaPago, f_CveMetodoPago, f_CveUsoCFDI) VALUES "
                              "(%1, %2, 0, 'ND', '%3', 2, %4, '%5', %6, %7, '06000', 3, 'PPD', 'P01')")
                   .arg(d.branch).arg(d.unit).arg(QString::fromLatin1(d.folio)).arg(d.tipdoc)
                   .arg(QString::fromLatin1(d.date)).arg(d.channel)
                   .arg(*d.uuid ? QStringLiteral("'%1'").arg(QString::fromLatin1(d.uuid)) : QStringLiteral("NULL"));
        for (int i = 1; i <= d.lines; ++i)
            sql << QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, "
                                  "f_ClaveProdServ, f_ClaveUnidad, f_CveArt, UnidadMed, descrip) VALUES "
                                  "(%1, %2, 0, 'ND', '%3', 2, %4, %5, '01010101', 'H87', 12, 'PIEZA', 'DESC %5')")
                       .arg(d.branch).arg(d.unit).arg(QString::fromLatin1(d.folio)).arg(d.tipdoc).arg(i);
        Exec(sql);
    }
};

TEST_P(SatComplement, CompletesTheUnstampedBonusNotesOfTheYearOnly)
{
    // The first two rows meet every condition. Each later one breaks a single condition, so a
    // failure points at the filter that was lost. The dates 2018-12-31 and 2019-01-01 sit on both
    // sides of the year's end.
    const Doc docs[] = {
        {"00000001", 1, 1, 4, 57, "2018-03-10 00:00:00", "", 3, true},     // three lines, no fiscal folio
        {"00000002", 1, 1, 4, 57, "2018-12-31 00:00:00", " ", 0, true},    // blank folio, no lines
        {"00000003", 1, 1, 4, 57, "2018-05-05 00:00:00", "6F1B2C3D-1111-2222-3333-444455556666", 2, false},  // stamped
        {"00000004", 1, 1, 4, 12, "2018-05-05 00:00:00", "", 1, false},    // another channel
        {"00000005", 1, 1, 4, 57, "2019-01-01 00:00:00", "", 1, false},    // another year
        {"00000006", 1, 1, 3, 57, "2018-05-05 00:00:00", "", 1, false},    // another type
        {"00000007", 1, 2, 4, 57, "2018-05-05 00:00:00", "", 1, false},    // another unit
        {"00000008", 5, 1, 4, 57, "2018-05-05 00:00:00", "", 1, false},    // another branch
    };
    for (const Doc& d : docs)
        AddIssued(d);

    short count = 0;
    // The channel is not among the arguments: the run itself has to leave out the document of
    // channel 12.
    qv::data::IgnoreStatus(PCOMPLEMENTASSFSAT_MOD::Execute(1, 1, 4, 2018, count, 2), "the case checks what the run left in the tables and told the clerk");
    EXPECT_EQ(count, 2);
    for (const Doc& d : docs) {
        // The whole key: the demo rows hold an ND 00000001 of warehouse 1 too.
        const QString key = QStringLiteral("emfc = %1 AND scfc = %2 AND alfc = 0 AND numser = 'ND' AND numfact = '%3' "
                                           "AND tipcte = 2 AND tipdoc = %4")
                                .arg(d.branch).arg(d.unit).arg(QString::fromLatin1(d.folio)).arg(d.tipdoc);
        // Names the folio in a failure, since the loop repeats the same checks for eight
        // documents.
        SCOPED_TRACE(d.folio);
        EXPECT_EQ(Peek("SELECT f_CveFormaPago FROM ZEP.FACT WHERE " + key), d.completed ? "17" : "3");
        EXPECT_EQ(Peek("SELECT f_CveMetodoPago FROM ZEP.FACT WHERE " + key), d.completed ? "PUE" : "PPD");
        EXPECT_EQ(Peek("SELECT f_CveUsoCFDI FROM ZEP.FACT WHERE " + key), d.completed ? "G02" : "P01");
        EXPECT_EQ(Peek("SELECT f_CodigoPostal FROM ZEP.FACT WHERE " + key), "06000");
        // Without lines there is no consfac 1 to read, so the description check below would fail.
        if (d.lines == 0)
            continue;
        // All or nothing: folio 00000001 expects 3 of its 3 lines, the stamped 00000003 expects 0
        // of its 2.
        const QString expected = d.completed ? QStringLiteral("%1").arg(d.lines) : QStringLiteral("0");
        // The four columns are tested together, so a line written only in part is not counted.
        EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT1 WHERE " + key + " AND f_ClaveProdServ = '80141701' "
                       "AND f_ClaveUnidad = 'ZZ' AND f_CveArt = 9999999 AND UnidadMed = 'BONIFICACION'"),
                  expected);
        // The rest of the line stays as it was.
        EXPECT_EQ(Peek("SELECT descrip FROM ZEP.FACT1 WHERE " + key + " AND consfac = 1"), "DESC 1");
    }

    // A second run completes the same documents again and counts them again.
    count = 0;
    qv::data::IgnoreStatus(PCOMPLEMENTASSFSAT_MOD::Execute(1, 1, 4, 2018, count, 2), "the case checks what the run left in the tables and told the clerk");
    EXPECT_EQ(count, 2);
    // Nothing matches: nothing counted.
    count = 5;
    qv::data::IgnoreStatus(PCOMPLEMENTASSFSAT_MOD::Execute(1, 1, 4, 2017, count, 2), "the case checks what the run left in the tables and told the clerk");
    // The 5 handed in survives: a run that matches nothing does not reset the count, so a caller
    // who wants zero must set it first.
    EXPECT_EQ(count, 5);
}

TEST_P(SatComplement, DraftScopeCompletesTheDrafts)
{
    AddDraft({.number = QStringLiteral("00000801"), .tipcte = 2, .tipdoc = 4, .date = QStringLiteral("2018-07-01"),
              .tipoCoreNE = 0, .channel = 57, .series = QStringLiteral("ND")},
             {{QStringLiteral("1"), QStringLiteral("10")}, {QStringLiteral("2"), QStringLiteral("5")}});
    // Differs from the first draft in its channel, 3 instead of 57, and has to stay out of the
    // count and keep its line.
    AddDraft({.number = QStringLiteral("00000802"), .tipcte = 2, .tipdoc = 4, .date = QStringLiteral("2018-07-01"),
              .tipoCoreNE = 0, .channel = 3, .series = QStringLiteral("ND")},
             {{QStringLiteral("1"), QStringLiteral("10")}});
    short count = 0;
    qv::data::IgnoreStatus(PCOMPLEMENTASSFSAT_MOD::Execute(1, 1, 4, 2018, count, 1), "the case checks what the run left in the tables and told the clerk");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Peek("SELECT c_CveFormaPago FROM ZEP.FACTTMP WHERE numfacttmp = '00000801'"), "17");
    EXPECT_EQ(Peek("SELECT c_CveUsoCFDI FROM ZEP.FACTTMP WHERE numfacttmp = '00000801'"), "G02");
    // Both lines of the draft must carry all three values, hence 2.
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numfacttmp = '00000801' AND c_ClaveProdServTMP = '80141701' "
                   "AND UnidadMedTmp = 'BONIFICACION' AND CveArtTmp = 9999999"),
              "2");
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numfacttmp = '00000802' AND c_ClaveProdServTMP = '80141701'"),
              "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, SatComplement, zeptest::BothEngines(), EngineName);

} // namespace
