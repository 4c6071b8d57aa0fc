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
// The engine builds the form from the declaration (labels, text boxes named
// after their attributes, the grid, the buttons), keeps the attributes with
// their null indicators, the values as loaded and the old values of each level,
// runs the validation chain over the fields in tab order, the key validation,
// the navigation, the change of level (entering the grid validates and
// processes the header; leaving it commits every open connection), the
// lock-compare-write process of each level and the closing rules.
//
// Levels: 0 none, 1 header, 2 grid. Modes: "INS", "UPD", "DLT", "DSP".
// Navigation operations: 1 first, 2 next, 3 previous, 4 last, 5 by key,
// 6 after delete.

#include "runtime/screens/ScreenDecl.h"
#include "runtime/ui/QVScreen.h"

#include <QMap>
#include <QVariant>
#include <QVector>
#include <memory>

class QLineEdit;
class QPushButton;
class QLabel;

namespace qv::data {
class Cursor;
}

namespace qv::screens {

class GridStore;
class TransactionGridModel;
class TransactionGridView;

class TransactionScreen : public qv::QVScreen {
    Q_OBJECT
public:
    explicit TransactionScreen(const TransactionDecl& decl, QWidget* parent = nullptr);
    ~TransactionScreen() override;

    const TransactionDecl& decl() const { return decl_; }

    // A screen parameter (a column of the declaration) kept in the caller's
    // variable of the subclass: copied in when the call starts, back when it ends.
    void bindParam(const QString& column, short* value);

    // ---- attributes
    QVariant Attr(int level, const QString& column) const;
    void SetAttr(int level, const QString& column, const QVariant& value);
    QVariant Loaded(int level, const QString& column) const;
    QVariant Old(int level, const QString& column) const;
    QVariant Param(const QString& column) const;
    // Looked-up values shown in derived fields ("SucDesc", "UopEdoDes").
    QVariant Derived(const QString& name) const { return derived_.value(name.toUpper()); }
    void SetDerived(const QString& name, const QVariant& value);

    // ---- state
    QString Mode() const { return mode_; }
    QString HeaderMode() const { return headerMode_; }
    QString GridMode() const { return gridMode_; }
    bool ModeFollowsData() const { return followData_; }
    // A fixed mode (a screen called with a mode): finding a key no longer switches it.
    void SetFixedMode(const QString& mode);
    int Level() const { return level_; }
    int NextFieldToValidate(int level) const { return level == 2 ? gridNext_ : headerNext_; }
    bool Changed() const { return changed_; }
    QString PromptName() const { return prompt_; }
    bool LockConflict() const { return lockConflict_; }

    // ---- widgets
    QLineEdit* Field(const QString& widget) const;
    QPushButton* Button(const QString& name) const;
    TransactionGridView* GridView() const { return view_; }
    GridStore* GridTable() const { return store_.get(); }
    TransactionGridModel* GridModel() const { return model_; }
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
    void LoadGrid();                                // qvSLPg, action 1
    void ShowHeader();                              // DS of the header
    void ClearHeader();                             // BL of the header
    void FocusKeyField();
    void FocusFirstEditable();
    void ShowDone();                                // status panel 2 "Done"
    // Shows the mode's caption in status panel 1.
    void ShowModeCaption();

    // ---- grid level, called by the grid view
    bool GridMoveTo(int row, int column, int kind);
    bool GridStep(int kind);        // Tab / Enter (1), Shift+Tab (2), Down (10), Up (3)
    void GridFocusIn();
    bool GridFocusOutRequested();
    bool CellEditable(int row, int column) const;
    bool IsNewRow(int row) const;
    void GridStartNewRow();
    bool GridWriteCurrentRow();     // confirm on the grid level
    bool GridDeleteSelected();      // command 6 on the grid level

protected:
    void qv_Init_all() override;
    void QVPrepare() override;
    void QVStart() override;
    void QVRelease() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    struct LevelData;
    LevelData& lv(int level);
    const LevelData& lv(int level) const;
    const LevelDecl& ldecl(int level) const { return level == 2 ? decl_.grid : decl_.header; }

    void buildForm();
    void start();
    void moveMnu(int n);
    void fieldFocusIn(int fieldIndex);
    void fieldFocusOut(int fieldIndex);
    bool fieldKeyPress(int fieldIndex, QKeyEvent* e);
    bool fieldCalculator(int fieldIndex);
    void acceptField(int fieldIndex);
    bool keyValidation();
    bool gridKeyValidation();
    void fieldStates();
    void gridFieldStates();
    void loadHeaderFromLoaded(bool alsoGrid);
    void takeOldValues(int level);
    void clearNonKeys(int level);
    void setModes(const QString& mode, int level);
    void updateButtons();
    void promptFor(int level, int column);

    // cursors
    qv::data::Cursor& cursor(int level, CursorRole role);
    void bindKeys(qv::data::Cursor& c, int level, int firstPos = 1);
    void bindNonKeys(qv::data::Cursor& c, int level, int firstPos);
    void readRow(qv::data::Cursor& c, int level);
    bool differsFromOld(int level) const;
    int fetchByKey(int level, CursorRole role);
    bool write(int level);
    bool runDeleteChecks();
    bool cascadeDelete();
    void syncGridKeys();
    bool trap(const std::function<bool()>& body, int level);
    void commitAll();
    void rollbackAfterFailure(int level);

    // grid
    void gridRowModeStep();
    bool gridValidateUpToColumn(int column);
    bool writeGridRow();
    void discardGridRow();
    void cellsToAttrs(int row);
    QVariantList attrsToCells() const;
    int gridColumnOf(int levelColumn) const;

    const TransactionDecl& decl_;
    std::unique_ptr<LevelData> header_, grid_;
    QMap<QString, short*> boundParams_;
    QMap<QString, QVariant> params_;
    QMap<QString, QVariant> derived_;
    QMap<QString, QLineEdit*> fields_;
    QList<QLineEdit*> fieldWidgets_;   // by index of decl.header.fields
    QMap<QString, QPushButton*> buttons_;
    TransactionGridView* view_ = nullptr;
    TransactionGridModel* model_ = nullptr;
    std::unique_ptr<GridStore> store_;

    QString mode_ = QStringLiteral("UPD"), headerMode_ = QStringLiteral("UPD"), gridMode_ = QStringLiteral("UPD");
    bool followData_ = true;
    int level_ = 0;
    int headerNext_ = 1, headerCur_ = 0, gridNext_ = 1;
    bool changed_ = false;
    bool busy_ = false;
    bool levelGuard_ = false;
    bool lockConflict_ = false;
    bool lastNavFound_ = false;
    bool gridLoaded_ = false;
    bool pendingFailure_ = false;
    bool interactive_ = false;
    QString prompt_;
    int gridCurRow_ = -1;
    friend class TransactionGridModel;
    friend class TransactionGridView;
};

// The selection list of a header opened by name: returns the confirmed key
// (0 when closed without a choice). Set by the selection-list engine.
using SelectionOpener = std::function<QVariantList(const QString& object)>;
void SetSelectionOpener(SelectionOpener opener);
QVariantList OpenSelection(const QString& object);

} // namespace qv::screens
