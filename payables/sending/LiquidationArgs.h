#pragma once
// What the payment-request dialog hands the liquidation sheet: the branch and
// unit whose payment rows are listed, the payment kind ("C" central, "L"
// local), the programme key the summary starts from, and the persons of the
// unit's signatories catalogue for the four roles (0: none).

#include <QString>
#include <cstdint>

namespace qv::data {
class Cursor;
}

namespace payables::sending {

struct LiquidationArgs {
    short branch = 0;
    short unit = 0;
    QString kind;
    short elaboro = 0;    // not printed
    short reviso = 0;     // left signature
    short autoriza = 0;   // middle signature
    short vobo = 0;       // right signature
    std::int32_t reserved = 0;
};

// The payment rows of the branch, unit and payment kind, in supplier order:
// the columns asked of ZEP.PROVTEM under that cursor name, parameters bound.
qv::data::Cursor& PaymentRows(const QString& cursor, const QString& module, const QString& columns,
                              const LiquidationArgs& args);

} // namespace payables::sending
