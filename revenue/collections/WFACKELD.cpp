#include "revenue/collections/WFACKELD.h"

#include "revenue/collections/PLLENAFACTURAKELD_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/ScreenTrap.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace revenue {

using qv::data::Cursor;
using qv::screens::Never;

namespace {

const QString kObject = QStringLiteral("WFACKELD");
const QString kYear = QStringLiteral("edtQVVAnio");
const QString kBranch = QStringLiteral("edtQVVSuccve");
const QString kBranchName = QStringLiteral("edtQVVSucdesc");
const QString kUnit = QStringLiteral("edtQVVUopcve");
const QString kUnitName = QStringLiteral("edtQVVUoprazon");

QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    const auto num = [](const char* f, const char* cap, int len, const char* pic) {
        return PanelColumn{.field = QString::fromLatin1(f), .caption = QString::fromUtf8(cap), .kind = K::Number,
                           .length = len, .picture = QString::fromLatin1(pic)};
    };
    const auto text = [](const char* f, const char* cap, int len) {
        return PanelColumn{.field = QString::fromLatin1(f), .caption = QString::fromUtf8(cap), .kind = K::Text,
                           .length = len};
    };
    const auto money = [](const char* f, const char* cap) {
        return PanelColumn{.field = QString::fromLatin1(f), .caption = QString::fromUtf8(cap), .kind = K::Money,
                           .length = 12, .picture = QStringLiteral("########0.00;-#######0.00")};
    };
    return {
        num("vsucursal", "Sucursal", 2, "#0;-0"),
        num("vunidad", "U. Operativa", 2, "#0;-0"),
        num("valmacenzep", "Almacén", 4, "###0;-##0"),
        num("valmacenkeld", "Almacén", 2, "#0;-0"),
        PanelColumn{.field = QStringLiteral("seleccionado"), .caption = QStringLiteral("Seleccionado"),
                    .kind = K::Check, .length = 1, .editable = true},
        text("vserie", "Serie", 7),
        num("vfolio", "Folio", 7, "######0;-#####0"),
        PanelColumn{.field = QStringLiteral("vfecha"), .caption = QStringLiteral("Fecha"), .kind = K::Date,
                    .length = 8, .picture = QStringLiteral("dd/mm/yy")},
        text("vrfc", "RFC", 13),
        text("vrazonsocial", "Razón Social", 65),
        num("vcanal", "Canal", 3, "##0;-#0"),
        num("vcliente", "Cliente", 3, "##0;-#0"),
        money("vtotaiva", "IVA"),
        money("vtotalfactura", "Total de Factura"),
    };
}

} // namespace

const qv::screens::FormDecl& WFACKELD::Fields()
{
    using qv::screens::FormFieldKind;
    using qv::screens::TooLong;
    static const qv::screens::FormDecl decl{
        .object = kObject,
        .caption = QStringLiteral("Conexión con KELD (Facturación)"),
        .helpTopic = QStringLiteral("HLP_Wfackeld.htm"),
        .left = 45,
        .top = 375,
        .width = 14850,
        .height = 7800,
        .fields = {{.name = kYear, .caption = QStringLiteral("Año"), .kind = FormFieldKind::Whole, .digits = 4,
                    .tooLong = TooLong::ClampWithBeep},
                   {.name = kBranch, .caption = QStringLiteral("Sucursal:"), .kind = FormFieldKind::Whole, .digits = 2,
                    .tooLong = TooLong::ClampWithBeep},
                   {.name = kBranchName, .kind = FormFieldKind::Display, .length = 60, .enabledWhen = Never,
                    .newRow = false},
                   {.name = kUnit, .caption = QStringLiteral("U. Operativa:"), .kind = FormFieldKind::Whole,
                    .digits = 2, .tooLong = TooLong::ClampWithBeep},
                   {.name = kUnitName, .kind = FormFieldKind::Display, .length = 50, .enabledWhen = Never,
                    .newRow = false}},
        .buttons = {{.name = QStringLiteral("Btn_enter2"), .text = QStringLiteral("Enviar"),
                     .action = QStringLiteral("send"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_cance1"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {QStringLiteral("send")},
    };
    return decl;
}

WFACKELD::WFACKELD()
    : QVScreen(kObject), actions_(this, Fields(), qv::screens::FormActions::Rules{.holdsFields = false, .traps = false}),
      store_(PanelGridModel::StoreFields(Columns()))
{
    setMenuMode(MenuMode::OwnButtons);

    auto* outer = new QVBoxLayout(this);
    form_ = actions_.Build(outer);
    form_->left = [this](const QString& field) {
        readFields();
        showFields();
        showName(field);
    };

    model_ = new PanelGridModel(Columns(), store_, this);
    grid_ = qv::screens::SetUpPanelView(new QTableView(this), QStringLiteral("ctrS3gs"), model_, store_, &sorter_,
                                        {.selects = QAbstractItemView::SelectItems});
    grid_->installEventFilter(this);

    actions_.On(QStringLiteral("send"), [this] { Send(); });
    actions_.AddGridAndButtons(outer, grid_);
}

WFACKELD::~WFACKELD() = default;

void WFACKELD::qv_Init_all()
{
    AV1Anio = AV2Succve = AV3Uopcve = 0;
    reloadPending_ = false;
    store_.clear();
    model_->rebind();
}

void WFACKELD::QVStart()
{
    form_->Start();
    showFields();
}

void WFACKELD::QVRelease()
{
    store_.clear();
    model_->rebind();
}

void WFACKELD::readFields()
{
    // what the boxes show, also in the one not left yet
    form_->TakeAll();
    const short year = short(form_->WholeOf(kYear));
    const short branch = short(form_->WholeOf(kBranch));
    const short unit = short(form_->WholeOf(kUnit));
    if (year != AV1Anio || branch != AV2Succve || unit != AV3Uopcve)
        reloadPending_ = true;
    AV1Anio = year;
    AV2Succve = branch;
    AV3Uopcve = unit;
}

void WFACKELD::showFields()
{
    form_->SetWhole(kYear, AV1Anio);
    form_->SetWhole(kBranch, AV2Succve);
    form_->SetWhole(kUnit, AV3Uopcve);
}

// The name of the branch or unit just left, when there is one.
void WFACKELD::showName(const QString& field)
{
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        if (field == kBranch) {
            Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W04023"), kObject,
                                        QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK "
                                                       "WHERE SucCve = ?"));
            c.SetShort(1, AV2Succve);
            if (c.FetchFirst() == 0)
                form_->SetText(kBranchName, c.GetText(2).toUpper());
            c.SetClosable();
        } else if (field == kUnit) {
            Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W04024"), kObject,
                                        QStringLiteral("SELECT UopCve, SucCve, UopRazon FROM ZEP.BCUOPERATIVAS "
                                                       "WHERE SucCve = ? AND UopCve = ?"));
            c.SetShort(1, AV2Succve).SetShort(2, AV3Uopcve);
            if (c.FetchFirst() == 0)
                form_->SetText(kUnitName, c.GetText(3).toUpper());
            c.SetClosable();
        }
    });
}

void WFACKELD::loadGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    store_.clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // One statement per use of the filters: every value bound.
        const bool anyBranch = AV2Succve == 0, anyUnit = AV3Uopcve == 0;
        const QString name = QStringLiteral("W04022") + (anyBranch ? u'a' : u'b') + (anyUnit ? u'a' : u'b');
        QString sql = QStringLiteral(
            "SELECT /*+ FIRST_ROWS(13) */ totalfactura, totaliva, cliente, canal, razonsocial, rfc, fecha, folio, "
            "serie, almacenkeld, almacenzep, unidad, sucursal FROM KELD2009.ZEPFACTURAS_VIEW "
            "WHERE fecha >= ? AND fecha <= ? ");
        if (!anyBranch)
            sql += QStringLiteral("AND sucursal = ? ");
        if (!anyUnit)
            sql += QStringLiteral("AND unidad >= ? ");
        sql += QStringLiteral("ORDER BY sucursal, unidad, almacenkeld");
        const short conn = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Connkeld);
        Cursor& c = Cursor::Declare(conn, name, kObject, sql);
        c.SetFetchSize(13);
        int p = 0;
        c.SetDate(++p, qv::Date::fromYmd(qMax<int>(1, AV1Anio), 1, 1));
        c.SetDateTime(++p, qv::Date::fromYmd(qMax<int>(1, AV1Anio), 12, 31, 23, 59, 59));
        if (!anyBranch)
            c.SetShort(++p, AV2Succve);
        if (!anyUnit)
            c.SetShort(++p, AV3Uopcve);
        qint32 line = 0;
        if (AV1Anio > 0)
            for (int st = c.FetchFirst(); st == 0 && !closeRequested(); st = c.FetchNext())
                store_.addRow(++line, {int(c.GetShort(13)), int(c.GetShort(12)), int(c.GetShort(11)),
                                       int(c.GetShort(10)), 0, c.GetText(9), c.GetLong(8),
                                       PanelGridModel::DateValue(c.GetDate(7)), c.GetText(6), c.GetText(5),
                                       int(c.GetShort(4)), int(c.GetShort(3)),
                                       PanelGridModel::MoneyValue(c.GetCurrency(2)),
                                       PanelGridModel::MoneyValue(c.GetCurrency(1))});
        c.SetClosable();
    });
    model_->rebind();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, ColSeleccionado));
    QApplication::restoreOverrideCursor();
}

void WFACKELD::Refresh()
{
    readFields();
    if (reloadPending_) {
        reloadPending_ = false;
        loadGrid();
        showFields();
    }
}

void WFACKELD::Reload()
{
    readFields();
    reloadPending_ = true;
    Refresh();
}

void WFACKELD::Send()
{
    const auto v = [&](qv::screens::Bookmark bm, const char* f) { return store_.value(bm, QString::fromLatin1(f)); };
    for (int i = 0; i < store_.rowCount() && !closeRequested(); ++i) {
        const qv::screens::Bookmark bm = store_.bookmarkAt(i);
        if (v(bm, "seleccionado").toInt() != 1)
            continue;
        PLLENAFACTURAKELD_MOD::Invoice in{
            .branch = short(v(bm, "vsucursal").toInt()), .unit = short(v(bm, "vunidad").toInt()),
            .warehouse = short(v(bm, "valmacenzep").toInt()), .rfc = v(bm, "vrfc").toString(),
            .channel = short(v(bm, "vcanal").toInt()), .client = short(v(bm, "vcliente").toInt()),
            .name = v(bm, "vrazonsocial").toString(),
            .date = qv::Date::fromQDate(QDate::fromString(v(bm, "vfecha").toString().left(10), Qt::ISODate)),
            .folio = v(bm, "vfolio").toInt(), .series = v(bm, "vserie").toString(),
            .vat = PanelGridModel::Money(v(bm, "vtotaiva")), .total = PanelGridModel::Money(v(bm, "vtotalfactura"))};
        qv::screens::Trapped([&] { PLLENAFACTURAKELD_MOD::Execute(in); });
    }
    qv::ShowMessage(QStringLiteral("Ya termine"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    showFields();
}

void WFACKELD::QVMoveMnu(int n)
{
    actions_.Guard([&] {
        if (n == 4)
            Reload();
        else if (n == 7)
            Refresh();
    });
}

bool WFACKELD::QVKeyDown(QKeyEvent* e)
{
    if (actions_.Busy())
        return false;
    if (e->key() == Qt::Key_F5) {
        Reload();
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Refresh();
        return true;
    }
    return false;
}

bool WFACKELD::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::FocusIn && !actions_.Busy() && isOpen())
        Refresh();
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue
