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
// Opened from the revenue menu (Id_consulta_de_documentos_fiscales):
//     revenue::WCONSULTAFACTURAS panel; panel.QVObjDsp(branch, unit);

#include "revenue/queries/IssuedDocumentTotal.h"
#include "runtime/core/Currency.h"
#include "runtime/screens/GridStore.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QString>

#include <cstddef>

class QLineEdit;
class QPushButton;
class QTableView;

namespace revenue {

class WCONSULTAFACTURAS;

// The grid's rows, served from the panel's grid store a page at a time.
class QueryGridModel : public QAbstractTableModel {
public:
    explicit QueryGridModel(WCONSULTAFACTURAS& panel);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    void rebind();

private:
    WCONSULTAFACTURAS& panel_;
    int shown_ = 0;
};

class WCONSULTAFACTURAS : public qv::QVScreen {
    Q_OBJECT
public:
    static constexpr int PageSize = 100;
    // Rows per round trip of the list's statement: about a page.
    static constexpr int FetchSize = 100;

    WCONSULTAFACTURAS();
    ~WCONSULTAFACTURAS() override;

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
    QueryGridModel* Model() const { return model_; }
    qv::screens::GridStore& Store() { return store_; }
    bool AllLoaded() const { return allLoaded_; }
    // Loads further rows up to `rows` loaded rows plus a page (scrolling).
    void LoadMore(int rows);
    // Loads every remaining row (a jump to the end).
    void LoadAll();
    // The total shown in a grid row (position in the grid's order).
    qv::Currency RowTotal(int row) const;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class QueryGridModel;
    void reload();
    int load(int wanted);
    // Adds the listed lines of document_ from nextLine_ on, up to `target` rows.
    int addRows(int target);
    void readField(QLineEdit* field);
    void readAllFields();
    void showFields();
    void readNames();

    qv::screens::GridStore store_;
    qv::screens::QVSUBOR sorter_;
    QueryGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QMap<QString, QLineEdit*> fields_;
    QMap<QString, QPushButton*> buttons_;

    // Filters.
    QString dateIso_;        // "" = no date
    int client_ = 0;
    int budgetItem_ = 0;
    QString rfc_;
    qv::Currency amount_;
    bool reloadPending_ = false;

    // Paging: the documents still to read, and the listed lines of the last
    // document read that did not fit in the page.
    revenue::queries::DocumentQuery query_;
    revenue::queries::QueriedDocument document_;
    std::size_t nextLine_ = 0;
    bool allLoaded_ = true;
    int line_ = 0;
    bool busy_ = false;
    bool loading_ = false;
};

} // namespace revenue
