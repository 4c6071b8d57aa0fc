// A status of the data layer is read where it is returned. The calls that say
// whether a statement, a commit or a set was taken are [[nodiscard]] and the
// build fails on a dropped one; where dropping it is right, the source says
// so through qv::data::IgnoreStatus with its reason, never a bare cast. Both
// halves are checked here: the build's own command for a source of the data
// layer refuses a probe that drops each status and takes the same probe with
// the reasons given; and no source of the tree silences one by a cast.

#include "support/BuildPaths.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>

namespace {

// The calls whose result says whether the work was taken.
const char* const kStatusCalls[] = {"Execute",       "FetchFirst",       "FetchNext",     "TakeFirst",
                                    "RawExecute",    "RawTakeFirst",     "RawFetchFirst", "RawFetchNext",
                                    "ExecImmediate", "RawExecImmediate", "CommitAll",     "Commit",
                                    "ReadLockedSet", "AllocateNumber",   "ForEachKeyList"};

// The casts and markers that would silence a dropped status, followed in
// the same statement by one of the calls.
QRegularExpression SilencedStatus()
{
    QStringList calls;
    for (const char* c : kStatusCalls)
        calls << QString::fromLatin1(c);
    return QRegularExpression(QStringLiteral(R"((\(\s*void\s*\)|static_cast\s*<\s*void\s*>|std::ignore\s*=|)"
                                             R"(\[\[\s*maybe_unused\s*\]\])[^;{}]*\b(%1)\s*\()")
                                  .arg(calls.join(u'|')));
}

// Every statement under root that silences a status, as "file:line: text".
QStringList SilencedStatuses(const QString& root)
{
    static const QRegularExpression silenced = SilencedStatus();
    static const QStringList tops = {"runtime", "security", "common", "revenue", "payables", "single_window",
                                     "treasury", "apps", "db", "services", "tests", "bench"};
    QStringList found;
    const QDir base(root);
    for (const QString& top : tops) {
        QDirIterator it(base.filePath(top), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // this file names the casts it looks for
            if (path.endsWith(QLatin1String("tests/layers/StatusesReadTest.cpp")))
                continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
                found << base.relativeFilePath(path) + QStringLiteral(": cannot be read");
                continue;
            }
            const QString text = QString::fromUtf8(f.readAll());
            auto m = silenced.globalMatch(text);
            while (m.hasNext()) {
                const auto hit = m.next();
                const qsizetype line = text.left(hit.capturedStart()).count(u'\n') + 1;
                found << QStringLiteral("%1:%2: %3").arg(base.relativeFilePath(path)).arg(line)
                             .arg(hit.captured(0).simplified());
            }
        }
    }
    return found;
}

// The build's own command for one source (compile_commands.json), made to
// compile `probe` for its syntax only: the launcher, the output, the
// dependency file and the precompiled header left out, every warning option
// of the build kept.
QStringList ProbeCommand(const QString& source, const QString& probe, QString* folder, QString* why)
{
    QFile f(zeptest::BuildFile(QStringLiteral("compile_commands.json")));
    if (!f.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("the build folder has no compile_commands.json");
        return {};
    }
    const QJsonArray commands = QJsonDocument::fromJson(f.readAll()).array();
    for (const QJsonValue v : commands) {
        const QJsonObject entry = v.toObject();
        if (!entry[u"file"].toString().endsWith(source))
            continue;
        *folder = entry[u"directory"].toString();
        const QStringList args = QProcess::splitCommand(entry[u"command"].toString());
        QStringList out;
        bool compiler = false;
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString& a = args[i];
            const QString name = QFileInfo(a).fileName();
            if (!compiler) {
                compiler = name.startsWith(u"clang") || name.contains(u"++");
                if (compiler && !name.contains(u"ccache"))
                    out << a;
                else
                    compiler = false;
                continue;
            }
            if (a == u"-o" || a == u"-MF" || a == u"-MT" || a == u"-MQ") {
                ++i;
                continue;
            }
            if (a == u"-include" && i + 1 < args.size() && args[i + 1].contains(u"cmake_pch")) {
                ++i;
                continue;
            }
            if (a == u"-Xclang" && i + 1 < args.size() && args[i + 1] == u"-include-pch") {
                i += 3;   // -Xclang -include-pch -Xclang <file>
                continue;
            }
            if (a == u"-c" || a == u"-MD" || a == u"-MMD" || a == u"-Winvalid-pch" || a.endsWith(source))
                continue;
            out << a;
        }
        out << QStringLiteral("-fsyntax-only") << QStringLiteral("-ferror-limit=0") << probe;
        return out;
    }
    *why = QStringLiteral("no command for ") + source;
    return {};
}

struct Compiled {
    int exitCode = -1;
    QString said;
};

Compiled Compile(const QStringList& command, const QString& folder)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(folder);
    p.start(command.first(), command.mid(1));
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(1000);
        return {-1, QStringLiteral("the compiler did not end in 60 s")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

// One statement per status call: dropped, or given to IgnoreStatus.
QByteArray Probe(bool withReasons)
{
    const QStringList drops = {
        "c.Execute()",
        "c.FetchFirst()",
        "c.FetchNext()",
        "c.TakeFirst()",
        "c.RawExecute()",
        "c.RawTakeFirst()",
        "c.RawFetchFirst()",
        "c.RawFetchNext()",
        "qv::data::ExecImmediate(conn, \"PROBE\", \"DELETE FROM ZEP.PROBE\")",
        "qv::data::RawExecImmediate(conn, \"DELETE FROM ZEP.PROBE\")",
        "qv::data::CommitAll()",
        "work.Commit()",
        "qv::data::ReadLockedSet({}, {}, {}, {})",
        "qv::data::AllocateNumber({}, {}, {}, nullptr)",
        "qv::data::ForEachKeyList(1, {})",
    };
    QByteArray text = "#include \"runtime/data/Cursor.h\"\n"
                      "#include \"runtime/data/DataLayer.h\"\n"
                      "#include \"runtime/data/IgnoreStatus.h\"\n"
                      "#include \"runtime/data/KeyList.h\"\n"
                      "#include \"runtime/data/LockedSet.h\"\n"
                      "#include \"runtime/data/NumberAllocator.h\"\n"
                      "void Probe(qv::data::Cursor& c, qv::data::UnitOfWork& work, short conn) {\n";
    for (const QString& d : drops)
        text += withReasons ? ("    qv::data::IgnoreStatus(" + d.toUtf8() + ", \"the probe's own reason\");\n")
                            : ("    " + d.toUtf8() + ";\n");
    text += "}\n";
    return text;
}

TEST(StatusesRead, TheBuildRefusesEveryDroppedStatusAndTakesTheOnesGivenAReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* what;
        bool withReasons;
        bool builds;
    } cases[] = {{"every status dropped", false, false}, {"every status given to IgnoreStatus", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString probe = dir.filePath(QStringLiteral("probe%1.cpp").arg(int(c.withReasons)));
        QFile f(probe);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Probe(c.withReasons));
        f.close();
        QString folder, why;
        const QStringList command = ProbeCommand(QStringLiteral("runtime/data/LockedSet.cpp"), probe, &folder, &why);
        ASSERT_FALSE(command.isEmpty()) << why.toStdString();
        const Compiled got = Compile(command, folder);
        if (c.builds) {
            EXPECT_EQ(got.exitCode, 0) << got.said.toStdString();
            EXPECT_FALSE(got.said.contains(QStringLiteral("nodiscard"))) << got.said.toStdString();
        } else {
            EXPECT_NE(got.exitCode, 0) << "a dropped status builds";
            // one refusal per statement, each an error of the dropped result
            static const QRegularExpression refusal(QStringLiteral(R"(error: ignoring return value[^\n]*nodiscard)"));
            EXPECT_EQ(got.said.count(refusal), int(std::size(kStatusCalls))) << got.said.toStdString();
        }
    }
}

TEST(StatusesRead, NoSourceSilencesAStatusByACast)
{
    const QString root = zeptest::SourceFile(QString());
    ASSERT_TRUE(QDir(root + "runtime/data").exists());
    EXPECT_EQ(SilencedStatuses(root), QStringList());
}

// The look for casts itself, on a small tree: what silences a status is found
// with its file and line, a cast of anything else and a status read are not.
TEST(StatusesRead, TheLookForCastsFindsEachWayOfSilencingAStatus)
{
    struct Case {
        const char* text;
        bool silenced;
    } cases[] = {
        {"(void)c.Execute();", true},
        {"(void) qv::data::CommitAll();", true},
        {"static_cast<void>(work.Commit());", true},
        {"std::ignore = c.FetchFirst();", true},
        {"[[maybe_unused]] const int st =\n    c.FetchNext();", true},
        {"(void)qv::data::ReadLockedSet(set, bind, taken, busy);", true},
        {"(void)digits;", false},
        {"(void)QFontDatabase::families();", false},
        {"if (c.Execute() != 0) return false;", false},
        {"qv::data::IgnoreStatus(qv::data::CommitAll(), \"read-only end\");", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(dir.filePath("revenue/x")));
        QFile f(dir.filePath("revenue/x/P.cpp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("void f() {\n    ") + c.text + "\n}\n");
        f.close();
        const QStringList found = SilencedStatuses(dir.path() + u'/');
        if (c.silenced) {
            ASSERT_EQ(found.size(), 1) << found.join(u'\n').toStdString();
            EXPECT_TRUE(found.first().startsWith(QStringLiteral("revenue/x/P.cpp:2: "))) << found.first().toStdString();
        } else {
            EXPECT_EQ(found, QStringList());
        }
    }
}

} // namespace
