/*
 * Lists rows of CFD.CFDI that fit an RNE line and attaches the UUID of the chosen row to that
 * line. The shared list class keeps a copy of the line, binds the statement's parameters from it
 * and hands line and UUID to PCPASIGNACFDI_MOD; two subclasses supply the declarations, and
 * variant_ decides the parameters, the filters and what Enter does. Grid columns, SELECT list and
 * statement text come from one column table. The parameters are bound by position, so a change to
 * a WHERE text must be matched in bindParameters.
 */
#include "payables/contra_recibo_elaboration/WCPREPOSITORIO.h"

#include "payables/contra_recibo_elaboration/PCPASIGNACFDI_MOD.h"
#include "payables/contra_recibo_elaboration/WCPAJUSTE.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTableView>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace payables {

namespace {

// The repository's columns in the grid's order; the statement reads them the
// other way round.
QList<ListColumnDecl> repositoryColumns()
{
    // One name serves as both the database column and the grid field, which lets RowValue be asked
    // for "CFDIUUID" directly. Captions are read as UTF-8; names and pictures must stay within
    // Latin-1.
    const auto col = [](const char* name, const char* caption, ColType type, int size, const char* picture) {
        return ListColumnDecl{.column = QString::fromLatin1(name), .field = QString::fromLatin1(name),
                              .caption = QString::fromUtf8(caption), .type = type, .size = size,
                              .picture = QString::fromLatin1(picture)};
    };
    return {
        col("CFDITIPO", "TIPO", ColType::Short, 4, "###0;-##0"),
        col("CFDIUUID", "CFDIUUID", ColType::Text, 36, ""),
        col("CFDISERIE", "SERIE", ColType::Text, 10, ""),
        col("CFDIFOLIO", "FOLIO", ColType::Text, 40, ""),
        col("CFDISUCURSAL", "SUC", ColType::Short, 2, "#0;-0"),
        col("CFDIUNIDAD", "UND", ColType::Long, 5, "####0;-###0"),
        col("CFDIRFC", "RFC", ColType::Text, 13, ""),
        col("CFDIALMACEN", "ALMACEN", ColType::Short, 4, "###0;-##0"),
        col("CFDICLAVEPROVEEDOR", "PROV", ColType::Long, 6, "#####0;-####0"),
        col("CFDICLIENTE", "CLIENTE", ColType::Short, 4, "###0;-##0"),
        col("CFDISUBTOTAL", "SUBTOTAL", ColType::Money, 12, "########0.00;-#######0.00"),
        col("CFDIMONTOIMPUESTO", "IMPUESTO", ColType::Money, 15, "###########0.00;-##########0.00"),
        col("CFDIMONTOTOTAL", "IMPORTE TOTAL", ColType::Money, 15, "###########0.00;-##########0.00"),
        col("CFDICONTRATO", "CONTRATO", ColType::Text, 20, ""),
        col("CFDIFECHA", "FECHA", ColType::Date, 10, "dd/mm/yyyy"),
        col("CFDIPEDIDO", "PEDIDO", ColType::Money, 12, "###########0;-##########0"),
        col("CFDICOMPROBANTETIPO", "COMPROBANTE", ColType::Text, 20, ""),
        col("CFDIRFCRECEPTOR", "RFC RECEPTOR", ColType::Text, 13, ""),
        col("CFDIFACTURAXION", "CFDIFACTURAXION", ColType::Text, 200, ""),
        col("CFDICANAL", "CANAL", ColType::Short, 4, "###0;-##0"),
        col("CFDIPOLIZACONTRARECIBO", "CR", ColType::Long, 6, "#####0;-####0"),
        col("CFDIPOLIZACEGAP", "ZAVOD", ColType::Long, 6, "#####0;-####0"),
        col("CFDIFECHAPOLIZA", "F/POLIZA", ColType::Date, 10, "dd/mm/yy"),
        col("CFDITIPOPOLIZA", "TIPO POLIZA", ColType::Short, 1, "0"),
        col("CFDINUMEROPOLIZA", "POLIZA", ColType::Long, 6, "#####0;-####0"),
        col("CFDIPOLIZAESTADOPROC", "PROC", ColType::Short, 2, "#0;-0"),
        col("CFDIESTATUSPAGO", "ESTATUS", ColType::Text, 20, ""),
        col("CFDILUGAREXPEDICION", "LUGAR EXPEDICION", ColType::Text, 255, ""),
        col("CFDICANCELADO", "CANCELADO", ColType::Short, 1, "0"),
        col("CFDIDESCUENTO", "DESCUENTO", ColType::Money, 12, "########0.00;-#######0.00"),
    };
}

// Columns the grid keeps but does not show.
const QStringList kHidden = {u"CFDISUCURSAL"_s, u"CFDIUNIDAD"_s, u"CFDIFECHA"_s, u"CFDIFACTURAXION"_s,
                             u"CFDICANAL"_s};

QStringList selectList()
{
    // Walks the columns backwards, so CFDIDESCUENTO is read first and CFDITIPO last. The same list
    // goes into the SQL text and into selectColumns, which keeps the two in agreement when a
    // column is added.
    QStringList out;
    const QList<ListColumnDecl> cols = repositoryColumns();
    for (auto it = cols.crbegin(); it != cols.crend(); ++it)
        out << it->column;
    return out;
}

QString selectSql(const QString& conditions)
{
    // The conditions follow WHERE directly, so they must not be empty. They are put in as they
    // are; values belong in ? marks. The 15 of the hint equals the fetch size of both lists.
    return u"SELECT /*+ FIRST_ROWS(15) */ "_s + selectList().join(u", "_s) + u" FROM CFD.CFDI WHERE "_s + conditions
           + u" ORDER BY CFDIUUID, CFDISERIE, CFDIFOLIO"_s;
}

// "Datos de RNE:": the line the list works for, read-only.
QList<FormFieldDecl> lineFields(bool withOrder)
{
    // Builds a read-only whole-number box. newRow defaults to false, so a box stays on the current
    // row unless it asks for a new one.
    const auto shown = [](const char* name, const char* caption, int digits, const char* picture,
                          bool newRow = false) {
        return FormFieldDecl{.name = QString::fromLatin1(name), .caption = QString::fromUtf8(caption),
                             .kind = FormFieldKind::Whole, .digits = digits, .picture = QString::fromLatin1(picture),
                             .readOnly = true, .newRow = newRow};
    };
    QList<FormFieldDecl> out{
        shown("edtQVVEmprempr", "", 2, "##;-#", true),
        shown("edtQVVProvcls", "", 2, "#0;-0"),
        shown("edtQVVAniio", "Año:", 4, "###0;-##0", true),
        shown("edtQVVEmprsuc", "Unidad:", 2, "#"),
        shown("edtQVVProvnum", "Proveedor:", 6, "###0;-##0"),
        {.name = u"edtQVVEmpralma"_s, .caption = u"Almacén:"_s, .length = 5, .upper = true, .readOnly = true,
         .newRow = false},
        shown("edtQVVTiporne", "Tipo:", 2, "#0;-0"),
        shown("edtQVVNotent", "RNE:", 6, "#####0;-####0"),
        shown("edtQVVLinea", "Línea:", 2, "#0;-0"),
    };
    // Only the supplier list has this box, and showHeader fills it under the same condition; the
    // two must change together.
    if (withOrder)
        out << shown("edtQVVCpordensuministro", "Pedido:", 6, "#####0;-####0");
    return out;
}

} // namespace

// These three give code outside this unit the same columns, statement and select list that both
// screens use.
QList<ListColumnDecl> CfdiRepositoryColumns() { return repositoryColumns(); }
QString CfdiRepositorySql(const QString& conditions) { return selectSql(conditions); }
QStringList CfdiRepositorySelect() { return selectList(); }

QString OrganisationRfc()
{
    // Trimmed and put in capitals because the statements compare it for equality with a column
    // that is only trimmed: a value in small letters would not match one stored in capitals.
    return qv::Trim(QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, u"CFDI"_s, u"OrganisationRfc"_s,
                                              u"VEL850101AB1"_s))
        .toUpper();
}

// ------------------------------------------------------------------ pattern

CfdiRepositoryList::CfdiRepositoryList(const ListDecl& list, const FormDecl& header, Variant variant)
    : WorkPanel(list, {.panel = &header}), variant_(variant)
{
    setDesignedPlacement(45, 375, list.width, list.height);
    // The position in the declaration is used as the grid's column number, so this relies on the
    // grid keeping the declared order.
    for (int i = 0; i < list.columns.size(); ++i)
        if (kHidden.contains(list.columns[i].column))
            Grid()->setColumnHidden(i, true);
}

int CfdiRepositoryList::Show(CfdiListLine& line, qv::Currency& netrne, short& cfdiType)
{
    // The list changes none of the values it is given.
    return Display(
        [&] {
            line_ = line;
            netrne_ = netrne;
            cfdiType_ = cfdiType;
        },
        [] {});
}

void CfdiRepositoryList::QVStart()
{
    if (variant_ == Variant::Supplier) {
        // The filters start from the line: its supplier's RFC and its order.
        filterValues_[0] = qv::Trim(line_.rfc).toUpper();
        filterValues_[1] = line_.cpordensuministro;
    }
    WorkPanel::QVStart();
    showHeader();
}

void CfdiRepositoryList::showHeader()
{
    // Fills the boxes from line_, the list's own copy. It runs at the start and again after an
    // assignment.
    DeclaredForm* f = Values();
    f->SetWhole(u"edtQVVEmprempr"_s, line_.emprempr);
    f->SetWhole(u"edtQVVProvcls"_s, line_.provcls);
    f->SetWhole(u"edtQVVAniio"_s, line_.aniio);
    f->SetWhole(u"edtQVVEmprsuc"_s, line_.emprsuc);
    f->SetWhole(u"edtQVVProvnum"_s, line_.provnum);
    f->SetText(u"edtQVVEmpralma"_s, line_.empralma.toUpper());
    f->SetWhole(u"edtQVVTiporne"_s, line_.tiporne);
    f->SetWhole(u"edtQVVNotent"_s, line_.notent);
    f->SetWhole(u"edtQVVLinea"_s, line_.linea);
    if (variant_ == Variant::Supplier)
        f->SetWhole(u"edtQVVCpordensuministro"_s, line_.cpordensuministro);
    f->ShowAll();
}

void CfdiRepositoryList::bindParameters(qv::data::Cursor& c)
{
    // The positions follow the ? marks of each WHERE text. The two variants put the RFCs in
    // opposite roles: for the supplier list the line's supplier is CFDIRFC and the organisation
    // CFDIRFCRECEPTOR, for the other list the reverse. RFC and order number come from the filters
    // in the supplier list, so the clerk can search beyond the line's own order.
    if (variant_ == Variant::Supplier) {
        c.SetShort(1, line_.emprempr);
        c.SetShort(2, line_.emprsuc);
        c.SetText(3, qv::Trim(filterValues_.value(0).toString()));
        c.SetLong(4, filterValues_.value(1).toInt());
        c.SetText(5, OrganisationRfc());
    } else {
        // Branch 15 lists every unit from 1 up, any other branch the line's
        // own unit: one range on the unit, one statement.
        const bool everyUnit = line_.emprempr == 15;
        // Branch 15 binds 1 and 99999 to the BETWEEN. Branch 3 with unit 7 binds 7 and 7, which
        // makes the range an equality.
        c.SetShort(1, cfdiType_);
        c.SetShort(2, line_.emprempr);
        c.SetLong(3, everyUnit ? 1 : line_.emprsuc);
        c.SetLong(4, everyUnit ? 99999 : line_.emprsuc);
        c.SetText(5, qv::Trim(line_.rfc).toUpper());
        c.SetText(6, OrganisationRfc());
    }
}

void CfdiRepositoryList::EnterButton()
{
    // For the supplier list the button attaches and the Enter key only searches, and the list
    // stays open after attaching. For the organisation list the button reads the rows again and
    // then does what Enter does: attach and close.
    if (variant_ != Variant::Organisation) {
        // A changed filter is only taken: the row the clerk chose is the one
        // attached, the list is not read again under it.
        for (int i = 0; i < filters_.size(); ++i)
            readFilter(i);
        assign();
        return;
    }
    Refresh();
    Qv_Enter_exec();
}

bool CfdiRepositoryList::Qv_Enter_exec()
{
    if (variant_ != Variant::Organisation) {
        // Enter applies a changed filter; it attaches nothing.
        for (int i = 0; i < filters_.size(); ++i)
            readFilter(i);
        // The list is read again here, unlike under the button, because the clerk is still
        // searching and has not settled on a row.
        Refresh();
        return true;
    }
    assign();
    RequestClose();
    return true;
}

bool CfdiRepositoryList::QVKeyDown(QKeyEvent* e)
{
    // Escape is taken before the base class sees it and closes the list without attaching
    // anything.
    if (e->key() == Qt::Key_Escape) {
        Unload();
        return true;
    }
    return WorkPanel::QVKeyDown(e);
}

void CfdiRepositoryList::assign()
{
    // The current row is read first, since the UUID is then taken from the row's values.
    readCurrentRow();
    assignUuid(RowValue(u"CFDIUUID"_s).toString());
    showHeader();
}

void CfdiRepositoryList::assignUuid(const QString& uuid)
{
    // The nine key values identify the RNE line and come from line_, not from the chosen CFDI row;
    // the row supplies only its UUID.
    PCPASIGNACFDI_MOD::Execute(line_.aniio, line_.emprempr, line_.emprsuc, line_.provcls, line_.provnum,
                               line_.empralma, line_.tiporne, line_.notent, line_.linea, uuid);
}

// ---------------------------------------------------------------- supplier

const ListDecl& WCPREPOSITORIO4::Declaration()
{
    // The five ? marks are branch, unit, supplier RFC, order number and receiver RFC, in that
    // order. The state column is tested for 0 and for NULL separately, because in SQL a comparison
    // of NULL with 0 is not true and such rows would drop out of the list.
    static const ListDecl decl{
        .object = u"WCPREPOSITORIO4"_s,
        .caption = u"Repositorio de CFDI Proveedores"_s,
        .table = u"CFD.CFDI"_s,
        .cursor = u"W00612"_s,
        .gridWidget = u"ctrS14gs"_s,
        .sql = selectSql(u"CFDITIPO IN (4, 18, 23) AND CFDISUCURSAL = ? AND CFDIUNIDAD = ? AND TRIM(CFDIRFC) = ? "
                         "AND CFDIPEDIDO = ? AND TRIM(CFDIRFCRECEPTOR) = ? "
                         "AND (CFDIPOLIZAESTADOPROC = 0 OR CFDIPOLIZAESTADOPROC IS NULL)"_s),
        .selectColumns = selectList(),
        .fetchSize = 15,
        .filters = {
            {.widget = u"edtQVVProvrfc1"_s, .caption = u"RFC del proveedor:"_s, .column = u"CFDIRFC"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 13, .upper = true},
            {.widget = u"edtQVVCpordensuministro1"_s, .caption = u"Buscar por otro número de pedido:"_s,
             .column = u"CFDIPEDIDO"_s, .type = ColType::Long, .size = 6, .picture = u"#####0;-####0"_s},
        },
        .columns = repositoryColumns(),
        .helpTopic = u"HLP_WCPRepositorio4.htm"_s,
        .width = 19020,
        .height = 6300,
        .datastore = u"CFDI"_s,
        .enterCaption = u"Asignación UUID Factura"_s,
    };
    return decl;
}

const FormDecl& WCPREPOSITORIO4::Header()
{
    // The header is a declaration of its own, with the order box included; the constructor passes
    // it to the shared class beside the list.
    static const FormDecl decl{.object = u"WCPREPOSITORIO4"_s, .fields = lineFields(true)};
    return decl;
}

WCPREPOSITORIO4::WCPREPOSITORIO4() : CfdiRepositoryList(Declaration(), Header(), Variant::Supplier) {}

int WCPREPOSITORIO4::QVObjDsp(CfdiListLine& line)
{
    // Guards against a second copy of this list: a call made while it is open returns 0 at once.
    // The pointer empties itself when the local list is destroyed.
    static QPointer<WCPREPOSITORIO4> shown;
    if (shown && shown->isOpen())
        return 0;
    WCPREPOSITORIO4 list;
    shown = &list;
    // Show takes these two by reference for the organisation list. The supplier statement has no
    // mark for either, so empty values do here.
    qv::Currency net;
    short kind = 0;
    return list.Show(line, net, kind);
}

// ------------------------------------------------------------ organisation

const ListDecl& WCPREPOSITORIO2::Declaration()
{
    // Six ? marks: type, branch, lowest and highest unit, receiver RFC, issuer RFC. No filters are
    // declared, so the rows depend only on the line, the type handed over and the configured RFC.
    static const ListDecl decl{
        .object = u"WCPREPOSITORIO2"_s,
        .caption = u"Repositorio de CFDI Velmora"_s,
        .table = u"CFD.CFDI"_s,
        .cursor = u"W00632"_s,
        .gridWidget = u"ctrS22gs"_s,
        .sql = selectSql(u"CFDITIPO = ? AND CFDISUCURSAL = ? AND CFDIUNIDAD BETWEEN ? AND ? "
                         "AND TRIM(CFDIRFCRECEPTOR) = ? AND TRIM(CFDIRFC) = ? "
                         "AND (CFDIPOLIZAESTADOPROC = 0 OR CFDIPOLIZAESTADOPROC IS NULL)"_s),
        .selectColumns = selectList(),
        .fetchSize = 15,
        .columns = repositoryColumns(),
        .helpTopic = u"HLP_WCPRepositorio2.htm"_s,
        .width = 19050,
        .height = 6240,
        .datastore = u"CFDI"_s,
        .enterCaption = u"Asignación UUID Factura"_s,
    };
    return decl;
}

const FormDecl& WCPREPOSITORIO2::Header()
{
    static const FormDecl decl{.object = u"WCPREPOSITORIO2"_s, .fields = lineFields(false)};
    return decl;
}

WCPREPOSITORIO2::WCPREPOSITORIO2() : CfdiRepositoryList(Declaration(), Header(), Variant::Organisation) {}

int WCPREPOSITORIO2::QVObjDsp(CfdiListLine& line, qv::Currency& netrne, short& cfdiType)
{
    // This guard is separate from the one in WCPREPOSITORIO4, so it does not stop the supplier
    // list from opening.
    static QPointer<WCPREPOSITORIO2> shown;
    if (shown && shown->isOpen())
        return 0;
    WCPREPOSITORIO2 list;
    shown = &list;
    return list.Show(line, netrne, cfdiType);
}

void RegisterCfdiAdjustmentScreens()
{
    // Makes a repeated call harmless: the three declarations are added once. WCPAJUSTE also
    // registers a function that creates the dialog, while the two lists register their
    // declarations alone.
    static bool done = false;
    if (done)
        return;
    done = true;
    registry::Add(&WCPREPOSITORIO4::Declaration);
    registry::Add(&WCPREPOSITORIO2::Declaration);
    registry::Add(&WCPAJUSTE::Declaration, [] { return new WCPAJUSTE; });
}

} // namespace payables
