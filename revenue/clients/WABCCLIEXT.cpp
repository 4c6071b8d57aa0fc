#include "revenue/clients/WABCCLIEXT.h"

#include "revenue/clients/RCATCLIEXT_MOD.h"
#include "revenue/clients/TCATEMP.h"

#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

const ListDecl& WABCCLIEXT::Declaration()
{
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

WABCCLIEXT::WABCCLIEXT() : ListScreen(Declaration())
{
    setMenuMode(MenuMode::OwnButtons);   // the panel works without menu and tool bar
    auto* outer = qobject_cast<QBoxLayout*>(layout());
    if (!outer)
        return;
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(u"Cliente"_s, this);
    nemp_ = new QLineEdit(this);
    nemp_->setObjectName(u"edtQVVNemp"_s);
    nemp_->setEnabled(false);
    nemp_->setAlignment(Qt::AlignRight);
    label->setBuddy(nemp_);
    top->addWidget(label);
    top->addWidget(nemp_);
    top->addStretch(1);
    outer->insertLayout(0, top);

    auto* row = new QHBoxLayout;
    const auto add = [&](const QString& name, const QString& text, std::function<void()> slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, slot = std::move(slot)] {
            if (isInSubCall())
                return;
            HandlerScope scope(this);
            slot();
        });
        row->addWidget(b);
    };
    add(u"qvBtn19"_s, u"Agregar"_s, [this] { Add(); });
    add(u"qvBtn18"_s, u"Modificar"_s, [this] { Change(u"UPD"_s); });
    add(u"qvBtn17"_s, u"Eliminar"_s, [this] { Change(u"DLT"_s); });
    add(u"qvBtn20"_s, u"Imprimir"_s, [this] {
        readCurrentRow();
        short branch = frAV22UopSuc, unit = frAV23Uop;
        RCATCLIEXT_MOD::Execute(branch, unit);
        showChosen();
    });
    add(u"Btn_refres"_s, u"Actualizar"_s, [this] { ClearAndReload(); });
    row->addStretch(1);
    outer->insertLayout(outer->count() - 1, row);
}

void WABCCLIEXT::qv_Init_all()
{
    ListScreen::qv_Init_all();
    chosen_ = 0;
}

void WABCCLIEXT::bindParameters(qv::data::Cursor& c)
{
    c.SetShort(1, frAV22UopSuc);
    c.SetShort(2, frAV23Uop);
}

void WABCCLIEXT::showChosen()
{
    if (nemp_)
        nemp_->setText(qv_stdfu_mod::FormatNumber(chosen_, u"#####0;-####0"_s));
}

bool WABCCLIEXT::Qv_Enter_exec()
{
    readCurrentRow();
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
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        chosen_ = c.GetLong(3);
    c.SetClosable();
    ++chosen_;
    showChosen();
    TCATEMP screen;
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
    if (chosen_ != 0) {
        TCATEMP screen;
        short branch = frAV22UopSuc, unit = frAV23Uop;
        int number = chosen_;
        QString mode = requested;
        screen.QVObjDsp(branch, unit, number, mode);
    }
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
