/*
 * Sets up the movement-151 test database and turns a remission struct into one header insert plus
 * one insert per line, while query results come back as text through Peek and are parsed here.
 */
#include "Mov151Db.h"

#include "runtime/data/DataLayer.h"

namespace mov151test {

// A table the runs write has to be in resetTables, or rows left by one test would show up in the
// next.
Mov151DbTest::Mov151DbTest()
    : ScreenTest({.demo = true,
                  .resetTables = {"ZEP.FACT2", "ZEP.FACT1", "ZEP.FACT", "ZEP.FACTTMP1", "ZEP.FACTTMP", "ZEP.FACTTMPCONSEC",
                                  "ZEP.REMISIONFACTURADA", "KELD2015.REMISION_FACTZEP1", "KELD2015.REMISION_FACTZEP", "ZEP.PASE151"}},
                 qv::data::ProgramDatastores(QStringLiteral("UTERVAL")))
{
}

void Mov151DbTest::AddRemission(const RemissionRow& r)
{
    QStringList sql;
    // Order 9001 gets DocNumDoc 109001, and the total fills both DocBasBon and DocPagar through
    // %10. The assigned text goes in unquoted, so "NULL" becomes an SQL NULL and "0" a number.
    sql << QStringLiteral("INSERT INTO KELD2015.REMISION_FACTZEP (RegCve, UniCve, AlmCve, DocOrd, CanCve, MovCve, "
                          "DocFec, DocNumDoc, DocAsignado, DocBasBon, DocImpIva, DocImpIeps, DocPagar) VALUES (%1, %2, "
                          "%3, %4, %5, %6, '%7 00:00:00', %8, %9, %10, 0, 0, %10)")
               .arg(r.branch).arg(r.unit).arg(r.warehouse).arg(r.order).arg(r.channel).arg(r.movement)
               .arg(r.date).arg(r.order + 100000).arg(r.assigned, r.total);
    int n = 0;
    // DocRen counts from 1 in list order; a remission without lines gets its header alone.
    for (const RemissionLine& l : r.lines)
        sql << QStringLiteral("INSERT INTO KELD2015.REMISION_FACTZEP1 (RegCve, UniCve, AlmCve, DocOrd, DocRen, ArtCve, "
                              "ArtDes, UniMedCve, ArtGramaje, AlmCnt, PrecioUni, DocPiezas, ArtIeps, DocImpIva, ArtIva, "
                              "PartCve, DocBasBon, DocPagar) VALUES (%1, %2, %3, %4, %5, %6, '%7', 'GR', 500, %8, %9, "
                              "%10, %11, %12, %13, %14, 0, 0)")
                   .arg(r.branch).arg(r.unit).arg(r.warehouse).arg(r.order).arg(++n).arg(l.article)
                   .arg(l.description).arg(l.area).arg(l.price).arg(l.pieces)
                   .arg(l.iepsPercent, l.vatAmount, l.vatPercent).arg(l.item);
    Exec(sql);
}

qv::Currency Mov151DbTest::Money(const QString& sql) { return qv::Currency::fromText(Peek(sql)); }

// Text that is empty or not a whole number counts as 0.
int Mov151DbTest::Count(const QString& sql) { return Peek(sql).toInt(); }

} // namespace mov151test
