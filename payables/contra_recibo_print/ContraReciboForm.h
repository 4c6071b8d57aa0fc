#pragma once
// The printed contra-recibo of the payables program: one letter page form of
// 26 document rows between a page header and a page footer, drawn on the
// report frame. The draft print ("CR   Previo") and the definitive print
// ("CR   Definitivo") both draw through this form; the variant sets apart the
// few positions, the filler rows and the message band that differ.
//
//   ContraReciboSheet sheet;   // the values the header and footer show
//   ContraReciboForm form(sheet, ContraReciboForm::Variant::Draft);
//   if (!form.Open()) return;  // the viewer refused the document
//   form.DocumentRow(row);     // page check, draw, next line
//   ...
//   form.End();                // the last footer, then page, document, output
//
// Header and footer show the sheet as it stands when they are drawn: a page
// closed by a page break shows the running figures.
//
// Setting (section "QVFiles" of the program's INI file): OrganisationLogoFile,
// the logo picture of the header.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/report/ReportFrame.h"

#include <QRgb>

#include <QString>

#include <cstdint>

namespace payables {

// What the header and footer of a contra-recibo show.
struct ContraReciboSheet {
    short branch = 0;
    short unit = 0;
    std::int32_t number = 0;
    std::int32_t supplier = 0;
    QString supplierName, branchName, unitName;
    QString iden;                 // paying level "C" or "L"
    QString observation;
    QString elabName, elabPost, autoName, autoPost;
    QString status;               // the status label overprinted in silver
    qv::Date conditionDate;       // "CON FECHA :"
    short term = 0;               // payment term in days
    QString conditionCode;        // "RM", "PF"
    qv::Date dueDate;
    QString group;
    QString orders1, orders2;     // the purchase orders, two lines
    qv::Currency subtotal, vat, ieps, total;
    QString words;                // the total in words
    QString note;                 // the grey note of the filler rows (draft only)
};

// One document row (a line of the contra-recibo).
struct ContraReciboRow {
    QString invoice;
    QString code;
    std::int32_t note = 0;
    qv::Currency rate;
    qv::Date date;
    QString warehouseKey, warehouseName;
    qv::Currency amount;
};

class ContraReciboForm {
public:
    enum class Variant { Draft, Definitive };

    // Document names of the two prints.
    static QString DocumentName(Variant variant);

    ContraReciboForm(ContraReciboSheet& sheet, Variant variant);

    // Opens the screen viewer, maximised. False when the document name was
    // refused: nothing is drawn and the output is closed again.
    bool Open();

    // Each band runs the page check first, then draws at the current line.
    void DocumentRow(const ContraReciboRow& row);
    // The rounding row under a document row: its cells, code "RED", the rounding.
    void RoundingRow(const ContraReciboRow& row, const qv::Currency& rounding);
    // The computed bonus of a draft: fee-invoice folio (0 without one), print
    // date, invoice number of the last line and the bonus, negative.
    void BonusRow(std::int32_t folio, const qv::Date& printDate, const QString& invoice, const qv::Currency& bonus);
    void FillerRow();
    // The band that takes the rows' place when the print is refused.
    void MessageBand(const QString& text);

    // The last footer, then the page, the document and the output.
    void End();

    int rows() const { return rows_; }
    bool isOpen() const { return run_.isOpen(); }

private:
    void Header(int y);
    int Footer(int y);
    void Columns(int y);
    void RowCells(int y, const ContraReciboRow& row, const QString& code);
    void Attr(const QString& font, int size, bool bold = false, bool italic = false, QRgb colour = 0);
    void Box(int l, int t, int r, int b);

    ContraReciboSheet& sheet_;
    Variant variant_;
    qv::report::ReportRun run_;
    int rows_ = 0;
};

} // namespace payables
