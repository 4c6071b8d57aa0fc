#include "revenue/mov151/Mov151Draft.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace revenue::mov151 {

namespace {
struct IepsRow {
    std::int64_t raw;
    std::int32_t item;
};
constexpr IepsRow items[] = {{300, 7211075}, {350, 7211076}, {400, 7211077}, {600, 7211078},
                             {700, 7211079}, {800, 7211082}, {900, 7211083}};
} // namespace

bool IsIepsItem(std::int32_t item)
{
    for (const IepsRow& r : items)
        if (r.item == item)
            return true;
    return false;
}

std::int32_t IepsItem(const qv::Currency& rate)
{
    for (const IepsRow& r : items)
        if (r.raw == rate.raw())
            return r.item;
    return 0;
}

QString ServerDate()
{
    qvcsgral_MOD::ConnectOnce();
    return qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10);
}

bool InLiveDraft(const Remission& r)
{
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09300"), QStringLiteral("REMISIONFACTURADA"),
        QStringLiteral("SELECT R.RFFolioFactTmp FROM ZEP.REMISIONFACTURADA R WHERE R.RFSucCve = ? AND R.RFUopCve = ? "
                       "AND R.RFAlmCve = ? AND R.RFOrdenDocto = ? AND EXISTS (SELECT 1 FROM ZEP.FACTTMP T WHERE "
                       "T.numsertmp = R.RFNumSer AND T.numfacttmp = R.RFFolioFactTmp AND T.tipdoctmp = 1)"));
    c.SetShort(1, r.branch).SetShort(2, r.unit).SetShort(3, r.warehouse).SetLong(4, r.order);
    const bool found = c.FetchFirst() == 0;
    c.SetClosable();
    return found;
}

} // namespace revenue::mov151
