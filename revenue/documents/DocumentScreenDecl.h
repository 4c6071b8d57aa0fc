#pragma once
// What the declarations of the fiscal-document screens with lines (a draft, a
// receipt, a document pending stamping) have alike: the frame (placed at the
// same corner, started on no document, without the navigation buttons, with
// the delete button), the cursors of their two levels, their value lists, the
// check that keeps a document with payments, and the totals boxes under the
// lines of the issued documents. A screen names its own values:
//
//   return DocumentScreen<TPORTIMBRAR>({
//       .object = u"TPORTIMBRAR"_s, ...,
//       .lists = {DocumentTypeList(u"Nota de Credito"_s), ClientTypeList(), ...},
//   });

#include "revenue/documents/DocumentAmounts.h"
#include "revenue/documents/DocumentLines.h"
#include "revenue/documents/DocumentScreenHooks.h"
#include "runtime/core/Currency.h"
#include "runtime/screens/DeclHelpers.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionScreen.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace revenue::documents {

// The key of ZEP.FACT, in the order of every key condition.
inline const QStringList kIssuedDocumentKey = {
    QStringLiteral("emfc"),   QStringLiteral("scfc"),   QStringLiteral("alfc"),   QStringLiteral("numser"),
    QStringLiteral("numfact"), QStringLiteral("tipcte"), QStringLiteral("tipdoc"),
};

// A document's header: its table (ZEP.FACT unless named), its columns and
// fields, its cursors, the key in the order of every key condition and its
// last field; a text left empty is written blank, never NULL.
struct DocumentHeaderDecl {
    QString table = QStringLiteral("ZEP.FACT");
    QString description = QStringLiteral("Tabla de Documentos Fiscales y Recibos (Maestro)");
    QList<qv::screens::ColumnDecl> columns;
    QList<qv::screens::FieldDecl> fields;
    DocumentCursors cursors;
    QStringList keyOrder = kIssuedDocumentKey;
    int lastField = 0;
};

inline qv::screens::LevelDecl DocumentHeaderLevel(const DocumentHeaderDecl& d)
{
    using qv::screens::CursorRole;
    const DocumentCursors& c = d.cursors;
    return {
        .table = d.table,
        .description = d.description,
        .columns = d.columns,
        .fields = d.fields,
        .cursorNames = {{CursorRole::Read, c.read},     {CursorRole::Lock, c.lock},
                        {CursorRole::Insert, c.insert}, {CursorRole::Update, c.update},
                        {CursorRole::Delete, c.remove}, {CursorRole::ChildKeys, c.keys}},
        .keyOrder = d.keyOrder,
        .lastField = d.lastField,
        .blankEmptyTexts = true,
    };
}

// The widgets of the rows a CFDI document's header opens with.
struct IdentityWidgets {
    QString docType, clientType, substitution;
    QString branch, branchName, unit, unitName;
    QString series, number, relatedSeries, relatedNumber;
};

// Those rows: the document type, the client type and the substitution
// caption; the branch and the unit with their names; the series, the document
// number (the first check, given by the caller) and the series and folio of
// the related document. `key` names the header's key columns.
struct IdentityRowsDecl {
    const LineColumnNames& key;
    QString relatedSeries, relatedNumber;   // the related document's columns
    IdentityWidgets widgets;
    QString seriesLabel = QStringLiteral("Serie");
    QString seriesPicture;
    int substitutionChars = 25;
};

inline QList<qv::screens::FieldDecl> IdentityRows(const IdentityRowsDecl& d)
{
    using qv::screens::FieldControl;
    using qv::screens::FieldKind;
    const IdentityWidgets& w = d.widgets;
    const auto shown = [](const QString& column, const QString& widget, const QString& label, int row, int col) {
        return qv::screens::FieldDecl{.column = column, .widget = widget, .kind = FieldKind::DisplayOnly,
                                      .label = label, .row = row, .col = col};
    };
    const auto name = [](const char* value, const QString& widget, int row, int col, int chars) {
        return qv::screens::FieldDecl{.column = QString::fromLatin1(value), .widget = widget,
                                      .kind = FieldKind::DisplayOnly, .label = QStringLiteral(" "), .derived = true,
                                      .row = row, .col = col, .span = 2, .chars = chars};
    };
    const auto list = [](const QString& column, const QString& widget, const QString& label, const char* values,
                         int col) {
        return qv::screens::FieldDecl{.column = column, .widget = widget, .kind = FieldKind::DisplayOnly,
                                      .label = label, .control = FieldControl::List,
                                      .list = QString::fromLatin1(values), .row = 0, .col = col};
    };
    qv::screens::FieldDecl series = shown(d.key.series, w.series, d.seriesLabel, 2, 0);
    series.picture = d.seriesPicture;
    return {
        list(d.key.docType, w.docType, QStringLiteral("Tipo de Documento"), "tipodoc", 0),
        list(d.key.clientType, w.clientType, QStringLiteral("Tipo de Cliente"), "tipocte", 2),
        name("Sustitucion", w.substitution, 0, 4, d.substitutionChars),
        shown(d.key.branch, w.branch, QStringLiteral("Sucursal :"), 1, 0),
        name("SucNom", w.branchName, 1, 2, 30),
        shown(d.key.unit, w.unit, QStringLiteral("U. Operativa :"), 1, 4),
        name("UniNom", w.unitName, 1, 6, 30),
        series,
        {.column = d.key.number, .widget = w.number, .kind = FieldKind::Disabled, .number = 1,
         .label = QStringLiteral("Nº de Docto."), .row = 2, .col = 2},
        shown(d.relatedSeries, w.relatedSeries, QStringLiteral("Serie"), 2, 4),
        shown(d.relatedNumber, w.relatedNumber, QStringLiteral("Folio"), 2, 6),
    };
}

// "tipodoc": the four document types.
inline qv::screens::ValueListDecl DocumentTypeList(const QString& creditNote = QStringLiteral("Nota de Crédito"))
{
    return {.name = QStringLiteral("tipodoc"),
            .entries = {{1, QStringLiteral("Factura")}, {2, QStringLiteral("Recibo")}, {3, creditNote},
                        {4, QStringLiteral("Nota de Cargo")}}};
}

// "tipocte": the client types (external employees only where receipts take them).
inline qv::screens::ValueListDecl ClientTypeList(bool externalEmployees = false)
{
    qv::screens::ValueListDecl list{
        .name = QStringLiteral("tipocte"),
        .entries = {{1, QStringLiteral("Empleados")}, {2, QStringLiteral("Clientes Diversos")},
                    {3, QStringLiteral("Proveedores")}}};
    if (externalEmployees)
        list.entries.append({4, QStringLiteral("Empleado Externo")});
    return list;
}

// "iva": the VAT rates an issued document's line takes.
inline qv::screens::ValueListDecl IssuedVatList()
{
    return {.name = QStringLiteral("iva"),
            .entries = {{QVariant::fromValue(qv::Currency()), QStringLiteral("0 %")},
                        {QVariant::fromValue(qv::Currency::fromText(u"0.11")), QStringLiteral("11 %")},
                        {QVariant::fromValue(qv::Currency::fromText(u"0.16")), QStringLiteral("16 %")}}};
}

// "ieps": the IEPS rates a line takes.
inline qv::screens::ValueListDecl IepsList() { return {.name = QStringLiteral("ieps"), .entries = IepsRateChoices()}; }

// The cursors of the catalogs a CFDI document's header and lines choose from.
struct SatCatalogCursors {
    QString channel, method, form, use, product, unit;
};

// "canal", "metodo", "forma", "uso", "prodserv" and "unidad".
inline QList<qv::screens::ValueListDecl> SatCatalogLists(const SatCatalogCursors& c)
{
    const auto catalog = [](const char16_t* name, const char16_t* table, const char16_t* key,
                            const char16_t* caption, const QString& cursor) {
        return qv::screens::ValueListDecl{.name = QString::fromUtf16(name), .table = QString::fromUtf16(table),
                                          .key = QString::fromUtf16(key), .caption = QString::fromUtf16(caption),
                                          .cursor = cursor};
    };
    return {
        catalog(u"canal", u"CATALOGOS.CANAL", u"CanalCve", u"CanalDes", c.channel),
        catalog(u"metodo", u"ZEP.C_METODOPAGO", u"c_CveMetodoPago", u"c_DescMetodoPago", c.method),
        catalog(u"forma", u"ZEP.C_FORMAPAGO", u"c_CveFormaPago", u"c_Desc_FormaPago", c.form),
        catalog(u"uso", u"ZEP.C_USOCFDI", u"c_CveUsoCFDI", u"c_DescUsoCFDI", c.use),
        catalog(u"prodserv", u"ZEP.C_CVEPRODSERV", u"c_ClaveProdServ", u"c_Desc_ProdServ", c.product),
        catalog(u"unidad", u"ZEP.C_CVEUNIDAD", u"c_ClaveUnidad", u"c_Desc_Unidad", c.unit),
    };
}

// A document that pays or is paid by documents (ZEP.FACTCXC) keeps them: it
// cannot be deleted.
inline qv::screens::DeleteCheckDecl PaymentsKeepDocument(const QString& cursor)
{
    return {.cursor = cursor, .table = QStringLiteral("ZEP.FACTCXC"), .columnRead = QStringLiteral("cxcNoPago"),
            .columns = kIssuedDocumentKey, .keyColumns = kIssuedDocumentKey,
            .description = QStringLiteral("Ctas. x Cobrar")};
}

// The totals boxes under the lines of an issued document: subtotal, VAT,
// withholding, IEPS and total, then the amount in words where it is shown.
inline QList<qv::screens::FieldDecl> IssuedTotalBoxes(int vatChars, bool words)
{
    using qv::screens::FieldKind;
    const QString total = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00");
    const auto box = [](const char16_t* column, const char16_t* widget, const char16_t* label,
                        const QString& picture, int row, int col, int chars) {
        return qv::screens::FieldDecl{.column = QString::fromUtf16(column), .widget = QString::fromUtf16(widget),
                                      .kind = FieldKind::DisplayOnly, .label = QString::fromUtf16(label),
                                      .picture = picture, .derived = true, .row = row, .col = col,
                                      .belowGrid = true, .chars = chars};
    };
    QList<qv::screens::FieldDecl> boxes{
        box(u"subtotal", u"edtQVA568", u"Subt.", total, 0, 0, 20),
        box(u"iva", u"edtQVA569", u"I.V.A.", QStringLiteral("##,###,##0.00;-#,###,##0.00"), 0, 2, vatChars),
        box(u"retencion", u"edtQVA570", u"Reten.", QStringLiteral("$ ##,###,##0.00;- ##,###,##0.00"), 0, 4, 15),
        box(u"ieps", u"edtQVA2966", u"I.E.P.S.", QStringLiteral("###,###,##0.00;-##,###,##0.00"), 1, 0, 14),
        box(u"total", u"edtQVA572", u"Total", total, 1, 2, 20),
    };
    if (words)
        boxes.append({.column = QStringLiteral("letra"), .widget = QStringLiteral("edtQVVFletra"),
                      .kind = FieldKind::DisplayOnly, .label = QStringLiteral("Importe Total con Letra:"),
                      .picture = QStringLiteral(">"), .derived = true, .row = 2, .span = 5, .belowGrid = true,
                      .chars = 60});
    return boxes;
}

// The totals in their boxes: subtotal, VAT, IEPS, withholding and total, and
// the discount where the screen shows it ("descuento").
inline void ShowTotalBoxes(qv::screens::TransactionScreen& s, const DocumentTotals& t, bool discount = false)
{
    s.SetDerived(QStringLiteral("subtotal"), QVariant::fromValue(t.subtotal));
    if (discount)
        s.SetDerived(QStringLiteral("descuento"), QVariant::fromValue(t.discount));
    s.SetDerived(QStringLiteral("iva"), QVariant::fromValue(t.vat));
    s.SetDerived(QStringLiteral("ieps"), QVariant::fromValue(t.ieps));
    s.SetDerived(QStringLiteral("retencion"), QVariant::fromValue(t.withheld));
    s.SetDerived(QStringLiteral("total"), QVariant::fromValue(t.total));
}

// The frame every document screen has: placed at (45, 375), started on no
// document, without the navigation buttons, with the delete button, each row
// of its header at its own widths (its long captions would otherwise widen
// every row past a 1280-pixel work area), its steps hooked into the engine
// (DocumentScreenHooks).
template <class Screen>
qv::screens::TransactionDecl DocumentScreen(qv::screens::TransactionDecl d)
{
    d.left = 45;
    d.top = 375;
    d.startWithoutNavigation = true;
    d.navigationButtons = false;
    d.deleteButton = true;
    d.headerRowsApart = true;
    d.hooks = DocumentScreenHooks<Screen>::Make();
    return d;
}

} // namespace revenue::documents
