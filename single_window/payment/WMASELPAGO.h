#pragma once
// WMASELPAGO, "Selección de facturas de maíz para su pago": the open maize
// lines of one provider that are not yet sent to payment, each given its
// payment type ("No", "Cheques", "Bancos", "Envío") in the grid, stored at
// once. The grid reads the lines a page at a time; the count and the totals
// per payment type cover every listed line (one statement); the request
// button opens the payment request (WMVSOLPAGO) with the provider's RFC from
// the catalog and the cheque and bank totals, the sending button the sending
// to a branch (WVUENVSUC) with the sending total, and the lines are listed
// again afterwards; two buttons open what was requested and what was sent. The panel stays open beside the menu (one at a time).
//
//   single_window::WMASELPAGO::Open(branch, unit);

#include "runtime/core/Currency.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>
#include <cstdint>

namespace single_window {

class WMASELPAGO : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WMASELPAGO();
    ~WMASELPAGO() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV17SucCve = 0;
    short frAV18UopCve = 0;
    QV_SCREEN_PARAMS(frAV17SucCve, frAV18UopCve)

    // Shows the panel beside the menu and returns at once; nothing when it is open.
    static void Open(short branch, short unit);
    static WMASELPAGO* Current();

    enum Column { ColSucCve, ColUopCve, ColAlmCve, ColAlmDes, ColContrato, ColFactura, ColLinea, ColTipo, ColCore,
                  ColPago, ColFecha, ColVence, ColNeto, ColBruto, ColIva, ColRetencion, ColIeps, ColPagoSuc,
                  ColPagoUop, ColFolio, ColProveedor };

    // The provider's lines listed again, with the totals and the provider's RFC and name.
    void Reload();
    // Every listed line given one payment type (0 none, 1 cheque, 2 bank).
    void SetEvery(short paymentType);
    void Request();
    // The sending of the type-3 lines to a branch (central office only).
    void SendToBranches();

    qv::Currency ChequeTotal() const { return cheques_; }
    qv::Currency BankTotal() const { return banks_; }
    qv::Currency SendingTotal() const { return sendings_; }
    QString ProviderRfc() const { return rfc_; }

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    void fieldChanged(const QString& field);
    void changePayment(int row);
    void showTotals();

    std::int32_t provider_ = 0;
    QString rfc_;
    qv::Currency cheques_, banks_, sendings_;
    int lines_ = 0;
    bool pending_ = false;
    bool loading_ = false;
};

} // namespace single_window
