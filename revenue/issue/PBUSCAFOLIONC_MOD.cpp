#include "revenue/issue/PBUSCAFOLIONC_MOD.h"

#include "revenue/issue/ColumnCopy.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/core/Clock.h"

#include <QDate>

namespace PBUSCAFOLIONC_MOD {

using qv::data::Cursor;
using revenue::issue::ColKind;
using revenue::issue::CopyColumn;
using revenue::issue::RowValues;

namespace {

const QString Object = QStringLiteral("PBUSCAFOLIONC");

// ZEP.FACTTMP <- ZEP.FACT: the header of the new draft.
const QList<CopyColumn>& HeaderColumns()
{
    using K = ColKind;
    static const QList<CopyColumn> cols = {
        {"emfctmp", "emfc", K::Integer},          {"scfctmp", "scfc", K::Integer},
        {"alfctmp", "alfc", K::Integer},          {"numsertmp", "", K::Text},
        {"numfacttmp", "", K::Text},              {"tipctetmp", "", K::Integer},
        {"tipdoctmp", "", K::Integer},            {"ctrlinttmp", "ctrlint", K::Integer},
        {"ctrlint2tmp", "ctrlint2", K::Integer},  {"fcnomemptmp", "fcnomemp", K::Text},
        {"fcnomsuctmp", "fcnomsuc", K::Text},     {"fcnomalmtmp", "fcnomalm", K::Text},
        {"fecfacttmp", "", K::Date},              {"nbancotmp", "nbanco", K::Integer},
        {"ncuentatmp", "ncuenta", K::Text},       {"nclientetmp", "ncliente", K::Integer},
        {"ncliente2tmp", "ncliente2", K::Integer}, {"nomclientetmp", "nomcliente", K::Text},
        {"rfcfacttmp", "rfcfact", K::Text},       {"domiciliotmp", "domicilio", K::Text},
        {"domicilio2tmp", "domicilio2", K::Text}, {"ciudadfacttmp", "ciudadfact", K::Text},
        {"condictmp", "condic", K::Integer},      {"consecfactmp", "", K::Integer},
        {"paringretmp", "paringre", K::Integer},  {"ultconsetmp", "ultconse", K::Integer},
        {"retbantmp", "retban", K::Integer},      {"fecflujotmp", "fecflujo", K::Date},
        {"pasoflujotmp", "pasoflujo", K::Integer}, {"fpolitmp", "fpoli", K::Integer},
        {"cvecantmp", "cvecanxx", K::Integer},    {"fecfacttmp2", "", K::DateTime},
        {"comentfacttmp", "comentfact", K::Text}, {"banpagaretmp", "banpagare", K::Integer},
        {"cancelcfdtmp", "cancelcfd", K::Integer}, {"factretentmp", "factreten", K::Integer},
        {"fareacvetmp", "fareacve", K::Integer},  {"fctecvetmp", "fctecve", K::Integer},
        {"fbonidtmp", "fbonid", K::Integer},      {"fperiodotmp", "fperiodo", K::Text},
        {"factayotmp", "factayo", K::Integer},    {"fprocesadossftmp", "fprocesadossf", K::Text},
        {"numerbcopgotmp", "numerbcopgo", K::Integer}, {"numerctapgotmp", "numerctapgo", K::Text},
        {"factmetodopagotmp", "factmetodopago", K::Integer}, {"DesctoTmp", "DesctoFact", K::Decimal},
        {"FactCodPosTmp", "FactCodPos", K::Text}, {"FolioFiscalOrigenTmp", "FolioFiscal", K::Text},
        {"c_CveFormaPago", "f_CveFormaPago", K::Integer}, {"c_CveMetodoPago", "f_CveMetodoPago", K::Text},
        {"c_CveUsoCFDI", "f_CveUsoCFDI", K::Text}, {"c_CodigoPostalTMP", "f_CodigoPostal", K::Text},
        // Columns that start empty on the new draft.
        {"cancelfactmp", "", K::Text},            {"folcore", "", K::Integer},
        {"numsertmpx", "", K::Text},              {"numfacttmpx", "", K::Text},
        {"ConsecutivoFactTmp", "", K::Text},      {"OrdenDoctoFactTmp", "", K::Integer},
        {"TipoRelacionTMP", "", K::Text},         {"TipoCoreNE", "", K::Integer},
        {"UsrCapturaTMP", "", K::Text},           {"UsrTimbraTMP", "", K::Text},
        {"c_CveRegimenFiscal", "", K::Integer},
    };
    return cols;
}

// ZEP.FACTTMP1 <- ZEP.FACT1.
const QList<CopyColumn>& LineColumns()
{
    using K = ColKind;
    static const QList<CopyColumn> cols = {
        {"emfctmp", "emfc", K::Integer},          {"scfctmp", "scfc", K::Integer},
        {"alfctmp", "alfc", K::Integer},          {"numsertmp", "", K::Text},
        {"numfacttmp", "", K::Text},              {"tipctetmp", "", K::Integer},
        {"tipdoctmp", "", K::Integer},            {"consfactmp", "consfac", K::Integer},
        {"cantidadtmp", "cantidad", K::Decimal},  {"descriptmp", "descrip", K::Text},
        {"punitmp", "puni", K::Decimal},          {"ivalintmp", "ivalin", K::Decimal},
        {"suctmp", "suc", K::Integer},            {"uoptmp", "Uoperativa", K::Integer},
        {"ppartida", "ppartida", K::Integer},     {"impnvoivatmp", "impnvoiva", K::Decimal},
        {"TasaIepsTmp", "TasaIeps", K::Decimal},  {"IvaIepsTmp", "IvaIeps", K::Integer},
        {"UnidadMedTmp", "UnidadMed", K::Text},   {"CveArtTmp", "f_CveArt", K::Integer},
        {"AreaZavodTmp", "AreaZavodFac", K::Integer}, {"c_ClaveProdServTMP", "f_ClaveProdServ", K::Text},
        {"c_ClaveUnidadTMP", "f_ClaveUnidad", K::Text},
    };
    return cols;
}

// Key columns of the source lines, read besides the copied ones.
const QList<CopyColumn>& SourceKeyColumns()
{
    using K = ColKind;
    static const QList<CopyColumn> cols = {
        {"k1", "numser", K::Text}, {"k2", "numfact", K::Text}, {"k3", "tipcte", K::Integer}, {"k4", "tipdoc", K::Integer},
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

} // namespace

void Execute(short branch, short unit, const QString& newSeries, const QString& newNumber,
             const QString& issuedSeries, const QString& issuedFolio, short tipdoc, short tipcte, short& notFound)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString series = newSeries.trimmed();
    const QString number = newNumber.trimmed();
    const QString srcSeries = issuedSeries.trimmed();
    const QString srcFolio = issuedFolio.trimmed();
    qv::data::UnitOfWork work;

    // Does a document of that series and folio exist at all?
    Cursor& exists = Cursor::Declare(
        conn, QStringLiteral("P09372"), Object,
        QStringLiteral("SELECT numfact, numser, scfc, emfc, FolioFiscal, ncliente, tipdoc, FacMov151, alfc, tipcte "
                       "FROM ZEP.FACT WHERE (emfc = ? AND scfc = ?) AND (numser = ?) AND (numfact = ?) "
                       "ORDER BY emfc, scfc"));
    exists.SetFetchSize(10);
    exists.SetShort(1, branch);
    exists.SetShort(2, unit);
    exists.SetText(3, srcSeries);
    exists.SetText(4, srcFolio);
    notFound = exists.FetchFirst() == 0 ? 0 : 1;
    exists.SetClosable();
    if (notFound)
        return;

    // The issued invoice or charge note.
    const QList<CopyColumn>& hcols = HeaderColumns();
    QList<CopyColumn> readCols = hcols;
    readCols << SourceKeyColumns();
    Cursor& src = Cursor::Declare(
        conn, QStringLiteral("P09373"), Object,
        revenue::issue::SelectText(readCols, QStringLiteral("ZEP.FACT"),
                                   QStringLiteral("emfc = ? AND scfc = ? AND numfact = ? AND numser = ? "
                                                  "AND (tipdoc = 1 OR tipdoc = 4)"),
                                   QStringLiteral("emfc, scfc, alfc, numser, numfact, tipcte, tipdoc")));
    src.SetFetchSize(10);
    src.SetShort(1, branch);
    src.SetShort(2, unit);
    src.SetText(3, srcFolio);
    src.SetText(4, srcSeries);
    QList<RowValues> docs;
    for (int st = src.FetchFirst(); st == 0; st = src.FetchNext())
        docs << revenue::issue::ReadRow(src, readCols);
    src.SetClosable();
    // One draft is made from one document: an invoice and a charge note (or
    // documents of two warehouses) that share series and folio are not
    // copied together into one draft.
    if (docs.size() > 1) {
        qv::ShowMessage(QStringLiteral("Hay más de un documento con la serie %1 y el folio %2 (factura y nota de cargo, "
                                       "o de distinto almacén o tipo de cliente); no se copió ninguno.")
                            .arg(srcSeries, srcFolio),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        notFound = 2;
        return;
    }

    const QString today = qv::clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    bool ok = false;
    const qint64 numberValue = number.toLongLong(&ok);
    Cursor& insHeader = Cursor::Declare(conn, QStringLiteral("P09374"), Object,
                                        revenue::issue::InsertText(hcols, QStringLiteral("ZEP.FACTTMP")));
    QList<CopyColumn> lineRead = LineColumns();
    Cursor& lines = Cursor::Declare(
        conn, QStringLiteral("P09375"), Object,
        revenue::issue::SelectText(lineRead, QStringLiteral("ZEP.FACT1"),
                                   QStringLiteral("emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND numfact = ? "
                                                  "AND tipcte = ? AND tipdoc = ?"),
                                   QStringLiteral("emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac")));
    lines.SetFetchSize(10);
    Cursor& insLine = Cursor::Declare(conn, QStringLiteral("P09376"), Object,
                                      revenue::issue::InsertText(LineColumns(), QStringLiteral("ZEP.FACTTMP1")));
    const int n = int(readCols.size());
    QString failure;
    for (RowValues doc : docs) {
        const QString docSeries = doc.values.value(n - 4).toString();
        const QString docFolio = doc.values.value(n - 3).toString();
        const short docTipcte = short(doc.values.value(n - 2).toInt());
        const short docTipdoc = short(doc.values.value(n - 1).toInt());
        RowValues draft;
        draft.values = doc.values.mid(0, hcols.size());
        Set(draft, hcols, QStringLiteral("numsertmp"), series);
        Set(draft, hcols, QStringLiteral("numfacttmp"), number);
        Set(draft, hcols, QStringLiteral("tipctetmp"), tipcte);
        Set(draft, hcols, QStringLiteral("tipdoctmp"), tipdoc);
        Set(draft, hcols, QStringLiteral("fecfacttmp"), today);
        Set(draft, hcols, QStringLiteral("fecfacttmp2"), today + QStringLiteral(" 00:00:00"));
        Set(draft, hcols, QStringLiteral("consecfactmp"), ok ? numberValue : 0);
        revenue::issue::BindRow(insHeader, hcols, draft);
        if (insHeader.Execute() != 0) {
            // The number belongs to another draft: nothing is written.
            work.Rollback();
            failure = QStringLiteral("No fue posible crear el documento en captura %1-%2: ya existe un documento en "
                                     "captura con ese número. No se copió nada; intente de nuevo.")
                          .arg(series, number);
            break;
        }

        lines.SetShort(1, short(doc.values.value(0).toInt()));
        lines.SetShort(2, short(doc.values.value(1).toInt()));
        lines.SetShort(3, short(doc.values.value(2).toInt()));
        lines.SetText(4, docSeries);
        lines.SetText(5, docFolio);
        lines.SetShort(6, docTipcte);
        lines.SetShort(7, docTipdoc);
        QList<RowValues> lineRows;
        for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext())
            lineRows << revenue::issue::ReadRow(lines, lineRead);
        lines.SetClosable();
        for (RowValues line : lineRows) {
            Set(line, lineRead, QStringLiteral("numsertmp"), series);
            Set(line, lineRead, QStringLiteral("numfacttmp"), number);
            Set(line, lineRead, QStringLiteral("tipctetmp"), tipcte);
            Set(line, lineRead, QStringLiteral("tipdoctmp"), tipdoc);
            revenue::issue::BindRow(insLine, LineColumns(), line);
            if (insLine.Execute() != 0) {
                work.Rollback();
                failure = QStringLiteral("No fue posible copiar la línea %1 al documento en captura %2-%3. No se copió "
                                         "nada; intente de nuevo.")
                              .arg(line.values.value(7).toString(), series, number);
                break;
            }
        }
        if (!failure.isEmpty())
            break;
    }
    if (!failure.isEmpty()) {
        qv::ShowMessage(failure, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        notFound = 2;
        return;
    }

    // The consecutive of the new draft (and of no other draft).
    if (!docs.isEmpty()) {
        Cursor& upd = Cursor::Declare(
            conn, QStringLiteral("P09377"), Object,
            QStringLiteral("UPDATE ZEP.FACTTMP SET consecfactmp = ? WHERE (emfctmp = ? AND scfctmp = ?) AND (numsertmp = ?) "
                           "AND (numfacttmp = ?) AND (tipctetmp = ?) AND (tipdoctmp = ?)"));
        upd.SetLong(1, ok ? int(numberValue) : 0);
        upd.SetShort(2, branch);
        upd.SetShort(3, unit);
        upd.SetText(4, series);
        upd.SetText(5, number);
        upd.SetShort(6, tipcte);
        upd.SetShort(7, tipdoc);
        upd.Execute();
    }
    work.Commit();
}

} // namespace PBUSCAFOLIONC_MOD
