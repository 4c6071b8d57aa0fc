#pragma once
// A line level shown as a form of single fields: the level keeps its rows in
// the grid level's store and model (its grid is built but not shown), so its
// key check, its chained lock-compare-write of each line and its commit on
// leaving the lines are the grid level's own. The form shows the current
// line in one field per column and moves over the record's lines with its
// first, previous, next and last buttons; "next" past the last line is a new
// line. What is typed goes into the line at once; Tab or Return checks the
// fields passed over, and leaving a changed line (moving to another line, or
// confirming) writes it. Entering the level puts it on the first line (a
// record without lines starts a new one).

#include <QVector>
#include <QWidget>

class QEvent;
class QPushButton;

namespace qv::screens {

class TransactionScreen;
class TransactionGridModel;
class TransactionGridView;
struct LevelDecl;

class TransactionFieldForm : public QWidget {
public:
    TransactionFieldForm(TransactionScreen* screen, int level, TransactionGridView* view, TransactionGridModel* model,
                         const LevelDecl* decl, QWidget* parent);
    // The field of the line's current column takes the focus.
    void focusCurrent();
    // The fields show the current line, open or locked by the engine's rules.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Move { First, Previous, Next, Last };
    void move(Move where);
    void fieldFocused(int column);
    int firstOpenColumn(int row) const;
    QPushButton* addButton(const QString& name, const QString& text, Move where);

    TransactionScreen* screen_;
    int level_;
    TransactionGridView* view_;
    TransactionGridModel* model_;
    const LevelDecl* decl_;
    QVector<QWidget*> editors_;   // by grid column; null for a hidden column
    QList<QPushButton*> buttons_;
    int editing_ = -1;            // the column whose text is being typed
    bool syncing_ = false;        // the form moves the focus itself
};

} // namespace qv::screens
