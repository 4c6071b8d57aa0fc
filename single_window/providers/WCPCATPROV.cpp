/*
 * Lists one provider group's catalog in a grid and starts the work on its rows. The filter values
 * live in the form that Panel() declares; bindParameters turns them into the six bound values of
 * the query in Declaration() on each reload. The buttons reach the private methods through action
 * names registered in the constructor. Adding and changing open another screen and then reload, so
 * the grid shows what was done there. The prompt only fills in the filters, and the export passes
 * by the grid: it hands the group and the status to RVUCATALOGO_MOD.
 */
#include "single_window/providers/WCPCATPROV.h"

#include "single_window/providers/RVUCATALOGO_MOD.h"
#include "single_window/providers/TCPPROVEEDORES.h"
#include "single_window/providers/WCPINSERTAPROV.h"
#include "single_window/providers/WCPLISTAPROV.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/ui/ShellAccess.h"
#include "runtime/core/Clock.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

// The same constants name the fields in Panel() and look them up through Values(), so a renamed
// widget is changed here only.
const QString kRfc = u"edtQVVCpprovrfc"_s;
const QString kNumber = u"edtQVVCpprovnum"_s;
const QString kName = u"edtQVVDescripcion"_s;
const QString kStatus = u"cmbQVVCpestatus"_s;

// A "contains" pattern of a filter: "%" and "_" typed in it stay wildcards.
QString contains(const QString& filter)
{
    // An empty result is the sign for "not given", which bindParameters turns into NULL; "%%"
    // would match every name instead. Upper case pairs with the UPPER() of the query, so " lopez "
    // becomes "%LOPEZ%" and finds "López" only if it is stored without the accent or the database
    // ignores accents.
    const QString t = qv::Trim(filter).toUpper();
    return t.isEmpty() ? QString() : u"%"_s + t + u"%"_s;
}

ListColumnDecl text(const char16_t* column, const QString& caption, int size)
{
    // For columns whose grid field has the same name as the query column, which includes the
    // aliases Clasificacion and Pago.
    const QString c = QString::fromUtf16(column);
    return {.column = c, .field = c, .caption = caption, .type = ColType::Text, .size = size};
}

} // namespace

const FormDecl& WCPCATPROV::Panel()
{
    // Static because the constructor hands its address to WorkPanel: the declaration has to
    // outlive the panels that use it. Key 9 of the status is no stored status but stands for a
    // range, see bindParameters.
    static const FormDecl decl{
        .object = u"WCPCATPROV"_s,
        .helpTopic = u"HLP_WCPCatProv.htm"_s,
        .fields = {
            {.name = kRfc, .caption = u"R.F.C.:"_s, .length = 13, .upper = true},
            {.name = kNumber, .caption = u"CLAVE DEL PROVEEDOR:"_s, .kind = FormFieldKind::Whole, .digits = 6,
             .picture = u"######;-#####"_s, .calculator = true},
            {.name = kName, .caption = u"NOMBRE DEL PROVEEDOR:"_s, .chars = 40, .length = 80, .upper = true},
            {.name = kStatus, .caption = u"ESTATUS:"_s, .kind = FormFieldKind::List,
             .entries = {{.key = 9, .caption = u"General"_s}, {.key = 0, .caption = u"Activo"_s},
                         {.key = 5, .caption = u"Inactivo"_s}, {.key = 1, .caption = u"Detener pago"_s}},
             .initial = 0},
        },
        .buttons = {{.name = u"Btn_prompt"_s, .text = u"..."_s, .action = u"prompt"_s},
                    {.name = u"Btn_exportar"_s, .text = u"Export_Catalogo"_s, .action = u"export"_s,
                     .variants = {u"branch1"_s}},
                    {.name = u"Btn_insertar"_s, .text = u"Agregar registro"_s, .action = u"add"_s},
                    {.name = u"Btn_edit"_s, .text = u"Modificar"_s, .action = u"change"_s},
                    {.name = u"Btn_delete"_s, .text = u"Eliminar"_s, .action = u"delete"_s}},
        .actions = {u"prompt"_s, u"export"_s, u"add"_s, u"change"_s, u"delete"_s},
    };
    return decl;
}

// The grid columns follow the order of the select list. change() reads CPprovrfc and CPprovtipo
// from the current row by field name, so these two have to stay in the list even if the clerk no
// longer needs to see them. The LEFT JOIN keeps a provider whose state code is not found in
// ZEP.ESTADOS; its state name is then NULL. The brackets around the three OR tests keep group and
// status binding for each of them.
const ListDecl& WCPCATPROV::Declaration()
{
    // The filters are bound values: a filter not given is bound as NULL and
    // matches nothing, so blank filters list no provider.
    static const ListDecl decl{
        .object = u"WCPCATPROV"_s,
        .caption = u"Cátalogo único de proveedores"_s,
        .table = u"ZEP.CPPROVEEDORES"_s,
        .cursor = u"W00122"_s,
        .gridWidget = u"ctrS4gs"_s,
        .sql = u"SELECT P.CPprovrfc, P.CPprovcurp, P.CPprovnum, P.CPprovrazonsocial, P.CPprovappat, P.CPprovapmat, "
               "P.CPprovcalle, P.CPprovnumext, P.CPprovnumint, P.CPprovcolonia, E.EdoNom, P.CPprovpais, P.CPprocp, "
               "P.CPprovtel, P.CPprovfax, P.CPprovemail, P.CPprovnocon, P.CPprovapcon, P.CPprovamcon, "
               "P.CPprovtelcon, P.CPprovfaxcon, P.CPprovmailcon, P.CPprovusucta, P.CPprovususuc, P.CPprovusuuni, "
               "CASE P.CPprovclas WHEN 1 THEN 'Bienes' WHEN 2 THEN 'Servicios' WHEN 3 THEN 'Arrendamiento' "
               "ELSE ' ' END AS Clasificacion, "
               "CASE P.CPprovzona WHEN 1 THEN 'Local' WHEN 2 THEN 'Centralizado' ELSE ' ' END AS Pago, "
               "P.CPprovtipo FROM ZEP.CPPROVEEDORES P LEFT JOIN ZEP.ESTADOS E ON E.EdoCve = P.CPprovestado "
               "WHERE P.CPprovgrupo = ? AND P.CPestatus BETWEEN ? AND ? AND (UPPER(P.CPprovrazonsocial) LIKE ? "
               "OR P.CPprovnum = ? OR UPPER(P.CPprovrfc) LIKE ?) ORDER BY P.CPprovrfc"_s,
        .fetchSize = 12,
        .columns = {
            text(u"CPprovrfc", u"RFC"_s, 13),
            text(u"CPprovcurp", u"CURP"_s, 18),
            {.column = u"CPprovnum"_s, .field = u"CPprovnum"_s, .caption = u"No."_s, .type = ColType::Long,
             .size = 6, .picture = u"#####0;-####0"_s},
            text(u"CPprovrazonsocial", u"Nombre o Razón social"_s, 80),
            text(u"CPprovappat", u"Apellido paterno"_s, 25),
            text(u"CPprovapmat", u"Apellido materno"_s, 25),
            text(u"CPprovcalle", u"Calle"_s, 80),
            text(u"CPprovnumext", u"No.Ext."_s, 10),
            text(u"CPprovnumint", u"No.Int."_s, 10),
            text(u"CPprovcolonia", u"Colonia"_s, 60),
            text(u"EdoNom", u"Nombre del Estado"_s, 20),
            text(u"CPprovpais", u"País"_s, 60),
            text(u"CPprocp", u"Código postal"_s, 5),
            text(u"CPprovtel", u"Teléfono"_s, 20),
            text(u"CPprovfax", u"Fax"_s, 20),
            text(u"CPprovemail", u"E-mail"_s, 30),
            text(u"CPprovnocon", u"Nombre(s)"_s, 80),
            text(u"CPprovapcon", u"Apellido paterno"_s, 25),
            text(u"CPprovamcon", u"Apellido materno"_s, 25),
            text(u"CPprovtelcon", u"Teléfono"_s, 20),
            text(u"CPprovfaxcon", u"Fax"_s, 20),
            text(u"CPprovmailcon", u"E-mail"_s, 30),
            text(u"CPprovusucta", u"Cuenta"_s, 20),
            {.column = u"CPprovususuc"_s, .field = u"CPprovususuc"_s, .caption = u"Sucursal"_s, .size = 2,
             .picture = u"#0;-0"_s},
            {.column = u"CPprovusuuni"_s, .field = u"CPprovusuuni"_s, .caption = u"Unidad"_s, .size = 2,
             .picture = u"#0;-0"_s},
            text(u"Clasificacion", u"Clasificación"_s, 13),
            text(u"Pago", u"Pago"_s, 12),
            {.column = u"CPprovtipo"_s, .field = u"CPprovtipo"_s, .caption = u"Régimen fiscal"_s, .size = 1,
             .picture = u"0"_s},
        },
        .helpTopic = u"HLP_WCPCatProv.htm"_s,
        .width = 11115,
        .height = 5760,
    };
    return decl;
}

QString WCPCATPROV::ExportName(short group, short branch, short unit, const QDate& day)
{
    // Any group but 1 is named MAÍZ. Group 2, branch 3, unit 12 on 5 March 2024 gives
    // MAÍZ_S3_U12_050324.XLS; a second export on the same day by the same unit gets the same name.
    return (group == 1 ? u"BIENES"_s : u"MAÍZ"_s) + u"_S"_s + QString::number(branch) + u"_U"_s
         + QString::number(unit) + u"_"_s + day.toString(u"ddMMyy"_s) + u".XLS"_s;
}

// The action names have to match those of the buttons in Panel(). Modificar and Eliminar share
// change() and differ only in the mode passed on to TCPPROVEEDORES.
WCPCATPROV::WCPCATPROV() : WorkPanel(Declaration(), {.panel = &Panel()})
{
    setMenuMode(MenuMode::OwnButtons);
    OnAction(u"prompt"_s, [this] { prompt(); });
    OnAction(u"export"_s, [this] { exportCatalog(); });
    OnAction(u"add"_s, [this] { add(); });
    OnAction(u"change"_s, [this] { change(u"UPD"_s); });
    OnAction(u"delete"_s, [this] { change(u"DLT"_s); });
}

// The caption and the variant depend on the screen's parameters, which still hold their initial
// zeros in the constructor. The variant name "branch1" has to equal the one on Btn_exportar.
void WCPCATPROV::QVPrepare()
{
    WorkPanel::QVPrepare();
    setCaption(frAV8Grupo == 1   ? u"Catálogo de proveedores de bienes y servicios"_s
               : frAV8Grupo == 2 ? u"Catálogo de proveedores de maíz y servicios inherentes"_s
                                 : u"Cátalogo único de proveedores"_s);
    // Only users of branch 1 export the catalog.
    SetVariant(frAV5SucCve == 1 ? u"branch1"_s : u"other"_s);
}

void WCPCATPROV::QVStart()
{
    WorkPanel::QVStart();
}

void WCPCATPROV::bindParameters(qv::data::Cursor& c)
{
    // Every reload (Enter, Refresh, F5) takes the filters as they are typed.
    DeclaredForm* v = Values();
    if (v)
        v->TakeAll();
    // Without a form the status is 0 and no filter is given, so the query finds nothing.
    const int status = v ? v->KeyNumber(kStatus) : 0;
    const QString name = v ? contains(v->TextOf(kName)) : QString();
    const QString rfc = v ? contains(v->TextOf(kRfc)) : QString();
    const int number = v ? v->WholeOf(kNumber) : 0;
    // The positions follow the question marks of the query. Key 9 (General) widens the status to 0
    // through 8; any other key gives a range of one value, so 5 binds 5 and 5. With group 1,
    // status Activo and only the name "lopez" typed, the values are 1, 0, 0, "%LOPEZ%", NULL,
    // NULL. A comparison with NULL is never true, but the OR lets the name alone decide. A number
    // of 0 counts as not given.
    c.SetShort(1, frAV8Grupo);
    c.SetShort(2, short(status == 9 ? 0 : status));
    c.SetShort(3, short(status == 9 ? 8 : status));
    c.SetText(4, name, name.isEmpty());
    c.SetLong(5, number, number == 0);
    c.SetText(6, rfc, rfc.isEmpty());
}

// Besides serving Enter, this is the refresh that add() and change() call when their screen has
// closed.
bool WCPCATPROV::Qv_Enter_exec()
{
    if (DeclaredForm* v = Values())
        v->TakeAll();
    Reload();
    return true;
}

// The screen takes its parameters in another order than this panel holds them: the user first, the
// group last. Locals are passed because QVObjDsp can write to its arguments, as prompt() relies
// on; the panel's own values stay as they are.
void WCPCATPROV::add()
{
    WCPINSERTAPROV screen;
    QString user = frAV7Usuario;
    short branch = frAV5SucCve, unit = frAV6UopCve, group = frAV8Grupo;
    screen.QVObjDsp(user, branch, unit, group);
    Qv_Enter_exec();
}

// The current row has to be read before RowValue is asked. With no row chosen the type converts to
// 0 and the RFC to an empty string; either one alone is enough to show the message instead of
// opening the transaction. The grid is reloaded in both cases, with the filters as they stand.
void WCPCATPROV::change(const QString& mode)
{
    readCurrentRow();
    const QString rfc = qv::RTrim(RowValue(u"CPprovrfc"_s).toString());
    short type = short(RowValue(u"CPprovtipo"_s).toInt());
    if (type == 0 || rfc.isEmpty()) {
        qv::ShowMessage(mode == u"UPD"_s
                            ? u"Error: Para modificar un registro, primero debe seleccionar un proveedor..."_s
                            : u"Error: Para eliminar un registro, primero debe seleccionar un proveedor..."_s,
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    } else {
        TCPPROVEEDORES screen;
        QString r = rfc, user = frAV7Usuario, m = mode;
        // The type, group, branch and unit are all shorts, so the compiler would not notice two of
        // them swapped: the order of the call has to follow QV_SCREEN_PARAMS in TCPPROVEEDORES.
        short group = frAV8Grupo, branch = frAV5SucCve, unit = frAV6UopCve;
        screen.QVObjDsp(type, r, group, user, branch, unit, m);
    }
    Qv_Enter_exec();
}

// The locals are filled by the list. When it is closed without a choice they come back empty and
// 0, which clears the three filters here. The group is received because the list has four
// parameters, but it is not used: the query keeps to frAV8Grupo.
void WCPCATPROV::prompt()
{
    WCPLISTAPROV list;
    QString rfc, name;
    int number = 0;
    short group = 0;
    list.QVObjDsp(rfc, number, name, group);
    // The chosen provider's values become the filters; the grid keeps its
    // rows until the next refresh.
    if (DeclaredForm* v = Values()) {
        v->SetText(kRfc, rfc);
        v->SetWhole(kNumber, number);
        v->SetText(kName, name);
    }
}

void WCPCATPROV::exportCatalog()
{
    // The status goes out as its key, so General is passed as 9 and not as the range 0 to 8 that
    // the grid's query gets. RFC, number and name do not narrow the export.
    const short status = short(Values() ? Values()->KeyNumber(kStatus) : 0);
    const QString name = ExportName(frAV8Grupo, frAV5SucCve, frAV6UopCve, qv::clock::Today());
    const QString path = qv::report::PrepareOutputFile(name);
    // Nothing is told or opened unless the file was written.
    if (path.isEmpty() || !RVUCATALOGO_MOD::Execute(frAV8Grupo, status, path))
        return;
    qv::NoteWrittenFile(path);
    qv::ShowMessage(u"El archivo quedo guardado como: "_s + name + u" en "_s
                        + QDir::toNativeSeparators(QFileInfo(path).absolutePath()),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
    clsQVShell().QVOpenDoc(path, this);
}

} // namespace single_window
