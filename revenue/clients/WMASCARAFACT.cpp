/*
 * Shows the invoice print masks of one diverse client, with amounts computed from the lines of
 * each mask, and opens the mask screen to add, change or delete one. A client typed in the box is
 * checked by clientRule; leaving the box runs takeClient, which stores the number, shows the
 * client's data and reloads the list bound to it. Confirming a row or adding a mask sets the
 * current mask number, which Open hands to the mask screen. Buttons and menu entries lead to the
 * same Add and Open methods.
 */
#include "revenue/clients/WMASCARAFACT.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/clients/PBUSCAULTMASK_MOD.h"
#include "revenue/clients/TCLIENTEDIVERMASK.h"
#include "revenue/documents/DocumentAmounts.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/screens/NumberKeys.h"

#include <QEvent>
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
const QString kClient = u"edtQVVCtenemp"_s;
const QString kNoClient = u"El Numero de Cliente No Existe !!"_s;
// Positions of the values in a list row, in the order of the declared columns. completeRow indexes
// the row with them, so moving a column in the declaration means moving it here too.
enum { ColSuc, ColUop, ColCte, ColMask, ColSub, ColIva, ColIeps, ColTotal };

// The diverse client of the branch and unit: its name, address and RFC, when
// it exists.
qv::data::Cursor& clientCursor(short branch, short unit, int client)
{
    // The cursor is returned bound but not fetched: the caller fetches the row and then calls
    // SetClosable. The order of the selected columns matters to takeClient, which reads them by
    // position.
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W06737"_s, u"WMASCARAFACT"_s,
                                        u"SELECT descemp, domici, domici2, ciudad, D_CODIGO_Cte, rfcempr FROM "
                                        "ZEP.CATEMP WHERE SucCve = ? AND UopCve = ? AND nemp = ?"_s);
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    c.SetLong(3, client);
    return c;
}

// A client typed is one of the branch and unit's diverse clients: where it is
// left and again before "Añadir", "Modificar" and "Eliminar", button or menu
// entry alike, so that no mask is opened for a client refused. Client 0 is no
// client typed: its leave tells that it does not exist, and "Añadir" asks for
// one.
BoxRefusal clientRule(const DeclaredForm& f)
{
    const auto* panel = qobject_cast<const WMASCARAFACT*>(f.parent());
    const int client = f.WholeOf(kClient);
    // An empty refusal lets the value pass. Client 0 passes here so that the box can be left
    // blank, and it is dealt with in takeClient and Add.
    if (!panel || client == 0)
        return {};
    auto& c = clientCursor(panel->SucCve, panel->UopCve, client);
    // Only the existence of a row counts, so its columns are not read; the cursor is released
    // before the verdict is built.
    const bool found = c.FetchFirst() == 0;
    c.SetClosable();
    return {.text = found ? QString() : kNoClient};
}

} // namespace

const FormDecl& WMASCARAFACT::Panel()
{
    // Builds a display-only box: it is never enabled, and its text is set by show or takeClient.
    const auto shown = [](const char16_t* name, const char16_t* caption, int chars, bool newRow = false) {
        return FormFieldDecl{.name = QString::fromUtf16(name), .caption = QString::fromUtf16(caption),
                             .kind = FormFieldKind::Display, .chars = chars,
                             .enabledWhen = qv::screens::Never, .newRow = newRow};
    };
    static const FormDecl decl{
        .object = u"WMASCARAFACT"_s,
        .fields = {shown(u"edtQVVSuccve", u"Sucursal :", 3, true),
                   shown(u"edtQVVNombresucursal", u"", 28),
                   shown(u"edtQVVUopcve", u"Uni. Ope. :", 3),
                   shown(u"edtQVVNombreunidad", u"", 28),
                   {.name = kClient, .caption = u"Cliente :"_s, .kind = FormFieldKind::Whole, .digits = 6,
                    .rule = clientRule},
                   shown(u"edtQVVNomclientetmp", u"", 40),
                   shown(u"edtQVVDomiciliotmp", u"Ciudad :", 30, true),
                   shown(u"edtQVVDomicilio2tmp", u"", 30),
                   shown(u"edtQVVCiudadfacttmp", u"Domicilio :", 30, true),
                   shown(u"edtQVVFactcodpostmp", u"Codigo Postal :", 6),
                   shown(u"edtQVVRfcfacttmp", u"R.F.C. :", 14),
                   shown(u"edtQVVNomascara", u"No. Mascara :", 5, true)},
        .buttons = {{.name = u"Agrega"_s, .text = u"Añadir"_s, .action = u"add"_s},
                    {.name = u"qvBtn4"_s, .text = u"Modificar"_s, .action = u"change"_s},
                    {.name = u"qvBtn35"_s, .text = u"Eliminar"_s, .action = u"delete"_s}},
        .actions = {u"add"_s, u"change"_s, u"delete"_s},
        // The names and the address beside short keys.
        .rowsApart = true,
    };
    return decl;
}

const ListDecl& WMASCARAFACT::Declaration()
{
    // The query returns only the four key columns. The four amount columns have no counterpart in
    // it and are filled by completeRow. The condition CteNEmp <> 0 keeps the list empty while no
    // client has been typed, as client_ is then 0.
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

WMASCARAFACT::WMASCARAFACT() : WorkPanel(Declaration(), {.panel = &Panel()})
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
        // This query runs once for each list row, with the keys taken from the row itself and not
        // from the panel's fields.
        c.SetFetchSize(10);
        c.SetShort(1, short(v[ColSuc].toInt()));
        c.SetShort(2, short(v[ColUop].toInt()));
        c.SetLong(3, v[ColCte].toInt());
        c.SetShort(4, short(v[ColMask].toInt()));
        std::vector<documents::LineAmounts> lines;
        // Columns are read by their position in the SELECT: 10 is the quantity, 11 the unit price,
        // 7 and 9 the VAT and IEPS rates, 6 and 8 their adjustments. Reordering the SELECT would
        // silently swap amounts. The quantity is a whole number and is converted to Currency for
        // the calculation.
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            lines.push_back(documents::ComputeLine(
                {.quantity = Currency::fromInt(c.GetLong(10)),
                 .unitPrice = c.GetCurrency(11),
                 .vatRate = c.GetCurrency(7),
                 .iepsRate = c.GetCurrency(9)},
                documents::TaxOptions::ForMask(c.GetCurrency(6), c.GetCurrency(8))));
        c.SetClosable();
        const documents::DocumentTotals t = documents::ComputeTotals(lines);
        // Money cells hold the raw integer of a Currency value, not a decimal number, so the
        // amounts are stored through raw().
        v[ColSub] = qlonglong(t.subtotal.raw());
        v[ColIva] = qlonglong(t.vat.raw());
        v[ColIeps] = qlonglong(t.ieps.raw());
        // The total is added up as Currency before conversion: a subtotal of 100.00 with 16.00 of
        // VAT and 8.00 of IEPS gives 124.00.
        v[ColTotal] = qlonglong((t.subtotal + t.vat + t.ieps).raw());
    };

    // The list's "Renovar" and "Cerrar" serve the panel too.
    Button(u"Btn_enter"_s)->hide();
    Button(u"Btn_help"_s)->hide();
    OnAction(u"add"_s, [this] { Add(); });
    OnAction(u"change"_s, [this] { Open(u"UPD"_s); });
    OnAction(u"delete"_s, [this] { Open(u"DLT"_s); });
    // The client typed and taken by its rule: its data are shown and its
    // masks listed. One its rule refuses makes "Añadir" unavailable.
    Values()->left = [this](const QString& field) {
        // Leaving the box counts only while the panel is open and no called screen is active;
        // otherwise the client would be read again, and a message perhaps shown, at the wrong
        // moment.
        if (field == kClient && isOpen() && !isInSubCall())
            takeClient();
    };
    Values()->changed = [this](const QString& field) {
        // This handler only disables the button. Enabling it is left to takeClient, once the
        // client has been found and its data shown.
        if (field == kClient && clientRule(*Values()).Refuses())
            Button(u"Agrega"_s)->setEnabled(false);
    };
}

void WMASCARAFACT::qv_Init_all()
{
    // The base initialises first; then the state of an earlier use is cleared, so the panel starts
    // with no client, no mask and blank names.
    WorkPanel::qv_Init_all();
    client_ = 0;
    mask_ = 0;
    lastNumber_ = 0;
    branchName_.clear();
    unitName_.clear();
}

void WMASCARAFACT::QVStart()
{
    readNames();
    // No client has been taken yet, so adding stays unavailable until takeClient finds one.
    Button(u"Agrega"_s)->setEnabled(false);
    WorkPanel::QVStart();
    // The boxes are filled after the base start, with the names read above.
    show();
}

void WMASCARAFACT::QVActivated()
{
    // "Añadir", "Modificar" and "Eliminar" after the entries of the actions level.
    qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
    // The old total is taken before the menu grows, because the new entries are placed relative to
    // it. With 5 entries present the count becomes 8 and the new ones take places 6, 7 and 8.
    const int base = mb.ItemTotal();
    mb.SetCount(base + 3);
    mb.AddMnu(12, base + 1, u"Añadir"_s, u"Añadir"_s);
    mb.AddMnu(12, base + 2, u"Modificar"_s, u"Modificar"_s);
    mb.AddMnu(12, base + 3, u"Eliminar"_s, u"Eliminar"_s);
}

bool WMASCARAFACT::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    // The entries run whatever their buttons' state, the client's box taken
    // and checked first as the buttons take and check it.
    const auto checked = [this](const std::function<void()>& body) {
        // Check applies the box rules, so a refused client stops the action here. Nothing runs
        // during a call to another screen either.
        if (isInSubCall() || !Values()->Check())
            return;
        body();
    };
    if (id == u"Añadir"_s)
        checked([this] { Add(); });
    else if (id == u"Modificar"_s)
        checked([this] { Open(u"UPD"_s); });
    else if (id == u"Eliminar"_s)
        checked([this] { Open(u"DLT"_s); });
    else
        return WorkPanel::QVDspMnu(menuBar, id);
    // The id belongs to this panel, so it is reported as handled even when the check stopped the
    // action; only other ids go to the base.
    return true;
}

void WMASCARAFACT::bindParameters(qv::data::Cursor& c)
{
    // The client bound is the stored client_, not the text in the box, so client_ has to be
    // updated before a Reload.
    c.SetShort(1, SucCve);
    c.SetShort(2, UopCve);
    c.SetLong(3, client_);
}

void WMASCARAFACT::readNames()
{
    using namespace qv::lookups;
    // When no name is found the member keeps its value, which qv_Init_all left blank. Trailing
    // spaces are trimmed from a name that is found.
    if (const auto n = ReadBranchName(SucCve, NameSource::View, {u"W06735"_s, u"WMASCARAFACT"_s}))
        branchName_ = qv::RTrim(*n);
    if (const auto n = ReadUnitName(SucCve, UopCve, NameSource::Catalog, {u"W06736"_s, u"WMASCARAFACT"_s}))
        unitName_ = qv::RTrim(*n);
}

void WMASCARAFACT::show()
{
    DeclaredForm& f = *Values();
    f.SetText(u"edtQVVSuccve"_s, qv_stdfu_mod::FormatNumber(int(SucCve), u"#0;-0"_s));
    f.SetText(u"edtQVVUopcve"_s, qv_stdfu_mod::FormatNumber(int(UopCve), u"#0;-0"_s));
    f.SetText(u"edtQVVNombresucursal"_s, branchName_);
    f.SetText(u"edtQVVNombreunidad"_s, unitName_);
    // This overwrites the client box with the stored number, so a typed value must already be in
    // client_ when show is called.
    f.SetWhole(kClient, client_);
    f.SetText(u"edtQVVNomascara"_s, qv_stdfu_mod::FormatNumber(int(mask_), u"###0;-##0"_s));
}

// The client typed and taken: its data are shown and its masks listed.
// Client 0 is none: told, and "Añadir" unavailable.
void WMASCARAFACT::takeClient()
{
    DeclaredForm& f = *Values();
    const int typed = f.WholeOf(kClient);
    // Compared before client_ is overwritten; afterwards the difference would be lost and the list
    // would not be reloaded.
    const bool changed = typed != client_;
    client_ = typed;
    auto& c = clientCursor(SucCve, UopCve, client_);
    const bool found = c.FetchFirst() == 0;
    // The boxes stand in the order of the columns in clientCursor: box i takes column i + 1, since
    // cursor columns count from 1.
    const QStringList boxes{u"edtQVVNomclientetmp"_s, u"edtQVVDomiciliotmp"_s, u"edtQVVDomicilio2tmp"_s,
                            u"edtQVVCiudadfacttmp"_s, u"edtQVVFactcodpostmp"_s, u"edtQVVRfcfacttmp"_s};
    for (int i = 0; i < boxes.size(); ++i) {
        const QString t = found ? qv::RTrim(c.GetText(i + 1)) : QString();
        // Index 4 is the postal code, shown as stored; the other texts are put in capitals. For an
        // unknown client all the boxes are blanked, so the data of the previous one does not
        // remain.
        f.SetText(boxes[i], i == 4 ? t : t.toUpper());
    }
    c.SetClosable();
    Button(u"Agrega"_s)->setEnabled(found);
    if (!found)
        qv::ShowMessage(u"El Numero de Cliente No Existe !!"_s, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    // Leaving the box with the same number skips the list query. A changed number reloads even
    // when the client was not found, which removes the previous client's masks from view.
    if (changed)
        Reload();
    show();
}

bool WMASCARAFACT::Qv_Enter_exec()
{
    readCurrentRow();
    // A row without a value converts to 0, so confirming on an empty list leaves mask number 0.
    mask_ = short(RowValue(u"ConsecutivoMascara"_s).toInt());
    show();
    return true;
}

void WMASCARAFACT::Add()
{
    readCurrentRow();
    // The menu entry runs even while the button is disabled, and clientRule accepts 0, so the
    // missing client has to be caught here.
    if (client_ == 0) {
        qv::ShowMessage(u"Es Necesario el Numero de Cliente"_s, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    PBUSCAULTMASK_MOD::Execute(SucCve, UopCve, client_, lastNumber_);
    // The number is used as the call leaves it in lastNumber_; nothing is added to it here. It is
    // shown before the mask screen opens.
    mask_ = lastNumber_;
    show();
    Open(u"INS"_s);
}

void WMASCARAFACT::Open(const QString& mode)
{
    TCLIENTEDIVERMASK screen;
    // Keys and names go in as local copies, while mask_ itself is passed. The show after the call
    // displays whatever number mask_ then holds.
    short suc = SucCve, uop = UopCve;
    int client = client_;
    QString branch = branchName_, unit = unitName_, m = mode;
    screen.QVObjDsp(suc, uop, client, mask_, branch, unit, m);
    show();
}

} // namespace revenue
