// Declared forms through one small fixture request form over the test
// document table: every kind of field typed through its real widget, the
// impossible date, the number clamped with a beep, ranges with and without
// their order check, a list read by a statement (both engines), conditions
// on a tick, and the Aceptar / Salir row; and a screen of its own frame that
// embeds a declared form with its declared buttons.
#include "ScreenDb.h"
#include "tests/support/UserInput.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Error.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/FormActions.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/RequestForm.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/MainForm.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QMdiSubWindow>
#include <QMdiArea>
#include <QTableView>
#include <QScrollBar>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace screentest;
using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace {

QList<FormFieldDecl> FixtureFields()
{
    return {
        {.name = u"edtNombre"_s, .caption = u"Nombre del documento de prueba:"_s, .length = 10, .upper = true},
        {.name = u"edtFolio"_s, .caption = u"Folio:"_s, .kind = FormFieldKind::Whole, .digits = 8,
         .tooLong = TooLong::ClampWithBeep},
        {.name = u"edtLinea"_s, .caption = u"Línea:"_s, .kind = FormFieldKind::Whole, .digits = 4},
        {.name = u"edtImporte"_s, .caption = u"Importe:"_s, .kind = FormFieldKind::Amount, .digits = 12},
        {.name = u"edtDel"_s, .caption = u"Periodo del:"_s, .kind = FormFieldKind::Date, .calendar = true},
        {.name = u"edtAl"_s, .caption = u"al"_s, .kind = FormFieldKind::Date, .calendar = true},
        {.name = u"edtRevision"_s, .caption = u"Revisión:"_s, .kind = FormFieldKind::Date,
         .emptyInvalidDate = false},
        {.name = u"cmbTipo"_s, .caption = u"Tipo:"_s, .kind = FormFieldKind::List,
         .entries = {{.key = 1, .caption = u"Facturas"_s}, {.key = 3, .caption = u"Notas de Crédito"_s}}},
        {.name = u"cmbDoc"_s, .caption = u"Documento:"_s, .kind = FormFieldKind::List,
         .source = {.table = u"ZEP.QVTDOC"_s, .key = u"DOCNUM"_s, .caption = u"NOMBRE"_s, .cursor = u"WQVFF1"_s}},
        {.name = u"chkTodas"_s, .caption = u"Todas"_s, .kind = FormFieldKind::Tick, .initial = true},
        {.name = u"edtSerie"_s, .caption = u"Serie:"_s, .length = 4, .upper = true,
         .enabledWhen = [](const DeclaredForm& f) { return !f.Ticked(u"chkTodas"_s); }},
        {.name = u"radOrden"_s, .caption = u"Orden"_s, .kind = FormFieldKind::Radio,
         .entries = {{.key = 1, .caption = u"Por folio"_s}, {.key = 2, .caption = u"Por fecha"_s}}},
        {.name = u"edtCliente"_s, .caption = u"Cliente:"_s, .kind = FormFieldKind::Display, .chars = 12,
         .length = 60},
    };
}

const FormDecl& Checked()
{
    static const FormDecl decl{
        .object = u"WQVFORMA"_s,
        .caption = u"Forma de prueba"_s,
        .dateTitle = u"forma"_s,
        .fields = FixtureFields(),
        .ranges = {{.from = u"edtDel"_s, .to = u"edtAl"_s, .message = u"La fecha inicial es mayor que la final"_s}},
        .acceptExit = true,
        .actions = {u"accept"_s},
    };
    return decl;
}

const FormDecl& Unchecked()
{
    static const FormDecl decl{
        .object = u"WQVFORMB"_s,
        .caption = u"Forma de prueba"_s,
        .dateTitle = u"forma"_s,
        .fields = FixtureFields(),
        .ranges = {{.from = u"edtDel"_s, .to = u"edtAl"_s}},
        .buttons = {{.name = u"Btn_ok"_s, .text = u"Procesar"_s, .action = u"process"_s},
                    {.name = u"Btn_solo"_s, .text = u"Solo B"_s, .action = u"process"_s, .variants = {u"B"_s}}},
        .actions = {u"process"_s},
    };
    return decl;
}

// The amount's rule: negative; the clerk who leaves it otherwise goes on to the line.
const FormDecl& Ruled()
{
    static const FormDecl decl = [] {
        FormDecl d = Checked();
        d.object = u"WQVFORMR"_s;
        for (FormFieldDecl& f : d.fields)
            if (f.name == u"edtImporte"_s)
                f.rule = [](const DeclaredForm& form) {
                    return BoxRefusal{.text = form.AmountOf(u"edtImporte"_s) < qv::Currency()
                                                  ? QString()
                                                  : u"El importe debe ser negativo..."_s,
                                      .then = u"edtLinea"_s};
                };
        return d;
    }();
    return decl;
}

// What the action saw, one text per field.
struct Seen {
    int runs = 0;
    QStringList values;
};

class Fixture : public RequestForm {
public:
    Fixture(const FormDecl& decl, Seen& seen) : RequestForm(decl)
    {
        setEntryKind(EntryKind::NonWaiting);
        const auto record = [this, &seen] {
            const DeclaredForm& v = Values();
            ++seen.runs;
            seen.values = {v.TextOf(u"edtNombre"_s),
                           QString::number(v.WholeOf(u"edtFolio"_s)),
                           QString::number(v.WholeOf(u"edtLinea"_s)),
                           v.AmountOf(u"edtImporte"_s).toFixed(2),
                           qvdtfun_mod::FormatDate(v.DateOf(u"edtDel"_s), u"yyyy-mm-dd"_s),
                           qvdtfun_mod::FormatDate(v.DateOf(u"edtAl"_s), u"yyyy-mm-dd"_s),
                           v.KeyOf(u"cmbTipo"_s).toString(),
                           v.KeyOf(u"cmbDoc"_s).toString(),
                           v.Ticked(u"chkTodas"_s) ? u"todas"_s : u"una"_s,
                           v.TextOf(u"edtSerie"_s),
                           v.KeyOf(u"radOrden"_s).toString()};
        };
        OnAction(u"accept"_s, record);
        OnAction(u"process"_s, record);
    }
};

class FormEngine : public ScreenDbTest {
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"DELETE FROM ZEP.QVTDOC2"_s, u"DELETE FROM ZEP.QVTDOC1"_s, u"DELETE FROM ZEP.QVTDOC"_s,
              u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE) VALUES (4, 'CUARTO')"_s,
              u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE) VALUES (7, 'ANTERIOR')"_s,
              u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE) VALUES (9, 'NOVENO')"_s});
        QV_AXFUN::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        screen.reset();
        QV_AXFUN::SetBeepHandler(nullptr);
        ScreenDbTest::TearDown();
    }
    void Open(const FormDecl& decl, const QString& variant = {})
    {
        screen = std::make_unique<Fixture>(decl, seen);
        if (!variant.isEmpty())
            screen->SetVariant(variant);
        screen->QVObjDsp();
        Pump();
        ASSERT_TRUE(screen->isOpen());
    }
    QLineEdit* Edit(const QString& name) { return qobject_cast<QLineEdit*>(screen->Control(name)); }
    // Types into a box as the user does: focus, select what is there, type, Tab away.
    void Type(const QString& name, const QString& text) { TypeInto(Edit(name), name, text); }
    static void TypeInto(QLineEdit* e, const QString& name, const QString& text)
    {
        ASSERT_TRUE(e) << name.toStdString();
        e->setFocus();
        Pump();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        Pump();
    }
    void Press(const QString& button)
    {
        QTest::mouseClick(screen->Button(button), Qt::LeftButton);
        Pump();
    }
    // Waits (with a deadline) until the predicate holds.
    static bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

    Seen seen;
    int beeps = 0;
    std::unique_ptr<Fixture> screen;
};

TEST_P(FormEngine, EveryKindOfFieldIsTypedThroughItsWidgetAndReachesTheActionTyped)
{
    Open(Checked());
    Type(u"edtNombre"_s, u"prueba"_s);
    EXPECT_EQ(Edit(u"edtNombre"_s)->text(), u"PRUEBA"_s);
    Type(u"edtFolio"_s, u"1a2b3"_s);   // letters are not taken by a number box
    Type(u"edtLinea"_s, u"77"_s);
    Type(u"edtImporte"_s, u"1,234.5"_s);
    EXPECT_EQ(Edit(u"edtImporte"_s)->text(), u"1,234.50"_s);
    Type(u"edtDel"_s, u"05/01/2025"_s);
    Type(u"edtAl"_s, u"20/02/2025"_s);

    // The fixed list and the list read by its statement (sorted by caption),
    // chosen by typing the caption's first letter.
    auto* tipo = qobject_cast<QComboBox*>(screen->Control(u"cmbTipo"_s));
    tipo->setFocus();
    QTest::keyClicks(tipo, u"N"_s);
    auto* doc = qobject_cast<QComboBox*>(screen->Control(u"cmbDoc"_s));
    ASSERT_EQ(doc->count(), 3);
    EXPECT_EQ(doc->itemText(0), u"ANTERIOR"_s);
    doc->setFocus();
    QTest::keyClicks(doc, u"A"_s);

    // "Todas" starts ticked as declared and keeps the series disabled.
    auto* todas = qobject_cast<QCheckBox*>(screen->Control(u"chkTodas"_s));
    EXPECT_TRUE(todas->isChecked());
    EXPECT_FALSE(Edit(u"edtSerie"_s)->isEnabled());
    QTest::mouseClick(todas, Qt::LeftButton, {}, QPoint(4, todas->height() / 2));
    Pump();
    ASSERT_TRUE(Edit(u"edtSerie"_s)->isEnabled());
    Type(u"edtSerie"_s, u"fc"_s);

    auto* byDate = qobject_cast<QRadioButton*>(screen->Control(u"radOrden_1"_s));
    QTest::mouseClick(byDate, Qt::LeftButton, {}, QPoint(4, byDate->height() / 2));
    Pump();

    Press(u"Btn_enter1"_s);
    ASSERT_EQ(seen.runs, 1);
    EXPECT_EQ(seen.values, (QStringList{u"PRUEBA"_s, u"123"_s, u"77"_s, u"1234.50"_s, u"2025-01-05"_s,
                                        u"2025-02-20"_s, u"3"_s, u"7"_s, u"una"_s, u"FC"_s, u"2"_s}));
    EXPECT_EQ(beeps, 0);
}

// Esc closes a form declared so, from the field that has the focus; any
// other form stays open.
// A box the clerk clicks into has its text selected a moment later, once the
// click has placed the cursor, so that what the clerk types replaces it. A
// key that comes before that moment (typed at once, or queued while the
// program was busy) has the text selected before it and is kept: the
// selection a moment later never takes the clerk's first key away.
TEST_P(FormEngine, AKeyTypedAtOnceAfterTheClickThatEntersABoxReplacesItsTextAndIsKept)
{
    Open(Checked());
    const struct {
        const char* name;
        QString before, first, rest, after;
    } boxes[] = {
        {"edtImporte", u"123.45"_s, u"-"_s, u"50"_s, u"-50"_s},
        {"edtNombre", u"ANTES"_s, u"n"_s, u"uevo"_s, u"NUEVO"_s},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        const QString name = QString::fromLatin1(b.name);
        Type(name, b.before);
        QLineEdit* box = Edit(name);
        ASSERT_EQ(box->text().trimmed(), b.before);
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, b.first);
        QCoreApplication::processEvents();   // the moment after the click
        QTest::keyClicks(box, b.rest);
        EXPECT_EQ(box->text().trimmed(), b.after);

        // no key before the moment: the text is selected then
        QTest::keyClick(box, Qt::Key_Tab);
        Pump();
        const QString shown = box->text();
        QTest::mouseClick(box, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText(), shown);
        QTest::keyClick(box, Qt::Key_Tab);
        Pump();
    }
}

// A box's rule is one check: told as the clerk leaves the box (the keyboard
// going where the rule says, the value kept as typed) and again before the
// action, however the action is reached: the button clicked with the window
// inactive, the menu's confirm, after the clerk went on. Told once a press;
// what the action gets is what the boxes show.
TEST_P(FormEngine, ABoxsRuleRefusesAtItsLeaveAndAgainAtTheActionHoweverItIsReached)
{
    Open(Ruled());
    const QString refusal = u"El importe debe ser negativo..."_s;
    Type(u"edtImporte"_s, u"50"_s);
    ASSERT_EQ(Shown(refusal), 1) << "the leave did not tell the rule";
    EXPECT_TRUE(WaitFor([&] { return Edit(u"edtLinea"_s)->hasFocus(); })) << "the keyboard did not go to the line";
    EXPECT_EQ(Edit(u"edtImporte"_s)->text(), u"50.00"_s);

    // the clerk went on: the save refuses it, the keyboard back in the box
    Press(u"Btn_enter1"_s);
    EXPECT_EQ(seen.runs, 0);
    EXPECT_EQ(Shown(refusal), 2);
    EXPECT_TRUE(Edit(u"edtImporte"_s)->hasFocus());

    // typed and not left, the window without the keyboard, the button clicked
    QLineEdit* amount = Edit(u"edtImporte"_s);
    amount->selectAll();
    QTest::keyClicks(amount, u"70"_s);
    zeptest::TurnToAnotherProgram();
    zeptest::PressInactive(screen->Button(u"Btn_enter1"_s));
    EXPECT_EQ(seen.runs, 0);
    EXPECT_EQ(Shown(refusal), 3) << "not told once for the press";
    zeptest::BackFromAnotherProgram(screen.get());
    Pump();
    EXPECT_EQ(amount->text(), u"70.00"_s);

    // typed and not left, the menu's confirm: the value as shown reaches the action
    amount->setFocus();
    Pump();
    amount->selectAll();
    QTest::keyClicks(amount, u"-80"_s);
    screen->QVMoveMnu(7);
    Pump();
    EXPECT_EQ(Shown(refusal), 3);
    ASSERT_EQ(seen.runs, 1);
    EXPECT_EQ(seen.values.value(3), u"-80.00"_s);

    // the same through the inactive window's button
    amount->setFocus();
    Pump();
    amount->selectAll();
    QTest::keyClicks(amount, u"-90"_s);
    zeptest::TurnToAnotherProgram();
    zeptest::PressInactive(screen->Button(u"Btn_enter1"_s));
    zeptest::BackFromAnotherProgram(screen.get());
    ASSERT_EQ(seen.runs, 2);
    EXPECT_EQ(seen.values.value(3), u"-90.00"_s);
    EXPECT_EQ(Shown(refusal), 3);
}

TEST_P(FormEngine, EscClosesOnlyAFormDeclaredSo)
{
    static const FormDecl closing = [] {
        FormDecl d = Unchecked();
        d.object = u"WQVFORME"_s;
        d.escapeCloses = true;
        return d;
    }();
    for (const FormDecl* d : {&Unchecked(), &closing}) {
        SCOPED_TRACE(d->object.toStdString());
        Open(*d);
        Edit(u"edtNombre"_s)->setFocus();
        Pump();
        QTest::keyClick(Edit(u"edtNombre"_s), Qt::Key_Escape);
        Pump();
        EXPECT_EQ(screen->isOpen(), !d->escapeCloses);
        screen.reset();
    }
}

TEST_P(FormEngine, NumbersBeyondTheirDigitsAreClampedWithABeepOrRefused)
{
    Open(Checked());
    struct Case {
        QString field, typed, shown;
        int beeps;
    };
    const Case cases[] = {
        {.field = u"edtFolio"_s, .typed = u"123456789"_s, .shown = u"99999999"_s, .beeps = 1},   // clamped
        {.field = u"edtFolio"_s, .typed = u"12345678"_s, .shown = u"12345678"_s, .beeps = 0},
        {.field = u"edtLinea"_s, .typed = u"12345"_s, .shown = u"1234"_s, .beeps = 0},           // the fifth not taken
        {.field = u"edtImporte"_s, .typed = u"123456789012"_s, .shown = u"999,999,999.99"_s, .beeps = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        beeps = 0;
        Type(c.field, c.typed);
        EXPECT_EQ(Edit(c.field)->text(), c.shown);
        EXPECT_EQ(beeps, c.beeps);
    }
}

// A text box declared with the number keys takes only the keys a number box
// takes and keeps what was typed as it stands (no picture, nothing parsed);
// a plain text box takes every key.
TEST_P(FormEngine, TextWithNumberKeysTakesOnlyNumberKeysAndKeepsItsText)
{
    static const FormDecl decl{
        .object = u"WQVFORMC"_s,
        .caption = u"Forma de prueba"_s,
        .fields = {{.name = u"edtTotal"_s, .caption = u"Total:"_s, .length = 12, .numberKeys = true},
                   {.name = u"edtNombre"_s, .caption = u"Nombre:"_s, .length = 12}},
        .acceptExit = true,
        .actions = {u"accept"_s},
    };
    Open(decl);
    struct Case {
        QString field, typed, kept;
    };
    const Case cases[] = {
        {.field = u"edtTotal"_s, .typed = u"$ 1,234.5x-"_s, .kept = u"1,234.5-"_s},
        {.field = u"edtNombre"_s, .typed = u"$ 1,234.5x-"_s, .kept = u"$ 1,234.5x-"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        Type(c.field, c.typed);
        EXPECT_EQ(Edit(c.field)->text(), c.kept);
        EXPECT_EQ(screen->Values().TextOf(c.field), c.kept);
    }
    EXPECT_EQ(beeps, 0);
}

TEST_P(FormEngine, ImpossibleDateIsToldWithTheFormsTitleAndEmptiedWhereDeclared)
{
    Open(Checked());
    struct Case {
        QString field, before, left;
    };
    const Case cases[] = {{.field = u"edtDel"_s, .left = u""_s},   // emptied: the held date is empty
                          {.field = u"edtRevision"_s, .left = u"31/02/2024"_s},   // kept to correct
                          // kept to correct also when it held a date before
                          {.field = u"edtRevision"_s, .before = u"01/02/2024"_s, .left = u"31/02/2024"_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.toStdString() + " " + c.before.toStdString());
        if (!c.before.isEmpty())
            Type(c.field, c.before);
        QStringList titled;
        qv::ScopedMessageHandler h([&](const qv::MessageRequest& r) {
            titled << r.title + u':' + r.text;
            return qv::MsgAnswer::Ok;
        });
        Type(c.field, u"31/02/2024"_s);
        ASSERT_TRUE(WaitFor([&] { return !titled.isEmpty(); }));
        Pump();
        EXPECT_EQ(titled, QStringList{u"forma:Fecha inválida"_s});
        EXPECT_EQ(QApplication::focusWidget(), Edit(c.field));
        EXPECT_EQ(Edit(c.field)->text(), c.left);
        EXPECT_TRUE(screen->Values().DateOf(c.field).isEmpty());
        Type(c.field, u""_s);
    }
}

TEST_P(FormEngine, ARangeInTheWrongOrderStopsOnlyWhereItsCheckIsDeclared)
{
    struct Case {
        const FormDecl* decl;
        QString button;
        int runs;
        int told;
    };
    const Case cases[] = {
        {.decl = &Checked(), .button = u"Btn_enter1"_s, .runs = 0, .told = 1},
        {.decl = &Unchecked(), .button = u"Btn_ok"_s, .runs = 1, .told = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decl->object.toStdString());
        seen = {};
        messages.clear();
        Open(*c.decl);
        Type(u"edtDel"_s, u"20/02/2025"_s);
        Type(u"edtAl"_s, u"05/01/2025"_s);
        Press(c.button);
        EXPECT_EQ(seen.runs, c.runs);
        EXPECT_EQ(Shown(u"La fecha inicial es mayor que la final"_s), c.told);
        if (c.told)
            EXPECT_EQ(QApplication::focusWidget(), Edit(u"edtDel"_s));
        screen->Unload();
        Pump();
    }
}

TEST_P(FormEngine, ButtonsOfAVariantAndTheExitRowWithItsBusyGuard)
{
    Open(Unchecked(), u"A"_s);
    EXPECT_TRUE(screen->Button(u"Btn_ok"_s)->isVisible());
    EXPECT_FALSE(screen->Button(u"Btn_solo"_s)->isVisible());
    EXPECT_FALSE(screen->Button(u"Btn_enter1"_s));
    screen->Unload();
    Pump();

    Open(Checked());
    EXPECT_TRUE(screen->MissingActions().isEmpty());
    // Salir while the action runs does nothing; afterwards it closes.
    bool stillOpen = false;
    screen->OnAction(u"accept"_s, [&] {
        QTest::mouseClick(screen->Button(u"Btn_cance1"_s), Qt::LeftButton);
        stillOpen = screen->isOpen();
    });
    Press(u"Btn_enter1"_s);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(screen->isOpen());
    Press(u"Btn_cance1"_s);
    EXPECT_FALSE(screen->isOpen());
}

TEST_P(FormEngine, LaidOutInDeclarationOrderWithUncutLabelsAndDisplaysFromTheirStart)
{
    Open(Checked());
    QStringList order;
    QWidget* w = screen->Control(u"edtNombre"_s);
    for (int i = 0; i < 40 && w; ++i, w = w->nextInFocusChain())
        if (!w->objectName().isEmpty() && !order.contains(w->objectName()))
            order << w->objectName();
    const QStringList expected{u"edtNombre"_s, u"edtFolio"_s, u"edtLinea"_s, u"edtImporte"_s, u"edtDel"_s,
                               u"edtAl"_s, u"edtRevision"_s, u"cmbTipo"_s, u"cmbDoc"_s, u"chkTodas"_s,
                               u"edtSerie"_s, u"radOrden_0"_s, u"radOrden_1"_s, u"edtCliente"_s, u"Btn_enter1"_s,
                               u"Btn_cance1"_s};
    QStringList fieldsOnly;
    for (const QString& n : order)
        if (expected.contains(n))
            fieldsOnly << n;
    EXPECT_EQ(fieldsOnly, expected);

    // The "al" of the range sits beside its "del".
    EXPECT_EQ(Edit(u"edtAl"_s)->y(), Edit(u"edtDel"_s)->y());
    for (QLabel* l : screen->findChildren<QLabel*>())
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();

    screen->Values().SetText(u"edtCliente"_s, u"TRANSPORTES Y PORTES DEL NORTE DE LA REPUBLICA SA DE CV"_s);
    EXPECT_EQ(Edit(u"edtCliente"_s)->cursorPosition(), 0);
    EXPECT_TRUE(Edit(u"edtCliente"_s)->isReadOnly());
}

// A tab order of its own: Tab walks the fields in it and then reaches the
// buttons, while every field stays where the declaration order lays it out.
TEST_P(FormEngine, ATabOrderOfItsOwnLeavesTheLayoutAsDeclared)
{
    static const FormDecl reordered = [] {
        FormDecl d = Checked();
        d.object = u"WQVFORMT"_s;
        d.tabOrder = {u"edtRevision"_s, u"edtDel"_s, u"edtAl"_s, u"radOrden"_s, u"edtNombre"_s, u"cmbTipo"_s,
                      u"edtCliente"_s, u"edtFolio"_s, u"chkTodas"_s, u"edtSerie"_s, u"edtLinea"_s, u"cmbDoc"_s,
                      u"edtImporte"_s};
        return d;
    }();
    ASSERT_TRUE(CheckDeclaration(reordered).isEmpty()) << CheckDeclaration(reordered).join(u'\n').toStdString();
    QStringList names;
    for (const FormFieldDecl& f : reordered.fields)
        names << (f.kind == FormFieldKind::Radio ? f.name + u"_0"_s : f.name);
    QMap<QString, QPoint> laidOut;
    Open(Checked());
    for (const QString& n : names)
        laidOut.insert(n, screen->Control(n)->mapTo(screen.get(), QPoint()));
    screen.reset();

    Open(reordered);
    for (const QString& n : names)
        EXPECT_EQ(screen->Control(n)->mapTo(screen.get(), QPoint()), laidOut.value(n)) << n.toStdString();
    // The stops Tab reaches from the first field (a display and a disabled box are skipped).
    QStringList order;
    QWidget* first = screen->Control(u"edtRevision"_s);
    for (QWidget* w = first; order.size() < 15; w = w->nextInFocusChain()) {
        if (screen->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled())
            order << w->objectName();
        if (w->nextInFocusChain() == first)
            break;
    }
    EXPECT_EQ(order, (QStringList{u"edtRevision"_s, u"edtDel"_s, u"edtAl"_s, u"radOrden_0"_s, u"radOrden_1"_s,
                                  u"edtNombre"_s, u"cmbTipo"_s, u"edtFolio"_s, u"chkTodas"_s, u"edtLinea"_s,
                                  u"cmbDoc"_s, u"edtImporte"_s, u"Btn_enter1"_s, u"Btn_cance1"_s}));
    // As the user presses it.
    const struct {
        const char16_t* from;
        const char16_t* to;
    } presses[] = {{u"edtAl", u"radOrden_0"}, {u"edtImporte", u"Btn_enter1"}, {u"edtNombre", u"cmbTipo"}};
    for (const auto& p : presses) {
        QWidget* from = screen->Control(QString::fromUtf16(p.from));
        from->setFocus();
        Pump();
        QTest::keyClick(from, Qt::Key_Tab);
        Pump();
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf16(p.to));
    }
}

// A list shows its longest entry whole: a fixed list declared narrower than
// its entries, and a list read from its table once the form is laid out.
TEST_P(FormEngine, ListsShowTheirLongestEntryWhole)
{
    const QString read = u"NOMBRE MAS LARGO DE LA TABLA DE PRUEBA"_s;
    Exec({u"UPDATE ZEP.QVTDOC SET NOMBRE = '%1' WHERE DOCNUM = 9"_s.arg(read)});
    static const FormDecl decl = [] {
        FormDecl d = Checked();
        d.object = u"WQVFORMC"_s;
        for (FormFieldDecl& f : d.fields)
            if (f.name == u"cmbTipo"_s) {
                f.chars = 3;
                f.entries << FormEntry{.key = 5, .caption = u"Recibos de honorarios y arrendamiento"_s};
            }
        return d;
    }();
    Open(decl);
    for (const auto& [name, longest] : {std::pair{u"cmbTipo"_s, u"Recibos de honorarios y arrendamiento"_s},
                                        std::pair{u"cmbDoc"_s, read}}) {
        auto* box = qobject_cast<QComboBox*>(screen->Control(name));
        ASSERT_TRUE(box) << name.toStdString();
        ASSERT_GE(box->findText(longest), 0) << name.toStdString();
        QStyleOptionComboBox option;
        option.initFrom(box);
        const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        EXPECT_GE(text.width(), box->fontMetrics().horizontalAdvance(longest)) << name.toStdString();
    }
}

// A list whose keys are texts keeps them as typed in the table ("0042" is no
// 42), and a label follows the values it is declared to follow.
TEST_P(FormEngine, TextKeysStayTextsAndALabelFollowsTheValues)
{
    Exec({u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE) VALUES (5, '0042')"_s});
    static const FormDecl decl{
        .object = u"WQVFORMC"_s,
        .caption = u"Forma de prueba"_s,
        .fields = {{.name = u"cmbNombre"_s, .caption = u"Nombre:"_s, .kind = FormFieldKind::List,
                    .source = {.cursor = u"WQVFF2"_s,
                               .sql = u"SELECT NOMBRE, NOMBRE FROM ZEP.QVTDOC ORDER BY NOMBRE"_s,
                               .textKeys = true}},
                   {.name = u"edtNota"_s, .caption = u"Sin nombre:"_s, .length = 10,
                    .captionWhen = [](const DeclaredForm& f) {
                        return f.KeyOf(u"cmbNombre"_s).isValid() ? u"Nota de "_s + f.KeyOf(u"cmbNombre"_s).toString()
                                                                     + u':'
                                                                 : u"Sin nombre:"_s;
                    }}},
        .acceptExit = true,
        .actions = {u"accept"_s},
    };
    Open(decl);
    QLabel* label = screen->Values().Label(u"edtNota"_s);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), u"Sin nombre:"_s);
    auto* names = qobject_cast<QComboBox*>(screen->Control(u"cmbNombre"_s));
    ASSERT_EQ(names->count(), 4);
    names->setFocus();
    QTest::keyClicks(names, u"0"_s);
    Pump();
    const QVariant key = screen->Values().KeyOf(u"cmbNombre"_s);
    EXPECT_EQ(key.typeId(), int(QMetaType::QString));
    EXPECT_EQ(key.toString().trimmed(), u"0042"_s);
    EXPECT_EQ(label->text(), u"Nota de 0042:"_s);
    EXPECT_GE(label->minimumWidth(), label->sizeHint().width());
}

// A list the screen reads itself: its entries follow the fixed ones, it may
// depend on another field, it is read again on FillList, and the choice
// reaches the action as a key like any other list's.
TEST_P(FormEngine, AListTheScreenReadsItselfFollowsItsFixedEntriesAndIsReadAgain)
{
    static int reads = 0;
    reads = 0;
    static const FormDecl decl{
        .object = u"WQVFORMC"_s,
        .fields = {{.name = u"chkTodas"_s, .caption = u"Todas"_s, .kind = FormFieldKind::Tick, .initial = true},
                   {.name = u"cmbTipo"_s, .caption = u"Unidad:"_s, .kind = FormFieldKind::List,
                    .entries = {{.key = 0, .caption = u"<Todas>"_s}},
                    .source = {.read = [](const DeclaredForm& f) {
                        ++reads;
                        QList<FormEntry> out{{.key = 5, .caption = u"CINCO"_s}};
                        if (!f.Ticked(u"chkTodas"_s))
                            out << FormEntry{.key = 2, .caption = u"DOS"_s};
                        return out;
                    }}}},
        .acceptExit = true,
        .actions = {u"accept"_s},
    };
    EXPECT_TRUE(CheckDeclaration(decl).isEmpty()) << CheckDeclaration(decl).join(u'\n').toStdString();
    Open(decl);
    auto* list = qobject_cast<QComboBox*>(screen->Control(u"cmbTipo"_s));
    ASSERT_TRUE(list);
    EXPECT_EQ(reads, 1);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), u"<Todas>"_s);
    EXPECT_EQ(list->itemText(1), u"CINCO"_s);

    auto* todas = qobject_cast<QCheckBox*>(screen->Control(u"chkTodas"_s));
    QTest::mouseClick(todas, Qt::LeftButton, {}, QPoint(4, todas->height() / 2));
    Pump();
    screen->Values().FillList(u"cmbTipo"_s);
    EXPECT_EQ(reads, 2);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(2), u"DOS"_s);
    list->setFocus();
    QTest::keyClicks(list, u"D"_s);
    Press(u"Btn_enter1"_s);
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(screen->Values().KeyOf(u"cmbTipo"_s), QVariant(2));
}

// A list whose fixed entry stands until it is read: alone when the form
// opens (nothing is read), chosen as declared; each FillList shows only what
// the statement gives for the values then (nothing when it gives nothing).
TEST_P(FormEngine, AFixedEntryStandsUntilTheListIsReadInItsPlace)
{
    static int binds = 0;
    binds = 0;
    static const FormDecl decl{
        .object = u"WQVFORMC"_s,
        .caption = u"Forma de prueba"_s,
        .fields = {{.name = u"edtDesde"_s, .caption = u"Desde:"_s, .kind = FormFieldKind::Whole, .digits = 2},
                   {.name = u"cmbNombre"_s, .caption = u"Nombre:"_s, .kind = FormFieldKind::List,
                    .entries = {{.key = u"0"_s, .caption = u"Sin Nombres"_s}},
                    .source = {.cursor = u"WQVFF3"_s,
                               .sql = u"SELECT NOMBRE, NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM > ? ORDER BY NOMBRE"_s,
                               .textKeys = true,
                               .bind = [](qv::data::Cursor& c, const DeclaredForm& f) {
                                   ++binds;
                                   c.SetLong(1, f.WholeOf(u"edtDesde"_s));
                               },
                               .fixedUntilFilled = true},
                    .initial = u"0"_s}},
        .acceptExit = true,
        .actions = {u"accept"_s},
    };
    Open(decl);
    auto* names = qobject_cast<QComboBox*>(screen->Control(u"cmbNombre"_s));
    ASSERT_TRUE(names);
    EXPECT_EQ(binds, 0);
    ASSERT_EQ(names->count(), 1);
    EXPECT_EQ(names->currentText(), u"Sin Nombres"_s);
    EXPECT_EQ(screen->Values().KeyOf(u"cmbNombre"_s), QVariant(u"0"_s));

    const struct {
        const char* from;
        QStringList shown;
    } cases[] = {
        {"5", {u"ANTERIOR"_s, u"NOVENO"_s}},
        {"0", {u"ANTERIOR"_s, u"CUARTO"_s, u"NOVENO"_s}},
        {"9", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        Type(u"edtDesde"_s, QString::fromLatin1(c.from));
        screen->Values().FillList(u"cmbNombre"_s);
        QStringList shown;
        for (int i = 0; i < names->count(); ++i)
            shown << names->itemText(i);
        EXPECT_EQ(shown, c.shown);
    }
    EXPECT_EQ(binds, 3);
    // Opened again: the fixed entry alone once more.
    screen->Unload();
    Pump();
    screen->QVObjDsp();
    Pump();
    ASSERT_EQ(names->count(), 1);
    EXPECT_EQ(names->itemText(0), u"Sin Nombres"_s);
    EXPECT_EQ(binds, 3);
}

// Radio buttons whose entries give their own names keep them (the names the
// menus and the user paths know), and still choose their keys.
TEST_P(FormEngine, RadioButtonsNamedByTheirEntriesKeepThoseNames)
{
    static const FormDecl decl = [] {
        FormDecl d{.object = u"WQVFORMC"_s, .caption = u"Forma de prueba"_s, .dateTitle = u"forma"_s,
                   .fields = FixtureFields(), .acceptExit = true, .actions = {u"accept"_s}};
        for (FormFieldDecl& f : d.fields)
            if (f.name == u"radOrden"_s)
                f.entries = {{.key = 1, .caption = u"Por folio"_s, .name = u"radOrden1"_s},
                             {.key = 2, .caption = u"Por fecha"_s, .name = u"radOrden2"_s}};
        return d;
    }();
    EXPECT_TRUE(CheckDeclaration(decl).isEmpty()) << CheckDeclaration(decl).join(u'\n').toStdString();
    Open(decl);
    EXPECT_EQ(screen->Control(u"radOrden_1"_s), nullptr);
    auto* byDate = qobject_cast<QRadioButton*>(screen->Control(u"radOrden2"_s));
    ASSERT_TRUE(byDate);
    EXPECT_EQ(screen->Values().RadioButton(u"radOrden"_s, 2), byDate);
    QTest::mouseClick(byDate, Qt::LeftButton, {}, QPoint(4, byDate->height() / 2));
    Pump();
    Press(u"Btn_enter1"_s);
    ASSERT_EQ(seen.runs, 1);
    EXPECT_EQ(seen.values.last(), u"2"_s);
    screen->Values().SetKey(u"radOrden"_s, 1);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(screen->Control(u"radOrden1"_s))->isChecked());
}

// A text of several lines: Enter starts a line, Tab leaves the box; the
// value is the whole text (within its length), shown again as set, read by
// the action, and empty when the form opens again.
TEST_P(FormEngine, ATextOfSeveralLinesIsTypedLineByLineAndTakenWhole)
{
    static const FormDecl decl{
        .object = u"WQVFORMD"_s,
        .caption = u"Forma de prueba"_s,
        .fields = {{.name = u"edtNotas"_s, .caption = u"Notas:"_s, .length = 12, .lines = 3},
                   {.name = u"edtSerie"_s, .caption = u"Serie:"_s, .length = 4},
                   {.name = u"edtLeida"_s, .caption = u"Leída:"_s, .readOnly = true, .lines = 2}},
        .acceptExit = true,
        .actions = {u"accept"_s},
    };
    EXPECT_TRUE(CheckDeclaration(decl).isEmpty()) << CheckDeclaration(decl).join(u'\n').toStdString();
    Open(decl);
    auto* notes = qobject_cast<QPlainTextEdit*>(screen->Control(u"edtNotas"_s));
    auto* shown = qobject_cast<QPlainTextEdit*>(screen->Control(u"edtLeida"_s));
    ASSERT_TRUE(notes && shown);
    EXPECT_FALSE(shown->focusPolicy() & Qt::TabFocus);
    EXPECT_GT(notes->height(), Edit(u"edtSerie"_s)->height());

    struct Case {
        QStringList lines;   // typed with Enter between them
        QString taken;
    };
    for (const Case& c : {Case{{u"uno"_s, u"dos"_s}, u"uno\ndos"_s},
                          Case{{u"abcdefghijklmnop"_s}, u"abcdefghijkl"_s},   // beyond its length
                          Case{{u"tres"_s, u""_s, u"cuatrocientos"_s}, u"tres\n\ncuatro"_s}}) {
        SCOPED_TRACE(c.lines.join(u'|').toStdString());
        notes->setFocus();
        Pump();
        notes->selectAll();
        for (int i = 0; i < c.lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(notes, Qt::Key_Return);
            QTest::keyClicks(notes, c.lines[i]);
        }
        QTest::keyClick(notes, Qt::Key_Tab);
        Pump();
        EXPECT_EQ(QApplication::focusWidget(), screen->Control(u"edtSerie"_s));
        EXPECT_EQ(screen->Values().TextOf(u"edtNotas"_s), c.taken);
    }

    screen->Values().SetText(u"edtLeida"_s, u"linea a\nlinea b"_s);
    EXPECT_EQ(shown->toPlainText(), u"linea a\nlinea b"_s);
    Press(u"Btn_enter1"_s);
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(screen->Values().TextOf(u"edtLeida"_s), u"linea a\nlinea b"_s);   // read-only: kept as set

    screen->Values().Start();
    EXPECT_TRUE(notes->toPlainText().isEmpty());
    EXPECT_TRUE(screen->Values().TextOf(u"edtNotas"_s).isEmpty());
}

// A screen of its own frame: the declared form above, the declared buttons
// split over two rows (the closing one apart), each action counted.
const FormDecl& Framed()
{
    static const FormDecl decl{
        .object = u"WQVMARCO"_s,
        .caption = u"Marco de prueba"_s,
        .helpTopic = u"HLP_Wqvmarco.htm"_s,
        .dateTitle = u"marco"_s,
        .width = 9000,
        .height = 5000,
        .fields = {{.name = u"edtDel"_s, .caption = u"Periodo del:"_s, .kind = FormFieldKind::Date},
                   {.name = u"edtAl"_s, .caption = u"al"_s, .kind = FormFieldKind::Date}},
        .ranges = {{.from = u"edtDel"_s, .to = u"edtAl"_s, .message = u"La fecha inicial es mayor que la final"_s}},
        .buttons = {{.name = u"Btn_renovar"_s, .text = u"Renovar"_s, .action = u"reload"_s, .checksFirst = false},
                    {.name = u"Btn_enviar"_s, .text = u"Enviar"_s, .action = u"send"_s},
                    {.name = u"Btn_cerrar"_s, .text = u"Cerrar"_s, .closes = true}},
        .actions = {u"reload"_s, u"send"_s},
    };
    return decl;
}

class FramedFixture : public qv::QVScreen {
public:
    explicit FramedFixture(FormActions::Rules rules = {}) : QVScreen(u"WQVMARCO"_s), actions(this, Framed(), rules)
    {
        setEntryKind(EntryKind::NonWaiting);
        auto* outer = new QVBoxLayout(this);
        form = actions.Build(outer);
        auto* row = new QHBoxLayout;
        actions.AddButtons(row, [](const FormButtonDecl& b) { return !b.closes; });
        outer->addLayout(row);
        auto* bottom = new QHBoxLayout;
        actions.AddButtons(bottom, [](const FormButtonDecl& b) { return b.closes; });
        outer->addLayout(bottom);
        for (const QString& a : {u"reload"_s, u"send"_s})
            actions.On(a, [this, a] {
                runs[a] += 1;
                from[a] = form->DateOf(u"edtDel"_s);
                if (const auto extra = during.value(a))
                    extra();
            });
    }
    FormActions actions;
    DeclaredForm* form = nullptr;
    QMap<QString, int> runs;
    QMap<QString, qv::Date> from;
    QMap<QString, std::function<void()>> during;   // what the user does while an action runs

protected:
    void QVStart() override { form->Start(); }
};

class FramedForm : public FormEngine {
protected:
    void TearDown() override
    {
        framed.reset();
        FormEngine::TearDown();
    }
    void OpenFramed(FormActions::Rules rules = {})
    {
        framed = std::make_unique<FramedFixture>(rules);
        framed->QVObjDsp();
        Pump();
        ASSERT_TRUE(framed->isOpen());
    }
    void TypeFramed(const QString& name, const QString& text)
    {
        TypeInto(qobject_cast<QLineEdit*>(framed->form->Widget(name)), name, text);
    }
    void Click(const QString& button)
    {
        QPushButton* b = framed->actions.Button(button);
        ASSERT_TRUE(b) << button.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        Pump();
    }
    std::unique_ptr<FramedFixture> framed;
};

TEST_P(FramedForm, TheScreenIsSetUpFromItsDeclarationWithItsButtonsWhereItPutsThem)
{
    OpenFramed();
    EXPECT_EQ(framed->helpTopic(), u"HLP_Wqvmarco.htm"_s);
    EXPECT_TRUE(framed->windowTitle().contains(u"Marco de prueba"_s)) << framed->windowTitle().toStdString();
    EXPECT_TRUE(framed->actions.MissingActions().isEmpty());
    EXPECT_EQ(framed->findChild<QWidget*>(u"edtDel"_s), framed->form->Widget(u"edtDel"_s));
    QStringList names;
    for (const QString& b : {u"Btn_renovar"_s, u"Btn_enviar"_s, u"Btn_cerrar"_s}) {
        QPushButton* p = framed->findChild<QPushButton*>(b);
        ASSERT_TRUE(p) << b.toStdString();
        EXPECT_EQ(p, framed->actions.Button(b));
        EXPECT_FALSE(p->autoDefault());
    }
    EXPECT_EQ(framed->actions.Button(u"Btn_renovar"_s)->y(), framed->actions.Button(u"Btn_enviar"_s)->y());
    EXPECT_GT(framed->actions.Button(u"Btn_cerrar"_s)->y(), framed->actions.Button(u"Btn_enviar"_s)->y());

    FormActions bare(framed.get(), Framed());
    bare.On(u"send"_s, [] {});
    EXPECT_EQ(bare.MissingActions(), QStringList{u"reload"_s});
}

TEST_P(FramedForm, AButtonRunsItsActionOnceAtATimeAndCloseWaitsForIt)
{
    OpenFramed();
    // Clicked again, the other action and Cerrar while it runs: nothing happens.
    bool openDuring = false;
    framed->during[u"reload"_s] = [&] {
        EXPECT_TRUE(framed->actions.Busy());
        QTest::mouseClick(framed->actions.Button(u"Btn_renovar"_s), Qt::LeftButton);
        QTest::mouseClick(framed->actions.Button(u"Btn_enviar"_s), Qt::LeftButton);
        QTest::mouseClick(framed->actions.Button(u"Btn_cerrar"_s), Qt::LeftButton);
        openDuring = framed->isOpen();
    };
    Click(u"Btn_renovar"_s);
    EXPECT_EQ(framed->runs.value(u"reload"_s), 1);
    EXPECT_EQ(framed->runs.value(u"send"_s), 0);
    EXPECT_TRUE(openDuring);
    EXPECT_TRUE(framed->isOpen());
    EXPECT_FALSE(framed->actions.Busy());

    // A failure raised by an action is trapped and frees the screen again.
    framed->during[u"reload"_s] = [] { throw qv::QvError(5, u"falla de prueba"_s); };
    Click(u"Btn_renovar"_s);
    EXPECT_EQ(framed->runs.value(u"reload"_s), 2);
    EXPECT_FALSE(framed->actions.Busy());
    framed->during.clear();
    Click(u"Btn_renovar"_s);
    EXPECT_EQ(framed->runs.value(u"reload"_s), 3);

    Click(u"Btn_cerrar"_s);
    EXPECT_FALSE(framed->isOpen());
}

TEST_P(FramedForm, TheFieldsAreTakenAndCheckedFirstOnlyWhereDeclared)
{
    struct Case {
        QString button, action;
        int runs, told;
        qv::Date from;   // the "del" the action sees
    };
    const Case cases[] = {
        // Renovar runs with the range as it stands; Enviar checks it first and refuses it.
        {.button = u"Btn_renovar"_s, .action = u"reload"_s, .runs = 1, .told = 0, .from = qv::Date::fromYmd(2025, 2, 20)},
        {.button = u"Btn_enviar"_s, .action = u"send"_s, .runs = 0, .told = 1, .from = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button.toStdString());
        messages.clear();
        OpenFramed();
        TypeFramed(u"edtDel"_s, u"20/02/2025"_s);
        TypeFramed(u"edtAl"_s, u"10/01/2025"_s);
        Click(c.button);
        EXPECT_EQ(framed->runs.value(c.action), c.runs);
        EXPECT_EQ(Shown(u"La fecha inicial es mayor que la final"_s), c.told);
        if (c.runs)
            EXPECT_EQ(framed->from.value(c.action), c.from);
        framed->Unload();
        Pump();
    }
    // Run, as the menu's commands use it, does what the button does: with
    // the "del" retyped and not left, Enviar takes it first and refuses the
    // range; Renovar works with the "del" last taken.
    messages.clear();
    OpenFramed();
    TypeFramed(u"edtDel"_s, u"05/01/2025"_s);
    TypeFramed(u"edtAl"_s, u"10/01/2025"_s);
    auto* del = qobject_cast<QLineEdit*>(framed->form->Widget(u"edtDel"_s));
    del->setFocus();
    Pump();
    del->selectAll();
    QTest::keyClicks(del, u"20/02/2025"_s);
    framed->actions.Run(u"reload"_s);
    EXPECT_EQ(framed->runs.value(u"reload"_s), 1);
    EXPECT_EQ(framed->from.value(u"reload"_s), qv::Date::fromYmd(2025, 1, 5));
    framed->actions.Run(u"send"_s);
    Pump();
    EXPECT_EQ(framed->runs.value(u"send"_s), 0);
    EXPECT_EQ(Shown(u"La fecha inicial es mayor que la final"_s), 1);
}

TEST_P(FramedForm, WhileAnActionRunsAFieldLeftIsTakenOnlyWhereTheScreenSaysSo)
{
    struct Case {
        bool holdsFields;
        qv::Date to;   // the "al" once the action is done
    };
    const Case cases[] = {{.holdsFields = true, .to = qv::Date::fromYmd(2025, 1, 10)},
                          {.holdsFields = false, .to = qv::Date::fromYmd(2025, 3, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holdsFields);
        OpenFramed({.holdsFields = c.holdsFields});
        TypeFramed(u"edtAl"_s, u"10/01/2025"_s);
        framed->during[u"reload"_s] = [&] { TypeFramed(u"edtAl"_s, u"01/03/2025"_s); };
        Click(u"Btn_renovar"_s);
        EXPECT_EQ(framed->runs.value(u"reload"_s), 1);
        EXPECT_EQ(framed->form->DateOf(u"edtAl"_s), c.to);
        framed->Unload();
        Pump();
    }
}

// A screen that traps its own failures: one that escapes its step anyway goes
// on to the caller, and the panel is free again, its fields taken as before.
TEST_P(FramedForm, AFailureLeftUntrappedFreesThePanelAgain)
{
    OpenFramed({.holdsFields = true, .traps = false});
    framed->during[u"reload"_s] = [] { throw qv::QvError(5, u"falla de prueba"_s); };
    EXPECT_THROW(framed->actions.Run(u"reload"_s), qv::QvError);
    EXPECT_EQ(framed->runs.value(u"reload"_s), 1);
    EXPECT_FALSE(framed->actions.Busy());
    framed->during.clear();
    TypeFramed(u"edtDel"_s, u"05/01/2025"_s);
    Click(u"Btn_renovar"_s);
    EXPECT_EQ(framed->runs.value(u"reload"_s), 2);
    EXPECT_EQ(framed->from.value(u"reload"_s), qv::Date::fromYmd(2025, 1, 5));
    Click(u"Btn_cerrar"_s);
    EXPECT_FALSE(framed->isOpen());
}

// A value typed and left and one the right button picked are told apart:
// the picked one is told only to `picked`, never to `changed` or `left`.
// Buttons with pictures of the program's picture folder: a picture found
// (its name in another case too) stands for the caption, which becomes the
// tool tip; a missing file or one that holds no picture leaves the caption.
class PicturedFixture : public qv::QVScreen {
public:
    static const FormDecl& Declaration()
    {
        static const FormDecl decl{
            .object = u"WQVFOTOS"_s,
            .caption = u"Botones con imagen"_s,
            .buttons = {{.name = u"Btn_renovar"_s, .text = u"Renovar"_s, .action = u"reload"_s,
                         .picture = u"Qv_renovar.bmp"_s},
                        {.name = u"Btn_enviar"_s, .text = u"Enviar"_s, .action = u"send"_s,
                         .picture = u"QV_ENVIAR.BMP"_s},
                        {.name = u"Btn_roto"_s, .text = u"Roto"_s, .action = u"send"_s, .picture = u"roto.bmp"_s},
                        {.name = u"Btn_solo"_s, .text = u"Solo texto"_s, .action = u"send"_s},
                        {.name = u"Btn_cerrar"_s, .text = u"Cerrar"_s, .closes = true, .picture = u"falta.bmp"_s}},
            .actions = {u"reload"_s, u"send"_s},
        };
        return decl;
    }
    PicturedFixture() : QVScreen(u"WQVFOTOS"_s), actions(this, Declaration())
    {
        setEntryKind(EntryKind::NonWaiting);
        auto* outer = new QVBoxLayout(this);
        actions.Build(outer);
        auto* row = new QHBoxLayout;
        actions.AddButtons(row);
        outer->addLayout(row);
        actions.On(u"reload"_s, [this] { ++reloads; });
        actions.On(u"send"_s, [] {});
    }
    FormActions actions;
    int reloads = 0;
};

TEST_P(FormEngine, APictureFoundStandsForTheCaptionAndAnyOtherButtonKeepsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(dir.filePath(u"Qv_renovar.bmp"_s), "BMP"));
    ASSERT_TRUE(image.save(dir.filePath(u"qv_enviar.bmp"_s), "BMP"));
    QFile broken(dir.filePath(u"roto.bmp"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no es una imagen");
    broken.close();
    const QString graphics = QV_DISP_MOD::GraphPath;
    QV_DISP_MOD::GraphPath = dir.path() + u"/"_s;

    PicturedFixture screen;
    struct Case {
        const char* button;
        const char* caption;   // what the button shows ("" a picture)
        const char* tip;
    };
    for (const Case& c : {Case{"Btn_renovar", "", "Renovar"}, Case{"Btn_enviar", "", "Enviar"},
                          Case{"Btn_roto", "Roto", ""}, Case{"Btn_solo", "Solo texto", ""},
                          Case{"Btn_cerrar", "Cerrar", ""}}) {
        SCOPED_TRACE(c.button);
        QPushButton* b = screen.actions.Button(QString::fromLatin1(c.button));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.tip));
        EXPECT_EQ(b->icon().isNull(), *c.caption != 0);
    }
    EXPECT_EQ(screen.actions.Button(u"Btn_renovar"_s)->iconSize(), QSize(16, 12));

    // Without a picture folder every button shows its caption.
    QV_DISP_MOD::GraphPath.clear();
    PicturedFixture plain;
    EXPECT_EQ(plain.actions.Button(u"Btn_renovar"_s)->text(), u"Renovar"_s);
    QV_DISP_MOD::GraphPath = graphics;

    // The picture is only what the button shows: a click runs its action.
    screen.QVObjDsp();
    Pump();
    QTest::mouseClick(screen.actions.Button(u"Btn_renovar"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(screen.reloads, 1);
    screen.Unload();
    Pump();
}

TEST_P(FormEngine, AValuePickedWithTheRightButtonIsToldApartFromOneTyped)
{
    Open(Checked());
    QStringList told;
    DeclaredForm& form = screen->Values();
    form.changed = [&](const QString& f) { told << u"changed "_s + f; };
    form.left = [&](const QString& f) { told << u"left "_s + f; };
    form.picked = [&](const QString& f) { told << u"picked "_s + f; };
    // Each box focused first, so that only its own hooks are told.
    const auto focus = [&](const QString& name) {
        Edit(name)->setFocus();
        Pump();
        told.clear();
    };
    focus(u"edtFolio"_s);
    Type(u"edtFolio"_s, u"12"_s);
    EXPECT_EQ(told.join(u", "_s), u"changed edtFolio, left edtFolio"_s);

    focus(u"edtDel"_s);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QCalendarWidget* cal = zeptest::ShownCalendar();
        if (!cal)
            return;
        poll.stop();
        zeptest::ChooseDay(cal, QDate(2025, 3, 14));
    });
    poll.start(10);
    QTest::mouseClick(Edit(u"edtDel"_s), Qt::RightButton);
    poll.stop();
    Pump();
    EXPECT_EQ(form.DateOf(u"edtDel"_s), qv::Date::fromYmd(2025, 3, 14));
    EXPECT_EQ(told.join(u", "_s), u"picked edtDel"_s);
    // The list goes with this test; the form is closed later.
    form.changed = form.left = form.picked = nullptr;
}

// Boxes declared as typed tell every value as the user types it and keep the
// text typed while the screen shows that value again (a value the screen sets
// otherwise is shown); a plain box tells its value once it is left.
class TypedFixture : public qv::QVScreen {
public:
    static const FormDecl& Declaration()
    {
        static const FormDecl decl{
            .object = u"WQVTECLEO"_s,
            .caption = u"Tecleo de prueba"_s,
            .fields = {{.name = u"edtAnio"_s, .caption = u"Año:"_s, .kind = FormFieldKind::Whole,
                        .picture = u"####;-###"_s, .asTyped = true},
                       {.name = u"edtSerie"_s, .caption = u"Serie:"_s, .length = 4, .asTyped = true},
                       {.name = u"edtNota"_s, .caption = u"Nota:"_s, .length = 10}},
        };
        return decl;
    }
    TypedFixture() : QVScreen(u"WQVTECLEO"_s)
    {
        setEntryKind(EntryKind::NonWaiting);
        auto* outer = new QVBoxLayout(this);
        form = BuildDeclaredForm(this, Declaration(), outer);
        form->changed = [this](const QString& f) {
            const int year = form->WholeOf(u"edtAnio"_s);
            told << (f == u"edtAnio"_s ? QString::number(year) : form->TextOf(f));
            if (year > 9000)
                form->SetWhole(u"edtAnio"_s, 9000);
            // The screen shows its values again, as a panel does after reading its list.
            form->ShowAll();
        };
    }
    DeclaredForm* form = nullptr;
    QStringList told;

protected:
    void QVStart() override { form->Start(); }
};

TEST_P(FormEngine, ABoxDeclaredAsTypedTellsEveryValueAndKeepsItsText)
{
    struct Case {
        QString field, typed;
        QStringList told;   // before the box is left
        QString shown;      // while it has the focus
        QStringList toldLeft;   // once left
    };
    const Case cases[] = {
        {.field = u"edtAnio"_s, .typed = u"0207"_s, .told = {u"2"_s, u"20"_s, u"207"_s}, .shown = u"0207"_s,
         .toldLeft = {u"2"_s, u"20"_s, u"207"_s}},
        {.field = u"edtAnio"_s, .typed = u"9999"_s, .told = {u"9"_s, u"99"_s, u"999"_s, u"9999"_s},
         .shown = u"9000"_s, .toldLeft = {u"9"_s, u"99"_s, u"999"_s, u"9999"_s}},
        {.field = u"edtSerie"_s, .typed = u"ab"_s, .told = {u"a"_s, u"ab"_s}, .shown = u"ab"_s,
         .toldLeft = {u"a"_s, u"ab"_s}},
        {.field = u"edtNota"_s, .typed = u"hola"_s, .told = {}, .shown = u"hola"_s, .toldLeft = {u"hola"_s}},
        // Emptied with the backspace, the box stays empty while it is typed in.
        {.field = u"edtAnio"_s, .typed = u"77\b\b"_s, .told = {u"7"_s, u"77"_s, u"7"_s, u"0"_s}, .shown = u""_s,
         .toldLeft = {u"7"_s, u"77"_s, u"7"_s, u"0"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TypedFixture typed;
        typed.QVObjDsp();
        Pump();
        ASSERT_TRUE(typed.isOpen());
        auto* box = qobject_cast<QLineEdit*>(typed.form->Widget(c.field));
        ASSERT_TRUE(box);
        box->setFocus();
        Pump();
        for (const QChar k : c.typed) {   // '\b' a backspace
            if (k == u'\b')
                QTest::keyClick(box, Qt::Key_Backspace);
            else
                QTest::keyClicks(box, QString(k));
        }
        EXPECT_EQ(typed.told, c.told);
        EXPECT_EQ(box->text(), c.shown);
        QTest::keyClick(box, Qt::Key_Tab);
        Pump();
        EXPECT_EQ(typed.told, c.toldLeft);
        typed.Unload();
        Pump();
    }
}

TEST(FormDeclarations, TheChecksFindWhatIsWrong)
{
    const FormDecl bad{
        .object = u"WQVMAL"_s,
        .fields = {{.name = u"a"_s, .kind = FormFieldKind::List},
                   {.name = u"b"_s, .kind = FormFieldKind::Date},
                   {.name = u"c"_s, .kind = FormFieldKind::Whole},
                   {.name = u"b"_s, .kind = FormFieldKind::Text, .calendar = true}},
        .ranges = {{.from = u"b"_s, .to = u"c"_s}, {.from = u"x"_s, .to = u"b"_s}},
        .acceptExit = true,
        .buttons = {{.name = u"Btn_x"_s, .action = u"nada"_s}},
        .tabOrder = {u"a"_s, u"b"_s, u"x"_s, u"a"_s},
    };
    const QStringList problems = CheckDeclaration(bad);
    for (const char* expected : {"a: a list without entries", "b: declared twice", "calendar on a field",
                                 "fields of different kinds", "names an undeclared field", "undeclared action nada",
                                 "without the action \"accept\"", "tab order names x, which is no field",
                                 "tab order names a twice", "tab order leaves out c"})
        EXPECT_TRUE(problems.join(u'\n').contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(CheckDeclaration(Checked()).isEmpty()) << CheckDeclaration(Checked()).join(u'\n').toStdString();
}

// A row of a caption, an "all" tick and its field: the caption is the
// field's, shown before the tick; ticking empties the field and disables it,
// clearing the tick enables it again with nothing chosen.
TEST_P(FormEngine, AnAllTickEmptiesAndDisablesItsFieldAndClearingItGivesItBack)
{
    static const FormDecl decl{
        .object = u"WQVFORMD"_s,
        .fields = {{.name = u"chkAllTipo"_s, .caption = u"Todos"_s, .kind = FormFieldKind::Tick,
                    .allOf = u"cmbTipo"_s},
                   {.name = u"cmbTipo"_s, .caption = u"Sistema:"_s, .kind = FormFieldKind::List,
                    .entries = {{.key = 2, .caption = u"ZEP"_s}, {.key = 1, .caption = u"KELD"_s}}},
                   {.name = u"chkAllSerie"_s, .caption = u"Todas"_s, .kind = FormFieldKind::Tick, .newRow = false,
                    .allOf = u"edtSerie"_s},
                   {.name = u"edtSerie"_s, .caption = u"Serie:"_s, .length = 4}},
        .acceptExit = true,
        .actions = {u"accept"_s},
    };
    EXPECT_TRUE(CheckDeclaration(decl).isEmpty()) << CheckDeclaration(decl).join(u'\n').toStdString();
    Open(decl);
    DeclaredForm& v = screen->Values();
    QStringList changes;
    v.changed = [&](const QString& f) { changes << f; };
    auto* list = qobject_cast<QComboBox*>(v.Widget(u"cmbTipo"_s));
    auto* serie = Edit(u"edtSerie"_s);
    ASSERT_TRUE(list && serie);
    // One row: "Sistema:", the tick, the list, then "Serie:", its tick and box.
    ASSERT_TRUE(v.Label(u"chkAllTipo"_s));
    EXPECT_EQ(v.Label(u"chkAllTipo"_s)->text(), u"Sistema:"_s);
    EXPECT_EQ(v.Label(u"chkAllSerie"_s)->text(), u"Serie:"_s);
    EXPECT_EQ(v.Label(u"cmbTipo"_s), nullptr);
    EXPECT_EQ(v.Label(u"edtSerie"_s), nullptr);
    QWidget* order[] = {v.Label(u"chkAllTipo"_s), v.Widget(u"chkAllTipo"_s), list, v.Label(u"chkAllSerie"_s),
                        v.Widget(u"chkAllSerie"_s), serie};
    for (int i = 1; i < 6; ++i) {
        EXPECT_GT(order[i]->x(), order[i - 1]->x()) << i;
        EXPECT_LE(std::abs(order[i]->geometry().center().y() - order[0]->geometry().center().y()), 6) << i;
    }

    list->setFocus();
    QTest::keyClicks(list, u"K"_s);
    Type(u"edtSerie"_s, u"AB"_s);
    ASSERT_EQ(v.KeyOf(u"cmbTipo"_s), QVariant(1));
    ASSERT_EQ(v.TextOf(u"edtSerie"_s), u"AB"_s);
    struct Step {
        QString tick;
        bool listEnabled, serieEnabled;
        QVariant key;
        QString serie;
    };
    const Step steps[] = {
        {u"chkAllTipo"_s, false, true, QVariant(), u"AB"_s},
        {u"chkAllSerie"_s, false, false, QVariant(), QString()},
        {u"chkAllTipo"_s, true, false, QVariant(), QString()},   // given back with nothing chosen
        {u"chkAllSerie"_s, true, true, QVariant(), QString()},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tick.toStdString());
        changes.clear();
        auto* tick = qobject_cast<QCheckBox*>(v.Widget(s.tick));
        QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(4, tick->height() / 2));
        Pump();
        EXPECT_EQ(changes, QStringList{s.tick});
        EXPECT_EQ(list->isEnabled(), s.listEnabled);
        EXPECT_EQ(serie->isEnabled(), s.serieEnabled);
        EXPECT_EQ(v.KeyOf(u"cmbTipo"_s), s.key);
        EXPECT_EQ(list->currentIndex() < 0, !s.key.isValid());
        EXPECT_EQ(v.TextOf(u"edtSerie"_s), s.serie);
        EXPECT_EQ(serie->text(), s.serie);
    }
}

// Fixed entries that give way: the form opens with them alone and reads
// nothing; the first FillList puts the rows read in their place, none read
// leaves the list empty; opened again, the fixed entries are back.
TEST_P(FormEngine, FixedEntriesStandUntilTheListIsReadAndThenGiveWay)
{
    static int reads = 0;
    static QList<FormEntry> rows;
    reads = 0;
    rows = {{.key = 5, .caption = u"CINCO"_s}, {.key = 2, .caption = u"DOS"_s}};
    static const FormDecl decl{
        .object = u"WQVFORME"_s,
        .fields = {{.name = u"cmbTipo"_s, .caption = u"Unidad:"_s, .kind = FormFieldKind::List,
                    .entries = {{.key = -1, .caption = u"<Seleccione>"_s}},
                    .source = {.read = [](const DeclaredForm&) {
                                   ++reads;
                                   return rows;
                               },
                               .fixedUntilFilled = true}}},
        .acceptExit = true,
        .actions = {u"accept"_s},
    };
    const auto items = [this] {
        QStringList out;
        auto* list = qobject_cast<QComboBox*>(screen->Control(u"cmbTipo"_s));
        for (int i = 0; list && i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    };
    Open(decl);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(items(), QStringList{u"<Seleccione>"_s});
    screen->Values().FillList(u"cmbTipo"_s);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(items(), (QStringList{u"CINCO"_s, u"DOS"_s}));
    rows.clear();
    screen->Values().FillList(u"cmbTipo"_s);
    EXPECT_EQ(items(), QStringList());
    screen->Unload();
    Pump();
    Open(decl);
    EXPECT_EQ(items(), QStringList{u"<Seleccione>"_s});
    EXPECT_EQ(reads, 2);
}

// A date from the calendar or a number from the calculator: with `picked`
// given, the value is held and told to it, and is no change of the user's;
// without it, it is a change as a typed one.
TEST_P(FormEngine, ADateOrNumberPickedIsToldApartFromATypedChangeWhereTheScreenAsks)
{
    static const FormDecl decl{
        .object = u"WQVFORMF"_s,
        .fields = {{.name = u"edtDel"_s, .caption = u"Periodo del:"_s, .kind = FormFieldKind::Date, .calendar = true},
                   {.name = u"edtFolio"_s, .caption = u"Folio:"_s, .kind = FormFieldKind::Whole, .digits = 8,
                    .calculator = true}},
        .acceptExit = true,
        .actions = {u"accept"_s},
    };
    for (const bool apart : {true, false}) {
        SCOPED_TRACE(apart);
        Open(decl);
        DeclaredForm& v = screen->Values();
        QStringList changes, picks;
        v.changed = [&](const QString& f) { changes << f; };
        if (apart)
            v.picked = [&](const QString& f) { picks << f; };
        // The calendar on the date in the box, a week later; then the calculator's 70011.
        Edit(u"edtDel"_s)->selectAll();
        QTest::keyClicks(Edit(u"edtDel"_s), u"01/01/2026"_s);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* pop = QApplication::activePopupWidget(); pop && pop->objectName() == u"FQVCalendar"_s) {
                poll.stop();
                auto* cal = pop->findChild<QCalendarWidget*>();
                QWidget* view = cal->focusProxy() ? cal->focusProxy() : cal;
                QTest::keyClick(view, Qt::Key_Down);
                QTest::keyClick(view, Qt::Key_Return);
            } else if (auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget())) {
                poll.stop();
                QTest::keyClicks(calc, u"70011"_s);
                QTest::mouseClick(calc->findChild<QPushButton*>(u"Select"_s), Qt::LeftButton);
            }
        });
        for (const QString& f : {u"edtDel"_s, u"edtFolio"_s}) {
            poll.start(10);
            QTest::mouseClick(Edit(f), Qt::RightButton);
            poll.stop();
            Pump();
        }
        EXPECT_EQ(v.DateOf(u"edtDel"_s), qv::Date::fromYmd(2026, 1, 8));
        EXPECT_EQ(Edit(u"edtDel"_s)->text(), u"08/01/2026"_s);
        EXPECT_EQ(v.WholeOf(u"edtFolio"_s), 70011);
        const QStringList both{u"edtDel"_s, u"edtFolio"_s};
        EXPECT_EQ(picks, apart ? both : QStringList());
        EXPECT_EQ(changes, apart ? QStringList() : both);
        // Leaving the box after a pick is no change either.
        changes.clear();
        QTest::keyClick(Edit(u"edtFolio"_s), Qt::Key_Tab);
        Pump();
        EXPECT_EQ(changes, QStringList());
        screen->Unload();
        Pump();
    }
}

} // namespace

// A screen designed wider than the work area, its fields wider still: it
// opens inside the work area at the sizes a clerk's screen has, its fields
// scroll sideways inside it, the grid takes what is left and every button is
// on the screen. A screen that fits opens as designed, nothing scrolling.
const FormDecl& Wide()
{
    static const FormDecl decl = [] {
        FormDecl d{.object = u"WQVANCHO"_s, .caption = u"Pantalla ancha"_s, .left = 45, .top = 375, .width = 27000,
                   .height = 9000};
        for (int i = 0; i < 8; ++i)
            d.fields.append({.name = u"edtCampo%1"_s.arg(i), .caption = u"Campo número %1:"_s.arg(i),
                             .kind = FormFieldKind::Display, .chars = 30, .length = 60, .newRow = i == 0});
        for (const char* b : {"Salir", "Renovar", "Confirmar", "Suma Importes"})
            d.buttons.append({.name = u"Btn_%1"_s.arg(QString::fromLatin1(b).left(4)), .text = QString::fromUtf8(b),
                              .closes = true});
        return d;
    }();
    return decl;
}

class WideFixture : public qv::QVScreen {
public:
    explicit WideFixture(const FormDecl& decl) : QVScreen(decl.object), actions(this, decl)
    {
        setEntryKind(EntryKind::NonWaiting);
        auto* outer = new QVBoxLayout(this);
        form = actions.Build(outer);
        auto* body = new QHBoxLayout;
        grid = new QTableView(this);
        body->addWidget(grid, 1);
        auto* side = new QVBoxLayout;
        actions.AddButtons(side, [](const FormButtonDecl&) { return true; });
        side->addStretch(1);
        body->addLayout(side);
        outer->addLayout(body, 1);
    }
    FormActions actions;
    DeclaredForm* form = nullptr;
    QTableView* grid = nullptr;

protected:
    void QVStart() override { form->Start(); }
};

TEST_P(FormEngine, AScreenOpensInsideTheWorkAreaWithItsButtonsOnTheScreen)
{
    const struct {
        QSize frameSize;
        const FormDecl* decl;
        bool scrolls;
    } cases[] = {{{1440, 900}, &Wide(), true}, {{1280, 800}, &Wide(), true}, {{1280, 800}, &Framed(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameSize.width());
        frame->resize(c.frameSize);
        Pump();
        WideFixture wide(*c.decl);
        wide.QVObjDsp();
        Pump();
        ASSERT_TRUE(wide.isOpen());
        const QWidget* viewport = frame->mdiArea()->viewport();
        const QRect area = viewport->rect();
        const QRect sub = wide.subWindow()->geometry();
        EXPECT_TRUE(area.contains(sub)) << sub.x() << "," << sub.y() << " " << sub.width() << "x" << sub.height()
                                        << " in " << area.width() << "x" << area.height();
        for (auto* b : wide.findChildren<QPushButton*>()) {
            const QRect shown(b->mapTo(viewport, QPoint(0, 0)), b->size());
            EXPECT_TRUE(b->isVisible() && area.contains(shown)) << b->text().toStdString();
        }
        auto* scroller = wide.findChild<QScrollArea*>();
        ASSERT_TRUE(scroller);
        EXPECT_EQ(scroller->horizontalScrollBar()->isVisible(), c.scrolls);
        if (c.scrolls) {
            // the last field is there to scroll to, and the grid is left room
            EXPECT_GT(scroller->horizontalScrollBar()->maximum(), 0);
            EXPECT_GT(wide.grid->width(), 100);
        } else {
            const double tpp = QV_AXFUN::TwipsPerPixel();
            EXPECT_EQ(wide.width(), std::max(int(c.decl->width / tpp + 0.5), wide.minimumSizeHint().width()));
        }
        wide.Unload();
        Pump();
    }
}

// Rows that differ: a short key beside a long name above an amount beside a
// row of ticks, and notes of several lines. In shared columns the ticks sit
// under the name and the unit and widen those columns; with the rows apart the
// form is as wide as its widest row, the first caption and box of every row
// still aligned and each row's fields on its line in their order.
const FormDecl& Rows(bool apart)
{
    const auto make = [](bool rowsApart) {
        return FormDecl{
            .object = rowsApart ? u"WQVFILAS"_s : u"WQVCOLUMNAS"_s,
            .caption = u"Filas"_s,
            .fields = {{.name = u"edtClave"_s, .caption = u"Clave:"_s, .kind = FormFieldKind::Whole, .digits = 4},
                       {.name = u"edtNombre"_s, .kind = FormFieldKind::Display, .chars = 40, .newRow = false},
                       {.name = u"edtUnidad"_s, .caption = u"Unidad:"_s, .kind = FormFieldKind::Whole, .digits = 2,
                        .newRow = false},
                       {.name = u"edtImporte"_s, .caption = u"Importe:"_s, .kind = FormFieldKind::Amount},
                       {.name = u"chkFletes"_s, .caption = u"Factura para Fletes"_s, .kind = FormFieldKind::Tick,
                        .newRow = false},
                       {.name = u"chkFierro"_s, .caption = u"Retension por Venta de Fierro"_s,
                        .kind = FormFieldKind::Tick, .newRow = false},
                       {.name = u"chkGlobal"_s, .caption = u"GLOBAL"_s, .kind = FormFieldKind::Tick, .newRow = false},
                       {.name = u"edtNotas"_s, .caption = u"Notas"_s, .chars = 20, .lines = 2}},
            .acceptExit = true,
            .actions = {u"accept"_s},
            .rowsApart = rowsApart,
        };
    };
    static const FormDecl shared = make(false), separate = make(true);
    return apart ? separate : shared;
}

TEST_P(FormEngine, RowsLaidOutApartMakeTheFormAsWideAsItsWidestRow)
{
    frame->resize(1440, 900);
    int sharedWidth = 0;
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart);
        Open(Rows(apart));
        QWidget* panel = screen->Control(u"edtClave"_s)->parentWidget();
        const int width = panel->minimumSizeHint().width();
        const auto right = [&](const QString& name) {
            QWidget* w = screen->Control(name);
            return w->mapTo(panel, QPoint(w->width(), 0)).x();
        };
        const auto left = [&](const QString& name) { return screen->Control(name)->mapTo(panel, QPoint()).x(); };
        const auto middle = [&](const QString& name) {
            QWidget* w = screen->Control(name);
            return w->mapTo(panel, QPoint(0, w->height() / 2)).y();
        };
        if (!apart) {
            sharedWidth = width;
            screen->Unload();
            Pump();
            continue;
        }
        // Narrower than the shared columns by at least the unit the ticks pushed aside.
        EXPECT_LT(width, sharedWidth - screen->Control(u"edtUnidad"_s)->minimumSizeHint().width());
        panel->resize(width, panel->height());
        Pump();
        // The widest row fills the form; nothing lies beyond it.
        const int widest = std::max(right(u"edtUnidad"_s), right(u"chkGlobal"_s));
        EXPECT_LE(widest, width);
        EXPECT_GE(widest, width - 12);
        for (const QString& name : {u"chkFletes"_s, u"chkFierro"_s, u"chkGlobal"_s}) {
            QWidget* tick = screen->Control(name);
            EXPECT_GE(tick->width(), tick->sizeHint().width()) << name.toStdString();
        }
        // The first boxes aligned; each row's fields in their order on its line.
        EXPECT_EQ(left(u"edtImporte"_s), left(u"edtClave"_s));
        EXPECT_EQ(left(u"edtNotas"_s), left(u"edtClave"_s));
        const QStringList rows[] = {{u"edtClave"_s, u"edtNombre"_s, u"edtUnidad"_s},
                                    {u"edtImporte"_s, u"chkFletes"_s, u"chkFierro"_s, u"chkGlobal"_s}};
        for (const QStringList& row : rows)
            for (int i = 1; i < row.size(); ++i) {
                EXPECT_GT(left(row[i]), right(row[i - 1])) << row[i].toStdString();
                EXPECT_LE(std::abs(middle(row[i]) - middle(row[0])), 4) << row[i].toStdString();
            }
        // The notes take the rest of their row.
        EXPECT_GE(right(u"edtNotas"_s), width - 12);
        screen->Unload();
        Pump();
    }
}

// A long concept on a row of its own between a short key beside a name and a
// date, the rows apart. Sitting in the first boxes' column the concept widens
// that column and pushes the name beyond its own width; taking the rest of its
// row it keeps its width and the name sits right after the key's column.
const FormDecl& LongConcept(bool restOfRow)
{
    const auto make = [](bool rest) {
        return FormDecl{
            .object = rest ? u"WQVCONCEPTORESTO"_s : u"WQVCONCEPTOCOLUMNA"_s,
            .caption = u"Concepto"_s,
            .fields = {{.name = u"edtClave"_s, .caption = u"Clave:"_s, .kind = FormFieldKind::Whole, .digits = 4},
                       {.name = u"edtNombre"_s, .kind = FormFieldKind::Display, .chars = 30, .newRow = false},
                       {.name = u"edtConcepto"_s, .caption = u"Concepto:"_s, .chars = 90, .length = 300,
                        .restOfRow = rest},
                       {.name = u"edtFecha"_s, .caption = u"Fecha:"_s, .kind = FormFieldKind::Date}},
            .acceptExit = true,
            .actions = {u"accept"_s},
            .rowsApart = true,
        };
    };
    static const FormDecl column = make(false), rest = make(true);
    return restOfRow ? rest : column;
}

TEST_P(FormEngine, ALongBoxTakingTheRestOfItsRowWidensNoSharedColumn)
{
    frame->resize(1440, 900);
    int columnWidth = 0;
    for (const bool rest : {false, true}) {
        SCOPED_TRACE(rest);
        Open(LongConcept(rest));
        QWidget* panel = screen->Control(u"edtClave"_s)->parentWidget();
        const int width = panel->minimumSizeHint().width();
        panel->resize(width, panel->height());
        Pump();
        const auto left = [&](const QString& name) { return screen->Control(name)->mapTo(panel, QPoint()).x(); };
        const auto right = [&](const QString& name) {
            QWidget* w = screen->Control(name);
            return w->mapTo(panel, QPoint(w->width(), 0)).x();
        };
        auto* box = qobject_cast<QLineEdit*>(screen->Control(u"edtConcepto"_s));
        ASSERT_TRUE(box);
        // Shown as wide as declared, all it takes typed in.
        EXPECT_GE(box->width(), box->minimumWidth());
        EXPECT_EQ(box->maxLength(), 300);
        EXPECT_EQ(left(u"edtConcepto"_s), left(u"edtClave"_s));
        EXPECT_EQ(left(u"edtFecha"_s), left(u"edtClave"_s));
        if (!rest) {
            // The key's column as wide as the box, the name beyond it.
            EXPECT_GE(left(u"edtNombre"_s), right(u"edtConcepto"_s));
            columnWidth = width;
        } else {
            // The name near the key, long before the box ends; the box to
            // the end of the widest row.
            EXPECT_LT(left(u"edtNombre"_s), left(u"edtClave"_s) + box->minimumWidth() / 3);
            EXPECT_GE(right(u"edtConcepto"_s), std::max(right(u"edtNombre"_s), width - 12));
            EXPECT_LT(width, columnWidth - screen->Control(u"edtNombre"_s)->width() / 2);
        }
        screen->Unload();
        Pump();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FormEngine, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, FramedForm, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
