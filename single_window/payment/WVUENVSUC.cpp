/*
 * Declares a small form with a branch, a unit that depends on it, a bank and an account, and turns
 * what was typed into one sending. Choosing a branch refills the unit list, whose query takes the
 * branch key from the form itself. Confirm gathers the fields and the caller's parameters into a
 * Sending and hands it to PMAENVMAIZSUC_MOD. The end of the file registers this screen together
 * with the one that lists the sendings.
 */
#include "single_window/payment/WVUENVSUC.h"

#include "single_window/payment/PMAENVMAIZSUC_MOD.h"
#include "single_window/payment/WVUCONENVSUC.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/FormBuilder.h"


using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

const QString kBranch = u"dynQVVSucCve"_s;
const QString kUnit = u"dynQVVUopCve"_s;
const QString kBank = u"edtQVVBcoSuc"_s;
const QString kAccount = u"edtQVVCtaSuc"_s;

} // namespace

// Built once, at the first call, and shared from then on. The unit list has a fixed blank entry
// with key 0, and its query leaves out UopCve 0, so that the key does not stand there twice.
const FormDecl& WVUENVSUC::Declaration()
{
    static const FormDecl decl{
        .object = u"WVUENVSUC"_s,
        .caption = u"Envío de recursos para pago a sucursales"_s,
        .helpTopic = u"HLP_WVUEnvSuc.htm"_s,
        .width = 8370,
        .height = 3255,
        .fields =
            {
                {.name = kBranch, .caption = u"Sucursal:"_s, .kind = FormFieldKind::List, .chars = 40,
                 .source = {.table = u"ZEP.BCSUCURSALES"_s, .key = u"SucCve"_s, .caption = u"SucDesc"_s,
                            .cursor = u"DC5341SucCve"_s}},
                {.name = kUnit, .caption = u"U.operativa:"_s, .kind = FormFieldKind::List, .chars = 40,
                 .entries = {{.key = 0, .caption = u"   "_s}},
                 .source = {.cursor = u"DC5342UopCve"_s,
                            .sql = u"SELECT UopCve, RTRIM(UopRazon) FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND "
                                   "UopCve <> 0 ORDER BY SucCve, UopCve"_s,
                            .bind = [](qv::data::Cursor& c, const DeclaredForm& f) {
                                // The query reads the branch at the moment the list is filled, so
                                // a new branch takes effect on the units only after another
                                // FillList.
                                c.SetFetchSize(10).SetShort(1, short(f.KeyNumber(kBranch)));
                            }}},
                {.name = kBank, .caption = u"Banco:"_s, .kind = FormFieldKind::Whole, .digits = 4,
                 .picture = u"###0;-##0"_s, .calculator = true},
                {.name = kAccount, .caption = u"Cuenta:"_s, .chars = 11, .length = 11},
            },
        .buttons = {{.name = u"Btn_enter"_s, .text = u"Aceptar"_s, .action = u"confirm"_s},
                    {.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"refresh"_s, .checksFirst = false},
                    {.name = u"Btn_cancel1"_s, .text = u"Cerrar"_s, .closes = true, .picture = u"QV_SALIR.BMP"_s}},
        .actions = {u"confirm"_s, u"refresh"_s},
        .escapeCloses = true,
    };
    return decl;
}

WVUENVSUC::WVUENVSUC() : RequestForm(Declaration())
{
    OnAction(u"confirm"_s, [this] { confirm(); });
    OnAction(u"refresh"_s, [this] { Values().ShowAll(); });
    // The units are those of the branch chosen.
    const auto units = [this](const QString& field) {
        if (field == kBranch)
            Values().FillList(kUnit);
    };
    // The same refill answers both events, a change of the branch and leaving its field; other
    // fields fall through the test without effect.
    Values().changed = units;
    Values().left = units;
}

void WVUENVSUC::confirm()
{
    const DeclaredForm& f = Values();
    // The destination comes from the lists and the sending office from the screen's parameters;
    // both pairs are branch and unit, so the names matter. The account loses its trailing blanks
    // here.
    const PMAENVMAIZSUC_MOD::Sending s{.branch = short(f.KeyNumber(kBranch)),
                                       .unit = short(f.KeyNumber(kUnit)),
                                       .fromBranch = frAV9Suc,
                                       .fromUnit = frAV10Uop,
                                       .supplierRfc = frAV15Fprovr,
                                       .bank = short(f.WholeOf(kBank)),
                                       .account = qv::RTrim(f.TextOf(kAccount)),
                                       .callerTotal = frAV11t_banc};
    // a sending not stored leaves the screen as the clerk typed it
    if (PMAENVMAIZSUC_MOD::Execute(s, frAV13maidco))
        Values().ShowAll();
}

void RegisterSendingScreens()
{
    // A function-local static is initialised once, so calling this again adds no second
    // registration.
    static const bool once = [] {
        registry::Add(&WVUENVSUC::Declaration, [] { return new WVUENVSUC; });
        registry::Add(&WVUCONENVSUC::Declaration, [] { return new WVUCONENVSUC; });
        return true;
    }();
    (void)once;
}

} // namespace single_window
