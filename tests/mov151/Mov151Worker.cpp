// A second program for the two-program test, on the given PostgreSQL
// database (tests/support/Worker.h): once told to go, it puts the remissions
// 9001..9006 of branch 1, unit 1 into drafts, two per run; each run gives
// <draft number or -> <how many remissions were refused>.
//
//   mov151_worker CONNINFO

#include "revenue/mov151/Mov151Run.h"
#include "runtime/data/DataLayer.h"
#include "tests/support/Worker.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (app.arguments().size() < 2)
        return 2;
    qv::data::DataSettings settings;
    settings.engine = qv::data::Engine::Postgres;
    settings.connInfo = app.arguments()[1];
    qv::data::Configure(QStringLiteral("UTERVAL"), settings);
    const zepworker::Connected program;
    for (int first = 9001; first <= 9005; first += 2) {
        revenue::mov151::RunInput in;
        in.draft.branch = 1;
        in.draft.unit = 1;
        in.draft.series = QStringLiteral("FC");
        in.draft.client = 20;
        in.remissions << revenue::mov151::Remission{1, 1, 300, first, 10}
                      << revenue::mov151::Remission{1, 1, 300, first + 1, 10};
        const qint64 start = zepworker::Now();
        const auto r = revenue::mov151::Invoice(in);
        zepworker::Operation(start, zepworker::Now(),
                             {r.status == revenue::mov151::RunStatus::Done ? r.number : QStringLiteral("-"),
                              QString::number(r.refused.size())});
    }
    qvdatadc_mod::EndDataLayer();
    return 0;
}
