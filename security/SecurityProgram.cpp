/*
 * Keeps the login layer's process-wide state, the running program's parameters and the session's
 * account, and the steps that logins share. ParamsFor builds a parameter set; SetProgram puts it
 * in force, and PlanFirstReadings and EndStartStep read it through Program(), so SetProgram has to
 * come before the login starts. Session holds the account in normal form, and an empty account is
 * what marks nobody logged in.
 */
#include "security/SecurityProgram.h"

#include "security/PLOGIN_MOD.h"
#include "security/Usuario.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QElapsedTimer>

namespace qv::security {

namespace {
ProgramParams& current() {
    static ProgramParams p = ParamsFor(QStringLiteral("UTERVAL"));
    return p;
}
QString& account() {
    static QString a;
    return a;
}
} // namespace

// Sets the common values first and lets the program's branch overwrite them; a value missing from
// a branch keeps the common one or the default of ProgramParams. " ukraven " becomes "UKRAVEN": it
// gets its own unitSource but keeps the common branchSource, ZEP.VW_SUCURSAL_VOSK.
ProgramParams ParamsFor(const QString& program) {
    ProgramParams p;
    p.program = program.trimmed().toUpper();
    p.application = QStringLiteral("ZEP");
    p.directoryRefusal = QStringLiteral("Usuario o Contraseña incorrecta");
    p.noSitesText = QStringLiteral("-- NO HAY SITIOS REGISTRADOS --");
    p.unitPrompt = QStringLiteral("-- SELECCIONE UNIDAD OPERATIVA --");
    p.branchSource = QStringLiteral("ZEP.VW_SUCURSAL_VOSK");
    p.unitSource = QStringLiteral("ZEP.BCUOPERATIVAS");
    p.warehouseSource = QStringLiteral("ZEP.VW_ALM_VOSK");
    if (p.program == u"UMOSKARIN") {
        p.versionName = QStringLiteral("PROVEEDORES2");
        p.runningVersion = QStringLiteral("2.2.8");
        p.launcherKeyTable = QStringLiteral("ZEP");
        p.launcherSystemName = QStringLiteral("VizoVovErorav");
        p.launcherFlagKey = QStringLiteral("Administracion\\VizoVovErorav");
        p.financeDatastore.clear();   // the Default datastore only
        p.sessionsFromSettings = true;
        p.noSitesText = QStringLiteral(" NO HAY SITIOS REGISTRADOS ");
        p.unitPrompt = QStringLiteral("-- SELECCIONE UNIDAD OPERATIVA--");
        p.branchSource = QStringLiteral("ZEP.BCSUCURSALES");
        p.warehouseSource = QStringLiteral("ZEP.BCALMACENES");
        p.loginWidth = 6300;
        p.loginHeight = 1755;
    } else if (p.program == u"UPELDORIX") {
        p.versionName = QStringLiteral("ROVIVIZAR2");
        p.runningVersion = QStringLiteral("2.1.3");
        p.launcherKeyTable = QStringLiteral("ZEP");
        p.launcherSystemName = QStringLiteral("ZEP");
        p.launcherFlagKey = QStringLiteral("Administracion\\DuzIdovo");
        p.financeDatastore = QStringLiteral("Finanzas");
        p.singleAttempt = true;
        p.keepsPwdIni = false;
        p.directoryRefusal = QStringLiteral("Usuario o Contraseña incorrecta...");
        p.unitPrompt = QStringLiteral("-- SELECCIONE UNIDAD OPERATIVA--");
        p.branchSource = QStringLiteral("ZEP.BCSUCURSALES");
        p.warehouseSource = QStringLiteral("ZEP.BCALMACENES");
        p.loginWidth = 6300;
        p.loginHeight = 1755;
    } else if (p.program == u"UKRAVEN") {
        p.versionName = QStringLiteral("ZEP");
        p.runningVersion = QStringLiteral("2.0.7");
        p.launcherKeyTable = QStringLiteral("ZEP");
        p.launcherSystemName = QStringLiteral("ZEP");
        p.launcherFlagKey = QStringLiteral("Administracion\\CtrlConDis");
        p.financeDatastore = QStringLiteral("finan");
        p.unitSource = QStringLiteral("ZEP.VW_UO_VOSK");
        p.loginWidth = 6300;
        p.loginHeight = 1755;
    } else {   // UTERVAL
        // loginWidth and loginHeight are not set in this branch and stay 7500 by 2190, the
        // defaults of ProgramParams.
        p.versionName = QStringLiteral("INGRESOS2");
        p.runningVersion = QStringLiteral("2.2.7");
        p.launcherKeyTable = QStringLiteral("INGRESOS");
        p.launcherSystemName = QStringLiteral("Ingresos");
        p.launcherFlagKey = QStringLiteral("Administracion\\Ingresos");
        p.financeDatastore = QStringLiteral("finan");
    }
    return p;
}

ProgramParams ParamsFor(const QString& program, void (*planFirstReadings)(const LoginArea& area)) {
    ProgramParams p = ParamsFor(program);
    p.planFirstReadings = planFirstReadings;
    return p;
}

const ProgramParams& Program() { return current(); }
// Overwrites the one object in place, so a reference taken earlier from Program() shows the new
// values.
void SetProgram(const ProgramParams& params) { current() = params; }

QString Session::Account() { return account(); }
bool Session::LoggedIn() { return !account().isEmpty(); }
void Session::Start(const QString& acct) { account() = NormalAccount(acct); }
void Session::End() { account().clear(); }

// Only blanks on the right go: "ana  " gives "ANA", while " ana" keeps its leading blank. An
// all-blank text gives "", which Session::LoggedIn takes as nobody logged in.
QString NormalAccount(const QString& acct) { return qv::RTrim(acct).toUpper(); }

int ExecuteWithinWait(qv::data::Cursor& write, int waitMs) {
    // Lock retries are left to the loop below, so that waitMs governs them; the cursor stays set
    // this way after the return.
    write.SetLockRetry(false);
    QElapsedTimer waited;
    waited.start();
    for (int attempt = 1;; ++attempt) {
        const int status = write.Execute();
        // The time is checked after a try, so even waitMs 0 writes once. With 3000, a 103 at 2900
        // ms still goes to the hook and may be tried again; one at 3050 ms is returned.
        if (status != 103 || waited.elapsed() >= waitMs) return status;
        if (!qv::data::CallLockWaitHook(attempt, write.ObjectName()))
            return status;
    }
}

void PlanFirstReadings(const LoginArea& area) {
    if (const auto plan = Program().planFirstReadings) plan(area);
}

void WipePassword(QString& password) {
    password.fill(u' ');
    password.clear();
}

bool EndStartStep(QString& password, Usuario& user, const QString& answer) {
    const ProgramParams& p = Program();
    // Done before the answer is looked at, so a refused launcher session also leaves the flag at
    // "N".
    PWRITEADMSYS_MOD::Execute(p.application, p.launcherFlagKey, QStringLiteral("N"));
    WipePassword(password);
    user.ForgetPasswords();
    return qv::RTrim(answer) != u"N";
}

} // namespace qv::security
