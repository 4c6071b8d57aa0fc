#include "single_window/invoices/WVUMAESTRO.h"

#include "single_window/invoices/InvoiceKey.h"
#include "single_window/invoices/PVUSELECCION_MOD.h"
#include "single_window/invoices/TVUFACTURAS.h"
#include "single_window/invoices/WVUVENCIMIENTO.h"
#include "single_window/providers/WCPLISTAPROV.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BesideMenu.h"
#include "runtime/ui/ScreenTargets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace single_window {

namespace {

const QString kObject = u"WVUMAESTRO"_s;
const QString kBranch = u"dynQVVSuccve"_s;
const QString kUnit = u"cmbQVVUopcve"_s;
const QString kRfc = u"edtQVVFprovrfc"_s;
const QString kProvNum = u"edtQVVFprovnum"_s;
const QString kProvName = u"edtQVVFprovnombre"_s;
const QString kYear = u"edtQVVAnio"_s;
const QString kKind = u"cmbQVVEltipo"_s;
const QString kNumber = u"edtQVVCampo"_s;
const QString kStatus = u"cmbQVVFstatus"_s;
constexpr int kPage = 100;

const QString kAmountPic = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kSmallPic = u"########0.00;-#######0.00"_s;

QList<PanelColumn> columns()
{
    using K = PanelCellKind;
    auto money = [](const QString& field, const QString& caption, const QString& picture) {
        return PanelColumn{.field = field, .caption = caption, .kind = K::Money, .length = 14, .picture = picture};
    };
    return {
        {.field = u"factpartida"_s, .caption = u"Partida"_s, .length = 8, .picture = u"#######0;-######0"_s},
        {.field = u"FactCR"_s, .caption = u"C-recibo"_s, .length = 6, .picture = u"#####0;-####0"_s},
        {.field = u"FactNumero"_s, .caption = u"No."_s, .kind = K::Text, .length = 20, .picture = u">"_s},
        {.field = u"Fatipodoc"_s, .caption = u"Documento"_s, .length = 1, .sixteenBit = true,
         .valueList = {{0, u"Seleccione una opción"_s}, {1, u"Factura"_s}, {2, u"Orden de servicio"_s},
                       {3, u"Recibo de honorarios"_s}, {4, u"Nota de crédito"_s}}},
        {.field = u"FFolioFiscal"_s, .caption = u"Folio Fiscal"_s, .kind = K::Text, .length = 36},
        {.field = u"FechaFact"_s, .caption = u"F/ Factura"_s, .kind = K::Date, .length = 10,
         .picture = u"dd/mm/yyyy"_s},
        {.field = u"Seleccion"_s, .caption = u"S/N"_s, .kind = K::Check, .length = 2, .editable = true},
        {.field = u"FactConcep"_s, .caption = u"Concepto"_s, .kind = K::Text, .length = 80, .picture = u">"_s},
        money(u"FImporteBru"_s, u"Imp. Bruto"_s, kAmountPic),
        {.field = u"Ftasaiva"_s, .caption = u"%IVA"_s, .kind = K::Text, .length = 5},
        money(u"FIVA"_s, u"$ IVA"_s, kAmountPic),
        money(u"FTUA"_s, u"TUA"_s, kSmallPic),
        money(u"FRetHotel"_s, u"$Retención"_s, kSmallPic),
        money(u"FReteniva"_s, u"$Ret. IVA"_s, kSmallPic),
        money(u"FRetenISR"_s, u"$ ISR"_s, kSmallPic),
        money(u"FIepsTotal"_s, u"I.E.P.S."_s, kSmallPic),
        money(u"FimpoTot"_s, u"TOTAL"_s, kAmountPic),
        {.field = u"FCEGAP"_s, .caption = u"ZAVOD"_s, .length = 6, .picture = u"#####0;-####0"_s},
        {.field = u"Estatus"_s, .caption = u"Estatus"_s, .kind = K::Text, .length = 6},
        {.field = u"FFecPres"_s, .caption = u"F/Presentación"_s, .kind = K::Date, .length = 10,
         .picture = u"dd/mm/yyyy"_s},
        {.field = u"FDiasVen"_s, .caption = u"Días"_s, .length = 2, .picture = u"#0;-0"_s, .sixteenBit = true},
        {.field = u"Fstatus"_s, .caption = u"Fstatus"_s, .kind = K::Text, .length = 1, .visible = false},
    };
}

// The rate as a percentage ("16%"); none for an empty rate.
QString rateText(const qv::Currency& rate)
{
    if (rate.isZero())
        return u"0%"_s;
    return QString::number(rate.raw() / 100.0, 'g', 4) + u"%"_s;
}

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

} // namespace

const FormDecl& WVUMAESTRO::Declaration()
{
    static const FormDecl decl{
        .object = kObject,
        .caption = u"Captura de facturas y elaboración de contra recibos"_s,
        .helpTopic = u"HLP_WVUmaestro.htm"_s,
        .top = 375,
        .width = 15060,
        .height = 5775,
        .fields = {
            {.name = kBranch, .caption = u"SUCURSAL:"_s, .kind = FormFieldKind::List,
             .source = {.cursor = u"DC48Succve"_s,
                        .sql = u"SELECT SucCve, SucDesc FROM ZEP.BCSUCURSALES ORDER BY SucDesc"_s}},
            {.name = kUnit, .caption = u"U.OPERATIVA:"_s, .kind = FormFieldKind::List,
             .source = {.read = [](const DeclaredForm& f) {
                 const auto* panel = qobject_cast<const WVUMAESTRO*>(f.parent());
                 return panel ? panel->unitEntries() : QList<FormEntry>();
             }},
             .newRow = false},
            {.name = kRfc, .caption = u"PROVEEDOR:"_s, .length = 13, .upper = true},
            {.name = kProvNum, .caption = QString(), .kind = FormFieldKind::Whole, .digits = 6,
             .picture = u"#####0;-####0"_s, .enabledWhen = Never, .newRow = false},
            {.name = kProvName, .caption = QString(), .chars = 40, .length = 80, .enabledWhen = Never,
             .newRow = false},
            {.name = kYear, .caption = u"AÑO:"_s, .kind = FormFieldKind::Whole, .digits = 4, .picture = u"###0;-##0"_s,
             .calculator = true},
            {.name = kKind, .caption = u"DOCUMENTO:"_s, .kind = FormFieldKind::List,
             .entries = {{.key = 0, .caption = u"Todo"_s}, {.key = 1, .caption = u"Factura"_s},
                         {.key = 2, .caption = u"Orden de servicio"_s}, {.key = 3, .caption = u"Recibo de honorarios"_s},
                         {.key = 4, .caption = u"Nota de crédito"_s}, {.key = 9, .caption = u"Contra recibo"_s}},
             .initial = 0,
             .newRow = false},
            {.name = kNumber, .caption = QString(), .length = 15, .upper = true, .newRow = false},
            {.name = kStatus, .caption = u"ESTATUS:"_s, .kind = FormFieldKind::List,
             .entries = {{.key = u"C"_s, .caption = u"Adeudos"_s}, {.key = u"P"_s, .caption = u"Pagos"_s}},
             .initial = u"C"_s,
             .newRow = false},
        },
        .buttons = {{.name = u"Btn_prompt"_s, .text = u"..."_s, .action = u"prompt"_s},
                    {.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"reload"_s},
                    {.name = u"Btn_insertar"_s, .text = u"Registro nuevo"_s, .action = u"add"_s},
                    {.name = u"Btn_contrarecibo"_s, .text = u"Generar contra recibo"_s, .action = u"number"_s},
                    {.name = u"Btn_imprimir"_s, .text = u"Imprimir contra recibo"_s, .action = u"print"_s},
                    {.name = u"Btn_modificar"_s, .text = u"Modificar"_s, .action = u"change"_s},
                    {.name = u"Btn_eliminar"_s, .text = u"Borrar"_s, .action = u"delete"_s},
                    {.name = u"Btn_cancel1"_s, .text = u"Cerrar"_s, .closes = true}},
        .actions = {u"prompt"_s, u"reload"_s, u"add"_s, u"number"_s, u"print"_s, u"change"_s, u"delete"_s},
    };
    return decl;
}

WVUMAESTRO::WVUMAESTRO()
    : QVScreen(kObject), actions_(this, Declaration(), FormActions::Rules{.holdsFields = false}),
      store_(PanelGridModel::StoreFields(columns()))
{
    auto* outer = new QVBoxLayout(this);
    form_ = actions_.Build(outer);
    form_->changed = [this](const QString& field) { fieldChanged(field); };
    model_ = new PanelGridModel(columns(), store_, this);
    model_->setPager([this] { return more_; }, [this] { loadPage(); });
    grid_ = SetUpPanelView(new QTableView(this), u"ctrS5gs"_s, model_, store_, &sorter_,
                           {.typing = true, .sorts = [this](int) { return !actions_.Busy(); }});
    grid_->installEventFilter(this);
    // A tick the clerk changed is stored (or refused) once the click is over.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex&) {
        if (from.column() != ColSel || loading_)
            return;
        const int row = from.row();
        QTimer::singleShot(0, this, [this, row] { actions_.Guard([this, row] { tickChanged(row); }); });
    });
    actions_.On(u"prompt"_s, [this] { prompt(); });
    actions_.On(u"reload"_s, [this] { Reload(); });
    actions_.On(u"add"_s, [this] { add(); });
    actions_.On(u"number"_s, [this] { number(); });
    actions_.On(u"print"_s, [this] { print(); });
    actions_.On(u"change"_s, [this] { change(u"UPD"_s); });
    actions_.On(u"delete"_s, [this] { change(u"DLT"_s); });
    actions_.AddGridAndButtons(outer, grid_);
}

WVUMAESTRO::~WVUMAESTRO() = default;

void WVUMAESTRO::Open(short branch, short unit, const QString& user, short company)
{
    static QPointer<WVUMAESTRO> open;
    qv::OpenBesideMenu(open, [&](WVUMAESTRO& panel) {
        panel.setEntryKind(EntryKind::NonWaiting);
        QString u = user;
        panel.QVObjDsp(branch, unit, u, company);
    });
}

void WVUMAESTRO::qv_Init_all()
{
    store_.clear();
    model_->rebind();
    reading_ = nullptr;
    more_ = outOfDate_ = loading_ = false;
    line_ = 0;
    branch_ = 0;
    branchName_.clear();
}

void WVUMAESTRO::QVStart()
{
    branch_ = frAV6UopSuc;
    form_->Start();
    form_->SetKey(kBranch, int(frAV6UopSuc));
    form_->FillList(kUnit);
    form_->SetKey(kUnit, int(frAV7Uop));
    form_->SetWhole(kYear, qv::clock::Today().year());
    // Only the central branch looks at other branches.
    form_->SetEnabled(kBranch, frAV6UopSuc == 1);
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00483"_s, kObject,
                                    u"SELECT SucDesc FROM ZEP.BCSUCURSALES WHERE SucCve = ?"_s);
        c.SetShort(1, frAV6UopSuc);
        branchName_ = c.FetchFirst() == 0 ? qv::RTrim(c.GetText(1)) : QString();
        c.SetClosable();
    });
    Reload();
}

QList<FormEntry> WVUMAESTRO::unitEntries() const
{
    QList<FormEntry> out;
    qvcsgral_MOD::ConnectOnce();
    Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00484"_s, kObject,
                                u"SELECT SucCve, UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? "
                                "ORDER BY SucCve, UopCve"_s);
    u.SetFetchSize(11);
    u.SetShort(1, branch_);
    for (int st = u.FetchFirst(); st == 0; st = u.FetchNext())
        if (u.GetShort(2) > 0)
            out << FormEntry{.key = int(u.GetShort(2)), .caption = qv::RTrim(u.GetText(3))};
    u.SetClosable();
    return out;
}

void WVUMAESTRO::fieldChanged(const QString& field)
{
    if (field == kBranch) {
        branch_ = short(form_->KeyNumber(kBranch));
        const int unit = form_->KeyNumber(kUnit);
        form_->FillList(kUnit);
        form_->SetKey(kUnit, unit);
        actions_.Guard([this] { Reload(); });
    } else if (field == kRfc) {
        // A typed RFC names its own supplier in the header: the number and
        // name of the catalog's provider of that RFC, none for an unknown one.
        supplierOfRfc();
        outOfDate_ = true;
    } else if (field != kProvNum && field != kProvName) {
        // A changed filter lists again at the grid's focus, Refresh or an action.
        outOfDate_ = true;
    }
}

void WVUMAESTRO::supplierOfRfc()
{
    const QString rfc = qv::Trim(form_->TextOf(kRfc));
    int number = 0;
    QString name;
    if (!rfc.isEmpty())
        qv::screens::Trapped([&] {
            qvcsgral_MOD::ConnectOnce();
            Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00485"_s, kObject,
                                        u"SELECT CPprovnum, CPprovrazonsocial FROM ZEP.CPPROVEEDORES "
                                        "WHERE CPprovrfc = ?"_s);
            c.SetText(1, rfc);
            if (c.FetchFirst() == 0) {
                number = c.GetLong(1);
                name = qv::RTrim(c.GetText(2));
            }
            c.SetClosable();
        });
    form_->SetWhole(kProvNum, number);
    form_->SetText(kProvName, name);
}

void WVUMAESTRO::Reload()
{
    outOfDate_ = false;
    store_.clear();
    line_ = 0;
    more_ = false;
    form_->TakeAll();
    // A blank RFC (bound as NULL) finds no invoice: nothing to ask.
    const QString rfc = qv::Trim(form_->TextOf(kRfc));
    if (!rfc.isEmpty()) qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // One statement per kind of search: every document, those of a
        // number (any type), those of a contra-recibo.
        const int kind = form_->KeyNumber(kKind);
        const QString number = qv::Trim(form_->TextOf(kNumber));
        const QString select =
            u"SELECT F.SucCve, F.UopCve, F.FProvrfc, U.UopRazon, F.Fselect, F.FDiasVen, F.FFecPres, F.Fstatus, "
            "F.FCEGAP, F.FimpoTot, F.FIepsTotal, F.FRetenISR, F.FReteniva, F.FRetHotel, F.FTUA, F.FIVA, F.Ftasaiva, "
            "F.FImporteBru, F.FactConcep, F.FechaFact, F.FFolioFiscal, F.Fatipodoc, F.FactNumero, F.FactCR, "
            "F.factpartida FROM ZEP.FFACTURAS1 F INNER JOIN ZEP.BCUOPERATIVAS U ON U.SucCve = F.SucCve AND "
            "U.UopCve = F.UopCve WHERE F.SucCve = ? AND F.UopCve = ? AND RTRIM(LTRIM(F.FProvrfc)) = ? AND "
            "F.Fstatus = ? "
            "AND F.FechaFact >= ? AND F.FechaFact < ? "_s;
        const QString order = u"ORDER BY F.SucCve, F.UopCve, F.FProvrfc, F.FactNumero, F.Fatipodoc"_s;
        const bool byNumber = kind >= 1 && kind <= 4;
        const bool byCr = kind == 9 && !number.isEmpty();
        const QString name = byNumber ? u"W00482N"_s : byCr ? u"W00482C"_s : u"W00482"_s;
        const QString sql = select + (byNumber ? u"AND TRIM(F.FactNumero) = ? "_s
                                      : byCr   ? u"AND F.FactCR = ? "_s
                                               : QString())
                          + order;
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, name, kObject, sql);
        c.SetFetchSize(11);
        const int year = form_->WholeOf(kYear);
        c.SetShort(1, branch_).SetShort(2, short(form_->KeyNumber(kUnit)));
        c.SetText(3, rfc);
        c.SetText(4, form_->KeyOf(kStatus).toString());
        c.SetDateTime(5, u"%1-01-01 00:00:00"_s.arg(year, 4, 10, QLatin1Char('0')));
        c.SetDateTime(6, u"%1-01-01 00:00:00"_s.arg(year + 1, 4, 10, QLatin1Char('0')));
        if (byNumber)
            c.SetText(7, number);   // an empty number takes none
        else if (byCr)
            c.SetLong(7, qv_stdfu_mod::ToLong(number));
        reading_ = &c;
        more_ = c.FetchFirst() == 0;
        loadPage();
    });
    model_->rebind();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, ColNumero));
}

void WVUMAESTRO::loadPage()
{
    if (!reading_ || !more_)
        return;
    loading_ = true;
    Cursor& c = *reading_;
    for (int n = 0; n < kPage && more_; ++n) {
        const QString status = c.GetText(8);
        store_.addRow(++line_, {
            c.GetLong(25), c.GetLong(24), c.GetText(23), int(c.GetShort(22)), c.GetText(21),
            PanelGridModel::DateValue(c.GetDate(20)), c.GetText(5) == u"S"_s ? 1 : 0, c.GetText(19),
            PanelGridModel::MoneyValue(c.GetCurrency(18)), rateText(c.GetCurrency(17)),
            PanelGridModel::MoneyValue(c.GetCurrency(16)), PanelGridModel::MoneyValue(c.GetCurrency(15)),
            PanelGridModel::MoneyValue(c.GetCurrency(14)), PanelGridModel::MoneyValue(c.GetCurrency(13)),
            PanelGridModel::MoneyValue(c.GetCurrency(12)), PanelGridModel::MoneyValue(c.GetCurrency(11)),
            PanelGridModel::MoneyValue(c.GetCurrency(10)), c.GetLong(9),
            status == u"C"_s ? u"Adeudo"_s : status == u"P"_s ? u"Pago"_s : status,
            PanelGridModel::DateValue(c.GetDate(7)), int(c.GetShort(6)), status});
        more_ = c.FetchNext() == 0;
    }
    if (!more_) {
        c.SetClosable();
        reading_ = nullptr;
    }
    loading_ = false;
}

QVariant WVUMAESTRO::current(int column) const
{
    const QModelIndex ix = grid_->currentIndex();
    if (!ix.isValid())
        return {};
    const Bookmark bm = model_->bookmarkAt(ix.row());
    return bm == NoBookmark ? QVariant() : store_.value(bm, column);
}

void WVUMAESTRO::QVMoveMnu(int n)
{
    if (n == 4 || n == 7)
        actions_.Guard([this] { Reload(); });
}

bool WVUMAESTRO::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        actions_.Guard([this] { Reload(); });
        return true;
    }
    return false;
}

bool WVUMAESTRO::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::FocusIn && outOfDate_ && !actions_.Busy())
        actions_.Guard([this] { Reload(); });
    return QVScreen::eventFilter(watched, event);
}

void WVUMAESTRO::prompt()
{
    WCPLISTAPROV list;
    QString rfc, name;
    int number = 0;
    short group = 0;
    list.QVObjDsp(rfc, number, name, group);
    // The new provider's documents show at the next refresh.
    form_->SetText(kRfc, rfc);
    form_->SetWhole(kProvNum, number);
    form_->SetText(kProvName, name);
}

void WVUMAESTRO::add()
{
    form_->TakeAll();
    const int kind = form_->KeyNumber(kKind);
    const QString rfc = qv::Trim(form_->TextOf(kRfc));
    const short branch = short(form_->KeyNumber(kBranch)), unit = short(form_->KeyNumber(kUnit));
    if (!rfc.isEmpty() && form_->WholeOf(kProvNum) != 0 && kind >= 1 && kind <= 4) {
        qv::TargetArgs args{.branch = branch, .unit = unit, .user = frAV8Usuario};
        args.values = {rfc, QString::number(form_->WholeOf(kProvNum)), form_->TextOf(kProvName),
                       QString::number(kind), branchName_, QString::number(frAV25No_Emp)};
        if (!qv::OpenScreenTarget(u"WVUSELECCIONCFDI2"_s, args))
            info(u"Opción no disponible"_s);
    } else {
        TVUFACTURAS screen;
        short b = branch, u = unit, type = short(current(ColTipo).toInt());
        QString r = rfc, n = current(ColNumero).toString(), mode = u"INS"_s;
        screen.QVObjDsp(b, u, r, n, type, mode);
    }
    Reload();
}

void WVUMAESTRO::change(const QString& mode)
{
    form_->TakeAll();
    const short branch = short(form_->KeyNumber(kBranch)), unit = short(form_->KeyNumber(kUnit));
    const QString rfc = qv::Trim(form_->TextOf(kRfc));
    const QString number = qv::Trim(current(ColNumero).toString());
    if (branch != 0 && unit != 0 && !rfc.isEmpty() && form_->WholeOf(kYear) != 0 && !number.isEmpty()
        && current(ColStatusKey).toString() == u"C"_s) {
        TVUFACTURAS screen;
        short b = branch, u = unit, type = short(current(ColTipo).toInt());
        QString r = rfc, n = number, m = mode;
        screen.QVObjDsp(b, u, r, n, type, m);
    } else {
        info(mode == u"UPD"_s ? u"Para modificar un registro debe seleccionar un documento"_s
                              : u"Para eliminar un registro debe seleccionar un documento"_s);
    }
    Reload();
}

void WVUMAESTRO::number()
{
    form_->TakeAll();
    const QString rfc = qv::Trim(form_->TextOf(kRfc));
    if (rfc.isEmpty()) {
        info(u"Para asignar el número de contra recibo, debe seleccionar un proveedor"_s);
    } else if (form_->KeyOf(kStatus).toString() != u"C"_s) {
        info(u"Para asignar el número de contra recibo, debe seleccionar facturas que sean adeudos"_s);
    } else {
        WVUVENCIMIENTO panel;
        short b = short(form_->KeyNumber(kBranch)), u = short(form_->KeyNumber(kUnit));
        short year = short(form_->WholeOf(kYear));
        QString r = rfc, user = frAV8Usuario;
        panel.QVObjDsp(b, u, r, year, user);
    }
    Reload();
}

void WVUMAESTRO::print()
{
    form_->TakeAll();
    const QString rfc = qv::Trim(form_->TextOf(kRfc));
    if (rfc.isEmpty()) {
        info(u"Para imprimir el número de contra recibo, debe seleccionar un proveedor"_s);
        return;
    }
    qv::TargetArgs args{.branch = short(form_->KeyNumber(kBranch)), .unit = short(form_->KeyNumber(kUnit)),
                        .user = frAV8Usuario};
    args.values = {rfc, QString::number(form_->WholeOf(kYear)), u"1"_s};
    if (!qv::OpenScreenTarget(u"WVUIMPOCR"_s, args))
        info(u"Opción no disponible"_s);
    else
        frAV8Usuario = args.user;
}

void WVUMAESTRO::tickChanged(int row)
{
    const Bookmark bm = model_->bookmarkAt(row);
    if (bm == NoBookmark)
        return;
    const bool ticked = store_.value(bm, ColSel).toInt() == 1;
    if (store_.value(bm, ColCR).toInt() != 0 || store_.value(bm, ColStatusKey).toString() != u"C"_s) {
        info(u"Esta factura no se puede seleccionar ya tiene contra recibo"_s);
    } else {
        const InvoiceKey key{short(form_->KeyNumber(kBranch)), short(form_->KeyNumber(kUnit)),
                             qv::Trim(form_->TextOf(kRfc)), store_.value(bm, ColNumero).toString(),
                             short(store_.value(bm, ColTipo).toInt())};
        PVUSELECCION_MOD::Execute(key, ticked ? u"S"_s : u"N"_s);
    }
    // The stored mark is shown again.
    Reload();
}

} // namespace single_window
