/*
 * Lists operative units with a tick box and returns the ticked ones as one text of four digits per
 * unit. WorkPanel runs the list: it gets the branch through bindParameters, and the ticks are kept
 * in its store. Confirming reads the store and fills frAV6SelUniO; the start clears that member,
 * so leaving in another way gives the caller an empty text.
 */
#include "revenue/lookups/WSELEUNIOPE.h"

#include "runtime/data/Cursor.h"

#include <QKeyEvent>
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"


using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

namespace {

// Position in the declaration's grid columns, counted from 0. Moving a column there means changing
// this number and the positions 0 and 3 used on confirming.
constexpr int kTickColumn = 2;   // Selecciona

// 3 becomes "03" and 12 stays "12"; of a longer number the last two digits remain. The fixed width
// lets the reader of the result cut it into groups of four.
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')).right(2); }

} // namespace

// Branch 1 meets the first condition and gets the branches 1 to 98. Branch 3 fails it and gets its
// own units through the second. Branch 0 meets neither and gets an empty list.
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

WSELEUNIOPE::WSELEUNIOPE()
    : WorkPanel(Declaration(), {.tick = {.field = u"Selecciona"_s,
                                         .buttons = {{.name = u"qvBtn9"_s, .caption = u"Marca Todos"_s, .value = 1},
                                                     {.name = u"qvBtn10"_s, .caption = u"Desmarca Todo"_s,
                                                      .value = 0}}}})
{
    setDesignedPlacement(45, 360, decl_.width, decl_.height);
}

void WSELEUNIOPE::qv_Init_all()
{
    WorkPanel::qv_Init_all();
    frAV6SelUniO.clear();
    result_.clear();
}

void WSELEUNIOPE::QVStart()
{
    // The value passed in is not read.
    frAV6SelUniO.clear();
    WorkPanel::QVStart();
}

void WSELEUNIOPE::QVActivated()
{
    // "Marca Todos" and "Desmarca Todo" after the entries of the actions level.
    qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
    // The two entries go after those already in the menu: with 5 present they become 6 and 7.
    // Their ids are the texts that QVDspMnu compares.
    const int base = mb.ItemTotal();
    mb.SetCount(base + 2);
    mb.AddMnu(12, base + 1, QStringLiteral("Marca Todos"), QStringLiteral("MarcaTodo"));
    mb.AddMnu(12, base + 2, QStringLiteral("Desmarca Todo"), QStringLiteral("DesTodos"));
}

void WSELEUNIOPE::bindParameters(qv::data::Cursor& c)
{
    // The statement asks for the branch at three markers, and all of them take the same value.
    for (int i = 1; i <= 3; ++i)
        c.SetShort(i, frAV10SucCve);
}

bool WSELEUNIOPE::Qv_Enter_exec()
{
    // Comes before the loop, which takes the ticks from the store and not from the grid.
    readCurrentRow();
    QString text;
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        // A row is taken when its tick is 1. Branch 3 with units 1 and 4 ticked gives "03010304";
        // with no tick the text stays empty, as if the panel had been closed without confirming.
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
        return WorkPanel::QVDspMnu(menuBar, id);
    CloseIfRequested();
    return true;
}

bool WSELEUNIOPE::QVKeyDown(QKeyEvent* e)
{
    // Handled before the base class sees the key. The result is filled on confirming, so it is
    // still empty here.
    if (e->key() == Qt::Key_Escape) {
        Unload();
        return true;
    }
    return WorkPanel::QVKeyDown(e);
}

} // namespace revenue
