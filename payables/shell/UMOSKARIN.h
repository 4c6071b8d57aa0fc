#pragma once
// UMOSKARIN, the main menu object of the payables program ("Módulo de
// Cuentas por Pagar"): builds the payables menu and its empty tool bar, logs
// the user in (module launcher or login screen), shows the work area and the
// database environment, runs the start-up jobs and every menu command,
// checking the user's right to it.
//
// The screens, reports and procedures behind the menu belong to the payables
// parts; the shell's one table (Handlers) names, per menu id, the right, the
// further condition with its message, and the object opened. An entry whose
// object is not plugged in answers "Opción no disponible" and names the
// object in the status bar. The same targets are what other screens open by
// name (qv::OpenScreenTarget).
//
// Settings (the program's INI file, section "UMOSKARIN"): "PrivilegedUsers"
// (accounts that capture delivery notes and documents and keep the provider
// catalog) and "BranchCatalogUsers" (accounts that keep branches and units),
// comma-separated; the environments' service names are those of the payables
// database sessions (security/PayablesSession.h).
//
// The program's main() calls:
//     return QV_DISP_MOD::Main(argc, argv, "UMOSKARIN", [] { return MakeUMOSKARIN(); });

#include "security/Usuario.h"

#include "runtime/ui/AccountList.h"
#include "runtime/ui/ProgramShell.h"

#include <QStringList>

#include <functional>
#include <span>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;

class UMOSKARIN : public qv::ProgramShell {
    Q_OBJECT
public:
    UMOSKARIN();

    // --- state of its own (the targets read it) ---
    Usuario LoggedUser;                // the logged user (the security layer's type)
    Sitios_SitioItem Site;
    QString WarehouseName;

    // --- the menu's handlers: one table ---
    // The further condition a handler checks after the right.
    enum class Rule {
        None,
        Privileged,        // the user is on PrivilegedUsers
        BranchCatalog,     // the user is on BranchCatalogUsers (letter case counts)
        NotDaz,            // the work area is not branch 1, unit 2
        CentralOffice,     // the work area is branch 1
    };
    struct Handler {
        const char* id = "";           // menu id
        const char* right = "";        // option id of the right ("" opens for everybody, unlogged)
        const char* object = "";       // object opened
        Rule rule = Rule::None;
        const char* refusal = "";      // message when the rule fails
        bool refusalAfterDenied = false;   // the message also follows a refused right
        const char* otherObject = "";  // opened instead when the rule fails (no message then)
        const char* before = "";       // procedure run before the object, outside the busy period
        int id2 = 0;                   // the report's or panel's variant handed on
    };
    static const std::vector<Handler>& Handlers();

    // What a target gets: the work area (which it may change) and the values
    // handed on; the shell itself (logged user, names) through `self`.
    struct Call {
        qv::TargetArgs args;
        int variant = 0;
    };
    using Target = std::function<void(UMOSKARIN& self, Call& call)>;
    // Plugs in (or replaces) the target of an object name.
    static void RegisterTarget(const QString& objectName, Target target);
    // Plugs in the rows of a table of targets (one table per folder).
    using TargetRow = qv::ShellTarget<UMOSKARIN, Call>;
    static void RegisterTargets(std::span<const TargetRow> rows);
    static void UnregisterTarget(const QString& objectName);
    static bool HasTarget(const QString& objectName);

    // The start-up jobs of the payables parts ("PCPPENALIZACIONES_MOD" for
    // every work area, "PCPLIMITES_MOD" for branch 1 and above): run after a
    // passed login when plugged in, skipped otherwise; without a job plugged
    // in under its name, the penalty import itself runs.
    using StartJob = std::function<void(UMOSKARIN& self)>;
    static void RegisterStartJob(const QString& name, StartJob job);
    static void UnregisterStartJob(const QString& name);

    struct Settings {
        // accounts compared without trailing blanks (the privileged ones with
        // the account in capitals)
        qv::AccountList privilegedUsers, branchCatalogUsers;
        qv::AccountList selectionUsers;   // the mass pay marking whatever the supplier
    };
    static Settings LoadSettings();   // from the program's INI file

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
    void runStartJobs();
    bool ruleHolds(Rule rule) const;
    void open(const QString& object, int variant);

    QLabel* lbl5;
    QLabel* lbl8;
    QLabel* Txtsuc;
    QLabel* Txtuop;
    QLabel* Txtalmac;
    QLabel* Servi;
    QLabel* bmp7;
    QPushButton* qvBtnSalir;
    Settings settings_;
};

// Plugs in the screens of the payables parts linked into the program
// (the target table, PayablesTargets.cpp). Called by MakeUMOSKARIN.
void RegisterUMOSKARINTargets();

// The payables program's main object, with the login layer set for UMOSKARIN
// and its object factory installed.
std::unique_ptr<qv::MainObject> MakeUMOSKARIN();
