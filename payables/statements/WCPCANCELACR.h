#pragma once
// WCPCANCELACR, "Cancelación de contra recibo": the branch, operative unit,
// provider, number and due date of the contra-recibo to cancel. Confirming
// (mode 1) hands them to PCPCANCELACION_MOD, which checks, cancels and tells
// the outcome; the panel only asks that the five values are filled. It stays
// open with the values shown, ready for another contra-recibo, until closed.
// A branch user (work-area branch above 1) cancels only in the own branch and
// unit: both lists are locked.

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/RequestForm.h"

#include <QString>

namespace payables {

class WCPCANCELACR : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WCPCANCELACR();
    static const qv::screens::FormDecl& Declaration();
    static void Register();

    // Opens the panel and returns when it closes (at once when it is open
    // already). account: the logged user's, written to the log.
    static void QVObjDsp(short branch, const QString& branchCaption, short unit, const QString& unitCaption,
                         const QString& account, short mode);

    short frAV14SucCve = 0;
    QString frAV20UopSuc;
    short frAV15UopCve = 0;
    QString frAV21UopDes;
    QString frAV16oUsuar;
    short frAV22Id = 0;

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    void confirm();
};

} // namespace payables
