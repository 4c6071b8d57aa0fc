/*
 * Keeps the key and caption pairs of a coded-value control in two parallel arrays and mirrors each
 * change into the control the list is bound to. A caller binds a control with SourceControl, which
 * sets the kind that the QVDC... methods branch on, and then fills the list by AddItem or, from a
 * table, by FillControl. Entry i of the arrays must stay at position i of the control, because
 * selecting by key and reading the choice back both go through that position. GetOrd, GetOrdText
 * and GetIdx count from 0, while AddItem, iText and iValue count from 1.
 */
#include "runtime/screens/ListControls.h"

#include "runtime/core/Error.h"
#include "runtime/core/ErrorTrap.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QComboBox>
#include <QListWidget>

using namespace qv::screens;

namespace QVDCTYPE_MOD {
// A null pointer fails both casts and gives 0, so binding to no widget is allowed.
int ControlKind(QWidget* control)
{
    if (qobject_cast<QComboBox*>(control))
        return 1;
    if (qobject_cast<QListWidget*>(control))
        return 2;
    return 0;
}
} // namespace QVDCTYPE_MOD

namespace {
// Text keys lose their trailing blanks before they are stored or searched, so "AB  " is kept as
// "AB"; keys of other types pass unchanged.
QVariant trimmedKey(const QVariant& key)
{
    if (key.typeId() == QMetaType::QString)
        return QVariant(qv::RTrim(key.toString()));
    return key;
}
bool sameKey(const QVariant& a, const QVariant& b)
{
    // A Null key matches nothing, not even another Null, so the blank slots of the arrays are
    // never found by a search.
    if (!a.isValid() || !b.isValid())
        return false;
    // One text key is enough to compare both as text: the number 2 matches "2 ".
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return qv::RTrim(a.toString()) == qv::RTrim(b.toString());
    return a == b;
}
} // namespace

// Each overload clears the other two pointers, so a single target is bound at a time; controlIndex
// tests the pointers and not the kind. Pairs already held are not copied into the new control.
void QVDCList::SourceControl(QWidget* control)
{
    control_ = control;
    column_ = nullptr;
    dropDown_ = nullptr;
    kind_ = QVDCTYPE_MOD::ControlKind(control);
}

void QVDCList::SourceControl(GridValueColumn* column)
{
    control_ = nullptr;
    dropDown_ = nullptr;
    column_ = column;
    kind_ = column ? 3 : 0;
}

void QVDCList::SourceControl(DropDownControl* control)
{
    control_ = nullptr;
    column_ = nullptr;
    dropDown_ = control;
    kind_ = control ? control->dropDownKind() : 0;
}

// Empties both the arrays and the control. The arrays restart with 11 blank slots, which iText and
// iValue can read although no entry is there.
void QVDCList::Clear()
{
    count_ = 0;
    keys_ = QVector<QVariant>(11);
    captions_ = QStringList(QVector<QString>(11));
    QVDCRemoveAll();
    empty_ = true;
}

void QVDCList::appendPair(const QVariant& key, const QString& caption)
{
    // Both arrays grow together, ten slots past the count: with 11 entries held, the twelfth
    // extends them to 21.
    if (count_ >= keys_.size()) {
        keys_.resize(count_ + 10);
        while (captions_.size() < count_ + 10)
            captions_.append(QString());
    }
    keys_[count_] = key;
    captions_[count_] = caption;
    ++count_;
    empty_ = false;
}

// Position counts from 1; 0, a negative number or one beyond count + 1 appends. A duplicate key is
// accepted, but lookups by key then find the first one.
void QVDCList::AddItem(const QVariant& key, const QString& caption, int position)
{
    const QVariant k = trimmedKey(key);
    if (position <= 0 || position > count_ + 1) {
        QVDCAddItem(k.toString(), caption);
        appendPair(k, caption);
        return;
    }
    QVDCAddItem(k.toString(), caption, position - 1);
    // The blank pair makes room at the end, then the tail moves up from the back so that nothing
    // is overwritten. Inserting X at 2 into A, B, C moves C to slot 3 and B to slot 2, then puts X
    // in slot 1.
    appendPair(QVariant(), QString());
    for (int i = count_ - 1; i > position - 1; --i) {
        keys_[i] = keys_[i - 1];
        captions_[i] = captions_[i - 1];
    }
    keys_[position - 1] = k;
    captions_[position - 1] = caption;
}

// An unknown key is reported to the user and leaves both list and control as they were.
void QVDCList::RemoveItem(const QVariant& key)
{
    const int p = GetOrd(key);
    if (p < 0 || p > count_ - 1) {
        qv::ShowMessage(QStringLiteral("Invalid Combo Key"), qv::MsgButtons::Ok);
        return;
    }
    QVDCRemoveItem(p);
    for (int i = p; i < count_ - 1; ++i) {
        keys_[i] = keys_[i + 1];
        captions_[i] = captions_[i + 1];
    }
    --count_;
    // The slot freed at the end is blanked because iText and iValue check against the array size,
    // not the count, and would still show the old pair.
    keys_[count_] = QVariant();
    captions_[count_] = QString();
}

int QVDCList::GetOrd(const QVariant& key) const
{
    if (empty_)
        return -1;
    const QVariant k = trimmedKey(key);
    for (int i = 0; i < count_; ++i)
        if (sameKey(keys_[i], k))
            return i;
    return -1;
}

int QVDCList::GetOrdText(const QString& caption) const
{
    if (empty_)
        return -1;
    const QString c = qv::RTrim(caption);
    for (int i = 0; i < count_; ++i)
        if (qv::RTrim(captions_[i]) == c)
            return i;
    return -1;
}

QVariant QVDCList::GetIdx(int position) const
{
    if (empty_ || position < 0 || position >= count_)
        return QVariant();
    return keys_[position];
}

QString QVDCList::GetText(const QVariant& key) const
{
    const int p = GetOrd(key);
    return p < 0 ? QString() : captions_[p];
}

// An unknown caption gives the number 0, not Null as GetIdx does, so a caller can't tell it from a
// real key 0.
QVariant QVDCList::GetValue(const QString& caption) const
{
    const int p = GetOrdText(caption);
    return p < 0 ? QVariant(0) : keys_[p];
}

QString QVDCList::iText(int position1) const
{
    const int i = position1 - 1;
    return (i < 0 || i >= captions_.size()) ? QString() : captions_[i];
}

QVariant QVDCList::iValue(int position1) const
{
    const int i = position1 - 1;
    return (i < 0 || i >= keys_.size()) ? QVariant() : keys_[i];
}

// Differs from the base only beyond the arrays, where it gives an empty text; a blank slot inside
// them is still Null.
QVariant QVDCJET::iValue(int position1) const
{
    const int i = position1 - 1;
    return (i < 0 || i >= keys_.size()) ? QVariant(QString()) : keys_[i];
}

// Beyond the arrays the result is 0. After Clear, iValue(5) is Null, as its slot exists, but
// iValue(12) is 0.
QVariant QVDCCS::iValue(int position1) const
{
    const int i = position1 - 1;
    return (i < 0 || i >= keys_.size()) ? QVariant(0) : keys_[i];
}

// Selects the entry with this key; an unknown key gives position -1, which removes the selection.
// The result is 0 in either case.
int QVDCList::SetIdx(const QVariant& key)
{
    // Raised while the control changes, so that handlers the change sets off at once can tell it
    // from a choice by the user.
    InSet = true;
    const int p = GetOrd(key);
    switch (kind_) {
    case 0: case 1: case 2:
        if (auto* cb = qobject_cast<QComboBox*>(control_))
            cb->setCurrentIndex(p);
        else if (auto* lw = qobject_cast<QListWidget*>(control_))
            lw->setCurrentRow(p);
        break;
    case 3:
        if (column_)
            column_->value = (p < 0 || p >= column_->valueList.size()) ? QVariant() : QVariant(column_->valueList[p]);
        break;
    case 4: case 6:
        if (dropDown_)
            dropDown_->setValue(p < 0 ? (kind_ == 4 ? QVariant() : QVariant(QString())) : QVariant(captions_[p]));
        break;
    default:
        break;
    }
    InSet = false;
    return 0;
}

// A grid column holds its chosen caption, not a position, so the position is looked up by text; of
// two equal captions the first is taken.
int QVDCList::controlIndex() const
{
    if (auto* cb = qobject_cast<QComboBox*>(control_))
        return cb->currentIndex();
    if (auto* lw = qobject_cast<QListWidget*>(control_))
        return lw->currentRow();
    if (column_)
        return int(column_->valueList.indexOf(column_->value.toString()));
    return -1;
}

// The drop-downs report no position, so their key is found by the shown text and is 0 when no
// caption matches. The other kinds go by position and give Null when nothing is chosen.
QVariant QVDCList::Value() const
{
    if (kind_ == 4 || kind_ == 6)
        return GetValue(QVDCGetText());
    return GetIdx(controlIndex());
}

void QVDCList::QVDCRemoveAll()
{
    switch (kind_) {
    case 0: case 1: case 2:
        if (auto* cb = qobject_cast<QComboBox*>(control_))
            cb->clear();
        else if (auto* lw = qobject_cast<QListWidget*>(control_))
            lw->clear();
        break;
    case 3:
        if (column_)
            column_->valueList.clear();
        break;
    case 4: case 6:
        if (dropDown_)
            dropDown_->removeAll();
        break;
    default:
        break;
    }
}

// Touches the control alone; callers add the pair to the arrays themselves. Position counts from 0
// here, and a negative one appends.
void QVDCList::QVDCAddItem(const QString& keyText, const QString& caption, int position)
{
    switch (kind_) {
    case 0: case 1: case 2:
        if (auto* cb = qobject_cast<QComboBox*>(control_))
            cb->insertItem(position < 0 ? cb->count() : position, caption);
        else if (auto* lw = qobject_cast<QListWidget*>(control_))
            lw->insertItem(position < 0 ? lw->count() : position, caption);
        break;
    case 3:
        if (column_)
            column_->valueList.insert(position < 0 ? column_->valueList.size() : position, caption);
        break;
    case 4: case 6:
        // The entry carries its key after a semicolon, such as "Local;2".
        if (dropDown_)
            dropDown_->addEntry(caption + QLatin1Char(';') + keyText, position);
        break;
    default:
        break;
    }
}

void QVDCList::QVDCRemoveItem(int position)
{
    switch (kind_) {
    case 0: case 1: case 2:
        if (auto* cb = qobject_cast<QComboBox*>(control_))
            cb->removeItem(position);
        else if (auto* lw = qobject_cast<QListWidget*>(control_))
            delete lw->takeItem(position);
        break;
    case 3:
        if (column_ && position >= 0 && position < column_->valueList.size())
            column_->valueList.removeAt(position);
        break;
    case 4: case 6:
        if (dropDown_)
            dropDown_->removeEntry(position);
        break;
    default:
        break;
    }
}

QString QVDCList::QVDCGetText() const
{
    if (kind_ == 4 || kind_ == 6)
        return dropDown_ ? dropDown_->text() : QString();
    if (kind_ == 5)
        return QString();
    const int i = controlIndex();
    if (i < 0)
        return QString();
    if (auto* cb = qobject_cast<QComboBox*>(control_))
        return cb->itemText(i);
    if (auto* lw = qobject_cast<QListWidget*>(control_))
        return lw->item(i) ? lw->item(i)->text() : QString();
    if (column_)
        return column_->valueList.value(i);
    return QString();
}

void QVDCList::QVDCSetText(const QString& text)
{
    if (kind_ == 4 || kind_ == 6) {
        if (!dropDown_)
            return;
        // The entry must be found by the old text before the control gets the new one; afterwards
        // the search would look for the new caption. The key stays the same.
        const int p = GetOrdText(dropDown_->text());
        if (p >= 0)
            captions_[p] = text;
        dropDown_->setText(text);
        return;
    }
    if (kind_ == 5)
        return;
    const int i = controlIndex();
    if (i < 0)
        return;
    if (i < count_)
        captions_[i] = text;
    if (auto* cb = qobject_cast<QComboBox*>(control_))
        cb->setItemText(i, text);
    else if (auto* lw = qobject_cast<QListWidget*>(control_))
        lw->item(i)->setText(text);
    else if (column_ && i < column_->valueList.size())
        column_->valueList[i] = text;
}

// Column 1 is the key and column 2 the caption in each form, which FillControl relies on. With
// Sorted the order is by caption, otherwise by key. For DBMS 2, Sorted, and the names K, F and T
// it gives "SELECT K QVDCKey , F QVDCVal FROM T ORDER BY QVDCVal".
QString QVDCCS::SqlText() const
{
    const QString order = Sorted ? QStringLiteral("QVDCVal") : QStringLiteral("QVDCKey");
    // This form has no column aliases, so it must order by the real column names.
    if (DBMS == 7)
        return QStringLiteral("SELECT %1 , %2 FROM %3 ORDER BY %4")
            .arg(KeyName, FldName, SourceTbl, Sorted ? FldName : KeyName);
    if (DBMS == 3)
        return QStringLiteral("SELECT [%1] QVDCKey , [%2] QVDCVal FROM %3  (NOLOCK)  ORDER BY %4")
            .arg(KeyName, FldName, SourceTbl, order);
    QString sql = QStringLiteral("SELECT %1 QVDCKey , %2 QVDCVal FROM %3 ORDER BY %4")
                      .arg(KeyName, FldName, SourceTbl, order);
    if (DBMS != 2 && DBMS != 4 && DBMS != 7 && DBMS != 8)
        sql += QStringLiteral(" FOR FETCH ONLY ");
    return sql;
}

// Replaces the whole content. An unknown kind returns before anything is cleared, so the old
// entries survive; kind 5 passes and fills the arrays without touching a control.
int QVDCCS::FillControl()
{
    if (kind_ < 1)
        return -100;
    qv::data::Cursor* c = nullptr;
    try {
        empty_ = true;
        count_ = 0;
        keys_ = QVector<QVariant>(11);
        captions_ = QStringList(QVector<QString>(11));
        QVDCRemoveAll();
        qvcsgral_MOD::ConnectOnce();
        // The statement of a cursor name is fixed at its first fill.
        c = &qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, CursorId, QStringLiteral("DYNCOMBO"), SqlText());
        // Reads a column by its type code; a code not listed gives Null, and an entry with such a
        // key can't be found by GetOrd.
        const auto read = [&](int col, int type) -> QVariant {
            switch (type) {
            case 1: return int(c->GetLong(col));
            case 2: return int(c->GetShort(col));
            case 3: case 6: case 9: return qv::RTrim(c->GetText(col));
            case 4: return c->GetDouble(col);
            case 5: case 8: return c->GetDate(col);
            default: return QVariant();
            }
        };
        // Stops at the end of the rows or at MaxEntries, whichever comes first; rows beyond that
        // limit are left out without an error.
        for (int st = c->FetchFirst(); st == 0 && count_ < MaxEntries; st = c->FetchNext()) {
            const QVariant key = trimmedKey(read(1, KeyType));
            const QString caption = read(2, FldType).toString();
            QVDCAddItem(key.toString(), caption);
            appendPair(key, caption);
        }
        c->SetClosable();
        return 0;
    } catch (const qv::QvError& e) {
        int code = 0;
        QV_LOCFU_MOD::ErrorTrap(code, e);
        // The cursor is still null if connecting or declaring failed. Entries read before the
        // error stay in the list and the control.
        if (c)
            c->SetClosable();
        return code;
    }
}
