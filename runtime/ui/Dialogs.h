#pragma once
// The runtime's own dialogs: report parameters with the output choice, the
// calculator of numeric fields, the drop-down calendar of date fields and the
// file, folder, colour and font dialogs. Each takes values and returns values;
// none counts as an open screen or takes over the menu.

#include <QDialog>
#include <QPoint>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QComboBox;
class QWidget;

namespace qv_askm_mod {

// The part of the text before its first "|"; the text keeps what follows.
QString NextPiece(QString& text);

// Asks n report parameters (lists indexed from 0): types 0 numeric, 1 date,
// 2 character; lengths; captions; values (in-out); pictures; kinds (1 an
// output choice whose caption is "label|item1|item2|item3" and whose value
// comes back as "SCR", "PRN" or "FIL"). cancelled is -1 when the user
// cancelled (values untouched) and 0 when confirmed.
void AskParameters(short n, const QString& title, const QList<short>& types,
                   const QList<short>& lengths, const QStringList& captions, QStringList& values,
                   const QStringList& pictures, const QList<short>& kinds, short& cancelled);

} // namespace qv_askm_mod

// The report-parameter dialog.
class AskDia2 : public QDialog {
    Q_OBJECT
public:
    AskDia2(const QString& title, const QList<short>& types, const QList<short>& lengths,
            const QStringList& captions, const QStringList& values, const QStringList& pictures,
            const QList<short>& kinds, QWidget* parent = nullptr);
    // The values as confirmed: a choice as its code, the others as typed.
    QStringList Values() const;

    QList<QLabel*> AskLabel;
    QList<QLineEdit*> AskTBox;
    QList<QComboBox*> AskCombo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<short> types_, kinds_;
    QStringList pictures_;
    QList<short> lengths_;
};

// The calculator of numeric fields.
class Calc : public QDialog {
    Q_OBJECT
public:
    explicit Calc(QWidget* parent = nullptr);
    // Opens on a value (kept in the memory); the value becomes the number shown
    // when the user chose "&Select", stays when "OFF".
    void Prompt(double& value);
    // One key or button: "0".."9", "00", ".", "+", "-", "*", "/", "%", "=",
    // "C", "CE", "(", ")", "M", "MR", "+/-", "BS".
    void Press(const QString& key);
    QString Display() const;
    double DisplayValue() const;
    static double CalcRes(double acc, double value, int op);
    bool cancelled() const { return cancelled_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void show(const QString& text);
    enum Op { None = 0, Add, Sub, Mul, Div, Rem };
    QLabel* Result = nullptr;
    int e_ = 1;
    int l_ = 0;
    double acc_[11] = {};
    int op_[11] = {};
    double m_ = 0;
    bool cancelled_ = true;
};

namespace QVCALC_MOD {
// The calculator on a value; the value shown when selected, else the value.
double Calculator(double value, QWidget* field = nullptr);
void ShowCalculator(double& value);
} // namespace QVCALC_MOD

namespace qv_mcal_mod {
// The calendar beside a date field: the date chosen, formatted with the
// picture; a text that is not a valid date starts (and returns) today.
QString DropCalendar(const QString& text, const QString& picture, QWidget* field = nullptr);
// The same calendar dropped at a point of the screen (a grid cell's pointer),
// moved left or above where it would leave the screen.
QString DropCalendarAt(const QString& text, const QString& picture, QWidget* owner, const QPoint& at);
} // namespace qv_mcal_mod

namespace QVCMDDLG_MOD {
// result: 1 when the user chose, 0 when cancelled (nothing shown then).
short OpenFileDialog(QString& selected, const QString& initialFolder = {}, const QString& extension = QStringLiteral("*"),
                     const QString& title = QStringLiteral("File Name: "));
short SaveFileDialog(QString& selected, const QString& initialFolder = {},
                     const QString& defaultName = QStringLiteral("NONAME.EXT"),
                     const QString& extension = QStringLiteral("*"), const QString& title = QStringLiteral("File Name: "));
short FolderDialog(QString& path, const QString& startFolder = {}, const QString& title = {});
short ColorDialog(unsigned& color, unsigned defaultColor = 0);
// style: "B", "I", "U", "S" in that order.
short FontDialog(QString& name, double& size, QString& style);
// Copies a file; on failure asks "Retry ?".
short CopyFile(const QString& source, const QString& target);
// The file-dialog filter for an extension.
QString FileFilter(const QString& extension);
} // namespace QVCMDDLG_MOD
