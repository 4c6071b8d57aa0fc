#pragma once
// Every "last number plus one" counter the programs keep in a table of its
// own (ZEP.FOLIOS and its series, the national and the branches' ZAVOD
// folios, the consecutives of documents in capture), and every column that
// carries the numbers each one hands out. The allocators name their series
// from here (the FOLIOS series below), so a counter is known in one place:
// with the tables its numbers end up in, a counter can be checked against
// the rows that already hold them (a counter standing below a number in use
// would hand it out again), and every place a writer puts a number is known.
//
// Counters that are the highest number of the numbered table itself (a
// MAX(...) over the documents) keep no table of their own and are not here.

#include <QList>
#include <QString>

#include <cstdint>

namespace qv::lookups {

// A series of ZEP.FOLIOS: its folio1 and folio2 columns.
struct FolioSeriesKey {
    short folio1 = 0;
    std::int32_t folio2 = 0;
};

// The series the programs number from. Those kept for one branch and unit
// only (head office, 1/1) say so.
inline constexpr FolioSeriesKey kPayablesContraRecibos{1, 1};        // per branch and unit
inline constexpr FolioSeriesKey kSingleWindowProviders{2, 2};        // 1/1 only
inline constexpr FolioSeriesKey kSingleWindowContraRecibos{3, 3};    // per branch and unit
inline constexpr FolioSeriesKey kPayablesAdjustments{4, 4};          // 1/1 only
inline constexpr FolioSeriesKey kMerchandisePaymentRequests{5, 5};   // per branch and unit
inline constexpr FolioSeriesKey kPayablesFeeInvoices{6, 6};          // per branch and unit
inline constexpr FolioSeriesKey kSingleWindowPaymentRequests{7, 7};  // per branch and unit

// A column that carries numbers a counter hands out. `key` lists, in the
// counter's order, this table's columns for the counter's key; `number` is
// the number (an expression when the column is a text); `rows` picks the
// rows that carry one of the counter's numbers (empty: every row), a number
// of 0 or less never counting.
struct NumberedColumn {
    QString table;
    QString key;
    QString number;
    QString rows;
};

struct NumberCounter {
    QString name;     // as a message names it
    QString table;    // "ZEP.FOLIOS"
    QString key;      // the counter's key columns, comma-separated (empty: one counter)
    QString last;     // the last number given for a key (its highest over the key's rows)
    QString rows;     // the counter's rows among the table's ("folio1 = 3 AND folio2 = 3")
    FolioSeriesKey series;   // a series of ZEP.FOLIOS: its folio1 and folio2 (else 0, 0)
    QList<NumberedColumn> numbered;   // empty: numbers kept nowhere but handed to the clerk
    // The other columns its numbers are written to, which are not checked
    // against the counter: the lines of a numbered document, which carry
    // their header's number (the header is checked), and the documents that
    // name a numbered one without the counter's whole key (`key` empty).
    QList<NumberedColumn> copies;
};

// Every counter, each FOLIOS series among them.
const QList<NumberCounter>& NumberCounters();

// The registered counter of a ZEP.FOLIOS series, or null. A payment-request
// folio of another series is still given (with an empty description), and
// kept nowhere.
const NumberCounter* FolioCounter(FolioSeriesKey series);

} // namespace qv::lookups
