#include "revenue/receipts/TFACT.h"

#include "revenue/documents/DocumentFolio.h"
#include "common/lookups/PBUSCASUCURSAL_MOD.h"
#include "common/lookups/PBUSCAUOP_MOD.h"
#include "common/lookups/PLECBANCOS_MOD.h"
#include "revenue/receipts/PFOLREC_MOD.h"
#include "common/contracts/PRECIBOSCONTRATOS_MOD.h"
#include "revenue/receipts/PTEMREC_MOD.h"
#include "revenue/documents/DocumentAmounts.h"
#include "revenue/documents/DocumentCall.h"
#include "revenue/documents/DocumentClient.h"
#include "revenue/documents/DocumentColumns.h"
#include "revenue/documents/DocumentLineRules.h"
#include "revenue/documents/DocumentLines.h"
#include "revenue/documents/DocumentScreenDecl.h"
#include "revenue/documents/DocumentScreenHooks.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/screens/DeclHelpers.h"
#include "runtime/screens/ScreenTrap.h"

#include <QWidget>

using qv::Currency;
using qv::Date;
using namespace qv::screens;
using namespace revenue::documents;
using namespace Qt::StringLiterals;

namespace revenue {

namespace {

// The header's fields, in tab order: the fifteen the user reaches are checked
// in their numbers' order (the receipt number, given by the caller, first).
QList<FieldDecl> HeaderFields()
{
    // The totals go under the lines.
    return QList<FieldDecl>{
        {.column = u"emfc"_s, .widget = u"edtQVA536"_s, .kind = FieldKind::DisplayOnly, .label = u"Sucursal"_s,
         .row = 0},
        {.column = u"fcnomemp"_s, .widget = u"edtQVA544"_s, .kind = FieldKind::DisplayOnly, .label = u" "_s, .row = 0,
         .col = 2, .span = 2, .chars = 35},
        {.column = u"scfc"_s, .widget = u"edtQVA537"_s, .kind = FieldKind::DisplayOnly, .label = u"U. Operativa"_s,
         .row = 0, .col = 4},
        {.column = u"fcnomsuc"_s, .widget = u"edtQVA545"_s, .kind = FieldKind::DisplayOnly, .label = u" "_s, .row = 0,
         .col = 6, .span = 2, .chars = 30},
        {.column = u"alfc"_s, .widget = u"edtQVA538"_s, .kind = FieldKind::DisplayOnly, .label = u" "_s, .row = 0,
         .col = 8, .chars = 4},
        {.column = u"numser"_s, .widget = u"edtQVA539"_s, .kind = FieldKind::DisplayOnly, .label = u"Nº de Serie"_s,
         .row = 1},
        {.column = u"tipcte"_s, .widget = u"cmbQVA541"_s, .kind = FieldKind::DisplayOnly,
         .label = u"Tipo de Cliente"_s, .control = FieldControl::List, .list = u"tipocte"_s, .row = 1, .col = 2},
        {.column = u"tipdoc"_s, .widget = u"cmbQVA542"_s, .kind = FieldKind::DisplayOnly,
         .label = u"Tipo de Documento"_s, .control = FieldControl::List, .list = u"tipodoc"_s, .row = 1, .col = 4},
        {.column = u"nbanco"_s, .widget = u"dynQVA548"_s, .number = 2, .label = u"Banco"_s,
         .control = FieldControl::List, .list = u"bancos"_s, .row = 2},
        {.column = u"ncuenta"_s, .widget = u"dynQVA549"_s, .number = 3, .label = u"Cuenta"_s,
         .control = FieldControl::List, .list = u"cuentas"_s, .row = 2, .col = 2},
        {.column = u"fecfact"_s, .widget = u"edtQVA547"_s, .number = 4, .label = u"Fecha"_s, .row = 2, .col = 4},
        {.column = u"numfact"_s, .widget = u"edtQVA540"_s, .kind = FieldKind::Disabled, .number = 1,
         .label = u"Nº de Docto."_s, .row = 2, .col = 6},
        {.column = u"fecrevision"_s, .widget = u"edtQVA2727"_s, .number = 5,
         .label = u"FECHA DE INGRESO A REVISIÓN"_s, .row = 3},
        {.column = u"FactViatico"_s, .widget = u"chkQVA2935"_s, .number = 6,
         .label = u"Devolución (Viáticos, Gastos)"_s, .control = FieldControl::CheckBox, .row = 3, .col = 2,
         .span = 2},
        {.column = u"FactFolOfi"_s, .widget = u"edtQVA2934"_s, .number = 7,
         .label = u"Folio Definitivo (Oficio de Comisión, Solicitud de Gastos)"_s, .row = 3, .col = 4, .span = 2},
        {.column = u"ncliente"_s, .widget = u"edtQVA550"_s, .number = 8, .label = u"Cliente:"_s, .row = 4},
        {.column = u"NClienteExt"_s, .widget = u"edtQVA2981"_s, .number = 9, .label = u"No. Contrato:"_s, .row = 4,
         .col = 2, .span = 2},
        {.column = u"nomcliente"_s, .widget = u"edtQVA552"_s, .number = 10, .label = u"Nombre :"_s, .row = 5,
         .span = 5},
        {.column = u"rfcfact"_s, .widget = u"edtQVA553"_s, .number = 11, .label = u"R.F.C.:"_s, .row = 5, .col = 6},
        {.column = u"domicilio"_s, .widget = u"edtQVA554"_s, .number = 12, .label = u"Domicilio:"_s, .row = 6,
         .span = 3},
        {.column = u"domicilio2"_s, .widget = u"edtQVA555"_s, .number = 13, .label = u" "_s, .row = 6, .col = 4,
         .span = 3},
        {.column = u"ciudadfact"_s, .widget = u"edtQVA556"_s, .number = 14, .label = u"Ciudad:"_s, .row = 7,
         .span = 3},
        {.column = u"comentfact"_s, .widget = u"edtQVA2723"_s, .number = 15, .label = u"Comentarios Adicionales"_s,
         .row = 8, .span = 7},
    } + IssuedTotalBoxes(14, true);
}

// ZEP.FACT1 after the line's key, then the values the line rules compute and
// the answers of the line's lookups.
QList<ColumnDecl> LineColumns()
{
    // The answers of the line's lookups.
    const auto flag = [](const char16_t* name, const QString& picture) {
        return ColumnDecl{.name = QString::fromUtf16(name), .size = 2, .picture = picture, .stored = false};
    };
    return IssuedLineColumns() + IssuedLineAmounts() +
           QList<ColumnDecl>{flag(u"sucban", u"#0;-0"_s), flag(u"uopban", u"0"_s), flag(u"ayoban", u"0"_s)};
}

// The 24 columns of the lines grid: the ten the user enters, the amounts,
// then the values the checks set and the line carries (hidden).
QList<GridColumnDecl> LineGrid()
{
    const auto hidden = [](const char16_t* column, int length) {
        return HiddenLineColumn(QString::fromUtf16(column), length, 1200);
    };
    // The right button: the calculator on the typed numbers.
    return qv::screens::columns::withAid({
        {.column = u"consfac"_s, .caption = u"Cons."_s, .length = 3, .field = 1, .width = 700},
        {.column = u"cantidad"_s, .caption = u"Cant."_s, .length = 15, .edit = CellEdit::Always, .field = 2,
         .width = 1500},
        {.column = u"descrip"_s, .caption = u"Descripción"_s, .length = 250, .edit = CellEdit::Always, .field = 3,
         .width = 4500},
        {.column = u"ppartida"_s, .caption = u"Partida Presupuestal"_s, .length = 8, .edit = CellEdit::Always,
         .field = 4, .width = 1800},
        {.column = u"suc"_s, .caption = u"Suc."_s, .length = 2, .edit = CellEdit::Always, .field = 5, .width = 700},
        {.column = u"Uoperativa"_s, .caption = u"U. Op."_s, .length = 2, .edit = CellEdit::Always, .field = 6,
         .width = 800},
        {.column = u"puni"_s, .caption = u"P. Unitario"_s, .length = 18, .edit = CellEdit::Always, .field = 7,
         .width = 1800},
        {.column = u"IvaIeps"_s, .caption = u"Iva / Ieps"_s, .length = 1, .edit = CellEdit::Always,
         .kind = CellKind::CheckBox, .field = 8, .width = 900},
        {.column = u"ivalin"_s, .caption = u"(%)"_s, .length = 4, .edit = CellEdit::Always, .kind = CellKind::List,
         .field = 9, .list = u"iva"_s, .width = 900},
        {.column = u"sublin"_s, .caption = u"I.V.A."_s, .length = 14, .width = 1400},
        {.column = u"TasaIeps"_s, .caption = u"% Ieps"_s, .length = 5, .edit = CellEdit::Always,
         .kind = CellKind::List, .field = 10, .list = u"ieps"_s, .picture = u"0.000;-.000"_s, .width = 900},
        {.column = u"ImpIeps"_s, .caption = u"Importe Ieps"_s, .length = 12, .width = 1400},
        {.column = u"totlin"_s, .caption = u"Importe"_s, .length = 15, .width = 1800},
        hidden(u"sucban", 2),
        hidden(u"uopban", 1),
        hidden(u"ayoban", 1),
        hidden(u"f_CveArt", 7),
        hidden(u"f_ClaveProdServ", 15),
        hidden(u"f_ClaveUnidad", 5),
        hidden(u"ImpDescto", 12),
        hidden(u"TotalLineaFact", 13),
        hidden(u"UnidadMed", 15),
        hidden(u"AreaZavodFac", 4),
        hidden(u"impnvoiva", 13),
    }, QStringList{u"cantidad"_s, u"ppartida"_s, u"suc"_s, u"Uoperativa"_s, u"puni"_s}, CellAid::Calculator);
}

} // namespace

const TransactionDecl& TFACT::Declaration()
{
    static const TransactionDecl decl = DocumentScreen<TFACT>({
        .object = u"TFACT"_s,
        .caption = u"Recibos de Ingresos sin CFDI"_s,
        .header = DocumentHeaderLevel({
            // The receipt's statements name the whole row.
            .columns = IssuedHeaderColumns({.wholeRow = true}),
            .fields = HeaderFields(),
            .cursors = {.read = u"T01147"_s, .lock = u"T01146"_s, .insert = u"T011413"_s, .update = u"T011414"_s,
                        .remove = u"T011415"_s, .keys = u"T011412"_s},
            .lastField = 15,
        }),
        .grids = {DocumentLinesLevel({
            .names = kIssuedLineNames,
            .columns = LineColumns(),
            .grid = LineGrid(),
            .cursors = {.read = u"T01145"_s, .lock = u"T01144"_s, .insert = u"T011420"_s, .update = u"T011421"_s,
                        .remove = u"T011422"_s, .keys = u"T011419"_s},
            .widget = u"ctrS30gs"_s,
            .fetchSize = 7,
            .lastField = 10,
            .withheld = false,
            .counterCursor = u"T01149"_s,
            .limitNoun = u"El recibo"_s,
        })},
        .lists = {
            ClientTypeList(true),
            DocumentTypeList(),
            {.name = u"bancos"_s, .table = u"ZEP.BCBANCO"_s, .key = u"bnumban"_s, .caption = u"bnomban"_s,
             .cursor = u"DC114548"_s},
            {.name = u"cuentas"_s, .table = u"ZEP.BKCUENTABANCARIA"_s, .key = u"numecta"_s, .caption = u"numecta"_s,
             .cursor = u"DC114549"_s},
            IssuedVatList(),
            IepsList(),
        },
        // A receipt that pays documents keeps them: it cannot be deleted here.
        .deleteChecks = {PaymentsKeepDocument(u"T011411"_s)},
        .width = 16575,
        .height = 10125,
        .helpTopic = u"HLP_Tfact.htm"_s,
        .dateTitle = u"fact"_s,
        .numberedAtWrite = true,
        .enterButton = u"qvBtn56"_s,
    });
    return decl;
}

// =================================================================== set-up

TFACT::TFACT() : TransactionScreen(Declaration())
{
    setMenuMode(MenuMode::DefaultMenu);
}

int TFACT::QVObjDsp(short& tipdoc, short& tipcte, int& ncliente2, QString& numfact, short& emfc, short& scfc,
                    short& alfc, QString& mode, int& consecfac, QString& numser, QString& sucNom, QString& uniNom)
{
    return DisplayTied(std::tie(frA542tipdoc, frA541tipcte, frA551nclien, frAV13ffactu, frA536emfc, frA537scfc,
                                frA538alfc, frQv_mode, frA558consec, frA539numser, frAV64SucNom, frAV65UniNom),
                       tipdoc, tipcte, ncliente2, numfact, emfc, scfc, alfc, mode, consecfac, numser, sucNom, uniNom);
}

DocumentCall TFACT::call()
{
    return {.tipdoc = frA542tipdoc, .tipcte = frA541tipcte, .client = frA551nclien, .emfc = frA536emfc,
            .scfc = frA537scfc, .alfc = frA538alfc, .consecutive = frA558consec, .series = frA539numser};
}

void TFACT::qv_Init_all()
{
    TransactionScreen::qv_Init_all();
    docYear_ = 0;
}

void TFACT::QVPrepare()
{
    TransactionScreen::QVPrepare();
    TakeCall(*this, kIssuedCallColumns, call());
    if (QString number; DocumentNumberFromText(frAV13ffactu, number))
        SetAttr(1, u"numfact"_s, number);
    SetCallMode(frQv_mode);
}

void TFACT::QVStart()
{
    TransactionScreen::QVStart();
    if (closeRequested())
        return;
    if (CallMode() == INS) {
        ClearLevel(1);
        newReceiptValues();
        headerSetUp();
    }
    ShowHeader();
    showTotals();
}

void TFACT::QVRelease()
{
    TransactionScreen::QVRelease();
    HandBackCall(*this, kIssuedCallColumns, call());
    frQv_mode = Mode();
    frAV13ffactu = qv::RTrim(Attr(1, u"numfact"_s).toString());
    MarkCursorsClosable({"T01148", "T011416"});
}

// =========================================================== header steps

TaxOptions TFACT::options() const
{
    return TaxOptions::ForReceipt(LineMoney(*this, 1, u"DesctoFact"_s), Attr(1, u"retban"_s).toInt() == 1,
                                  Attr(1, u"factreten"_s).toInt() == 1);
}

DocumentTotals TFACT::Totals() const
{
    DocumentTotals t = RunningTotals(*this);
    ApplyDocumentWithholding(t, options());
    return t;
}

void TFACT::formWords() { FormAmountInWords(*this, Totals()); }

// The receipt totals and the amount in words in their boxes.
void TFACT::showTotals()
{
    formWords();
    ShowTotalBoxes(*this, Totals());
    SetDerived(u"letra"_s, AmountInWords().toUpper());
}

// The header prepared for input: the receipt number from the caller's text,
// and the client number or the contract number by the client type.
void TFACT::headerSetUp()
{
    if (Mode() == DSP)
        return;
    SetGridColumnState(2, u"consfac"_s, true, true);
    SetGridColumnState(2, u"totlin"_s, true, true);
    const bool external = Attr(1, u"tipcte"_s).toInt() == 4;
    if (QWidget* client = Control(u"edtQVA550"_s))
        client->setEnabled(!external);
    if (QWidget* contract = Control(u"edtQVA2981"_s))
        contract->setEnabled(external);
    if (Attr(1, u"numfact"_s).toString().trimmed().isEmpty())
        if (QString number; DocumentNumberFromText(frAV13ffactu, number))
            SetAttr(1, u"numfact"_s, number);
    ShowHeader();
}

// The values of a receipt read or started: a new one is dated today (the
// server's date) with condition 1 and the names of its branch and unit.
void TFACT::newReceiptValues()
{
    if (Mode() == INS) {
        if (Attr(1, u"fecfact"_s).value<Date>().isEmpty()) {
            const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
            SetAttr(1, u"fecfact"_s, QVariant::fromValue(qvdtfun_mod::IsoToDate(now.left(10))));
        }
        if (Attr(1, u"condic"_s).toInt() == 0)
            SetAttr(1, u"condic"_s, 1);
        if (Attr(1, u"fcnomemp"_s).toString().trimmed().isEmpty())
            SetAttr(1, u"fcnomemp"_s, qv::RTrim(frAV64SucNom).left(35));
        if (Attr(1, u"fcnomsuc"_s).toString().trimmed().isEmpty())
            SetAttr(1, u"fcnomsuc"_s, qv::RTrim(frAV65UniNom).left(30));
    }
    docYear_ = DocumentYear(*this, u"fecfact"_s);
    showTotals();
}

// Check 1, after the receipt was read by its key: a stored receipt must name
// a known cancellation reason.
bool TFACT::keyRead(bool found)
{
    if (!DocumentFound(*this, found))
        return false;
    if (found) {
        if (!CancelReasonKnown(*this, u"T01148"_s))
            return false;
        loadAccounts();
    }
    loadPaidDocuments(found);
    newReceiptValues();
    ShowHeader();
    return true;
}

// =========================================================== paid documents

// The receipt's paid amount and its first paid document (none for a receipt
// not yet stored).
void TFACT::loadPaidDocuments(bool stored)
{
    paidSum_ = Currency();
    paidRow_ = PaidDocument();
    if (!stored)
        return;
    auto& c = ScreenCursor(u"T011427"_s,
                           u"SELECT SUM(cxcImporte) FROM ZEP.FACTCXC WHERE emfc = ? AND scfc = ? AND alfc = ? AND "
                           "numser = ? AND numfact = ? AND tipcte = ? AND tipdoc = ?"_s);
    HeaderDocumentKey(*this).Bind(c);
    if (c.FetchFirst() == 0)
        paidSum_ = c.GetCurrency(1);
    c.SetClosable();
    MV36444(1);
}

int TFACT::MV36444(int op)
{
    const short after = op == 6 ? paidRow_.number : short(-1);
    auto& c = ScreenCursor(
        u"T011423"_s,
        u"SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cxcNoPago, CxcNumSer, CxcNumFact, "
        "cxcFolioFiscal, cxcFechaPago, cxcFormaPago, cxcMetodoPago, cxcMoneda, cxcImporteFact, cxcImporte "
        "FROM ZEP.FACTCXC WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? "
        "AND tipdoc = ? AND cxcNoPago > ? ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cxcNoPago"_s,
        10);
    HeaderDocumentKey(*this).Bind(c);
    c.SetShort(8, after);
    const int st = c.FetchFirst();
    if (st == 0) {
        paidRow_.number = c.GetShort(8);
        paidRow_.series = c.GetText(9);
        paidRow_.folio = c.GetText(10);
        paidRow_.fiscalFolio = c.GetText(11);
        paidRow_.paidOn = c.GetDateValue(12);
        paidRow_.form = c.GetShort(13);
        paidRow_.method = c.GetText(14);
        paidRow_.currency = c.GetText(15);
        paidRow_.owed = c.GetCurrency(16);
        paidRow_.paid = c.GetCurrency(17);
    } else {
        paidRow_ = PaidDocument();
    }
    c.SetClosable();
    return st == 0 ? 0 : 101;
}

Currency TFACT::Balance() const { return Totals().total - paidSum_; }

bool TFACT::checkHeaderField(int field)
{
    switch (field) {
    case 2:
        loadAccounts();
        return true;
    case 4:
        // The date as read: an impossible one stopped at its field before.
        docYear_ = DocumentYear(*this, u"fecfact"_s);
        return true;
    case 8:
        lookUpClient();
        return true;
    case 9:
        return checkContract();
    default:
        return true;
    }
}

// The bank's accounts at the receipt's branch and unit; the account chosen
// stays when it is one of them.
void TFACT::loadAccounts()
{
    short count = 0;
    QStringList accounts;
    PLECBANCOS_MOD::Execute(short(Attr(1, u"nbanco"_s).toInt()), short(Attr(1, u"emfc"_s).toInt()),
                            short(Attr(1, u"scfc"_s).toInt()), count, accounts);
    QList<QPair<QVariant, QString>> entries;
    for (const QString& a : accounts)
        entries.append({qv::RTrim(a), qv::RTrim(a)});
    SetListEntries(u"cuentas"_s, entries);
}

// Check 8: the client of the receipt's client type, with its fiscal data and
// its bank account. A client that does not exist leaves what the lookup gave.
void TFACT::lookUpClient()
{
    LookUpClient(*this, kIssuedClientNames, {.capitals = true});
    LookUpCollectionAccount(*this, kIssuedClientNames);
    ShowHeader();
}

// Check 9: an external employee's receipt names a contract in force; the
// contract service gives its name and RFC. A service that cannot answer is
// reported and the contract is not taken; the name and RFC stay as they were.
bool TFACT::checkContract()
{
    if (Attr(1, u"tipcte"_s).toInt() != 4)
        return true;
    QString contract = qv::RTrim(Attr(1, u"NClienteExt"_s).toString());
    if (!contract.trimmed().isEmpty()) {
        QString name = Attr(1, u"nomcliente"_s).toString(), rfc = Attr(1, u"rfcfact"_s).toString();
        if (!PRECIBOSCONTRATOS_MOD::CheckContract(short(Attr(1, u"emfc"_s).toInt()), short(Attr(1, u"scfc"_s).toInt()),
                                                  short(Attr(1, u"alfc"_s).toInt()), short(Attr(1, u"tipcte"_s).toInt()),
                                                  contract, name, rfc))
            contract.clear();
        SetAttr(1, u"NClienteExt"_s, contract);
        SetAttr(1, u"nomcliente"_s, name.toUpper().left(150));
        SetAttr(1, u"rfcfact"_s, rfc.toUpper().left(13));
        ShowHeader();
    }
    if (contract.trimmed().isEmpty()) {
        qv::ShowMessage(u"El Numero de Contrato es un dato Obligatorio"_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    return true;
}

// A new receipt's number, handed out under the series lock as its header is
// written: the number proposed when it is still free, otherwise the next free
// one, shown in its box.
bool TFACT::allocateNumber()
{
    QString folio;
    const int st = AllocateFolio(short(Attr(1, u"emfc"_s).toInt()), short(Attr(1, u"scfc"_s).toInt()),
                                 Attr(1, u"numser"_s).toString(), short(Attr(1, u"tipdoc"_s).toInt()), folio);
    if (st == 1) {
        qv::ShowMessage(u"La serie %1 ya llegó al recibo 99999999: no admite más recibos."_s.arg(
                            qv::RTrim(Attr(1, u"numser"_s).toString())),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    if (st != 0)
        return false;
    const QString proposed = Attr(1, u"numfact"_s).toString().trimmed();
    // The proposal stands when no receipt of the series has reached it.
    const QString number = !proposed.isEmpty() && proposed.size() == 8 && proposed > folio ? proposed : folio;
    if (number != proposed) {
        SetAttr(1, u"numfact"_s, number);
        frAV13ffactu = number;
        ShowHeader();
    }
    return true;
}

// The lines were left and the receipt committed: the next receipt, or the end.
void TFACT::afterLinesLeft()
{
    if (Mode() == INS) {
        // The next receipt of the series is proposed with the next free number.
        QString folio;
        int next = 0;
        PFOLREC_MOD::Execute(short(Attr(1, u"emfc"_s).toInt()), short(Attr(1, u"scfc"_s).toInt()), folio,
                             Attr(1, u"numser"_s).toString(), next);
        frAV13ffactu = folio;
        SetAttr(1, u"numfact"_s, folio);
        ClearLevel(1);
        LoadGrid(2);
        loadPaidDocuments(false);
        newReceiptValues();
        headerSetUp();
        ShowHeader();
        showTotals();
        FocusFirstEditable();
    } else if (Mode() == UPD || Mode() == DLT) {
        RequestClose();
    }
}

// ================================================================ the lines

// The amounts of the current line from its quantity, price and taxes; a
// receipt line always carries article 9999999, no SAT product key and unit "ZZ".
void TFACT::computeLine()
{
    SetAttr(2, u"f_CveArt"_s, 9999999);
    SetAttr(2, u"f_ClaveProdServ"_s, QString());
    SetAttr(2, u"f_ClaveUnidad"_s, u"ZZ"_s);
    // A receipt line keeps no withholding of its own.
    ComputeLineColumns(*this, kIssuedLineNames, options(), false);
}

bool TFACT::checkLineField(int field)
{
    switch (field) {
    case 1:
        // A new line takes the receipt's branch and unit.
        if (LevelMode(2) == INS) {
            if (Attr(2, u"suc"_s).toInt() == 0)
                SetAttr(2, u"suc"_s, Attr(1, u"emfc"_s));
            if (Attr(2, u"Uoperativa"_s).toInt() == 0)
                SetAttr(2, u"Uoperativa"_s, Attr(1, u"scfc"_s));
        }
        computeLine();
        return true;
    case 4:
        if (FindBudgetItem(*this, kIssuedLineNames, docYear_, LineMoney(*this, 2, u"cantidad"_s)) == 0)
            return LineFail(*this, 4, u"La Partida no Existe!"_s);
        return true;
    case 5: {
        short found = 0;
        PBUSCASUCURSAL_MOD::Execute(short(Attr(2, u"suc"_s).toInt()), found);
        SetAttr(2, u"sucban"_s, int(found));
        if (found == 0)
            return LineFail(*this, 5, u"La Sucursal no Existe!"_s);
        return true;
    }
    case 6: {
        short found = 0;
        PBUSCAUOP_MOD::Execute(short(Attr(2, u"suc"_s).toInt()), short(Attr(2, u"Uoperativa"_s).toInt()), found);
        SetAttr(2, u"uopban"_s, int(found));
        if (found == 0)
            return LineFail(*this, 6, u"La U. Operativa no Existe!"_s);
        return true;
    }
    case 7:
        RecomputeRow(2);
        showTotals();
        return true;
    case 10:
        return IepsRateChecked(*this, kIssuedLineNames, 10, u"Campo Tasa Ieps fuera de rango"_s,
                               [this] { showTotals(); });
    default:
        return true;
    }
}

// Every line confirmed (added, changed or deleted) queues the receipt for the
// treasury with its current total, on the line's own work: right after the
// line is written (lineBrings), so that a line the database did not take
// leaves the queue as it was, and a queue row that could not be written takes
// the receipt's work with it: the treasury never misses a line. A receipt
// whose total is zero or negative is queued too, but the line is not written.
bool TFACT::beforeLineWrite(const QString&)
{
    const DocumentTotals t = Totals();
    if (t.total > Currency())
        return true;
    const int queued = queue();
    if (queued == 0)
        return PositiveDocumentTotal(t);
    // A failure that took the receipt's work with it (the database refused
    // the row for the work itself): the engine tells the visit lost.
    if (!qv::data::TransactionOpen())
        return false;
    const QString number = qv::RTrim(Attr(1, u"numfact"_s).toString());
    qv::ShowMessage(queued == 103 ? qv::data::HeldMessage(u"Otro usuario está modificando el recibo %1 en la cola de "
                                                          u"ingresos de la tesorería; no se grabó el renglón."_s.arg(number),
                                                          u"no se grabó el renglón"_s)
                                  : u"No se pudo registrar el recibo %1 en la cola de ingresos de la tesorería: %2; no "
                                    u"se grabó el renglón."_s.arg(number, qv::data::RefusalCause(queued)),
                    qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return false;
}

int TFACT::lineBrings(const QString&)
{
    return queue();
}

// The receipt's row in the treasury's queue with its current total and the
// line being confirmed; 0 when written or rewritten, else the status that
// kept it from being written.
int TFACT::queue()
{
    const DocumentTotals t = Totals();
    const int queued = PTEMREC_MOD::Execute(short(Attr(1, u"emfc"_s).toInt()), short(Attr(1, u"scfc"_s).toInt()),
                                            Attr(1, u"numfact"_s).toString(), Attr(1, u"fecfact"_s).value<Date>(),
                                            short(Attr(1, u"nbanco"_s).toInt()), Attr(1, u"ncuenta"_s).toString(),
                                            Attr(2, u"descrip"_s).toString(), t.total, Attr(2, u"ppartida"_s).toInt());
    return queued == 1 ? 0 : queued;
}

// ================================================================ commands

void TFACT::QVMoveMnu(int n)
{
    if (n == 7)
        TransactionScreen::QVMoveMnu(7);
}

} // namespace revenue
