#include "revenue/issue/PCREAFACTURA_MOD.h"

#include "revenue/issue/ColumnCopy.h"
#include "revenue/documents/DocumentAmounts.h"
#include "revenue/documents/StoredDocumentTotal.h"
#include "runtime/core/Currency.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/data/Status.h"
#include "runtime/core/Clock.h"
#include "db/Schema.h"

#include <QDate>
#include <QDateTime>

#include <vector>

namespace PCREAFACTURA_MOD {

using qv::data::Cursor;
using namespace revenue::issue;

namespace {

const QString Object = QStringLiteral("PCREAFACTURA");

// ZEP.FACT <- ZEP.FACTTMP: the columns both carry (the number, dates and
// the issue's own values set here), then those only the document has.
const QList<CopyColumn>& HeaderColumns()
{
    static const QList<CopyColumn> cols = [] {
        using K = ColKind;
        QList<CopyColumn> c = PairedColumns(
            DraftHeaderPairs(), CopyWay::DraftToIssued,
            {{QStringLiteral("numfact"), QString()}, {QStringLiteral("fecfact"), QString()},
             {QStringLiteral("fecfact2"), QString()}});
        c << CopyColumn{QStringLiteral("statuspago"), QString(), K::Integer}
          << CopyColumn{QStringLiteral("sisfact"), QString(), K::Text}
          << CopyColumn{QStringLiteral("FacMov151"), QString(), K::Integer};
        // Columns that start empty on the document.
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

// ZEP.FACT1 <- ZEP.FACTTMP1, under the document's folio.
const QList<CopyColumn>& LineColumns()
{
    static const QList<CopyColumn> cols = PairedColumns(
        DraftLinePairs(), CopyWay::DraftToIssued, {{QStringLiteral("numfact"), QString()}});
    return cols;
}

// "ZT-00000101": a document by its series and folio.
QString Named(const QString& series, const QString& folio)
{
    return series.trimmed() + QLatin1Char('-') + folio.trimmed();
}

// A decimal column of a row as money (null as 0).
qv::Currency DecimalValue(const RowValues& row, const QList<CopyColumn>& cols, const QString& target)
{
    return qv::Currency::fromText(QString::fromLatin1(ValueOf(row, cols, target).toByteArray()));
}

} // namespace

QString DraftKey(const QString& draftNumber)
{
    bool ok = false;
    const qint64 n = draftNumber.trimmed().toLongLong(&ok);
    return ok ? Folio8(n) : draftNumber.trimmed();
}

QStringList LongTexts(short branch, short unit, const QString& draftNumber, const QString& series, short tipdoc,
                      short warehouse, short tipcte)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // The draft's texts and the width and name of the document's column each
    // one goes to.
    struct Text {
        QString source;
        int length = 0;
        QString caption;
    };
    const auto texts = [](const QList<DraftColumn>& pairs, const QString& table) {
        QList<Text> out;
        const qv::db::Table* t = qv::db::Catalog::Builtin().table(table);
        for (const DraftColumn& p : pairs) {
            const qv::db::Column* c = t ? t->column(QString::fromLatin1(p.issued)) : nullptr;
            if (p.kind != ColKind::Text || !c || c->length <= 0)
                continue;
            out << Text{QString::fromLatin1(p.draft), c->length,
                        c->description.isEmpty() ? QString::fromLatin1(p.issued) : c->description};
        }
        return out;
    };
    static const QList<Text> headerTexts = texts(DraftHeaderPairs(), QStringLiteral("ZEP.FACT"));
    static const QList<Text> lineTexts = texts(DraftLinePairs(), QStringLiteral("ZEP.FACT1"));
    const auto columns = [](const QList<Text>& list) {
        QStringList names;
        for (const Text& t : list)
            names << t.source;
        return names.join(QStringLiteral(", "));
    };
    const bool wholeKey = warehouse >= 0 && tipcte >= 0;
    QString where = QStringLiteral("emfctmp = ? AND scfctmp = ? AND numfacttmp = ? AND numsertmp = ? AND tipdoctmp = ?");
    if (wholeKey)
        where += QStringLiteral(" AND alfctmp = ? AND tipctetmp = ?");
    const auto bind = [&](Cursor& c) {
        c.SetShort(1, branch).SetShort(2, unit).SetText(3, DraftKey(draftNumber)).SetText(4, series).SetShort(5, tipdoc);
        if (wholeKey)
            c.SetShort(6, warehouse).SetShort(7, tipcte);
    };
    // A text is too long when what is left of it after its trailing blanks
    // has more characters than the column (blanks past the width are dropped).
    QStringList out;
    const auto check = [&](const Cursor& c, int first, const QList<Text>& list, const QString& where) {
        for (int i = 0; i < list.size(); ++i) {
            const qsizetype chars = qv::RTrim(c.GetText(first + i)).toUcs4().size();
            if (chars > list[i].length)
                out << QStringLiteral("%1 tiene %2 caracteres en \"%3\", más de los %4 que admite el campo.")
                           .arg(where)
                           .arg(chars)
                           .arg(list[i].caption)
                           .arg(list[i].length);
        }
    };
    Cursor& h = Cursor::Declare(conn, wholeKey ? QStringLiteral("P063234") : QStringLiteral("P063235"), Object,
                                QStringLiteral("SELECT ") + columns(headerTexts) +
                                    QStringLiteral(" FROM ZEP.FACTTMP WHERE ") + where);
    bind(h);
    int read = h.FetchFirst();
    for (; read == 0; read = h.FetchNext())
        check(h, 1, headerTexts, QStringLiteral("El encabezado"));
    h.SetClosable();
    // A draft that could not be read whole is not checked, and not issued.
    const QString unread = QStringLiteral("No fue posible leer el documento en captura para revisarlo; intente de nuevo.");
    if (read != 101)
        return {unread};
    Cursor& l = Cursor::Declare(conn, wholeKey ? QStringLiteral("P063236") : QStringLiteral("P063237"), Object,
                                QStringLiteral("SELECT consfactmp, ") + columns(lineTexts) +
                                    QStringLiteral(" FROM ZEP.FACTTMP1 WHERE ") + where +
                                    QStringLiteral(" ORDER BY consfactmp"));
    l.SetFetchSize(50);
    bind(l);
    read = l.FetchFirst();
    for (; read == 0; read = l.FetchNext())
        check(l, 2, lineTexts, QStringLiteral("La línea %1").arg(l.GetShort(1)));
    l.SetClosable();
    if (read != 101)
        return {unread};
    return out;
}

CopyResult Copy(short branch, short unit, const QString& draftNumber, const QString& series, short tipdoc,
                const QString& folio, int& coreFolio, short& year, int& supplierNumber, short warehouse, short tipcte,
                revenue::documents::DocumentKey* issued, QString* held, QString* cause)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString key = DraftKey(draftNumber);
    // Everything below is one unit of work: rolled back unless committed at the end.
    qv::data::UnitOfWork work;
    // A statement that did not do its part ends the issue: the unit of work
    // rolls back, nothing of the document stays and the draft is as it was.
    // A row another program holds (its wait given up) is named to the clerk;
    // any other refusal is told with its cause, read before anything else runs.
    const auto stopped = [&](int status, const QString& what) {
        if (held)
            *held = what;
        if (status == 103 && !what.isEmpty())
            return CopyResult::Busy;
        if (cause)
            *cause = qv::data::RefusalCause(status);
        return CopyResult::Failed;
    };

    // The draft header with every column the document takes over.
    QList<CopyColumn> readCols = HeaderColumns();
    readCols << DraftExtraColumns();
    // The draft by its whole key when the caller names its warehouse and
    // client type; otherwise by its number, and it must be the only one.
    const bool wholeKey = warehouse >= 0 && tipcte >= 0;
    Cursor& h = wholeKey
                    ? Cursor::Declare(conn, QStringLiteral("P063221"), Object,
                                      SelectText(
                                          readCols, QStringLiteral("ZEP.FACTTMP"),
                                          QStringLiteral("emfctmp = ? AND scfctmp = ? AND numfacttmp = ? AND numsertmp = ? "
                                                         "AND tipdoctmp = ? AND alfctmp = ? AND tipctetmp = ?"),
                                          QStringLiteral("emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                                                         "tipdoctmp")))
                    : Cursor::Declare(conn, QStringLiteral("P06322"), Object,
                                      SelectText(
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
    int read = 0;
    const QList<RowValues> drafts = ReadRows(h, readCols, &read);
    if (read != 0)
        return stopped(read, QStringLiteral("el documento en captura"));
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
                                        InsertText(hcols, QStringLiteral("ZEP.FACT")));
    QList<CopyColumn> lineRead = LineColumns();
    Cursor& lines = Cursor::Declare(
        conn, QStringLiteral("P06323"), Object,
        SelectText(lineRead, QStringLiteral("ZEP.FACTTMP1"),
                                   QStringLiteral("emfctmp = ? AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? "
                                                  "AND numfacttmp = ? AND tipctetmp = ? AND tipdoctmp = ?"),
                                   QStringLiteral("emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                                                  "tipdoctmp, consfactmp")));
    lines.SetFetchSize(10);
    Cursor& insLine = Cursor::Declare(conn, QStringLiteral("P06324"), Object,
                                      InsertText(LineColumns(), QStringLiteral("ZEP.FACT1")));

    QString consecutivo151, numsertmpx, numfacttmpx, draftNumberText, relatedUuid;
    for (RowValues draft : drafts) {
        // Values kept from the draft (the last header's when there are several).
        const int n = int(readCols.size());
        const QString fecfacttmp = draft.values.value(n - 3).toString();
        consecutivo151 = draft.values.value(n - 2).toString().trimmed();
        draftNumberText = draft.values.value(n - 1).toString().trimmed();
        numsertmpx = ValueOf(draft, hcols, QStringLiteral("numserx")).toString().trimmed();
        numfacttmpx = ValueOf(draft, hcols, QStringLiteral("numfactx")).toString().trimmed();
        relatedUuid = ValueOf(draft, hcols, QStringLiteral("FacFolioFiscalOrigen")).toString().trimmed();
        coreFolio = int(ValueOf(draft, hcols, QStringLiteral("FacFolCore")).toLongLong());
        supplierNumber = int(ValueOf(draft, hcols, QStringLiteral("ncliente")).toLongLong());
        year = short(fecfacttmp.left(4).toInt());

        RowValues doc;
        doc.values = draft.values.mid(0, hcols.size());
        SetValue(doc, hcols, QStringLiteral("numfact"), folio);
        SetValue(doc, hcols, QStringLiteral("fecfact"), today);
        SetValue(doc, hcols, QStringLiteral("statuspago"), 0);
        SetValue(doc, hcols, QStringLiteral("sisfact"), QStringLiteral("ZEP"));
        SetValue(doc, hcols, QStringLiteral("fecfact2"), now);
        SetValue(doc, hcols, QStringLiteral("FacMov151"), consecutivo151.isEmpty() ? 0 : 1);

        // The header first: a folio that is taken leaves nothing written.
        BindRow(insHeader, hcols, doc);
        const int st = insHeader.Execute();
        if (st == 1)
            return CopyResult::FolioTaken;   // the unit of work rolls back
        if (st != 0)
            return stopped(st, QStringLiteral("el documento %1").arg(Named(series, folio)));
        if (issued) {
            issued->emfc = short(ValueOf(draft, hcols, QStringLiteral("emfc")).toInt());
            issued->scfc = short(ValueOf(draft, hcols, QStringLiteral("scfc")).toInt());
            issued->alfc = short(ValueOf(draft, hcols, QStringLiteral("alfc")).toInt());
            issued->numser = ValueOf(draft, hcols, QStringLiteral("numser")).toString().trimmed();
            issued->numfact = folio;
            issued->tipcte = short(ValueOf(draft, hcols, QStringLiteral("tipcte")).toInt());
            issued->tipdoc = short(ValueOf(draft, hcols, QStringLiteral("tipdoc")).toInt());
        }

        // Then its lines, under the definitive folio.
        lines.SetShort(1, short(ValueOf(draft, hcols, QStringLiteral("emfc")).toInt()));
        lines.SetShort(2, short(ValueOf(draft, hcols, QStringLiteral("scfc")).toInt()));
        lines.SetShort(3, short(ValueOf(draft, hcols, QStringLiteral("alfc")).toInt()));
        lines.SetText(4, ValueOf(draft, hcols, QStringLiteral("numser")).toString());
        lines.SetText(5, draftNumberText);
        lines.SetShort(6, short(ValueOf(draft, hcols, QStringLiteral("tipcte")).toInt()));
        lines.SetShort(7, short(ValueOf(draft, hcols, QStringLiteral("tipdoc")).toInt()));
        const QList<RowValues> lineRows = ReadRows(lines, lineRead, &read);
        if (read != 0)
            return stopped(read, QStringLiteral("las líneas del documento en captura"));
        std::vector<revenue::documents::LineInput> amounts;
        for (RowValues line : lineRows) {
            SetValue(line, lineRead, QStringLiteral("numfact"), folio);
            BindRow(insLine, LineColumns(), line);
            const int ls = insLine.Execute();
            if (ls == 1)
                return CopyResult::FolioTaken;   // a line of that folio exists: nothing is written
            if (ls != 0)
                return stopped(ls, QStringLiteral("el documento %1").arg(Named(series, folio)));
            amounts.push_back({DecimalValue(line, lineRead, QStringLiteral("cantidad")),
                               DecimalValue(line, lineRead, QStringLiteral("puni")),
                               DecimalValue(line, lineRead, QStringLiteral("ivalin")),
                               DecimalValue(line, lineRead, QStringLiteral("TasaIeps")),
                               ValueOf(line, lineRead, QStringLiteral("IvaIeps")).toLongLong() == 1});
        }
        // The total the lists show, kept with the header once its lines are
        // written (writing a line clears it), so that a search by amount goes
        // straight to the document.
        const revenue::documents::StoredTerms terms{DecimalValue(doc, hcols, QStringLiteral("DesctoFact")),
                                                    short(ValueOf(doc, hcols, QStringLiteral("retban")).toInt()),
                                                    short(ValueOf(doc, hcols, QStringLiteral("factreten")).toInt())};
        Cursor& total = Cursor::Declare(conn, QStringLiteral("P063241"), Object,
                                        QStringLiteral("UPDATE ZEP.FACT SET TotalDocto = ? WHERE emfc = ? AND scfc = ? "
                                                       "AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? "
                                                       "AND tipdoc = ?"));
        total.SetCurrency(1, revenue::documents::StoredLinesTotal(revenue::documents::StoredDocument::Issued, amounts,
                                                                  terms));
        total.SetShort(2, short(ValueOf(doc, hcols, QStringLiteral("emfc")).toInt()));
        total.SetShort(3, short(ValueOf(doc, hcols, QStringLiteral("scfc")).toInt()));
        total.SetShort(4, short(ValueOf(doc, hcols, QStringLiteral("alfc")).toInt()));
        total.SetText(5, ValueOf(doc, hcols, QStringLiteral("numser")).toString());
        total.SetText(6, folio);
        total.SetShort(7, short(ValueOf(doc, hcols, QStringLiteral("tipcte")).toInt()));
        total.SetShort(8, short(ValueOf(doc, hcols, QStringLiteral("tipdoc")).toInt()));
        // Not kept, the total stays NULL and the lists work it out from the
        // lines: the document is issued all the same.
        qv::data::IgnoreStatus(total.Execute(), "a total not kept stays NULL and is worked out from the lines");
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
        int found = sub.FetchFirst();
        for (; found == 0; found = sub.FetchNext())
            if (sub.GetText(2) == numsertmpx && sub.GetText(1) == numfacttmpx)
                marks << Key{sub.GetShort(11), sub.GetShort(12), sub.GetShort(13), sub.GetText(2), sub.GetText(1)};
        sub.SetClosable();
        // A document this one substitutes left unmarked would stay valid.
        const QString substituted =
            QStringLiteral("el documento %1, que este sustituye").arg(Named(numsertmpx, numfacttmpx));
        if (found != 101)
            return stopped(found, substituted);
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
            if (const int st = upd.Execute(); st != 0)
                return stopped(st, substituted);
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
        d->SetShort(6, short(ValueOf(copied, hcols, QStringLiteral("alfc")).toInt()));
        d->SetShort(7, short(ValueOf(copied, hcols, QStringLiteral("tipcte")).toInt()));
        // A draft left beside its issued copy would be issued again.
        if (const int st = d->Execute(); st != 0)
            return stopped(st, QStringLiteral("el documento en captura"));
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
    if (const int st = carga.Execute(); st != 0)
        return stopped(st, QStringLiteral("las remisiones de bonificación del contra recibo %1").arg(coreFolio));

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
    if (const int st = fact2.Execute(); st != 0)
        return stopped(st, QStringLiteral("la distribución presupuestal del documento en captura"));
    Cursor& rem = Cursor::Declare(
        conn, QStringLiteral("P063212"), Object,
        QStringLiteral("UPDATE ZEP.REMISIONFACTURADA SET RFFolioFact = ? WHERE RFNumSer = ? AND RFFolioFactTmp = ? "
                       "AND RFConsecutivo = ?"));
    rem.SetText(1, folio);
    rem.SetText(2, series);
    rem.SetText(3, draftNumberText);
    rem.SetText(4, consecutivo151);
    if (const int st = rem.Execute(); st != 0)
        return stopped(st, QStringLiteral("las remisiones facturadas del documento en captura"));

    // Issued only once committed: a document told issued is there.
    if (const int committed = work.Commit(); committed != 0)
        return stopped(committed == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode : committed, QString());
    return CopyResult::Issued;
}

} // namespace PCREAFACTURA_MOD
