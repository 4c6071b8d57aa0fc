#pragma once
// What the draft and the definitive contra-recibo prints read alike: the
// supplier, branch and unit of the header, a warehouse's name, the purchase
// orders of the footer and the group of a line's rubro.

#include "payables/contra_recibo_print/ContraReciboForm.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace payables::crprint {

// The supplier's catalog data (the fee invoice uses more than the header).
struct Parties {
    bool supplierFound = false;
    QString name, rfc, address, town, colony, postalCode, cfdiUse;
    short paymentMethod = 0;
    QString branchName, unitName, invoiceSeries;
};

// Cursor names and object of one print's reads.
struct PartyCursors {
    QString object, supplier, branch, unit;
    bool fullSupplier = true;   // with payment method and CFDI use
};

Parties LoadParties(const PartyCursors& cursors, short branch, short unit, short provcls, std::int32_t provnum);

QString WarehouseName(const QString& object, const QString& cursor, short branch, short unit, const QString& key);

// The purchase orders of a contra-recibo's lines, read in order: a number
// that differs from the last one seen counts; the first four go to the first
// line, the rest to the second, each after one blank.
struct Orders {
    QString last;
    int count = 0;
    void Add(const QString& order, ContraReciboSheet& sheet);
};

// Group text and flow code by rubro; false for a rubro of no group.
bool GroupOf(int rubro, QString& group, short& flow);

// The header both prints fill from their call: the contra-recibo, its
// supplier, branch and unit names, paying level, observation and signatories.
struct SheetCall {
    short branch = 0, unit = 0;
    std::int32_t number = 0, supplier = 0;
    QString iden, observation, elabName, elabPost, autoName, autoPost;
};
void FillHeader(ContraReciboSheet& sheet, const SheetCall& call, const Parties& parties);

// The contra-recibo's rows of ZEP.CORE1 (one per period it is filed under),
// as both prints read them to tell its state.
struct CoreRecord {
    short year = 0, period = 0;
    short selec = 0;
    QString stat;            // trimmed
    bool published = false;  // "corepublicado" holds a date
    bool IsDraft() const { return stat == u"C" && selec == 0; }
    bool IsMarked() const { return stat == u"C" && selec == 1; }
    bool IsPaid() const { return stat == u"P"; }
};
QList<CoreRecord> ReadCoreRecords(const QString& object, const QString& cursor, short branch, short unit, short provcls,
                                  std::int32_t provnum, std::int32_t number);

// The condition of the text read back from ZEP.CORE1 "corepublicado".
[[nodiscard]] bool IsEmptyDate(const qv::Date& date);

} // namespace payables::crprint
