// The INI reader and writer: values come back exactly as the rules say,
// whatever characters they hold.

#include "runtime/core/IniFile.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

namespace {

// Reads the raw bytes, so line ends and encoding are compared as they are on disk. A file that
// cannot be opened gives an empty array, which then fails the comparison.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(IniFile, ValuesAsTheRulesSay) {
    // Each line tries one rule. Only the first = splits a line, so ConnInfo keeps its own = signs,
    // and ; or # starts a comment only at the beginning of a line. Quotes are removed only as an
    // enclosing pair and protect the blanks inside; a backslash at the end of a line does not join
    // it to the next.
    const QString text = QStringLiteral(
        "; comment line\r\n"
        "Orphan=before any section\r\n"
        "[Database]\r\n"
        "Password=ab;cd\r\n"
        "Path=C:\\datos\\zep\\\r\n"
        "List=a, b ,c\r\n"
        "Blanks =   around it   \r\n"
        "Kept=\"  around it  \"\r\n"
        "Single='x;y'\r\n"
        "Half=\"open\r\n"
        "Inner=a \"b\" c\r\n"
        "ConnInfo=host=db port=5432 password=p#1\r\n"
        "Empty=\r\n"
        "  # another comment\r\n"
        "NoEquals\r\n"
        "Password=second one is ignored\r\n"
        "[ datastore_default ]\r\n"
        "USER=zep\r\n"
        "[Database]\r\n"
        "Late=the second section of a name is not read\r\n");
    const qv::IniFile ini = qv::IniFile::FromText(text);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;   // nullptr: absent
    };
    // Section and key names match in any case, and the first of two equal keys or sections wins. A
    // key is absent if its line has no =, stands before any section or belongs to a repeated
    // section.
    const Case cases[] = {
        {"Database", "Password", "ab;cd"},
        {"DATABASE", "password", "ab;cd"},
        {"Database", "Path", "C:\\datos\\zep\\"},
        {"Database", "List", "a, b ,c"},
        {"Database", "Blanks", "around it"},
        {"Database", "Kept", "  around it  "},
        {"Database", "Single", "x;y"},
        {"Database", "Half", "\"open"},
        {"Database", "Inner", "a \"b\" c"},
        {"Database", "ConnInfo", "host=db port=5432 password=p#1"},
        {"Database", "Empty", ""},
        {"Database", "NoEquals", nullptr},
        {"Database", "Late", nullptr},
        {"Database", "Orphan", nullptr},
        {"Datastore_Default", "User", "zep"},
        {"Missing", "User", nullptr},
    };
    for (const Case& c : cases) {
        const auto v = ini.Find(QString::fromLatin1(c.section), QString::fromLatin1(c.key));
        // An absent key and a key with an empty value are different results, so nullptr and "" are
        // checked apart.
        if (!c.expected) {
            EXPECT_FALSE(v.has_value()) << c.section << "/" << c.key;
        } else {
            ASSERT_TRUE(v.has_value()) << c.section << "/" << c.key;
            EXPECT_EQ(*v, QString::fromLatin1(c.expected)) << c.section << "/" << c.key;
        }
    }
    EXPECT_EQ(ini.Value("Missing", "x", "default"), "default");
    // The default stands in for an absent key, not for an empty value.
    EXPECT_EQ(ini.Value("Database", "Empty", "default"), "");
    // Names keep the spelling of the file, without the blanks inside the brackets, and the
    // repeated section is listed once.
    EXPECT_EQ(ini.Sections(), QStringList({"Database", "datastore_default"}));
    EXPECT_EQ(ini.Keys("database"), QStringList({"Password", "Path", "List", "Blanks", "Kept", "Single", "Half",
                                                 "Inner", "ConnInfo", "Empty"}));
}

// A file that holds a password is one the data layer refuses to read when
// others may read it: the password counts where Value would find it.
TEST(IniFile, HoldsPasswordWhereAValueIsRead) {
    struct Case {
        const char* text;
        bool holds;
    };
    // A key that merely starts with Password counts, and so does a password inside ConnInfo, in
    // any section and any case. An empty value does not count, and a second Password line cannot
    // make it count, because reading stops at the first.
    const Case cases[] = {
        {"[Database]\nPassword=secret\n", true},
        {"[Database]\nPasswordHint=x\n", true},
        {"[datastore_default]\nConnInfo=host=db PASSWORD=p\n", true},
        {"[datastore_default]\nConnInfo=host=db user=zep\n", false},
        {"[Database]\nPassword=\n", false},
        {"[Database]\nPassword=\nPassword=second one is ignored\n", false},
        {"Password=before any section\n[Database]\n", false},
        {"[Database]\nPath=x\n[Other]\n[database]\nPassword=the second section is not read\n", false},
        {"[Database]\nPath=x\n[Other]\nPassword=s\n", true},
        {"[Database]\n;Password=commented\nUser=zep\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::IniFile::FromText(QString::fromLatin1(c.text)).HoldsPassword(), c.holds) << c.text;
}

TEST(IniFile, WrittenValuesReadBackUnchanged) {
    // Values that plain writing would damage: outer blanks would be trimmed and an enclosing pair
    // of quotes removed on reading, so the encoder has to protect them.
    const QString values[] = {"ab;cd", "  blanks  ", "\"quoted\"", "'single'", "a\\b", "x,y", "=", "", "\"",
                              QString::fromUtf8("contraseña ñ")};
    qv::IniFile ini;
    for (const QString& v : values) {
        EXPECT_EQ(qv::IniFile::DecodeValue(qv::IniFile::EncodeValue(v)), v) << qPrintable(v);
        ASSERT_TRUE(ini.SetValue("S", "K", v));
        // Checked twice: in the object just changed and, below, in a new one made from its text,
        // since a value could be right in memory and wrong once written.
        EXPECT_EQ(ini.Value("S", "K"), v) << qPrintable(ini.Text());
        EXPECT_EQ(qv::IniFile::FromText(ini.Text()).Value("S", "K"), v) << qPrintable(ini.Text());
    }
    // what cannot stand on one line is refused
    EXPECT_FALSE(ini.SetValue("S", "K", "two\nlines"));
    // Written as K=1=v, this would come back as key K with the value 1=v.
    EXPECT_FALSE(ini.SetValue("S", "K=1", "v"));
    // The bracket would end the section header too early, and the empty name below would leave
    // nothing to look up.
    EXPECT_FALSE(ini.SetValue("S]", "K", "v"));
    EXPECT_FALSE(ini.SetValue("", "K", "v"));
}

TEST(IniFile, WritingKeepsTheOtherLinesAndMakesTheFilePrivate) {
    QTemporaryDir dir;
    const QString path = dir.filePath("UTERVAL.INI");
    {
        // The inner block closes the file, so its contents are on disk before the INI object reads
        // it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; settings\n[QVFiles]\nDataPath=/data\n\n[Database]\nEngine=sqlite\n\n[Shell]\nAllowedHosts=a,b\n");
    }
    // Starts readable by others, so the check after saving shows that the rights were taken away
    // and not just absent from the start.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    qv::IniFile ini(path);
    ASSERT_TRUE(ini.IsRead());
    // Finds [Database] despite the small letter and changes the line in place, leaving the
    // header's spelling alone.
    ASSERT_TRUE(ini.SetValue("database", "Engine", "postgres"));
    // A new key goes after the last key of its section and before the blank line, so the gap to
    // the next section stays.
    ASSERT_TRUE(ini.SetValue("Database", "ConnInfo", "host=db"));
    // A section that does not exist yet is added at the end, after a blank line.
    ASSERT_TRUE(ini.SetValue("Datastore_Default", "Password", "p;w"));
    EXPECT_TRUE(ini.HoldsPassword());
    ASSERT_TRUE(ini.Save(path, true));
    EXPECT_EQ(readBytes(path), "; settings\n[QVFiles]\nDataPath=/data\n\n[Database]\nEngine=postgres\n"
                               "ConnInfo=host=db\n\n[Shell]\nAllowedHosts=a,b\n\n[Datastore_Default]\nPassword=p;w\n");
    // Only the read and write rights of group and others are looked at; the owner's rights may
    // vary without failing the test.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::WriteOther |
                                          QFileDevice::WriteGroup),
              QFileDevice::Permissions());
    // A missing file does not throw; IsRead is how a caller finds out.
    EXPECT_FALSE(qv::IniFile(dir.filePath("none.ini")).IsRead());
}

TEST(IniFile, AnsiFileIsReadAsSuch) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes F1 and ED are not valid UTF-8 here, so the reader has to fall back to the
    // single-byte set, where they are ñ and í. The literal is split before the a because that
    // letter is a hex digit and would be read as part of the escape.
    f.write("[CFDI]\nOrganisationName=Compa\xF1\xED" "a\n");
    // Closed first, so that the buffered bytes are on disk when the file is read.
    f.close();
    EXPECT_EQ(qv::IniFile(path).Value("CFDI", "OrganisationName"), QString::fromUtf8("Compañía"));
}

// A settings file is found in the program's folder by its name as written,
// else by its name without regard to case: of two such files the first in
// the order of their names, never a folder, a hidden file or another name.
TEST(IniFile, SettingsFileFoundByItsNameInAnyCase) {
    QTemporaryDir program, elsewhere;
    // Succeeds only if the file was opened and its one byte written, so a failed setup stops the
    // test early.
    const auto plant = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    };
    // Needs a file system that tells case apart; otherwise both names would be the same file.
    ASSERT_TRUE(plant(program.filePath("qvprn.ini")) && plant(program.filePath("QVPRN.INI")));
    ASSERT_TRUE(plant(program.filePath("preferencias.xml")) && plant(program.filePath("Preferencias.Xml")));
    ASSERT_TRUE(QDir(program.path()).mkdir("location.xml"));
    ASSERT_TRUE(plant(elsewhere.filePath("target")));
    // A link to a file counts as a file, so it is found while the folder of nearly the same name
    // is passed over.
    ASSERT_TRUE(QFile::link(elsewhere.filePath("target"), program.filePath("Location.XML")));
    ASSERT_TRUE(plant(program.filePath(".sitios.xml")) && plant(program.filePath("sitios.xml.bak")));
    // Many unrelated files, so that the search has to pick the right names out of a full folder.
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(plant(program.filePath(QStringLiteral("other%1.ini").arg(i))));

    // The folder is a setting shared by the whole process, so it is saved here and put back at the
    // end for the other tests.
    const QString before = qv::ProgramSettingsFolder();
    qv::SetProgramSettingsFolderForTests(program.path());
    // Capitals sort before small letters, so of two files that differ only in case the one with
    // the earlier capital comes first: asking for Qvprn.Ini, which matches neither exactly, gives
    // QVPRN.INI.
    const struct {
        const char* asked;
        const char* found;   // in the program's folder; "" none
    } cases[] = {
        {"qvprn.ini", "qvprn.ini"},               // as written, though another case is there
        {"Qvprn.Ini", "QVPRN.INI"},               // the first of the two in the names' order
        {"PREFERENCIAS.XML", "Preferencias.Xml"},
        {"LOCATION.xml", "Location.XML"},         // the link to a file, not the folder
        {"SITIOS.XML", ""},                       // hidden, or another name
        {"none.ini", ""},
    };
    for (const auto& c : cases) {
        // No match is expected as an empty string, not as the folder's path with nothing after it.
        const QString expected = *c.found ? program.filePath(QString::fromLatin1(c.found)) : QString();
        EXPECT_EQ(qv::FindSettingsFile(QString::fromLatin1(c.asked)), expected) << c.asked;
    }
    qv::SetProgramSettingsFolderForTests(before);
}

} // namespace
