#pragma once
// WSELECCIONCEGAP151, "Seleccion de Facturas para Zavod Mov. 151": the issued
// movement-151 invoices (not cancelled, without ZAVOD) of the panel's branch
// and unit and of up to 35 units picked with "Selecciona U.O.", dated in a
// period. The filter fields also carry the voucher's data: responsible area,
// concept, bank, account, payment date and reference. "Confirmar" makes one
// ZAVOD voucher of the ticked invoices (see Zavod151.h), tells the folio and
// opens the voucher's print page; with nothing ticked it is refused and no
// folio is taken.
//
// A reload reads the invoices a page at a time, as the grid scrolls to them.
//
// WSELECCIONFACTURASERVICIO (below) is the same panel for service invoices.
//
//   revenue::WSELECCIONCEGAP151 panel;
//   panel.QVObjDsp(branch, unit, environment);   // short&, short&, QString&

#include "revenue/mov151/SelectionPanel.h"
#include "revenue/zavod151/Zavod151.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/FormBuilder.h"

#include <QList>
#include <QPair>
#include <QString>

class QLineEdit;

namespace revenue {

class WSELECCIONCEGAP151 : public revenue::mov151::SelectionPanel {
    Q_OBJECT
public:
    WSELECCIONCEGAP151();
    ~WSELECCIONCEGAP151() override;
    // What tells the two panels built on this frame apart.
    struct Variant {
        QString object, caption, helpTopic, dateTitle;
        bool services = false;   // service invoices (otherwise movement-151 invoices)
    };
    // The filter and voucher fields and the buttons of each panel.
    static const qv::screens::FormDecl& Declaration(bool services = false);

    short frAV2Suc = 0;         // branch
    short frAV3Uni = 0;         // operative unit
    QString frAV4Ambiente;      // environment label
    QV_SCREEN_PARAMS(frAV2Suc, frAV3Uni, frAV4Ambiente)

    enum Column {
        ColSeleccionado, ColEmfc, ColScfc, ColAlfc, ColNumser, ColNumfact, ColTipcte, ColTipdoc, ColFecfact,
        ColNcliente, ColNomcliente, ColSubtot, ColTotiva, ColTotIeps, ColDescuento, ColRetencion, ColTotfac
    };

    QLineEdit* Field(const QString& name) const;
    const revenue::zavod151::Result& LastResult() const { return last_; }

    void Reload() override; // "Renovar", F5, the refresh command
    void SelectUnits();   // "Selecciona U.O."
    void ChooseChannel(); // "Prompt"
    void Elaborate();     // "Confirmar"

protected:
    explicit WSELECCIONCEGAP151(Variant variant);
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    void takeFields() override;

private:
    void showFields();
    void checkArea();
    void loadAccounts();
    void fieldChanged(const QString& field);
    QList<qv::screens::FormEntry> bankEntries() const;
    QList<qv::screens::FormEntry> accountEntries() const;

    Variant variant_;
    QString series_;   // the unit's invoice series (services)
    QString sucName_, uniName_, areaName_;
    qv::Date from_, to_, paymentDate_;
    bool accountsListed_ = false;   // the bank's accounts (else "Sin Numeros de Cuenta")
    short area_ = 0;
    short bank_ = 0;
    QString account_;
    qv::Currency reference_;
    QString unitsText_;
    QList<QPair<short, short>> pairs_;   // 36: own unit, 35 selected
    short channel_ = 0;
    QString channelName_;
    revenue::zavod151::Result last_;
};

// WSELECCIONFACTURASERVICIO, "Facturas de Servicios Seleccionables para
// ZAVOD": the same panel over the issued service invoices (document type 1,
// not movement 151, without services ZAVOD); "Confirmar" builds each ticked
// invoice's budget distribution and the voucher from it (ServicesZavod.h).
// The print page opens only under "Produccion" and "Ambiente QA".
class WSELECCIONFACTURASERVICIO : public WSELECCIONCEGAP151 {
    Q_OBJECT
public:
    WSELECCIONFACTURASERVICIO();
};

} // namespace revenue
