// What a maize contract is worth and what is left of it: the total of its
// valid sheet, less the net amount of every line booked against it; and the
// provider and concept lookups of the maize capture.
#include "tests/support/TestDb.h"

#include "single_window/maize_payment/PMAIZSALDO_MOD.h"
#include "single_window/maize_payment/PMAIZ_MOD.h"
#include "single_window/maize_payment/PMATRAENOMPA_MOD.h"
#include "single_window/maize_payment/PPROVEEDORES_MOD.h"
#include "runtime/core/Currency.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

qv::Currency C(const char* text) { return qv::Currency::fromText(QString::fromLatin1(text)); }

TEST(MaizeAmounts, LineAndSheetFigures)
{
    // sheet: volume, cost, VAT rate, IEPS rate -> total
    struct Sheet { const char *volume, *cost, *vat, *ieps, *total; };
    for (const Sheet& s : {Sheet{"1000", "2.50", "0.16", "0", "2900"},
                           Sheet{"600", "5.05", "0.16", "0.08", "3757.20"},
                           // the base is rounded before the taxes are taken from it
                           Sheet{"0.333", "3.33", "0.16", "0", "1.2863"},
                           Sheet{"0.005", "0.01", "0", "0", "0.0001"}})
        EXPECT_EQ(qv::Currency::taxedTotal(C(s.volume), C(s.cost), C(s.vat), C(s.ieps)), C(s.total)) << s.total;
    // line: volume, cost, VAT, retention, IEPS as stored -> net
    struct Line { const char *volume, *cost, *vat, *retention, *ieps, *net; };
    for (const Line& l : {Line{"1000", "2.50", "400", "0", "0", "2900"},
                          Line{"10", "2500", "4000", "250", "0", "28750"},
                          Line{"200", "2.50", "80", "10", "0", "570"},
                          Line{"100", "5.05", "80.80", "0", "40.40", "626.20"},
                          Line{"-5", "2", "-1.60", "0", "0", "-11.60"}})
        EXPECT_EQ(qv::Currency::netAmount(C(l.volume), C(l.cost), C(l.vat), C(l.retention), C(l.ieps)), C(l.net))
            << l.net;
}

class MaizeBalance : public zeptest::DbTest {
protected:
    MaizeBalance()
        : DbTest({.demo = true,
                  .resetTables = {u"ZEP.MAIZ1"_s, u"ZEP.MAIZ"_s, u"ZEP.CONTRATOS1"_s, u"ZEP.CONTRATOS"_s,
                                  u"ZEP.CPPROVEEDORES"_s}}) {}

    static QString Sheet(const char* contract, const char* key, int type, int valid, const char* volume,
                         const char* cost, const char* vat, const char* ieps)
    {
        return u"INSERT INTO ZEP.CONTRATOS1 (maidcontrato, macvehojas, mahojas, mavigente, mavolcontrato, "
               "mactocontrato, matasaiva, MaTasaIeps) VALUES ('%1', '%2', %3, %4, %5, %6, %7, %8)"_s
            .arg(QLatin1String(contract), QLatin1String(key))
            .arg(type)
            .arg(valid)
            .arg(QLatin1String(volume), QLatin1String(cost), QLatin1String(vat), QLatin1String(ieps));
    }
    // A line of document `doc` (kind `kind`), its number, status and amounts.
    static QString Line(const char* contract, int kind, const char* doc, int number, const char* status,
                        const char* volume, const char* cost, const char* vat, const char* retention, const char* ieps)
    {
        return u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
               "maconsecutivo, matidocumento, maestatu, mavolumen, mactounitario, maiva, maimpretension, "
               "MaIepsImporte) VALUES ('%1', %2, 1, 3, 101, %3, '%4', %5, 1, '%6', %7, %8, %9, %10, %11)"_s
            .arg(QLatin1String(contract))
            .arg(number % 2 ? 1 : 25)
            .arg(kind)
            .arg(QLatin1String(doc))
            .arg(number)
            .arg(QLatin1String(status), QLatin1String(volume), QLatin1String(cost), QLatin1String(vat),
                 QLatin1String(retention), QLatin1String(ieps));
    }
};

TEST_P(MaizeBalance, AmountFromTheValidSheetAndBalanceOverEveryLine)
{
    Exec({Sheet("K-TWO", "A1", 1, 1, "100", "1", "0", "0"), Sheet("K-TWO", "A2", 2, 1, "1000", "2.50", "0.16", "0"),
          Sheet("K-BOND", "F1", 3, 1, "1", "7800", "0.16", "0"),
          Sheet("K-LAPSED", "C1", 1, 0, "1000", "2.50", "0", "0"),
          Sheet("K-OVER", "C1", 1, 1, "100", "2", "0", "0"),
          // paid, open, a credit note and another branch: every line counts
          Line("K-TWO", 1, "F-1", 1, "P", "200", "2.50", "80", "0", "0"),
          Line("K-TWO", 2, "NC-1", 2, "C", "200", "2.50", "80", "10", "0"),
          Line("K-BOND", 1, "F-2", 1, "C", "10", "1", "0", "0", "0"),
          Line("K-OVER", 1, "F-3", 1, "C", "150", "2", "0", "0", "0")});
    Use({u"Default"_s});
    struct Case { QString contract; qv::Currency amount, balance; QString given; };
    for (const Case& c : {Case{u"K-TWO"_s, C("2900"), C("1750"), u"K-TWO"_s},
                          Case{u"K-BOND"_s, C("0"), C("-10"), u"K-BOND"_s},
                          Case{u"K-LAPSED"_s, C("0"), C("0"), u"K-LAPSED"_s},
                          Case{u"K-OVER"_s, C("200"), C("-100"), u"K-OVER"_s},
                          Case{u"K-NONE"_s, C("0"), C("0"), u"K-NONE"_s},
                          // the demo: the agreement sheet sorts last; paid and open lines
                          Case{u"CM-2026-001"_s, C("1300"), C("520"), u"CM-2026-001"_s},
                          Case{u"CM-2026-002"_s, C("3757.20"), C("2504.80"), u"CM-2026-002"_s}}) {
        QString contract = c.contract;
        qv::Currency amount = C("99");
        PMAIZ_MOD::Execute(contract, amount);
        EXPECT_EQ(amount, c.amount) << c.contract.toStdString();
        EXPECT_EQ(contract, c.given);
        qv::Currency balance = C("99");
        PMAIZSALDO_MOD::Execute(c.contract, balance);
        EXPECT_EQ(balance, c.balance) << c.contract.toStdString();
    }
}

TEST_P(MaizeBalance, ProviderNamesAndConceptItems)
{
    const QString cols = u"INSERT INTO ZEP.CPPROVEEDORES (CPprovnum, CPprovtipo, CPprovnombre, CPprovappat, "
                         "CPprovapmat, CPprovrazonsocial, CPprovgrupo, CPprovrfc) VALUES "_s;
    Exec({cols + u"(901, 1, 'ANA MARIA  ', ' RUIZ ', 'MORA   ', 'IGNORADA', 2, 'RUMA800101AA1  ')"_s,
          cols + u"(902, 1, 'LUIS', 'PEREZ', ' ', ' ', 2, 'PELU800101AA2')"_s,
          cols + u"(903, 2, 'NO', 'SE', 'USA', '  GRANOS DEL NORTE SA  ', 3, 'GNO900101AA3')"_s});
    Use({u"Default"_s});
    struct Case { int number; QString name, rfc; short group; };
    for (const Case& c : {Case{901, u"ANA MARIA RUIZ MORA"_s, u"RUMA800101AA1"_s, 2},
                          Case{902, u"LUIS PEREZ "_s, u"PELU800101AA2"_s, 2},
                          Case{903, u"GRANOS DEL NORTE SA"_s, u"GNO900101AA3"_s, 3},
                          Case{999, QString(), QString(), 0}}) {
        QString name = u"BEFORE"_s, rfc = u"BEFORE"_s;
        short group = 9;
        PPROVEEDORES_MOD::Execute(c.number, name, rfc, group);
        EXPECT_EQ(name, c.name) << c.number;
        EXPECT_EQ(rfc, c.rfc) << c.number;
        EXPECT_EQ(group, c.group) << c.number;
    }
    for (const auto& [code, item] : {std::pair<short, int>{1, 22100001}, {3, 33900001}, {0, 0}, {77, 0}}) {
        int got = -1;
        PMATRAENOMPA_MOD::Execute(code, got);
        EXPECT_EQ(got, item) << code;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, MaizeBalance, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
