/*
 * Collects the filters of the collection reports and turns them into one CollectionFilter per run.
 * The date kind selects the report module and which pair of dates is filled besides the general
 * range. Three callbacks share the work: one runs the report, one sets the starting choices, and
 * one keeps dependent fields in step when the date kind or the branch level changes. The
 * payment-form flags live in the object, while the rest of the filter is built anew for each run.
 */
#include "revenue/reports/WVALIDAFACTU.h"

#include "revenue/reports/RCOBRANCLIEN1_MOD.h"
#include "revenue/reports/RCOBRANCLIEN_MOD.h"

using namespace qv::report;

namespace revenue::reports {

namespace {
// The callbacks find the fields by these names, so a widget renamed here changes in the
// declaration and the callbacks together.
const QString kKind = QStringLiteral("cmbQVVFechade");
const QString kFrom = QStringLiteral("edtQVVFein");
const QString kTo = QStringLiteral("edtQVVFefi");
const QString kForm = QStringLiteral("cmbQVVPago");
const QString kChannel1 = QStringLiteral("edtQVVCanal1");
const QString kChannel2 = QStringLiteral("edtQVVCanal2");
const QString kSub = QStringLiteral("edtQVVCanal");
const QString kLevel = QStringLiteral("cmbQVVSu");
const QString kBranch1 = QStringLiteral("edtQVVSuc1");
const QString kBranch2 = QStringLiteral("edtQVVSuc2");
const QString kUnit1 = QStringLiteral("edtQVVUop1");
const QString kUnit2 = QStringLiteral("edtQVVUop2");
const QString kStatus = QStringLiteral("cmbQVVEstatus");

PanelFieldDecl number(const QString& widget, const QString& label, int digits, const char* picture)
{
    return {.widget = widget, .label = label, .kind = PanelFieldKind::Number, .digits = digits,
            .picture = QString::fromLatin1(picture)};
}

// The entries come by value so that the caller's temporary list can be moved into the declaration.
// The number in each pair is the key the run callback later reads.
PanelFieldDecl list(const QString& widget, const QString& label, QList<QPair<int, QString>> entries)
{
    return {.widget = widget, .label = label, .kind = PanelFieldKind::List, .entries = std::move(entries)};
}

} // namespace

WVALIDAFACTU::WVALIDAFACTU()
    : ReportPanel(
          {.object = QStringLiteral("WVALIDAFACTU"),
           .caption = QStringLiteral("Validación de Documentos"),
           .dateTitle = QStringLiteral("ValidaFactu"),
           .helpTopic = QStringLiteral("HLP_WValidaFactu.htm"),
           .top = 360,
           .width = 4665,
           .height = 7800,
           .fields = {list(kKind, QStringLiteral("Por Fecha de :"), {{1, QStringLiteral("Factura")}, {2, QStringLiteral("Pago")}}),
                      {.widget = kFrom, .label = QStringLiteral("Inicial")},
                      {.widget = kTo, .label = QStringLiteral("Final")},
                      list(kForm, QStringLiteral("Forma de Pago :"),
                           {{0, QStringLiteral("Todos")}, {1, QStringLiteral("Cheque")},
                            {2, QStringLiteral("Trasnferencia")}, {3, QStringLiteral("Efectivo")}}),
                      number(kChannel1, QStringLiteral("Del Canal"), 3, "##0;-#0"),
                      number(kChannel2, QStringLiteral("Al Canal"), 3, "##0;-#0"),
                      number(kSub, QStringLiteral("Sub Programa"), 3, "##0;-#0"),
                      list(kLevel, QStringLiteral("Sucursal :"),
                           {{1, QStringLiteral("Todas")}, {2, QStringLiteral("Sucursal")}, {3, QStringLiteral("Uoperativa")}}),
                      number(kBranch1, QStringLiteral("Sucursal :"), 2, "#0;-0"),
                      number(kBranch2, QStringLiteral("-"), 2, "#0;-0"),
                      number(kUnit1, QStringLiteral("Uoperativa :"), 1, "0"),
                      number(kUnit2, QStringLiteral("-"), 1, "0"),
                      list(kStatus, QStringLiteral("Estatus :"),
                           {{0, QStringLiteral("Todos")}, {1, QStringLiteral("Pend. de Pago")}, {2, QStringLiteral("Pagadas")}})},
           .waiting = false},
          [this](ReportPanel& p) {
              // A fresh filter per run, so a date pair set for one date kind cannot carry over to
              // a run with the other.
              CollectionFilter f;
              const qv::Date from = p.DateValue(kFrom), to = p.DateValue(kTo);
              f.branchFrom = p.Number(kBranch1);
              f.branchTo = p.Number(kBranch2);
              f.unitFrom = p.Number(kUnit1);
              f.unitTo = p.Number(kUnit2);
              f.status = short(p.Key(kStatus));
              // The two codes together express the status choice: 0 (all) gives 1 and 2, 1
              // (pending) gives 1 and 0, 2 (paid) gives 0 and 2. A 0 marks the side that is left
              // out.
              f.statusCode1 = f.status == 2 ? 0 : 1;
              f.statusCode2 = f.status == 1 ? 0 : 2;
              f.from = from;
              f.to = to;
              f.paymentForm = short(p.Key(kForm));
              switch (f.paymentForm) {
              case 0: cheque_ = 1, transfer_ = 2, cash_ = 3; break;
              case 1: cheque_ = 1, transfer_ = 0, cash_ = 0; break;
              case 2: cheque_ = 0, transfer_ = 2, cash_ = 0; break;
              default: break;
              }
              f.chequeFlag = cheque_;
              f.transferFlag = transfer_;
              f.cashFlag = cash_;
              f.subprogramme = p.Number(kSub);
              f.channelFrom = p.Number(kChannel1);
              f.channelTo = p.Number(kChannel2);
              // The same two dates are stored a second time under the chosen kind; the pair of the
              // other kind keeps its initial value. The title tells the reader of the report which
              // date was used.
              if (p.Key(kKind) == 1) {
                  f.invoiceFrom = from;
                  f.invoiceTo = to;
                  f.dateTitle = QStringLiteral("FECHA DE FACTURA");
                  RCOBRANCLIEN_MOD::Execute(f);
              } else if (p.Key(kKind) == 2) {
                  f.paymentFrom = from;
                  f.paymentTo = to;
                  f.dateTitle = QStringLiteral("FECHA DE PAGO");
                  RCOBRANCLIEN1_MOD::Execute(f);
              }
              return false;   // the panel stays for the next run
          },
          [](ReportPanel& p) {
              p.SetKey(kKind, 1);
              p.SetKey(kForm, 0);
              p.SetKey(kLevel, 1);
              p.SetKey(kStatus, 0);
              // The scope passed here has to match the starting key of the level list set above,
              // or the branch and unit fields would not fit the choice shown.
              ApplyBranchScope(p, 1);
          },
          [](ReportPanel& p, const QString& widget) {
              if (widget == kKind) {
                  const bool invoice = p.Key(kKind) == 1;
                  // A search by payment date implies paid documents, so the status is forced to 2
                  // and locked. Going back to the invoice date unlocks it and sets 1, not the 0
                  // the panel starts with.
                  p.SetKey(kStatus, invoice ? 1 : 2);
                  p.EnableField(kStatus, invoice);
              } else if (widget == kLevel) {
                  // The level key itself is the scope: 1 all, 2 branch, 3 operative unit.
                  ApplyBranchScope(p, p.Key(kLevel));
              }
          })
{
}

} // namespace revenue::reports
