/*
 * Keeps an INI file as two parallel lists, the raw lines and what each line parses to: lookups
 * read the parsed list, while output is built from the raw lines. Text enters through setText,
 * which splits it and rebuilds the parsed list; SetValue edits the raw lines and must rebuild it
 * too, because it walks both lists with one index. An object made from a path is also chained to
 * the same-named files of later settings folders, which lookups consult after its own lines. The
 * free functions work out those folders, find files in them and test permission bits.
 */
#include "runtime/core/IniFile.h"

#include "runtime/core/Ansi.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDevice>
#include <QStandardPaths>
#include <QStringDecoder>

#include <dirent.h>
#include <sys/stat.h>

namespace qv {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r'; }

QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.mid(b, e - b);
}

bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

bool oneLine(const QString& s) { return !s.contains(u'\n') && !s.contains(u'\r'); }

QString decodeFileBytes(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // being held back for a next call, so such a file also takes the ANSI route.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) text = FromAnsi(bytes);
    // A mark left in front would keep a first line "[A]" from starting with "[", and its section
    // would be lost.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

// Declared ahead because the constructor below needs it; the definition follows SettingsFolders.
QString fileNamedAnyCase(const QDir& dir, const QString& name);

} // namespace

IniFile IniFile::Alone(const QString& path) {
    IniFile ini;
    // Set before the open, so Path() names the file even when reading it failed.
    ini.path_ = path;
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) return ini;
    ini.setText(decodeFileBytes(f.readAll()));
    ini.read_ = true;
    return ini;
}

IniFile::IniFile(const QString& path) : IniFile(Alone(path)) {
    if (!read_) return;
    const QFileInfo self(path);
    // Canonical paths let a folder match however it was spelled or linked. A folder that does not
    // exist gives "", hence the test for empty in the loop: two missing folders must not count as
    // equal.
    const QString folder = self.absoluteDir().canonicalPath();
    const QStringList folders = SettingsFolders();
    qsizetype at = -1;
    for (qsizetype i = 0; i < folders.size() && at < 0; ++i)
        if (!folder.isEmpty() && QDir(folders[i]).canonicalPath() == folder) at = i;
    // A file outside the settings folders stands alone. One in the second folder is completed from
    // the third only, never from the first.
    if (at < 0) return;
    // Holds resolved paths, so a file reached again through a link or a repeated folder is not
    // chained twice.
    QStringList seen{self.canonicalFilePath()};
    for (qsizetype i = at + 1; i < folders.size(); ++i) {
        const QDir dir(folders[i]);
        QString file = dir.filePath(self.fileName());
        if (!QFileInfo(file).isFile()) file = fileNamedAnyCase(dir, self.fileName());
        if (file.isEmpty() || seen.contains(QFileInfo(file).canonicalFilePath())) continue;
        seen << QFileInfo(file).canonicalFilePath();
        // Alone, not the constructor, so that entries of below_ have no chain of their own; the
        // loops over below_ therefore go one level deep.
        IniFile below = Alone(file);
        if (below.read_) below_.push_back(std::move(below));
    }
}

QStringList IniFile::Files() const {
    QStringList out;
    if (read_) out << path_;
    for (const IniFile& b : below_) out << b.path_;
    return out;
}

QStringList IniFile::FilesHoldingPasswords() const {
    QStringList out;
    if (read_ && HoldsPassword()) out << path_;
    // HoldsPassword looks at one file's own lines, so a password counts here even when an earlier
    // file's value hides it from Find.
    for (const IniFile& b : below_)
        if (b.HoldsPassword()) out << b.path_;
    return out;
}

IniFile IniFile::FromText(const QString& text) {
    IniFile ini;
    ini.setText(text);
    ini.read_ = true;
    return ini;
}

void IniFile::setText(const QString& text) {
    lines_ = text.split(u'\n');
    for (QString& l : lines_)
        if (l.endsWith(u'\r')) l.chop(1);
    // The final newline leaves one empty piece: "a\r\nb\r\n" becomes "a", "b", "". Only that piece
    // goes, further blank lines at the end stay, and Text() puts the newline back.
    if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
    reparse();
}

void IniFile::reparse() {
    parsed_.clear();
    parsed_.reserve(lines_.size());
    // Comments and blank lines get an entry too (Other), so parsed_[i] describes lines_[i].
    for (const QString& line : lines_) parsed_.push_back(parse(line));
}

QString IniFile::DecodeValue(const QString& text) {
    const QString t = trimBlanks(text);
    // The size test keeps a lone quote from being taken as both ends of a pair. Just one pair
    // goes: ""x"" reads as "x" with its quotes.
    if (t.size() >= 2 && isQuote(t.front()) && t.back() == t.front()) return t.mid(1, t.size() - 2);
    return t;
}

// Undoes in advance what DecodeValue will do: 'x' is written as "'x'", since bare it would read
// back as x. A value with a quote at one end only needs no wrapping.
QString IniFile::EncodeValue(const QString& value) {
    const bool blanksAround = !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()));
    const bool quoted = value.size() >= 2 && isQuote(value.front()) && value.back() == value.front();
    return blanksAround || quoted ? u'"' + value + u'"' : value;
}

IniFile::Parsed IniFile::parse(const QString& line) {
    Parsed p;
    const QString t = trimBlanks(line);
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#')) return p;
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        // Without a "]" the line is neither header nor key, so the section above it continues.
        if (close < 0) return p;
        p.kind = Parsed::Section;
        p.name = trimBlanks(t.mid(1, close - 1));
        return p;
    }
    const qsizetype eq = t.indexOf(u'=');
    // Covers both no "=" at all (-1) and nothing before it (0).
    if (eq <= 0) return p;
    p.kind = Parsed::Key;
    p.name = trimBlanks(t.left(eq));
    p.value = DecodeValue(t.mid(eq + 1));
    return p;
}

std::optional<QString> IniFile::Find(const QString& section, const QString& key) const {
    // Tests presence, not content: a key with an empty value in this file ends the search and
    // hides the later files' values.
    if (auto own = findOwn(section, key)) return own;
    for (const IniFile& b : below_)
        if (auto v = b.findOwn(section, key)) return v;
    return std::nullopt;
}

std::optional<QString> IniFile::findOwn(const QString& section, const QString& key) const {
    const QString sec = section.trimmed(), k = key.trimmed();
    // Key lines above the first header are passed over, as inSection is still false there.
    bool inSection = false, seen = false;
    for (const Parsed& p : parsed_) {
        if (p.kind == Parsed::Section) {
            if (seen) return std::nullopt;   // only the first section of the name counts
            inSection = p.name.compare(sec, Qt::CaseInsensitive) == 0;
            seen = inSection;
        } else if (inSection && p.kind == Parsed::Key && p.name.compare(k, Qt::CaseInsensitive) == 0) {
            return p.value;
        }
    }
    return std::nullopt;
}

QString IniFile::Value(const QString& section, const QString& key, const QString& def) const {
    const auto v = Find(section, key);
    return v ? *v : def;
}

QStringList IniFile::Sections() const {
    QStringList out;
    for (const Parsed& p : parsed_) {
        if (p.kind == Parsed::Section && !out.contains(p.name, Qt::CaseInsensitive)) out << p.name;
    }
    for (const IniFile& b : below_)
        for (const QString& name : b.Sections())
            if (!out.contains(name, Qt::CaseInsensitive)) out << name;
    return out;
}

QStringList IniFile::Keys(const QString& section) const {
    QStringList out;
    const QString sec = section.trimmed();
    bool inSection = false, seen = false;
    for (const Parsed& p : parsed_) {
        if (p.kind == Parsed::Section) {
            // Leaves the loop rather than the method, because the files below still have keys to
            // add.
            if (seen) break;
            inSection = p.name.compare(sec, Qt::CaseInsensitive) == 0;
            seen = inSection;
        } else if (inSection && p.kind == Parsed::Key && !out.contains(p.name, Qt::CaseInsensitive)) {
            out << p.name;
        }
    }
    for (const IniFile& b : below_)
        for (const QString& name : b.Keys(section))
            if (!out.contains(name, Qt::CaseInsensitive)) out << name;
    return out;
}

bool IniFile::SetValue(const QString& section, const QString& key, const QString& value) {
    const QString sec = section.trimmed(), k = key.trimmed();
    // Refuses what would not read back as written: a line break splits the line, "]" closes the
    // header early, "=" cuts the key short, and a leading "[", ";" or "#" turns the key line into
    // a header or a comment.
    if (sec.isEmpty() || k.isEmpty() || !oneLine(sec) || !oneLine(k) || !oneLine(value) || sec.contains(u']') ||
        k.contains(u'=') || k.startsWith(u'[') || k.startsWith(u';') || k.startsWith(u'#'))
        return false;
    const QString text = k + u'=' + EncodeValue(value);
    // lastInSection starts at the header and moves to each key, so a new key lands before the
    // blank lines that end a section. With "[A]", "x=1", "", "[B]" it stops at 1 and the key is
    // inserted at 2.
    qsizetype header = -1, lastInSection = -1;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const Parsed& p = parsed_[i];
        if (p.kind == Parsed::Section) {
            if (header >= 0) break;
            if (p.name.compare(sec, Qt::CaseInsensitive) == 0) header = lastInSection = i;
        } else if (header >= 0 && p.kind == Parsed::Key) {
            if (p.name.compare(k, Qt::CaseInsensitive) == 0) {
                // The key keeps the file's spelling, but blanks around it and the "=" are dropped:
                // " Key = 1" becomes "Key=2".
                lines_[i] = p.name + u'=' + EncodeValue(value);
                // Clears parsed_, into which p refers, so p must not be used after this.
                reparse();
                return true;
            }
            lastInSection = i;
        }
    }
    if (header >= 0) {
        lines_.insert(lastInSection + 1, text);
    } else {
        // A new section goes to the end of the file, set off by one blank line unless the last
        // line is blank already.
        if (!lines_.isEmpty() && !trimBlanks(lines_.last()).isEmpty()) lines_ << QString();
        lines_ << u'[' + sec + u']' << text;
    }
    reparse();
    return true;
}

QString IniFile::Text() const { return lines_.isEmpty() ? QString() : lines_.join(u'\n') + u'\n'; }

bool IniFile::Save(const QString& path, bool privateFile) const {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // made private before anything goes into it
    if (privateFile && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
    const QByteArray bytes = Text().toUtf8();
    // The write may only fill QFile's buffer; flushing here lets a failure to hand the bytes to
    // the system show in the result.
    return f.write(bytes) == bytes.size() && f.flush();
}

QString SystemSettingsFolder() {
    const QString set = qEnvironmentVariable("ZEP_SYSTEM_CONFIG_DIR");
    return set.isEmpty() ? QStringLiteral("/etc/zep") : set;
}

namespace {
// One string reached by reference, so the setter and ProgramSettingsFolder share it, and it is
// built on first use.
QString& programFolderForTests() {
    static QString folder;
    return folder;
}
} // namespace

void SetProgramSettingsFolderForTests(const QString& folder) { programFolderForTests() = folder; }

QString ProgramSettingsFolder() {
    if (!programFolderForTests().isEmpty()) return programFolderForTests();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

QString ExecutableFolder() {
    // Unlike ProgramSettingsFolder, this ignores the folder set for tests and has an answer
    // without an application object.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// The order decides which file wins, both in FindSettingsFile and in the chain of IniFile. The
// list is built anew on each call, and is one folder shorter while the program's folder is
// unknown.
QStringList SettingsFolders() {
    QStringList dirs;
    if (const QString program = ProgramSettingsFolder(); !program.isEmpty()) dirs << program;
    dirs << SystemSettingsFolder();
    dirs << QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("ZEP"));
    return dirs;
}

namespace {
// The file of a folder whose name is `name` without regard to case (of two
// such, the first in the order of their names); "" when none is. The folder
// is read once, name by name, without a listing sorted or a file looked at
// for every name: the program's folder is the system's folder of programs
// once installed, some thousands of names.
QString fileNamedAnyCase(const QDir& dir, const QString& name) {
    DIR* d = ::opendir(QFile::encodeName(dir.path()).constData());
    if (!d) return {};
    QString best;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.') continue;   // hidden, as the listings leave them
        const QString entry = QFile::decodeName(e->d_name);
        if (entry.compare(name, Qt::CaseInsensitive) != 0) continue;
        // readdir gives names in no set order, so the lowest is kept: of "app.ini" and "APP.INI"
        // the latter wins, capitals sorting first. The file check comes last, so it runs for few
        // names and a directory never becomes best.
        if (!best.isEmpty() && entry.compare(best) >= 0) continue;
        if (QFileInfo(dir.filePath(entry)).isFile()) best = entry;
    }
    ::closedir(d);
    return best.isEmpty() ? QString() : dir.filePath(best);
}
} // namespace

QString FindSettingsFile(const QString& name) {
    // With a slash the name could lead out of the settings folders, and QDir::filePath returns an
    // absolute name as it is.
    if (name.trimmed().isEmpty() || name.contains(u'/')) return {};
    for (const QString& d : SettingsFolders()) {
        const QDir dir(d);
        // Both tries are made in one folder before the next, so a name differing in case in an
        // earlier folder wins over an exact one in a later folder.
        if (QFileInfo(dir.filePath(name)).isFile()) return dir.filePath(name);
        if (QString found = fileNamedAnyCase(dir, name); !found.isEmpty()) return found;
    }
    return {};
}

bool IniFile::HoldsPassword() const {
    // One pass over the file, by the rules of Find: the first section of a
    // name and, in it, the first key of a name count.
    QStringList sections, keys;
    bool counted = false;
    for (const Parsed& p : parsed_) {
        if (p.kind == Parsed::Section) {
            // A repeated section is skipped whole, since Find would never return its values.
            counted = !sections.contains(p.name, Qt::CaseInsensitive);
            if (counted) sections << p.name;
            keys.clear();
            continue;
        }
        if (!counted || p.kind != Parsed::Key || keys.contains(p.name, Qt::CaseInsensitive)) continue;
        // Noted before the test for empty: a first "Password=" with no value hides a second one,
        // just as it does in findOwn.
        keys << p.name;
        if (p.value.isEmpty()) continue;
        if (p.name.startsWith(QLatin1String("Password"), Qt::CaseInsensitive)) return true;
        // The value is all that follows the first "=", so "ConnInfo=host=a password=b" is searched
        // as "host=a password=b".
        if (p.name.compare(QLatin1String("ConnInfo"), Qt::CaseInsensitive) == 0 &&
            p.value.contains(QLatin1String("password"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool OpenToOthers(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    // One group or other bit is enough: 0640 gives true, 0600 false.
    return (st.st_mode & (S_IRWXG | S_IRWXO)) != 0;
}

QString FindKeyFile(const QString& name) {
    const QString found = FindSettingsFile(name);
    if (!found.isEmpty()) return found;
    // This path need not exist; KeyFileOpenToOthers answers false for it while there is no file.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("ZEP/") + name);
}

bool KeyFileOpenToOthers(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    const QString folder = QFileInfo(path).absoluteDir().canonicalPath();
    const bool machines = !folder.isEmpty() && folder == QDir(SystemSettingsFolder()).canonicalPath();
    // In the system folder group read is left out of the mask: 0640 passes there, 0660 and 0644 do
    // not. Elsewhere 0640 is refused as well.
    const mode_t refused = machines ? mode_t(S_IWGRP | S_IXGRP | S_IRWXO) : mode_t(S_IRWXG | S_IRWXO);
    return (st.st_mode & refused) != 0;
}

} // namespace qv
