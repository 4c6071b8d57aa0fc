/*
 * Turns field texts into numbers held within the declared digits, moves the focus between fields,
 * and sizes and centers forms on the desktop or in an MDI area. Conversions share one pattern:
 * parse to Decimal, compare with the field's limits, beep through a replaceable handler, return
 * the limit. Focus functions walk Qt's circular tab chain and filter it by form, usability and
 * sometimes lock state, with FocusFirstOf as the last resort. Grid helpers hold no state and reach
 * the grid through the callbacks of GridColumns.
 */
#include "runtime/ui/QV_AXFUN.h"

#include "runtime/core/Decimal.h"
#include "runtime/ui/ScreenWindow.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace QV_AXFUN {

namespace {
// A function-local static is built on first use, so a handler can be set from any point of the
// start. Empty means the desktop's beep.
std::function<void()>& beepSlot() {
    static std::function<void()> b;
    return b;
}
void beep() {
    if (beepSlot()) beepSlot()();
    else QApplication::beep();
}

// Number of digits of the integer part (0 for |v| < 1).
int intDigits(const qv::Decimal& d) { return int(d.integerDigits().size()); }

// "999.99" style limit texts.
QString nines(int n) { return n > 0 ? QString(n, QLatin1Char('9')) : QStringLiteral("0"); }
// With a = 3 and c = 2 this gives "999.99"; lowerLimit gives "-99.99", because the minus sign
// takes one of the integer positions.
QString upperLimit(int a, int c) {
    return c > 0 ? nines(a) + QLatin1Char('.') + QString(c, QLatin1Char('9')) : nines(a);
}
QString lowerLimit(int a, int c) {
    return QLatin1Char('-') + (c > 0 ? nines(a - 1) + QLatin1Char('.') + QString(c, QLatin1Char('9'))
                                     : nines(a - 1));
}

// Rounding comes before the limit check, so a fraction can push a value over the limit: "999.5" in
// a 3-digit field rounds to 1000 and returns 999 with a beep.
template <typename Int>
Int textToInt(const QString& text, int d) {
    bool ok = false;
    const qv::Decimal v = qv::Decimal::fromText(text, &ok);
    if (!ok || text.trimmed().isEmpty()) return 0;
    const qv::Decimal r = v.rounded(0, qv::Decimal::Mode::HalfEven);
    // The loop stops at 18 because 10^18 still fits a long long.
    long long hi = 1;
    for (int i = 0; i < d && i < 18; ++i) hi *= 10;
    // The tighter of field and type wins. Five digits in a short give 32767 at the top, the type's
    // limit, but -9999 at the bottom, the field's limit.
    const long long top = std::min<long long>(hi - 1, std::numeric_limits<Int>::max());
    const long long bottom = std::max<long long>(-(hi / 10 - 1), std::numeric_limits<Int>::min());
    // A value beyond the field (or beyond what the type holds) gives the
    // field's limit with a beep.
    const std::string digits = r.integerDigits();
    // std::stoll throws on a number out of range, so beyond 18 digits the extreme long long stands
    // in. It always lies outside the limits and ends in one of the two branches below.
    const long long n = digits.size() > 18 ? (r.neg ? std::numeric_limits<long long>::min()
                                                    : std::numeric_limits<long long>::max())
                                           : (digits.empty() ? 0 : (r.neg ? -std::stoll(digits) : std::stoll(digits)));
    if (n > top) { beep(); return Int(top); }
    if (n < bottom) { beep(); return Int(bottom); }
    return Int(n);
}

// The value of a numeric field text within a length and decimals, as a
// plain decimal text; empty when the text is not a number.
QString clampText(const QString& text, int d, int c, bool* beeped) {
    *beeped = false;
    bool ok = false;
    const qv::Decimal v = qv::Decimal::fromText(text, &ok);
    if (!ok || text.trimmed().isEmpty()) return {};
    // The decimal point takes a position too: length 6 with 2 decimals leaves 3 integer positions.
    const int a = c <= 0 ? d : d - c - 1;
    const int digits = intDigits(v);
    // Counting integer digits before cutting the decimals is enough, as truncation never adds a
    // digit.
    if (!v.neg && digits > a) { *beeped = true; return upperLimit(a, c); }
    // The comparison is >= because of the sign: with a = 3, "-100" has 3 digits and becomes
    // "-99.99", while "-99.999" has 2 and is only truncated.
    if (v.neg && !v.isZero() && digits >= a) { *beeped = true; return lowerLimit(a, c); }
    return v.rounded(std::max(0, c), qv::Decimal::Mode::Down).toPlainText();
}

// isVisibleTo asks whether the widget would show once its window does, so fields can be judged
// before the form is on the screen.
bool usable(const QWidget* w) {
    return w && w->isEnabled() && !w->isHidden() && (!w->window() || w->isVisibleTo(w->window()));
}
// A widget with a focus proxy is passed over, since setFocus on it would land on the proxy. Locked
// fields do count here; callers that must avoid them test IsLocked as well.
bool tabCandidate(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && usable(w);
}

// The form that holds a widget: the child of a sub-window, else the window.
QWidget* formOf(QWidget* w) {
    // QWidget::window() would not do here: for a form in an MDI area it gives the main window, and
    // the focus could wander into another screen.
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (qv::SubWindowOf(p)) return p;
        if (p->isWindow()) return p;
    }
    return nullptr;
}

// The focus chain is a ring through the whole window, so widgets outside the form are skipped, and
// coming back to the start means there is no other candidate.
QWidget* stepFocus(QWidget* from, bool forward) {
    QWidget* form = formOf(from);
    if (!form) return nullptr;
    QWidget* w = from;
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from) return nullptr;
        if (form->isAncestorOf(w) && tabCandidate(w)) return w;
    }
    return nullptr;
}

// The tab reasons matter: a QLineEdit selects its whole text when it gets the focus through them.
void moveFocus(bool forward) {
    QWidget* from = QApplication::focusWidget();
    if (!from) return;
    if (QWidget* to = stepFocus(from, forward))
        to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// The search is recursive and follows the object tree, not the tab order. It also returns inner
// widgets, such as the line edit of an editable combo box.
QList<QWidget*> controls(QWidget* form) {
    return form ? form->findChildren<QWidget*>() : QList<QWidget*>{};
}
} // namespace

void SetBeepHandler(std::function<void()> b) { beepSlot() = std::move(b); }

// The decimals parameter is ignored; the digits alone set the limits.
short TextToShort(const QString& text, short digits, short) { return textToInt<short>(text, digits); }
int TextToLong(const QString& text, short digits, short) { return textToInt<int>(text, digits); }

qv::Currency TextToCurrency(QString& text, short length, short decimals) {
    bool beeped = false;
    const QString v = clampText(text, length, decimals, &beeped);
    // An empty text means "not a number" and gives a zero amount silently; only a non-empty text
    // is parsed and can fail.
    bool ok = v.isEmpty();
    qv::Currency c = ok ? qv::Currency{} : qv::Currency::fromText(v, &ok);
    if (!ok) {
        // A field wider than the amount: the limit the amount holds.
        beeped = true;
        c = qv::Currency::limit(decimals, v.startsWith(u'-'));
    }
    // Both kinds of limit only set the flag, so a conversion beeps at most once.
    if (beeped) beep();
    return c;
}

double TextToDouble(QString& text, short length, short decimals) {
    bool beeped = false;
    const QString v = clampText(text, length, decimals, &beeped);
    if (beeped) beep();
    if (v.isEmpty()) return 0;
    return qv::Decimal::fromText(v).toDouble();
}

// QComboBox has no read-only state of its own, so its lock is the dynamic property "locked" that
// LockFields sets. The property name must stay the same in both.
bool IsLocked(const QWidget* control) {
    if (auto* le = qobject_cast<const QLineEdit*>(control)) return le->isReadOnly();
    if (auto* cb = qobject_cast<const QComboBox*>(control)) return cb->property("locked").toBool();
    return false;
}

void LockFields(QWidget* form) {
    for (QWidget* w : controls(form)) {
        if (auto* le = qobject_cast<QLineEdit*>(w)) {
            // The editor inside a combo box is left to the combo's own branch.
            if (!qobject_cast<QComboBox*>(le->parentWidget())) le->setReadOnly(true);
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            cb->setProperty("locked", true);
            if (cb->lineEdit()) cb->lineEdit()->setReadOnly(true);
        }
    }
}

bool HasActiveControl(const QWidget* control) { return control != nullptr; }

void NextField() { moveFocus(true); }
void PrevField() { moveFocus(false); }

void SetFieldFocus(QWidget* form, QWidget* control) {
    if (!control) return;
    // A locked field still takes the focus here, unlike in FocusActiveControl.
    if (usable(control)) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Hidden or disabled: the next usable field in tab order.
    FocusActiveControl(form, control);
}

void FocusFirstOf(QWidget* form, const QStringList& names) {
    const QList<QWidget*> all = controls(form);
    for (const QString& name : names) {
        // Several widgets may share one object name, as the options of a radio or check box group
        // do, so all matches are gathered before deciding.
        QList<QWidget*> same;
        for (QWidget* w : all)
            if (w->objectName() == name) same << w;
        if (same.isEmpty()) continue;
        const bool group = same.size() > 1 && (qobject_cast<QRadioButton*>(same[0]) ||
                                               qobject_cast<QCheckBox*>(same[0]));
        if (group) {
            for (QWidget* w : same) {
                auto* b = qobject_cast<QAbstractButton*>(w);
                if (b && b->isChecked() && usable(w)) { w->setFocus(Qt::OtherFocusReason); break; }
            }
            continue;
        }
        QWidget* w = same[0];
        if (usable(w) && !qobject_cast<QLabel*>(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    for (QWidget* w : all)
        if (qobject_cast<QPushButton*>(w) && usable(w)) w->setFocus(Qt::OtherFocusReason);
}

void FocusActiveControl(QWidget* form, QWidget* control) {
    if (!form) return;
    if (!control) {
        // Nothing had the focus yet: the first field in tab order.
        for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
            if (form->isAncestorOf(w) && tabCandidate(w) && !IsLocked(w)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
        return;
    }
    if (usable(control) && !IsLocked(control)) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Starts after the control and wraps round the window, so a field before it in tab order can
    // be chosen when none follows.
    for (QWidget* w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain()) {
        if (form->isAncestorOf(w) && tabCandidate(w) && !IsLocked(w) && !qobject_cast<QLabel*>(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // Nothing unlocked was found. FocusFirstOf does not test the lock, so a control that is merely
    // locked can still get the focus.
    FocusFirstOf(form, {control->objectName()});
}

int FirstGridCol(const GridColumns& g) {
    for (int i = 0; i < g.count(); ++i)
        if (g.usable(i)) return i;
    return -1;
}

bool IsLastGridCol(const GridColumns& g) {
    for (int i = g.current() + 1; i < g.count(); ++i)
        if (g.usable(i)) return false;
    return true;
}

void SetGridColForward(const GridColumns& g) {
    // A current column of -1 counts as 0. A column already usable is kept: the search moves right
    // only from a hidden or locked one, and changes nothing when it finds none.
    int c = std::max(0, g.current());
    while (!g.usable(c) && c < g.count() - 1) ++c;
    if (c < g.count() && g.usable(c)) g.setCurrent(c);
}

void SetGridColBack(const GridColumns& g, short column) {
    for (int c = column; c >= 0; --c)
        if (c < g.count() && g.usable(c)) { g.setCurrent(c); return; }
    // With no usable column at or before the given one, that column is set as it is.
    g.setCurrent(column);
}

// Expects the columns in ascending order. With {1, 3, 6}, current 5 stops at 6 and gives 3,
// current 3 gives 1, and current 1 stays at 1.
short PrevInputColumn(const QList<short>& cols, short current) {
    for (int i = 1; i < cols.size(); ++i)
        if (cols[i] >= current) return cols[i - 1];
    return 0;
}

double TwipsPerPixel() {
    const QScreen* s = QGuiApplication::primaryScreen();
    // A twip is 1/1440 inch: 96 dpi gives 15 twips a pixel, 120 dpi gives 12. The horizontal value
    // serves both axes.
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

void ReadWindowMetrics() { (void)TwipsPerPixel(); }

void PlaceForm(QWidget* form, int left, int top, int width, int height) {
    if (!form) return;
    const double tpp = TwipsPerPixel();
    const QSize designed(int(width / tpp + 0.5), int(height / tpp + 0.5));
    const QPoint pos(int(left / tpp + 0.5), int(top / tpp + 0.5));
    if (QMdiSubWindow* sub = qv::SubWindowOf(form)) {
        // Never smaller than what its captions and boxes need (a caption is
        // not cut to keep a designed size the fonts of this machine do not
        // fit in), nor larger than the work area: a form whose layout needs
        // more scrolls in its window (see ScreenWindow.h).
        const QSize client = designed.expandedTo(form->minimumSizeHint());
        // The designed size is the form's client area, so the sub-window's frame and title are
        // added before comparing with the work area.
        const QMargins m = sub->contentsMargins();
        QSize outer(client.width() + m.left() + m.right(), client.height() + m.top() + m.bottom());
        QPoint at = pos;
        // Inside the work area: no larger than it, moved in so that its
        // right and bottom edges (and the buttons there) stay on the screen.
        if (const QMdiArea* mdi = sub->mdiArea(); mdi && !mdi->viewport()->size().isEmpty()) {
            const QSize area = mdi->viewport()->size();
            outer = outer.boundedTo(area).expandedTo(sub->minimumSizeHint().boundedTo(area));
            // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
            // A window 700 wide in an area of 800, asked for at x = 150, lands at 100.
            at.setX(std::clamp(at.x(), 0, std::max(0, area.width() - outer.width())));
            at.setY(std::clamp(at.y(), 0, std::max(0, area.height() - outer.height())));
        }
        sub->resize(outer);
        sub->move(at);
    } else {
        // Never smaller than what its captions and boxes need: a caption is
        // not cut to keep a designed size the fonts of this machine do not
        // fit in.
        form->resize(designed.expandedTo(form->minimumSizeHint()));
        form->move(pos);
    }
}

void CenterForm(QWidget* form, QWidget* owner) {
    if (!form) return;
    QWidget* moving = form;
    QSize area;
    if (QMdiSubWindow* sub = qv::SubWindowOf(form)) {
        // The sub-window is what moves; the form only sits inside it.
        moving = sub;
        if (QMdiArea* mdi = sub->mdiArea()) area = mdi->viewport()->size();
    } else if (owner && !owner->isWindow()) {
        area = owner->size();
    } else if (const QScreen* s = QGuiApplication::primaryScreen()) {
        area = s->availableGeometry().size();
    }
    // A default QSize is invalid, so a form with nothing to be centered in stays where it is.
    if (!area.isValid()) return;
    // A form larger than the area goes to 0, keeping its top left corner in view.
    moving->move(std::max(0, (area.width() - moving->width()) / 2),
                 std::max(0, (area.height() - moving->height()) / 2));
}

QString ModeCaption(short language, const QString& mode) {
    // The order must match the columns of rows: "UPD" is index 1, so language 2 gives "Actualiza".
    static const char* const codes[] = {"INS", "UPD", "DLT", "DSP"};
    static const char* const rows[][4] = {
        {"Add", "Update", "Delete", "Display"},
        {"Inserta", "Actualiza", "Elimina", "Visualizar"},
        {"Inserir", "Atualizar", "Eliminar", "Visualizar"},
        {"Inserim.", "Variazione", "Eliminaz", "Visualizzare"},
        {"新增", "修改", "删除", "显示"},
    };
    if (language == 0) return mode;
    int k = 3;
    for (int i = 0; i < 4; ++i)
        if (mode == QLatin1String(codes[i])) k = i;
    // A language without a row gives the code, with an unknown mode already turned into "DSP";
    // language 0 returns even an unknown mode unchanged.
    if (language < 1 || language > 5) return QString::fromLatin1(codes[k]);
    return QString::fromUtf8(rows[language - 1][k]);
}

void UpperCaseAsTyped(QLineEdit* edit)
{
    // textEdited fires for the user's typing but not for setText, so the handler does not call
    // itself. With the edit as context, the connection ends with it.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        const QString u = t.toUpper();
        // An upper case longer than the field takes ("ß" is "SS") stays as
        // typed, for the field's check to refuse: the editor would cut it.
        if (u != t && u.size() <= edit->maxLength()) {
            // setText moves the cursor to the end, so its place is saved first; otherwise typing
            // in mid-text would jump.
            const int pos = edit->cursorPosition();
            edit->setText(u);
            edit->setCursorPosition(pos);
        }
    });
}

} // namespace QV_AXFUN
