#pragma once
// "Consulta Facturas": the lines of the issued documents of one branch and
// operative unit, one grid row per document line with the document's number,
// date, client, RFC and total and the line's budget item. Five filters narrow
// the list: date, client, budget item, RFC and document total (0 / blank /
// empty date: no filter); every filter value is bound to the statement.
// The search button, F5 and the refresh command reload the grid; Enter and the
// confirm command reload it only after the amount filter changed. The print
// button sends the same filters to the report "CONSULTA DE DOCUMENTOS
// FISCALES" (RCONSULTAFACTURAS_MOD).
//
// The filters are declared fields (FormDecl.h); the grid is the panel's own
// (PanelGrid.h), filled a page at a time as it scrolls.
//
// Opened from the revenue menu (Id_consulta_de_documentos_fiscales):
//     revenue::WCONSULTAFACTURAS panel; panel.QVObjDsp(branch, unit);

#include "revenue/queries/IssuedDocumentTotal.h"
#include "runtime/core/Currency.h"
#include "runtime/screens/FormActions.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/ui/QVScreen.h"

#include <QString>

#include <cstddef>

class QLineEdit;
class QPushButton;
class QTableView;

namespace qv::screens {
class DeclaredForm;
} // namespace qv::screens

namespace revenue {

class WCONSULTAFACTURAS : public qv::QVScreen {
    Q_OBJECT
public:
    static constexpr int PageSize = 100;
    // Rows per round trip of the list's statement: about a page.
    static constexpr int FetchSize = 100;

    WCONSULTAFACTURAS();
    ~WCONSULTAFACTURAS() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV6succve = 0;   // branch (in, back unchanged)
    short frAV7uopcve = 0;   // unit (in, back unchanged)
    QV_SCREEN_PARAMS(frAV6succve, frAV7uopcve)

    // --- actions ---
    void Search();        // qvBtn30, F5, refresh: always reloads
    void EnterAction();   // Enter, confirm, double click: reloads when the amount changed
    void Print();         // qvBtn29: the report with the panel's filters
    void QVMoveMnu(int n) override;

    // --- what the panel holds ---
    QLineEdit* Field(const QString& name) const;
    QPushButton* Button(const QString& name) const;
    QTableView* Grid() const { return grid_; }
    qv::screens::PanelGridModel* Model() const { return model_; }
    qv::screens::GridStore& Store() { return store_; }
    bool AllLoaded() const { return allLoaded_; }
    // Loads further rows up to `rows` loaded rows plus a page (scrolling).
    void LoadMore(int rows);
    // Loads every remaining row (a jump to the end).
    void LoadAll();
    // The total shown in a grid row (position in the grid's order); the scale benchmark reads it.
    qv::Currency RowTotal(int row) const;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    void takeFilters();
    void printReport();
    void reload();
    int load(int wanted);
    // Adds the listed lines of document_ from nextLine_ on, up to `target` rows.
    int addRows(int target);
    void showFields();
    void readNames();

    // The filters and the buttons; one action at a time, the filters taken
    // first and held while it runs.
    qv::screens::FormActions actions_;
    qv::screens::DeclaredForm* form_ = nullptr;
    qv::screens::GridStore store_;
    qv::screens::QVSUBOR sorter_;
    qv::screens::PanelGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;

    bool reloadPending_ = false;

    // Paging: the documents still to read, and the listed lines of the last
    // document read that did not fit in the page.
    revenue::queries::DocumentQuery query_;
    revenue::queries::QueriedDocument document_;
    std::size_t nextLine_ = 0;
    bool allLoaded_ = true;
    int line_ = 0;
    bool loading_ = false;
};

} // namespace revenue
