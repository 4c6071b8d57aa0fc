#pragma once
// The reprint request of an issued invoice, credit note or charge note: logs
// in to the reprint-authorisation service with the user's account, gives
// every document of the branch and unit with that number and type a new
// document key (stored enciphered and committed before anything is sent),
// and sends the service one request per document with its amounts and the
// key in the clear. The service answers the user, outside the system, with an
// authorisation code for the authorised print.
//
// Every failure is told to the user here; the result says whether the
// service acknowledged the batch. The password is never shown, logged or kept.

#include <QString>

namespace PCODIGOPRUEBAFISCAL2_MOD {

// Time-out of each post, in seconds (300; tests shorten it).
int& TimeoutSeconds();

// What the user is told when no document of the branch and unit carries the
// number and type: the service got a batch without requests.
QString NoDocumentText();

// True once the service acknowledged at least one request without an error.
[[nodiscard]] bool Execute(short branch, short unit, int number, short tipdoc, const QString& account, const QString& password);

} // namespace PCODIGOPRUEBAFISCAL2_MOD
