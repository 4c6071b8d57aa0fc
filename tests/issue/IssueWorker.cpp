// A second program for the two-program tests, on the given PostgreSQL
// database (branch 1, unit 1; tests/support/Worker.h): once told to go, it
// does its work one operation at a time, each operation giving its result.
// Exit code 0 when every operation did what it should.
//
//   issue_worker issue  CONNINFO SERIES FIRST COUNT
//       issues the invoice drafts SERIES FIRST .. FIRST + COUNT - 1 through
//       the issue chain, the stamping step stubbed out (result: the folio)
//   issue_worker drafts CONNINFO COUNT
//       takes COUNT invoice draft numbers of warehouse 1 (PFOLFAC2_MOD: the
//       unit's series FC)
//       and writes a draft with each, as the draft screen would (result: the number)
//   issue_worker range  CONNINFO SERIES FIRST LAST
//       makes invoices from the receipts FIRST .. LAST of warehouse 1, one
//       folio of the range at a time (PCREAFAC_MOD; result: invoices made)
//   issue_worker stamp  CONNINFO LOCATIONS CFDFOLDER SERIES FOLIO TIPDOC
//       stamps one issued document of warehouse 0, client type 2 against the
//       services of the location file (PCFDIV3_MOD, quiet; result: the UUID
//       or what went wrong). Exit code 0 in both cases.

#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/issue/IssueChain.h"
#include "common/drafts/PFOLFAC2_MOD.h"
#include "revenue/queries/PCREAFAC_MOD.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/net/SOAPParm_mod.h"
#include "tests/support/Worker.h"

#include <QApplication>

#include <cstdio>
#include <functional>

namespace {

// Runs one operation and reports it; false when it failed.
bool op(const std::function<QString(bool&)>& work)
{
    const qint64 start = zepworker::Now();
    bool ok = true;
    const QString result = work(ok);
    zepworker::Operation(start, zepworker::Now(), {result});
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);   // the range shows the busy pointer
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "usage: issue_worker MODE CONNINFO ...\n");
        return 2;
    }
    const QString mode = a[1];
    qv::data::DataSettings settings;
    settings.engine = qv::data::Engine::Postgres;
    settings.connInfo = a[2];
    qv::data::ConfigureDatastores({QStringLiteral("Default")}, settings);
    qvcsgral_MOD::InitDataLayer();
    qv::ScopedMessageHandler messages([](const qv::MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", r.text.toLocal8Bit().constData());
        return qv::MsgAnswer::Ok;
    });
    qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);   // connected before the word
    zepworker::ReportLockWaits();
    zepworker::ReadyAndWaitForGo();

    int failed = 0;
    if (mode == QLatin1String("issue") && a.size() >= 6) {
        // No stamping service here: every document stays issued and unstamped.
        revenue::issue::SetStampStep([](CFD&, const revenue::documents::DocumentKey&, int&, short, QString& uuid, int&,
                                        const QString&, short, const revenue::cfdi::UuidSpread&) { uuid.clear(); });
        const std::shared_ptr<CFD> cfd = revenue::issue::NewCfdRecord();
        const int first = a[4].toInt(), count = a[5].toInt();
        for (int n = first; n < first + count; ++n)
            if (!op([&](bool& ok) {
                    revenue::issue::IssueRequest r;
                    r.branch = 1;
                    r.unit = 1;
                    r.series = a[3];
                    r.tipdoc = 1;
                    r.draftNumber = QString::number(n);
                    r.origin = 2;
                    int approval = 0, issuer = 0;
                    const revenue::issue::IssueOutcome o = revenue::issue::IssueDraft(*cfd, r, approval, 2009, issuer);
                    ok = o.stage != revenue::issue::IssueStage::NotIssued;
                    return ok ? o.folio : QStringLiteral("not-issued");
                }))
                ++failed;
    } else if (mode == QLatin1String("drafts") && a.size() >= 4) {
        const int count = a[3].toInt();
        for (int n = 0; n < count; ++n)
            if (!op([&](bool& ok) {
                    short tipdoc = 1;
                    QString text;
                    int number = 0;
                    PFOLFAC2_MOD::Execute(1, 1, 1, tipdoc, text, number);
                    // The draft screen writes the draft later, with that number.
                    qv::data::Cursor& c = qv::data::Cursor::Declare(
                        qvmdlcon_MOD::ConnDefault, QStringLiteral("WORKER1"), QStringLiteral("issue_worker"),
                        QStringLiteral("INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, "
                                       "tipctetmp, tipdoctmp, consecfactmp) VALUES (1, 1, 1, 'FC', ?, 2, 1, ?)"));
                    c.SetText(1, text).SetLong(2, number);
                    ok = number > 0 && c.Execute() == 0 && qv::data::CommitAll() == 0;
                    return ok ? text : QStringLiteral("refused");
                }))
                ++failed;
    } else if (mode == QLatin1String("range") && a.size() >= 6) {
        const int first = a[4].toInt(), last = a[5].toInt();
        for (int n = first; n <= last; ++n)
            if (!op([&](bool& ok) {
                    short emfc = 1, scfc = 1, alfc = 1;
                    QString series = a[3];
                    const int made = PCREAFAC_MOD::CreateInvoices(emfc, scfc, alfc, series, n, n);
                    ok = made == 1;
                    return QString::number(made);
                }))
                ++failed;
    } else if (mode == QLatin1String("stamp") && a.size() >= 8) {
        qv::net::SOAPParm_mod::SetProgram(QStringLiteral("UTERVAL"));
        qv::net::SOAPParm_mod::SetLocationFile(a[3]);
        revenue::cfdi::Settings s;
        s.CfdFolder = a[4];
        revenue::cfdi::SetCurrent(s);
        const std::shared_ptr<CFD> cfd = revenue::issue::NewCfdRecord();
        op([&](bool&) {
            int approval = 0, tipo = 0;
            QString uuid;
            const revenue::documents::DocumentKey key{1, 1, 0, a[5], a[6], 2, short(a[7].toInt())};
            PCFDIV3_MOD::Execute(*cfd, key, approval, 2009, uuid, tipo, QStringLiteral("Produccion"), 2);
            return uuid.isEmpty() ? QStringLiteral("not-stamped: ") + PCFDIV3_MOD::LastError().simplified() : uuid;
        });
    } else {
        std::fprintf(stderr, "unknown mode or missing arguments: %s\n", qPrintable(mode));
        return 2;
    }
    qvdatadc_mod::EndDataLayer();
    return failed == 0 ? 0 : 1;
}
