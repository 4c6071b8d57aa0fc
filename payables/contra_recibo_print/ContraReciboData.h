#pragma once
// What the draft and the definitive contra-recibo prints read alike: the
// supplier, branch and unit of the header, a warehouse's name, the purchase
// orders of the footer and the group of a line's rubro.

#include "payables/contra_recibo_print/ContraReciboForm.h"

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

// The condition of the text read back from ZEP.CORE1 "corepublicado".
bool IsEmptyDate(const qv::Date& date);

} // namespace payables::crprint
