#pragma once
// What the parts of the transaction engine share: the mode codes, the typed
// empty values and comparisons of column values, their display through a
// picture, and the values kept per level. Only the engine's own sources
// include it.

#include "runtime/screens/TransactionScreen.h"

#include "runtime/screens/ButtonRow.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/ListScreen.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_AXFUN.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace qv::screens {

namespace txn {


using qv::Currency;
using qv::Date;
using qv::data::Cursor;

inline const QString INS = QStringLiteral("INS");
inline const QString UPD = QStringLiteral("UPD");
inline const QString DLT = QStringLiteral("DLT");
inline const QString DSP = QStringLiteral("DSP");

inline QVariant emptyValue(const ColumnDecl& c)
{
    switch (c.type) {
    case ColType::Text:
        return QVariant(QString());
    case ColType::Money:
        return QVariant::fromValue(Currency());
    case ColType::Date:
    case ColType::DateTime:
        return QVariant::fromValue(Date::empty());
    default:
        return QVariant(0);
    }
}

inline Currency money(const QVariant& v) { return CellMoney(v); }

inline Date dateOf(const QVariant& v)
{
    return v.typeId() == qMetaTypeId<Date>() ? v.value<Date>() : Date::empty();
}

inline bool isEmptyValue(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return true;
    if (v.typeId() == QMetaType::QString)
        return qv::RTrim(v.toString()).isEmpty();
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>().isZero();
    if (v.typeId() == qMetaTypeId<Date>())
        return v.value<Date>().isEmpty();
    return v.toLongLong() == 0;
}

// A value held in an attribute, in the column's type.
inline QVariant typed(const ColumnDecl& c, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return emptyValue(c);
    switch (c.type) {
    case ColType::Text:
        return QVariant(qv::RTrim(v.toString()));
    case ColType::Money:
        return QVariant::fromValue(money(v));
    case ColType::Date:
    case ColType::DateTime:
        return QVariant::fromValue(dateOf(v));
    default:
        return QVariant(v.typeId() == qMetaTypeId<Currency>() ? int(v.value<Currency>().raw() / Currency::Scale)
                                                                : v.toInt());
    }
}

inline bool sameValue(const ColumnDecl& c, const QVariant& a, const QVariant& b)
{
    switch (c.type) {
    case ColType::Text:
        return qv::RTrim(a.toString()) == qv::RTrim(b.toString());
    case ColType::Money:
        return money(a) == money(b);
    case ColType::Date:
        return qvdtfun_mod::DateCompare(dateOf(a), QStringLiteral("="), dateOf(b));
    case ColType::DateTime:
        return dateOf(a) == dateOf(b);
    default:
        return a.toLongLong() == b.toLongLong();
    }
}

inline QString pictureOf(const ColumnDecl& c, const QString& pictureOverride)
{
    if (!pictureOverride.isEmpty())
        return pictureOverride;
    if (!c.picture.isEmpty())
        return c.picture;
    return c.isDate() ? QStringLiteral("dd/mm/yyyy") : QString();
}

inline QString display(const ColumnDecl& c, const QVariant& v, const QString& pictureOverride = {})
{
    const QString picture = pictureOf(c, pictureOverride);
    switch (c.type) {
    case ColType::Money:
        return picture.isEmpty() ? money(v).toString() : qv_stdfu_mod::FormatNumber(money(v), picture);
    case ColType::Date:
    case ColType::DateTime:
        return qvdtfun_mod::FormatDate(dateOf(v), picture);
    case ColType::Text: {
        const QString t = qv::RTrim(v.toString());
        return picture.isEmpty() ? t : qv::FormatText(t, picture);
    }
    default:
        return picture.isEmpty() ? QString::number(v.toLongLong())
                                 : qv_stdfu_mod::FormatNumber(v.toLongLong(), picture);
    }
}

// A derived value shown with a picture, whatever its type.
inline QString displayValue(const QVariant& v, const QString& picture)
{
    if (v.typeId() == qMetaTypeId<Currency>())
        return picture.isEmpty() ? v.value<Currency>().toString() : qv_stdfu_mod::FormatNumber(v.value<Currency>(), picture);
    if (v.typeId() == qMetaTypeId<Date>())
        return qvdtfun_mod::FormatDate(v.value<Date>(), picture.isEmpty() ? QStringLiteral("dd/mm/yyyy") : picture);
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Short)
        return picture.isEmpty() ? QString::number(v.toLongLong()) : qv_stdfu_mod::FormatNumber(v.toLongLong(), picture);
    const QString t = qv::RTrim(v.toString());
    return picture.isEmpty() ? t : qv::FormatText(t, picture);
}

inline bool sameKey(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == qMetaTypeId<Currency>() || b.typeId() == qMetaTypeId<Currency>())
        return money(a) == money(b);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return qv::RTrim(a.toString()) == qv::RTrim(b.toString());
    return a.toLongLong() == b.toLongLong();
}

// The delete of a row that rows of another table still refer to (the
// database's own reference between the tables; the screen may show none of
// them). Not a status of the data layer: the delete step alone knows it.
inline constexpr int kStillReferenced = 2292;

// What a write that did not go through tells the user. The database's
// refusal of the work itself (a check, a trigger's refusal, a deadlock with
// another program's work, ...) has given the work up: said in the clerk's
// words, as a refused commit is; so is a row whose parent is missing (500),
// with the database's own words and never its codes.
inline void reportWriteStatus(int st, bool deleting = false)
{
    if (st == 103)
        qv::ShowMessage(QStringLiteral("Registroreservado por otro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    else if (st == 1)
        qv::ShowMessage(QStringLiteral("Ya existe el registro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    else if (st == kStillReferenced)
        qv::ShowMessage(QStringLiteral("Eliminación no válida, hay información que depende de este registro"),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    else if (st != 0 && st != 101)
        qv::ShowMessage((deleting ? QStringLiteral("No se eliminó el registro: %1. Intente de nuevo.")
                                  : QStringLiteral("No se guardó el registro: %1. Intente de nuevo."))
                            .arg(qv::data::RefusalCause(st)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
}

} // namespace txn


// Attributes, loaded values, old values and null indicators of one level; for
// a grid level also its grid, its row bookkeeping and its running totals.
// Attributes, loaded values, old values and null indicators of one level; for
// a grid level also its grid, its row bookkeeping and its running totals.
struct TransactionScreen::LevelData {
    QVector<QVariant> attrs, loaded, old;
    QVector<bool> nulls, loadedNulls;
    bool rowFound = false;
    QString mode = txn::UPD;
    int next = 1;
    // grid levels
    std::unique_ptr<GridStore> store;
    TransactionGridModel* model = nullptr;
    TransactionGridView* view = nullptr;
    TransactionFieldForm* form = nullptr;   // a level shown in single fields
    int curRow = -1;
    bool gridLoaded = false;
    QVector<bool> hidden, locked;
    QMap<QString, QVariant> totals, saved, rowOld;
    int counter = 0, savedCounter = 0;

    void reset(const LevelDecl& d)
    {
        const int n = int(d.columns.size());
        attrs.resize(n);
        loaded.resize(n);
        old.resize(n);
        nulls = QVector<bool>(n, false);
        loadedNulls = QVector<bool>(n, false);
        for (int i = 0; i < n; ++i)
            attrs[i] = loaded[i] = old[i] = txn::emptyValue(d.columns[i]);
        rowFound = false;
        mode = txn::UPD;
        next = 1;
        curRow = -1;
        gridLoaded = false;
        counter = savedCounter = 0;
        totals.clear();
        for (const TotalDecl& t : d.totals)
            totals.insert(t.name, t.column.isEmpty() ? QVariant() : QVariant::fromValue(Currency()));
        saved = totals;
        rowOld.clear();
    }
};

} // namespace qv::screens
