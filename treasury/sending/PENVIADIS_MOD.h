#pragma once
// Hands the head office's ticked request lines over for payment: for each
// line, the copy of its request header (ZEP.DISPERSIONTMP, with the total of
// all the request's lines) and of the line (ZEP.DISPERSIONTMP1, with its VAT,
// programme, the period and the unit's bank account), the line put at level 3
// ("BANCOS"), flagged as sent today and as pending in the bank sending list,
// and its header flagged as pending too.
//
// Every line is named by its request's whole key and must be of the typed
// period (the header's period and the line's payment period), still unsent
// and, when it names a requesting area, authorised: the check is made on the
// line locked for the update, so a line that another workstation sent
// meanwhile stays with that transfer and is neither copied nor marked again.
// A header is copied only together with a line of it. All the lines of one
// call are one unit of work: either every line that passed is handed over, or
// (a failure, a lock not released) nothing is.

#include "treasury/request_rows/RequestLine.h"

#include <QList>

namespace PENVIADIS_MOD {

struct Line {
    treasury::RequestLine key;
    short TpoProgram = 0;   // programme type carried into the copy
};

// Status 0 when committed (`sent`, when given, receives the lines handed over,
// in the order given), or the status that stopped it (nothing written).
[[nodiscard]] int Execute(const QList<Line>& lines, short period, QList<treasury::RequestLine>* sent = nullptr);

} // namespace PENVIADIS_MOD
