/*
 * Lists the diverse clients of one branch and operative unit and opens the client screen to
 * insert, update or delete one. The two keys arrive as screen parameters and feed the list query,
 * the numbering query and the calls to other screens. The chosen client number is the state the
 * actions share: confirming a row sets it, Add replaces it with a proposed number, and Change and
 * ClearAndReload put it back to zero. The box in the panel follows it only when showChosen copies
 * it there.
 */
#include "revenue/clients/WABCCLIEXT.h"

#include "revenue/clients/RCATCLIEXT_MOD.h"
#include "revenue/clients/TCATEMP.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

const FormDecl& WABCCLIEXT::Panel()
{
    // The number box is never enabled, so a client is picked by confirming a row and not by
    // typing.
    static const FormDecl decl{
        .object = u"WABCCLIEXT"_s,
        .fields = {{.name = u"edtQVVNemp"_s, .caption = u"Cliente"_s, .kind = FormFieldKind::Whole, .digits = 6,
                    .enabledWhen = qv::screens::Never}},
        .buttons = {{.name = u"qvBtn19"_s, .text = u"Agregar"_s, .action = u"add"_s},
                    {.name = u"qvBtn18"_s, .text = u"Modificar"_s, .action = u"change"_s},
                    {.name = u"qvBtn17"_s, .text = u"Eliminar"_s, .action = u"delete"_s},
                    {.name = u"qvBtn20"_s, .text = u"Imprimir"_s, .action = u"print"_s},
                    {.name = u"Btn_refres"_s, .text = u"Actualizar"_s, .action = u"refresh"_s}},
        .actions = {u"add"_s, u"change"_s, u"delete"_s, u"print"_s, u"refresh"_s},
    };
    return decl;
}

const ListDecl& WABCCLIEXT::Declaration()
{
    // selectColumns follows the SELECT order, which is the reverse of the grid order, so a column
    // added to the query needs its name at the same place in that list. The LEFT JOIN keeps a
    // client whose bank key has no match in the bank table; its bank name is then null.
    static const ListDecl decl{
        .object = u"WABCCLIEXT"_s,
        .caption = u"Clientes Diversos"_s,
        .table = u"ZEP.CATEMP"_s,
        .cursor = u"W03072"_s,
        .gridWidget = u"ctrS5gs"_s,
        .sql = u"SELECT /*+ FIRST_ROWS(16) */ T1.SucCve, T1.UopCve, T1.ctaprov, T2.desbnc, T1.cvebnc, T1.rfcempr, "
               "T1.ciudad, T1.domici2, T1.domici, T1.descemp, T1.nemp FROM (ZEP.CATEMP T1 LEFT JOIN ZEP.CATBANEXT T2 "
               "ON T2.cvebnc = T1.cvebnc) WHERE T1.SucCve = ? and T1.UopCve = ? ORDER BY T1.SucCve, T1.UopCve, "
               "T1.nemp "_s,
        .selectColumns = {u"SucCve"_s, u"UopCve"_s, u"ctaprov"_s, u"desbnc"_s, u"cvebnc"_s, u"rfcempr"_s,
                          u"ciudad"_s, u"domici2"_s, u"domici"_s, u"descemp"_s, u"nemp"_s},
        .fetchSize = 16,
        .columns = {
            {.column = u"nemp"_s, .field = u"nemp"_s, .caption = u"Número de Empresa o Cliente"_s,
             .type = ColType::Long, .size = 6, .picture = u"#####0;-####0"_s},
            {.column = u"descemp"_s, .field = u"descemp"_s, .caption = u"Descripción"_s, .type = ColType::Text,
             .size = 100},
            {.column = u"domici"_s, .field = u"domici"_s, .caption = u"Domicilio"_s, .type = ColType::Text, .size = 80},
            {.column = u"domici2"_s, .field = u"domici2"_s, .caption = u"Domicilio"_s, .type = ColType::Text,
             .size = 80},
            {.column = u"ciudad"_s, .field = u"ciudad"_s, .caption = u"Ciudad"_s, .type = ColType::Text, .size = 40},
            {.column = u"rfcempr"_s, .field = u"rfcempr"_s, .caption = u"RFC"_s, .type = ColType::Text, .size = 13},
            {.column = u"cvebnc"_s, .field = u"cvebnc"_s, .caption = u"Clave del Banco"_s, .size = 4,
             .picture = u"###0;-##0"_s},
            {.column = u"desbnc"_s, .field = u"desbnc"_s, .caption = u"Nombre del Banco"_s, .type = ColType::Text,
             .size = 30},
            {.column = u"ctaprov"_s, .field = u"ctaprov"_s, .caption = u"Cuenta Bancaria del Beneficiar"_s,
             .type = ColType::Text, .size = 11},
        },
        .width = 13920,
        .height = 8145,
    };
    return decl;
}

WABCCLIEXT::WABCCLIEXT() : WorkPanel(Declaration(), {.panel = &Panel()})
{
    setMenuMode(MenuMode::OwnButtons);   // the panel works without menu and tool bar
    OnAction(u"add"_s, [this] { Add(); });
    OnAction(u"change"_s, [this] { Change(u"UPD"_s); });
    OnAction(u"delete"_s, [this] { Change(u"DLT"_s); });
    // Printing is given the branch and unit only, so it needs no chosen client and leaves the
    // current choice as it was.
    OnAction(u"print"_s, [this] {
        readCurrentRow();
        short branch = frAV22UopSuc, unit = frAV23Uop;
        RCATCLIEXT_MOD::Execute(branch, unit);
        showChosen();
    });
    OnAction(u"refresh"_s, [this] { ClearAndReload(); });
}

void WABCCLIEXT::qv_Init_all()
{
    WorkPanel::qv_Init_all();
    chosen_ = 0;
}

void WABCCLIEXT::bindParameters(qv::data::Cursor& c)
{
    // Branch first, then unit, in the order of the two placeholders in the declared WHERE.
    c.SetShort(1, frAV22UopSuc);
    c.SetShort(2, frAV23Uop);
}

void WABCCLIEXT::showChosen() { Values()->SetWhole(u"edtQVVNemp"_s, chosen_); }

bool WABCCLIEXT::Qv_Enter_exec()
{
    readCurrentRow();
    // A null number means there is no client to take from the row; the earlier choice then stays
    // instead of becoming 0.
    if (!RowValue(u"nemp"_s).isNull())
        chosen_ = RowValue(u"nemp"_s).toInt();
    showChosen();
    return true;
}

void WABCCLIEXT::Add()
{
    // The unit's last number plus one is proposed; the client screen takes
    // the next free number when it saves.
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W03073"_s, u"WABCCLIEXT"_s,
                                        u"SELECT /*+ FIRST_ROWS(16) */ UopCve, SucCve, nemp FROM ZEP.CATEMP WHERE "
                                        "SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve, nemp "_s);
    c.SetFetchSize(16);
    c.SetShort(1, frAV22UopSuc);
    c.SetShort(2, frAV23Uop);
    // Rows come in ascending number, so the last one read leaves the unit's highest in chosen_.
    // With 3, 7 and 12 stored, the loop ends at 12 and 13 is proposed; gaps are not filled.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        chosen_ = c.GetLong(3);
    c.SetClosable();
    ++chosen_;
    showChosen();
    TCATEMP screen;
    // Local copies are passed, so nothing the screen does to its arguments reaches the panel's own
    // branch and unit. Only the number is taken back afterwards.
    short branch = frAV22UopSuc, unit = frAV23Uop;
    int number = chosen_;
    QString mode = u"INS"_s;
    screen.QVObjDsp(branch, unit, number, mode);
    chosen_ = number;   // the number the client was saved with
    Reload();
    showChosen();
}

void WABCCLIEXT::Change(const QString& requested)
{
    readCurrentRow();
    // Zero means that no client is chosen and the screen is not opened. Standing on a row is not
    // enough, because its number is not taken here.
    if (chosen_ != 0) {
        TCATEMP screen;
        short branch = frAV22UopSuc, unit = frAV23Uop;
        int number = chosen_;
        QString mode = requested;
        screen.QVObjDsp(branch, unit, number, mode);
    }
    // The choice is dropped after an update as well as a deletion, so a number that may no longer
    // exist is not used again.
    chosen_ = 0;
    Reload();
    showChosen();
}

void WABCCLIEXT::ClearAndReload()
{
    chosen_ = 0;
    Reload();
    showChosen();
}

} // namespace revenue
