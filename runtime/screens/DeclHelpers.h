#pragma once
// Short forms for the columns, grid cells and shown values of a transaction
// screen's declaration, so that a screen lists its dozens of columns one per
// call. A screen brings them in with `using namespace qv::screens::columns;`.
#include "runtime/screens/ScreenDecl.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace qv::screens::columns {

inline const QString kDayPicture = QStringLiteral("dd/mm/yyyy");

// A whole number of so many digits (a key part when key).
inline ColumnDecl whole(const QString& name, ColType type, int digits, const QString& picture = {}, bool key = false)
{
    return ColumnDecl{.name = name, .type = type, .size = digits, .key = key, .picture = picture};
}
// An amount; not stored: computed for the screen only.
inline ColumnDecl money(const QString& name, int digits, int decimals, const QString& picture, bool stored = true)
{
    return ColumnDecl{.name = name, .type = ColType::Money, .size = digits, .decimals = decimals, .picture = picture,
                      .stored = stored};
}
inline ColumnDecl day(const QString& name, const QString& picture = kDayPicture)
{
    return ColumnDecl{.name = name, .type = ColType::Date, .size = 10, .picture = picture};
}
inline ColumnDecl text(const QString& name, int size, bool upper = false, bool key = false, bool stored = true)
{
    return ColumnDecl{.name = name, .type = ColType::Text, .size = size, .key = key, .upper = upper,
                      .stored = stored};
}

// A grid cell validated by its row field (0: none) when it is left; width in
// twips, fitted to the contents when not given.
inline GridColumnDecl cell(const QString& column, const QString& caption, int length, int field, int width,
                           CellEdit edit = CellEdit::Always)
{
    return GridColumnDecl{.column = column, .caption = caption, .length = length, .edit = edit, .field = field,
                          .width = width};
}
inline GridColumnDecl cell(const QString& column, const QString& caption, int length, int field,
                           CellEdit edit = CellEdit::Always)
{
    return cell(column, caption, length, field, 0, edit);
}
// A column the grid carries for its row without showing it.
inline GridColumnDecl hidden(const QString& column, int length, int width)
{
    return GridColumnDecl{.column = column, .length = length, .visible = false, .width = width};
}

// The grid columns with the right button's aid (calculator or calendar) on
// those at the positions given (grid-column order, from 0).
inline QList<GridColumnDecl> withAid(QList<GridColumnDecl> columns, std::initializer_list<int> at, CellAid aid)
{
    for (const int i : at)
        if (i >= 0 && i < columns.size())
            columns[i].aid = aid;
    return columns;
}

// The same, on the grid columns of those columns.
inline QList<GridColumnDecl> withAid(QList<GridColumnDecl> columns, const QStringList& names, CellAid aid)
{
    for (GridColumnDecl& g : columns)
        if (names.contains(g.column, Qt::CaseInsensitive))
            g.aid = aid;
    return columns;
}

// A value the screen computes and shows in a disabled field of the header
// (below the grid when below).
inline FieldDecl derivedField(const QString& value, const QString& widget, const QString& label,
                              const QString& picture = QStringLiteral(">"), bool below = false)
{
    return FieldDecl{.column = value, .widget = widget, .kind = FieldKind::Disabled, .label = label,
                     .picture = picture, .derived = true, .belowGrid = below};
}

} // namespace qv::screens::columns
