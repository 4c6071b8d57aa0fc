// The shared lookups on both engines: branch and unit checks, bank accounts,
// a diverse client's account, the client by type and the budget item check.
#include "LookupDb.h"

#include "revenue/lookups/PBUSCAPARTIDA_MOD.h"
#include "common/lookups/BranchUnitNames.h"
#include "common/lookups/PBUSCASUCURSAL_MOD.h"
#include "common/lookups/PBUSCAUOP_MOD.h"
#include "common/lookups/PLECBANCOS_MOD.h"
#include "revenue/lookups/PTIPCLIEN_MOD.h"
#include "revenue/lookups/PTRAEBCOCTA_MOD.h"
#include "runtime/core/Currency.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "common/lookups/SupplierDisplayName.h"

using namespace lookuptest;

namespace {

class SharedLookups : public LookupDbTest {};

TEST_P(SharedLookups, BranchUnitAccountsAndClientAccount)
{
    short found = 7;
    PBUSCASUCURSAL_MOD::Execute(5, found);
    EXPECT_EQ(found, 1);
    for (short branch : {0, 4}) {
        PBUSCASUCURSAL_MOD::Execute(branch, found);
        EXPECT_EQ(found, 0) << branch;
        PBUSCAUOP_MOD::Execute(branch, 1, found);
        EXPECT_EQ(found, 0) << branch;
    }
    PBUSCAUOP_MOD::Execute(3, 4, found);
    EXPECT_EQ(found, 1);
    PBUSCAUOP_MOD::Execute(3, 3, found);
    EXPECT_EQ(found, 0);

    // Stored with sequences 3, 1, 2: returned in sequence order, trimmed;
    // entries beyond the count keep the caller's values.
    short count = -1;
    QStringList accounts{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("keep")};
    PLECBANCOS_MOD::Execute(2, 3, 1, count, accounts);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(accounts, (QStringList{"111", "222", "333", "keep"}));
    QStringList untouched{QStringLiteral("a")};
    PLECBANCOS_MOD::Execute(12, 3, 1, count, untouched);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(untouched, QStringList{"a"});

    QString account = QStringLiteral("before");
    short method = 9;
    PTRAEBCOCTA_MOD::Execute(1, 1, 10, account, method);
    EXPECT_EQ(account, "012180001234567890");
    EXPECT_EQ(method, 3);
    PTRAEBCOCTA_MOD::Execute(1, 1, 200, account, method);   // a blank account
    EXPECT_EQ(account, "");
    EXPECT_EQ(method, 1);
    account = QStringLiteral("kept");
    PTRAEBCOCTA_MOD::Execute(1, 2, 200, account, method);   // no such client
    EXPECT_EQ(account, "kept");
    EXPECT_EQ(method, 1);
}

// The name lookup every screen and report calls: each source reads its own
// table, a name keeps its leading blanks (callers cut it by position), a
// missing branch or unit gives nothing, and one statement of the caller read
// for several keys in turn (a report's lines) gives each key its own name.
// A caller names one statement per source.
TEST_P(SharedLookups, BranchAndUnitNamesUnderTheCallersStatement)
{
    Exec({QStringLiteral("INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (71, '  DEL CATALOGO')"),
          QStringLiteral("INSERT INTO ZEP.VW_UO_VOSK (SucCve, UopCve, UopRazon) VALUES (3, 2, 'Vista Atlixco')")});
    using namespace qv::lookups;
    const auto branch = [](short b, NameSource s) {
        return ReadBranchName(b, s, {s == NameSource::View ? QStringLiteral("R00001") : QStringLiteral("R00002"),
                                     QStringLiteral("TESTNAMES")});
    };
    const auto unit = [](short b, short u, NameSource s) {
        return ReadUnitName(b, u, s, {s == NameSource::View ? QStringLiteral("R00003") : QStringLiteral("R00004"),
                                      QStringLiteral("TESTNAMES")});
    };
    struct Case {
        std::optional<QString> got;
        const char* name;   // nullptr: none
    };
    const Case cases[] = {
        {branch(3, NameSource::View), "Sucursal Puebla"},
        {branch(71, NameSource::View), nullptr},
        {branch(25, NameSource::View), "Sucursal Veracruz"},
        {branch(71, NameSource::Catalog), "  DEL CATALOGO"},
        {branch(25, NameSource::Catalog), nullptr},
        {unit(3, 2, NameSource::Catalog), "Unidad Atlixco"},
        {unit(3, 2, NameSource::View), "Vista Atlixco"},
        {unit(3, 3, NameSource::Catalog), nullptr},
        {unit(25, 1, NameSource::Catalog), "Unidad Veracruz"},
        {unit(25, 1, NameSource::View), nullptr},
        {unit(5, 2, NameSource::View), "Unidad Zapopan"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_EQ(cases[i].got.has_value(), cases[i].name != nullptr) << i;
        if (cases[i].name)
            EXPECT_EQ(qv::RTrim(*cases[i].got), QString::fromLatin1(cases[i].name)) << i;
    }
    const qv::data::Cursor* declared = qv::data::Cursor::Find(qvmdlcon_MOD::ConnDefault, QStringLiteral("R00001"));
    ASSERT_NE(declared, nullptr);
    EXPECT_EQ(declared->ObjectName(), QStringLiteral("TESTNAMES"));
}

// The outputs of one call of the client lookup, preset to marks that show
// which ones the lookup wrote.
struct Client {
    int number = -1;
    QString name = QStringLiteral("n?"), rfc = QStringLiteral("r?"), address1 = QStringLiteral("a1?"),
            address2 = QStringLiteral("a2?"), city = QStringLiteral("c?"), provCp = QStringLiteral("pcp?");
    short found = 9, provMethod = -1, form = -1;
    QString methodKey = QStringLiteral("mk?"), use = QStringLiteral("u?"), cp = QStringLiteral("cp?");

    Client& get(short branch, short unit, short type, int client)
    {
        PTIPCLIEN_MOD::Execute(branch, unit, 1, type, client, number, name, rfc, address1, address2, city, found,
                               provCp, provMethod, form, methodKey, use, cp);
        return *this;
    }
};

TEST_P(SharedLookups, ClientByEachType)
{
    // 1: an employee of the branch and unit.
    Client e = Client().get(1, 1, 1, 1001);
    EXPECT_EQ(e.found, 1);
    EXPECT_EQ(e.number, 1001);
    EXPECT_EQ(e.name, "GARCIA LOPEZ MARIA ELENA");
    EXPECT_EQ(e.rfc, "GALM800101AB1");
    EXPECT_EQ(e.address1, "a1?");
    EXPECT_EQ(e.form, -1);
    EXPECT_EQ(Client().get(1, 2, 1, 1001).found, 0);     // another unit
    EXPECT_EQ(Client().get(40, 1, 1, 2501).found, 1);    // branch 40: the HR view alone
    // Branches 20 to 39: the consolidated employees of company 3 decide.
    Client hrOnly = Client().get(25, 1, 1, 2500);
    EXPECT_EQ(hrOnly.found, 0);
    EXPECT_EQ(hrOnly.name, "SOLO RECURSOS HUMANOS");
    Client consolidated = Client().get(25, 1, 1, 2501);
    EXPECT_EQ(consolidated.found, 1);
    EXPECT_EQ(consolidated.name, "HERNANDEZ DIAZ LUIS");
    EXPECT_EQ(consolidated.rfc, "HEDL820202GH4");

    // 2: a diverse client of the branch and unit.
    Client d = Client().get(1, 1, 2, 10);
    EXPECT_EQ(d.found, 1);
    EXPECT_EQ(d.name, "DISTRIBUIDORA SAN ANGEL SA");
    EXPECT_EQ(d.address1, "AV. REVOLUCION 10");
    EXPECT_EQ(d.address2, "SAN ANGEL");
    EXPECT_EQ(d.city, "CIUDAD DE MEXICO");
    EXPECT_EQ(d.form, 3);
    EXPECT_EQ(d.methodKey, "PUE");
    EXPECT_EQ(d.use, "G03");
    EXPECT_EQ(d.cp, "01000");
    EXPECT_EQ(d.provCp, "pcp?");
    EXPECT_EQ(d.provMethod, -1);
    EXPECT_EQ(Client().get(1, 2, 2, 200).found, 0);      // a client of another unit

    // 3: a provider of class 1.
    Client p = Client().get(1, 1, 3, 500);
    EXPECT_EQ(p.found, 1);
    EXPECT_EQ(p.number, 500);
    EXPECT_EQ(p.name, "Distribuidora Frijolera del Norte SA");
    EXPECT_EQ(p.address2, "Del Norte");
    EXPECT_EQ(p.city, "MONTERREY");
    EXPECT_EQ(p.provCp, "64000");
    EXPECT_EQ(p.provMethod, 4);
    EXPECT_EQ(p.cp, "cp?");
    EXPECT_EQ(Client().get(1, 1, 3, 320).found, 0);      // 320 is a provider of class 2 only

    for (short type : {0, 4}) {
        Client none = Client().get(1, 1, type, 10);
        EXPECT_EQ(none.found, 0);
        EXPECT_EQ(none.number, -1);
        EXPECT_EQ(none.name, "n?");
    }
}

TEST_P(SharedLookups, BudgetItem)
{
    struct Case {
        short year, mode;
        int item;
        const char* amount;
        short found;
    } cases[] = {
        {2024, 1, 41010001, "10", 1},   // income item of class 2
        {2024, 1, 41020001, "10", 0},   // income, class 1: not for invoices
        {2024, 2, 41020001, "10", 1},   // ... but for the other documents
        {2024, 2, 21010001, "10", 0},   // not an income item
        {2023, 2, 41010001, "10", 0},   // another year
        {2025, 1, 41030001, "10", 1},
        {2024, 1, 0, "0", 1},           // an empty line passes
        {2024, 3, 0, "0", 1},
        {2024, 1, 0, "5", 0},
        {2024, 2, 99999999, "10", 0},
    };
    for (const Case& c : cases) {
        short found = 1;   // a flag left from an earlier line
        PBUSCAPARTIDA_MOD::Execute(c.year, c.mode, c.item, qv::Currency::fromText(QString::fromLatin1(c.amount)), found);
        EXPECT_EQ(found, c.found) << c.year << " " << c.mode << " " << c.item;
    }
}

TEST_P(SharedLookups, SupplierDisplayNameOfAPersonJoinsTheSurnames)
{
    Exec({QStringLiteral("INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial, "
                         "CPprovappat, CPprovapmat) VALUES (1, 'LUPE800101AB1', 1, 990001, ' GUADALUPE ', 'RAMOS ', ' SOTO')"),
          QStringLiteral("INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial, "
                         "CPprovappat, CPprovapmat) VALUES (2, 'GRA800101AB1', 1, 990002, ' GRANOS DEL SUR SA ', 'X', 'Y')")});
    struct Case { const char* rfc; bool found; const char* name; };
    const Case cases[] = {
        {"LUPE800101AB1", true, "GUADALUPE RAMOS SOTO"},
        {" GRA800101AB1 ", true, "GRANOS DEL SUR SA"},   // the RFC compared trimmed
        {"NADA800101AB1", false, "kept"},                // no such supplier: the name stays
    };
    for (const Case& c : cases) {
        QString name = QStringLiteral("kept");
        EXPECT_EQ(qv::lookups::ReadSupplierDisplayName(QString::fromLatin1(c.rfc), name, QStringLiteral("T00001"),
                                                      QStringLiteral("TEST")),
                  c.found) << c.rfc;
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.rfc;
    }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, SharedLookups, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
