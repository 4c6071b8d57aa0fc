#pragma once
// The work panel shared by the ageing and the statement panels: the user's
// branch and unit with their names, the client type ("Clientes Diversos" or
// "Proveedores"), the client chosen through the prompt (number, RFC, name),
// the period, the grid of the client's documents or movements and the four
// boxes below it (Saldo Inicial, Suma Cargos, Suma Abonos, Saldo Por
// Cobrar), the buttons in a column right of the fields. A panel declares its
// grid, its action button and its menu entries, and gives the hooks where it
// differs: what a reload reads, what its action does, what follows the
// choice of a client.
//
// The refresh button, F5 and the refresh command always reload; Enter, a
// double click on the grid, the confirm command and the grid taking the focus
// reload only after the period or the client changed. Esc does not close the
// panel ("Salir" and the window do). The boxes total the whole selection in
// one statement of the panel's own while the grid reads a page at a time
// (ReadPaged); a heading orders the whole list (the rows not read yet are read
// first).

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/PanelGrid.h"

#include <QList>
#include <QString>

class QKeyEvent;
class QLineEdit;

namespace revenue {

struct ReceivablesPanelDecl {
    QString object;          // "WCONSULTA_CXC1"
    QString caption;
    QString helpTopic;
    QString messageTitle;    // title of "Fecha inválida"
    int width = 17145, height = 9060;   // client area, twips
    QList<qv::screens::PanelColumn> columns;
    QString gridWidget;      // "ctrS21gs"
    QString tick;            // the grid's tick column ("" none)
    QString actionButton;    // "Confirmar"
    QString actionCaption;   // "Expotar a EXCEL"
    // The entries under the menu's actions, in the panel's order: each runs
    // one of the actions below.
    QList<qv::screens::PanelMenuEntry> menu;
    QString branchCursor;    // the statement of the branch name

    // The panel's actions, which the buttons and the menu entries run.
    static inline const QString Prompt = QStringLiteral("prompt");    // Btn_prompt
    static inline const QString Units = QStringLiteral("units");      // Uniopera
    static inline const QString Refresh = QStringLiteral("refresh");  // Btn_refresh
    static inline const QString Action = QStringLiteral("action");    // the panel's own button
};

class ReceivablesPanel : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    explicit ReceivablesPanel(ReceivablesPanelDecl decl);
    ~ReceivablesPanel() override;

    short frAV6succve = 0;     // branch of the user (in, back unchanged)
    short frAV164UniCv = 0;    // operative unit of the user (in, back unchanged)
    QString frAV177Servi;      // environment label (not used)
    QV_SCREEN_PARAMS(frAV6succve, frAV164UniCv, frAV177Servi)

    // Actions (buttons, menu entries).
    void ChooseClient();     // Btn_prompt, "Prompt"
    void ChooseUnits();      // Uniopera, "UniOpera"
    void RunAction();        // the panel's own action button
    void RequestReload();    // Btn_refresh, F5, refresh command
    void RefreshGrid();      // Enter, double click, confirm: reloads when a filter changed

    QLineEdit* Field(const QString& name) const;
    // The declared fields, buttons and totals of a panel (one per panel object).
    static const qv::screens::FormDecl& HeaderForm(const ReceivablesPanelDecl& decl);
    qv::Currency SumaCargos() const { return charges_; }
    qv::Currency SumaAbonos() const { return credits_; }
    qv::Currency SaldoPorCobrar() const { return receivable_; }

protected:
    // --- hooks ---
    // After the names were read: dates, button states.
    virtual void startEvent() = 0;
    // Moves the totals over the whole selection (which start as charges 0,
    // credits 0, receivable = opening balance) and starts the grid's reading
    // (ReadPaged, rows entering through AddRow).
    virtual void loadRows() = 0;
    virtual void action() = 0;
    // Reads the unit's name (and whatever else the panel keeps of the unit).
    virtual void readUnit() = 0;
    // After the client list returned (type 2 or 3).
    virtual void afterClientChosen() {}

    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;

    void readAllFields();
    void showFields();
    void reload();

    const ReceivablesPanelDecl decl_;
    short clientType_ = 2;
    QString branchName_, unitName_;
    int clientNumber_ = 0;
    QString rfc_, clientName_;
    qv::Date first_, last_;
    qv::Currency opening_, charges_, credits_, receivable_;
    QString units_;
    bool reloadPending_ = false;

private:
    void takeFields();
};

} // namespace revenue
