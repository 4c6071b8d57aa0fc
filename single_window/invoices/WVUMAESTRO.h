#pragma once
// WVUMAESTRO, "Captura de facturas y elaboración de contra recibos": a
// provider's documents of a branch, unit, year and status (all, by number
// of any type, or by contra-recibo), and what the clerk does with them:
// capture by hand (TVUFACTURAS) or from the CFDI portal
// (WVUSELECCIONCFDI2, by object name), change or delete a pending one, tick
// pending documents without a contra-recibo ("S/N"), number the ticked ones
// into a contra-recibo (WVUVENCIMIENTO) and print it (WVUIMPOCR, by object
// name). The panel writes nothing itself. It stays open beside the menu.

#include "runtime/screens/FormActions.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/ui/QVScreen.h"

#include <QVariant>

class QTableView;

namespace qv::data {
class Cursor;
}

namespace single_window {

class WVUMAESTRO : public qv::QVScreen {
    Q_OBJECT
public:
    WVUMAESTRO();
    ~WVUMAESTRO() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV6UopSuc = 0;     // the user's branch
    short frAV7Uop = 0;        // the user's operative unit
    QString frAV8Usuario;      // the user's account
    short frAV25No_Emp = 0;    // the company number
    QV_SCREEN_PARAMS(frAV6UopSuc, frAV7Uop, frAV8Usuario, frAV25No_Emp)

    // Opens the panel beside the menu (a call while it is open does nothing).
    static void Open(short branch, short unit, const QString& user, short company);

    enum Column { ColPartida, ColCR, ColNumero, ColTipo, ColFolio, ColFecha, ColSel, ColConcepto, ColBruto, ColTasa,
                  ColIva, ColTua, ColRetencion, ColRetIva, ColIsr, ColIeps, ColTotal, ColZavod, ColEstatus,
                  ColPresentacion, ColDias, ColStatusKey };

    qv::screens::PanelGridModel* Model() const { return model_; }
    QTableView* Grid() const { return grid_; }
    QPushButton* Button(const QString& name) const { return actions_.Button(name); }
    qv::screens::DeclaredForm* Form() const { return form_; }

    void Reload();
    void QVMoveMnu(int n) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool QVKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<qv::screens::FormEntry> unitEntries() const;
    void fieldChanged(const QString& field);
    void supplierOfRfc();
    void loadPage();
    QVariant current(int column) const;
    void prompt();
    void add();
    void change(const QString& mode);
    void number();
    void print();
    void tickChanged(int row);

    qv::screens::FormActions actions_;
    qv::screens::DeclaredForm* form_ = nullptr;
    qv::screens::GridStore store_;
    qv::screens::PanelGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    qv::screens::QVSUBOR sorter_;
    qv::data::Cursor* reading_ = nullptr;
    bool more_ = false;
    bool outOfDate_ = false;
    bool loading_ = false;
    qint32 line_ = 0;
    short branch_ = 0;
    QString branchName_;
};

} // namespace single_window
