#pragma once
// The header of a movement-151 invoice draft (ZEP.FACTTMP): the draft's key
// and numbers from the caller, the client's fiscal data and CFDI keys from the
// client catalogs, the server's date, the invoicing options, and for a
// substitute draft the CFDI it replaces.
//
// Returns the insert's status: 0 written; 1 a draft with that key exists
// already (nothing written: the caller must not add lines to another run's
// draft); 103 another program holds it (the wait given up); or the commit's.
// Commits only through CommitAll, so inside a unit of work nothing is
// committed here. clientRfc, when given, receives the RFC the client lookup
// found (blank when it found none).

#include "revenue/mov151/Mov151Draft.h"

#include <QString>

namespace PAGREGAFACTURA151CAB_MOD {
[[nodiscard]] int Execute(const revenue::mov151::DraftTarget& draft, const revenue::mov151::Remission& remission,
            QString* clientRfc = nullptr);
}
