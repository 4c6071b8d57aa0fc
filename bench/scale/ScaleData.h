#pragma once
// The scale database: the demo database plus one million issued documents
// (two million lines) of branch 1, unit 1, warehouse 1 and ten thousand
// drafts of branch 1, unit 1, warehouse 0, written straight through the
// engines' C libraries (prepared inserts on SQLite, COPY on PostgreSQL).
//
// What the rows look like (everything follows from the document's number i,
// so every run builds the same database):
//   series       FC invoices (90 %), NC credit notes (7 %), ND charge notes
//                (3 %); folios from 00000101 on in each series
//   date         four years from 2023-01-01 to 2026-12-31, in folio order
//                (about 685 a day)
//   client       20,000 clients, each with its own RFC; about 50 documents
//                each; every 200th document is of client 999001 (about 5,000),
//                paid in parts (PPD) and nothing collected yet; the others PUE
//                (it is in the client catalog, a copy of demo client 1)
//   lines        1, 2 or 3 per document (2 on average); 200 budget items
//                from 41000001 on, about 10,000 lines each
//   drafts       copies of the demo draft FC 00009001 numbered from 00100001,
//                dated in 2025, two lines each; the lines of every tenth
//                draft of the first half with a VAT complement
//   edge units   branch 1's units 3, 4 and 5 with 1,999, 2,000 and 2,001 of
//                the last year's documents (copies, kEdgeDocuments)
//   collections  every twentieth document has its review date, ten days
//                after it; 20,000 of the commercial system's invoices under
//                collection control (series K, branch 1, unit 1, warehouse 1)
//                over the same four years, every twentieth reviewed alike
//   receipts     every hundredth document has a receipt (series RC); every
//                other receipt was paid into the bank, and half of those
//                have their income voucher (ZOZIDIZER3.ZAVOD)
//   remissions   120,000 of the commercial system (movements 150 to 152),
//                branch 1, units 1 to 10, one in ten still open
//   receivables  one movement (ZEP.CXCMOV) per document and receipt
//   and for the payables, single-window and treasury programs: 5,000
//   suppliers; 200,000 payables contra-recibos over four years (35 % of
//   2026 owed); 1,000,000 delivery-note lines of 100,000 notes (8 % without
//   contra-recibo); 200,000 single-window contra-recibos and 500,000
//   invoices (a quarter in branch 1, unit 1); 10,000 treasury requests of
//   50,000 lines over 59 branches, those of the last 20 requests not sent
//   yet; one large supplier with a tenth of each (kLargeSupplierRfc), half
//   of its last year's owed and half paid. Their numbers lie above the demo's (suppliers from
//   500000, contra-recibos from 300000), and the income vouchers are
//   numbered after the vouchers already there, so the load never meets a
//   demo row. Besides them, 30 suppliers of the head office numbered 121 to
//   150 (within the general payables statement's 1 to 150, above the demo's
//   numbers) with twelve contra-recibos each over the last two years, so
//   that the statement runs to several pages.
//
//   ScaleOptions o;                      // 1,000,000 documents, 10,000 drafts
//   QString error;
//   if (!BuildSqliteScale("/tmp/perf-scale/sqlite", o, &error)) ...
//   if (!BuildPostgresScale("host=... dbname=zepscale", o, &error)) ...
//
// Every date of the rows lies from 1 January of kFirstYear to LastDay(), the
// day the data is made for: what is owed, pending or not yet sent is so on
// that day, and the panels that open on "today" (the run's clock,
// runtime/core/Clock.h) list it on that day only. The benchmark fixes the
// run's clock to it.
//
// ScaleOptions::Divided(100) is the same database a hundred times smaller
// (10,000 documents, 2,000 payables contra-recibos, one request not sent
// yet, ...; the commercial system's invoices under collection control a
// tenth, so that the last month still holds reviewed ones): every case
// finds what it finds at the organisation's scale, in fewer rows.

#include <QDate>
#include <QString>

namespace scale {

struct ScaleOptions {
    int documents = 1000000;
    int drafts = 10000;
    // Every other count of the rows (clients, remissions, suppliers,
    // contra-recibos, invoices, requests, ...) divided by this: 1 is the
    // organisation's scale.
    int divisor = 1;
    // SQLite: gather the planner's statistics after the load (ANALYZE).
    // PostgreSQL always gets them (VACUUM ANALYZE), as its autovacuum would
    // within a minute of a load this size.
    bool analyze = true;
    // PostgreSQL: the same database on every build of the same rows, down to
    // what a plan is chosen on and the blocks it meets: each table's rows
    // loaded in one order, the statistics of every row, not of a sample, and
    // no autovacuum (ANALYZE's sample of a table is drawn anew on each
    // build; slices loaded side by side, or autovacuum come by during the
    // load, lay the rows on their pages in another order each time, which
    // gives the indexes another correlation).
    bool reproducible = false;
    // The payables, single-window and treasury rows (the benchmarks of the
    // revenue program alone leave them out).
    bool newerPrograms = true;
    // PostgreSQL: the sessions that load side by side (0: one for each step,
    // some thirty; a server shared with other work gets fewer).
    int sessions = 0;

    // The organisation's scale divided by `divisor`: the documents and the
    // drafts too.
    static ScaleOptions Divided(int divisor);
};

// The budget item that about 10,000 lines carry, and the client with about
// 5,000 documents (10,000 lines): the report's 10k lines, two ways.
constexpr int kReportItem = 41000001;
constexpr int kReportClient = 999001;
// The first and the last year of the data, and the year of the documents
// still pending stamping (the last hundredth of them) and of the receipts.
constexpr int kFirstYear = 2023;
constexpr int kLastYear = 2026;
constexpr int kPendingYear = kLastYear;
// The day the data is made for: its last day (31 December of kLastYear).
QDate LastDay();
// Branch 1's units 3, 4 and 5 ("Unidad Sur 1999", "... 2000", "... 2001",
// warehouse 1 "ALMACEN SUR ...") hold one less, as many and one more of the
// last year's documents than this (copies of documents of unit 1 spread
// evenly over the year, their series and folios too), and no others: the
// collections list reads what an area selects of a year through its key
// below this many (revenue::collections::FewDocuments), and walks the
// year's documents from it on.
constexpr int kEdgeDocuments = 2000;
// The fiscal year and first number of the generated drafts.
constexpr int kDraftYear = 2025;
constexpr int kFirstDraftNumber = 100001;

// The large supplier of the newer programs (a tenth of their rows): its
// number in the payables catalog and its RFC; a branch of the treasury rows.
constexpr int kLargeSupplier = 500000;
constexpr const char* kLargeSupplierRfc = "SCA000000AB1";
// The branch whose requests for funds hold the first of the lines not yet
// sent (branch 10 at the organisation's scale).
int UnsentBranch(const ScaleOptions& options);

// A client with about 50 documents, one of them in the last month (the
// client of the last stamped document), its RFC, and a date with about 685
// documents (at the organisation's scale).
int SampleClient(const ScaleOptions& options = ScaleOptions());
QString RfcOfClient(int client);
QString SampleDate();   // "yyyy-mm-dd"

// The PostgreSQL database `name` of a benchmark on the server (a conninfo
// without dbname), made afresh unless reuse: the benchmark marks the
// databases it makes with its name (`owner`) and drops only a database of
// that name that carries its mark; any other is left alone and refused.
// *conninfo receives the database's conninfo; *reused (when given) whether
// an earlier run's database was kept (false: the database is new and empty).
bool MakePostgresDatabase(const QString& server, const QString& name, const QString& owner, bool reuse,
                          QString* conninfo, QString* error, bool* reused = nullptr);

// Builds the database in the folder (the schema files of zepdb) / in the
// PostgreSQL database of conninfo, replacing what is there. Prints progress.
bool BuildSqliteScale(const QString& folder, const ScaleOptions& options, QString* error);
bool BuildPostgresScale(const QString& conninfo, const ScaleOptions& options, QString* error);

} // namespace scale
