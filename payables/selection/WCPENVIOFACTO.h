#pragma once
// WCPENVIOFACTO, "Selección de contra recibos a publicar": the data of one
// publication run at Nacional Financiera (the NAFIN due-date rule, the kind
// of payment, the due-date range, the folio, the publication date, the NAFIN
// due date and whom to publish), handed to the publication procedure, which
// tells its own result. The dialog stays open beside the selection panel with
// its values, for another run; one copy at a time.

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

namespace payables {

class WCPENVIOFACTO : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WCPENVIOFACTO();
    ~WCPENVIOFACTO() override;
    static const qv::screens::FormDecl& Declaration();
    QV_SCREEN_PARAMS()

    // Shows the dialog and returns at once; nothing when it is open.
    static void Open();
    static WCPENVIOFACTO* Current();

    void QVMoveMnu(int n) override;

private:
    void fieldChanged(const QString& field);
    void enter();
};

} // namespace payables
