/*
 * Lists one client's documents with a balance in a grid, totals them in the boxes and exports
 * them, one class serving both panels through cutOff_. Declaration settles what differs in the
 * declared form, while startEvent sets the dates and which controls can be used. A refresh runs
 * loadRows, which opens the list, sends the sums, fills the first page through nextRow and then
 * takes the sums. The open list stays in pages_ and its day count rests on today_, so both outlast
 * loadRows while the grid scrolls.
 */
#include "revenue/receivables/WCONSULTA_CXC1.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/receivables/AgeingDocuments.h"
#include "revenue/receivables/RSALDOVENCIDOCTE1_MOD.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/ShellAccess.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace revenue {

using qv::Currency;
using qv::data::Cursor;
using qv::screens::PanelCellKind;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;
namespace rx = revenue::receivables;

namespace {

const QString DatePicture = QStringLiteral("dd/mm/yyyy");

// The first day of the cut-off panel's documents.
qv::Date cutOffStart() { return qv::Date::fromYmd(2020, 1, 1); }

// The order is binding: nextRow hands AddRow its twenty values by position and the Column enum
// counts the same positions, so a column added or moved has to change in all three places.
// FactSaldoAct holds the amount collected and ImporteCobrando the amount outstanding. Document
// type 2 has no text in the value list.
QList<PanelColumn> Columns()
{
    using K = PanelCellKind;
    // Both halves of a picture fill the column's length. Here each half takes 20 characters and
    // keeps twelve whole digits, a negative amount giving up the $ for its minus.
    const QString big = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00");
    // Here the minus costs a digit: 14 characters hold up to 999,999,999.99 but go no lower than
    // -99,999,999.99.
    const QString mid = QStringLiteral("###,###,##0.00;-##,###,##0.00");
    return {
        {.field = QStringLiteral("Seleccionado"), .caption = QStringLiteral("Selec."), .kind = K::Check, .length = 1,
         .editable = true},
        {.field = QStringLiteral("emfc"), .caption = QStringLiteral("Suc."), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("scfc"), .caption = QStringLiteral("Uni."), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("0"), .sixteenBit = true},
        {.field = QStringLiteral("tipdoc"), .caption = QStringLiteral("Documento"), .kind = K::Number, .length = 1,
         .sixteenBit = true,
         .valueList = {{1, QStringLiteral("Factura")}, {3, QStringLiteral("Nota Credito")}, {4, QStringLiteral("Nota Cargo")}}},
        {.field = QStringLiteral("numser"), .caption = QStringLiteral("Serie"), .kind = K::Text, .length = 7},
        {.field = QStringLiteral("numfact"), .caption = QStringLiteral("Folio"), .kind = K::Text, .length = 8},
        {.field = QStringLiteral("fecfact"), .caption = QStringLiteral("Fecha"), .kind = K::Date, .length = 10,
         .picture = DatePicture},
        {.field = QStringLiteral("DiasAtraso"), .caption = QStringLiteral("Dias Atraso"), .kind = K::Number,
         .length = 4, .picture = QStringLiteral("###0;-##0"), .sixteenBit = true},
        {.field = QStringLiteral("subtot"), .caption = QStringLiteral("Subtotal"), .kind = K::Money, .length = 20,
         .picture = big},
        {.field = QStringLiteral("totiva"), .caption = QStringLiteral("I.V.A."), .kind = K::Money, .length = 13,
         .picture = QStringLiteral("##,###,##0.00;-#,###,##0.00")},
        {.field = QStringLiteral("TotIeps"), .caption = QStringLiteral("I.E.P.S."), .kind = K::Money, .length = 14,
         .picture = mid},
        {.field = QStringLiteral("FolioFiscal"), .caption = QStringLiteral("Folio Fiscal"), .kind = K::Text,
         .length = 36},
        {.field = QStringLiteral("totfac"), .caption = QStringLiteral("Total de Factura"), .kind = K::Money,
         .length = 20, .picture = big},
        {.field = QStringLiteral("FactSaldoAct"), .caption = QStringLiteral("Cobrado"), .kind = K::Money,
         .length = 14, .picture = mid},
        {.field = QStringLiteral("ImporteCobrando"), .caption = QStringLiteral("Por Cobrar"), .kind = K::Money,
         .length = 14, .picture = mid},
        {.field = QStringLiteral("f_CveFormaPago"), .caption = QStringLiteral("f_ Cve Forma Pago"), .kind = K::Number,
         .length = 2, .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("f_CveMetodoPago"), .caption = QStringLiteral("f_ Cve Metodo Pago"), .kind = K::Text,
         .length = 3},
        {.field = QStringLiteral("factreten"), .caption = QStringLiteral("Fac Ret."), .kind = K::Number, .length = 1,
         .picture = QStringLiteral("0"), .sixteenBit = true},
        {.field = QStringLiteral("retban"), .caption = QStringLiteral("Retención"), .kind = K::Number, .length = 1,
         .picture = QStringLiteral("0"), .sixteenBit = true},
        {.field = QStringLiteral("reten"), .caption = QStringLiteral("Importe de Retención"), .kind = K::Money,
         .length = 15, .picture = QStringLiteral("$ ##,###,##0.00;- ##,###,##0.00")},
    };
}

ReceivablesPanelDecl Declaration(bool cutOff)
{
    // Some of these texts are keys as well as labels: object goes into the cursor calls of
    // readUnit, and tick has to repeat the field of the check column in Columns().
    return {
        .object = cutOff ? QStringLiteral("WCONSULTA_CXC1") : QStringLiteral("WCONSULTA_CXC3"),
        .caption = cutOff ? QStringLiteral("Antiguedad de Saldos Por Cliente")
                          : QStringLiteral("Antiguedad de Saldos Por Rango de Fechas"),
        .helpTopic = cutOff ? QStringLiteral("HLP_WConsulta_Cxc1.htm") : QStringLiteral("HLP_WConsulta_Cxc3.htm"),
        .messageTitle = cutOff ? QStringLiteral("Consulta_Cxc1") : QStringLiteral("Consulta_Cxc3"),
        .width = 17145,
        .height = 9060,
        .columns = Columns(),
        .gridWidget = QStringLiteral("ctrS21gs"),
        .tick = QStringLiteral("Seleccionado"),
        .actionButton = QStringLiteral("Confirmar"),
        .actionCaption = QStringLiteral("Expotar a EXCEL"),
        .menu = {{.caption = QStringLiteral("Prompt"), .id = QStringLiteral("Prompt"), .action = ReceivablesPanelDecl::Prompt},
                 {.caption = QStringLiteral("Expotar a EXCEL"), .id = QStringLiteral("Confirmar"),
                  .action = ReceivablesPanelDecl::Action},
                 {.caption = QStringLiteral("Selecciona U.O."), .id = QStringLiteral("UniOpera"),
                  .action = ReceivablesPanelDecl::Units}},
        .branchCursor = cutOff ? QStringLiteral("W07445") : QStringLiteral("W07555"),
    };
}

} // namespace

const qv::screens::FormDecl& WCONSULTA_CXC1::Form(bool cutOff)
{
    // Built from the same Declaration the constructor passes on, so the form read without a panel
    // agrees with the one a panel shows.
    return HeaderForm(Declaration(cutOff));
}

// The base is built before cutOff_ is set, so Declaration has to be given the parameter and not
// the member.
WCONSULTA_CXC1::WCONSULTA_CXC1(bool cutOff) : ReceivablesPanel(Declaration(cutOff)), cutOff_(cutOff) {}

void WCONSULTA_CXC1::PlanFirstReading(short branch, short unit)
{
    // Start date and statement names are those loadRows uses in the cut-off panel, so what is
    // planned is the reading that panel's refresh will send.
    rx::PlanAgeingAhead({.branch = branch, .unit = unit, .first = cutOffStart(), .last = qv::Date::Today().datePart(),
                         .rfc = QStringLiteral("XAXX010101000")},
                        rx::AgeingStatements::CutOffPanel());
}

void WCONSULTA_CXC1::readUnit()
{
    // When the lookup finds no name, unitName_ keeps what it had.
    if (const auto n = qv::lookups::ReadUnitName(
            frAV6succve, frAV164UniCv, qv::lookups::NameSource::Catalog,
            {cutOff_ ? QStringLiteral("W07446") : QStringLiteral("W07556"), decl_.object}))
        unitName_ = qv::RTrim(*n);
}

void WCONSULTA_CXC1::startEvent()
{
    receivable_ = Currency();
    // "Selecciona U.O." only for the central branch in the cut-off panel; the
    // menu entry works in both.
    Button(QStringLiteral("Uniopera"))->setEnabled(cutOff_ && frAV6succve == 1);
    // The cut-off panel locks the first date at 1 January 2020, so there the user widens the
    // period by moving the last date alone. The range panel starts both dates on the server's date
    // and leaves the first one open to change.
    Form()->SetEnabled(QStringLiteral("edtQVVFechainicial"), !cutOff_);
    if (cutOff_)
        first_ = last_ = cutOffStart();
    else
        first_ = last_ = rx::ServerToday();
    // Forgets an export made before this start, so LastExportFile answers "" until a new one
    // succeeds.
    lastFile_.clear();
}

// Any other client type leaves receivable_ as it is. loadRows adds to receivable_ and does not
// overwrite it.
void WCONSULTA_CXC1::afterClientChosen()
{
    // A diverse client brings its opening balance; the grid shows the new
    // client's documents at the next refresh.
    if (clientType_ == 2)
        receivable_ = opening_;
}

// The grid a page at a time; the boxes from one aggregate over the stored
// totals of the documents with a balance, summed on the server while the
// first page is filled.
void WCONSULTA_CXC1::loadRows()
{
    // The old list is let go before the next one is opened under the same statement names.
    pages_.reset();
    rx::AgeingQuery q{.branch = frAV6succve, .unit = frAV164UniCv, .first = first_, .last = last_, .rfc = rfc_};
    const rx::AgeingStatements names = cutOff_ ? rx::AgeingStatements::CutOffPanel() : rx::AgeingStatements::RangePanel();
    pages_ = std::make_unique<rx::AgeingPages>(q, names);
    // nextRow counts days up to today_, so the date has to be in place before ReadPaged. An empty
    // list needs no date and does not ask for one.
    today_ = pages_->AtEnd() ? qv::Date() : rx::ServerToday();
    rx::AgeingBalancesAhead balances(q, names);
    ReadPaged([this] { return nextRow(); });
    const rx::AgeingBalances b = balances.Take();
    // The sums are added to what the boxes hold, not assigned, so an opening balance in
    // receivable_ stays in. With 500 there, the other boxes at zero, charges of 1,200 and credits
    // of 200, charges_ becomes 1,200, credits_ -200 and receivable_ 1,500.
    charges_ += b.charges;
    credits_ -= b.credits;
    receivable_ += b.charges - b.credits;
}

bool WCONSULTA_CXC1::nextRow()
{
    // One document per call. pages_ is empty once the end was met, so a further call answers false
    // again without reading.
    const std::vector<rx::AgeingDocument> next = pages_ ? pages_->Next(1) : std::vector<rx::AgeingDocument>();
    if (next.empty()) {
        pages_.reset();
        return false;
    }
    const rx::AgeingDocument& d = next.front();
    // A credit note (type 3) shows 0 days. Any other document counts from its own date to today_,
    // not to the panel's last date: dated 1 March with today_ at 31 March it shows 30. A date
    // after today_ gives a negative count, which the column's picture allows for.
    const int days = d.tipdoc == 3 ? 0 : int(d.fecfact.datePart().daysTo(today_));
    // The leading 0 is the unticked check box.
    AddRow({0, int(d.emfc), int(d.scfc), int(d.tipdoc), d.numser, d.numfact,
            PanelGridModel::DateValue(qvdtfun_mod::ToIsoDate(d.fecfact)), days, PanelGridModel::MoneyValue(d.subtotal),
            PanelGridModel::MoneyValue(d.vat), PanelGridModel::MoneyValue(d.ieps), d.folioFiscal,
            PanelGridModel::MoneyValue(d.total), PanelGridModel::MoneyValue(d.collected),
            PanelGridModel::MoneyValue(d.outstanding), int(d.formaPago), d.metodoPago, int(d.factreten),
            int(d.retban), PanelGridModel::MoneyValue(d.retention)});
    return true;
}

void WCONSULTA_CXC1::QVRelease()
{
    // The list's statement is let go first, before the base releases the panel.
    pages_.reset();
    ReceivablesPanel::QVRelease();
}

void WCONSULTA_CXC1::action()
{
    // No check precedes the export: without a client the report lists nothing.
    const QString file = rx::AgeingFileName(frAV6succve, frAV164UniCv);
    // One pointer calls either report, so the two Execute functions have to keep the same
    // signature.
    const auto execute = cutOff_ ? &RSALDOVENCIDOCTE1_MOD::Execute : &RSALDOVENCIDOCTE3_MOD::Execute;
    // The report is given the selection and not the grid's rows, so the ticks in the first column
    // are not passed on.
    const bool written = execute(frAV6succve, frAV164UniCv, first_, last_, opening_, file, units_, rfc_, clientName_);
    // A file that was not written is not opened (the report told why).
    if (written) {
        // The file name is resolved against the current folder now, so that lastFile_ still names
        // the same file if the folder changes later. An export that fails leaves the earlier path
        // in place.
        lastFile_ = QDir::current().absoluteFilePath(file);
        qv::NoteWrittenFile(lastFile_);
        clsQVShell().QVOpenDoc(lastFile_, this);
    }
}

} // namespace revenue
