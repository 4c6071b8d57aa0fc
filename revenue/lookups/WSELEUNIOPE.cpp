#include "revenue/lookups/WSELEUNIOPE.h"

#include "runtime/data/Cursor.h"

#include <QKeyEvent>
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

namespace {

constexpr int kTickColumn = 2;   // Selecciona

// The list's grid with its one editable column, the tick box of Selecciona
// (stored 1 shows ticked; anything else not ticked).
class TickModel : public ListGridModel {
public:
    TickModel(const ListDecl& decl, GridStore& store, PagedGridLoader& loader, QObject* parent)
        : ListGridModel(decl, store, loader, parent), store_(store)
    {
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.isValid() && index.column() == kTickColumn) {
            if (role == Qt::CheckStateRole)
                return store_.value(store_.bookmarkAt(index.row()), kTickColumn).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
            return {};
        }
        return ListGridModel::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = ListGridModel::flags(index);
        if (index.isValid() && index.column() == kTickColumn)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || index.column() != kTickColumn || role != Qt::CheckStateRole)
            return false;
        const int state = value.toInt();
        if (state != Qt::Checked && state != Qt::Unchecked)
            return false;   // an unexpected value keeps the row's tick
        store_.setValue(store_.bookmarkAt(index.row()), kTickColumn, state == Qt::Checked ? 1 : 0);
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    void redraw()
    {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

private:
    GridStore& store_;
};

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')).right(2); }

} // namespace

const ListDecl& WSELEUNIOPE::Declaration()
{
    static const ListDecl decl{
        .object = u"WSELEUNIOPE"_s,
        .caption = u"Inicia Proceso Mov151"_s,
        .table = u"ZEP.BCUOPERATIVAS"_s,
        .cursor = u"W06502"_s,
        .gridWidget = u"ctrS3gs"_s,
        .sql = u"SELECT /*+ FIRST_ROWS(24) */ T1.UopRazon, T1.UopCve, T2.SucDesc, T1.SucCve "
              "FROM ZEP.BCUOPERATIVAS T1 INNER JOIN ZEP.VW_SUCURSAL_VOSK T2 ON T2.SucCve = T1.SucCve "
              "WHERE T1.UopCve < 6 AND ((? = 1 AND T1.SucCve > 0 AND T1.SucCve < 99) OR (? <> 0 AND T1.SucCve = ?)) "
              "ORDER BY T1.SucCve, T1.UopCve"_s,
        .selectColumns = {u"UopRazon"_s, u"UopCve"_s, u"SucDesc"_s, u"SucCve"_s},
        .fetchSize = 24,
        .columns = {
            {.column = u"SucCve"_s, .field = u"SucCve"_s, .size = 2, .picture = u"#0;-0"_s},
            {.column = u"SucDesc"_s, .field = u"SucDesc"_s, .caption = u"Sucursal"_s, .type = ColType::Text,
             .size = 60, .picture = u">"_s},
            {.column = u"Selecciona"_s, .field = u"Selecciona"_s, .caption = u"Selecciona"_s, .size = 1},
            {.column = u"UopCve"_s, .field = u"UopCve"_s, .size = 2, .picture = u"#0;-0"_s},
            {.column = u"UopRazon"_s, .field = u"UopRazon"_s, .caption = u"Unidad Operativa"_s, .type = ColType::Text,
             .size = 50, .picture = u">"_s},
        },
        .helpTopic = u"HLP_WSeleUniOpe.htm"_s,
        .width = 11220,
        .height = 9435,
    };
    return decl;
}

WSELEUNIOPE::WSELEUNIOPE() : ListScreen(Declaration())
{
    setDesignedPlacement(45, 360, decl_.width, decl_.height);
    auto* tick = new TickModel(decl_, store_, loader_, this);
    view_->setModel(tick);
    delete model_;
    model_ = tick;
    if (auto* outer = qobject_cast<QBoxLayout*>(layout())) {
        auto* row = new QHBoxLayout;
        const auto add = [&](const QString& name, const QString& text, int value) {
            auto* b = new QPushButton(text, this);
            b->setObjectName(name);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, value] { MarkAll(value); });
            row->addWidget(b);
        };
        add(QStringLiteral("qvBtn9"), QStringLiteral("Marca Todos"), 1);
        add(QStringLiteral("qvBtn10"), QStringLiteral("Desmarca Todo"), 0);
        row->addStretch(1);
        outer->insertLayout(outer->count() - 1, row);
    }
}

void WSELEUNIOPE::qv_Init_all()
{
    ListScreen::qv_Init_all();
    frAV6SelUniO.clear();
    result_.clear();
}

void WSELEUNIOPE::QVStart()
{
    // The value passed in is not read.
    frAV6SelUniO.clear();
    ListScreen::QVStart();
}

void WSELEUNIOPE::QVActivated()
{
    // "Marca Todos" and "Desmarca Todo" after the entries of the actions level.
    qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
    const int base = mb.ItemTotal();
    mb.SetCount(base + 2);
    mb.AddMnu(12, base + 1, QStringLiteral("Marca Todos"), QStringLiteral("MarcaTodo"));
    mb.AddMnu(12, base + 2, QStringLiteral("Desmarca Todo"), QStringLiteral("DesTodos"));
}

void WSELEUNIOPE::bindParameters(qv::data::Cursor& c)
{
    for (int i = 1; i <= 3; ++i)
        c.SetShort(i, frAV10SucCve);
}

void WSELEUNIOPE::MarkAll(int value)
{
    readCurrentRow();
    const int firstVisible = view_->rowAt(0);
    // Every unit of the list, also those not read yet.
    if (!loader_.AllLoaded())
        loader_.Load(3, PagedGridLoader::AllRows);
    for (int i = 0; i < store_.rowCount(); ++i)
        store_.setValue(store_.bookmarkAt(i), kTickColumn, value);
    const QModelIndex current = view_->currentIndex();
    model_->rebind();
    if (current.isValid())
        view_->setCurrentIndex(model_->index(current.row(), current.column()));
    if (firstVisible >= 0)
        view_->scrollTo(model_->index(firstVisible, 0), QAbstractItemView::PositionAtTop);
}

bool WSELEUNIOPE::Ticked(int row) const
{
    return model_->data(model_->index(row, kTickColumn), Qt::CheckStateRole).toInt() == Qt::Checked;
}

bool WSELEUNIOPE::Qv_Enter_exec()
{
    readCurrentRow();
    QString text;
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (store_.value(bm, kTickColumn).toInt() == 1)
            text += twoDigits(store_.value(bm, 0).toInt()) + twoDigits(store_.value(bm, 3).toInt());
    }
    frAV6SelUniO = text;
    RequestClose();
    return true;
}

bool WSELEUNIOPE::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    if (id == QLatin1String("MarcaTodo"))
        MarkAll(1);
    else if (id == QLatin1String("DesTodos"))
        MarkAll(0);
    else
        return ListScreen::QVDspMnu(menuBar, id);
    CloseIfRequested();
    return true;
}

bool WSELEUNIOPE::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        Unload();
        return true;
    }
    return ListScreen::QVKeyDown(e);
}

} // namespace revenue
