#include "revenue/payments/WSELECCCEGAPEXCEL.h"

#include "revenue/payments/RCONSULTACEGAPEXCEL_MOD.h"
#include "revenue/payments/ZavodExcel.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/report/ReportPanel.h"

#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/ShellAccess.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace revenue::payments {

using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const QString Object = QStringLiteral("WSELECCCEGAPEXCEL");
const QString kFrom = QStringLiteral("edtQVVFecini");
const QString kTo = QStringLiteral("edtQVVFecfin");

QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    return {
        {.field = QStringLiteral("Seleccionado"), .caption = QStringLiteral("Selec."), .kind = K::Check, .length = 1,
         .editable = true},
        {.field = QStringLiteral("CgTpoDoc"), .caption = QStringLiteral("Tipo Zavod"), .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("SucCve"), .caption = QStringLiteral("Suc."), .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("UniCve"), .caption = QStringLiteral("Uni. Ope."), .length = 2,
         .picture = QStringLiteral("0"), .sixteenBit = true},
        {.field = QStringLiteral("CgFolio"), .caption = QStringLiteral("Prefolio del Zavod"), .length = 6,
         .picture = QStringLiteral("#####0;-####0")},
        {.field = QStringLiteral("Cgayo"), .caption = QStringLiteral("Año"), .length = 4,
         .picture = QStringLiteral("###0;-##0"), .sixteenBit = true},
        {.field = QStringLiteral("CGFCHELAB"), .caption = QStringLiteral("Fecha Elab."), .kind = K::Text,
         .length = 19},
        {.field = QStringLiteral("CGNUMBEN"), .caption = QStringLiteral("Num."), .length = 6,
         .picture = QStringLiteral("#####0;-####0")},
        {.field = QStringLiteral("CGNOMBEN"), .caption = QStringLiteral("Beneficiario"), .kind = K::Text,
         .length = 80},
    };
}

} // namespace

QString WSELECCCEGAPEXCEL::FileName(short branch, short unit)
{
    return QStringLiteral("Zavod-Excel") + qv::report::TwoDigits(branch) + qv::report::TwoDigits(unit) +
           QStringLiteral(".XLS");
}

const qv::screens::FormDecl& WSELECCCEGAPEXCEL::Declaration()
{
    using qv::screens::FormFieldKind;
    static const qv::screens::FormDecl decl{
        .object = Object,
        .caption = QStringLiteral("Seleccion de Zavod a Excel"),
        .helpTopic = QStringLiteral("HLP_WSeleccZavodExcel.htm"),
        .dateTitle = QStringLiteral("SeleccZavodExcel"),
        .dateWarning = true,
        .left = 45,
        .top = 375,
        .width = 16680,
        .height = 7395,
        // An impossible date stays in its box to be corrected.
        .fields = {{.name = kFrom, .caption = QStringLiteral("Periodo del :"), .kind = FormFieldKind::Date,
                    .emptyInvalidDate = false},
                   {.name = kTo, .caption = QStringLiteral("al :"), .kind = FormFieldKind::Date,
                    .emptyInvalidDate = false}},
        .ranges = {{.from = kFrom, .to = kTo}},
        // "Renovar" lists the period as last taken; "Enviar a Excel" takes the dates again first.
        .buttons = {{.name = QStringLiteral("Btn_refresh"), .text = QStringLiteral("Renovar"),
                     .action = QStringLiteral("reload"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_enter"), .text = QStringLiteral("Enviar a Excel"),
                     .action = QStringLiteral("export")},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Cerrar"), .closes = true}},
        .actions = {QStringLiteral("reload"), QStringLiteral("export")},
    };
    return decl;
}

WSELECCCEGAPEXCEL::WSELECCCEGAPEXCEL()
    : QVScreen(Object), actions_(this, Declaration()), store_(PanelGridModel::StoreFields(Columns()))
{
    auto* outer = new QVBoxLayout(this);
    form_ = actions_.Build(outer);

    model_ = new PanelGridModel(Columns(), store_, this);
    // The elaboration date is not sorted.
    grid_ = qv::screens::SetUpPanelView(
        new QTableView(this), QStringLiteral("ctrS5gs"), model_, store_, &sorter_,
        {.selects = QAbstractItemView::SelectItems, .typing = true,
         .sorts = [this](int c) { return !actions_.Busy() && c != ColCgfchelab; }});
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& ix) {
        if (ix.column() != ColSeleccionado)
            actions_.Run(QStringLiteral("export"));
    });
    actions_.AddGridAndButtons(outer, grid_);
    actions_.On(QStringLiteral("reload"), [this] { Reload(); });
    actions_.On(QStringLiteral("export"), [this] { Export(); });
}

WSELECCCEGAPEXCEL::~WSELECCCEGAPEXCEL() = default;

void WSELECCCEGAPEXCEL::qv_Init_all()
{
    lastFile_.clear();
    store_.clear();
    model_->rebind();
}

void WSELECCCEGAPEXCEL::QVStart()
{
    form_->Start();
    Reload();
}

void WSELECCCEGAPEXCEL::QVRelease()
{
    form_->Release();
    store_.clear();
    model_->rebind();
}

void WSELECCCEGAPEXCEL::QVMoveMnu(int n)
{
    if (n == 4)
        actions_.Run(QStringLiteral("reload"));
    else if (n == 7)
        actions_.Run(QStringLiteral("export"));
}

bool WSELECCCEGAPEXCEL::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        actions_.Run(QStringLiteral("reload"));
        return true;
    }
    return false;
}

void WSELECCCEGAPEXCEL::Reload()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    store_.clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        const short finan = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Connfinan);
        Cursor& c = Cursor::Declare(finan, QStringLiteral("W06822"), Object,
                                    QStringLiteral("SELECT CGNOMBEN, CGNUMBEN, CGFCHELAB, CGAYO, CGFOLIO, UNICVE, "
                                                   "SUCCVE, CGTPODOC FROM ZOZIDIZER3.ZAVOD WHERE (CGTPODOC = 4 OR "
                                                   "CGTPODOC = 12) AND CGAYO > 2016 AND CGFCHELAB >= ? AND CGFCHELAB "
                                                   "<= ? ORDER BY SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC"));
        c.SetFetchSize(18);
        const qv::Date from = form_->DateOf(kFrom);
        const qv::Date to = form_->DateOf(kTo);
        // The whole end day, to its last second.
        c.SetDateTime(1, from).SetDateTime(2, to.isEmptyDay() ? to : to.plusTimeBySign(86399));
        qint32 line = 0;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            store_.addRow(++line, {0, int(c.GetShort(8)), int(c.GetShort(7)), int(c.GetShort(6)), c.GetLong(5),
                                   int(c.GetShort(4)),
                                   qvdtfun_mod::FormatDate(qvdtfun_mod::IsoToDateTime(c.GetDate(3)),
                                                           QStringLiteral("dd/mm/yyyy hh:nn")),
                                   c.GetLong(2), qv::RTrim(c.GetText(1))});
        c.SetClosable();
    });
    model_->rebind();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, ColSeleccionado));
    QApplication::restoreOverrideCursor();
}

void WSELECCCEGAPEXCEL::Export()
{
    // The ticked vouchers in the order the grid shows them.
    const auto selection = ZavodExcel::NewZavodExcelSelection();
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (store_.value(bm, ColSeleccionado).toInt() != 1)
            continue;
        auto item = std::make_shared<ZavodExcel::ZavodExcelItem>();
        item->Succve = int16_t(store_.value(bm, ColSucCve).toInt());
        item->Unicve = int16_t(store_.value(bm, ColUniCve).toInt());
        item->Cgayo = int16_t(store_.value(bm, ColCgayo).toInt());
        item->Cgtpodoc = int16_t(store_.value(bm, ColCgTpoDoc).toInt());
        item->Cgfolio = int32_t(store_.value(bm, ColCgFolio).toInt());
        selection->Add(item);
    }
    if (selection->Count() == 0)
        return;   // nothing ticked: nothing written, nothing opened
    const QString path = QDir(qv::report::OutputFolder()).absoluteFilePath(FileName(frAV2Suc, frAV3Uni));
    QDir().mkpath(qv::report::OutputFolder());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = RCONSULTACEGAPEXCEL_MOD::Execute(path, frAV2Suc, frAV3Uni, *selection, form_->DateOf(kFrom), form_->DateOf(kTo));
    QApplication::restoreOverrideCursor();
    if (!written)
        return;
    lastFile_ = path;
    qv::NoteWrittenFile(path);
    clsQVShell().QVOpenDoc(path, this);
}

} // namespace revenue::payments
