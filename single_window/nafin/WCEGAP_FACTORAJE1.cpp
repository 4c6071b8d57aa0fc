/*
 * Lists the contra-recibos of one bank and due date as summed runs, and starts the voucher for the
 * bank of the current row. Reload opens the statement and hands readRun to the paged reader; each
 * call moves the cursor over the rows of one grid line, and flush puts the finished run into the
 * grid and the total field. The run state is kept in members between calls, so Reload resets it
 * before it opens a new statement. Generate stops the reading before the voucher is written, and
 * SumTicked works on the rows already in the grid.
 */
#include "single_window/nafin/WCEGAP_FACTORAJE1.h"

#include "single_window/nafin/NafinZavod.h"
#include "single_window/nafin/PELABCEGAPFACTORAJE_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BQVM_MOD.h"

#include <QApplication>
#include <QDate>
#include <QList>
#include <QTableView>

#include <cstdint>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace single_window {

namespace {

const QString kObject = u"WCEGAP_FACTORAJE1"_s;
const QString kDue = u"edtQVVCrvencimientov"_s;
const QString kBank = u"dynQVVNobanco"_s;
const QString kElaborated = u"edtQVVFecelabcegap"_s;
const QString kTotal = u"edtQVVTotaldescontado"_s;
const QString kTicked = u"edtQVVTotalseleccionado"_s;
const QString kTotalPic = u"###,###,###,###,##0.00;-##,###,###,###,##0.00"_s;
const QString kBankPic = u"###,###,###,##0.00;-##,###,###,##0.00"_s;

// The order must match both the Column enum and the list of values that flush passes to AddRow,
// since cells are addressed by position. A column moved here alone would make Generate read its
// bank, or SumTicked its amounts, from another column.
QList<PanelColumn> columns()
{
    using K = PanelCellKind;
    const auto number = [](const char* field, const char* caption, int length, const char* picture) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Number,
                           .length = length, .picture = QString::fromLatin1(picture), .sixteenBit = true};
    };
    const auto date = [](const char* field, const char* caption) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Date,
                           .length = 10, .picture = u"dd/mm/yy"_s};
    };
    return {
        {.field = u"Selecciona"_s, .caption = u"Selección"_s, .kind = K::Check, .length = 1, .editable = true},
        number("SucCve1", "Sucursal", 2, "#0;-0"),
        number("UopCve1", "Unidad", 2, "#0;-0"),
        number("crBanco", "No. Banco", 2, "#0;-0"),
        {.field = u"NomBanco"_s, .caption = u"Institucion Financiera"_s, .kind = K::Text, .length = 60},
        {.field = u"TotalBanco"_s, .caption = u"Total Banco"_s, .kind = K::Money, .length = 18, .picture = kBankPic},
        date("CrVencimiento", "Cr Vencimiento"),
        number("CrFolio", "Folio NAFINSA", 4, "###0;-##0"),
        date("CrDescontado", "Fecha Descontado"),
    };
}

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

} // namespace

const FormDecl& WCEGAP_FACTORAJE1::Declaration()
{
    static const FormDecl decl{
        .object = kObject,
        .caption = u"Seleccion de Documentos Descontados por Instituciones Financieras"_s,
        .helpTopic = u"HLP_WZavod_Factoraje1.htm"_s,
        .dateTitle = u"Zavod_Factoraje1"_s,
        .left = 45,
        .top = 375,
        .width = 14000,
        .height = 7000,
        .fields = {
            {.name = kDue, .caption = u"Fecha de Vencimiento :"_s, .kind = FormFieldKind::Date, .chars = 10,
             .calendar = true, .emptyInvalidDate = false},
            {.name = kBank, .caption = u"Banco :"_s, .kind = FormFieldKind::List, .chars = 40,
             .source = {.table = u"ZEP.BANFA"_s, .key = u"numbco"_s, .caption = u"nombco"_s,
                        .cursor = u"DC55Nobanco"_s},
             .newRow = false},
            {.name = kElaborated, .caption = u"Fecha de Elaboracion del Zavod :"_s, .kind = FormFieldKind::Date,
             .chars = 10, .enabledWhen = Never},
            {.name = kTotal, .caption = u"Total  Vencmiento :"_s, .kind = FormFieldKind::Amount, .chars = 22,
             .digits = 18, .picture = kTotalPic, .calculator = true, .newRow = false},
            {.name = kTicked, .caption = u"Total Seleccionado :"_s, .kind = FormFieldKind::Amount, .chars = 22,
             .digits = 18, .picture = kTotalPic, .readOnly = true, .below = true},
        },
        .buttons = {
            {.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"refresh"_s},
            {.name = u"Btn_enter"_s, .text = u"Generar ZAVOD"_s, .action = u"generate"_s},
            {.name = u"Btn_suma"_s, .text = u"SumaSeleccionado"_s, .action = u"sum"_s},
            {.name = u"Btn_cancel"_s, .text = u"Salir"_s, .closes = true},
        },
        .actions = {u"refresh"_s, u"generate"_s, u"sum"_s},
    };
    return decl;
}

WCEGAP_FACTORAJE1::WCEGAP_FACTORAJE1()
    : DeclaredPanel(Declaration(), {.grid = u"ctrS5gs"_s,
                                    .columns = columns(),
                                    .tick = {.column = u"Selecciona"_s, .total = u"TotalBanco"_s,
                                             .totalField = kTicked},
                                    .refreshAction = u"refresh"_s})
{
    // A changed due date or bank asks for a reload; the list reads again on
    // "Renovar" and F5, and on confirm or entering the grid when asked.
    Form()->changed = [this](const QString& field) {
        // These two fields are bound in the statement of Reload, so a change of either puts the
        // list out of date. The elaboration date goes only to the voucher and leaves the flag
        // alone.
        if (field == kDue || field == kBank)
            pending_ = true;
    };
    SetHooks({.refresh = [this] { Reload(); },
              .confirm = [this] {
                  if (pending_)
                      Reload();
              },
              .stale = [this] { return pending_; }});
    On(u"generate"_s, [this] { Generate(); });
    On(u"sum"_s, [this] { SumTicked(); });
}

// The paged reader holds a callback that uses this panel's members, so it is stopped before they
// are destroyed.
WCEGAP_FACTORAJE1::~WCEGAP_FACTORAJE1() { StopReading(); }

void WCEGAP_FACTORAJE1::qv_Init_all()
{
    // Only the type and the flag go back to their starting values here; the run state is left to
    // Reload, which resets it before each use.
    crType_ = 0;
    pending_ = false;
    DeclaredPanel::qv_Init_all();
}

void WCEGAP_FACTORAJE1::QVStart()
{
    DeclaredPanel::QVStart();
    // The branch test comes second and overrides the account: a listed user gets 4 on branch 20
    // and 3 on branch 5, where an unlisted user gets 0. The same value filters the list and goes
    // to the voucher.
    crType_ = nafin::ListedAccount(u"InstitutionPanelType3Users"_s, frAV8Usuario) ? 3 : 0;
    if (frAV6SucCve == 20 || frAV6SucCve == 21)
        crType_ = 4;
    // One reading of the server's date fills both fields, so they start equal even if midnight
    // passes meanwhile.
    const qv::Date now = nafin::ServerToday();
    Form()->SetDate(kDue, now);
    Form()->SetDate(kElaborated, now);
    Form()->SetAmount(kTotal, qv::Currency());
    Form()->ShowAll();
    // the list stays empty until the first reload
}

void WCEGAP_FACTORAJE1::QVActivated()
{
    // The second text of each pair is the id that QVDspMnu compares, so the two places must change
    // together. For the voucher the id is "Genera ZAVOD", one letter short of its caption.
    BQVM_MOD::SetScreenActions({{u"Generar ZAVOD"_s, u"Genera ZAVOD"_s}, {u"SumaSeleccionado"_s, u"SumaSeleccionado"_s}});
}

// Runs the same two methods as the buttons, each under Guard. The id counts as handled whatever
// the method did, for instance when the user answers No; other ids go to the base panel.
bool WCEGAP_FACTORAJE1::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    if (id == u"Genera ZAVOD"_s) {
        Guard([this] { Generate(); });
        return true;
    }
    if (id == u"SumaSeleccionado"_s) {
        Guard([this] { SumTicked(); });
        return true;
    }
    return DeclaredPanel::QVDspMnu(menuBar, id);
}

void WCEGAP_FACTORAJE1::Reload()
{
    // Lowered before the read, so after a read that fails the confirm hook does not reload by
    // itself; "Renovar" still does.
    pending_ = false;
    // The old statement is stopped before the store and the run state are cleared; otherwise a
    // late page of it could add its rows to the new list.
    StopReading();
    Form()->TakeAll();
    Store().clear();
    group_.reset();
    // With -1 in both, a first row with folio 0 or above counts as the start of a run. The flush
    // this causes finds no group and adds nothing.
    runBank_ = runFolio_ = -1;
    onRow_ = false;
    total_ = qv::Currency();
    Form()->SetAmount(kTotal, total_);
    const qv::Date due = Form()->DateOf(kDue);
    const short bank = short(Form()->KeyNumber(kBank));
    // Set and restored outside the trapped block, so the wait cursor also goes away when the read
    // fails.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // The list is bound to one bank, so its name is read once and used for all the grid rows.
        // A bank that is not found gives an empty name.
        Cursor& n = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W55301"_s, kObject,
                                    u"SELECT nombco FROM ZEP.BANFA WHERE numbco = ?"_s);
        n.SetShort(1, bank);
        bankName_ = n.FetchFirst() == 0 ? qv::RTrim(n.GetText(1)) : QString();
        n.SetClosable();

        // readRun reads these columns by number: 3 is the net amount, 5 the factoring date, 9 the
        // folio and 10 the bank. A null CrZavodFinan counts as 0. The folio is not part of the
        // sort, so one folio can give several grid rows: folios 7, 7, 8, 7 in key order make three
        // runs.
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, u"W55302"_s, kObject,
            u"SELECT /*+ FIRST_ROWS(17) */ Crprovrfc, CrNumCore, CrImpNetoFact, Crvencimiento, CrFactoraje, SucCve, "
            "UopCve, Crdescontado, CrFolio, CrBanco, CrZavodFinan, CrTipoCR FROM ZEP.CONTRAR1 WHERE "
            "COALESCE(CrZavodFinan, 0) = 0 AND Crvencimiento = ? AND CrTipoCR = ? AND CrBanco = ? ORDER BY SucCve, "
            "UopCve, Crprovrfc, CrNumCore"_s);
        // The same 17 as in the FIRST_ROWS hint, so the plan is asked to favour the size of block
        // that is fetched.
        c.SetFetchSize(17);
        c.SetDate(1, due).SetShort(2, crType_).SetShort(3, bank);
        // Set before the paged reading starts, because readRun loops only while it is true. With
        // an empty result, readRun releases the statement at once and returns false.
        onRow_ = c.FetchFirst() == 0;
        // A grid row a call, a page at a time as the grid scrolls; the
        // statement is released at the list's end, at a reload or the
        // voucher's generation, and when the panel closes before the end.
        ReadPaged(c, [this, &c] { return readRun(c); });
    });
    QApplication::restoreOverrideCursor();
    DeclaredPanel::Shown();
}

// The next grid row: the run of contra-recibos (one bank and publication
// folio) the cursor stands in, summed; false at the list's end.
bool WCEGAP_FACTORAJE1::readRun(Cursor& c)
{
    // The comparison below is strict: a factoring date of 1 January 2001 does not pass, 2 January
    // 2001 does. An empty date is turned away before it is compared.
    const qv::Date threshold = qv::Date::fromYmd(2001, 1, 1);
    while (onRow_) {
        const short rowBank = c.GetShort(10), rowFolio = c.GetShort(9);
        if (rowBank != runBank_ || rowFolio != runFolio_) {
            // The new bank and folio are noted before flush can return. The next call then comes
            // back to this same row, sees no change and starts its group. If no row of the ended
            // run passed the date test, flush returns false and the loop goes on with this row.
            runBank_ = rowBank;
            runFolio_ = rowFolio;
            // The row starts the next run: it is read at the next call.
            if (flush())
                return true;
        }
        // The first row that passes gives the group its branch, unit and dates; later rows add
        // only their amount, whatever their own factoring date. With 100 undated, 200 dated and 50
        // undated in one run, the group totals 250.
        if (!group_) {
            const qv::Date factoring = c.GetDateValue(5);
            // the run's rows before its first factored contra-recibo are left out
            if (!factoring.isEmptyDay() && factoring.toQDate() > threshold.toQDate())
                group_ = Group{.branch = c.GetShort(6), .unit = c.GetShort(7), .bank = rowBank,
                               .folio = rowFolio, .due = c.GetText(4), .discounted = c.GetText(8)};
        }
        if (group_)
            group_->total += c.GetCurrency(3);
        onRow_ = c.FetchNext() == 0;
    }
    // No later row ends the last run, so it is flushed here. A further call finds no row and no
    // group, and returns false.
    c.SetClosable();
    return flush();
}

// The run summed so far into the grid, and the total field with it (it sums
// the rows read so far).
bool WCEGAP_FACTORAJE1::flush()
{
    if (!group_)
        return false;
    // The leading 0 leaves the row unticked; the other values follow the order of columns().
    AddRow({0, int(group_->branch), int(group_->unit), int(group_->bank), bankName_,
            PanelGridModel::MoneyValue(group_->total), PanelGridModel::DateValue(group_->due), int(group_->folio),
            PanelGridModel::DateValue(group_->discounted)});
    total_ += group_->total;
    // Emptied so that the next flush cannot add the same run again.
    group_.reset();
    Form()->SetAmount(kTotal, total_);
    return true;
}

void WCEGAP_FACTORAJE1::Generate()
{
    Form()->TakeAll();
    const QModelIndex current = Grid()->currentIndex();
    // The current row supplies only the bank and its name; neither its folio nor the ticks are
    // passed to the voucher. Without a current row the bank becomes 0 and the method ends before
    // the question.
    const Bookmark bm = current.isValid() ? Model()->bookmarkAt(current.row()) : NoBookmark;
    const short bank = bm == NoBookmark ? 0 : short(Store().value(bm, ColBanco).toInt());
    if (bank <= 0)
        return;
    if (qv::ShowMessage(u"Desea Generar el ZAVOD de Factoraje por Instituciones Financieras ?"_s,
                        qv::MsgButtons::YesNo, qv::MsgIcon::Question, {}, qv::MsgAnswer::No) != qv::MsgAnswer::Yes) {
        Unload();
        return;
    }
    const QString name = Store().value(bm, ColNomBanco).toString();
    // the voucher commits: the rows not read yet wait for the next reload
    StopReading();
    const qv::Date due = Form()->DateOf(kDue);
    nafin::ZavodRun run;
    Trapped([&] {
        run = PELABCEGAPFACTORAJE_MOD::Execute(frAV19Servid, bank, name, frAV8Usuario, Form()->DateOf(kElaborated),
                                               due, crType_);
    });
    // A failure without a text shows nothing. The list is not read again here, so the grid keeps
    // its rows until the next reload.
    switch (run.status) {
    case nafin::ZavodStatus::Generated:
        info(u"Zavod Generado con Exito con el numero :"_s + qv_stdfu_mod::StrNumber(double(run.folio), 6, 0));
        break;
    case nafin::ZavodStatus::Nothing:
        info(u"No Existen Contra Recibos por Pagar con el Vencimiento NAFIN :"_s +
             qvdtfun_mod::FormatDate(due, u"dd/mm/yyyy"_s));
        break;
    case nafin::ZavodStatus::Failed:
        if (!run.message.isEmpty())
            info(run.message);
        break;
    }
}

// Adds up the ticked rows afresh from the store and puts the sum in the field below the grid. Only
// rows already read are in the model, so pages not yet scrolled to do not count. With 250 and 100
// ticked and 80 unticked, the result is 350.
void WCEGAP_FACTORAJE1::SumTicked()
{
    qv::Currency sum;
    const GridStore& s = Store();
    for (int row = 0; row < Model()->rowCount(); ++row) {
        const Bookmark bm = Model()->bookmarkAt(row);
        if (s.value(bm, ColSelecciona).toInt() == 1)
            sum += PanelGridModel::Money(s.value(bm, ColTotal));
    }
    Form()->SetAmount(kTicked, sum);
    info(u"Total Seleccionado : "_s + qv_stdfu_mod::FormatNumber(sum, kBankPic));
}

} // namespace single_window
