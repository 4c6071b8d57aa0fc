#pragma once
// TCPPROVEEDORES, "Catálogo de proveedores de bienes y servicios" (or "de
// maíz y servicios inherentes" for group 2): one provider of the single
// window's catalog (ZEP.CPPROVEEDORES), called in a mode: "INS" for the RFC
// the add screen composed, "UPD" or "DLT" for the provider chosen in the
// catalog panel, "DSP" to show it. A successful confirm closes the screen.
//
// A company (type 2) has no surnames; a person's given names go where a
// company's legal name goes. Only users of branch 1 change the status; in
// "UPD" only the privileged accounts (ProviderSettings) change the identity,
// the address and the number. When the screen closes on a goods-and-services
// provider without a number, the provider is numbered (PCPBUSNUMPROV_MOD).

#include "runtime/screens/TransactionScreen.h"

namespace single_window {

class TCPPROVEEDORES : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TCPPROVEEDORES();
    static const qv::screens::TransactionDecl& Declaration();

    short CPprovtipo = 0;     // fiscal type: 1 person, 2 company
    QString CPprovrfc;        // the provider's RFC
    short CPprovgrupo = 0;    // 1 goods and services, 2 maize
    QString Usuario;          // the user's account
    short UsuSuc = 0;         // the user's branch
    short UsuUni = 0;         // the user's operative unit
    QString Mode_;            // "INS", "UPD", "DLT", "DSP"
    QV_SCREEN_PARAMS(CPprovtipo, CPprovrfc, CPprovgrupo, Usuario, UsuSuc, UsuUni, Mode_)

protected:
    void QVPrepare() override;
    void QVRelease() override;
    // The number of a goods-and-services provider is given by its counter:
    // the right button opens no calculator on it.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace single_window
