/*
 * Writes a panel's rows into worksheet cells by way of column tables: each entry ties a title to a
 * field of the grid store and to a kind, and the kind alone decides how the value is converted and
 * whether the cell is a number, a date or a text. FillWorkbook picks the table of the layout,
 * finds each field's index once, then walks the bookmarks in the order given. The table's order is
 * the sheet's column order, so a column is added or moved in the table and nowhere else. Saving
 * the workbook is left to the caller, who can pass the chosen name through WorkbookPath.
 */
#include "revenue/collections/CollectionExport.h"

#include "runtime/core/Format.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/workbook/Workbook.h"

#include <QDate>
#include <QFileInfo>

#include <functional>
#include <vector>

namespace revenue::collections {

using qv::screens::Bookmark;
using qv::screens::GridStore;
using qv::screens::PanelGridModel;

namespace {

// AmountText and Amount read the same money value; the first writes it as padded text, the second
// as a number. The switch in FillWorkbook has no default, so a new kind needs its case there or
// its cells stay unwritten.
enum class Kind { Number, Text, Date, AmountText, Amount, Reference, Tipdoc, Form, Status };

// Titles are read as UTF-8 because some hold accents; field names are read as Latin-1.
struct Column {
    const char* title;
    const char* field;
    Kind kind;
};

// Any other code gives an empty text, so the cell shows no caption rather than a bare number.
QString TipdocCaption(int t)
{
    switch (t) {
    case 1: return QStringLiteral("Factura");
    case 3: return QStringLiteral("Nota de Crédito");
    case 4: return QStringLiteral("Nota de Cargo");
    }
    return {};
}

QString FormCaption(int f)
{
    switch (f) {
    case 1: return QStringLiteral("Cheque");
    case 2: return QStringLiteral("Transferencia");
    case 3: return QStringLiteral("Efectivo");
    }
    return {};
}

// The layout changes only the wording of status 0.
QString StatusCaption(int s, ExportLayout layout)
{
    switch (s) {
    case -1: return QStringLiteral("Cancelada");
    case 0: return layout == ExportLayout::Query ? QStringLiteral("Pendiente Cobro") : QStringLiteral("Pendiente de Cobro");
    case 1: return QStringLiteral("Cobrada");
    }
    return {};
}

// The tables are built on the first call and live until the program ends, so the reference
// returned stays valid.
const std::vector<Column>& Columns(ExportLayout layout)
{
    static const std::vector<Column> collections = {
        {"Suc.", "SUCCVE_V01", Kind::Number},
        {"Sucursal", "SUCDESC_V01", Kind::Text},
        {"U.O.", "UOPCVE_V01", Kind::Number},
        {"Unidad Operativa", "UOPRAZON_V01", Kind::Text},
        {"Alm.", "NUMALM_V01", Kind::Number},
        {"Almacén", "ALMDES_V01", Kind::Text},
        {"Tipo Documento", "TIPDOC_V01", Kind::Tipdoc},
        {"Serie", "SERIE_V01", Kind::Text},
        {"Folio", "FOLIO_V01", Kind::Text},
        {"Fecha", "FECHA_V01", Kind::Date},
        {"R.F.C.", "RFC_V01", Kind::Text},
        {"Cliente", "CTENOM_V01", Kind::Text},
        {"Subtotal", "SUBTOTAL_V01", Kind::AmountText},
        {"I.V.A.", "IVA_V01", Kind::AmountText},
        {"Retención", "RETENCION_V01", Kind::AmountText},
        {"Total", "TOTAL_V01", Kind::AmountText},
        {"Fecha Revisión", "FECHAREVISION_V01", Kind::Date},
        {"Forma Cobro", "FORMAPAGO_V01", Kind::Form},
        {"Fecha Cobro", "FECHAPAGO_V01", Kind::Date},
        {"Referencia", "REFPAGO_V01", Kind::Reference},
        {"Banco", "NOMBANPAGO_V01", Kind::Text},
        {"Cuenta", "CUENTAPAGO_V01", Kind::Text},
        {"Programa", "DESCCAN_V01", Kind::Text},
        {"Sistema", "SISNOM_V01", Kind::Text},
        {"Estatus", "STATUS_V01", Kind::Status},
    };
    // The start shared by the follow-up and query lists: a change here shifts the later columns of
    // both. Branch and warehouse each take two columns of the same title, the number and then the
    // name.
    static const std::vector<Column> first16 = {
        {"Sucursal", "SUCCVE_V01", Kind::Number},
        {"Sucursal", "SUCDESC_V01", Kind::Text},
        {"U.O.", "UOPCVE_V01", Kind::Number},
        {"Unidad Operativa", "UOPRAZON_V01", Kind::Text},
        {"Almacén", "NUMALM_V01", Kind::Number},
        {"Almacén", "ALMDES_V01", Kind::Text},
        {"Serie", "SERIE_V01", Kind::Text},
        {"Folio", "FOLIO_V01", Kind::Text},
        {"Fecha", "FECHA_V01", Kind::Date},
        {"R.F.C.", "RFC_V01", Kind::Text},
        {"Cliente", "CTENOM_V01", Kind::Text},
        {"Subtotal", "SUBTOTAL_V01", Kind::Amount},
        {"I.V.A.", "IVA_V01", Kind::Amount},
        {"Retención", "RETENCION_V01", Kind::Amount},
        {"Total", "TOTAL_V01", Kind::Amount},
        {"Fecha Revisión", "FECHAREVISION_V01", Kind::Date},
    };
    // Built from a copy of first16, which must therefore be declared before it: 16 shared columns
    // and 5 more make 21.
    static const std::vector<Column> followUp = [] {
        auto c = first16;
        c.insert(c.end(), {{"Cancelada", "NUMSERX_V01", Kind::Text},
                           {"Con", "NUMFACTX_V01", Kind::Text},
                           {"Programa", "DESCCAN_V01", Kind::Text},
                           {"Sistema", "SISNOM_V01", Kind::Text},
                           {"Tipo Documento", "TIPDOC_V01", Kind::Tipdoc}});
        return c;
    }();
    // The 16 shared columns and 9 more make 25.
    static const std::vector<Column> query = [] {
        auto c = first16;
        c.insert(c.end(), {{"Forma Cobro", "FORMAPAGO_V01", Kind::Form},
                           {"Fecha Cobro", "FECHAPAGO_V01", Kind::Date},
                           {"Referencia", "REFPAGO_V01", Kind::Reference},
                           {"Banco", "NOMBANPAGO_V01", Kind::Text},
                           {"Cuenta", "CUENTAPAGO_V01", Kind::Text},
                           {"Programa", "DESCCAN_V01", Kind::Text},
                           {"Sistema", "SISNOM_V01", Kind::Text},
                           {"Estatus", "STATUS_V01", Kind::Status},
                           {"Tipo Documento", "TIPDOC_V01", Kind::Tipdoc}});
        return c;
    }();
    return layout == ExportLayout::Collections ? collections : layout == ExportLayout::FollowUp ? followUp : query;
}

// Only the end is trimmed; blanks at the start are kept. The empty check comes first because
// back() may not be called on an empty string.
QString TrimRight(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

} // namespace

QString AmountText20(const qv::Currency& amount) { return qv_stdfu_mod::StrNumber(amount, 20, 2); }

QString ReferenceText(const qv::Currency& reference)
{
    // The number is padded to a width of 10, so 4521 would carry blanks before it; removing them
    // leaves "4521".
    return qv_stdfu_mod::StrNumber(reference, 10, 0).remove(u' ');
}

void FillWorkbook(qv::workbook::Workbook& book, ExportLayout layout, const GridStore& store,
                  const QList<Bookmark>& rows)
{
    book.Clear();
    const auto& columns = Columns(layout);
    std::vector<int> index;
    // The sheet counts rows and columns from 1, the vectors from 0.
    for (int c = 0; c < int(columns.size()); ++c) {
        book.SetText(1, c + 1, QString::fromUtf8(columns[c].title));
        book.SetHeader(1, c + 1);
        // Kept in step with the columns, so that the rows below need no look-up by name; a
        // negative index marks a field the store does not have.
        index.push_back(store.fieldIndex(QString::fromLatin1(columns[c].field)));
    }
    int line = 1;
    for (const Bookmark bm : rows) {
        ++line;
        for (int c = 0; c < int(columns.size()); ++c) {
            // A field not in the store is read as an invalid value: 0 in a number cell, empty in a
            // text one, and status 0 for the status caption.
            const QVariant v = index[c] >= 0 ? store.value(bm, index[c]) : QVariant();
            const int col = c + 1;
            switch (columns[c].kind) {
            case Kind::Number: book.SetNumber(line, col, v.toInt()); break;
            case Kind::Text: book.SetText(line, col, TrimRight(v.toString())); break;
            // Ten characters are the date part of an ISO text: "2024-03-15T00:00:00" is read as
            // "2024-03-15". An empty text gives an invalid QDate.
            case Kind::Date: book.SetDate(line, col, QDate::fromString(v.toString().left(10), Qt::ISODate)); break;
            case Kind::AmountText: book.SetText(line, col, AmountText20(PanelGridModel::Money(v))); break;
            case Kind::Amount: book.SetNumber(line, col, PanelGridModel::Money(v).toDouble()); break;
            case Kind::Reference: book.SetText(line, col, ReferenceText(PanelGridModel::Money(v))); break;
            case Kind::Tipdoc: book.SetText(line, col, TipdocCaption(v.toInt())); break;
            case Kind::Form: book.SetText(line, col, FormCaption(v.toInt())); break;
            case Kind::Status: book.SetText(line, col, StatusCaption(v.toInt(), layout)); break;
            }
        }
    }
}

QString WorkbookPath(const QString& chosen)
{
    const QString path = chosen.trimmed();
    if (path.isEmpty())
        return {};
    // Any extension is kept: "cobros" becomes "cobros.xlsx", "cobros.xls" stays as it is. Only the
    // file name is looked at, so a dot in a folder's name does not count.
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".xlsx") : path;
}

} // namespace revenue::collections
