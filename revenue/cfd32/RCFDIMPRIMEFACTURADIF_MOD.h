#pragma once
// "cfd Imprime Factura ZEZ": the print of a CFD record of the older path with
// its promissory note: the page header with the issuer, the place of issue,
// the approval data and the client; the lines with their price and amount;
// the totals box with the amount in words and the withholding legend; the
// comments; the original string and the seal; the promissory note ("PAGARÉ")
// when the addenda carry one; and a closing legend. Output to the viewer, the
// printer or a file, as the user chooses.

#include <QString>

class CFD;

namespace RCFDIMPRIMEFACTURADIF_MOD {

// Asks the destination, then prints. The text argument is not used.
void Execute(CFD& cfd, const QString& key);

// Prints to a destination: "SCR" viewer, "PRN" printer, any other a file.
// False when the output could not be opened or named.
bool Print(const CFD& cfd, const QString& destination);

// The original string of a record: "||" + its elements joined by "|" + "||".
QString OriginalString(const CFD& cfd);
// The document title line: "FACTURA:DDFFTC-00001234".
QString TitleLine(const CFD& cfd);

} // namespace RCFDIMPRIMEFACTURADIF_MOD
