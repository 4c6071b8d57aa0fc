#pragma once
// WVUREPORTESAUDITA, "Reporte de Contra Recibos y Contratos": the user chooses
// the period in which the invoices were paid, a branch (or the first entry of
// the list: every branch the home branch sees) and a unit (or all of them);
// Enter writes the spreadsheet of the paid invoices with their contracts
// (PRECIBOSCONTRATOS_MOD) as "VU_RecCon_ddmmyy.XLS" in the output folder,
// tells where it is, opens it with the desktop's program and closes the
// panel. A file that could not be written is told and not opened.
//
// The branch list by home branch: 1 gives "<<   TODAS LAS SUCURSALES   >>"
// (branches 1 to 59) and branches 1 and 40 to 59; 20 gives the same entry
// (branches 20 to 39) and branches 20 to 39; any other the entry
// "==   SELECCIONA SUCURSAL   ==" and its own branch, which the first entry
// then stands for. A unit chosen stays chosen when another branch is chosen.
// The accounts of the setting CrReportsType3Users ([UPELDORIX] of the INI
// file) are of contra-recibo type 3 (4 for home branches 20 and 21); the
// report takes the type and does not use it.

#include "runtime/core/Date.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

namespace single_window {

class WVUREPORTESAUDITA : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WVUREPORTESAUDITA();
    ~WVUREPORTESAUDITA() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV11SucCve = 0;   // home branch
    short frAV12UopCve = 0;   // home unit (kept)
    QString frAV29Usuari;     // the user's account
    short frAV43No_Emp = 1;   // company number
    QV_SCREEN_PARAMS(frAV11SucCve, frAV12UopCve, frAV29Usuari, frAV43No_Emp)

    // "VU_RecCon_" + ddmmyy + ".XLS".
    static QString FileName(const qv::Date& day);
    // The ranges the report covers for the branch and unit chosen.
    struct Ranges {
        short branchFrom = 0, branchTo = 0, unitFrom = 0, unitTo = 0;
    };
    static Ranges RangesFor(short homeBranch, short branch, short unit);

    void Generate();

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    short branch_ = 0;
    short unit_ = 0;
    short crType_ = 0;
    qv::Date fileDate_;
};

} // namespace single_window
