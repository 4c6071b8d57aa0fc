#include "revenue/issue/PCREAFACTURA_MOD.h"

#include "revenue/issue/ColumnCopy.h"
#include "revenue/documents/DocumentAmounts.h"
#include "revenue/documents/StoredDocumentTotal.h"
#include "runtime/core/Currency.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/core/Clock.h"

#include <QDate>
#include <QDateTime>

#include <vector>

namespace PCREAFACTURA_MOD {

using qv::data::Cursor;
using revenue::issue::ColKind;
using revenue::issue::CopyColumn;
using revenue::issue::RowValues;

namespace {

const QString Object = QStringLiteral("PCREAFACTURA");

// ZEP.FACT <- ZEP.FACTTMP: the 64 columns that come from the draft (or from
// the issue), then the columns that start empty.
const QList<CopyColumn>& HeaderColumns()
{
    static const QList<CopyColumn> cols = [] {
        using K = ColKind;
        QList<CopyColumn> c = {
            {"emfc", "emfctmp", K::Integer},          {"scfc", "scfctmp", K::Integer},
            {"alfc", "alfctmp", K::Integer},          {"numser", "numsertmp", K::Text},
            {"numfact", "", K::Text},                 {"tipcte", "tipctetmp", K::Integer},
            {"tipdoc", "tipdoctmp", K::Integer},      {"ctrlint", "ctrlinttmp", K::Integer},
            {"ctrlint2", "ctrlint2tmp", K::Integer},  {"fcnomemp", "fcnomemptmp", K::Text},
            {"fcnomsuc", "fcnomsuctmp", K::Text},     {"fcnomalm", "fcnomalmtmp", K::Text},
            {"fecfact", "", K::Date},                 {"nbanco", "nbancotmp", K::Integer},
            {"ncuenta", "ncuentatmp", K::Text},       {"ncliente", "nclientetmp", K::Integer},
            {"ncliente2", "ncliente2tmp", K::Integer}, {"nomcliente", "nomclientetmp", K::Text},
            {"rfcfact", "rfcfacttmp", K::Text},       {"domicilio", "domiciliotmp", K::Text},
            {"domicilio2", "domicilio2tmp", K::Text}, {"ciudadfact", "ciudadfacttmp", K::Text},
            {"condic", "condictmp", K::Integer},      {"consecfac", "consecfactmp", K::Integer},
            {"paringre", "paringretmp", K::Integer},  {"ultconse", "ultconsetmp", K::Integer},
            {"retban", "retbantmp", K::Integer},      {"cancelfac", "cancelfactmp", K::Text},
            {"fecflujo", "fecflujotmp", K::Date},     {"pasoflujo", "pasoflujotmp", K::Integer},
            {"fpoli", "fpolitmp", K::Integer},        {"statuspago", "", K::Integer},
            {"sisfact", "", K::Text},                 {"fecfact2", "", K::DateTime},
            {"comentfact", "comentfacttmp", K::Text}, {"banpagare", "banpagaretmp", K::Integer},
            {"cvecanxx", "cvecantmp", K::Integer},    {"factreten", "factretentmp", K::Integer},
            {"fareacve", "fareacvetmp", K::Integer},  {"fctecve", "fctecvetmp", K::Integer},
            {"fbonid", "fbonidtmp", K::Integer},      {"fperiodo", "fperiodotmp", K::Text},
            {"factayo", "factayotmp", K::Integer},    {"fprocesadossf", "fprocesadossftmp", K::Text},
            {"numserx", "numsertmpx", K::Text},       {"numfactx", "numfacttmpx", K::Text},
            {"cancelcfd", "cancelcfdtmp", K::Integer}, {"numerbcopgo", "numerbcopgotmp", K::Integer},
            {"numerctapgo", "numerctapgotmp", K::Text}, {"factmetodopago", "factmetodopagotmp", K::Integer},
            {"DesctoFact", "DesctoTmp", K::Decimal},  {"FactCodPos", "FactCodPosTmp", K::Text},
            {"FacFolCore", "folcore", K::Integer},    {"FacMov151", "", K::Integer},
            {"FacOrdenDocto", "OrdenDoctoFactTmp", K::Integer},
            {"FacFolioFiscalOrigen", "FolioFiscalOrigenTmp", K::Text},
            {"f_CodigoPostal", "c_CodigoPostalTMP", K::Text}, {"f_CveFormaPago", "c_CveFormaPago", K::Integer},
            {"f_CveMetodoPago", "c_CveMetodoPago", K::Text}, {"f_CveUsoCFDI", "c_CveUsoCFDI", K::Text},
            {"TipoRelacion", "TipoRelacionTMP", K::Text}, {"FacTipoCoreNe", "TipoCoreNE", K::Integer},
            {"UsrCapturaFac", "UsrCapturaTMP", K::Text}, {"UsrTimbraFac", "UsrTimbraTMP", K::Text},
        };
        for (const char* n : {"reimp", "cvemovcan", "formapago", "folsoldev", "bancopago", "numcheqpago", "cvecan",
                              "FactFolOfi", "FactViatico", "ElaboroZavod151", "ElaboroZavodServ",
                              "f_CveRegimenFiscal", "FacElaboroRecibo", "UltConseRec", "PagadoEn", "DoctoB",
                              "ReferDePago", "ZavodArea", "ReciboFiscal", "PagadoCon"})
            c << CopyColumn{QString::fromLatin1(n), QString(), K::Integer};
        c << CopyColumn{QStringLiteral("FactSaldoAct"), QString(), K::Decimal};
        for (const char* n : {"llaveaut", "usuaut", "cuentapago", "factuser", "factuserip", "FolioFiscal",
                              "NClienteExt", "f_Calle", "f_No_Exterior", "f_No_Interior", "f_Colonia", "f_Ciudad",
                              "f_Municipio", "f_Estado", "CfdiVersion"})
            c << CopyColumn{QString::fromLatin1(n), QString(), K::Text};
        for (const char* n : {"fecreimp", "fechapago", "fecrevision", "factfechacrea", "factfechamodi",
                              "factfechaelim", "FechaPagoB", "FechaSustitucion", "FolFisFecCan"})
            c << CopyColumn{QString::fromLatin1(n), QString(), K::Date};
        return c;
    }();
    return cols;
}

// Values of the draft header the procedure needs besides the copied ones.
const QList<CopyColumn>& DraftExtraColumns()
{
    static const QList<CopyColumn> cols = {
        {"x1", "fecfacttmp", ColKind::Date},
        {"x2", "ConsecutivoFactTmp", ColKind::Text},
        {"x3", "numfacttmp", ColKind::Text},
    };
    return cols;
}

// ZEP.FACT1 <- ZEP.FACTTMP1.
const QList<CopyColumn>& LineColumns()
{
    using K = ColKind;
    static const QList<CopyColumn> cols = {
        {"emfc", "emfctmp", K::Integer},          {"scfc", "scfctmp", K::Integer},
        {"alfc", "alfctmp", K::Integer},          {"numser", "numsertmp", K::Text},
        {"numfact", "", K::Text},                 {"tipcte", "tipctetmp", K::Integer},
        {"tipdoc", "tipdoctmp", K::Integer},      {"consfac", "consfactmp", K::Integer},
        {"cantidad", "cantidadtmp", K::Decimal},  {"descrip", "descriptmp", K::Text},
        {"puni", "punitmp", K::Decimal},          {"ivalin", "ivalintmp", K::Decimal},
        {"suc", "suctmp", K::Integer},            {"Uoperativa", "uoptmp", K::Integer},
        {"ppartida", "ppartida", K::Integer},     {"impnvoiva", "impnvoivatmp", K::Decimal},
        {"TasaIeps", "TasaIepsTmp", K::Decimal},  {"IvaIeps", "IvaIepsTmp", K::Integer},
        {"UnidadMed", "UnidadMedTmp", K::Text},   {"AreaZavodFac", "AreaZavodTmp", K::Integer},
        {"f_CveArt", "CveArtTmp", K::Integer},    {"f_ClaveProdServ", "c_ClaveProdServTMP", K::Text},
        {"f_ClaveUnidad", "c_ClaveUnidadTMP", K::Text},
    };
    return cols;
}

void Set(RowValues& row, const QList<CopyColumn>& cols, const QString& target, const QVariant& v)
{
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].target == target) {
            row.values[i] = v;
            return;
        }
}

QVariant Get(const RowValues& row, const QList<CopyColumn>& cols, const QString& target)
{
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].target == target)
            return row.values.value(i);
    return {};
}

// A decimal column of a row as money (null as 0).
qv::Currency DecimalValue(const RowValues& row, const QList<CopyColumn>& cols, const QString& target)
{
    return qv::Currency::fromText(QString::fromLatin1(Get(row, cols, target).toByteArray()));
}

} // namespace

QString DraftKey(const QString& draftNumber)
{
    bool ok = false;
    const qint64 n = draftNumber.trimmed().toLongLong(&ok);
    return ok ? revenue::issue::Folio8(n) : draftNumber.trimmed();
}

CopyResult Copy(short branch, short unit, const QString& draftNumber, const QString& series, short tipdoc,
                const QString& folio, int& coreFolio, short& year, int& supplierNumber, short warehouse, short tipcte,
                revenue::documents::DocumentKey* issued)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString key = DraftKey(draftNumber);
    // Everything below is one unit of work: rolled back unless committed at the end.
    qv::data::UnitOfWork work;

    // The draft header with every column the document takes over.
    QList<CopyColumn> readCols = HeaderColumns();
    readCols << DraftExtraColumns();
    // The draft by its whole key when the caller names its warehouse and
    // client type; otherwise by its number, and it must be the only one.
    const bool wholeKey = warehouse >= 0 && tipcte >= 0;
    Cursor& h = wholeKey
                    ? Cursor::Declare(conn, QStringLiteral("P063221"), Object,
                                      revenue::issue::SelectText(
                                          readCols, QStringLiteral("ZEP.FACTTMP"),
                                          QStringLiteral("emfctmp = ? AND scfctmp = ? AND numfacttmp = ? AND numsertmp = ? "
                                                         "AND tipdoctmp = ? AND alfctmp = ? AND tipctetmp = ?"),
                                          QStringLiteral("emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                                                         "tipdoctmp")))
                    : Cursor::Declare(conn, QStringLiteral("P06322"), Object,
                                      revenue::issue::SelectText(
                                          readCols, QStringLiteral("ZEP.FACTTMP"),
                                          QStringLiteral("emfctmp = ? AND scfctmp = ? AND numfacttmp = ? AND numsertmp = ? "
                                                         "AND tipdoctmp = ?"),
                                          QStringLiteral("emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                                                         "tipdoctmp")));
    h.SetFetchSize(10);
    h.SetShort(1, branch);
    h.SetShort(2, unit);
    h.SetText(3, key);
    h.SetText(4, series);
    h.SetShort(5, tipdoc);
    if (wholeKey) {
        h.SetShort(6, warehouse);
        h.SetShort(7, tipcte);
    }
    QList<RowValues> drafts;
    for (int st = h.FetchFirst(); st == 0; st = h.FetchNext())
        drafts << revenue::issue::ReadRow(h, readCols);
    h.SetClosable();
    if (drafts.isEmpty())
        return CopyResult::DraftMissing;
    // One draft is one document: two drafts of one number would become two
    // documents under one folio.
    if (drafts.size() > 1)
        return CopyResult::DraftsAlike;

    const QString today = qv::clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    const QString now = qv::clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QList<CopyColumn>& hcols = HeaderColumns();
    Cursor& insHeader = Cursor::Declare(conn, QStringLiteral("P06325"), Object,
                                        revenue::issue::InsertText(hcols, QStringLiteral("ZEP.FACT")));
    QList<CopyColumn> lineRead = LineColumns();
    Cursor& lines = Cursor::Declare(
        conn, QStringLiteral("P06323"), Object,
        revenue::issue::SelectText(lineRead, QStringLiteral("ZEP.FACTTMP1"),
                                   QStringLiteral("emfctmp = ? AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? "
                                                  "AND numfacttmp = ? AND tipctetmp = ? AND tipdoctmp = ?"),
                                   QStringLiteral("emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                                                  "tipdoctmp, consfactmp")));
    lines.SetFetchSize(10);
    Cursor& insLine = Cursor::Declare(conn, QStringLiteral("P06324"), Object,
                                      revenue::issue::InsertText(LineColumns(), QStringLiteral("ZEP.FACT1")));

    QString consecutivo151, numsertmpx, numfacttmpx, draftNumberText, relatedUuid;
    for (RowValues draft : drafts) {
        // Values kept from the draft (the last header's when there are several).
        const int n = int(readCols.size());
        const QString fecfacttmp = draft.values.value(n - 3).toString();
        consecutivo151 = draft.values.value(n - 2).toString().trimmed();
        draftNumberText = draft.values.value(n - 1).toString().trimmed();
        numsertmpx = Get(draft, hcols, QStringLiteral("numserx")).toString().trimmed();
        numfacttmpx = Get(draft, hcols, QStringLiteral("numfactx")).toString().trimmed();
        relatedUuid = Get(draft, hcols, QStringLiteral("FacFolioFiscalOrigen")).toString().trimmed();
        coreFolio = int(Get(draft, hcols, QStringLiteral("FacFolCore")).toLongLong());
        supplierNumber = int(Get(draft, hcols, QStringLiteral("ncliente")).toLongLong());
        year = short(fecfacttmp.left(4).toInt());

        RowValues doc;
        doc.values = draft.values.mid(0, hcols.size());
        Set(doc, hcols, QStringLiteral("numfact"), folio);
        Set(doc, hcols, QStringLiteral("fecfact"), today);
        Set(doc, hcols, QStringLiteral("statuspago"), 0);
        Set(doc, hcols, QStringLiteral("sisfact"), QStringLiteral("ZEP"));
        Set(doc, hcols, QStringLiteral("fecfact2"), now);
        Set(doc, hcols, QStringLiteral("FacMov151"), consecutivo151.isEmpty() ? 0 : 1);

        // The header first: a folio that is taken leaves nothing written.
        revenue::issue::BindRow(insHeader, hcols, doc);
        const int st = insHeader.Execute();
        if (st == 1)
            return CopyResult::FolioTaken;   // the unit of work rolls back
        if (st != 0)
            return CopyResult::FolioTaken;
        if (issued) {
            issued->emfc = short(Get(draft, hcols, QStringLiteral("emfc")).toInt());
            issued->scfc = short(Get(draft, hcols, QStringLiteral("scfc")).toInt());
            issued->alfc = short(Get(draft, hcols, QStringLiteral("alfc")).toInt());
            issued->numser = Get(draft, hcols, QStringLiteral("numser")).toString().trimmed();
            issued->numfact = folio;
            issued->tipcte = short(Get(draft, hcols, QStringLiteral("tipcte")).toInt());
            issued->tipdoc = short(Get(draft, hcols, QStringLiteral("tipdoc")).toInt());
        }

        // Then its lines, under the definitive folio.
        lines.SetShort(1, short(Get(draft, hcols, QStringLiteral("emfc")).toInt()));
        lines.SetShort(2, short(Get(draft, hcols, QStringLiteral("scfc")).toInt()));
        lines.SetShort(3, short(Get(draft, hcols, QStringLiteral("alfc")).toInt()));
        lines.SetText(4, Get(draft, hcols, QStringLiteral("numser")).toString());
        lines.SetText(5, draftNumberText);
        lines.SetShort(6, short(Get(draft, hcols, QStringLiteral("tipcte")).toInt()));
        lines.SetShort(7, short(Get(draft, hcols, QStringLiteral("tipdoc")).toInt()));
        QList<RowValues> lineRows;
        for (int ls = lines.FetchFirst(); ls == 0; ls = lines.FetchNext())
            lineRows << revenue::issue::ReadRow(lines, lineRead);
        lines.SetClosable();
        std::vector<revenue::documents::LineInput> amounts;
        for (RowValues line : lineRows) {
            Set(line, lineRead, QStringLiteral("numfact"), folio);
            revenue::issue::BindRow(insLine, LineColumns(), line);
            const int ls = insLine.Execute();
            if (ls != 0)
                return CopyResult::FolioTaken;   // a line of that folio exists: nothing is written
            amounts.push_back({DecimalValue(line, lineRead, QStringLiteral("cantidad")),
                               DecimalValue(line, lineRead, QStringLiteral("puni")),
                               DecimalValue(line, lineRead, QStringLiteral("ivalin")),
                               DecimalValue(line, lineRead, QStringLiteral("TasaIeps")),
                               Get(line, lineRead, QStringLiteral("IvaIeps")).toLongLong() == 1});
        }
        // The total the lists show, kept with the header once its lines are
        // written (writing a line clears it), so that a search by amount goes
        // straight to the document.
        const revenue::documents::StoredTerms terms{DecimalValue(doc, hcols, QStringLiteral("DesctoFact")),
                                                    short(Get(doc, hcols, QStringLiteral("retban")).toInt()),
                                                    short(Get(doc, hcols, QStringLiteral("factreten")).toInt())};
        Cursor& total = Cursor::Declare(conn, QStringLiteral("P063241"), Object,
                                        QStringLiteral("UPDATE ZEP.FACT SET TotalDocto = ? WHERE emfc = ? AND scfc = ? "
                                                       "AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? "
                                                       "AND tipdoc = ?"));
        total.SetCurrency(1, revenue::documents::StoredLinesTotal(revenue::documents::StoredDocument::Issued, amounts,
                                                                  terms));
        total.SetShort(2, short(Get(doc, hcols, QStringLiteral("emfc")).toInt()));
        total.SetShort(3, short(Get(doc, hcols, QStringLiteral("scfc")).toInt()));
        total.SetShort(4, short(Get(doc, hcols, QStringLiteral("alfc")).toInt()));
        total.SetText(5, Get(doc, hcols, QStringLiteral("numser")).toString());
        total.SetText(6, folio);
        total.SetShort(7, short(Get(doc, hcols, QStringLiteral("tipcte")).toInt()));
        total.SetShort(8, short(Get(doc, hcols, QStringLiteral("tipdoc")).toInt()));
        // Not kept, the total stays NULL and the lists work it out from the
        // lines: the document is issued all the same.
        total.Execute();
    }

    // The document this one substitutes: of that series and folio, the one
    // whose UUID the draft names as its related CFDI (an invoice and a charge
    // note may share series and folio); without a related UUID, the one of the
    // new document's type.
    if (!numsertmpx.isEmpty() && !numfacttmpx.isEmpty()) {
        const bool byUuid = !relatedUuid.isEmpty();
        Cursor& sub = byUuid
                          ? Cursor::Declare(conn, QStringLiteral("P06326"), Object,
                                            QStringLiteral("SELECT numfact, numser, scfc, emfc, cancelcfd, numfactx, "
                                                           "numserx, cancelfac, cvemovcan, FechaSustitucion, alfc, tipcte, "
                                                           "tipdoc FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND numser = ? "
                                                           "AND numfact = ? AND FolioFiscal = ? "
                                                           "ORDER BY emfc, scfc, alfc, tipcte, tipdoc"))
                          : Cursor::Declare(conn, QStringLiteral("P063261"), Object,
                                            QStringLiteral("SELECT numfact, numser, scfc, emfc, cancelcfd, numfactx, "
                                                           "numserx, cancelfac, cvemovcan, FechaSustitucion, alfc, tipcte, "
                                                           "tipdoc FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND numser = ? "
                                                           "AND numfact = ? AND tipdoc = ? "
                                                           "ORDER BY emfc, scfc, alfc, tipcte, tipdoc"));
        sub.SetShort(1, branch);
        sub.SetShort(2, unit);
        sub.SetText(3, numsertmpx);
        sub.SetText(4, numfacttmpx);
        if (byUuid)
            sub.SetText(5, relatedUuid);
        else
            sub.SetShort(5, tipdoc);
        struct Key {
            short alfc, tipcte, tipdoc;
            QString numser, numfact;
        };
        QList<Key> marks;
        for (int st = sub.FetchFirst(); st == 0; st = sub.FetchNext())
            if (sub.GetText(2) == numsertmpx && sub.GetText(1) == numfacttmpx)
                marks << Key{sub.GetShort(11), sub.GetShort(12), sub.GetShort(13), sub.GetText(2), sub.GetText(1)};
        sub.SetClosable();
        Cursor& upd = Cursor::Declare(
            conn, QStringLiteral("P06327"), Object,
            QStringLiteral("UPDATE ZEP.FACT SET cancelcfd = ?, numfactx = ?, numserx = ?, cancelfac = ?, cvemovcan = ?, "
                           "FechaSustitucion = ? WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND numfact = ? "
                           "AND tipcte = ? AND tipdoc = ?"));
        for (const Key& k : marks) {
            upd.SetShort(1, 1);
            upd.SetText(2, folio);
            upd.SetText(3, series);
            upd.SetText(4, QStringLiteral(" "));
            upd.SetShort(5, 8);
            upd.SetDate(6, today);
            upd.SetShort(7, branch);
            upd.SetShort(8, unit);
            upd.SetShort(9, k.alfc);
            upd.SetText(10, k.numser);
            upd.SetText(11, k.numfact);
            upd.SetShort(12, k.tipcte);
            upd.SetShort(13, k.tipdoc);
            upd.Execute();
        }
    }

    // The draft is gone once the document exists: that draft, by its whole
    // key (a draft of that number in another warehouse stays).
    Cursor& delHeader = Cursor::Declare(
        conn, QStringLiteral("P06328"), Object,
        QStringLiteral("DELETE FROM ZEP.FACTTMP WHERE emfctmp = ? AND scfctmp = ? AND numfacttmp = ? AND numsertmp = ? "
                       "AND tipdoctmp = ? AND alfctmp = ? AND tipctetmp = ?"));
    Cursor& delLines = Cursor::Declare(
        conn, QStringLiteral("P06329"), Object,
        QStringLiteral("DELETE FROM ZEP.FACTTMP1 WHERE emfctmp = ? AND scfctmp = ? AND numfacttmp = ? AND numsertmp = ? "
                       "AND tipdoctmp = ? AND alfctmp = ? AND tipctetmp = ?"));
    const RowValues& copied = drafts.front();
    for (Cursor* d : {&delLines, &delHeader}) {
        d->SetShort(1, branch);
        d->SetShort(2, unit);
        d->SetText(3, key);
        d->SetText(4, series);
        d->SetShort(5, tipdoc);
        d->SetShort(6, short(Get(copied, hcols, QStringLiteral("alfc")).toInt()));
        d->SetShort(7, short(Get(copied, hcols, QStringLiteral("tipcte")).toInt()));
        d->Execute();
    }

    // The bonus lines of the contra-recibo named by folcore.
    Cursor& carga = Cursor::Declare(
        conn, QStringLiteral("P063210"), Object,
        QStringLiteral("UPDATE ZEP.CARGA1 SET factur = ? WHERE aniio = ? AND emprempr = ? AND emprsuc = ? AND provnum = ? "
                       "AND crecib = ? AND crecib <> 0 AND tiporne = 19"));
    carga.SetText(1, series.trimmed() + folio);
    carga.SetShort(2, year);
    carga.SetShort(3, branch);
    carga.SetShort(4, unit);
    carga.SetLong(5, supplierNumber);
    carga.SetLong(6, coreFolio);
    carga.Execute();

    // The budget distribution and the invoiced remissions of a movement-151 draft.
    Cursor& fact2 = Cursor::Declare(
        conn, QStringLiteral("P063211"), Object,
        QStringLiteral("UPDATE ZEP.FACT2 SET NumFolioFact = ? WHERE SucCve = ? AND UopCve = ? AND numser = ? "
                       "AND ConsecutivoFact = ? AND FolioFactTmp1 = ?"));
    fact2.SetText(1, folio);
    fact2.SetShort(2, branch);
    fact2.SetShort(3, unit);
    fact2.SetText(4, series);
    fact2.SetText(5, consecutivo151);
    fact2.SetText(6, draftNumberText);
    fact2.Execute();
    Cursor& rem = Cursor::Declare(
        conn, QStringLiteral("P063212"), Object,
        QStringLiteral("UPDATE ZEP.REMISIONFACTURADA SET RFFolioFact = ? WHERE RFNumSer = ? AND RFFolioFactTmp = ? "
                       "AND RFConsecutivo = ?"));
    rem.SetText(1, folio);
    rem.SetText(2, series);
    rem.SetText(3, draftNumberText);
    rem.SetText(4, consecutivo151);
    rem.Execute();

    work.Commit();
    return CopyResult::Issued;
}

void Execute(short branch, short unit, const QString& draftNumber, const QString& series, short tipdoc,
             const QString& folio, int& coreFolio, short& year, int& supplierNumber, short /*origin*/)
{
    Copy(branch, unit, draftNumber, series, tipdoc, folio, coreFolio, year, supplierNumber);
}

} // namespace PCREAFACTURA_MOD
