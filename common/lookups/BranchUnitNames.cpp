#include "common/lookups/BranchUnitNames.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;

namespace PBUSCANOMSUC_MOD {

void Execute(short branch, QString& name, qv::lookups::NameForm form) {
    if (form == qv::lookups::NameForm::Whole) {
        Cursor& w = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P05772"), QStringLiteral("PBUSCANOMSUC"),
            QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? ORDER BY SucCve"));
        w.SetShort(1, branch);
        if (w.FetchFirst() == 0) name = qv::RTrim(w.GetText(2));
        w.SetClosable();
        return;
    }
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P00081"), QStringLiteral("PBUSCANOMSUC"),
        QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.BCSUCURSALES WHERE SucCve = ? ORDER BY SucCve"));
    c.SetShort(1, branch);
    if (c.FetchFirst() == 0) {
        const QString desc = qv::RTrim(c.GetText(2).left(60));
        name = branch == 1 ? desc.left(20) : desc.mid(26, 14);
    }
    c.SetClosable();
}

} // namespace PBUSCANOMSUC_MOD

namespace PBUSCANOMUOP_MOD {

void Execute(short branch, short unit, QString& name, qv::lookups::NameForm form) {
    if (form == qv::lookups::NameForm::Whole) {
        Cursor& w = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P05782"), QStringLiteral("PBUSCANOMUOP"),
            QStringLiteral("SELECT SucCve, UopCve, UopRazon FROM ZEP.VW_UO_VOSK WHERE SucCve = ? AND UopCve = ? "
                           "ORDER BY SucCve, UopCve"));
        w.SetShort(1, branch);
        w.SetShort(2, unit);
        if (w.FetchFirst() == 0) name = qv::RTrim(w.GetText(3));
        w.SetClosable();
        return;
    }
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P00082"), QStringLiteral("PBUSCANOMUOP"),
        QStringLiteral("SELECT SucCve, UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve = ? "
                       "ORDER BY SucCve, UopCve"));
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    if (c.FetchFirst() == 0) {
        const QString razon = qv::RTrim(c.GetText(3).left(50));
        if (branch == 1) name = razon.left(18);
        else if (branch > 1) name = razon.mid(5, 15);
    }
    c.SetClosable();
}

} // namespace PBUSCANOMUOP_MOD
