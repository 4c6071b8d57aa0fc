#include "tests/refusals/WriterListing.h"

#include "tests/support/BuildPaths.h"

#include "payables/shell/UMOSKARIN.h"
#include "revenue/shell/UTERVAL.h"
#include "single_window/shell/UPELDORIX.h"
#include "treasury/concentration/Concentration.h"
#include "treasury/shell/UKRAVEN.h"

#include "runtime/screens/ScreenDecl.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace zeptest::refusals {

namespace {

bool identChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Whether the quote at `at` separates the digits of a number (1'000),
// rather than opening a character literal (u'x').
bool digitSeparator(const QString& text, qsizetype at)
{
    qsizetype b = at;
    while (b > 0 && identChar(text[b - 1]))
        --b;
    return b < at && text[b].isDigit();
}

// The text with its comments, its string and character literals and its
// preprocessor lines blanked out, line breaks kept: what is left is code.
QString codeOnly(const QString& text)
{
    QString out = text;
    const qsizetype n = text.size();
    const auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to && i < n; ++i)
            if (out[i] != u'\n')
                out[i] = u' ';
    };
    // a literal from its opening quote to its closing one, escapes within;
    // the place after it
    const auto quoted = [&](qsizetype from) {
        const QChar quote = text[from];
        qsizetype e = from + 1;
        while (e < n && text[e] != quote && text[e] != u'\n')
            e += text[e] == u'\\' ? 2 : 1;
        blank(from, e + 1);
        return e + 1;
    };
    bool lineStart = true;
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (lineStart && c == u'#') {
            // a directive, with its continued lines
            qsizetype e = i;
            while (e < n && !(text[e] == u'\n' && (e == 0 || text[e - 1] != u'\\')))
                ++e;
            blank(i, e);
            i = e;
            continue;
        }
        if (c == u'\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (!c.isSpace())
            lineStart = false;
        if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
            qsizetype e = text.indexOf(u'\n', i);
            if (e < 0)
                e = n;
            blank(i, e);
            i = e;
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            qsizetype e = text.indexOf(QStringLiteral("*/"), i + 2);
            e = e < 0 ? n : e + 2;
            blank(i, e);
            i = e;
            continue;
        }
        if (c == u'"') {
            // a raw string: R"delim( ... )delim", its prefix (u8R, uR, LR) before it
            if (i > 0 && text[i - 1] == u'R' && (i < 2 || !identChar(text[i - 2]) || text[i - 2] == u'8' ||
                                                 text[i - 2] == u'u' || text[i - 2] == u'U' || text[i - 2] == u'L')) {
                const qsizetype open = text.indexOf(u'(', i);
                const QString delim = text.mid(i + 1, open - i - 1);
                qsizetype e = text.indexOf(u')' + delim + u'"', open);
                e = e < 0 ? n : e + delim.size() + 2;
                blank(i, e);
                i = e;
                continue;
            }
            i = quoted(i);
            continue;
        }
        if (c == u'\'' && !digitSeparator(text, i)) {
            i = quoted(i);
            continue;
        }
        ++i;
    }
    return out;
}

// A scope the code opened with a brace.
struct Scope {
    enum Kind { Namespace, Class, Function, Other } kind = Other;
    QString name;   // the namespace's, class's or function's ("" for an unnamed namespace)
};

// The qualified name before the first parenthesis of a declaration at
// angle-bracket depth 0 ("TransactionScreen::commitWork"), "" when none.
QString functionName(const QString& header)
{
    int angle = 0;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QChar c = header[i];
        if (c == u'<')
            ++angle;
        else if (c == u'>' && angle > 0 && !(i > 0 && header[i - 1] == u'-'))
            --angle;
        else if (c == u'(' && angle == 0) {
            qsizetype e = i;
            while (e > 0 && header[e - 1].isSpace())
                --e;
            qsizetype b = e;
            while (b > 0) {
                const QChar p = header[b - 1];
                if (identChar(p) || p == u':' || p == u'~') {
                    --b;
                } else if (p == u'>') {
                    // a class template's arguments in the qualified name
                    int depth = 0;
                    do {
                        --b;
                        depth += header[b] == u'>' ? 1 : header[b] == u'<' ? -1 : 0;
                    } while (b > 0 && depth > 0);
                } else {
                    break;
                }
            }
            static const QRegularExpression arguments(QStringLiteral("<[^<>]*>"));
            QString name = header.mid(b, e - b);
            while (name.contains(arguments))
                name.remove(arguments);
            return name;
        }
    }
    return {};
}

Scope classify(const QString& rawHeader)
{
    QString header = rawHeader.simplified();
    // a template's parameters say nothing of what it declares
    if (header.startsWith(QLatin1String("template"))) {
        qsizetype i = header.indexOf(u'<');
        for (int depth = 0; i >= 0 && i < header.size(); ++i) {
            depth += header[i] == u'<' ? 1 : header[i] == u'>' ? -1 : 0;
            if (depth == 0)
                break;
        }
        header = i < 0 ? QString() : header.mid(i + 1).trimmed();
    }
    static const QRegularExpression ns(QStringLiteral("^(?:inline )?namespace ?([\\w:]*)$"));
    static const QRegularExpression klass(QStringLiteral("(?:^|[\\s>])(?:class|struct|union)\\s+(?:\\[\\[[^\\]]*\\]\\]\\s*)?(\\w+)"));
    static const QRegularExpression enumeration(QStringLiteral("(?:^|\\s)enum\\b"));
    if (const auto m = ns.match(header); m.hasMatch())
        return {Scope::Namespace, m.captured(1)};
    if (header == u"extern")
        return {Scope::Namespace, {}};
    if (header.endsWith(u'=') || enumeration.match(header).hasMatch())
        return {};
    const qsizetype paren = header.indexOf(u'(');
    if (const auto m = klass.match(header); m.hasMatch() && (paren < 0 || m.capturedStart() < paren))
        return {Scope::Class, m.captured(1)};
    if (paren >= 0) {
        const QString name = functionName(header);
        if (!name.isEmpty())
            return {Scope::Function, name};
    }
    return {};
}

// The function that holds the scopes open now, qualified by its namespaces
// and classes; "" outside any function.
QString enclosingFunction(const std::vector<Scope>& stack)
{
    QStringList parts;
    for (const Scope& s : stack) {
        if (s.kind == Scope::Function) {
            parts << s.name;
            return parts.join(QStringLiteral("::"));
        }
        if (s.kind == Scope::Other)
            return {};
        if (!s.name.isEmpty())
            parts << s.name;
    }
    return {};
}

// Whether the code at `at` begins a unit: the word UnitOfWork made or
// declared (not a reference, a pointer or one of its members), or a call
// of CommitAll.
bool beginsUnit(const QString& code, qsizetype at, qsizetype* length)
{
    static const QString unit = QStringLiteral("UnitOfWork");
    static const QString commit = QStringLiteral("CommitAll");
    const auto word = [&](const QString& w) {
        return code.mid(at, w.size()) == w && (at == 0 || !identChar(code[at - 1])) &&
               (at + w.size() >= code.size() || !identChar(code[at + w.size()]));
    };
    const auto after = [&](qsizetype from) {
        while (from < code.size() && code[from].isSpace())
            ++from;
        return from;
    };
    if (word(unit)) {
        *length = unit.size();
        const qsizetype next = after(at + unit.size());
        if (next >= code.size())
            return false;
        const QChar c = code[next];
        return !(c == u'&' || c == u'*' || (c == u':' && next + 1 < code.size() && code[next + 1] == u':'));
    }
    if (word(commit)) {
        *length = commit.size();
        const qsizetype next = after(at + commit.size());
        return next < code.size() && code[next] == u'(';
    }
    return false;
}

} // namespace

QList<ListedWriter> WritersInSource(const QString& file, const QString& text)
{
    const QString code = codeOnly(text);
    QList<ListedWriter> out;
    QSet<QString> seen;
    std::vector<Scope> stack;
    qsizetype headerStart = 0;
    int parens = 0;
    int line = 1;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'\n') {
            ++line;
            continue;
        }
        qsizetype length = 0;
        if ((c == u'U' || c == u'C') && beginsUnit(code, i, &length)) {
            const QString function = enclosingFunction(stack);
            const QString name = file + QStringLiteral(": ") + function;
            if (!function.isEmpty() && !seen.contains(name)) {
                seen.insert(name);
                out << ListedWriter{name, file + u':' + QString::number(line)};
            }
            i += length - 1;
            continue;
        }
        switch (c.unicode()) {
        case u'(':
            ++parens;
            break;
        case u')':
            parens = std::max(0, parens - 1);
            break;
        case u';':
            if (parens == 0)
                headerStart = i + 1;
            break;
        case u'{': {
            const bool inFunction = std::any_of(stack.begin(), stack.end(),
                                                [](const Scope& s) { return s.kind == Scope::Function || s.kind == Scope::Other; });
            stack.push_back(inFunction || parens > 0 ? Scope{} : classify(code.mid(headerStart, i - headerStart)));
            headerStart = i + 1;
            break;
        }
        case u'}':
            if (!stack.empty())
                stack.pop_back();
            headerStart = i + 1;
            break;
        default:
            // an access specifier ends the header before it
            if (c == u':' && parens == 0 && !stack.empty() && stack.back().kind == Scope::Class) {
                const QString before = code.mid(headerStart, i - headerStart).simplified();
                if (before == u"public" || before == u"protected" || before == u"private")
                    headerStart = i + 1;
            }
            break;
        }
    }
    return out;
}

QList<ListedWriter> EveryWriter()
{
    QList<ListedWriter> out;
    const QDir root(SourceFile(QStringLiteral(".")));
    for (const char* folder : {"revenue", "payables", "single_window", "treasury", "common", "security", "runtime",
                               "apps"}) {
        QStringList files;
        QDirIterator it(root.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << root.relativeFilePath(it.next());
        files.sort();
        for (const QString& file : files) {
            if (file.startsWith(QLatin1String("runtime/data/")))
                continue;   // the units' own making
            QFile f(root.filePath(file));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            out << WritersInSource(file, QString::fromUtf8(f.readAll()));
        }
    }
    RegisterUTERVALTargets();
    RegisterUMOSKARINTargets();
    RegisterUKRAVENTargets();
    RegisterUPELDORIXTargets();
    treasury::RegisterConcentrationScreens();
    QStringList screens;
    for (const qv::screens::TransactionDecl* d : qv::screens::registry::Transactions())
        screens << d->object;
    screens.sort();
    screens.removeDuplicates();
    for (const QString& s : screens)
        out << ListedWriter{QStringLiteral("screen: ") + s, QStringLiteral("the screen registry")};
    return out;
}

} // namespace zeptest::refusals
