// The libraries loaded the first time they are needed: one that cannot be
// loaded, or that lacks a function the program calls, is refused with a
// message naming its file, at the first use, and the program goes on; the
// real library put back works again.

#include "revenue/cfdischema/CfdiSchema.h"
#include "revenue/cfdischema/XmlLibrary.h"
#include "runtime/core/Error.h"
#include "runtime/crypt/CryptoLibrary.h"
#include "runtime/crypt/QVCrypt.h"
#include "runtime/data/Driver.h"
#include "runtime/data/SqliteLibrary.h"
#include "runtime/workbook/Workbook.h"
#include "runtime/workbook/WorkbookLibraries.h"
#include "runtime/workbook/WorkbookReader.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A folder of the test's own for the files the uses write.
QString folder()
{
    static QTemporaryDir dir;
    return dir.path();
}

struct Library {
    const char* name;                      // in the messages: "la biblioteca <name>"
    const char* file;                      // the real one
    const char* firstFunction;             // the first one the program's table takes
    std::function<void(const char*)> use;  // the tests' replacement of the file
    std::function<QString()> firstUse;     // what a program does with it; its refusal, "" when none
};

QString cipherUse()
{
    try {
        return qv::crypt::QVCrypt::NewRandomKey().size() == 32 ? QString() : QStringLiteral("no key");
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 1001);
        return e.text();
    }
}

QString workbookUse()
{
    qv::workbook::Workbook book;
    book.SetText(1, 1, QStringLiteral("Serie"));
    QString error;
    return book.Save(QDir(folder()).filePath(QStringLiteral("escrito.xlsx")), &error) ? QString() : error;
}

QString readerUse()
{
    // a workbook written while the libraries are there
    const QString path = QDir(folder()).filePath(QStringLiteral("leido.xlsx"));
    if (!QFile::exists(path)) {
        qv::workbook::Workbook book;
        book.SetText(1, 1, QStringLiteral("Serie"));
        if (QString error; !book.Save(path, &error))
            return error;
    }
    QList<QStringList> rows;
    QString error;
    return qv::workbook::ReadFirstSheet(path, rows, &error) ? QString() : error;
}

QString schemaUse()
{
    // not an invoice: refused by the check itself once the library is there
    const revenue::cfdischema::Check c = revenue::cfdischema::Validate("<a/>");
    return c.complaint == QStringLiteral("El documento no es un Comprobante del SAT.") ? QString() : c.complaint;
}

QString embeddedUse()
{
    // an empty folder: refused by the driver itself once the library is there
    qv::data::DbError error;
    const auto session = qv::data::OpenSqlite(folder(), error);
    return error.message.startsWith(QStringLiteral("no database files")) ? QString() : error.message;
}

TEST(LazyLibraryTest, ALibraryThatCannotBeLoadedIsRefusedNamingItsFileAndTheRealOneWorksAgain)
{
    const Library libraries[] = {
        {"de cifrado", qv::crypt::kCryptoLibrary, "CRYPTO_memcmp", qv::crypt::UseCryptoLibrary, cipherUse},
        {"de libros de Excel", qv::workbook::kXlsxLibrary, "format_set_bold", qv::workbook::UseXlsxLibrary,
         workbookUse},
        {"de archivos zip", qv::workbook::kZipLibrary, "unzClose", qv::workbook::UseZipLibrary, readerUse},
        {"de XML", revenue::cfdischema::kXmlLibrary, "xmlCtxtReadMemory", revenue::cfdischema::UseXmlLibrary,
         schemaUse},
        {"de SQLite", qv::data::kSqliteLibrary, "sqlite3_bind_double", qv::data::UseSqliteLibrary, embeddedUse},
    };
    for (const Library& l : libraries) {
        SCOPED_TRACE(l.file);
        ASSERT_EQ(l.firstUse(), QString());   // with the real library
        const QString missing = QStringLiteral("/nonexistent/") + QLatin1String(l.file);
        const struct {
            QByteArray file;
            QString told;
        } cases[] = {
            {missing.toUtf8(), QStringLiteral("No se pudo cargar la biblioteca %1 (%2): %2: cannot open shared object file")
                                   .arg(QLatin1String(l.name), missing)},
            // a library, but not this one
            {"libz.so.1", QStringLiteral("La biblioteca %1 (libz.so.1) no tiene la función %2")
                              .arg(QLatin1String(l.name), QLatin1String(l.firstFunction))},
        };
        for (const auto& c : cases) {
            l.use(c.file.constData());
            const QString told = l.firstUse();
            EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
            EXPECT_EQ(l.firstUse(), told);   // told again, not loaded again nor a crash
        }
        l.use(l.file);
        EXPECT_EQ(l.firstUse(), QString());
    }
}

} // namespace
