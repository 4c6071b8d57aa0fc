/*
 * Prepares the database that the lookup tests start from. The constructor gives the ScreenTest
 * base the tables to reset and the datastore names. Before each test, SetUp registers the screens,
 * lets the base set up, and then runs the seed statements on top of the demo rows. In that list
 * the deletes come before the inserts, so the demo's branch 3 units and branch 25 are gone when
 * their replacements go in. Fixtures in the other test files build on this state and add or remove
 * rows of their own.
 */
#include "LookupDb.h"

#include "revenue/lookups/Lookups.h"

namespace lookuptest {
namespace {

// Rows of these tests, beside the demo rows (the demo's sundry clients are set
// aside: the lists below show exactly the clients these tests add; so are the
// providers every other demo adds, with their accounts: the lists show the
// revenue demo's providers only).
const QStringList kRows = {
    QStringLiteral("DELETE FROM ZEP.CATEMP"),
    // the payables demo's branch 3 gives way to these tests' own
    QStringLiteral("DELETE FROM ZEP.BCUOPERATIVAS WHERE SucCve = 3"),
    // and the treasury demo's branch 25 to their Veracruz
    QStringLiteral("DELETE FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = 25"),
    QStringLiteral("DELETE FROM ZEP.VW_UO_VOSK WHERE SucCve = 25"),
    QStringLiteral("DELETE FROM ZEP.TBLPROV"),
    QStringLiteral("DELETE FROM ZEP.PROV WHERE NOT ((provcls = 1 AND provnum IN (100, 250, 500, 730)) "
                   "OR (provcls = 2 AND provnum IN (100, 320)))"),
    QStringLiteral("INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (3, 'Sucursal Puebla')"),
    QStringLiteral("INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (25, 'Sucursal Veracruz')"),
    QStringLiteral("INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (99, 'Sucursal Especial')"),
    QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (3, 1, 'Unidad Puebla Centro')"),
    QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (3, 2, 'Unidad Atlixco')"),
    QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (3, 4, 'Almacen Tehuacan')"),
    QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (3, 6, 'Unidad Fuera de Lista')"),
    QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (25, 1, 'Unidad Veracruz')"),
    QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (99, 1, 'Unidad Especial')"),
    QStringLiteral("INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, domici, domici2, ciudad, NumeroCtaCliente, metodoCobro, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, D_CODIGO_Cte) VALUES (1, 1, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', 'AV. REVOLUCION 10', 'SAN ANGEL', 'CIUDAD DE MEXICO', '012180001234567890  ', 3, 3, 'PUE', 'G03', '01000')"),
    QStringLiteral("INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, domici, domici2, ciudad, NumeroCtaCliente, metodoCobro, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, D_CODIGO_Cte) VALUES (1, 1, 200, 'comercial abc del centro', 'xabc850505cd2', 'CALLE 2', ' ', 'TOLUCA', ' ', 1, 99, 'PPD', 'G01', '50000')"),
    QStringLiteral("INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, domici, domici2, ciudad, NumeroCtaCliente, metodoCobro, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, D_CODIGO_Cte) VALUES (1, 1, 350, 'DISTRIBUCIONES DEL SUR SA', 'DSU770707EF3', 'CALLE 3', ' ', 'CUERNAVACA', ' ', 2, 3, 'PUE', 'G03', '62000')"),
    QStringLiteral("INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, domici, domici2, ciudad, NumeroCtaCliente, metodoCobro, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, D_CODIGO_Cte) VALUES (1, 2, 10, 'CLIENTE DE OTRA UNIDAD', 'COU800808GH4', 'CALLE 4', ' ', 'PACHUCA', ' ', 1, 1, 'PUE', 'G03', '42000')"),
    QStringLiteral("INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, domici, domici2, ciudad, NumeroCtaCliente, metodoCobro, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, D_CODIGO_Cte) VALUES (3, 5, 7, 'CLIENTE PUEBLA', 'CPU990909IJ5', 'CALLE 5', ' ', 'PUEBLA', ' ', 1, 1, 'PUE', 'G03', '72000')"),
    QStringLiteral("INSERT INTO ZEP.BKCUENTABANCARIA (bnumban, SucCve, UopCve, bnumcta, ctaliga, numecta, bsucur, ctachq, ctacondis) VALUES (2, 3, 1, 3, 1, '333', 1, 0, 0)"),
    QStringLiteral("INSERT INTO ZEP.BKCUENTABANCARIA (bnumban, SucCve, UopCve, bnumcta, ctaliga, numecta, bsucur, ctachq, ctacondis) VALUES (2, 3, 1, 1, 1, '111  ', 1, 0, 0)"),
    QStringLiteral("INSERT INTO ZEP.BKCUENTABANCARIA (bnumban, SucCve, UopCve, bnumcta, ctaliga, numecta, bsucur, ctachq, ctacondis) VALUES (2, 3, 1, 2, 1, '222', 1, 0, 0)"),
    QStringLiteral("INSERT INTO PLONDA.EMPLEADO_VIEW (Succve, UniCve, ExNum, ExNomCompleto, ExRFC, AreaCve) VALUES (25, 1, 2500, 'SOLO RECURSOS HUMANOS', 'SRH700101AA1', 1)"),
    QStringLiteral("INSERT INTO PLONDA.EMPLEADO_VIEW (Succve, UniCve, ExNum, ExNomCompleto, ExRFC, AreaCve) VALUES (40, 1, 2501, 'EMPLEADO DE LA SUCURSAL 40', 'ESC700101BB2', 1)"),
};

// The tables the tests change, children first; reset on PostgreSQL per test.
const QStringList kResetTables = {
    QStringLiteral("ZEP.CATEMP"), QStringLiteral("ZEP.BKCUENTABANCARIA"), QStringLiteral("ZEP.BCBANCO"),      QStringLiteral("ZEP.BCUOPERATIVAS"),
    QStringLiteral("ZEP.VW_SUCURSAL_VOSK"), QStringLiteral("ZEP.BCSUCURSALES"), QStringLiteral("ZEP.VW_UO_VOSK"),
    QStringLiteral("ZEP.FEFLUJO1"),     QStringLiteral("ZEP.TBLPROV"),      QStringLiteral("ZEP.PROV"),         QStringLiteral("ZEP.CORE"),
    QStringLiteral("ZEP.CARGA"),            QStringLiteral("ZEP.FACT"),         QStringLiteral("ZEP.FACTTMP"),
    QStringLiteral("PLONDA.EMPLEADO_VIEW"), QStringLiteral("CATALOGOS.V_PARTIDA")};

} // namespace

// The reset list has to cover each table a seed statement writes, as it does now: a table seeded
// but not listed would carry its rows into the next test on PostgreSQL. A new seed table therefore
// goes into both lists, placed before any table it refers to.
LookupDbTest::LookupDbTest()
    : ScreenTest({.demo = true, .resetTables = kResetTables},
                 {QStringLiteral("Default"), QStringLiteral("empleados"), QStringLiteral("finan"),
                  QStringLiteral("cataoracle")}) {}

// A fixture that overrides this calls it first and then repeats the skip and failure check itself,
// because the early return below leaves only this method. FolioSeriesTest does so before it clears
// its counters.
void LookupDbTest::SetUp()
{
    // googletest calls SetUp for each test, so the registration is repeated within one run and
    // happens even when the base then skips the test.
    revenue::RegisterLookupScreens();
    ScreenTest::SetUp();
    // The base returns nothing, so a skip or a fatal failure in it shows only in googletest's
    // state. Without this check the seed statements would run although the setup had not been
    // completed. A non-fatal EXPECT failure does not stop here.
    if (IsSkipped() || HasFatalFailure())
        return;
    // Several inserts, such as the bank accounts, have no delete before them and count on the base
    // having removed the previous test's rows. The provider delete spares four numbers of class 1
    // and two of class 2. The provider catalog test relies on that: it counts 6 providers, then
    // deletes 1/500, 1/730 and 2/320 and expects 3. Changing the spared keys changes those counts
    // and the browsing order it checks.
    Exec(kRows);
}

} // namespace lookuptest
