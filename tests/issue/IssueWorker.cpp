// A second program issuing drafts, for the concurrency test: issues the
// drafts of series ZC numbered first .. first + count - 1 (branch 1, unit 1,
// invoices) through the issue chain on the given PostgreSQL database, with the
// stamping step stubbed out. Prints one line per draft; exit code 0 when every
// draft was issued.
//
//   issue_worker "<libpq connection string>" <first> <count>

#include "revenue/issue/IssueChain.h"
#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: issue_worker CONNINFO FIRST COUNT\n");
        return 2;
    }
    qv::data::DataSettings settings;
    settings.engine = qv::data::Engine::Postgres;
    settings.connInfo = QString::fromLocal8Bit(argv[1]);
    const int first = QString::fromLatin1(argv[2]).toInt();
    const int count = QString::fromLatin1(argv[3]).toInt();
    qv::data::ConfigureDatastores({QStringLiteral("Default")}, settings);
    qvcsgral_MOD::InitDataLayer();
    qv::ScopedMessageHandler messages([](const qv::MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", r.text.toLocal8Bit().constData());
        return qv::MsgAnswer::Ok;
    });
    // No stamping service here: every document stays issued and unstamped.
    revenue::issue::SetStampStep([](CFD&, int&, short, short, short, const QString&, const QString&, QString& uuid,
                                    int&, const QString&, short) { uuid.clear(); });

    const std::shared_ptr<CFD> cfd = revenue::issue::NewCfdRecord();
    if (!cfd) {
        std::fprintf(stderr, "no CFD record\n");
        return 2;
    }
    int failed = 0;
    QTextStream out(stdout);
    for (int n = first; n < first + count; ++n) {
        revenue::issue::IssueRequest r;
        r.branch = 1;
        r.unit = 1;
        r.series = QStringLiteral("ZC");
        r.tipdoc = 1;
        r.draftNumber = QString::number(n);
        r.origin = 2;
        int approval = 0, issuer = 0;
        const revenue::issue::IssueOutcome o = revenue::issue::IssueDraft(*cfd, r, approval, 2009, issuer);
        if (o.stage == revenue::issue::IssueStage::NotIssued) {
            ++failed;
            out << n << " not issued: " << o.message << Qt::endl;
        } else {
            out << n << " -> " << o.folio << Qt::endl;
        }
    }
    qvdatadc_mod::EndDataLayer();
    return failed == 0 ? 0 : 1;
}
