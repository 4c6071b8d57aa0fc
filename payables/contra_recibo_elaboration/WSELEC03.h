#pragma once
// WSELEC03, "Elaboración de contra recibos": the delivery-note and document
// lines of one supplier by year, branch, unit and status, and what the clerk
// does with them: the invoice number and the CFDI of a line, the mark for the
// next contra-recibo (with its budget check), rounding and adjustments, due
// dates and numbers of the marked lines, and the contra-recibo print. The
// panel writes nothing itself: every change goes through a procedure or a
// dialog, and the lines are read again after every command. It stays open
// beside the menu; one copy at a time.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

#include <cstdint>
#include <functional>

class QKeyEvent;

namespace qv::data {
class Cursor;
}

namespace payables {

class WSELEC03 : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WSELEC03();
    ~WSELEC03() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV1Sucursal = 0;   // the user's branch
    short frAV2Uoper = 0;      // the user's operative unit
    QString frAV3Nomsucu;      // the branch's name
    QString frAV4Nomuop;       // the unit's name
    QString frAV5Usuario;      // the user's account
    QV_SCREEN_PARAMS(frAV1Sucursal, frAV2Uoper, frAV3Nomsucu, frAV4Nomuop, frAV5Usuario)

    // Opens the panel beside the menu; a call while it is open does nothing.
    static void Open(short branch, short unit, const QString& branchName, const QString& unitName,
                     const QString& user);
    // The open panel, or nullptr.
    static WSELEC03* Shown();

    enum Column {
        ColAniio, ColEmpralma, ColFchrne, ColRubro, ColDescrip, ColLinea, ColTiporne, ColDocumento, ColRneTasa,
        ColParpre, ColFactur, ColNotent, ColOrden, ColImprne, ColIvarne, ColTasaieps, ColImpieps, ColImpcen,
        ColNetrne, ColNetfac, ColImpfac, ColIvafac, ColSelecc, ColCrecib, ColFchint, ColPedido, ColFechaPedido,
        ColUuid1, ColUuid2, ColUuid3, ColFechcr, ColImpnet, ColPresef, ColDplazo, ColConpag, ColFacturnum,
        ColTipago, ColEmprempr, ColEmprsuc, ColProvcls, ColProvnum, ColCecopre, ColAreaCecopre, ColLink
    };

    // The texts of a document type and of a budget group ("" outside the lists).
    static QString DocumentText(int tiporne);
    static QString GroupText(int rubro);

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    // The values of the grid's current line.
    struct Line {
        short aniio = 0, rubro = 0, linea = 0, tiporne = 0, dplazo = 0;
        short emprempr = 0, emprsuc = 0, provcls = 0;
        std::int32_t provnum = 0, notent = 0, crecib = 0, parpre = 0, orden = 0, cecopre = 0, areaCecopre = 0;
        qv::Currency imprne, ivarne, impieps, tasaieps, impcen, netrne, impfac, ivafac, rneTasa, facturnum;
        QString empralma, factur, selecc, pedido, uuid1, uuid2, uuid3, conpag, tipago, link;
        qv::Date fchrne, fchint, fechcr, fechaPedido, presef;
    };

    void Reload();
    void askReload() { reloadNeeded_ = true; }
    void enterAction();
    // A row of the lines' statement into the grid, with its computed columns and texts.
    void addLine(qv::data::Cursor& c);
    void refreshButtons();
    bool readLine();
    void lookup(const QString& field);
    // A command on the current line: the focused field and the line read,
    // then the refusal's message when it gives one, else the step; the lines
    // read again afterwards.
    void lineCommand(const std::function<QString()>& refusal, const std::function<void()>& step);
    // The same for a write of what the clerk typed in the line: the lines
    // are read again once it is written (true); a write refused or given up
    // leaves them as typed, for the next try.
    void lineWrite(const std::function<QString()>& refusal, const std::function<bool()>& write);

    // Commands of the line and of the supplier.
    void ToggleMark();
    void WriteMark();
    void CheckBudgetByArea(short& budgetOk, bool& abort);
    void CheckBudgetByCecopre(short& budgetOk);
    void SetInvoiceNumber();
    void ClearCfdi();
    void OpenSupplierCfdiList();
    void OpenOwnCfdiList();
    void LinkPenaltyCfdi();
    void OpenDocumentLink();
    void OpenRounding();
    void OpenAdjustment();
    void OpenDueDate();
    void OpenPrint();
    void openAdjustmentDialog(short id);
    // The supplier's bonus lines of the current line's contra-recibo allow an
    // adjustment (told when one does not).
    bool adjustmentOpen();
    // The refusal of the CFDI lists without the supplier's RFC, "" with it.
    QString needsRfc() const;

    short branch() const;
    short unit() const;
    short provcls() const;
    std::int32_t provnum() const;
    QString status() const;

    Line line_;
    QString rfc_;               // the supplier's RFC found by the lookup
    std::int32_t area_ = 0;     // the budget area of the last check by area
    bool reloadNeeded_ = false;
    bool reloading_ = false;
    bool firstLoadDone_ = false;
};

} // namespace payables
