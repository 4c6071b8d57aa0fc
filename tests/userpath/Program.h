#pragma once
// The programs as they run on a user's machine, for the user-path tests: a demo database made by the project's schema code (SQLite, or a
// PostgreSQL database of its own), the program's INI file and the database
// sites file in the user's configuration folder, the site key in a file of
// its own (ZEP_SITE_KEY_FILE), the services simulator with the demo's own
// settings (directory login of CAPTURA / Captura1 and ADMIN / Admin1), and
// the program started through its start routine with its real frame and main
// object: each with its shell and login.
//
// Messages go through the runtime's one message function: they are recorded
// and answered with OK. A question is shown in the program's own message box
// and answered there as the user does: a bare Enter takes its preselected
// button, which is "No" for the questions in NoByDefaultQuestions() and "Sí"
// for the others (a failure names a question preselected otherwise); the
// user clicks "Sí" on a question of `answerYes`, and "No" on every question
// when `answerNo` is set. The desktop opener
// (web pages, spreadsheets) is recorded instead of starting a browser.
//
//   TEST_P(UserPath, ...) {
//       RunUterval([&](userpath::User& u) {
//           u.Login("CAPTURA", "Captura1");
//           u.Menu({"Catálogos", "Bancos"});
//           ...
//       });
//       EXPECT_EQ(exitCodes, std::vector<int>{0});
//   }

#include "User.h"

#include "tests/support/TestDb.h"
#include "tests/support/Simulator.h"

#include "runtime/core/Message.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace userpath {

// The day a walk of the demo guide (docs/demo.md) runs on: the one it is
// written for, unless the run moves the guide's walks to another day
// (ZEP_GUIDE_DAY=yyyy-mm-dd, which tests/userpath/CMakeLists.txt gives their
// runs on a first of January and a mid-June of a later year, the run's clock
// fixed to that day).
QDate GuideDay(const QDate& written);

class ProgramTest : public zeptest::DbTest {
protected:
    ProgramTest();
    void SetUp() override;
    void TearDown() override;

    // Starts the program (UTERVAL, UMOSKARIN, UPELDORIX or UKRAVEN), runs the
    // script while it runs, and returns when it has ended. The script should
    // end the program as the user does (the main object's "Salir");
    // otherwise the frame is closed for it.
    void Run(const QString& program, const std::function<void(User&)>& script);
    void RunUterval(const std::function<void(User&)>& script) { Run(QStringLiteral("UTERVAL"), script); }

    // Logs in as User::Login does, ending on the running program's main
    // object (whichever program the test started).
    // A report the program's start leaves on the viewer is closed, as the
    // user does, and its title kept in startReports.
    static void LoginTo(User& u, const QString& account, const QString& password);
    static QStringList startReports;

    // Ends the program from the main object: closes every screen the user
    // left open with its own close box, then clicks "Salir".
    static void Quit(User& u);

    // The programs the harness starts.
    static const QStringList& Programs();

    // Adds lines ("[UMOSKARIN]\nPrivilegedUsers=CAPTURA\n") to the program's
    // settings in the test's user folder, after what the harness wrote there.
    static void AddSettings(const QString& program, const QByteArray& lines);

    // A grid of the active screen: its rows (0 when the screen has no such
    // grid) and the text of one of its cells ("" when it has no such cell).
    // Asked on the program's thread (inside User::Ask or User::WaitUntil).
    static int ActiveGridRows(const QString& grid);
    static QString ActiveGridText(const QString& grid, int row, int column);

    // The service name of the database site offered at login: the embedded
    // database's name, or the PostgreSQL database.
    QString SiteService() const;

    // The services simulator the program talks to (to switch a behaviour).
    static zeptest::Simulator& Services();

    QStringList messages;       // every message shown, in order
    QStringList opened;         // what the program handed to the desktop
    std::vector<int> exitCodes; // the process's end, as the program asked for it
    bool answerNo = false;      // answer No to questions
    QStringList answerYes;      // questions answered Sí though "No" is preselected

    // The questions that preselect "No": the screens that ask them, the text.
    struct NoByDefault {
        const char* screens;
        const char* question;
    };
    static const std::vector<NoByDefault>& NoByDefaultQuestions();
    bool frameOnly = false;     // start on the frame's own main object, without the program's shell

private:
    qv::MsgAnswer Answer(const qv::MessageRequest& r, const qv::MessageHandler& boxes);
    void writeSettings();
    std::unique_ptr<QTemporaryDir> home_;
    QByteArray oldConfig_;
    QString oldCwd_;
};

} // namespace userpath
