#pragma once
// A diverse client's bank account (right-trimmed) and collection method, from
// ZEP.CATEMP. A client without a row leaves both outputs as they were.

#include <QString>

namespace PTRAEBCOCTA_MOD {
void Execute(short branch, short unit, int client, QString& account, short& method);
}
