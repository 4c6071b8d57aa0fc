#pragma once
// The CFDI lists of an adjustment line, on the CFDI-list pattern
// (CfdiRepositoryList, variant Adjustment):
// - WCPREPOSITORIO44, "Repositorio de CFDI Proveedores Ajustes": the
//   supplier's CFDIs of the line's kind, branch and unit, by the supplier's
//   RFC (typed, or filled from the supplier number typed) and the CFDI folio;
// - WCPREPOSITORIO22 (WCPREPOSITORIO22.h), "Repositorio de CFDI Velmora
//   Ajustes": the organisation's own CFDIs, by the folio alone.
// Only CFDIs not yet processed are listed; a blank folio lists nothing. The
// button "Asignación UUID Factura" records the current row's UUID on the
// line (PCPASIGNACFDI22_MOD) and the list stays open; Enter applies a changed
// filter, F5 reloads, Esc closes. A call while the list is shown does nothing.

#include "payables/contra_recibo_elaboration/WCPREPOSITORIO.h"

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ScreenDecl.h"

#include <QList>

#include <cstdint>

namespace payables {

// The adjustment line a list works for.
struct AdjustmentCfdiLine {
    short ajuanio = 0;
    std::int32_t ajufolio = 0;
    short ajunumasg = 0;
    std::int32_t ajunum = 0;
    short SucCve = 0;
    short UopCve = 0;
    short cfdiType = 0;      // 4 the supplier's CFDIs, 2 the organisation's
    bool workOpen = false;   // the calling screen's lines are open work: the UUID joins it
};

class AdjustmentCfdiList : public CfdiRepositoryList {
    Q_OBJECT
public:
    AdjustmentCfdiList(const qv::screens::ListDecl& list, const qv::screens::FormDecl& header, bool ownCfdi);
    int Show(const AdjustmentCfdiLine& line);

protected:
    void bindParameters(qv::data::Cursor& c) override;
    void showHeader() override;
    void assignUuid(const QString& uuid) override;
    void filterLeft(QLineEdit* edit) override;

private:
    // The supplier of the number typed gives its RFC (class 1); an unknown
    // one empties it.
    void lookUpSupplier();

    bool own_;
    AdjustmentCfdiLine adjustment_;
    std::int32_t looked_ = 0;   // the supplier number whose RFC the filter holds
};

class WCPREPOSITORIO44 : public AdjustmentCfdiList {
    Q_OBJECT
public:
    WCPREPOSITORIO44();
    static const qv::screens::ListDecl& Declaration();
    static const qv::screens::FormDecl& Header();
    static int QVObjDsp(const AdjustmentCfdiLine& line);
};

// The band below the grid of an adjustment list: the line's keys (and, for
// the organisation's list, its branch and unit).
QList<qv::screens::FormFieldDecl> AdjustmentBand(bool ownCfdi);

// The list of an adjustment line over CFD.CFDI: the line's kind, branch and
// unit, the issuer's RFC and the CFDI folio, not yet processed.
qv::screens::ListDecl AdjustmentCfdiListDecl(const QString& object, const QString& caption, const QString& cursor,
                                             const QList<qv::screens::FilterDecl>& filters, const QString& helpTopic);
// The CFDI folio filter both lists have.
qv::screens::FilterDecl CfdiFolioFilter();

// Both adjustment lists in the screen registry (once).
void RegisterAdjustmentCfdiLists();

} // namespace payables


