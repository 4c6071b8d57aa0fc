#pragma once
// UTERVAL, the main menu object of the revenue program ("Módulo de
// Ingresos"): builds the revenue menu and tool bar, logs the user in (module
// launcher or login screen), shows the work area and runs every menu command,
// checking the user's right to it.
//
// The screens, reports and outside programs behind the menu belong to other
// parts of the program; the shell's one table (Targets) names, per menu id,
// the menu mode, the right, the object and how the object is made and called.
// An entry whose target is not plugged in answers "Opción no disponible" and
// names the object in the status bar.
//
// The program's main() calls:
//     return QV_DISP_MOD::Main(argc, argv, "UTERVAL", [] { return MakeUTERVAL(); });

#include "security/Usuario.h"

#include "runtime/ui/AccountList.h"
#include "runtime/ui/ProgramShell.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;

class UTERVAL : public qv::ProgramShell {
    Q_OBJECT
public:
    UTERVAL();

    // --- state of its own (the targets read it) ---
    Usuario LoggedUser;
    Sitios_SitioItem Site;
    QString SiteService;

    // --- the targets behind the menu: one table ---
    // Menu modes: A checked screen, B checked procedure, C free screen,
    // D free procedure, E check only.
    enum class Extra { None, Dif, Branch1or20, Privileged, SpreadsheetUsers };
    // Makes the target and calls it with the values handed over.
    using TargetRow = qv::ShellTarget<UTERVAL, qv::TargetArgs>;
    using Open = TargetRow::Open;
    struct Target {
        const char* id = "";       // menu id ("" for a target opened by name only)
        char mode = 'C';
        const char* right = "";    // option id of the right ("" for C and D)
        const char* object = "";   // object opened ("" for E)
        Open open = nullptr;
        Extra extra = Extra::None;
    };
    static const std::vector<Target>& Targets();

    // Plugs in (or replaces) the target of an object name; the table's
    // targets are plugged in by RegisterUTERVALTargets.
    using Opening = std::function<void(UTERVAL& self)>;
    static void RegisterTarget(const QString& objectName, Opening target);
    static bool HasTarget(const QString& objectName);

    // Settings of the shell (program INI file, section "UTERVAL"): the
    // privileged-user list "PrivilegedUsers", the spreadsheet-selection list
    // "SpreadsheetUsers" (comma-separated accounts) and the environments'
    // service names "ServiceDevelopment", "ServiceProduction", "ServiceQA".
    struct Settings {
        qv::AccountList privilegedUsers, spreadsheetUsers;   // accounts compared without trailing blanks
        QString serviceDevelopment, serviceProduction, serviceQA;
    };
    static Settings LoadSettings();   // from the program's INI file

    // Runs the table's row of a menu id, as the menu does.
    void RunHandler(const Target& h);
    // Opens a plugged-in target with the values handed over (they come back
    // as the target left them); false when there is none. The program's
    // other screens reach it through qv::OpenScreenTarget.
    bool OpenTarget(const QString& object, qv::TargetArgs& args);

protected:
    bool RunMenuId(const QString& id) override;
    bool OpenByName(const QString& object, qv::TargetArgs& args) override { return OpenTarget(object, args); }
    void qv_Init_all() override;
    void QVStart() override;

private:
    void startStep();
    void workAreaNames();
    bool extraRuleHolds(Extra extra) const;
    void open(const QString& target);

    QLabel* lbl6;
    QLabel* Txtsuc;
    QLabel* Txtuop;
    QLabel* Servi;
    QLabel* bmp2;
    QPushButton* qvBtn3;
    Settings settings_;
};

// Plugs in the table's targets and the screens of the revenue parts linked
// into the program. Called by MakeUTERVAL.
void RegisterUTERVALTargets();

// The revenue program's main object, with the login layer set for UTERVAL
// and its object factory installed.
std::unique_ptr<qv::MainObject> MakeUTERVAL();
