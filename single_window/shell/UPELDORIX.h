#pragma once
// UPELDORIX, the main menu object of the single-window program ("Módulo de
// Ventanilla Única 1.8.5"): builds the single-window menu and its tool bar,
// logs the user in (module launcher or login screen), shows the work area and
// the database environment, and runs every menu command after the user's
// right to the option and, for some options, the configured lists of
// accounts.
//
// The screens, reports and procedures behind the menu belong to the
// single-window parts and plug in by object name, a table of targets per
// folder (RegisterTargets); the shell's one table (Handlers) names, per menu
// id, the right, the gate and the object opened with what it is handed. An entry whose object is not plugged
// in answers "Opción no disponible" and names the object in the status bar.
// The same targets are what other screens open by name (qv::OpenScreenTarget).
//
// Settings (the program's INI file, section "UPELDORIX"), comma-separated
// lists compared as written (trailing blanks aside):
//   CancellationUsers  accounts that cancel contra-recibos and use the related utilities
//   NafinUsers         accounts of the Nafinsa, ZAVOD and rest-day options
//   ServiceTest, ServiceProduction, ServiceQA
//                      the database services of the three environments
//   BackgroundPicture  the background picture (a JPEG file of the graphics folder)
//
// The program's main() calls:
//     return QV_DISP_MOD::Main(argc, argv, "UPELDORIX", [] { return MakeUPELDORIX(); });

#include "security/Usuario.h"

#include "runtime/ui/AccountList.h"
#include "runtime/ui/ProgramShell.h"

#include <QStringList>

#include <functional>
#include <span>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;

class UPELDORIX : public qv::ProgramShell {
    Q_OBJECT
public:
    UPELDORIX();

    // --- state of its own (the targets read it) ---
    sdtUsuarioVentanilla LoggedUser;  // the logged user (the security layer's record)
    Sitios_SitioItem Site;
    short Company = 1;             // 1, or 2 for branches 20 to 39
    QString WarehouseName;

    // The company of a branch: 2 for branches 20 to 39, 1 otherwise.
    static short CompanyOf(short branch);

    // --- the menu's handlers: one table ---
    // What a handler checks besides the right.
    enum class Gate {
        None,
        Nafin,             // the account is on NafinUsers (checked after a granted right)
        NafinOrBranch20,   // the same, or the work area is branch 20
        Cancellation,      // the account is on CancellationUsers; a refused right is told too
        RefusedTold,       // a refused right is told with the gate's message
        CentralOffice,     // the work area is branch 1; otherwise nothing happens
    };
    struct Handler {
        const char* id = "";           // menu id
        const char* right = "";        // option id of the right ("" opens for everybody, unlogged)
        const char* object = "";       // object opened
        Gate gate = Gate::None;
        bool copies = false;           // the target gets copies: the work area does not come back
        int variant = 0;               // the mode, group or class handed on
        const char* accessMode = "";   // the access mode handed on ("E")
    };
    static const std::vector<Handler>& Handlers();

    // What a target gets: the work area (which it may change), the values
    // handed on, the company number; the shell itself through `self`.
    struct Call {
        qv::TargetArgs args;
        int variant = 0;
        short company = 1;
        QString accessMode;
    };
    using Target = std::function<void(UPELDORIX& self, Call& call)>;
    // Plugs in (or replaces) the target of an object name.
    static void RegisterTarget(const QString& objectName, Target target);
    // Plugs in the rows of a table of targets (one table per folder).
    using TargetRow = qv::ShellTarget<UPELDORIX, Call>;
    static void RegisterTargets(std::span<const TargetRow> rows);
    static void UnregisterTarget(const QString& objectName);
    static bool HasTarget(const QString& objectName);

    struct Settings {
        qv::AccountList cancellationUsers, nafinUsers;   // accounts compared without trailing blanks
        QString serviceTest, serviceProduction, serviceQA;
        QString backgroundPicture;
    };
    static Settings LoadSettings();   // from the program's INI file

    // The environment of a site's service: its caption and name ("" for none).
    static std::pair<QString, QString> EnvironmentOf(const QString& service, const Settings& s);

    // Runs the table's row of a menu id, as the menu does.
    void RunHandler(const Handler& h);
    // Opens a plugged-in target with the values handed over; false when none.
    bool OpenTarget(const QString& object, qv::TargetArgs& args, int variant = 0);

protected:
    bool RunMenuId(const QString& id) override;
    bool OpenByName(const QString& object, qv::TargetArgs& args) override { return OpenTarget(object, args); }
    void qv_Init_all() override;
    void QVStart() override;

private:
    void startStep();
    void workAreaNames();
    bool gatePasses(Gate gate) const;
    void open(const Handler& h);

    QLabel* lbl2;
    QLabel* Txtsuc;
    QLabel* Txtuop;
    QLabel* Servi;
    QLabel* bmp6;
    QPushButton* qvBtn7;
    Settings settings_;
};

// Plugs in the screens of the single-window parts linked into the program.
// Called by MakeUPELDORIX.
void RegisterUPELDORIXTargets();

// The single-window program's main object, with the login layer set for
// UPELDORIX and its object factory installed.
std::unique_ptr<qv::MainObject> MakeUPELDORIX();
