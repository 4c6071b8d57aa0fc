#pragma once
// WVUIMPOCRCFDI, "VUImpo CRCFDI": the print prompt of a contra-recibo of CFDI
// documents, opened right after the portal selection numbered them. The
// number comes in and is shown only; the clerk chooses the purchase type and
// the elaborator and writes the notes.

#include "single_window/contra_recibos/ContraReciboPrompt.h"

#include "runtime/screens/FormDecl.h"

#include <cstdint>

namespace single_window {

class WVUIMPOCRCFDI : public ContraReciboPrompt {
    Q_OBJECT
public:
    WVUIMPOCRCFDI();
    static const qv::screens::FormDecl& Declaration();

    short frAV17SucCve = 0;
    short frAV18UopCve = 0;
    QString frAV30Fprovr;
    short frAV31anio = 0;   // not read
    short frAV32id = 0;     // not read
    std::int32_t frAV7recibo = 0;
    QString frAV23Fstatu;
    short frAV36No_Emp = 0;
    QString frAV37Usuari;
    QV_SCREEN_PARAMS(frAV17SucCve, frAV18UopCve, frAV30Fprovr, frAV31anio, frAV32id, frAV7recibo, frAV23Fstatu,
                     frAV36No_Emp, frAV37Usuari)

protected:
    void QVStart() override;
};

} // namespace single_window
