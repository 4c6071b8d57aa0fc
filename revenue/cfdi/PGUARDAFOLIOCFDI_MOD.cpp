#include "revenue/cfdi/PGUARDAFOLIOCFDI_MOD.h"

#include "revenue/cfdi/PMARCACARGA1UID_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PGUARDAFOLIOCFDI_MOD {

void Execute(short branch, short unit, const QString& series, const QString& number, const QString& uuid) {
    qvcsgral_MOD::ConnectOnce();
    short tipdoc = 0, year = 0, tipoCore = 0;
    int coreFolio = 0, client = 0;
    struct Key {
        short emfc, scfc, alfc;
        QString numser, numfact;
        short tipcte, tipdoc;
    };
    std::vector<Key> keys;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09222"), QStringLiteral("PGUARDAFOLIOCFDI_MOD"),
        QStringLiteral("SELECT numfact, numser, scfc, emfc, FolioFiscal, tipdoc, FacFolCore, fecfact, ncliente, "
                       "FacTipoCoreNe, alfc, tipcte FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND numser = ? "
                       "AND numfact = ? ORDER BY emfc, scfc, alfc, tipcte, tipdoc"));
    c.SetShort(1, branch).SetShort(2, unit).SetText(3, series).SetText(4, number);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        if (qv::RTrim(c.GetText(2)) != qv::RTrim(series) || qv::RTrim(c.GetText(1)) != qv::RTrim(number)) continue;
        tipdoc = c.GetShort(6);
        coreFolio = c.GetLong(7);
        const qv::Date fecfact = c.GetDateValue(8);
        year = fecfact.isEmptyDay() ? 0 : short(fecfact.year());
        client = c.GetLong(9);
        tipoCore = c.GetShort(10);
        keys.push_back({c.GetShort(4), c.GetShort(3), c.GetShort(11), c.GetText(2), c.GetText(1), c.GetShort(12),
                        c.GetShort(6)});
    }
    c.SetClosable();

    qv::data::Cursor& u = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09223"), QStringLiteral("PGUARDAFOLIOCFDI_MOD"),
        QStringLiteral("UPDATE ZEP.FACT SET FolioFiscal = ?, CfdiVersion = '3.3' WHERE emfc = ? AND scfc = ? "
                       "AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? AND tipdoc = ?"));
    for (const Key& k : keys) {
        u.SetText(1, qv::Trim(uuid)).SetShort(2, k.emfc).SetShort(3, k.scfc).SetShort(4, k.alfc);
        u.SetText(5, k.numser).SetText(6, k.numfact).SetShort(7, k.tipcte).SetShort(8, k.tipdoc);
        u.Execute();
    }
    qv::data::CommitAll();

    short b = branch, un = unit, origin = 0;
    QString s = series, n = number, id = uuid;
    PMARCACARGA1UID_MOD::Execute(b, un, s, tipdoc, n, coreFolio, year, client, id, origin, tipoCore);
    qv::data::CommitAll();
}

} // namespace PGUARDAFOLIOCFDI_MOD
