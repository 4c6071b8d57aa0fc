#pragma once
// The work panel shared by the ageing and the statement panels: the user's
// branch and unit with their names, the client type ("Clientes Diversos" or
// "Proveedores"), the client chosen through the prompt (number, RFC, name),
// the period, the grid of the client's documents or movements and the four
// boxes below it (Saldo Inicial, Suma Cargos, Suma Abonos, Saldo Por
// Cobrar). A panel declares its grid, its action button and menu entries, and
// gives the hooks where it differs: what a reload reads, what its action
// does, what follows the choice of a client.
//
// The refresh button, F5 and the refresh command always reload; Enter, a
// double click on the grid, the confirm command and the grid taking the focus
// reload only after the period or the client changed. The boxes total the
// whole selection; a panel that pages its grid (morePages/loadPage) totals
// them in one statement of its own, and a heading then orders the whole list
// (the rows not read yet are read first).

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/ui/QVScreen.h"

#include <QMap>

class QLineEdit;
class QPushButton;
class QTableView;

namespace revenue {

struct ReceivablesPanelDecl {
    QString object;          // "WCONSULTA_CXC1"
    QString caption;
    QString helpTopic;
    QString messageTitle;    // title of "Fecha inválida"
    int width = 17145, height = 9060;   // client area, twips
    QList<qv::screens::PanelColumn> columns;
    QString gridWidget;      // "ctrS21gs"
    QString actionButton;    // "Confirmar"
    QString actionCaption;   // "Expotar a EXCEL"
    QString actionMenuId;    // "Confirmar"
    QString branchCursor;    // the statement of the branch name
};

class ReceivablesPanel : public qv::QVScreen {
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
    QPushButton* Button(const QString& name) const { return buttons_.value(name); }
    // The declared header and totals of the panels (one per panel object).
    static const qv::screens::FormDecl& HeaderForm(const QString& object, const QString& dateTitle);
    QTableView* Grid() const { return grid_; }
    qv::screens::PanelGridModel* Model() const { return model_; }
    qv::Currency SumaCargos() const { return charges_; }
    qv::Currency SumaAbonos() const { return credits_; }
    qv::Currency SaldoPorCobrar() const { return receivable_; }

    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;
    void QVMoveMnu(int n) override;

protected:
    // --- hooks ---
    // After the names were read: dates, button states.
    virtual void startEvent() = 0;
    // Fills the store with the whole selection, or its first page, and moves
    // the totals (which start as charges 0, credits 0, receivable = opening
    // balance).
    virtual void loadRows() = 0;
    // A paged grid: whether rows are left to read, and reading them until the
    // store holds `rows` (appended with addRow). Unpaged panels keep these.
    virtual bool morePages() const { return false; }
    virtual void loadPage(int rows) { Q_UNUSED(rows); }
    static constexpr int PageSize = 50;
    virtual void action() = 0;
    // Puts the panel's own entries under "Qv_actions" (BQVM_MOD::SetScreenActions).
    virtual void setMenuEntries() = 0;
    // Reads the unit's name (and whatever else the panel keeps of the unit).
    virtual void readUnit() = 0;
    // After the client list returned (type 2 or 3).
    virtual void afterClientChosen() {}

    void qv_Init_all() override;
    void QVStart() override;
    void QVActivated() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void readAllFields();
    void showFields();
    qv::screens::DeclaredForm& form() { return *form_; }
    void reload();
    void addRow(const QVariantList& values);

    const ReceivablesPanelDecl decl_;
    qv::screens::GridStore store_;
    short clientType_ = 2;
    QString branchName_, unitName_;
    int clientNumber_ = 0;
    QString rfc_, clientName_;
    qv::Date first_, last_;
    qv::Currency opening_, charges_, credits_, receivable_;
    QString units_;
    bool reloadPending_ = false;

private:
    template <class F>
    void handler(F&& body);
    void takeFields();
    void fieldChanged(const QString& field);

    qv::screens::QVSUBOR sorter_;
    qv::screens::PanelGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    qv::screens::DeclaredForm* form_ = nullptr;
    QMap<QString, QPushButton*> buttons_;
    int line_ = 0;
    bool busy_ = false;
};

} // namespace revenue
