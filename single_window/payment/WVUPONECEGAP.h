#pragma once
// WVUPONECEGAP, "Asignación de zavod": the ZAVOD of one single-window
// contra-recibo. It shows the contra-recibo (branch, unit, supplier, number,
// date, net amount), takes the ZAVOD year (the server's at the start) and
// number and, in "Manual" (offered only in December and January), the budget
// item, whose chapter it finds in the catalog for the year of the contra-
// recibo's date. The confirm button hands the assignment to
// PVUASIGNACEGAP_MOD, which tells its own outcome, and the screen closes.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/RequestForm.h"

#include <QDate>
#include <QList>
#include <QString>

namespace single_window {

class WVUPONECEGAP : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WVUPONECEGAP();
    static const qv::screens::FormDecl& Declaration();

    short frAV5SucCve = 0;
    short frAV6UopCve = 0;
    QString frAV9Crprovr;
    int frAV8Fprovnu = 0;
    QString frAV7Nombre;
    int frAV10CrNumC = 0;
    qv::Date frAV11CrFech;
    qv::Currency frAV24CrImpN;
    QString frAV25Usuari;
    QV_SCREEN_PARAMS(frAV5SucCve, frAV6UopCve, frAV9Crprovr, frAV8Fprovnu, frAV7Nombre, frAV10CrNumC, frAV11CrFech,
                     frAV24CrImpN, frAV25Usuari)

    QList<qv::screens::FormEntry> UnitEntries() const;
    // The manual mode is offered in these months of the workstation's date.
    static bool ManualOffered(const QDate& day);
    // The workstation's date the screen goes by (the run's clock).
    static QDate Today();

protected:
    void QVStart() override;

private:
    void confirm();
};

// Registers the screen's declaration for the generic checks.
void RegisterZavodAssignmentScreens();

} // namespace single_window
