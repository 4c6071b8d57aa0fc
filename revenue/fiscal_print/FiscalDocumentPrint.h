#pragma once
// The self-printed fiscal layout of an issued invoice, credit note or charge
// note: three copies ("ORIGINAL - CLIENTE", "COPIA - CONTABILIDAD", "COPIA -
// TESORERÍA") of the document with its authentication sign, made with a new
// document key that replaces the stored one.
//
// Two prints share it:
//   PREPFACDEF_MOD::Execute   the authorised print: to the printer (form
//                             "LASER FISCAL PRINTER" of "QVPRN.INI"), and the
//                             print recorded on the document (reimp 1,
//                             fecreimp, usuaut, statuspago 0);
//   PDOCTOCANCELADO_MOD::Execute  a cancelled document: to the viewer, marked
//                             cancelled with its pictures, nothing but the
//                             control number and the key written.
//
// Settings (program INI): [UTERVAL] OrganisationNameText,
// OrganisationAddressText, OrganisationPostalRfcText (the company lines of the
// heading); [QVFiles] OrganisationLogoFile, FiscalRfcPicture (default
// "RFC.JPG"), CancelledPicture (default "cancelada.JPG") and
// CancelledSlicePicture1..4 (default "cancelada1.jpg".."cancelada4.jpg");
// relative picture names are taken from the pictures folder (GraphPath).

#include <QString>

namespace revenue::fiscal_print {

// A number as the document's 8-character number text (leading zeros); a text
// of more than 8 characters or an empty one is kept as it stands.
QString DocumentNumberText(const QString& number);

// Why the last print wrote nothing although it found the document (the master
// key of the document keys could not be had), or the whole sentence told of a
// document another program held; empty otherwise.
QString LastPrintProblem();

} // namespace revenue::fiscal_print

namespace PREPFACDEF_MOD {
// Prints the document of the branch, unit, number, series and type on the
// fiscal printer and records the authorised print with the authorising user.
void Execute(short branch, short unit, const QString& number, const QString& series, short tipdoc,
             const QString& user);
} // namespace PREPFACDEF_MOD

namespace PDOCTOCANCELADO_MOD {
// Prints the cancelled document of the branch, unit, number, series and type,
// in whichever warehouse it is, to the report viewer.
void Execute(short branch, short unit, int number, const QString& series, short tipdoc);
} // namespace PDOCTOCANCELADO_MOD
