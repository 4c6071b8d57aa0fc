// A second program for the vouchers' tests, on the test's database
// (tests/support/Worker.h): once told to go, it makes the voucher asked for
// one row as its panel makes it, and gives what came of it: "made FOLIO",
// "there FOLIO" (the row had its voucher already), "busy" or "failed WHAT".
//
//   voucher_worker sqlite FOLDER | pg CONNINFO  receipt SERIES NUMBER
//       the income voucher of a payment receipt of branch 1, unit 1 (the
//       pending receipts panel's and the collected-invoices panel's)
//   voucher_worker sqlite FOLDER | pg CONNINFO  complete SERIES NUMBER
//       what a stamped receipt lacks, as the pending receipts panel
//       completes it: the balances of the documents it pays, then its voucher
//   voucher_worker sqlite FOLDER | pg CONNINFO  151 SERIES NUMBER
//       the movement-151 voucher of an invoice of branch 1, unit 1
//   voucher_worker sqlite FOLDER | pg CONNINFO  services SERIES NUMBER
//       the services voucher of an invoice of branch 1, unit 1 (its
//       distribution under the unit's invoice series)

#include "common/zavod/IncomeZavod.h"
#include "revenue/payments/ReceiptBalances.h"
#include "revenue/zavod151/ServicesZavod.h"
#include "revenue/zavod151/Zavod151.h"
#include "runtime/core/Date.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "tests/support/Worker.h"

#include <QCoreApplication>
#include <QStringList>

using qv::data::Cursor;

namespace {

QStringList Receipt(const QString& series, const QString& number)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("TW0001"), QStringLiteral("WORKER"),
                                QStringLiteral("SELECT comentfact, numerbcopgo, numerctapgo, ZavodArea, ReferDePago, "
                                               "FolioFiscal FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = ? "
                                               "AND numfact = ? AND tipdoc = 2"));
    c.SetText(1, series).SetText(2, number);
    if (c.FetchFirst() != 0)
        return {QStringLiteral("failed"), QStringLiteral("read")};
    revenue::payments::IncomeZavodRequest q;
    q.branch = 1;
    q.unit = 1;
    q.series = series;
    q.number = number;
    q.conceptText = c.GetText(1);
    q.bank = c.GetShort(2);
    q.account = c.GetText(3);
    q.area = c.GetShort(4);
    q.reference = c.GetCurrency(5);
    q.uuid = qv::Trim(c.GetText(6));
    q.incomeDate = qv::Date::Today();
    q.year = short(qv::Date::Today().year());
    c.SetClosable();
    int folio = 0;
    const int st = revenue::payments::MakeIncomeZavod(q, folio);
    if (st == 0)
        return {QStringLiteral("made"), QString::number(folio)};
    if (st == revenue::payments::IncomeZavodThere)
        return {QStringLiteral("there"), QString::number(folio)};
    return {st == 103 ? QStringLiteral("busy") : QStringLiteral("failed"), QString::number(st)};
}

QStringList Complete(const QString& series, const QString& number)
{
    using revenue::payments::Balances;
    const Balances b = PFAC_RECI_ACT_MOD::Execute(1, 1, series, number);
    if (b.state == Balances::Busy)
        return {QStringLiteral("busy"), b.busy};
    if (b.state == Balances::Failed)
        return {QStringLiteral("failed"), QStringLiteral("balances")};
    return Receipt(series, number);
}

QStringList Voucher151(const QString& series, const QString& number, bool services)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("TW0002"), QStringLiteral("WORKER"),
                                QStringLiteral("SELECT alfc, tipcte, tipdoc FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 "
                                               "AND numser = ? AND numfact = ?"));
    c.SetText(1, series).SetText(2, number);
    if (c.FetchFirst() != 0)
        return {QStringLiteral("failed"), QStringLiteral("read")};
    revenue::zavod151::Request q;
    q.branch = 1;
    q.unit = 1;
    q.area = 20;
    q.conceptText = QStringLiteral("MOVIMIENTO 151");
    q.paymentDate = qv::Date::Today();
    q.year = short(qv::Date::Today().year());
    q.invoices << revenue::zavod151::InvoiceKey{1, 1, c.GetShort(1), series, number, c.GetShort(2), c.GetShort(3)};
    c.SetClosable();
    using O = revenue::zavod151::Outcome;
    revenue::zavod151::Result r;
    if (services) {
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("TW0003"), QStringLiteral("WORKER"),
                                    QStringLiteral("SELECT UopSerFact FROM ZEP.BCUOPERATIVAS WHERE SucCve = 1 AND "
                                                   "UopCve = 1"));
        if (u.FetchFirst() != 0)
            return {QStringLiteral("failed"), QStringLiteral("series")};
        revenue::zavod151::ServicesRequest sq;
        static_cast<revenue::zavod151::Request&>(sq) = q;
        sq.series = u.GetText(1);
        u.SetClosable();
        r = revenue::zavod151::MakeServicesVoucher(sq);
    } else {
        r = revenue::zavod151::MakeVoucher151(q);
    }
    switch (r.outcome) {
    case O::Done:
        return {QStringLiteral("made"), QString::number(r.folio)};
    case O::AlreadyInVoucher:
        return {QStringLiteral("there"), QStringLiteral("-")};
    case O::Busy:
    case O::DatabaseBusy:
        return {QStringLiteral("busy"), QStringLiteral("-")};
    default:
        return {QStringLiteral("failed"), QString::number(int(r.outcome))};
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6)
        return 2;
    zepworker::Configure(args, QStringLiteral("UTERVAL"));
    const zepworker::Connected program;
    const qint64 start = zepworker::Now();
    const QStringList gave = args[3] == u"receipt"    ? Receipt(args[4], args[5])
                             : args[3] == u"complete" ? Complete(args[4], args[5])
                             : Voucher151(args[4], args[5], args[3] == u"services");
    zepworker::Operation(start, zepworker::Now(), gave);
    qvdatadc_mod::EndDataLayer();
    return gave.value(0) == u"failed" ? 1 : 0;
}
