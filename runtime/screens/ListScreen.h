#pragma once
// Selection lists and work-panel grids.
//
// PagedGridLoader fills a local grid store from a reading cursor page by page:
// the first load holds 101 rows when the table has them, scrolling near the
// end loads 100 more, a jump to the end loads the rest. ListGridModel serves a
// QTableView from the store (Qt asks it for more rows while scrolling).
//
// ListScreen is the frame of a generated list or work panel: filter fields
// above a grid (read-only but for the columns declared editable, whose typed
// values stay in the grid's rows), the buttons "Confirmar", "Renovar", "Cerrar",
// "Ayuda", sorting by a heading click. A work panel derives from it and adds
// its own fields, buttons and actions. SelectionList is the WQV... list: its
// confirm copies the current row's key into the results and closes; "Cerrar"
// returns zeros.
//
//   class WQV05B0 : public SelectionList {
//   public:
//       WQV05B0() : SelectionList(Declaration()) { bindResult(0, &ibnumban); }
//       short ibnumban = 0;
//       QV_SCREEN_PARAMS(ibnumban)
//   };

#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/GridStore.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QTableView>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QHideEvent;
class QLineEdit;
class QPushButton;

namespace qv::data {
class Cursor;
}

namespace qv::screens {

class PagedGridLoader {
public:
    static constexpr int PageSize = 100;
    static constexpr int AllRows = 100000;
    // Rows fetched from the server at a time when the whole rest is read.
    static constexpr int kRestFetchSize = 1000;

    PagedGridLoader(const ListDecl& decl, GridStore& store) : decl_(decl), store_(store) {}

    // Binds the statement's parameters before a reload (filters, list keys).
    std::function<void(qv::data::Cursor&)> bindParameters;
    // Fills the values of a row that the statement does not read (amounts
    // worked out from other tables) before the row is stored; values are in
    // the order of the list's columns.
    std::function<void(QVariantList& values)> completeRow;
    // A list whose statement depends on the filters given: the cursor name
    // and the statement text of this reload (none: the list's own).
    std::function<std::pair<QString, QString>()> statement;
    // Reads the stored values of the current row itself (in the order of the
    // list's columns) instead of taking the statement's columns by name.
    std::function<QVariantList(qv::data::Cursor&)> readRow;
    // True when this reload's answer is known to be empty (a blank key,
    // bound as NULL, finds nothing): the list empties without running the
    // statement.
    std::function<bool()> knownEmpty;
    // Name of the cursor the last reload ran on.
    const QString& CursorName() const { return cursorName_; }

    // action 1: reload from the start; 2: more rows up to count (+ a page);
    // 3: as 2 (a jump to the end passes AllRows). Returns the rows added.
    int Load(int action, int count = 0);
    bool AllLoaded() const { return allLoaded_; }
    // The statement of a list not read to its end released (the screen
    // closes): the rows loaded stay, no more are read.
    void Release();
    bool Empty() const { return empty_; }
    int RowCounter() const { return rowCounter_; }

private:
    int load(int action, int count);
    void addCurrentRow();
    const ListDecl& decl_;
    GridStore& store_;
    qv::data::Cursor* cursor_ = nullptr;
    QString cursorName_;
    std::vector<int> positions_;   // each column's place in the select list (0: none)
    int rowCounter_ = -1;
    bool allLoaded_ = true;
    bool empty_ = true;
    bool onRow_ = false;
};

class ListGridModel : public QAbstractTableModel {
public:
    ListGridModel(const ListDecl& decl, GridStore& store, PagedGridLoader& loader, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // The columns declared editable take what the user types into the row of the store.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    void rebind();
    // Rows the view shows at once; fetchMore asks for them beyond the loaded end.
    int visibleRows = 20;

private:
    const ListDecl& decl_;
    GridStore& store_;
    PagedGridLoader& loader_;
    int shown_ = 0;
};

class ListScreen : public qv::QVScreen {
    Q_OBJECT
public:
    explicit ListScreen(const ListDecl& decl, QWidget* parent = nullptr);
    ~ListScreen() override;
    const ListDecl& decl() const { return decl_; }

    QLineEdit* Filter(const QString& widget) const;
    QTableView* Grid() const { return view_; }
    QPushButton* Button(const QString& name) const;
    GridStore& Store() { return store_; }
    PagedGridLoader& Loader() { return loader_; }
    ListGridModel* Model() const { return model_; }
    // The filter values as taken from the fields.
    QVariant FilterValue(int index) const { return filterValues_.value(index); }
    // The current row's local fields ("row attributes").
    QVariant RowValue(const QString& field) const;

    void Refresh();                // refresh step: reloads after a changed filter
    void Reload();                 // "Renovar": always reloads
    void QVMoveMnu(int n) override;
    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;
    virtual bool Qv_Enter_exec();  // confirm: a work panel gives its own action
    void SortByColumn(int column);
    void JumpToEnd();

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool QVKeyDown(QKeyEvent* e) override;
    // The list's unload hides it before the keyboard focus leaves it: a cell
    // still being typed then is closed, what was typed dropped (the window's
    // close and the program's end confirm nothing).
    void hideEvent(QHideEvent* e) override;
    // The confirm button ("Btn_enter"): the default takes the filters, reloads
    // when one changed and runs the confirm.
    virtual void EnterButton();
    // Binds the cursor's parameters; the default binds the filters in order.
    virtual void bindParameters(qv::data::Cursor& c);

    void readFilter(int index);
    void showFilter(int index);
    // A filter left: its value read, an impossible date told.
    virtual void filterLeft(QLineEdit* edit);
    // A lower-bound filter over a date column ("dd/mm/yyyy", bound as "yyyy-mm-dd").
    bool isDateFilter(int index) const;
    // The list's short name, title of its own messages ("Qv0AK0").
    QString shortName() const;
    void readCurrentRow();
    // Runs one of the list's own steps unless one is running (busy_); a close
    // the step asks for is made at its end (once the press it runs in is
    // over).
    void runOnce(const std::function<void()>& step);

    const ListDecl& decl_;
    GridStore store_;
    PagedGridLoader loader_;
    QVSUBOR sorter_;
    ListGridModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QList<QLineEdit*> filters_;
    QVariantList filterValues_;
    QMap<QString, QPushButton*> buttons_;
    QVariantList rowValues_;
    bool loadRequested_ = false;
    bool refreshing_ = false;
    bool busy_ = false;
    QSet<int> invalidDate_;    // date filters whose text is not a date
    bool dateDialog_ = false;  // the calendar of a date filter is open
};

class SelectionList : public ListScreen {
    Q_OBJECT
public:
    explicit SelectionList(const ListDecl& decl, QWidget* parent = nullptr);
    // A result kept in the caller's variable of the subclass (in call order).
    void bindResult(int index, short* value);
    void bindResult(int index, int* value);
    // The results of the last call: the confirmed row's fields, or zeros.
    QVariantList Results() const { return results_; }
    bool Qv_Enter_exec() override;

protected:
    void qv_Init_all() override;
    void QVPrepare() override;
    void QVRelease() override;

private:
    QVariantList results_;
    QMap<int, short*> shortResults_;
    QMap<int, int*> intResults_;
};

// Opens a registered selection list modally and returns its results.
QVariantList RunSelectionList(const QString& object);

} // namespace qv::screens
