/*
 * Requests a reprint of the documents with a given number and type, whatever their series, in
 * strict stages: client settings, login, reading the documents, storing a new key for each,
 * commit, then one post with the whole batch. A stage that fails tells the user and ends the run
 * with false, so the later ones do not start. One HTTP client and path serve both posts. The batch
 * is built in the loop that stores the keys, so each request carries the clear form of the key
 * stored in its row.
 */
#include "revenue/fiscal_print/PCODIGOPRUEBAFISCAL2_MOD.h"

#include "revenue/documents/DocumentAmounts.h"
#include "revenue/fiscal_print/DocumentMasterKey.h"
#include "revenue/fiscal_print/PGETDOCKEYDEC_MOD.h"
#include "revenue/fiscal_print/PGETDOCKEYENC_MOD.h"
#include "revenue/fiscal_print/ReprintClient.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/data/Status.h"
#include "runtime/net/HttpClient.h"

#include <vector>

namespace PCODIGOPRUEBAFISCAL2_MOD {

namespace {

const QString kObject = QStringLiteral("PCODIGOPRUEBAFISCAL2");

void Tell(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

// The client's error code in five places, a blank and its description.
QString ErrorReport(const qv::net::QVHttpClient& http)
{
    return qv_stdfu_mod::StrNumber(double(http.ErrCode()), 5, 0) + u' ' + http.ErrDescription();
}

// Copied out of ZEP.FACT so that its cursor is closed before the lines are read and the rows
// updated. numser and numfact keep the text as read, because the line search and the update use
// them as key.
struct Document {
    short alfc = 0, tipcte = 0, tipdoc = 0;
    QString numser, numfact, nomcliente;
    qv::Date fecfact;
    qv::Currency discount;
    short factreten = 0, retban = 0;
};

// Total and VAT of an issued document from its lines.
void Amounts(short branch, short unit, const Document& d, qv::Currency& total, qv::Currency& vat)
{
    qv::data::Cursor& l = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09301"), kObject,
        QStringLiteral("SELECT cantidad, puni, ivalin, TasaIeps, IvaIeps FROM ZEP.FACT1 WHERE emfc = ? AND scfc = ? "
                       "AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? AND tipdoc = ? ORDER BY emfc, scfc, "
                       "alfc, numser, numfact, tipcte, tipdoc, consfac"));
    l.SetFetchSize(10);
    l.SetShort(1, branch).SetShort(2, unit).SetShort(3, d.alfc).SetText(4, d.numser).SetText(5, d.numfact)
        .SetShort(6, d.tipcte).SetShort(7, d.tipdoc);
    std::vector<revenue::documents::LineInput> lines;
    // A document without lines passes an empty list on; the fifth column counts as set only when
    // it is 1.
    for (int st = l.FetchFirst(); st == 0; st = l.FetchNext())
        lines.push_back({l.GetCurrency(1), l.GetCurrency(2), l.GetCurrency(3), l.GetCurrency(4), l.GetShort(5) == 1});
    l.SetClosable();
    // The flags go in the order retban, factreten, the reverse of their order in Document; both
    // are bool expressions, so a swap would compile unnoticed.
    const auto totals = revenue::documents::ComputeDocument(
        lines, revenue::documents::TaxOptions::ForReceipt(d.discount, d.retban == 1, d.factreten == 1));
    total = totals.total;
    vat = totals.vat;
}

} // namespace

QString NoDocumentText()
{
    return QStringLiteral("No se encontró ningún documento de ese tipo con ese número: no se solicitó ninguna "
                          "reimpresión.");
}

int& TimeoutSeconds()
{
    // One value for the whole process: the reference lets a caller assign it, and later runs use
    // what was assigned.
    static int seconds = 300;
    return seconds;
}

bool Execute(short branch, short unit, int number, short tipdoc, const QString& account, const QString& password)
{
    using namespace revenue::fiscal_print;
    // Runs on each way out, early returns included. It is declared before `keys` and so destroyed
    // after it: an uncommitted unit of keys is ended before CommitAll runs.
    struct Epilogue {
        ~Epilogue()
        {
            qv::data::IgnoreStatus(qv::data::CommitAll(),
                                   "ends the run's reads; the keys were committed, or undone, by their own unit");
        }
    } epilogue;

    // Without the master key no document can get a key: nothing is asked.
    QString problem;
    if (MasterKey(&problem).isEmpty()) {
        Tell(QStringLiteral("Error:No se pudo generar la llave del documento. ") + problem);
        return false;
    }

    qv::net::QVHttpClient http;
    QString path;
    if (!PGETHTTPCLIENT_MOD::Execute(http, path, QStringLiteral("WEBSERVICE3")))
        return false;
    http.Timeout = TimeoutSeconds();

    PSENDLOGINWS_MOD::Execute(http, path, account, password);
    // The transport error is looked at first; the answer is read only when the post itself went
    // through.
    if (http.ErrCode() != 0) {
        Tell(QStringLiteral("Error al Validar Usuario:") + ErrorReport(http));
        return false;
    }
    sdtAcuseAutenticacion login;
    PGETACKLOGIN_MOD::Execute(http, login);
    // An unreadable answer, which sets only DescError, or a refusal with a description shows that
    // text; a refusal left at "<NULL>" has none, so the HTTP client's error is shown instead.
    if (qv::RTrim(login.Autorizado) != u"S") {
        if (login.Autorizado.isEmpty() || qv::RTrim(login.DescError) != u"<NULL>")
            Tell(QStringLiteral("Error:") + login.DescError);
        else
            Tell(QStringLiteral("Error al Recibir Acuse de Autenticacion:") + ErrorReport(http));
        return false;
    }

    sdtSolicitudes batch;
    PSETPRINTREQUESTS_MOD::Execute(batch, QStringLiteral("ZEP"), branch, unit, 0, account);

    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString numberText = QString::number(number).rightJustified(8, u'0');
    // The series is not a condition: if two series have an invoice 15, both are read, and each
    // gets its own key and request.
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        conn, QStringLiteral("P09300"), kObject,
        QStringLiteral("SELECT alfc, tipcte, tipdoc, numser, numfact, fecfact, nomcliente, DesctoFact, factreten, "
                       "retban FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND numfact = ? AND tipdoc = ? ORDER BY emfc, "
                       "scfc, alfc, numser, numfact, tipcte, tipdoc"));
    c.SetShort(1, branch).SetShort(2, unit).SetText(3, numberText).SetShort(4, tipdoc);
    std::vector<Document> documents;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        Document d;
        d.alfc = c.GetShort(1);
        d.tipcte = c.GetShort(2);
        d.tipdoc = c.GetShort(3);
        d.numser = c.GetText(4);
        d.numfact = c.GetText(5);
        d.fecfact = qvdtfun_mod::IsoToDate(c.GetText(6).left(10));
        d.nomcliente = c.GetText(7);
        d.discount = c.GetCurrency(8);
        d.factreten = c.GetShort(9);
        d.retban = c.GetShort(10);
        documents.push_back(d);
    }
    c.SetClosable();

    qv::data::Cursor& u = qv::data::Cursor::Declare(
        conn, QStringLiteral("P09302"), kObject,
        QStringLiteral("UPDATE ZEP.FACT SET llaveaut = ? WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND "
                       "numfact = ? AND tipcte = ? AND tipdoc = ?"));
    u.SetLockRetry(true);
    // The keys are one unit of work, durable before anything is sent: a
    // document another program is writing is waited for, and once the clerk
    // gives up that wait (or it runs out) no key is stored and nothing is
    // asked of the service (a request whose key was not stored could never
    // be granted).
    qv::data::UnitOfWork keys;
    const auto notStored = [](int status) {
        return QStringLiteral("Error:No se pudo guardar la llave del documento: %1; no se solicitó ninguna "
                              "reimpresión.")
            .arg(qv::data::RefusalCause(status));
    };
    for (const Document& d : documents) {
        qv::Currency total, vat;
        Amounts(branch, unit, d, total, vat);
        QString stored, clear;
        // The clear key is had by deciphering the text just made, so the key sent is the one that
        // the stored text gives. Either text empty means no usable key, and the keys stored
        // earlier in the loop are undone.
        PGETDOCKEYENC_MOD::Execute(stored);
        PGETDOCKEYDEC_MOD::Execute(stored, clear);
        if (stored.isEmpty() || clear.isEmpty()) {
            qv::data::RollbackAll();
            Tell(QStringLiteral("Error:No se pudo generar la llave del documento."));
            return false;
        }
        // The folio goes as a number, "00000015" as 15, and the texts without trailing blanks. The
        // request joins the batch before its key is stored; on a failure the batch is dropped with
        // the function, so it is not sent.
        PADDPRINTREQUEST_MOD::Execute(batch, tipdoc, qv::RTrim(d.numser), d.numfact.trimmed().toInt(), d.fecfact, 0,
                                      qv::RTrim(d.nomcliente), total, qv::Currency(), vat,
                                      QStringLiteral("COPIA CLIENTE"), clear);
        u.SetText(1, stored).SetShort(2, branch).SetShort(3, unit).SetShort(4, d.alfc).SetText(5, d.numser)
            .SetText(6, d.numfact).SetShort(7, d.tipcte).SetShort(8, d.tipdoc);
        if (const int st = u.Execute(); st != 0) {
            u.SetClosable();
            // Undone before the message is shown, so no key stays pending while the user reads it;
            // st still holds the status that chooses the text.
            keys.Rollback();
            if (st == 103)
                Tell(qv::data::HeldMessage(QStringLiteral("Otro usuario está modificando el documento %1%2: no se "
                                                          "guardó su llave y no se solicitó ninguna reimpresión.")
                                               .arg(qv::RTrim(d.numser), qv::RTrim(d.numfact)),
                                           QStringLiteral("no se guardó su llave y no se solicitó ninguna "
                                                          "reimpresión")));
            else
                Tell(notStored(st));
            return false;
        }
    }
    u.SetClosable();
    // The new keys are stored before anything is sent.
    if (const int committed = keys.Commit(); committed != 0) {
        // When the unit answers RolledBack, the cause is taken from StatusCode; otherwise the
        // answer is itself the status.
        Tell(notStored(committed == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode : committed));
        return false;
    }

    // From here on the new keys stay stored, even if the post fails; another run replaces them
    // with newer ones.
    PSENDPRINTREQUEST_MOD::Execute(http, path, batch);
    if (http.ErrCode() != 0) {
        Tell(QStringLiteral("Error al Enviar Solicitud:") + ErrorReport(http));
        return false;
    }
    sdtAcuseSolcititud ack;
    PGETACKPRINTREQUESTS_MOD::Execute(http, ack);
    if (http.ErrCode() != 0) {
        Tell(QStringLiteral("Error :") + ErrorReport(http));
        return false;
    }
    // "<NULL>" stands for no error; a different text, even an empty one, is treated as an error.
    if (qv::RTrim(ack.DescError) != u"<NULL>") {
        Tell(QStringLiteral("Error al Recibir Acuse de Solicitud:") + ack.DescError);
        return false;
    }
    // A number no document carries: the batch went without requests, so
    // nothing was requested.
    if (documents.empty()) {
        Tell(NoDocumentText());
        return false;
    }
    return true;
}

} // namespace PCODIGOPRUEBAFISCAL2_MOD
