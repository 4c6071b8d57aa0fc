/*
 * Builds small modal dialogs on Qt widgets and hands their results back through return values or
 * reference parameters. The parameter dialog lays out one row per caption, filters typing through
 * an event filter, and gives its values up after it is accepted. The calculator is a state
 * machine: buttons and keys both arrive at Press, which works on a stack of bracket levels and
 * uses the display text itself as the current operand. The two calendar entry points share one
 * popup routine and differ in the callback that places it. The remaining functions wrap file,
 * folder, colour and font pickers, plus a file copy that can be retried.
 */
#include "runtime/ui/Dialogs.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/ui/FileDialogs.h"
#include "runtime/ui/SelectOnEntry.h"
#include "runtime/core/Clock.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

// --- report parameters ---

namespace qv_askm_mod {

// Consumes the text piece by piece, so repeated calls walk a "label|a|b|c" caption:
// "Output|Screen|File" gives "Output", then "Screen", then "File". The last piece has no bar and
// empties the text, and later calls return an empty string, so a caption with too few items yields
// blank entries instead of failing.
QString NextPiece(QString& text) {
    const int bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        const QString all = text;
        text.clear();
        return all;
    }
    const QString piece = text.left(bar);
    text = text.mid(bar + 1);
    return piece;
}

void AskParameters(short n, const QString& title, const QList<short>& types,
                   const QList<short>& lengths, const QStringList& captions, QStringList& values,
                   const QStringList& pictures, const QList<short>& kinds, short& cancelled) {
    // Set before anything can return, so that a count of zero or less and a rejected dialog both
    // report -1 and leave the values as they were.
    cancelled = -1;
    if (n <= 0) return;
    // mid() tolerates lists shorter than n. The dialog makes one row per caption, so fewer
    // captions than n means fewer fields.
    AskDia2 dlg(title, types.mid(0, n), lengths.mid(0, n), captions.mid(0, n), values.mid(0, n),
                pictures.mid(0, n), kinds.mid(0, n), QApplication::activeWindow());
    if (dlg.exec() != QDialog::Accepted) return;
    const QStringList out = dlg.Values();
    // Values may be shorter than the answers: existing entries are overwritten and the rest
    // appended. With n = 3 and one value supplied, the list grows to three.
    for (int i = 0; i < n && i < out.size(); ++i) {
        if (i < values.size()) values[i] = out[i];
        else values << out[i];
    }
    cancelled = 0;
}

} // namespace qv_askm_mod

namespace {
// Indexed by the combo's current position, so the order must match the three items taken from the
// caption.
const char* const kChoiceCodes[] = {"SCR", "PRN", "FIL"};

// True when the picture forces capitals over the whole field: "@!", or one "!" for each character.
// For length 3, "!!!" qualifies, while "!!" and "!!X" do not.
bool upperPicture(const QString& pic, int length) {
    return pic == QLatin1String("@!") ||
           (!pic.isEmpty() && pic.size() == length && pic.count(QLatin1Char('!')) == pic.size());
}
} // namespace

AskDia2::AskDia2(const QString& title, const QList<short>& types, const QList<short>& lengths,
                 const QStringList& captions, const QStringList& values, const QStringList& pictures,
                 const QList<short>& kinds, QWidget* parent)
    : QDialog(parent), types_(types), kinds_(kinds), pictures_(pictures), lengths_(lengths) {
    setObjectName(QStringLiteral("AskDia2"));
    setWindowTitle(title);
    auto* lay = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    const int n = captions.size();
    // Each row creates a label, a line edit and a combo, even though one input stays hidden. This
    // keeps the three public lists aligned on the same index, which Values() and eventFilter()
    // depend on. Lists read with value(i) give 0 or an empty string when too short, so a missing
    // kind means a text field.
    for (int i = 0; i < n; ++i) {
        QString caption = captions[i];
        auto* label = new QLabel(this);
        auto* box = new QLineEdit(this);
        auto* combo = new QComboBox(this);
        label->setObjectName(QStringLiteral("AskLabel%1").arg(i));
        box->setObjectName(QStringLiteral("AskTBox%1").arg(i));
        combo->setObjectName(QStringLiteral("AskCombo%1").arg(i));
        // A choice row ignores its incoming value and starts on the first item.
        if (kinds.value(i) == 1) {
            label->setText(qv_askm_mod::NextPiece(caption));
            for (int k = 0; k < 3; ++k) combo->addItem(qv_askm_mod::NextPiece(caption));
            combo->setCurrentIndex(0);
            box->hide();
            grid->addWidget(combo, i, 1);
        } else {
            label->setText(caption);
            box->setText(values.value(i));
            const int len = lengths.value(i);
            if (len > 0) box->setMaxLength(len);
            // Room for one character more than the length, measured with a wide letter and capped
            // at 360 pixels so that a long field doesn't stretch the dialog.
            box->setMinimumWidth(std::min(360, box->fontMetrics().horizontalAdvance(QString(len + 1, QLatin1Char('N')))));
            box->installEventFilter(this);
            qv::SelectOnEntry(box);
            combo->hide();
            grid->addWidget(box, i, 1);
        }
        // The buddy lets an "&" mnemonic in the caption move the focus to the input this row
        // really shows. The cast is needed because the two branches have different pointer types.
        label->setBuddy(kinds.value(i) == 1 ? static_cast<QWidget*>(combo) : box);
        grid->addWidget(label, i, 0);
        AskLabel << label;
        AskTBox << box;
        AskCombo << combo;
    }
    lay->addLayout(grid);
    lay->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("AskBtn0"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("AskBtn1"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Tab order: the fields in parameter order, then the buttons.
    QWidget* prev = nullptr;
    // Links just the visible input of each row, since the hidden one cannot take the focus.
    for (int i = 0; i < n; ++i) {
        QWidget* w = kinds.value(i) == 1 ? static_cast<QWidget*>(AskCombo[i]) : AskTBox[i];
        if (prev) setTabOrder(prev, w);
        prev = w;
    }
}

QStringList AskDia2::Values() const {
    QStringList out;
    for (int i = 0; i < AskTBox.size(); ++i) {
        if (kinds_.value(i) == 1) {
            const int k = AskCombo[i]->currentIndex();
            // An index outside 0 to 2, such as the -1 of a combo with no selection, falls back to
            // the first code.
            out << QString::fromLatin1(kChoiceCodes[(k >= 0 && k < 3) ? k : 0]);
        } else {
            out << AskTBox[i]->text();
        }
    }
    return out;
}

// Checks each key press before the line edit sees it. Returning true swallows the key and
// returning false lets the field handle it. The row is found by the box's position in AskTBox,
// which selects the matching type, picture and length.
bool AskDia2::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    const int i = box ? int(AskTBox.indexOf(box)) : -1;
    if (i < 0) return QDialog::eventFilter(watched, event);
    if (event->type() != QEvent::KeyPress) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    const QString t = ke->text();
    // Keys without text (arrows, Home), Backspace and control characters must pass, or moving,
    // erasing and shortcuts would stop working in the filtered fields.
    if (t.isEmpty() || ke->key() == Qt::Key_Backspace || t[0].unicode() < 32) return false;
    const QChar c = t[0];
    switch (types_.value(i)) {
    case 0:
        return !(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-'));
    case 1:
        return !(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-'));
    case 2:
        if (upperPicture(pictures_.value(i), lengths_.value(i)) && c.isLower()) {
            // The capital is inserted by hand and the original key swallowed, otherwise the
            // lower-case letter would be typed as well. insert() replaces a selection and respects
            // the maximum length, as normal typing does.
            box->insert(t.toUpper());
            return true;
        }
        return false;
    default:
        return false;
    }
}

// --- calculator ---

namespace {
QString plain(double v) {
    // Negative zero also compares equal to 0, so changing the sign of 0 shows "0" and not "-0".
    if (v == 0) return QStringLiteral("0");
    return qv::Decimal::fromDouble(v).toPlainText();
}
// Reads the longest leading run of digits, points and one initial minus. "12 x" gives 12. A run
// that doesn't parse gives 0, which is how the "(" shown after opening a bracket counts as zero.
double leadingNumber(const QString& s) {
    int end = 0;
    while (end < s.size() && (s[end].isDigit() || s[end] == QLatin1Char('.') ||
                              (end == 0 && s[end] == QLatin1Char('-'))))
        ++end;
    bool ok = false;
    const double v = s.left(end).toDouble(&ok);
    return ok ? v : 0.0;
}
} // namespace

Calc::Calc(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Calc"));
    setWindowTitle(QStringLiteral("Calculator"));
    auto* lay = new QVBoxLayout(this);
    Result = new QLabel(QStringLiteral("0"), this);
    Result->setObjectName(QStringLiteral("Result"));
    Result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Result->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Result->setMinimumHeight(32);
    QFont f = Result->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    Result->setFont(f);
    lay->addWidget(Result);
    auto* grid = new QGridLayout;
    const char* const keys[5][5] = {
        {"C", "CE", "(", ")", "OFF"},
        {"7", "8", "9", "/", "M"},
        {"4", "5", "6", "*", "MR"},
        {"1", "2", "3", "-", "%"},
        {"0", "00", ".", "+", "+/-"},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const QString k = QString::fromLatin1(keys[r][c]);
            auto* b = new QPushButton(k, this);
            // The buttons take no focus, so typed keys keep reaching keyPressEvent() and Space or
            // Enter does not click the last button used.
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumWidth(44);
            grid->addWidget(b, r, c);
            if (k == QLatin1String("OFF")) {
                b->setObjectName(QStringLiteral("Cancel"));
                connect(b, &QPushButton::clicked, this, [this] { cancelled_ = true; reject(); });
            } else {
                connect(b, &QPushButton::clicked, this, [this, k] { Press(k); });
            }
        }
    auto* eq = new QPushButton(QStringLiteral("="), this);
    eq->setFocusPolicy(Qt::NoFocus);
    connect(eq, &QPushButton::clicked, this, [this] { Press(QStringLiteral("=")); });
    grid->addWidget(eq, 5, 0, 1, 3);
    auto* sel = new QPushButton(QStringLiteral("&Select"), this);
    sel->setObjectName(QStringLiteral("Select"));
    sel->setFocusPolicy(Qt::NoFocus);
    connect(sel, &QPushButton::clicked, this, [this] { cancelled_ = false; accept(); });
    grid->addWidget(sel, 5, 3, 1, 2);
    lay->addLayout(grid);
}

QString Calc::Display() const { return Result->text(); }
double Calc::DisplayValue() const { return leadingNumber(Result->text()); }
// This overload hides QWidget::show() inside the class, so an unqualified show() without a text
// does not compile here.
void Calc::show(const QString& text) { Result->setText(text); }

// Applies the pending operator of a level to its running total. With no pending operator the value
// itself is returned, which is how the first operand enters the total. Dividing by zero shows a
// message and the calculation carries on with 0.
double Calc::CalcRes(double acc, double value, int op) {
    switch (op) {
    case Add: return acc + value;
    case Sub: return acc - value;
    case Mul: return acc * value;
    case Div:
    case Rem:
        if (value == 0) {
            qv::ShowMessage(QStringLiteral("Divide by zero"), qv::MsgButtons::Ok, qv::MsgIcon::Question,
                            QStringLiteral("[Calculator] ERROR"));
            return 0;
        }
        return op == Div ? acc / value : std::fmod(acc, value);
    default: return value;
    }
}

// e_ tells how the next key treats the display: 0 no operand typed since an operator or bracket, 1
// a lone zero, 2 whole digits, 3 a decimal point entered, 4 a finished result that the next digit
// replaces. l_ is the bracket level, with its own total in acc_ and pending operator in op_. There
// is no precedence: 2 + 3 * 4 = gives 20, because "*" first completes 2 + 3.
void Calc::Press(const QString& k) {
    const QString d = Result->text();
    if (k.size() == 1 && k[0] >= QLatin1Char('1') && k[0] <= QLatin1Char('9')) {
        if (e_ < 2 || e_ == 4) { show(k); e_ = 2; } else show(d + k);
    } else if (k == QLatin1String("0")) {
        if (e_ < 2 || e_ == 4) { show(k); e_ = 1; } else show(d + k);
    } else if (k == QLatin1String("00")) {
        // Ignored unless digits are already being typed, so the number cannot start with "00".
        if (e_ == 2 || e_ == 3) show(d + k);
    } else if (k == QLatin1String(".")) {
        if (e_ <= 1) show(QStringLiteral("0."));
        else if (e_ == 2) show(d + k);
        e_ = 3;
    } else if (k == QLatin1String("BS")) {
        if (e_ > 1) {
            // Removing the point returns to whole digits, so that a point can be typed again. From
            // "1.5", three presses show "1.", "1" and "0".
            if (d.endsWith(QLatin1Char('.'))) e_ = 2;
            QString t = d.left(d.size() - 1);
            if (t.isEmpty() || t == QLatin1String("0")) { t = QStringLiteral("0"); e_ = 1; }
            show(t);
        }
    } else if (k == QLatin1String("+") || k == QLatin1String("-") || k == QLatin1String("*") ||
               k == QLatin1String("/")) {
        // With no new operand, a second operator just replaces the pending one: 5 + * 3 = gives
        // 15. Otherwise the previous operator is carried out now and the new one waits for its
        // right-hand side.
        if (e_ > 0) {
            acc_[l_] = CalcRes(acc_[l_], DisplayValue(), op_[l_]);
            show(plain(acc_[l_]));
        }
        op_[l_] = k == QLatin1String("+") ? Add : k == QLatin1String("-") ? Sub : k == QLatin1String("*") ? Mul : Div;
        e_ = 0;
    } else if (k == QLatin1String("%")) {
        // Takes the percentage of the running total and leaves the pending operator in place: 200
        // + 10 % shows 20, and "=" then gives 220.
        show(plain(DisplayValue() * acc_[l_] / 100.0));
    } else if (k == QLatin1String("=")) {
        acc_[l_] = CalcRes(acc_[l_], DisplayValue(), op_[l_]);
        show(plain(acc_[l_]));
        op_[l_] = None;
        e_ = 4;
    } else if (k == QLatin1String("C")) {
        // Clears just the number shown; totals, operators and open brackets stay.
        show(QStringLiteral("0"));
        e_ = 1;
    } else if (k == QLatin1String("CE")) {
        // Starts over at the outermost level. Adding to a total of 0 has the same effect as having
        // no pending operator.
        l_ = 0; acc_[0] = 0; op_[0] = Add;
        show(QStringLiteral("0"));
        e_ = 0;
    } else if (k == QLatin1String("(")) {
        // acc_ and op_ hold 11 entries, index 0 being the outermost level, so 10 is the last
        // usable index.
        if (l_ == 10) {
            qv::ShowMessage(QStringLiteral("Only 10 levels suportted"));
        } else {
            ++l_; acc_[l_] = 0; op_[l_] = None;
            show(QStringLiteral("("));
            e_ = 0;
        }
    } else if (k == QLatin1String(")")) {
        if (l_ > 0) {
            // The bracket's result becomes the operand of the level outside, whose operator is
            // still pending. In 2 * ( 3 + 4 ) = the bracket leaves 7 on the display, level 0 still
            // holds 2 and "*", and "=" shows 14.
            acc_[l_] = CalcRes(acc_[l_], DisplayValue(), op_[l_]);
            show(plain(acc_[l_]));
            --l_;
            e_ = 4;
        }
    } else if (k == QLatin1String("M")) {
        m_ = DisplayValue();
    } else if (k == QLatin1String("MR")) {
        show(plain(m_)); e_ = 4;
    } else if (k == QLatin1String("+/-")) {
        show(plain(-DisplayValue())); e_ = 4;
    }
}

// Enter and Escape are handled here and not passed on, because QDialog would otherwise press a
// default button or close the calculator.
void Calc::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Press(QStringLiteral("=")); return;
    case Qt::Key_Escape: Press(QStringLiteral("C")); return;
    case Qt::Key_Backspace: Press(QStringLiteral("BS")); return;
    default: break;
    }
    const QString t = e->text();
    static const QString accepted = QStringLiteral("0123456789.+-*/%()=");
    // The length test matters: contains() is true for an empty string, which is the text of keys
    // such as Shift.
    if (t.size() == 1 && accepted.contains(t)) { Press(t); return; }
    QDialog::keyPressEvent(e);
}

void Calc::Prompt(double& value) {
    // Deeper levels need no reset, since "(" initialises each one as it is opened.
    e_ = 0; l_ = 0; acc_[0] = 0; op_[0] = None;
    m_ = value;
    show(QStringLiteral("0"));
    // Set before exec(), so that closing the window in any way other than Select leaves the value
    // alone. Select takes the number on display without carrying out a pending operator: 5 + 3
    // followed by Select returns 3.
    cancelled_ = true;
    exec();
    if (!cancelled_) value = DisplayValue();
}

namespace QVCALC_MOD {
double Calculator(double value, QWidget*) {
    double v = value;
    ShowCalculator(v);
    return v;
}
void ShowCalculator(double& value) {
    Calc calc(QApplication::activeWindow());
    calc.Prompt(value);
}
} // namespace QVCALC_MOD

// --- calendar ---

namespace qv_mcal_mod {

namespace {
// The calendar popup starting at the text's date (today when it is none),
// placed by `place` once its size is known; the chosen date in the picture.
QString runCalendar(const QString& text, const QString& picture, QWidget* owner,
                    const std::function<void(QDialog&)>& place) {
    short invalid = 0;
    qv::Date d = qv_stdfu_mod::TextToDate(text, picture, invalid);
    QDate date = (invalid != 0 || d.isEmpty()) ? qv::clock::Today() : d.toQDate();
    // Years outside 1601 to 9999 are replaced by today, like an unreadable text.
    if (!date.isValid() || date.year() < 1601 || date.year() > 9999) date = qv::clock::Today();

    QDialog pop(owner ? owner->window() : QApplication::activeWindow(), Qt::Popup);
    pop.setObjectName(QStringLiteral("FQVCalendar"));
    auto* lay = new QVBoxLayout(&pop);
    lay->setContentsMargins(1, 1, 1, 1);
    auto* cal = new QCalendarWidget(&pop);
    cal->setObjectName(QStringLiteral("QVMonthView"));
    cal->setSelectedDate(date);
    cal->setGridVisible(true);
    lay->addWidget(cal);
    // Starts as the opening date, so dismissing the popup returns that date formatted with the
    // picture. The handlers may capture locals by reference because exec() does not return until
    // the popup has closed.
    QDate chosen = date;
    QObject::connect(cal, &QCalendarWidget::clicked, &pop, [&](const QDate& c) { chosen = c; pop.accept(); });
    QObject::connect(cal, &QCalendarWidget::activated, &pop, [&](const QDate& c) { chosen = c; pop.accept(); });
    // The size must be settled before place() runs, as the placement compares the popup's width
    // and height with the screen edges.
    pop.adjustSize();
    place(pop);
    pop.exec();
    return qvdtfun_mod::FormatDate(qv::Date::fromQDate(chosen), picture);
}
} // namespace

QString DropCalendar(const QString& text, const QString& picture, QWidget* field) {
    return runCalendar(text, picture, field, [field](QDialog& pop) {
        if (!field)
            return;
        const QRect f(field->mapToGlobal(QPoint(0, 0)), field->size());
        // Opens just right of the field with the tops level, and flips to the left or above where
        // it would cross the screen edge. With a field from x 1800 to 1899, a popup 250 wide and a
        // screen ending at 1919, 1900 + 250 is too far, so it moves to 1550.
        QPoint at(f.right() + 1, f.top());
        const QRect screen = field->screen() ? field->screen()->availableGeometry() : QRect();
        if (screen.isValid()) {
            if (at.x() + pop.width() > screen.right()) at.setX(f.left() - pop.width());
            if (at.y() + pop.height() > screen.bottom()) at.setY(f.top() - pop.height());
        }
        pop.move(at);
    });
}

QString DropCalendarAt(const QString& text, const QString& picture, QWidget* owner, const QPoint& at) {
    return runCalendar(text, picture, owner, [owner, at](QDialog& pop) {
        // With no field rectangle to avoid, the flip is made around the point itself.
        QPoint p = at;
        const QRect screen = owner && owner->screen() ? owner->screen()->availableGeometry() : QRect();
        if (screen.isValid()) {
            if (p.x() + pop.width() > screen.right()) p.setX(p.x() - pop.width());
            if (p.y() + pop.height() > screen.bottom()) p.setY(p.y() - pop.height());
        }
        pop.move(p);
    });
}

} // namespace qv_mcal_mod

// --- common dialogs ---

namespace QVCMDDLG_MOD {

// An empty or blank extension becomes "*". "pdf" gives "*.pdf (*.pdf);;All Files (*.*) (*)".
QString FileFilter(const QString& extension) {
    const QString ext = extension.trimmed().isEmpty() ? QStringLiteral("*") : extension.trimmed();
    return QStringLiteral("*.%1 (*.%1);;All Files (*.*) (*)").arg(ext);
}

namespace {
// Restores the process's working folder when the scope ends, so relative paths used elsewhere keep
// their meaning even if a dialog changes it. It must be created before the dialog runs.
struct KeepCurrentFolder {
    QString saved = QDir::currentPath();
    ~KeepCurrentFolder() { QDir::setCurrent(saved); }
};
} // namespace

// The dialogs start where the user last chose a file (or the folder given),
// never in the folder the program was started from.
short OpenFileDialog(QString& selected, const QString& folder, const QString& extension, const QString& title) {
    KeepCurrentFolder keep;
    selected = qv::AskOpenFileName(QApplication::activeWindow(), title, FileFilter(extension), folder);
    return selected.isEmpty() ? 0 : 1;
}

short SaveFileDialog(QString& selected, const QString& folder, const QString& defaultName,
                     const QString& extension, const QString& title) {
    KeepCurrentFolder keep;
    selected = qv::AskSaveFileName(QApplication::activeWindow(), title, defaultName, FileFilter(extension), folder);
    return selected.isEmpty() ? 0 : 1;
}

short FolderDialog(QString& path, const QString& startFolder, const QString& title) {
    path = qv::AskFolder(QApplication::activeWindow(), title, startFolder);
    return path.isEmpty() ? 0 : 1;
}

short ColorDialog(unsigned& color, unsigned def) {
    // The colour is packed with red in the lowest byte, then green, then blue: 0xFF8040 means red
    // 0x40, green 0x80, blue 0xFF. The top byte is ignored on input and zero on output.
    const QColor start(int(def & 0xFF), int((def >> 8) & 0xFF), int((def >> 16) & 0xFF));
    const QColor c = QColorDialog::getColor(start, QApplication::activeWindow());
    // 0 is also the value of black, so callers must use the return value to recognise a cancel.
    if (!c.isValid()) { color = 0; return 0; }
    color = unsigned(c.red()) | (unsigned(c.green()) << 8) | (unsigned(c.blue()) << 16);
    return 1;
}

// The arguments are output only: the dialog opens on the application's font, not on the name and
// size passed in. Bold with underline returns the style "BU".
short FontDialog(QString& name, double& size, QString& style) {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, QApplication::font(), QApplication::activeWindow());
    if (!ok) { name.clear(); size = 0; style.clear(); return 0; }
    name = f.family();
    size = f.pointSizeF();
    style.clear();
    if (f.bold()) style += QLatin1Char('B');
    if (f.italic()) style += QLatin1Char('I');
    if (f.underline()) style += QLatin1Char('U');
    if (f.strikeOut()) style += QLatin1Char('S');
    return 1;
}

short CopyFile(const QString& source, const QString& target) {
    for (;;) {
        // Copied beside the target first, so a failed copy never loses the old target.
        const QString temp = target + QStringLiteral(".qvcopy");
        // QFile::copy() refuses to overwrite, so a leftover temporary file would make each attempt
        // fail.
        QFile::remove(temp);
        QFile src(source);
        if (src.copy(temp)) {
            // QFile::rename() does not replace an existing file either, so the target has to go
            // first.
            QFile::remove(target);
            if (QFile::rename(temp, target)) return 1;
            QFile::remove(temp);
        }
        // Repeats the whole copy for as long as the user answers yes; no ends it with 0.
        if (!qv::AskYesNo(src.errorString() + QStringLiteral("\n\nRetry ?"),
                          QStringLiteral("[Quorvex] Copy File Error")))
            return 0;
    }
}

} // namespace QVCMDDLG_MOD
