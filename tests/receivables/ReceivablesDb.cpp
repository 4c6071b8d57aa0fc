/*
 * Builds the SQL rows that the receivables tests run on. SetUp executes a fixed base of one
 * branch, two units and four clients. The two Insert overloads and DaysAgo only return text, so
 * nothing reaches the database until a test passes their statements to Exec. The document overload
 * yields a header and one line that share the same key columns. The values go into the SQL as they
 * stand, so no text given to them may hold an apostrophe.
 */
#include "ReceivablesDb.h"

#include "runtime/core/Clock.h"

#include <QDate>

namespace receivablestest {

namespace {

const QStringList kResetTables = {
    QStringLiteral("ZEP.FACT1"), QStringLiteral("ZEP.FACT"), QStringLiteral("ZEP.CATEMP"), QStringLiteral("ZEP.CXCMOV"),
    QStringLiteral("ZEP.BCUOPERATIVAS"), QStringLiteral("ZEP.VW_SUCURSAL_VOSK")};

// In unit 3 clients 10 and 11 open with 1000 + 250.50 = 1,250.50 under one RFC, and the 9999 of
// unit 4 would show at once in a sum. Client 20 has a NULL opening balance.
const QStringList kRows = {
    QStringLiteral("INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (7, 'Sucursal Nuevo Leon')"),
    QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon, UopSerFact, UopSerNoCre, UopSerNoCar, UopSerRec) "
                   "VALUES (7, 3, 'Unidad Monterrey', 'FA', 'nc ', 'ND', 'RC')"),
    QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (7, 4, 'Unidad Saltillo')"),
    // Two client numbers share one RFC (written differently); another unit's
    // client with that RFC does not count.
    QStringLiteral("INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, SaldoInicialCxc) "
                   "VALUES (7, 3, 10, 'ABARROTES DEL NORTE', 'ABC800101XY1', 1000)"),
    QStringLiteral("INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, SaldoInicialCxc) "
                   "VALUES (7, 3, 11, 'ABARROTES DEL NORTE SUC. 2', ' abc800101xy1', 250.50)"),
    QStringLiteral("INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, SaldoInicialCxc) "
                   "VALUES (7, 3, 20, 'FERRETERIA LA LLAVE', 'FLL900202AB3', NULL)"),
    QStringLiteral("INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, SaldoInicialCxc) "
                   "VALUES (7, 4, 30, 'ABARROTES DEL NORTE SALTILLO', 'ABC800101XY1', 9999)"),
};

} // namespace

ReceivablesDbTest::ReceivablesDbTest() : ScreenTest({.demo = false, .resetTables = kResetTables}) {}

void ReceivablesDbTest::SetUp()
{
    // The base set-up comes first, since the rows below need its connection and tables.
    ScreenTest::SetUp();
    // A skip or fatal failure in the base set-up ends only that function, so it is asked for here
    // before any row is inserted.
    if (IsSkipped() || HasFatalFailure())
        return;
    Exec(kRows);
}

// The folio fills two places, the folio column and the fiscal folio, so folio 5 also gives
// 'UUID-5'.
QString ReceivablesDbTest::Insert(const Mov& m)
{
    return QStringLiteral("INSERT INTO ZEP.CXCMOV (SucMovCxc, UniMovCxc, TipMovCxc, SerMovCxc, FacMovCxc, CancMovCxc, "
                          "MetPagoMovCxc, FecMovCxc, SubTotalMovCxc, IvaMovCxc, IepsMovCxc, DesctoMovCxc, RetenMovCxc, "
                          "FecCanMovCxc, RfcMovCxc, SerieOriCxc, FolioFiscalCxc) VALUES (%1, %2, %3, '%4', '%5', '%6', "
                          "'%7', '%8 00:00:00', %9, %10, 0, 0, %11, '0001-01-01 00:00:00', '%12', '%13', 'UUID-%5')")
        .arg(m.branch)
        .arg(m.unit)
        .arg(m.type)
        .arg(m.series, m.folio, m.cancelled, m.method, m.date, m.subtotal, m.vat)
        .arg(m.reten)
        .arg(m.rfc, m.origin);
}

QString ReceivablesDbTest::DaysAgo(int days) { return qv::clock::Today().addDays(-days).toString(Qt::ISODate); }

// The statements come back header first. The client number stays 10 even when a test gives another
// RFC or name.
QStringList ReceivablesDbTest::Insert(const Doc& d)
{
    // A series given by the test wins; otherwise type 3 gives NC, type 4 gives ND and other types
    // give FA.
    const QString series = !d.series.isEmpty() ? d.series : (d.tipdoc == 3 ? QStringLiteral("NC") : d.tipdoc == 4 ? QStringLiteral("ND") : QStringLiteral("FA"));
    // An eight-digit numfact fills the last group of the UUID to its twelve characters.
    const QString uuid = d.stamped ? QStringLiteral("0A1B2C3D-0000-4000-8000-0000%1").arg(d.numfact) : QStringLiteral("SIN TIMBRAR");
    // The method brings its own quotes, because an empty one must become a bare NULL and not the
    // text 'NULL'.
    const QString doc =
        QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, "
                       "nomcliente, rfcfact, fecfact, FolioFiscal, f_CveFormaPago, f_CveMetodoPago, DesctoFact, retban, "
                       "factreten, cancelfac, cvemovcan, FactSaldoAct, ultconse, factayo) VALUES (7, %1, 1, '%2', '%3', 2, "
                       "%4, 10, 10, '%5', '%6', '%7 00:00:00', '%8', 99, %9, 0, %10, %11, '%12', 0, %13, 1, 2026)")
            .arg(d.unit)
            .arg(series, d.numfact)
            .arg(d.tipdoc)
            .arg(d.name, d.rfc, DaysAgo(d.daysAgo), uuid, d.method.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + d.method + QLatin1Char('\''))
            .arg(d.retban)
            .arg(d.factreten)
            .arg(d.cancelled, d.collected);
    const QString line =
        QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, "
                       "descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed) "
                       "VALUES (7, %1, 1, '%2', '%3', 2, %4, 1, %5, 'SERVICIO', %6, %7, 7, %1, 0, 0, %8, %9, 'PIEZA')")
            .arg(d.unit)
            .arg(series, d.numfact)
            .arg(d.tipdoc)
            .arg(d.quantity, d.price, d.vat, d.ieps)
            .arg(d.vatOnIeps);
    return {doc, line};
}

} // namespace receivablestest
