#include "revenue/clients/WMASCARAFACT.h"

#include "revenue/clients/PBUSCAULTMASK_MOD.h"
#include "revenue/clients/TCLIENTEDIVERMASK.h"
#include "revenue/documents/DocumentAmounts.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/screens/NumberKeys.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <vector>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::Currency;

namespace revenue {

namespace {

const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
enum { ColSuc, ColUop, ColCte, ColMask, ColSub, ColIva, ColIeps, ColTotal };

} // namespace

const ListDecl& WMASCARAFACT::Declaration()
{
    static const ListDecl decl{
        .object = u"WMASCARAFACT"_s,
        .caption = u"Mascaras en la Impresion de Facturas"_s,
        .table = u"ZEP.CLIENTEDIVERMASK"_s,
        .cursor = u"W06732"_s,
        .gridWidget = u"ctrS5gs"_s,
        .sql = u"SELECT /*+ FIRST_ROWS(18) */ ConsecutivoMascara, CteNEmp, CteUopCve, CteSucCve FROM "
               "ZEP.CLIENTEDIVERMASK WHERE CteSucCve = ? AND CteUopCve = ? AND CteNEmp = ? AND CteNEmp <> 0 "
               "ORDER BY CteSucCve, CteUopCve, CteNEmp, ConsecutivoMascara"_s,
        .selectColumns = {u"ConsecutivoMascara"_s, u"CteNEmp"_s, u"CteUopCve"_s, u"CteSucCve"_s},
        .fetchSize = 18,
        .columns = {
            {.column = u"CteSucCve"_s, .field = u"CteSucCve"_s, .caption = u"Sucursal"_s, .size = 2,
             .picture = u"#0;-0"_s},
            {.column = u"CteUopCve"_s, .field = u"CteUopCve"_s, .caption = u"Unidad"_s, .size = 2,
             .picture = u"#0;-0"_s},
            {.column = u"CteNEmp"_s, .field = u"CteNEmp"_s, .caption = u"Num. Cliente"_s, .type = ColType::Long,
             .size = 6, .picture = u"#####0;-####0"_s},
            {.column = u"ConsecutivoMascara"_s, .field = u"ConsecutivoMascara"_s, .caption = u"No. Mascara"_s,
             .size = 4, .picture = u"###0;-##0"_s},
            {.column = u"SubtotalFacMas"_s, .field = u"SubtotalFacMas"_s, .caption = u"Subtotal"_s,
             .type = ColType::Money, .size = 14, .picture = kAmount},
            {.column = u"TotalIvaFacMas"_s, .field = u"TotalIvaFacMas"_s, .caption = u"I.V.A."_s,
             .type = ColType::Money, .size = 14, .picture = kAmount},
            {.column = u"TotalIepsFacMas"_s, .field = u"TotalIepsFacMas"_s, .caption = u"I.E.P.S."_s,
             .type = ColType::Money, .size = 14, .picture = kAmount},
            {.column = u"TotalFacMas"_s, .field = u"TotalFacMas"_s, .caption = u"Total Factura"_s,
             .type = ColType::Money, .size = 14, .picture = kAmount},
        },
        .helpTopic = u"HLP_WMascaraFact.htm"_s,
        .width = 14700,
        .height = 9360,
    };
    return decl;
}

WMASCARAFACT::WMASCARAFACT() : ListScreen(Declaration())
{
    setMenuMode(MenuMode::DefaultMenu);
    // The amounts of each mask from its lines, as the mask screen works them out.
    loader_.completeRow = [](QVariantList& v) {
        auto& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, u"W06734"_s, u"WMASCARAFACT"_s,
            u"SELECT CteSucCve, CteUopCve, CteNEmp, ConsecutivoMascara, IdMascara, AjusteIvaMas, TasaIvaMas, "
            "AjusteIepsMas, TasaIepsMas, CantidadMas, PuniMas FROM ZEP.CLIENTEDIVERMASK1 WHERE CteSucCve = ? AND "
            "CteUopCve = ? AND CteNEmp = ? AND ConsecutivoMascara = ? ORDER BY CteSucCve, CteUopCve, CteNEmp, "
            "ConsecutivoMascara, IdMascara"_s);
        c.SetFetchSize(10);
        c.SetShort(1, short(v[ColSuc].toInt()));
        c.SetShort(2, short(v[ColUop].toInt()));
        c.SetLong(3, v[ColCte].toInt());
        c.SetShort(4, short(v[ColMask].toInt()));
        std::vector<documents::LineAmounts> lines;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            lines.push_back(documents::ComputeLine(
                {.quantity = Currency::fromInt(c.GetLong(10)),
                 .unitPrice = c.GetCurrency(11),
                 .vatRate = c.GetCurrency(7),
                 .iepsRate = c.GetCurrency(9)},
                documents::TaxOptions::ForMask(c.GetCurrency(6), c.GetCurrency(8))));
        c.SetClosable();
        const documents::DocumentTotals t = documents::ComputeTotals(lines);
        v[ColSub] = qlonglong(t.subtotal.raw());
        v[ColIva] = qlonglong(t.vat.raw());
        v[ColIeps] = qlonglong(t.ieps.raw());
        v[ColTotal] = qlonglong((t.subtotal + t.vat + t.ieps).raw());
    };

    auto* outer = qobject_cast<QBoxLayout*>(layout());
    if (!outer)
        return;
    auto* form = new QGridLayout;
    const auto box = [&](const QString& name, const QString& label, int row, int col, bool upper = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setEnabled(false);
        if (!label.isEmpty()) {
            auto* l = new QLabel(label, this);
            l->setBuddy(e);
            form->addWidget(l, row, col);
        }
        form->addWidget(e, row, col + 1);
        if (upper)
            QV_AXFUN::UpperCaseAsTyped(e);
        boxes_.insert(name, e);
        return e;
    };
    box(u"edtQVVSuccve"_s, u"Sucursal :"_s, 0, 0);
    box(u"edtQVVNombresucursal"_s, {}, 0, 2);
    box(u"edtQVVUopcve"_s, u"Uni. Ope. :"_s, 0, 4);
    box(u"edtQVVNombreunidad"_s, {}, 0, 6);
    QLineEdit* client = box(u"edtQVVCtenemp"_s, u"Cliente :"_s, 1, 0);
    client->setEnabled(true);
    client->setAlignment(Qt::AlignRight);
    client->installEventFilter(this);
    box(u"edtQVVNomclientetmp"_s, {}, 1, 2, true);
    box(u"edtQVVDomiciliotmp"_s, u"Ciudad :"_s, 2, 0, true);
    box(u"edtQVVDomicilio2tmp"_s, {}, 2, 2, true);
    box(u"edtQVVCiudadfacttmp"_s, u"Domicilio :"_s, 3, 0, true);
    box(u"edtQVVFactcodpostmp"_s, u"Codigo Postal :"_s, 3, 2);
    box(u"edtQVVRfcfacttmp"_s, u"R.F.C. :"_s, 3, 4, true);
    box(u"edtQVVNomascara"_s, u"No. Mascara :"_s, 4, 4);
    outer->insertLayout(0, form);

    // The panel's own buttons; the list's "Renovar" and "Cerrar" serve it too.
    Button(u"Btn_enter"_s)->hide();
    Button(u"Btn_help"_s)->hide();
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
    add(u"Agrega"_s, u"Añadir"_s, [this] { Add(); });
    add(u"qvBtn4"_s, u"Modificar"_s, [this] { Open(u"UPD"_s); });
    add(u"qvBtn35"_s, u"Eliminar"_s, [this] { Open(u"DLT"_s); });
    row->addStretch(1);
    outer->insertLayout(outer->count() - 1, row);
}

void WMASCARAFACT::qv_Init_all()
{
    ListScreen::qv_Init_all();
    client_ = 0;
    mask_ = 0;
    lastNumber_ = 0;
    branchName_.clear();
    unitName_.clear();
    for (QLineEdit* e : boxes_)
        e->clear();
}

void WMASCARAFACT::QVStart()
{
    readNames();
    findChild<QPushButton*>(u"Agrega"_s)->setEnabled(false);
    ListScreen::QVStart();
    show();
}

void WMASCARAFACT::QVActivated()
{
    // "Añadir", "Modificar" and "Eliminar" after the entries of the actions level.
    qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
    const int base = mb.ItemTotal();
    mb.SetCount(base + 3);
    mb.AddMnu(12, base + 1, u"Añadir"_s, u"Añadir"_s);
    mb.AddMnu(12, base + 2, u"Modificar"_s, u"Modificar"_s);
    mb.AddMnu(12, base + 3, u"Eliminar"_s, u"Eliminar"_s);
}

bool WMASCARAFACT::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    if (id == u"Añadir"_s)
        Add();
    else if (id == u"Modificar"_s)
        Open(u"UPD"_s);
    else if (id == u"Eliminar"_s)
        Open(u"DLT"_s);
    else
        return ListScreen::QVDspMnu(menuBar, id);
    return true;
}

void WMASCARAFACT::bindParameters(qv::data::Cursor& c)
{
    c.SetShort(1, SucCve);
    c.SetShort(2, UopCve);
    c.SetLong(3, client_);
}

void WMASCARAFACT::readNames()
{
    auto& b = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W06735"_s, u"WMASCARAFACT"_s,
                                        u"SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? ORDER BY "
                                        "SucCve"_s);
    b.SetShort(1, SucCve);
    if (b.FetchFirst() == 0)
        branchName_ = qv::RTrim(b.GetText(2));
    b.SetClosable();
    auto& u = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W06736"_s, u"WMASCARAFACT"_s,
                                        u"SELECT UopCve, SucCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND "
                                        "UopCve = ? ORDER BY SucCve, UopCve"_s);
    u.SetShort(1, SucCve);
    u.SetShort(2, UopCve);
    if (u.FetchFirst() == 0)
        unitName_ = qv::RTrim(u.GetText(3));
    u.SetClosable();
}

void WMASCARAFACT::show()
{
    boxes_[u"edtQVVSuccve"_s]->setText(qv_stdfu_mod::FormatNumber(int(SucCve), u"#0;-0"_s));
    boxes_[u"edtQVVUopcve"_s]->setText(qv_stdfu_mod::FormatNumber(int(UopCve), u"#0;-0"_s));
    boxes_[u"edtQVVNombresucursal"_s]->setText(branchName_);
    boxes_[u"edtQVVNombreunidad"_s]->setText(unitName_);
    boxes_[u"edtQVVCtenemp"_s]->setText(qv_stdfu_mod::FormatNumber(client_, u"#####0;-####0"_s));
    boxes_[u"edtQVVNomascara"_s]->setText(qv_stdfu_mod::FormatNumber(int(mask_), u"###0;-##0"_s));
}

// The client typed: its data are shown and its masks listed.
void WMASCARAFACT::takeClient()
{
    QLineEdit* e = boxes_[u"edtQVVCtenemp"_s];
    const int typed = QV_AXFUN::TextToLong(e->text(), 6);
    const bool changed = typed != client_;
    client_ = typed;
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W06737"_s, u"WMASCARAFACT"_s,
                                        u"SELECT descemp, domici, domici2, ciudad, D_CODIGO_Cte, rfcempr FROM "
                                        "ZEP.CATEMP WHERE SucCve = ? AND UopCve = ? AND nemp = ?"_s);
    c.SetShort(1, SucCve);
    c.SetShort(2, UopCve);
    c.SetLong(3, client_);
    const bool found = c.FetchFirst() == 0;
    const QStringList boxes{u"edtQVVNomclientetmp"_s, u"edtQVVDomiciliotmp"_s, u"edtQVVDomicilio2tmp"_s,
                            u"edtQVVCiudadfacttmp"_s, u"edtQVVFactcodpostmp"_s, u"edtQVVRfcfacttmp"_s};
    for (int i = 0; i < boxes.size(); ++i) {
        const QString t = found ? qv::RTrim(c.GetText(i + 1)) : QString();
        boxes_[boxes[i]]->setText(i == 4 ? t : t.toUpper());
    }
    c.SetClosable();
    findChild<QPushButton*>(u"Agrega"_s)->setEnabled(found);
    if (!found)
        qv::ShowMessage(u"El Numero de Cliente No Existe !!"_s, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    if (changed)
        Reload();
    show();
}

bool WMASCARAFACT::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit* client = boxes_.value(u"edtQVVCtenemp"_s);
    if (watched == client && client) {
        if (event->type() == QEvent::FocusOut && isOpen() && !isInSubCall()) {
            takeClient();
        } else if (event->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                QV_AXFUN::NextField();
                return true;
            }
            if (!qv::screens::NumberKeyAccepted(ke))
                return true;
        }
    }
    return ListScreen::eventFilter(watched, event);
}

bool WMASCARAFACT::Qv_Enter_exec()
{
    readCurrentRow();
    mask_ = short(RowValue(u"ConsecutivoMascara"_s).toInt());
    show();
    return true;
}

void WMASCARAFACT::Add()
{
    readCurrentRow();
    if (client_ == 0) {
        qv::ShowMessage(u"Es Necesario el Numero de Cliente"_s, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    PBUSCAULTMASK_MOD::Execute(SucCve, UopCve, client_, lastNumber_);
    mask_ = lastNumber_;
    show();
    Open(u"INS"_s);
}

void WMASCARAFACT::Open(const QString& mode)
{
    TCLIENTEDIVERMASK screen;
    short suc = SucCve, uop = UopCve;
    int client = client_;
    QString branch = branchName_, unit = unitName_, m = mode;
    screen.QVObjDsp(suc, uop, client, mask_, branch, unit, m);
    show();
}

} // namespace revenue
