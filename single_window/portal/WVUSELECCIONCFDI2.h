#pragma once
// WVUSELECCIONCFDI2, "Selecciona Documentos del Portal de C.F.D.I. ": the
// CFDI the portal received from a supplier (CFD.CFDI) without a contra-recibo
// yet, for a period the clerk gives, listed a page at a time. The clerk
// ticks documents (one already captured is refused), gives the term, the
// responsible area and the concept; the due date follows the term, the
// working-days and Friday ticks. "Confirmar" (or a double click on a
// document) takes every ticked document through the complement screen
// (WVUCOMPLEMENTOCFDI2, by object name), then numbers the accepted ones into
// one contra-recibo and opens its print (WVUIMPOCRCFDI, by object name).
// "Cerrar" or Esc closes it.

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include "runtime/core/Date.h"

#include <QString>
#include <QStringList>

namespace single_window {

class WVUSELECCIONCFDI2 : public qv::screens::DeclaredPanel {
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

    // The due date from the presentation date, the term and the two ticks;
    // shown in "Vencimiento :".
    void ComputeDueDate();
    void Refresh();

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    void fieldChanged(const QString& field);
    void fieldLeft(const QString& field);
    void confirm();
    void ticked(qv::screens::Bookmark row, bool on);
    QStringList extraRfcs() const;

    bool outOfDate_ = false;
    qv::Date presented_;
    qv::Date from_;
    qv::Date to_;
    QString unitName_;
};

} // namespace single_window
