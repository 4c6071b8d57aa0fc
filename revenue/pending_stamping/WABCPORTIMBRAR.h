#pragma once
// "Documentos Fiscales Pendientes de Timbrar": the issued fiscal documents of
// one branch, unit and warehouse, fiscal year and document type that the
// issue left without a fiscal folio (FolioFiscal null, blank or no UUID) and
// that are in force (cancelfac blank or null), dated after the first day of
// the electronic era (a setting, [UTERVAL] PendingStampingAfter, default
// 2017-11-14), each with its total from its lines.
//
// The clerk takes a document (double click, OK, confirm command) and then:
//  - modifies it in the pending-document screen TPORTIMBRAR (mode "UPD");
//  - stamps it: the document is read again and its total checked; a document
//    that has a UUID meanwhile, or was cancelled, is not sent; the CFDI is
//    built and stamped (PCFDIV3_MOD, which first asks the UUID lookup
//    service, so a document whose answer was lost gets its UUID stored and is
//    not stamped twice); the UUID is spread only when there is one; the list
//    is reloaded;
//  - cancels its internal control folio (PCANCELAFOLIOFACT_MOD);
//  - completes the year's bonus notes for the SAT (PCOMPLEMENTASSFSAT_MOD).
//
// Menu entry "Documentos Pendientes x Timbrar" (option "PORTIMBRAR"):
//   revenue::WABCPORTIMBRAR panel;
//   panel.QVObjDsp(branch, unit, warehouse 0, environment);

#include "revenue/documents/DocumentKey.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>
#include <memory>

class CFD;
class QWidget;

namespace revenue {

class WABCPORTIMBRAR : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WABCPORTIMBRAR();
    ~WABCPORTIMBRAR() override;

    // The header's fields in tab order and the panel's buttons.
    static const qv::screens::FormDecl& Declaration();

    short frAV8emp = 0;     // branch
    short frAV9suc = 0;     // unit
    short frAV10alm = 0;    // warehouse
    QString frAV58Servid;   // environment name
    QV_SCREEN_PARAMS(frAV8emp, frAV9suc, frAV10alm, frAV58Servid)

    // Filters and header values.
    short QVVAyofact1 = 0;    // fiscal year
    short QVVTipofiltro = 0;  // 1 invoices, 3 credit notes, 4 charge notes
    int QVVFnumcli = 0;       // lowest client listed
    int QVVFfactura3 = 0;     // number of the selected document
    short QVVTipocli = 0;
    short QVVTipdoc = 0;
    short QVVTipoper = 0;
    QString QVVSucnombre, QVVUninombre;

    // The document taken by the confirm action.
    struct Selection {
        bool selected = false;
        revenue::documents::DocumentKey key;
        int client = 0;
        int client2 = 0;
        int coreFolio = 0;       // FacFolCore
        short tipoCoreNE = 0;    // FacTipoCoreNe
        short movement151 = 0;   // FacMov151
        short year = 0;          // of the document date
        QString tipoRelacion;
    };
    const Selection& Selected() const { return selection_; }

    // The first day not listed any more is this one's next day.
    static QString ListedAfter();

    QWidget* Control(const QString& name) const;
    int Loads() const { return loads_; }

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;

private:
    void confirm();
    void modify();
    void stamp();
    void cancelFolio();
    void complement();
    void refreshButton();
    // The fields taken (all of them, or only as held while one is typed),
    // and the list read again when its filters changed or when forced.
    void refresh(bool force = false, bool takeAll = true);
    void load();
    void readFields();
    void showFields();
    void clearSelection();
    void readNames();
    // The hook of an action: the fields taken, the list read again when its
    // filters changed, then the step.
    void on(const QString& action, void (WABCPORTIMBRAR::*step)());

    Selection selection_;
    std::shared_ptr<CFD> cfd_;
    int approvalNumber_ = 0;
    short approvalYear_ = 2009;
    int issuerCode_ = 0;

    bool refreshing_ = false;
    bool reloadPending_ = false;
    int loads_ = 0;
};

} // namespace revenue
