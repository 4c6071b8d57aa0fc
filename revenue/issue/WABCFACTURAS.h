#pragma once
// "Módulo de Documentos Fiscales": the work panel over the drafts of invoices,
// credit notes and charge notes of one branch, unit and warehouse, filtered by
// fiscal year, document type and client (a lower bound). From it the clerk
// adds, modifies, deletes and previews drafts, issues the selected draft
// (definitive folio, copy into the issued documents, CFDI stamping, UUID
// spread: revenue/issue/IssueChain.h), prepares a substitution, credit note or
// charge note copied from an issued document, and opens the penalty-invoice
// panel.
//
// Menu entry (right "ID_INGRESOS"):
//   revenue::WABCFACTURAS panel;
//   short branch = user.UsuSuc, unit = user.UsuUni, warehouse = 0;
//   QString environment = <environment name of the login>, user = <login>;
//   panel.QVObjDsp(branch, unit, warehouse, environment, user);

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/ui/QVScreen.h"

#include <QString>
#include <functional>
#include <memory>

class CFD;
class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

namespace qv::data {
class Cursor;
} // namespace qv::data

namespace revenue {

class WABCFACTURAS : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WABCFACTURAS();
    ~WABCFACTURAS() override;
    // The header: branch and unit, year, list filter, person, document and
    // client types, client, document, substitution and the related document.
    static const qv::screens::FormDecl& Declaration();

    // Parameters, in call order.
    short frAV8emp = 0;       // branch
    short frAV9suc = 0;       // unit
    short frAV10alm = 0;      // warehouse
    QString frAV58Servid;     // environment name
    QString frAV67Usuari;     // user login
    QV_SCREEN_PARAMS(frAV8emp, frAV9suc, frAV10alm, frAV58Servid, frAV67Usuari)

    // Header values.
    short QVVTipocli = 0;     // client type 1, 2, 3
    short QVVTipdoc = 0;      // document type 1, 3, 4
    int QVVFnumcli = 0;       // client (lower bound of the list)
    short QVVTipofiltro = 0;  // document type of the list
    int QVVFfactura3 = 0;     // number of the selected draft
    short QVVTipoper = 0;     // person type 1, 2
    short QVVAyofact1 = 0;    // fiscal year of the list
    QString QVVNoserie;       // series of the related issued document
    QString QVVNofolio;       // folio of the related issued document
    QString QVVFoliofiscalfact;   // its UUID
    QString QVVSucnombre, QVVUninombre;
    short QVVTiposustitucion = 0; // substitution 0 / 1

    // Selection.
    QString selNumber;        // numfacttmp of the selected draft
    int selNumberValue = 0;
    QString selSeries;
    int selClient2 = 0;
    short selected = 0;
    QString selTipoRelacion;
    short selTipoCoreNE = 0;
    short previouslySubstituted = 0;
    short movement151 = 0;
    short relatedNotFound = 0;

    // The routines behind the buttons (also reachable by tests).
    void SelectDocument();    // Btn_cance1 / Enter / double click
    void ClearFilters();      // Btn_refres
    void AddDocument();       // qvBtn30
    void ModifyDocument();    // qvBtn28
    void DeleteDocument();    // qvBtn27
    void PreviewDocument();   // qvBtn58
    void IssueDocument();     // qvBtn32
    void PenaltyInvoices();   // qvBtn57
    void FindRelatedDocument();      // after the related folio
    void FindSubstitutedDocument();  // substitution ticked, or an add

    // Events of the panel that no control of its form raises. In this order
    // they open the authorised print request, the same-day cancellation, the
    // reprint request, the print of cancelled documents and the cancellation
    // by credit note, each with the panel's branch and unit; the panel is busy
    // while the screen is open and reads its list again when it has closed.
    void U28V692();
    void U29V692();
    void U30V692();
    void U31V692();
    void U32V692();
    // The screen an event opens (installed by the program with those screens;
    // an event without one does nothing).
    using EventScreen = std::function<void(short& branch, short& unit)>;
    static void SetEventScreen(const QString& event, EventScreen open);

    // The list: the first page (PageSize drafts) when it loads, the next
    // ones as the grid scrolls, the rest at Ctrl+End.
    void RefreshGrid();       // reloads when a reload is requested
    void LoadAll();
    void RequestReload() { reloadRequested_ = true; }
    int CurrentRow() const;

    // Header controls by their names (edtQVVAyofact1, cmbQVVTipofiltro, ...).
    QWidget* Control(const QString& name) const;

protected:
    void qv_Init_all() override;
    void QVPrepare() override;
    void QVStart() override;
    void QVRelease() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    // Appends the draft the list's statement is on, with its lines, to the
    // store; false once no draft is left (the statement let go).
    bool readDraft();
    // Lets the list's statement go and asks for the list to be read again.
    void releaseList();
    // A header value the user changed (typed, chosen, ticked).
    void fieldChanged(const QString& field);
    void showFields();
    void clearSelection(bool keepPersonType, bool keepYear, bool keepFilter);
    void documentTypeChosen();
    void substitutionClicked();
    bool openDraft(const QString& mode, short& tipdoc, QString& numberText, int& numberValue, QString& series);
    // Modify and delete: the selected draft in the draft screen; false (after
    // telling the user) when no client type, document type or row is chosen.
    bool openSelectedDraft(const QString& mode);
    void prepareRelatedDraft(short tipdoc, QString& numberText, int& numberValue, QString& series,
                             short& notFound);
    // Enter on the grid, a double click, the menu's confirm: the row
    // selected as "Aceptar" does (while the panel is open).
    void selectRow();
    void runEvent(const QString& event);

    std::shared_ptr<CFD> cfd_;   // created when the panel opens, handed to every issue
    int approvalNumber_ = 0;
    short approvalYear_ = 2009;
    int issuerCode_ = 0;

    // The list's statement while drafts remain to be read.
    qv::data::Cursor* drafts_ = nullptr;
    bool draftsOnRow_ = false;

    bool reloadRequested_ = false;
    bool refreshing_ = false;
    bool markedToEnd_ = false;
};

} // namespace revenue
