#pragma once
// A work panel of declared fields and buttons (FormActions.h) that fills a
// grid of its own (PanelGrid.h) from the statement it runs itself, or that
// has no grid at all. The engine lays it out and wires it:
// - the declared fields above; under them the grid, the fields declared
//   `below` and a row of the declared buttons from the left; the buttons
//   named `side` in a column on the right of the grid (with the fields
//   declared `below`, where `side` names one of them); those named `top` in
//   a row between the fields and the grid; those named `right` at the right
//   end of the buttons' row; those named `beside` in a column right of the
//   fields (before the grid in tab order);
// - the tab order after the grid from the options below, or as the panel
//   names the fields and buttons that follow it;
// - an optional tick column: the mark-all / clear-all actions tick or clear
//   every row, and every change of a tick shows the ticked rows' count and
//   the total of a money column in the declared fields named for them;
// - Esc closes the panel (not while an action runs); F5 and the menu's
//   refresh (entry 4) run the refresh hook, the menu's confirm (entry 7) and
//   a double click on a row (not on its tick) run the confirm hook (the
//   form's boxes taken and checked first, as a button's action does), each as
//   a step guarded as the buttons' actions are; a panel whose list is stale
//   reads it again when the grid takes the focus; a click on a cell (not on
//   a tick) runs the click hook for that row and column, guarded alike;
// - a tick the user changes is first offered to the tick check, which may
//   refuse it at once, and then runs the tick hook for that row once the
//   click is over (neither for mark all / clear all, nor a row set by the
//   panel);
//   any other cell the user changes runs the edit hook once the edit is over;
// - bulk actions walk every row of the store (ForEachRow) with no tick hook
//   running meanwhile, and show the grid again afterwards;
// - rows read by the panel enter the store through AddRow, which numbers
//   them in load order and leaves out those the row conditions refuse;
// - the declared menu entries go under the actions' menu while the panel is
//   active and run their declared actions (while the action's button is
//   enabled, where the panel says so); any other id is left to the frame, or
//   is a standard command where the panel says so.
//
//   WPANEL::WPANEL() : DeclaredPanel(Declaration(), {.grid = u"ctrS7gs"_s, .columns = Columns(),
//                                                    .tick = {.column = u"seleccionado"_s, ...}}) {
//       SetHooks({.refresh = [this] { Reload(); }, .confirm = [this] { ConfirmRow(); }});
//       On(u"send"_s, [this] { Send(); });
//   }
//   void WPANEL::Reload() { Store().clear(); ... Store().addRow(...); Shown(); }
//
// A list that can run to thousands of rows is read a page at a time
// (ReadPaged): the first page at once, the next ones as the grid scrolls
// to them. Whatever works on the whole list (mark all / clear all,
// ForEachRow, a click on a heading that sorts) reads the rest first, so it
// sees every row as an unpaged list would: page after page, or in one go
// through the reading of the rest the panel gives with its pages.
//
//   void WPANEL::Reload() {
//       Store().clear();
//       ReadPaged([this] { return addPage(); });   // each page a statement of its own, read whole
//       Shown();
//   }
//
// A list read from a statement kept open between its pages reads it
// through ReadRows, which fetches the statement's rows a page at a time as
// ReadPaged does, and releases the statement at the list's end, or when the
// reading is replaced or given up or the panel unloads before the end:
//
//   Cursor& c = ...;                           // declared and bound
//   ReadRows(c, [this](Cursor& row) { AddRow({row.GetLong(1), ...}); });
//
// A reading whose grid row takes several of the statement's rows (a
// document with its lines) names the statement it keeps open, which the
// engine then releases as ReadRows does:
//
//   ReadPaged(c, [this] { return readDocument(); });   // false at the end
//
// A statement left open would keep the program's view of the database where
// it was (the embedded engine) or its session inside a transaction (the
// server), and the program's next write would read the rest of it first.

#include "runtime/screens/FormActions.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QList>
#include <QVariantList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QHideEvent;
class QKeyEvent;
class QTableView;

namespace qv::data {
class Cursor;
}

namespace qv::screens {

class DeclaredForm;

struct PanelTickDecl {
    QString column;       // the grid's editable tick column ("" none)
    QString markAll;      // the action that ticks every row ("" none)
    QString clearAll;     // the action that clears every row ("" none)
    QString total;        // a money column summed over the ticked rows ("" none)
    QString totalField;   // the declared amount field that shows that sum
    QString countField;   // the declared whole field that shows how many rows are ticked ("" none)
};

// An entry the panel adds under the menu's actions while it is active.
struct PanelMenuEntry {
    QString caption;   // "Enviar para su Publicación"
    QString id;        // "Publicar"
    QString action;    // the declared action it runs
};

struct DeclaredPanelDecl {
    QString grid;                 // the grid's object name ("" no grid)
    QList<PanelColumn> columns;
    PanelTickDecl tick;
    // The buttons in the column right of the grid. A field declared `below`
    // named here puts the fields below the grid in that column instead,
    // after the button named before it, and after the column's buttons in
    // the tab order (the buttons `beside` then follow the other fields).
    QStringList side;
    QString refreshAction;        // the declared action that runs the refresh hook ("" none)
    QList<PanelMenuEntry> menu;
    // The editable cells (other than the ticks) open their editor on the
    // view's usual keys (F2, typing, a double click); otherwise no cell is
    // edited in place.
    bool typing = false;
    // The buttons in a row of their own between the fields and the grid.
    QStringList top;
    // Where the fields declared `below` sit under the grid (on the left
    // unless given).
    Qt::Alignment belowAlignment = {};
    // The grid selects one cell at a time (otherwise a whole row).
    bool selectsCells = false;
    // The columns (by field) whose heading does not sort the list.
    QStringList unsorted;
    // A date column's heading sorts the list as any other does (otherwise
    // it leaves the order alone).
    bool datesSort = false;
    // Esc closes the panel; false: Esc is a key like any other (the panel
    // closes through its closing button only).
    bool escapeCloses = true;
    // How the declared actions and the panel's guarded steps run: a panel
    // whose fields are taken (and their hooks told) while a step runs says
    // so here (FormActions::Rules).
    FormActions::Rules rules = {};
    // The side buttons come right after the grid in the tab order (otherwise
    // after the row of buttons under it).
    bool sideFirst = false;
    // The buttons follow the grid in tab order as they are declared;
    // otherwise those under the grid come first, then those beside it.
    bool tabsAsDeclared = false;
    // Rows a page of a paged list holds (0: PageSize).
    int pageSize = 0;
    // Ctrl+End in the grid reads the rest of a paged list before the grid
    // goes to its last row (otherwise it shows the next page).
    bool endReadsAll = false;
    // The buttons in a column right of the fields, next in the tab order
    // after them.
    QStringList beside;
    // The buttons of the row under the grid (or under the fields) that sit
    // at its right end, after the others.
    QStringList right;
    // How many rows a click (with Ctrl or Shift) selects: one unless given.
    QAbstractItemView::SelectionMode selection = QAbstractItemView::SingleSelection;
    // A declared menu entry is enabled and disabled with the button of its
    // action, and runs only while that button is enabled (otherwise it is
    // always enabled and runs whatever the button's state).
    bool menuFollowsButtons = false;
    // A menu id the panel does not declare is a standard command of the
    // menu bar (otherwise the frame answers it "Opción no disponible").
    bool menuPassesOthers = false;
    // The fields and buttons that follow the grid in the tab order, in this
    // order, wherever they sit (above or beside the fields, in the side
    // column, under the grid); those not named keep the places the options
    // above give them, after these where those places follow the grid.
    QStringList afterGrid;
};

struct DeclaredPanelHooks {
    std::function<void()> refresh;   // F5, the menu's refresh
    std::function<void()> confirm;   // the menu's confirm, a double click on a row
    std::function<bool()> stale;     // true: the grid taking the focus refreshes
    // The user ticked (true) or cleared a row's tick; runs as a guarded step
    // after the click, the row still in the store.
    std::function<void(Bookmark row, bool on)> ticked;
    // The row conditions tested on the program side: false leaves a row read
    // out of the grid (AddRow).
    std::function<bool(const QVariantList& values)> admits;
    // The user changed a cell other than a tick (typed, or chose from its
    // list); runs as a guarded step once the edit is over, the row still in
    // the store.
    std::function<void(Bookmark row, int column)> edited;
    // A click on a cell other than a tick, run as a guarded step.
    std::function<void(Bookmark row, int column)> clicked;
    // Asked before a tick the user changes is stored, while the click or key
    // is still being handled (a message it shows comes at once): the user
    // is ticking (true) or clearing a row; false leaves the tick as it was
    // (and runs no tick hook). Not asked for mark all / clear all, nor for a
    // tick the panel sets.
    std::function<bool(Bookmark row, bool on)> mayTick;
};

class DeclaredPanel : public qv::QVScreen {
    Q_OBJECT
public:
    DeclaredPanel(const FormDecl& form, DeclaredPanelDecl decl, QWidget* parent = nullptr);
    ~DeclaredPanel() override;

    // Rows a page of a paged list holds (ReadPaged).
    static constexpr int PageSize = 100;

    PanelGridModel* Model() const { return model_; }
    QTableView* Grid() const { return grid_; }
    DeclaredForm* Form() const { return form_; }
    QPushButton* Button(const QString& name) const { return actions_.Button(name); }
    bool Busy() const { return actions_.Busy(); }
    // Declared actions the panel gives no hook for (the generic checks).
    QStringList MissingActions() const { return actions_.MissingActions(); }

    void QVMoveMnu(int n) override;
    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;

protected:
    void SetHooks(DeclaredPanelHooks hooks) { hooks_ = std::move(hooks); }
    // The hook of a declared action.
    void On(const QString& name, std::function<void()> hook) { actions_.On(name, std::move(hook)); }
    // Runs a step of the panel as its buttons' actions run.
    void Guard(const std::function<void()>& step) { actions_.Guard(step); }

    GridStore& Store() { return store_; }
    const GridStore& Store() const { return store_; }
    int TickColumn() const { return tickColumn_; }
    // The grid's current row (NoBookmark when the grid has none).
    Bookmark CurrentRow() const;
    // The grid re-read from the store after a load, with its totals.
    void Shown();
    // The ticked rows' count and total shown again.
    void ShowTotals();
    // A row read from the database, numbered after the rows already in the
    // store; false when the row conditions leave it out.
    bool AddRow(const QVariantList& values);
    // A bulk action: every row of the store in its order, then the grid
    // shown again with its totals; no tick hook runs meanwhile.
    void ForEachRow(const std::function<void(GridStore& store, Bookmark row)>& each);
    bool InBulk() const { return bulk_; }

    // Reads a list a page at a time through `next`, which reads the list's
    // next row into the store (AddRow) and says false at the list's end
    // (having released its statement). The first page is read at once; a
    // failure ends the reading where it is. Replaces a reading under way.
    // Given `atLeast`, the first reading goes on to that many rows (a list
    // read again shows as many rows as it showed). Given `rest`, what needs
    // the whole list (ReadAll) has the rows not read yet read by it in one
    // go (one statement for the rest) instead of page after page; a failure
    // there ends the reading too.
    void ReadPaged(std::function<bool()> next, int atLeast = 0, std::function<void()> rest = {});
    // The same for a reading that keeps the statement `open` open between
    // its pages: `open` is released when the reading is replaced or given up
    // or fails, and when the panel unloads before the list's end.
    void ReadPaged(qv::data::Cursor& open, std::function<bool()> next, int atLeast = 0,
                   std::function<void()> rest = {});
    // The rows of the list not read yet, read into the store.
    void ReadAll();
    // The rows of a bound statement read a page at a time (ReadPaged): `add`
    // takes the statement's current row into the store (AddRow). The
    // statement is released at its end, and when the reading is replaced or
    // given up or the panel unloads before it.
    void ReadRows(qv::data::Cursor& rows, std::function<void(qv::data::Cursor& row)> add, int atLeast = 0);
    // The reading under way given up (the store is the panel's to clear).
    void StopReading()
    {
        releaseRows();
        next_ = nullptr;
        rest_ = nullptr;
    }
    // True while rows of the list are still to be read.
    bool MoreToRead() const { return bool(next_); }

    // The store emptied (the panel's own state is the panel's to clear).
    void qv_Init_all() override;
    // The fields started; the panel reads its list after this.
    void QVStart() override;
    void QVActivated() override;
    // A statement still being read released.
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The panel's unload hides it before the keyboard focus leaves it: a cell
    // still being typed then is closed, what was typed dropped (the window's
    // close and the program's end confirm nothing).
    void hideEvent(QHideEvent* e) override;

private:
    void markAll(bool on);
    void tickChanged(int row);
    void cellEdited(int row, int column);
    // Reads until the store holds `rows` rows or the list ends.
    void readTo(int rows);
    int pageRows() const;
    // Starts a paged reading that keeps `open` (when given) open between its pages.
    void startReading(qv::data::Cursor* open, std::function<bool()> next, int atLeast, std::function<void()> rest);
    // The statement the reading keeps open released, when rows of it are still to be read.
    void releaseRows();
    // The first button running the action is enabled (true without one).
    bool menuButtonEnabled(const QString& action) const;
    // The declared menu entries enabled as their buttons are (menuFollowsButtons).
    void followButtons();
    // The confirm hook, the boxes taken and checked first (DeclaredForm::Check).
    void confirmChecked();

    DeclaredPanelDecl decl_;
    bool menuButtonsWatched_ = false;
    DeclaredPanelHooks hooks_;
    FormActions actions_;
    DeclaredForm* form_ = nullptr;
    GridStore store_;
    PanelGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QVSUBOR sorter_;
    int tickColumn_ = -1;
    int totalColumn_ = -1;
    bool bulk_ = false;
    std::shared_ptr<std::function<bool()>> next_;   // the paged reading under way (none: all read)
    std::function<void()> rest_;                     // its reading of the rest in one go (none: page after page)
    // The statement the reading keeps open, by its connection and name (none: "").
    short rowsConn_ = 0;
    QString rowsName_;
};

} // namespace qv::screens
