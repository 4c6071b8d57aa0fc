#include "payables/nafin/PVUNODESCONTADOS_MOD.h"

#include "payables/nafin/ServiceAnswers.h"

#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "common/factoring/AnswerFile.h"
#include "common/factoring/PublicationLine.h"

#include <QList>

using qv::data::Cursor;

namespace payables {

namespace {
const QString kObject = QStringLiteral("PVUNODESCONTADOS");
enum Col { Document = 2, Issued = 4, Due = 5, Amount = 7, Supplier = 16, Rfc = 17, NafinId = 21 };
// A line closing fewer fields (a title line) is no document: it is looked up
// like the others, finds nothing and is listed, and it does not refuse the file.
constexpr int kDocumentFrom = 14;
} // namespace

PVUNODESCONTADOS_MOD::Result PVUNODESCONTADOS_MOD::Execute(const QString& answerPath, const QString& exportPath)
{
    using qv::factoring::DateField;
    Result result;
    qv::factoring::AnswerFile file;
    if (!qv::factoring::ReadAnswerOrTell(answerPath,
                                         {.fields = NafinId,
                                          .documentFrom = kDocumentFrom,
                                          .dates = {Issued, Due},
                                          .wholes = {Supplier},
                                          .identifiers = {NafinId},
                                          .amounts = {Amount}},
                                         file))
        return result;
    qv::factoring::ImportReport report(
        nafin::ServiceReport(QStringLiteral("Importación de contra recibos NO descontados"),
                             QStringLiteral("RELACIÓN DE CRS NO DESCONTADOS SIN AFECTAR")),
        answerPath, exportPath);
    if (!report.Open())
        return result;

    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    Cursor& find = Cursor::Declare(
        conn, QStringLiteral("P01742"), kObject,
        QStringLiteral("SELECT SucCve, UopCve, Crprovrfc, CrNumCore FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? "
                       "AND TRIM(Crprovrfc) = ? AND CrNumCore = ? ORDER BY SucCve, UopCve, Crprovrfc, CrNumCore"));
    Cursor& mark = Cursor::Declare(
        conn, QStringLiteral("P01743"), kObject,
        QStringLiteral("UPDATE ZEP.CONTRAR1 SET CrCorepaga = 'S', CridNafin = ? WHERE SucCve = ? AND UopCve = ? AND "
                       "Crprovrfc = ? AND CrNumCore = ?"));
    mark.SetLockRetry(true);

    struct Key {
        short branch, unit;
        QString rfc;
        qint32 number;
    };
    qv::factoring::StatusProgress progress;
    qv::data::UnitOfWork work;
    int listed = 0;
    for (const qv::factoring::AnswerRecord& r : file.records) {
        progress.Step();
        ++result.rows;
        const qv::factoring::DocumentKey key = qv::factoring::CutDocumentNumber(r.Text(Document));
        const QString rfc = r.Text(Rfc).trimmed();
        QList<Key> matches;
        if (key.FitsContraRecibo() && !rfc.isEmpty()) {
            find.SetShort(1, short(key.branch)).SetShort(2, short(key.unit)).SetText(3, rfc);
            find.SetLong(4, qint32(key.number));
            for (int st = find.FetchFirst(); st == 0; st = find.FetchNext())
                matches.push_back({find.GetShort(1), find.GetShort(2), find.GetText(3), find.GetLong(4)});
            find.SetClosable();
        }
        for (const Key& m : matches) {
            mark.SetInt64(1, r.Whole(NafinId)).SetShort(2, m.branch).SetShort(3, m.unit).SetText(4, m.rfc);
            mark.SetLong(5, m.number);
            if (mark.Execute() != 0) {
                report.Error();
                report.End();
                qv::factoring::TellRecordNotApplied(file, r.line, m.number);
                return {};
            }
            ++result.updated;
        }
        if (!matches.isEmpty())
            continue;
        report.Line(18,
                    {qv_stdfu_mod::FormatNumber(key.branch, QStringLiteral("##;-#")),
                     qv_stdfu_mod::FormatNumber(key.unit, QStringLiteral("#")),
                     qv_stdfu_mod::FormatNumber(r.Whole(Supplier), QStringLiteral("###0;-##0")), QString(),
                     qv_stdfu_mod::FormatNumber(key.number, QStringLiteral("#####0;-####0")),
                     qv_stdfu_mod::FormatNumber(r.Amount(Amount), QStringLiteral("###,###,##0.00;-##,###,##0.00")),
                     qv_stdfu_mod::FormatNumber(key.folio, QStringLiteral("###0;-##0")), DateField(r.DateOf(Issued)),
                     QString(), QString(), QString(), DateField(r.DateOf(Due))},
                    QStringLiteral("Archivo:"));
        nafin::ListServiceRows(report, kObject, QStringLiteral("P01744"), key, rfc, r.Whole(Supplier), &listed);
    }
    // A file whose last line is no document is not taken whole.
    if (file.records.isEmpty() || file.records.last().passedOver) {
        work.Rollback();
        report.Error();
        report.End();
        return result;
    }
    report.Summary(result.rows, result.updated, QStringLiteral(" en la tabla de captura de Core1"));
    if (result.updated > 0 && work.Commit() != 0) {
        report.End();
        qv::factoring::TellNothingApplied(file);
        return {};
    }
    report.End();
    result.read = true;
    return result;
}

} // namespace payables
