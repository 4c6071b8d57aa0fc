#pragma once
// WWPCONTROLCOBRANZAVW, "Control Cobranza": the receivable documents without
// collection date, the system's own (ZEP.FACT) and the commercial system's
// copies (ZEP.FACTURACIONKELD) alike, read through ZEP.VW_FACTURACION inside
// twelve filters. The clerk marks invoices and applies their collection
// ("Aplicación de cobro"), removes collection data (accounts of the setting
// UndoCollectionAccounts only), or clears their review dates.
//
// The grid is empty until the first reload (refresh button, F5, or a changed
// filter followed by Enter or a move into the grid). Every reload starts with
// all rows unmarked. Only invoices that are not cancelled keep a mark.

#include "revenue/collections/CollectionsList.h"
#include "revenue/collections/ListedDocuments.h"
#include "runtime/core/Date.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"

#include <QList>
#include <QMap>

#include <optional>

namespace qv::data {
class Cursor;
}

namespace revenue {

using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

class WWPCONTROLCOBRANZAVW : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WWPCONTROLCOBRANZAVW();
    ~WWPCONTROLCOBRANZAVW() override;

    // The same panel serves the collections follow-up ("Seguimiento": the
    // documents with neither review nor collection date, given review dates
    // and cancelled against their notes) and its query twin ("Consultas":
    // every document, cancelled ones included).
    enum class Variant { Collections, FollowUp, Query };
    Variant variant() const { return variant_; }
    // The filters and buttons of each variant.
    static const qv::screens::FormDecl& Declaration(Variant variant);
    // The filters' ranges a variant opens with on the day, for the work area
    // it is given (a branch or unit past the head office's pins the list to
    // it): what its first F5 lists.
    static collections::ListFilters OpeningBounds(Variant variant, short branch, short unit, const qv::Date& today);
    // The first page of that first F5, planned ahead
    // (qv::data::Cursor::PlanAhead): one of the program's first readings.
    static void PlanFirstReading(Variant variant, short branch, short unit);

    short frAV70pSucCv = 0;   // branch of the user's work area
    short frAV71pUOCve = 0;   // operative unit of the user's work area
    QString frAV94pUserN;     // user account
    QV_SCREEN_PARAMS(frAV70pSucCv, frAV71pUOCve, frAV94pUserN)

    // Grid columns the tests and the actions read.
    enum Col {
        ColSisnom = 0, ColMark = 9, ColTipdocText = 10, ColSerie = 11, ColFolio = 12, ColTotal = 20,
        ColRevision = 21, ColFechapago = 24, ColStatusText = 30
    };

    qv::screens::DeclaredForm* Values() const { return Form(); }
    int Loads() const { return loads_; }

    void Refresh();          // the refresh step: a pending reload runs
    void Reload();           // F5, refresh button: always reloads
    void MarkAll();          // "Marcar Todas" / "Desmarcar Todas"
    void ApplyCollection();  // Btn_cance1: the dialog, then the marked rows
    void UndoCollection();   // "Quitar datos de Cobro"
    void ClearReview();      // "Quita Fecha de Revisión"
    void AssignReview();     // follow-up: "Asignar Fecha de Revisión"
    void CancelDocuments();  // follow-up: "Cancelar Documento"
    void PrintOrExport();    // Btnexcel: the format, then the workbook or the report
    void ExportWorkbook();   // the list to a workbook the user names
    void PrintReport();      // the printed report of the filters' ranges
    void QVMoveMnu(int n) override;

protected:
    explicit WWPCONTROLCOBRANZAVW(Variant variant);
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Bounds = collections::ListFilters;
    void fieldChanged(const QString& field);
    void takeFocused();
    void storeField(const QString& field);
    void readDateField(const QString& field, qv::Date& bound);
    void allBoxChanged(const QString& box);
    void listChosen(const QString& list);
    void showFilters();
    void setRows(const QString& list, const QList<qv::screens::FormEntry>& rows);
    void fillBranches();
    void fillUnits();
    void fillWarehouses();
    void fillChannels();
    void fillClients();
    void loadGrid();
    bool readPage(int rows);
    bool markAllowed(qv::screens::Bookmark bm, bool on) const;
    QList<qv::screens::Bookmark> markedRows() const;
    QList<collections::ListedDocument> markedDocuments() const;

    Variant variant_ = Variant::Collections;
    // The rows of the lists the panel reads itself, by list.
    QMap<QString, QList<qv::screens::FormEntry>> rows_;
    Bounds b_;
    qv::Date today_;
    // The list's statement for a page, while it has rows not loaded, and the
    // last row loaded (where the next page begins).
    collections::ListPage page_;
    std::optional<collections::ListKey> last_;
    int markAllValue_ = 1;
    bool reloadRequested_ = false;
    bool refreshing_ = false;
    int loads_ = 0;
    QString exportName_;   // the last workbook written
};

} // namespace revenue
