/*
 * Shows a client's statement of account, either for the unit's own document series or for every
 * movement of the RFC, with perUnit_ choosing between the two. readUnit supplies series_, and
 * loadRows joins it with the client and the two dates into one StatementQuery that serves both the
 * grid and the boxes. Choosing a client reloads at once. The rows come from pages_, which stays
 * open for scrolling, while the totals come from a separate sum and so do not depend on how many
 * rows have been read.
 */
#include "revenue/receivables/WCXC_EDOCTA.h"

#include "revenue/receivables/RCXCEDOCTA_MOD.h"
#include "revenue/receivables/StatementMovements.h"
#include "runtime/core/DateText.h"
#include "runtime/screens/FormBuilder.h"

#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace revenue {

using qv::Currency;
using qv::screens::PanelCellKind;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;
namespace rx = revenue::receivables;

namespace {

// nextRow fills these eighteen columns by position, the hidden ones included, so both have to
// change together. IEPS stands before VAT here, the other way round from the ageing panels.
// SaldoDocCxc shows the movement's own total, not a running balance.
QList<PanelColumn> Columns()
{
    using K = PanelCellKind;
    const QString amount = QStringLiteral("###,###,##0.00;-##,###,##0.00");
    // fromLatin1 takes each byte as one character, so the captions given here have to stay plain
    // ASCII; an accented letter in UTF-8 source would come out as two wrong characters.
    const auto money = [&](const char* field, const char* caption) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromLatin1(caption), .kind = K::Money,
                           .length = 14, .picture = amount};
    };
    return {
        {.field = QStringLiteral("SucMovCxc"), .caption = QStringLiteral("Suc."), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("UniMovCxc"), .caption = QStringLiteral("U.O."), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("TipMovCxc"), .caption = QStringLiteral("Tipo"), .kind = K::Number, .length = 1,
         .sixteenBit = true,
         .valueList = {{1, QStringLiteral("Factura")}, {2, QStringLiteral("Recibo")}, {3, QStringLiteral("Nota Credito")},
                       {4, QStringLiteral("Nota Cargo")}}},
        {.field = QStringLiteral("SerMovCxc"), .caption = QStringLiteral("Serie"), .kind = K::Text, .length = 7},
        {.field = QStringLiteral("FacMovCxc"), .caption = QStringLiteral("Folio/Factura"), .kind = K::Text, .length = 8},
        // The cancellation mark as a value list: 0 active, 1 cancelled.
        {.field = QStringLiteral("CancMovCxc"), .caption = QStringLiteral("Estatus"), .kind = K::Number, .length = 1,
         .sixteenBit = true, .valueList = {{0, QStringLiteral("Activo")}, {1, QStringLiteral("Cancelado")}}},
        {.field = QStringLiteral("MetPagoMovCxc"), .caption = QStringLiteral("Met. Pago"), .kind = K::Text, .length = 3},
        {.field = QStringLiteral("FecMovCxc"), .caption = QStringLiteral("Fecha"), .kind = K::Date, .length = 10,
         .picture = QStringLiteral("dd/mm/yyyy")},
        money("SubTotalMovCxc", "Sub-Total"),
        money("IepsMovCxc", "Ieps"),
        money("IvaMovCxc", "Iva"),
        money("DesctoMovCxc", "Descuento"),
        money("RetencionMovCxc", "Retencion"),
        money("SaldoDocCxc", "Importe Total"),
        {.field = QStringLiteral("FecCanMovCxc"), .caption = QStringLiteral("Fecha Cancel."), .kind = K::Date,
         .length = 10, .picture = QStringLiteral("dd/mm/yyyy")},
        {.field = QStringLiteral("RfcMovCxc"), .caption = QStringLiteral("Rfc"), .kind = K::Text, .length = 13,
         .visible = false},
        {.field = QStringLiteral("RetenMovCxc"), .caption = QStringLiteral("Bandera Retension"), .kind = K::Number,
         .length = 1, .picture = QStringLiteral("0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("SerieOriCxc"), .caption = QStringLiteral("Serie Ori Cxc"), .kind = K::Text,
         .length = 7},
    };
}

ReceivablesPanelDecl Declaration(bool perUnit)
{
    // object is more than a label: readUnit and loadRows pass it along with the cursor name for
    // the statements they open.
    return {
        .object = perUnit ? QStringLiteral("WCXC_EDOCTA") : QStringLiteral("WCXC_EDOCTAGLOBAL"),
        .caption = perUnit ? QStringLiteral("Estado de Cuenta Por Cliente") : QStringLiteral("Estado de Cuenta Consolidado"),
        .helpTopic = perUnit ? QStringLiteral("HLP_WCxc_EdoCta.htm") : QStringLiteral("HLP_WCxc_EdoCtaGlobal.htm"),
        .messageTitle = perUnit ? QStringLiteral("Cxc_EdoCta") : QStringLiteral("Cxc_EdoCtaGlobal"),
        .width = 18195,
        .height = 9435,
        .columns = Columns(),
        .gridWidget = QStringLiteral("ctrS28gs"),
        .actionButton = QStringLiteral("qvBtn49"),
        .actionCaption = QStringLiteral("Reporte"),
        .menu = {{.caption = QStringLiteral("Selecciona U.O."), .id = QStringLiteral("UniOpera"),
                  .action = ReceivablesPanelDecl::Units},
                 {.caption = QStringLiteral("Prompt"), .id = QStringLiteral("Prompt"), .action = ReceivablesPanelDecl::Prompt},
                 {.caption = QStringLiteral("Reporte"), .id = QStringLiteral("Reporte"),
                  .action = ReceivablesPanelDecl::Action}},
        .branchCursor = perUnit ? QStringLiteral("W07463") : QStringLiteral("W07533"),
    };
}

} // namespace

const qv::screens::FormDecl& WCXC_EDOCTA::Form(bool perUnit)
{
    return HeaderForm(Declaration(perUnit));
}

// The member perUnit_ is not yet set while the base is being built, hence the parameter for
// Declaration.
WCXC_EDOCTA::WCXC_EDOCTA(bool perUnit) : ReceivablesPanel(Declaration(perUnit)), perUnit_(perUnit) {}

void WCXC_EDOCTA::readUnit()
{
    // The series come in the order invoices, credit notes, charge notes, receipts. A unit without
    // a row gives an empty list and leaves unitName_ alone; the per-unit statement then matches no
    // movement. The consolidated query ignores the series, but its report is still given them.
    series_ = rx::UnitSeries(frAV6succve, frAV164UniCv, perUnit_ ? QStringLiteral("W07464") : QStringLiteral("W07534"),
                             decl_.object, &unitName_);
}

void WCXC_EDOCTA::startEvent()
{
    // The period starts as the single day 1 January 2020, both ends included. With the first date
    // locked below, the statement grows by moving the last date forward.
    first_ = last_ = qv::Date::fromYmd(2020, 1, 1);
    Form()->SetEnabled(QStringLiteral("edtQVVFechainicial"), false);
    Button(QStringLiteral("Uniopera"))->setEnabled(false);   // the menu entry stays
}

void WCXC_EDOCTA::afterClientChosen()
{
    // The chosen client's movements are listed at once.
    reloadPending_ = true;
    reload();
}

// The grid a page at a time; the boxes from one aggregate over the client's
// movements.
void WCXC_EDOCTA::loadRows()
{
    // The former list is closed before a new one is declared under the same cursor name.
    pages_.reset();
    // An empty rfc_ needs no check here: the list is at its end from the start, the sums are zero
    // and receivable_ comes out as opening_.
    rx::StatementQuery q{.rfc = rfc_, .first = first_, .last = last_, .series = series_, .perUnit = perUnit_};
    // Opening the list already fetches its first rows, up to 101 at a time, so the page can be
    // filled while the sums run. Were the sums sent first, opening the list would have to wait for
    // them.
    pages_ = std::make_unique<rx::MovementPages>(q, perUnit_ ? QStringLiteral("W07462") : QStringLiteral("W07532"),
                                                 decl_.object);
    // the boxes summed on the server while the first page is filled
    rx::StatementTotalsAhead totals(q, perUnit_ ? QStringLiteral("W07465") : QStringLiteral("W07535"), decl_.object);
    ReadPaged([this] { return nextRow(); });
    const rx::StatementTotals t = totals.Take();
    // Assigned, not added, so a reload does not count twice, and credits_ is kept positive here.
    // With an opening balance of 50, an invoice of 1,000 that is not PUE, a PUE invoice of 300 and
    // a credit note of 200, charges_ is 1,300, credits_ 500 and receivable_ 850: the PUE invoice
    // counts on both sides and cancels out.
    charges_ = t.charges;
    credits_ = t.credits;
    receivable_ = opening_ + t.balance;
}

bool WCXC_EDOCTA::nextRow()
{
    // MovementPages closes its statement on handing out the last movement, so that row still
    // answers true and the following call finds the end.
    const std::vector<rx::Movement> next = pages_ ? pages_->Next(1) : std::vector<rx::Movement>();
    if (next.empty()) {
        pages_.reset();
        return false;
    }
    const rx::Movement& m = next.front();
    // The total is worked out per movement: with a subtotal of 1,000, VAT of 160, no IEPS or
    // discount and the withholding flag at 1, the retention is 40 and the total 1,120. A cancelled
    // movement is listed with its full amounts even where it adds nothing to the boxes.
    AddRow({int(m.sucursal), int(m.unidad), int(m.tipo), m.serie, m.folio, m.cancelled() ? 1 : 0, m.metodoPago,
            PanelGridModel::DateValue(qvdtfun_mod::ToIsoDate(m.fecha)), PanelGridModel::MoneyValue(m.subtotal),
            PanelGridModel::MoneyValue(m.ieps), PanelGridModel::MoneyValue(m.iva),
            PanelGridModel::MoneyValue(m.descuento), PanelGridModel::MoneyValue(m.retencion),
            PanelGridModel::MoneyValue(m.total), PanelGridModel::DateValue(qvdtfun_mod::ToIsoDate(m.fechaCancelacion)),
            m.rfc, int(m.retenFlag), m.serieOrigen});
    return true;
}

void WCXC_EDOCTA::QVRelease()
{
    // Closed before the base releases the panel, because MovementPages closes its cursor only
    // while the connection is up.
    pages_.reset();
    ReceivablesPanel::QVRelease();
}

void WCXC_EDOCTA::action()
{
    // The totals stay as they are after the report.
    const QString s0 = series_.value(0), s1 = series_.value(1), s2 = series_.value(2), s3 = series_.value(3);
    // A missing series arrives as an empty text, since value() answers a default for an index
    // outside the list. Both reports take the same arguments: the selection and the opening
    // balance, not the rows the grid has read.
    if (perUnit_)
        RCXCEDOCTA_MOD::Execute(frAV6succve, frAV164UniCv, first_, last_, rfc_, clientName_, opening_, s0, s1, s2, s3);
    else
        RCXCEDOCTAGLOBAL_MOD::Execute(frAV6succve, frAV164UniCv, first_, last_, rfc_, clientName_, opening_, s0, s1, s2, s3);
}

} // namespace revenue
