#pragma once
// WCONSULTA151, "Documentos Seleccionables del Movimineto 151": the remissions
// of movement 151 of the commercial system that no invoice holds yet
// (DocAsignado null or 0) and that are not in a draft that still exists, for
// the panel's branch and unit, the unit's previous keys and, for branches 1
// and 44, up to 35 units picked with "Selecciona U.O.", in a channel range and
// a period. The user picks the client (a miscellaneous client of the branch
// and unit), marks remissions and sets the discount, the freight and
// iron-sale options and the distribution and transmission cost; "Confirmar"
// turns every marked remission into one invoice draft (one unit of work, see
// Mov151Run.h) that the fiscal-documents panel issues and stamps.
// "Consulta a Excel" writes the marked remissions to a spreadsheet file.
//
// A reload reads the remissions a page at a time; "Marca Todo" and "Desmarca
// Todo" read the rest first, so they act on every row of the filters.
//
//   revenue::WCONSULTA151 panel;
//   panel.QVObjDsp(branch, unit);   // short&, short&

#include "revenue/mov151/Mov151Run.h"
#include "revenue/mov151/SelectionPanel.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"

#include <QList>
#include <QPair>
#include <QString>
#include <set>
#include <tuple>

class QCheckBox;
class QEvent;
class QKeyEvent;
class QLineEdit;

namespace revenue {

class WCONSULTA151 : public revenue::mov151::SelectionPanel {
    Q_OBJECT
public:
    WCONSULTA151();
    // What tells the panels built on this frame apart.
    struct Variant {
        QString object;       // screen name
        QString caption;
        QString helpTopic;
        QString dateTitle;    // title of "Fecha inválida"
        QString cursor;       // cursor of the remissions statement
        bool textFiles = false;   // "BuscaTxt" and "Saldos Fact"
        bool substitution = false; // the draft substitutes an issued invoice ("Buscar  CFDI")
    };
    ~WCONSULTA151() override;
    // The fields and buttons of each panel built on this frame, by its name.
    static const qv::screens::FormDecl& Declaration(const QString& object = QStringLiteral("WCONSULTA151"));

    short frAV23Suc = 0;   // branch
    short frAV24Uni = 0;   // operative unit
    QV_SCREEN_PARAMS(frAV23Suc, frAV24Uni)

    enum Column {
        ColSeleccionado, ColSucCve, ColUopCve, ColAlmCve, ColOrdenDocto, ColRCanCve, ColRMovCve, ColRFechaDoc,
        ColRDocNumDoc, ColRSubTotal, ColRImporteIeps, ColRImporteIva, ColRtotalDoc
    };

    QLineEdit* Field(const QString& name) const;
    QCheckBox* Check(const QString& name) const;
    QString LastSpreadsheet() const { return lastFile_; }

    void Reload() override; // "Renovar", F5, the refresh command
    void SelectUnits();     // "Selecciona U.O."
    void ChooseChannel();   // the channel prompt
    void MarkAll(int value);
    void Sums();
    void Invoice();         // "Confirmar"
    void Spreadsheet();     // "Consulta a Excel"
    void FindTextFile();    // "BuscaTxt": marks the current row when its text file was passed
    void InvoiceBalances(); // "Saldos Fact"
    void FindInvoice();     // "Buscar  CFDI": the invoice to be substituted

protected:
    explicit WCONSULTA151(Variant variant);
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    void takeFields() override;
    bool keepsEnter(const QKeyEvent* e) const override;

private:
    void showFields();
    void fieldChanged(const QString& field);
    void lookUpClient();
    void computeVat();
    QList<qv::screens::Bookmark> markedRows() const;
    revenue::mov151::Remission remissionAt(qv::screens::Bookmark bm) const;

    bool substitutable(bool quiet);
    Variant variant_;
    // The invoice a substitute draft replaces, as the last lookup found it.
    bool invoiceFound_ = false;
    QString originSeries_, originFolio_, originUuid_;
    // Panel values.
    QString sucName_, uniName_;
    int client_ = 0;
    short clientFound_ = 0;
    int foundClient_ = 0;   // the client the last lookup found (0: none)
    QString clientName_, rfc_, address1_, address2_, city_, postalCode_;
    short channel_ = 0;
    QString channelName_;
    short fromChannel_ = 1, toChannel_ = 9999;
    qv::Date from_, to_;
    qv::Currency discount_, cost_, costVat_, costVatAmount_, costTotal_, sum_;
    QString series_;
    QString unitsText_;
    QList<QPair<short, short>> pairs_;   // 37 pairs: own unit, 35 selected, previous keys
    // The remissions in a draft that still exists, as the last reload found them.
    std::set<std::tuple<short, short, short, int>> inDrafts_;
    revenue::mov151::RunResult lastRun_;
    QString lastFile_;
};

// WCONSULTA151PASE, "Consulta151 Pase": the same panel reached by its handler
// id only, with "BuscaTxt" (marks the current remission when its text file is
// recorded in ZEP.PASE151) and "Saldos Fact".
class WCONSULTA151PASE : public WCONSULTA151 {
    Q_OBJECT
public:
    WCONSULTA151PASE();
};

// WCFDI_SUSTITUYE, "Sustitucion de CFDI": the same panel making the draft of
// a substitute invoice (relation type "04") for an issued, not cancelled
// movement-151 invoice of the branch and unit, found by its series and folio
// with "Buscar  CFDI". The invoice is read again at "Confirmar"; an invoice
// without a valid fiscal folio, or one that a draft in capture already
// substitutes, is refused.
class WCFDI_SUSTITUYE : public WCONSULTA151 {
    Q_OBJECT
public:
    WCFDI_SUSTITUYE();
};

} // namespace revenue
