#pragma once
// TFACTTMP, "Módulo de Documentos Fiscales": the draft of an invoice, receipt,
// credit note or charge note. The header is one row of ZEP.FACTTMP, the lines
// the rows of ZEP.FACTTMP1 in the lines grid. A declaration on the transaction
// engine plus the hooks where the draft differs: its header checks, its line
// rules, the amounts of a line and the document totals.
//
//   revenue::TFACTTMP screen;
//   short tipdoc = 1, tipcte = 2, emfc = 1, scfc = 1, alfc = 1, person = 2;
//   int client = 10, consec = 123;
//   QString number = "123", mode = "UPD", series = "FC", ...;
//   screen.QVObjDsp(tipdoc, tipcte, client, number, emfc, scfc, alfc, mode, consec, series, person,
//                   serx, folx, uuid, branchName, unitName, relation, user);
//
// The run: opening in "UPD" reads nothing until a header field takes the
// focus; that first check reads the draft and its lines. The header fields
// are checked in their order; entering the lines grid (the Enter button or
// the confirm command at the header) checks every header field, locks the
// header row, compares it with the row as read and writes it. Each grid row
// is checked column by column and written when the row is left forwards or
// confirmed; the totals follow by increments. Leaving the lines (a header
// field, or closing the screen) writes the line counter and commits; a draft
// changed in "UPD" then closes, and in "INS" a new blank draft starts. In
// "DLT" the screen asks, deletes the lines and the header and closes by
// itself; "DSP" shows the draft read-only.
//
// Money is qv::Currency throughout; the line amounts and document totals are
// those of revenue/documents (the draft's variant: IEPS to four decimals), so
// that the preview print shows the same figures.

#include "revenue/documents/DocumentAmounts.h"
#include "revenue/documents/DocumentCall.h"
#include "runtime/screens/TransactionScreen.h"

#include <QString>

namespace revenue::documents {
template <class Screen>
struct DocumentScreenHooks;
}

namespace revenue {

class TFACTTMP : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TFACTTMP();
    static const qv::screens::TransactionDecl& Declaration();

    // Shows the draft screen and returns when the user closes it (modal wait
    // of the runtime). Every parameter is read at the start and written back
    // at the end (the mode as the screen ends in it, the series as the unit
    // gave it).
    int QVObjDsp(short& tipdoc, short& tipcte, int& ncliente, QString& numfacttmp, short& emfc, short& scfc,
                 short& alfc, QString& mode /* "INS" "UPD" "DLT" "DSP" */, int& numfactValue, QString& numser,
                 short& tipoPersona, QString& numserx, QString& numfactx, QString& folioFiscalOrigen,
                 QString& sucNom, QString& uniNom, QString& tipoRelacion, QString& usuario);

    // "impprev" prints the preview; other ids are standard commands.
    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;
    // Only 7, confirm, does anything (the enter step).
    void QVMoveMnu(int n) override;
    // The preview action ("impprev").
    void PrintPreview();

    // ---- what the screen holds (for callers and tests)
    // The document totals as the screen shows them.
    revenue::documents::DocumentTotals Totals() const;
    QString AmountInWords() const;
    int LineCounter() const { return Counter(2); }

    // Grid columns.
    enum GridCol {
        ColCons = 0, ColSuc, ColUop, ColArea, ColCantidad, ColProdServ, ColDescrip, ColPartida, ColPunit,
        ColUnidad, ColImporte, ColIvaIeps, ColIva, ColImpIva, ColIeps, ColImpIeps, ColTotalLinea, ColCveArt,
        ColUnidadMed, ColCantidadEntera, ColExisteSuc, ColExisteUop, ColExisteArea, ColImpDescto,
        ColImpNvoIva, ColAyoban, ColRetenido, ColCount
    };

    // The parameters, in call order.
    short frA1700tipdo = 0, frA1699tipct = 0;
    int frA1710nclie = 0;
    QString frAV13ffactu;
    short frA1694emfct = 0, frA1695scfct = 0, frA1696alfct = 0;
    QString frQv_mode;
    int frA1717conse = 0;
    QString frA1697numse;
    short frAV40TipoPe = 0;
    QString frA2758numse, frA2759numfa, frA3121Folio, frAV63SucNom, frAV64UniNom, frA3363TipoR, frAV66Usuari;

protected:
    void qv_Init_all() override;
    void QVPrepare() override;
    void QVStart() override;
    void QVActivated() override;
    void QVRelease() override;

private:
    friend struct revenue::documents::DocumentScreenHooks<TFACTTMP>;

    // The parameters the caller passes and gets back.
    revenue::documents::DocumentCall call();

    // header
    bool checkHeaderField(int field);
    bool keyRead(bool found);
    void refresh();
    void documentLoaded() { refresh(); }
    void headerSetUp();
    void afterLinesLeft();
    void applyDateRule();
    bool checkDiscount();
    bool checkClient();
    bool checkCatalogKey(int field);
    void lookUpClient();
    void blankNewDraft();
    revenue::documents::TaxOptions options() const;
    void formWords();
    void showTotals();

    // lines
    bool checkLineField(int field);
    QString prompt(const QString& prompt);
    void computeLine();
    bool beforeLineWrite(const QString& mode);

    short providerPayMethod_ = 0;
    bool clientFound_ = false;
    int docYear_ = 0;
};

} // namespace revenue
