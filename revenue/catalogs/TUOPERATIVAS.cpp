/*
 * Describes a screen that edits one row of ZEP.BCUOPERATIVAS and supplies the hooks that its table
 * alone cannot cover. The caller's SucCve and UopCve, bound in the constructor, choose the row;
 * TransactionScreen works from the shared declaration and calls back into the functions here. Two
 * shown values, SucDesc and UopEdoDes, are not columns of the table: the hooks read them from
 * other sources and store them as derived values. The state lookup serves twice, once as a check
 * that can stop the user and once just to fill in the name after a load.
 */
#include "revenue/catalogs/TUOPERATIVAS.h"

#include "common/lookups/BranchUnitNames.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

namespace {

// Branch first, unit second. This order is shared by the parameters, the key order and the
// keyColumns of every delete check, whose own columns are listed to pair with it by position. For
// branch 3 and unit 2, the check on ZEP.EMPLEADOS looks for emep 3 and scep 2, so swapping the
// names here would turn every check to another unit. The list is built when the program starts, so
// Declaration() must not be called from another file's static initializer, which could run
// earlier.
const QStringList kUnitKeys = {QStringLiteral("SucCve"), QStringLiteral("UopCve")};

// The branch name, read for the caller's branch whenever the field states are set.
void showBranchName(TransactionScreen& s)
{
    // The branch comes from the caller's parameter and not from the record, so the name does not
    // depend on a unit having been loaded. The cursor name and the object name go along to
    // identify the read as this screen's.
    const auto name = qv::lookups::ReadBranchName(short(s.Param(QStringLiteral("SucCve")).toInt()),
                                                  qv::lookups::NameSource::View,
                                                  {QStringLiteral("T00694"), s.decl().object});
    // A branch without a name writes an empty text instead of leaving the field alone, so a name
    // from an earlier read cannot stay on the screen. Nothing is reported: the name is for display
    // and does not decide whether the unit can be edited.
    s.SetDerived(QStringLiteral("SucDesc"), name ? name->toUpper() : QString());
}

// The state name of the unit's UopEdo; false when the state does not exist.
bool readStateName(TransactionScreen& s)
{
    // The cursor is held by the screen and only borrowed here by reference, so this function must
    // not delete it. The statement has one placeholder and one result column, both addressed by
    // position starting at 1; the UopEdoDes alias plays no part in the read.
    auto& c = s.ScreenCursor(QStringLiteral("T00695"),
                             QStringLiteral("SELECT EdoNom UopEdoDes FROM ZEP.ESTADOS WHERE EdoCve = ?"));
    // UopEdo is nullable, and a value that does not convert to a number becomes 0. Such a unit is
    // therefore looked up as state 0 and passes only if ZEP.ESTADOS has a row with that key.
    c.SetShort(1, short(s.Attr(1, QStringLiteral("UopEdo")).toInt()));
    const int st = c.FetchFirst();
    // Status 0 means a row was read, and only then is the column fetched. In the other case the
    // name is blanked, so the old state's name never stands beside a code that was not found. The
    // derived value is thus set on both paths, before the caller sees the result.
    s.SetDerived(QStringLiteral("UopEdoDes"), st == 0 ? c.GetText(1).toUpper() : QString());
    // Comes after the text has been taken from the row, and on both paths, so the cursor is given
    // up whether or not the state exists.
    c.SetClosable();
    return st == 0;
}

// Runs as the afterKeyRead hook, and its result says whether the screen may go on with the record.
// The flag in the second parameter is not used, so the check is the same for both of its values.
// When it succeeds the state name is already in place, because readStateName stores it as a side
// effect.
bool checkState(TransactionScreen& s, bool)
{
    if (readStateName(s))
        return true;
    // UopEdo is a disabled field, so the user cannot correct the state here. That is why the focus
    // goes back to the key field and not to the state.
    qv::ShowMessage(QStringLiteral("No existe 'SubUopEdo'."), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    s.FocusKeyField();
    return false;
}

} // namespace

// Built once, on the first call, and then shared by the registry and every instance of the screen,
// so nothing in it may depend on one caller's branch or unit. The delete checks cover tables that
// name the unit differently: most use SucCve and UopCve, but employees, posts and areas use emep
// and scep, and two tables are read through the "finan" datastore. A new table that refers to
// units needs its own entry, with a cursor name not yet used, or its rows will not hold back a
// deletion.
const TransactionDecl& TUOPERATIVAS::Declaration()
{
    // Picture of the two-digit numbers: both keys, the state, and SucAnt and UniAnt. The part
    // after the semicolon is the form for negative values.
    static const QString key = u"#0;-0"_s;
    // Picture of the four-digit treasury and accounting keys. The postal code has five digits and
    // so carries a longer picture of its own.
    static const QString num4 = u"###0;-##0"_s;
    // The Navigate text below is written by hand and must list the same 18 columns in the same
    // order as .columns; adding or moving a column in one place alone would put values under the
    // wrong names. Its two placeholders follow kUnitKeys, branch then unit. UopHost, UopSerRec,
    // SucAnt and UniAnt have no field on the screen but keep their places in that list. Among the
    // fields, UopCve has number 1 and the seven editable ones 2 to 8, so .lastField must grow with
    // them. Designated initializers must also follow the order in which the structures declare
    // their members.
    static const TransactionDecl decl{
        .object = u"TUOPERATIVAS"_s,
        .caption = u"Unidades Operativas"_s,
        .params = kUnitKeys,
        .header = {
            .table = u"ZEP.BCUOPERATIVAS"_s,
            .description = u"Unidades Operativas"_s,
            // The 18 columns in the order every statement of the screen names them.
            .columns = {
                {.name = u"UopCve"_s, .size = 2, .key = true, .picture = key, .attrNo = 48,
                 .caption = u"U.Operativa"_s},
                {.name = u"UopRazon"_s, .type = ColType::Text, .size = 50, .nullable = true, .picture = u">"_s,
                 .upper = true, .attrNo = 51},
                {.name = u"UopCp"_s, .type = ColType::Long, .size = 5, .nullable = true, .picture = u"####0;-###0"_s,
                 .attrNo = 1061, .caption = u"C.P."_s},
                {.name = u"uopPob"_s, .type = ColType::Text, .size = 20, .nullable = true, .attrNo = 1962,
                 .caption = u"Población"_s},
                {.name = u"UopDir"_s, .type = ColType::Text, .size = 130, .nullable = true, .picture = u">"_s,
                 .upper = true, .attrNo = 1062, .caption = u"Domicilio"_s},
                {.name = u"UopRfc"_s, .type = ColType::Text, .size = 15, .nullable = true, .attrNo = 1063,
                 .caption = u"R.F.C."_s},
                {.name = u"UopTel"_s, .type = ColType::Text, .size = 15, .nullable = true, .attrNo = 1064,
                 .caption = u"Teléfono"_s},
                {.name = u"UopHost"_s, .type = ColType::Text, .size = 20, .nullable = true},
                {.name = u"UopSerFact"_s, .type = ColType::Text, .size = 7, .nullable = true, .picture = u">"_s,
                 .upper = true, .attrNo = 1617, .caption = u"Serie Facturas"_s},
                {.name = u"UopSerRec"_s, .type = ColType::Text, .size = 7, .nullable = true},
                {.name = u"UopSerNoCre"_s, .type = ColType::Text, .size = 7, .nullable = true, .picture = u">"_s,
                 .upper = true, .attrNo = 1619, .caption = u"Serie Notas de Crédito"_s},
                {.name = u"UopSerNoCar"_s, .type = ColType::Text, .size = 7, .nullable = true, .picture = u">"_s,
                 .upper = true, .attrNo = 1620, .caption = u"Serie Notas de Cargo"_s},
                {.name = u"UopTes"_s, .size = 4, .nullable = true, .picture = num4, .attrNo = 1963,
                 .caption = u"Clave Tesorería"_s},
                {.name = u"UopCont"_s, .size = 4, .nullable = true, .picture = num4, .attrNo = 1964,
                 .caption = u"Clave Contabilidad"_s},
                {.name = u"SucAnt"_s, .size = 2, .nullable = true, .picture = key},
                {.name = u"UniAnt"_s, .size = 2, .nullable = true, .picture = key},
                {.name = u"SucCve"_s, .size = 2, .key = true, .picture = key, .attrNo = 47, .caption = u"Sucursal"_s},
                {.name = u"UopEdo"_s, .size = 2, .nullable = true, .picture = key, .attrNo = 1059,
                 .caption = u"Estado"_s},
            },
            // Tab order: the keys with their names, then the editable fields, then the series.
            .fields = {
                {.column = u"SucCve"_s, .widget = u"edtQVA47"_s, .kind = FieldKind::Disabled},
                {.column = u"SucDesc"_s, .widget = u"edtQVA50"_s, .kind = FieldKind::Disabled, .picture = u">"_s,
                 .derived = true},
                {.column = u"UopCve"_s, .widget = u"edtQVA48"_s, .kind = FieldKind::Disabled, .number = 1},
                {.column = u"UopRazon"_s, .widget = u"edtQVA51"_s, .kind = FieldKind::Disabled, .label = u"Nombre"_s},
                {.column = u"UopEdo"_s, .widget = u"edtQVA1059"_s, .kind = FieldKind::Disabled},
                {.column = u"UopEdoDes"_s, .widget = u"edtQVA1060"_s, .kind = FieldKind::Disabled, .picture = u">"_s,
                 .derived = true},
                {.column = u"UopDir"_s, .widget = u"edtQVA1062"_s, .number = 2},
                {.column = u"UopRfc"_s, .widget = u"edtQVA1063"_s, .number = 3},
                {.column = u"uopPob"_s, .widget = u"edtQVA1962"_s, .number = 4},
                {.column = u"UopCp"_s, .widget = u"edtQVA1061"_s, .number = 5},
                {.column = u"UopTel"_s, .widget = u"edtQVA1064"_s, .number = 6},
                {.column = u"UopTes"_s, .widget = u"edtQVA1963"_s, .number = 7},
                {.column = u"UopCont"_s, .widget = u"edtQVA1964"_s, .number = 8},
                {.column = u"UopSerFact"_s, .widget = u"edtQVA1617"_s, .kind = FieldKind::Disabled},
                {.column = u"UopSerNoCre"_s, .widget = u"edtQVA1619"_s, .kind = FieldKind::Disabled},
                {.column = u"UopSerNoCar"_s, .widget = u"edtQVA1620"_s, .kind = FieldKind::Disabled},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00692"_s},     {CursorRole::Read, u"T00693"_s},
                {CursorRole::Navigate, u"T00696"_s}, {CursorRole::Insert, u"T006944"_s},
                {CursorRole::Update, u"T006945"_s},  {CursorRole::Delete, u"T006946"_s},
            },
            // The navigation compares both keys: it finds at most the unit held.
            .cursorTexts = {
                {CursorRole::Navigate,
                 u"SELECT /*+ FIRST_ROWS(10) */ UopCve, UopRazon, UopCp, uopPob, UopDir, UopRfc, UopTel, "
                 "UopHost, UopSerFact, UopSerRec, UopSerNoCre, UopSerNoCar, UopTes, UopCont, SucAnt, UniAnt, "
                 "SucCve, UopEdo FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve = ? ORDER BY SucCve, UopCve"_s},
            },
            .keyOrder = kUnitKeys,
            .lastField = 8,
        },
        // The tables that still hold rows of a unit, in the order they are checked.
        .deleteChecks = {
            {.cursor = u"T00697"_s, .table = u"ZEP.CLIENTEDIVERMASK"_s, .columnRead = u"CteSucCve"_s,
             .columns = {u"CteSucCve"_s, u"CteUopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Cliente Rodor Odev"_s},
            // The single window's invoice headers name the unit by SucCve and UopCve.
            {.cursor = u"T00698"_s, .table = u"ZEP.FFACTURAS"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla de Movimientos Facturas de Ventanilla Unica (Maestro)"_s},
            {.cursor = u"T00699"_s, .table = u"ZEP.EMPLEADOS"_s, .columnRead = u"emep"_s,
             .columns = {u"emep"_s, u"scep"_s}, .keyColumns = kUnitKeys,
             .description = u"empleados"_s},
            {.cursor = u"T006910"_s, .table = u"ZEP.PUESTOS"_s, .columnRead = u"emep"_s,
             .columns = {u"emep"_s, u"scep"_s}, .keyColumns = kUnitKeys,
             .description = u"Catálogo de Puestos"_s},
            {.cursor = u"T006911"_s, .table = u"ZEP.AREAS"_s, .columnRead = u"emep"_s,
             .columns = {u"emep"_s, u"scep"_s}, .keyColumns = kUnitKeys,
             .description = u"Catálogo de Áreas"_s},
            {.cursor = u"T006912"_s, .table = u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UniCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Folios Zavod Nacional"_s, .datastore = u"finan"_s},
            {.cursor = u"T006913"_s, .table = u"ZEP.BKTEMFACT"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"BkTemFact"_s},
            {.cursor = u"T006914"_s, .table = u"ZEP.VW_CATCTEKELD"_s, .columnRead = u"SISCVE_V01"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"trnClientesKELD"_s},
            {.cursor = u"T006915"_s, .table = u"ZEP.FACTURACIONKELD"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"facturacionkeld"_s},
            {.cursor = u"T006916"_s, .table = u"ZEP.CONTRAR1"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"ContraR1"_s},
            {.cursor = u"T006917"_s, .table = u"ZEP.CAPDISPONIBLE"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla para captura de disponible para solicitudes de envío de recursos"_s},
            {.cursor = u"T006918"_s, .table = u"ZOZIDIZER3.ADEPRE"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"Unicve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla de Adecuaciones Prespuestales (Maestro)"_s, .datastore = u"finan"_s},
            {.cursor = u"T006919"_s, .table = u"ZEP.TEMBAN"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla temporal de movimientos de viáticos enviados a Bancos"_s},
            {.cursor = u"T006920"_s, .table = u"ZEP.FEFLUJOVIRT"_s, .columnRead = u"effechav"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla de Movimientos Virtuales de Flujo de Efectivo  (Maestro)"_s},
            {.cursor = u"T006921"_s, .table = u"ZEP.FEFLUJO"_s, .columnRead = u"effecha"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla de Movimientos de Flujo de Efectivo  (Maestro)"_s},
            {.cursor = u"T006922"_s, .table = u"ZEP.SAP"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla de Solicitud de Adecuaciones Presupuestales (Primer Nivel)"_s},
            {.cursor = u"T006923"_s, .table = u"ZEP.BKTEMREC"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"bktemrec"_s},
            {.cursor = u"T006924"_s, .table = u"ZEP.DISPERSION"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla de movimientos de Dispersión de Recursos para Sucursales  (Maestro)"_s},
            {.cursor = u"T006925"_s, .table = u"ZEP.DISPERSIONTMP"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla Temporal de movimientos de Dispersión de Recursos para Sucursales  (Maestro)"_s},
            {.cursor = u"T006926"_s, .table = u"ZEP.CONCENTRACIONTMP"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla Temporal de movimientos de Concentración de recursos de Sucursales)"_s},
            {.cursor = u"T006927"_s, .table = u"ZEP.CONCENTRACION"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla de movimientos de Concentración de recursos de Sucursales)"_s},
            {.cursor = u"T006928"_s, .table = u"ZEP.FIRMSOL"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Catálogo de Firmas de Responsables para solicitud de recursos (Maestro)"_s},
            {.cursor = u"T006929"_s, .table = u"ZEP.DOCFISCTMP"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"docfisctmp"_s},
            {.cursor = u"T006930"_s, .table = u"ZEP.DOCFISC"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"docfisc"_s},
            {.cursor = u"T006931"_s, .table = u"ZEP.VENTAUTEM"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla temporal de movimientos de Ventanilla enviados a pago (Cheques/Bancos)"_s},
            {.cursor = u"T006932"_s, .table = u"ZEP.CRFOLIOS"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla de Folios para Contrarecibos de Ventanilla Unica"_s},
            {.cursor = u"T006933"_s, .table = u"ZEP.FIRMASTESORERIA"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Catálogo de Firmas de Responsables de Tesorería"_s},
            {.cursor = u"T006934"_s, .table = u"ZEP.FIRMASAREAS"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Catálogo de Firmas de Responsables de Áreas"_s},
            {.cursor = u"T006935"_s, .table = u"ZEP.BKCUENTABANCARIA"_s, .columnRead = u"bnumban"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"bkcuentabancaria"_s},
            {.cursor = u"T006936"_s, .table = u"ZEP.TEMCONDIS1"_s, .columnRead = u"folcondis"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla temporal de recursos que se enviarán a sucursales"_s},
            {.cursor = u"T006937"_s, .table = u"ZEP.TEMCHEQ"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla temporal de movimientos de gastos a comprobar y erogaciones enviados a Cheques"_s},
            {.cursor = u"T006938"_s, .table = u"ZEP.TEMBAN2"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla temporal de movimientos de erogaciones  enviados a Bancos"_s},
            {.cursor = u"T006939"_s, .table = u"ZEP.CATEMP"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Catálogo de Prestadores de Servicios"_s},
            {.cursor = u"T006940"_s, .table = u"ZEP.PROVTEM"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla temporal de movimientos enviados a pago de Cuentas por Pagar"_s},
            {.cursor = u"T006941"_s, .table = u"ZEP.PERSONAS"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Catálogo de Personal para firmas de documentos"_s},
            {.cursor = u"T006942"_s, .table = u"ZEP.FOLIOS"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Tabla de Folios para Contrarecibos"_s},
            {.cursor = u"T006943"_s, .table = u"ZEP.VW_ALM_VOSK"_s, .columnRead = u"SucCve"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s}, .keyColumns = kUnitKeys,
             .description = u"Catálogo de Almacenes"_s},
        },
        .width = 13950,
        .height = 6150,
        .startWithoutNavigation = true,
        .navigationButtons = false,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
        .hooks = {
            .afterKeyRead = checkState,
            .fieldStates = showBranchName,
            .afterLoad = [](TransactionScreen& s) { readStateName(s); },
        },
    };
    // The reference stays valid until the program ends, so holders may keep it without copying.
    // The object is const, so a screen that needs other settings must have its own declaration.
    return decl;
}

// The base class receives the shared declaration before this class's own members exist. SucCve and
// UopCve get their initial 0 after the base constructor has finished, so they are bound in the
// body and not earlier.
TUOPERATIVAS::TUOPERATIVAS() : TransactionScreen(Declaration())
{
    // Ties the parameter name to the member's address. The text must match the name in kUnitKeys
    // exactly, since showBranchName asks for the branch by that same text, and the compiler cannot
    // catch a difference.
    bindParam(QStringLiteral("SucCve"), &SucCve);
    bindParam(QStringLiteral("UopCve"), &UopCve);
}

} // namespace revenue
