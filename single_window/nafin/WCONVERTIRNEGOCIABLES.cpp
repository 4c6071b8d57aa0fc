/*
 * Lists overdue contra-recibos and sends the ticked ones on with a new Nafin due date. QVStart
 * sets today, yesterday and the contra-recibo type before the first Reload, because ListCursor
 * binds the last two. ListCursor also records in from_ and to_ the range it reads; enter and the
 * stale hook compare the boxes with that record to tell whether the rows are out of date. The due
 * date goes through nafinDueTooSoon when its box is left and again in send.
 */
#include "single_window/nafin/WCONVERTIRNEGOCIABLES.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"

#include <QKeyEvent>
#include <QWidget>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

const QString kObject = u"WCONVERTIRNEGOCIABLES"_s;
const QString kFolio = u"edtQVVFoliopublica"_s;
const QString kDate = u"edtQVVFechapublica"_s;
const QString kFrom = u"edtQVVFecvencrini"_s;
const QString kTo = u"edtQVVFecvencrfin"_s;
const QString kNafinDue = u"edtQVVFecvennafin"_s;

} // namespace

const FormDecl& WCONVERTIRNEGOCIABLES::Declaration()
{
    static const FormDecl decl{
        .object = kObject,
        .caption = u"Convertir CR Vencidos a Negociables"_s,
        .helpTopic = u"HLP_WConvertirNegociables.htm"_s,
        .dateTitle = u"ConvertirNegociables"_s,
        .left = 45,
        .top = 375,
        .width = 16890,
        .height = 8475,
        .fields = {
            {.name = kFolio, .caption = u"No. Folio de Publicación :"_s, .kind = FormFieldKind::Whole, .digits = 4,
             .picture = u"###0;-##0"_s, .calculator = true, .tooLong = TooLong::ClampWithBeep},
            {.name = kDate, .caption = u"Fecha de Publicación :"_s, .kind = FormFieldKind::Date, .chars = 10,
             .readOnly = true, .newRow = false},
            {.name = kFrom, .caption = u"Contra Recibos Vencidos del  :"_s, .kind = FormFieldKind::Date,
             .calendar = true},
            {.name = kTo, .caption = u" al"_s, .kind = FormFieldKind::Date, .calendar = true, .newRow = false},
            {.name = kNafinDue, .caption = u"Convertir Negociables a la Fecha del  :"_s, .kind = FormFieldKind::Date,
             .calendar = true, .newRow = false},
        },
        .buttons = {
            {.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"refresh"_s, .checksFirst = false},
            {.name = u"qvBtn21"_s, .text = u"Enviar para su Publicación"_s, .action = u"send"_s},
        },
        .actions = {u"refresh"_s, u"send"_s},
    };
    return decl;
}

WCONVERTIRNEGOCIABLES::WCONVERTIRNEGOCIABLES()
    : PublicationPanel(Declaration(),
                       {{.caption = u"Enviar para su Publicación"_s, .id = u"Publicar"_s, .action = u"send"_s}},
                       {.column = u"Publicar"_s})
{
    On(u"send"_s, [this] { send(); });
    Form()->left = [this](const QString& field) { left(field); };
    // Enter, a double click and the grid's focus read the list again only
    // when a range date changed; F5 and "Renovar" always do.
    DeclaredPanelHooks hooks = PublicationHooks();
    hooks.confirm = [this] { enter(); };
    hooks.stale = [this] {
        Form()->TakeAll();
        return Form()->DateOf(kFrom) != from_ || Form()->DateOf(kTo) != to_;
    };
    SetHooks(std::move(hooks));
}

WCONVERTIRNEGOCIABLES::~WCONVERTIRNEGOCIABLES() = default;

void WCONVERTIRNEGOCIABLES::qv_Init_all()
{
    type_ = 0;
    // Assigned right to left, so all four end as the empty date until QVStart and ListCursor fill
    // them.
    today_ = yesterday_ = from_ = to_ = qv::Date();
    PublicationPanel::qv_Init_all();
}

void WCONVERTIRNEGOCIABLES::QVStart()
{
    PublicationPanel::QVStart();
    today_ = ServerToday();
    // The latest due date ListCursor accepts: a contra-recibo that falls due today is not yet
    // overdue.
    yesterday_ = today_.addDays(-1);
    // Both ends start at today while the query also stops at yesterday. With today at 10 March the
    // first read asks for due dates from 10 March on and up to 9 March, so it finds nothing until
    // an earlier start is typed.
    Form()->SetDate(kFrom, today_);
    Form()->SetDate(kTo, today_);
    Form()->SetDate(kDate, today_);
    type_ = Accounts(u"ConversionType3Users"_s).Contains(frAV5Usuario) ? 3 : 0;
    // Must follow the account test, so that the branch wins: a listed account in branch 20 gets 4,
    // not 3.
    if (frAV27SucCve == 20 || frAV27SucCve == 21)
        type_ = 4;
    // Today lies inside the days nafinDueTooSoon refuses, so a send with this starting value is
    // turned down.
    Form()->SetDate(kNafinDue, today_);
    Reload();
}

bool WCONVERTIRNEGOCIABLES::QVKeyDown(QKeyEvent* e)
{
    // Shift+Enter, or Enter while the panel is busy, skips the reread; the key goes on to the base
    // class either way.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier) &&
        !Busy())
        Guard([this] { enter(); });
    return PublicationPanel::QVKeyDown(e);
}

qv::data::Cursor& WCONVERTIRNEGOCIABLES::ListCursor()
{
    from_ = Form()->DateOf(kFrom);
    to_ = Form()->DateOf(kTo);
    // With yesterday at 9 March and a range of 1 to 20 March, the rows run from 1 to 9 March. The
    // inner join leaves out a contra-recibo whose RFC is not in CPPROVEEDORES.
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"W00952"_s, kObject,
        u"SELECT "_s + ListColumns() +
            u" FROM ZEP.CONTRAR1 T1 INNER JOIN ZEP.CPPROVEEDORES T2 ON T2.CPprovrfc = T1.Crprovrfc "
            "WHERE T1.CrTipoCR = ? AND T1.Crvencimiento <= ? AND T1.CrNoZAVOD > 0 AND T1.CrStatus = 'C' "
            "AND T1.Crvencimiento >= ? AND T1.Crvencimiento <= ? "
            "ORDER BY T1.SucCve, T1.UopCve, T1.Crprovrfc, T1.CrNumCore"_s);
    c.SetFetchSize(19);
    c.SetShort(1, type_).SetDate(2, yesterday_).SetDate(3, from_).SetDate(4, to_);
    return c;
}

void WCONVERTIRNEGOCIABLES::enter()
{
    Form()->TakeAll();
    if (Form()->DateOf(kFrom) != from_ || Form()->DateOf(kTo) != to_)
        Reload();
}

// The new Nafin due date told as it is left, the keyboard going on where the
// clerk sent it, is refused again by the send, however the send comes: no
// contra-recibo is converted with a date the panel refuses.
void WCONVERTIRNEGOCIABLES::send()
{
    Form()->TakeAll();
    if (nafinDueTooSoon()) {
        if (QWidget* box = Form()->Widget(kNafinDue))
            box->setFocus();
        return;
    }
    // today_ is the day taken at the opening, the same one the due date has just been tested
    // against.
    Send(Form()->WholeOf(kFolio), today_, 3, Form()->DateOf(kNafinDue));
}

void WCONVERTIRNEGOCIABLES::left(const QString& field)
{
    if (field == kNafinDue)
        nafinDueTooSoon();
}

bool WCONVERTIRNEGOCIABLES::nafinDueTooSoon() const
{
    const qv::Date due = Form()->DateOf(kNafinDue);
    // An empty date passes, and so does the fifth day itself: with today at 10 March, 14 March is
    // refused and 15 March accepted.
    if (due.isEmptyDay() || !(due < today_.addDays(5)))
        return false;
    qv::ShowMessage(u"No es posible publicar negociables con una fecha menor"_s, qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
    return true;
}

} // namespace single_window
