// docs/settings.md against the code: every key the programs read through the
// settings readers (the INI file, the user's settings, the environment) is in
// it, and every key it lists is one the code names.
#include "tests/support/BuildPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QStringList kProgramFolders = {"runtime", "security", "revenue", "payables", "single_window", "treasury", "apps"};

QString ReadText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The sources of the programs, each with its blanks folded to one, so that a
// call broken over lines reads as one.
QMap<QString, QString> ProgramSources() {
    QMap<QString, QString> out;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& folder : kProgramFolders) {
        QDirIterator it(zeptest::SourceFile(folder), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out.insert(QDir(zeptest::SourceFile({})).relativeFilePath(path), ReadText(path).replace(blanks, " "));
        }
    }
    return out;
}

// The keys the document lists: the names in backquotes of its tables' first
// two columns (`Service<Env>` stands for every key that begins "Service").
QSet<QString> DocumentedKeys(const QString& doc) {
    QSet<QString> keys;
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    for (const QString& line : doc.split(u'\n')) {
        if (!line.startsWith(QLatin1String("| ")) || line.startsWith(QLatin1String("| ---"))) continue;
        const QStringList cells = line.split(u'|');
        for (int c = 1; c <= 2 && c < cells.size(); ++c)
            for (auto m = quoted.globalMatch(cells[c]); m.hasNext();) keys << m.next().captured(1);
    }
    return keys;
}

bool Documented(const QString& key, const QSet<QString>& documented) {
    if (documented.contains(key)) return true;
    for (const QString& d : documented)
        if (d.contains(u'<') && d.section(u'<', 0, 0) == key) return true;   // the fixed part of a composed key
    return false;
}

// The ways the code reads a setting, each capturing the key (a literal in
// any of the code's string forms); whitespace is folded beforehand.
QStringList ReaderForms() {
    const QString lit = QStringLiteral(R"re((?:QStringLiteral\(|QLatin1String\(|u)?"([A-Za-z][\w/]*)"(?:_s)?\)?)re");
    const QString arg = QStringLiteral(R"re([^,()]*(?:\([^()]*\))?)re");
    return {
        // the program's INI file: ReadIniValue(file, section, key), an IniFile's Value/Find(section, key)
        QStringLiteral(R"re(ReadIniValue\(\s*[\w:]+\s*,\s*)re") + arg + QStringLiteral(R"re(\s*,\s*)re") + lit,
        QStringLiteral(R"re(\bini\.(?:Value|Find)\(\s*\w+\s*,\s*)re") + lit,
        // account lists: AccountList([ini,] section, key) and {section, key, match}
        QStringLiteral(R"re(AccountList\(\s*(?:ini\s*,\s*)?)re") + arg + QStringLiteral(R"re(\s*,\s*)re") + lit,
        QStringLiteral(R"re(\{\s*)re") + lit + QStringLiteral(R"re(\s*,\s*)re") + lit + QStringLiteral(R"re(\s*,\s*qv::AccountMatch)re"),
        // the user's settings
        QStringLiteral(R"re(GetSetting\(\s*)re") + lit + QStringLiteral(R"re(\s*,\s*)re") + lit,
        QStringLiteral(R"re(QSettings\([^;]*?\)\s*\.value\(\s*)re") + lit,
        QStringLiteral(R"re(\bkLastFolder\s*=\s*)re") + lit,
        // the readers' helpers that take the key: report logos, pictures,
        // account lists named by their key, a module's own setting() or read()
        QStringLiteral(R"re(\b(?:Logo|Accounts|ListedAccount|Setting|setting|settingDate|value|read|Picture)\(\s*(?:ini\s*,\s*)?)re") + lit,
        QStringLiteral(R"re(\bk\w*Setting\w*\s*=\s*)re") + lit,
        // a key chosen between two: the first, and the second
        QStringLiteral(R"re(\bQString key\s*=\s*[^;?]*\?\s*)re") + lit,
        QStringLiteral(R"re(\bQString key\s*=\s*[^;?]*\?\s*)re") + lit + QStringLiteral(R"re(\s*:\s*)re") + lit,
    };
}

// What those helper forms also take that is no setting: XML attributes,
// columns, widget names, statements' cursors, sections.
const QSet<QString> kNotSettings = {
    "Btn_delete", "DBQ", "Default", "ExitoCFDI", "HOST", "Id", "P00362", "P00363", "QVFiles", "RespestaWebService",
    "SID", "SucCve", "Target", "UTERVAL", "UopCve", "accept", "ajunum", "ajunumasg", "cmbQVVValmcvefin",
    "cmbQVVVcanalfin", "cmbQVVVctenomini", "cmbQVVVcveuofin", "cmbQVVVsuccvefin", "mapartida", "r", "t",
};

TEST(SettingsDocument, ListsEveryKeyTheProgramsRead) {
    const QString doc = ReadText(zeptest::SourceFile("docs/settings.md"));
    ASSERT_FALSE(doc.isEmpty());
    const QSet<QString> documented = DocumentedKeys(doc);
    const QMap<QString, QString> sources = ProgramSources();
    ASSERT_GT(sources.size(), 100);

    QMap<QString, QString> read;   // key -> a file that reads it
    for (const QString& form : ReaderForms()) {
        const QRegularExpression rx(form);
        ASSERT_TRUE(rx.isValid()) << form.toStdString();
        for (auto it = sources.cbegin(); it != sources.cend(); ++it)
            for (auto m = rx.globalMatch(it.value()); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                const QString key = match.captured(match.lastCapturedIndex());
                if (!kNotSettings.contains(key)) read.insert(key, it.key());
            }
    }
    static const QRegularExpression env(QStringLiteral(R"re((?:qgetenv|qEnvironmentVariable\w*)\(\s*"(ZEP_\w+)")re"));
    for (auto it = sources.cbegin(); it != sources.cend(); ++it)
        for (auto m = env.globalMatch(it.value()); m.hasNext();) read.insert(m.next().captured(1), it.key());

    // the scan finds the readers at all (a form that stopped matching would
    // leave its keys unchecked)
    for (const char* known : {"DataPath", "ConnInfo", "AllowedHosts", "LlamarestUrl", "NafinUsers", "ExemptAccounts",
                              "TreasuryLogo", "ManualTaxSupplierRfc", "Impresion/LogoFactura", "NafinExportType3Users",
                              "DiscountZavodValidity", "ZEP_LOCK_TIMEOUT_MS", "ZEP_SYSTEM_CONFIG_DIR"})
        EXPECT_TRUE(read.contains(known)) << known << " is no longer found by the scan";

    for (auto it = read.cbegin(); it != read.cend(); ++it)
        EXPECT_TRUE(Documented(it.key(), documented))
            << "the setting " << it.key().toStdString() << " (read in " << it.value().toStdString()
            << ") is missing from docs/settings.md";

    // and every key the document lists is named by the code
    for (const QString& key : documented) {
        // a composed key: a literal that begins with its fixed part
        const QString quoted = key.contains(u'<') ? u'"' + key.section(u'<', 0, 0) : u'"' + key + u'"';
        const bool named = std::any_of(sources.cbegin(), sources.cend(),
                                       [&](const QString& text) { return text.contains(quoted); });
        EXPECT_TRUE(named) << "docs/settings.md lists " << key.toStdString() << ", which no program names";
    }
}

} // namespace
