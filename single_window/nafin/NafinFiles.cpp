#include "single_window/nafin/NafinFiles.h"

#include "runtime/core/DateText.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/QV_DISP_MOD.h"

namespace single_window::nafin {

namespace {
std::optional<Type3Users>& overridden()
{
    static std::optional<Type3Users> u;
    return u;
}

QStringList configured(TypeList list)
{
    if (overridden())
        return list == TypeList::Export ? overridden()->exportUsers : overridden()->notDiscountedUsers;
    if (QV_DISP_MOD::IniFile.isEmpty())
        return {};
    const QString key = list == TypeList::Export ? QStringLiteral("NafinExportType3Users")
                                                 : QStringLiteral("NafinNotDiscountedType3Users");
    return qv::SettingList(QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, QStringLiteral("UPELDORIX"), key));
}
} // namespace

short ContraReciboType(TypeList list, const QString& user, short branch)
{
    if (branch == 20)
        return 4;
    const QString account = user.trimmed();
    return !account.isEmpty() && configured(list).contains(account) ? 3 : 0;
}

int LockContraRecibo(short branch, short unit, const QString& rfc, qint32 number)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P07100"), QStringLiteral("NafinFiles"),
        QStringLiteral("SELECT CrNumCore FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND "
                       "CrNumCore = ? FOR UPDATE NOWAIT"));
    c.SetLockRetry(true);
    c.SetShort(1, branch).SetShort(2, unit).SetText(3, rfc).SetLong(4, number);
    const int st = c.FetchFirst();
    c.SetClosable();
    return st;
}

void SetType3Users(std::optional<Type3Users> users) { overridden() = std::move(users); }

QString LongDate(const qv::Date& d) { return qvdtfun_mod::FormatDate(d, QStringLiteral("dd/mm/yyyy")); }
QString ShortDate(const qv::Date& d) { return qvdtfun_mod::FormatDate(d, QStringLiteral("dd/mm/yy")); }

QString AnswerFilter()
{
    return QStringLiteral("Respuestas de Nafin (*.xlsx *.xls *.txt);;Libros de Excel (*.xlsx *.xls);;Texto (*.txt)");
}

} // namespace single_window::nafin
