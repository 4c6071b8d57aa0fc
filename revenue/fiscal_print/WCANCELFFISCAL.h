#pragma once
// "Cancelacion de Folios Fiscales": looks up an issued invoice, credit note or
// charge note of the user's own branch and unit by series, number and type,
// and shows its fiscal folio, issue date, client, RFC and total (recomputed
// from its lines). A cancelled document, or one without a fiscal folio, gets
// a warning instead. The screen only reads: "Cancelar Documento" changes
// nothing (documents are cancelled the same day or by credit note).
//
// Entry point (the main object's handler "Cancela_doc", for the configured
// users):
//   revenue::WCANCELFFISCAL screen;
//   screen.QVObjDsp(branch, unit, login);

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/RequestForm.h"

class QLineEdit;

namespace revenue {

class WCANCELFFISCAL : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WCANCELFFISCAL();
    ~WCANCELFFISCAL() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV6SucCve = 0;   // branch
    short frAV7UniCve = 0;   // unit
    QString frAV5Usuario;    // login
    QV_SCREEN_PARAMS(frAV6SucCve, frAV7UniCve, frAV5Usuario)

    QLineEdit* Field(const QString& name) const;

    void QVMoveMnu(int n) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    void search();
    void showFields();

    QString branchName_, unitName_, folio_, rfc_, clientName_;
    qv::Date issueDate_, cancelDate_;
    qv::Currency total_;
    int client_ = 0;
};

} // namespace revenue
