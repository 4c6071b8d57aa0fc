#pragma once
// WVUSELECCIONCFDI2, "Selecciona Documentos del Portal de C.F.D.I. ": the
// CFDI the portal received from a supplier (CFD.CFDI) without a contra-recibo
// yet, for a period the clerk gives, listed a page at a time. The clerk
// ticks documents (one already captured is refused), gives the term, the
// responsible area and the concept; the due date follows the term, the
// working-days and Friday ticks. "Confirmar" takes every ticked document
// through the complement screen (WVUCOMPLEMENTOCFDI2, by object name), then
// numbers the accepted ones into one contra-recibo and opens its print
// (WVUIMPOCRCFDI, by object name).

#include "runtime/screens/FormActions.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/ui/QVScreen.h"

#include "runtime/core/Date.h"

#include <QVariant>

class QTableView;

namespace qv::data {
class Cursor;
}

namespace single_window {

class WVUSELECCIONCFDI2 : public qv::QVScreen {
    Q_OBJECT
public:
    WVUSELECCIONCFDI2();
    ~WVUSELECCIONCFDI2() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV20SucCve = 0;
    short frAV21UopCve = 0;
    QString frAV12CFDiRf;
    int frAV15CFDICl = 0;
    QString frAV18Fprovn;
    short frAV25FTipoD = 0;
    QString frAV29Usuari;
    QString frAV22SucNom;
    short frAV97No_Emp = 0;
    QV_SCREEN_PARAMS(frAV20SucCve, frAV21UopCve, frAV12CFDiRf, frAV15CFDICl, frAV18Fprovn, frAV25FTipoD,
                     frAV29Usuari, frAV22SucNom, frAV97No_Emp)

    enum Column { ColSel, ColFolio, ColUuid, ColRfc, ColFecha, ColSubtotal, ColImpuesto, ColTotal, ColTipo,
                  ColVersion, ColCadena };

    qv::screens::PanelGridModel* Model() const { return model_; }
    QTableView* Grid() const { return grid_; }
    QPushButton* Button(const QString& name) const { return actions_.Button(name); }
    qv::screens::DeclaredForm* Form() const { return form_; }

    // The due date from the presentation date, the term and the two ticks;
    // shown in "Vencimiento :".
    void ComputeDueDate();
    void Refresh();
    void QVMoveMnu(int n) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool QVKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fieldChanged(const QString& field);
    void fieldLeft(const QString& field);
    void loadPage();
    void confirm();
    void tickChanged(int row);
    QStringList extraRfcs() const;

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
    qv::Date presented_;
    qv::Date from_;
    qv::Date to_;
    QString unitName_;
};

} // namespace single_window
