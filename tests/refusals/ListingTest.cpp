// Every writer of the four programs that begins a unit of work, as the
// sources and the screen registry list them (WriterListing.h), has its case
// in the class test of refused writers (RefusedWriters.h); every name a case
// covers is a writer of the code. The listing itself is held to a small
// source of each shape it reads, and to a small tree of sources and headers.
#include "tests/refusals/RefusedWriters.h"
#include "tests/refusals/WriterListing.h"
#include "tests/support/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zeptest::refusals;

namespace {

QStringList Names(const QList<ListedWriter>& writers)
{
    QStringList out;
    for (const ListedWriter& w : writers)
        out << w.name;
    return out;
}

TEST(WriterListing, FindsTheFunctionsThatBeginAUnitByTheirQualifiedNames)
{
    const QString source = uR"src(
#include "x.h"
#define COMMIT() qv::data::CommitAll()
namespace PFOO_MOD {
namespace {
// qv::data::UnitOfWork work; in a comment begins nothing
int helper(qv::data::UnitOfWork& work, int x) { return x; }
const char* text = "qv::data::CommitAll()";
}
int Execute(short a, const QString& b)
{
    const auto f = [&](int n) { return n; };
    qv::data::UnitOfWork work;
    qv::data::UnitOfWork inner;
    if (work.Commit() != qv::data::UnitOfWork::RolledBack) return 1;
    return 0;
}
} // namespace PFOO_MOD
namespace qv::screens {
template <class T>
std::function<void(int)> Holder<T>::make(int n) const
{
    return [] { std::unique_ptr<qv::data::UnitOfWork> u = std::make_unique<qv::data::UnitOfWork>(); };
}
struct Panel : QWidget {
public:
    void save() { if (qv::data::CommitAll() != 0) return; }
    int count = 1'000;
    char16_t brace = u'{';
    void read() { qv::data::IgnoreStatus(1, "nothing"); }
};
bool TransactionScreen::commitAll(Unsaved what)
{
    for (int i = 0; i < 2; ++i) { const int st = qv::data::CommitAll (); }
    return true;
}
} // namespace qv::screens
)src"_s;
    const QList<ListedWriter> found = WritersInSource(u"x/PFOO_MOD.cpp"_s, source);
    EXPECT_EQ(Names(found), (QStringList{u"x/PFOO_MOD.cpp: PFOO_MOD::Execute"_s,
                                         u"x/PFOO_MOD.cpp: qv::screens::Holder::make"_s,
                                         u"x/PFOO_MOD.cpp: qv::screens::Panel::save"_s,
                                         u"x/PFOO_MOD.cpp: qv::screens::TransactionScreen::commitAll"_s}));
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(found.first().where, u"x/PFOO_MOD.cpp:13"_s);
}

// A tree of the programs' folders: a writer inline in a header is listed as
// one in a source is; a writer that runs its caller's code (a member taking
// a step, a function of a namespace taking a callback, one of no namespace
// in its file) lists each function that calls it, with it; the data layer,
// other folders and other files are not read.
TEST(WriterListing, ReadsTheProgramsSourcesAndHeadersAndListsTheCallersOfASharedWriter)
{
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const auto write = [&](const QString& file, const QString& text) {
        ASSERT_TRUE(QDir(tree.path()).mkpath(QFileInfo(file).path()));
        QFile f(tree.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    };
    write(u"common/once/Inline.h"_s, uR"src(#pragma once
namespace qv::once {
inline int Save() { qv::data::UnitOfWork work; return work.Commit(); }
}
)src"_s);
    write(u"common/answers/Import.h"_s, uR"src(#pragma once
namespace qv::answers {
class Import {
public:
    using Step = std::function<bool(int)>;
    int Execute(const QString& path, const Step& step) const;
};
}
)src"_s);
    write(u"common/answers/Import.cpp"_s, uR"src(#include "common/answers/Import.h"
namespace qv::answers {
int Import::Execute(const QString& path, const Step& step) const
{
    qv::data::UnitOfWork work;
    return step(1) ? work.Commit() : 1;
}
int Each(const QList<int>& rows, const std::function<int(int)>& one)
{
    for (int r : rows) one(r);
    return qv::data::CommitAll();
}
int Twice() { return Each({1, 2}, [](int) { return 0; }); }
}
)src"_s);
    write(u"payables/nafin/PANSWER_MOD.cpp"_s, uR"src(
namespace {
int draw(const std::function<void()>& bind) { bind(); return qv::data::CommitAll(); }
}
namespace payables {
int PANSWER_MOD::Execute(const QString& path)
{
    const qv::answers::Import import;
    return import.Execute(path, [](int) { return true; });
}
int PANSWER_MOD::Folio() { return draw([] {}); }
int PANSWER_MOD::Rows() { return qv::answers::Each({3}, [](int) { return 0; }); }
int PANSWER_MOD::Other() { return 0; }
}
)src"_s);
    write(u"runtime/data/Units.cpp"_s, u"int Begin() { qv::data::UnitOfWork work; return 0; }\n"_s);
    write(u"tools/Tool.cpp"_s, u"int Tool() { qv::data::UnitOfWork work; return 0; }\n"_s);
    write(u"payables/nafin/notes.txt"_s, u"int Note() { qv::data::UnitOfWork work; return 0; }\n"_s);

    QStringList found;
    for (const ListedWriter& w : WritersInTree(tree.path()))
        found << w.name + u" | "_s + w.through + u" | "_s + w.where;
    found.sort();
    EXPECT_EQ(found, (QStringList{
                         u"common/answers/Import.cpp: qv::answers::Each |  | common/answers/Import.cpp:11"_s,
                         u"common/answers/Import.cpp: qv::answers::Import::Execute |  | common/answers/Import.cpp:5"_s,
                         u"common/answers/Import.cpp: qv::answers::Twice | common/answers/Import.cpp: "
                         "qv::answers::Each | common/answers/Import.cpp:13"_s,
                         u"common/once/Inline.h: qv::once::Save |  | common/once/Inline.h:3"_s,
                         u"payables/nafin/PANSWER_MOD.cpp: draw |  | payables/nafin/PANSWER_MOD.cpp:3"_s,
                         u"payables/nafin/PANSWER_MOD.cpp: payables::PANSWER_MOD::Execute | common/answers/Import.cpp: "
                         "qv::answers::Import::Execute | payables/nafin/PANSWER_MOD.cpp:8"_s,
                         u"payables/nafin/PANSWER_MOD.cpp: payables::PANSWER_MOD::Folio | "
                         "payables/nafin/PANSWER_MOD.cpp: draw | payables/nafin/PANSWER_MOD.cpp:11"_s,
                         u"payables/nafin/PANSWER_MOD.cpp: payables::PANSWER_MOD::Rows | common/answers/Import.cpp: "
                         "qv::answers::Each | payables/nafin/PANSWER_MOD.cpp:12"_s,
                     }))
        << found.join(u'\n').toStdString();
}

TEST(EveryWriter, HasItsRefusedWriterCase)
{
    const QList<ListedWriter> writers = EveryWriter();
    // the listing reads the sources: far more writers than any one folder has
    ASSERT_GT(writers.size(), 100) << "the listing found too few writers: is the source tree where it was?";
    QMap<QString, QString> coveredBy;   // writer -> the case that covers it
    QSet<QString> ids;
    for (const Registered& r : RegisteredCases()) {
        EXPECT_FALSE(ids.contains(r.id)) << "two cases named " << r.id.toStdString();
        ids.insert(r.id);
        const WriterCase c = r.source();
        EXPECT_FALSE(c.covers.isEmpty()) << r.id.toStdString() << " covers no writer";
        for (const QString& w : c.covers)
            coveredBy.insert(w, r.id);
    }
    for (const NotAWriter& n : NotWriters()) {
        EXPECT_FALSE(n.why.trimmed().isEmpty()) << n.writer.toStdString() << ": no reason given";
        coveredBy.insert(n.writer, n.id);
        if (n.test.isEmpty())
            continue;
        // the test that holds it is there, in its file
        QFile f(zeptest::SourceFile(n.testFile));
        const QString text = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        const QString suite = n.test.section(u'.', 0, 0), name = n.test.section(u'.', 1);
        const QRegularExpression declared(QStringLiteral(R"(\bTEST(_P|_F)?\(\s*%1\s*,\s*%2\s*\))")
                                              .arg(QRegularExpression::escape(suite), QRegularExpression::escape(name)));
        EXPECT_TRUE(!suite.isEmpty() && !name.isEmpty() && declared.match(text).hasMatch())
            << n.writer.toStdString() << " is held by " << n.test.toStdString() << ", which "
            << n.testFile.toStdString() << " does not declare";
    }
    QStringList missing;
    QSet<QString> listed;
    for (const ListedWriter& w : writers) {
        listed.insert(w.name);
        if (!coveredBy.contains(w.name))
            missing << QStringLiteral("  %1   (%2)").arg(w.name, w.where);
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " writers without their case (ZEP_REFUSED_WRITER, "
                                   << "tests/refusals/RefusedWriters.h):\n"
                                   << missing.join(u'\n').toStdString();
    QStringList stale;
    for (auto it = coveredBy.cbegin(); it != coveredBy.cend(); ++it)
        if (!listed.contains(it.key()))
            stale << QStringLiteral("  %1   (case %2)").arg(it.key(), it.value());
    EXPECT_TRUE(stale.isEmpty()) << "named by a case but no writer of the code:\n" << stale.join(u'\n').toStdString();
}

} // namespace
