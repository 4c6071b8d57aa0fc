/*
 * Builds SELECT and INSERT statements from one column list and carries rows between them as
 * variants. PairedColumns makes the list from the draft/issued pairs, SelectText and ReadRows
 * fetch the rows, SetValue fills what the procedure decides, and InsertText with BindRow writes
 * them. The position in the list is the only link between a value and its column, so the same
 * list, unchanged, must go through all the steps.
 */
#include "revenue/issue/ColumnCopy.h"

#include "runtime/data/Cursor.h"

#include <QStringList>

namespace revenue::issue {

// Columns without a source are left out of the SELECT, so result positions can run behind list
// positions. With sources a, "" and c the text reads "SELECT a, c"; ReadRow counts the same way.
// Table, condition and order are inserted as they come, so values belong in bound parameters.
QString SelectText(const QList<CopyColumn>& cols, const QString& table, const QString& where,
                   const QString& order)
{
    QStringList names;
    for (const CopyColumn& c : cols)
        if (!c.source.isEmpty())
            names << c.source;
    QString sql = QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

// Unlike the SELECT, this takes in the columns without a source too: each target has its mark, and
// BindRow fills mark i + 1 from column i.
QString InsertText(const QList<CopyColumn>& cols, const QString& table)
{
    QStringList names, marks;
    for (const CopyColumn& c : cols) {
        names << c.target;
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

RowValues ReadRow(const qv::data::Cursor& c, const QList<CopyColumn>& cols)
{
    RowValues row;
    // Counts result columns, not list entries. For sources a, "" and c, a is read at 1 and c at 2,
    // and the row holds a, null, c.
    int pos = 0;
    for (const CopyColumn& col : cols) {
        if (col.source.isEmpty()) {
            // The null keeps the place, so later values stay aligned with their columns until
            // SetValue fills this one.
            row.values << QVariant();
            continue;
        }
        ++pos;
        bool isNull = false;
        switch (col.kind) {
        case ColKind::Integer: {
            const qint64 v = c.GetInt64(pos, &isNull);
            row.values << (isNull ? QVariant() : QVariant(v));
            break;
        }
        case ColKind::Decimal: {
            // Decimals travel as the digits the cursor gave, without passing through a
            // floating-point number, so amounts are not rounded on the way.
            const QByteArray v = c.GetDecimal(pos, &isNull);
            row.values << (isNull ? QVariant() : QVariant(v));
            break;
        }
        case ColKind::Text: {
            const QString v = c.GetText(pos, &isNull);
            row.values << (isNull ? QVariant() : QVariant(v));
            break;
        }
        case ColKind::Date:
        case ColKind::DateTime: {
            const QString v = c.GetDate(pos, &isNull);
            row.values << (isNull ? QVariant() : QVariant(v));
            break;
        }
        }
    }
    return row;
}

void BindRow(qv::data::Cursor& c, const QList<CopyColumn>& cols, const RowValues& row)
{
    for (int i = 0; i < cols.size(); ++i) {
        // value() gives a null variant past the end of the row, so a row shorter than the list
        // binds the defaults for its kind instead of failing.
        const QVariant v = row.values.value(i);
        const int pos = i + 1;
        switch (cols[i].kind) {
        case ColKind::Integer:
            c.SetInt64(pos, v.isNull() ? 0 : v.toLongLong());
            break;
        case ColKind::Decimal: {
            QByteArray d = v.isNull() ? QByteArray() : v.toByteArray();
            // An empty byte array is not a number, so it becomes "0" just as a null does.
            c.SetDecimal(pos, d.isEmpty() ? QByteArrayLiteral("0") : d);
            break;
        }
        case ColKind::Text: {
            const QString t = v.isNull() ? QString() : v.toString();
            c.SetText(pos, t.isEmpty() ? QStringLiteral(" ") : t);
            break;
        }
        case ColKind::Date:
            c.SetDate(pos, v.isNull() ? QString() : v.toString());
            break;
        case ColKind::DateTime:
            c.SetDateTime(pos, v.isNull() ? QString() : v.toString());
            break;
        }
    }
}

namespace {

// The document's key, first in the header and in its lines.
QList<DraftColumn> keyPairs()
{
    using K = ColKind;
    // Header and lines share these seven columns through this one list, so a change to the key
    // reaches both tables in both directions.
    return {
        {"emfctmp", "emfc", K::Integer},   {"scfctmp", "scfc", K::Integer},     {"alfctmp", "alfc", K::Integer},
        {"numsertmp", "numser", K::Text},  {"numfacttmp", "numfact", K::Text},  {"tipctetmp", "tipcte", K::Integer},
        {"tipdoctmp", "tipdoc", K::Integer},
    };
}

} // namespace

const QList<DraftColumn>& DraftHeaderPairs()
{
    using K = ColKind;
    // The pairs are spelled out because one name cannot be derived from the other: "cvecantmp"
    // goes with "cvecanxx", "folcore" with "FacFolCore". Statements name their columns, so a pair
    // may be added at any place, but its kind must suit both columns, since it chooses the read
    // and the bind.
    static const QList<DraftColumn> pairs = keyPairs() + QList<DraftColumn>{
        {"ctrlinttmp", "ctrlint", K::Integer},     {"ctrlint2tmp", "ctrlint2", K::Integer},   {"fcnomemptmp", "fcnomemp", K::Text},
        {"fcnomsuctmp", "fcnomsuc", K::Text},      {"fcnomalmtmp", "fcnomalm", K::Text},
        {"fecfacttmp", "fecfact", K::Date},        {"nbancotmp", "nbanco", K::Integer},
        {"ncuentatmp", "ncuenta", K::Text},        {"nclientetmp", "ncliente", K::Integer},
        {"ncliente2tmp", "ncliente2", K::Integer}, {"nomclientetmp", "nomcliente", K::Text},
        {"rfcfacttmp", "rfcfact", K::Text},        {"domiciliotmp", "domicilio", K::Text},
        {"domicilio2tmp", "domicilio2", K::Text},  {"ciudadfacttmp", "ciudadfact", K::Text},
        {"condictmp", "condic", K::Integer},       {"consecfactmp", "consecfac", K::Integer},
        {"paringretmp", "paringre", K::Integer},   {"ultconsetmp", "ultconse", K::Integer},
        {"retbantmp", "retban", K::Integer},       {"cancelfactmp", "cancelfac", K::Text},
        {"fecflujotmp", "fecflujo", K::Date},      {"pasoflujotmp", "pasoflujo", K::Integer},
        {"fpolitmp", "fpoli", K::Integer},         {"fecfacttmp2", "fecfact2", K::DateTime},
        {"comentfacttmp", "comentfact", K::Text},  {"banpagaretmp", "banpagare", K::Integer},
        {"cvecantmp", "cvecanxx", K::Integer},     {"factretentmp", "factreten", K::Integer},
        {"fareacvetmp", "fareacve", K::Integer},   {"fctecvetmp", "fctecve", K::Integer},
        {"fbonidtmp", "fbonid", K::Integer},       {"fperiodotmp", "fperiodo", K::Text},
        {"factayotmp", "factayo", K::Integer},     {"fprocesadossftmp", "fprocesadossf", K::Text},
        {"numsertmpx", "numserx", K::Text},        {"numfacttmpx", "numfactx", K::Text},
        {"cancelcfdtmp", "cancelcfd", K::Integer}, {"numerbcopgotmp", "numerbcopgo", K::Integer},
        {"numerctapgotmp", "numerctapgo", K::Text}, {"factmetodopagotmp", "factmetodopago", K::Integer},
        {"DesctoTmp", "DesctoFact", K::Decimal},   {"FactCodPosTmp", "FactCodPos", K::Text},
        {"folcore", "FacFolCore", K::Integer},     {"OrdenDoctoFactTmp", "FacOrdenDocto", K::Integer},
        {"FolioFiscalOrigenTmp", "FacFolioFiscalOrigen", K::Text},
        {"c_CodigoPostalTMP", "f_CodigoPostal", K::Text}, {"c_CveFormaPago", "f_CveFormaPago", K::Integer},
        {"c_CveMetodoPago", "f_CveMetodoPago", K::Text}, {"c_CveUsoCFDI", "f_CveUsoCFDI", K::Text},
        {"TipoRelacionTMP", "TipoRelacion", K::Text}, {"TipoCoreNE", "FacTipoCoreNe", K::Integer},
        {"UsrCapturaTMP", "UsrCapturaFac", K::Text}, {"UsrTimbraTMP", "UsrTimbraFac", K::Text},
    };
    return pairs;
}

const QList<DraftColumn>& DraftLinePairs()
{
    using K = ColKind;
    // consfactmp follows the shared key and tells the lines of one document apart.
    static const QList<DraftColumn> pairs = keyPairs() + QList<DraftColumn>{
        {"consfactmp", "consfac", K::Integer},
        {"cantidadtmp", "cantidad", K::Decimal},  {"descriptmp", "descrip", K::Text},
        {"punitmp", "puni", K::Decimal},          {"ivalintmp", "ivalin", K::Decimal},
        {"suctmp", "suc", K::Integer},            {"uoptmp", "Uoperativa", K::Integer},
        {"ppartida", "ppartida", K::Integer},     {"impnvoivatmp", "impnvoiva", K::Decimal},
        {"TasaIepsTmp", "TasaIeps", K::Decimal},  {"IvaIepsTmp", "IvaIeps", K::Integer},
        {"UnidadMedTmp", "UnidadMed", K::Text},   {"AreaZavodTmp", "AreaZavodFac", K::Integer},
        {"CveArtTmp", "f_CveArt", K::Integer},    {"c_ClaveProdServTMP", "f_ClaveProdServ", K::Text},
        {"c_ClaveUnidadTMP", "f_ClaveUnidad", K::Text},
    };
    return pairs;
}

// The keys of sourceOf are target names, so they depend on the direction: "numfact" when issuing,
// "numfacttmp" when making a draft. Mapping "numfact" to "" leaves it out of the SELECT, and the
// procedure must then set it with SetValue or it is bound as a blank. An entry that matches no
// target has no effect.
QList<CopyColumn> PairedColumns(const QList<DraftColumn>& pairs, CopyWay way, const QHash<QString, QString>& sourceOf)
{
    QList<CopyColumn> cols;
    cols.reserve(pairs.size());
    for (const DraftColumn& p : pairs) {
        const bool toIssued = way == CopyWay::DraftToIssued;
        const QString target = QString::fromLatin1(toIssued ? p.issued : p.draft);
        const QString source = QString::fromLatin1(toIssued ? p.draft : p.issued);
        cols << CopyColumn{target, sourceOf.value(target, source), p.kind};
    }
    return cols;
}

// The rows are copied into variants, so they remain usable once the cursor is released.
QList<RowValues> ReadRows(qv::data::Cursor& c, const QList<CopyColumn>& cols, int* status)
{
    QList<RowValues> rows;
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext())
        rows << ReadRow(c, cols);
    c.SetClosable();
    // 101 is the normal end of the rows and is reported as 0, also when there were none. A caller
    // that passes no status cannot tell a complete read from one cut short.
    if (status)
        *status = st == 101 ? 0 : st;
    return rows;
}

namespace {

// Names are compared with their case, so "desctotmp" does not find "DesctoTmp". If a target
// appears twice, the first is taken.
qsizetype indexOf(const QList<CopyColumn>& cols, const QString& target)
{
    for (qsizetype i = 0; i < cols.size(); ++i)
        if (cols[i].target == target)
            return i;
    return -1;
}

} // namespace

// Null has two meanings here: the column holds null, or the list has no such target.
QVariant ValueOf(const RowValues& row, const QList<CopyColumn>& cols, const QString& target)
{
    const qsizetype i = indexOf(cols, target);
    return i < 0 ? QVariant() : row.values.value(i);
}

// A misspelt target is passed over silently and the column keeps what it had, so the name must
// match the list exactly.
void SetValue(RowValues& row, const QList<CopyColumn>& cols, const QString& target, const QVariant& v)
{
    const qsizetype i = indexOf(cols, target);
    if (i >= 0 && i < row.values.size())
        row.values[i] = v;
}

QString Folio8(qint64 number)
{
    // Pads but never cuts: a number of nine digits comes back with all nine.
    return QString::number(number).rightJustified(8, QLatin1Char('0'));
}

} // namespace revenue::issue
