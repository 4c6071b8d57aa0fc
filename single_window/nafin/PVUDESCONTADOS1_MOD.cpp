#include "single_window/nafin/PVUDESCONTADOS1_MOD.h"

#include "single_window/nafin/NafinFiles.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "common/factoring/AnswerImport.h"
#include "common/factoring/DocumentNumber.h"

#include <QHash>
#include <QList>

using qv::data::Cursor;

namespace single_window {

namespace {

const QString kObject = QStringLiteral("PVUDESCONTADOS1");

// Columns of the answer.
enum Col { Institution = 1, Discounted = 2, Supplier = 4, Document = 6, Due = 8, Amount = 10, NafinId = 14 };

qv::factoring::ImportReportDecl Report()
{
    using C = qv::factoring::ImportColumn;
    return {.docName = QStringLiteral("VUDescontados1"),
            .title = QStringLiteral("RELACIÓN DE CRS DESCONTADOS EN NAFIN"),
            .columns = {C{QStringLiteral("SUCURSAL"), 5, 57}, C{QStringLiteral("UNIDAD"), 58, 75},
                        C{QStringLiteral("PROVEEDOR"), 81, 139}, C{QStringLiteral("CR"), 140, 175},
                        C{QStringLiteral("IMPORTE"), 180, 245}, C{QStringLiteral("FOLIO"), 247, 275},
                        C{QStringLiteral("EMISION"), 280, 327, 257}, C{QStringLiteral("VEN-PROV"), 330, 377, 257},
                        C{QStringLiteral("PAGO"), 380, 427, 257}, C{QStringLiteral("PUBLICACÓN"), 433, 496, 257},
                        C{QStringLiteral("VEN-BANCO"), 508, 568, 257}, C{QStringLiteral("DESCONTADO"), 579, 644, 257},
                        C{QStringLiteral("PAGO-BANCO"), 662, 726, 257}, C{QStringLiteral("E"), 750, 765, 257}}};
}

} // namespace

PVUDESCONTADOS1_MOD::Result PVUDESCONTADOS1_MOD::Execute(const QString& answerPath, const QString& exportPath)
{
    using nafin::LongDate;
    using nafin::ShortDate;
    const qv::factoring::AnswerImport import({.layout = {.fields = 15,
                                                         .dates = {Discounted, Due},
                                                         .wholes = {Supplier},
                                                         .identifiers = {NafinId},
                                                         .amounts = {Amount}},
                                              .report = Report(),
                                              .tableText = QStringLiteral(" en la tabla de captura de CONTRAR1")});
    QHash<QString, short> banks;
    Cursor *find = nullptr, *update = nullptr, *listing = nullptr;
    const auto prepare = [&] {
        const short conn = qvmdlcon_MOD::ConnDefault;
        banks = qv::factoring::BanksByName(QStringLiteral("P07111"), kObject);
        find = &Cursor::Declare(
            conn, QStringLiteral("P07112"), kObject,
            QStringLiteral("SELECT C.SucCve, C.UopCve, C.Crprovrfc, C.CrNumCore, P.CPprovnum FROM ZEP.CONTRAR1 C "
                           "LEFT JOIN ZEP.CPPROVEEDORES P ON P.CPprovrfc = C.Crprovrfc WHERE C.SucCve = ? AND "
                           "C.UopCve = ? AND C.CrNumCore = ? AND C.CrFolio = ? AND C.CrImpNetoFact = ? AND "
                           "C.CrVenNafin = ? ORDER BY C.SucCve, C.UopCve, C.Crprovrfc, C.CrNumCore"));
        update = &Cursor::Declare(
            conn, QStringLiteral("P07113"), kObject,
            QStringLiteral("UPDATE ZEP.CONTRAR1 SET CrStatus = 'P', Crdescontado = ?, CrFecheQ = ?, CrFactoraje = ?, "
                           "CrBanco = ?, CridNafin = ? WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND "
                           "CrNumCore = ?"));
        update->SetLockRetry(true);
        listing = &Cursor::Declare(
            conn, QStringLiteral("P07114"), kObject,
            QStringLiteral("SELECT C.CrFecha, C.Crvencimiento, C.CrFecheQ, C.Crpublicado, C.Crdescontado, C.CrPagBco, "
                           "C.CrStatus FROM ZEP.CONTRAR1 C JOIN ZEP.CPPROVEEDORES P ON P.CPprovrfc = C.Crprovrfc "
                           "WHERE C.SucCve = ? AND C.UopCve = ? AND P.CPprovnum = ? AND C.CrNumCore = ? "
                           "ORDER BY C.SucCve, C.UopCve, C.Crprovrfc"));
    };
    const auto apply = [&](qv::factoring::AnswerStep& step) {
        const qv::factoring::AnswerRecord& r = step.record;
        const short bank = qv::factoring::BankOf(banks, r, Institution);
        if (bank == 0)
            return true;
        // a part too long for its column names no contra-recibo
        const qv::factoring::DocumentKey key = qv::factoring::CutDocumentNumber(r.Text(Document));
        if (!key.FitsContraRecibo() || key.folio > 9999)
            return true;
        const qint64 supplier = r.Whole(Supplier);
        const qv::Currency amount = r.Amount(Amount);
        const qv::Date due = r.DateOf(Due);
        const qv::Date discounted = r.DateOf(Discounted);
        // the supplier is the one of the contra-recibo's RFC in the catalog
        QList<qv::factoring::ContraReciboKey> matches;
        find->SetShort(1, short(key.branch)).SetShort(2, short(key.unit)).SetLong(3, qint32(key.number));
        find->SetShort(4, short(key.folio)).SetCurrency(5, amount).SetDate(6, due);
        for (int st = find->FetchFirst(); st == 0; st = find->FetchNext()) {
            bool none = false;
            if (find->GetInt64(5, &none) == supplier && !none)
                matches.push_back(qv::factoring::ContraReciboKeyOf(*find));
        }
        find->SetClosable();
        for (const qv::factoring::ContraReciboKey& m : matches) {
            update->SetDate(1, discounted).SetDate(2, discounted).SetDate(3, discounted).SetShort(4, bank);
            update->SetInt64(5, r.Whole(NafinId)).SetShort(6, m.branch).SetShort(7, m.unit).SetText(8, m.rfc);
            update->SetLong(9, m.number);
            if (nafin::LockContraRecibo(m.branch, m.unit, m.rfc, m.number) != 0 || update->Execute() != 0)
                return step.Fail(m.number);
            ++step.run.updated;
        }
        if (!matches.isEmpty())
            return true;
        const qv::factoring::DocumentCells cells(key, supplier, amount);
        listing->SetShort(1, short(key.branch)).SetShort(2, short(key.unit)).SetInt64(3, supplier);
        listing->SetLong(4, qint32(key.number));
        for (int st = listing->FetchFirst(); st == 0; st = listing->FetchNext())
            step.report.Line(21, {cells.branch, cells.unit, cells.supplier, cells.number, cells.amount, cells.folio,
                                  LongDate(listing->GetDateValue(1)), ShortDate(listing->GetDateValue(2)),
                                  LongDate(listing->GetDateValue(3)), LongDate(listing->GetDateValue(4)),
                                  LongDate(due), ShortDate(listing->GetDateValue(5)),
                                  ShortDate(listing->GetDateValue(6)), listing->GetText(7)});
        listing->SetClosable();
        return true;
    };
    const qv::factoring::AnswerRun run = import.Execute(answerPath, exportPath, prepare, apply);
    return {.read = run.read, .rows = run.rows, .updated = run.updated};
}

} // namespace single_window
