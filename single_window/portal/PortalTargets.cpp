/*
 * Lets UPELDORIX open the CFDI selection panel by its object name. The portal screens are
 * registered first, then a handler that unpacks the call's positional values, runs the panel and
 * returns the user.
 */
#include "single_window/portal/PortalTargets.h"

#include "single_window/portal/WVUSELECCIONCFDI2.h"
#include "single_window/shell/UPELDORIX.h"

#include <QString>

namespace single_window {

void RegisterPortalTargets()
{
    RegisterPortalScreens();
    static const UPELDORIX::TargetRow targets[] = {
        {"WVUSELECCIONCFDI2", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            const QStringList& v = c.args.values;
            // A position beyond the end of the list reads as an empty string, so a short call
            // gives 0 for the missing numbers.
            const auto at = [&v](int i) { return i < v.size() ? v[i] : QString(); };
            short branch = c.args.branch, unit = c.args.unit, kind = short(at(3).toInt()), company = short(at(5).toInt());
            QString rfc = at(0), name = at(2), user = c.args.user, branchName = at(4);
            int supplier = at(1).toInt();
            // A call while the panel is open returns at once.
            static bool open = false;
            if (open)
                return;
            open = true;
            WVUSELECCIONCFDI2 panel;
            panel.QVObjDsp(branch, unit, rfc, supplier, name, kind, user, branchName, company);
            open = false;
            // Only the user is copied back; changes made to the other locals are dropped.
            c.args.user = user;
        }},
    };
    UPELDORIX::RegisterTargets(targets);
}

} // namespace single_window
