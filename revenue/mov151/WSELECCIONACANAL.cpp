#include "revenue/mov151/WSELECCIONACANAL.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/QV_AXFUN.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace revenue {

using qv::data::Cursor;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const QString kKey = QStringLiteral("edtQVVCveCan");
const QString kDescription = QStringLiteral("edtQVVDescCan");

QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    return {{.field = QStringLiteral("cvecan"), .caption = QStringLiteral("Clave de Canal"), .kind = K::Number,
             .length = 4, .picture = QStringLiteral("###0;-##0"), .sixteenBit = true},
            {.field = QStringLiteral("desccan"), .caption = QStringLiteral("Descripción"), .kind = K::Text,
             .length = 35}};
}

// The description test: the filter's text contained anywhere, whatever the
// case; "%" and "*" any run of characters, "_" and "?" any one character.
QRegularExpression Pattern(const QString& filter)
{
    const QString f = qv::RTrim(filter).toUpper();
    QString rx;
    for (const QChar ch : f) {
        if (ch == u'%' || ch == u'*')
            rx += QStringLiteral(".*");
        else if (ch == u'_' || ch == u'?')
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(ch));
    }
    return QRegularExpression(QStringLiteral("^.*") + rx + QStringLiteral(".*$"),
                              QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

const qv::screens::FormDecl& WSELECCIONACANAL::Filters()
{
    using qv::screens::FormFieldKind;
    static const qv::screens::FormDecl decl{
        .object = QStringLiteral("WSELECCIONACANAL"),
        .fields = {{.name = kKey, .caption = QStringLiteral("Clave :"), .kind = FormFieldKind::Whole, .digits = 4},
                   {.name = kDescription, .caption = QStringLiteral("Descripcion :"), .chars = 35}},
    };
    return decl;
}

WSELECCIONACANAL::WSELECCIONACANAL()
    : QVScreen(QStringLiteral("WSELECCIONACANAL")), store_(PanelGridModel::StoreFields(Columns()))
{
    setCaption(QStringLiteral("Buscar Canal "));
    setDesignedPlacement(0, 0, 9570, 8055);
    setHelpTopic(QStringLiteral("HLP_WSeleccionaCanal.htm"));
    auto* layout = new QVBoxLayout(this);
    filters_ = new qv::screens::DeclaredForm(Filters(), this);
    layout->addWidget(filters_->Panel());
    model_ = new PanelGridModel(Columns(), store_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("ctrS2gs"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->installEventFilter(this);
    model_->setUpView(grid_);
    layout->addWidget(grid_, 1);
    connect(grid_, &QTableView::doubleClicked, this, [this] { Choose(); });
}

WSELECCIONACANAL::~WSELECCIONACANAL() = default;


void WSELECCIONACANAL::qv_Init_all()
{
    filters_->Start();
    store_.clear();
    model_->rebind();
    loadedFilter_.clear();
    loadedKey_ = -1;
}

void WSELECCIONACANAL::QVStart()
{
    frAV5CveCan = 0;
    frAV6DescCan.clear();
    Reload();
}

void WSELECCIONACANAL::Reload()
{
    filters_->TakeAll();
    const short key = short(filters_->WholeOf(kKey));
    const QString filter = filters_->TextOf(kDescription);
    const QRegularExpression pattern = Pattern(filter);
    store_.clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::Conncataoracle, QStringLiteral("W06552"),
                                    QStringLiteral("WSELECCIONACANAL"),
                                    QStringLiteral("SELECT /*+ FIRST_ROWS(21) */ CanalDes, CanalCve FROM "
                                                   "CATALOGOS.CANAL WHERE CanalCve >= ? ORDER BY CanalDes"));
        c.SetFetchSize(21);
        c.SetShort(1, key);
        qint32 line = 0;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            const QString description = qv::RTrim(c.GetText(1));
            if (!pattern.match(description.toUpper()).hasMatch())
                continue;
            store_.addRow(++line, {int(c.GetShort(2)), description});
        }
        c.SetClosable();
    });
    model_->rebind();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
    loadedFilter_ = filter;
    loadedKey_ = key;
}

void WSELECCIONACANAL::Choose()
{
    const int row = grid_->currentIndex().row();
    const qv::screens::Bookmark bm = model_->bookmarkAt(row);
    if (row >= 0 && bm != qv::screens::NoBookmark) {
        frAV5CveCan = short(store_.value(bm, 0).toInt());
        frAV6DescCan = qv::RTrim(store_.value(bm, 1).toString());
    } else {
        frAV5CveCan = 0;
        frAV6DescCan.clear();
    }
    Unload();
}

void WSELECCIONACANAL::QVMoveMnu(int n)
{
    if (n == 7)
        Choose();
    else if (n == 4)
        Reload();
}

bool WSELECCIONACANAL::QVKeyDown(QKeyEvent* e)
{
    const bool plain = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && plain) {
        Choose();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        frAV5CveCan = 0;
        frAV6DescCan.clear();
        Unload();
        return true;
    }
    if (e->key() == Qt::Key_F5) {
        Reload();
        return true;
    }
    return false;
}

bool WSELECCIONACANAL::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::FocusIn) {
        filters_->TakeAll();
        if (filters_->TextOf(kDescription) != loadedFilter_ || filters_->WholeOf(kKey) != loadedKey_)
            Reload();
    }
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue
