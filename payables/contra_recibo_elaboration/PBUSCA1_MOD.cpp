/*
 * Answers one of five lookups chosen by kind: a branch name, a unit name, a supplier, the last
 * supplier of a class, or a total of contra-recibos. Each kind fills its own few reference
 * arguments and leaves the others as they came, so a caller must not read the rest as results. A
 * missing branch, unit or supplier is reported as text in the name itself, not as an error, and an
 * unknown kind changes nothing.
 */
#include "payables/contra_recibo_elaboration/PBUSCA1_MOD.h"

#include "common/lookups/BranchUnitNames.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PBUSCA1_MOD {

namespace {
const QString kObject = u"PBUSCA1"_s;
const QString kMissing = u"NO EXISTE ESTA CLAVE"_s;

Cursor& declare(const QString& name, const QString& sql)
{
    // Connects before ConnDefault is read. The branch and unit cases do not pass through here, so
    // they make the same call themselves.
    qvcsgral_MOD::ConnectOnce();
    return Cursor::Declare(qvmdlcon_MOD::ConnDefault, name, kObject, sql);
}
} // namespace

// provnumOrBank changes role with kind: the supplier number sought in 3, the number found in 4,
// and the bank to match in 5.
void Execute(short& kind, short& branch, short& unit, QString& branchName, QString& unitName, short& provcls,
             std::int32_t& provnumOrBank, QString& provName, QString& second, QString& third,
             qv::Currency& accumulator, qv::Date& nafinDue, QString& rfc)
{
    switch (kind) {
    case 1: {
        qvcsgral_MOD::ConnectOnce();
        const auto name = qv::lookups::ReadBranchName(branch, qv::lookups::NameSource::Catalog, {u"P00022"_s, kObject});
        branchName = name ? qv::RTrim(*name) : kMissing;
        break;
    }
    case 2: {
        qvcsgral_MOD::ConnectOnce();
        const auto name =
            qv::lookups::ReadUnitName(branch, unit, qv::lookups::NameSource::Catalog, {u"P00023"_s, kObject});
        unitName = name ? qv::RTrim(*name) : kMissing;
        break;
    }
    case 3: {
        // Class 0 stands for all suppliers and needs no query; second keeps its earlier value, as
        // it does when the supplier is not found.
        if (provcls == 0) {
            provName = u"TODOS LOS PROVEEDORES"_s;
            rfc.clear();
            break;
        }
        Cursor& c = declare(u"P00024"_s, u"SELECT provnum, provcls, provnom, provminsa, provrfc FROM ZEP.PROV "
                                         "WHERE provcls = ? AND provnum = ? ORDER BY provcls, provnum"_s);
        // The class is bound first and the number second, the reverse of their order in the
        // selected columns.
        c.SetShort(1, provcls).SetLong(2, provnumOrBank);
        if (c.FetchFirst() == 0) {
            provName = qv::RTrim(c.GetText(3));
            second = qv_stdfu_mod::StrNumber(double(c.GetShort(4)), 10, 0).trimmed();
            rfc = qv::RTrim(c.GetText(5));
        } else {
            provName = u"NO EXISTE ESTA CLAVE DE PROVEDOR"_s;
            rfc.clear();
        }
        c.SetClosable();
        break;
    }
    case 4: {
        Cursor& c = declare(u"P00025"_s, u"SELECT provcls, provnom, provbco, provcta, provnum FROM ZEP.PROV "
                                         "WHERE provcls = ? ORDER BY provcls, provnum"_s);
        c.SetFetchSize(10);
        c.SetShort(1, provcls);
        // Each row overwrites the one before, so the highest supplier number of the class remains:
        // 3, 8 and 15 leave 15. A class without suppliers leaves all four arguments unchanged.
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            provnumOrBank = c.GetLong(5);
            provName = qv::RTrim(c.GetText(2));
            second = qv::RTrim(c.GetText(3));
            third = qv::RTrim(c.GetText(4));
        }
        c.SetClosable();
        break;
    }
    case 5: {
        Cursor& c = declare(u"P00026"_s,
                            u"SELECT corefpago, coredescontado, corebanco, corevennafin, coreimtot, anio, emprempr, "
                            "emprsuc, provcls, provnum, periodo, corenume FROM ZEP.CORE1 WHERE coredescontado <> ? "
                            "AND corefpago <> ? AND corevennafin = ? AND corebanco = ? ORDER BY anio"_s);
        c.SetFetchSize(10);
        // The first two parameters are the blank date: a row counts when both its discount and
        // payment dates differ from it.
        c.SetDate(1, qvdtfun_mod::ToIsoDate(qv::Date()));
        c.SetDate(2, qvdtfun_mod::ToIsoDate(qv::Date()));
        c.SetDate(3, qvdtfun_mod::ToIsoDate(nafinDue));
        c.SetLong(4, provnumOrBank);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            accumulator = accumulator + c.GetCurrency(5);
        c.SetClosable();
        break;
    }
    default:
        break;
    }
}

} // namespace PBUSCA1_MOD
