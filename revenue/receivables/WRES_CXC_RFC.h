#pragma once
// WRES_CXC_RFC, "Resumen de Movimientos x RFC": per RFC, the receivables
// movements of the user's branch and unit (the movements issued under one of
// the unit's four document series) dated in a fiscal year: invoiced, credit
// notes, charge notes (active ones), cancelled (any type), receipts
// ("Complementos Pago") and the balance, invoices + charge notes - credit
// notes - receipts. RFCs compare trimmed and in upper case, so " abc800101xy1"
// and "ABC800101XY1" are one row, in the order of the RFC (the movements
// without one first). The list is summed in the statement and read a page at
// a time as the grid scrolls. The year starts as the current one; the
// refresh button, F5 and the refresh command reload.
//
//   revenue::WRES_CXC_RFC panel;
//   panel.QVObjDsp(branch, unit, environment);   // short&, short&, QString&

#include "runtime/core/Currency.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormBuilder.h"

#include <QStringList>
#include <memory>

class QLineEdit;

namespace revenue {

class WRES_CXC_RFC : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WRES_CXC_RFC();
    ~WRES_CXC_RFC() override;
    // The header: branch and unit with their names, the fiscal year; "Renovar".
    static const qv::screens::FormDecl& Declaration();

    short frAV5Succve = 0;
    short frAV6UniCve = 0;
    QString frAV7Servido;
    QV_SCREEN_PARAMS(frAV5Succve, frAV6UniCve, frAV7Servido)

    enum Column { ColSuc, ColUni, ColRfc, ColRazon, ColFactura, ColNcredito, ColNcargo, ColCanceladas, ColComplemento, ColSaldo, ColCount };

    struct Summary {
        QString rfc, name;
        qv::Currency invoices, creditNotes, chargeNotes, cancelled, receipts;
        qv::Currency balance() const { return invoices + chargeNotes - creditNotes - receipts; }
    };
    // All the rows of a branch, unit and year, by RFC.
    static QList<Summary> Load(short branch, short unit, short year);

    void RequestReload();
    QLineEdit* Field(const QString& name) const;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;

private:
    void readYear();
    void showFields();
    void reload();
    // The next rows of the list into the grid (limit 0: all the rest); false
    // at its end.
    bool addRows(int limit);

    class Pages;
    std::unique_ptr<Pages> pages_;   // the reading under way
    QString branchName_, unitName_;
    short year_ = 0;
};

} // namespace revenue
