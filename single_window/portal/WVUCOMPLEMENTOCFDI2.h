#pragma once
// WVUCOMPLEMENTOCFDI2, "Complemento de datos para el Contra Recibo": one
// received CFDI completed before it becomes a supplier document. It opens
// with the document number the folio may take, the portal's total and
// subtotal and the taxes of the XML; the clerk may change the concept and
// the amounts and choose the VAT rate, the total following each change.
// Accepting records the document with the CFDI's IEPS lines in one step;
// Esc records nothing. A folio that can take no number is refused plainly.

#include "single_window/portal/CfdiTaxes.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/RequestForm.h"

namespace single_window {

// What the selection panel passes for one ticked CFDI.
struct PortalDocument {
    short branch = 0;
    short unit = 0;
    int area = 0;
    QString rfc;
    int supplier = 0;
    QString supplierName;
    QString uuid;
    QString folio;
    short type = 0;
    QString branchName;
    QString unitName;
    QString xml;
    qv::Currency total;
    qv::Currency subtotal;
    QString concepto;
    short cfdiType = 0;
    QString issuerRfc;
    short deposit = 0;
    qv::Currency depositAmount;
    QString user;
    qv::Date due;
    short workingDays = 0;
    short nextFriday = 0;
    QString version;
    short company = 0;
};

class WVUCOMPLEMENTOCFDI2 : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WVUCOMPLEMENTOCFDI2();
    static const qv::screens::FormDecl& Declaration();

    PortalDocument frDoc;
    QV_SCREEN_PARAMS(frDoc)

    // Whether the document was recorded when the screen closed.
    bool Accepted() const { return accepted_; }
    QString Number() const { return number_; }
    // Whether the RFC is the one of the setting ManualTaxSupplierRfc (section
    // "VentanillaUnica"; none by default): its VAT and retained total are
    // typed, never recomputed.
    static bool ManualTaxes(const QString& rfc);

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    void fieldLeft(const QString& field);
    void recompute();
    void accept();

    CfdiTaxes taxes_;
    QString number_;
    QString refusal_;
    bool accepted_ = false;
};

} // namespace single_window
