/*
 * Declares and runs the screen on which one issued document and its lines are corrected. The
 * caller's values arrive through QVObjDsp, QVPrepare moves them into the header's columns, and
 * keyRead accepts or refuses the document read with them. The declaration numbers the fields, and
 * checkHeaderField and checkLineField switch on those numbers. Line amounts depend on the header
 * through options(), so a change to the discount or the withholding has to recompute the rows
 * before the totals. docYear_ carries the year of the document's date over to the budget item
 * check of the lines.
 */
#include "revenue/pending_stamping/TPORTIMBRAR.h"

#include "revenue/drafts/DraftLinks.h"
#include "revenue/documents/DocumentAmounts.h"
#include "revenue/documents/DocumentCall.h"
#include "revenue/documents/DocumentColumns.h"
#include "revenue/documents/DocumentLineRules.h"
#include "revenue/documents/DocumentLines.h"
#include "revenue/documents/DocumentScreenDecl.h"
#include "revenue/documents/DocumentScreenHooks.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/DeclHelpers.h"
#include "runtime/data/DataLayer.h"

using qv::Currency;
using namespace qv::screens;
using namespace revenue::documents;
using namespace Qt::StringLiterals;

namespace revenue {

namespace {

// What the user answers for a line's text left blank.
QString asked(const char16_t* prompt) { return qv::RTrim(drafts::Prompt(QString::fromUtf16(prompt))); }

// The header's fields: the fifteen the rules check, in their numbers, among
// the values shown.
QList<FieldDecl> HeaderFields()
{
    // The numbers given to these fields are the ones checkHeaderField receives: 4 is factreten, 5
    // the discount, 6 the client, 8 the date. Renumbering a field here without its case there
    // would run the wrong rule. The DisplayOnly fields carry no number and so have no rule.
    QList<FieldDecl> fields = IdentityRows({
        .key = kIssuedLineNames,
        .relatedSeries = u"numserx"_s,
        .relatedNumber = u"numfactx"_s,
        .widgets = {.docType = u"cmbQVA542"_s, .clientType = u"cmbQVA541"_s, .substitution = u"edtQVVSusti"_s,
                    .branch = u"edtQVA536"_s, .branchName = u"edtQVVSucnombre"_s, .unit = u"edtQVA537"_s,
                    .unitName = u"edtQVVUninombre"_s, .series = u"edtQVA539"_s, .number = u"edtQVA540"_s,
                    .relatedSeries = u"edtQVA2755"_s, .relatedNumber = u"edtQVA2756"_s},
        .seriesLabel = u"Nº de Serie"_s,
        .seriesPicture = u">"_s,
    });
    fields += QList<FieldDecl>{
        {.column = u"retban"_s, .widget = u"chkQVA571"_s, .number = 2, .label = u"Factura para Fletes"_s,
         .control = FieldControl::CheckBox, .row = 3, .span = 2},
        {.column = u"cvecanxx"_s, .widget = u"dynQVA2749"_s, .number = 3, .label = u"Canal"_s,
         .control = FieldControl::List, .list = u"canal"_s, .row = 3, .col = 2, .span = 2},
        {.column = u"factreten"_s, .widget = u"chkQVA2772"_s, .number = 4,
         .label = u"Retensión por Venta de Fierro"_s, .control = FieldControl::CheckBox, .row = 4, .span = 2},
        {.column = u"DesctoFact"_s, .widget = u"edtQVA2989"_s, .number = 5, .label = u"Porcentaje de Descuento :"_s,
         .row = 4, .col = 2},
        {.column = u"FacFolioFiscalOrigen"_s, .widget = u"edtQVA3122"_s, .kind = FieldKind::DisplayOnly,
         .label = u"Folio Fiscal"_s, .row = 4, .col = 4, .span = 3},
        {.column = u"ncliente"_s, .widget = u"edtQVA550"_s, .number = 6, .label = u"Cliente:"_s, .row = 5},
        {.column = u"nomcliente"_s, .widget = u"edtQVA552"_s, .number = 7, .label = u" "_s, .row = 5, .col = 2,
         .span = 4},
        {.column = u"rfcfact"_s, .widget = u"edtQVA553"_s, .kind = FieldKind::DisplayOnly, .label = u"R.F.C.:"_s,
         .row = 5, .col = 6},
        {.column = u"fecfact"_s, .widget = u"edtQVA547"_s, .number = 8, .label = u"Fecha"_s, .row = 6},
        {.column = u"f_CodigoPostal"_s, .widget = u"edtQVA3264"_s, .kind = FieldKind::DisplayOnly,
         .label = u"Codigo Postal :"_s, .row = 6, .col = 2},
        {.column = u"f_CveMetodoPago"_s, .widget = u"dynQVA3262"_s, .number = 9, .label = u"Metodo de Pago :"_s,
         .control = FieldControl::List, .list = u"metodo"_s, .row = 7},
        {.column = u"f_CveFormaPago"_s, .widget = u"dynQVA3261"_s, .number = 10, .label = u"Forma de Pago :"_s,
         .control = FieldControl::List, .list = u"forma"_s, .row = 7, .col = 2},
        {.column = u"f_CveUsoCFDI"_s, .widget = u"dynQVA3263"_s, .number = 11, .label = u"Uso de CFDI :"_s,
         .control = FieldControl::List, .list = u"uso"_s, .row = 8, .span = 5},
        {.column = u"comentfact"_s, .widget = u"edtQVA2723"_s, .number = 12, .label = u"Comentarios Adicionales"_s,
         .row = 9, .span = 7},
    };
    return fields + IssuedTotalBoxes(13, false);
}

// ZEP.FACT1 after the line's key, then the values the line rules compute.
QList<ColumnDecl> LineColumns()
{
    // ayoban is declared with stored = false because it is a working value of the row and not a
    // column of the table; checkLineField sets it to 0 at field 1.
    return IssuedLineColumns() + IssuedLineAmounts() +
           QList<ColumnDecl>{LineAmount(u"retenido"_s, u"###########0.00"_s),
                             {.name = u"ayoban"_s, .size = 1, .picture = u"0"_s, .stored = false}};
}

// The field numbers of these cells are the cases of checkLineField, for example 3 for
// f_ClaveProdServ and 11 for TasaIeps. Columns such as sublin, ImpIeps and totlin have neither a
// number nor an edit mode, as the user does not type them. The hidden columns at the end keep
// further values of the line in the row without showing them.
QList<GridColumnDecl> LineGrid()
{
    const auto hidden = [](const char16_t* column, int length) {
        return HiddenLineColumn(QString::fromUtf16(column), length, 1200);
    };
    // The right button: the calculator on the typed numbers.
    return qv::screens::columns::withAid({
        {.column = u"consfac"_s, .caption = u"Cons."_s, .length = 3, .field = 1, .width = 800},
        {.column = u"cantidad"_s, .caption = u"Cantidad"_s, .length = 15, .edit = CellEdit::Always, .field = 2,
         .width = 2000},
        {.column = u"f_ClaveProdServ"_s, .caption = u"Desc. Pord. Serv."_s, .length = 15, .edit = CellEdit::Always,
         .kind = CellKind::List, .field = 3, .list = u"prodserv"_s, .width = 3600},
        {.column = u"descrip"_s, .caption = u"Descripción"_s, .length = 250, .edit = CellEdit::Always, .field = 4,
         .picture = u">"_s, .width = 5000},
        {.column = u"ppartida"_s, .caption = u"Partida P."_s, .length = 8, .edit = CellEdit::Always, .field = 5,
         .width = 1600},
        {.column = u"puni"_s, .caption = u"P. Unitario"_s, .length = 18, .edit = CellEdit::Always, .field = 6,
         .width = 2400},
        {.column = u"UnidadMed"_s, .caption = u"Uni. Medida"_s, .length = 15, .edit = CellEdit::Always, .field = 7,
         .width = 1800},
        {.column = u"f_ClaveUnidad"_s, .caption = u"Unidad Cve.Prod.Serv."_s, .length = 5, .edit = CellEdit::Always,
         .kind = CellKind::List, .field = 8, .list = u"unidad"_s, .width = 2200},
        {.column = u"IvaIeps"_s, .caption = u"Iva / Ieps"_s, .length = 1, .edit = CellEdit::Always,
         .kind = CellKind::CheckBox, .field = 9, .width = 1100},
        {.column = u"ivalin"_s, .caption = u"(%)"_s, .length = 4, .edit = CellEdit::Always, .kind = CellKind::List,
         .field = 10, .list = u"iva"_s, .width = 1100},
        {.column = u"sublin"_s, .caption = u"I.V.A."_s, .length = 14, .width = 1800},
        {.column = u"TasaIeps"_s, .caption = u"% Ieps"_s, .length = 5, .edit = CellEdit::Always,
         .kind = CellKind::List, .field = 11, .list = u"ieps"_s, .width = 1100},
        {.column = u"ImpIeps"_s, .caption = u"Importe Ieps"_s, .length = 12, .width = 1800},
        {.column = u"totlin"_s, .caption = u"Importe"_s, .length = 15, .width = 2200},
        hidden(u"ayoban", 1),
        hidden(u"ImpDescto", 12),
        hidden(u"TotalLineaFact", 13),
        hidden(u"suc", 2),
        hidden(u"Uoperativa", 2),
        hidden(u"AreaZavodFac", 4),
        hidden(u"impnvoiva", 13),
        hidden(u"f_CveArt", 7),
        hidden(u"retenido", 15),
    }, QStringList{u"cantidad"_s, u"ppartida"_s, u"puni"_s}, CellAid::Calculator);
}

} // namespace

// The declaration is a function-local static: it is built on the first call, and later calls
// return the same object. The constructor and the screen registry thus work from one declaration,
// and the reference stays valid while the program runs.
const TransactionDecl& TPORTIMBRAR::Declaration()
{
    // lastField has to keep step with the numbered fields above: 12 is comentfact, the last one
    // listed in HeaderFields, and 11 is TasaIeps in LineGrid. The cursor names are used for this
    // screen's own statements; T02576, which is not among them, belongs to the cancellation reason
    // check in keyRead.
    static const TransactionDecl decl = DocumentScreen<TPORTIMBRAR>({
        .object = u"TPORTIMBRAR"_s,
        .caption = u"Documentos Pendientes por Timbrar"_s,
        .header = DocumentHeaderLevel({
            .columns = IssuedHeaderColumns(),
            .fields = HeaderFields(),
            .cursors = {.read = u"T02575"_s, .lock = u"T02574"_s, .insert = u"T025711"_s, .update = u"T025712"_s,
                        .remove = u"T025713"_s, .keys = u"T025710"_s},
            .lastField = 12,
        }),
        .grids = {DocumentLinesLevel({
            .names = kIssuedLineNames,
            .columns = LineColumns(),
            .grid = LineGrid(),
            .cursors = {.read = u"T02573"_s, .lock = u"T02572"_s, .insert = u"T025717"_s, .update = u"T025718"_s,
                        .remove = u"T025719"_s, .keys = u"T025716"_s},
            .widget = u"ctrS13gs"_s,
            .fetchSize = 13,
            .lastField = 11,
            .words = false,
            .counterCursor = u"T02577"_s,
            .recheckFrom = 5,
        })},
        .lists = QList<ValueListDecl>{DocumentTypeList(u"Nota de Credito"_s), ClientTypeList()} +
                 SatCatalogLists({.channel = u"DC2572749"_s, .method = u"DC2573262"_s, .form = u"DC2573261"_s,
                                  .use = u"DC2573263"_s, .product = u"DC2573275"_s, .unit = u"DC2573277"_s}) +
                 QList<ValueListDecl>{IssuedVatList(), IepsList()},
        // A document with payments keeps them: it cannot be deleted here.
        .deleteChecks = {PaymentsKeepDocument(u"T025721"_s)},
        .width = 17970,
        .height = 10575,
        .helpTopic = u"HLP_Tportimbrar.htm"_s,
        .dateTitle = u"PorTimbrar"_s,
        .enterButton = u"qvBtn32"_s,
    });
    return decl;
}

TPORTIMBRAR::TPORTIMBRAR() : TransactionScreen(Declaration()) { setMenuMode(MenuMode::DefaultMenu); }

// Members and arguments are paired purely by position, so both lists must keep the same order:
// ncliente2 goes with frA551nclien, numfact with frAV13ffactu, emfc with frA536emfc. Five of the
// arguments are short&, and swapping two of them would still compile while opening another
// document. The arguments are references, so they must be variables of the caller.
int TPORTIMBRAR::QVObjDsp(short& tipdoc, short& tipcte, int& ncliente2, QString& numfact, short& emfc, short& scfc,
                          short& alfc, QString& mode, int& consecfac, QString& numser, QString& sucNom,
                          QString& uniNom, QString& sustitucion)
{
    return DisplayTied(std::tie(frA542tipdoc, frA541tipcte, frA551nclien, frAV13ffactu, frA536emfc, frA537scfc,
                                frA538alfc, frQv_mode, frA558consec, frA539numser, frAV57SucNom, frAV58UniNom,
                                frAV56Susti),
                       tipdoc, tipcte, ncliente2, numfact, emfc, scfc, alfc, mode, consecfac, numser, sucNom, uniNom,
                       sustitucion);
}

// Moves the call's values into the screen before it starts. The base class prepares first, then
// the key columns are filled, and the mode is set only after them.
void TPORTIMBRAR::QVPrepare()
{
    TransactionScreen::QVPrepare();
    // 0 stands for no year known yet; documentLoaded, keyRead and the date check at field 8
    // replace it.
    docYear_ = 0;
    TakeCall(*this, kIssuedCallColumns,
             {.tipdoc = frA542tipdoc, .tipcte = frA541tipcte, .client = frA551nclien, .emfc = frA536emfc,
              .scfc = frA537scfc, .alfc = frA538alfc, .consecutive = frA558consec, .series = frA539numser});
    // The document number arrives as text; when it cannot be converted, numfact is left as it is
    // rather than set to a wrong number.
    if (QString number; DocumentNumberFromText(frAV13ffactu, number))
        SetAttr(1, u"numfact"_s, number);
    SetCallMode(frQv_mode);
    SetDerived(u"SucNom"_s, qv::RTrim(frAV57SucNom));
    SetDerived(u"UniNom"_s, qv::RTrim(frAV58UniNom));
    SetDerived(u"Sustitucion"_s, qv::RTrim(frAV56Susti));
}

void TPORTIMBRAR::QVStart()
{
    TransactionScreen::QVStart();
    // The base start may already have asked to close the screen; in that case there is no document
    // to paint.
    if (closeRequested())
        return;
    ShowHeader();
    showTotals();
}

void TPORTIMBRAR::QVRelease()
{
    TransactionScreen::QVRelease();
    // The mode may have changed while the screen was open, so the parameter takes the final one.
    frQv_mode = Mode();
    // The cursor is touched only when a connection was made, as the screen can be released without
    // one.
    if (qvcsgral_MOD::Connected)
        MarkCursorsClosable({"T02576"});
}

// Entry 7 is the only one passed on to the base class; every other number is ignored on this
// screen.
void TPORTIMBRAR::QVMoveMnu(int n)
{
    if (n == 7)
        TransactionScreen::QVMoveMnu(7);
}

// ================================================================= header

TaxOptions TPORTIMBRAR::options() const
{
    // The one place where the header's discount and withholding flags become tax options. A flag
    // counts only when its column is exactly 1: with DesctoFact 10, retban 1 and factreten 0, the
    // options carry a 10 percent discount and the first withholding alone. computeLine asks for
    // them anew on each call, so it works with the header as it stands at that moment.
    return TaxOptions::ForCfdi(LineMoney(*this, 1, u"DesctoFact"_s), Attr(1, u"retban"_s).toInt() == 1,
                               Attr(1, u"factreten"_s).toInt() == 1);
}

DocumentTotals TPORTIMBRAR::Totals() const
{
    // The boxes on screen and the check in beforeLineWrite both use this result, so the user sees
    // the same total that decides whether a line may be written.
    return RunningTotalsWithheld(*this);
}

void TPORTIMBRAR::showTotals()
{
    ShowTotalBoxes(*this, Totals());
}

// A loaded document sets the year its date gives.
void TPORTIMBRAR::documentLoaded()
{
    docYear_ = DocumentYear(*this, u"fecfact"_s);
    showTotals();
}

// The lines were left and committed: a document corrected in "UPD" closes.
void TPORTIMBRAR::afterLinesLeft()
{
    // A deletion closes the screen as well; in any other mode it stays open.
    if (Mode() == UPD || Mode() == DLT)
        RequestClose();
}

// Rule 1, after the document was read by its key: its cancellation reason
// must be one of the catalog's.
bool TPORTIMBRAR::keyRead(bool found)
{
    // Stops here when the document is not accepted, before the year and the totals are taken from
    // it.
    if (!DocumentFound(*this, found))
        return false;
    docYear_ = DocumentYear(*this, u"fecfact"_s);
    ShowHeader();
    showTotals();
    // Checked last, so the document is already on screen when its cancellation reason is refused.
    return CancelReasonKnown(*this, u"T02576"_s);
}

// Returns true to accept the field and false to refuse it. Fields without a case are accepted as
// typed.
bool TPORTIMBRAR::checkHeaderField(int field)
{
    switch (field) {
    // Also takes in retban, field 2, which has no case of its own: options() reads both flags when
    // the rows are recomputed.
    case 4:
        // The withholding follows the two boxes.
        RecomputeAllRows(2);
        SaveTotals(2);
        showTotals();
        return true;
    case 5:
        // Zero is accepted and means no discount; -0.01 is already refused, before any row is
        // recomputed with it.
        if (LineMoney(*this, 1, u"DesctoFact"_s) < Currency()) {
            qv::ShowMessage(u"El Porcentaje de Descuento no puede ser negativo"_s, qv::MsgButtons::Ok,
                            qv::MsgIcon::Warning);
            return false;
        }
        // The order is fixed: the rows take the new percentage first, then the totals are saved
        // and shown. Saving before recomputing would keep totals that belong to the old discount.
        RecomputeAllRows(2);
        SaveTotals(2);
        showTotals();
        return true;
    case 6:
        return checkClient();
    case 8:
        // The date as read: an impossible one stopped at its field before.
        docYear_ = DocumentYear(*this, u"fecfact"_s);
        return true;
    default:
        return true;
    }
}

// Tests only the length of the RFC, without the blanks around it. An RFC has 12 characters for a
// company and 13 for a person, so 11 or fewer, a blank one included, is refused. The field is
// display only, which is why the message sends the user to the catalog.
bool TPORTIMBRAR::checkClient()
{
    if (qv::RTrim(Attr(1, u"rfcfact"_s).toString()).trimmed().size() <= 11) {
        qv::ShowMessage(u"El  R.F.C.   No Es Valido ... Verificar el Catalogo "_s, qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
        return false;
    }
    return true;
}

// ================================================================= lines

void TPORTIMBRAR::computeLine()
{
    // Fills the computed columns of the current line from what was typed in it and from the
    // header's options, so it has to run again whenever either changes.
    ComputeLineColumns(*this, kIssuedLineNames, options());
}

// Checks one cell of the current line by its number in LineGrid. A refusal goes through LineFail
// with the field's number and the message; numbers without a case are accepted.
bool TPORTIMBRAR::checkLineField(int field)
{
    switch (field) {
    case 1:
        SetAttr(2, u"ayoban"_s, 0);
        return true;
    case 3:
        // The selection window is offered only when the cell is blank, and the line fails if the
        // user leaves it without an answer.
        if (!LineTextGiven(*this, u"f_ClaveProdServ"_s, [] { return asked(u"WMUESTRACVEPROD"); }))
            return LineFail(*this, 3, u"La Clave de Producto es un Dato Obligatorio"_s);
        return true;
    case 4:
        // The description is compulsory only for branch values emfc 7 together with ncliente 19.
        // The && chain stops at the first mismatch, so for other documents no window opens and a
        // blank description passes. The answer is put in upper case, as the cell's ">" picture
        // does with typed text.
        if (Attr(1, u"emfc"_s).toInt() == 7 && Attr(1, u"ncliente"_s).toInt() == 19 &&
            !LineTextGiven(*this, u"descrip"_s, [] { return asked(u"WMUESTRAMENUDIF").toUpper(); }))
            return LineFail(*this, 4, u"No es una Descripcion Correcta y es un Dato Obligatorio"_s);
        return true;
    case 5:
        // The budget item is looked up for the year of the document's date, not the current one,
        // which is why docYear_ must be set before lines are checked. A result of 0 means that no
        // such item was found.
        if (FindBudgetItem(*this, kIssuedLineNames, docYear_, LineMoney(*this, 2, u"cantidad"_s)) == 0)
            return LineFail(*this, 5, u"La Partida no Existe!"_s);
        return true;
    case 6:
        // The price affects just this line, so one row is recomputed; the totals are shown
        // afterwards because they include it.
        RecomputeRow(2);
        showTotals();
        return true;
    case 8:
        if (!LineTextGiven(*this, u"f_ClaveUnidad"_s, [] { return asked(u"WMUESTRACVEUNIDAD"); }))
            return LineFail(*this, 8, u"La Unidad de Medida es un Dato Obligatorio"_s);
        return true;
    case 11:
        // The totals are refreshed through the callback, so that the rate check itself decides
        // when they are to be shown again.
        return IepsRateChecked(*this, kIssuedLineNames, 11, u"Campo Tasa Ieps fuera de rango"_s,
                               [this] { showTotals(); });
    default:
        return true;
    }
}

// A line is written only with rates the CFDI charges (ChargedRates) and
// while the document keeps a positive total.
bool TPORTIMBRAR::beforeLineWrite(const QString&)
{
    // False keeps the line from being written. The rates are tested first, and if they fail the
    // total is not worked out at all. A total of exactly 0 is refused just like a negative one,
    // for example when a 100 percent discount leaves nothing to charge.
    return LineRatesCharged(*this, kIssuedLineNames) && PositiveDocumentTotal(Totals());
}

} // namespace revenue
