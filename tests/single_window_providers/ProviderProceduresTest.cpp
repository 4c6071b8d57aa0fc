// The provider catalog's procedures on both engines: the municipalities of a
// state, the area names of both programs, and the provider numbers handed out
// from the providers' counter.
#include "tests/support/ScreenTest.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "common/lookups/PZEPAREAS_MOD.h"
#include "single_window/providers/PCPBUSNUMPROV_MOD.h"
#include "single_window/providers/PCPCARMUN_MOD.h"

using namespace Qt::StringLiterals;

namespace {

class ProviderProcedures : public zeptest::ScreenTest {
protected:
    ProviderProcedures()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.CPPROVEEDORES"_s, u"ZEP.MUNICIPIOS"_s, u"CATALOGOS.AREAS"_s,
                                      u"ZEP.FOLIOS"_s}}) {}
    QString Number(const QString& rfc)
    {
        return Peek(u"SELECT CPprovnum FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = '%1'"_s.arg(rfc));
    }
    // The providers' counter (branch 1, unit 1, series 2, 2): its last number.
    QString Counter()
    {
        return Peek(u"SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 2 AND folio2 = 2"_s);
    }
    static QString SetCounter(int last)
    {
        return u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (1, 1, 2, 2, %1, "
               "'Proveedores')"_s.arg(last);
    }
    static QString NewProvider(const QString& rfc, int group, int number)
    {
        return u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPestatus) "
               "VALUES (2, '%1', %2, %3, 0)"_s.arg(rfc).arg(group).arg(number);
    }
};

TEST_P(ProviderProcedures, MunicipalitiesOfAStateFillTheListsFromTheFirstPlace)
{
    Exec({u"INSERT INTO ZEP.MUNICIPIOS (EdoCve, MunCve, MunINEGI, MunNom) VALUES (30, 5, 5, 'XALAPA  ')"_s,
          u"INSERT INTO ZEP.MUNICIPIOS (EdoCve, MunCve, MunINEGI, MunNom) VALUES (30, 1, 1, 'ACAJETE')"_s,
          u"INSERT INTO ZEP.MUNICIPIOS (EdoCve, MunCve, MunINEGI, MunNom) VALUES (30, 2, 2, 'ACATLAN')"_s});
    QVector<short> keys(5, -1);
    QStringList names(5, u"old"_s);
    short count = -1;
    PCPCARMUN_MOD::Execute(30, count, keys, names);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(keys, (QVector<short>{1, 2, 5, -1, -1}));
    EXPECT_EQ(names, (QStringList{u"ACAJETE"_s, u"ACATLAN"_s, u"XALAPA"_s, u"old"_s, u"old"_s}));

    PCPCARMUN_MOD::Execute(19, count, keys, names);   // two in the demo: the third place stays
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names[2], u"XALAPA"_s);
    PCPCARMUN_MOD::Execute(77, count, keys, names);
    EXPECT_EQ(count, 0);

    QVector<short> small(2);
    QStringList smallNames(2);
    PCPCARMUN_MOD::Execute(30, count, small, smallNames);   // never past the lists
    EXPECT_EQ(count, 2);
    EXPECT_EQ(small, (QVector<short>{1, 2}));
}

TEST_P(ProviderProcedures, AreaNamesOfBothPrograms)
{
    const QString sixty = u"DIRECCION DE ADMINISTRACION Y FINANZAS DE LA UNIDAD REGIONAL"_s;
    ASSERT_EQ(sixty.size(), 60);
    Exec({u"INSERT INTO CATALOGOS.AREAS (SUCCVE, UNICVE, AREACVE, AREANOM) VALUES (1, 1, 40000, '%1')"_s.arg(sixty),
          u"INSERT INTO CATALOGOS.AREAS (SUCCVE, UNICVE, AREACVE, AREANOM) VALUES (1, 1, 41, '  ALMACEN  ')"_s});
    struct Case {
        short branch, unit;
        int area, length;
        QString name;
    } cases[] = {
        {1, 1, 40000, 60, sixty},                 // an area past 16 bits, the whole name
        {1, 1, 40000, 40, sixty.left(40)},        // revenue reads 40 characters
        {1, 1, 41, 60, u"  ALMACEN"_s},           // trailing blanks go, leading ones stay
        {1, 2, 40000, 60, QString()},             // the same area of another unit
        {2, 1, 40000, 60, QString()},
    };
    for (const Case& c : cases) {
        QString name = u"old"_s;
        PZEPAREAS_MOD::Execute(c.branch, c.unit, c.area, name, c.length);
        EXPECT_EQ(name, c.name) << c.branch << "/" << c.unit << "/" << c.area;
    }
}

// The very first provider creates the counter with 1; the next ones follow
// the counter, not the highest number of the catalog, so a number once given
// (its provider deleted since) is not given again; a provider updated with
// its number, or a maize one, takes nothing.
TEST_P(ProviderProcedures, NumbersComeFromTheProvidersCounter)
{
    Exec({u"DELETE FROM ZEP.CPPROVEEDORES"_s, u"DELETE FROM ZEP.FOLIOS WHERE folio1 = 2 AND folio2 = 2"_s,
          NewProvider(u"AAA010101AA1"_s, 1, 0), NewProvider(u"BBB010101BB2"_s, 1, 0),
          NewProvider(u"MAI010101CC3"_s, 2, 900)});
    EXPECT_EQ(PCPBUSNUMPROV_MOD::Execute(u"AAA010101AA1"_s), 1);
    EXPECT_EQ(messages, QStringList{u"La clave que se le asigno al proveedor es: 1"_s});
    EXPECT_EQ(Number(u"AAA010101AA1"_s), "1");
    EXPECT_EQ(Counter(), "1");
    messages.clear();
    EXPECT_EQ(PCPBUSNUMPROV_MOD::Execute(u"BBB010101BB2"_s), 2);   // maize numbers are typed, not counted
    EXPECT_EQ(messages, QStringList{u"La clave que se le asigno al proveedor es: 2"_s});

    // The counter at 57, the highest goods-and-services provider at 12.
    Exec({u"DELETE FROM ZEP.CPPROVEEDORES"_s, u"DELETE FROM ZEP.FOLIOS WHERE folio1 = 2 AND folio2 = 2"_s,
          SetCounter(57), NewProvider(u"OLD010101AA1"_s, 1, 12), NewProvider(u"NEW010101AA1"_s, 1, 0)});
    struct Case { QString rfc; int given; QString counter; } cases[] = {
        {u"NEW010101AA1"_s, 58, u"58"_s},
        {u"NEW010101AA1"_s, 0, u"58"_s},   // updated again: numbered already
        {u"OLD010101AA1"_s, 0, u"58"_s},
        {u"NOPE010101X1"_s, 0, u"58"_s},
    };
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_EQ(PCPBUSNUMPROV_MOD::Execute(c.rfc), c.given) << c.rfc.toStdString();
        EXPECT_EQ(messages, c.given ? QStringList{u"La clave que se le asigno al proveedor es: %1"_s.arg(c.given)}
                                    : QStringList())
            << c.rfc.toStdString();
        EXPECT_EQ(Counter(), c.counter) << c.rfc.toStdString();
    }
    Exec({u"DELETE FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = 'NEW010101AA1'"_s, NewProvider(u"NEX010101AA1"_s, 1, 0)});
    EXPECT_EQ(PCPBUSNUMPROV_MOD::Execute(u"NEX010101AA1"_s), 59);
    EXPECT_EQ(Number(u"NEX010101AA1"_s), "59");
}

// Nothing to number: nothing is written and nothing is shown, and work of
// the program that is not the procedure's own stays as it was.
TEST_P(ProviderProcedures, NothingToNumberUndoesOnlyItsOwnWork)
{
    Exec({NewProvider(u"NUM010101AA1"_s, 1, 12)});
    qv::data::UnitOfWork screenWork;
    qv::data::Cursor& other = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"TEST1"_s, u"TEST"_s,
        u"INSERT INTO ZEP.MUNICIPIOS (EdoCve, MunCve, MunINEGI, MunNom) VALUES (31, 50, 50, 'MERIDA')"_s);
    ASSERT_EQ(other.Execute(), 0);
    for (const QString& rfc : {u"NUM010101AA1"_s, u"NOPE010101XX1"_s})
        EXPECT_EQ(PCPBUSNUMPROV_MOD::Execute(rfc), 0) << rfc.toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    ASSERT_EQ(screenWork.Commit(), 0);
    EXPECT_EQ(Number(u"NUM010101AA1"_s), "12");
    EXPECT_EQ(Peek(u"SELECT MunNom FROM ZEP.MUNICIPIOS WHERE EdoCve = 31"_s), "MERIDA");
}

TEST_P(ProviderProcedures, PastTheSixDigitsTheNumberIsRefused)
{
    Exec({u"DELETE FROM ZEP.FOLIOS WHERE folio1 = 2 AND folio2 = 2"_s, SetCounter(999999),
          NewProvider(u"NEW010101AA1"_s, 1, 0)});
    EXPECT_EQ(PCPBUSNUMPROV_MOD::Execute(u"NEW010101AA1"_s), 0);
    EXPECT_EQ(messages, QStringList{u"No hay más claves de proveedor disponibles: la última posible es 999999."_s});
    EXPECT_EQ(Number(u"NEW010101AA1"_s), "0");
    EXPECT_EQ(Counter(), "999999");
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderProcedures, zeptest::BothEngines(), zeptest::EngineName);

// Another program numbers a provider while this one waits for the series:
// this one then gets the number after it, never the same.
class ProviderNumbersAtOnce : public ProviderProcedures {};

TEST_P(ProviderNumbersAtOnce, TwoSessionsGetDistinctNumbers)
{
    Exec({u"DELETE FROM ZEP.CPPROVEEDORES"_s, u"DELETE FROM ZEP.FOLIOS WHERE folio1 = 2 AND folio2 = 2"_s,
          SetCounter(5), NewProvider(u"ONE010101AA1"_s, 1, 0), NewProvider(u"TWO010101AA1"_s, 1, 0)});
    auto other = HoldSeries(u"ZEP.FOLIOS/1/1/2/2"_s);
    ASSERT_TRUE(other);
    bool otherDone = false;
    const auto previous = qv::data::SetLockWaitHook([&](int, const QString&) {
        if (!otherDone) {
            otherDone = true;
            EXPECT_EQ(other->exec(u"UPDATE ZEP.CPPROVEEDORES SET CPprovnum = 6 WHERE CPprovrfc = 'ONE010101AA1'"_s), 0);
            EXPECT_EQ(other->exec(u"UPDATE ZEP.FOLIOS SET CPfolio = 6 WHERE folio1 = 2 AND folio2 = 2"_s), 0);
            EXPECT_EQ(other->commit(), 0);
        }
        return true;
    });
    const int mine = PCPBUSNUMPROV_MOD::Execute(u"TWO010101AA1"_s);
    qv::data::SetLockWaitHook(previous);
    EXPECT_TRUE(otherDone);
    EXPECT_EQ(mine, 7);
    EXPECT_EQ(Number(u"ONE010101AA1"_s), "6");
    EXPECT_EQ(Number(u"TWO010101AA1"_s), "7");
    EXPECT_EQ(Counter(), "7");
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderNumbersAtOnce, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace
