#pragma once
// TFACT, "Recibos de Ingresos sin CFDI": a receipt of income that carries no
// CFDI (a ZEP.FACT row of document type 2) with its lines (ZEP.FACT1) in the
// grid ctrS30gs. A declaration on the transaction engine plus the hooks where
// the receipt differs: its header checks (bank and its accounts, dates,
// client, the contract of an external employee), its line checks (budget
// item, branch, unit, the IEPS rate), the receipt amounts, the queue row of
// the treasury and the receipt number.
//
//   revenue::TFACT screen;
//   short tipdoc = 2, tipcte = 2, emfc = 1, scfc = 1, alfc = 1;
//   int client = 0, consec = 124;
//   QString number = "00000124", mode = "INS", series = "RC", branch = "...", unit = "...";
//   screen.QVObjDsp(tipdoc, tipcte, client, number, emfc, scfc, alfc, mode, consec, series, branch, unit);
//
// One receipt is one unit of work: the header is written when the user enters
// the lines, each line (and the receipt's row in the treasury queue,
// ZEP.BKTEMREC) as it is confirmed, and everything, with the receipt's last
// line number, is committed together when the lines are left for the header
// (or the screen is closed from the lines). A failure before that leaves
// nothing of the receipt in the database.
//
// The number of a new receipt is handed out when its header is written, under
// the lock of the series (revenue::documents::AllocateFolio): the number the
// receipts panel proposed is kept when it is still free, otherwise the
// receipt takes the next free one, which the screen shows. A series that has
// reached 99999999 takes no more receipts.
//
// A receipt that pays documents (rows in ZEP.FACTCXC) cannot be deleted here:
// their balances depend on it. Those rows are the screen's third level: read
// when a receipt is shown (the first one current, the others in turn), never
// shown or written here (the payment procedures write them); they give the
// receipt's paid amount and its balance, total minus paid.

#include "revenue/documents/DocumentAmounts.h"
#include "revenue/documents/DocumentCall.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/TransactionScreen.h"

#include <QList>
#include <QString>

namespace revenue::documents {
template <class Screen>
struct DocumentScreenHooks;
}

namespace revenue {

class TFACT : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TFACT();
    static const qv::screens::TransactionDecl& Declaration();

    // Shows the receipt screen and returns when it closes. Every parameter is
    // read at the start and written back at the end.
    int QVObjDsp(short& tipdoc, short& tipcte, int& ncliente2, QString& numfact, short& emfc, short& scfc,
                 short& alfc, QString& mode /* "INS" "UPD" "DLT" "DSP" */, int& consecfac, QString& numser,
                 QString& sucNom, QString& uniNom);

    // Only 7, confirm, does anything.
    void QVMoveMnu(int n) override;

    // ---- what the screen holds (for callers and tests)
    revenue::documents::DocumentTotals Totals() const;
    QString AmountInWords() const { return Total(2, QStringLiteral("words")).toString(); }

    // ---- the paid documents (ZEP.FACTCXC) of the receipt shown
    struct PaidDocument {
        short number = 0;            // cxcNoPago
        QString series, folio;       // CxcNumSer, CxcNumFact
        QString fiscalFolio;         // cxcFolioFiscal
        qv::Date paidOn;             // cxcFechaPago
        short form = 0;              // cxcFormaPago
        QString method, currency;    // cxcMetodoPago, cxcMoneda
        qv::Currency owed, paid;     // cxcImporteFact, cxcImporte
    };
    // Positions the level: 1 its first row, 6 the row after the current one
    // (the level is blanked when there is none). 0 with the row current, 101
    // when there is no such row.
    int MV36444(int op);
    const PaidDocument& PaidRow() const { return paidRow_; }
    // Sum of cxcImporte over the receipt's rows, and the receipt's total less it.
    qv::Currency PaidSum() const { return paidSum_; }
    qv::Currency Balance() const;

    // Grid columns.
    enum GridCol {
        ColCons = 0, ColCantidad, ColDescrip, ColPartida, ColSuc, ColUop, ColPuni, ColIvaIeps, ColIva, ColSublin,
        ColIeps, ColImpIeps, ColTotlin, ColSucban, ColUopban, ColAyoban, ColCveArt, ColProdServ, ColClaveUnidad,
        ColImpDescto, ColTotalLinea, ColUnidadMed, ColArea, ColImpNvoIva, ColCount
    };

    // The parameters, in call order.
    short frA542tipdoc = 0, frA541tipcte = 0;
    int frA551nclien = 0;
    QString frAV13ffactu;
    short frA536emfc = 0, frA537scfc = 0, frA538alfc = 0;
    QString frQv_mode;
    int frA558consec = 0;
    QString frA539numser, frAV64SucNom, frAV65UniNom;

protected:
    void qv_Init_all() override;
    void QVPrepare() override;
    void QVStart() override;
    void QVRelease() override;

private:
    friend struct revenue::documents::DocumentScreenHooks<TFACT>;

    // The parameters the caller passes and gets back.
    revenue::documents::DocumentCall call();

    // header
    bool checkHeaderField(int field);
    bool keyRead(bool found);
    void newReceiptValues();
    void documentLoaded() { newReceiptValues(); }
    void headerSetUp();
    void afterLinesLeft();
    void loadAccounts();
    void lookUpClient();
    bool checkContract();
    bool allocateNumber();
    revenue::documents::TaxOptions options() const;
    void formWords();
    void showTotals();

    // lines
    bool checkLineField(int field);
    void computeLine();
    bool beforeLineWrite(const QString& mode);
    int lineBrings(const QString& mode);
    int queue();

    void loadPaidDocuments(bool stored);

    int docYear_ = 0;
    PaidDocument paidRow_;
    qv::Currency paidSum_;
};

} // namespace revenue
