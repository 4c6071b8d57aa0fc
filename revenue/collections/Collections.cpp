/*
 * Holds the small rules the collection code shares, on systems, folios and accounts, and enters
 * the collections' screens in the screen registry. The rules keep no state of their own; the
 * registration remembers that it has run.
 */
#include "revenue/collections/Collections.h"

#include "revenue/collections/WASIGNARFECHAREVISION.h"
#include "revenue/collections/WFACKELD.h"
#include "revenue/collections/WWPAPLICACOBROFACTURA.h"
#include "revenue/collections/WWCONSULTASX.h"
#include "revenue/collections/WWPCANCELAFACT.h"
#include "revenue/collections/WWPSELECTFORMATO.h"
#include "revenue/collections/WWSEGUIMIENTOX.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/ui/AccountList.h"

#include <cmath>

namespace revenue::collections {

bool IsOwnSystem(const QString& systemName)
{
    QString s = systemName;
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s == QLatin1String("ZEP");
}

// Reading stops at the first character that does not fit, so "12.5-A" is read as 12.5 and gives
// 13.
std::int32_t FolioNumber(const QString& folio)
{
    // the leading number of the text, as a number is read: blanks first, a
    // sign, digits and one decimal point
    const QString t = folio.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    bool digits = false, point = false;
    while (end < t.size() && (t[end].isDigit() || (t[end] == u'.' && !point))) {
        if (t[end] == u'.')
            point = true;
        else
            digits = true;
        ++end;
    }
    // A sign or a point without digits is no number.
    if (!digits)
        return 0;
    const double v = t.left(end).toDouble();
    // The limits are checked before rounding, since a larger value would not fit the 32-bit
    // result.
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return std::int32_t(std::llround(v));
}

bool MayUndoCollections(const QString& account)
{
    return qv::AccountList(QStringLiteral("UTERVAL"), QStringLiteral("UndoCollectionAccounts"),
                           qv::AccountMatch::TrailingBlanksCapitals)
        .Contains(account);
}

} // namespace revenue::collections

namespace revenue {

void RegisterCollectionsScreens()
{
    // Later calls return at once, so no screen is registered twice.
    static bool done = false;
    if (done)
        return;
    done = true;
    using qv::screens::registry::Add;
    Add(&WASIGNARFECHAREVISION::Declaration, [] { return new WASIGNARFECHAREVISION; });
    Add(&WFACKELD::Fields(), [] { return new WFACKELD; });
    Add(&WWPAPLICACOBROFACTURA::Declaration, [] { return new WWPAPLICACOBROFACTURA; });
    Add(&WWPCANCELAFACT::Declaration, [] { return new WWPCANCELAFACT; });
    Add(&WWPSELECTFORMATO::Declaration, [] { return new WWPSELECTFORMATO; });
    // The next three entries share one class's declarations, told apart by variant, while each
    // creates its own panel class. The plus sign turns the lambda into a plain function pointer,
    // like the addresses passed above.
    Add(+[]() -> const auto& { return WWPCONTROLCOBRANZAVW::Declaration(WWPCONTROLCOBRANZAVW::Variant::Collections); },
        [] { return new WWPCONTROLCOBRANZAVW; });
    Add(+[]() -> const auto& { return WWPCONTROLCOBRANZAVW::Declaration(WWPCONTROLCOBRANZAVW::Variant::FollowUp); }, [] { return new WWSEGUIMIENTOX; });
    Add(+[]() -> const auto& { return WWPCONTROLCOBRANZAVW::Declaration(WWPCONTROLCOBRANZAVW::Variant::Query); }, [] { return new WWCONSULTASX; });
}

} // namespace revenue
