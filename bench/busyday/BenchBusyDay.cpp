// A busy day on one database: several copies of this program (each its own
// process and session) run the programs' numbering procedures at once on a
// fresh demo database for a bounded time, then the invariants are checked
// with SQL and the figures printed: operations per minute, and the median and
// 95th percentile of each kind of operation.
//
// The operations, taken in turn by every process:
//   draft    a revenue invoice draft's consecutive (PFOLFAC2_MOD) and the
//            draft written with it, as the draft screen does;
//   zavod    a receipt's income ZAVOD of branch 1, unit 1 (MakeIncomeZavod:
//            national folio, header and lines in one unit of work);
//   cr       a single-window supplier invoice captured and given its
//            contra-recibo number (PMVASIGNACION_MOD) from the unit's counter;
//   request  a branch's request for funds: its folio drawn at the header's
//            insert, one line, and its unique folio (PFOLIOUNICODISP_MOD), one
//            unit of work;
//   stamp    a revenue invoice draft of series ZB written as the draft screen
//            does, then issued and stamped as the fiscal-documents panel does
//            (IssueDraft: definitive folio, copy, CFDI stamped by the services
//            simulator the benchmark starts on loopback, UUID stored and spread).
// The benchmark's own writes (the draft, the captured invoice, the request's
// header and line, which the screens write) wait for the lock as a clerk does.
// The invariants: every operation told done is stored once; no number of any
// counter handed to two documents (draft consecutives, ZAVOD folios,
// contra-recibos of two suppliers, request folios and unique folios); no
// request folio holding two clerks' requests; no counter behind the numbers
// given; no numbering stuck (the last operations of a kind all refused);
// every UUID the simulator gave stored on its document, none on two, and no
// "CFDI Generado con Exito" shown for a document without its UUID stored; every
// wait told (no operation took longer than 2 s without the lock-wait hook
// being called during it).
//
//   bench_busyday [--sqlite] [--pg CONNINFO] [--processes N] [--seconds T]
// Without --pg only the embedded engine runs. A lock another process holds is
// waited for up to 10 s (the clerk who does not give up sooner), then the
// operation counts as given up. A server is reached on this machine only
// (loopback or a local socket); its database zep_bench_busyday is made anew.

#include "common/drafts/PFOLFAC2_MOD.h"
#include "common/zavod/IncomeZavod.h"
#include "db/Schema.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/issue/IssueChain.h"
#include "single_window/invoices/PMVASIGNACION_MOD.h"
#include "treasury/expense_requests/DispersionFolios.h"
#include "treasury/expense_requests/PFOLIOUNICODISP_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/data/Status.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/ui/ShellAccess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using qv::data::Cursor;

namespace {

// Runs one executable in two roles. The driver (main, then RunEngine for each engine) makes the
// database, starts copies of itself with --worker, waits until each prints ready and releases them
// with a line on stdin. A worker (RunWorker) goes round the five operations until its time is up
// and only then writes its op, stamp and waits lines. The driver parses these, sums them into
// figures and checks them against the database and the simulator's record. The order of the kinds
// here must match the ops array in RunWorker, as one index serves both.
const QStringList kKinds = {QStringLiteral("draft"), QStringLiteral("zavod"), QStringLiteral("cr"),
                            QStringLiteral("request"), QStringLiteral("stamp")};
// Counted by the hook in RunWorker as 2 ms per attempt, not by a clock: attempt 4999 makes 9998
// and goes on, attempt 5000 makes 10000 and gives up. The real wait is somewhat longer, since the
// tries between the pauses take time too.
constexpr int kLockWaitMs = 10000;
constexpr qint64 kUntoldWaitUs = 2000000;   // an operation this long without a told wait is a fault
// Searched for inside the shown messages, so text around it does not matter. If the wording shown
// to the clerk changed, every stamp line would say quiet and the check on told clerks would have
// nothing to test.
const QString kStampedText = QStringLiteral("CFDI Generado con Exito");

// ------------------------------------------------------------------ worker

QString gLastMessage;
// Emptied before each operation, which lets OneStamp tell its own messages from those of earlier
// operations.
QStringList gShown;   // every message of the current operation
// gWaits counts waits by their first attempt and gGaveUp those that ran out, both over the whole
// run; gOpWaits counts each call of the hook and starts again at 0 for each operation. One wait of
// 30 attempts adds 1 to gWaits and 30 to gOpWaits.
int gWaits = 0, gGaveUp = 0, gOpWaits = 0;
// A line is added as soon as a definitive folio was given, even if the stamping then failed, so
// the driver can also judge documents whose op line says refused.
QByteArray gStamps;   // "stamp SERIES FOLIO UUID SHOWN" lines

short Year() { return short(qv::Date::Today().year()); }

// Has the signature of the other operations so that all five fit one table; worker and turn are
// not needed, as the number comes from the procedure. The number is returned even when the
// operation is refused, but the driver uses it only for operations that were ok.
QString OneDraft(int, int, bool& ok)
{
    short tipdoc = 1;
    QString text;
    int number = 0;
    PFOLFAC2_MOD::Execute(1, 1, 1, tipdoc, text, number);
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("BBD001"), QStringLiteral("bench_busyday"),
                                QStringLiteral("INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, "
                                               "numfacttmp, tipctetmp, tipdoctmp, consecfactmp) VALUES (1, 1, 1, "
                                               "'FC', ?, 2, 1, ?)"));
    // The chain stops at the first failure: no insert without a positive number, no commit unless
    // the insert returned 0. The commit comes last, so ok stands for a stored draft; anything else
    // is rolled back below and the next operation does not inherit the leftovers.
    ok = number > 0 && c.SetLockRetry(true).SetText(1, text).SetLong(2, number).Execute() == 0
         && qv::data::CommitAll() == 0;
    c.SetClosable();
    if (!ok)
        qv::data::RollbackAll();
    return QString::number(number);
}

// MakeIncomeZavod does its own unit of work, so nothing is committed or rolled back here. Success
// needs a zero status and also a folio above 0.
QString OneZavod(int worker, int n, bool& ok)
{
    revenue::payments::IncomeZavodRequest r;
    r.branch = 1;
    r.unit = 1;
    r.series = QStringLiteral("RB");
    // Worker and turn together make the receipt number and the UUID differ between calls and
    // processes: worker 2 in turn 9 gives B2-9 and BUSYDAY-2-9.
    r.number = QStringLiteral("B%1-%2").arg(worker).arg(n);
    r.area = 10;
    // RunEngine counts the stored rows by a concept starting with BUSYDAY, so this text and that
    // pattern have to change together.
    r.conceptText = QStringLiteral("BUSYDAY");
    r.bank = 2;
    r.account = QStringLiteral("01234567890");
    r.incomeDate = qv::Date::Today();
    r.uuid = QStringLiteral("BUSYDAY-%1-%2").arg(worker).arg(n);
    r.year = Year();
    int folio = 0;
    ok = revenue::payments::MakeIncomeZavod(r, folio) == 0 && folio > 0;
    return QString::number(folio);
}

// Works in two steps: the invoice is captured with FactCR 0 and committed, then PMVASIGNACION_MOD
// is asked for the number. A refusal in the second step can therefore leave a stored invoice
// without a number, which RunEngine counts separately.
QString OneContraRecibo(int worker, int n, bool& ok)
{
    // One supplier per process, such as BDY03 for worker 3. A number given to two processes then
    // shows up as two distinct FProvrfc under one FactCR.
    const QString rfc = QStringLiteral("BDY%1").arg(worker, 2, 10, QLatin1Char('0'));
    const QString today = qv::Date::Today().toQDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("BBD002"), QStringLiteral("bench_busyday"),
        QStringLiteral("INSERT INTO ZEP.FFACTURAS1 (FactNumero, Fatipodoc, Fstatus, FIVA, FimpoTot, factpartida, "
                       "FechaFact, FechaFact1, FactConcep, FAreaResp, FNomAreaResp, FactCR, FImporteBru, Fselect, "
                       "FactFecheq, FCEGAP, Ftasaiva, Ffepublicado, FFecPres, FDiasVen, FIepsTotal, FFolioFiscal, "
                       "FDepositoReintegro, FGarantia, FVencimiento, FDiaHabil, FProximoViernes, SucCve, UopCve, "
                       "FProvrfc) VALUES (?, 1, 'C', 16, 116, 0, ?, '0001-01-01 00:00:00', 'BUSYDAY', 10, ' ', 0, "
                       "100, 'S', '0001-01-01 00:00:00', 0, 0.16, '0001-01-01 00:00:00', '0001-01-01 00:00:00', "
                       "0, 0, ?, 0, 0, '0001-01-01 00:00:00', 0, 0, 1, 1, ?)"));
    c.SetLockRetry(true).SetText(1, QStringLiteral("B-%1").arg(n)).SetText(2, today);
    c.SetText(3, QStringLiteral("BUSYDAY-CR-%1-%2").arg(worker).arg(n)).SetText(4, rfc);
    const bool captured = c.Execute() == 0 && qv::data::CommitAll() == 0;
    c.SetClosable();
    if (!captured) {
        qv::data::RollbackAll();
        ok = false;
        return QStringLiteral("0");
    }
    const int number = PMVASIGNACION_MOD::Execute(1, 1, rfc, Year(), qv::Date::Today(), 15);
    ok = number > 0;
    return QString::number(number);
}

// Keeps header, line and both folios in one UnitOfWork, so a failure at a later step takes the
// header back too and no half-made request stays. st carries the first failure through: the line
// is tried only once a folio was got, the unique folio only after the line, and the commit only if
// all of them returned 0.
QString OneRequest(int, int, bool& ok)
{
    const short year = Year();
    const QString day = qv::Date::Today().toQDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    qv::data::UnitOfWork work;
    Cursor& header = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("BBD003"), QStringLiteral("bench_busyday"),
        QStringLiteral("INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecdis, "
                       "fecha_pago, DisponibilidadLiquida, foldis2, movimientoimpreso0, movimientoimpreso1, anio, "
                       "periodo) VALUES (7, 3, ?, ?, ?, ?, '0001-01-01 00:00:00', 5000, 0, 0, 0, ?, 50)"));
    Cursor& line = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("BBD004"), QStringLiteral("bench_busyday"),
        QStringLiteral("INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, "
                       "area_registro, TpoProgram, periodox, registroenviado, area_solicitante, nivel_tramite, "
                       "importetotal, capitul, oficioautorizacion, importedis, tasaiva, disponibilidadpresupuestal, "
                       "movimientoimpreso, movimientoimpreso2, numbandis, numctadis, fecha_pago1, foldis3, "
                       "movimientoimpreso3, cvebancodis, numectadis, FechaEnvio, CodiCECOPRE, UsuAutorizaOfi) VALUES "
                       "(7, 3, ?, ?, ?, 31010001, 100, 8, 50, 0, 0, 1, 116, 31000000, ' ', 100, 0.16, 0, 0, 0, 0, "
                       "' ', '0001-01-01 00:00:00', 0, 0, 0, ' ', '0001-01-01 00:00:00', 0, ' ')"));
    header.SetLockRetry(true);
    line.SetLockRetry(true);
    int folio = 0;
    // The callback gets a proposed number and tries to take it by inserting the header, handing
    // back the status of the insert. The folio is thus claimed by the row itself and not by a read
    // beforehand. The cursor is made closable after every call, as the callback may be called
    // again with another number.
    int st = treasury::NewRequestFolio(
        [&](int next) {
            const int r = header.SetLong(1, next).SetShort(2, year).SetText(3, day).SetText(4, day).SetShort(5, year)
                              .Execute();
            header.SetClosable();
            return r;
        },
        &folio);
    if (st == 0) {
        st = line.SetLong(1, folio).SetShort(2, year).SetText(3, day).Execute();
        line.SetClosable();
    }
    // Branch 7 and unit 3 are also written into the two inserts above and into the merged-folio
    // query in RunEngine; all of these have to agree, or the unique folio would be asked for a
    // request that was not written.
    if (st == 0)
        st = PFOLIOUNICODISP_MOD::Execute(7, 3, folio, year);
    ok = st == 0 && work.Commit() == 0;
    if (!ok)
        work.Rollback();
    return QString::number(folio);
}

// Commits the draft's header and line before the issue, which is given only the draft's key and
// not its contents. These drafts have series ZB and alfctmp 0, so the count of plain drafts in
// RunEngine (series FC, alfctmp 1) does not include them.
QString OneStamp(int worker, int n, bool& ok)
{
    // Made at the first stamp and kept for the life of the process, so later issues work on the
    // same record.
    static const std::shared_ptr<CFD> cfd = revenue::issue::NewCfdRecord();
    // Gives each process its own range of a million draft numbers, padded to eight digits: worker
    // 3 in turn 11 gives 03000011. Two processes do not write the same key as long as neither
    // reaches a million turns.
    const QString number = QStringLiteral("%1").arg(worker * 1000000 + n, 8, 10, QLatin1Char('0'));
    const QString today = qv::Date::Today().toQDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    Cursor& header = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("BBD005"), QStringLiteral("bench_busyday"),
        QStringLiteral("INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                       "tipdoctmp, consecfactmp, fecfacttmp, nclientetmp, ncliente2tmp, nomclientetmp, rfcfacttmp, "
                       "domiciliotmp, DesctoTmp, retbantmp, factretentmp, numsertmpx, numfacttmpx, "
                       "FolioFiscalOrigenTmp, TipoRelacionTMP, TipoCoreNE, folcore, ConsecutivoFactTmp, "
                       "c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, c_CodigoPostalTMP) VALUES (1, 1, 0, 'ZB', ?, "
                       "2, 1, 0, ?, 10, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', 'AV. REVOLUCION 10', 0, 0, "
                       "0, ' ', ' ', ' ', ' ', 0, 0, ' ', 3, 'PUE', 'G03', '01000')"));
    Cursor& line = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("BBD006"), QStringLiteral("bench_busyday"),
        QStringLiteral("INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                       "tipdoctmp, consfactmp, cantidadtmp, punitmp, ivalintmp, TasaIepsTmp, IvaIepsTmp, descriptmp, "
                       "suctmp, uoptmp, ppartida, UnidadMedTmp, CveArtTmp, AreaZavodTmp, impnvoivatmp, "
                       "c_ClaveProdServTMP, c_ClaveUnidadTMP) VALUES (1, 1, 0, 'ZB', ?, 2, 1, 1, 2, 100, 0.16, 0, 0, "
                       "'LECHE', 1, 1, 41010001, 'LITRO', 9999999, 30, 0, '50131702', 'LTR')"));
    // Evaluated left to right, so the line is not written without its header and the commit is not
    // reached after a failed insert. Both cursors are released whatever the result, before the
    // rollback.
    const bool written = header.SetLockRetry(true).SetText(1, number).SetText(2, today).Execute() == 0
                         && line.SetLockRetry(true).SetText(1, number).Execute() == 0 && qv::data::CommitAll() == 0;
    header.SetClosable();
    line.SetClosable();
    if (!written) {
        qv::data::RollbackAll();
        ok = false;
        return QStringLiteral("0");
    }
    revenue::issue::IssueRequest r;
    r.branch = 1;
    r.unit = 1;
    r.series = QStringLiteral("ZB");
    r.tipdoc = 1;
    r.draftNumber = number;
    r.warehouse = 0;
    r.tipcte = 2;
    r.environment = QStringLiteral("Produccion");
    r.origin = 0;   // as the fiscal-documents panel: the clerk is told
    int approval = 0, issuer = 0;
    const revenue::issue::IssueOutcome o = revenue::issue::IssueDraft(*cfd, r, approval, 2009, issuer);
    // The stage alone is not enough: the UUID must have come back as well, because RunEngine
    // compares it with the one stored on the document.
    ok = o.stage == revenue::issue::IssueStage::Stamped && !o.uuid.isEmpty();
    // Looks through all messages of this operation and not just the last, since another message
    // may have followed the one about the success.
    const bool shownStamped = std::any_of(gShown.cbegin(), gShown.cend(),
                                          [](const QString& t) { return t.contains(kStampedText); });
    // Without a folio there is no document to look up, so no line is written. A dash stands for a
    // missing UUID, and the driver turns it back into an empty text.
    if (!o.folio.isEmpty())
        gStamps += QStringLiteral("stamp ZB %1 %2 %3\n")
                       .arg(o.folio, o.uuid.isEmpty() ? QStringLiteral("-") : o.uuid,
                            shownStamped ? QStringLiteral("shown") : QStringLiteral("quiet"))
                       .toUtf8();
    return o.folio.isEmpty() ? QStringLiteral("0") : o.folio;
}

// Returns 0 after a full run and 3 if stdin closes before the go line, as it does when the driver
// has ended. Refused operations do not change the exit code; they are told only in the output.
int RunWorker(const QStringList& a)
{
    // --worker sqlite|pg WHERE INDEX SECONDS LOCATIONS
    qv::data::DataSettings settings;
    settings.engine = a[2] == QLatin1String("pg") ? qv::data::Engine::Postgres : qv::data::Engine::Sqlite;
    (settings.engine == qv::data::Engine::Postgres ? settings.connInfo : settings.sqlitePath) = a[3];
    const int worker = a[4].toInt();
    const qint64 seconds = a[5].toLongLong();
    // The settings go in before the data layer is started and the connection opened. The program
    // name is the same one given to SOAPParm_mod below, so the database session and the service
    // locations both belong to the revenue program.
    qv::data::Configure(QStringLiteral("UTERVAL"), settings);
    qvcsgral_MOD::InitDataLayer();
    qvcsgral_MOD::ConnectOnce();
    // The stamping as a deployment of the revenue program has it: the
    // simulator's locations, a CFD folder of the process, the print hosts, and
    // the print page the desktop would open taken here.
    qv::net::SOAPParm_mod::SetProgram(QStringLiteral("UTERVAL"));
    qv::net::SOAPParm_mod::SetLocationFile(a[6]);
    qv::net::SOAPParm_mod::SetHost(QStringLiteral("cfdi_print"), QStringLiteral("print.zep.test"));
    qv::net::SOAPParm_mod::SetHost(QStringLiteral("cfdi_print_qa"), QStringLiteral("printqa.zep.test"));
    // Lives until this function returns, when its destructor removes the folder with all its
    // files. Each process has a folder of its own, so their CFDs do not mix.
    QTemporaryDir cfdFolder;
    revenue::cfdi::Settings cfdi;
    cfdi.CfdFolder = cfdFolder.filePath(QStringLiteral("CFDs"));
    revenue::cfdi::SetCurrent(cfdi);
    qv::SetDesktopOpener([](const QString&) { return true; });
    // Nobody sits at the screen, so messages are answered at once: Yes to a yes-or-no question, Ok
    // to all others. The texts are kept for the refusal lines and for OneStamp. The object has to
    // outlive the loop below.
    qv::ScopedMessageHandler messages([](const qv::MessageRequest& r) {
        gLastMessage = r.text;
        gShown << r.text;
        return r.buttons == qv::MsgButtons::YesNo ? qv::MsgAnswer::Yes : qv::MsgAnswer::Ok;
    });
    // True asks for another attempt and false gives up. Each call is counted for the running
    // operation, and that count is how the driver later tells an announced wait from a silent one.
    qv::data::SetLockWaitHook([](int attempt, const QString&) {
        ++gOpWaits;
        if (attempt <= 1)
            ++gWaits;
        QThread::msleep(2);
        if (attempt * 2 < kLockWaitMs)
            return true;
        ++gGaveUp;
        return false;
    });
    // The flush is needed because stdout into a pipe is buffered: without it the line could stay
    // in this process while the driver waits for it and this process waits for the go. Connecting
    // is over by now and is not measured.
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 3;
    using Op = QString (*)(int, int, bool&);
    const Op ops[] = {OneDraft, OneZavod, OneContraRecibo, OneRequest, OneStamp};
    // What each operation gave is kept until the end: a pipe the driver reads
    // later never holds a process up in the middle of the day.
    QByteArray out, told;
    QElapsedTimer clock;
    clock.start();
    // The time is looked at only between operations, so the last one may end after the limit; it
    // is not cut short. The driver leaves 120 s for this.
    for (int n = 0; clock.elapsed() < seconds * 1000; ++n) {
        // Processes begin with different kinds and then go round: worker 0 starts with draft,
        // worker 3 with request, and worker 3 in turn 4 does (3 + 4) % 5 = 2, a cr. The turn also
        // goes into the keys of the operations, so it must not start over during a run.
        const int kind = (worker + n) % int(kKinds.size());
        gLastMessage.clear();
        gShown.clear();
        gOpWaits = 0;
        bool ok = false;
        const qint64 start = clock.nsecsElapsed();
        const QString value = ops[kind](worker, n, ok);
        const qint64 end = clock.nsecsElapsed();
        // The parser in RunEngine reads these fields by position: kind, start and duration in
        // microseconds, ok or refused, the number, and the calls of the hook.
        out += QStringLiteral("op %1 %2 %3 %4 %5 %6\n")
                   .arg(kKinds[kind])
                   .arg(start / 1000)
                   .arg((end - start) / 1000)
                   .arg(ok ? QStringLiteral("ok") : QStringLiteral("refused"), value)
                   .arg(gOpWaits)
                   .toUtf8();
        // Nothing more is added once the text has reached 100000 bytes. The status is read here,
        // before the next operation can overwrite it.
        if (!ok && told.size() < 100000)
            told += (kKinds[kind] + QStringLiteral(" refused (status %1 %2): ").arg(qvcsgral_MOD::StatusCode).arg(qvcsgral_MOD::NativeCode)
                     + qvcsgral_MOD::StatusText.simplified().left(120) + QStringLiteral(" | ") + gLastMessage.simplified() + u'\n')
                        .toUtf8();
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fwrite(gStamps.constData(), 1, size_t(gStamps.size()), stdout);
    std::printf("waits %d %d\n", gWaits, gGaveUp);
    std::fflush(stdout);
    std::fwrite(told.constData(), 1, size_t(told.size()), stderr);
    qvdatadc_mod::EndDataLayer();
    return 0;
}

// ------------------------------------------------------------------ driver

struct Op {
    QString kind;
    // Counted from the go line of the process that ran it, so times of different processes agree
    // only as closely as the go lines arrived.
    qint64 startUs = 0, tookUs = 0;
    bool ok = false;
    // A folio that is not a whole number is read as 0. That does no harm to stamp, where only the
    // count of values is used and the folios are compared through Stamp.
    qint64 value = 0;
    int waitsTold = 0;   // calls of the lock-wait hook during the operation
};

struct Stamp {
    // The folio stays text because it is looked up in uuidOf, where it must match numfact
    // character by character, leading zeros included.
    QString series, folio, uuid;
    bool shown = false;   // the clerk was told "CFDI Generado con Exito"
};

// The services simulator on loopback, started for the whole run.
class Services {
public:
    Services() = default;
    // Waits up to 5 s after the kill, so that the process has normally gone before the members are
    // destroyed. They go in reverse order, process_ before dir_, and the folder with the
    // simulator's files is removed last.
    ~Services()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // Sets token_ and port_, which Stamped and Clear need, so neither may be called before this
    // has returned true. On false the text in error says why, and the destructor still ends a
    // process that was already started.
    bool Start(const QString& program, QString* error)
    {
        if (!dir_.isValid()) {
            *error = QStringLiteral("no temporary folder for the services simulator");
            return false;
        }
        // New for every run. The simulator reads it from its settings file and the requests below
        // carry it in a header, so both sides must hold the same text.
        token_ = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        QFile cfg(dir_.filePath(QStringLiteral("zepsim.json")));
        if (!cfg.open(QIODevice::WriteOnly)
            || cfg.write(QJsonDocument(QJsonObject{{QStringLiteral("services"), QJsonObject{}},
                                                   {QStringLiteral("control_token"), QString::fromLatin1(token_)}})
                             .toJson())
                   < 0) {
            *error = QStringLiteral("cannot write ") + cfg.fileName();
            return false;
        }
        // Closed before the start, so that buffered text is written out by the time the simulator
        // reads the file.
        cfg.close();
        process_.setProgram(program);
        // Port 0 lets the system pick a free port, which the simulator reports in its first line
        // of output. The file at Locations() is the one each worker gets as its last argument.
        process_.setArguments({QStringLiteral("--config"), cfg.fileName(), QStringLiteral("--port"),
                               QStringLiteral("0"), QStringLiteral("--write-locations"), Locations()});
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        QByteArray line;
        // A pipe can deliver the line in pieces, so reading goes on until a line end has come. 100
        // rounds of 200 ms allow about 20 s of silence; a process that has ended breaks the loop
        // as soon as a round brings no data.
        for (int i = 0; i < 100 && !line.contains('\n') && process_.waitForStarted(5000); ++i) {
            if (!process_.waitForReadyRead(200) && process_.state() != QProcess::Running)
                break;
            line += process_.readAllStandardOutput();
        }
        line = line.trimmed();
        if (!line.startsWith("listening on ")) {
            *error = QStringLiteral("the services simulator (%1) did not start: %2 %3")
                         .arg(program, QString::fromUtf8(line), QString::fromUtf8(process_.readAllStandardError()));
            return false;
        }
        // The prefix is 13 characters long, so a line ending in 40123 after it gives port 40123.
        port_ = line.mid(13).toInt();
        return true;
    }
    QString Locations() const { return dir_.filePath(QStringLiteral("location.xml")); }
    // The documents the stamping service stamped, from its own record.
    QJsonArray Stamped(QString* error)
    {
        // A failed request and an empty record both end as an empty array. Only the text put in
        // error tells them apart, so the caller has to look at it.
        QNetworkAccessManager nam;
        QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1/zepsim/records?service=cfdi_main").arg(port_)));
        req.setRawHeader("X-Zepsim-Token", token_);
        QNetworkReply* reply = nam.get(req);
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // After 30 s the abort makes the reply finish, which also quits the loop; a silent
        // simulator ends as an error and not as an endless wait.
        QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
        timer.start(30000);
        // A reply that has already finished does not send its signal again, so the loop is entered
        // only while the signal is still to come.
        if (!reply->isFinished())
            loop.exec();
        const QByteArray body = reply->readAll();
        if (reply->error() != QNetworkReply::NoError)
            *error = reply->errorString();
        delete reply;
        return QJsonDocument::fromJson(body).object().value(QStringLiteral("stamped")).toArray();
    }
    // Forgets what was stamped (each engine's run counts its own).
    void Clear()
    {
        // Waits for the answer before returning, so the workers of the next run do not start
        // stamping while the request is still under way.
        QNetworkAccessManager nam;
        QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1/zepsim/control").arg(port_)));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        req.setRawHeader("X-Zepsim-Token", token_);
        QNetworkReply* reply = nam.post(
            req, QJsonDocument(QJsonObject{{QStringLiteral("service"), QStringLiteral("cfdi_main")},
                                           {QStringLiteral("clear"), true}})
                     .toJson());
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        delete reply;
    }

private:
    QTemporaryDir dir_;
    QProcess process_;
    QByteArray token_;
    int port_ = 0;
};

// Connects with the server's own settings and not the new ones, because PostgreSQL does not drop
// the database a session is connected to. On success the new database holds no program tables yet;
// main has CreatePostgres fill it next.
bool MakePostgresDatabase(const QString& server, const QString& name, QString* conninfo, QString* error)
{
    *conninfo = server + QStringLiteral(" dbname=") + name;
    PGconn* c = PQconnectdb(server.toUtf8().constData());
    bool ok = PQstatus(c) == CONNECTION_OK;
    // Sent one at a time: PostgreSQL runs several statements of one PQexec as a single transaction
    // and refuses to create or drop a database inside one. The name is put into the text because
    // an identifier cannot be a parameter.
    for (const QString& sql : {QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name),
                               QStringLiteral("CREATE DATABASE %1").arg(name)}) {
        if (!ok)
            break;
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok)
            *error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
    }
    if (PQstatus(c) != CONNECTION_OK)
        *error = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    // Needed after a failed connection too, since libpq gives out an object to be freed even then.
    PQfinish(c);
    return ok;
}

// Rows of a statement on a connection of the driver's own, each as texts.
std::vector<QStringList> Rows(qv::data::DriverConnection& c, const QString& sql)
{
    // A status of 0 means a row is there, from execute for the first and from next for the others;
    // any other status ends the reading. A statement that cannot be prepared is printed and gives
    // no rows.
    std::vector<QStringList> out;
    auto st = c.prepare(sql);
    if (!st) {
        std::fprintf(stderr, "statement refused: %s\n%s\n", qPrintable(sql), qPrintable(c.error().message));
        return out;
    }
    int len = 0;
    for (int r = st->execute({}); r == 0; r = st->next()) {
        QStringList row;
        // Trimmed so that values from blank-padded columns compare equal to the texts of the
        // workers and the simulator.
        for (int i = 0; i < st->columnCount(); ++i)
            row << QString::fromUtf8(st->text(i, &len), len).trimmed();
        out.push_back(row);
    }
    return out;
}

// Without a row the result is an empty text, not 0. Checks that compare with the text 0 therefore
// report a fault when their statement failed, while those that use toInt see a count of 0.
QString One(qv::data::DriverConnection& c, const QString& sql)
{
    const auto rows = Rows(c, sql);
    return rows.empty() || rows[0].isEmpty() ? QString() : rows[0][0];
}

// Takes a copy to sort, so the caller's order stays. It picks a measured value and does not
// interpolate: with 20 values and p 0.95, 0.95 * 19 + 0.5 = 18.55 gives index 18, the nineteenth
// smallest. No values give 0.
qint64 Percentile(std::vector<qint64> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// Expects the database at where to be made and filled already. Returns 0 if every check holds and
// 1 after a fault, when a process did not start or when the checking connection fails. Refused
// operations do not by themselves change the result.
int RunEngine(const QString& self, Services& services, qv::data::Engine engine, const QString& where, int processes,
              int seconds)
{
    services.Clear();
    const char* name = engine == qv::data::Engine::Postgres ? "PostgreSQL" : "SQLite";
    const QString engineArg = engine == qv::data::Engine::Postgres ? QStringLiteral("pg") : QStringLiteral("sqlite");
    std::printf("\n%s: %d processes for %d s on a fresh demo database\n", name, processes, seconds);
    std::fflush(stdout);

    std::vector<std::unique_ptr<QProcess>> workers;
    for (int w = 0; w < processes; ++w) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::SeparateChannels);
        // RunWorker reads these arguments by position, and main takes the worker branch only if
        // all five values after --worker are there.
        p->start(self, {QStringLiteral("--worker"), engineArg, where, QString::number(w), QString::number(seconds),
                        services.Locations()});
        workers.push_back(std::move(p));
    }
    // Every process must be ready before the first go is sent, so that none works on an idle
    // database while others still connect. The return on failure destroys the vector, and with it
    // QProcess ends the processes that had started.
    for (auto& p : workers)
        if (!p->waitForStarted(10000) || !p->waitForReadyRead(60000) || !p->readLine().startsWith("ready")) {
            std::fprintf(stderr, "a process did not start: %s\n", p->readAllStandardError().constData());
            return 1;
        }
    for (auto& p : workers)
        p->write("go\n");
    for (auto& p : workers)
        p->waitForBytesWritten(5000);
    std::vector<Op> ops;
    std::vector<Stamp> stamps;
    int waits = 0, gaveUp = 0;
    QStringList refusals, perProcess;
    for (auto& p : workers) {
        const size_t firstOp = ops.size();
        int processWaits = 0;
        // With 20 s asked for, the limit is 140 s, room for an operation that waits for several
        // locks after the time is up. A process killed here loses the figures it had not yet
        // written, though the rows it committed stay in the database.
        if (!p->waitForFinished((seconds + 120) * 1000)) {
            p->kill();
            p->waitForFinished(5000);
            std::fprintf(stderr, "a process did not end in time\n");
        }
        for (const QByteArray& raw : p->readAllStandardOutput().split('\n')) {
            // Lines are told apart by their first word and number of fields, so a cut-off or
            // foreign line is passed over.
            const QStringList f = QString::fromUtf8(raw).split(u' ');
            if (f.size() == 7 && f[0] == QLatin1String("op"))
                ops.push_back({f[1], f[2].toLongLong(), f[3].toLongLong(), f[4] == QLatin1String("ok"),
                               f[5].toLongLong(), f[6].toInt()});
            else if (f.size() == 5 && f[0] == QLatin1String("stamp"))
                stamps.push_back({f[1], f[2], f[3] == QLatin1String("-") ? QString() : f[3],
                                  f[4] == QLatin1String("shown")});
            else if (f.size() == 3 && f[0] == QLatin1String("waits")) {
                processWaits = f[1].toInt();
                waits += f[1].toInt();
                gaveUp += f[2].toInt();
            }
        }
        qint64 longest = 0;
        // firstOp marks where this process's operations begin in the common list.
        for (size_t i = firstOp; i < ops.size(); ++i)
            longest = std::max(longest, ops[i].tookUs);
        perProcess << QStringLiteral("%1 (%2 ms)").arg(processWaits).arg(double(longest) / 1000.0, 0, 'f', 1);
        for (const QByteArray& raw : p->readAllStandardError().split('\n'))
            if (!raw.trimmed().isEmpty() && !raw.startsWith("QStandardPaths:") && refusals.size() < 400)
                refusals << QString::fromUtf8(raw).trimmed();
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
            refusals << QStringLiteral("a process ended with %1").arg(p->exitCode());
    }

    // The figures.
    std::printf("  %-8s %7s %7s %9s %9s %9s %9s %7s\n", "", "done", "refused", "per min", "p50 ms", "p95 ms",
                "max ms", "waited");
    int done = 0;
    for (const QString& k : kKinds) {
        // Rates and percentiles take finished operations only, while the longest and the waited
        // figures include refused ones. 300 finished in 20 s print as 300 * 60 / 20 = 900 per
        // minute.
        std::vector<qint64> took;
        int refused = 0, waited = 0;
        qint64 longest = 0;
        for (const Op& o : ops)
            if (o.kind == k) {
                if (o.ok)
                    took.push_back(o.tookUs);
                else
                    ++refused;
                waited += o.waitsTold > 0 ? 1 : 0;
                longest = std::max(longest, o.tookUs);
            }
        done += int(took.size());
        std::printf("  %-8s %7zu %7d %9.0f %9.1f %9.1f %9.1f %7d\n", qPrintable(k), took.size(), refused,
                    double(took.size()) * 60.0 / seconds, Percentile(took, 0.5) / 1000.0,
                    Percentile(took, 0.95) / 1000.0, longest / 1000.0, waited);
    }
    std::printf("  all      %7d %17.0f   (lock waits %d, given up %d)\n", done, done * 60.0 / seconds, waits, gaveUp);
    std::printf("  lock waits told per process (its longest operation): %s\n",
                qPrintable(perProcess.join(QStringLiteral(", "))));

    // The invariants, read with SQL.
    qv::data::DbError e;
    // Opened when the processes have ended, on a connection of the driver's own, so the checks
    // read what was committed and not what one session saw.
    std::unique_ptr<qv::data::DriverConnection> c = engine == qv::data::Engine::Sqlite
                                                        ? qv::data::OpenSqlite(where, e)
                                                        : qv::data::OpenPostgres(where, {}, {}, {}, e);
    if (!c) {
        std::fprintf(stderr, "no connection to check the invariants\n");
        return 1;
    }
    int faults = 0;
    // The checks go on after a fault, so one run shows every broken rule. The detail is printed
    // only with a fault.
    const auto check = [&](const char* what, bool holds, const QString& detail = {}) {
        std::printf("  %s %s%s\n", holds ? "holds:" : "FAULT:", what,
                    holds || detail.isEmpty() ? "" : qPrintable(QStringLiteral(" (") + detail + u')'));
        faults += holds ? 0 : 1;
    };
    // Refused operations stay out: a number that was rolled back may rightly be given again, and
    // that is no duplicate.
    QMap<QString, QList<qint64>> given;
    for (const Op& o : ops)
        if (o.ok)
            given[o.kind] << o.value;
    // Also holds for a kind with no finished operation, as 0 equals 0.
    const auto distinct = [&](const QString& k) {
        const QList<qint64>& v = given.value(k);
        return QSet<qint64>(v.cbegin(), v.cend()).size() == v.size();
    };
    const QString year = QString::number(qv::Date::Today().year());
    // At least as many, not exactly as many, because nothing in the statement marks the
    // benchmark's own drafts. The count shows that none is missing, and distinct shows that no
    // consecutive came twice.
    check("every draft told done is stored with its consecutive, none given twice",
          distinct(QStringLiteral("draft"))
              && One(*c, QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE emfctmp = 1 AND scfctmp = 1 AND "
                                        "alfctmp = 1 AND numsertmp = 'FC' AND tipctetmp = 2"))
                         .toInt()
                     >= given.value(QStringLiteral("draft")).size());
    // Must be equal here, as the concept marks the benchmark's own rows: a lost row, a row stored
    // twice or one left by an operation told refused each break it.
    check("every income ZAVOD told done is stored once under its folio, no folio given twice",
          distinct(QStringLiteral("zavod"))
              && One(*c, QStringLiteral("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = 1 AND UNICVE = 1 AND "
                                        "CGAYO = %1 AND CGCONCEPTO LIKE 'BUSYDAY%'")
                             .arg(year))
                         .toInt()
                     == given.value(QStringLiteral("zavod")).size());
    const QString sharedCr = One(*c, QStringLiteral("SELECT COUNT(*) FROM (SELECT FactCR FROM ZEP.FFACTURAS1 WHERE "
                                                    "SucCve = 1 AND UopCve = 1 AND FactCR > 0 GROUP BY FactCR "
                                                    "HAVING COUNT(DISTINCT FProvrfc) > 1) t"));
    // Goes only into the detail. An invoice that was captured and then refused a number keeps
    // FactCR 0, and that alone does not fail the check.
    const QString unnumbered = One(*c, QStringLiteral("SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FactConcep = "
                                                      "'BUSYDAY' AND FactCR = 0"));
    check("no contra-recibo number given to two suppliers' invoices, every one told numbered",
          distinct(QStringLiteral("cr")) && sharedCr == QLatin1String("0"),
          QStringLiteral("%1 numbers shared; %2 captured invoices without a number").arg(sharedCr, unnumbered));
    const QString merged = One(*c, QStringLiteral("SELECT COUNT(*) FROM (SELECT foldis FROM ZEP.DISPERSION WHERE "
                                                  "SucCve = 7 AND UopCve = 3 AND ayodis = %1 GROUP BY foldis HAVING "
                                                  "COUNT(*) > 1) t")
                                       .arg(year));
    // The inner DISTINCT folds the rows of one request into one, so only a unique folio found on
    // two different requests is counted.
    const QString sharedUnique = One(
        *c, QStringLiteral("SELECT COUNT(*) FROM (SELECT foldis2 FROM (SELECT DISTINCT SucCve, UopCve, foldis, "
                           "ayodis, foldis2 FROM ZEP.DISPERSION WHERE foldis2 > 0) r GROUP BY foldis2 HAVING "
                           "COUNT(*) > 1) t"));
    check("no request folio holds two clerks' requests, no unique folio two requests",
          distinct(QStringLiteral("request")) && merged == QLatin1String("0") && sharedUnique == QLatin1String("0"),
          QStringLiteral("%1 folios merged, %2 unique folios shared").arg(merged, sharedUnique));
    // For a unit without invoices MAX is NULL, the comparison is not true and its counter is left
    // out.
    const QString behind = One(
        *c, QStringLiteral("SELECT COUNT(*) FROM ZEP.FOLIOS f WHERE folio1 = 3 AND folio2 = 3 AND CPfolio < (SELECT "
                           "MAX(FactCR) FROM ZEP.FFACTURAS1 d WHERE d.SucCve = f.SucCve AND d.UopCve = f.UopCve)"));
    check("no counter behind the numbers it gave", behind == QLatin1String("0"));
    // Every stamp the service gave is stored on its document, none on two; no
    // clerk told "Generado con Exito" for a document without its UUID.
    QString simError;
    const QJsonArray stamped = services.Stamped(&simError);
    QSet<QString> storedUuids;
    int storedTwice = 0;
    for (const QStringList& row : Rows(*c, QStringLiteral("SELECT FolioFiscal, COUNT(*) FROM ZEP.FACT WHERE numser = "
                                                          "'ZB' AND FolioFiscal > ' ' GROUP BY FolioFiscal"))) {
        storedUuids.insert(row.value(0));
        storedTwice += row.value(1).toInt() > 1 ? 1 : 0;
    }
    QMap<QString, QString> uuidOf;   // folio -> UUID stored
    for (const QStringList& row : Rows(*c, QStringLiteral("SELECT numfact, FolioFiscal FROM ZEP.FACT WHERE numser = "
                                                          "'ZB' AND tipdoc = 1")))
        uuidOf[row.value(0)] = row.value(1);
    int unstored = 0, wrongDocument = 0;
    // A UUID can fail in two ways: it is on no document, or it is stored but not under the folio
    // the service stamped. If the service gave U1 for folio 120 and the table has U1 on 121,
    // wrongDocument goes up.
    for (const QJsonValue& v : stamped) {
        const QJsonObject o = v.toObject();
        const QString uuid = o.value(QStringLiteral("uuid")).toString().trimmed();
        if (!storedUuids.contains(uuid))
            ++unstored;
        else if (uuidOf.value(o.value(QStringLiteral("folio")).toString().trimmed()) != uuid)
            ++wrongDocument;
    }
    int received = 0, receivedUnstored = 0, toldWithout = 0;
    for (const Stamp& s : stamps) {
        received += s.uuid.isEmpty() ? 0 : 1;
        // A folio that is not in the table gives an empty text, so a document that was never
        // stored counts here as well.
        if (!s.uuid.isEmpty() && uuidOf.value(s.folio) != s.uuid)
            ++receivedUnstored;
        if (s.shown && uuidOf.value(s.folio).isEmpty())
            ++toldWithout;
    }
    std::printf("  stamps: %lld given by the service, %d received by the clerks, %lld stored\n",
                qlonglong(stamped.size()), received, qlonglong(storedUuids.size()));
    // An error from the simulator fails the check, since its empty array would otherwise look like
    // nothing to compare. Finished stamps may be fewer than the service gave, as an operation can
    // be refused after its stamp, but not more.
    check("every UUID the service gave is stored on its document, none on two documents",
          simError.isEmpty() && unstored == 0 && wrongDocument == 0 && storedTwice == 0 && receivedUnstored == 0
              && given.value(QStringLiteral("stamp")).size() <= stamped.size(),
          QStringLiteral("%1 not stored, %2 on another document, %3 stored twice, %4 received not stored %5")
              .arg(unstored)
              .arg(wrongDocument)
              .arg(storedTwice)
              .arg(receivedUnstored)
              .arg(simError));
    check("no clerk told \"CFDI Generado con Exito\" for a document without its UUID stored", toldWithout == 0,
          QStringLiteral("%1 told").arg(toldWithout));
    // Every wait told: no operation long enough to be felt as a frozen screen
    // without the lock-wait hook called during it.
    int untold = 0;
    qint64 longestUntold = 0;
    for (const Op& o : ops)
        if (o.waitsTold == 0) {
            // One call of the hook is enough to clear an operation, however long it took: 2.5 s
            // with one call passes, 2.5 s with none is a fault.
            longestUntold = std::max(longestUntold, o.tookUs);
            untold += o.tookUs > kUntoldWaitUs ? 1 : 0;
        }
    // Printed for the reader only; no check depends on it.
    int refusedUntold = 0;
    for (const Op& o : ops)
        refusedUntold += !o.ok && o.waitsTold == 0 ? 1 : 0;
    std::printf("  longest operation without a told wait: %.1f ms; refused without a told wait: %d\n",
                longestUntold / 1000.0, refusedUntold);
    check("every wait told (no operation over 2 s without the lock-wait hook called)", untold == 0,
          QStringLiteral("%1 operations").arg(untold));
    // Stuck: the last ten operations of a kind, by their end, all refused.
    QStringList stuck;
    for (const QString& k : kKinds) {
        std::vector<const Op*> of;
        for (const Op& o : ops)
            if (o.kind == k)
                of.push_back(&o);
        // The list is grouped by process, so it is sorted by end time first; otherwise the tail
        // would be the last ten of one process and not of the whole run.
        std::sort(of.begin(), of.end(),
                  [](const Op* a, const Op* b) { return a->startUs + a->tookUs < b->startUs + b->tookUs; });
        // With fewer than ten operations all are taken, and a kind that did not run is not called
        // stuck.
        const size_t tail = std::min<size_t>(10, of.size());
        if (tail > 0 && std::none_of(of.end() - long(tail), of.end(), [](const Op* o) { return o->ok; }))
            stuck << k;
    }
    check("no numbering stuck (the last ten of a kind all refused)", stuck.isEmpty(), stuck.join(QStringLiteral(", ")));
    if (!refusals.isEmpty()) {
        std::printf("  refusals told (first of %lld):\n", qlonglong(refusals.size()));
        for (int i = 0; i < std::min<qsizetype>(8, refusals.size()); ++i)
            std::printf("    %s\n", qPrintable(refusals[i].left(200)));
    }
    std::fflush(stdout);
    return faults == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The issue shows the busy pointer: an application of widgets, off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() >= 7 && a[1] == QLatin1String("--worker"))
        return RunWorker(a);

    QString pg;
    bool sqlite = false;
    // 0 processes means not given; SQLite then gets 4 and PostgreSQL 8.
    int processes = 0, seconds = 20;
    for (int i = 1; i < a.size(); ++i) {
        // Moves i past the value, so the loop does not read it as an option. A missing value gives
        // an empty text, which toInt turns into 0 and the clamp into 1.
        const auto value = [&] { return i + 1 < a.size() ? a[++i] : QString(); };
        if (a[i] == QLatin1String("--pg"))
            pg = value();
        else if (a[i] == QLatin1String("--sqlite"))
            sqlite = true;
        else if (a[i] == QLatin1String("--processes"))
            processes = std::clamp(value().toInt(), 1, 32);
        else if (a[i] == QLatin1String("--seconds"))
            seconds = std::clamp(value().toInt(), 1, 600);
        else {
            std::fprintf(stderr, "usage: bench_busyday [--sqlite] [--pg CONNINFO] [--processes N] [--seconds T]\n");
            return 2;
        }
    }
    if (pg.isEmpty())
        sqlite = true;
    // Looks at every host and hostaddr in the text, because the benchmark drops and makes a
    // database on the server it reaches. A value starting with a slash is a socket folder. A list
    // such as localhost,db1 is taken whole, equals none of the allowed names and is refused.
    static const QRegularExpression host(QStringLiteral("(?:^|\\s)(?:host|hostaddr)\\s*=\\s*(\\S+)"));
    for (auto m = host.globalMatch(pg); m.hasNext();) {
        const QString h = m.next().captured(1);
        if (h != QLatin1String("127.0.0.1") && h != QLatin1String("localhost") && h != QLatin1String("::1")
            && !h.startsWith(u'/')) {
            std::fprintf(stderr, "bench_busyday: the server must be this machine's (host %s)\n", qPrintable(h));
            return 2;
        }
    }
    std::printf("Busy day benchmark: draft consecutives, income ZAVODs, contra-recibo numbering, requests for "
                "funds and invoices issued and stamped at once\n");
    int rc = 0;
    QString error;
    // Declared outside the engine blocks, so one simulator serves both runs and its destructor
    // ends it on every return below.
    Services services;
    const QString zepsim = qEnvironmentVariableIsEmpty("ZEPSIM")
                               ? QCoreApplication::applicationDirPath() + QStringLiteral("/../../services/zepsim")
                               : qEnvironmentVariable("ZEPSIM");
    if (!services.Start(zepsim, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (sqlite) {
        // Has to live until RunEngine has returned: the database is inside, and the destructor
        // removes the folder.
        QTemporaryDir dir;
        if (!qv::db::CreateSqlite(qv::db::Catalog::Builtin(), dir.path(), true, qv::db::Existing::Replace, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        // Or-ing keeps a fault of this engine in the exit code even if the next one passes.
        rc |= RunEngine(a[0], services, qv::data::Engine::Sqlite, dir.path(), processes > 0 ? processes : 4, seconds);
    }
    if (!pg.isEmpty()) {
        QString conninfo;
        if (!MakePostgresDatabase(pg, QStringLiteral("zep_bench_busyday"), &conninfo, &error)
            || !qv::db::CreatePostgres(qv::db::Catalog::Builtin(), conninfo, true, qv::db::Existing::Replace, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        rc |= RunEngine(a[0], services, qv::data::Engine::Postgres, conninfo, processes > 0 ? processes : 8, seconds);
    }
    return rc;
}
