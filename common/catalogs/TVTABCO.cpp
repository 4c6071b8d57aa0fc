/*
 * Declares the bank catalog as a header record with a grid of that bank's accounts, run by the
 * TransactionScreen base. Two hooks in the declaration guard what the tables alone would let
 * through: one refuses to insert a bank without a name, the other refuses to delete a bank that
 * still has accounts under another branch or unit. Both read the current values from the screen,
 * show a message when they refuse, and return false. The branch and unit bound in the constructor
 * are the ones the delete check compares against.
 */
#include "common/catalogs/TVTABCO.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

namespace {

// Shared by the bank, account, linked account and branch numbers in header and grid, so that they
// are all formatted alike.
const QString kNumPic = QStringLiteral("###0;-##0");

// A bank number that is not in the catalog would be inserted with an empty
// name, since the name is not typed here: refuse it and say why.
bool refuseNamelessBank(TransactionScreen& s, int level, const QString& mode)
{
    // Level 1 is the header, where the bank's own columns are read. Grid rows, and header writes
    // in any mode other than INS, pass unchecked, so an existing bank with an empty name can still
    // be saved.
    if (level != 1 || mode != QLatin1String("INS"))
        return true;
    // Trimmed first, so a name made only of blanks counts as missing.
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
    // The OR matters: for branch 1 and unit 2, an account in branch 1 and unit 3 is outside as
    // well. One row is enough to refuse, and the ORDER BY makes the message name the lowest branch
    // and unit found.
    auto& c = s.ScreenCursor(QStringLiteral("T011315"),
                             QStringLiteral("SELECT SucCve, UopCve FROM ZEP.BKCUENTABANCARIA WHERE bnumban = ? "
                                            "AND (SucCve <> ? OR UopCve <> ?) ORDER BY SucCve, UopCve"));
    // Positions follow the question marks in the query: bank, branch, unit.
    c.SetShort(1, short(s.Attr(1, QStringLiteral("bnumban")).toInt()));
    c.SetShort(2, short(s.Param(QStringLiteral("SucCve")).toInt()));
    c.SetShort(3, short(s.Param(QStringLiteral("UopCve")).toInt()));
    // Status 0 means a row was fetched; only then are there columns to read, and they are copied
    // out before the cursor is closed.
    const int st = c.FetchFirst();
    const short suc = st == 0 ? c.GetShort(1) : 0;
    const short uop = st == 0 ? c.GetShort(2) : 0;
    // Closed ahead of both returns and of the message, so the cursor is not left open while the
    // user reads it.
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
    // Built once and returned by reference, so every instance shares it. The grid repeats bnumban
    // as its first key column, which ties an account to its bank, and keeps SucCve and UopCve as
    // keys without showing them as grid columns. The account number and linked account complete
    // the key and can be typed on new rows only. The bank name is display-only and has no field
    // number, hence lastField 1 in the header against 3 in the grid. Designated initializers must
    // stay in the order in which the struct declares its members.
    static const TransactionDecl decl{
        .object = u"TVTABCO"_s,
        .caption = u"Catálogo de Bancos"_s,
        .params = {u"SucCve"_s, u"UopCve"_s},
        .header = {
            .table = u"ZEP.BCBANCO"_s,
            .description = u"vtabco"_s,
            .columns = {
                {.name = u"bnumban"_s, .size = 4, .key = true, .picture = kNumPic, .attr = u"ibnumban"_s,
                 .attrNo = 585, .caption = u"Banco"_s},
                {.name = u"bnomban"_s, .type = ColType::Text, .size = 15, .nullable = true, .picture = u">"_s,
                 .upper = true, .attr = u"ibnomban"_s, .attrNo = 586},
            },
            .fields = {
                {.column = u"bnumban"_s, .widget = u"edtQVA585"_s, .number = 1},
                {.column = u"bnomban"_s, .widget = u"edtQVA586"_s, .kind = FieldKind::DisplayOnly},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T01134"_s},      {CursorRole::Read, u"T01135"_s},
                {CursorRole::Navigate, u"T01136"_s},  {CursorRole::ChildKeys, u"T01137"_s},
                {CursorRole::Insert, u"T01138"_s},    {CursorRole::Update, u"T01139"_s},
                {CursorRole::Delete, u"T011310"_s},
            },
            .lastField = 1,
        },
        .grids = {{
            .table = u"ZEP.BKCUENTABANCARIA"_s,
            .columns = {
                {.name = u"bnumban"_s, .size = 4, .key = true, .picture = kNumPic, .attr = u"ibnumban"_s,
                 .attrNo = 585},
                {.name = u"SucCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s},
                {.name = u"UopCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s},
                {.name = u"bnumcta"_s, .size = 4, .key = true, .picture = kNumPic, .attr = u"ibnumcta"_s,
                 .attrNo = 581,
                 .caption = u"Consecutivo"_s},
                {.name = u"ctaliga"_s, .size = 4, .key = true, .picture = kNumPic, .attr = u"ictaliga"_s,
                 .attrNo = 1126,
                 .caption = u"Cuenta Liga"_s},
                {.name = u"numecta"_s, .type = ColType::Text, .size = 11, .nullable = true, .attr = u"inumecta"_s,
                 .attrNo = 582, .caption = u"No. de Cuenta"_s},
                {.name = u"bsucur"_s, .size = 4, .nullable = true, .picture = kNumPic, .attr = u"ibsucur"_s,
                 .attrNo = 1127, .caption = u"Número de Sucursal"_s},
                {.name = u"ctachq"_s, .size = 1, .nullable = true, .picture = u"0"_s, .attr = u"isucnomina"_s,
                 .attrNo = 1128},
                {.name = u"ctacondis"_s, .size = 1, .nullable = true, .attr = u"v_condis"_s, .attrNo = 1314,
                 .caption = u"Cuenta Depósito"_s},
            },
            .gridColumns = {
                {.column = u"bnumcta"_s, .caption = u"Consecutivo"_s, .length = 4, .edit = CellEdit::NewRowOnly,
                 .field = 1, .aid = CellAid::Calculator},
                {.column = u"ctaliga"_s, .caption = u"Cuenta Liga"_s, .length = 4, .edit = CellEdit::NewRowOnly,
                 .field = 2, .aid = CellAid::Calculator},
                {.column = u"numecta"_s, .caption = u"No. de Cuenta"_s, .length = 11},
                {.column = u"bsucur"_s, .caption = u"Número de Sucursal"_s, .length = 4},
                {.column = u"ctacondis"_s, .caption = u"Cuenta Depósito"_s, .length = 1, .edit = CellEdit::Always,
                 .kind = CellKind::CheckBox, .field = 3},
                {.column = u"ctachq"_s, .length = 1},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T01132"_s},       {CursorRole::Read, u"T01133"_s},
                {CursorRole::GridLoad, u"T011311"_s},  {CursorRole::Insert, u"T011312"_s},
                {CursorRole::Update, u"T011313"_s},    {CursorRole::Delete, u"T011314"_s},
            },
            .widget = u"ctrS12gs"_s,
            .lastField = 3,
        }},
        .selectionList = u"WQV05B0"_s,
        .width = 10200,
        .height = 6150,
        .hooks = {.beforeWrite = refuseNamelessBank, .deleteCheck = refuseOutsideAccounts},
    };
    return decl;
}

TVTABCO::TVTABCO() : TransactionScreen(Declaration())
{
    // The hooks read these values through Param under the same names, so a renamed parameter has
    // to change here, in params and in refuseOutsideAccounts.
    bindParam(QStringLiteral("SucCve"), &SucCve);
    bindParam(QStringLiteral("UopCve"), &UopCve);
}

} // namespace revenue
