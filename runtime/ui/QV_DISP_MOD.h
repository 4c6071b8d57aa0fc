#pragma once
// Program start and end: the start routine shared by the four programs, the
// count of open objects, and the end sequence.
//
// Start: the folder settings of the program's INI file (section "QVFiles";
// "<PROGRAM>.INI" beside the executable, else in the system's configuration
// folder "/etc/zep", else in the user's configuration folder "~/.config/ZEP"), the user name, the data layer, the frame, the seven
// start values (parameter file named on the command line, or the command-line
// text itself), and the call of the program's main object. Normal end: the main
// object closes, the values are written back (the password blank), and when
// the count of open objects reaches 0 the data layer is ended, the program
// waits while a report viewer is open and the process ends. Closing the frame
// ends the program at once, without writing the values back.

#include <QString>

#include <functional>
#include <memory>

namespace qv {

// The seven start values, in the order of the parameter file and command line.
struct StartValues {
    short SucCve = 0;    // branch
    short UopCve = 0;    // operative unit
    short AlmCve = 0;    // warehouse
    QString User;
    QString Password;
    QString Server;      // database server
    QString Service;     // database service
};

// What the start routine requires of a program's main object: QVObjDsp shows
// the object over the frame and returns only when it has closed, leaving in
// the values what is to be given back. The program's shell implements it.
class MainObject {
public:
    virtual ~MainObject() = default;
    virtual int QVObjDsp(StartValues& values) = 0;
};

// The fixed facts of each program.
struct ProgramInfo {
    QString name;          // "UTERVAL": the main object's name and the INI file's
    QString caption;       // the frame's caption
    bool toolBarVisible;   // the tool bar's state at start
    QString version;       // the running version ("2.2.7"); the About box shows it
    // The start step's first statement runs before the login is shown
    // (UTERVAL reads the server's date first): the embedded database's
    // session is opened while the frame is built, its schema files attached
    // once the login has painted. The other programs' first statement is the
    // login's own, and their whole session opens once the login has painted.
    bool connectsBeforeLogin = false;
};
// UTERVAL, UMOSKARIN, UPELDORIX, UKRAVEN; an unknown name gets the name as caption.
ProgramInfo ProgramInfoFor(const QString& program);

} // namespace qv

namespace QV_DISP_MOD {

// Folder settings, each ending in "/"; a missing key gives the program's folder.
extern QString DataPath, DataPath2, MenuPath, GraphPath, ChartPath, AuxPath;
// Folder of the help topics (key "HelpPath"; default the program folder + "help/").
extern QString HelpPath;
extern QString IniFile;    // the INI file found, or "" when none
extern QString LogName;    // LOGNAME trimmed, "GUEST" when empty
extern QString AppName;    // "UTERVAL", ...
extern short OpenCount;    // open objects (the start routine counts itself)

using MainObjectFactory = std::function<std::unique_ptr<qv::MainObject>()>;

// The program's start begins (Main, first of all). The busy cursor over the
// frame until the first screen is active is shown only when the start has
// gone on long enough by then to be seen (StartWaitSeenMs), or when the
// datastores are on a server; making a cursor reads the desktop's cursor
// theme, which costs more than the frame usually takes to its first screen.
// A start run without Main (the test programs) begins at Run.
void BeginStart();
inline constexpr int StartWaitSeenMs = 150;

// The program entry: creates the application, installs the message boxes,
// runs the start routine (Run) and returns the process's exit code (the
// process may also end inside, see SetProcessEndHandler).
int Main(int argc, char** argv, const QString& program, const MainObjectFactory& factory);
// The start routine once the application exists and its message function is
// installed: the program's name, version and Qt's own Spanish texts, the
// folder settings, the data layer, the frame, the main object (called with
// the start values of the command-line text), and the event loop while
// screens opened without waiting stay open. Returns the exit code.
int Run(const QString& program, const MainObjectFactory& factory, const QString& commandLine);
// How the programs' windows look, installed by the start routine before its
// first window: the programs' style and font (ProgramStyle.h), Qt's own
// Spanish texts and the Spanish locale (InstallQtTranslations). Whatever
// builds the programs' windows in a process of its own installs it too, so
// that they are drawn as in the programs. Once per process is enough; again
// changes nothing.
void InstallProgramLook();
// Loads Qt's own Spanish texts (file and print dialogs, standard buttons,
// context menus) once per process; false when the translation files are not
// installed.
bool InstallQtTranslations();

// --- the steps, for the start routine and tests ---

// Where the program's INI file is: beside the executable, then in the
// system's configuration folder (SystemSettingsFolder), then in the user's
// configuration folder; "" when none holds it.
QString FindIniFile(const QString& programFolder, const QString& program);
// Reads "QVFiles" of the INI file into the folder settings.
void ReadSettings(const QString& programFolder, const QString& program);
// One value of an INI file (section and key compared without case); def when missing.
QString ReadIniValue(const QString& iniFile, const QString& section, const QString& key,
                     const QString& def = {});
// The command-line text from the arguments (a value with blanks or quotes is
// written between double quotes, inner quotes doubled).
QString CommandLineText(int argc, char** argv);
// Reads the start values. When the command line names a parameter file, the
// password is blanked in that file at once.
void ReadStartValues(QString& commandLine, qv::StartValues& v);
// Gives the values back to a parameter file named by the command line (the
// password blank); nothing when the command line names no existing file.
void WriteStartValues(QString& commandLine, const qv::StartValues& v);
// Steps after the frame is shown: count +1, read the values, call the main
// object, write the values back, count -1.
void RunMainObject(const QString& commandLine, qv::MainObject& mainObject);

// Adds n to the count of open objects; at 0 the program ends: the end steps
// run, the data layer is ended, the report viewer is waited for, the process ends.
void ObjCount(short n);
// The frame's own unload: end steps and data layer ended, the process ends at
// once (no viewer wait).
void EndFromFrame();
// Hides every window and waits, processing events, while a report viewer is
// open (at least one 800-ms step).
void HideAndWaitViewer();
// 0 closes the frame; 50 and above sends F1 to the active window.
void KeyCommand(short code);

// --- hooks ---
// How the process ends (default: leave at once with the code). Tests replace it.
void SetProcessEndHandler(std::function<void(int)> handler);
// Whether a report viewer is still open (bound to the report viewer).
void SetViewerAliveCheck(std::function<bool()> check);
// A clean-up step of the end sequence (e.g. the temporary grid store).
void AddEndStep(std::function<void()> step);
// The length of one viewer wait step in ms (800).
void SetViewerWaitStep(int ms);
// True once the end sequence has run.
bool Ended();
// Forgets the end state and count (tests).
void ResetForTests();

} // namespace QV_DISP_MOD
