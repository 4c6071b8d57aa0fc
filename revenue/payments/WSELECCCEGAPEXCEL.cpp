#include "revenue/payments/WSELECCCEGAPEXCEL.h"

#include "revenue/payments/RCONSULTACEGAPEXCEL_MOD.h"
#include "revenue/payments/ZavodExcel.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/report/ReportPanel.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/ShellAccess.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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
const QString DatePicture = QStringLiteral("dd/mm/yyyy");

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

WSELECCCEGAPEXCEL::WSELECCCEGAPEXCEL() : QVScreen(Object), store_(PanelGridModel::StoreFields(Columns()))
{
    setCaption(QStringLiteral("Seleccion de Zavod a Excel"));
    setDesignedPlacement(45, 375, 16680, 7395);
    setHelpTopic(QStringLiteral("HLP_WSeleccZavodExcel.htm"));
    auto* outer = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    outer->addLayout(form);
    form->addWidget(new QLabel(QStringLiteral("Periodo del :"), this), 0, 0);
    int col = 1;
    for (const char* name : {"edtQVVFecini", "edtQVVFecfin"}) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(10);
        fields_.insert(e->objectName(), e);
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            readDate(e, e->objectName() == QLatin1String("edtQVVFecini") ? from_ : to_);
        });
        if (col == 3)
            form->addWidget(new QLabel(QStringLiteral("al :"), this), 0, 2);
        form->addWidget(e, 0, col);
        col += 2;
    }
    form->setColumnStretch(4, 1);

    model_ = new PanelGridModel(Columns(), store_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("ctrS5gs"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    model_->setUpView(grid_);
    outer->addWidget(grid_, 1);
    sorter_.SubControl(int(Columns().size()));
    sorter_.SubTName(store_.name());
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // The elaboration date is not sorted.
        if (busy_ || c == ColCgfchelab)
            return;
        sorter_.Reorder(store_, c);
        model_->rebind();
    });
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& ix) {
        if (ix.column() != ColSeleccionado)
            handler([this] { Export(); });
    });
    auto* row = new QHBoxLayout;
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_refresh"), QStringLiteral("Renovar"),
                           [this] { handler([this] { Reload(); }); });
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_enter"), QStringLiteral("Enviar a Excel"),
                           [this] { handler([this] { Export(); }); });
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_cancel"), QStringLiteral("Cerrar"), [this] {
        if (!busy_)
            Unload();
    });
    row->addStretch(1);
    outer->addLayout(row);
}

WSELECCCEGAPEXCEL::~WSELECCCEGAPEXCEL() = default;

template <class F>
void WSELECCCEGAPEXCEL::handler(F&& body)
{
    if (busy_)
        return;
    HandlerScope scope(this);
    busy_ = true;
    qv::screens::Trapped(std::forward<F>(body));
    busy_ = false;
}

void WSELECCCEGAPEXCEL::qv_Init_all()
{
    from_ = to_ = qv::Date();
    lastFile_.clear();
    store_.clear();
    model_->rebind();
    for (QLineEdit* e : fields_)
        e->clear();
}

void WSELECCCEGAPEXCEL::QVStart()
{
    Reload();
}

void WSELECCCEGAPEXCEL::QVRelease()
{
    store_.clear();
    model_->rebind();
}

void WSELECCCEGAPEXCEL::QVMoveMnu(int n)
{
    if (n == 4)
        handler([this] { Reload(); });
    else if (n == 7)
        handler([this] { Export(); });
}

bool WSELECCCEGAPEXCEL::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        handler([this] { Reload(); });
        return true;
    }
    return false;
}

bool WSELECCCEGAPEXCEL::readDate(QLineEdit* e, qv::Date& value)
{
    short invalid = 0;
    const qv::Date d = qv_stdfu_mod::TextToDate(e->text(), DatePicture, invalid);
    if (invalid != 0) {
        // The bound keeps its previous value.
        qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::Warning,
                        QStringLiteral("SeleccZavodExcel"));
        e->setFocus();
        return false;
    }
    value = d;
    e->setText(qvdtfun_mod::FormatDate(d, DatePicture));
    return true;
}

void WSELECCCEGAPEXCEL::Reload()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    store_.clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        const short finan = qvmdlcon_MOD::Connfinan >= 0 ? qvmdlcon_MOD::Connfinan : qvmdlcon_MOD::ConnDefault;
        Cursor& c = Cursor::Declare(finan, QStringLiteral("W06822"), Object,
                                    QStringLiteral("SELECT CGNOMBEN, CGNUMBEN, CGFCHELAB, CGAYO, CGFOLIO, UNICVE, "
                                                   "SUCCVE, CGTPODOC FROM ZOZIDIZER3.ZAVOD WHERE (CGTPODOC = 4 OR "
                                                   "CGTPODOC = 12) AND CGAYO > 2016 AND CGFCHELAB >= ? AND CGFCHELAB "
                                                   "<= ? ORDER BY SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC"));
        c.SetFetchSize(18);
        // The whole end day, to its last second.
        c.SetDateTime(1, from_).SetDateTime(2, to_.isEmptyDay() ? to_ : to_.plusTimeBySign(86399));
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
    for (QLineEdit* e : fields_)
        readDate(e, e->objectName() == QLatin1String("edtQVVFecini") ? from_ : to_);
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
    const bool written = RCONSULTACEGAPEXCEL_MOD::Execute(path, frAV2Suc, frAV3Uni, *selection, from_, to_);
    QApplication::restoreOverrideCursor();
    if (!written)
        return;
    lastFile_ = path;
    qv::NoteWrittenFile(path);
    clsQVShell().QVOpenDoc(path, this);
}

} // namespace revenue::payments
