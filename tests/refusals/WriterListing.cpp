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
    QString name;     // the namespace's, class's or function's ("" for an unnamed namespace)
    QString params;   // a function's parameters, as declared
};

// The qualified name before the first parenthesis of a declaration at
// angle-bracket depth 0 ("TransactionScreen::commitWork"), "" when none.
QString functionName(const QString& header, qsizetype* paren = nullptr)
{
    int angle = 0;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QChar c = header[i];
        if (c == u'<')
            ++angle;
        else if (c == u'>' && angle > 0 && !(i > 0 && header[i - 1] == u'-'))
            --angle;
        else if (c == u'(' && angle == 0) {
            if (paren)
                *paren = i;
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

// The text between the parenthesis at `open` and the one that closes it.
QString parametersAt(const QString& header, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < header.size(); ++i) {
        depth += header[i] == u'(' ? 1 : header[i] == u')' ? -1 : 0;
        if (depth == 0)
            return header.mid(open + 1, i - open - 1);
    }
    return header.mid(open + 1);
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
        qsizetype open = -1;
        const QString name = functionName(header, &open);
        if (!name.isEmpty())
            return {Scope::Function, name, parametersAt(header, open)};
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

// A function of a source that is no part of another: its name qualified by
// its namespaces and classes, its parameters, the line of its opening brace
// and its body's code.
struct FunctionText {
    QString name;
    QString params;
    int line = 1;
    QString body;
};

// Every function of a source's code (as codeOnly leaves it) that is no part
// of another, in their order.
QList<FunctionText> functionsIn(const QString& code)
{
    QList<FunctionText> out;
    std::vector<Scope> stack;
    qsizetype headerStart = 0;
    int parens = 0;
    int line = 1;
    FunctionText open;          // the function whose body is being read
    qsizetype bodyStart = -1;   // where its body began, -1 outside any
    size_t bodyDepth = 0;       // the scopes open around it
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        switch (c.unicode()) {
        case u'\n':
            ++line;
            break;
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
            const Scope scope = inFunction || parens > 0 ? Scope{} : classify(code.mid(headerStart, i - headerStart));
            if (scope.kind == Scope::Function) {
                QStringList parts;
                for (const Scope& s : stack)
                    if (!s.name.isEmpty())
                        parts << s.name;
                parts << scope.name;
                open = {parts.join(QStringLiteral("::")), scope.params, line, {}};
                bodyStart = i;
                bodyDepth = stack.size();
            }
            stack.push_back(scope);
            headerStart = i + 1;
            break;
        }
        case u'}':
            if (!stack.empty())
                stack.pop_back();
            if (bodyStart >= 0 && stack.size() == bodyDepth) {
                open.body = code.mid(bodyStart, i - bodyStart + 1);
                out << open;
                bodyStart = -1;
            }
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

// Where in `body` a unit begins first, -1 when it begins none.
qsizetype unitBegunAt(const QString& body)
{
    for (qsizetype i = 0; i < body.size(); ++i) {
        qsizetype length = 0;
        if ((body[i] == u'U' || body[i] == u'C') && beginsUnit(body, i, &length))
            return i;
    }
    return -1;
}

// Whether a function of these parameters runs code its caller hands it: a
// parameter of a function type (std::function, or a name the sources give
// one).
bool takesCode(const QString& params, const QSet<QString>& callables)
{
    if (params.contains(QLatin1String("std::function")))
        return true;
    static const QRegularExpression word(QStringLiteral("\\b\\w+\\b"));
    for (auto m = word.globalMatch(params); m.hasNext();)
        if (callables.contains(m.next().captured()))
            return true;
    return false;
}

QString lineIn(const QString& file, const FunctionText& f, qsizetype at)
{
    return file + u':' + QString::number(f.line + int(f.body.left(at).count(u'\n')));
}

// The names the sources give a function type (using Step = std::function<...>).
QSet<QString> callableNames(const QString& code)
{
    QSet<QString> out;
    static const QRegularExpression alias(QStringLiteral("\\busing\\s+(\\w+)\\s*=\\s*std::function\\s*<"));
    for (auto m = alias.globalMatch(code); m.hasNext();)
        out << m.next().captured(1);
    return out;
}

} // namespace

QList<ListedWriter> WritersInSource(const QString& file, const QString& text, const QSet<QString>& callables)
{
    const QString code = codeOnly(text);
    const QSet<QString> named = callables + callableNames(code);
    QList<ListedWriter> out;
    QSet<QString> seen;
    for (const FunctionText& f : functionsIn(code)) {
        const qsizetype at = unitBegunAt(f.body);
        const QString name = file + QStringLiteral(": ") + f.name;
        if (at < 0 || seen.contains(name))
            continue;
        seen.insert(name);
        out << ListedWriter{name, lineIn(file, f, at), {}, takesCode(f.params, named)};
    }
    return out;
}

QList<ListedWriter> WritersInTree(const QString& rootPath)
{
    struct Source {
        QString file, code;
        QList<FunctionText> functions;
    };
    const QDir root(rootPath);
    QList<Source> sources;
    QSet<QString> callables, classes;
    for (const char* folder : {"revenue", "payables", "single_window", "treasury", "common", "security", "runtime",
                               "apps"}) {
        QStringList files;
        QDirIterator it(root.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << root.relativeFilePath(it.next());
        files.sort();
        for (const QString& file : files) {
            if (file.startsWith(QLatin1String("runtime/data/")))
                continue;   // the units' own making
            QFile f(root.filePath(file));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString code = codeOnly(QString::fromUtf8(f.readAll()));
            callables += callableNames(code);
            static const QRegularExpression klass(QStringLiteral("\\b(?:class|struct)\\s+(\\w+)"));
            for (auto m = klass.globalMatch(code); m.hasNext();)
                classes << m.next().captured(1);
            sources.push_back({file, code, functionsIn(code)});
        }
    }
    QList<ListedWriter> out;
    QSet<QString> listed;
    for (const Source& source : sources)
        for (const FunctionText& f : source.functions) {
            const qsizetype at = unitBegunAt(f.body);
            const QString name = source.file + QStringLiteral(": ") + f.name;
            if (at < 0 || listed.contains(name))
                continue;
            listed.insert(name);
            out << ListedWriter{name, lineIn(source.file, f, at), {}, takesCode(f.params, callables)};
        }
    // A writer that runs code its caller hands it (the step of each record)
    // shares its unit: what is told of a refusal there is what that code
    // gives, so every function that calls it is a writer too, and so on for
    // a caller that hands code on. A member of a class is called through
    // the class (an object made, a static call); a function of a namespace
    // by its name qualified with the namespace's, or by its name alone from
    // inside the namespace; a function of no namespace by its name, in its
    // own file.
    for (qsizetype k = 0; k < out.size(); ++k) {
        if (!out[k].shared)
            continue;
        const QString sharedName = out[k].name;
        const QString sharedFile = sharedName.section(QStringLiteral(": "), 0, 0);
        const QStringList parts = sharedName.section(QStringLiteral(": "), 1).split(QStringLiteral("::"));
        const QString last = QRegularExpression::escape(parts.last());
        const QString owner = parts.size() >= 2 ? parts[parts.size() - 2] : QString();
        const QString inside = QStringList(parts.mid(0, parts.size() - 1)).join(QStringLiteral("::"));
        const QRegularExpression byClass(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(owner)));
        const QRegularExpression qualified(
            QStringLiteral("\\b%1\\s*::\\s*%2\\s*\\(").arg(QRegularExpression::escape(owner), last));
        const QRegularExpression alone(QStringLiteral("(?<![\\w:.>])%1\\s*\\(").arg(last));
        const bool member = !owner.isEmpty() && classes.contains(owner);
        const auto callIn = [&](const QString& file, const FunctionText& f) {
            if (member)
                return byClass.match(f.body);
            if (!owner.isEmpty())
                if (const QRegularExpressionMatch m = qualified.match(f.body); m.hasMatch())
                    return m;
            const bool sameScope = owner.isEmpty() ? file == sharedFile
                                                   : f.name.startsWith(inside + QStringLiteral("::"));
            return sameScope ? alone.match(f.body) : QRegularExpressionMatch();
        };
        for (const Source& source : sources) {
            for (const FunctionText& f : source.functions) {
                const QString name = source.file + QStringLiteral(": ") + f.name;
                const QRegularExpressionMatch m = callIn(source.file, f);
                if (name == sharedName || !m.hasMatch() || listed.contains(name))
                    continue;
                listed.insert(name);
                out << ListedWriter{name, lineIn(source.file, f, m.capturedStart()), sharedName,
                                    takesCode(f.params, callables)};
            }
        }
    }
    return out;
}

QList<ListedWriter> EveryWriter()
{
    QList<ListedWriter> out = WritersInTree(SourceFile(QStringLiteral(".")));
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
