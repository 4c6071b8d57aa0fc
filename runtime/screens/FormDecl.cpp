/*
 * Looks up fields in a form's declaration, keeps the program-wide registry of forms, writes the
 * statement of a database list and checks declarations for mistakes. Registration stores a
 * declaration, or the function that returns it, with a factory; lookups go through forms(), which
 * builds the pending declarations and indexes them by object name. The registry holds plain
 * pointers, so a registered declaration has to stay alive as long as lookups are made, as a
 * function's static does. CheckDeclaration uses the same field lookups and gathers its findings as
 * texts instead of stopping at the first.
 */
#include "runtime/screens/FormDecl.h"

#include <QList>
#include <QMap>
#include <QSet>

namespace qv::screens {

// The pointer leads into the fields list itself, so it holds while the declaration lives and that
// list is not changed.
const FormFieldDecl* FormDecl::field(const QString& name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &fields[i];
}

// The match is exact, case included, and the first of two equal names wins.
int FormDecl::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name == name)
            return i;
    return -1;
}

// The fallback takes every declared field, notes included, whereas CheckDeclaration reports a note
// in an explicit tabOrder.
QStringList FormDecl::fieldsInTabOrder() const
{
    if (!tabOrder.isEmpty())
        return tabOrder;
    QStringList out;
    for (const FormFieldDecl& f : fields)
        out << f.name;
    return out;
}

namespace registry {
namespace {
struct FormEntry {
    // Null for a form added by its function, until forms() first calls that function.
    const FormDecl* decl = nullptr;
    FormSource declare = nullptr;
    std::function<qv::QVScreen*()> make;
};
QList<FormEntry>& entries()
{
    // A local static is built at its first use, so a registration made while other statics are
    // being initialised finds the list ready.
    static QList<FormEntry> list;
    return list;
}
// The forms by their object names, each declaration built; a form registered
// again under the same name takes the place of the one before.
QMap<QString, const FormEntry*> forms()
{
    // The map points at elements of entries(), which an append in add() may move, so it must not
    // be kept across a registration.
    QMap<QString, const FormEntry*> m;
    for (FormEntry& e : entries()) {
        if (!e.decl)
            e.decl = &e.declare();
        m.insert(e.decl->object, &e);
    }
    return m;
}

// A form registered again (each program's start registers its forms) keeps
// its one entry, with the factory given last.
void add(const FormDecl* decl, FormSource declare, std::function<qv::QVScreen*()> make)
{
    // Without the null tests, adding by function (decl null) would match the first entry not yet
    // built and replace another form's factory.
    for (FormEntry& e : entries())
        if ((decl && e.decl == decl) || (declare && e.declare == declare)) {
            e.make = std::move(make);
            return;
        }
    entries().append({decl, declare, std::move(make)});
}
} // namespace

void Add(const FormDecl* decl, std::function<qv::QVScreen*()> make)
{
    if (decl)
        add(decl, nullptr, std::move(make));
}

void Add(FormSource declare, std::function<qv::QVScreen*()> make)
{
    if (declare)
        add(nullptr, declare, std::move(make));
}

QList<const FormDecl*> Forms()
{
    QList<const FormDecl*> out;
    // QMap walks its keys in order, so the forms come sorted by object name, not by registration.
    for (const FormEntry* e : forms())
        out << e->decl;
    return out;
}

const FormDecl* FindForm(const QString& object)
{
    const auto m = forms();
    const auto it = m.constFind(object);
    return it == m.cend() ? nullptr : (*it)->decl;
}

qv::QVScreen* MakeForm(const QString& object)
{
    const auto m = forms();
    const auto it = m.constFind(object);
    // Calling an empty std::function throws, so a form without a factory is caught here along with
    // an unknown name.
    return it == m.cend() || !(*it)->make ? nullptr : (*it)->make();
}
} // namespace registry

bool Never(const DeclaredForm&) { return false; }

FormFieldDecl CalculatorNumber(const QString& name, const QString& caption, int digits, bool newRow)
{
    return {.name = name, .caption = caption, .kind = FormFieldKind::Whole, .digits = digits, .calculator = true,
            .tooLong = TooLong::ClampWithBeep, .newRow = newRow};
}

QString FormListSql(const FormListSource& s)
{
    if (!s.sql.isEmpty())
        return s.sql;
    // Table ZEP.MOTCAN with key cvemovcan and caption descmovcan gives "SELECT cvemovcan,
    // descmovcan FROM ZEP.MOTCAN ORDER BY descmovcan"; with byKey it ends in cvemovcan.
    return QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4").arg(s.key, s.caption, s.table, s.byKey ? s.key : s.caption);
}

QStringList CheckDeclaration(const FormDecl& decl)
{
    QStringList out;
    if (decl.object.isEmpty())
        out << QStringLiteral("a form without its object name");
    QSet<QString> names;
    for (const FormFieldDecl& f : decl.fields) {
        if (f.name.isEmpty()) {
            out << QStringLiteral("a field without a name");
            continue;
        }
        if (names.contains(f.name))
            out << f.name + QStringLiteral(": declared twice");
        names.insert(f.name);
        if (f.kind == FormFieldKind::List && f.entries.isEmpty() && f.source.empty() && !f.source.read)
            out << f.name + QStringLiteral(": a list without entries or source");
        if (f.kind == FormFieldKind::List && !f.source.empty() && f.source.cursor.isEmpty())
            out << f.name + QStringLiteral(": a list from the database without its cursor name");
        if (f.kind == FormFieldKind::Radio && f.entries.isEmpty())
            out << f.name + QStringLiteral(": a radio group without entries");
        // Both ends are allowed: 1 and 18 pass, 0 and 19 are reported.
        if ((f.kind == FormFieldKind::Whole || f.kind == FormFieldKind::Amount) && (f.digits < 1 || f.digits > 18))
            out << f.name + QStringLiteral(": digits out of range");
        if (f.calendar && f.kind != FormFieldKind::Date)
            out << f.name + QStringLiteral(": a calendar on a field that is no date");
    }
    for (const FormRangeDecl& r : decl.ranges) {
        const FormFieldDecl* from = decl.field(r.from);
        const FormFieldDecl* to = decl.field(r.to);
        if (!from || !to) {
            out << QStringLiteral("range %1-%2 names an undeclared field").arg(r.from, r.to);
            continue;
        }
        if (from->kind != to->kind)
            out << QStringLiteral("range %1-%2: fields of different kinds").arg(r.from, r.to);
        // With the "del" at index 2 the "al" must be at 3, so a range naming one field twice is
        // reported here too.
        if (decl.fieldIndex(r.to) != decl.fieldIndex(r.from) + 1)
            out << QStringLiteral("range %1-%2: the \"al\" does not follow its \"del\"").arg(r.from, r.to);
    }
    if (!decl.tabOrder.isEmpty()) {
        QSet<QString> ordered;
        for (const QString& name : decl.tabOrder) {
            const FormFieldDecl* f = decl.field(name);
            if (!f || f->kind == FormFieldKind::Note)
                out << QStringLiteral("the tab order names %1, which is no field").arg(name);
            else if (ordered.contains(name))
                out << QStringLiteral("the tab order names %1 twice").arg(name);
            ordered.insert(name);
        }
        for (const FormFieldDecl& f : decl.fields)
            if (f.kind != FormFieldKind::Note && !f.name.isEmpty() && !ordered.contains(f.name))
                out << QStringLiteral("the tab order leaves out %1").arg(f.name);
    }
    QSet<QString> buttons;
    for (const FormButtonDecl& b : decl.buttons) {
        if (b.name.isEmpty() || buttons.contains(b.name))
            out << QStringLiteral("button %1: unnamed or declared twice").arg(b.name);
        buttons.insert(b.name);
        // The two sides must agree: closing without an action passes, as does an action without
        // closing; having both or neither is reported.
        if (b.closes != b.action.isEmpty())
            out << QStringLiteral("button %1: either it closes or it runs an action").arg(b.name);
        else if (!b.closes && !decl.actions.contains(b.action))
            out << QStringLiteral("button %1 runs the undeclared action %2").arg(b.name, b.action);
    }
    if (decl.acceptExit) {
        if (!decl.actions.contains(QStringLiteral("accept")))
            out << QStringLiteral("the Aceptar row without the action \"accept\"");
        if (buttons.contains(QStringLiteral("Btn_enter1")) || buttons.contains(QStringLiteral("Btn_cance1")))
            out << QStringLiteral("a button named as the Aceptar row's");
    }
    return out;
}

} // namespace qv::screens
