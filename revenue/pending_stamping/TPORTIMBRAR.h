#pragma once
// TPORTIMBRAR, "Documentos Pendientes por Timbrar": an issued fiscal document
// that was never stamped, corrected before it is stamped again. The header is
// its row of ZEP.FACT, the lines its rows of ZEP.FACT1 in the lines grid. A
// declaration on the transaction engine plus the hooks where the document
// differs: the cancellation-reason check of the document number, the RFC
// check of the client, the date, the line rules and the line amounts and
// totals (the one implementation of document amounts, as the issue computes
// them).
//
// In "UPD" the document is read when the first header field takes the focus;
// entering the lines checks every header field and writes the header after
// locking and comparing it; each line is written when its row is left; leaving
// the lines for the header writes the line counter, commits and closes. A
// refused write keeps the user where he was, with the totals of the last
// accepted line.
//
//   revenue::TPORTIMBRAR screen;
//   screen.QVObjDsp(tipdoc, tipcte, client, number, emfc, scfc, alfc, mode, numberValue, series,
//                   branchName, unitName, substitution);

#include "revenue/documents/DocumentAmounts.h"
#include "runtime/screens/TransactionScreen.h"

#include <QString>

namespace revenue::documents {
template <class Screen>
struct DocumentScreenHooks;
}

namespace revenue {

class TPORTIMBRAR : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TPORTIMBRAR();
    static const qv::screens::TransactionDecl& Declaration();

    int QVObjDsp(short& tipdoc, short& tipcte, int& ncliente2, QString& numfact, short& emfc, short& scfc,
                 short& alfc, QString& mode, int& consecfac, QString& numser, QString& sucNom, QString& uniNom,
                 QString& sustitucion);

    void QVMoveMnu(int n) override;

    // The document totals as the screen shows them.
    revenue::documents::DocumentTotals Totals() const;

    enum GridCol {
        ColCons = 0, ColCantidad, ColProdServ, ColDescrip, ColPartida, ColPuni, ColUnidadMed, ColUnidad, ColIvaIeps,
        ColIva, ColImpIva, ColIeps, ColImpIeps, ColImporte, ColCount
    };

    short frA542tipdoc = 0, frA541tipcte = 0;
    int frA551nclien = 0;
    QString frAV13ffactu;
    short frA536emfc = 0, frA537scfc = 0, frA538alfc = 0;
    QString frQv_mode;
    int frA558consec = 0;
    QString frA539numser, frAV57SucNom, frAV58UniNom, frAV56Susti;

protected:
    void QVPrepare() override;
    void QVStart() override;
    void QVRelease() override;

private:
    friend struct revenue::documents::DocumentScreenHooks<TPORTIMBRAR>;

    bool checkHeaderField(int field);
    bool keyRead(bool found);
    void documentLoaded();
    void afterLinesLeft();
    bool checkClient();
    revenue::documents::TaxOptions options() const;
    void showTotals();

    bool checkLineField(int field);
    void computeLine();
    bool beforeLineWrite(const QString& mode);

    int docYear_ = 0;
};

} // namespace revenue
