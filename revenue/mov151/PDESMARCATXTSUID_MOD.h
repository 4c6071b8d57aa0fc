#pragma once
// Unmarking of every commercial-system remission invoiced under one fiscal
// folio: the remissions of KELD2015.REMISION_FACTZEP whose DocFacturado is the
// folio (any movement, marked or not), in branch, unit, warehouse and document
// order, each sent the remission-marking call with Marcar 0, a blank UUID and
// its own channel. Reads only; writes and commits nothing.
//
// Returns the calls made. A failed call of a location that stops on errors
// raises qv::QvError with the client's code and text (the calls before it
// stand, the ones after it are not sent); a location that only records its
// failures goes on with the next remission.

#include <QString>

namespace PDESMARCATXTSUID_MOD {
[[nodiscard]] int Execute(const QString& folioFiscal);
}
