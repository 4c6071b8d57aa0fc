/*
 * Writes the rows the issue tests start from, straight as SQL text and without the modules under
 * test. A draft goes into ZEP.FACTTMP with its lines in ZEP.FACTTMP1, an issued document into
 * ZEP.FACT with its lines in ZEP.FACT1. Each builder puts the header statement first, adds a
 * statement for each line under the same key and hands the whole list to Exec in one call. The
 * constructor names the tables the base class is to reset, so that counts and folios start from a
 * known state.
 */
#include "IssueDb.h"

#include "revenue/cfdi/CfdiSettings.h"

namespace issuetest {

// The tests expect exact counts and a first folio of 00000001, so rows left by another test would
// change their results. ZEP.FACTTMPCONSEC matters as much as the drafts: a number reserved there
// outlives its draft.
IssueDbTest::IssueDbTest()
    : StampingTest({.demo = true,
                    .resetTables = {QStringLiteral("ZEP.FACT1"), QStringLiteral("ZEP.FACT"), QStringLiteral("ZEP.FACT2"),
                                    QStringLiteral("ZEP.REMISIONFACTURADA"),
                                    QStringLiteral("ZEP.FACTTMP1"), QStringLiteral("ZEP.FACTTMP"),
                                    QStringLiteral("ZEP.FACTTMPCONSEC"), QStringLiteral("ZEP.CATEMP")}})
{
}

void IssueDbTest::InsertDraft(const DraftRow& d)
{
    QStringList sql;
    // QString::arg fills the lowest-numbered marker left, not the next one in the text. The calls
    // below follow the marker numbers: the client comes last as %13, although it stands before %8,
    // and fills both client columns.
    sql << QStringLiteral(
               "INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
               "consecfactmp, fecfacttmp, nclientetmp, ncliente2tmp, nomclientetmp, rfcfacttmp, domiciliotmp, "
               "DesctoTmp, retbantmp, factretentmp, numsertmpx, numfacttmpx, FolioFiscalOrigenTmp, TipoRelacionTMP, "
               "TipoCoreNE, folcore, ConsecutivoFactTmp, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, "
               "c_CodigoPostalTMP) VALUES (1, 1, %1, '%2', '%3', %4, %5, %6, '%7', %13, %13, "
               "'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', 'AV. REVOLUCION 10', %8, %9, %10, '%11', '%12', ' ', ' ', "
               "0, 0, ' ', 3, 'PUE', 'G03', '01000')")
               .arg(d.warehouse)
               .arg(QString::fromLatin1(d.series), QString::fromLatin1(d.number))
               .arg(d.tipcte)
               .arg(d.tipdoc)
               .arg(d.consecutive)
               .arg(QString::fromLatin1(d.date), QString::fromLatin1(d.discount))
               .arg(d.retban)
               .arg(d.factreten)
               .arg(QString::fromLatin1(d.substitutesSeries), QString::fromLatin1(d.substitutesFolio))
               .arg(d.client);
    // Lines number from 1 in list order, so the second entry of d.lines gets consfactmp 2, the
    // number that updates in the tests address. An empty list gives a header without lines.
    int line = 0;
    for (const LineRow& l : d.lines)
        sql << QStringLiteral("INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                              "tipdoctmp, consfactmp, cantidadtmp, punitmp, ivalintmp, TasaIepsTmp, IvaIepsTmp, "
                              "descriptmp, suctmp, uoptmp, ppartida, UnidadMedTmp, CveArtTmp, AreaZavodTmp, "
                              "impnvoivatmp, c_ClaveProdServTMP, c_ClaveUnidadTMP) VALUES (1, 1, %1, '%2', '%3', %4, "
                              "%5, %6, %7, %8, %9, %10, %11, 'LECHE', 1, 1, 41010001, 'LITRO', 9999999, 30, 0, "
                              "'50131702', 'LTR')")
                   .arg(d.warehouse)
                   .arg(QString::fromLatin1(d.series), QString::fromLatin1(d.number))
                   .arg(d.tipcte)
                   .arg(d.tipdoc)
                   .arg(++line)
                   .arg(QString::fromLatin1(l.quantity), QString::fromLatin1(l.price), QString::fromLatin1(l.vat),
                        QString::fromLatin1(l.ieps))
                   .arg(l.vatOnIeps);
    Exec(sql);
}

void IssueDbTest::InsertIssued(const char* series, const char* folio, int tipdoc, const char* uuid, int cancelcfd,
                               int lines)
{
    QStringList sql;
    sql << QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, "
                          "nomcliente, rfcfact, FolioFiscal, cancelcfd, DesctoFact, retban, factreten, FacMov151, "
                          "f_CveFormaPago, f_CveMetodoPago, f_CveUsoCFDI, f_CodigoPostal, fecfact) VALUES (1, 1, 0, "
                          "'%1', '%2', 2, %3, 10, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', '%4', %5, 0, 0, 0, "
                          "0, 3, 'PUE', 'G03', '01000', '2023-05-01 00:00:00')")
               .arg(QString::fromLatin1(series), QString::fromLatin1(folio))
               .arg(tipdoc)
               .arg(QString::fromLatin1(uuid))
               .arg(cancelcfd);
    // %4 serves as both line number and quantity: with lines = 3 the quantities are 1, 2 and 3.
    // With lines = 0 only the header is written.
    for (int l = 1; l <= lines; ++l)
        sql << QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, "
                              "cantidad, descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, "
                              "UnidadMed, AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad) VALUES (1, 1, 0, '%1', "
                              "'%2', 2, %3, %4, %4, 'QUESO FRESCO', 98.75, 0.16, 1, 1, 41010001, 0, 0, 0, 'KILO', 30, "
                              "9999999, '50131800', 'KGM')")
                   .arg(QString::fromLatin1(series), QString::fromLatin1(folio))
                   .arg(tipdoc)
                   .arg(l);
    Exec(sql);
}

bool LooksLikeUuid(const QString& text)
{
    // The size test comes first so that the indexes stay in range. The hyphens split the 36
    // characters into groups of 8, 4, 4, 4 and 12; what the other characters are is not checked.
    return text.size() == 36 && text[8] == u'-' && text[13] == u'-' && text[18] == u'-' && text[23] == u'-';
}

} // namespace issuetest
