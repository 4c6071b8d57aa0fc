/*
 * Shows the validation panel and starts the report that its mode calls for. declaration() lists
 * the fields, and the constructor gives ReportPanel three handlers: one runs a report, one fills
 * in the defaults, and chosen() reacts to a field. Values() turns the panel's keys and numbers
 * into a DeliveryNoteFilter, often making one choice into a pair of bounds. Run() passes that
 * filter to the history reports for mode 24 and to the validation reports for 21 to 23, on the
 * viewer or as a spreadsheet. The defaults handler must have set the date and the caller's names
 * before Values() is used.
 */
#include "payables/reports/delivery_note_validation/WCPVALIDARNE.h"

#include "payables/reports/delivery_note_validation/RVALIDA3_MOD.h"
#include "payables/reports/delivery_note_validation/RVALIDA3_XLS_MOD.h"
#include "payables/reports/delivery_note_validation/RVH_MOD.h"
#include "payables/reports/delivery_note_validation/RVH_XLS_MOD.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/ui/ShellAccess.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

using namespace qv::report;
using qv::data::Cursor;

namespace payables::reports {

namespace {
// The declaration, the handlers and Values() all find a field by these names, so a field is
// renamed here and nowhere else.
const QString kKind = QStringLiteral("cmbQVVFechade");
const QString kFrom = QStringLiteral("edtQVVFein");
const QString kTo = QStringLiteral("edtQVVFefi");
const QString kPay = QStringLiteral("cmbQVVPago");
const QString kSuppliers = QStringLiteral("cmbQVVProveedor");
const QString kProv1 = QStringLiteral("edtQVVProv1");
const QString kProv2 = QStringLiteral("edtQVVProv2");
const QString kScope = QStringLiteral("cmbQVVSu");
const QString kSuc1 = QStringLiteral("edtQVVSuc1");
const QString kSuc2 = QStringLiteral("edtQVVSuc2");
const QString kUop1 = QStringLiteral("edtQVVUop1");
const QString kUop2 = QStringLiteral("edtQVVUop2");
const QString kStatus = QStringLiteral("cmbQVVEstatus");
const QString kDocuments = QStringLiteral("cmbQVVDocumentos");
const QString kType = QStringLiteral("cmbQVVDocto1");
const QString kLine = QStringLiteral("cmbQVVLinea");
const QString kReport = QStringLiteral("cmbQVVReport");

// Cannot set beside, so the number fields that share a row are spelled out in declaration(). With
// leave set, the field reports when it is left, which the branch fields need for checkBranch().
PanelFieldDecl number(const QString& widget, const QString& label, int digits, const char* picture,
                      bool leave = false)
{
    return {.widget = widget, .label = label, .kind = PanelFieldKind::Number, .digits = digits,
            .picture = QString::fromLatin1(picture), .leaveHook = leave};
}

// Key 99 is the choice of all types and no type itself: Values() turns it into the range 1 to 90,
// so a new type needs a key within that range. The numbers have gaps, hence a key beside each
// text.
QList<QPair<int, QString>> documentTypes()
{
    return {{99, QStringLiteral("Todos los documentos")}, {1, QStringLiteral("Compras (RNE)")},
            {2, QStringLiteral("Devoluciones")}, {3, QStringLiteral("Nota de Crédito")},
            {4, QStringLiteral("Nota de Cargo")}, {5, QStringLiteral("Mov. S/Bonificación")},
            {6, QStringLiteral("Cargo Zez. IVA")}, {8, QStringLiteral("Dcto. Adicional. Prov.")},
            {9, QStringLiteral("Zez. Precio Facturado")}, {10, QStringLiteral("Redondeo Zez. Fact.")},
            {15, QStringLiteral("Servicios de Comerc.")}, {19, QStringLiteral("Bonificación 1%")},
            {20, QStringLiteral("Pen. x Incumplimiento")}, {21, QStringLiteral("Rec. Cto. Analisis Calidad")},
            {22, QStringLiteral("Depósito en Garantía")}, {23, QStringLiteral("Otras recuperaciones")},
            {24, QStringLiteral("Reintegro de garantía")}};
}

// Key 1 is the choice of all lines, which Values() widens into a range; any other key becomes both
// bounds.
QList<QPair<int, QString>> linesOfGoods()
{
    return {{1, QStringLiteral("Todas las Lineas")}, {10, QStringLiteral("Abarrotes")},
            {130, QStringLiteral("Mercancía General")}, {30, QStringLiteral("Maíz")}, {70, QStringLiteral("Arroz")},
            {90, QStringLiteral("Azúcar")}, {50, QStringLiteral("Frijol")}, {110, QStringLiteral("Harina de Maíz")},
            {510, QStringLiteral("Programa Alimentario")}, {7, QStringLiteral("Leche")}};
}

QString lineTitle(int line)
{
    switch (line) {
    case 1: return QStringLiteral("TODAS LAS LINEAS");
    case 10: return QStringLiteral("ABARROTES");
    case 130: return QStringLiteral("MERCANCIA GENERAL");
    case 30: return QStringLiteral("MAIZ");
    case 70: return QStringLiteral("ARROZ");
    case 90: return QStringLiteral("AZUCAR");
    case 50: return QStringLiteral("FRIJOL");
    case 110: return QStringLiteral("HARINA DE MAIZ");
    case 510: return QStringLiteral("PROGRAMA ALIMENTARIO");
    default: return {};
    }
}

// The date kind: a payment date lists paid contra-recibos only.
void dateKind(ReportPanel& p)
{
    // Key 3 is Pago. Each change of the date kind resets status, documents and type, whatever the
    // user had picked before: Pago gives P, contra-recibos and all types, any other kind gives C,
    // RNE y CRS and all types.
    const bool paid = p.Key(kKind) == 3;
    // Only the status is locked for payment dates; documents and type can still be changed
    // afterwards.
    p.EnableField(kStatus, !paid);
    p.SetKey(kStatus, LetterKey(paid ? 'P' : 'C'));
    p.SetKey(kDocuments, paid ? 2 : 3);
    p.SetKey(kType, 99);
}

// A caller other than head office lists its own branch only.
void checkBranch(ReportPanel& p, const QString& widget)
{
    // Branch 1 may enter any number. For a caller of branch 5, an entry of 7 is put back to 5 and
    // reported, while an entry of 5 passes without a message.
    if (p.branch == 1 || p.Number(widget) == p.branch)
        return;
    p.SetNumber(widget, p.branch);
    const QString text = QStringLiteral("La sucursal no debe ser diferente de ") +
                         qv_stdfu_mod::StrNumber(double(p.branch), 10, 0) +
                         (widget == kSuc1 ? QStringLiteral("  ...") : QStringLiteral(" ..."));
    // Posted to the event loop, so the message opens after the field's own handling has returned
    // and not in the middle of it. With the panel as context, nothing is shown if the panel is
    // destroyed first. The text is captured by value because this function has ended by then.
    QTimer::singleShot(0, &p, [text] { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); });
}

// Keeps the dependent fields in step with the one the user has just changed or left; a widget not
// named here needs no follow-up.
void chosen(ReportPanel& p, const QString& widget)
{
    if (widget == kKind) {
        dateKind(p);
    } else if (widget == kSuppliers) {
        const bool one = p.Key(kSuppliers) == 2;
        // For one supplier both bounds start at 0 and are shown for typing. For all suppliers they
        // become 0 and kLastSupplier and are hidden, but Values() still reads them, so they have
        // to hold the full range.
        p.SetNumber(kProv1, 0);
        p.SetNumber(kProv2, one ? 0 : kLastSupplier);
        p.ShowField(kProv1, one);
        p.ShowField(kProv2, one);
    } else if (widget == kScope) {
        ApplyBranchScope(p, p.Key(kScope));
    } else if (widget == kSuc1 || widget == kSuc2) {
        checkBranch(p, widget);
    }
}

ReportPanelDecl declaration(short mode, bool waiting)
{
    // The mode changes nothing but this list: 24 offers Histórico alone, the other modes Remisión
    // and Pago. The keys 2, 3 and 4 are the ones Values() tests for the date title, and dateKind()
    // relies on 3.
    const QList<QPair<int, QString>> kinds =
        mode == 24 ? QList<QPair<int, QString>>{{4, QStringLiteral("Histórico")}}
                   : QList<QPair<int, QString>>{{2, QStringLiteral("Remisión")}, {3, QStringLiteral("Pago")}};
    // Designated initialisers must keep the order in which the members are declared, or the code
    // does not compile.
    return {.object = QStringLiteral("WCPVALIDARNE"),
            .caption = QStringLiteral("Validación remisiones notas de entrada"),
            .dateTitle = QStringLiteral("CPValidaRNE"),
            .helpTopic = QStringLiteral("HLP_WCPValidaRNE.htm"),
            .top = 375,
            .width = 4620,
            .height = 7440,
            .fields = {ListField(kKind, QStringLiteral("Fecha de:"), kinds),
                       {.widget = kFrom, .label = QStringLiteral("Inicial:")},
                       {.widget = kTo, .label = QStringLiteral("Final:"), .beside = true},
                       ListField(kPay, QStringLiteral("Tipo de pago:"),
                            {{LetterKey('T'), QStringLiteral("Todos")}, {LetterKey('C'), QStringLiteral("Centralizado")},
                             {LetterKey('L'), QStringLiteral("Local")}}),
                       ListField(kSuppliers, QStringLiteral("Proveedor:"),
                            {{1, QStringLiteral("Todos los Proveedores")}, {2, QStringLiteral("Un Solo Proveedor")}}),
                       number(kProv1, QStringLiteral("Nº de Proveedor:"), 6, "###0;-##0"),
                       {.widget = kProv2, .label = QStringLiteral("-"), .kind = PanelFieldKind::Number,
                        .digits = 6, .picture = QStringLiteral("###0;-##0"), .beside = true},
                       ListField(kScope, QStringLiteral("Sucursal :"),
                            {{1, QStringLiteral("Todas")}, {2, QStringLiteral("Sucursal")},
                             {3, QStringLiteral("Uoperativa")}}),
                       number(kSuc1, QStringLiteral("Sucursal :"), 2, "#0;-0", true),
                       {.widget = kSuc2, .label = QStringLiteral("-"), .kind = PanelFieldKind::Number, .digits = 2,
                        .picture = QStringLiteral("#0;-0"), .beside = true, .leaveHook = true},
                       {.widget = kUop1, .label = QStringLiteral("Uoperativa:"), .kind = PanelFieldKind::Number,
                        .digits = 1, .picture = QStringLiteral("0"), .beside = true},
                       {.widget = kUop2, .label = QStringLiteral("-"), .kind = PanelFieldKind::Number, .digits = 1,
                        .picture = QStringLiteral("0"), .beside = true},
                       ListField(kStatus, QStringLiteral("Estatus :"),
                            {{LetterKey('C'), QStringLiteral("Adeudos")}, {LetterKey('P'), QStringLiteral("Pagos")},
                             {LetterKey('T'), QStringLiteral("Adeudos y Pagos")}}),
                       ListField(kDocuments, QStringLiteral("Documentos:"),
                            {{3, QStringLiteral("RNE y CRS")}, {1, QStringLiteral("Remisiones")},
                             {2, QStringLiteral("Contra recibos")}}),
                       {.widget = kType, .label = QString(), .kind = PanelFieldKind::List, .entries = documentTypes(),
                        .beside = true},
                       ListField(kLine, QStringLiteral("Lineas:"), linesOfGoods()),
                       ListField(kReport, QStringLiteral("Reporte:"),
                            {{1, QStringLiteral("Normal")}, {2, QStringLiteral("Excel")}})},
            .waiting = waiting};
}

// The caller's branch and unit names.
void names(short branch, short unit, QString& branchName, QString& unitName)
{
    // The query starts from the warehouses, so a unit with three of them can give three rows, and
    // the last one read supplies the names. The joins are inner, so a unit without a warehouse row
    // gets no names at all.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W00312"), QStringLiteral("WCPVALIDARNE"),
        QStringLiteral("SELECT T1.AlmCve, T1.UopCve, T1.SucCve, T1.AlmHost, T2.SucDesc, T3.UopRazon FROM "
                       "((ZEP.BCALMACENES T1 INNER JOIN ZEP.BCSUCURSALES T2 ON T2.SucCve = T1.SucCve) INNER JOIN "
                       "ZEP.BCUOPERATIVAS T3 ON T3.SucCve = T1.SucCve AND T3.UopCve = T1.UopCve) WHERE T1.SucCve = "
                       "? and T1.UopCve = ? ORDER BY T1.SucCve, T1.UopCve"));
    c.SetFetchSize(10);
    c.SetShort(1, branch).SetShort(2, unit);
    // A branch or unit without its row has no name, not the one of before.
    branchName.clear();
    unitName.clear();
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        // Columns count from 1 in the order of the SELECT: 5 is SucDesc and 6 is UopRazon.
        branchName = c.GetText(5);
        unitName = c.GetText(6);
    }
    c.SetClosable();
}

} // namespace

// declaration() takes the parameter and not mode_, which is set only after the base class has been
// built. The handlers capture this and use members of the class, so they may be called only once
// construction is complete.
WCPVALIDARNE::WCPVALIDARNE(short mode, bool waiting)
    : ReportPanel(
          declaration(mode, waiting),
          [this](ReportPanel&) {
              // last_ keeps the filter of the latest request and is the object Run() receives.
              // Report key 1 is the viewer and 2 the spreadsheet; with any other key the filter is
              // stored but no report runs.
              last_ = Values();
              const bool spreadsheet = Key(kReport) == 2;
              if (Key(kReport) == 1 || spreadsheet)
                  Run(last_, spreadsheet);
              return false;   // the panel stays for the next report
          },
          [this](ReportPanel& p) {
              // The date is taken when the defaults are set, not when a report runs: a panel left
              // open past midnight keeps the earlier day in its reports and file names.
              date_ = qv::Date::Today();
              names(p.branch, p.unit, branchName_, unitName_);
              p.SetKey(kReport, 1);
              p.SetKey(kPay, LetterKey('T'));
              // Remission dates in every mode: the history list shows no
              // choice until "Histórico" is picked.
              p.SetKey(kKind, 2);
              // The supplier bounds, their visibility and the branch scope are set here just as
              // chosen() sets them for key 1, so the dependent fields agree with the lists before
              // the user touches anything.
              p.SetKey(kSuppliers, 1);
              p.SetNumber(kProv1, 0);
              p.SetNumber(kProv2, kLastSupplier);
              p.ShowField(kProv1, false);
              p.ShowField(kProv2, false);
              p.SetKey(kScope, 1);
              ApplyBranchScope(p, 1);
              p.SetKey(kLine, 1);
              // Reads the date kind, so it has to come after that key is set above; it also
              // supplies the starting status, documents and type.
              dateKind(p);
          },
          chosen),
      mode_(mode)
{
}

// Builds the filter from what the fields hold at this moment, hidden ones included, and leaves the
// panel unchanged.
DeliveryNoteFilter WCPVALIDARNE::Values() const
{
    DeliveryNoteFilter f;
    f.id = mode_;
    f.fecha = date_;
    // Both names are those of the caller's own branch, not of the branches chosen as bounds
    // further down.
    f.sucnom1 = f.sucnom2 = branchName_;
    f.uopnom = unitName_;
    f.fechade = short(Key(kKind));
    f.titfecha = f.fechade == 2   ? QStringLiteral("FECHA DE REMISIONES")
                 : f.fechade == 3 ? QStringLiteral("FECHA DE PAGO")
                 : f.fechade == 4 ? QStringLiteral("HISTORICO")
                                  : QString();
    switch (Key(kPay)) {
    case LetterKey('C'): f.tipago1 = f.tipago2 = QStringLiteral("C"), f.titpago = QStringLiteral("CENTRALIZADO"); break;
    case LetterKey('L'): f.tipago1 = f.tipago2 = QStringLiteral("L"), f.titpago = QStringLiteral("LOCAL"); break;
    default:
        f.tipago1 = QStringLiteral("L"), f.tipago2 = QStringLiteral("C"), f.titpago = QStringLiteral("CONSOLIDADO");
        break;
    }
    f.titmerc = QStringLiteral("MERCANCIA GENERAL");
    f.prov1 = Whole(kProv1);
    f.prov2 = Whole(kProv2);
    f.suc1 = Number(kSuc1);
    f.suc2 = Number(kSuc2);
    f.uop1 = Number(kUop1);
    f.uop2 = Number(kUop2);
    const int status = Key(kStatus);
    // Three letters carry the status, and a narrower choice repeats one to fill the slots: Adeudos
    // gives C, I, I, Pagos gives P, P, P, and Adeudos y Pagos gives C, I, P.
    f.estatus1 = KeyLetter(status == LetterKey('P') ? LetterKey('P') : LetterKey('C'));
    f.estatus2 = KeyLetter(status == LetterKey('P') ? LetterKey('P') : LetterKey('I'));
    f.estatus3 = KeyLetter(status == LetterKey('C') ? LetterKey('I') : LetterKey('P'));
    f.titestatus = status == LetterKey('P')   ? QStringLiteral("ESTADO DE CUENTA DE PAGOS POR PROVEEDOR")
                   : status == LetterKey('T') ? QStringLiteral("ESTADO DE CUENTA GENERAL POR PROVEEDOR")
                                        : QStringLiteral("ESTADO DE CUENTA DE ADEUDOS POR PROVEEDOR");
    // The contra-recibo number separates the documents: Remisiones asks for 0 to 0, Contra recibos
    // for 1 to 999999, and both together for 0 to 999999.
    switch (Key(kDocuments)) {
    case 1: f.crecib1 = 0, f.crecib2 = 0; break;
    case 2: f.crecib1 = 1, f.crecib2 = 999999; break;
    default: f.crecib1 = 0, f.crecib2 = 999999; break;
    }
    const int type = Key(kType);
    // A single type becomes both bounds, so 4 gives 4 to 4, while 99 gives 1 to 90.
    f.tiporne1 = type == 99 ? short(1) : short(type);
    f.tiporne2 = type == 99 ? short(90) : short(type);
    const int line = Key(kLine);
    // Works as for the types: 130 gives 130 to 130, and key 1 gives 10 to 900.
    f.rubro1 = line == 1 ? short(10) : short(line);
    f.rubro2 = line == 1 ? short(900) : short(line);
    f.titlinea = lineTitle(line);
    f.fein = DateValue(kFrom);
    f.fefi = DateValue(kTo);
    return f;
}

// The name holds the mode and the date but no time, so a second run of the same mode on the same
// date asks for the same file. Day and month come first with two digits each: 5 March begins 0503.
// Any mode other than 21, 22 and 23 gets the history prefix.
QString WCPVALIDARNE::FileName(short mode, const qv::Date& date)
{
    const QString prefix = mode == 21   ? QStringLiteral("Val_NE_Proveedor")
                           : mode == 22 ? QStringLiteral("Val_NE_Sucursal")
                           : mode == 23 ? QStringLiteral("Val_NE_Almacen")
                                        : QStringLiteral("Val_NE_Historico");
    return prefix + TwoDigits(date.day()) + TwoDigits(date.month()) +
           qv_strf_mod::PadL(QString::number(date.year()), 2, QStringLiteral("0")) + QStringLiteral(".XLS");
}

void WCPVALIDARNE::Run(const DeliveryNoteFilter& values, bool spreadsheet)
{
    // Other modes have no report, and this check keeps them from falling through to the validation
    // branch below.
    if (values.id < 21 || values.id > 24)
        return;
    const bool history = values.id == 24;
    if (!spreadsheet) {
        history ? RVH_MOD::Execute(values) : RVALIDA3_MOD::Execute(values);
        return;
    }
    // The bare name goes in and the full path comes back, because the report chooses the output
    // folder; the message and the opening below therefore use path and not file.
    const QString file = FileName(values.id, values.fecha);
    const QString path = history ? RVH_XLS_MOD::Execute(values, file) : RVALIDA3_XLS_MOD::Execute(values, file);
    // A file not written is not announced: the engine has said why.
    if (path.isEmpty())
        return;
    qv::ShowMessage(QStringLiteral("El archivo quedo guardado en en ") +
                        QDir::toNativeSeparators(QFileInfo(path).absolutePath()) + QStringLiteral("> como: ") +
                        QFileInfo(path).fileName(),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
    qv::NoteWrittenFile(path);
    clsQVShell().QVOpenDoc(path);
}

} // namespace payables::reports
