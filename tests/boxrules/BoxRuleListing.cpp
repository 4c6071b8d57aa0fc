/*
 * Gathers rule members from two kinds of evidence: the registries of declared forms and
 * transaction screens, read at run time, and the text of the program sources, matched line by
 * line. Both feed one list of prefixed strings, sorted and freed of duplicates at the end.
 */
#include "tests/boxrules/BoxRuleListing.h"

#include "tests/support/ProgramSources.h"

#include "payables/shell/UMOSKARIN.h"
#include "revenue/shell/UTERVAL.h"
#include "single_window/shell/UPELDORIX.h"
#include "treasury/concentration/Concentration.h"
#include "treasury/shell/UKRAVEN.h"

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ScreenDecl.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <QString>

namespace zeptest::boxrules {

QStringList EveryBoxRule()
{
    QStringList out;
    // The registries are read just below, so these calls come first: a declaration not yet
    // registered by then would be missing from the list.
    RegisterUTERVALTargets();
    RegisterUMOSKARINTargets();
    RegisterUKRAVENTargets();
    RegisterUPELDORIXTargets();
    treasury::RegisterConcentrationScreens();
    for (const qv::screens::FormDecl* d : qv::screens::registry::Forms())
        for (const qv::screens::FormFieldDecl& f : d->fields)
            if (f.rule)
                out << QStringLiteral("form: ") + d->object + u'.' + f.name;
    for (const qv::screens::TransactionDecl* d : qv::screens::registry::Transactions())
        if (d->hooks.fieldCheck)
            out << QStringLiteral("screen: ") + d->object;
    // A name that merely ends in OnLeave, such as fooOnLeave(, is no match because of the word
    // boundary. The name and its parenthesis must stand on one line.
    static const QRegularExpression leave(QStringLiteral(R"(\bOnLeave(Edited)?\s*\()"));
    static const QRegularExpression left(QStringLiteral(R"((\.|->)left\s*=\s*\[)"));
    static const QStringList programs{QStringLiteral("revenue/"),       QStringLiteral("payables/"),
                                      QStringLiteral("single_window/"), QStringLiteral("treasury/"),
                                      QStringLiteral("common/"),        QStringLiteral("security/"),
                                      QStringLiteral("apps/")};
    for (const SourceText& source : ProgramSources()) {
        if (std::none_of(programs.cbegin(), programs.cend(), [&](const QString& p) { return source.file.startsWith(p); }))
            continue;
        for (const QString& line : source.lines) {
            const QString code = CodeOf(line).trimmed();
            if (code.contains(leave))
                out << QStringLiteral("leave: ") + source.file + QStringLiteral(": ") + code.simplified();
            // Two hooks in one source give the same string twice, which removeDuplicates below
            // makes one member.
            if (code.contains(left))
                out << QStringLiteral("left: ") + source.file;
        }
    }
    out.sort();
    out.removeDuplicates();
    return out;
}

} // namespace zeptest::boxrules
