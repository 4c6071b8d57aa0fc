#pragma once
// Small helpers of every screen: numeric field conversions with the field's
// declared digits, focus movement, field locking, form placement and the mode
// captions of transaction screens.

#include "runtime/core/Currency.h"

#include <QString>
#include <QStringList>
#include <QList>
#include <functional>

class QLineEdit;
class QWidget;

namespace QV_AXFUN {

// --- numeric fields ---
// A text beyond the field's digits gives the limit and a beep; a text that is
// not a number (an empty one included) gives 0 without a beep. Texts use the
// point convention ("." decimals, "," thousands).
//
// TextToShort / TextToLong with d digits: limits 10^d - 1 and -(10^(d-1) - 1);
// a fraction is rounded to the nearest integer, a half to the even neighbour.
// A value the integer type cannot hold is beyond the field as well (the
// field's limit, within the type, with a beep).
short TextToShort(const QString& text, short digits, short decimals = 0);
int TextToLong(const QString& text, short digits, short decimals = 0);
// TextToCurrency / TextToDouble with length d and c decimals: a = d (c <= 0)
// or d - c - 1 integer positions; limits 10^a - 10^-c and -(10^(a-1) - 10^-c);
// inside the limits the value truncated to c decimals. A field wider than the
// amount type has the type's limits at c decimals (922337203685477.58 with 2).
qv::Currency TextToCurrency(QString& text, short length, short decimals);
double TextToDouble(QString& text, short length, short decimals);

// The beep of the conversions (default: the desktop's beep). Tests count it.
void SetBeepHandler(std::function<void()> beep);

// --- fields and focus ---
bool IsLocked(const QWidget* control);
// Every text box and combo box of the form read-only (display mode).
void LockFields(QWidget* form);
// A field of upper-case text: what the user types is shown in capitals at
// once, the cursor staying where it was.
void UpperCaseAsTyped(QLineEdit* edit);
bool HasActiveControl(const QWidget* control);
// The next / previous field in tab order within the form of the focused field.
void NextField();
void PrevField();
void SetFieldFocus(QWidget* form, QWidget* control);
// The first of the named controls that can take the focus; failing all, the
// form's command buttons in turn (the last keeps it).
void FocusFirstOf(QWidget* form, const QStringList& names);
// When the control cannot take the focus, the next usable one in tab order.
void FocusActiveControl(QWidget* form, QWidget* control);

// --- grid columns (current column of a data grid) ---
struct GridColumns {
    std::function<int()> count;
    std::function<bool(int)> usable;     // visible and not locked
    std::function<int()> current;
    std::function<void(int)> setCurrent;
};
int FirstGridCol(const GridColumns& g);            // -1 when none
bool IsLastGridCol(const GridColumns& g);
void SetGridColForward(const GridColumns& g);
void SetGridColBack(const GridColumns& g, short column);
short PrevInputColumn(const QList<short>& inputColumns, short current);

// --- forms ---
// Client size in twips, placed at left/top (twips).
void PlaceForm(QWidget* form, int left, int top, int width, int height);
void CenterForm(QWidget* form, QWidget* owner = nullptr);
double TwipsPerPixel();
void ReadWindowMetrics();

// Caption of a mode code ("INS", "UPD", "DLT", "DSP"); language 2 Spanish,
// 1 English, 3 Portuguese, 4 Italian; 0 the code itself. Unknown codes are "DSP".
QString ModeCaption(short language, const QString& mode);

} // namespace QV_AXFUN
