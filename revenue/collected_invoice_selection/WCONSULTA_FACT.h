#pragma once
// WCONSULTA_FACT, "Seleccion de Facturas para la Generacion de CFDI de Pagos":
// the user prepares one payment receipt. The client (a diverse client or a
// provider, through the prompt), the billing period, the units, the CFDI
// version and the payment data (form, bank, account, date, reference,
// responsible area, concept, whether an income ZAVOD is made) are chosen; the
// grid lists the client's stamped, live, not-PUE invoices and charge notes
// that still have a balance; the user types the amount collected, marks the
// documents (each change of a mark gives every marked row its whole balance),
// corrects the amount of a partial payment in "Cobranza", and confirms.
//
// "Confirmar" checks the selection and the payment data, asks, and then
// records the receipt as one unit of work (see PaymentReceipt.h): number,
// header, paid documents and the invoices' collected amounts, all or nothing.
// With "CFDI 3.3" the CFDI of payments is then stamped; a receipt whose stamp
// fails stays in "CFDI de Pagos Pendientes deTimbrar" (WABCPORCOBRAR). With
// ZAVOD "Si" the income ZAVOD is made after the stamp (folio, header and lines
// on finan) and its print page opened. The grid is read again at the end.
//
// WCON_FAC_EXC is the same panel for the invoices named by a collections
// spreadsheet (ZEP.PASECFDIPAGO, marked with "Marca Con Excel"): its grid
// lists every document found there; the confirmation refuses any marked row
// the panel above would not list for the client.

#include "revenue/payments/CFDI_Ing.h"

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/GridStore.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class QKeyEvent;
class QLineEdit;

namespace qv::data {
class Cursor;
}

namespace revenue {

class WCONSULTA_FACT : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WCONSULTA_FACT();
    ~WCONSULTA_FACT() override;
    // The work area, the client, the payment data, the period, the options,
    // the sum of the selection and the panel's buttons.
    static const qv::screens::FormDecl& Declaration();

    short frAV6succve = 0;    // work branch
    short frAV164UniCv = 0;   // work operative unit
    QString frAV177Servi;     // environment name
    QV_SCREEN_PARAMS(frAV6succve, frAV164UniCv, frAV177Servi)

    // Grid columns (the last ones hidden).
    enum Column {
        ColSeleccionado, ColEmfc, ColScfc, ColNumser, ColNumfact, ColFecfact, ColNcliente, ColNomcliente, ColSubtot,
        ColTotiva, ColTotIeps, ColFolioFiscal, ColTotfac, ColFactSaldoAct, ColImporteCobrando, ColFormaPago,
        ColMetodoPago, ColFactreten, ColRetban, ColReten, ColAlfc, ColCfdiVersion, ColRfc, ColTipcte, ColTipdoc,
        ColCancelfac
    };

    // A box by its name without "edtQVV" ("Fechainicial", "Sumaseleccion").
    QLineEdit* Field(const QString& name) const;

    void Refresh(bool forced);   // Btn_refresh, F5 (forced); Enter, the grid's focus (when filters changed)
    void Prompt();               // Btn_prompt
    void SelectUnits();          // Uniopera
    void SumAmounts();           // qvBtn37 "Suma Importes"
    void Confirm();              // Confirmar
    void MarkAll();              // qvBtn65 "MarcaTodo" (spreadsheet variant)
    void MarkFromSpreadsheet();  // qvBtn64 "Marca Con Excel" (spreadsheet variant)

    // Stamping type of a branch: 15 for 1-19 and 40-52, 21 for 20-39, else 0.
    static short StampingType(short branch);

protected:
    WCONSULTA_FACT(const qv::screens::FormDecl& decl, bool spreadsheet);
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    // Runs a step of the screen once at a time, every field taken first.
    void step(const std::function<void()>& body);
    void showFields();
    void loadGrid();
    // The next document of the open list into the grid; false at its end.
    bool readDocument();
    void releaseList();
    void redrawn(int first, int last);
    void chooseBank();
    void areaLeft();
    void collectedAmountLeft();
    void selectionChanged();
    bool checks(bool zavod);
    bool eligible(qv::screens::Bookmark bm) const;
    QString account() const;   // the account chosen ("" none)
    // The receipt recorded (and stamped, its voucher made); false when it was
    // not: the marks and amounts stay for another try.
    bool process();

    bool spreadsheet_ = false;
    QString series_;
    QList<QPair<short, short>> pairs_;   // 36: the own unit and 35 chosen
    QString unitsText_;
    bool filtersChanged_ = false;
    QString lastReceipt_;
    int lastZavod_ = 0;
    std::shared_ptr<CFDI_Ing> document_;
    // A client can have thousands of open documents: a page at a time as the
    // grid scrolls, unit after unit.
    qv::data::Cursor* list_ = nullptr;             // the list while it has rows not loaded
    bool onRow_ = false;
    QList<QPair<short, short>> unitsToRead_;       // the units whose documents are still to read
    std::function<void(short, short)> openUnit_;   // binds and opens the list for one unit
};

// WCON_FAC_EXC: the same panel over the invoices a collections spreadsheet names.
class WCON_FAC_EXC : public WCONSULTA_FACT {
    Q_OBJECT
public:
    WCON_FAC_EXC();
    // As the main panel's, without "Compensacion", with the spreadsheet's buttons.
    static const qv::screens::FormDecl& Declaration();
};

} // namespace revenue
