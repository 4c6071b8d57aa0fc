#include "revenue/catalogs/TUOPERATIVAS.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"

using namespace qv::screens;

namespace revenue {

namespace {

const QStringList kUnitKeys = {QStringLiteral("SucCve"), QStringLiteral("UopCve")};

// The branch name, read for the caller's branch whenever the field states are set.
void showBranchName(TransactionScreen& s)
{
    auto& c = s.ScreenCursor(QStringLiteral("T00694"),
                             QStringLiteral("SELECT SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ?"));
    c.SetShort(1, short(s.Param(QStringLiteral("SucCve")).toInt()));
    const int st = c.FetchFirst();
    s.SetDerived(QStringLiteral("SucDesc"), st == 0 ? c.GetText(1).toUpper() : QString());
    c.SetClosable();
}

// The state name of the unit's UopEdo; false when the state does not exist.
bool readStateName(TransactionScreen& s)
{
    auto& c = s.ScreenCursor(QStringLiteral("T00695"),
                             QStringLiteral("SELECT EdoNom UopEdoDes FROM ZEP.ESTADOS WHERE EdoCve = ?"));
    c.SetShort(1, short(s.Attr(1, QStringLiteral("UopEdo")).toInt()));
    const int st = c.FetchFirst();
    s.SetDerived(QStringLiteral("UopEdoDes"), st == 0 ? c.GetText(1).toUpper() : QString());
    c.SetClosable();
    return st == 0;
}

bool checkState(TransactionScreen& s, bool)
{
    if (readStateName(s))
        return true;
    qv::ShowMessage(QStringLiteral("No existe 'SubUopEdo'."), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    s.FocusKeyField();
    return false;
}

} // namespace

const TransactionDecl& TUOPERATIVAS::Declaration()
{
    static const TransactionDecl decl = [] {
        const QString key = QStringLiteral("#0;-0");
        const QString num4 = QStringLiteral("###0;-##0");
        TransactionDecl d;
        d.object = QStringLiteral("TUOPERATIVAS");
        d.caption = QStringLiteral("Unidades Operativas");
        d.params = kUnitKeys;
        d.width = 13950;
        d.height = 6150;
        d.startWithoutNavigation = true;
        d.navigationButtons = false;
        d.deleteButton = true;
        d.enterButton = QStringLiteral("Btn_enter");

        LevelDecl& h = d.header;
        h.table = QStringLiteral("ZEP.BCUOPERATIVAS");
        h.description = QStringLiteral("Unidades Operativas");
        h.keyOrder = kUnitKeys;
        // The 18 columns in the order every statement of the screen names them.
        h.columns = {
            {QStringLiteral("UopCve"), ColType::Short, 2, true, false, key, false, {}, 48, QStringLiteral("U.Operativa")},
            {QStringLiteral("UopRazon"), ColType::Text, 50, false, true, QStringLiteral(">"), true, {}, 51},
            {QStringLiteral("UopCp"), ColType::Long, 5, false, true, QStringLiteral("####0;-###0"), false, {}, 1061, QStringLiteral("C.P.")},
            {QStringLiteral("uopPob"), ColType::Text, 20, false, true, {}, false, {}, 1962, QStringLiteral("Población")},
            {QStringLiteral("UopDir"), ColType::Text, 130, false, true, QStringLiteral(">"), true, {}, 1062, QStringLiteral("Domicilio")},
            {QStringLiteral("UopRfc"), ColType::Text, 15, false, true, {}, false, {}, 1063, QStringLiteral("R.F.C.")},
            {QStringLiteral("UopTel"), ColType::Text, 15, false, true, {}, false, {}, 1064, QStringLiteral("Teléfono")},
            {QStringLiteral("UopHost"), ColType::Text, 20, false, true},
            {QStringLiteral("UopSerFact"), ColType::Text, 7, false, true, QStringLiteral(">"), true, {}, 1617, QStringLiteral("Serie Facturas")},
            {QStringLiteral("UopSerRec"), ColType::Text, 7, false, true},
            {QStringLiteral("UopSerNoCre"), ColType::Text, 7, false, true, QStringLiteral(">"), true, {}, 1619, QStringLiteral("Serie Notas de Crédito")},
            {QStringLiteral("UopSerNoCar"), ColType::Text, 7, false, true, QStringLiteral(">"), true, {}, 1620, QStringLiteral("Serie Notas de Cargo")},
            {QStringLiteral("UopTes"), ColType::Short, 4, false, true, num4, false, {}, 1963, QStringLiteral("Clave Tesorería")},
            {QStringLiteral("UopCont"), ColType::Short, 4, false, true, num4, false, {}, 1964, QStringLiteral("Clave Contabilidad")},
            {QStringLiteral("SucAnt"), ColType::Short, 2, false, true, key},
            {QStringLiteral("UniAnt"), ColType::Short, 2, false, true, key},
            {QStringLiteral("SucCve"), ColType::Short, 2, true, false, key, false, {}, 47, QStringLiteral("Sucursal")},
            {QStringLiteral("UopEdo"), ColType::Short, 2, false, true, key, false, {}, 1059, QStringLiteral("Estado")},
        };
        // Tab order: the keys with their names, then the editable fields, then the series.
        h.fields = {
            {QStringLiteral("SucCve"), QStringLiteral("edtQVA47"), FieldKind::Disabled, 0},
            {QStringLiteral("SucDesc"), QStringLiteral("edtQVA50"), FieldKind::Disabled, 0, QString(), QStringLiteral(">"), true},
            {QStringLiteral("UopCve"), QStringLiteral("edtQVA48"), FieldKind::Disabled, 1},
            {QStringLiteral("UopRazon"), QStringLiteral("edtQVA51"), FieldKind::Disabled, 0, QStringLiteral("Nombre")},
            {QStringLiteral("UopEdo"), QStringLiteral("edtQVA1059"), FieldKind::Disabled, 0},
            {QStringLiteral("UopEdoDes"), QStringLiteral("edtQVA1060"), FieldKind::Disabled, 0, QString(), QStringLiteral(">"), true},
            {QStringLiteral("UopDir"), QStringLiteral("edtQVA1062"), FieldKind::Enterable, 2},
            {QStringLiteral("UopRfc"), QStringLiteral("edtQVA1063"), FieldKind::Enterable, 3},
            {QStringLiteral("uopPob"), QStringLiteral("edtQVA1962"), FieldKind::Enterable, 4},
            {QStringLiteral("UopCp"), QStringLiteral("edtQVA1061"), FieldKind::Enterable, 5},
            {QStringLiteral("UopTel"), QStringLiteral("edtQVA1064"), FieldKind::Enterable, 6},
            {QStringLiteral("UopTes"), QStringLiteral("edtQVA1963"), FieldKind::Enterable, 7},
            {QStringLiteral("UopCont"), QStringLiteral("edtQVA1964"), FieldKind::Enterable, 8},
            {QStringLiteral("UopSerFact"), QStringLiteral("edtQVA1617"), FieldKind::Disabled, 0},
            {QStringLiteral("UopSerNoCre"), QStringLiteral("edtQVA1619"), FieldKind::Disabled, 0},
            {QStringLiteral("UopSerNoCar"), QStringLiteral("edtQVA1620"), FieldKind::Disabled, 0},
        };
        h.lastField = 8;
        h.cursorNames = {
            {CursorRole::Lock, QStringLiteral("T00692")},     {CursorRole::Read, QStringLiteral("T00693")},
            {CursorRole::Navigate, QStringLiteral("T00696")}, {CursorRole::Insert, QStringLiteral("T006944")},
            {CursorRole::Update, QStringLiteral("T006945")},  {CursorRole::Delete, QStringLiteral("T006946")},
        };
        // The navigation compares both keys: it finds at most the unit held.
        h.cursorTexts = {
            {CursorRole::Navigate,
             QStringLiteral("SELECT /*+ FIRST_ROWS(10) */ UopCve, UopRazon, UopCp, uopPob, UopDir, UopRfc, UopTel, "
                            "UopHost, UopSerFact, UopSerRec, UopSerNoCre, UopSerNoCar, UopTes, UopCont, SucAnt, UniAnt, "
                            "SucCve, UopEdo FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve = ? ORDER BY SucCve, UopCve")},
        };

        // The tables that still hold rows of a unit, in the order they are checked.
        d.deleteChecks = {
        {QStringLiteral("T00697"), QStringLiteral("ZEP.CLIENTEDIVERMASK"), QStringLiteral("CteSucCve"), {QStringLiteral("CteSucCve"), QStringLiteral("CteUopCve")}, kUnitKeys,
         QStringLiteral("Cliente Rodor Odev"), QStringLiteral("Default")},
        {QStringLiteral("T00698"), QStringLiteral("ZEP.FFACTURAS"), QStringLiteral("FSucCve"), {QStringLiteral("FSucCve"), QStringLiteral("FUopCve")}, kUnitKeys,
         QStringLiteral("Tabla de Movimientos Facturas de Ventanilla Unica (Maestro)"), QStringLiteral("Default")},
        {QStringLiteral("T00699"), QStringLiteral("ZEP.EMPLEADOS"), QStringLiteral("emep"), {QStringLiteral("emep"), QStringLiteral("scep")}, kUnitKeys,
         QStringLiteral("empleados"), QStringLiteral("Default")},
        {QStringLiteral("T006910"), QStringLiteral("ZEP.PUESTOS"), QStringLiteral("emep"), {QStringLiteral("emep"), QStringLiteral("scep")}, kUnitKeys,
         QStringLiteral("Catálogo de Puestos"), QStringLiteral("Default")},
        {QStringLiteral("T006911"), QStringLiteral("ZEP.AREAS"), QStringLiteral("emep"), {QStringLiteral("emep"), QStringLiteral("scep")}, kUnitKeys,
         QStringLiteral("Catálogo de Áreas"), QStringLiteral("Default")},
        {QStringLiteral("T006912"), QStringLiteral("ZOZIDIZER3.FOLIOSCEGAPNACIONAL"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UniCve")}, kUnitKeys,
         QStringLiteral("Folios Zavod Nacional"), QStringLiteral("finan")},
        {QStringLiteral("T006913"), QStringLiteral("ZEP.BKTEMFACT"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("BkTemFact"), QStringLiteral("Default")},
        {QStringLiteral("T006914"), QStringLiteral("ZEP.VW_CATCTEKELD"), QStringLiteral("SISCVE_V01"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("trnClientesKELD"), QStringLiteral("Default")},
        {QStringLiteral("T006915"), QStringLiteral("ZEP.FACTURACIONKELD"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("facturacionkeld"), QStringLiteral("Default")},
        {QStringLiteral("T006916"), QStringLiteral("ZEP.CONTRAR1"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("ContraR1"), QStringLiteral("Default")},
        {QStringLiteral("T006917"), QStringLiteral("ZEP.CAPDISPONIBLE"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Tabla para captura de disponible para solicitudes de envío de recursos"), QStringLiteral("Default")},
        {QStringLiteral("T006918"), QStringLiteral("ZOZIDIZER3.ADEPRE"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("Unicve")}, kUnitKeys,
         QStringLiteral("Tabla de Adecuaciones Prespuestales (Maestro)"), QStringLiteral("finan")},
        {QStringLiteral("T006919"), QStringLiteral("ZEP.TEMBAN"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Tabla temporal de movimientos de viáticos enviados a Bancos"), QStringLiteral("Default")},
        {QStringLiteral("T006920"), QStringLiteral("ZEP.FEFLUJOVIRT"), QStringLiteral("effechav"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Tabla de Movimientos Virtuales de Flujo de Efectivo  (Maestro)"), QStringLiteral("Default")},
        {QStringLiteral("T006921"), QStringLiteral("ZEP.FEFLUJO"), QStringLiteral("effecha"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Tabla de Movimientos de Flujo de Efectivo  (Maestro)"), QStringLiteral("Default")},
        {QStringLiteral("T006922"), QStringLiteral("ZEP.SAP"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Tabla de Solicitud de Adecuaciones Presupuestales (Primer Nivel)"), QStringLiteral("Default")},
        {QStringLiteral("T006923"), QStringLiteral("ZEP.BKTEMREC"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("bktemrec"), QStringLiteral("Default")},
        {QStringLiteral("T006924"), QStringLiteral("ZEP.DISPERSION"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Tabla de movimientos de Dispersión de Recursos para Sucursales  (Maestro)"), QStringLiteral("Default")},
        {QStringLiteral("T006925"), QStringLiteral("ZEP.DISPERSIONTMP"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Tabla Temporal de movimientos de Dispersión de Recursos para Sucursales  (Maestro)"), QStringLiteral("Default")},
        {QStringLiteral("T006926"), QStringLiteral("ZEP.CONCENTRACIONTMP"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Tabla Temporal de movimientos de Concentración de recursos de Sucursales)"), QStringLiteral("Default")},
        {QStringLiteral("T006927"), QStringLiteral("ZEP.CONCENTRACION"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Tabla de movimientos de Concentración de recursos de Sucursales)"), QStringLiteral("Default")},
        {QStringLiteral("T006928"), QStringLiteral("ZEP.FIRMSOL"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Catálogo de Firmas de Responsables para solicitud de recursos (Maestro)"), QStringLiteral("Default")},
        {QStringLiteral("T006929"), QStringLiteral("ZEP.DOCFISCTMP"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("docfisctmp"), QStringLiteral("Default")},
        {QStringLiteral("T006930"), QStringLiteral("ZEP.DOCFISC"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("docfisc"), QStringLiteral("Default")},
        {QStringLiteral("T006931"), QStringLiteral("ZEP.VENTAUTEM"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Tabla temporal de movimientos de Ventanilla enviados a pago (Cheques/Bancos)"), QStringLiteral("Default")},
        {QStringLiteral("T006932"), QStringLiteral("ZEP.CRFOLIOS"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Tabla de Folios para Contrarecibos de Ventanilla Unica"), QStringLiteral("Default")},
        {QStringLiteral("T006933"), QStringLiteral("ZEP.FIRMASTESORERIA"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Catálogo de Firmas de Responsables de Tesorería"), QStringLiteral("Default")},
        {QStringLiteral("T006934"), QStringLiteral("ZEP.FIRMASAREAS"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Catálogo de Firmas de Responsables de Áreas"), QStringLiteral("Default")},
        {QStringLiteral("T006935"), QStringLiteral("ZEP.BKCUENTABANCARIA"), QStringLiteral("bnumban"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("bkcuentabancaria"), QStringLiteral("Default")},
        {QStringLiteral("T006936"), QStringLiteral("ZEP.TEMCONDIS1"), QStringLiteral("folcondis"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Tabla temporal de recursos que se enviarán a sucursales"), QStringLiteral("Default")},
        {QStringLiteral("T006937"), QStringLiteral("ZEP.TEMCHEQ"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Tabla temporal de movimientos de gastos a comprobar y erogaciones enviados a Cheques"), QStringLiteral("Default")},
        {QStringLiteral("T006938"), QStringLiteral("ZEP.TEMBAN2"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Tabla temporal de movimientos de erogaciones  enviados a Bancos"), QStringLiteral("Default")},
        {QStringLiteral("T006939"), QStringLiteral("ZEP.CATEMP"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Catálogo de Prestadores de Servicios"), QStringLiteral("Default")},
        {QStringLiteral("T006940"), QStringLiteral("ZEP.PROVTEM"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Tabla temporal de movimientos enviados a pago de Cuentas por Pagar"), QStringLiteral("Default")},
        {QStringLiteral("T006941"), QStringLiteral("ZEP.PERSONAS"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Catálogo de Personal para firmas de documentos"), QStringLiteral("Default")},
        {QStringLiteral("T006942"), QStringLiteral("ZEP.FOLIOS"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Tabla de Folios para Contrarecibos"), QStringLiteral("Default")},
        {QStringLiteral("T006943"), QStringLiteral("ZEP.VW_ALM_VOSK"), QStringLiteral("SucCve"), {QStringLiteral("SucCve"), QStringLiteral("UopCve")}, kUnitKeys,
         QStringLiteral("Catálogo de Almacenes"), QStringLiteral("Default")},
        };

        d.hooks.fieldStates = showBranchName;
        d.hooks.afterLoad = [](TransactionScreen& s) { readStateName(s); };
        d.hooks.afterKeyRead = checkState;
        return d;
    }();
    return decl;
}

TUOPERATIVAS::TUOPERATIVAS() : TransactionScreen(Declaration())
{
    bindParam(QStringLiteral("SucCve"), &SucCve);
    bindParam(QStringLiteral("UopCve"), &UopCve);
}

} // namespace revenue
