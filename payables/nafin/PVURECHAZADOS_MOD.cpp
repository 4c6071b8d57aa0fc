#include "payables/nafin/PVURECHAZADOS_MOD.h"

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
const QString kObject = QStringLiteral("PVURECHAZADOS");
enum Col { Supplier = 1, Document = 2, Issued = 3, Due = 4, Amount = 6, Rfc = 8 };
constexpr int kLineFields = 12;
} // namespace

PVURECHAZADOS_MOD::Result PVURECHAZADOS_MOD::Execute(const QString& answerPath, const QString& exportPath)
{
    using qv::factoring::DateField;
    Result result;
    qv::factoring::AnswerFile file;
    if (!qv::factoring::ReadAnswerOrTell(
            answerPath, {.fields = Rfc, .dates = {Issued, Due}, .wholes = {Supplier}, .amounts = {Amount}}, file))
        return result;
    qv::factoring::ImportReport report(
        nafin::ServiceReport(QStringLiteral("Documentos rechazados"),
                             QStringLiteral("RELACIÓN DE CRS RECHAZADOS EN EL PORTAL DE CADENAS PRODUCTIVAS ( NAFIN)")),
        answerPath, exportPath);
    if (!report.Open())
        return result;

    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    Cursor& find = Cursor::Declare(
        conn, QStringLiteral("P01752"), kObject,
        QStringLiteral("SELECT SucCve, UopCve, Crprovrfc, CrNumCore FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? "
                       "AND TRIM(Crprovrfc) = ? AND CrNumCore = ? AND CrFecha = ? AND Crvencimiento = ? AND "
                       "CrImpNetoFact = ? AND CrStatus = 'C' ORDER BY SucCve, UopCve, Crprovrfc, CrNumCore"));
    Cursor& unpublish = Cursor::Declare(
        conn, QStringLiteral("P01753"), kObject,
        QStringLiteral("UPDATE ZEP.CONTRAR1 SET Crpublicado = ?, Crfolio = 0 WHERE SucCve = ? AND UopCve = ? AND "
                       "Crprovrfc = ? AND CrNumCore = ? AND CrStatus = 'C'"));
    unpublish.SetLockRetry(true);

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
            find.SetLong(4, qint32(key.number)).SetDate(5, r.DateOf(Issued)).SetDate(6, r.DateOf(Due));
            find.SetCurrency(7, r.Amount(Amount));
            for (int st = find.FetchFirst(); st == 0; st = find.FetchNext())
                matches.push_back({find.GetShort(1), find.GetShort(2), find.GetText(3), find.GetLong(4)});
            find.SetClosable();
        }
        for (const Key& m : matches) {
            report.Line(18,
                        {qv_stdfu_mod::FormatNumber(key.branch, QStringLiteral("##;-#")),
                         qv_stdfu_mod::FormatNumber(key.unit, QStringLiteral("#")),
                         qv_stdfu_mod::FormatNumber(r.Whole(Supplier), QStringLiteral("###0;-##0")), QString(),
                         qv_stdfu_mod::FormatNumber(key.number, QStringLiteral("#####0;-####0")),
                         qv_stdfu_mod::FormatNumber(r.Amount(Amount), QStringLiteral("###,###,##0.00;-##,###,##0.00")),
                         qv_stdfu_mod::FormatNumber(key.folio, QStringLiteral("###0;-##0")), DateField(r.DateOf(Issued)),
                         QString(), QString(), QString(), DateField(r.DateOf(Due))},
                        QStringLiteral("Archivo:"));
            unpublish.SetDate(1, qv::Date()).SetShort(2, m.branch).SetShort(3, m.unit).SetText(4, m.rfc);
            unpublish.SetLong(5, m.number);
            if (const int st = unpublish.Execute(); st != 0 && st != 101) {
                report.Error();
                report.End();
                qv::factoring::TellRecordNotApplied(file, r.line, m.number);
                return {};
            }
            ++result.updated;
        }
        if (matches.isEmpty())
            nafin::ListServiceRows(report, kObject, QStringLiteral("P01754"), key, rfc, r.Whole(Supplier), &listed);
    }
    // Taken only when its last line is a whole line of the publication file.
    if (file.records.isEmpty() || file.records.last().fields.size() != kLineFields) {
        work.Rollback();
        report.Error();
        report.End();
        return {.rows = result.rows};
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
