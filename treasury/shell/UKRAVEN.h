#pragma once
// UKRAVEN, the main menu object of the treasury program ("Módulo de
// Concentración y Dispersión de Fondos"): logs the user in (module launcher
// or login screen), reads the user's requesting area, shows the work area and
// the database environment, builds the treasury menu and tool bar and turns
// every menu command into a screen, a report panel or a report of the work
// area, after the option's right and its branch and unit rule.
//
// The screens and reports behind the menu belong to other parts of the
// program and plug in by object name, a table of targets per folder
// (RegisterTargets); an entry whose target is not plugged in answers
// "Opción no disponible" and names the object in the status bar.
//
// The program's main() calls:
//     return QV_DISP_MOD::Main(argc, argv, "UKRAVEN", [] { return MakeUKRAVEN(); });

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

class UKRAVEN : public qv::ProgramShell {
    Q_OBJECT
public:
    UKRAVEN();

    // --- state of its own ---
    Usuario LoggedUser;
    Sitios_SitioItem Site;
    int UserArea = 0;           // the user's requesting area (UsuAlm), 0 for none

    // What a target is called with: the work area, the user's area and
    // account, and the fixed mode of the entry. The values the target
    // changes come back to the shell (but for the entries that hand over
    // copies).
    struct Args {
        short branch = 0;
        short unit = 0;
        int area = 0;
        QString user;
        short mode = 0;
        QStringList values;   // further values of a target opened by name (qv::TargetArgs)
    };
    using Opening = std::function<void(UKRAVEN& self, Args& args)>;
    // Plugs in (or replaces) the target of an object name.
    static void RegisterTarget(const QString& objectName, Opening target);
    // Plugs in the rows of a table of targets (one table per folder).
    using TargetRow = qv::ShellTarget<UKRAVEN, Args>;
    static void RegisterTargets(std::span<const TargetRow> rows);
    static bool HasTarget(const QString& objectName);
    static void RemoveTarget(const QString& objectName);
    // Opens a plugged-in target; false when there is none.
    bool OpenTarget(const QString& object, Args& args);

    // When an entry is admitted, after its right (if it has one).
    enum class Admit {
        Always,               // no right: always
        Right,                // right "S"
        RightHeadOffice,      // right "S" and branch 1 or 20
        RightHeadOfficeUnit1, // right "S", unit 1 and branch 1 or 20
        WeeklyExpenses,       // the weekly-expenses rule
    };
    struct Handler {
        const char* id;
        const char* right;      // option id of the right ("" for none)
        Admit admit;
        bool ownMessage;        // a refusal shows "Usuario No Autorizado!"
        // The object the entry opens for the work area ("" for nothing).
        QString (*target)(const UKRAVEN& self);
        short mode = 0;         // fixed value some targets take
        bool copies = false;    // the target gets copies of branch and unit
    };
    static const std::vector<Handler>& Handlers();

    // Settings of the shell (program INI file, section "UKRAVEN"): the
    // head-office accounts that reach the branch requests panel from branch 1,
    // unit 2 ("ExemptAccounts", comma-separated) and the environments'
    // service names "ServiceDevelopment", "ServiceProduction", "ServiceQA".
    struct Settings {
        qv::AccountList exemptAccounts;   // accounts compared without trailing blanks, in capitals
        QString serviceDevelopment, serviceProduction, serviceQA;
    };
    static Settings LoadSettings();   // from the program's INI file

    // The environment's caption of a site's service name.
    static QString EnvironmentCaption(const QString& service, const Settings& s);

    // Runs the handler of a menu id, as the menu does.
    void RunHandler(const Handler& h);

protected:
    bool RunMenuId(const QString& id) override;
    bool OpenByName(const QString& object, qv::TargetArgs& args) override;
    void qv_Init_all() override;
    void QVStart() override;

private:
    void startStep();
    void userArea();
    void workAreaNames();
    void weeklyRefusal();
    void open(const QString& target, short mode, bool copies);

    QLabel* lbl4;
    QLabel* Txtsuc;
    QLabel* Txtuop;
    QLabel* Servi;
    QLabel* bmp2;
    QPushButton* qvBtn3;
    Settings settings_;
};

// Plugs in the screens of the treasury parts linked into the program (and the
// shared banks catalog). Called by MakeUKRAVEN.
void RegisterUKRAVENTargets();

// The treasury program's main object, with the login layer set for UKRAVEN
// and its object factory installed.
std::unique_ptr<qv::MainObject> MakeUKRAVEN();
