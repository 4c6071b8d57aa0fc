/*
 * Fills the draft tables that the penalty tests start from. The constructor gives ScreenTest the
 * demo flag and the tables to reset, and AddDraft builds one header insert plus one insert per
 * line, all run by a single Exec. A test adds its drafts before it opens or refreshes a screen,
 * since a screen shows what it has read.
 */
#include "PenaltyDb.h"

namespace penaltytest {

PenaltyDbTest::PenaltyDbTest()
    : ScreenTest({.demo = true,
                  .resetTables = {"ZEP.FACT1", "ZEP.FACT2", "ZEP.FACT", "ZEP.FACTTMP1", "ZEP.FACTTMP", "ZEP.CARGA1",
                                  "ZEP.REMISIONFACTURADA"}})
{
}

void PenaltyDbTest::AddDraft(const Draft& d, const QList<Line>& lines)
{
    QStringList sql;
    // Each chained arg fills the lowest marker still open, so the calls must keep the order of the
    // columns.
    sql << QStringLiteral("INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
                          "fecfacttmp, nclientetmp, ncliente2tmp, nomclientetmp, rfcfacttmp, folcore, TipoCoreNE, "
                          "DesctoTmp, retbantmp, factretentmp, cvecantmp) VALUES (1, 1, %1, '%2', '%3', %4, %5, "
                          "'%6 00:00:00', 250, 250, 'Molinos del Bajio SA', '%7', 0, %8, %9, %10, %11, %12)")
               .arg(d.warehouse).arg(d.series, d.number).arg(d.tipcte).arg(d.tipdoc).arg(d.date, d.rfc)
               .arg(d.tipoCoreNE).arg(d.discount).arg(d.retban).arg(d.factreten).arg(d.channel);
    int n = 0;
    // Lines repeat the header's key values and are numbered from 1; an empty list leaves a header
    // alone.
    for (const Line& l : lines)
        sql << QStringLiteral("INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                              "tipdoctmp, consfactmp, cantidadtmp, punitmp, ivalintmp, TasaIepsTmp, IvaIepsTmp, "
                              "impnvoivatmp, descriptmp) VALUES (1, 1, %1, '%2', '%3', %4, %5, %6, %7, %8, %9, %10, "
                              "%11, %12, 'LINEA')")
                   .arg(d.warehouse).arg(d.series, d.number).arg(d.tipcte).arg(d.tipdoc).arg(++n)
                   .arg(l.quantity, l.price, l.vatRate, l.iepsRate).arg(l.vatOnIeps).arg(l.vatComplement);
    Exec(sql);
}

} // namespace penaltytest
