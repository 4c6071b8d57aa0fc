#pragma once
// WDESMARCATXTSUID, "Desmarca Txts a Partir de un Folio Fiscal": one fiscal
// folio typed by the user; "Confirmar" takes back, in the commercial system,
// the mark of every remission invoiced under it (PDESMARCATXTSUID_MOD), says
// so and clears the field for the next folio. A failed service call is shown
// with its code and text and the folio stays in the field. Nothing of ZEP is
// read or written.
//
// Opened without parameters and without waiting: the caller goes on.
//   auto& panel = ...;               // kept by the program
//   panel.QVObjDsp();

#include "runtime/screens/RequestForm.h"

namespace revenue {

class WDESMARCATXTSUID : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WDESMARCATXTSUID();
    ~WDESMARCATXTSUID() override;
    static const qv::screens::FormDecl& Declaration();

private:
    void unmark();
};

} // namespace revenue
