#include "single_window/providers/PCPBUSNUMPROV_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "common/lookups/FolioSeries.h"
#include "common/lookups/NumberCounters.h"

#include <cstdint>

namespace PCPBUSNUMPROV_MOD {

namespace {

const QString kObject = QStringLiteral("PCPBUSNUMPROV");

// The provider's RFC as stored, when it is there without a number yet: 0;
// 101 when it is not there or has its number; another status when it
// could not be read.
int toNumber(short conn, const QString& rfc, QString& storedRfc)
{
    qv::data::Cursor& provider = qv::data::Cursor::Declare(
        conn, QStringLiteral("P00155"), kObject,
        QStringLiteral("SELECT CPprovrfc, CPprovnum FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = ? "));
    provider.SetText(1, rfc);
    const int st = provider.FetchFirst();
    const bool found = st == 0;
    const bool numbered = found && provider.GetLong(2) != 0;
    storedRfc = found ? qv::RTrim(provider.GetText(1)) : QString();
    provider.SetClosable();
    if (st != 0 && st != 101)
        return st;
    return found && !numbered ? 0 : 101;
}

} // namespace

int Execute(const QString& rfc)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // Everything this call writes is its own unit: with nothing to number it
    // is undone alone, never work of the screens around it.
    qv::data::UnitOfWork work;
    // The providers' counter of ZEP.FOLIOS, held until the number is committed.
    qv::lookups::FolioSeries series;
    series.branch = 1;
    series.unit = 1;
    series.folio1 = qv::lookups::kSingleWindowProviders.folio1;
    series.folio2 = qv::lookups::kSingleWindowProviders.folio2;
    series.description = QStringLiteral(" ");
    series.exhausted = QStringLiteral("No hay más claves de proveedor disponibles: la última posible es 999999.");
    series.name = QStringLiteral("Claves de proveedor");
    const QString left = QStringLiteral("el proveedor %1 sigue sin clave").arg(qv::RTrim(rfc));
    // A provider that could not be read is not taken for one with nothing to
    // number: whether it still waits for its number, else the step undone
    // (and told when the read failed).
    QString storedRfc;
    const auto stillToNumber = [&] {
        const int st = toNumber(conn, rfc, storedRfc);
        if (st == 101) work.Rollback();
        else if (st != 0) qv::lookups::NotNumbered(work, series, st, left);
        return st == 0;
    };
    if (!stillToNumber()) return 0;
    const std::int64_t number = qv::lookups::NextFolio(
        conn, series, {kObject, QStringLiteral("P00153"), QStringLiteral("P00152"), QStringLiteral("P00154")});
    if (number == 0) {
        work.Rollback();
        return 0;
    }
    // Numbered by another session while this one waited for the counter:
    // the counter is not moved on.
    if (!stillToNumber()) return 0;
    qv::data::Cursor& set = qv::data::Cursor::Declare(
        conn, QStringLiteral("P00156"), kObject,
        QStringLiteral("UPDATE ZEP.CPPROVEEDORES SET CPprovnum=?  WHERE CPprovrfc = ? AND CPprovnum = 0"));
    set.SetLong(1, std::int32_t(number)).SetText(2, storedRfc);
    const int st = set.Execute();
    set.SetClosable();
    // A write or a commit refused keeps no number: told, nothing of it stays.
    if (st != 0) {
        qv::lookups::NotNumbered(work, series, st, left);
        return 0;
    }
    if (!qv::lookups::CommitNumbered(work, series, left))
        return 0;
    qv::ShowMessage(QStringLiteral("La clave que se le asigno al proveedor es: ") + QString::number(number),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
    return int(number);
}

} // namespace PCPBUSNUMPROV_MOD
