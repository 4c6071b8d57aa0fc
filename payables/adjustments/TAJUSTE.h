#pragma once
// TAJUSTE, "Captura de ajustes para aplicar a contra recibos": adjustment
// folios (ZEP.AJUSTE, by year and folio) and their lines (ZEP.AJUSTE1).
//
// A folio left at 0 takes the next number of the one counter of adjustment
// folios (PCPFOLAJUSTES_MOD); a folio typed that does not exist is a new one
// with that number. A new folio is pending ("C"); the documents screen marks
// it applied ("A") with its contra-recibo; "P" (paid) is typed here and locks
// the lines' branch, unit, date, amounts and concept. Entering the lines
// writes the header; each line is written as it is left; the header's last
// line number and everything written are committed when the clerk goes back
// to the header or closes the screen. Below the lines the folio's "Importe:",
// "IVA:" and "Importe Total:" follow every line written.
//
// "CFDI Proveedores" and "CFDI Velmora" open the supplier's and the
// organisation's CFDI lists for the current line, whose button records the
// chosen UUID on the line.

#include "runtime/screens/TransactionScreen.h"

#include <QString>

namespace payables {

class TAJUSTE : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TAJUSTE();
    static const qv::screens::TransactionDecl& Declaration();

    QString frAV7Usuario;   // the user's account, handed back unchanged

    // The line values the CFDI lists are opened with (0 without a line).
    struct CurrentLine {
        short ajunumasg = 0;
        std::int32_t ajunum = 0;
        short SucCve = 0;
        short UopCve = 0;
    };
    CurrentLine Line() const;
    // Opens a CFDI list for the current line: type 4 the supplier's, 2 the
    // organisation's; the grid shows what the list recorded when it closes.
    void OpenCfdiList(short cfdiType);

protected:
    void QVStart() override;
};

void RegisterAdjustmentScreens();

} // namespace payables
