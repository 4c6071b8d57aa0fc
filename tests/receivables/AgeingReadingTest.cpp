// The ageing panels' reading of a client's documents with their lines in one
// statement: every document gets its own lines whatever its neighbours (the
// same day, the same series and folio under another type, a document
// without lines between them), and the period keeps both its ends.
#include "ReceivablesDb.h"

#include "revenue/receivables/AgeingDocuments.h"
#include "runtime/core/DateText.h"

#include <QStringList>

#include <vector>

using namespace receivablestest;
namespace rx = revenue::receivables;

namespace {

class AgeingReading : public ReceivablesDbTest {
protected:
    // A further line (consecutive n) of a document of branch 7, unit 3.
    static QString Line(const char* series, const char* folio, int tipdoc, int n, const char* quantity,
                        const char* price)
    {
        return QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, "
                              "cantidad, descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, "
                              "IvaIeps, UnidadMed) VALUES (7, 3, 1, '%1', '%2', 2, %3, %4, %5, 'SERVICIO', %6, 0.16, "
                              "7, 3, 0, 0, 0, 0, 'PIEZA')")
            .arg(QString::fromLatin1(series), QString::fromLatin1(folio))
            .arg(tipdoc)
            .arg(n)
            .arg(QString::fromLatin1(quantity), QString::fromLatin1(price));
    }
};

TEST_P(AgeingReading, EachDocumentTakesItsOwnLines)
{
    QStringList sql;
    // Three lines: 100 + 2 x 50 + 3 x 10 = 230.
    sql << Insert(Doc{.numfact = "00000001", .daysAgo = 20});
    sql << Line("FA", "00000001", 1, 2, "2", "50") << Line("FA", "00000001", 1, 3, "3", "10");
    // The same day, series and folio as a charge note and as an invoice.
    sql << Insert(Doc{.numfact = "00000002", .daysAgo = 15, .price = "300", .series = "FA"});
    sql << Insert(Doc{.numfact = "00000002", .tipdoc = 4, .daysAgo = 15, .price = "40", .series = "FA"});
    sql << Line("FA", "00000002", 4, 2, "1", "60");
    // A document whose lines are gone, between the others.
    sql << Insert(Doc{.numfact = "00000003", .daysAgo = 15, .price = "999"}).first();
    sql << Insert(Doc{.numfact = "00000004", .daysAgo = 10, .price = "70", .collected = "11.6"});
    Exec(sql);

    const qv::Date first = qvdtfun_mod::IsoToDate(DaysAgo(20)), last = qvdtfun_mod::IsoToDate(DaysAgo(10));
    const auto docs = rx::LoadAgeingDocuments({.branch = 7, .unit = 3, .first = first, .last = last,
                                               .rfc = QStringLiteral(" abc800101xy1 ")},
                                              rx::AgeingStatements::CutOffPanel());
    struct Expected {
        const char* folio;
        int tipdoc;
        const char* subtotal;
        const char* outstanding;
    };
    const std::vector<Expected> expected = {
        {"00000001", 1, "230.00", "266.80"},
        {"00000002", 1, "300.00", "348.00"},
        {"00000002", 4, "100.00", "116.00"},
        {"00000004", 1, "70.00", "69.60"},
    };
    ASSERT_EQ(docs.size(), expected.size());
    for (std::size_t i = 0; i < docs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(docs[i].numfact, QString::fromLatin1(expected[i].folio));
        EXPECT_EQ(docs[i].tipdoc, expected[i].tipdoc);
        EXPECT_EQ(docs[i].subtotal.toFixed(2), QString::fromLatin1(expected[i].subtotal));
        EXPECT_EQ(docs[i].outstanding.toFixed(2), QString::fromLatin1(expected[i].outstanding));
    }

    // The period's first and last days are in it, the days either side not.
    const auto inside = [&](int from, int to) {
        QStringList folios;
        for (const auto& d : rx::LoadAgeingDocuments({.branch = 7, .unit = 3,
                                                      .first = qvdtfun_mod::IsoToDate(DaysAgo(from)),
                                                      .last = qvdtfun_mod::IsoToDate(DaysAgo(to)),
                                                      .rfc = QStringLiteral("ABC800101XY1")},
                                                     rx::AgeingStatements::RangeReport()))
            folios << d.numfact + u'/' + QString::number(d.tipdoc);
        return folios;
    };
    EXPECT_EQ(inside(15, 15), (QStringList{"00000002/1", "00000002/4"}));
    EXPECT_EQ(inside(19, 11), (QStringList{"00000002/1", "00000002/4"}));
    EXPECT_EQ(inside(9, 0), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, AgeingReading, zeptest::BothEngines(), EngineName);

} // namespace
