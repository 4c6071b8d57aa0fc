#pragma once
// The lines level every fiscal-document screen with lines (a draft, a
// receipt, a document pending stamping) declares the same way: the document's
// key and the line's consecutive number first, the screen's own columns after
// them, the running totals of the line amounts, the numbering from the
// header's counter up to 99 lines, a line not confirmed dropped when the lines
// are left, and no NULL text written. A screen names its table's columns, its
// own columns and grid, its cursors and what its Part makes different:
//
//   .grids = {DocumentLinesLevel({.names = kIssuedLineNames, .columns = LineColumns(), ...})},
//
// The steps the screens hook into the engine are DocumentScreenHooks.

#include "runtime/screens/ScreenDecl.h"

#include <QList>
#include <QMap>
#include <QString>

namespace revenue::documents {

// How a lines table names the columns every document's lines have.
struct LineColumnNames {
    QString table;     // the lines table
    QString branch, unit, warehouse, series, number, clientType, docType;
    QString consecutive;
    QString counter;   // the header's column with the last line number
    // The line's amounts the totals sum.
    QString amount, discount, vat, ieps, withheld;
    // What the amounts are computed from, and the line's total.
    QString quantity, unitPrice, vatRate, iepsRate, vatOnIeps;
    QString lineTotal;
    // The budget item and the answer of its lookup.
    QString budgetItem = QStringLiteral("ppartida");
    QString budgetFound = QStringLiteral("ayoban");
};

// ZEP.FACT1, the lines of issued documents and receipts (under ZEP.FACT).
inline const LineColumnNames kIssuedLineNames{
    .table = QStringLiteral("ZEP.FACT1"),
    .branch = QStringLiteral("emfc"),
    .unit = QStringLiteral("scfc"),
    .warehouse = QStringLiteral("alfc"),
    .series = QStringLiteral("numser"),
    .number = QStringLiteral("numfact"),
    .clientType = QStringLiteral("tipcte"),
    .docType = QStringLiteral("tipdoc"),
    .consecutive = QStringLiteral("consfac"),
    .counter = QStringLiteral("ultconse"),
    .amount = QStringLiteral("totlin"),
    .discount = QStringLiteral("ImpDescto"),
    .vat = QStringLiteral("sublin"),
    .ieps = QStringLiteral("ImpIeps"),
    .withheld = QStringLiteral("retenido"),
    .quantity = QStringLiteral("cantidad"),
    .unitPrice = QStringLiteral("puni"),
    .vatRate = QStringLiteral("ivalin"),
    .iepsRate = QStringLiteral("TasaIeps"),
    .vatOnIeps = QStringLiteral("IvaIeps"),
    .lineTotal = QStringLiteral("TotalLineaFact"),
};

// ZEP.FACTTMP1, the lines of drafts (under ZEP.FACTTMP).
inline const LineColumnNames kDraftLineNames{
    .table = QStringLiteral("ZEP.FACTTMP1"),
    .branch = QStringLiteral("emfctmp"),
    .unit = QStringLiteral("scfctmp"),
    .warehouse = QStringLiteral("alfctmp"),
    .series = QStringLiteral("numsertmp"),
    .number = QStringLiteral("numfacttmp"),
    .clientType = QStringLiteral("tipctetmp"),
    .docType = QStringLiteral("tipdoctmp"),
    .consecutive = QStringLiteral("consfactmp"),
    .counter = QStringLiteral("ultconsetmp"),
    .amount = QStringLiteral("totlintmp"),
    .discount = QStringLiteral("ImpDesctoTmp"),
    .vat = QStringLiteral("sublintmp"),
    .ieps = QStringLiteral("ImpIepsTmp"),
    .withheld = QStringLiteral("retenido"),
    .quantity = QStringLiteral("cantidadtmp"),
    .unitPrice = QStringLiteral("punitmp"),
    .vatRate = QStringLiteral("ivalintmp"),
    .iepsRate = QStringLiteral("TasaIepsTmp"),
    .vatOnIeps = QStringLiteral("IvaIepsTmp"),
    .lineTotal = QStringLiteral("totallinea"),
};

// A line amount the line rules compute (not stored), shown with the picture.
inline qv::screens::ColumnDecl LineAmount(const QString& name, const QString& picture)
{
    return {.name = name, .type = qv::screens::ColType::Money, .size = 15, .picture = picture, .stored = false};
}

// A column the line carries without showing it in the grid.
inline qv::screens::GridColumnDecl HiddenLineColumn(const QString& column, int length, int width)
{
    return {.column = column, .length = length, .visible = false, .width = width};
}

// The cursors of a document level: its statements by their names, `keys`
// being the header's child-key read or the lines' grid load.
struct DocumentCursors {
    QString read, lock, insert, update, remove, keys;
};

struct DocumentLinesDecl {
    const LineColumnNames& names;
    QString consecutivePicture = QStringLiteral("#0;-0");   // picture of the line's number
    QList<qv::screens::ColumnDecl> columns;   // the screen's columns after the key
    QList<qv::screens::GridColumnDecl> grid;
    DocumentCursors cursors;
    QString widget;                       // the grid control ("ctrS26gs")
    int fetchSize = 10;
    int lastField = 0;
    bool withheld = true;                 // a running total of the withholding
    bool words = true;                    // the amount in words kept with the totals
    QString counterCursor;                // the cursor that writes the counter back
    QString limitNoun = QStringLiteral("El documento");   // "El recibo"
    int recheckFrom = 0;
};

inline qv::screens::LevelDecl DocumentLinesLevel(const DocumentLinesDecl& d)
{
    using qv::screens::ColType;
    using qv::screens::ColumnDecl;
    const LineColumnNames& n = d.names;
    const auto key = [](const QString& name, ColType type, int size) {
        return ColumnDecl{.name = name, .type = type, .size = size, .key = true};
    };
    QList<ColumnDecl> columns{
        key(n.branch, ColType::Short, 2),
        key(n.unit, ColType::Short, 2),
        key(n.warehouse, ColType::Short, 4),
        key(n.series, ColType::Text, 7),
        key(n.number, ColType::Text, 8),
        key(n.clientType, ColType::Short, 1),
        key(n.docType, ColType::Short, 1),
        {.name = n.consecutive, .size = 3, .key = true, .picture = d.consecutivePicture},
    };
    columns += d.columns;
    QList<qv::screens::TotalDecl> totals{
        {.name = QStringLiteral("subtotal"), .column = n.amount},
        {.name = QStringLiteral("discount"), .column = n.discount},
        {.name = QStringLiteral("vat"), .column = n.vat},
        {.name = QStringLiteral("ieps"), .column = n.ieps},
    };
    if (d.withheld)
        totals.append({.name = QStringLiteral("withheld"), .column = n.withheld});
    if (d.words)
        totals.append({.name = QStringLiteral("words")});
    using qv::screens::CursorRole;
    const DocumentCursors& c = d.cursors;
    return {
        .table = n.table,
        .columns = columns,
        .gridColumns = d.grid,
        .cursorNames = {{CursorRole::Read, c.read},     {CursorRole::Lock, c.lock},
                        {CursorRole::Insert, c.insert}, {CursorRole::Update, c.update},
                        {CursorRole::Delete, c.remove}, {CursorRole::GridLoad, c.keys}},
        .widget = d.widget,
        .fetchSize = d.fetchSize,
        .lastField = d.lastField,
        .totals = totals,
        .numbering = {.column = n.consecutive, .counter = n.counter, .cursor = d.counterCursor, .limit = 99,
                      .limitMessage = d.limitNoun +
                                      QStringLiteral(" ya tiene %1 líneas, el máximo que admite; no se pueden "
                                                     "agregar más.")},
        .recheckFrom = d.recheckFrom,
        // Leaving the lines drops a line not confirmed.
        .leaveWritesRow = false,
        .blankEmptyTexts = true,
    };
}

} // namespace revenue::documents
