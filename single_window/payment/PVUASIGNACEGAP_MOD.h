#pragma once
// Records on a single-window contra-recibo the national ZAVOD voucher that
// pays it, and the same ZAVOD and contra-recibo type on its open invoices and,
// for a maize supplier (number 10000 or less), on its open maize lines.
//
// Automatic (mode 1): the vouchers of the branch, unit and year whose
// definitive folio is the number given are read with their movements; one
// of them must name the contra-recibo's supplier (RFC, trimmed, any case), or
// the last movement's RFC must be that of one of the contra-recibo's CFDI.
// The budget item is the one of the movements with the largest amount (the
// earlier one on a tie), its chapter and publishable flag read from the
// catalog for the ZAVOD year. A total whose whole part differs from the
// contra-recibo's is a warning only. Manual (mode 2): the budget item, chapter
// and flag come from the screen and no voucher is read.
//
// Only an existing contra-recibo still in "C" and unpublished takes the
// ZAVOD: otherwise nothing at all is written and no success is told. The
// writes are one unit of work; in mode 1 the CFDI portal is told each open
// invoice's UUID after the commit (FECHA "dd/mm/yyyy"), and a failed report
// is shown with the client's error while the assignment stays. A write or
// the commit the database refuses leaves nothing, calls no portal and is
// told with its cause ("No se asignó el número de zavod al contra recibo
// 101: ya existe un registro con esa llave. Intente de nuevo.").

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/ui/AccountList.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace PVUASIGNACEGAP_MOD {

struct Assignment {
    short branch = 0;
    short unit = 0;
    QString rfc;               // the contra-recibo's supplier RFC
    int supplier = 0;          // as the screen shows it (not used)
    int contraRecibo = 0;
    qv::Date date;             // the contra-recibo's date (not used)
    int item = 0;              // mode 2: budget item
    int chapter = 0;           // mode 2: its chapter
    short publishable = 0;     // mode 2: its PartPub
    int zavod = 0;
    short mode = 1;            // 1 automatic, 2 manual
    short year = 0;            // ZAVOD year
    qv::Currency amount;       // the contra-recibo's net amount
    QString user;
};

// One movement of a voucher as the check reads it.
struct Movement {
    int item = 0;
    qv::Currency amount;   // without VAT
};

// The budget item of the largest amount: consecutive movements of one item
// add up as one entry; the first entry strictly above the best wins; 0 when
// no entry is above 0.
[[nodiscard]] int TopItem(const QList<Movement>& movements);

// The contra-recibo type: 4 for branches 20 and 21, else 3 for the users of
// the type-3 list (trimmed, letter case kept), else 0.
[[nodiscard]] short ContraReciboType(short branch, const QString& user);

// The logins whose assignments give type 3, from the program's settings
// ("ZavodType3Users" of [UPELDORIX]; the login compared trimmed).
qv::AccountList Type3Users();

// One open invoice told to the portal.
struct PortalInvoice {
    QString uuid;
    QDate date;
    int contraRecibo = 0;
    short branch = 0;
    short unit = 0;
};
// The portal report of the ZAVOD step: one Poliza per invoice, in order.
QString Report(const QList<PortalInvoice>& invoices, short year);

void Execute(const Assignment& a);

} // namespace PVUASIGNACEGAP_MOD
