/*
 * Looks up one concept in MCONCEPTOS and returns its mpartida; the item is zeroed first, so a
 * fetch that finds no row leaves 0 and not the caller's old value.
 */
#include "single_window/maize_payment/PMATRAENOMPA_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PMATRAENOMPA_MOD {

void Execute(short maizeConcept, int& item)
{
    item = 0;
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01072"),
                                        QStringLiteral("PMATRAENOMPA"),
                                        QStringLiteral("SELECT mid, mpartida FROM ZEP.MCONCEPTOS WHERE mid = ? ORDER BY mid"));
    c.SetShort(1, maizeConcept);
    if (c.FetchFirst() == 0) item = c.GetLong(2);
    c.SetClosable();
}

} // namespace PMATRAENOMPA_MOD
