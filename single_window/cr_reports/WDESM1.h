#pragma once
// WDESM1, "Desm1": unmarks one CFDI in the portal (PDESMARCACRCFDI_MOD) so that
// it can be taken into a contra-recibo again; nothing in the database
// changes. Only a well-formed UUID is sent; "Desmarcado" follows only when
// the portal took the message, else its error is shown and the folio kept.

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

namespace single_window {

class WDESM1 : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WDESM1();
    ~WDESM1() override;
    static const qv::screens::FormDecl& Declaration();

    QString frAV5Usuario;
    QV_SCREEN_PARAMS(frAV5Usuario)

    // 8-4-4-4-12 hexadecimal digits.
    static bool IsUuid(const QString& text);
    void Unmark();
};

} // namespace single_window
