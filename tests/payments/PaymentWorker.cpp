// A second program for the two-program payment test, on the given PostgreSQL
// database (tests/support/Worker.h): once told to go, it records payment
// receipts of unit 1/1 (series RC) as a confirmed selection does, each paying
// 1.00 of invoice FPC-00000202, and makes each one's income ZAVOD; each
// operation gives <receipt number or -> <ZAVOD folio or ->.
//
//   payment_worker CONNINFO COUNT

#include "revenue/collected_invoice_selection/PaymentReceipt.h"
#include "common/zavod/IncomeZavod.h"
#include "runtime/data/DataLayer.h"
#include "tests/support/Worker.h"

#include <QCoreApplication>

// Makes COUNT receipts one after another, each in two dependent steps: RecordReceipt gives the
// number and consecutive that MakeIncomeZavod then needs, along with fields of the same request. A
// failed step does not stop the run; it leaves "-" in that operation's report and turns the exit
// status to 1. Status 0 means that no operation lacked either number, and 2 that arguments were
// missing.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() < 3)
        return 2;
    qv::data::DataSettings settings;
    settings.engine = qv::data::Engine::Postgres;
    settings.connInfo = app.arguments()[1];
    // Text that is not a number reads as 0: no receipt is made and the status stays 0.
    const int count = app.arguments()[2].toInt();
    qv::data::Configure(QStringLiteral("UTERVAL"), settings);
    const zepworker::Connected program;
    int status = 0;
    for (int i = 0; i < count; ++i) {
        revenue::collected::ReceiptRequest q;
        q.branch = 1;
        q.unit = 1;
        q.series = QStringLiteral("RC");
        q.clientType = 2;
        q.client = 1;
        q.rfc = QStringLiteral("TNO900101AB3");
        q.bank = 2;
        q.account = QStringLiteral("01234567890");
        q.reference = qv::Currency::fromInt(4455667788);
        q.paymentDate = qv::Date::fromYmd(2026, 12, 5);
        q.area = 10;
        q.conceptText = QStringLiteral("PAGO PARCIAL");
        q.paymentForm = 3;
        revenue::collected::PaidInvoice p;
        p.emfc = 1;
        p.scfc = 1;
        p.numser = QStringLiteral("FPC");
        p.numfact = QStringLiteral("00000202");
        p.uuid = QStringLiteral("7D1E2F3A-4B5C-4D6E-8F7A-9B0C1D2E3F4A");
        p.paymentMethod = QStringLiteral("PPD");
        p.total = qv::Currency::fromInt(2320);
        // Small against the invoice's 2320 so that many receipts can share it: two programs making
        // 50 each pay 100 in all.
        p.amount = qv::Currency::fromInt(1);
        q.invoices.push_back(p);
        // Taken once the request is filled, so the time reported covers the two recording steps
        // and little else.
        const qint64 start = zepworker::Now();
        revenue::collected::ReceiptResult r;
        QString number = QStringLiteral("-"), folio = QStringLiteral("-");
        if (revenue::collected::RecordReceipt(q, r) == revenue::collected::Recorded::Done) {
            number = r.number;
            revenue::payments::IncomeZavodRequest z;
            z.branch = 1;
            z.unit = 1;
            z.series = q.series;
            z.number = r.number;
            z.area = q.area;
            z.conceptText = q.conceptText;
            z.bank = q.bank;
            z.account = q.account;
            z.reference = q.reference;
            z.incomeDate = q.paymentDate;
            z.year = 2026;
            z.consecutive = r.consecutive;
            int made = 0;
            // A folio is reported only when the call returns 0 and the number is positive;
            // otherwise the receipt's number goes out with "-" beside it.
            if (revenue::payments::MakeIncomeZavod(z, made) == 0 && made > 0)
                folio = QString::number(made);
        }
        zepworker::Operation(start, zepworker::Now(), {number, folio});
        if (number == QLatin1String("-") || folio == QLatin1String("-"))
            status = 1;
    }
    // Called while app and program still exist; their destructors run after the return.
    qvdatadc_mod::EndDataLayer();
    return status;
}
