#include "single_window/nafin/PVUNODESCONTADOS2_MOD.h"

#include "single_window/nafin/NafinFiles.h"

#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "common/factoring/AnswerFile.h"
#include "common/factoring/DocumentNumber.h"
#include "common/factoring/ImportReport.h"

#include <QList>

using qv::data::Cursor;

namespace single_window {

namespace {

const QString kObject = QStringLiteral("PVUNODESCONTADOS2");

// Columns of the answer.
enum Col { Document = 2, Issued = 4, Due = 5, Amount = 7, Supplier = 16, Rfc = 17, NafinId = 21 };

qv::factoring::ImportReportDecl Report()
{
    using C = qv::factoring::ImportColumn;
    return {.docName = QStringLiteral("VUNo Descontados2"),
            .title = QStringLiteral("RELACIÓN DE CRS NO DESCONTADOS SIN AFECTAR"),
            .landscape = true,
            .width = 959,
            .headerHeight = 100,
            .summaryHeight = 98,
            .errorHeight = 201,
            .columns = {C{QStringLiteral("SUC."), 45, 70}, C{QStringLiteral("U.O."), 75, 95},
                        C{QStringLiteral("PROV."), 100, 140}, C{QStringLiteral("PERIODO"), 145, 190},
                        C{QStringLiteral("CRS"), 195, 240}, C{QStringLiteral("IMPORTE"), 245, 310},
                        C{QStringLiteral("FOLIO"), 315, 345}, C{QStringLiteral("EMISION"), 350, 400, 257},
                        C{QStringLiteral("VEN-PROV"), 405, 455, 257}, C{QStringLiteral("PAGO_PROV"), 460, 515, 257},
                        C{QStringLiteral("PUBLICACÓN"), 520, 585, 257}, C{QStringLiteral("VEN-BANCO"), 590, 650, 257},
                        C{QStringLiteral("DESCONTADO"), 655, 720, 257}, C{QStringLiteral("PAGO-BANCO"), 740, 805, 257},
                        C{QStringLiteral("E"), 810, 825, 257}, C{QString(), 840, 955, 258}}};
}

} // namespace

PVUNODESCONTADOS2_MOD::Result PVUNODESCONTADOS2_MOD::Execute(const QString& answerPath, const QString& exportPath,
                                                             const QString& user, short branch)
{
    Result result;
    qv::factoring::AnswerFile file;
    if (!qv::factoring::ReadAnswerOrTell(answerPath,
                                         {.fields = NafinId,
                                          .dates = {Issued, Due},
                                          .wholes = {Supplier},
                                          .identifiers = {NafinId},
                                          .amounts = {Amount}},
                                         file))
        return result;
    qv::factoring::ImportReport report(Report(), answerPath, exportPath);
    if (!report.Open())
        return result;
    const short type = nafin::ContraReciboType(nafin::TypeList::NotDiscounted, user, branch);

    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    Cursor& find = Cursor::Declare(
        conn, QStringLiteral("P07121"), kObject,
        QStringLiteral("SELECT SucCve, UopCve, Crprovrfc, CrNumCore, CrTipoCR FROM ZEP.CONTRAR1 WHERE SucCve = ? "
                       "AND UopCve = ? AND TRIM(Crprovrfc) = ? AND CrNumCore = ? ORDER BY SucCve, UopCve"));
    Cursor& update = Cursor::Declare(
        conn, QStringLiteral("P07122"), kObject,
        QStringLiteral("UPDATE ZEP.CONTRAR1 SET CrCorepaga = 'S', CridNafin = ? WHERE SucCve = ? AND UopCve = ? "
                       "AND Crprovrfc = ? AND CrNumCore = ?"));
    update.SetLockRetry(true);

    struct Match {
        short branch, unit;
        QString rfc;
        qint32 number;
        short type;
    };
    qv::factoring::StatusProgress progress;
    qv::data::UnitOfWork work;
    for (const qv::factoring::AnswerRecord& r : file.records) {
        progress.Step();
        const qv::factoring::DocumentKey key = qv::factoring::CutDocumentNumber(r.Text(Document));
        ++result.rows;
        const QString rfc = r.Text(Rfc).trimmed().left(13).trimmed();
        QList<Match> matches;
        if (key.FitsContraRecibo() && !rfc.isEmpty()) {
            find.SetShort(1, short(key.branch)).SetShort(2, short(key.unit)).SetText(3, rfc);
            find.SetLong(4, qint32(key.number));
            for (int st = find.FetchFirst(); st == 0; st = find.FetchNext())
                matches.push_back(
                    {find.GetShort(1), find.GetShort(2), find.GetText(3), find.GetLong(4), find.GetShort(5)});
            find.SetClosable();
        }
        for (const Match& m : matches) {
            update.SetInt64(1, r.Whole(NafinId)).SetShort(2, m.branch).SetShort(3, m.unit).SetText(4, m.rfc);
            update.SetLong(5, m.number);
            if (nafin::LockContraRecibo(m.branch, m.unit, m.rfc, m.number) != 0 || update.Execute() != 0) {
                work.Rollback();
                report.Error();
                report.End();
                qv::factoring::TellRecordNotApplied(file, r.line, m.number);
                return {};
            }
            ++result.changed;
            if (m.type == type)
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
                     qv_stdfu_mod::FormatNumber(key.folio, QStringLiteral("###0;-##0")), nafin::LongDate(r.DateOf(Issued)),
                     QString(), QString(), QString(), nafin::LongDate(r.DateOf(Due)), QString(), QString(), QString(),
                     QStringLiteral("%1 %2 %3").arg(key.branch).arg(key.unit).arg(key.number)},
                    QStringLiteral("Archivo:"));
    }
    // The error box says the file was not taken: then nothing of it stays,
    // not even the contra-recibos of other types the rows named.
    if (result.updated < 1)
        result.changed = 0;
    if (!report.Finish(work, file, result.rows, result.updated,
                       QStringLiteral(" en la tabla de captura de Contra Recibos en Ventanilla Unica")))
        return {};
    result.read = true;
    return result;
}

} // namespace single_window
