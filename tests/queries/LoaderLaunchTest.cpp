// The start of the outside CFDI loader: the program is a setting; a missing
// setting or file is told; the configured file is started as it is.
#include "revenue/queries/WCARGADECFDI.h"
#include "runtime/core/Message.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks how the loader is started without running any program: a recording starter notes each
// request, and a message handler collects the texts shown. A test writes its settings file in a
// temporary folder, calls Execute and compares the two lists with what it expects. The settings
// path and the starter outlive a single test, so SetUp replaces them and TearDown restores the
// path and clears the starter.
class LoaderLaunch : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedIni_ = QV_DISP_MOD::IniFile;
        QV_DISP_MOD::IniFile = dir.filePath("UTERVAL.INI");
        WCARGADECFDI::SetProgramStarter([this](const QString& program, const QStringList& args, const QString& folder) {
            started << program + '|' + args.join(',') + '|' + folder;
            return startAnswer;
        });
    }
    void TearDown() override
    {
        // The starter's lambda holds a pointer to this fixture, which is destroyed after the test.
        WCARGADECFDI::SetProgramStarter({});
        QV_DISP_MOD::IniFile = savedIni_;
    }
    void WriteIni(const QString& body)
    {
        QFile f(QV_DISP_MOD::IniFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(body.toUtf8());
    }
    // EXPECT is used here because ASSERT compiles only in functions that return void.
    QString MakeLoader(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    QTemporaryDir dir;
    QStringList started;
    QStringList messages;
    bool startAnswer = true;
    // Declared after messages, which its lambda fills: members are destroyed in reverse order, so
    // the handler goes first.
    qv::ScopedMessageHandler handler{[this](const qv::MessageRequest& r) {
        messages << r.text;
        return qv::MsgAnswer::Ok;
    }};

private:
    QString savedIni_;
};

TEST_F(LoaderLaunch, MissingSettingOrFileIsTold)
{
    struct Case {
        QString ini;
        QString message;
    };
    const Case cases[] = {
        {"[QVFiles]\nDataPath=/tmp\n", "No está configurado el programa de carga de CFDI"},
        {"[QVFiles]\nCargadorCfdi=" + dir.filePath("UVANDREL.exe") + "\n", "No se encontró el programa de carga de CFDI"},
        // A setting that is not one program file is not run through a shell either.
        {"[QVFiles]\nCargadorCfdi=" + dir.filePath("UVANDREL.exe") + "; touch x\n", "No se encontró"},
    };
    for (const Case& c : cases) {
        messages.clear();
        WriteIni(c.ini);
        EXPECT_EQ(WCARGADECFDI::Execute(), 0);
        ASSERT_EQ(messages.size(), 1) << c.ini.toStdString();
        EXPECT_TRUE(messages[0].contains(c.message)) << messages[0].toStdString();
    }
    // The list is not emptied between cases, so this one check covers all three.
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(LoaderLaunch, ConfiguredProgramStartsEachTimeWithoutArguments)
{
    const QString loader = MakeLoader("UVANDREL.exe");
    // The two trailing spaces must not reach the starter: the entry expected below holds the bare
    // path.
    WriteIni("[QVFiles]\nCargadorCfdi=" + loader + "  \n");
    WCARGADECFDI::Execute();
    WCARGADECFDI::Execute();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[0], loader + "||" + dir.path());

    // The two earlier starts left messages empty, so the single message counted below comes from
    // this refused start.
    startAnswer = false;
    WCARGADECFDI::Execute();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("No fue posible iniciar el programa de carga de CFDI"));
}

} // namespace
