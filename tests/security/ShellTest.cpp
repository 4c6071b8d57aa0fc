// What the shell opens: of the shared temporary folder only the files the
// program wrote; and when nothing on the machine opens an address, the user
// is told the address.

#include "tests/support/QtPrint.h"

#include "runtime/core/Message.h"
#include "runtime/ui/ShellAccess.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the shell's open path on real temporary files, with messages captured and one host allowed
// around each test. The first test puts a recorder in place of the desktop opener and checks that
// a path passes only once NoteWrittenFile has been given it. The second sets no opener at first,
// so QVOpenDoc ends in a stub xdg-open found through PATH, whose exit code decides the result and
// the message.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        msgs_ = std::make_unique<qv::ScopedMessageHandler>([this](const qv::MessageRequest& r) {
            messages.push_back(r.text);
            return qv::MsgAnswer::Ok;
        });
        qv::SetAllowedHosts({QStringLiteral("facturas.example.org")});
    }
    void TearDown() override {
        // The first test's opener holds its local list by reference, so it must not stay set after
        // that test ends.
        qv::SetDesktopOpener(nullptr);
        qv::SetAllowedHosts({});
        msgs_.reset();
    }
    std::vector<QString> messages;

private:
    // Declared after messages and so destroyed before it: the handler never outlives the vector it
    // writes to.
    std::unique_ptr<qv::ScopedMessageHandler> msgs_;
};

TEST_F(ShellTest, TemporaryFolderCountsOnlyForFilesTheProgramWrote) {
    QStringList opened;
    qv::SetDesktopOpener([&](const QString& f) {
        opened << f;
        return true;
    });
    // Carries the same _qv mark as the noted file, so that part of the name alone cannot earn the
    // right to open.
    QTemporaryFile planted(QDir::temp().filePath("XXXXXX_qv.html"));
    ASSERT_TRUE(planted.open());
    planted.write("<html></html>");
    planted.close();
    QTemporaryFile written(QDir::temp().filePath("XXXXXX_qv.xls"));
    ASSERT_TRUE(written.open());
    // Closing keeps the file on disk; it goes when the QTemporaryFile is destroyed.
    written.close();
    qv::NoteWrittenFile(written.fileName());

    QString reason;
    EXPECT_FALSE(qv::MayOpen(planted.fileName(), &reason));
    EXPECT_TRUE(reason.contains(planted.fileName())) << reason.toStdString();
    EXPECT_TRUE(qv::MayOpen(written.fileName()));
    clsQVShell shell;
    EXPECT_EQ(shell.QVOpenDoc(planted.fileName()), -1);
    EXPECT_EQ(shell.QVOpenDoc(written.fileName()), 0);
    // Comparing the whole list also proves that the refused file never reached the opener.
    EXPECT_EQ(opened, QStringList({written.fileName()}));
}

TEST_F(ShellTest, AnAddressNothingOpensIsShownToTheUser) {
    QTemporaryFile written(QDir::temp().filePath("XXXXXX_qv.pdf"));
    ASSERT_TRUE(written.open());
    written.close();
    qv::NoteWrittenFile(written.fileName());
    const QString page = QStringLiteral("https://facturas.example.org/imprime?uuid=ABC-123");
    clsQVShell shell;

    // through the desktop's own launcher, which ends with an error when it
    // finds no program (no web browser) for the address
    QTemporaryDir bin;
    const QString launcher = bin.filePath("xdg-open");
    const QString got = bin.filePath("got");
    const QByteArray savedPath = qgetenv("PATH");
    // Put in front, so the stub is found before a real xdg-open.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + savedPath);
    struct Case {
        const char* what;
        int exitCode;
        QString target;
        long result;
        QString message;   // "" for none
    };
    const Case cases[] = {
        {"a browser takes the page", 0, page, 0, ""},
        {"no browser", 3, page, -1,
         "No se pudo abrir la página en un navegador de este equipo. Ábrala en otro navegador con la dirección:\r\n" +
             page},
        {"no program for the file", 4, written.fileName(), -1,
         "No se pudo abrir el archivo con un programa de este equipo. Ábralo con otro programa desde:\r\n" +
             QDir::toNativeSeparators(written.fileName())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        // A file left by the previous case would hide a launcher that was not called.
        QFile::remove(got);
        QFile f(launcher);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // For exit code 3 the script writes its first argument to the got file and ends with "exit
        // 3".
        f.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\nexit %2\n").arg(got).arg(c.exitCode).toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(shell.QVOpenDoc(c.target), c.result);
        EXPECT_EQ(messages, c.message.isEmpty() ? std::vector<QString>() : std::vector<QString>({c.message}));
        QFile g(got);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << "the launcher was not called";
        const QString handed = c.target.startsWith("http") ? c.target
                                                           : QUrl::fromLocalFile(c.target).toString(QUrl::FullyEncoded);
        EXPECT_EQ(QString::fromUtf8(g.readAll().trimmed()), handed);
    }
    qputenv("PATH", savedPath);

    // whatever opener the program has: its refusal is the user's to know
    messages.clear();
    qv::SetDesktopOpener([](const QString&) { return false; });
    EXPECT_EQ(shell.QVOpenDoc(page), -1);
    // Stops here on an empty list, since the next line indexes it.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].endsWith(page)) << messages[0].toStdString();
}

} // namespace
