/*
 * Reads the codes from the screen's header, looks up their names and writes them into the derived
 * fields; nothing is cached, so a changed code needs a new call.
 */
#include "payables/lookups/HeaderNames.h"

#include "payables/lookups/BranchUnitNames.h"
#include "payables/lookups/HeaderCatalogs.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/screens/TransactionScreen.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace payables {

namespace {

// A blank or non-numeric attribute converts to 0, and the lookup then runs with 0.
short header(const qv::screens::TransactionScreen& s, const QString& column) { return short(s.Attr(1, column).toInt()); }

} // namespace

void ShowBranchName(qv::screens::TransactionScreen& s)
{
    QString name;
    PBUSCANOMSUC_MOD::Execute(header(s, u"emprempr"_s), name);
    s.SetDerived(u"Sucdesc"_s, name.toUpper());
}

void ShowUnitName(qv::screens::TransactionScreen& s)
{
    QString name;
    PBUSCANOMUOP_MOD::Execute(header(s, u"emprempr"_s), header(s, u"emprsuc"_s), name);
    s.SetDerived(u"Uoprazon"_s, name.toUpper());
}

bool ShowSupplierName(qv::screens::TransactionScreen& s, int maxChars)
{
    QString name;
    const bool found = FindSupplierName(header(s, u"provcls"_s), s.Attr(1, u"provnum"_s).toInt(), name);
    // Written on a miss too, which blanks the earlier name. The second trim covers a cut that ends
    // on a blank: "ACME NORTE" at 5 gives "ACME".
    s.SetDerived(u"provnom"_s, maxChars > 0 ? qv::RTrim(name.left(maxChars)) : name);
    return found;
}

void ShowHeaderNames(qv::screens::TransactionScreen& s, int supplierChars)
{
    ShowBranchName(s);
    ShowUnitName(s);
    ShowSupplierName(s, supplierChars);
}

} // namespace payables
