#pragma once
// TPERIODOS, "Catálogo de Periodos": the payables calendar of weekly periods
// (ZEP.PERIODOS), one period at a time by year and period with the dates of
// its seven days (shown only). "Agregar Año" turns the top row into the year
// to generate and the Monday it starts on; "Confirmar" then writes the
// year's 52 periods (PBUSPER_MOD) and the screen starts again on the first
// period. The print button runs the periods report. A period that a
// contra-recibo uses is not deleted.

#include "runtime/screens/TransactionScreen.h"

namespace payables {

class TPERIODOS : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TPERIODOS();
    static const qv::screens::TransactionDecl& Declaration();

    // Whether the top row holds the year to generate and its start date.
    bool GenerationMode() const { return generation_; }
    void QVMoveMnu(int n) override;

private:
    void addYear();
    void setGenerationMode(bool on);
    bool moveTo(int op);
    void afterDelete();

    bool generation_ = false;
    int deletedYear_ = -1, deletedPeriod_ = -1;   // the period just deleted
};

} // namespace payables
