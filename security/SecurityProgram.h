#pragma once
// What differs between the four programs in the shared login layer, and who
// is logged in.
//
// The session account is set by a successful login (interactive or launcher)
// and held in memory; rights checks and the system log use it and nothing
// else. The per-user settings "Administracion\UserLogin" / "UserAdm" are still
// written for the module launcher's sake, but nothing trusts them.

#include <QString>

class Usuario;

namespace qv::data {
class Cursor;
}

namespace qv::security {

// The work area a login ends with, before the clerk confirms it on the work
// area's screen: the user record's branch and unit, and the home branch and
// unit that pin them (0: none).
struct LoginArea {
    short branch = 0, unit = 0, homeBranch = 0, homeUnit = 0;
};

struct ProgramParams {
    QString program;                 // "UTERVAL"
    QString application;             // settings and key-table name of the login: "ZEP"
    QString versionName;             // row name in ZEP.CONTROLSISTEMAVER
    QString runningVersion;          // the program's own version
    QString launcherKeyTable;        // key-table name of the launcher session
    QString launcherSystemName;      // system name the shell passes to the launcher session
    QString launcherFlagKey;         // "Administracion\Ingresos"
    QString financeDatastore;        // "finan", "Finanzas" or "" (Default only)
    bool singleAttempt = false;      // every refused attempt ends the login
    bool sessionsFromSettings = false;   // the site's credentials come from settings, not ZEP.ZEPBD
    bool keepsPwdIni = true;
    QString directoryRefusal;        // "Usuario o Contraseña incorrecta"
    QString noSitesText;             // "-- NO HAY SITIOS REGISTRADOS --"
    QString unitPrompt;              // "-- SELECCIONE UNIDAD OPERATIVA --"
    QString branchSource, unitSource, warehouseSource;
    int loginWidth = 7500, loginHeight = 2190;   // twips
    // Plans ahead on the server what the program's first panels read on
    // opening and at their first F5, for the work area the login ends with
    // (qv::data::Cursor::PlanAhead): a new server session's first plans load
    // the catalogs of those tables, which the clerk would otherwise wait for.
    // Null: nothing is planned.
    void (*planFirstReadings)(const LoginArea& area) = nullptr;
};

// The parameters of "UTERVAL", "UMOSKARIN", "UPELDORIX" or "UKRAVEN"
// (an unknown name gets UTERVAL's with that program name).
ProgramParams ParamsFor(const QString& program);
// The same, with the readings of the program's first panels that its
// login's end plans ahead (ProgramParams::planFirstReadings).
ProgramParams ParamsFor(const QString& program, void (*planFirstReadings)(const LoginArea& area));
// The running program's parameters (UTERVAL's until set).
const ProgramParams& Program();
void SetProgram(const ProgramParams& params);

// Who is logged in.
class Session {
public:
    // The account of the session ("" before a login).
    static QString Account();
    static bool LoggedIn();
    static void Start(const QString& account);
    static void End();
};

// Text of exactly the characters of an account as it is stored (upper case,
// blanks removed on the right).
QString NormalAccount(const QString& account);

// Runs a write of the login layer, trying it again while the row or the
// database is locked by another program (status 103), for at most waitMs;
// returns the last status. Between tries it waits through the data layer's
// lock-wait hook (the programs show their waiting indicator; cancelling it
// gives up at once).
[[nodiscard]] int ExecuteWithinWait(qv::data::Cursor& write, int waitMs = 3000);

// Where a passed login ends, its work area on the screen for the clerk to
// confirm: the program's first readings planned ahead
// (ProgramParams::planFirstReadings) for the user's work area. The
// statements are asked and the call returns; the server plans them one at a
// time while the program is idle (the clerk reading the screen), and a
// statement the program runs first goes first (qv::data::Cursor::PlanAhead).
void PlanFirstReadings(const LoginArea& area);

// Overwrites and empties a typed password.
void WipePassword(QString& password);
// The end of every program's start step: the next start is interactive
// unless the launcher sets its flag again, the typed password is wiped and
// the session's passwords are forgotten. False when the session was refused
// (answer "N"): the program closes.
[[nodiscard]] bool EndStartStep(QString& password, Usuario& user, const QString& answer);

} // namespace qv::security
