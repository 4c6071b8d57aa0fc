/*
 * Lists a supplier's contra-recibos by branch, unit, RFC and status, and starts from that list the
 * marking for payment, the payment request and the ZAVOD assignment. The panel fields are the
 * filters: a change of unit, RFC or status raises outOfDate_, which the enter event consumes by
 * listing again, while leaving the branch lists at once. The actions begin by taking over the
 * typed fields and reading the current row, since they work from both. A mark is stored through
 * PVUSELECC_MOD, and the request adds up the marked amounts from the database, not from the grid.
 */
#include "single_window/payment/WVUSELECCCR.h"

#include "single_window/payment/BranchUnits.h"
#include "single_window/payment/PVUSELECC_MOD.h"
#include "single_window/payment/WMVSOLPAGO.h"
#include "single_window/payment/WVUPONECEGAP.h"
#include "single_window/providers/WCPLISTAPROV.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QModelIndex>
#include <QTableView>
#include <optional>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

const QString kObject = u"WVUSELECCCR"_s;
const QString kBranch = u"cmbQVVSucCve"_s;
const QString kUnit = u"cmbQVVUopCve"_s;
const QString kRfc = u"edtQVVCrprovrfc"_s;
const QString kProvNum = u"edtQVVCPprovnum"_s;
const QString kProvName = u"edtQVVCPprovnombre"_s;
const QString kGroup = u"edtQVVCPprovgrupo"_s;
const QString kStatus = u"cmbQVVCrStatus"_s;
const QString kMark = u"CrCorepaga"_s;

bool never(const DeclaredForm&) { return false; }

const WVUSELECCCR* panelOf(const DeclaredForm& f) { return qobject_cast<const WVUSELECCCR*>(f.parent()); }


// Uses one name both as the grid column and as the database field, so RowValue and the SELECT
// speak of the same thing.
ListColumnDecl column(const char16_t* name, const QString& caption, ColType type, int size,
                      const QString& picture = {})
{
    const QString c = QString::fromUtf16(name);
    return {.column = c, .field = c, .caption = caption, .type = type, .size = size, .picture = picture};
}

const QString kMoney = u"###,###,##0.00;-##,###,##0.00"_s;

} // namespace

const FormDecl& WVUSELECCCR::Panel()
{
    static const FormDecl decl{
        .object = kObject,
        .helpTopic = u"HLP_WVUSeleccCR.htm"_s,
        .fields =
            {
                {.name = kBranch, .caption = u"SUCURSAL:"_s, .kind = FormFieldKind::List,
                 .source = {.cursor = u"DC53Succve"_s,
                            .sql = u"SELECT SucCve, SucDesc FROM ZEP.BCSUCURSALES ORDER BY SucDesc"_s},
                 .enabledWhen = [](const DeclaredForm& f) {
                     const WVUSELECCCR* p = panelOf(f);
                     // The branch can be changed only when the screen was opened for branch 1; for
                     // another office the list stays on its own branch.
                     return p && p->frAV5SucCve == 1;
                 }},
                {.name = kUnit, .caption = u"U.OPERATIVA:"_s, .kind = FormFieldKind::List,
                 .source = {.read = [](const DeclaredForm& f) {
                     const WVUSELECCCR* p = panelOf(f);
                     return p ? p->UnitEntries() : QList<FormEntry>();
                 }},
                 .newRow = false},
                {.name = kRfc, .caption = u"PROVEEDOR:"_s, .length = 13, .upper = true},
                {.name = kProvNum, .kind = FormFieldKind::Whole, .digits = 6, .picture = u"#####0;-####0"_s,
                 .enabledWhen = never, .newRow = false},
                {.name = kProvName, .chars = 40, .length = 80, .upper = true, .enabledWhen = never,
                 .newRow = false},
                {.name = kGroup, .kind = FormFieldKind::Whole, .digits = 2, .picture = u"#0;-0"_s,
                 .enabledWhen = never, .newRow = false},
                {.name = kStatus, .caption = u"Estatus:"_s, .kind = FormFieldKind::List,
                 .entries = {{.key = u"C"_s, .caption = u"Adeudos"_s}, {.key = u"P"_s, .caption = u"Pagos"_s}},
                 .initial = u"C"_s},
            },
        .buttons = {{.name = u"Btn_prompt"_s, .text = u"..."_s, .action = u"prompt"_s},
                    {.name = u"Btn_zavod"_s, .text = u"Asignación de ZAVOD"_s, .action = u"zavod"_s},
                    {.name = u"Btn_solicitud"_s, .text = u"Solicitud de pago"_s, .action = u"request"_s}},
        .actions = {u"prompt"_s, u"zavod"_s, u"request"_s},
    };
    return decl;
}

// The columns stand in the order of the SELECT, and the four markers are filled by bindParameters.
// CrBandera = 0 is also asked by the query in request(), so a marked row listed here in status "C"
// is one whose amount is added there.
const ListDecl& WVUSELECCCR::Declaration()
{
    // An empty RFC matches nothing: the trimmed comparison never holds.
    static const ListDecl decl{
        .object = kObject,
        .caption = u"Seleción de contra recibos de servicios para su pago"_s,
        .table = u"ZEP.CONTRAR1"_s,
        .cursor = u"W00534"_s,
        .gridWidget = u"ctrS8gs"_s,
        .sql = u"SELECT CrNumCore, CrFecha, Crvencimiento, CrImpFactB, CrImpIVAFact, CrTotalIeps, CrImpNetoFact, "
               "CrCorepaga, Crpublicado, CrNoZAVOD, Crpartida, Crcapitulo, CrPubban, CrFecheQ, CrNuche, CrCveBanco, "
               "CrNumCta, CrImpoCheQ, CrStatus FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND "
               "RTRIM(LTRIM(Crprovrfc)) = RTRIM(LTRIM(?)) AND CrStatus = ? AND CrBandera = 0 "
               "ORDER BY SucCve, UopCve, Crprovrfc, CrNumCore"_s,
        .fetchSize = 17,
        .columns =
            {
                column(u"CrNumCore", u"CR"_s, ColType::Long, 6, u"#####0;-####0"_s),
                column(u"CrFecha", u"Fecha"_s, ColType::Date, 10, u"dd/mm/yyyy"_s),
                column(u"Crvencimiento", u"Vencimiento"_s, ColType::Date, 10, u"dd/mm/yy"_s),
                column(u"CrImpFactB", u"Imp. Bruto"_s, ColType::Money, 12, kMoney),
                column(u"CrImpIVAFact", u"Imp. IVA "_s, ColType::Money, 12, kMoney),
                column(u"CrTotalIeps", u"I.E.P.S."_s, ColType::Money, 12, u"########0.00;-#######0.00"_s),
                column(u"CrImpNetoFact", u"Imp. Neto"_s, ColType::Money, 12, kMoney),
                {.column = kMark, .field = kMark, .caption = u"Pago"_s, .type = ColType::Text, .size = 1,
                 .editable = true},
                column(u"Crpublicado", u"F/publicación"_s, ColType::Date, 10, u"dd/mm/yyyy"_s),
                column(u"CrNoZAVOD", u"ZAVOD"_s, ColType::Long, 6, u"#####0;-####0"_s),
                column(u"Crpartida", u"P.P."_s, ColType::Long, 8, u"#######0;-######0"_s),
                column(u"Crcapitulo", u"Capitulo"_s, ColType::Long, 8, u"#######0;-######0"_s),
                column(u"CrPubban", u"Publicable"_s, ColType::Short, 1, u"0"_s),
                column(u"CrFecheQ", u"F/cheque"_s, ColType::Date, 10, u"dd/mm/yyyy"_s),
                column(u"CrNuche", u"Nº cheque"_s, ColType::Money, 10, u"#########0;-########0"_s),
                column(u"CrCveBanco", u"Nº banco"_s, ColType::Short, 2, u"#0;-0"_s),
                column(u"CrNumCta", u"Nº Cta"_s, ColType::Text, 18, u">"_s),
                column(u"CrImpoCheQ", u"Importe cheque"_s, ColType::Money, 12, kMoney),
                column(u"CrStatus", u"Estatus"_s, ColType::Text, 1),
            },
        .helpTopic = u"HLP_WVUSeleccCR.htm"_s,
        .width = 16545,
        .height = 7980,
    };
    return decl;
}

// Gives the mark that follows a click: blank, "1" (cheque), "2" (bank), then blank again. "S" also
// goes to blank, and a mark outside this cycle comes back unchanged, so a click does not overwrite
// it. Trailing blanks are cut first, so "1 " counts as "1" and gives "2".
QString WVUSELECCCR::NextMark(const QString& current)
{
    const QString mark = qv::RTrim(current);
    if (mark.isEmpty())
        return u"1"_s;
    if (mark == u"1"_s)
        return u"2"_s;
    if (mark == u"2"_s || mark == u"S"_s)
        return QString();
    return mark;
}

qv::AccountList WVUSELECCCR::MarkUsers()
{
    return {u"UPELDORIX"_s, u"PaymentMarkUsers"_s, qv::AccountMatch::TrailingBlanks};
}

WVUSELECCCR::WVUSELECCCR() : WorkPanel(Declaration(), {.panel = &Panel()})
{
    OnAction(u"prompt"_s, [this] { prompt(); });
    OnAction(u"request"_s, [this] { request(); });
    OnAction(u"zavod"_s, [this] { assignZavod(); });
    Values()->changed = [this](const QString& field) { fieldChanged(field); };
    // A blank RFC (bound as NULL) finds no contra-recibo: nothing to ask.
    Loader().knownEmpty = [this] { return rfc().trimmed().isEmpty(); };
    Values()->left = [this](const QString& field) {
        // Leaving the branch always lists again, with the units of the branch shown.
        if (field == kBranch && isOpen()) {
            // The unit key is kept across the refill and set again, so a unit number that the new
            // branch also has stays chosen. isOpen keeps this from running while the screen is not
            // open yet.
            const int u = Values()->KeyNumber(kUnit);
            Values()->FillList(kUnit);
            Values()->SetKey(kUnit, u);
            Reload();
        }
    };
    connect(Grid(), &QTableView::clicked, this, [this](const QModelIndex& ix) {
        if (ix.isValid())
            markClicked(ix.row(), ix.column());
    });
}

// These three read the filters from the panel and not from the opening parameters, because the
// branch, unit and RFC may have been changed since.
short WVUSELECCCR::branch() const { return short(Values()->KeyNumber(kBranch)); }
short WVUSELECCCR::unit() const { return short(Values()->KeyNumber(kUnit)); }
QString WVUSELECCCR::rfc() const { return qv::RTrim(Values()->TextOf(kRfc)).toUpper(); }

QList<FormEntry> WVUSELECCCR::UnitEntries() const
{
    // While the panel fields do not exist yet the branch comes from the parameter; afterwards from
    // the field, so the units follow the branch chosen.
    return BranchUnitEntries(Values() ? short(Values()->KeyNumber(kBranch)) : frAV5SucCve);
}

void WVUSELECCCR::QVStart()
{
    WorkPanel::QVStart();
    // The branch goes in before the units are filled, because UnitEntries reads it from the field;
    // the unit key goes in after, when its entry exists.
    Values()->SetKey(kBranch, int(frAV5SucCve));
    Values()->SetKey(kStatus, u"C"_s);
    Values()->SetText(kRfc, QString());
    Values()->SetWhole(kProvNum, 0);
    Values()->SetText(kProvName, QString());
    Values()->SetWhole(kGroup, 0);
    Values()->FillList(kUnit);
    Values()->SetKey(kUnit, int(frAV6UopCve));
    Values()->ShowAll();
    // Clears what the settings above may have raised through fieldChanged, so the first enter does
    // not list a second time. With the RFC still blank, this first listing finds nothing.
    outOfDate_ = false;
    Reload();
}

void WVUSELECCCR::bindParameters(qv::data::Cursor& c)
{
    // The positions follow the markers of the SQL in Declaration: branch, unit, RFC, status. A
    // status list without a choice counts as "C", the value the screen starts with.
    c.SetShort(1, branch()).SetShort(2, unit()).SetText(3, rfc());
    const QString status = Values()->KeyOf(kStatus).toString();
    c.SetText(4, status.isEmpty() ? u"C"_s : status);
}

void WVUSELECCCR::fieldChanged(const QString& field)
{
    // The branch is left out on purpose of this flag, as leaving its field already reloads. The
    // supplier's number, name and group are not part of the query.
    if (field == kUnit || field == kRfc || field == kStatus)
        outOfDate_ = true;
}

bool WVUSELECCCR::Qv_Enter_exec()
{
    // The confirm event lists again when a filter changed, and does nothing else.
    Values()->TakeAll();
    if (outOfDate_) {
        // Lowered before the listing, so a change noticed during the reload is kept for the next
        // enter.
        outOfDate_ = false;
        Reload();
    }
    return true;
}

void WVUSELECCCR::markClicked(int row, int column)
{
    // The mark's column is found by its field name, so moving it within Declaration needs no
    // change here. Were it missing, -1 would match no valid click and the method would do nothing.
    int markColumn = -1;
    for (int i = 0; i < decl().columns.size(); ++i)
        if (decl().columns[i].field == kMark)
            markColumn = i;
    if (column != markColumn)
        return;
    Values()->TakeAll();
    readCurrentRow();
    // Zero means there is no contra-recibo under the click, for instance in an empty list.
    const std::int32_t number = RowValue(u"CrNumCore"_s).toInt();
    if (row < 0 || number == 0)
        return;
    if (!MarkUsers().Contains(frAV7Usuario))
        return;   // the marks are shown, not changed
    // The new mark is worked out from the one shown in the row. Status 0 passes without a message,
    // 103 tells that another user holds the contra-recibo, and another status gives its cause. The
    // reload below follows in these three cases, so the grid shows what is stored.
    if (const int st = PVUSELECC_MOD::Execute(branch(), unit(), rfc(), number, NextMark(RowValue(kMark).toString()));
        st == 103)
        qv::ShowMessage(qv::data::HeldMessage(
                            u"Otro usuario está modificando el contra recibo %1; no se marcó."_s.arg(number),
                            u"no se marcó el contra recibo %1"_s.arg(number)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    else if (st != 0)
        qv::ShowMessage(u"El contra recibo %1 no se marcó: %2."_s.arg(QString::number(number), qv::data::RefusalCause(st)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    Reload();
}

void WVUSELECCCR::request()
{
    Values()->TakeAll();
    readCurrentRow();
    // The totals of what the request will take: marked, in "C", not yet requested.
    qvcsgral_MOD::ConnectOnce();
    // Status "C" is fixed here, whatever the status filter shows, so the request can be started
    // while the paid ones are listed.
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00536"_s, kObject,
                                        u"SELECT CrCorepaga, CrImpNetoFact FROM ZEP.CONTRAR1 WHERE SucCve = ? AND "
                                        "UopCve = ? AND RTRIM(LTRIM(Crprovrfc)) = RTRIM(LTRIM(?)) AND "
                                        "CrStatus = 'C' AND CrBandera = 0 AND CrCorepaga IN ('1', '2') "
                                        "ORDER BY SucCve, UopCve, Crprovrfc, CrNumCore"_s);
    c.SetFetchSize(17).SetShort(1, branch()).SetShort(2, unit()).SetText(3, rfc());
    qv::Currency cheque, bank;
    // The query lets through marks "1" and "2" alone, so the else branch means "2". Rows of 100.00
    // marked "1", 250.00 marked "2" and 50.00 marked "1" give cheque 150.00 and bank 250.00.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        if (qv::RTrim(c.GetText(1)) == u"1"_s)
            cheque += c.GetCurrency(2);
        else
            bank += c.GetCurrency(2);
    }
    c.SetClosable();
    if (cheque.isZero() && bank.isZero()) {
        qv::ShowMessage(u"No hay contra recibos marcados para pago del proveedor..."_s, qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        return;
    }
    WMVSOLPAGO screen;
    short b = branch(), u = unit(), group = 1;
    QString r = rfc();
    // The order is that of the screen's parameter list, bank before cheque; both are Currency, so
    // exchanging them would compile and swap the totals. Group 1 asks for the services request.
    screen.QVObjDsp(b, u, r, bank, cheque, group);
    Reload();
}

void WVUSELECCCR::assignZavod()
{
    Values()->TakeAll();
    readCurrentRow();
    // Without a current contra-recibo there is nothing to assign.
    const int number = RowValue(u"CrNumCore"_s).toInt();
    if (number == 0)
        return;
    const QString day = RowValue(u"CrFecha"_s).toString();
    WVUPONECEGAP screen;
    short b = branch(), u = unit();
    QString r = rfc(), name = Values()->TextOf(kProvName), user = frAV7Usuario;
    int supplier = Values()->WholeOf(kProvNum), n = number;
    // The date is cut by position from text of the form year-month-day: "2031-04-09" gives 2031, 4
    // and 9, the separators at positions 4 and 7 being skipped.
    qv::Date date = qv::Date::fromYmd(day.left(4).toInt(), day.mid(5, 2).toInt(), day.mid(8, 2).toInt());
    // The row holds money as its raw scaled integer, which fromRaw takes over as it is, without
    // passing through a decimal number.
    qv::Currency amount = qv::Currency::fromRaw(RowValue(u"CrImpNetoFact"_s).toLongLong());
    // Supplier and contra-recibo number are both int, so their places matter. The supplier's
    // number and name come from the panel, where the prompt puts them; the contra-recibo's number,
    // date and amount come from the row.
    screen.QVObjDsp(b, u, r, supplier, name, n, date, amount, user);
    Reload();
}

void WVUSELECCCR::prompt()
{
    Values()->TakeAll();
    readCurrentRow();
    WCPLISTAPROV list;
    QString r, name;
    int number = 0;
    short group = 0;
    // The four variables start empty and are filled by the list screen. Setting the RFC afterwards
    // is a change of filter, so the next enter lists the supplier's contra-recibos.
    list.QVObjDsp(r, number, name, group);
    // The choice fills the supplier fields; the rows come at the next reload.
    Values()->SetText(kRfc, r.toUpper());
    Values()->SetWhole(kProvNum, number);
    Values()->SetText(kProvName, name.toUpper());
    Values()->SetWhole(kGroup, group);
    Values()->ShowAll();
}

} // namespace single_window
