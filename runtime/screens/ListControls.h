#pragma once
// List objects behind coded-value controls: pairs of key and caption kept in
// the object's own arrays, the control filled from them, an entry selected by
// key and the user's choice turned back into a key.
//
//   QVDCJET list;                      // a fixed list
//   list.SourceControl(combo);         // kind 1
//   list.AddItem(1, "Centralizado");
//   list.AddItem(2, "Local");
//   list.SetIdx(2);                    // selects "Local" (InSet while it does)
//   list.Value();                      // 2
//
// QVDCCS fills itself from a table through the cursor layer (FillControl).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QWidget;
class QComboBox;
class QListWidget;

namespace qv::screens {

// A column of a grid that offers a list of values (control kind 3).
struct GridValueColumn {
    QStringList valueList;
    QVariant value;    // Null when nothing is chosen
};

// A drop-down control whose entries are "caption;key" (control kinds 4 and 6).
// Kind 4 shows its text through a second control.
class DropDownControl {
public:
    virtual ~DropDownControl() = default;
    virtual int dropDownKind() const = 0;   // 4 or 6
    virtual void addEntry(const QString& entry, int position) = 0;   // position -1: append
    virtual void removeEntry(int position) = 0;
    virtual void removeAll() = 0;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual void setValue(const QVariant& v) = 0;
};

} // namespace qv::screens

namespace QVDCTYPE_MOD {
// 1 combo box, 2 list box, 3 grid column, 4/6 drop-downs, 0 anything else.
int ControlKind(QWidget* control);
}

namespace qv::screens {

// The list operations shared by QVDCJET and QVDCCS.
class QVDCList {
public:
    virtual ~QVDCList() = default;

    void SourceControl(QWidget* control);
    void SourceControl(GridValueColumn* column);
    void SourceControl(DropDownControl* control);
    void SecondaryControl(QWidget* control) { secondary_ = control; }
    int Kind() const { return kind_; }
    void SetKind(int kind) { kind_ = kind; }   // 5 makes control operations do nothing

    void Clear();
    void AddItem(const QVariant& key, const QString& caption, int position = 0);
    void RemoveItem(const QVariant& key);
    int GetOrd(const QVariant& key) const;
    int GetOrdText(const QString& caption) const;
    QVariant GetIdx(int position) const;
    QString GetText(const QVariant& key) const;
    QVariant GetValue(const QString& caption) const;
    QString iText(int position1) const;
    virtual QVariant iValue(int position1) const;
    int SetIdx(const QVariant& key);
    QVariant Value() const;
    void SetValue(const QVariant& key) { SetIdx(key); }
    QString Text() const { return QVDCGetText(); }
    void SetText(const QString& text) { QVDCSetText(text); }
    int Count() const { return count_; }
    bool IsEmpty() const { return empty_; }

    void QVDCRemoveAll();
    void QVDCAddItem(const QString& keyText, const QString& caption, int position = -1);
    void QVDCRemoveItem(int position);
    QString QVDCGetText() const;
    void QVDCSetText(const QString& text);

    bool InSet = false;

protected:
    void appendPair(const QVariant& key, const QString& caption);
    int controlIndex() const;   // the control's list position, -1 when none

    QVector<QVariant> keys_ = QVector<QVariant>(11);
    QStringList captions_ = QStringList(QVector<QString>(11));
    int count_ = 0;
    bool empty_ = true;
    int kind_ = 0;
    QWidget* control_ = nullptr;
    QWidget* secondary_ = nullptr;
    GridValueColumn* column_ = nullptr;
    DropDownControl* dropDown_ = nullptr;
};

// A fixed list, filled by the screen entry by entry.
class QVDCJET : public QVDCList {
public:
    QVariant iValue(int position1) const override;
    QString SourceField, SourceKey, SourceDB, SourceTbl;
    bool Sorted = false;
};

// A list filled from a table or view of the database.
class QVDCCS : public QVDCList {
public:
    QVariant iValue(int position1) const override;
    // Reads "SELECT key QVDCKey , caption QVDCVal FROM table ORDER BY ..."
    // through the cursor CursorId of the Default connection. Returns 0, -100
    // for a control of unknown kind, or the error code of a failed read.
    int FillControl();

    int DBMS = 2;
    bool Sorted = false;
    QString SourceTbl, CursorId, KeyName, FldName;
    int KeyType = 2, KeySize = 2, KeyDecPlaces = 0;
    int FldType = 3, FldSize = 0, FldDecPlaces = 0;
    static constexpr int MaxEntries = 32767;

    // The statement FillControl runs (by DBMS).
    QString SqlText() const;
};

} // namespace qv::screens
