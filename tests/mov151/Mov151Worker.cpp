// A second program for the two-program test, on the given PostgreSQL
// database: it says "ready", waits for the test's word on its input, then
// puts the remissions 9001..9006 of branch 1, unit 1 into drafts, two per run,
// and prints one line per run:
//     op run <start ms> <end ms> <draft number or "-"> <refused remissions>
//
//   mov151_worker CONNINFO

#include "revenue/mov151/Mov151Run.h"
#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"

#include <QApplication>
#include <QDateTime>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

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
    qvcsgral_MOD::InitDataLayer();
    qv::ScopedMessageHandler messages([](const qv::MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", r.text.toLocal8Bit().constData());
        return qv::MsgAnswer::Ok;
    });
    qvcsgral_MOD::ConnectOnce();
    QTextStream out(stdout);
    out << "ready" << Qt::endl;
    std::string word;
    std::getline(std::cin, word);
    for (int first = 9001; first <= 9005; first += 2) {
        revenue::mov151::RunInput in;
        in.draft.branch = 1;
        in.draft.unit = 1;
        in.draft.series = QStringLiteral("FC");
        in.draft.client = 20;
        in.remissions << revenue::mov151::Remission{1, 1, 300, first, 10}
                      << revenue::mov151::Remission{1, 1, 300, first + 1, 10};
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        const auto r = revenue::mov151::Invoice(in);
        const qint64 end = QDateTime::currentMSecsSinceEpoch();
        out << "op run " << start << ' ' << end << ' '
            << (r.status == revenue::mov151::RunStatus::Done ? r.number : QStringLiteral("-")) << ' '
            << r.refused.size() << Qt::endl;
    }
    qvdatadc_mod::EndDataLayer();
    return 0;
}
