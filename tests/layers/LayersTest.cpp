// The layers only look down: apps -> the four programs -> common -> security
// -> runtime. No program includes another program's folder or links another
// program's libraries; common includes and links no program; security and
// runtime include and link nothing above them. The check reads the source
// tree as it is: every #include "folder/..." of a source or header and every
// zep_ target a CMakeLists.txt names.

#include "support/BuildPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

const QStringList kPrograms = {"revenue", "payables", "single_window", "treasury"};

// The layer of a top folder, lowest first; folders outside the chain (db,
// services, tests, bench, ...) are not checked and may be included freely.
int layerOf(const QString& folder)
{
    static const std::map<QString, int> layers = {
        {"runtime", 0}, {"security", 1}, {"common", 2},
        {"revenue", 3}, {"payables", 3}, {"single_window", 3}, {"treasury", 3},
        {"apps", 4}};
    const auto it = layers.find(folder);
    return it == layers.end() ? -1 : it->second;
}

// May a file under `from` name something of `to`? Only its own folder or a
// lower layer; two programs are the same layer and never each other's.
bool allowed(const QString& from, const QString& to)
{
    const int a = layerOf(from), b = layerOf(to);
    if (a < 0 || b < 0 || from == to)
        return true;
    return b < a;
}

// The top folder whose libraries a target name belongs to: zep_common_* to
// common, zep_<program>_* to that program; runtime's and security's own
// targets (zep_core, zep_security, ...) are not told apart (nothing below
// them can link them wrongly but themselves).
QString folderOfTarget(const QString& target)
{
    if (target.startsWith(QLatin1String("zep_common_")))
        return QStringLiteral("common");
    for (const QString& p : kPrograms)
        if (target.startsWith(QLatin1String("zep_") + p + QLatin1Char('_')))
            return p;
    return {};
}

// Every crossing of the layers under root, as "file:line: what" texts.
QStringList LayerViolations(const QString& root)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([A-Za-z_]+)/)"));
    static const QRegularExpression target(QStringLiteral(R"(\bzep_[a-z0-9_]+\b)"));
    static const QRegularExpression comment(QStringLiteral("#.*$"));
    QStringList found;
    const QDir base(root);
    for (const QString& top : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (layerOf(top) < 0)
            continue;
        QDirIterator it(base.filePath(top), {"*.h", "*.cpp", "CMakeLists.txt"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
                found << base.relativeFilePath(path) + QStringLiteral(": cannot be read");
                continue;
            }
            const bool cmake = path.endsWith(QLatin1String("CMakeLists.txt"));
            const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const QString where = QStringLiteral("%1:%2: ").arg(base.relativeFilePath(path)).arg(i + 1);
                if (cmake) {
                    QString line = lines[i];
                    line.remove(comment);
                    auto m = target.globalMatch(line);
                    while (m.hasNext()) {
                        const QString name = m.next().captured(0);
                        const QString owner = folderOfTarget(name);
                        if (!owner.isEmpty() && !allowed(top, owner))
                            found << where + QStringLiteral("links ") + name;
                    }
                } else if (const auto m = include.match(lines[i]); m.hasMatch() && !allowed(top, m.captured(1))) {
                    found << where + lines[i].trimmed();
                }
            }
        }
    }
    found.sort();
    return found;
}

void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(text);
}

TEST(Layers, TheSourceTreeLooksOnlyDown)
{
    const QString root = zeptest::SourceFile(QString());
    ASSERT_TRUE(QDir(root + "common").exists());
    EXPECT_EQ(LayerViolations(root), QStringList());
}

// The check itself, on a small tree: each case is one file; the crossings
// are reported with the file and line, the allowed includes are not.
TEST(Layers, ReportsEveryCrossingAndNothingElse)
{
    struct Case {
        const char* file;
        const char* text;
        bool crossing;
    };
    const Case cases[] = {
        {"payables/a/A.cpp", "#include \"payables/b/B.h\"\n#include \"common/x/X.h\"\n#include \"runtime/core/C.h\"\n",
         false},
        {"payables/a/B.cpp", "// a comment\n#include \"revenue/lookups/L.h\"\n", true},
        {"single_window/a/C.h", "#pragma once\n  #  include \"payables/x/X.h\"\n", true},
        {"treasury/a/D.cpp", "#include <revenue/x/X.h>\n", true},
        {"common/a/E.cpp", "#include \"common/b/B.h\"\n#include \"security/S.h\"\n#include \"db/Schema.h\"\n", false},
        {"common/a/F.cpp", "#include \"treasury/x/X.h\"\n", true},
        {"security/G.cpp", "#include \"common/x/X.h\"\n", true},
        {"runtime/core/H.cpp", "#include \"security/S.h\"\n", true},
        {"apps/I.cpp", "#include \"revenue/shell/U.h\"\n#include \"treasury/shell/U.h\"\n", false},
        {"db/J.cpp", "#include \"revenue/x/X.h\"\n", false},
        {"single_window/shell/CMakeLists.txt",
         "zep_library(zep_single_window_shell\n  DEPS zep_single_window_a zep_common_x zep_core\n"
         "  # zep_payables_catalogs is not linked\n    zep_payables_catalogs)\n",
         true},
        {"common/x/CMakeLists.txt", "zep_library(zep_common_x DEPS zep_common_y zep_revenue_lookups)\n", true},
        {"runtime/ui/CMakeLists.txt", "zep_library(zep_ui DEPS zep_core zep_common_lookups)\n", true},
        {"revenue/x/CMakeLists.txt", "zep_library(zep_revenue_x DEPS zep_revenue_y zep_common_amount zep_security)\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        write(dir.filePath(c.file), c.text);
        const QStringList found = LayerViolations(dir.path());
        EXPECT_EQ(found.size(), c.crossing ? 1 : 0) << found.join(u'\n').toStdString();
        for (const QString& f : found)
            EXPECT_TRUE(f.startsWith(QLatin1String(c.file) + QLatin1Char(':'))) << f.toStdString();
    }
}

} // namespace
