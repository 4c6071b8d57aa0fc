#pragma once
// The receipt print: receipts without CFDI (document type 2) of a branch and
// unit whose numbers lie in a range, one page per receipt, on the report
// viewer. Before a number is drawn, its receipts are stamped with the number
// as their internal-control number (PCONTROLINT_MOD).
//
// RREPREC_MOD prints with the organisation's design, RREPRECS_MOD (branches
// 20 to 39) with the parent agency's; both are the one drawing routine of
// PrintReceipts with their variant's data.

#include <QString>

namespace revenue::receipts {

// What a receipt print variant changes.
struct ReceiptPrintVariant {
    QString object;          // owner of the cursors ("RREPREC")
    QString cursorPrefix;    // "R0563": cursors prefix + 2 ... prefix + 7
    QString documentName;    // the output's document name
    QString logoSetting;     // the INI key (section "QVFiles") naming the logo file
    int logoLeft, logoTop, logoRight, logoBottom;
    // The description cell of a line: its box and alignment, and whether it is
    // drawn before the numbers of the row.
    int descLeft, descTopOffset, descRight, descBottomOffset, descAlign;
    bool descriptionFirst;
};

const ReceiptPrintVariant& OrganisationVariant();
const ReceiptPrintVariant& ParentAgencyVariant();

// The receipts numbered first to last of the branch and unit.
void PrintReceipts(const ReceiptPrintVariant& variant, short branch, short unit, int first, int last);

// "00000123" for 123; a number of eight digits or more as it stands.
QString ReceiptNumberText(int number);

} // namespace revenue::receipts

namespace RREPREC_MOD {
void Execute(short branch, short unit, int first, int last);
}

namespace RREPRECS_MOD {
void Execute(short branch, short unit, int first, int last);
}
