/*
 * Gives the query tests a known set of catalog rows and turns short descriptions of documents and
 * lines into INSERT statements. SetUp writes the catalogs; Insert only returns text, which a test
 * passes to Exec itself. A header and its lines belong together through equal unit, series, number
 * and document type, the rest of the key being fixed alike in both statements.
 */
#include "QueryDb.h"

namespace querytest {

namespace {

// Line tables stand before their header tables. The last four are the ones kRows fills again for
// each test.
const QStringList kResetTables = {
    QStringLiteral("ZEP.BKTRANSF1"), QStringLiteral("ZEP.BKTRANSF"), QStringLiteral("ZEP.FACT1"),
    QStringLiteral("ZEP.FACT"),      QStringLiteral("ZEP.BKCUENTABANCARIA"), QStringLiteral("ZEP.BCBANCO"),
    QStringLiteral("ZEP.BCUOPERATIVAS"), QStringLiteral("ZEP.VW_SUCURSAL_VOSK")};

// Expected bank lines rest on these keys: account 11111111111 is number 4 of bank 2, so its line
// starts with "2 4".
const QStringList kRows = {
    QStringLiteral("INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (7, 'Sucursal Nuevo Leon')"),
    QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (7, 3, 'Unidad Monterrey')"),
    QStringLiteral("INSERT INTO ZEP.BCBANCO (bnumban, bnomban) VALUES (2, 'BANCO DOS')"),
    QStringLiteral("INSERT INTO ZEP.BCBANCO (bnumban, bnomban) VALUES (12, 'BANCO DOCE')"),
    QStringLiteral("INSERT INTO ZEP.BKCUENTABANCARIA (bnumban, SucCve, UopCve, bnumcta, ctaliga, numecta, bsucur, ctachq, "
                   "ctacondis) VALUES (2, 7, 3, 4, 1, '11111111111', 1, 0, 0)"),
    QStringLiteral("INSERT INTO ZEP.BKCUENTABANCARIA (bnumban, SucCve, UopCve, bnumcta, ctaliga, numecta, bsucur, ctachq, "
                   "ctacondis) VALUES (2, 7, 3, 5, 1, '22222222222', 1, 0, 0)"),
    QStringLiteral("INSERT INTO ZEP.BKCUENTABANCARIA (bnumban, SucCve, UopCve, bnumcta, ctaliga, numecta, bsucur, ctachq, "
                   "ctacondis) VALUES (12, 7, 3, 1, 1, '33333333333', 1, 0, 0)"),
    // The same account number at another unit: never the key of unit 3.
    QStringLiteral("INSERT INTO ZEP.BKCUENTABANCARIA (bnumban, SucCve, UopCve, bnumcta, ctaliga, numecta, bsucur, ctachq, "
                   "ctacondis) VALUES (2, 7, 4, 9, 1, '99999999999', 1, 0, 0)"),
};

} // namespace

QueryDbTest::QueryDbTest() : ScreenTest({.demo = false, .resetTables = kResetTables}) {}

void QueryDbTest::SetUp()
{
    ScreenTest::SetUp();
    // A return inside the base SetUp ends only that function, so a skip or fatal failure there
    // must be tested before any row is written.
    if (IsSkipped() || HasFatalFailure())
        return;
    Exec(kRows);
}

QString QueryDbTest::Insert(const Doc& d)
{
    // Each arg call fills the lowest markers still open, so the calls must follow the marker
    // numbers. %5 appears three times: client 5 gives ncliente 5, ncliente2 5 and the name
    // 'Cliente 5'.
    return QStringLiteral(
               "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, nomcliente, "
               "rfcfact, fecfact, nbanco, ncuenta, DesctoFact, retban, factreten, cancelfac, cancelcfd, cvemovcan, "
               "FolioFiscal, ultconse, factayo) VALUES (7, %1, 1, '%2', '%3', 2, %4, %5, %5, 'Cliente %5', '%6', "
               "'%7 00:00:00', %8, '%9', %10, %11, %12, '%13', 0, 0, ' ', 1, 2026)")
        .arg(d.unit)
        .arg(d.numser, d.numfact)
        .arg(d.tipdoc)
        .arg(d.client)
        .arg(d.rfc.isEmpty() ? QStringLiteral(" ") : d.rfc, d.date)
        .arg(d.bank)
        .arg(d.account, d.discount)
        .arg(d.retban)
        .arg(d.factreten)
        .arg(d.cancelled);
}

// With price 100, ieps 0.08 and vatOnIeps 1, BankPass expects 100 + 8 + 17.28 = 125.28, the VAT
// being taken on 108.
QString QueryDbTest::Insert(const Line& l)
{
    // %1 appears twice, so scfc and Uoperativa carry the same unit.
    return QStringLiteral(
               "INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, "
               "puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, AreaZavodFac, "
               "f_CveArt, f_ClaveProdServ, f_ClaveUnidad) VALUES (7, %1, 1, '%2', '%3', 2, %4, %5, %6, 'ARTICULO', "
               "%7, %8, 7, %1, %9, 0, %10, %11, 'PIEZA', 0, 0, '01010101', 'H87')")
        .arg(l.unit)
        .arg(l.numser, l.numfact)
        .arg(l.tipdoc)
        .arg(l.consfac)
        .arg(l.quantity, l.price, l.vat)
        .arg(l.item)
        .arg(l.ieps)
        .arg(l.vatOnIeps);
}

} // namespace querytest
