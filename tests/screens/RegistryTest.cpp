// Every registered screen declaration, checked mechanically against the
// table definitions of db/ and against the form the engine builds from it.
#include "db/Schema.h"
#include "revenue/catalogs/Catalogs.h"
#include "revenue/cfd32/Cfd32.h"
#include "revenue/cfdi/Cfdi.h"
#include "revenue/clients/Clients.h"
#include "revenue/collected_invoice_selection/CollectedInvoiceSelection.h"
#include "revenue/collections/Collections.h"
#include "revenue/drafts/Drafts.h"
#include "revenue/fiscal_print/FiscalPrint.h"
#include "revenue/issue/Issue.h"
#include "revenue/draftsupport/DraftSupport.h"
#include "revenue/lookups/Lookups.h"
#include "revenue/mov151/Mov151.h"
#include "revenue/payments/Payments.h"
#include "revenue/penalty/Penalty.h"
#include "revenue/pending_stamping/PendingStamping.h"
#include "revenue/receivables/Receivables.h"
#include "revenue/zavod151/Zavod151.h"
#include "revenue/queries/Queries.h"
#include "revenue/receipts/Receipts.h"
#include "runtime/data/Driver.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/ListScreen.h"
#include "runtime/screens/RequestForm.h"
#include "runtime/screens/WorkPanel.h"
#include "runtime/screens/TransactionScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace {

const qv::db::Catalog& Cat() { return qv::db::Catalog::Builtin(); }

// Problems of one column against the table definition.
QStringList CheckColumn(const QString& table, const QString& column, ColType type, int size, bool key)
{
    // An empty list means the column fits. An undefined table or column returns at once with a
    // single message, since nothing is left to compare; otherwise at most two messages come back,
    // one on type or size and one on the key.
    QStringList out;
    const qv::db::Table* t = Cat().table(table);
    if (!t)
        return {table + QStringLiteral(" is not defined in db/")};
    const qv::db::Column* c = t->column(column);
    if (!c)
        return {table + QLatin1Char('.') + column + QStringLiteral(" is not defined")};
    // The tests on type, text width and digits form one else-if chain, so a column of the wrong
    // type is not measured as well. Every ColType other than Text counts as a number here, which
    // is why callers with no exact type at hand can pass ColType::Short.
    if ((type == ColType::Text) != c->isText())
        out << table + QLatin1Char('.') + column + QStringLiteral(": text and number disagree");
    else if (c->isText() && c->length < size)
        out << table + QLatin1Char('.') + column + QStringLiteral(": narrower than declared");
    // A money column's size is the length of its typed text: its digits, the
    // point and the sign.
    else if (!c->isText() && c->type == qv::db::ColType::Number
             && c->precision < (type == ColType::Money ? size - 2 : size))
        out << table + QLatin1Char('.') + column + QStringLiteral(": fewer digits than declared");
    // This looks in one direction only: a key of the screen has to be part of the table's primary
    // key. A primary key column the screen leaves out passes here and is found by the comparison
    // of whole keys in the transaction test.
    if (key && !t->primaryKey.contains(column, Qt::CaseInsensitive))
        out << table + QLatin1Char('.') + column + QStringLiteral(" is a key of the screen, not of the table");
    return out;
}

class Registry : public testing::Test {
protected:
    // Runs once, before the first test of the suite. The tests loop over whatever the registry
    // holds, so the screens of a new module are checked only after its registration function is
    // called here too.
    static void SetUpTestSuite()
    {
        revenue::RegisterCatalogScreens();
        revenue::RegisterLookupScreens();
        revenue::RegisterDraftSupportScreens();
        revenue::RegisterDraftScreens();
        revenue::RegisterPendingStampingScreens();
        revenue::RegisterClientScreens();
        revenue::RegisterFiscalPrintScreens();
        revenue::RegisterReceivablesScreens();
        revenue::RegisterMov151Screens();
        revenue::RegisterCollectionsScreens();
        revenue::RegisterZavod151Screens();
        revenue::RegisterPaymentScreens();
        revenue::RegisterCollectedInvoiceSelectionScreens();
        revenue::RegisterPenaltyScreens();
        revenue::RegisterReceiptScreens();
        revenue::RegisterQueryScreens();
        revenue::RegisterCfdiScreens();
        revenue::RegisterCfd32Screens();
        revenue::RegisterIssueScreens();
    }
};

TEST_F(Registry, TheCatalogsAreRegistered)
{
    EXPECT_TRUE(registry::FindTransaction(QStringLiteral("TVTABCO")));
    EXPECT_TRUE(registry::FindTransaction(QStringLiteral("TUOPERATIVAS")));
    EXPECT_TRUE(registry::FindList(QStringLiteral("WQV05B0")));
    EXPECT_TRUE(registry::FindTransaction(QStringLiteral("TFACTTMP")));
    // The other tests measure declarations against this catalog, so it must have loaded without
    // errors of its own; the failure prints them one to a line.
    EXPECT_TRUE(Cat().errors.isEmpty()) << Cat().errors.join(QLatin1Char('\n')).toStdString();
}

// A program's start registers its screens by the functions that declare
// them: a declaration is built the first time the registry is asked for it,
// once, however often its screens are registered.
int g_listDeclared = 0;
int g_formDeclared = 0;

const ListDecl& CountedList()
{
    // The counter rises with each call of the function, while the static declaration below is
    // built only on the first. It therefore shows how often the registry calls the function, not
    // how many objects exist.
    ++g_listDeclared;
    // The declaration stays registered after its test, so the list and cursor tests that run later
    // in the same process check it too. Its table, columns and sizes have to match ZEP.QVTDOC like
    // those of any other screen.
    static const ListDecl decl{
        .object = u"WQV0ZY0"_s,
        .caption = u"Documentos"_s,
        .table = u"ZEP.QVTDOC"_s,
        .cursor = u"WQVZY1"_s,
        .selectColumns = {u"DOCNUM"_s, u"NOMBRE"_s},
        .orderBy = {u"DOCNUM"_s},
        .columns = {{.column = u"DOCNUM"_s, .field = u"DOCNUM"_s, .caption = u"Documento"_s, .type = ColType::Long,
                     .size = 6},
                    {.column = u"NOMBRE"_s, .field = u"NOMBRE"_s, .caption = u"Nombre"_s, .type = ColType::Text,
                     .size = 40}},
        .results = {u"DOCNUM"_s},
    };
    return decl;
}

const FormDecl& CountedForm()
{
    ++g_formDeclared;
    static const FormDecl decl{.object = u"WQVCONTADO"_s, .caption = u"Contado"_s};
    return decl;
}

TEST_F(Registry, ADeclarationIsBuiltWhenTheRegistryIsFirstAskedForIt)
{
    // Adding must not call the declaring functions, as the zero counters show, and adding the same
    // one twice must not make two entries, as the counts of 1 further down show.
    registry::Add(&CountedList);
    registry::Add(&CountedList);
    registry::Add(&CountedForm);
    registry::Add(&CountedForm, [] { return nullptr; });
    EXPECT_EQ(g_listDeclared, 0);
    EXPECT_EQ(g_formDeclared, 0);

    // The name is asked for in lower case while the declaration says WQV0ZY0, so the lookup has to
    // ignore case. This is also the first question that makes the registry call CountedList.
    const ListDecl* list = registry::FindList(u"wqv0zy0"_s);
    ASSERT_TRUE(list);
    // Equal addresses prove that the registry hands out the function's own static object and not a
    // copy. The pointer searches in Lists() below rely on that.
    EXPECT_EQ(list, &CountedList());
    EXPECT_EQ(g_listDeclared, 2);   // the registry's one call, and this test's
    EXPECT_EQ(registry::Lists().count(list), 1);
    registry::Add(list);            // the built declaration registered too stays one
    EXPECT_EQ(registry::Lists().count(list), 1);
    EXPECT_EQ(g_listDeclared, 2);

    const FormDecl* form = registry::FindForm(u"WQVCONTADO"_s);
    ASSERT_TRUE(form);
    EXPECT_EQ(registry::Forms().count(form), 1);
    // No direct call of CountedForm comes before this line, so the one call counted is the
    // registry's own, shared by FindForm and Forms.
    EXPECT_EQ(g_formDeclared, 1);
    // The form is known by name, yet its builder returns null, so no screen comes back. The test
    // of the form declarations meets the same case and leaves out its widget checks.
    EXPECT_FALSE(registry::MakeForm(u"WQVCONTADO"_s));
    // The catalogs registered at the suite's start are all there still.
    EXPECT_TRUE(registry::FindTransaction(QStringLiteral("TUOPERATIVAS")));
    EXPECT_TRUE(registry::FindForm(QStringLiteral("WCANCELDOC")));
}

TEST_F(Registry, TransactionDeclarationsMatchTablesAndForms)
{
    for (const TransactionDecl* d : registry::Transactions()) {
        SCOPED_TRACE(d->object.toStdString());
        // Every later check adds to this same list instead of failing on its own, so one run
        // reports all the problems of a screen together, under its object name.
        QStringList problems = CheckDeclaration(*d);
        // Levels count from 1: the header is level 1 and the grids start at level 2, so a header
        // with three grids runs from 1 to 4. The loops over grids further down therefore begin at
        // 2.
        for (int level = 1; level <= d->levelCount(); ++level) {
            const LevelDecl& lv = d->level(level);
            QStringList tableKey;
            for (const ColumnDecl& c : lv.columns) {
                if (!c.stored)
                    continue;   // a value of the screen
                problems << CheckColumn(lv.table, c.name, c.type, c.size, c.key);
                if (c.key)
                    tableKey << c.name.toUpper();
            }
            // Both keys are put in upper case and sorted, so neither case nor order matters, only
            // the set of columns. With a primary key of DOCNUM and LINEA, a level that marks only
            // DOCNUM passes CheckColumn but fails here. A missing table is skipped, CheckColumn
            // having told it for each stored column.
            if (const qv::db::Table* t = Cat().table(lv.table)) {
                QStringList pk;
                for (const QString& k : t->primaryKey)
                    pk << k.toUpper();
                std::sort(pk.begin(), pk.end());
                std::sort(tableKey.begin(), tableKey.end());
                if (pk != tableKey)
                    problems << lv.table + QStringLiteral(": the screen's key is not the table's primary key");
            }
        }
        for (const DeleteCheckDecl& c : d->deleteChecks) {
            problems << CheckColumn(c.table, c.columnRead.isEmpty() ? c.columns.value(0) : c.columnRead,
                                    Cat().table(c.table) && Cat().table(c.table)->column(c.columnRead)
                                            && Cat().table(c.table)->column(c.columnRead)->isText()
                                        ? ColType::Text : ColType::Short,
                                    0, false);
            // The key columns are the table's own, of whatever type the table gives them.
            for (const QString& col : c.columns) {
                const qv::db::Column* k = Cat().table(c.table) ? Cat().table(c.table)->column(col) : nullptr;
                // With the type taken from the table, text and number cannot disagree. What can
                // still fail is an undefined column, or one too small for a single character or
                // digit.
                problems << CheckColumn(c.table, col, k && k->isText() ? ColType::Text : ColType::Short, 1, false);
            }
        }
        // The form built from the declaration holds every field, the grid and the buttons.
        TransactionScreen screen(*d);
        for (const FieldDecl& f : d->header.fields) {
            QWidget* w = screen.findChild<QWidget*>(f.widget);
            // The widget is found by name alone and its class tested afterwards, so a widget of
            // the right name but the wrong class is a problem too. Any control other than CheckBox
            // and List has to be a line edit.
            const bool kind = f.control == FieldControl::CheckBox ? bool(qobject_cast<QCheckBox*>(w))
                              : f.control == FieldControl::List   ? bool(qobject_cast<QComboBox*>(w))
                                                                  : bool(qobject_cast<QLineEdit*>(w));
            // The enabled state is read only once the widget is known to exist and to be of its
            // control's class, so a missing widget gives one message and is never dereferenced.
            if (!w || !kind)
                problems << QStringLiteral("no widget ") + f.widget + QStringLiteral(" of its control");
            else if (w->isEnabled() != (f.kind == FieldKind::Enterable))
                problems << f.widget + QStringLiteral(": enabled state differs from its kind");
        }
        for (int level = 2; level <= d->levelCount(); ++level)
            if (!screen.findChild<QTableView*>(d->level(level).widget))
                problems << QStringLiteral("no grid ") + d->level(level).widget;
        // Every row of a grid level keeps every stored column the caller
        // does not give, shown or not, so that a row is written back with its
        // own values.
        for (int level = 2; level <= d->levelCount(); ++level) {
            const LevelDecl& g = d->level(level);
            // A negative index from the store means its rows have no place for that attribute.
            // Columns marked held are left out of the check, as are those not stored.
            const GridStore* store = screen.GridTable(level);
            for (const ColumnDecl& c : g.columns)
                if (c.stored && !c.held && store->fieldIndex(c.attribute()) < 0)
                    problems << QStringLiteral("the rows of level %1 do not keep %2").arg(level).arg(c.name);
        }
        // The enter button's name comes from the declaration, while the others have fixed names.
        // Delete and navigation buttons are expected only when the declaration asks for them; an
        // extra button is not reported.
        QStringList buttons{d->enterButton, QStringLiteral("Btn_cancel")};
        if (d->deleteButton)
            buttons << QStringLiteral("Btn_delete");
        if (d->navigationButtons)
            buttons << QStringLiteral("Btn_select") << QStringLiteral("Btn_first") << QStringLiteral("Btn_previo")
                    << QStringLiteral("Btn_next") << QStringLiteral("Btn_last");
        for (const QString& b : buttons)
            if (!screen.findChild<QPushButton*>(b))
                problems << QStringLiteral("no button ") + b;
        problems.removeAll(QString());
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(Registry, ListDeclarationsMatchTablesAndForms)
{
    for (const ListDecl* d : registry::Lists()) {
        SCOPED_TRACE(d->object.toStdString());
        QStringList problems = CheckDeclaration(*d);
        // This may be null. CheckColumn then reports the missing table, and the conditions below
        // test the pointer before they use it.
        const qv::db::Table* table = Cat().table(d->table);
        for (const ListColumnDecl& c : d->columns) {
            // A field the screen fills itself (a tick), or one a statement of
            // its own reads from a joined table, is no column of the list's table.
            if (!d->selectColumns.isEmpty() && !d->selectColumns.contains(c.column, Qt::CaseInsensitive))
                continue;
            // A column the table lacks is excused when its name occurs in the list's own
            // statement, matched in exact case. Without a table definition nothing is excused.
            if (!d->sql.isEmpty() && table && !table->column(c.column) && d->sql.contains(c.column))
                continue;
            problems << CheckColumn(d->table, c.column, c.type, c.size, false);
        }
        // A LIKE filter takes a pattern, which may be longer than the column.
        for (const FilterDecl& f : d->filters)
            problems << CheckColumn(d->table, f.column, f.type, f.kind == FilterKind::Like ? 0 : f.size, false);
        // Only the existence of a selected column matters here, as its type is not declared. Short
        // with size 0 may bring up a type message for a text column, so the filter keeps just the
        // messages that contain "not defined".
        for (const QString& s : d->selectColumns)
            if (d->sql.isEmpty() || !table || table->column(s) || !d->sql.contains(s))
                problems << CheckColumn(d->table, s, ColType::Short, 0, false).filter(QStringLiteral("not defined"));
        SelectionList screen(*d);
        for (const FilterDecl& f : d->filters)
            if (!screen.findChild<QLineEdit*>(f.widget))
                problems << QStringLiteral("no filter ") + f.widget;
        problems.removeAll(QString());
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(Registry, FormDeclarationsMatchTheFormsTheEngineBuilds)
{
    EXPECT_TRUE(registry::FindForm(QStringLiteral("WCANCELDOC")));
    for (const FormDecl* d : registry::Forms()) {
        SCOPED_TRACE(d->object.toStdString());
        QStringList problems = CheckDeclaration(*d);
        for (const FormFieldDecl& f : d->fields)
            if (!f.source.table.isEmpty() && !Cat().table(f.source.table))
                problems << f.source.table + QStringLiteral(" is not defined in db/");
        // The test owns the screen, which is destroyed at the end of each round. When no screen is
        // built, only the problems found in the declaration itself are judged.
        std::unique_ptr<qv::QVScreen> screen(registry::MakeForm(d->object));
        if (!screen) {
            EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        // Every field is there as the widget of its kind, in the declared tab order.
        QList<QWidget*> stops;
        for (const QString& name : d->fieldsInTabOrder()) {
            const FormFieldDecl* field = d->field(name);
            if (!field)
                continue;   // told by the declaration's checks
            const FormFieldDecl& f = *field;
            // Holds the widgets that make up one field: one per entry for a radio field, a single
            // one for the other kinds that can take the focus.
            QList<QWidget*> own;
            switch (f.kind) {
            case FormFieldKind::Note:
                if (!screen->findChild<QLabel*>(f.name))
                    problems << QStringLiteral("no note ") + f.name;
                // This continues the loop over the fields, not just the switch: a note is a label
                // and adds no stop to the tab order.
                continue;
            case FormFieldKind::Radio:
                if (!screen->findChild<QGroupBox*>(QStringLiteral("Pnl") + f.name))
                    problems << QStringLiteral("no frame Pnl") + f.name;
                // An entry without a name of its own is looked up by the field's name and its
                // index from 0, so the second entry of a field TIPO would be TIPO_1.
                for (int i = 0; i < f.entries.size(); ++i)
                    own << screen->findChild<QRadioButton*>(f.entries[i].name.isEmpty()
                                                                ? f.name + QLatin1Char('_') + QString::number(i)
                                                                : f.entries[i].name);
                break;
            case FormFieldKind::List: own << screen->findChild<QComboBox*>(f.name); break;
            case FormFieldKind::Tick: own << screen->findChild<QCheckBox*>(f.name); break;
            case FormFieldKind::Text:
                // A text field with a positive number of lines is a plain text edit; with none it
                // falls through to the line edit the remaining kinds use.
                if (f.lines > 0) {
                    own << screen->findChild<QPlainTextEdit*>(f.name);
                    break;
                }
                [[fallthrough]];
            default: own << screen->findChild<QLineEdit*>(f.name); break;
            }
            // findChild gives null for a missing widget. Such a field is reported and kept out of
            // the stops as a whole, because the walk below dereferences each of them.
            if (own.contains(nullptr))
                problems << QStringLiteral("no widget ") + f.name + QStringLiteral(" of its kind");
            else
                stops << own;
        }
        // Qt's focus chain is a ring that also holds widgets that are no field, such as labels and
        // buttons. The walk passes over those to the next stop. With stops A, B, C and a chain of
        // A, button, C, B, it leaves A, reaches C and reports that B does not follow A.
        for (int i = 1; i < stops.size(); ++i) {
            QWidget* w = stops[i - 1]->nextInFocusChain();
            while (w && !stops.contains(w) && w != stops[i - 1])
                w = w->nextInFocusChain();
            if (w != stops[i])
                problems << stops[i]->objectName() + QStringLiteral(" does not follow ") + stops[i - 1]->objectName();
        }
        QStringList buttons;
        for (const FormButtonDecl& b : d->buttons)
            buttons << b.name;
        if (d->acceptExit)
            buttons << QStringLiteral("Btn_enter1") << QStringLiteral("Btn_cance1");
        for (const QString& b : buttons)
            if (!screen->findChild<QPushButton*>(b))
                problems << QStringLiteral("no button ") + b;
        // Each of these three classes reports the declared actions it has no hook for. A screen of
        // another class leaves the list empty and is not checked for hooks.
        QStringList missing;
        if (auto* form = qobject_cast<RequestForm*>(screen.get()))
            missing = form->MissingActions();
        else if (auto* panel = qobject_cast<WorkPanel*>(screen.get()))
            missing = panel->MissingActions();
        else if (auto* own = qobject_cast<DeclaredPanel*>(screen.get()))
            missing = own->MissingActions();
        for (const QString& a : missing)
            problems << QStringLiteral("no hook for the action ") + a;
        problems.removeAll(QString());
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    }
}

// Every statement the engines generate or are given prepares on the schema.
TEST_F(Registry, EveryCursorTextPrepares)
{
    QTemporaryDir dir;
    QString err;
    ASSERT_TRUE(qv::db::CreateSqlite(Cat(), dir.path(), false, qv::db::Existing::Replace, &err)) << err.toStdString();
    qv::data::DbError e;
    // Declared after the temporary directory, so the connection is closed before the directory and
    // its database files are removed.
    auto conn = qv::data::OpenSqlite(dir.path(), e);
    ASSERT_TRUE(conn) << e.message.toStdString();
    for (const TransactionDecl* d : registry::Transactions()) {
        for (int level = 1; level <= d->levelCount(); ++level) {
            const LevelDecl& lv = d->level(level);
            // Only the roles the level gives a cursor name are tried. Preparing is enough: SQLite
            // resolves table and column names at that point, so a wrong one fails without any row
            // or parameter value.
            for (auto it = lv.cursorNames.cbegin(); it != lv.cursorNames.cend(); ++it) {
                const QString sql = CursorText(*d, level, it.key());
                EXPECT_TRUE(conn->prepare(sql)) << d->object.toStdString() << " " << it.value().toStdString() << ": "
                                                << sql.toStdString() << " -> " << conn->error().message.toStdString();
            }
            // An empty text means the level has no counter statement, so there is nothing to
            // prepare.
            if (const QString counter = CounterCursorText(*d, level); !counter.isEmpty())
                EXPECT_TRUE(conn->prepare(counter)) << d->object.toStdString() << ": " << counter.toStdString();
        }
        for (const ValueListDecl& l : d->lists)
            if (!l.table.isEmpty())
                EXPECT_TRUE(conn->prepare(ListCursorText(l)))
                    << d->object.toStdString() << " " << l.cursor.toStdString() << ": " << conn->error().message.toStdString();
    }
    for (const ListDecl* d : registry::Lists())
        EXPECT_TRUE(conn->prepare(ListSql(*d))) << d->object.toStdString() << ": " << conn->error().message.toStdString();
    // These are the statements that fill a field's choices from a table; fields with an empty
    // source have none.
    for (const FormDecl* d : registry::Forms())
        for (const FormFieldDecl& f : d->fields)
            if (!f.source.empty())
                EXPECT_TRUE(conn->prepare(FormListSql(f.source)))
                    << d->object.toStdString() << " " << f.name.toStdString() << ": " << conn->error().message.toStdString();
}

} // namespace
