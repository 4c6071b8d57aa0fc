/*
 * Puts documents straight into the tables the collection screens work on and fetches single
 * columns back, all with literal SQL. A test adds its rows first, drives a screen, then reads a
 * column to see what the screen wrote. The readers look only under branch 1, unit 2, warehouse 2,
 * so a row stored under another key cannot be read back with them. Argument values are pasted into
 * the statement text as they are and therefore must contain no single quote.
 */
#include "CollectionsDb.h"

namespace collectionstest {

CollectionsDbTest::CollectionsDbTest()
    : ScreenTest({.demo = true,
                  .resetTables = {"ZEP.FACT1", "ZEP.FACT", "ZEP.BKTEMFACT", "ZEP.FACTURACIONKELD", "ZEP.BKCUENTABANCARIA",
                                  "ZEP.BCBANCO"}},
                 {QStringLiteral("keld"), QStringLiteral("Default")})
{
}

void CollectionsDbTest::AddOwn(const Own& d)
{
    // Each arg call fills the lowest markers still open, so the calls must follow the marker
    // numbers: series and folio take %1 and %2, tipdoc %3, and so on to tipcte at %13. A date of
    // ten characters such as 2026-11-20 gets midnight appended, while a longer one is taken to
    // carry its time already.
    Exec({QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                         "nomcliente, rfcfact, fecfact, fechapago, formapago, bancopago, cuentapago, numcheqpago, "
                         "statuspago, cancelfac, fecrevision, cvecanxx, DesctoFact, retban, factreten) "
                         "VALUES (%10, %11, %12, '%1', '%2', %13, %3, 77, 'CLIENTE DE PRUEBA', '%4', '%5', "
                         "'%6 00:00:00', 0, 0, ' ', 0, %7, '%8', '%9 00:00:00', 12, 0, 0, 0)")
              .arg(d.series, d.folio)
              .arg(d.tipdoc)
              .arg(d.rfc, d.date.size() > 10 ? d.date : d.date + QStringLiteral(" 00:00:00"), d.paid)
              .arg(d.status)
              .arg(d.cancel, d.review)
              .arg(d.branch)
              .arg(d.unit)
              .arg(d.warehouse)
              .arg(d.tipcte),
          QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, "
                         "descrip, puni, ivalin, TasaIeps, IvaIeps) VALUES (%6, %7, %8, '%1', '%2', %9, %3, 1, %4, "
                         "'LINEA', %5, 0.16, 0, 0)")
              .arg(d.series, d.folio)
              .arg(d.tipdoc)
              .arg(d.quantity, d.price)
              .arg(d.branch)
              .arg(d.unit)
              .arg(d.warehouse)
              .arg(d.tipcte)});
}

void CollectionsDbTest::AddCopy(int folio, const QString& series, const QString& total, const QString& paid)
{
    // The total goes in unquoted and must read as a number. The folio is a number here, whereas
    // AddOwn stores it as text.
    Exec({QStringLiteral("INSERT INTO ZEP.FACTURACIONKELD (SucCve, UopCve, numalm, numfactsc, numseriesc, fecfactsc, "
                         "canalsc, clientesc, totalivasc, totalfacturasc, rfcsc, Statussc, sisfactsc, nomclientesc, "
                         "formapagosc, fechapagosc, bancosc, cuentasc, numcheqsc, cvezep, pedidosc, ppartidasc, "
                         "fecrevisionsc) VALUES (1, 2, 2, %1, '%2', '2026-11-21 00:00:00', 12, 401, 160, %3, "
                         "'KEL010101AA1', 1, 'KELD', 'CLIENTE KELD', 0, '%4 00:00:00', 0, ' ', 0, 0, ' ', 0, "
                         "'0001-01-01 00:00:00')")
              .arg(folio).arg(series, total, paid)});
}

void CollectionsDbTest::AddCopyOf(int folio, const QString& series, short unit, short warehouse, const QString& date)
{
    // Only the key and the date vary; form 0 and the collection date 0001-01-01 leave the copy
    // uncollected.
    Exec({QStringLiteral("INSERT INTO ZEP.FACTURACIONKELD (SucCve, UopCve, numalm, numfactsc, numseriesc, fecfactsc, "
                         "canalsc, clientesc, totalivasc, totalfacturasc, rfcsc, Statussc, sisfactsc, nomclientesc, "
                         "formapagosc, fechapagosc, bancosc, cuentasc, numcheqsc, cvezep, pedidosc, ppartidasc, "
                         "fecrevisionsc) VALUES (1, %1, %2, %3, '%4', '%5 00:00:00', 12, 401, 160, 1160, "
                         "'KEL010101AA1', 1, 'KELD', 'CLIENTE KELD', 0, '0001-01-01 00:00:00', 0, ' ', 0, 0, ' ', 0, "
                         "'0001-01-01 00:00:00')")
              .arg(unit)
              .arg(warehouse)
              .arg(folio)
              .arg(series, date)});
}

// The column name is pasted in as SQL. The key includes tipcte 3, the default of Own, so a
// document added with another tipcte gives no match.
QString CollectionsDbTest::OwnColumn(const QString& series, const QString& folio, const QString& column, short tipdoc)
{
    return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE emfc = 1 AND scfc = 2 AND alfc = 2 AND numser = '%2' "
                               "AND numfact = '%3' AND tipcte = 3 AND tipdoc = %4")
                    .arg(column, series, folio).arg(tipdoc));
}

// Looks in series K alone, the default of AddCopy; a copy of another series needs its own query.
QString CollectionsDbTest::CopyColumn(int folio, const QString& column)
{
    return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACTURACIONKELD WHERE SucCve = 1 AND UopCve = 2 AND numalm = 2 "
                               "AND numfactsc = %2 AND numseriesc = 'K'")
                    .arg(column).arg(folio));
}

} // namespace collectionstest
