/*
 * Describes a two-level screen: a bank from ZEP.BCBANCO as header and its accounts from
 * ZEP.BKCUENTABANCARIA as grid, limited to the caller's branch and unit. TransactionScreen works
 * from the declaration, and two hooks can refuse an action by showing a message and returning
 * false: one before a bank is inserted, one before it is deleted. The constructor's binding of
 * SucCve and UopCve matters to the second hook, which compares the accounts with those parameters.
 */
#include "revenue/catalogs/TVTABCO.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"

using namespace qv::screens;

namespace revenue {

namespace {

const QString kNumPic = QStringLiteral("###0;-##0");

// A bank number that is not in the catalog would be inserted with an empty
// name, since the name is not typed here: refuse it and say why.
bool refuseNamelessBank(TransactionScreen& s, int level, const QString& mode)
{
    // Only the insertion of a header is examined. Writes on another level, such as the account
    // rows, and every other mode pass at once.
    if (level != 1 || mode != QLatin1String("INS"))
        return true;
    // Trimming makes a name of blanks count as empty, just like a null one.
    if (!s.Attr(1, QStringLiteral("bnomban")).toString().trimmed().isEmpty())
        return true;
    qv::ShowMessage(QStringLiteral("No existe el banco %1. Un banco nuevo no se da de alta sin nombre; "
                                   "revise el número o elíjalo con \"Seleccionar\".")
                        .arg(s.Attr(1, QStringLiteral("bnumban")).toInt()),
                    qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return false;
}

// Deleting a bank deletes its accounts. Accounts of other branches or units
// lie outside this screen's work area and are not shown: refuse instead of
// deleting them unseen.
bool refuseOutsideAccounts(TransactionScreen& s)
{
    // The condition in brackets is true for every account that does not match both values. With
    // the caller in branch 3, unit 2, accounts of 3/1 and 4/2 are found and those of 3/2 are not.
    // The order makes the message name the lowest branch and unit among them.
    auto& c = s.ScreenCursor(QStringLiteral("T011315"),
                             QStringLiteral("SELECT SucCve, UopCve FROM ZEP.BKCUENTABANCARIA WHERE bnumban = ? "
                                            "AND (SucCve <> ? OR UopCve <> ?) ORDER BY SucCve, UopCve"));
    c.SetShort(1, short(s.Attr(1, QStringLiteral("bnumban")).toInt()));
    c.SetShort(2, short(s.Param(QStringLiteral("SucCve")).toInt()));
    c.SetShort(3, short(s.Param(QStringLiteral("UopCve")).toInt()));
    const int st = c.FetchFirst();
    // Both numbers are copied before the cursor is closed, because the message needs them
    // afterwards. Closing first also keeps the cursor from staying open while the message is
    // shown.
    const short suc = st == 0 ? c.GetShort(1) : 0;
    const short uop = st == 0 ? c.GetShort(2) : 0;
    c.Close();
    if (st != 0)
        return true;
    qv::ShowMessage(QStringLiteral("Eliminación no válida, hay información en \"bkcuentabancaria\" de otra "
                                   "sucursal o unidad operativa (sucursal %1, unidad %2).")
                        .arg(suc)
                        .arg(uop),
                    qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return false;
}

} // namespace

const TransactionDecl& TVTABCO::Declaration()
{
    // The lambda fills the structure step by step and runs once, on the first call; later calls
    // get the same object.
    static const TransactionDecl decl = [] {
        TransactionDecl d;
        d.object = QStringLiteral("TVTABCO");
        d.caption = QStringLiteral("Catálogo de Bancos");
        d.params = {QStringLiteral("SucCve"), QStringLiteral("UopCve")};
        d.width = 10200;
        d.height = 6150;
        d.selectionList = QStringLiteral("WQV05B0");

        LevelDecl& h = d.header;
        h.table = QStringLiteral("ZEP.BCBANCO");
        h.description = QStringLiteral("vtabco");
        // The values are positional: name, type, size, key, nullable, picture, upper case, screen
        // field, attribute number, caption. Swapping the two flags after the size still compiles,
        // but makes a key nullable or a plain column a key.
        h.columns = {
            {QStringLiteral("bnumban"), ColType::Short, 4, true, false, kNumPic, false, QStringLiteral("ibnumban"), 585,
             QStringLiteral("Banco")},
            {QStringLiteral("bnomban"), ColType::Text, 15, false, true, QStringLiteral(">"), true,
             QStringLiteral("ibnomban"), 586, QString()},
        };
        h.fields = {
            {QStringLiteral("bnumban"), QStringLiteral("edtQVA585"), FieldKind::Enterable, 1},
            {QStringLiteral("bnomban"), QStringLiteral("edtQVA586"), FieldKind::DisplayOnly, 0},
        };
        h.lastField = 1;
        h.cursorNames = {
            {CursorRole::Lock, QStringLiteral("T01134")},      {CursorRole::Read, QStringLiteral("T01135")},
            {CursorRole::Navigate, QStringLiteral("T01136")},  {CursorRole::ChildKeys, QStringLiteral("T01137")},
            {CursorRole::Insert, QStringLiteral("T01138")},    {CursorRole::Update, QStringLiteral("T01139")},
            {CursorRole::Delete, QStringLiteral("T011310")},
        };

        d.hasGrid = true;
        LevelDecl& g = d.grid;
        g.table = QStringLiteral("ZEP.BKCUENTABANCARIA");
        g.widget = QStringLiteral("ctrS12gs");
        // The first five columns form the key. Bank, branch and unit have no grid column below, so
        // the user neither sees nor types them per row.
        g.columns = {
            {QStringLiteral("bnumban"), ColType::Short, 4, true, false, kNumPic, false, QStringLiteral("ibnumban"), 585},
            {QStringLiteral("SucCve"), ColType::Short, 2, true, false, QStringLiteral("#0;-0")},
            {QStringLiteral("UopCve"), ColType::Short, 2, true, false, QStringLiteral("#0;-0")},
            {QStringLiteral("bnumcta"), ColType::Short, 4, true, false, kNumPic, false, QStringLiteral("ibnumcta"), 581,
             QStringLiteral("Consecutivo")},
            {QStringLiteral("ctaliga"), ColType::Short, 4, true, false, kNumPic, false, QStringLiteral("ictaliga"), 1126,
             QStringLiteral("Cuenta Liga")},
            {QStringLiteral("numecta"), ColType::Text, 11, false, true, QString(), false, QStringLiteral("inumecta"), 582,
             QStringLiteral("No. de Cuenta")},
            {QStringLiteral("bsucur"), ColType::Short, 4, false, true, kNumPic, false, QStringLiteral("ibsucur"), 1127,
             QStringLiteral("Número de Sucursal")},
            {QStringLiteral("ctachq"), ColType::Short, 1, false, true, QStringLiteral("0"), false,
             QStringLiteral("isucnomina"), 1128},
            {QStringLiteral("ctacondis"), ColType::Short, 1, false, true, QString(), false, QStringLiteral("v_condis"),
             1314, QStringLiteral("Cuenta Depósito")},
        };
        // bnumcta and ctaliga belong to the key, so they can be typed only in a new row; ctacondis
        // stays open in existing rows too.
        g.gridColumns = {
            {QStringLiteral("bnumcta"), QStringLiteral("Consecutivo"), 4, CellEdit::NewRowOnly, false, true, 1},
            {QStringLiteral("ctaliga"), QStringLiteral("Cuenta Liga"), 4, CellEdit::NewRowOnly, false, true, 2},
            {QStringLiteral("numecta"), QStringLiteral("No. de Cuenta"), 11, CellEdit::Never},
            {QStringLiteral("bsucur"), QStringLiteral("Número de Sucursal"), 4, CellEdit::Never},
            {QStringLiteral("ctacondis"), QStringLiteral("Cuenta Depósito"), 1, CellEdit::Always, true, true, 3},
            {QStringLiteral("ctachq"), QString(), 1, CellEdit::Never},
        };
        // Must equal the highest number given to an editable grid column, here ctacondis with 3.
        g.lastField = 3;
        g.cursorNames = {
            {CursorRole::Lock, QStringLiteral("T01132")},       {CursorRole::Read, QStringLiteral("T01133")},
            {CursorRole::GridLoad, QStringLiteral("T011311")},  {CursorRole::Insert, QStringLiteral("T011312")},
            {CursorRole::Update, QStringLiteral("T011313")},    {CursorRole::Delete, QStringLiteral("T011314")},
        };

        d.hooks.beforeWrite = refuseNamelessBank;
        d.hooks.deleteCheck = refuseOutsideAccounts;
        return d;
    }();
    return decl;
}

TVTABCO::TVTABCO() : TransactionScreen(Declaration())
{
    // refuseOutsideAccounts reads these parameters by the same names.
    bindParam(QStringLiteral("SucCve"), &SucCve);
    bindParam(QStringLiteral("UopCve"), &UopCve);
}

} // namespace revenue
