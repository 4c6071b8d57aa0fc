// The run of an answer's import on both engines, on a small fixture: each
// record's step writes a bank row. A step that fails undoes the records
// before it; the two closings (nothing updated gives the error box; a file
// taken by its last record closes with the summary) keep or drop the run's
// writes as they tell.
#include "tests/support/ScreenTest.h"

#include "common/factoring/AnswerImport.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The texts of the reports the run left in the viewer, the viewers closed.
QStringList ShownTexts()
{
    QStringList texts;
    for (auto* viewer : qv::report::ReportViewer::OpenViewers()) {
        for (const auto& page : viewer->document().pages)
            for (const auto& item : page.items)
                texts << item.text;
        // Each viewer is deleted once read, so one case's report cannot answer for the next case's
        // checks.
        delete viewer;
    }
    return texts;
}

class AnswerImportRun : public zeptest::ScreenTest {
protected:
    AnswerImportRun() : ScreenTest({.resetTables = {u"ZEP.BANFA"_s}}) {}
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // asked for here before any SQL runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"DELETE FROM ZEP.BANFA WHERE numbco BETWEEN 81 AND 89"_s});
    }
    // The file name is fixed because the expected messages quote answer.txt; each run truncates
    // and rewrites that file.
    QString Answer(const QString& text)
    {
        const QString path = dir.filePath(u"answer.txt"_s);
        QFile f(path);
        // EXPECT and not ASSERT: a function that returns a value cannot hold a fatal assertion.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
        // Leaving the function destroys the QFile, which flushes and closes it before the import
        // opens the path.
        return path;
    }
    QString Written() { return Peek(u"SELECT COUNT(*) FROM ZEP.BANFA WHERE numbco BETWEEN 81 AND 89"_s); }

    // Records "number|name|": a name writes the bank; "-" writes nothing;
    // "FAIL" fails the record.
    qv::factoring::AnswerRun Run(const QString& text, bool byLastRecord)
    {
        // Field 1 must be a whole number. "TITULO" and "TOTAL" have no bar and so no field, fewer
        // than the two of documentFrom, and are passed over instead of refusing the file.
        qv::factoring::AnswerImportDecl decl{
            .layout = {.fields = 2, .documentFrom = 2, .wholes = {1}},
            .report = {.docName = u"Prueba"_s, .title = u"PRUEBA"_s, .columns = {{u"N"_s, 10, 40}}},
            .tableText = u" en la tabla de prueba"_s};
        // With this set, the last record decides the closing and not the count of updates: "81|-|"
        // is taken with nothing updated, while "81|UNO|" followed by "TOTAL" is not taken.
        if (byLastRecord)
            decl.lastTaken = [](const qv::factoring::AnswerRecord& last) { return !last.passedOver; };
        // The first callback sets this pointer and the second uses it, so the declaration has to
        // run before any step. The cursor is referred to here, not owned.
        qv::data::Cursor* insert = nullptr;
        return qv::factoring::AnswerImport(decl).Execute(
            Answer(text), QString(),
            [&] {
                insert = &qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"T00001"_s, u"PRUEBA"_s,
                                                    u"INSERT INTO ZEP.BANFA (numbco, nombco) VALUES (?, ?)"_s);
            },
            [&](qv::factoring::AnswerStep& step) {
                const QString name = step.record.Text(2);
                // Success without counting: the run goes on, and a file made only of such records
                // ends with updated at 0.
                if (step.record.passedOver || name == u"-")
                    return true;
                if (name == u"FAIL")
                    return step.Fail(step.record.Whole(1), 103);
                insert->SetShort(1, short(step.record.Whole(1))).SetText(2, name);
                // A second insert of number 81 comes back with a nonzero status here, which gives
                // the duplicate-key message.
                if (const int st = insert->Execute(); st != 0)
                    return step.Fail(step.record.Whole(1), st);
                // Counted after the insert succeeded, so updated matches the rows written until
                // the closing drops them.
                ++step.run.updated;
                return true;
            });
    }
    QTemporaryDir dir;
};

TEST_P(AnswerImportRun, ClosingsKeepOrDropTheRunsWrites)
{
    const struct {
        const char* name;
        QString text;
        bool byLastRecord;
        bool read;
        // Passed-over records count as rows: "TITULO" and "81|UNO|" give rows 2, updated 1. A
        // failed step leaves both at 0.
        int rows, updated;
        // Rows found in the table afterwards. A file not taken keeps its count of 1 updated but
        // leaves "0" here, since its write is undone.
        const char* written;
        bool errorBox;
        int told;           // messages: the record not applied
        QString told1 = {};  // the start of its message
    } cases[] = {
        {"applied", u"81|UNO|\r\n82|-|\r\n83|TRES|\r\n"_s, false, true, 3, 2, "2", false, 0},
        {"nothing updated", u"81|-|\r\n"_s, false, true, 1, 0, "0", true, 0},
        {"a failure undoes the records before", u"81|UNO|\r\n82|FAIL|\r\n83|TRES|\r\n"_s, false, false, 0, 0, "0",
         true, 1,
         u"El renglón 2 del archivo answer.txt no se pudo aplicar al contra recibo 82: la base de datos está ocupada "
         "por otro programa; no se aplicó ningún renglón del archivo."_s},
        {"a duplicate write fails the run", u"81|UNO|\r\n81|OTRO|\r\n"_s, false, false, 0, 0, "0", true, 1,
         u"El renglón 2 del archivo answer.txt no se pudo aplicar al contra recibo 81: ya existe un registro con esa "
         "llave; no se aplicó ningún renglón del archivo."_s},
        {"taken by its last record", u"TITULO\r\n81|UNO|\r\n"_s, true, true, 2, 1, "1", false, 0},
        {"taken with nothing updated", u"81|-|\r\n"_s, true, true, 1, 0, "0", false, 0},
        {"not taken: the last record", u"81|UNO|\r\nTOTAL\r\n"_s, true, false, 2, 1, "0", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Most cases insert number 81, so a row kept by the case before would make the first
        // insert a duplicate.
        Exec({u"DELETE FROM ZEP.BANFA WHERE numbco BETWEEN 81 AND 89"_s});
        const qv::factoring::AnswerRun run = Run(c.text, c.byLastRecord);
        EXPECT_EQ(run.read, c.read);
        EXPECT_EQ(run.rows, c.rows);
        EXPECT_EQ(run.updated, c.updated);
        EXPECT_EQ(Written(), QString::fromLatin1(c.written));
        EXPECT_EQ(messages.size(), c.told) << messages.join(u" | "_s).toStdString();
        if (c.told > 0)
            EXPECT_EQ(messages.first(), c.told1);
        const QStringList texts = ShownTexts();
        EXPECT_EQ(texts.contains(qv::factoring::kNotValidated), c.errorBox) << texts.join(u" | "_s).toStdString();
        // The two closings exclude each other: the table text has to be missing whenever the error
        // box is shown.
        EXPECT_EQ(texts.contains(u" en la tabla de prueba"_s), !c.errorBox) << texts.join(u" | "_s).toStdString();
    }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, AnswerImportRun, zeptest::BothEngines(), zeptest::EngineName);
