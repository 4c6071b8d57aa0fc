/*
 * Fills a panel grid from one joined query and runs the confirmation of sendings behind a button.
 * The column list, the values of a grid row and the Column enumeration share one order, while the
 * query numbers its fields in a nearly reversed one, so they are kept in step by position. The
 * start, the refresh button and a committed confirmation lead to Reload, which empties the grid
 * and reads it again. The database work runs inside Trapped; restoring the pointer, showing the
 * panel and deciding whether to list again stand outside that block.
 */
#include "single_window/payment/WVUCONENVSUC.h"

#include "single_window/payment/PMAACTENVSUC_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"

#include <QApplication>
#include <QList>
#include <QVariant>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace single_window {

namespace {

const QString kObject = u"WVUCONENVSUC"_s;

QList<PanelColumn> columns()
{
    using K = PanelCellKind;
    const auto number = [](const char* field, const char* caption, int length, const char* picture,
                           bool editable = false) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Number,
                           .length = length, .picture = QString::fromLatin1(picture), .editable = editable};
    };
    const auto text = [](const char* field, const char* caption, int length, bool editable = false) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Text,
                           .length = length, .picture = editable ? u">"_s : QString(), .editable = editable};
    };
    // Position counts here: entry n is the n-th value given to addRow in Reload and the n-th name
    // of Column. SucCve2 and UopCve2 close the list as typable copies, filled with the same
    // numbers as the second and fourth columns.
    return {
        number("bkvufolio", "Folio", 6, "#####0;-####0"),
        number("SucCve", "No.", 2, "#0;-0"),
        text("SucDesc", "Sucursal", 20, true),
        number("UopCve", "No.", 2, "#0;-0"),
        text("UopRazon", "U.  Op.", 18, true),
        number("provnum", "Cve. Proveedor", 6, "###0;-##0"),
        text("bkidcontrato", "Contrato", 12),
        {.field = u"bkvuimporte"_s, .caption = u"Importe"_s, .kind = K::Money, .length = 14,
         .picture = u"###,###,##0.00;-##,###,##0.00"_s},
        number("bkvelmbco", "Banco", 2, "#0;-0"),
        text("bkvelmcta", "Cuenta", 18),
        {.field = u"bkvufecha"_s, .caption = u"Fecha/Pago"_s, .kind = K::Date, .length = 10,
         .picture = u"dd/mm/yyyy"_s},
        number("bkvubanco", "Banco Prov.", 4, "###0;-##0"),
        text("bkvucuenta", "Cuenta Prov.", 11),
        number("bkbande", "Bandera", 1, "0"),
        text("bkfacturas", "Facturas a pagar", 240),
        number("bksuccvepag", "Suc.", 2, "#0;-0"),
        number("bkuopcvepag", "U. Oper", 2, "#0;-0"),
        number("SucCve2", "Suc", 2, "#0;-0", true),
        number("UopCve2", "Uop", 2, "#0;-0", true),
    };
}

} // namespace

const FormDecl& WVUCONENVSUC::Declaration()
{
    static const FormDecl decl{
        .object = kObject,
        .caption = u"Consulta de los recursos enviados a las sucursales"_s,
        .helpTopic = u"HLP_WVUConEnvSuc.htm"_s,
        .width = 12900,
        .height = 4530,
        .buttons = {
            {.name = u"Btn_actualiza"_s, .text = u"Actualiza Envíos"_s, .action = u"confirm"_s},
            {.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"refresh"_s, .checksFirst = false},
            {.name = u"Btn_cancel1"_s, .text = u"Cerrar"_s, .closes = true},
        },
        .actions = {u"confirm"_s, u"refresh"_s},
    };
    return decl;
}

WVUCONENVSUC::WVUCONENVSUC()
    : DeclaredPanel(Declaration(), {.grid = u"ctrS7gs"_s, .columns = columns(), .refreshAction = u"refresh"_s,
                                          .typing = true})
{
    // The menu's confirm and the grid's own enter change nothing here.
    SetHooks({.refresh = [this] { Reload(); }, .confirm = [] {}});
    On(u"refresh"_s, [this] { Reload(); });
    // The empty confirm hook above and this action share a name but not an effect: the sendings
    // are confirmed through the action, which Btn_actualiza names.
    On(u"confirm"_s, [this] { confirmSendings(); });
}

void WVUCONENVSUC::QVStart()
{
    DeclaredPanel::QVStart();
    Reload();
}

void WVUCONENVSUC::Reload()
{
    // Emptied before the query, so a read that fails does not leave the earlier rows standing as
    // if they were current.
    Store().clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, u"W05351"_s, kObject,
            u"SELECT T2.SucDesc, T3.UopRazon, T1.bkuopcvepag, T1.bksuccvepag, T1.bkfacturas, T1.bkbande, "
            "T1.bkvucuenta, T1.bkvubanco, T1.bkvufecha, T1.bkvelmcta, T1.bkvelmbco, T1.bkvuimporte, T1.bkidcontrato, "
            "T1.provnum, T1.UopCve, T1.SucCve, T1.bkvufolio FROM ((ZEP.BKVUNICATMP T1 INNER JOIN ZEP.BCSUCURSALES T2 "
            "ON T2.SucCve = T1.SucCve) INNER JOIN ZEP.BCUOPERATIVAS T3 ON T3.SucCve = T1.SucCve AND T3.UopCve = "
            "T1.UopCve) ORDER BY T1.SucCve, T1.UopCve, T1.bkvufolio"_s);
        c.SetFetchSize(100);
        qint32 line = 0;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            // Field numbers follow the SELECT, from 1 for SucDesc to 17 for bkvufolio. The names
            // are cut by position: mid(26, 13) skips 26 characters of SucDesc and keeps up to 13,
            // so a description of 26 characters or fewer shows blank; mid(5, 18) skips 5
            // characters of UopRazon.
            const int branch = c.GetShort(16), unit = c.GetShort(15);
            Store().addRow(line++, {c.GetLong(17), branch, c.GetText(1).mid(26, 13).toUpper(), unit,
                                    c.GetText(2).mid(5, 18).toUpper(), c.GetLong(14), c.GetText(13).trimmed(),
                                    PanelGridModel::MoneyValue(c.GetCurrency(12)), int(c.GetShort(11)),
                                    c.GetText(10).trimmed(), PanelGridModel::DateValue(c.GetDate(9)),
                                    int(c.GetShort(8)), c.GetText(7).trimmed(), int(c.GetShort(6)),
                                    c.GetText(5).trimmed(), int(c.GetShort(4)), int(c.GetShort(3)), branch, unit});
        }
        c.SetClosable();
    });
    // Qt stacks override cursors, so this call pairs with the one before the trapped block;
    // without it the wait pointer would stay.
    QApplication::restoreOverrideCursor();
    DeclaredPanel::Shown();
}

void WVUCONENVSUC::confirmSendings()
{
    // The confirmation tells its end once its work is committed, with the
    // contra-recibos it left, or its own error.
    bool committed = false;
    // The flag starts false and changes only through Execute's return, so a confirmation that ends
    // in a trapped error leaves the listed rows as they are.
    Trapped([&] { committed = PMAACTENVSUC_MOD::Execute(frAV5SucCve, frAV6UopCve); });
    if (committed)
        Reload();
}

} // namespace single_window
