/*
 * Turns the key held in header fields into the upper-cased name of the row it stands for, read
 * through a shared name reader or through the lookup's own statement. The result goes to a derived
 * value of the screen, emptied when no row is found. CheckLookup runs that same read and adds the
 * warning, so a field check uses it while a reload can call ReadLookup in silence.
 */
#include "single_window/catalogs/CatalogLookups.h"

#include "common/lookups/BranchUnitNames.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/TransactionScreen.h"

namespace single_window {

bool ReadLookup(qv::screens::TransactionScreen& screen, const LookupDecl& lookup)
{
    const auto key = [&](int i) {
        // A lookup with fewer keys than asked for gives 0 here instead of running past the list.
        return short(i < lookup.keys.size() ? screen.Attr(1, lookup.keys[i]).toInt() : 0);
    };
    if (lookup.read != LookupRead::Statement) {
        using namespace qv::lookups;
        const NameStatement statement{lookup.cursor, screen.decl().object};
        const auto name = lookup.read == LookupRead::BranchName
                              ? ReadBranchName(key(0), NameSource::Catalog, statement)
                              : ReadUnitName(key(0), key(1), NameSource::Catalog, statement);
        screen.SetDerived(lookup.name, name ? name->toUpper() : QString());
        return name.has_value();
    }
    auto& c = screen.ScreenCursor(lookup.cursor, lookup.sql);
    int pos = 1;
    for (const QString& k : lookup.keys)
        c.SetShort(pos++, short(screen.Attr(1, k).toInt()));
    const int st = c.FetchFirst();
    // The text is taken before SetClosable lets the cursor go.
    screen.SetDerived(lookup.name, st == 0 ? c.GetText(1).toUpper() : QString());
    c.SetClosable();
    return st == 0;
}

bool CheckLookup(qv::screens::TransactionScreen& screen, const LookupDecl& lookup)
{
    if (ReadLookup(screen, lookup))
        return true;
    qv::ShowMessage(QStringLiteral("No existe '%1'.").arg(lookup.missing), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return false;
}

} // namespace single_window
