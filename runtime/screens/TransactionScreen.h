#pragma once
// The transaction screen engine: every T... screen is a TransactionDecl run by
// this class, plus the hooks where it differs.
//
//   class TVTABCO : public qv::screens::TransactionScreen {
//   public:
//       TVTABCO() : TransactionScreen(Declaration()) { bindParam("SucCve", &SucCve); bindParam("UopCve", &UopCve); }
//       short SucCve = 0, UopCve = 0;
//       QV_SCREEN_PARAMS(SucCve, UopCve)
//   };
//
// The engine builds the form from the declaration (labels, text boxes, tick
// boxes and lists named after their attributes, one grid per grid level, the
// buttons), keeps the attributes with their null indicators, the values as
// loaded and the old values of each level, runs the validation chain over the
// fields in tab order, the key validation, the navigation, the change of level
// (entering a grid level validates and processes the level above; leaving the
// grid levels for the header commits every open connection), the
// lock-compare-write process of each level and the closing rules.
//
// Levels: 0 none, 1 header, 2 the first grid level, 3 the grid below it, ...
// The grid of level n + 1 holds the rows of the current row of level n. Modes:
// "INS", "UPD", "DLT", "DSP". Navigation operations: 1 first, 2 next,
// 3 previous, 4 last, 5 by key, 6 after delete.
//
// A grid row is edited in its cells (text, tick box or list editors); every
// editor hands its value to the row before any check or save of the row runs,
// whichever key or click ended the edit. Moving forwards runs the checks of
// the fields passed over; leaving a changed row forwards (or confirming)
// checks the whole row and writes it; moving backwards or up runs nothing and
// drops the row's changes. Computed columns come from the computeRow hook and
// the level's running totals follow each written row by increments.

#include "runtime/screens/ScreenDecl.h"
#include "runtime/ui/QVScreen.h"

#include <QMap>
#include <QSet>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

class QHBoxLayout;
class QLineEdit;
class QPoint;
class QPushButton;
class QVBoxLayout;

namespace qv::data {
class Cursor;
}

namespace qv::screens {

class GridStore;
class TransactionFieldForm;
class TransactionGridModel;
class TransactionGridView;
class CellDelegate;

class TransactionScreen : public qv::QVScreen {
    Q_OBJECT
public:
    explicit TransactionScreen(const TransactionDecl& decl, QWidget* parent = nullptr);
    ~TransactionScreen() override;

    const TransactionDecl& decl() const { return decl_; }

    // A screen parameter (a column of the declaration) kept in the caller's
    // variable of the subclass: copied in when the call starts, back when it ends.
    void bindParam(const QString& column, short* value);
    // The mode the screen is called with ("INS", "UPD", "DLT", "DSP"): set
    // before the start step (in QVPrepare). The modes then no longer follow the
    // data; "DSP" and "DLT" read the record at the start ("No se encontró el
    // registro" closes the screen), "DSP" shows it read-only and "DLT" deletes
    // it after the question and closes.
    void SetCallMode(const QString& mode);
    QString CallMode() const { return callMode_; }

    // ---- attributes
    QVariant Attr(int level, const QString& column) const;
    void SetAttr(int level, const QString& column, const QVariant& value);
    QVariant Loaded(int level, const QString& column) const;
    QVariant Old(int level, const QString& column) const;
    QVariant Param(const QString& column) const;
    // Looked-up values shown in derived fields ("SucDesc", "UopEdoDes").
    QVariant Derived(const QString& name) const { return derived_.value(name.toUpper()); }
    void SetDerived(const QString& name, const QVariant& value);
    // Clears the non-key attributes of a level (held ones excepted) and their null indicators.
    void ClearLevel(int level);
    // The text of a header field could not be read into its attribute (an impossible date).
    bool FieldTextInvalid(const QString& column) const;
    // The same for a grid level's cell of the row being edited.
    bool CellTextInvalid(int level, const QString& column) const;

    // ---- running totals of a grid level
    QVariant Total(int level, const QString& name) const;
    void SetTotal(int level, const QString& name, const QVariant& value);
    // A total as it stood after the level's last accepted row.
    QVariant SavedTotal(int level, const QString& name) const;
    // The numbering counter of a grid level (the last number given).
    int Counter(int level) const;
    // The current row's computed columns (computeRow hook) and the level's
    // totals from the saved ones by the row's mode: "INS" adds the row, "UPD"
    // replaces its old contribution, "DLT" takes it away.
    void RecomputeRow(int level);
    // Every row of the level computed again and the totals summed in full
    // (a header value they depend on changed); they become the saved ones.
    void RecomputeAllRows(int level);
    // The current totals become the saved ones (values the screen set included).
    void SaveTotals(int level);

    // ---- state
    QString Mode() const { return mode_; }
    QString HeaderMode() const { return LevelMode(1); }
    QString GridMode() const { return LevelMode(2); }
    QString LevelMode(int level) const;
    bool ModeFollowsData() const { return followData_; }
    int Level() const { return level_; }
    int NextFieldToValidate(int level) const;
    bool Changed() const { return changed_; }
    QString PromptName() const { return prompt_; }
    bool LockConflict() const { return lockConflict_; }

    // ---- widgets
    QLineEdit* Field(const QString& widget) const;
    QWidget* Control(const QString& widget) const;
    QPushButton* Button(const QString& name) const;
    TransactionGridView* GridView(int level = 2) const;
    GridStore* GridTable(int level = 2) const;
    TransactionGridModel* GridModel(int level = 2) const;
    // A grid column shown or hidden, open or locked by the screen's own rules.
    void SetGridColumnState(int level, const QString& column, bool visible, bool locked);
    // The entries of a value list (filled when the screen opens).
    QList<QPair<QVariant, QString>> ListEntries(const QString& list) const;
    // The caption of the first entry with the key ("" when none has it).
    QString ListCaption(const QString& list, const QVariant& key) const;
    // Replaces the entries of a list while the screen is open (a list that
    // depends on another field): its header drop-downs are filled again and
    // show the entry of their field's current value, or none.
    void SetListEntries(const QString& list, const QList<QPair<QVariant, QString>>& entries);
    // Connection handle of the Default datastore (connects on first use).
    short Conn() const;
    // A cursor of this screen by name, declared with sql on first use.
    qv::data::Cursor& ScreenCursor(const QString& name, const QString& sql, int fetchSize = 0,
                                   const QString& datastore = QStringLiteral("Default"));

    // ---- generated members, by role
    bool ChangeLevel(int target);                   // SL
    bool ValidateFields(int level, int upTo);       // VL
    bool ValidateField(int level, int field);       // VF
    int Navigate(int op);                           // MV of the header
    bool Process(int level, const QString& mode);   // PR
    bool Qv_Enter_exec();
    void QVMoveMnu(int n) override;
    void LoadGrid(int level = 2);                   // qvSLPg, action 1
    void ShowHeader();                              // DS of the header
    void ClearHeader();                             // BL of the header
    void FocusKeyField();
    void FocusFirstEditable();
    void ShowDone();                                // status panel 2 "Done"
    // Shows the mode's caption in status panel 1.
    void ShowModeCaption();

    // ---- grid levels, called by the grid views
    bool GridMoveTo(int level, int row, int column, int kind);
    bool GridStep(int level, int kind);     // Tab / Enter (1), Shift+Tab (2), Down (10), Up (3)
    void GridFocusIn(int level);
    bool CellEditable(int level, int row, int column) const;
    bool IsNewRow(int level, int row) const;
    bool IsNewRow(int row) const { return IsNewRow(2, row); }
    bool HasNewRow(int level) const;        // the add-new row is offered (not in "DSP")
    void GridStartNewRow(int level);
    void GridDiscardRow(int level);         // Escape: the row's changes are dropped
    bool GridWriteCurrentRow();             // confirm at a grid level
    bool GridDeleteSelected();              // command 6 at a grid level
    // A refused check of a grid row puts the cursor back on its column (the
    // nearest shown and open column at or before it) and the focus on the grid.
    void GridBackTo(int level, const QString& column);
    // From a before-write hook that refuses a grid row's change: nothing is
    // written and the grid shows the row again as the write's locked read
    // found it, as after another user's change.
    void ShowStoredRowAfterRefusal() { rowChangedByOther_ = true; }
    // The text of the focused header field goes into its attribute.
    void TakeFocusedField();
    // A key that its catalog does not hold, in a header field with a
    // selection list: asks "<message>. DESEA VISUALIZAR?" and, on Yes, opens
    // the field's list; the key chosen there (0 when the list was closed
    // without a choice) goes into the field. The focus stays on the field and
    // the result is false either way: the new key is checked when the focus
    // next moves past the field.
    bool OfferSelection(const QString& column, const QString& message);

protected:
    void qv_Init_all() override;
    void QVPrepare() override;
    void QVStart() override;
    void QVRelease() override;
    // Its close leaves the grid level, which commits (see closeEvent).
    bool ClosesCommitting() const override { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A window called over the screen opens (the screen is disabled) and
    // closes (enabled again): the level it was called at is kept.
    void changeEvent(QEvent* e) override;
    // The screen itself given the focus by a called window that closed: the
    // grid level it was called from takes it.
    void focusInEvent(QFocusEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    struct LevelData;
    LevelData& lv(int level);
    const LevelData& lv(int level) const;
    const LevelDecl& ldecl(int level) const { return decl_.level(level); }
    bool isGrid(int level) const { return level >= 2 && level <= decl_.levelCount(); }

    void buildForm();
    // The grid levels' views (or single-field forms), in level order.
    void buildGridLevels(QVBoxLayout* outer);
    // The buttons: the confirm, delete, declared, navigation and exit ones,
    // then each where the declaration places it (at the top, beside the
    // totals of `belowFlow` or `besideTotals`, disabled).
    void buildButtons(QVBoxLayout* outer, QVBoxLayout* belowFlow, QHBoxLayout* besideTotals);
    void placeButtons(QVBoxLayout* outer, QHBoxLayout* buttons, QVBoxLayout* belowFlow, QHBoxLayout* besideTotals);
    QWidget* buildField(int index, QWidget* parent);
    void fillLists();
    void start();
    void startInCallMode();
    void moveMnu(int n);
    void fieldFocusIn(int fieldIndex);
    void fieldFocusOut(int fieldIndex);
    bool fieldKeyPress(int fieldIndex, QKeyEvent* e);
    bool fieldRightButton(int fieldIndex);
    // A text field whose value (upper-cased as typed) is longer than its
    // column: the clerk is told and the field gets the focus back.
    bool refusedHeaderText(int fieldIndex);
    // A date field whose typed text is no date: "Fecha inválida" under the
    // screen's date title and the field gets the focus back; its attribute
    // holds the empty date, and nothing after it is checked or run.
    bool refusedHeaderDate(int fieldIndex);
    void acceptField(int fieldIndex);
    void showField(int fieldIndex);
    bool keyValidation();
    bool gridKeyValidation(int level);
    void fieldStates();
    void gridFieldStates(int level);
    void loadHeaderFromLoaded(bool alsoGrid);
    void takeOldValues(int level);
    void clearNonKeys(int level);
    void setModes(const QString& mode, int level);
    void updateButtons();
    void promptFor(int level, int column);
    // The results of a field's list into its prompt columns; false when the
    // field names none.
    bool takePromptResults(const FieldDecl& f, const QVariantList& results);
    void lockAllFields();

    // cursors
    qv::data::Cursor& cursor(int level, CursorRole role);
    void bindValue(qv::data::Cursor& c, int pos, int level, int column, bool asNull = false);
    void bindKeys(qv::data::Cursor& c, int level, int firstPos = 1);
    void bindNonKeys(qv::data::Cursor& c, int level, int firstPos);
    void readRow(qv::data::Cursor& c, int level);
    bool differsFromOld(int level) const;
    int fetchByKey(int level, CursorRole role);
    bool write(int level);
    // What a process of a level (Process) found on its way, for what
    // follows its write or its refusal.
    struct ProcessRun {
        QString rowMode;           // the row's mode before the process
        bool reloaded = false;     // the record was read again after another user's change
        bool blankKey = false;     // an insert leaves the screen empty, its key too
        bool deleteTried = false;  // a delete reached its statements (and did not go through)
        bool screenEnded = false;  // the screen, called to delete its record, closes
        bool hookRefused = false;  // a hook stopped the process
        bool hookTold = false;     // ... and told the clerk something itself
        // The database refused the write, or held or failed its locked read:
        // what was typed stands for the next confirm of the same key.
        bool keepTyped = false;
    };
    // The parts of a process: the delete's checks and question, the locked
    // read that finds the row as it was read, and the write; then what the
    // screen shows after a refusal, after the header's write (committed at
    // once without grid levels, or a delete with its rows) and after a row's.
    bool processLevel(int level, ProcessRun& run);
    bool confirmDelete(int level);
    bool lockedAsRead(int level, ProcessRun& run);
    void afterRefusedProcess(int level, const QString& requested, const ProcessRun& run);
    bool afterHeaderWritten(ProcessRun& run);
    bool committedHeaderOnly(ProcessRun& run);
    bool committedHeaderDelete(ProcessRun& run);
    bool afterRowWritten(int level, const QString& requested, const ProcessRun& run);
    bool runDeleteChecks(int level = 1);
    // A header delete refused (by a check, the user or the database): the
    // record back in "UPD", shown again as it stands, its fields open.
    void keepRecordAfterRefusedDelete();
    // The question a delete of the level's record or row asks.
    QString deleteQuestion(int level) const;
    // The header's own key blanked (the caller's keys and held ones stay);
    // false when it was blank already.
    bool clearOwnKeys();
    // Every key column of the header is given by the caller.
    bool headerKeyFixed() const;
    bool cascadeDelete(int level);
    void syncKeys(int level);
    bool trap(const std::function<bool()>& body, int level);
    // What a commit was to keep, for the message when it does not go through.
    enum class Unsaved { Record, Delete, RecordWithLines };
    // Commits every open connection. A commit the database refuses has
    // ended the work (the data layer rolled it back: nothing of it stays
    // written) and the clerk is told what was not saved; false then.
    [[nodiscard]] bool commitAll(Unsaved what);
    // What was not saved and why (`status`, qv::data::RefusalCause), told.
    void tellUnsaved(Unsaved what, int status);
    void tellUnsaved(Unsaved what, const QString& why);
    // The commit that ends the work of the levels below the header, with
    // the declaration's hook inside it (TransactionCommit.cpp): committed,
    // refused by the hook (the work stays open, the level is not left), or
    // lost (the commit did not go through: the visit's work is gone).
    enum class WorkEnd { Committed, Refused, Lost };
    WorkEnd commitWork();
    // The header as it was when the grid levels were entered, so that a
    // visit whose commit did not go through can bring the record back as
    // the database holds it again, with what was typed into the header.
    struct VisitStart {
        QVector<QVariant> attrs, loaded, old;
        QVector<bool> nulls, loadedNulls;
        QString mode;
        bool rowFound = false;
    };
    void markVisitStart();
    // After a lost visit: the header as typed, in the mode it had before
    // the visit, its rows read again as stored; the level is the header's.
    void afterLostVisit();
    // The data layer gave the visit's work up since its lines were entered
    // (a refusal met by a hook, by a procedure it called, or by the
    // engine's own statement): nothing of the visit is kept.
    bool visitGivenUp() const;
    // Ends a given-up visit's work: what was written after the give-up is
    // undone too, and the clerk is told what was not kept and why (unless
    // `told`: a hook that refused showed its own message). The caller then
    // brings the record back on the header as typed (afterLostVisit).
    void endGivenUpVisit(bool told);
    void rollbackAfterFailure(int level);

    // grids
    int gridLevelOfFocus() const;
    void gridRowModeStep(int level);
    bool gridValidateUpToColumn(int level, int column);
    bool writeGridRow(int level);
    void discardGridRow(int level);
    void showStoredRow(int level, int row);
    void cellsToAttrs(int level, int row);
    QVariantList attrsToCells(int level) const;
    void showRowCells(int level);
    // A cell of the row being edited took a new value: its field is checked again.
    void gridCellEdited(int level, int column);
    // A cell of the row being edited whose typed text is no date, or a text
    // longer than its column, among the cells of the row field (0: any cell
    // of the row): "Fecha inválida" or the text's length against the
    // column's shown, the cursor back on the cell; true when one was refused.
    bool refusedCell(int level, int field);
    // The right button on a cell: its column's calculator or calendar, the
    // result typed into the cell. False when the cell has no aid.
    bool cellAid(int level, int row, int column, const QPoint& at);
    void clearGridsBelow(int level);
    // The focus on a grid level: its grid, or the field of its single-field form.
    void focusLevel(int level);
    bool leaveGridLevel(int level);
    // The level's numbering counter written on the row above; false when
    // the write did not go through: the visit's work is rolled back and the
    // clerk told that nothing of it was kept.
    bool writeCounter(int level);
    // totals
    QMap<QString, QVariant> rowContribution(int level) const;
    void saveTotals(int level);
    void restoreTotals(int level);
    void totalsChanged(int level);
    void sumTotals(int level);

    const TransactionDecl& decl_;
    std::vector<std::unique_ptr<LevelData>> levels_;   // levels 1..n at 0..n-1
    QMap<QString, short*> boundParams_;
    QMap<QString, QVariant> params_;
    QMap<QString, QVariant> derived_;
    QMap<QString, QWidget*> controls_;
    QList<QWidget*> fieldWidgets_;   // by index of decl.header.fields
    QMap<QString, QPushButton*> buttons_;
    QMap<QString, QList<QPair<QVariant, QString>>> lists_;
    QSet<int> invalidText_;          // header columns whose field text did not read
    // The header's own key was blanked after an insert and nothing was typed
    // into it since: no record is read or written under it.
    bool keyUntyped_ = false;
    // The header's key (headerKey) of a record whose write the database
    // refused, or whose visit was lost, with what was typed for it still in
    // its fields: while the key stays as it is, reading it again keeps what
    // was typed (a new record stays new, a stored one is compared with the
    // database at its write) instead of emptying it or loading the stored
    // values over it. Empty when no such record stands.
    QStringList typedKey_;

    QString mode_ = QStringLiteral("UPD");
    QString callMode_;
    bool followData_ = true;
    int level_ = 0;
    int headerCur_ = 0;
    bool changed_ = false;
    bool busy_ = false;
    bool levelGuard_ = false;
    bool enterClicked_ = false;   // the confirm button's click is running
    bool lockConflict_ = false;
    bool rowChangedByOther_ = false;   // the last process found the row changed or gone
    // A row's write below the header the database refused for the work
    // itself: the data layer gave the visit's whole work up (the header's
    // write with it), told as a visit whose commit did not go through, with
    // the cause of visitLostStatus_.
    bool visitLost_ = false;
    // The data layer's count of give-ups as the visit's lines were entered.
    int visitGiveUps_ = 0;
    int visitLostStatus_ = 999;
    bool lastNavFound_ = false;
    // The grid level a called window was opened at (while it is open), and
    // the one it returned to: until the focus is back on that level's grid,
    // focus the return hands to a header field or button goes back to the
    // grid and changes no level.
    int callLevel_ = 0;
    int returnLevel_ = 0;
    // The key of the header added on entering the lines (until they are left).
    QStringList insertedKey_;
    VisitStart visitStart_;
    QStringList headerKey() const;
    bool interactive_ = false;
    QString prompt_;
    friend class TransactionGridModel;
    friend class TransactionGridView;
    friend class TransactionFieldForm;
    friend class CellDelegate;
};

// The selection list of a header opened by name: returns the confirmed key
// (0 when closed without a choice). Set by the selection-list engine.
using SelectionOpener = std::function<QVariantList(const QString& object)>;
void SetSelectionOpener(SelectionOpener opener);
QVariantList OpenSelection(const QString& object);

} // namespace qv::screens
