#pragma once
// WVUMAESTRO, "Captura de facturas y elaboración de contra recibos": a
// provider's documents of a branch, unit, year and status (all, by number
// of any type, or by contra-recibo), and what the clerk does with them:
// capture by hand (TVUFACTURAS) or from the CFDI portal
// (WVUSELECCIONCFDI2, by object name), change or delete a pending one, tick
// pending documents without a contra-recibo ("S/N"), number the ticked ones
// into a contra-recibo (WVUVENCIMIENTO) and print it (WVUIMPOCR, by object
// name). The panel writes nothing itself. It stays open beside the menu.

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace single_window {

class WVUMAESTRO : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WVUMAESTRO();
    ~WVUMAESTRO() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV6UopSuc = 0;     // the user's branch
    short frAV7Uop = 0;        // the user's operative unit
    QString frAV8Usuario;      // the user's account
    short frAV25No_Emp = 0;    // the company number
    QV_SCREEN_PARAMS(frAV6UopSuc, frAV7Uop, frAV8Usuario, frAV25No_Emp)

    // Opens the panel beside the menu (a call while it is open does nothing).
    static void Open(short branch, short unit, const QString& user, short company);
    // A supplier's first F5 in the panel for that work area (the supplier of
    // its RFC and its invoices on the opening's filters) planned ahead
    // (qv::data::Cursor::PlanAhead): the program's first readings.
    static void PlanFirstReadings(short branch, short unit);

    enum Column { ColPartida, ColCR, ColNumero, ColTipo, ColFolio, ColFecha, ColSel, ColConcepto, ColBruto, ColTasa,
                  ColIva, ColTua, ColRetencion, ColRetIva, ColIsr, ColIeps, ColTotal, ColZavod, ColEstatus,
                  ColPresentacion, ColDias, ColStatusKey };

    void Reload();

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    QList<qv::screens::FormEntry> unitEntries() const;
    void fieldChanged(const QString& field);
    void supplierOfRfc();
    QVariant current(int column) const;
    void prompt();
    void add();
    void change(const QString& mode);
    void number();
    void print();
    void ticked(qv::screens::Bookmark row, bool on);

    bool outOfDate_ = false;
    short branch_ = 0;
    QString branchName_;
};

} // namespace single_window
