/*
 * Runs the entry screen for draft fiscal documents: a header in ZEP.FACTTMP with its lines in
 * ZEP.FACTTMP1. The declaration describes both levels, and its hooks call the methods here for
 * field checks by number, the key read, line amounts, totals and the end of the lines. QVPrepare
 * copies the caller's values from the fr members into the header, and QVRelease hands them back.
 * Amounts run from the line columns and the header's discount and withholding boxes, through
 * options(), to the totals under the grid. After a new draft's lines are left, the screen starts
 * another blank draft with a fresh number.
 */
#include "revenue/drafts/TFACTTMP.h"

#include "revenue/drafts/DraftLinks.h"
#include "common/drafts/PFOLFAC2_MOD.h"
#include "common/lookups/PBUSCASUCURSAL_MOD.h"
#include "common/lookups/PBUSCAUOP_MOD.h"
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
#include "runtime/screens/DeclHelpers.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"

using qv::Currency;
using qv::Date;
using namespace qv::screens;
using namespace revenue::documents;
using namespace Qt::StringLiterals;

namespace revenue {

namespace {

// Each picture holds a form for positive values and, after the semicolon, one for negative values.
// The negative form gives up one digit to the minus sign, so both have the same width: "#0;-0" has
// room for 12 or for -5.
const QString kPicTotal = u"###,###,###,##0.00;-##,###,###,##0.00"_s;
const QString kPicIeps = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kPicIva = u"##,###,##0.00;-#,###,##0.00"_s;
const QString kPicDescto = u"########0.00;-#######0.00"_s;
const QString kPicBranch = u"#0;-0"_s;

// Drafts dated before this day keep their date.
Date dateLimit() { return Date::fromYmd(2014, 1, 10); }

// ZEP.FACTTMP in table order (the order of every full read and of the insert).
QList<ColumnDecl> HeaderColumns()
{
    // The names given here are the strings that Attr and SetAttr use throughout the screen. A
    // renamed column has to be followed in all those literals, since the compiler does not connect
    // them.
    const auto num = NumberColumn;
    const auto text = TextColumn;
    return {
        Key(num(u"tipdoctmp", 1)),
        Key(num(u"tipctetmp", 1)),
        Held(num(u"ncliente2tmp", 6)),
        {.name = u"emfctmp"_s, .size = 2, .key = true, .picture = kPicBranch},
        {.name = u"scfctmp"_s, .size = 2, .key = true, .picture = kPicBranch},
        Key(num(u"alfctmp", 4)),
        Held(num(u"consecfactmp", 8)),
        Key(text(u"numsertmp", 7)),
        {.name = u"numsertmpx"_s, .type = ColType::Text, .size = 7, .picture = u">"_s, .held = true},
        {.name = u"numfacttmpx"_s, .type = ColType::Text, .size = 8, .picture = u">"_s, .held = true},
        Held(text(u"FolioFiscalOrigenTmp", 36)),
        Held(text(u"TipoRelacionTMP", 2)),
        Key(text(u"numfacttmp", 8)),
        DateColumn(u"fecfacttmp"),
        text(u"UsrCapturaTMP", 20),
        num(u"factayotmp", 4),
        num(u"condictmp", 1),
        num(u"ctrlinttmp", 5),
        num(u"ctrlint2tmp", 5),
        text(u"fcnomemptmp", 35),
        text(u"fcnomsuctmp", 30),
        text(u"fcnomalmtmp", 35),
        num(u"nbancotmp", 4),
        text(u"ncuentatmp", 11),
        num(u"cvecantmp", 4),
        {.name = u"nclientetmp"_s, .type = ColType::Long, .size = 6, .picture = u"#####0;-####0"_s},
        {.name = u"nomclientetmp"_s, .type = ColType::Text, .size = 150, .picture = u">"_s},
        {.name = u"rfcfacttmp"_s, .type = ColType::Text, .size = 13, .picture = u">"_s},
        text(u"domiciliotmp", 80),
        text(u"domicilio2tmp", 80),
        text(u"ciudadfacttmp", 40),
        num(u"paringretmp", 8),
        num(u"folcore", 6),
        {.name = u"fecfacttmp2"_s, .type = ColType::DateTime},
        {.name = u"comentfacttmp"_s, .type = ColType::Text, .size = 800, .picture = u">"_s, .upper = true},
        num(u"banpagaretmp", 1),
        num(u"factretentmp", 1),
        num(u"cancelcfdtmp", 1),
        num(u"numerbcopgotmp", 4),
        text(u"numerctapgotmp", 20),
        num(u"factmetodopagotmp", 2),
        {.name = u"DesctoTmp"_s, .type = ColType::Money, .size = 5, .decimals = 2, .picture = u"#0.00;-0.00"_s},
        text(u"FactCodPosTmp", 5),
        text(u"ConsecutivoFactTmp", 8),
        num(u"OrdenDoctoFactTmp", 6),
        text(u"c_CodigoPostalTMP", 5),
        num(u"TipoCoreNE", 2),
        text(u"UsrTimbraTMP", 20),
        num(u"ultconsetmp", 2),
        num(u"retbantmp", 1),
        text(u"cancelfactmp", 1),
        DateColumn(u"fecflujotmp"),
        num(u"pasoflujotmp", 1),
        num(u"fpolitmp", 1),
        num(u"fareacvetmp", 4),
        num(u"fctecvetmp", 3),
        num(u"fbonidtmp", 4),
        text(u"fperiodotmp", 9),
        text(u"fprocesadossftmp", 1),
        num(u"c_CveFormaPago", 2),
        text(u"c_CveMetodoPago", 3),
        text(u"c_CveUsoCFDI", 3),
    };
}

// The header's fields, row by row as the form shows them; the ten that the
// user enters are checked in this order (the document number is the first
// check, and cannot be typed).
QList<FieldDecl> HeaderFields()
{
    // IdentityRows fills rows 0 to 2 and supplies check 1, the document number. The fields added
    // below therefore start at row 3 and at check 2.
    QList<FieldDecl> fields = IdentityRows({
        .key = kDraftLineNames,
        .relatedSeries = u"numsertmpx"_s,
        .relatedNumber = u"numfacttmpx"_s,
        .widgets = {.docType = u"cboTipoDocto"_s, .clientType = u"cboTipoCliente"_s,
                    .substitution = u"edtSustitucion"_s, .branch = u"edtSucursal"_s, .branchName = u"edtSucNom"_s,
                    .unit = u"edtUnidad"_s, .unitName = u"edtUniNom"_s, .series = u"edtSerie"_s,
                    .number = u"edtNumDocto"_s, .relatedSeries = u"edtSerieX"_s, .relatedNumber = u"edtFolioX"_s},
        .substitutionChars = 26,
    });
    // The numbers are the values that checkHeaderField switches on, so renumbering a field means
    // moving its case too, and the highest one must agree with the header's lastField. Fields
    // marked derived are not table columns; they get their text from SetDerived. Rows start again
    // at 0 for the fields placed below the grid.
    fields += QList<FieldDecl>{
        {.column = u"FolioFiscalOrigenTmp"_s, .widget = u"edtFolioFiscal"_s, .kind = FieldKind::DisplayOnly,
         .label = u"Folio Fiscal"_s, .row = 3, .span = 3},
        {.column = u"retbantmp"_s, .widget = u"chkFletes"_s, .number = 2, .label = u"Factura para Fletes"_s,
         .control = FieldControl::CheckBox, .row = 3, .col = 4, .span = 2},
        {.column = u"cvecantmp"_s, .widget = u"cboCanal"_s, .number = 3, .label = u"Canal"_s,
         .control = FieldControl::List, .list = u"canal"_s, .row = 3, .col = 6},
        {.column = u"factretentmp"_s, .widget = u"chkFierro"_s, .number = 4, .label = u"Retención por Venta de Fierro"_s,
         .control = FieldControl::CheckBox, .row = 4, .span = 2},
        {.column = u"DesctoTmp"_s, .widget = u"edtDescto"_s, .number = 5, .label = u"Porcentaje de Descuento :"_s,
         .row = 4, .col = 2},
        {.column = u"fecfacttmp"_s, .widget = u"edtFecha"_s, .number = 6, .label = u"Fecha"_s, .row = 4, .col = 4},
        // a client number typed beyond its six digits becomes 999999 with a beep
        {.column = u"nclientetmp"_s, .widget = u"edtCliente"_s, .number = 7, .label = u"Cliente:"_s, .row = 5,
         .length = 7},
        {.column = u"nomclientetmp"_s, .widget = u"edtNomCliente"_s, .kind = FieldKind::DisplayOnly, .label = u" "_s,
         .row = 5, .col = 2, .span = 4},
        {.column = u"rfcfacttmp"_s, .widget = u"edtRFC"_s, .kind = FieldKind::DisplayOnly, .label = u"R.F.C.:"_s,
         .row = 5, .col = 6},
        {.column = u"c_CveMetodoPago"_s, .widget = u"cboMetodo"_s, .number = 8, .label = u"Metodo de Pago :"_s,
         .control = FieldControl::List, .list = u"metodo"_s, .row = 6},
        {.column = u"c_CveFormaPago"_s, .widget = u"cboForma"_s, .number = 9, .label = u"Forma de Pago :"_s,
         .control = FieldControl::List, .list = u"forma"_s, .row = 6, .col = 2},
        {.column = u"c_CodigoPostalTMP"_s, .widget = u"edtCP"_s, .kind = FieldKind::DisplayOnly,
         .label = u"Codigo Postal :"_s, .row = 6, .col = 4},
        // The uses of a CFDI have long descriptions: a row of their own.
        {.column = u"c_CveUsoCFDI"_s, .widget = u"cboUso"_s, .number = 10, .label = u"Uso de CFDI :"_s,
         .control = FieldControl::List, .list = u"uso"_s, .row = 7, .span = 5},
        {.column = u"comentfacttmp"_s, .widget = u"edtComent"_s, .number = 11, .label = u"Comentarios :"_s, .row = 8,
         .span = 7},
        // The totals, under the lines.
        {.column = u"subtotal"_s, .widget = u"edtSubtotal"_s, .kind = FieldKind::DisplayOnly,
         .label = u"Subtotal :"_s, .picture = kPicTotal, .derived = true, .row = 0, .belowGrid = true, .chars = 18},
        {.column = u"descuento"_s, .widget = u"edtDescuento"_s, .kind = FieldKind::DisplayOnly,
         .label = u"Descuento :"_s, .picture = kPicDescto, .derived = true, .row = 0, .col = 2, .belowGrid = true,
         .chars = 14},
        {.column = u"ieps"_s, .widget = u"edtIEPS"_s, .kind = FieldKind::DisplayOnly, .label = u"I.E.P.S. :"_s,
         .picture = kPicIeps, .derived = true, .row = 0, .col = 4, .belowGrid = true, .chars = 16},
        {.column = u"iva"_s, .widget = u"edtIVA"_s, .kind = FieldKind::DisplayOnly, .label = u"I.V.A. :"_s,
         .picture = kPicIva, .derived = true, .row = 1, .belowGrid = true, .chars = 18},
        {.column = u"retencion"_s, .widget = u"edtRet"_s, .kind = FieldKind::DisplayOnly,
         .label = u"Retensiones :"_s, .picture = kPicIva, .derived = true, .row = 1, .col = 2, .belowGrid = true,
         .chars = 14},
        {.column = u"total"_s, .widget = u"edtTotal"_s, .kind = FieldKind::DisplayOnly, .label = u"Total"_s,
         .picture = kPicTotal, .derived = true, .row = 1, .col = 4, .belowGrid = true, .chars = 16},
        {.column = u"letra"_s, .widget = u"edtLetra"_s, .kind = FieldKind::DisplayOnly,
         .label = u"Importe Total con Letra:"_s, .picture = u">"_s, .derived = true, .row = 2, .span = 5,
         .belowGrid = true, .chars = 60},
    };
    return fields;
}

// ZEP.FACTTMP1 after the line's key, in table order, then the values the line rules compute.
QList<ColumnDecl> LineColumns()
{
    const auto amount = [](const char16_t* name, const QString& picture) {
        return LineAmount(QString::fromUtf16(name), picture);
    };
    // These one-digit flags live only in the screen's row (stored is false). The line checks put
    // the answers of their lookups here, and check 1 sets them back to 0.
    const auto flag = [](const char16_t* name) {
        return ColumnDecl{.name = QString::fromUtf16(name), .size = 1, .picture = u"0"_s, .stored = false};
    };
    return {
        {.name = u"suctmp"_s, .size = 2, .picture = kPicBranch},
        {.name = u"uoptmp"_s, .size = 2, .picture = kPicBranch},
        {.name = u"CveArtTmp"_s, .type = ColType::Long, .size = 7, .picture = u"######0;-#####0"_s},
        {.name = u"UnidadMedTmp"_s, .type = ColType::Text, .size = 15, .picture = u">"_s, .upper = true},
        {.name = u"cantidadtmp"_s, .type = ColType::Money, .size = 13, .decimals = 3, .picture = kPicAmount3},
        {.name = u"descriptmp"_s, .type = ColType::Text, .size = 250, .picture = u">"_s, .upper = true},
        {.name = u"punitmp"_s, .type = ColType::Money, .size = 14, .decimals = 3,
         .picture = u"##,###,###,##0.000;-#,###,###,##0.000"_s},
        {.name = u"ppartida"_s, .type = ColType::Long, .size = 8, .picture = u"#####0;-####0"_s},
        {.name = u"ivalintmp"_s, .type = ColType::Money, .size = 4, .decimals = 2},
        {.name = u"TasaIepsTmp"_s, .type = ColType::Money, .size = 5, .decimals = 3},
        {.name = u"IvaIepsTmp"_s, .size = 1},
        {.name = u"AreaZavodTmp"_s, .size = 4, .picture = u"###0;-##0"_s},
        {.name = u"impnvoivatmp"_s, .type = ColType::Money, .size = 13, .decimals = 2,
         .picture = u"#########0.00;-########0.00"_s},
        {.name = u"c_ClaveProdServTMP"_s, .type = ColType::Text, .size = 15},
        {.name = u"c_ClaveUnidadTMP"_s, .type = ColType::Text, .size = 5},
        // The line's amounts and the answers of its lookups.
        amount(u"totlintmp", kPicAmount3),
        amount(u"sublintmp", u"###,###,##0.00;-##,###,##0.00"_s),
        amount(u"ImpIepsTmp", u"########0.00;-#######0.00"_s),
        amount(u"totallinea", kPicAmount3),
        amount(u"ImpDesctoTmp", u"###########0;-##########0"_s),
        amount(u"retenido", u"###########0.00"_s),
        {.name = u"cantidad"_s, .type = ColType::Long, .size = 6, .picture = u"#####0;-####0"_s, .stored = false},
        flag(u"ExisteSuc"),
        flag(u"ExisteUOP"),
        flag(u"ExisteArea"),
        flag(u"ayoban"),
    };
}

// The 26 columns of the lines grid (and the line's withholding, hidden).
QList<GridColumnDecl> LineGrid()
{
    // Hidden columns have no field number, so no line check belongs to them. The visible fields
    // run from 1 to 13, the values checkLineField switches on; columns without a number, such as
    // the amounts, are filled by the line's computation.
    const auto hidden = [](const char16_t* column, int length) {
        return HiddenLineColumn(QString::fromUtf16(column), length, 3200);
    };
    // The right button: the calculator on the typed numbers.
    return qv::screens::columns::withAid({
        {.column = u"consfactmp"_s, .caption = u"Cons."_s, .length = 3, .field = 1, .width = 1085},
        {.column = u"suctmp"_s, .caption = u"Suc."_s, .length = 2, .edit = CellEdit::Always, .field = 2, .width = 900},
        {.column = u"uoptmp"_s, .caption = u"U.O."_s, .length = 2, .edit = CellEdit::Always, .field = 3, .width = 847},
        {.column = u"AreaZavodTmp"_s, .caption = u"Area"_s, .length = 4, .edit = CellEdit::Always, .field = 4,
         .width = 1032},
        {.column = u"cantidadtmp"_s, .caption = u"Cantidad"_s, .length = 15, .edit = CellEdit::Always, .field = 5,
         .width = 2540},
        {.column = u"c_ClaveProdServTMP"_s, .caption = u"Cve. Prod. y Serv. Sat"_s, .length = 15,
         .edit = CellEdit::Always, .kind = CellKind::List, .field = 6, .list = u"prodserv"_s, .width = 3995},
        {.column = u"descriptmp"_s, .caption = u"Descripción"_s, .length = 250, .edit = CellEdit::Always, .field = 7,
         .width = 5318},
        {.column = u"ppartida"_s, .caption = u"Partida"_s, .length = 8, .edit = CellEdit::Always, .field = 8,
         .width = 2037},
        {.column = u"punitmp"_s, .caption = u"Precio Unitario"_s, .length = 18, .edit = CellEdit::Always, .field = 9,
         .width = 2805},
        {.column = u"c_ClaveUnidadTMP"_s, .caption = u"Unidad Sat"_s, .length = 5, .edit = CellEdit::Always,
         .kind = CellKind::List, .field = 10, .list = u"unidad"_s, .width = 2275},
        {.column = u"totlintmp"_s, .caption = u"Importe"_s, .length = 15, .width = 3043},
        {.column = u"IvaIepsTmp"_s, .caption = u"Iva/Ieps"_s, .length = 1, .edit = CellEdit::Always,
         .kind = CellKind::CheckBox, .field = 11, .width = 1349},
        {.column = u"ivalintmp"_s, .caption = u"% I.V.A."_s, .length = 4, .edit = CellEdit::Always,
         .kind = CellKind::List, .field = 12, .list = u"iva"_s, .width = 1402},
        {.column = u"sublintmp"_s, .caption = u"Imp. Iva"_s, .length = 14, .width = 2831},
        {.column = u"TasaIepsTmp"_s, .caption = u"% Ieps"_s, .length = 5, .edit = CellEdit::Always,
         .kind = CellKind::List, .field = 13, .list = u"ieps"_s, .width = 1296},
        {.column = u"ImpIepsTmp"_s, .caption = u"Importe Ieps "_s, .length = 12, .width = 2434},
        {.column = u"totallinea"_s, .caption = u"Total Linea"_s, .length = 15, .width = 2805},
        hidden(u"CveArtTmp", 7),
        hidden(u"UnidadMedTmp", 15),
        hidden(u"cantidad", 6),
        hidden(u"ExisteSuc", 1),
        hidden(u"ExisteUOP", 1),
        hidden(u"ExisteArea", 1),
        hidden(u"ImpDesctoTmp", 12),
        hidden(u"impnvoivatmp", 13),
        hidden(u"ayoban", 1),
        hidden(u"retenido", 15),
    }, QStringList{u"AreaZavodTmp"_s, u"cantidadtmp"_s, u"ppartida"_s, u"punitmp"_s}, CellAid::Calculator);
}

} // namespace

// Builds the description the engine works from. DocumentScreen sets the position, the buttons and
// the hooks after the values listed here, so a left, top or navigation setting added to this list
// would be overwritten.
const TransactionDecl& TFACTTMP::Declaration()
{
    // Built at the first call and then shared by each instance, so nothing that varies from one
    // call of the screen to the next may go in here. Such settings, like the state of the branch
    // columns, are made in QVPrepare.
    static const TransactionDecl decl = DocumentScreen<TFACTTMP>({
        .object = u"TFACTTMP"_s,
        .caption = u"Módulo de Documentos Fiscales"_s,
        .header = DocumentHeaderLevel({
            .table = u"ZEP.FACTTMP"_s,
            .description = u"Tabla Temporal de Documentos Fiscales  (Maestro)"_s,
            .columns = HeaderColumns(),
            .fields = HeaderFields(),
            .cursors = {.read = u"T01405"_s, .lock = u"T01404"_s, .insert = u"T014012"_s, .update = u"T014013"_s,
                        .remove = u"T014014"_s, .keys = u"T014011"_s},
            .keyOrder = {u"emfctmp"_s, u"scfctmp"_s, u"alfctmp"_s, u"numsertmp"_s, u"numfacttmp"_s, u"tipctetmp"_s,
                         u"tipdoctmp"_s},
            .lastField = 11,
        }),
        .grids = {DocumentLinesLevel({
            .names = kDraftLineNames,
            .consecutivePicture = u"##0;-#0"_s,
            .columns = LineColumns(),
            .grid = LineGrid(),
            .cursors = {.read = u"T01403"_s, .lock = u"T01402"_s, .insert = u"T014018"_s, .update = u"T014019"_s,
                        .remove = u"T014020"_s, .keys = u"T014017"_s},
            .widget = u"ctrS26gs"_s,
            .lastField = 13,
            .counterCursor = u"T01409"_s,
            // The budget item is checked again with the line's final amount.
            .recheckFrom = 8,
        })},
        .lists = QList<ValueListDecl>{DocumentTypeList(), ClientTypeList()} +
                 SatCatalogLists({.channel = u"DC1402229"_s, .method = u"DC1403205"_s, .form = u"DC1403201"_s,
                                  .use = u"DC1403218"_s, .product = u"DC1403273"_s, .unit = u"DC1403276"_s}) +
                 QList<ValueListDecl>{
                     // A draft's line is charged no VAT or 16 %.
                     {.name = u"iva"_s,
                      .entries = {{QVariant::fromValue(Currency()), u"0"_s},
                                  {QVariant::fromValue(Currency::fromText(u"0.16")), u"16 %"_s}}},
                     IepsList(),
                 },
        .width = 21240,
        .height = 9675,
        .helpTopic = u"HLP_Tfacttmp.htm"_s,
        .dateTitle = u"facttmp"_s,
        // "Aceptar" on the lines of a new draft ends it as leaving the lines does.
        .confirmEndsNewRecord = true,
        .enterButton = u"qvBtn51"_s,
    });
    return decl;
}

// =================================================================== set-up

TFACTTMP::TFACTTMP() : TransactionScreen(Declaration())
{
    // The draft shows the standard menu with its preview action.
    setMenuMode(MenuMode::DefaultMenu);
}

// Ties each caller argument to the screen member that carries it during the run. The pairs are
// matched by position alone, and neighbours such as emfc, scfc and alfc share a type, so two names
// swapped in one of the lists would still compile and would mix up the key.
int TFACTTMP::QVObjDsp(short& tipdoc, short& tipcte, int& ncliente, QString& numfacttmp, short& emfc, short& scfc,
                       short& alfc, QString& mode, int& numfactValue, QString& numser, short& tipoPersona,
                       QString& numserx, QString& numfactx, QString& folioFiscalOrigen, QString& sucNom,
                       QString& uniNom, QString& tipoRelacion, QString& usuario)
{
    return DisplayTied(std::tie(frA1700tipdo, frA1699tipct, frA1710nclie, frAV13ffactu, frA1694emfct, frA1695scfct,
                                frA1696alfct, frQv_mode, frA1717conse, frA1697numse, frAV40TipoPe, frA2758numse,
                                frA2759numfa, frA3121Folio, frAV63SucNom, frAV64UniNom, frA3363TipoR, frAV66Usuari),
                       tipdoc, tipcte, ncliente, numfacttmp, emfc, scfc, alfc, mode, numfactValue, numser,
                       tipoPersona, numserx, numfactx, folioFiscalOrigen, sucNom, uniNom, tipoRelacion, usuario);
}

// Bundles the members that hold the key, the client and the consecutive. QVPrepare and QVRelease
// both pass this bundle on, so the same members serve the way in and the way out. The draft number
// is not part of it, because it arrives as text and is converted separately.
DocumentCall TFACTTMP::call()
{
    return {.tipdoc = frA1700tipdo, .tipcte = frA1699tipct, .client = frA1710nclie, .emfc = frA1694emfct,
            .scfc = frA1695scfct, .alfc = frA1696alfct, .consecutive = frA1717conse, .series = frA1697numse};
}

// Clears what the screen remembers outside its columns: the provider's payment method, whether the
// client was found, and the year used to search for budget items. Values left from an earlier
// document would otherwise reach the checks of the next one.
void TFACTTMP::qv_Init_all()
{
    TransactionScreen::qv_Init_all();
    providerPayMethod_ = 0;
    clientFound_ = false;
    docYear_ = 0;
}

void TFACTTMP::QVPrepare()
{
    // The base class prepares first; the caller's values are then laid over the prepared header.
    // The key goes in before the call mode is set.
    TransactionScreen::QVPrepare();
    TakeCall(*this, kDraftCallColumns, call());
    // The related document's series and folio, the fiscal folio and the relation type are not in
    // the call bundle, so they are copied one by one. QVRelease returns the same four, and a value
    // added here needs its counterpart there.
    SetAttr(1, u"numsertmpx"_s, qv::RTrim(frA2758numse));
    SetAttr(1, u"numfacttmpx"_s, qv::RTrim(frA2759numfa));
    SetAttr(1, u"FolioFiscalOrigenTmp"_s, qv::RTrim(frA3121Folio));
    SetAttr(1, u"TipoRelacionTMP"_s, qv::RTrim(frA3363TipoR));
    // The draft number from the caller's text (also for "DSP", whose set-up
    // stops before the number is taken).
    if (QString number; DocumentNumberFromText(frAV13ffactu, number))
        SetAttr(1, u"numfacttmp"_s, number);
    SetCallMode(frQv_mode);
    // The lines grid: the branch and unit of a line only on drafts of branch 1.
    const bool branchOne = frA1694emfct == 1;
    // On branch 1 the two columns get the state (true, false), on other branches (false, true),
    // the same pair the consecutive column gets in headerSetUp. The line checks follow the same
    // split: off branch 1 they take branch and unit from the header and skip both lookups.
    SetGridColumnState(2, u"suctmp"_s, branchOne, !branchOne);
    SetGridColumnState(2, u"uoptmp"_s, branchOne, !branchOne);
    SetDerived(u"SucNom"_s, qv::RTrim(frAV63SucNom));
    SetDerived(u"UniNom"_s, qv::RTrim(frAV64UniNom));
}

void TFACTTMP::QVActivated()
{
    // The name registered here is the id that QVDspMnu compares with, so the two strings must stay
    // equal or the preview command would go to the standard commands.
    BQVM_MOD::SetScreenActions({{u"impprev"_s, u"impprev"_s}});
    // Back on the draft, the first panel shows the mode code itself; the
    // start step and a change of level show its caption.
    if (qv::MainForm* frame = qv::MainForm::Instance())
        frame->SetPanel(1, Mode());
}

// Finishes the opening of the screen after the engine's own start. The header is filled and its
// states are set before anything is shown, and the totals come last because they depend on the
// header's discount and withholding values.
void TFACTTMP::QVStart()
{
    TransactionScreen::QVStart();
    // The base start may already have asked for the screen to close; filling in a new draft would
    // then be wasted work.
    if (closeRequested())
        return;
    // A new draft starts blank under the keys given, dated today.
    if (CallMode() == INS) {
        // Clearing comes first because refresh fills only gaps: it dates the draft when the date
        // is empty and sets condictmp when it is 0. The header set-up follows, so that the date
        // rule sees the new date.
        ClearLevel(1);
        refresh();
        headerSetUp();
    }
    // The substitution of a document shows its caption.
    const bool substitution = qv::RTrim(Attr(1, u"TipoRelacionTMP"_s).toString()) == u"04"_s;
    // Only relation type "04" gets the caption. For other types the text is emptied and the box is
    // hidden as well, so no blank box remains in the row.
    SetDerived(u"Sustitucion"_s, substitution ? u"SUSTITUCION DE DOCUMENTO"_s : QString());
    if (QWidget* box = Control(u"edtSustitucion"_s))
        box->setVisible(substitution);
    ShowHeader();
    showTotals();
}

void TFACTTMP::QVRelease()
{
    // The base class releases first, and the header's values are copied back to the fr members
    // afterwards. The mode handed back is the one the screen ended in, which need not be the one
    // it was called with.
    TransactionScreen::QVRelease();
    HandBackCall(*this, kDraftCallColumns, call());
    frQv_mode = Mode();
    frA2758numse = Attr(1, u"numsertmpx"_s).toString();
    frA2759numfa = Attr(1, u"numfacttmpx"_s).toString();
    frA3121Folio = Attr(1, u"FolioFiscalOrigenTmp"_s).toString();
    frA3363TipoR = Attr(1, u"TipoRelacionTMP"_s).toString();
    // These are the three cursors that checkCatalogKey opens for the form, the method and the use.
    // A check that never ran has declared none, and such names are passed over.
    MarkCursorsClosable({"T01406", "T01407", "T01408"});
}

// =========================================================== header steps

TaxOptions TFACTTMP::options() const
{
    // Reads the header at each call instead of keeping a copy, so a changed discount or box takes
    // effect with the next recompute. A box counts as ticked only at 1. StoredLinesTotal uses the
    // same settings for a draft, with the arguments in the same order; changing one side alone
    // would make lists and screen disagree.
    return TaxOptions::ForDraft(LineMoney(*this, 1, u"DesctoTmp"_s), Attr(1, u"retbantmp"_s).toInt() == 1,
                                Attr(1, u"factretentmp"_s).toInt() == 1);
}

DocumentTotals TFACTTMP::Totals() const
{
    return RunningTotalsWithheld(*this);
}

// Returns the text as last formed and computes nothing. Code that changes an amount must call
// formWords before showTotals, or the box shows the words of the earlier total.
QString TFACTTMP::AmountInWords() const { return Total(2, u"words"_s).toString(); }

void TFACTTMP::formWords() { FormAmountInWords(*this, Totals()); }

// The document totals and the amount in words in their boxes.
void TFACTTMP::showTotals()
{
    // The final argument asks for the discount box too, which this screen has among its fields.
    ShowTotalBoxes(*this, Totals(), true);
    SetDerived(u"letra"_s, AmountInWords().toUpper());
}

// "Fecha" can be changed only on drafts dated on or after 10 January 2014.
void TFACTTMP::applyDateRule()
{
    // The comparison ignores the time of day and includes the limit itself: a draft dated 10
    // January 2014 can be redated, one dated the 9th cannot. An empty date keeps the field closed,
    // so a new draft must be dated before this rule runs. A draft being deleted keeps its date as
    // well.
    const Date d = Attr(1, u"fecfacttmp"_s).value<Date>();
    if (QWidget* date = Control(u"edtFecha"_s))
        date->setEnabled(!d.isEmpty() && qvdtfun_mod::DateOnly(d) >= dateLimit() && Mode() != DLT);
}

// The header set-up, whenever the header's field states are set.
void TFACTTMP::headerSetUp()
{
    // In display mode nothing below may run, since it would change the header's number and series.
    // That is why QVPrepare has already set the number for that mode.
    if (Mode() == DSP)
        return;
    SetGridColumnState(2, u"consfactmp"_s, false, true);
    applyDateRule();
    // Type 2 is a receipt, which takes neither the freight nor the iron withholding, so both boxes
    // are hidden. This step can run many times, and setting the visibility both ways keeps it
    // right if the type differs next time.
    const bool receipt = Attr(1, u"tipdoctmp"_s).toInt() == 2;
    for (const QString& box : {u"chkFletes"_s, u"chkFierro"_s})
        if (QWidget* w = Control(box))
            w->setVisible(!receipt);
    // The draft number from the caller's text, eight digits padded with zeros.
    if (QString number; DocumentNumberFromText(frAV13ffactu, number))
        SetAttr(1, u"numfacttmp"_s, number);
    // The unit's series of the document type.
    QString series = Attr(1, u"numsertmp"_s).toString();
    // The current series goes in as the starting value because the lookup leaves it alone for
    // receipts and unknown units. Starting from an empty string would wipe the series, which is
    // part of the key, in those cases.
    drafts::UnitSeries(short(Attr(1, u"emfctmp"_s).toInt()), short(Attr(1, u"scfctmp"_s).toInt()),
                       short(Attr(1, u"tipdoctmp"_s).toInt()), series);
    SetAttr(1, u"numsertmp"_s, qv::RTrim(series));
    ShowHeader();
    // A credit note that cancels a document already cancelled.
    if (Attr(1, u"tipdoctmp"_s).toInt() == 3 && Attr(1, u"cancelcfdtmp"_s).toInt() == 1) {
        // Starts at 0 because the lookup does not touch the flag when the related document is not
        // found. In that case no message appears. When it does appear, it only informs: the set-up
        // goes on and the draft can still be edited.
        short flag = 0;
        drafts::RelatedCancelled(short(Attr(1, u"emfctmp"_s).toInt()), short(Attr(1, u"scfctmp"_s).toInt()),
                                 Attr(1, u"numsertmpx"_s).toString(), Attr(1, u"numfacttmpx"_s).toString(), flag);
        if (flag == 1)
            qv::ShowMessage(u"Ese documento ya esta cancelado..."_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    }
}

// The refresh of the header after a read, or of a new draft.
void TFACTTMP::refresh()
{
    // Forgets the previous client and the previous words before anything is derived for this
    // document. Check 7 sets the client values again, and the words stay empty until formWords
    // runs.
    clientFound_ = false;
    providerPayMethod_ = 0;
    SetTotal(2, u"words"_s, QString());
    // The day comes from the database server, not from the workstation's clock. The first ten
    // characters of the timestamp are the date, so "2024-05-01 09:30:00" gives 2024-05-01. A date
    // already present is kept.
    if (Mode() == INS && Attr(1, u"fecfacttmp"_s).value<Date>().isEmpty()) {
        const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
        SetAttr(1, u"fecfacttmp"_s, QVariant::fromValue(qvdtfun_mod::IsoToDate(now.left(10))));
    }
    if (Mode() == INS && Attr(1, u"condictmp"_s).toInt() == 0)
        SetAttr(1, u"condictmp"_s, 1);
    // The caller's person type and user are written whatever the mode, so they replace the values
    // the header held.
    SetAttr(1, u"factayotmp"_s, int(frAV40TipoPe));
    SetAttr(1, u"UsrCapturaTMP"_s, frAV66Usuari);
    applyDateRule();
    // Must follow the dating above: taken earlier, the year of a new draft would come from an
    // empty date, and check 8 would search for budget items with it.
    docYear_ = DocumentYear(*this, u"fecfacttmp"_s);
    // For client type 3, the provider, the payment method is derived from the client. It has just
    // been reset to 0, so the header carries 0 until lookUpClient finds the provider's own.
    if (Attr(1, u"tipctetmp"_s).toInt() == 3)
        SetAttr(1, u"factmetodopagotmp"_s, int(providerPayMethod_));
}

// The blank header of a new draft: every value outside the key and the
// caller's values, the document number included. The draft just written took
// the number the call gave; the next one takes the next number of the series.
void TFACTTMP::blankNewDraft()
{
    // The number is blanked by hand because it is a key column, and ClearLevel leaves the key as
    // it is. The grid is loaded afterwards, under a key without a number, so that the lines of the
    // draft just written leave the screen.
    SetAttr(1, u"numfacttmp"_s, QString());
    ClearLevel(1);
    LoadGrid(2);
    docYear_ = 0;
    // A copy, so that the type the screen was called with stays unchanged whatever the numbering
    // module does with its argument.
    short tipdoc = frA1700tipdo;
    QString number;
    int consecutive = 0;
    PFOLFAC2_MOD::Execute(frA1694emfct, frA1695scfct, frA1696alfct, tipdoc, number, consecutive);
    // The caller's text has to be replaced as well as the column, because headerSetUp takes the
    // number from this member each time it runs. With the old text left in place, the new draft
    // would get the number of the one just written.
    frAV13ffactu = number;
    frA1717conse = consecutive;
    SetAttr(1, kDraftCallColumns.consecutive, consecutive);
    if (QString n; DocumentNumberFromText(number, n))
        SetAttr(1, u"numfacttmp"_s, n);
}

// The lines were left and committed: a new blank draft, or the end.
void TFACTTMP::afterLinesLeft()
{
    // In insert mode the screen stays open for the next draft. The order matters: the number and
    // the blank header first, then the date and defaults, then the display, and the cursor last.
    // Change and delete handle a single document and close; display mode does neither.
    if (Mode() == INS) {
        blankNewDraft();
        refresh();
        ShowHeader();
        showTotals();
        FocusFirstEditable();
    } else if (Mode() == UPD || Mode() == DLT) {
        RequestClose();
    }
}

// Check 1, after the draft was read by its key.
bool TFACTTMP::keyRead(bool found)
{
    // DocumentFound judges the result of the read against the mode. When it refuses, the check
    // fails at once and neither the names nor the header are touched.
    if (!DocumentFound(*this, found))
        return false;
    if (Mode() == INS) {
        // The names already in the header go in as starting values, since the lookup keeps them
        // when it finds nothing.
        QString b = Attr(1, u"fcnomemptmp"_s).toString(), u = Attr(1, u"fcnomsuctmp"_s).toString(),
                w = Attr(1, u"fcnomalmtmp"_s).toString();
        drafts::WarehouseNames(short(Attr(1, u"emfctmp"_s).toInt()), short(Attr(1, u"scfctmp"_s).toInt()),
                               short(Attr(1, u"alfctmp"_s).toInt()), b, u, w);
        // The cuts match the column sizes declared in HeaderColumns, 35, 30 and 35 characters. A
        // longer name would not fit its column, so a changed size has to be changed in both
        // places.
        SetAttr(1, u"fcnomemptmp"_s, b.left(35));
        SetAttr(1, u"fcnomsuctmp"_s, u.left(30));
        SetAttr(1, u"fcnomalmtmp"_s, w.left(35));
    }
    ShowHeader();
    return true;
}

// Called by the field hook for level 1 with the field's number; returning false means the check
// failed. Numbers without a case, such as the channel (3) and the comments (11), pass unchecked.
// Check 1 does its work in keyRead.
bool TFACTTMP::checkHeaderField(int field)
{
    switch (field) {
    // The freight box (2) has no case of its own. The recompute here covers both boxes, because
    // each line is computed with options(), which reads the two of them.
    case 4:
        // The withholding follows the two boxes.
        RecomputeAllRows(2);
        return true;
    case 5:
        return checkDiscount();
    case 6:
        // The date as read: an impossible one stopped at its field before.
        applyDateRule();
        // Check 8 of the lines searches for the budget item with this year, so it has to follow
        // each change of the date.
        docYear_ = DocumentYear(*this, u"fecfacttmp"_s);
        return true;
    case 7:
        return checkClient();
    // The three checks differ only in column, statement and message, so one method serves them by
    // number.
    case 8:
    case 9:
    case 10:
        return checkCatalogKey(field);
    default:
        return true;
    }
}

// Check 5: the discount percentage recomputes the lines, the totals and the
// withholding with them, and forms the amount in words.
bool TFACTTMP::checkDiscount()
{
    // Stops before any line is recomputed, so a refused percentage changes no amounts. Zero is
    // accepted and means no discount.
    if (LineMoney(*this, 1, u"DesctoTmp"_s) < Currency()) {
        qv::ShowMessage(u"El Porcentaje de Descuento no puede ser negativo"_s, qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
        return false;
    }
    // The steps build on each other: the lines give the totals, the totals give the words, and
    // showTotals only displays what is there. Forming the words before the recompute would spell
    // out the total without the new discount.
    RecomputeAllRows(2);
    formWords();
    SaveTotals(2);
    showTotals();
    return true;
}

// The client by its type, with its fiscal data and CFDI keys.
void TFACTTMP::lookUpClient()
{
    // The payment method known so far goes in with the question and is replaced by the one in the
    // answer, so the member holds the latest value. It reaches the header column only for client
    // type 3; for other types the column is left to its own value.
    const ClientAnswer a =
        LookUpClient(*this, kDraftClientNames, {.cfdiKeys = true, .providerPaymentMethod = providerPayMethod_});
    providerPayMethod_ = a.providerPaymentMethod;
    clientFound_ = a.found;
    if (Attr(1, u"tipctetmp"_s).toInt() == 3)
        SetAttr(1, u"factmetodopagotmp"_s, int(providerPayMethod_));
}

// Check 7: the client number finds the client of its type.
bool TFACTTMP::checkClient()
{
    // The header is shown even before the result is judged, so the user sees what the lookup left
    // in the name and R.F.C. fields next to the message.
    lookUpClient();
    ShowHeader();
    if (!clientFound_) {
        qv::ShowMessage(u"Ese cliente no existe, verifique en el Catálogo correspondiente"_s, qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
        return false;
    }
    if (Attr(1, u"tipctetmp"_s).toInt() == 2)
        LookUpCollectionAccount(*this, kDraftClientNames);
    // An R.F.C. has 12 characters for a company and 13 for a person. Spaces at both ends are
    // dropped before counting, so 12 characters pass while 11 characters followed by two blanks
    // are refused.
    if (qv::RTrim(Attr(1, u"rfcfacttmp"_s).toString()).trimmed().size() <= 11) {
        qv::ShowMessage(u"El  R.F.C.   No Es Valido ... Verificar el Catalogo "_s, qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
        return false;
    }
    // The client is looked up once more and the header and totals shown.
    lookUpClient();
    ShowHeader();
    showTotals();
    return true;
}

// Checks 8 to 10: the payment method, the payment form and the CFDI use exist.
bool TFACTTMP::checkCatalogKey(int field)
{
    struct Catalog {
        const char16_t* column;
        const char16_t* cursor;
        const char16_t* sql;
        const char16_t* message;
        bool text;
    };
    // The order of the rows is the order of the checks: field 8 reads row 0, field 9 row 1 and
    // field 10 row 2. A row inserted in the middle would make each later check query the wrong
    // catalog.
    static const Catalog cats[] = {
        {.column = u"c_CveMetodoPago", .cursor = u"T01407",
         .sql = u"SELECT c_DescMetodoPago FROM ZEP.C_METODOPAGO WHERE c_CveMetodoPago = ?",
         .message = u"No existe 'Metodos Pago'.", .text = true},
        {.column = u"c_CveFormaPago", .cursor = u"T01406",
         .sql = u"SELECT c_Desc_FormaPago FROM ZEP.C_FORMAPAGO WHERE c_CveFormaPago = ?",
         .message = u"No existe 'Formas de Pago'.", .text = false},
        {.column = u"c_CveUsoCFDI", .cursor = u"T01408",
         .sql = u"SELECT c_DescUsoCFDI FROM ZEP.C_USOCFDI WHERE c_CveUsoCFDI = ?",
         .message = u"No existe 'Usos CFDI'.", .text = true},
    };
    // Valid only for fields 8 to 10, the ones checkHeaderField sends here. There is no range test,
    // so another number would read outside the table.
    const Catalog& cat = cats[field - 8];
    const QVariant key = Attr(1, QString::fromUtf16(cat.column));
    auto& c = ScreenCursor(QString::fromUtf16(cat.cursor), QString::fromUtf16(cat.sql));
    // An empty text key is bound as one space, in line with the header, whose empty texts are
    // written blank and not as NULL. The payment form is a number, and an empty one is looked up
    // as 0.
    if (cat.text)
        c.SetText(1, key.toString().isEmpty() ? u" "_s : key.toString());
    else
        c.SetLong(1, key.toInt());
    // Only the status matters: 0 means that the key has a row, and the description selected is not
    // read. The cursor is marked closable before the result is judged, so the failing path
    // releases it too.
    const int st = c.FetchFirst();
    c.SetClosable();
    if (st != 0) {
        qv::ShowMessage(QString::fromUtf16(cat.message), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    return true;
}

// ================================================================ the lines

// The amounts of the current line from its quantity, price and taxes.
void TFACTTMP::computeLine()
{
    // Hooked in as the engine's row computation, so RecomputeRow and RecomputeAllRows lead here.
    // The amounts depend on the header through options(), which is why a change of the discount or
    // of a withholding box must recompute each line.
    const LineAmounts a = ComputeLineColumns(*this, kDraftLineNames, options());
    SetAttr(2, u"cantidad"_s, int(a.wholeQuantity));
    // A line being deleted: the document's words without it.
    if (LevelMode(2) == DLT)
        formWords();
}

// Trailing blanks are dropped, so a prompt closed without a choice gives an empty text.
QString TFACTTMP::prompt(const QString& name) { return qv::RTrim(drafts::Prompt(name)); }

// Called with the number a column carries in LineGrid. A refusal goes through LineFail, which
// receives the field number and the message. The area (4) has no case because it is checked
// together with the quantity in case 5; the two VAT fields, 11 and 12, pass here and their rates
// are tested before the line is written.
bool TFACTTMP::checkLineField(int field)
{
    const short branch = short(Attr(1, u"emfctmp"_s).toInt());
    const bool branchOne = branch == 1;
    switch (field) {
    case 1: {
        // The line as read (a new one is blank, numbered by the counter).
        for (const QString& flag : {u"ExisteSuc"_s, u"ExisteUOP"_s, u"ExisteArea"_s, u"ayoban"_s})
            SetAttr(2, flag, 0);
        const bool isNew = LevelMode(2) == INS;
        // A line that already exists is part of the total, so the words are formed with it. A new
        // line is still blank and adds nothing yet.
        if (!isNew)
            formWords();
        // Defaults: the document's branch and unit (always on other branches),
        // article 9999999 and unit of measure "ZZ".
        if ((isNew && Attr(2, u"uoptmp"_s).toInt() == 0) || !branchOne)
            SetAttr(2, u"uoptmp"_s, Attr(1, u"scfctmp"_s));
        // Example: in a document of branch 7, each line gets branch 7, whatever it held. In one of
        // branch 1, only a new line whose branch is still 0 gets 1, and a branch entered by the
        // user stays.
        if ((isNew && Attr(2, u"suctmp"_s).toInt() == 0) || !branchOne)
            SetAttr(2, u"suctmp"_s, branch);
        if (Attr(2, u"CveArtTmp"_s).toInt() == 0)
            SetAttr(2, u"CveArtTmp"_s, 9999999);
        if (Attr(2, u"UnidadMedTmp"_s).toString().isEmpty())
            SetAttr(2, u"UnidadMedTmp"_s, u"ZZ"_s);
        return true;
    }
    case 2:
        if (branchOne) {
            short found = 0;
            // The answer is kept in the hidden flag before it is judged, so the row records a
            // failed lookup too.
            PBUSCASUCURSAL_MOD::Execute(short(Attr(2, u"suctmp"_s).toInt()), found);
            SetAttr(2, u"ExisteSuc"_s, int(found));
            if (found == 0)
                return LineFail(*this, 2, u"El Numero de Sucursal No Existe ... Verifique !"_s);
        }
        return true;
    case 3:
        if (branchOne) {
            short found = 0;
            // Looks up the unit within the line's own branch, not the document's, so it relies on
            // check 2 having accepted that branch.
            PBUSCAUOP_MOD::Execute(short(Attr(2, u"suctmp"_s).toInt()), short(Attr(2, u"uoptmp"_s).toInt()), found);
            SetAttr(2, u"ExisteUOP"_s, int(found));
            if (found == 0)
                return LineFail(*this, 3, u"La Unidad Operqativa No Corresponde a la Sucursal ... Verifique !"_s);
        }
        return true;
    case 5: {
        const Currency quantity = LineMoney(*this, 2, u"cantidadtmp"_s);
        // Only the whole part of the quantity is wanted, so price and rates are passed as zero. It
        // is stored before the quantity is judged, which keeps the hidden column in step with what
        // was typed.
        SetAttr(2, u"cantidad"_s, int(ComputeLine({quantity, Currency(), Currency(), Currency(), false}, options())
                                          .wholeQuantity));
        // Quantities have three decimals, so 0.001 is the smallest one accepted; zero and negative
        // values fall below it.
        if (quantity < Currency::fromText(u"0.001"))
            return LineFail(*this, 5, u"Error !!  La Cantidad no puede ser Cero o Negativa"_s);
        // An area belongs to a branch and a unit, so the line's three values are looked up
        // together, after checks 2 and 3 have settled the first two.
        const short area = drafts::AreaExists(short(Attr(2, u"suctmp"_s).toInt()), short(Attr(2, u"uoptmp"_s).toInt()),
                                              short(Attr(2, u"AreaZavodTmp"_s).toInt()));
        SetAttr(2, u"ExisteArea"_s, int(area));
        if (area == 0)
            return LineFail(*this, 5, u"El Area Responsable es un dato Obligatorio !"_s);
        return true;
    }
    case 6:
        // The prompt is passed as a function instead of a value, so the modal list does not open
        // merely because the check runs. LineTextGiven decides whether to call it.
        if (!LineTextGiven(*this, u"c_ClaveProdServTMP"_s, [this] { return prompt(u"WMUESTRACVEPROD"_s); }))
            return LineFail(*this, 6, u"La Clave de Producto es un Dato Obligatorio"_s);
        return true;
    case 7:
        // The conditions are tested from left to right, so the description is demanded, and the
        // menu prompt can open, only for client 19 of branch 7. In other documents a blank
        // description passes. The chosen text is put in capitals, as the column is declared.
        if (branch == 7 && Attr(1, u"nclientetmp"_s).toInt() == 19 &&
            !LineTextGiven(*this, u"descriptmp"_s, [this] { return prompt(u"WMUESTRAMENUDIF"_s).toUpper(); }))
            return LineFail(*this, 7, u"No es una Descripcion Correcta y es un Dato Obligatorio"_s);
        return true;
    case 8: {
        // The budget item is checked with the line's amount.
        const Currency amount = ComputeLine({LineMoney(*this, 2, u"cantidadtmp"_s), LineMoney(*this, 2, u"punitmp"_s), Currency(),
                                             Currency(), false},
                                            options())
                                    .amount;
        // The price is field 9 and comes after this one, so on a new line the amount is still zero
        // at the first pass. The level's recheckFrom value of 8 has this check run again once the
        // price is known.
        if (FindBudgetItem(*this, kDraftLineNames, docYear_, amount) == 0)
            return LineFail(*this, 8, u"La Partida no Existe!"_s);
        return true;
    }
    case 9:
        // The row, the words and the totals are brought up to date before the price is judged, so
        // the boxes show the entered price even when it is refused.
        RecomputeRow(2);
        formWords();
        showTotals();
        if (LineMoney(*this, 2, u"punitmp"_s) < Currency::fromText(u"0.001"))
            return LineFail(*this, 9, u"Error !!  El Importe no puede ser Cero o Negativo"_s);
        return true;
    case 10:
        if (!LineTextGiven(*this, u"c_ClaveUnidadTMP"_s, [this] { return prompt(u"WMUESTRACVEUNIDAD"_s); }))
            return LineFail(*this, 10, u"La Unidad de Medida es un Dato Obligatorio"_s);
        return true;
    case 13:
        // The words and totals are handed over as a callback, because they have to be formed again
        // after the rate has been dealt with and not before. As elsewhere, the words come first
        // and the display second.
        return IepsRateChecked(*this, kDraftLineNames, 13,
                               u"Campo Porcentaje Impuesto Especial Prod. y Serv. fuera de rango"_s, [this] {
                                   formWords();
                                   showTotals();
                               });
    default:
        return true;
    }
}

// A line is written only with rates the CFDI charges (ChargedRates) and
// while the document keeps a positive total.
bool TFACTTMP::beforeLineWrite(const QString&)
{
    // The mode is left unnamed because the test is the same for each kind of write. The rates are
    // tested first; if they fail, the total is not examined, so the user is not given two refusals
    // for one line.
    return LineRatesCharged(*this, kDraftLineNames) && PositiveDocumentTotal(Totals());
}

// ================================================================ commands

void TFACTTMP::QVMoveMnu(int n)
{
    // Only command 7 reaches the engine. The other numbers are dropped without a message, in
    // keeping with a screen that is opened on one document and has no navigation buttons.
    if (n == 7)
        TransactionScreen::QVMoveMnu(7);
}

bool TFACTTMP::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    HandlerScope scope(this);
    // The preview is the one command this screen adds, and it runs inside Trapped. Other ids go to
    // the standard commands of the main form.
    if (id == u"impprev"_s)
        Trapped([&] { PrintPreview(); });
    else
        BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    return true;
}

void TFACTTMP::PrintPreview()
{
    // The field still being edited is taken over before the key is read from the header. The
    // header and totals are drawn again afterwards, so the screen shows the values it now holds.
    TakeFocusedField();
    // The preview reads the draft as stored: changes not yet written are not in it.
    drafts::PreviewPrint(short(Attr(1, u"emfctmp"_s).toInt()), short(Attr(1, u"scfctmp"_s).toInt()),
                         short(Attr(1, u"alfctmp"_s).toInt()), Attr(1, u"numsertmp"_s).toString(),
                         Attr(1, u"numfacttmp"_s).toString(), short(Attr(1, u"tipctetmp"_s).toInt()),
                         short(Attr(1, u"tipdoctmp"_s).toInt()));
    ShowHeader();
    showTotals();
}

} // namespace revenue
