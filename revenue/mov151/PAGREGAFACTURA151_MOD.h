#pragma once
// One remission of the commercial system made into one complete movement-151
// invoice draft, in one unit of work: its own draft number (PFOLFAC2_MOD),
// the header of PAGREGAFACTURA151CAB_MOD, one draft line per remission line
// (in article-description order, numbered 1 to n, whatever its pieces, never
// merged), and the line's amounts on the budget distribution (BookLine).
// Where the lines of PAGREGAFACTURA151DET_MOD differ:
//   - the VAT rate comes from the line's VAT amount: Round(VAT ÷ amount, 2),
//     so 15.99 on 100.00 is 0.16 (a line of amount 0 has rate 0);
//   - product/service key "80141700"; suctmp, uoptmp and AreaZavodTmp 0;
//   - the distribution rows carry the RFC the client lookup found;
//   - the header's ultconsetmp holds the number of lines;
//   - nothing is recorded in ZEP.REMISIONFACTURADA.
// A remission without lines leaves a draft header with ultconsetmp 0, and
// the user is told ("No Encontro Folio Doc.. Suc ...").
//
// The distribution consecutive comes from the caller (draft.distribution);
// draft.number, draft.consecutive and draft.rfc are taken here. The
// remission's warehouse and channel are written back from its last line.
//
//   revenue::mov151::DraftTarget t{.branch = 1, .unit = 1, .series = "FC", .client = 20, .distribution = next};
//   revenue::mov151::Remission r{.branch = 1, .unit = 1, .warehouse = 300, .order = 4711};
//   const auto done = PAGREGAFACTURA151_MOD::Execute(t, r);
//   if (done.status == PAGREGAFACTURA151_MOD::Status::Done) ... done.number

#include "revenue/mov151/Mov151Draft.h"

#include <QString>

namespace PAGREGAFACTURA151_MOD {

enum class Status {
    Done,           // the draft was written and committed
    NoNumber,       // no draft number (series busy or exhausted): nothing written
    Duplicate,      // a draft with the new number exists already: nothing written
    TooManyLines,   // more lines than a draft holds (99): nothing written
    RateRefused,    // a line carries a rate the CFDI does not charge: nothing written
    Failed,         // a read or a write failed: nothing written
    Busy,           // another program held what it writes (the wait given up): nothing written
};

struct Result {
    Status status = Status::Failed;
    QString number;    // the draft's number (Done, Duplicate)
    int lines = 0;     // the draft lines written
    // Why nothing was written (TooManyLines, RateRefused, and a refused read,
    // write or commit with its cause); NoNumber was told already.
    QString refusal;
};

// The most lines a draft takes from one remission (ultconsetmp has two digits).
constexpr int MaxLines = 99;

[[nodiscard]] Result Execute(const revenue::mov151::DraftTarget& draft, revenue::mov151::Remission& remission);

} // namespace PAGREGAFACTURA151_MOD
