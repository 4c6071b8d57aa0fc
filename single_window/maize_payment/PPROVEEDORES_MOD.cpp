/*
 * Reads a provider by number and builds its display name according to its type. The outputs are
 * cleared first, so nothing from an earlier provider remains when no row is found.
 */
#include "single_window/maize_payment/PPROVEEDORES_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PPROVEEDORES_MOD {

void Execute(int number, QString& name, QString& rfc, short& group)
{
    name.clear();
    rfc.clear();
    group = 0;
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P01202"), QStringLiteral("PPROVEEDORES"),
        QStringLiteral("SELECT CPprovnum, CPprovtipo, CPprovapmat, CPprovappat, CPprovnombre, CPprovrazonsocial, "
                       "CPprovgrupo, CPprovrfc FROM ZEP.CPPROVEEDORES WHERE CPprovnum = ? ORDER BY CPprovrfc"));
    c.SetFetchSize(10);
    c.SetLong(1, number);
    // Several providers under one number: the last one read wins.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        // Type 1 joins columns 5, 4 and 3 with single spaces, and an empty part still leaves its
        // space; other types take column 6 alone.
        if (c.GetShort(2) == 1)
            name = c.GetText(5).trimmed() + u' ' + c.GetText(4).trimmed() + u' ' + c.GetText(3).trimmed();
        else
            name = c.GetText(6).trimmed();
        rfc = c.GetText(8);
        group = c.GetShort(7);
    }
    c.SetClosable();
}

} // namespace PPROVEEDORES_MOD
