/*
 * Shows one provider of ZEP.PROV at a time and carries out the moves, the choice from a list and
 * the deletion. TransactionScreen does the reading and writing from the table that Declaration
 * builds; the two free functions are hooked into it and stop a write or a deletion by returning
 * false. Menu commands come in through QVMoveMnu, which hands the moves to MoveTo. The key shown
 * lives in the attributes provcls and provnum of level 1, so both methods set these before the
 * screen loads a row. A cursor status of 0 means a row was fetched, 101 that there is none.
 */
#include "revenue/lookups/TCATPROV.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"

#include <QList>
#include <QString>
#include <QStringList>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

namespace {

// Type first, then number. The same list serves as the key order and as both column lists of the
// delete checks, so a check pairs provcls with provcls and provnum with provnum.
const QStringList kProvKeys = {QStringLiteral("provcls"), QStringLiteral("provnum")};

// Revenue documents and drafts that name the provider as their client
// (client type 3, providers of class 1) also keep it from being deleted, so
// that no document loses its client; they are refused like the checks of the
// declaration, with the tables' own descriptions.
bool refuseClientOfDocuments(TransactionScreen& s)
{
    // The statements below look at the number alone, so a provider of another class has to leave
    // here. Without this test provider 2/40 would be refused because of documents that belong to
    // provider 1/40.
    if (s.Attr(1, QStringLiteral("provcls")).toInt() != 1)
        return true;
    const struct {
        const char* cursor;
        const char* sql;
        const char* description;
    } checks[] = {
        {.cursor = "T008116", .sql = "SELECT tipcte FROM ZEP.FACT WHERE tipcte = 3 AND ncliente = ?",
         .description = "Tabla de Documentos Fiscales y Recibos (Maestro)"},
        {.cursor = "T008117", .sql = "SELECT tipctetmp FROM ZEP.FACTTMP WHERE tipctetmp = 3 AND nclientetmp = ?",
         .description = "Tabla Temporal de Documentos Fiscales  (Maestro)"},
    };
    for (const auto& chk : checks) {
        auto& c = s.ScreenCursor(QString::fromLatin1(chk.cursor), QString::fromLatin1(chk.sql));
        c.SetLong(1, s.Attr(1, QStringLiteral("provnum")).toInt());
        // One fetched row is enough to refuse, so the loop ends at the first table that names the
        // provider. The cursor is closed before the result is judged, so that neither the message
        // nor the early return leaves it open.
        const int st = c.FetchFirst();
        c.Close();
        if (st == 0) {
            qv::ShowMessage(QStringLiteral("Eliminación no válida, hay información en \"%1\"")
                                .arg(QString::fromUtf8(chk.description)),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return false;
        }
    }
    return true;
}

// Nothing is typed on this screen, so an insert only happens when the
// provider shown was deleted by another user meanwhile: the key check then
// found no row. Writing would store the provider again with empty values.
bool refuseInsert(TransactionScreen& s, int level, const QString& mode)
{
    // Updates, deletions and other levels pass untouched.
    if (level != 1 || mode != QLatin1String("INS"))
        return true;
    // A key of 0 and 0 means that no provider was on the screen, and the insert is then refused
    // without a message. One nonzero part is enough for the message to appear.
    if (s.Attr(1, QStringLiteral("provcls")).toInt() != 0 || s.Attr(1, QStringLiteral("provnum")).toInt() != 0)
        qv::ShowMessage(QStringLiteral("PROV fue modificada."), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    return false;
}

} // namespace

// The table is built at the first call, and later calls return the same object. It copies
// kProvKeys, which is set up at program start, so the first call has to come after static
// initialisation. The INSERT names 16 columns for 15 markers: the last, PROVMETODOPAGO, is not
// among the declared columns and gets a literal 0. The markers follow the order of the declared
// columns, so a column added or moved there must be added or moved in the text too.
const TransactionDecl& TCATPROV::Declaration()
{
    static const TransactionDecl decl{
        .object = u"TCATPROV"_s,
        .caption = u"Catálogo de Proveedores"_s,
        .header = {
            .table = u"ZEP.PROV"_s,
            .description = u"prov"_s,
            // The 15 columns in the order every statement of the screen names them.
            .columns = {
                {.name = u"provcls"_s, .size = 2, .key = true, .picture = u"0"_s, .attrNo = 83,
                 .caption = u"Proveedor :"_s},
                {.name = u"provnum"_s, .type = ColType::Long, .size = 6, .key = true, .picture = u"###0;-##0"_s,
                 .attrNo = 84},
                {.name = u"provnom"_s, .type = ColType::Text, .size = 80, .nullable = true, .picture = u">"_s,
                 .upper = true, .attrNo = 111},
                {.name = u"provtip"_s, .size = 2, .nullable = true, .attrNo = 132, .caption = u"Tipo      :"_s},
                {.name = u"provdir"_s, .type = ColType::Text, .size = 50, .nullable = true, .picture = u">"_s,
                 .upper = true, .attrNo = 133, .caption = u"Dirección :"_s},
                {.name = u"provcol"_s, .type = ColType::Text, .size = 30, .nullable = true, .attrNo = 134,
                 .caption = u"Colonia   :"_s},
                {.name = u"provcp"_s, .type = ColType::Text, .size = 5, .nullable = true, .attrNo = 135,
                 .caption = u"C.P.:"_s},
                {.name = u"provpob"_s, .type = ColType::Text, .size = 40, .nullable = true, .picture = u">"_s,
                 .upper = true, .attrNo = 136, .caption = u"Población :"_s},
                {.name = u"provent"_s, .size = 2, .nullable = true, .attrNo = 137, .caption = u"Prov:"_s},
                {.name = u"provrfc"_s, .type = ColType::Text, .size = 13, .nullable = true, .picture = u">"_s,
                 .upper = true, .attrNo = 138, .caption = u"R.F.C.    :"_s},
                {.name = u"provtel"_s, .type = ColType::Text, .size = 10, .nullable = true},
                {.name = u"provbco"_s, .type = ColType::Text, .size = 30, .nullable = true},
                {.name = u"provcta"_s, .type = ColType::Text, .size = 18, .nullable = true},
                {.name = u"provminsa"_s, .size = 3, .nullable = true},
                {.name = u"provbande"_s, .size = 2, .nullable = true},
            },
            // Every field is read-only: the keys come from the navigation and the
            // list. The number's check reads the provider by type and number.
            .fields = {
                {.column = u"provcls"_s, .widget = u"edtQVA83"_s, .kind = FieldKind::Disabled},
                {.column = u"provnum"_s, .widget = u"edtQVA84"_s, .kind = FieldKind::Disabled, .number = 1,
                 .label = u" "_s},
                {.column = u"provnom"_s, .widget = u"edtQVA111"_s, .kind = FieldKind::DisplayOnly, .label = u" "_s},
                {.column = u"provdir"_s, .widget = u"edtQVA133"_s, .kind = FieldKind::DisplayOnly},
                {.column = u"provcol"_s, .widget = u"edtQVA134"_s, .kind = FieldKind::DisplayOnly},
                {.column = u"provcp"_s, .widget = u"edtQVA135"_s, .kind = FieldKind::DisplayOnly},
                {.column = u"provpob"_s, .widget = u"edtQVA136"_s, .kind = FieldKind::DisplayOnly},
                // The payment type and the supply type: fixed lists, locked like the fields.
                {.column = u"provent"_s, .widget = u"cmbQVA137"_s, .kind = FieldKind::Disabled,
                 .control = FieldControl::List, .list = u"provent"_s},
                {.column = u"provtip"_s, .widget = u"cmbQVA132"_s, .kind = FieldKind::Disabled,
                 .control = FieldControl::List, .list = u"provtip"_s},
                {.column = u"provrfc"_s, .widget = u"edtQVA138"_s, .kind = FieldKind::DisplayOnly},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00812"_s},     {CursorRole::Read, u"T00813"_s},
                {CursorRole::Navigate, u"T00814"_s}, {CursorRole::Insert, u"T008113"_s},
                {CursorRole::Update, u"T008114"_s},  {CursorRole::Delete, u"T008115"_s},
            },
            .cursorTexts = {
                {CursorRole::Insert,
                 u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provtip, provdir, provcol, provcp, provpob, "
                 "provent, provrfc, provtel, provbco, provcta, provminsa, provbande, PROVMETODOPAGO) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"_s},
            },
            .keyOrder = kProvKeys,
            .lastField = 1,
        },
        // A value outside its list selects no entry.
        .lists = {
            {.name = u"provtip"_s,
             .entries = {{1, u"Mercancías"_s}, {11, u"Maíz"_s}, {12, u"Frijol"_s}, {13, u"Azucar"_s},
                         {17, u"Arroz"_s}, {5, u"Pago oportuno"_s}, {3, u"Harina c/subsidio"_s},
                         {4, u"Harina s/subsidio"_s}, {14, u"Zevezor Ovarira"_s}, {15, u"Despacho Olmaren"_s}}},
            {.name = u"provent"_s, .entries = {{1, u"Centralizado"_s}, {2, u"Local"_s}}},
        },
        .deleteChecks = {
            {.cursor = u"T00815"_s, .table = u"ZEP.FEFLUJOVIRT1"_s, .columnRead = u"effechav"_s, .columns = kProvKeys,
             .keyColumns = kProvKeys,
             .description = u"Tabla de Movimientos Virtuales de Flujo de Efectivo  (Detalle)"_s},
            {.cursor = u"T00816"_s, .table = u"ZEP.FEFLUJO1"_s, .columnRead = u"effecha"_s, .columns = kProvKeys,
             .keyColumns = kProvKeys, .description = u"Tabla de Movimientos de Flujo de Efectivo  (Detalle)"_s},
            {.cursor = u"T00817"_s, .table = u"ZEP.PROVSERV"_s, .columnRead = u"emprempr"_s, .columns = kProvKeys,
             .keyColumns = kProvKeys, .description = u"Provserv"_s},
            {.cursor = u"T00818"_s, .table = u"ZEP.TAVORIN"_s, .columnRead = u"emprempr"_s, .columns = kProvKeys,
             .keyColumns = kProvKeys, .description = u"Tabla de movimientos de Tavorin (Maestro)"_s},
            {.cursor = u"T00819"_s, .table = u"ZEP.FACINT"_s, .columnRead = u"provcls"_s, .columns = kProvKeys,
             .keyColumns = kProvKeys, .description = u"FacInt"_s},
            {.cursor = u"T008110"_s, .table = u"ZEP.FACBAN"_s, .columnRead = u"fanio"_s, .columns = kProvKeys,
             .keyColumns = kProvKeys, .description = u"Tabla de Movimientos de Factoraje Bancario (Maestro)"_s},
            {.cursor = u"T008111"_s, .table = u"ZEP.CORE"_s, .columnRead = u"anio"_s, .columns = kProvKeys,
             .keyColumns = kProvKeys,
             .description = u"Tabla de movimientos de Contrarecibos de Cuentas por Pagar (Maestro)"_s},
            {.cursor = u"T008112"_s, .table = u"ZEP.CARGA"_s, .columnRead = u"aniio"_s, .columns = kProvKeys,
             .keyColumns = kProvKeys, .description = u"Elaboración de contra recibos - maestro"_s},
        },
        .selectionList = u"WQV00D0"_s,
        .width = 8475,
        .height = 4425,
        .hooks = {
            .beforeWrite = refuseInsert,
            .deleteCheck = refuseClientOfDocuments,
        },
    };
    return decl;
}

TCATPROV::TCATPROV() : TransactionScreen(Declaration()) { setEntryKind(EntryKind::NonWaiting); }

// Works in two steps: a cursor over the keys finds the target, then the attributes are set and
// Navigate(5) shows that provider. When the search finds nothing, the attributes keep the key they
// had. After a successful search the status returned is the one of Navigate.
int TCATPROV::MoveTo(int op)
{
    if (Level() != 1)
        return 101;
    auto& c = ScreenCursor(QStringLiteral("T00814"), CursorText(decl(), 1, CursorRole::Navigate), 10);
    const short cls = short(Attr(1, QStringLiteral("provcls")).toInt());
    const int num = Attr(1, QStringLiteral("provnum")).toInt();
    // Restarts the cursor from a lower key and returns the fetch status; on 0 the first row is
    // ready to be read.
    const auto from = [&](short a, int b) {
        c.SetShort(1, a);
        c.SetLong(2, b);
        return c.FetchFirst();
    };
    bool found = false;
    short toCls = 0;
    int toNum = 0;
    // Copies the key out of the cursor's row, because the cursor is released before the attributes
    // are set.
    const auto take = [&] {
        found = true;
        toCls = c.GetShort(1);
        toNum = c.GetLong(2);
    };
    int st = 101;
    switch (op) {
    case 1:
        // 0 and 0 serve as the lowest key, so the first row fetched is the first provider.
        if (from(0, 0) == 0)
            take();
        break;
    case 2:
        // From the first number of the shown type, past the providers that are
        // not after the shown one: the next type is reached whatever its numbers.
        st = from(cls, 0);
        // With 1/7 shown and the rows 1/3, 1/7, 1/9, the loop passes two rows and stops at 1/9.
        // With 1/3, 1/7, 2/1 it stops at 2/1: the number 1 is below 7, but type 2 is already past
        // type 1. Testing the number alone would skip that row.
        while (st == 0 && c.GetShort(1) <= cls && c.GetLong(2) <= num)
            st = c.FetchNext();
        if (st == 0)
            take();
        break;
    case 4:
        // Each row overwrites the key taken before it, so the last row read remains. An empty
        // table leaves nothing found.
        for (st = from(0, 0); st == 0; st = c.FetchNext())
            take();
        break;
    case 5:
        if (from(cls, num) == 0)
            take();
        break;
    default:
        break;
    }
    // Placed before the test below, so the cursor is released whether or not a provider was found.
    c.SetClosable();
    if (!found)
        return 101;
    SetAttr(1, QStringLiteral("provcls"), toCls);
    SetAttr(1, QStringLiteral("provnum"), toNum);
    return Navigate(5);
}

// Moves and the list selection are handled here. A deletion is left to the base class and followed
// by a search for the provider to show next; numbers without a case go to the base class
// unchanged.
void TCATPROV::QVMoveMnu(int n)
{
    // A command that arrives while a move or the selection list is still running is dropped,
    // deletion and confirmation included. Otherwise it would start from a key that is being
    // replaced.
    if (moving_)
        return;
    switch (n) {
    case 0:   // previous: the provider shown stays
        return;
    case 1:
    case 2:
    case 3:
    case 5: {
        // Both branches below run on to the line that clears this flag. A return added in between
        // would leave the screen ignoring its menu from then on.
        moving_ = true;
        HandlerScope scope(this);
        if (Level() == 1) {
            if (n == 5) {
                // The list hands back type and number by position. Closed without a choice it
                // gives 0 and 0, and a missing value reads as 0 too; MoveTo(5) then starts from
                // the lowest key.
                const QVariantList r = OpenSelection(decl().selectionList);
                SetAttr(1, QStringLiteral("provcls"), short(r.value(0).toInt()));
                SetAttr(1, QStringLiteral("provnum"), r.value(1).toInt());
                ShowHeader();
                MoveTo(5);
            } else {
                // The menu counts differently from MoveTo: menu 1 (next) is op 2, menu 2 (first)
                // is op 1 and menu 3 (last) is op 4.
                MoveTo(n == 1 ? 2 : (n == 2 ? 1 : 4));
            }
        }
        moving_ = false;
        return;
    }
    case 6: {
        // The key is kept before the base class deletes, because afterwards the attributes may
        // hold another provider's key.
        const short cls = short(Attr(1, QStringLiteral("provcls")).toInt());
        const int num = Attr(1, QStringLiteral("provnum")).toInt();
        TransactionScreen::QVMoveMnu(6);
        if (Level() != 1)
            return;
        auto& c = ScreenCursor(QStringLiteral("T00813"), CursorText(decl(), 1, CursorRole::Read));
        // The cursor is released after its fetch, so that the second key can be asked with the
        // same cursor.
        const auto exists = [&c](short a, int b) {
            c.SetShort(1, a);
            c.SetLong(2, b);
            const bool found = c.FetchFirst() == 0;
            c.SetClosable();
            return found;
        };
        const short shownCls = short(Attr(1, QStringLiteral("provcls")).toInt());
        const int shownNum = Attr(1, QStringLiteral("provnum")).toInt();
        if (exists(cls, num) || exists(shownCls, shownNum))
            return;   // not deleted, or the next provider is shown
        // Deleted with no provider of its type after it: the next one is the
        // first of the next type, whatever its number.
        SetAttr(1, QStringLiteral("provcls"), cls);
        SetAttr(1, QStringLiteral("provnum"), num);
        // MoveTo(2) searches from the key in the attributes, which is why the deleted key was put
        // back first. If 1/7 was the last of type 1 and 2/3 follows, the search starts at 1/0,
        // passes what is left of type 1 and stops at 2/3. When nothing follows, the key that the
        // base class had left is restored.
        if (MoveTo(2) != 0) {
            SetAttr(1, QStringLiteral("provcls"), shownCls);
            SetAttr(1, QStringLiteral("provnum"), shownNum);
        }
        return;
    }
    default:
        TransactionScreen::QVMoveMnu(n);
    }
}

} // namespace revenue
