#pragma once
// Whether the movement-151 text file of a remission was passed: found is 1
// when ZEP.PASE151 records the warehouse and the document number, else 0. The
// branch and unit take no part. Reads only.

namespace PBUSCATXTS_MOD {
void Execute(short branch, short unit, short warehouse, int number, short& found);
}
