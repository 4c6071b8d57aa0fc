#include "payables/nafin/PVUDESCONTADOS_MOD.h"

#include "payables/nafin/NafinFile.h"

#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "common/factoring/AnswerFile.h"
#include "common/factoring/DocumentNumber.h"
#include "common/factoring/ImportReport.h"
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

struct Key {
    short branch = 0, unit = 0;
    QString rfc;
    qint32 number = 0;
};

} // namespace

PVUDESCONTADOS_MOD::Result PVUDESCONTADOS_MOD::Execute(const QString& answerPath, const QString& exportPath)
{
    using qv::factoring::DateField;
    Result result;
    qv::factoring::AnswerFile file;
    if (!qv::factoring::ReadAnswerOrTell(answerPath,
                                         {.fields = NafinId,
                                          .dates = {Discounted, Due},
                                          .wholes = {Supplier},
                                          .identifiers = {NafinId},
                                          .amounts = {Amount}},
                                         file))
        return result;
    qv::factoring::ImportReport report(Report(), answerPath, exportPath);
    if (!report.Open())
        return result;

    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QHash<QString, short> banks = nafin::BanksByName(QStringLiteral("P01702"), kObject);
    Cursor& find = Cursor::Declare(
        conn, QStringLiteral("P01703"), kObject,
        QStringLiteral("SELECT SucCve, UopCve, Crprovrfc, CrNumCore FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? "
                       "AND Crferprovnum = ? AND CrNumCore = ? AND Crfolio = ? AND CrImpNetoFact = ? AND CrVenNafin = ? "
                       "ORDER BY SucCve, UopCve, Crprovrfc, CrNumCore"));
    Cursor& pay = Cursor::Declare(
        conn, QStringLiteral("P01704"), kObject,
        QStringLiteral("UPDATE ZEP.CONTRAR1 SET Crdescontado = ?, CrFecheQ = ?, CrStatus = 'P', Crbanco = ?, "
                       "CridNafin = ? WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND CrNumCore = ?"));
    pay.SetLockRetry(true);
    Cursor& listing = Cursor::Declare(
        conn, QStringLiteral("P01705"), kObject,
        QStringLiteral("SELECT CrFecha, Crvencimiento, CrFecheQ, Crpublicado, Crdescontado, CrPagBco, CrStatus "
                       "FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND Crferprovnum = ? AND CrNumCore = ? "
                       "ORDER BY SucCve, UopCve, Crprovrfc, CrNumCore"));
    listing.SetFetchSize(10);

    const auto number = [](qint64 v, const char* picture) {
        return qv_stdfu_mod::FormatNumber(v, QString::fromLatin1(picture));
    };
    qv::factoring::StatusProgress progress;
    qv::data::UnitOfWork work;
    for (const qv::factoring::AnswerRecord& r : file.records) {
        progress.Step();
        ++result.rows;
        const short bank = banks.value(r.Text(Bank).trimmed().toUpper(), 0);
        if (bank == 0)
            continue;
        const qv::factoring::DocumentKey key = qv::factoring::CutDocumentNumber(r.Text(Document));
        if (key.branch > 99 || key.unit > 99 || key.folio > 9999 || key.number > 999999)
            continue;
        const qint64 supplier = r.Whole(Supplier);
        const qv::Currency amount = r.Amount(Amount);
        const qv::Date due = r.DateOf(Due);
        const qv::Date discounted = r.DateOf(Discounted);
        QList<Key> matches;
        find.SetShort(1, short(key.branch)).SetShort(2, short(key.unit)).SetInt64(3, supplier);
        find.SetLong(4, qint32(key.number)).SetShort(5, short(key.folio)).SetCurrency(6, amount).SetDate(7, due);
        for (int st = find.FetchFirst(); st == 0; st = find.FetchNext())
            matches.push_back({find.GetShort(1), find.GetShort(2), find.GetText(3), find.GetLong(4)});
        find.SetClosable();
        for (const Key& m : matches) {
            pay.SetDate(1, discounted).SetDate(2, discounted).SetShort(3, bank).SetInt64(4, r.Whole(NafinId));
            pay.SetShort(5, m.branch).SetShort(6, m.unit).SetText(7, m.rfc).SetLong(8, m.number);
            if (pay.Execute() != 0) {
                report.Error();
                report.End();
                qv::factoring::TellRecordNotApplied(file, r.line, m.number);
                return {};
            }
            ++result.updated;
        }
        if (!matches.isEmpty())
            continue;
        listing.SetShort(1, short(key.branch)).SetShort(2, short(key.unit)).SetInt64(3, supplier);
        listing.SetLong(4, qint32(key.number));
        for (int st = listing.FetchFirst(); st == 0; st = listing.FetchNext())
            report.Line(20, {number(key.branch, "##;-#"), number(key.unit, "#"), number(supplier, "###0;-##0"),
                             number(key.number, "#####0;-####0"),
                             qv_stdfu_mod::FormatNumber(amount, QStringLiteral("###,###,##0.00;-##,###,##0.00")),
                             number(key.folio, "###0;-##0"), DateField(listing.GetDateValue(1)),
                             DateField(listing.GetDateValue(2)), DateField(listing.GetDateValue(3)),
                             DateField(listing.GetDateValue(4)), DateField(due), DateField(listing.GetDateValue(5)),
                             DateField(listing.GetDateValue(6)), listing.GetText(7)});
        listing.SetClosable();
    }
    if (!report.Finish(work, file, result.rows, result.updated,
                       QStringLiteral(" en la tabla de captura de CONTRAR1")))
        return {};
    result.read = true;
    return result;
}

} // namespace payables
