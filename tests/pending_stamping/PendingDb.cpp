/*
 * Writes billing documents straight into the ZEP tables and reads single header columns back, so a
 * test can set up a case and check what the program changed. Both directions fix company, branch
 * and warehouse at 1, 1, 0, so a document is told apart by series, folio and tipdoc. The base
 * fixture is asked for the demo rows and given the tables to reset.
 */
#include "PendingDb.h"

#include "revenue/cfdi/CfdiSettings.h"

namespace pendingtest {

PendingDbTest::PendingDbTest()
    : StampingTest({.demo = true,
                    .resetTables = {QStringLiteral("ZEP.FACT1"), QStringLiteral("ZEP.FACT"), QStringLiteral("ZEP.FACT2"),
                                    QStringLiteral("ZEP.REMISIONFACTURADA")}})
{
}

void PendingDbTest::InsertDocument(const Doc& d)
{
    // FolioFiscal and cancelfac start as a single blank, which stands for unstamped and in force.
    // Each chained arg() fills the lowest marker left, so the calls must follow the numbering.
    // Amounts are pasted as text, so "10.5" reaches the SQL unrounded.
    QStringList sql;
    sql << QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, "
                          "nomcliente, rfcfact, FolioFiscal, cancelfac, cvemovcan, DesctoFact, retban, factreten, "
                          "FacMov151, f_CveFormaPago, f_CveMetodoPago, f_CveUsoCFDI, f_CodigoPostal, fecfact, ultconse) "
                          "VALUES (1, 1, 0, '%1', '%2', 2, %3, 10, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', "
                          "' ', ' ', 0, %4, %5, %6, 0, 3, 'PUE', 'G03', '01000', '%7 00:00:00', %8)")
               .arg(QString::fromLatin1(d.series), QString::fromLatin1(d.folio))
               .arg(d.tipdoc)
               .arg(QString::fromLatin1(d.discount))
               .arg(d.retban)
               .arg(d.factreten)
               .arg(QString::fromLatin1(d.date))
               .arg(d.lines.size());
    // Numbers consfac from 1, so the last line matches the header's ultconse: two lines give 1, 2
    // and ultconse 2. With no lines, only the header is written, with ultconse 0.
    int n = 0;
    for (const Line& l : d.lines)
        sql << QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, "
                              "cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps, suc, Uoperativa, ppartida, "
                              "impnvoiva, UnidadMed, AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad) VALUES "
                              "(1, 1, 0, '%1', '%2', 2, %3, %4, %5, 'QUESO FRESCO', %6, %7, %8, %9, 1, 1, 41010001, 0, "
                              "'KILO', 30, 9999999, '50131800', 'KGM')")
                   .arg(QString::fromLatin1(d.series), QString::fromLatin1(d.folio))
                   .arg(d.tipdoc)
                   .arg(++n)
                   .arg(QString::fromLatin1(l.quantity), QString::fromLatin1(l.price), QString::fromLatin1(l.vat),
                        QString::fromLatin1(l.ieps))
                   .arg(l.vatOnIeps);
    Exec(sql);
}

QString PendingDbTest::Fact(const QString& column, const char* series, const char* folio, int tipdoc)
{
    // Trimming turns the stored blank into "", which the tests compare against. The column name
    // goes in unquoted, and tipdoc separates an invoice from a note sharing its folio.
    return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND alfc = 0 AND numser = '%2' "
                               "AND numfact = '%3' AND tipdoc = %4")
                    .arg(column, QString::fromLatin1(series), QString::fromLatin1(folio))
                    .arg(tipdoc))
        .trimmed();
}

bool LooksLikeUuid(const QString& text) { return revenue::cfdi::IsUuid(text); }

} // namespace pendingtest
