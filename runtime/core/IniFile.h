#pragma once
// The program's INI file ("<PROGRAM>.INI") and every other settings file of
// the same form, read and written by one set of rules:
//
//   [Section]            names compared without regard to case
//   Key=value            keys compared without regard to case
//   ; comment            a line beginning with ";" (or "#") is a comment
//
// A value is the text after the first "=", without the blanks around it; when
// what remains begins and ends with the same quote (" or '), that one pair of
// quotes is removed and the text between them is kept exactly, blanks
// included. Nothing else in a value is special: ";", "\", ",", "#" and "="
// are part of it. The first section of a name and its first key of a name
// count. The file is read as UTF-8, or in the ANSI code page when it is not
// valid UTF-8.
//
// A settings file read from one of the settings folders (SettingsFolders) is
// completed by the file of the same name in the folders after it: a key the
// file does not have is taken from the first of those that has it. So the
// organisation's /etc/zep/<PROGRAM>.INI, readable by every clerk, gives the
// settings, and each clerk's own ~/.config/ZEP/<PROGRAM>.INI (readable by the
// clerk alone) adds the clerk's account and password; what the earlier file
// says is never overridden. Writing changes the file itself only.
//
// Writing keeps the other lines of the file as they are; a value with blanks
// around it, or one that begins and ends with the same quote, is written
// between double quotes so that it reads back unchanged.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qv {

class IniFile {
public:
    IniFile() = default;
    // Reads the whole file; a missing or unreadable file gives no values.
    explicit IniFile(const QString& path);
    static IniFile FromText(const QString& text);

    // Reads the one file only, without the files of the later folders.
    static IniFile Alone(const QString& path);

    // Whether the file was found and read.
    bool IsRead() const { return read_; }
    const QString& Path() const { return path_; }

    // The value of the key in the section; nothing when either is absent.
    std::optional<QString> Find(const QString& section, const QString& key) const;
    // The value, or def when the key is absent (a key present with an empty
    // value gives "").
    QString Value(const QString& section, const QString& key, const QString& def = {}) const;
    bool Contains(const QString& section, const QString& key) const { return Find(section, key).has_value(); }

    // Whether a value is a password: a key whose name begins with "Password"
    // with a value, or a connection string that carries one.
    bool HoldsPassword() const;
    // The file and those completing it, in the order they are read (each
    // read one).
    QStringList Files() const;
    // Those of Files() that hold a password.
    QStringList FilesHoldingPasswords() const;

    // Section names as written, in file order, each once.
    QStringList Sections() const;
    // Keys of the section as written, in file order, each once.
    QStringList Keys(const QString& section) const;

    // Sets a value (adding the key, and the section, when missing). False for
    // a value, key or section that cannot stand on one line.
    bool SetValue(const QString& section, const QString& key, const QString& value);
    // Writes the file whole (UTF-8). With privateFile it is created readable
    // by its owner only (0600) before anything is written into it.
    bool Save(const QString& path, bool privateFile) const;
    QString Text() const;

    // The text a value is written as, and the value a written text reads as.
    static QString EncodeValue(const QString& value);
    static QString DecodeValue(const QString& text);

private:
    struct Parsed {
        enum Kind { Other, Section, Key } kind = Other;
        QString name;    // section or key name, trimmed
        QString value;   // decoded value of a key line
    };
    static Parsed parse(const QString& line);
    std::optional<QString> findOwn(const QString& section, const QString& key) const;
    void setText(const QString& text);
    void reparse();

    QStringList lines_;
    QList<Parsed> parsed_;   // lines_, each read once
    QString path_;
    bool read_ = false;
    std::vector<IniFile> below_;   // the same file of the later settings folders
};

// The folders where the program's settings files (its INI file,
// "location.xml", "PREFERENCIAS.XML") are looked for, in this order: the
// installation folder (beside the executable), the system's configuration
// folder (where an installed package keeps the organisation's settings) and
// the user's configuration folder (~/.config/ZEP). Never the folder the
// program was started in.
QStringList SettingsFolders();
// The installation folder as a place of settings: the executable's folder
// ("" before the application object exists).
QString ProgramSettingsFolder();
// The folder of the running program's file, also before the application
// object exists (the links it was started through resolved).
QString ExecutableFolder();
// Tests put another folder in its place (a test program's own folder is
// the build's, where nothing of the machine's settings may be read); ""
// gives the executable's folder again.
void SetProgramSettingsFolderForTests(const QString& folder);
// The system's configuration folder: /etc/zep, or the folder named by
// ZEP_SYSTEM_CONFIG_DIR when it is set.
QString SystemSettingsFolder();
// The first file of that name in those folders (the name compared without
// regard to case when no file has it exactly); "" when there is none.
QString FindSettingsFile(const QString& name);

// Whether a file that holds a secret (a key, a settings file with a password)
// may be read or written by anyone but its owner: such a file is refused,
// naming it. A file that does not exist is not.
bool OpenToOthers(const QString& path);

// A key file of the installation ("site.key", "document.key"), looked for as
// the settings are: the first of the settings folders that has it; the
// user's own (~/.config/ZEP/<name>) when none does.
QString FindKeyFile(const QString& name);
// Whether a key file is refused for being open to others. The machine's key
// in the system's configuration folder is shared by the clerks of the machine
// through its group (root:<group>, chmod 640): it may be read by its group;
// any other key file by its owner only; none written by anyone but its owner.
bool KeyFileOpenToOthers(const QString& path);

} // namespace qv
