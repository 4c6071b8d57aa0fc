#pragma once
// "Captura de ajustes": an adjustment or rounding document of a supplier
// against the current contra-recibo line of the elaboration panel. The
// dialog checks the contra-recibo when it opens (a line of type 1 or 2, a
// contra-recibo with lines and no invoiced bonus), offers the document types
// of its kind (1 every adjustment type, 2 the rounding alone; the "==="
// entries only group the list), sets the budget item by type and IEPS rate,
// checks the amount's sign and size by type, and hands the document to
// PCPVALRNEDSCTO2_MOD, then closes.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/RequestForm.h"

#include <QString>

#include <cstdint>

namespace payables {

class WCPAJUSTE : public qv::screens::RequestForm {
    Q_OBJECT
public:
    // What the elaboration panel hands over: its filters and the current line.
    struct Params {
        short frAV6empremp = 0;    // branch filter
        short frAV7emprsuc = 0;    // unit filter
        short frAV8provcls = 0;    // supplier-class filter
        std::int32_t frAV9provnum = 0;   // supplier-number filter
        QString frAV20empral;      // empralma
        short frAV21tiporn = 0;    // tiporne
        std::int32_t frAV22notent = 0;   // notent
        short frAV23linea = 0;     // linea
        short frAV33rubro = 0;     // rubro
        qv::Date frAV34fchrne;     // fchrne
        QString frAV13factur;      // factur
        QString frAV43factur;      // FacturUUID
        qv::Date frAV14fchint;     // fchint
        std::int32_t frAV10crecib = 0;   // crecib
        qv::Date frAV35fechcr;     // fechcr
        QString frAV36pedido;      // pedido
        qv::Date frAV18fechap;     // FechaPedido
        std::int32_t frAV42cporde = 0;   // cpordensuministro
        short frAV15dplazo = 0;    // dplazo
        QString frAV37selecc;      // selecc
        QString frAV38status;      // the status filter
        QString frAV17conpag;      // conpag
        qv::Date frAV16presef;     // presef
        QString frAV39tipago;      // tipago
        qv::Currency frAV41rnetas; // RneTasa
        std::int32_t frAV27parpre = 0;   // parpre
        short frAV31Id = 0;        // 2 rounding, 1 adjustment
    };
    // Opens the dialog and returns when it closes; a call while it is shown
    // does nothing.
    static void QVObjDsp(const Params& params);

    WCPAJUSTE();
    static const qv::screens::FormDecl& Declaration();
    // Opens this dialog for the line (by the call convention of its entry kind).
    int Show(const Params& params);
    // The document types offered for the dialog's kind, in order.
    QList<qv::screens::FormEntry> TypeEntries() const;

protected:
    void QVStart() override;

private:
    bool checkContraRecibo();
    void typeChosen();
    void rateChosen();
    void amountLeft();
    void confirm();
    void focusField(const QString& name);

    Params p_;
};

} // namespace payables
