#pragma once
// TFACTTMP, "Módulo de Documentos Fiscales": the draft of an invoice, receipt,
// credit note or charge note. The header is one row of ZEP.FACTTMP, the lines
// the rows of ZEP.FACTTMP1 in the lines grid.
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
// field, or closing the screen) writes the line counter and commits. In "DLT"
// the screen asks, deletes the lines and the header and closes by itself.
//
// Money is qv::Currency throughout; the line amounts and document totals are
// those of revenue/documents (the draft's variant: IEPS to four decimals), so
// that the preview print shows the same figures.

#include "revenue/documents/DocumentAmounts.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/ui/QVScreen.h"

#include <QPair>
#include <QVariant>
#include <QVector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qv::data {
class Cursor;
}

namespace revenue {

class TFACTTMP : public qv::QVScreen {
    Q_OBJECT
public:
    TFACTTMP();
    ~TFACTTMP() override;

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
    // The enter step: at the header it enters the lines (header checked and
    // written); at the lines it saves the current grid row.
    void Qv_Enter_exec();
    // The preview action ("impprev").
    void PrintPreview();

    // ---- what the screen holds (for callers and tests)
    QString Mode() const { return mode_; }
    int Level() const { return level_; }
    int LineCounter() const { return counter_; }
    const revenue::documents::DocumentTotals& Totals() const { return totals_; }
    const revenue::documents::LineAmounts& CurrentLineAmounts() const { return wl_.amounts; }
    QString AmountInWords() const { return words_; }
    // A header value by column name ("comentfacttmp", "DesctoTmp"...).
    QVariant HeaderValue(const QString& column) const;
    QTableWidget* Grid() const { return grid_; }
    QWidget* Control(const QString& name) const;

    // ---- user gestures on the lines grid, as the grid's editors do them
    // Moves the grid's current cell (rules of the cells passed over run on a
    // forward move; leaving a changed row forwards saves it, upwards drops it).
    void GoToCell(int row, int column);
    // Types a text into a cell of the current row (a number, a description).
    void TypeInCell(int column, const QString& text);
    // Chooses the entry with that key in a list column of the current row
    // (product key, unit key, VAT rate, IEPS rate); the check-box column takes
    // 1 or 0.
    void ChooseInCell(int column, const QVariant& key);
    // The delete button: the current line at the lines level (after the
    // question), the whole draft at the header.
    void PressDelete();

    // Grid columns.
    enum GridCol {
        ColCons = 0, ColSuc, ColUop, ColArea, ColCantidad, ColProdServ, ColDescrip, ColPartida, ColPunit,
        ColUnidad, ColImporte, ColIvaIeps, ColIva, ColImpIva, ColIeps, ColImpIeps, ColTotalLinea, ColCveArt,
        ColUnidadMed, ColCantidadEntera, ColExisteSuc, ColExisteUop, ColExisteArea, ColImpDescto,
        ColImpNvoIva, ColAyoban, ColCount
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;

public:
    // One line of the draft as the screen holds it.
    struct Line {
        short cons = 0, suc = 0, uop = 0, area = 0, ivaIeps = 0;
        int cveArt = 0, partida = 0;
        QString unidadMed, prodServ, descrip, unidad;
        qv::Currency cantidad, punit, ival, tasaIeps, impnvoiva;
        // screen values
        revenue::documents::LineAmounts amounts;
        short existeSuc = 0, existeUop = 0, existeArea = 0, ayoban = 0;
    };

private:
    void buildForm();
    void fillLists();

    // header
    bool headerFieldFocusIn(int n);
    void rightClick(QWidget* field);
    void acceptField(int n);
    bool validateHeader(int upTo);                 // VL3W240
    bool validateHeaderField(int n);               // VF3W240
    bool checkDocumentKey();                       // VA3W6O01
    bool checkDiscount();
    bool checkDate();
    bool checkClient();
    bool checkCatalogKey(int n);
    bool changeLevel(int target);                  // SL3W0
    bool processHeader(const QString& mode);       // PR3W240
    void headerSetUp();                            // SA3W240
    void prepareDelete();                          // DC3W240
    void afterConfirm();                           // PE3W240
    void blankHeader();                            // BL3W240
    void showHeader();                             // DS3W240
    void refreshHeader(bool display, bool takeRow);
    bool writeHeader();                            // WR3W240
    bool deleteWholeDraft();
    int readHeader(qv::data::Cursor& c);           // fetch into the row buffer
    void takeCompareCopy();                        // ZM3W240
    bool differsFromCompareCopy() const;
    void computeFullTotals();
    void formWords();
    void showTotals();                             // DS3W241
    void applyDateRule(bool moveFocus);
    void focusFirstHeaderField();
    void commitAll();
    void bindKey(qv::data::Cursor& c, int firstPos);
    void selectCombo(QComboBox* combo, const QVariant& key);
    revenue::documents::TaxOptions options() const;

    // lines
    void loadLines();                              // qvSLPg26gs
    int readLine(int op);                          // MV3W241
    void lineToGridRow(int row);
    void gridRowToLine(int row);
    void blankLine();
    void startNewLineAt(int row, int column);   // a key typed or chosen on a new line
    QString promptFor(const QString& prompt);   // the prompt's choice ("" when none)
    // A blank SAT key: the user is offered its prompt; false while still blank.
    bool keyOrPrompt(QString& key, const QString& prompt, int row);
    void lineFormulas(bool copyStored);
    void computeCurrentLine();
    bool validateLine(int upTo);                   // VL3W241
    bool validateLineField(int n);                 // VF3W241
    bool lineFail(int n, const QString& message);
    bool saveRow(int row);
    bool processLine(const QString& mode);         // PR3W241
    bool writeLine();                              // WR3W241
    bool deleteLine();                             // DE3W241
    void abandonRow(int row);
    void restoreTotals();                          // OR3W241
    void saveTotals();
    void linesSetUp();                             // SA3W241
    void rowModeStep();                            // qvSIMd26gs
    void onCurrentCellChanged(int row, int column, int previousRow, int previousColumn);
    int lineReadInto(qv::data::Cursor& c, Line& line);
    void bindLineKey(qv::data::Cursor& c, short cons);
    bool isNewRow(int row) const;
    void setCell(int row, int column, const QString& text, const QVariant& key = {});
    void ensureNewRowLine();
    void moveGridCell(int row, int column);

    // header values: one per column of ZEP.FACTTMP in table order
    QVector<QVariant> hv_, buf_, cmp_;
    bool bufValid_ = false;

    QString mode_ = QStringLiteral("UPD"), headerMode_, linesMode_;
    int level_ = 0;
    int headerNext_ = 1, focused_ = 0;
    bool closing_ = false, running_ = false, promptOrLoad_ = false, switching_ = false;
    bool rowFound_ = false, refusal_ = false, changed_ = false, busy_ = false, validating_ = false;
    bool headerHadFocus_ = false, dateInvalid_ = false, clientFound_ = false, loading_ = false;
    bool gridEntering_ = false, gridFocusSeen_ = false, eventsSuspended_ = false, moving_ = false, cellGuard_ = false;
    short providerPayMethod_ = 0;
    int docYear_ = 0;
    QString words_, substitution_;

    // totals and line counter
    revenue::documents::DocumentTotals totals_, savedTotals_;
    revenue::documents::LineAmounts oldAmounts_;
    QString savedWords_;
    int counter_ = 0, savedCounter_ = 0;

    // lines
    QVector<Line> rows_;      // the grid's rows as loaded or accepted
    Line wl_, stored_, asRead_;
    QString lineMode_ = QStringLiteral("DSP");
    int gridNext_ = 1;
    bool lineChanged_ = false, rowLocked_ = false, lastLineResult_ = true;
    int curRow_ = -1;

    // lists of the grid's list columns: key and caption
    QVector<QPair<QVariant, QString>> prodList_, unitList_, ivaList_, iepsList_;

    // widgets
    QVector<QWidget*> fields_;   // 1..11 the checked header fields
    QLineEdit *edtNumDocto_ = nullptr, *edtDescto_ = nullptr, *edtFecha_ = nullptr, *edtCliente_ = nullptr,
              *edtComent_ = nullptr;
    QCheckBox *chkFletes_ = nullptr, *chkFierro_ = nullptr;
    QComboBox *cboCanal_ = nullptr, *cboMetodo_ = nullptr, *cboForma_ = nullptr, *cboUso_ = nullptr,
              *cboTipoCliente_ = nullptr, *cboTipoDocto_ = nullptr;
    QLineEdit *edtSucursal_ = nullptr, *edtUnidad_ = nullptr, *edtSucNom_ = nullptr, *edtUniNom_ = nullptr,
              *edtSerie_ = nullptr, *edtSerieX_ = nullptr, *edtFolioX_ = nullptr, *edtFolioFiscal_ = nullptr,
              *edtSustitucion_ = nullptr, *edtNomCliente_ = nullptr, *edtRFC_ = nullptr, *edtCP_ = nullptr;
    QLineEdit *edtSubtotal_ = nullptr, *edtDescuento_ = nullptr, *edtIVA_ = nullptr, *edtIEPS_ = nullptr,
              *edtRet_ = nullptr, *edtTotal_ = nullptr, *edtLetra_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPushButton *btnEnter_ = nullptr, *btnDelete_ = nullptr, *btnCancel_ = nullptr;
};

} // namespace revenue
