#include "payables/nafin/PVUDESCONTADOS_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "common/factoring/AnswerImport.h"
#include "common/factoring/DocumentNumber.h"
#include "common/factoring/PublicationLine.h"

#include <QHash>
#include <QList>

using qv::data::Cursor;

namespace payables {

namespace {

const QString kObject = QStringLiteral("PVUDESCONTADOS");

enum Col { Bank = 1, Discounted = 2, Supplier = 4, Document = 6, Due = 8, Amount = 10, NafinId = 14 };

qv::factoring::ImportReportDecl Report()
{
    using C = qv::factoring::ImportColumn;
    return {.docName = QStringLiteral("Importación de contra recibos descontados para Nafin"),
            .title = QStringLiteral("RELACIÓN DE CRS DESCONTADOS EN NAFIN"),
            .columns = {C{QStringLiteral("SUCURSAL"), 17, 26}, C{QStringLiteral("UNIDAD"), 49, 58},
                        C{QStringLiteral("PROVEEDOR"), 96, 125}, C{QStringLiteral("CR"), 144, 173},
                        C{QStringLiteral("IMPORTE"), 183, 245}, C{QStringLiteral("FOLIO"), 252, 271},
                        C{QStringLiteral("EMISION"), 282, 327, 256}, C{QStringLiteral("VEN-PROV"), 331, 376, 256},
                        C{QStringLiteral("PAGO"), 382, 427, 256}, C{QStringLiteral("PUBLICACÓN"), 443, 488, 256},
                        C{QStringLiteral("VEN-BANCO"), 516, 561, 257}, C{QStringLiteral("DESCONTADO"), 590, 635, 256},
                        C{QStringLiteral("PAGO-BANCO"), 672, 717, 256}, C{QStringLiteral("E"), 756, 763, 256}}};
}

} // namespace

PVUDESCONTADOS_MOD::Result PVUDESCONTADOS_MOD::Execute(const QString& answerPath, const QString& exportPath)
{
    using qv::factoring::DateField;
    const qv::factoring::AnswerImport import({.layout = {.fields = NafinId,
                                                         .dates = {Discounted, Due},
                                                         .wholes = {Supplier},
                                                         .identifiers = {NafinId},
                                                         .amounts = {Amount}},
                                              .report = Report(),
                                              .tableText = QStringLiteral(" en la tabla de captura de CONTRAR1")});
    QHash<QString, short> banks;
    Cursor *find = nullptr, *pay = nullptr, *listing = nullptr;
    const auto prepare = [&] {
        const short conn = qvmdlcon_MOD::ConnDefault;
        banks = qv::factoring::BanksByName(QStringLiteral("P01702"), kObject);
        find = &Cursor::Declare(
            conn, QStringLiteral("P01703"), kObject,
            QStringLiteral("SELECT SucCve, UopCve, Crprovrfc, CrNumCore FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? "
                           "AND Crferprovnum = ? AND CrNumCore = ? AND Crfolio = ? AND CrImpNetoFact = ? AND CrVenNafin = ? "
                           "ORDER BY SucCve, UopCve, Crprovrfc, CrNumCore"));
        pay = &Cursor::Declare(
            conn, QStringLiteral("P01704"), kObject,
            QStringLiteral("UPDATE ZEP.CONTRAR1 SET Crdescontado = ?, CrFecheQ = ?, CrStatus = 'P', Crbanco = ?, "
                           "CridNafin = ? WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND CrNumCore = ?"));
        pay->SetLockRetry(true);
        listing = &Cursor::Declare(
            conn, QStringLiteral("P01705"), kObject,
            QStringLiteral("SELECT CrFecha, Crvencimiento, CrFecheQ, Crpublicado, Crdescontado, CrPagBco, CrStatus "
                           "FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND Crferprovnum = ? AND CrNumCore = ? "
                           "ORDER BY SucCve, UopCve, Crprovrfc, CrNumCore"));
        listing->SetFetchSize(10);
    };
    const auto apply = [&](qv::factoring::AnswerStep& step) {
        const qv::factoring::AnswerRecord& r = step.record;
        const short bank = qv::factoring::BankOf(banks, r, Bank);
        if (bank == 0)
            return true;
        const qv::factoring::DocumentKey key = qv::factoring::CutDocumentNumber(r.Text(Document));
        if (!key.FitsContraRecibo() || key.folio > 9999)
            return true;
        const qint64 supplier = r.Whole(Supplier);
        const qv::Currency amount = r.Amount(Amount);
        const qv::Date due = r.DateOf(Due);
        const qv::Date discounted = r.DateOf(Discounted);
        QList<qv::factoring::ContraReciboKey> matches;
        find->SetShort(1, short(key.branch)).SetShort(2, short(key.unit)).SetInt64(3, supplier);
        find->SetLong(4, qint32(key.number)).SetShort(5, short(key.folio)).SetCurrency(6, amount).SetDate(7, due);
        for (int st = find->FetchFirst(); st == 0; st = find->FetchNext())
            matches.push_back(qv::factoring::ContraReciboKeyOf(*find));
        find->SetClosable();
        for (const qv::factoring::ContraReciboKey& m : matches) {
            pay->SetDate(1, discounted).SetDate(2, discounted).SetShort(3, bank).SetInt64(4, r.Whole(NafinId));
            pay->SetShort(5, m.branch).SetShort(6, m.unit).SetText(7, m.rfc).SetLong(8, m.number);
            if (pay->Execute() != 0)
                return step.Fail(m.number);
            ++step.run.updated;
        }
        if (!matches.isEmpty())
            return true;
        const qv::factoring::DocumentCells cells(key, supplier, amount);
        listing->SetShort(1, short(key.branch)).SetShort(2, short(key.unit)).SetInt64(3, supplier);
        listing->SetLong(4, qint32(key.number));
        for (int st = listing->FetchFirst(); st == 0; st = listing->FetchNext())
            step.report.Line(20, {cells.branch, cells.unit, cells.supplier, cells.number, cells.amount, cells.folio,
                                  DateField(listing->GetDateValue(1)), DateField(listing->GetDateValue(2)),
                                  DateField(listing->GetDateValue(3)), DateField(listing->GetDateValue(4)),
                                  DateField(due), DateField(listing->GetDateValue(5)),
                                  DateField(listing->GetDateValue(6)), listing->GetText(7)});
        listing->SetClosable();
        return true;
    };
    const qv::factoring::AnswerRun run = import.Execute(answerPath, exportPath, prepare, apply);
    return {.read = run.read, .rows = run.rows, .updated = run.updated};
}

} // namespace payables
