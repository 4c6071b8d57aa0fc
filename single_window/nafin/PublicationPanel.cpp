/*
 * Fills and operates the grid of contra-recibos that can be published. Reload reads the statement
 * a derived panel supplies through ListCursor, and the `admits` hook filters its rows. A tick goes
 * to `mark`, which writes one contra-recibo at once, while Send gathers the ticked keys and
 * publishes them in a single unit of work. The grid columns, the Column enum, ListColumns and the
 * reads in Reload share one order by position and have to change together.
 */
#include "single_window/nafin/PublicationPanel.h"

#include "single_window/nafin/PASIGNANAFIN_MOD.h"
#include "single_window/nafin/PMARCASELEPUBLICAR_MOD.h"
#include "single_window/nafin/PublicationRow.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QMap>
#include <cstddef>
#include <optional>
#include <vector>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

const QString kMissingData = u"Proporcione los datos que se le piden en pantalla"_s;

QList<PanelColumn> columns()
{
    using K = PanelCellKind;
    // `sixteen` is set for the folio, the branch and the unit, the number columns that Reload
    // reads with GetShort; the other numbers are read with GetLong.
    const auto number = [](const char* field, const char* caption, int length, const char* picture, bool sixteen) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Number,
                           .length = length, .picture = QString::fromLatin1(picture), .sixteenBit = sixteen};
    };
    const auto date = [](const char* field, const char* caption, const char* picture) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Date,
                           .length = 10, .picture = QString::fromLatin1(picture)};
    };
    return {
        number("CrProvnume", "No.", 6, "###0;-##0", false),
        {.field = u"CrProvNom"_s, .caption = u"Proveedor"_s, .kind = K::Text, .length = 80},
        number("CrNumCore", "C.R.", 6, "#####0;-####0", false),
        {.field = u"Publicar"_s, .caption = u"Publicar"_s, .kind = K::Check, .length = 1, .editable = true},
        {.field = u"CrStatus"_s, .caption = u"Estatus"_s, .kind = K::Text, .length = 1},
        date("CrFecha", "Fecha", "dd/mm/yyyy"),
        date("Crvencimiento", "Vento. CR", "dd/mm/yy"),
        {.field = u"CrImpNetoFact"_s, .caption = u"Total CR"_s, .kind = K::Money, .length = 14,
         .picture = u"###,###,##0.00;-##,###,##0.00"_s},
        number("CrNoZAVOD", "ZAVOD", 6, "#####0;-####0", false),
        number("CrFolio", "Folio de Publicacion", 4, "###0;-##0", true),
        date("Crpublicado", "F/Publicación", "dd/mm/yyyy"),
        date("CrVenNafin", "Vento. NAFIN", "dd/mm/yy"),
        number("SucCve", "Clave de sucursal", 2, "#0;-0", true),
        number("UopCve", "Clave de unidad operativa", 2, "#0;-0", true),
        {.field = u"Crprovrfc"_s, .caption = u"RFC del proveedor"_s, .kind = K::Text, .length = 13},
    };
}

// A date counts as empty when it is null, blank or the day 0001-01-01, whatever time follows it.
// Without that last case a row holding this placeholder would look published and be kept out of
// the grid.
bool emptyDate(const QVariant& v)
{
    const QString text = v.toString();
    return v.isNull() || text.trimmed().isEmpty() || text.startsWith(u"0001-01-01"_s);
}

// Builds the key from four grid columns, so branch, unit and RFC have to stay in the grid even
// where the user has no need of them.
PublicationKey keyOf(const GridStore& s, Bookmark bm)
{
    return {.branch = short(s.value(bm, PublicationPanel::ColSucCve).toInt()),
            .unit = short(s.value(bm, PublicationPanel::ColUopCve).toInt()),
            .rfc = s.value(bm, PublicationPanel::ColRfc).toString(),
            .number = s.value(bm, PublicationPanel::ColNumCore).toInt()};
}

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

} // namespace

PublicationPanel::PublicationPanel(const FormDecl& form, QList<PanelMenuEntry> menu, PanelTickDecl tick)
    : DeclaredPanel(form, {.grid = u"ctrS3gs"_s,
                           .columns = columns(),
                           .tick = std::move(tick),
                           .refreshAction = u"refresh"_s,
                           .menu = std::move(menu)})
{
    // A derived panel that needs hooks of its own can take this same set, replace some and call
    // SetHooks again.
    SetHooks(PublicationHooks());
}

DeclaredPanelHooks PublicationPanel::PublicationHooks()
{
    // Rows already published or already due at Nafin stay out of the grid.
    // The Enter routine reads nothing again unless a panel asks it to.
    return {.refresh = [this] { Reload(); },
            .ticked = [this](Bookmark bm, bool on) { mark(bm, on); },
            .admits = [](const QVariantList& row) {
                // Both dates have to be empty: a row with no publication date but with a Nafin due
                // date is left out as well.
                return emptyDate(row.at(ColPublicado)) && emptyDate(row.at(ColVenNafin));
            }};
}

PublicationPanel::~PublicationPanel() = default;

// Positions count from 1 here and from 0 in the Column enum: CrFolio is the tenth column, read
// with GetShort(10), and ColFolio is 9.
QString PublicationPanel::ListColumns()
{
    return u"T2.CPprovnum, T2.CPprovrazonsocial, T1.CrNumCore, T1.CrPublicas, T1.CrStatus, T1.CrFecha, "
           "T1.Crvencimiento, T1.CrImpNetoFact, T1.CrNoZAVOD, T1.CrFolio, T1.Crpublicado, T1.CrVenNafin, T1.SucCve, "
           "T1.UopCve, T1.Crprovrfc"_s;
}

qv::AccountList PublicationPanel::Accounts(const QString& setting)
{
    return {u"UPELDORIX"_s, setting, qv::AccountMatch::Trimmed};
}

qv::Date PublicationPanel::ServerToday()
{
    // The connection has to exist before the server is asked for its time on the next line.
    qvcsgral_MOD::ConnectOnce();
    return qvdtfun_mod::DateOnly(qvdtfun_mod::IsoToDateTime(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault)));
}

void PublicationPanel::Reload()
{
    // The earlier read is stopped before the store is emptied, so that rows still pending from the
    // old list are not added to the new one.
    StopReading();
    Store().clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // A page at a time: the send and the marks of every row read the rest.
        // The statement is released at the list's end, and when the panel
        // closes before it: a list left open would be read to its end by the
        // program's next write.
        ReadRows(ListCursor(), [this](qv::data::Cursor& c) {
            // The mark starts as the contra-recibo's; only 1 shows ticked.
            AddRow({c.GetLong(1), c.GetText(2).trimmed(), c.GetLong(3), int(c.GetShort(4)), c.GetText(5).trimmed(),
                    PanelGridModel::DateValue(c.GetDate(6)), PanelGridModel::DateValue(c.GetDate(7)),
                    PanelGridModel::MoneyValue(c.GetCurrency(8)), c.GetLong(9), int(c.GetShort(10)),
                    PanelGridModel::DateValue(c.GetDate(11)), PanelGridModel::DateValue(c.GetDate(12)),
                    int(c.GetShort(13)), int(c.GetShort(14)), c.GetText(15).trimmed()});
        });
    });
    // Restored outside the trapped block, so an error caught there does not leave the wait cursor
    // on. Qt stacks override cursors, and each one set needs its own restore.
    QApplication::restoreOverrideCursor();
    Shown();
}

void PublicationPanel::mark(Bookmark bm, bool on)
{
    const PublicationKey key = keyOf(Store(), bm);
    PublicationOutcome outcome = PublicationOutcome::Written;
    QString refusal;
    // A trapped error must not leave the outcome at its initial Written: the return below would
    // take it for success and skip both the message and the reload.
    if (!Trapped([&] { outcome = PMARCASELEPUBLICAR_MOD::Execute(key, on ? 1 : 0, &refusal); }))
        outcome = PublicationOutcome::Changed;
    if (outcome == PublicationOutcome::Written)
        return;
    // The last text covers every outcome other than Written, Held and Failed, so also a
    // contra-recibo that is no longer in the table.
    info(outcome == PublicationOutcome::Held
             ? qv::data::HeldMessage(
                   u"Otro usuario está modificando el contra recibo %1: no se marcó."_s.arg(key.number),
                   u"no se marcó el contra recibo %1"_s.arg(key.number))
         : outcome == PublicationOutcome::Failed
             ? u"No se guardó la marca del contra recibo %1: %2; no se marcó."_s.arg(key.number).arg(refusal)
             : u"El contra recibo %1 fue modificado por otro usuario: no se marcó."_s.arg(key.number));
    // The tick in the grid was not stored, so the list is read again to show the mark the database
    // holds.
    Reload();
}

void PublicationPanel::Send(int folio, const qv::Date& published, short mode, const qv::Date& conversion)
{
    if (folio < 1) {
        info(kMissingData);
        return;
    }
    QStringList held, changed;   // left: another program holds it / changed it meanwhile
    bool everyOneHeld = false;   // another program was writing every one when the clerk gave up waiting
    bool failed = false;         // the database refused the publication: none of it stays
    QString refusal;             // and why
    // Every row of the list read before the unit of work starts.
    ReadAll();
    // The ticked rows are read locked and written by set.
    std::vector<PublicationKey> keys;
    // The position in `keys` matters later: outcomes[i] is taken as the answer for keys[i]. Rows
    // marked 0, 1, 1 give two keys.
    ForEachRow([&](GridStore& s, Bookmark bm) {
        if (s.value(bm, ColPublicar).toInt() == 1)
            keys.push_back(keyOf(s, bm));
    });
    const bool done = Trapped([&] {
        qv::data::UnitOfWork work;
        const std::vector<PublicationOutcome> outcomes =
            PASIGNANAFIN_MOD::Execute(keys, short(folio), published, mode, conversion, &refusal);
        // Starts false for an empty list, which would otherwise be reported as wholly held. For
        // Held, Held, Written it goes true, true, false, and the two held numbers are named
        // instead.
        everyOneHeld = !keys.empty();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (outcomes[i] == PublicationOutcome::Held)
                held << QString::number(keys[i].number);
            else if (outcomes[i] == PublicationOutcome::Failed)
                failed = true;
            else if (outcomes[i] != PublicationOutcome::Written)
                changed << QString::number(keys[i].number);
            everyOneHeld = everyOneHeld && outcomes[i] == PublicationOutcome::Held;
        }
        // One Failed row undoes the whole send, whereas Held and Changed rows do not stop the
        // others: Written, Held, Written commits two and names the second.
        if (failed) {
            work.Rollback();
        } else if (const int committed = work.Commit(); committed != 0) {
            failed = true;
            refusal = qv::data::RefusalCause(committed);
        }
    });
    // Failure is tested first because held or changed rows may have been collected in the same
    // run, and naming those alone would suggest the rest was published. When Trapped returns
    // false, none of these messages is shown.
    if (done && failed) {
        info(u"No se guardó la publicación: %1; no se publicó ninguno de los contra recibos de la lista."_s.arg(
            refusal));
    } else if (done && everyOneHeld) {
        info(qv::data::HeldMessage(
            u"Otro usuario está modificando los contra recibos de la lista: no se publicó ninguno."_s,
            u"no se publicó ninguno de los contra recibos de la lista"_s));
    } else if (done && !(held.isEmpty() && changed.isEmpty())) {
        // Held and changed rows can occur in one send, so both texts go into a single message,
        // separated by a line break. Numbers 4701 and 4702 appear as "4701, 4702".
        QStringList told;
        if (!held.isEmpty())
            told << qv::data::HeldMessage(
                u"Otro usuario está modificando los contra recibos %1: no se publicaron."_s.arg(held.join(u", "_s)),
                u"no se publicaron los contra recibos %1"_s.arg(held.join(u", "_s)));
        if (!changed.isEmpty())
            told << u"Otro usuario modificó los contra recibos %1 mientras se enviaban: no se publicaron."_s.arg(
                changed.join(u", "_s));
        info(told.join(u'\n'));
    }
    // Runs after success and failure alike. Rows just published now carry a publication date, so
    // `admits` drops them, while those left unpublished show their current data.
    Reload();
}

} // namespace single_window
