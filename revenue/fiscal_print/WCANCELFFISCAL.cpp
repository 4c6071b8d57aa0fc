/*
 * Looks a document up and displays it, changing nothing in the database. A search reads the
 * matching headers from ZEP.FACT, then the lines of each from ZEP.FACT1, and works the total out
 * from those lines. What it finds goes into the members, and showFields copies the members to the
 * controls, so the members are what the screen holds and the controls are just its display.
 * QVStart fills the office names and the cancellation date before the first display. Both action
 * buttons arrive through the handlers registered in the constructor.
 */
#include "revenue/fiscal_print/WCANCELFFISCAL.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/documents/DocumentAmounts.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"

#include <QLineEdit>

#include <vector>

namespace revenue {

namespace {

// Also passed to the cursors and name lookups next to their statement names, so it must stay the
// name of this screen.
const QString kObject = QStringLiteral("WCANCELFFISCAL");
const QString kBranch = QStringLiteral("edtQVVSuccve");
const QString kBranchName = QStringLiteral("edtQVVSucnombre");
const QString kUnit = QStringLiteral("edtQVVUnicve");
const QString kUnitName = QStringLiteral("edtQVVUninombre");
const QString kSeries = QStringLiteral("edtQVVNumser");
const QString kNumber = QStringLiteral("edtQVVNumfact");
const QString kType = QStringLiteral("cmbQVVTipdoc");
const QString kCancelDate = QStringLiteral("edtQVVFolfisfeccan");
const QString kClient = QStringLiteral("edtQVVNcliente");
const QString kClientName = QStringLiteral("edtQVVNomcliente");
const QString kRfc = QStringLiteral("edtQVVRfcfact");
const QString kIssueDate = QStringLiteral("edtQVVFecfact");
const QString kFolio = QStringLiteral("edtQVVFoliofiscal");
const QString kTotal = QStringLiteral("edtQVVTotfac");
const QString kTotalPicture = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00");

// An empty date gives an empty text, so the field stays blank before a document is found. 5 March
// 2024 gives 05/03/2024.
QString DateText(const qv::Date& d)
{
    return d.isEmpty() ? QString() : qvdtfun_mod::FormatDate(d, QStringLiteral("dd/mm/yyyy"));
}

} // namespace

using namespace qv::screens;

const FormDecl& WCANCELFFISCAL::Declaration()
{
    // Built on the first call and kept for the life of the program, so the reference handed to the
    // base class stays valid. The list keys 1, 3 and 4 are the tipdoc values that search binds to
    // its query; the list starts on 1, so a search has a type even when the user leaves it alone.
    static const FormDecl decl{
        .object = kObject,
        .caption = QStringLiteral("Cancelacion de Folios Fiscales"),
        .helpTopic = QStringLiteral("HLP_WCancelFFiscal.htm"),
        .top = 360,
        .width = 12645,
        .height = 7335,
        // The office and the document found are shown; the client, RFC,
        // dates and total may be typed over but are shown again as found.
        .fields = {{.name = kBranch, .caption = QStringLiteral("Sucursal :"), .kind = FormFieldKind::Whole,
                    .digits = 2, .picture = QStringLiteral("#0;-0"), .enabledWhen = Never},
                   {.name = kBranchName, .kind = FormFieldKind::Display, .length = 60, .enabledWhen = Never,
                    .newRow = false},
                   {.name = kUnit, .caption = QStringLiteral("Uni. Ope. :"), .kind = FormFieldKind::Whole,
                    .digits = 2, .picture = QStringLiteral("0"), .enabledWhen = Never},
                   {.name = kUnitName, .kind = FormFieldKind::Display, .length = 50, .enabledWhen = Never,
                    .newRow = false},
                   {.name = kSeries, .caption = QStringLiteral("Serie :"), .length = 7, .upper = true},
                   {.name = kNumber, .caption = QStringLiteral("Folio :"), .length = 8, .newRow = false},
                   {.name = kType, .caption = QStringLiteral("Tipo de Documento :"), .kind = FormFieldKind::List,
                    .entries = {{.key = 1, .caption = QStringLiteral("Factura")},
                                {.key = 3, .caption = QStringLiteral("Nota de Credito")},
                                {.key = 4, .caption = QStringLiteral("Nota de Cargo")}},
                    .initial = 1},
                   {.name = kCancelDate, .caption = QStringLiteral("Fecha de Cancelacion :"), .length = 10,
                    .newRow = false},
                   {.name = kClient, .caption = QStringLiteral("Razon Social :"), .kind = FormFieldKind::Whole,
                    .digits = 6, .picture = QStringLiteral("#####0;-####0")},
                   {.name = kClientName, .kind = FormFieldKind::Display, .length = 150, .enabledWhen = Never,
                    .newRow = false},
                   {.name = kRfc, .length = 13, .upper = true, .newRow = false},
                   {.name = kIssueDate, .caption = QStringLiteral("Fecha de Emision :"), .length = 10},
                   {.name = kFolio, .caption = QStringLiteral("Folio Fiscal :"), .kind = FormFieldKind::Display,
                    .length = 36, .enabledWhen = Never},
                   {.name = kTotal, .caption = QStringLiteral("Importe Total :"), .length = 30, .numberKeys = true}},
        .buttons = {{.name = QStringLiteral("qvBtn16"), .text = QStringLiteral("Buscar Folio Fiscal"),
                     .action = QStringLiteral("search")},
                    // Takes the fields and shows them again: nothing is cancelled here.
                    {.name = QStringLiteral("qvBtn21"), .text = QStringLiteral("Cancelar Documento"),
                     .action = QStringLiteral("show")},
                    {.name = QStringLiteral("Btn_cance1"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {QStringLiteral("search"), QStringLiteral("show")},
        .escapeCloses = true,
    };
    return decl;
}

WCANCELFFISCAL::WCANCELFFISCAL() : RequestForm(Declaration())
{
    // The names must match the action texts of the buttons in Declaration, which is how a button
    // reaches its method.
    OnAction(QStringLiteral("search"), [this] { search(); });
    OnAction(QStringLiteral("show"), [this] { showFields(); });
}

WCANCELFFISCAL::~WCANCELFFISCAL() = default;

// Gives null when the control is not a line edit, as qobject_cast does, so a caller must test the
// result before using it.
QLineEdit* WCANCELFFISCAL::Field(const QString& name) const { return qobject_cast<QLineEdit*>(Control(name)); }

// Empties what a former search or start left in the members, after the base class has done its own
// reset. The parameters frAV6SucCve and frAV7UniCve are left alone, since they come from the
// caller.
void WCANCELFFISCAL::qv_Init_all()
{
    RequestForm::qv_Init_all();
    branchName_.clear();
    unitName_.clear();
    folio_.clear();
    rfc_.clear();
    clientName_.clear();
    issueDate_ = cancelDate_ = qv::Date();
    total_ = qv::Currency();
    client_ = 0;
}

// The connection is made first because the two name lookups and the server date all need it. The
// fields are shown last, once the names and date are in the members.
void WCANCELFFISCAL::QVStart()
{
    RequestForm::QVStart();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        const short conn = qvmdlcon_MOD::ConnDefault;
        using namespace qv::lookups;
        // The lookup may find no name; branchName_ then keeps the value it had, and the start goes
        // on.
        if (const auto n = ReadBranchName(frAV6SucCve, NameSource::View, {QStringLiteral("W07434"), kObject}))
            branchName_ = qv::RTrim(*n);
        if (const auto n =
                ReadUnitName(frAV6SucCve, frAV7UniCve, NameSource::Catalog, {QStringLiteral("W07435"), kObject}))
            unitName_ = qv::RTrim(*n);
        // The date is taken from the database server, not from the workstation clock. The first
        // ten characters are the date part, as in 2024-03-05 out of 2024-03-05 10:20:30.
        cancelDate_ = qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(conn).left(10));
    });
    showFields();
}

void WCANCELFFISCAL::QVMoveMnu(int n)
{
    // Codes 4 and 7 put the held values back on the screen. Any other code is ignored here and is
    // not passed to the base class.
    if (n == 4 || n == 7)
        showFields();
}

// The office and the document found, as held by the screen; the series,
// number and type as last taken.
void WCANCELFFISCAL::showFields()
{
    // Typed text in the client, RFC, date and total fields is overwritten here. Series, number and
    // type are not written, so the search criteria survive and can be corrected for the next
    // search.
    DeclaredForm& v = Values();
    v.SetWhole(kBranch, frAV6SucCve);
    v.SetWhole(kUnit, frAV7UniCve);
    v.SetText(kBranchName, branchName_);
    v.SetText(kUnitName, unitName_);
    v.SetText(kFolio, folio_);
    v.SetText(kIssueDate, DateText(issueDate_));
    v.SetText(kRfc, rfc_.toUpper());
    v.SetText(kTotal, qv_stdfu_mod::FormatNumber(total_, kTotalPicture));
    v.SetWhole(kClient, client_);
    v.SetText(kClientName, clientName_.toUpper());
    v.SetText(kCancelDate, DateText(cancelDate_));
    v.ShowAll();
}

// Works in two passes: the headers are read into memory and their cursor is closed, then each is
// checked, its lines are read and its total computed. This way no header fetch is open while a
// message waits for the user.
void WCANCELFFISCAL::search()
{
    // The number is compared as typed, less trailing blanks. No leading zeros are added, so a
    // document stored as 00000123 is found by typing the eight characters.
    const QString series = Values().TextOf(kSeries).toUpper();
    const QString number = qv::RTrim(Values().TextOf(kNumber));
    const short tipdoc = short(Values().KeyNumber(kType));
    const short conn = qvmdlcon_MOD::ConnDefault;
    qvcsgral_MOD::ConnectOnce();
    struct Row {
        short alfc, tipcte, tipdoc;
        QString numser, numfact, folio, cancelfac, name, rfc;
        int client;
        qv::Date date;
        short factreten, retban;
        qv::Currency discount;
    };
    std::vector<Row> rows;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        conn, QStringLiteral("W07436"), kObject,
        QStringLiteral("SELECT alfc, tipcte, tipdoc, numfact, numser, scfc, emfc, FolioFiscal, cancelfac, ncliente, "
                       "nomcliente, fecfact, factreten, retban, DesctoFact, rfcfact FROM ZEP.FACT WHERE (emfc = ? and "
                       "scfc = ?) AND (numser = ?) AND (numfact = ?) AND (tipdoc = ?) ORDER BY emfc, scfc"));
    c.SetShort(1, frAV6SucCve).SetShort(2, frAV7UniCve).SetText(3, series).SetText(4, number).SetShort(5, tipdoc);
    // Columns are read by their place in the SELECT, which is not the order of Row: numser is
    // column 5 and numfact column 4, and Row takes numser first. A change to the column list or to
    // Row must keep these numbers in step.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        rows.push_back({c.GetShort(1), c.GetShort(2), c.GetShort(3), qv::RTrim(c.GetText(5)),
                        qv::RTrim(c.GetText(4)), c.GetText(8).trimmed(), qv::RTrim(c.GetText(9)),
                        qv::RTrim(c.GetText(11)), qv::RTrim(c.GetText(16)), c.GetLong(10),
                        qvdtfun_mod::IsoToDate(c.GetText(12).left(10)), c.GetShort(13), c.GetShort(14),
                        c.GetCurrency(15)});
    c.SetClosable();

    // Declared once and bound again for each header. The key needs alfc and tipcte, which the user
    // does not type, so they come from the header row.
    qv::data::Cursor& l = qv::data::Cursor::Declare(
        conn, QStringLiteral("W07432"), kObject,
        QStringLiteral("SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, IvaIeps, ivalin, TasaIeps, "
                       "puni, cantidad FROM ZEP.FACT1 WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND "
                       "numfact = ? AND tipcte = ? AND tipdoc = ? ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, "
                       "tipdoc, consfac"));
    l.SetFetchSize(10);
    for (const Row& r : rows) {
        // Any mark left after trimming counts as cancelled. The members are not touched, so the
        // cancelled document's data is not displayed.
        if (!r.cancelfac.isEmpty()) {
            showFields();
            qv::ShowMessage(QStringLiteral("! El Folio Fue Cancelado Previamente !"), qv::MsgButtons::Ok,
                            qv::MsgIcon::Information);
            continue;
        }
        // A fiscal folio is a UUID, 36 characters with its hyphens, so it passes this length test;
        // an empty or cut-off one of 30 characters or fewer gets the warning.
        if (r.folio.size() <= 30) {
            showFields();
            qv::ShowMessage(QStringLiteral("Este Documento No Tiene Timbre Fiscal"), qv::MsgButtons::Ok,
                            qv::MsgIcon::Information);
            continue;
        }
        l.SetShort(1, frAV6SucCve).SetShort(2, frAV7UniCve).SetShort(3, r.alfc).SetText(4, r.numser)
            .SetText(5, r.numfact).SetShort(6, r.tipcte).SetShort(7, r.tipdoc);
        std::vector<revenue::documents::LineInput> lines;
        // The order is that of LineInput: cantidad, puni, ivalin, TasaIeps, and whether IvaIeps is
        // 1. The first four are all Currency, so swapping two would still compile and give a wrong
        // total.
        for (int st = l.FetchFirst(); st == 0; st = l.FetchNext())
            lines.push_back({l.GetCurrency(13), l.GetCurrency(12), l.GetCurrency(10), l.GetCurrency(11),
                             l.GetShort(9) == 1});
        l.SetClosable();
        // The retention flags count as set just when they hold 1. retban goes before factreten
        // here, the reverse of their order in Row.
        const auto totals = revenue::documents::ComputeDocument(
            lines, revenue::documents::TaxOptions::ForReceipt(r.discount, r.retban == 1, r.factreten == 1));
        // The members are replaced together, after the checks and the total, so the screen does
        // not mix two documents. If several headers pass, the last one stays.
        client_ = r.client;
        clientName_ = r.name.toUpper();
        folio_ = r.folio;
        issueDate_ = r.date;
        total_ = totals.total;
        rfc_ = r.rfc.toUpper();
        showFields();
    }
    // Needed when no header matched, as the loop then shows nothing: held values replace whatever
    // was typed over them.
    showFields();
}

} // namespace revenue
