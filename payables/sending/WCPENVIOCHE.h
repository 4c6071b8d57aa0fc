#pragma once
// "Envío y actualización": the step after the selection of contra-recibos
// for payment. "Envío de documentos" takes the next payment-request folio of
// the branch and unit (at a branch other than head office it first applies
// the documents sent to payment); "Actualización de documentos" applies the
// documents sent to payment to the contra-recibos, their lines and invoices.
// The panel writes nothing itself; it stays open for further runs.

#include "runtime/report/ReportPanel.h"
#include "runtime/ui/AccountList.h"

#include <QString>

#include <cstdint>

namespace payables {

class WCPENVIOCHE : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WCPENVIOCHE();
    static const qv::report::ReportPanelDecl& Declaration();

    QString account;              // the logged user's account (UsuCta)
    std::int32_t folio = 0;       // the last folio taken

    // The accounts that may choose another work place (setting
    // UMOSKARIN/SendingWorkPlaceUsers of the program's INI file; the account
    // compared without trailing blanks).
    static qv::AccountList WorkPlaceUsers();

private:
    void startUp();
    void fillLists();
    void chosen(const QString& widget);
    bool confirm();
    void status(const QString& text);
    short workBranch() const;
    short workUnit() const;

    bool choosesWorkPlace_ = false;
};

} // namespace payables
