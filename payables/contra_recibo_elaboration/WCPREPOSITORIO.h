#pragma once
// The CFDI lists of a delivery-note line: the supplier's CFDI in the portal's
// repository (WCPREPOSITORIO4) and the organisation's own CFDI to the
// supplier (WCPREPOSITORIO2). Each attaches the chosen CFDI to the line and
// returns when the list closes; a call while the list is shown does nothing.
//
// Both are one pattern, CfdiRepositoryList: a few filters, one statement over
// CFD.CFDI, a read-only paged grid of the repository's 30 columns and the
// assignment button "Asignación UUID Factura"
// (PCPASIGNACFDI_MOD). The variant says what differs:
// - supplier (WCPREPOSITORIO4): kinds 4, 18 and 23 issued by the RFC filter
//   to the organisation for the order filter; Enter and a double click only
//   apply a changed filter; the button assigns and the list stays open;
// - organisation (WCPREPOSITORIO2): the kind the caller gives, issued by the
//   organisation to the supplier, every unit from 1 up for branch 15; no
//   filters; the button, a double click or the confirm command assign and
//   close;
// - adjustment (WCPREPOSITORIO44, WCPREPOSITORIO22 of payables/adjustments):
//   the kind, branch and unit of an adjustment line and the CFDI folio (with
//   the supplier's RFC, or the organisation's own); filtered and assigned as
//   the supplier's list, by the adjustment's own assignment.
// The organisation's RFC is the setting OrganisationRfc of section [CFDI].

#include "runtime/core/Currency.h"
#include "runtime/screens/WorkPanel.h"

#include <QString>

#include <cstdint>

namespace payables {

// The line the list works for (the nine key values), with the supplier's RFC
// and the line's purchase order.
struct CfdiListLine {
    short aniio = 0;
    short emprempr = 0;
    short emprsuc = 0;
    short provcls = 0;
    std::int32_t provnum = 0;
    QString empralma;
    short tiporne = 0;
    std::int32_t notent = 0;
    short linea = 0;
    QString rfc;
    std::int32_t cpordensuministro = 0;
};

// The organisation's own RFC (section [CFDI], OrganisationRfc of the
// program's INI file), which the lists compare with a CFDI's issuer or
// receiver.
QString OrganisationRfc();

class CfdiRepositoryList : public qv::screens::WorkPanel {
    Q_OBJECT
public:
    enum class Variant { Supplier, Organisation, Adjustment };
    CfdiRepositoryList(const qv::screens::ListDecl& list, const qv::screens::FormDecl& header, Variant variant);

    // Opens the list for the line (by the screen call convention of the
    // entry kind); netrne and cfdiType are the organisation list's.
    int Show(CfdiListLine& line, qv::Currency& netrne, short& cfdiType);
    Variant variant() const { return variant_; }

    bool Qv_Enter_exec() override;

protected:
    void QVStart() override;
    void EnterButton() override;
    void bindParameters(qv::data::Cursor& c) override;
    bool QVKeyDown(QKeyEvent* e) override;   // Esc closes without attaching
    // The line the list works for, shown below the grid.
    virtual void showHeader();
    // Records the UUID of the current row on the line.
    virtual void assignUuid(const QString& uuid);

private:
    void assign();

    Variant variant_;
    CfdiListLine line_;
    qv::Currency netrne_;
    short cfdiType_ = 0;
};

class WCPREPOSITORIO4 : public CfdiRepositoryList {
    Q_OBJECT
public:
    WCPREPOSITORIO4();
    static const qv::screens::ListDecl& Declaration();
    static const qv::screens::FormDecl& Header();
    static int QVObjDsp(CfdiListLine& line);
};

class WCPREPOSITORIO2 : public CfdiRepositoryList {
    Q_OBJECT
public:
    WCPREPOSITORIO2();
    static const qv::screens::ListDecl& Declaration();
    static const qv::screens::FormDecl& Header();
    // netrne: the line's net amount; cfdiType: 2.
    static int QVObjDsp(CfdiListLine& line, qv::Currency& netrne, short& cfdiType);
};

// The columns of CFD.CFDI every list shows, its statement over them with the
// given conditions, and the columns it reads in the statement's order.
QList<qv::screens::ListColumnDecl> CfdiRepositoryColumns();
QString CfdiRepositorySql(const QString& conditions);
QStringList CfdiRepositorySelect();

// Puts both lists (and the adjustment dialog) into the screen registry.
void RegisterCfdiAdjustmentScreens();

} // namespace payables
