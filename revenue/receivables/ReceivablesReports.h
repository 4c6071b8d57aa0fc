#pragma once
// The monthly receivables report (base ZUZAR, ZEP.VW_RPT_CXCMENSUAL) and the
// receivables report for accounting (ZEP.VWMOVCXC), each printed on the PDF
// printer of the form "PDFCREATOR" (the user names the PDF file) or written
// as a comma-separated file.
//
//   revenue::receivables::MonthlyFilter f;   // every range "all"
//   f.year = 2026; f.month = 11;
//   RRPTFACTURASCXC_MOD::Execute(f);                 // printed
//   RRPTFACTURASCXC2_MOD::Execute(f, "/tmp/m.csv");  // file
//
// Monthly: the documents whose pivot date lies after 1950-01-01 and on or
// before the month's last day, within every range. The printed report lists
// the pending ones (status 0) and the ones paid within the month (status 1);
// the file lists every row, "COBRADA" or "NO COBRADA". A folio range compares
// eight-digit texts, so the "all" range 0 to 99999999 takes every folio.
//
// Accounting: the movements dated on or before the cut-off date within the
// ranges; the client-name range is applied to the rows read. The printed
// report groups by branch, unit, warehouse, programme and client with a total
// line for each group and a grand total; the file has one line per movement
// and a closing line of "=SUMA(" formulas over the data lines.
//
// A client-name upper bound equal to kAllClients (300 "Z") means every name,
// also those sorting after "Z" (lower case, "Ñ").

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QMap>
#include <QString>
#include <QStyle>
#include <functional>

class QWidget;

namespace qv::screens {
class DeclaredPanel;
}

namespace revenue::receivables {

// The report panels' buttons: every one tells its caption as its tool tip;
// those given an icon show it instead of their caption.
void ShowIcons(qv::screens::DeclaredPanel& panel, const QMap<QString, QStyle::StandardPixmap>& icons);

// The save dialog "Enviar a Excel" for a CSV file, opening in the report
// folder; the dialog asks before an existing file is replaced. "" when the
// user cancels.
QString AskCsvFile();
// After a CSV report: when the file was written, "El archivo fue generado
// exitosamente en: " and the path, then the file is opened; otherwise nothing
// (the output already told the user why).
void AnnounceCsv(const QString& path, bool written, QWidget* owner = nullptr);

// The client key of "<Todos>": 300 letters "Z".
QString AllClientsKey();

struct MonthlyFilter {
    short systemFrom = 0, systemTo = 99;
    short branchFrom = 0, branchTo = 99;
    short year = 0, month = 0;
    short unitFrom = 0, unitTo = 99;
    QString seriesFrom, seriesTo = QStringLiteral("ZZZZZZZ");
    std::int32_t folioFrom = 0, folioTo = 99999999;
    std::int32_t programmeFrom = 0, programmeTo = 99999;
    std::int32_t typeFrom = 0, typeTo = 99999;
    QString clientFrom, clientTo = AllClientsKey();
    short warehouseFrom = 0, warehouseTo = 9999;
};

struct MonthlyRow {
    short warehouse = 0, type = 0, unit = 0, branch = 0, system = 0, status = 0, subprogramme = 0;
    std::int32_t programme = 0;
    QString folio, series, client, branchName, unitName, subprogrammeName, programmeName;
    qv::Date pivot, paid, review, date;
    qv::Currency vat, total, retention, subtotal;
};

// "ENERO" ... "NOVIEMBRE" for 1 to 11, "DICIEMBRE" for any other value.
QString MonthName(int month);
// Every row of the monthly source within the filter, in the reports' order
// (branch, unit, warehouse, programme, date).
void ForEachMonthlyRow(const MonthlyFilter& f, const QString& cursor, const QString& object,
                       const std::function<void(const MonthlyRow&)>& fn);

struct AccountingFilter {
    short branchFrom = 0, branchTo = 9999;
    short unitFrom = 0, unitTo = 9999;
    short warehouseFrom = 0, warehouseTo = 9999;
    std::int32_t programmeFrom = 0, programmeTo = 99999;
    QString clientFrom, clientTo = AllClientsKey();
    qv::Date cutoff;
};

struct AccountingRow {
    short system = 0, programme = 0, warehouse = 0, unit = 0, branch = 0, type = 0;
    std::int32_t client = 0;
    qv::Date date;
    QString branchName, unitName, warehouseName, programmeName, kind, folio, series, clientName;
    qv::Currency subtotal, vat, retention, total;
};

// "Cobro factura: " for a collection, else "Nota crédito: ", "Nota cargo: "
// or "Factura: " by document type; then series, a blank and folio.
QString MovementConcept(const AccountingRow& r);
// The movements within the filter (client range included); byProgramme sorts
// by branch, unit, warehouse, programme, client name, date, otherwise without
// the programme.
void ForEachAccountingRow(const AccountingFilter& f, bool byProgramme, const QString& cursor, const QString& object,
                          const std::function<void(const AccountingRow&)>& fn);

} // namespace revenue::receivables

// Each Execute answers whether the output was completed; a refused output or
// a file that could not be written answers false (the user was told why).
namespace RRPTFACTURASCXC_MOD {
bool Execute(const revenue::receivables::MonthlyFilter& f);
} // namespace RRPTFACTURASCXC_MOD

namespace RRPTFACTURASCXC2_MOD {
bool Execute(const revenue::receivables::MonthlyFilter& f, const QString& path);
} // namespace RRPTFACTURASCXC2_MOD

namespace RRPTMOVCXC_MOD {
bool Execute(const revenue::receivables::AccountingFilter& f);
} // namespace RRPTMOVCXC_MOD

namespace RRPTMOVCXCEXCEL_MOD {
bool Execute(const revenue::receivables::AccountingFilter& f, const QString& path);
} // namespace RRPTMOVCXCEXCEL_MOD
