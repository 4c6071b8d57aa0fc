/*
 * Looks up a document header's keys, one query per key, and reports whether a row came back. The
 * branch and unit checks warn the clerk themselves, while the supplier lookup hands back the name
 * and leaves any message to its caller.
 */
#include "payables/lookups/HeaderCatalogs.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace payables {

namespace {

void warn(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning); }

Cursor& declare(const QString& name, const QString& sql)
{
    return Cursor::Declare(qvmdlcon_MOD::ConnDefault, name, u"HEADERCATALOGS"_s, sql);
}

// Only status 0 counts as found. The status is kept before the cursor is marked closable, which
// happens on both outcomes.
bool found(Cursor& c)
{
    const bool st = c.FetchFirst() == 0;
    c.SetClosable();
    return st;
}

} // namespace

bool CheckBranchCatalog(short branch)
{
    Cursor& c = declare(u"P00771"_s, u"SELECT emprnome FROM ZEP.EMPRE WHERE emprempr = ?"_s);
    c.SetShort(1, branch);
    if (found(c))
        return true;
    warn(u"No existe 'Cátalogo de sucursales y unidades - maestro'."_s);
    return false;
}

bool CheckUnitCatalog(short branch, short unit)
{
    Cursor& c = declare(u"P00772"_s, u"SELECT emprnoms FROM ZEP.EMPRE1 WHERE emprempr = ? AND emprsuc = ?"_s);
    c.SetShort(1, branch).SetShort(2, unit);
    if (found(c))
        return true;
    warn(u"No existe 'Cátalogo de sucursales y unidades - detalle 1'."_s);
    return false;
}

bool FindSupplierName(short provcls, std::int32_t provnum, QString& name)
{
    // Emptied first, so a miss cannot leave the previous supplier's name in the caller's string.
    name.clear();
    Cursor& c = declare(u"P00773"_s, u"SELECT provnom FROM ZEP.PROV WHERE provcls = ? AND provnum = ?"_s);
    c.SetShort(1, provcls).SetLong(2, provnum);
    const bool st = c.FetchFirst() == 0;
    if (st)
        name = qv::RTrim(c.GetText(1));
    c.SetClosable();
    return st;
}

} // namespace payables
