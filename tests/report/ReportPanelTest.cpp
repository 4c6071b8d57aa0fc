// The parameter-panel frame, on a small panel of a list, two dates, a number
// and the output list, driven through its real fields and buttons.
#include "runtime/report/ReportPanel.h"
#include "runtime/core/DateText.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/QV_AXFUN.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QRect>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace qv::report;

namespace {

// Opens small ReportPanel declarations, works them by key and mouse, and checks what reaches the
// report callback. The fixture's open() builds a panel whose callback counts in runs and copies
// the field values into last; a test then types, leaves fields and confirms, and compares runs,
// last and the messages gathered by the base fixture. Since runs and messages add up within a
// test, a check on one action needs messages cleared before it. OptionsPanel keeps the same
// helpers and counters but opens a declaration with an option group. Both suites run once per
// engine.
const QList<QPair<int, QString>> kTypes{{1, QStringLiteral("Facturas")},
                                        {2, QStringLiteral("Recibos")},
                                        {3, QStringLiteral("Notas de Crédito")},
                                        {4, QStringLiteral("Notas de Cargo")}};
// The keys start at 1, which leaves 0 to stand for a list with nothing picked; the fixture's
// callback relies on that to turn a run down.
const QList<QPair<int, QString>> kOutputs{{1, QStringLiteral("Pantalla")}, {2, QStringLiteral("Excel")}};

// The order of the fields is the order the focus moves in, and the tests count on it: Tab from the
// start date lands on the end date, Down from the type list on the start date. The two entries
// without a kind are read as dates. With waiting off, QVObjDsp comes back while the panel is still
// open, so a test can go on to type into it.
const ReportPanelDecl kDecl{
    .object = QStringLiteral("WPRUEBAREP"),
    .caption = QStringLiteral("Documentos Emitidos"),
    .dateTitle = QStringLiteral("prueba"),
    .helpTopic = QStringLiteral("HLP_Wpruebarep.htm"),
    .fields = {{.widget = QStringLiteral("cmbQVVTipodoc"), .label = QStringLiteral("Tipo de Documento:"),
                .kind = PanelFieldKind::List, .entries = kTypes},
               {.widget = QStringLiteral("edtQVVFecini"), .label = QStringLiteral("Fecha Inicial:")},
               {.widget = QStringLiteral("edtQVVFecfin"), .label = QStringLiteral("Fecha Final:")},
               {.widget = QStringLiteral("edtQVVCliente"), .label = QStringLiteral("Cliente :"),
                .kind = PanelFieldKind::Number, .digits = 4, .picture = QStringLiteral("###0;-##0")},
               {.widget = QStringLiteral("cmbQVVSalida"), .label = QStringLiteral("Salida:"),
                .kind = PanelFieldKind::List, .entries = kOutputs}},
    .waiting = false,
};

// The numbers start at -1, a value the callback does not store for an empty field (that gives 0),
// so a report that never ran can be told from one that ran with nothing chosen.
struct Answered {
    int type = -1, output = -1, client = -1;
    QString start, end;
};

class Panel : public zeptest::ScreenTest {
protected:
    Panel() : ScreenTest({}) {}
    // The panel goes before the base fixture tears down its own part, so no widget of it is left
    // by then.
    void TearDown() override
    {
        panel.reset();
        ScreenTest::TearDown();
    }

    // Each call builds a new panel and drops the one before, while runs and last keep their
    // values; a test that opens twice sees the count go on.
    void open()
    {
        panel = std::make_unique<ReportPanel>(kDecl, [this](ReportPanel& p) {
            ++runs;
            last = {p.Key(QStringLiteral("cmbQVVTipodoc")), p.Key(QStringLiteral("cmbQVVSalida")),
                    p.Number(QStringLiteral("edtQVVCliente")),
                    qvdtfun_mod::FormatDate(p.DateValue(QStringLiteral("edtQVVFecini")), QStringLiteral("dd/mm/yyyy")),
                    qvdtfun_mod::FormatDate(p.DateValue(QStringLiteral("edtQVVFecfin")), QStringLiteral("dd/mm/yyyy"))};
            // The result decides whether the panel closes: true closes it, false leaves it open
            // for another try. With no output picked the key is 0, so the run is counted but the
            // panel stays.
            return last.output != 0;
        });
        // The members are passed rather than literals so that a test can check afterwards that the
        // call left them at 5 and 12.
        panel->QVObjDsp(branch, unit);
        Pump();
    }
    // The cast gives null for a field that is not a line edit, and the callers use the result at
    // once, so the name must be that of a date or number field; combo() below works the same way
    // for lists.
    QLineEdit* edit(const char* name) { return qobject_cast<QLineEdit*>(panel->Field(QString::fromLatin1(name))); }
    QComboBox* combo(const char* name) { return qobject_cast<QComboBox*>(panel->Field(QString::fromLatin1(name))); }
    // Selecting the old text first makes the typed text replace it. An empty text sends no key at
    // all and so leaves the old one in place, selected. On a list the keys pick an entry by its
    // first letter.
    void type(QWidget* w, const QString& text)
    {
        w->setFocus();
        Pump();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        QTest::keyClicks(w, text);
    }
    // The date check, the digit limit and the leave hook are seen once the focus goes, so a value
    // typed with type() usually needs this before it is compared.
    void leave(QWidget* w)
    {
        QTest::keyClick(w, Qt::Key_Tab);
        Pump();
    }

    std::unique_ptr<ReportPanel> panel;
    short branch = 5, unit = 12;
    int runs = 0;
    Answered last;
};

TEST_P(Panel, OpensBlankAndEnterWithoutOutputRunsNothing)
{
    open();
    ASSERT_TRUE(panel->isOpen());
    EXPECT_EQ(edit("edtQVVFecini")->text(), QString());
    EXPECT_EQ(edit("edtQVVFecfin")->text(), QString());
    EXPECT_EQ(edit("edtQVVCliente")->text(), QStringLiteral("0"));
    EXPECT_EQ(combo("cmbQVVTipodoc")->currentIndex(), -1);
    EXPECT_EQ(combo("cmbQVVSalida")->currentIndex(), -1);
    EXPECT_EQ(QApplication::focusWidget(), combo("cmbQVVTipodoc"));
    // Enter with nothing picked does reach the callback, hence one run; it is the callback's false
    // that keeps the panel open, with no message.
    QTest::mouseClick(panel->EnterButton(), Qt::LeftButton);
    Pump();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(last.output, 0);
    EXPECT_TRUE(panel->isOpen());
    EXPECT_TRUE(messages.isEmpty());
    // A second call while it is open leaves it as it is.
    short b = 1, u = 1;
    EXPECT_EQ(panel->QVObjDsp(b, u), 0);
    EXPECT_TRUE(panel->isOpen());
}

TEST_P(Panel, DateFieldsTellAnInvalidDateAndKeepTheFocus)
{
    open();
    // The rows share one field and run in this order. "31/02/2020" has the form of a date but no
    // such day, so it is told and blanked; "5/3/2020" is filled out to two-digit day and month;
    // the empty row then has that date to remove; "abc" is told like an impossible date.
    struct Case { const char* typed; const char* shown; bool invalid; };
    for (const Case& c : {Case{"31/02/2020", "", true}, Case{"5/3/2020", "05/03/2020", false}, Case{"", "", false},
                          Case{"abc", "", true}}) {
        messages.clear();
        QLineEdit* start = edit("edtQVVFecini");
        type(start, QString::fromLatin1(c.typed));
        // For the empty row type() has only selected the 05/03/2020 left by the row before, so
        // Delete is what really empties the box.
        if (!*c.typed)
            QTest::keyClick(start, Qt::Key_Delete);
        leave(start);
        EXPECT_EQ(start->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(Shown(QStringLiteral("Fecha inválida")), c.invalid ? 1 : 0) << c.typed;
        // A refused date holds the focus in its own box although Tab was pressed; a good or empty
        // one lets it pass to the end date.
        if (c.invalid)
            EXPECT_EQ(QApplication::focusWidget(), start) << c.typed;
        else
            EXPECT_EQ(QApplication::focusWidget(), edit("edtQVVFecfin")) << c.typed;
    }
    // An invalid date typed and confirmed at once stops the report.
    messages.clear();
    type(edit("edtQVVFecfin"), QStringLiteral("32/01/2020"));
    // The command comes while the focus is still in the date box, so the check has to happen on
    // the way to the report and not just on Tab.
    panel->QVMoveMnu(7);
    Pump();
    EXPECT_EQ(Shown(QStringLiteral("Fecha inválida")), 1);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(panel->isOpen());
}

// Every impossible date typed is told, however many were told before: typed
// twice in a row and left, twice and confirmed with Aceptar, twice and
// confirmed from the menu, each typing gives one message and runs nothing.
TEST_P(Panel, EveryImpossibleDateTypedIsToldAgainAndRunsNothing)
{
    open();
    QLineEdit* start = edit("edtQVVFecini");
    // Three ways to finish a typing, each tried twice on the same open panel, six typings in all.
    // The first leaves the field; the other two confirm with the focus still in it.
    const std::function<void()> endings[] = {
        [&] { leave(start); },
        [&] {
            QTest::mouseClick(panel->EnterButton(), Qt::LeftButton);
            Pump();
        },
        [&] {
            panel->QVMoveMnu(7);
            Pump();
        }};
    int ending = 0;
    for (const auto& end : endings) {
        ++ending;
        for (int typing = 1; typing <= 2; ++typing) {
            // Cleared before each typing so that the comparison below counts that typing alone.
            messages.clear();
            type(start, QStringLiteral("31/02/2025"));
            end();
            // The whole list is compared, so a second message of any kind would fail here too, as
            // well as a missing one.
            EXPECT_EQ(messages, QStringList{QStringLiteral("Fecha inválida")}) << ending << " #" << typing;
            EXPECT_EQ(runs, 0) << ending << " #" << typing;
            EXPECT_TRUE(panel->isOpen());
            // The refused text is blanked, so the second typing starts from an empty box and
            // enters the very same date again; it must still be told.
            EXPECT_EQ(start->text(), QString()) << ending << " #" << typing;
        }
    }
}

TEST_P(Panel, ArrowsMoveBetweenFieldsAndNumbersKeepToTheirDigits)
{
    open();
    QComboBox* types = combo("cmbQVVTipodoc");
    types->setFocus();
    // In a list Down usually picks the next entry; here it must move to the next field and leave
    // the index at -1.
    QTest::keyClick(types, Qt::Key_Down);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), edit("edtQVVFecini"));
    EXPECT_EQ(types->currentIndex(), -1);

    QLineEdit* client = edit("edtQVVCliente");
    struct Case { const char* typed; const char* shown; };
    // Letters are dropped and the digits stop at four: "12a345" keeps 1, 2, 3, 4 and loses the 5.
    // A lone minus sign is no number and ends as 0.
    for (const Case& c : {Case{"12a345", "1234"}, Case{"-", "0"}, Case{"x7", "7"}}) {
        type(client, QString::fromLatin1(c.typed));
        leave(client);
        EXPECT_EQ(client->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

// A calculator result beyond the field's digits is read whole and becomes the
// limit with a beep, as a typed one does; it is never cut to the box first.
TEST_P(Panel, ACalculatorResultBeyondTheDigitsBecomesTheLimit)
{
    int beeps = 0;
    // The handler counts beeps in a local variable, so it has to be taken off again before the
    // test returns.
    QV_AXFUN::SetBeepHandler([&] { ++beeps; });
    open();
    QLineEdit* client = edit("edtQVVCliente");
    QTimer poll;
    bool opened = false;
    // The calculator is modal and holds the right click below until it closes, so the keys must be
    // pressed from a timer that ticks while it is up. A tick that finds no calculator yet just
    // waits for the next.
    QObject::connect(&poll, &QTimer::timeout, zeptest::ThisTest(), [&] {
        auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget());
        if (!calc)
            return;
        // Stopped before any button is pressed, so that a later tick does not start the same keys
        // over.
        poll.stop();
        opened = true;
        // The buttons are found by their text, one per character. 12345 has one digit more than
        // the field's four: cut to the box it would give 1234, whereas the limit is 9999.
        for (const QChar k : QStringLiteral("C12345"))
            for (QPushButton* b : calc->findChildren<QPushButton*>())
                if (b->text() == QString(k)) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    break;
                }
        QTest::mouseClick(calc->findChild<QPushButton*>(QStringLiteral("Select")), Qt::LeftButton);
    });
    // Started ahead of the click, because the lines after the click run only when the calculator
    // has closed.
    poll.start(20);
    QTest::mouseClick(client, Qt::RightButton);
    poll.stop();
    Pump();
    EXPECT_TRUE(opened);
    EXPECT_EQ(client->text(), QStringLiteral("9999"));
    EXPECT_EQ(panel->Number(QStringLiteral("edtQVVCliente")), 9999);
    EXPECT_EQ(beeps, 1);
    QV_AXFUN::SetBeepHandler({});
}

TEST_P(Panel, EnterRunsTheReportWithTheFieldsAndCloses)
{
    open();
    // Two entries begin with N; the first of them, with key 3, is the one picked, not "Notas de
    // Cargo" with key 4.
    type(combo("cmbQVVTipodoc"), QStringLiteral("N"));   // "Notas de Crédito"
    leave(combo("cmbQVVTipodoc"));
    type(edit("edtQVVFecini"), QStringLiteral("15/11/2019"));
    leave(edit("edtQVVFecini"));
    // The year is typed with two digits and is expected back as 2020.
    type(edit("edtQVVFecfin"), QStringLiteral("31/12/20"));
    leave(edit("edtQVVFecfin"));
    type(edit("edtQVVCliente"), QStringLiteral("42"));
    leave(edit("edtQVVCliente"));
    // The list is not left before Enter is clicked, so the pick of "Excel", key 2, must already
    // count at that moment.
    type(combo("cmbQVVSalida"), QStringLiteral("E"));
    QTest::mouseClick(panel->EnterButton(), Qt::LeftButton);
    Pump();
    // An assertion that stops the test, since last holds nothing worth comparing unless the
    // callback ran.
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(last.type, 3);
    EXPECT_EQ(last.output, 2);
    EXPECT_EQ(last.client, 42);
    EXPECT_EQ(last.start, QStringLiteral("15/11/2019"));
    EXPECT_EQ(last.end, QStringLiteral("31/12/2020"));
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(branch, 5);
    EXPECT_EQ(unit, 12);

    // Reopened: nothing kept from the last call.
    open();
    EXPECT_EQ(edit("edtQVVFecini")->text(), QString());
    EXPECT_EQ(combo("cmbQVVTipodoc")->currentIndex(), -1);
    QTest::mouseClick(panel->CancelButton(), Qt::LeftButton);
    Pump();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(runs, 1);
}

TEST_P(Panel, ListsFilledAgainKeepTheirKey)
{
    open();
    // The key is held apart from the list's selection: 3 has to outlive a list that lacks it,
    // select its entry again when kTypes comes back, and give way only when the user picks
    // another, here 7.
    panel->SetKey(QStringLiteral("cmbQVVTipodoc"), 3);
    // A list read again without the chosen key shows no selection and keeps it.
    panel->SetEntries(QStringLiteral("cmbQVVTipodoc"), {{1, QStringLiteral("Facturas")}, {7, QStringLiteral("Otros")}});
    EXPECT_EQ(combo("cmbQVVTipodoc")->count(), 2);
    EXPECT_EQ(combo("cmbQVVTipodoc")->currentIndex(), -1);
    EXPECT_EQ(panel->Key(QStringLiteral("cmbQVVTipodoc")), 3);
    // Left without a pick, it still holds it.
    combo("cmbQVVTipodoc")->setFocus();
    Pump();
    leave(combo("cmbQVVTipodoc"));
    EXPECT_EQ(panel->Key(QStringLiteral("cmbQVVTipodoc")), 3);
    panel->SetEntries(QStringLiteral("cmbQVVTipodoc"), kTypes);
    EXPECT_EQ(combo("cmbQVVTipodoc")->currentText(), QStringLiteral("Notas de Crédito"));
    // The user picks from the new entries.
    panel->SetEntries(QStringLiteral("cmbQVVTipodoc"), {{1, QStringLiteral("Facturas")}, {7, QStringLiteral("Otros")}});
    type(combo("cmbQVVTipodoc"), QStringLiteral("O"));
    leave(combo("cmbQVVTipodoc"));
    EXPECT_EQ(panel->Key(QStringLiteral("cmbQVVTipodoc")), 7);
}

TEST_P(Panel, SpreadsheetNamesTakeTwoDigits)
{
    struct Case { int value; const char* text; };
    // One digit gets a leading zero, 5 giving "05"; a longer number keeps its first two digits,
    // 123 giving "12".
    for (const Case& c : {Case{5, "05"}, Case{12, "12"}, Case{0, "00"}, Case{123, "12"}})
        EXPECT_EQ(TwoDigits(c.value), QString::fromLatin1(c.text)) << c.value;
}

// A panel designed narrower than its lists once they are read (their entries
// come from a table when it opens) grows to show each list's longest entry and
// every label whole, and keeps its buttons inside its window: so it is as soon
// as it is open, before any event has run.
TEST_P(Panel, ListsReadAtTheOpeningShowTheirLongestEntryAndTheLabelsWhole)
{
    const QString longest = QStringLiteral("= = TODAS LAS UNIDADES OPERATIVAS DE LA SUCURSAL = =");
    const ReportPanelDecl decl{
        .object = QStringLiteral("WPRUEBAANCHO"),
        .caption = QStringLiteral("Unidades"),
        .dateTitle = QStringLiteral("prueba"),
        .width = 3000,
        .height = 1500,
        .fields = {{.widget = QStringLiteral("cmbQVVSuc"), .label = QStringLiteral("SUCURSAL:"),
                    .kind = PanelFieldKind::List},
                   {.widget = QStringLiteral("cmbQVVUop"), .label = QStringLiteral("UNIDAD OPERATIVA:"),
                    .kind = PanelFieldKind::List},
                   {.widget = QStringLiteral("edtQVVFecha"), .label = QStringLiteral("AL"), .beside = true}},
        .waiting = false,
    };
    // The lists are declared without entries; the third argument fills them as the panel opens,
    // which is when the longest text first becomes known and the width of 3000 proves too small.
    panel = std::make_unique<ReportPanel>(
        decl, [](ReportPanel&) { return false; },
        [&longest](ReportPanel& p) {
            p.SetEntries(QStringLiteral("cmbQVVSuc"), {{0, QStringLiteral("= = TODAS = =")}, {1, QStringLiteral("CENTRO")}});
            p.SetEntries(QStringLiteral("cmbQVVUop"), {{0, longest}, {1, QStringLiteral("NORTE")}});
        });
    panel->QVObjDsp(branch, unit);
    ASSERT_TRUE(panel->isOpen());

    QComboBox* units = combo("cmbQVVUop");
    // The style is asked for the part of the list that shows text. Frame and arrow take some of
    // the width, so comparing the whole widget could pass with the entry cut off.
    QStyleOptionComboBox box;
    box.initFrom(units);
    const QRect shown = units->style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField, units);
    EXPECT_GE(shown.width(), units->fontMetrics().horizontalAdvance(longest));
    for (QLabel* l : panel->findChildren<QLabel*>())
        if (l->isVisibleTo(panel.get()) && !l->text().isEmpty())
            EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text()))
                << l->text().toStdString();
    // The panel holds its fields, labels and buttons whole.
    for (QWidget* w : panel->findChildren<QWidget*>())
        if (w->isVisibleTo(panel.get()) && (qobject_cast<QLabel*>(w) || qobject_cast<QComboBox*>(w) ||
                                            qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w)))
            EXPECT_TRUE(panel->rect().contains(QRect(w->mapTo(panel.get(), QPoint(0, 0)), w->size())))
                << w->objectName().toStdString();

    // Opened again, it shows them whole as well.
    QTest::mouseClick(panel->CancelButton(), Qt::LeftButton);
    Pump();
    // The same panel object is shown again, unlike in open(), so the grown size must hold across a
    // close and a new opening.
    panel->QVObjDsp(branch, unit);
    EXPECT_GE(combo("cmbQVVUop")->width(), units->fontMetrics().horizontalAdvance(longest));
    EXPECT_TRUE(panel->rect().contains(QRect(units->mapTo(panel.get(), QPoint(0, 0)), units->size())));
}

// The buttons of the title bar of a panel's window that the style draws
// ("menu,close"; "" none).
QString titleBarButtons(QMdiSubWindow* sub)
{
    // The option is filled by hand from the window's flags and state, then the style is asked
    // where each button would go. A button that the flags do not call for gets an invalid
    // rectangle and is left out; the rest are named in table order, so the result can be compared
    // as one string.
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = sub->windowFlags();
    bar.titleBarState = sub->windowState();
    bar.text = sub->windowTitle();
    bar.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub));
    QStringList shown;
    const struct { QStyle::SubControl control; const char* name; } buttons[] = {
        {QStyle::SC_TitleBarSysMenu, "menu"}, {QStyle::SC_TitleBarMinButton, "minimise"},
        {QStyle::SC_TitleBarMaxButton, "maximise"}, {QStyle::SC_TitleBarCloseButton, "close"}};
    for (const auto& b : buttons)
        if (sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, b.control, sub).isValid())
            shown << QString::fromLatin1(b.name);
    return shown.join(u',');
}

// A panel declared without control box shows only its title in its title
// bar; it still closes with its own button and with Esc. A panel as declared
// by default keeps its box.
TEST_P(Panel, WithoutControlBoxTheTitleBarHoldsOnlyTheTitle)
{
    // A copy of the usual declaration with one setting changed, so any difference in the title bar
    // comes from the control box.
    ReportPanelDecl decl = kDecl;
    decl.controlBox = false;
    panel = std::make_unique<ReportPanel>(decl, [](ReportPanel&) { return false; });
    panel->QVObjDsp(branch, unit);
    Pump();
    ASSERT_TRUE(panel->subWindow());
    EXPECT_EQ(panel->subWindow()->windowTitle(), QStringLiteral("Documentos Emitidos"));
    EXPECT_EQ(titleBarButtons(panel->subWindow()), QString());
    QTest::mouseClick(panel->CancelButton(), Qt::LeftButton);
    Pump();
    EXPECT_FALSE(panel->isOpen());
    panel->QVObjDsp(branch, unit);
    Pump();
    ASSERT_TRUE(panel->isOpen());
    EXPECT_EQ(titleBarButtons(panel->subWindow()), QString()) << "opened again";
    // Sent to whichever field has the focus, as the user would press it; the panel must close from
    // there without its Cancel button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(panel->isOpen());

    // The unchanged declaration is the counterpart: it shows that titleBarButtons does find
    // buttons when they are there.
    panel = std::make_unique<ReportPanel>(kDecl, [](ReportPanel&) { return false; });
    panel->QVObjDsp(branch, unit);
    Pump();
    ASSERT_TRUE(panel->subWindow());
    EXPECT_EQ(titleBarButtons(panel->subWindow()), QStringLiteral("menu,minimise,maximise,close"));
}

// Covers every TEST_P of the suite, including the one defined further down.
INSTANTIATE_TEST_SUITE_P(Engines, Panel, zeptest::BothEngines(), zeptest::EngineName);

// A panel whose option group shows one selection's rows at a time, with
// required values among them.
const ReportPanelDecl kOptionsDecl{
    .object = QStringLiteral("WPRUEBAOPC"),
    .caption = QStringLiteral("Selección"),
    .dateTitle = QStringLiteral("pruebaopc"),
    .fields = {{.widget = QStringLiteral("radQVVTipcomp"), .label = QStringLiteral("Por:"),
                .kind = PanelFieldKind::Options,
                .entries = {{1, QStringLiteral("Período")}, {2, QStringLiteral("Folio")}, {4, QStringLiteral("Estatus")}}},
               {.widget = QStringLiteral("edtQVVAyo"), .label = QStringLiteral("Año"), .kind = PanelFieldKind::Number,
                .digits = 4, .picture = QStringLiteral("###0;-##0"), .required = true},
               {.widget = QStringLiteral("lblInicial"), .label = QStringLiteral("Inicial"),
                .kind = PanelFieldKind::Caption, .group = QStringLiteral("radQVVTipcomp"), .keys = {1, 2}},
               {.widget = QStringLiteral("lblFinal"), .label = QStringLiteral("Final"), .kind = PanelFieldKind::Caption,
                .beside = true, .group = QStringLiteral("radQVVTipcomp"), .keys = {1, 2}},
               {.widget = QStringLiteral("edtQVVPeriodo"), .label = QStringLiteral("Período:"),
                .kind = PanelFieldKind::Number, .digits = 2, .picture = QStringLiteral("##;-#"), .required = true,
                .group = QStringLiteral("radQVVTipcomp"), .keys = {1}},
               {.widget = QStringLiteral("edtQVVPeriodo2"), .kind = PanelFieldKind::Number, .digits = 2,
                .picture = QStringLiteral("##;-#"), .beside = true, .group = QStringLiteral("radQVVTipcomp"), .keys = {1}},
               {.widget = QStringLiteral("edtQVVFolio"), .label = QStringLiteral("Folio:"), .kind = PanelFieldKind::Number,
                .digits = 4, .picture = QStringLiteral("###0;-##0"), .required = true,
                .group = QStringLiteral("radQVVTipcomp"), .keys = {2}},
               {.widget = QStringLiteral("cmbQVVNiveltramite"), .label = QStringLiteral("Trámite:"),
                .kind = PanelFieldKind::List, .entries = kOutputs, .group = QStringLiteral("radQVVTipcomp"), .keys = {4}}},
    .waiting = false,
};

// Reuses Answered with other meanings: type holds the option's key, client the period and output
// the folio.
class OptionsPanel : public Panel {
protected:
    void openOptions()
    {
        panel = std::make_unique<ReportPanel>(kOptionsDecl, [this](ReportPanel& p) {
            ++runs;
            last.type = p.Key(QStringLiteral("radQVVTipcomp"));
            last.client = p.Number(QStringLiteral("edtQVVPeriodo"));
            last.output = p.Number(QStringLiteral("edtQVVFolio"));
            // Closes the panel on any run, so a panel still open after Enter means that the
            // required values held the run back.
            return true;
        });
        panel->QVObjDsp(branch, unit);
        Pump();
    }
    QRadioButton* option(int key)
    {
        // A radio button is named after its group plus the key of its entry, not its position: the
        // third is radQVVTipcomp4.
        return panel->findChild<QRadioButton*>(QStringLiteral("radQVVTipcomp") + QString::number(key));
    }
    void choose(int key)
    {
        QTest::mouseClick(option(key), Qt::LeftButton);
        Pump();
    }
    // A name that matches no widget also gives false, so a misspelt one would pass where a hidden
    // row is expected.
    bool shown(const char* name)
    {
        QWidget* w = panel->findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisible();
    }
    void press()
    {
        QTest::mouseClick(panel->EnterButton(), Qt::LeftButton);
        Pump();
    }
};

TEST_P(OptionsPanel, OptionsShowTheirRowsAndKeepHiddenValues)
{
    openOptions();
    ASSERT_TRUE(option(1)->isChecked());
    struct Case { int key; bool heads, period, folio, status; };
    // The captions belong to keys 1 and 2, so they stay for both and go for 4. Key 1 comes back at
    // the end to see the period again after two options that hid it.
    for (const Case& c : {Case{1, true, true, false, false}, Case{2, true, false, true, false},
                          Case{4, false, false, false, true}, Case{1, true, true, false, false}}) {
        // In the first row the period is already showing, so 7 is typed; in the last row it is
        // hidden, so the option is clicked instead and the 7 is not typed again.
        if (c.key == 1 && shown("edtQVVPeriodo"))
            type(edit("edtQVVPeriodo"), QStringLiteral("7"));   // typed once, kept through the others
        else
            choose(c.key);
        EXPECT_TRUE(option(c.key)->isChecked()) << c.key;
        EXPECT_TRUE(shown("edtQVVAyo")) << c.key;
        EXPECT_EQ(shown("lblInicial"), c.heads) << c.key;
        EXPECT_EQ(shown("lblFinal"), c.heads) << c.key;
        EXPECT_EQ(shown("edtQVVPeriodo"), c.period) << c.key;
        EXPECT_EQ(shown("edtQVVPeriodo2"), c.period) << c.key;
        EXPECT_EQ(shown("edtQVVFolio"), c.folio) << c.key;
        EXPECT_EQ(shown("cmbQVVNiveltramite"), c.status) << c.key;
    }
    EXPECT_EQ(edit("edtQVVPeriodo")->text(), QStringLiteral("7"));
    EXPECT_EQ(panel->Number(QStringLiteral("edtQVVPeriodo")), 7);
}

TEST_P(OptionsPanel, RequiredValuesStopEnterUntilGiven)
{
    openOptions();
    // Nothing typed: the year is missing.
    press();
    EXPECT_EQ(Shown(QStringLiteral("Faltan Datos por Capturar!")), 1);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(panel->isOpen());

    // The year alone: the period of the option in force is missing, and the
    // typed year stays.
    messages.clear();
    type(edit("edtQVVAyo"), QStringLiteral("2025"));
    press();
    EXPECT_EQ(Shown(QStringLiteral("Faltan Datos por Capturar!")), 1);
    EXPECT_EQ(edit("edtQVVAyo")->text(), QStringLiteral("2025"));
    EXPECT_EQ(runs, 0);

    // By folio the hidden period is not asked, the folio is.
    messages.clear();
    // The required period has key 1 and the folio key 2, so this choice swaps which of them is
    // asked for. The year belongs to no option and stays required; it was typed above and still
    // counts.
    choose(2);
    press();
    EXPECT_EQ(Shown(QStringLiteral("Faltan Datos por Capturar!")), 1);
    EXPECT_EQ(runs, 0);
    messages.clear();
    type(edit("edtQVVFolio"), QStringLiteral("15"));
    press();
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(last.type, 2);
    EXPECT_EQ(last.output, 15);
    // The period was never typed and reads as 0, though it is a required field: hidden, it did not
    // stop the run.
    EXPECT_EQ(last.client, 0);
    EXPECT_FALSE(panel->isOpen());
}

INSTANTIATE_TEST_SUITE_P(Engines, OptionsPanel, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

// A number of more than four digits keeps a 32-bit value (typed up to its digits), and a field that
// asks for it has the choice hook run each time the user leaves it.
TEST_P(Panel, LongNumbersAndTheLeaveHook)
{
    const ReportPanelDecl decl{
        .object = QStringLiteral("WPRUEBALARGO"),
        .caption = QStringLiteral("Proveedores"),
        .dateTitle = QStringLiteral("prueba"),
        .fields = {{.widget = QStringLiteral("edtQVVProv1"), .label = QStringLiteral("Proveedor:"),
                    .kind = PanelFieldKind::Number, .digits = 6, .picture = QStringLiteral("###0;-##0"),
                    .leaveHook = true},
                   {.widget = QStringLiteral("edtQVVProv2"), .kind = PanelFieldKind::Number, .digits = 6,
                    .picture = QStringLiteral("###0;-##0"), .beside = true}},
        .waiting = false,
    };
    QStringList left;
    // The arguments after the declaration are the report, the filling at the opening and the leave
    // hook. The hook reads the field by the name it is given, so the list records both which field
    // was left and the value it had by then.
    panel = std::make_unique<ReportPanel>(
        decl, [](ReportPanel&) { return false; }, [](ReportPanel& p) { p.SetNumber(QStringLiteral("edtQVVProv2"), 999999); },
        [&left](ReportPanel& p, const QString& widget) {
            left << widget + u'=' + QString::number(p.Whole(widget));
        });
    panel->QVObjDsp(branch, unit);
    Pump();
    EXPECT_EQ(edit("edtQVVProv2")->text(), QStringLiteral("999999"));
    struct Case { const char* typed; int value; };
    // 40000 is beyond a signed 16-bit number. Typing stops at six digits, so the 7 of "1234567" is
    // not taken and the value is 123456. The minus sign is kept.
    for (const Case& c : {Case{"40000", 40000}, Case{"1234567", 123456}, Case{"-7", -7}}) {
        left.clear();
        type(edit("edtQVVProv1"), QString::fromLatin1(c.typed));
        leave(edit("edtQVVProv1"));
        EXPECT_EQ(panel->Whole(QStringLiteral("edtQVVProv1")), c.value) << c.typed;
        // Exactly one entry means the hook ran once for this leave, and its value shows that the
        // typed number was already stored when it ran.
        EXPECT_EQ(left, QStringList{QStringLiteral("edtQVVProv1=") + QString::number(c.value)}) << c.typed;
    }
    // The field without the hook runs none.
    left.clear();
    // 32768 is the first value past the signed 16-bit range; it replaces the 999999 set at the
    // opening.
    type(edit("edtQVVProv2"), QStringLiteral("32768"));
    leave(edit("edtQVVProv2"));
    EXPECT_EQ(panel->Whole(QStringLiteral("edtQVVProv2")), 32768);
    EXPECT_TRUE(left.isEmpty());
}
