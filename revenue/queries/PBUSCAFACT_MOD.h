#pragma once
// The pass of one day's receipts to the bank-transfer tables: every receipt
// in force (ZEP.FACT, document type 2, not cancelled) of a branch and
// operative unit dated that day is totalled per bank and account into which it
// was deposited, and each sum becomes one header in ZEP.BKTRANSF and one line
// "INGRESOS POR CAJA" of annex 3 in ZEP.BKTRANSF1.
//
// A day already passed (annex-3 lines of the branch, unit and date exist) is
// refused with a message and nothing is written. The pass holds the lock of
// its branch, unit and day from that check to its end (number allocator), and
// each line takes its number ("conta") through the allocator: two programs
// never pass one day twice nor number two lines alike. A group whose account number
// is not an account of the bank for the branch and unit is not written; the
// user is told which bank and account were left out. The pass is one unit of
// work: it is committed at its end or leaves nothing; the box of each group
// written (bank, branch, unit, account, day) is shown after the commit.

namespace qv {
class Date;
}

namespace PBUSCAFACT_MOD {

// What a pass did (for the caller's own messages and for tests).
struct Outcome {
    bool alreadyPassed = false;   // the day had been passed before: nothing written
    int groups = 0;               // bank and account groups of the day's receipts
    int written = 0;              // groups written (a header and a line each)
    int unknownAccounts = 0;      // groups left out for want of their account
    bool refused = false;         // another program held the day, or the database refused the pass: nothing written
};

// Whether the day was dealt with: passed, found passed before, or without
// receipts (false when another program or the database stopped it: told).
bool Execute(short branch, short unit, const qv::Date& date);
// The same, giving back what was done.
Outcome Pass(short branch, short unit, const qv::Date& date);

} // namespace PBUSCAFACT_MOD
