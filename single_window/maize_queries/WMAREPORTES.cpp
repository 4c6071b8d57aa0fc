/*
 * Builds and runs two search panels over maize documents, one filtered by concept and one by
 * budget item, which share a base class and differ through PanelData and the MaizeFamily they
 * pass. The declaration of the form and the grid columns are assembled first, and the base
 * constructor wires fields, hooks and buttons to them. A changed search field marks the grid as
 * pending; Reload then turns the form into a MaizeFilter and fills the grid, the count and the
 * total. Print builds its own filter from the form and hands it to the viewer or spreadsheet
 * report, without using the rows in the grid.
 */
#include "single_window/maize_queries/WMAREPORTES.h"

#include "single_window/maize_queries/MaizeReports.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BesideMenu.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/ShellAccess.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariantList>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using namespace single_window::maize_queries;
using qv::data::Cursor;

namespace single_window {

namespace {

// These names are both the field names in the declaration and the keys for later reads, writes and
// comparisons, so a field is renamed here and nowhere else.
const QString kFormat = u"cmbQVVReporte"_s;
const QString kStatus = u"cmbQVVMaestatu"_s;
const QString kFrom = u"edtQVVFein"_s;
const QString kTo = u"edtQVVFefi"_s;
const QString kSupplier = u"edtQVVProvnum"_s;
const QString kType = u"cmbQVVMatidocumento"_s;
const QString kKind = u"cmbQVVEltipo"_s;
const QString kText = u"edtQVVCampo"_s;
const QString kConcept = u"cmbQVVMaconcepto"_s;
const QString kCount = u"edtQVVCount"_s;
const QString kTotal = u"edtQVVMaimpneto"_s;
const QString kAmountPic = u"###,###,##0.00;-##,###,##0.00"_s;
// Serves as the list entry of key 0 and as the concept name handed to the reports for that key.
const QString kAllConcepts = u"Todos los conceptos"_s;

// What tells the two panels apart.
struct PanelData {
    QString object, caption, help, dateTitle;
    int top = 360;
    // Used both as the visible width and as the maximum length of the search text.
    int textLength = 15;
    // `types` and `kinds` fill the search lists of the form, with key 0 for no restriction.
    QList<FormEntry> types, kinds;
    // Texts the grid shows for the type numbers in its rows. This list is separate from `types`,
    // so a new document type has to be considered in both.
    QList<QPair<int, QString>> gridTypes;
};

// Keeps the order given, which is the order of the list on screen and need not follow the keys:
// Frijol (9) stands before Servicios F (6). The literals hold accents, hence fromUtf8.
QList<FormEntry> entries(std::initializer_list<std::pair<int, const char*>> list)
{
    QList<FormEntry> out;
    for (const auto& [key, caption] : list)
        out << FormEntry{.key = key, .caption = QString::fromUtf8(caption)};
    return out;
}

QList<QPair<int, QString>> pairs(std::initializer_list<std::pair<int, const char*>> list)
{
    QList<QPair<int, QString>> out;
    for (const auto& [key, caption] : list)
        out << QPair<int, QString>{key, QString::fromUtf8(caption)};
    return out;
}

// Built on the first call and kept for the life of the program, so callers may hold the reference.
const PanelData& conceptPanel()
{
    static const PanelData d{
        .object = u"WMAREPORTES"_s,
        .caption = u"Consulta de documentos de maíz"_s,
        .help = u"HLP_WMAreportes.htm"_s,
        .dateTitle = u"MAreportes"_s,
        .top = 360,
        .textLength = 15,
        .types = entries({{0, "Todos"}, {1, "Maíz"}, {2, "Fletes"}, {3, "Servicios M"}, {4, "Retención"},
                          {5, "Fertilizante"}, {9, "Frijol"}, {6, "Servicios F"}}),
        .kinds = entries({{0, "Todo"}, {1, "Contrato"}, {2, "Importe"}, {3, "Documento"}, {4, "Contra recibo"},
                          {5, "Solicitud de pago"}}),
        .gridTypes = pairs({{1, "Maíz"}, {2, "Fletes"}, {3, "Servicio"}, {4, "Retensión"}, {5, "N/cargo"},
                            {6, "N/crédito"}, {10, "I.V.A."}, {11, "I.E.P.S."}, {12, "RETENSION"}}),
    };
    return d;
}

// Beyond the texts, this panel differs in a longer search field, more document types and two
// further kinds of search, 6 and 7.
const PanelData& itemPanel()
{
    static const PanelData d{
        .object = u"WMAREPORTES1"_s,
        .caption = u"Consultas de Facturas de Maiz pase automatico"_s,
        .help = u"HLP_WMAreportes1.htm"_s,
        .dateTitle = u"MAreportes1"_s,
        .top = 375,
        .textLength = 20,
        .types = entries({{0, "Todos"}, {1, "Maíz"}, {2, "Fletes"}, {3, "Servicios M"}, {4, "Retención/Garantia"},
                          {5, "Fertilizante"}, {9, "Frijol"}, {6, "Servicios F"}, {10, "I.V.A."}, {11, "I.E.P.S."},
                          {12, "Rentencion 4 %"}, {15, "Canasta Basica"}}),
        .kinds = entries({{0, "Todo"}, {1, "Contrato"}, {2, "Importe"}, {3, "Documento"}, {4, "Contra recibo"},
                          {5, "Solicitud de pago"}, {6, "CECOPRE"}, {7, "Folio Fiscal"}}),
        .gridTypes = pairs({{1, "Maíz"}, {2, "Fletes"}, {3, "Servicio"}, {4, "Retensión"}, {5, "Fertilizante"},
                            {6, "Servicios Frijol"}, {9, "Frijol"}, {10, "I.V.A."}, {11, "I.E.P.S."},
                            {12, "Retension 4 %"}}),
    };
    return d;
}

// The maize concepts offered in lists, by key.
QList<QPair<int, QString>> concepts()
{
    QList<QPair<int, QString>> out;
    Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"DC35601"_s, u"WMAREPORTES"_s,
                                    u"SELECT mid, mconceptos FROM ZEP.MCONCEPTOS ORDER BY mconceptos"_s);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            out << QPair<int, QString>{c.GetShort(1), c.GetText(2)};
        c.SetClosable();
    });
    return out;
}

// The budget items of the maize concept catalog for the server's year, with
// their descriptions from the budget catalog (an item without one shows its
// number).
QList<FormEntry> budgetItems()
{
    // Declared outside the trapped block so that there is a list to return, perhaps an empty one,
    // when the reading fails.
    QList<FormEntry> out;
    Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // The year is the first four characters of the server's date text; only when that text is
        // empty does the date of this machine decide.
        const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
        const short year = short(now.isEmpty() ? qv::Date::Today().toQDate().year() : now.left(4).toInt());
        const short catalogs = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnCATALOGOS);
        Cursor& d = Cursor::Declare(catalogs, u"W01094"_s, u"WMAREPORTES1"_s,
                                    u"SELECT Partcve, PartDes FROM CATALOGOS.PARTIDA WHERE PartAyo = ? "
                                    "ORDER BY PartAyo, Partcve"_s);
        d.SetShort(1, year);
        // Descriptions and items may come over different connections, so they are joined in memory
        // instead of in SQL. This hash must be complete before the items are read. Should a number
        // come twice, the later description replaces the earlier one.
        QHash<int, QString> names;
        for (int st = d.FetchFirst(); st == 0; st = d.FetchNext())
            names.insert(d.GetLong(1), d.GetText(2).left(35).trimmed());
        d.SetClosable();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W01093"_s, u"WMAREPORTES1"_s,
                                    u"SELECT MaCatConcAyo, MaCatConcPart FROM ZEP.MACATCONCEPTO WHERE MaCatConcAyo = ? "
                                    "ORDER BY MaCatConcAyo, MaCatConcPart"_s);
        c.SetShort(1, year);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            // An item 2211 that is missing from the hash appears as "2211".
            const int item = c.GetLong(2);
            out << FormEntry{.key = item, .caption = names.value(item, QString::number(item))};
        }
        c.SetClosable();
    });
    return out;
}

FormDecl declarationOf(const PanelData& d, bool byItem)
{
    FormListSource source;
    if (byItem) {
        // Only the callback is stored, so the budget items are read when the form calls it and not
        // while the declaration is being built.
        source.read = [](const DeclaredForm&) { return budgetItems(); };
    } else {
        // Limited to checked concepts; conceptName repeats this condition when it looks up the
        // name for a report.
        source.cursor = u"W00353"_s;
        source.sql = u"SELECT mid, mconceptos FROM ZEP.MCONCEPTOS WHERE mchecked = 1 ORDER BY mid"_s;
    }
    // The action names "refresh" and "print" must stay equal to those the panel constructor
    // registers with On, or the buttons reach no handler.
    return FormDecl{
        .object = d.object,
        .caption = d.caption,
        .helpTopic = d.help,
        .dateTitle = d.dateTitle,
        .left = 45,
        .top = d.top,
        .width = 14625,
        .height = 5670,
        .fields = {
            {.name = kFormat, .caption = u"Formato:"_s, .kind = FormFieldKind::List,
             .entries = entries({{1, "Normal"}, {2, "Excel"}}), .initial = 1},
            {.name = kStatus, .caption = u"Estatus:"_s, .kind = FormFieldKind::List,
             .entries = {{.key = u"C"_s, .caption = u"Adeudos"_s}, {.key = u"P"_s, .caption = u"Pagos"_s}},
             .initial = u"P"_s, .newRow = false},
            {.name = kFrom, .caption = u"Fecha:"_s, .kind = FormFieldKind::Date, .calendar = true,
             .newRow = false},
            {.name = kTo, .caption = u"al"_s, .kind = FormFieldKind::Date, .calendar = true,
             .newRow = false},
            {.name = kSupplier, .caption = u"Proveedor:"_s, .kind = FormFieldKind::Whole, .digits = 6,
             .picture = u"###0;-##0"_s, .calculator = true, .tooLong = TooLong::ClampWithBeep},
            {.name = kType, .caption = u"Tipo documento:"_s, .kind = FormFieldKind::List, .entries = d.types,
             .initial = 0, .newRow = false},
            {.name = kKind, .caption = byItem ? u"Dato :"_s : u"Dato:"_s, .kind = FormFieldKind::List,
             .entries = d.kinds, .initial = 0},
            {.name = kText, .chars = d.textLength, .length = d.textLength, .upper = true, .newRow = false},
            {.name = kConcept, .caption = byItem ? u"Concepto :"_s : u"Concepto:"_s, .kind = FormFieldKind::List,
             .entries = {{.key = 0, .caption = kAllConcepts}}, .source = source, .initial = 0, .newRow = false},
            {.name = kCount, .caption = u"Total registros:"_s, .kind = FormFieldKind::Whole, .digits = 5,
             .picture = u"#,##0;-###0"_s, .readOnly = true, .below = true},
            {.name = kTotal, .caption = u"Total importe:"_s, .kind = FormFieldKind::Amount, .digits = 14,
             .picture = kAmountPic, .readOnly = true, .newRow = false, .below = true},
        },
        .buttons = {
            {.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"refresh"_s},
            {.name = u"Btn_cancel1"_s, .text = u"Cerrar"_s, .closes = true},
            {.name = u"Btn_print"_s, .text = u"Imprimir"_s, .action = u"print"_s},
        },
        .actions = {u"refresh"_s, u"print"_s},
        .nonWaiting = true,
    };
}

// The order of these columns is a contract with Reload, which fills each row by position: sixteen
// values, and a seventeenth for budget items. A column added, removed or moved here needs the same
// change there.
QList<PanelColumn> columnsOf(const PanelData& d, bool byItem)
{
    using K = PanelCellKind;
    // Field names and pictures are plain ASCII, captions may carry accents; hence the two
    // different conversions.
    const auto number = [](const char* field, const char* caption, int length, const char* picture,
                           bool sixteen = false) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Number,
                           .length = length, .picture = QString::fromLatin1(picture), .sixteenBit = sixteen};
    };
    const auto money = [](const char* field, const char* caption) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption),
                           .kind = K::Money, .length = 14, .picture = u"###,###,##0.00;-##,###,##0.00"_s};
    };
    const auto date = [](const char* field, const char* caption) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Date,
                           .length = 10, .picture = u"dd/mm/yyyy"_s};
    };
    // Kind and value have to agree as well: Money columns receive MoneyValue and Date columns
    // DateValue. The cheque number is a Money column whose picture has no decimals. The concept
    // texts are read from the database on each call, so a newly built panel sees the current
    // catalog.
    QList<PanelColumn> out{
        number("MaProvNum", "No.", 6, "#####0;-####0"),
        {.field = u"maidcontrato"_s, .caption = u"Contrato"_s, .kind = K::Text, .length = 12},
        {.field = u"matidocumento"_s, .caption = u"Tipo"_s, .kind = K::Number, .length = 2, .sixteenBit = true,
         .valueList = d.gridTypes},
        {.field = u"madocumento"_s, .caption = u"Documento"_s, .kind = K::Text, .length = 20},
        date("mafedocumento", "F/docto."),
        date("maferecepcion", "F/recepción"),
        number("macorenume", "C-R", 6, "#####0;-####0"),
        date("mafevencimiento", "F/vencimiento"),
        money("maimpneto", "Importe neto"),
        date("mafecpag", "F/pago"),
        number("mafolsolpag", "Solicitud", 6, "#####0;-####0"),
        {.field = u"ma_cheque"_s, .caption = u"No.cheque"_s, .kind = K::Money, .length = 10,
         .picture = u"#########0;-########0"_s},
        number("manumbco", "Banco", 2, "#0;-0", true),
        {.field = u"manumcta"_s, .caption = u"Cuenta"_s, .kind = K::Text, .length = 18},
        money("mamonpag", "Monto/pagado"),
        {.field = u"maconcepto"_s, .caption = u"Concepto"_s, .kind = K::Number, .length = 2, .sixteenBit = true,
         .valueList = concepts()},
    };
    // Goes last because Reload appends the folio after the common values.
    if (byItem)
        out << PanelColumn{.field = u"MaFolioFiscal"_s, .caption = u"Folio Fiscal"_s, .kind = K::Text, .length = 36};
    return out;
}

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

// One pointer shared by Open and Current. It is returned by reference so that Open can hand over
// the variable itself, and QPointer turns null when the panel is destroyed.
QPointer<WMAREPORTES>& openConcept()
{
    static QPointer<WMAREPORTES> p;
    return p;
}
QPointer<WMAREPORTES1>& openItem()
{
    static QPointer<WMAREPORTES1> p;
    return p;
}

} // namespace

// The form and the family must belong to the same panel; the two derived constructors pair them.
// The columns are chosen from the parameter because family_ is not yet initialised while the base
// class is being built.
MaizeQueryPanel::MaizeQueryPanel(const FormDecl& form, const MaizeFamily& family)
    : DeclaredPanel(form, {.grid = u"ctrS10gs"_s,
                           .columns = columnsOf(family.byItem ? itemPanel() : conceptPanel(), family.byItem),
                           .refreshAction = u"refresh"_s}),
      family_(family)
{
    setEntryKind(EntryKind::NonWaiting);
    Form()->changed = [this](const QString& field) { fieldChanged(field); };
    Form()->left = [this](const QString& field) {
        // "Todo" takes no search text
        if (field == kKind && Form()->KeyOf(kKind).toInt() == 0)
            Form()->SetText(kText, QString());
    };
    // Refresh reloads in every case, whereas confirm does so only with a search change pending;
    // otherwise the rows on screen are kept.
    SetHooks({.refresh = [this] { Reload(); }, .confirm = [this] { if (pending_) Reload(); },
              .stale = [this] { return pending_; }});
    On(u"refresh"_s, [this] { Reload(); });
    On(u"print"_s, [this] { Print(); });
}

// Clears the panel's own results before the base class initialises, so that its work does not meet
// the numbers of an earlier load.
void MaizeQueryPanel::qv_Init_all()
{
    lines_ = 0;
    total_ = qv::Currency();
    pending_ = false;
    DeclaredPanel::qv_Init_all();
}

// The base start comes first, so that the dates set here are not overwritten by it. Both are
// today, a range of one day. Raising pending_ makes the next confirm load the grid, although the
// user has changed nothing yet.
void MaizeQueryPanel::QVStart()
{
    DeclaredPanel::QVStart();
    Form()->SetDate(kFrom, qv::Date::Today());
    Form()->SetDate(kTo, qv::Date::Today());
    pending_ = true;
    // the grid stays empty until the first load
    showTotals();
}

// The format matters only to Print, and the count and total are results that showTotals writes.
// Counting these two as search changes would let a load mark its own rows as outdated.
void MaizeQueryPanel::fieldChanged(const QString& field)
{
    if (field != kFormat && field != kCount && field != kTotal)
        pending_ = true;
}

// Reads what the form holds, so both callers run TakeAll first. The text is trimmed and put in
// capitals, so " ab12 " searches for "AB12". The concept key stays an int because in the other
// panel it carries a budget item number; Print narrows it to short for the concept reports only.
MaizeFilter MaizeQueryPanel::Filter() const
{
    const DeclaredForm& f = *Form();
    return {.status = f.KeyOf(kStatus).toString(),
            .from = f.DateOf(kFrom),
            .to = f.DateOf(kTo),
            .supplier = f.WholeOf(kSupplier),
            .type = short(f.KeyOf(kType).toInt()),
            .kind = short(f.KeyOf(kKind).toInt()),
            .text = f.TextOf(kText).trimmed().toUpper(),
            .conceptKey = f.KeyOf(kConcept).toInt()};
}

// Fills the grid and the totals in one of two ways, depending on whether the statement can make
// the whole selection. The old results are dropped before the new query starts.
void MaizeQueryPanel::Reload()
{
    pending_ = false;
    Form()->TakeAll();
    const MaizeFilter filter = Filter();
    lines_ = 0;
    total_ = qv::Currency();
    // An earlier load may still be delivering pages. It has to stop before the store is emptied,
    // or its remaining rows would mix with the new ones.
    StopReading();
    Store().clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Turns a line into a grid row in the column order of columnsOf and passes on whether AddRow
    // accepted it. It captures only `this`, so copies of it stay usable after Reload has returned.
    const auto add = [this](const MaizeLine& l) {
        QVariantList row{l.supplier,
                         l.contract,
                         int(l.type),
                         l.document,
                         PanelGridModel::DateValue(qvdatadc_mod::DateParmText(l.documentDate)),
                         PanelGridModel::DateValue(qvdatadc_mod::DateParmText(l.receptionDate)),
                         l.contraRecibo,
                         PanelGridModel::DateValue(qvdatadc_mod::DateParmText(l.dueDate)),
                         PanelGridModel::MoneyValue(l.net()),
                         PanelGridModel::DateValue(qvdatadc_mod::DateParmText(l.paymentDate)),
                         l.request,
                         PanelGridModel::MoneyValue(l.cheque),
                         int(l.bank),
                         l.account,
                         PanelGridModel::MoneyValue(l.paid),
                         int(l.conceptKey)};
        if (family_.byItem)
            row << l.fiscalFolio;
        return AddRow(row);
    };
    Trapped([&] {
        if (SelectsInStatement(filter)) {
            // The statement alone makes the selection: the count and the net
            // total over every line in one statement, the grid a page at a time.
            const MaizeTotals totals = SumMaizeLines(family_, filter);
            // Count and total come from their own query, since the rows fetched so far may be only
            // the first page.
            lines_ = totals.lines;
            total_ = totals.net;
            // `add` is copied into the reader because rows may be asked for after this function
            // has ended. Without a cursor the grid stays empty.
            if (Cursor* c = DeclareMaizeLines(family_, filter))
                ReadRows(*c, [add](Cursor& row) { add(ReadMaizeLine(row)); });
            // Leaves only the trapped block; the cursor shape and the totals below are still
            // handled.
            return;
        }
        // A search picks its lines among those of the statement.
        for (const MaizeLine& l : SelectMaizeLines(family_, filter)) {
            // Here the totals follow the rows accepted: of three lines of 100.00, 50.00 and 25.00
            // with the last one refused, the count is 2 and the total 150.00.
            if (add(l)) {
                ++lines_;
                total_ += l.net();
            }
        }
    });
    // These steps stand outside the trapped block so that both ways of loading share them and each
    // wait cursor set is taken off again.
    QApplication::restoreOverrideCursor();
    Shown();
    showTotals();
}

void MaizeQueryPanel::showTotals()
{
    Form()->SetWhole(kCount, lines_);
    Form()->SetAmount(kTotal, total_);
}

// Gives the text a report prints for the chosen key. Budget items take it from the list on screen,
// found by the field's name; concepts are looked up in the table. A missing list or a concept that
// is not checked gives an empty name.
QString MaizeQueryPanel::conceptName() const
{
    const int key = Form()->KeyOf(kConcept).toInt();
    if (key == 0)
        return kAllConcepts;
    if (family_.byItem) {
        auto* box = Form()->findChild<QComboBox*>(kConcept);
        return box ? box->currentText().trimmed() : QString();
    }
    QString name;
    Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00354"_s, u"WMAREPORTES"_s,
                                    u"SELECT mid, mchecked, mconceptos FROM ZEP.MCONCEPTOS WHERE mid = ? AND "
                                    "mchecked = 1 ORDER BY mid"_s);
        c.SetShort(1, short(key));
        if (c.FetchFirst() == 0)
            name = c.GetText(3).trimmed();
        c.SetClosable();
    });
    return name;
}

// Works from the current fields, even when the grid has not been reloaded since they changed. The
// paper can thus hold other lines than the screen.
void MaizeQueryPanel::Print()
{
    Form()->TakeAll();
    const MaizeFilter f = Filter();
    QString title = TitleOfType(family_, f.type);
    // A type without a title of its own takes the one for key 0, all types.
    if (title.isEmpty())
        title = TitleOfType(family_, 0);
    // Despite its name this variable holds the concept's text; the key is f.conceptKey. Both go
    // into the same calls below, in different positions.
    const QString conceptKey = conceptName();
    // Key 2 is Excel; any other value goes to the viewer and ends here, without asking for a file.
    if (Form()->KeyOf(kFormat).toInt() != 2) {
        Trapped([&] {
            if (family_.byItem)
                RMAREPORTES1_MOD::Execute(f.status, f.from, f.to, f.supplier, f.type, f.kind, f.text, f.conceptKey,
                                          title, conceptKey);
            else
                RMAREPORTES_MOD::Execute(f.status, f.from, f.to, f.supplier, f.type, f.kind, f.text,
                                         short(f.conceptKey), title, conceptKey);
        });
        return;
    }
    QString chosen;
    QVCMDDLG_MOD::SaveFileDialog(chosen, QDir::toNativeSeparators(qv::report::OutputFolder()), QString(),
                                 u"xls"_s, u"Guardar Archivo..."_s);
    // An empty name ends the export before anything is written.
    if (chosen.trimmed().isEmpty()) {
        info(u"Para generar el archivo en formato excel es necesario que le de un nombre..."_s);
        return;
    }
    QFileInfo file(chosen.trimmed());
    // A bare name such as "maiz.xls" is placed in the output folder, not in the working directory
    // of the process.
    if (file.isRelative())
        file = QFileInfo(QDir(qv::report::OutputFolder()).filePath(chosen.trimmed()));
    const QString path = file.absoluteFilePath();
    // Starts as false so that a report that breaks off inside the trapped block leads to the
    // warning, the same as one that returns false.
    bool written = false;
    Trapped([&] {
        if (family_.byItem)
            written = RMAREPORXLS1_MOD::Execute(path, f.status, f.from, f.to, f.supplier, f.type, f.kind, f.text,
                                                f.conceptKey, title, conceptKey);
        else
            written = RMAREPORXLS_MOD::Execute(path, f.status, f.from, f.to, f.supplier, f.type, f.kind, f.text,
                                               short(f.conceptKey), title, conceptKey);
    });
    if (!written) {
        qv::ShowMessage(u"No se pudo escribir el archivo "_s + QDir::toNativeSeparators(path), qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
        return;
    }
    // Reached only after a successful write, so neither the note nor the opening below concerns a
    // file that failed.
    qv::NoteWrittenFile(path);
    info(u"El documento quedo guardado en "_s + QDir::toNativeSeparators(file.absolutePath()) + u" como "_s
         + file.fileName());
    clsQVShell().QVOpenDoc(path, this);
}

WMAREPORTES::WMAREPORTES() : MaizeQueryPanel(Declaration(), ConceptFamily()) {}

// The declaration is built once and reused by each panel opened later.
const FormDecl& WMAREPORTES::Declaration()
{
    static const FormDecl decl = declarationOf(conceptPanel(), false);
    return decl;
}

void WMAREPORTES::Open()
{
    qv::OpenBesideMenu(openConcept(), [](WMAREPORTES& panel) { panel.QVObjDsp(); });
}

// Gives null unless the panel exists and is loaded, so callers must test the result.
WMAREPORTES* WMAREPORTES::Current()
{
    QPointer<WMAREPORTES>& open = openConcept();
    return open && open->isLoaded() ? open.data() : nullptr;
}

// Declaration and family both select budget items here; mixing them with those of the concept
// panel would set the grid columns against the form.
WMAREPORTES1::WMAREPORTES1() : MaizeQueryPanel(Declaration(), ItemFamily()) {}

// Passing true makes the last list call budgetItems instead of running a fixed statement.
const FormDecl& WMAREPORTES1::Declaration()
{
    static const FormDecl decl = declarationOf(itemPanel(), true);
    return decl;
}

// Uses its own pointer, so this panel and the concept panel are tracked independently and can be
// open together.
void WMAREPORTES1::Open()
{
    qv::OpenBesideMenu(openItem(), [](WMAREPORTES1& panel) { panel.QVObjDsp(); });
}

// The pointer is tested before isLoaded, because it is null once the panel has been destroyed.
WMAREPORTES1* WMAREPORTES1::Current()
{
    QPointer<WMAREPORTES1>& open = openItem();
    return open && open->isLoaded() ? open.data() : nullptr;
}

} // namespace single_window
