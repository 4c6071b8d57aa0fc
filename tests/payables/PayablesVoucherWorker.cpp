// A second program for the payables vouchers' two-program tests, on the
// test's database and services (tests/support/Worker.h): once told to go,
// it makes the voucher asked for as its panel does, with the clerk CAPTURA,
// and gives what came of it: "made FOLIO", "there" (the request has its
// voucher; nothing is left to pay, or a contra-recibo was paid by another
// voucher meanwhile, named) or "failed" and its messages.
//
//   payables_voucher_worker sqlite FOLDER | pg CONNINFO  request | discount  LOCATIONS
//     request    the voucher of payment request 4401 of supplier 9901, class 1, of branch 1, unit 1
//     discount   the voucher of bank 77's contra-recibos discounted on 5 March of this year
//   LOCATIONS: the services' location file (the test's simulator)

#include "payables/discount_zavod/PCREACEGAPDESCONZ2BANCO_MOD.h"
#include "payables/payment_requests/PCEGAPPAGONACIONAL_MOD.h"
#include "security/SecurityProgram.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Date.h"
#include "runtime/data/DataLayer.h"
#include "runtime/net/SOAPParm_mod.h"
#include "tests/support/Worker.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    qv::net::SOAPParm_mod::SetLocationFile(args[4]);
    const qv::data::DataSettings settings = zepworker::DatabaseSettings(args);
    qv::data::ConfigureDatastores({QStringLiteral("Default"), QStringLiteral("Finanzas")}, settings);
    const zepworker::Connected program;
    qv::security::Session::Start(QStringLiteral("CAPTURA"));
    const int year = qv::clock::Today().year();
    const qint64 start = zepworker::Now();
    QStringList gave;
    if (args[3] == u"request") {
        using payables::payment_requests::Outcome;
        const auto r = PCEGAPPAGONACIONAL_MOD::Execute(1, 9901, 1, 1, 0, QStringLiteral("C"),
                                                       qv::Date::fromYmd(year, 12, 18));
        gave = r.outcome == Outcome::Done         ? QStringList{QStringLiteral("made"), QString::number(r.folio)}
               : r.outcome == Outcome::HasVoucher ? QStringList{QStringLiteral("there")}
                                                  : QStringList{QStringLiteral("failed")} << r.messages;
    } else {
        using payables::discount_zavod::DiscountOutcome;
        const auto r = PCREACEGAPDESCONZ2BANCO_MOD::Execute(77, qv::Date::fromYmd(year, 3, 5));
        gave = r.outcome == DiscountOutcome::Done      ? QStringList{QStringLiteral("made"), QString::number(r.folio)}
               : r.outcome == DiscountOutcome::Nothing || r.outcome == DiscountOutcome::Taken
                   ? QStringList{QStringLiteral("there")} << r.messages
                                                       : QStringList{QStringLiteral("failed")} << r.messages;
    }
    zepworker::Operation(start, zepworker::Now(), gave);
    qv::security::Session::End();
    qvdatadc_mod::EndDataLayer();
    return gave.value(0) == u"failed" ? 1 : 0;
}
