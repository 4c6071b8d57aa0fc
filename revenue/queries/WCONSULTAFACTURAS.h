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
// The filters, the buttons above the grid and the grid are declared
// (DeclaredPanel.h); the grid is filled a page at a time as it scrolls, and
// Ctrl+End in it reads the rest.
//
// Opened from the revenue menu (Id_consulta_de_documentos_fiscales):
//     revenue::WCONSULTAFACTURAS panel; panel.QVObjDsp(branch, unit);

#include "revenue/queries/IssuedDocumentTotal.h"
#include "runtime/core/Currency.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

#include <cstddef>

class QLineEdit;

namespace revenue {

class WCONSULTAFACTURAS : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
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

    // --- what the panel holds ---
    QLineEdit* Field(const QString& name) const;
    using DeclaredPanel::Store;
    bool AllLoaded() const { return !MoreToRead(); }
    // The total shown in a grid row (position in the grid's order); the scale benchmark reads it.
    qv::Currency RowTotal(int row) const;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeFilters();
    void printReport();
    void reload();
    // The next listed line into the store: of document_ from nextLine_ on,
    // else of the next documents; false at the list's end.
    bool nextRow();
    void showFields();
    void readNames();

    bool reloadPending_ = false;

    // Paging: the documents still to read, and the listed lines of the last
    // document read not in the grid yet.
    revenue::queries::DocumentQuery query_;
    revenue::queries::QueriedDocument document_;
    std::size_t nextLine_ = 0;
};

} // namespace revenue
