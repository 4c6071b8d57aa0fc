#include "revenue/mov151/WSELECCIONACANAL.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"

#include <QKeyEvent>
#include <QList>
#include <QTableView>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace revenue {

namespace {

const QString kKey = u"edtQVVCveCan"_s;
const QString kDescription = u"edtQVVDescCan"_s;

QList<PanelColumn> Columns()
{
    using K = PanelCellKind;
    return {{.field = u"cvecan"_s, .caption = u"Clave de Canal"_s, .kind = K::Number, .length = 4,
             .picture = u"###0;-##0"_s, .sixteenBit = true},
            {.field = u"desccan"_s, .caption = u"Descripción"_s, .kind = K::Text, .length = 35}};
}

// The description test: the filter's text contained anywhere, whatever the
// case; "%" and "*" any run of characters, "_" and "?" any one character.
QRegularExpression Pattern(const QString& filter)
{
    const QString f = qv::RTrim(filter).toUpper();
    QString rx;
    for (const QChar ch : f) {
        if (ch == u'%' || ch == u'*')
            rx += u".*"_s;
        else if (ch == u'_' || ch == u'?')
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(ch));
    }
    return QRegularExpression(u"^.*"_s + rx + u".*$"_s, QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

const FormDecl& WSELECCIONACANAL::Declaration()
{
    static const FormDecl decl{
        .object = u"WSELECCIONACANAL"_s,
        .caption = u"Buscar Canal "_s,
        .helpTopic = u"HLP_WSeleccionaCanal.htm"_s,
        .left = 0,
        .top = 0,
        .width = 9570,
        .height = 8055,
        .fields = {{.name = kKey, .caption = u"Clave :"_s, .kind = FormFieldKind::Whole, .digits = 4},
                   {.name = kDescription, .caption = u"Descripcion :"_s, .chars = 35}},
    };
    return decl;
}

// A load keeps channels until more than 100 were kept: the first page holds 101.
WSELECCIONACANAL::WSELECCIONACANAL()
    : DeclaredPanel(Declaration(), {.grid = u"ctrS2gs"_s, .columns = Columns(), .pageSize = 101})
{
    SetHooks({.refresh = [this] { Reload(); },
              .confirm = [this] { Choose(); },
              .stale = [this] { return filtersChanged(); },
              // The description filter is tested here on each row read, not by the statement.
              .admits = [this](const QVariantList& values) {
                  return pattern_.match(values.value(1).toString().toUpper()).hasMatch();
              }});
}

WSELECCIONACANAL::~WSELECCIONACANAL() = default;

void WSELECCIONACANAL::qv_Init_all()
{
    DeclaredPanel::qv_Init_all();
    loadedFilter_.clear();
    loadedKey_ = -1;
}

void WSELECCIONACANAL::QVStart()
{
    DeclaredPanel::QVStart();
    frAV5CveCan = 0;
    frAV6DescCan.clear();
    Reload();
}

bool WSELECCIONACANAL::filtersChanged()
{
    Form()->TakeAll();
    return Form()->TextOf(kDescription) != loadedFilter_ || Form()->WholeOf(kKey) != loadedKey_;
}

void WSELECCIONACANAL::Reload()
{
    Form()->TakeAll();
    const short key = short(Form()->WholeOf(kKey));
    const QString filter = Form()->TextOf(kDescription);
    pattern_ = Pattern(filter);
    loadedFilter_ = filter;
    loadedKey_ = key;
    Store().clear();
    Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::Conncataoracle, u"W06552"_s, u"WSELECCIONACANAL"_s,
                                    u"SELECT /*+ FIRST_ROWS(21) */ CanalDes, CanalCve FROM CATALOGOS.CANAL "
                                    "WHERE CanalCve >= ? ORDER BY CanalDes"_s);
        c.SetShort(1, key);
        // A page counts the channels kept: a selective filter reads on until
        // a page is full or the catalog ends. The statement is released at
        // the catalog's end and when the prompt closes before it.
        ReadRows(c, [this](Cursor& row) { AddRow({int(row.GetShort(2)), qv::RTrim(row.GetText(1))}); });
    });
    Shown();
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(0, 0));
}

void WSELECCIONACANAL::Choose()
{
    Form()->TakeAll();
    const int row = Grid()->currentIndex().row();
    const Bookmark bm = row >= 0 ? Model()->bookmarkAt(row) : NoBookmark;
    if (bm != NoBookmark) {
        frAV5CveCan = short(Store().value(bm, 0).toInt());
        frAV6DescCan = qv::RTrim(Store().value(bm, 1).toString());
    } else {
        frAV5CveCan = 0;
        frAV6DescCan.clear();
    }
    Unload();
}

bool WSELECCIONACANAL::QVKeyDown(QKeyEvent* e)
{
    // Enter chooses the current row as it is, without reading the list again.
    const bool plain = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && plain) {
        Guard([this] { Choose(); });
        return true;
    }
    return DeclaredPanel::QVKeyDown(e);
}

} // namespace revenue
