#pragma once
// WVUCOMPLEMENTOCFDI2, "Complemento de datos para el Contra Recibo": one
// received CFDI completed before it becomes a supplier document. It opens
// with the document number the folio may take, the portal's total and
// subtotal and the taxes of the XML; the clerk may change the concept and
// the amounts and choose the VAT rate, the total following each change.
// "I.E.P.S." (button, or the entry of the menu's actions) opens the
// document's IEPS lines with the CFDI's own among them; they are kept in the
// screen's pending work, their sum counting in the total. Accepting records
// the document with its IEPS lines in one step; Esc records nothing, not
// even the lines typed meanwhile. A folio that can take no number is refused
// plainly. The pending work never outlives a press in which one of its waits
// was given up (the clerk's "Cancelar" in "Registro ocupado", or the wait's
// limit): it is rolled back with its lines and the clerk told, so the next
// press writes the CFDI's lines anew and waits as any other.

#include "single_window/invoices/InvoiceKey.h"
#include "single_window/portal/CfdiTaxes.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/RequestForm.h"

#include <memory>

namespace qv::data {
class UnitOfWork;
}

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
    ~WVUCOMPLEMENTOCFDI2() override;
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

    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVActivated() override;
    void QVRelease() override;

private:
    void fieldLeft(const QString& field);
    void recompute();
    void accept();
    void openIeps();
    InvoiceKey key() const;
    // Opens the pending work (once) and writes the CFDI's IEPS lines into
    // it, all of them or none: false when one could not be written, the
    // clerk told so and that `notDone` (what the press did not do). Behind
    // the database's upgrade, whose words name no lines, it is said as
    // `undone` when given.
    bool pending(const QString& notDone, const QString& undone = {});
    void dropPending();
    // The pending work rolled back, the CFDI's own IEPS shown again, and
    // `told` (when not empty) said.
    void undoPending(const QString& told);
    // A wait of the pending work was given up: none of its later
    // statements would wait, so it ends with the press that met it.
    bool givenUp() const;

    CfdiTaxes taxes_;
    QString number_;
    QString refusal_;
    bool accepted_ = false;
    // The document's IEPS lines while the clerk works on them: written, not
    // committed until the document is accepted.
    std::unique_ptr<qv::data::UnitOfWork> pending_;
};

} // namespace single_window
