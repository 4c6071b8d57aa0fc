#pragma once
// WVUIMPOCR, "Imprimir contra - recibo": the print prompt of a contra-recibo
// of documents captured by hand. The clerk types the contra-recibo number
// (its documents' dates and status are read on leaving the box), chooses the
// purchase type and the elaborator, writes the notes and, when the account
// is one of CrDateEditors, sets the elaboration and due dates; "Imprimir"
// records and prints it, and the prompt stays open for another print.

#include "single_window/contra_recibos/ContraReciboPrompt.h"

#include "runtime/screens/FormDecl.h"

namespace single_window {

class WVUIMPOCR : public ContraReciboPrompt {
    Q_OBJECT
public:
    WVUIMPOCR();
    static const qv::screens::FormDecl& Declaration();

    short frAV17SucCve = 0;
    short frAV18UopCve = 0;
    QString frAV30Fprovr;
    short frAV31anio = 0;   // not read
    short frAV32id = 0;     // not read
    QString frAV40Usuari;
    short frAV41No_Emp = 0;
    QV_SCREEN_PARAMS(frAV17SucCve, frAV18UopCve, frAV30Fprovr, frAV31anio, frAV32id, frAV40Usuari, frAV41No_Emp)

protected:
    void QVStart() override;
};

} // namespace single_window
