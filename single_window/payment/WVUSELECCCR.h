#pragma once
// WVUSELECCCR, "Seleción de contra recibos de servicios para su pago": the
// contra-recibos of one branch, unit and supplier RFC in the chosen status
// ("C" Adeudos, "P" Pagos) not yet in a payment request. A click in "Pago"
// by a user of the payment-mark list moves the stored payment form of that
// contra-recibo on: blank, "1" cheque, "2" transfer, blank again; any other
// text typed into the cell is stored as it stands. "Solicitud de pago" opens
// the request screen with the cheque and transfer totals of the supplier's
// marked contra-recibos in "C". Branch-1 users may change the branch.

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/WorkPanel.h"
#include "runtime/ui/AccountList.h"

#include <QString>
#include <QStringList>

namespace single_window {

class WVUSELECCCR : public qv::screens::WorkPanel {
    Q_OBJECT
public:
    WVUSELECCCR();
    static const qv::screens::ListDecl& Declaration();
    static const qv::screens::FormDecl& Panel();

    short frAV5SucCve = 0;
    short frAV6UopCve = 0;
    QString frAV7Usuario;
    QV_SCREEN_PARAMS(frAV5SucCve, frAV6UopCve, frAV7Usuario)

    // The mark a click stores after `current` (trimmed on the right).
    static QString NextMark(const QString& current);
    // The logins that may mark, from the program's settings ("PaymentMarkUsers"
    // of [UPELDORIX]; the login compared without its trailing blanks).
    static qv::AccountList MarkUsers();

    QList<qv::screens::FormEntry> UnitEntries() const;
    bool Qv_Enter_exec() override;

protected:
    void QVStart() override;
    void bindParameters(qv::data::Cursor& c) override;

private:
    void fieldChanged(const QString& field);
    void markClicked(int row, int column);
    void request();
    void assignZavod();
    void prompt();
    short branch() const;
    short unit() const;
    QString rfc() const;
    bool outOfDate_ = false;
};

} // namespace single_window
