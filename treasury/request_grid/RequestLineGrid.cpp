/*
 * Keeps one table of grid columns and hands out copies by field name, so panels showing different
 * fields describe each of them alike. It also collects the ticked rows for a caller, taking the
 * ticks from the model and the periods from the store, with the bookmark as the link between them.
 * The user is told here why a result is empty, so a caller only tests for that.
 */
#include "treasury/request_grid/RequestLineGrid.h"

#include "runtime/core/Message.h"

using qv::screens::Bookmark;
using qv::screens::PanelColumn;
using namespace Qt::StringLiterals;

namespace treasury::request_grid {

namespace {

// foldis and foldis2 share the caption "Folio", but only foldis2 is visible. The tick is the only
// editable column.
QList<PanelColumn> all()
{
    using K = qv::screens::PanelCellKind;
    const QString folio = u"#####0;-####0"_s;
    return {
        {.field = u"SucCve"_s, .caption = u"Suc."_s, .length = 2, .picture = u"#0;-0"_s, .sixteenBit = true},
        {.field = u"UopCve"_s, .caption = u"U. Op."_s, .length = 2, .picture = u"#0;-0"_s, .sixteenBit = true},
        {.field = u"periodo"_s, .caption = u"Período"_s, .length = 2, .picture = u"##;-#"_s, .sixteenBit = true},
        {.field = u"foldis"_s, .caption = u"Folio"_s, .length = 6, .picture = folio, .visible = false},
        {.field = u"foldis2"_s, .caption = u"Folio"_s, .length = 6, .picture = folio},
        {.field = u"seleccionado"_s, .caption = u"Seleccionado"_s, .kind = K::Check, .length = 1, .editable = true},
        {.field = u"fecdis"_s, .caption = u"Fecha"_s, .kind = K::Date, .length = 10, .picture = u"dd/mm/yyyy"_s},
        {.field = u"fecha_solpago"_s, .caption = u"Sol. de Pago"_s, .kind = K::Date, .length = 10,
         .picture = u"dd/mm/yyyy"_s},
        {.field = u"ppartida"_s, .caption = u"Partida"_s, .length = 8, .picture = folio},
        {.field = u"area_registro"_s, .caption = u"Área"_s, .length = 5, .picture = u"####0;-###0"_s},
        {.field = u"importetotal"_s, .caption = u"Importe Total"_s, .kind = K::Money, .length = 14,
         .picture = u"###,###,##0.00;-##,###,##0.00"_s},
        {.field = u"totper"_s, .caption = u"Total Período"_s, .kind = K::Money, .length = 17,
         .picture = u"$ ###,###,###,##0;- ###,###,###,##0"_s},
        {.field = u"NomTpoProgram"_s, .caption = u"Programa"_s, .kind = K::Text, .length = 20},
        {.field = u"ayodis"_s, .caption = u"Año"_s, .length = 4, .picture = u"###0;-##0"_s, .sixteenBit = true},
        {.field = u"TpoProgram"_s, .caption = u"Tipo de Programa"_s, .length = 2, .picture = u"#0;-0"_s,
         .visible = false, .sixteenBit = true},
        {.field = u"periodox"_s, .caption = u"Periodo de pago"_s, .length = 2, .picture = u"#0;-0"_s,
         .sixteenBit = true},
    };
}

void tell(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

} // namespace

PanelColumn Column(const QString& field)
{
    // Built once, on the first call; the result is a copy, so a panel may alter its column without
    // touching the table.
    static const QList<PanelColumn> columns = all();
    for (const PanelColumn& c : columns)
        if (c.field == field)
            return c;
    return PanelColumn{.field = field};
}

QList<PanelColumn> Columns(const QStringList& fields)
{
    QList<PanelColumn> out;
    out.reserve(fields.size());
    // A field named twice gives two columns, and the place in the list becomes the place in the
    // result.
    for (const QString& f : fields)
        out << Column(f);
    return out;
}

void TellNoneTicked() { tell(u"Debe seleccionar al menos un Registro!"_s); }

// tickColumn counts in the model and periodColumn in the store; the two numberings need not agree.
QList<Bookmark> TickedOfOnePeriod(const qv::screens::PanelGridModel& model, int tickColumn,
                                  const qv::screens::GridStore& store, int periodColumn)
{
    QList<Bookmark> ticked;
    int period = 0;
    bool mixed = false;
    for (int r = 0; r < model.rowCount(); ++r) {
        if (!model.ticked(r, tickColumn))
            continue;
        const Bookmark bm = model.bookmarkAt(r);
        const int p = store.value(bm, periodColumn).toInt();
        // The empty list, not a period of 0, marks the first tick, so period 0 is compared like
        // any other. Ticks of periods 3, 3 and 4 set mixed at the third.
        if (ticked.isEmpty())
            period = p;
        else if (p != period)
            mixed = true;
        ticked << bm;
    }
    if (ticked.isEmpty()) {
        TellNoneTicked();
    } else if (mixed) {
        tell(u"Los Folios no corresponden al mismo período!"_s);
        // Emptied so that mixed periods give the caller the same answer as no tick.
        ticked.clear();
    }
    return ticked;
}

} // namespace treasury::request_grid
