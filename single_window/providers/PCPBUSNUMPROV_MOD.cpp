#include "single_window/providers/PCPBUSNUMPROV_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"

#include <cstdint>

namespace PCPBUSNUMPROV_MOD {

namespace {
constexpr std::int64_t kHighest = 999999;   // six digits
}

int Execute(const QString& rfc)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // Everything this call writes is its own unit: with nothing to number it
    // is undone alone, never work of the screens around it.
    qv::data::UnitOfWork work;

    qv::data::Cursor& provider = qv::data::Cursor::Declare(
        conn, QStringLiteral("P00155"), QStringLiteral("PCPBUSNUMPROV"),
        QStringLiteral("SELECT CPprovrfc, CPprovnum FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = ? "));
    provider.SetText(1, rfc);
    const int found = provider.FetchFirst();
    const bool numbered = found == 0 && provider.GetLong(2) != 0;
    const QString storedRfc = found == 0 ? qv::RTrim(provider.GetText(1)) : QString();
    provider.SetClosable();
    if (found != 0 || numbered) {
        work.Rollback();
        return 0;
    }

    qv::data::NumberSeries series;
    series.conn = conn;
    series.series = QStringLiteral("ZEP.CPPROVEEDORES/CPprovnum");
    series.objectName = QStringLiteral("PCPBUSNUMPROV");
    series.cursorName = QStringLiteral("P00153");
    series.maxSql = QStringLiteral("SELECT MAX(CPprovnum) FROM ZEP.CPPROVEEDORES WHERE CPprovgrupo = 1");
    qv::data::Cursor& set = qv::data::Cursor::Declare(
        conn, QStringLiteral("P00156"), QStringLiteral("PCPBUSNUMPROV"),
        QStringLiteral("UPDATE ZEP.CPPROVEEDORES SET CPprovnum=?  WHERE CPprovrfc = ? AND CPprovnum = 0"));
    bool full = false;
    std::int64_t number = 0;
    const int st = qv::data::AllocateNumber(
        series, {},
        [&](std::int64_t n) {
            if (n > kHighest) {
                full = true;
                return 2;
            }
            set.SetLong(1, std::int32_t(n)).SetText(2, storedRfc);
            const int r = set.Execute();
            set.SetClosable();
            return r;
        },
        &number);
    if (st != 0) {
        work.Rollback();
        if (full)
            qv::ShowMessage(QStringLiteral("No hay más claves de proveedor disponibles: la última posible es 999999."),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return 0;
    }
    if (work.Commit() != 0)
        return 0;
    qv::ShowMessage(QStringLiteral("La clave que se le asigno al proveedor es: ") + QString::number(number),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
    return int(number);
}

} // namespace PCPBUSNUMPROV_MOD
