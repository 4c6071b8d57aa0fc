#pragma once
// "Reimpresión de Comprobante Fiscal Digital": the reprint of the charge notes
// that complement VAT on the older path. The user gives a series and a number
// (eight digits with leading zeros); "Buscar CFD" finds the issued document of
// that series and number in the screen's branch and unit and rebuilds its CFD
// record (nothing is sent); "Timbrar CFD" sends the record found to the
// stamping service, as an explicit step, and shows its outcome: never for a
// document that holds a fiscal folio, marked as being stamped while it goes
// out, looked up first when it went out before, and its UUID stored on the
// document; "Imprimir CFD" prints the record with its promissory note.
//
// Opened from the revenue menu (Id_reimpresin_nota_de_cargo_complemento):
//     revenue::WWKGENERACFDOLDNC screen; screen.QVObjDsp(branch, unit);

#include "revenue/cfdi/DocumentNumberForm.h"
#include "revenue/documents/DocumentKey.h"

#include <memory>
#include <vector>

class CFD;
class QPushButton;

namespace revenue {

class WWKGENERACFDOLDNC : public cfdi::DocumentNumberForm {
    Q_OBJECT
public:
    WWKGENERACFDOLDNC();
    ~WWKGENERACFDOLDNC() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV5Succve = 0;   // branch of the documents searched (back unchanged)
    short frAV6UopCve = 0;   // operative unit (back unchanged)
    QV_SCREEN_PARAMS(frAV5Succve, frAV6UopCve)

    // The three actions, as their buttons run them.
    void Search();
    void Stamp();
    void Print();

    void QVMoveMnu(int n) override;

    // The record of the last document found (an empty record before).
    const CFD& Record() const { return *cfd_; }
    bool HasDocument() const { return found_; }

    QPushButton* SearchButton() const;

protected:
    void qv_Init_all() override;
    void QVActivated() override;

private:
    void search();
    void stamp();
    void print();

    std::shared_ptr<CFD> cfd_;
    QString foundSeries_, foundNumber_;
    bool found_ = false;
    std::vector<revenue::documents::DocumentKey> keys_;   // the documents the search found
    short facMov151_ = 0;
};

} // namespace revenue
