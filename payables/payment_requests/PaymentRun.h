#pragma once
// One run of a supplier's payment voucher (PCEGAPPAGONACIONAL_MOD.h tells
// what it does): the run record, the lookups and the seven sections of
// movement lines, in the central or the branch configuration.

#include "payables/payment_requests/PCEGAPPAGONACIONAL_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace qv::data {
class Cursor;
}

namespace payables::payment_requests {

struct SupplierConfig {
    QString object;            // program name given with every statement
    bool branch = false;       // branch configuration (cursor names with "1" as fifth character)
    QString headerText;        // status text of the header
    QStringList statusTexts;   // of sections 1 to 6
    QString expenseMessage;    // section 1 without budget item
    QString vatMessage;        // section 2 without budget item
};

struct SupplierArgs {
    short provcls = 0;
    std::int32_t provnum = 0;
    short originBranch = 0, originUnit = 0;
    QString iden;
    qv::Date paymentDate;
};

// The header values both supplier and institution vouchers bind.
struct HeaderValues {
    short branch = 0, unit = 0, area = 0;
    qv::Date date;
    std::int32_t beneficiary = 0;
    QString name;
    short form = 0;
    QString conceptText;
    std::int32_t comproba = 0;
    short daysTerm = 0;
    QString account;
    short bankCode = 0;
    QString clabe;
    std::int32_t numCore = 0;
};

class SupplierRun {
public:
    explicit SupplierRun(const SupplierConfig& config);
    VoucherResult Run(const SupplierArgs& args);

    // Shared with the institutions' voucher: the year of the server's date,
    // the folio of the common series (false, with the message shown, when the
    // service gives none), and the header insert (its status).
    short serverYear();
    bool takeFolio(short succve, short unicve);
    int insertHeader(const HeaderValues& h, const QString& cursorName, const QString& object);
    void message(const QString& text);
    void status(const QString& text);
    // While held (the voucher's unit of work is open), messages wait and are
    // shown when the hold ends, so that no message box waits on the user with
    // the database's write lock taken.
    class MessageHold {
    public:
        explicit MessageHold(SupplierRun& run) : run_(run) { run_.holding_ = true; }
        ~MessageHold();
        MessageHold(const MessageHold&) = delete;
        MessageHold& operator=(const MessageHold&) = delete;

    private:
        SupplierRun& run_;
    };
    void setYear(short year) { year_ = year; }
    std::int32_t folio() const { return folio_; }
    const QStringList& messages() const { return result_.messages; }

private:
    struct ContraRecibo {
        short provcls = 0;
        std::int32_t number = 0;
        short branch = 0, unit = 0;
        std::int64_t adjustment = 0;
    };
    struct NoteLine : NoteAmounts {
        short branch = 0, unit = 0, linea = 0;
        QString factur, pedido, uuid, penalty;
        qv::Date fchrne, facfec, facven;
        std::int32_t notent = 0, parpre = 0, crecib = 0;
        std::int64_t cecopre = 0;
    };
    struct Line {
        short branch = 0, unit = 0, area = 0;
        std::int32_t item = 0;
        qv::Currency amount;
        QString rfc, invoice, contract, uuid;
        qv::Date invoiceDate, validity;
        short vatType = 4;
        std::int64_t cecopre = 0;
        std::int32_t contraRecibo = 0;
    };
    struct Report {
        QString uuid;
        std::int32_t contraRecibo = 0;
    };
    struct Penalty {
        QString document;
        std::int32_t contraRecibo = 0;
    };

    QString cursor(const char* central) const;
    bool readRequest();
    bool paymentForm();
    void bindHeader(qv::data::Cursor& c, const HeaderValues& h) const;
    int insertLine(const Line& l, const QString& cursorName);
    // The line written and counted: 0, or the insert's status.
    int write(const Line& l, const QString& cursorName);
    QString rfc(std::int32_t provnum);
    short unitArea(short branch, short unit);
    std::int32_t adjustmentItem(short conceptNumber);
    QList<ContraRecibo> contraRecibos(const char* cursorName, const QString& extra);
    QList<NoteLine> noteLines(const char* cursorName, NoteSection section, const ContraRecibo& cr);
    Line lineFrom(const NoteLine& n, const ContraRecibo& cr, short area) const;
    // 0, or the status of the line's write that failed.
    int noteSection(int section);
    int adjustmentSection();
    // The request's contra-recibos another path holds, read with their rows
    // locked: one note each; 0, or the status of the read that failed.
    int heldContraRecibos(QStringList& notes);
    // The voucher's folio in the request rows: the update's status.
    int markRequests();
    void tellServices();

    const SupplierConfig& config_;
    SupplierArgs args_;
    VoucherResult result_;
    short year_ = 0;
    std::int32_t folio_ = 0;
    std::int32_t request_ = 0;
    std::int32_t voucher_ = 0;   // the request's voucher, when it has one
    QString requestText_, ttipo_, name_, account_, clabe_, bank_, conceptText_, place_;
    short form_ = 0;
    short voucherBranch_ = 0, voucherUnit_ = 0;
    short firstUnit_ = 0, lastUnit_ = 0;
    std::int32_t counter_ = 0;
    bool holding_ = false;
    QStringList held_;
    QList<Report> reports_;
    QList<Penalty> penalties_;
};

} // namespace payables::payment_requests
