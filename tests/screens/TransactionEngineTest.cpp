// The transaction engine on its own, through two small screens made for the
// test: a document with its lines (two levels) and the same with the parts of
// each line (three levels). The lines have computed amounts, running totals, a
// fixed list and a list from a table, a tick box and a numbered key with a
// limit. Everything is done as a user does it: keys into the focused fields and
// cell editors, clicks on cells, list entries and buttons.
#include "GridDriver.h"
#include "ScreenDb.h"
#include "tests/support/Refusal.h"
#include "tests/support/UserInput.h"

#include "runtime/core/Currency.h"
#include "runtime/core/ErrorTrap.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/screens/TransactionScreen.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QLabel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <utility>

using namespace screentest;
using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::Currency;

namespace {

Currency Money(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }

// What the hooks saw, for the test to read.
struct Seen {
    QStringList checks;      // "level/field=value" of every field check
    QVariant rateWritten;    // the rate of the last line written
    bool refuseLine = false; // the row check refuses the next line
    bool keepRow = false;    // the lines left, the row being edited is written
    QStringList written;     // "mode lines" of every row written, the lines counted in its open work
};
Seen& seen()
{
    static Seen s;
    return s;
}

// The lines' columns in the grid, by position.
enum Col { ColLinea, ColCantidad, ColPrecio, ColUnidad, ColMarca, ColTasa, ColImporte, ColImpuesto };

LevelDecl Lines()
{
    return {
        .table = u"ZEP.QVTDOC1"_s,
        .columns = {
            {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true},
            {.name = u"LINEA"_s, .size = 3, .key = true, .picture = u"##0"_s},
            {.name = u"CANTIDAD"_s, .type = ColType::Money, .size = 13, .decimals = 3, .picture = u"#,##0.000"_s},
            {.name = u"PRECIO"_s, .type = ColType::Money, .size = 14, .decimals = 3, .picture = u"#,##0.000"_s},
            {.name = u"TASA"_s, .type = ColType::Money, .size = 5, .decimals = 3},
            {.name = u"UNIDAD"_s, .type = ColType::Text, .size = 5},
            {.name = u"MARCA"_s, .size = 1},
            {.name = u"NOTA"_s, .type = ColType::Text, .size = 20},
            {.name = u"IMPORTE"_s, .type = ColType::Money, .size = 13, .picture = u"#,##0.00"_s, .stored = false},
            {.name = u"IMPUESTO"_s, .type = ColType::Money, .size = 13, .picture = u"#,##0.00"_s, .stored = false},
        },
        .gridColumns = {
            {.column = u"LINEA"_s, .caption = u"Línea"_s, .length = 3, .field = 1},
            {.column = u"CANTIDAD"_s, .caption = u"Cantidad"_s, .length = 15, .edit = CellEdit::Always, .field = 2},
            {.column = u"PRECIO"_s, .caption = u"Precio"_s, .length = 15, .edit = CellEdit::Always, .field = 3},
            {.column = u"UNIDAD"_s, .caption = u"Unidad"_s, .length = 5, .edit = CellEdit::Always,
             .kind = CellKind::List, .field = 4, .list = u"unidades"_s},
            {.column = u"MARCA"_s, .caption = u"Marca"_s, .length = 1, .edit = CellEdit::Always,
             .kind = CellKind::CheckBox, .field = 5},
            {.column = u"TASA"_s, .caption = u"Tasa"_s, .length = 5, .edit = CellEdit::Always, .kind = CellKind::List,
             .field = 6, .list = u"tasas"_s},
            {.column = u"IMPORTE"_s, .caption = u"Importe"_s},
            {.column = u"IMPUESTO"_s, .caption = u"Impuesto"_s},
        },
        .cursorNames = {
            {CursorRole::Read, u"TQV102"_s},     {CursorRole::Lock, u"TQV103"_s},
            {CursorRole::GridLoad, u"TQV104"_s}, {CursorRole::Insert, u"TQV105"_s},
            {CursorRole::Update, u"TQV106"_s},   {CursorRole::Delete, u"TQV107"_s},
            {CursorRole::ChildKeys, u"TQV108"_s},
        },
        .widget = u"ctrS1gs"_s,
        .lastField = 6,
        .totals = {{.name = u"subtotal"_s, .column = u"IMPORTE"_s}, {.name = u"impuesto"_s, .column = u"IMPUESTO"_s}},
        .numbering = {.column = u"LINEA"_s, .counter = u"ULTLIN"_s, .cursor = u"TQV109"_s, .limit = 3,
                      .limitMessage = u"El documento ya tiene %1 líneas"_s},
    };
}

LevelDecl Parts()
{
    return {
        .table = u"ZEP.QVTDOC2"_s,
        .columns = {
            {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true},
            {.name = u"LINEA"_s, .size = 3, .key = true},
            {.name = u"PARTE"_s, .size = 2, .key = true},
            {.name = u"IMPORTE"_s, .type = ColType::Money, .size = 13, .decimals = 2, .picture = u"#,##0.00"_s},
        },
        .gridColumns = {
            {.column = u"PARTE"_s, .caption = u"Parte"_s, .length = 2, .edit = CellEdit::NewRowOnly, .field = 1},
            {.column = u"IMPORTE"_s, .caption = u"Importe"_s, .length = 16, .edit = CellEdit::Always, .field = 2},
        },
        .cursorNames = {
            {CursorRole::Read, u"TQV202"_s},     {CursorRole::Lock, u"TQV203"_s},
            {CursorRole::GridLoad, u"TQV204"_s}, {CursorRole::Insert, u"TQV205"_s},
            {CursorRole::Update, u"TQV206"_s},   {CursorRole::Delete, u"TQV207"_s},
        },
        .widget = u"ctrS2gs"_s,
        .lastField = 2,
        .totals = {{.name = u"partes"_s, .column = u"IMPORTE"_s}},
    };
}

TransactionDecl Document(bool withParts)
{
    TransactionDecl d{
        .object = withParts ? u"TQVDOC3"_s : u"TQVDOC"_s,
        .caption = u"Documentos de prueba"_s,
        .header = {
            .table = u"ZEP.QVTDOC"_s,
            .description = u"Documentos de prueba"_s,
            .columns = {
                {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true, .picture = u"#####0"_s,
                 .caption = u"Documento"_s},
                {.name = u"NOMBRE"_s, .type = ColType::Text, .size = 40, .picture = u">"_s, .upper = true,
                 .caption = u"Nombre"_s},
                {.name = u"DESCTO"_s, .type = ColType::Money, .size = 5, .decimals = 2, .picture = u"#0.00"_s,
                 .caption = u"Descuento"_s},
                {.name = u"FECHA"_s, .type = ColType::Date, .caption = u"Fecha"_s},
                {.name = u"ULTLIN"_s, .size = 2},
            },
            .fields = {
                {.column = u"DOCNUM"_s, .widget = u"edtDoc"_s, .number = 1},
                {.column = u"NOMBRE"_s, .widget = u"edtNombre"_s, .number = 2},
                {.column = u"DESCTO"_s, .widget = u"edtDescto"_s, .number = 3},
                {.column = u"FECHA"_s, .widget = u"edtFecha"_s, .number = 4},
                {.column = u"Subtotal"_s, .widget = u"edtSubtotal"_s, .kind = FieldKind::DisplayOnly,
                 .label = u"Subtotal"_s, .picture = u"#,##0.00"_s, .derived = true, .row = 0, .belowGrid = true},
                {.column = u"Impuesto"_s, .widget = u"edtImpuesto"_s, .kind = FieldKind::DisplayOnly,
                 .label = u"Impuesto"_s, .picture = u"#,##0.00"_s, .derived = true, .row = 0, .col = 2,
                 .belowGrid = true},
            },
            .cursorNames = {
                {CursorRole::Read, u"TQV002"_s},     {CursorRole::Lock, u"TQV003"_s},
                {CursorRole::Navigate, u"TQV004"_s}, {CursorRole::Insert, u"TQV005"_s},
                {CursorRole::Update, u"TQV006"_s},   {CursorRole::Delete, u"TQV007"_s},
                {CursorRole::ChildKeys, u"TQV008"_s},
            },
            .lastField = 4,
        },
        .grids = {Lines()},
        .lists = {
            {.name = u"tasas"_s,
             .entries = {{QVariant::fromValue(Currency()), u"0"_s},
                         {QVariant::fromValue(Money("0.08")), u"8.0"_s},
                         {QVariant::fromValue(Money("0.085")), u"8.5"_s},
                         {QVariant::fromValue(Money("0.16")), u"16 %"_s}}},
            {.name = u"unidades"_s, .table = u"ZEP.C_CVEUNIDAD"_s, .key = u"c_ClaveUnidad"_s,
             .caption = u"c_Desc_Unidad"_s, .cursor = u"TQV010"_s},
        },
        .startWithoutNavigation = true,
        .navigationButtons = false,
        .deleteButton = true,
        .hooks = {
            .fieldCheck = [](TransactionScreen& s, int level, int field) {
                const char* column = level == 1 ? "" : field == 2 ? "CANTIDAD" : field == 6 ? "TASA" : field == 4 ? "UNIDAD" : "";
                const QVariant v = s.Attr(level, QString::fromLatin1(column));
                seen().checks << QStringLiteral("%1/%2=%3")
                                     .arg(level)
                                     .arg(field)
                                     .arg(v.canConvert<Currency>() && v.typeId() == qMetaTypeId<Currency>()
                                              ? v.value<Currency>().toString()
                                              : v.toString());
                if (level == 2 && field == 2 && v.value<Currency>().isZero()) {
                    qv::ShowMessage(u"Cantidad en cero"_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
                    return false;
                }
                if (level == 2 && field == 6)
                    s.RecomputeRow(2);
                return true;
            },
            .rowCheck = [](TransactionScreen&, int level) {
                if (level == 2 && seen().refuseLine) {
                    qv::ShowMessage(u"Línea rechazada"_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
                    return false;
                }
                return true;
            },
            .beforeWrite = [](TransactionScreen& s, int level, const QString& mode) {
                if (level == 2 && mode != u"DLT"_s)
                    seen().rateWritten = s.Attr(2, u"TASA"_s);
                return true;
            },
            .computeRow = [](TransactionScreen& s, int level) {
                if (level != 2)
                    return;
                const Currency amount = qv_stdfu_mod::Round(s.Attr(2, u"CANTIDAD"_s).value<Currency>()
                                                                * s.Attr(2, u"PRECIO"_s).value<Currency>(),
                                                            2);
                s.SetAttr(2, u"IMPORTE"_s, QVariant::fromValue(amount));
                s.SetAttr(2, u"IMPUESTO"_s,
                          QVariant::fromValue(qv_stdfu_mod::Round(amount * s.Attr(2, u"TASA"_s).value<Currency>(), 2)));
            },
            .totalsChanged = [](TransactionScreen& s, int level) {
                if (level != 2)
                    return;
                s.SetDerived(u"Subtotal"_s, s.Total(2, u"subtotal"_s));
                s.SetDerived(u"Impuesto"_s, s.Total(2, u"impuesto"_s));
            },
        },
    };
    if (withParts)
        d.grids << Parts();
    return d;
}

// The same document without its lines: a screen of one level, written (and
// committed) by its confirm button.
const TransactionDecl& HeaderOnly()
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = Document(false);
        d.object = u"TQVDOC1"_s;
        d.grids.clear();
        d.header.fields.removeIf([](const FieldDecl& f) { return f.derived; });
        return d;
    }();
    return decl;
}
const TransactionDecl& TwoLevels()
{
    static const TransactionDecl decl = Document(false);
    return decl;
}
const TransactionDecl& ThreeLevels()
{
    static const TransactionDecl decl = Document(true);
    return decl;
}

// The documents kept in a grid of their own, one row a unit of work: a
// catalog without the lines that refer to its rows.
const TransactionDecl& DocumentCatalog()
{
    static const TransactionDecl decl{
        .object = u"TQVDOCG"_s,
        .caption = u"Documentos de prueba"_s,
        .grids = {{
            .table = u"ZEP.QVTDOC"_s,
            .columns = {
                {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true},
                {.name = u"NOMBRE"_s, .type = ColType::Text, .size = 40, .upper = true},
            },
            .gridColumns = {
                {.column = u"DOCNUM"_s, .caption = u"Documento"_s, .length = 6, .edit = CellEdit::NewRowOnly,
                 .field = 1},
                {.column = u"NOMBRE"_s, .caption = u"Nombre"_s, .length = 40, .edit = CellEdit::Always, .field = 2},
            },
            .cursorNames = {
                {CursorRole::Read, u"TQVG02"_s},     {CursorRole::Lock, u"TQVG03"_s},
                {CursorRole::GridLoad, u"TQVG04"_s}, {CursorRole::Insert, u"TQVG05"_s},
                {CursorRole::Update, u"TQVG06"_s},   {CursorRole::Delete, u"TQVG07"_s},
            },
            .widget = u"ctrS2gs"_s,
            .lastField = 2,
        }},
        .navigationButtons = false,
        .deleteButton = true,
        .gridOnly = true,
    };
    return decl;
}

// The two levels with the price of a marked line closed by the screen's rule.
const TransactionDecl& MarkedLinesKeepTheirPrice()
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = Document(false);
        d.object = u"TQVDOC5"_s;
        d.hooks.cellLocked = [](const TransactionScreen&, int level, const QVariantList& cells, int column) {
            return level == 2 && column == ColPrecio && cells.value(ColMarca).toInt() == 1;
        };
        return d;
    }();
    return decl;
}

// The two levels with a number handed to the document inside the commit
// that ends its lines' work (written as its name), unless refused.
bool& refuseNumber()
{
    static bool refuse = false;
    return refuse;
}
const TransactionDecl& NumberedAtCommit()
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = Document(false);
        d.object = u"TQVDOC4"_s;
        d.hooks.insideCommit = [](TransactionScreen& s) {
            if (refuseNumber()) {
                qv::ShowMessage(u"Serie ocupada"_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
                return false;
            }
            qv::data::Cursor& c = s.ScreenCursor(u"TQV011"_s,
                                                 u"UPDATE ZEP.QVTDOC SET NOMBRE = 'NUMERADO' WHERE DOCNUM = ?"_s);
            return c.SetLong(1, s.Attr(1, u"DOCNUM"_s).toInt()).Execute() == 0;
        };
        return d;
    }();
    return decl;
}

// The two levels where the confirm on the lines ends the document: the row
// is written, the lines are left and committed, and the after-commit hook
// starts the next one.
int& documentsEnded()
{
    static int n = 0;
    return n;
}

const TransactionDecl& ConfirmEndsTheDocument()
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = Document(false);
        d.object = u"TQVDOC9"_s;
        d.confirmEndsNewRecord = true;
        d.hooks.afterCommit = [](TransactionScreen&) { ++documentsEnded(); };
        return d;
    }();
    return decl;
}

// The two levels with a line's price locked while the line is marked, and
// the lines counted over the table after every row written.
const TransactionDecl& RowHooks()
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = Document(false);
        d.object = u"TQVDOC5"_s;
        d.hooks.rowEntered = [](TransactionScreen& s, int level) {
            if (level == 2)
                s.SetGridColumnState(2, u"PRECIO"_s, true, s.Attr(2, u"MARCA"_s).toInt() == 1);
        };
        d.hooks.rowWritten = [](TransactionScreen& s, int level, const QString& mode) {
            qv::data::Cursor& c =
                s.ScreenCursor(u"TQV012"_s, u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = ?"_s);
            c.SetLong(1, s.Attr(1, u"DOCNUM"_s).toInt());
            const int lines = c.FetchFirst() == 0 ? c.GetLong(1) : -1;
            c.SetClosable();
            seen().written << u"%1 %2 %3"_s.arg(level).arg(mode).arg(lines);
        };
        return d;
    }();
    return decl;
}

// The two levels where every line written brings a note with it, and a line
// of seven is noted but not written (its note written before the line, by
// the check).
const TransactionDecl& LinesBringANote()
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = Document(false);
        d.object = u"TQVDOC10"_s;
        const auto note = [](TransactionScreen& s, int number, const QString& text) {
            qv::data::Cursor& c = s.ScreenCursor(
                u"TQV013"_s, u"INSERT INTO ZEP.QVTDOC3 (DOCNUM, LINEA, NUMNOTA, TEXTO) VALUES (?, ?, ?, ?)"_s);
            c.SetLong(1, s.Attr(1, u"DOCNUM"_s).toInt()).SetShort(2, short(s.Attr(2, u"LINEA"_s).toInt()));
            c.SetShort(3, short(number)).SetText(4, text);
            const int st = c.Execute();
            c.SetClosable();
            return st;
        };
        d.hooks.beforeWrite = [note](TransactionScreen& s, int level, const QString&) {
            if (level != 2 || s.Attr(2, u"CANTIDAD"_s).value<Currency>() != Currency::fromInt(7))
                return true;
            note(s, 9, u"SIETE"_s);
            return false;
        };
        d.hooks.rowBrings = [note](TransactionScreen& s, int level, const QString& mode) {
            return level == 2 && mode == u"INS" ? note(s, 1, u"NUEVA"_s) : 0;
        };
        return d;
    }();
    return decl;
}

// The two levels with a changed line shown again as it is stored when
// another user changed it meanwhile (its change compared with the row as the
// grid showed it).
const TransactionDecl& ReloadingLines()
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = Document(false);
        d.object = u"TQVDOC6"_s;
        d.grids[0].reloadChangedRow = true;
        return d;
    }();
    return decl;
}

// The two levels with every line the user writes marked in its note, a
// column the grid does not show.
const TransactionDecl& NotedLines()
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = Document(false);
        d.object = u"TQVDOC7"_s;
        d.hooks.rowCheck = [](TransactionScreen& s, int level) {
            if (level == 2)
                s.SetAttr(2, u"NOTA"_s, u"REVISADA"_s);
            return true;
        };
        return d;
    }();
    return decl;
}

// The two levels with the holder's name looked up beside the document: a
// name longer than its box.
const TransactionDecl& NamedHolder()
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = Document(false);
        d.object = u"TQVDOC9"_s;
        d.header.fields << FieldDecl{.column = u"Titular"_s, .widget = u"edtTitular"_s, .kind = FieldKind::DisplayOnly,
                                     .label = u" "_s, .derived = true, .row = 1, .chars = 12};
        d.hooks.afterLoad = [](TransactionScreen& s) {
            s.SetDerived(u"Titular"_s, u"OFICINAS CENTRALES DE LA ORGANIZACION DE DEMOSTRACION, DIRECCION DE "
                                       "FINANZAS Y ADMINISTRACION"_s);
        };
        return d;
    }();
    return decl;
}

// The two levels with their totals declared under the grid without a place
// in a grid of fields: they flow on a row of their own under the lines.
const TransactionDecl& FlowingTotals()
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = Document(false);
        d.object = u"TQVDOC8"_s;
        for (FieldDecl& f : d.header.fields)
            if (f.belowGrid)
                f.row = -1;
        return d;
    }();
    return decl;
}

// The two levels with the header's fields placed in rows, the first row's
// caption long; laid out in shared columns or each row apart.
TransactionDecl PlacedRows(bool apart)
{
    TransactionDecl d = Document(false);
    d.object = u"TQVDOC15"_s;
    d.headerRowsApart = apart;
    for (FieldDecl& f : d.header.fields) {
        if (f.belowGrid) continue;
        if (f.column == u"DOCNUM"_s) {
            f.row = 0;
            f.label = u"Número del documento que se captura en esta prueba"_s;
        } else if (f.column == u"DESCTO"_s) {
            f.row = 1;
        } else if (f.column == u"FECHA"_s) {
            f.row = 1;
            f.col = 2;
        } else {
            f.row = 2;
        }
    }
    return d;
}

// A window a line's check opens over the screen, as a catalogue's search
// window does: shown, then closed by its user (a timer here) with a value
// chosen; how the focus comes back is the test's to say.
class SearchWindow : public qv::QVScreen {
public:
    SearchWindow() : QVScreen(u"WQVBUSCA"_s) { new QLineEdit(this); }
};
std::function<void()>& afterSearch()
{
    static std::function<void()> f;
    return f;
}
int& searches()
{
    static int n = 0;
    return n;
}

// The two levels with the unit of a line left blank taken from the search
// window its check opens.
const TransactionDecl& SearchedUnits()
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = Document(false);
        d.object = u"TQVDOC8"_s;
        d.hooks.fieldCheck = [](TransactionScreen& s, int level, int field) {
            if (level != 2 || field != 4 || !s.Attr(2, u"UNIDAD"_s).toString().trimmed().isEmpty())
                return true;
            ++searches();
            SearchWindow w;
            QTimer::singleShot(0, zeptest::ThisTest(), [&w] {
                EXPECT_EQ(qv::MainForm::Instance()->ActiveScreen(), &w);
                w.Unload();
                if (afterSearch())
                    afterSearch()();
            });
            w.QVObjDsp();
            s.SetAttr(2, u"UNIDAD"_s, u"H87"_s);
            return true;
        };
        return d;
    }();
    return decl;
}

// A fixture screen, called with a mode and a document number when given.
class DocScreen : public TransactionScreen {
public:
    DocScreen(const TransactionDecl& d, QString mode, int doc) : TransactionScreen(d), mode_(std::move(mode)), doc_(doc)
    {
        setEntryKind(EntryKind::NonWaiting);
    }

protected:
    void QVPrepare() override
    {
        TransactionScreen::QVPrepare();
        if (!mode_.isEmpty()) {
            SetCallMode(mode_);
            SetAttr(1, u"DOCNUM"_s, doc_);
        }
    }

private:
    QString mode_;
    int doc_;
};

class TransactionEngine : public ScreenDbTest {
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        seen() = Seen{};
        Exec({u"DELETE FROM ZEP.QVTDOC2"_s, u"DELETE FROM ZEP.QVTDOC1"_s, u"DELETE FROM ZEP.QVTDOC"_s,
              u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, DESCTO, FECHA, ULTLIN) VALUES (1, 'PRIMERO', 0, "
              "'2025-03-10 00:00:00', 2)"_s,
              u"INSERT INTO ZEP.QVTDOC1 (DOCNUM, LINEA, CANTIDAD, PRECIO, TASA, UNIDAD, MARCA, NOTA) VALUES "
              "(1, 1, 2, 10, 0.16, 'H87', 0, ' ')"_s,
              u"INSERT INTO ZEP.QVTDOC1 (DOCNUM, LINEA, CANTIDAD, PRECIO, TASA, UNIDAD, MARCA, NOTA) VALUES "
              "(1, 2, 1, 5.5, 0, 'E48', 1, ' ')"_s,
              u"INSERT INTO ZEP.QVTDOC2 (DOCNUM, LINEA, PARTE, IMPORTE) VALUES (1, 1, 1, 12.5)"_s});
    }
    void TearDown() override
    {
        if (screen && screen->isLoaded())
            screen->Unload();
        screen.reset();
        ScreenDbTest::TearDown();
    }
    void Open(const TransactionDecl& d = TwoLevels(), const QString& mode = {}, int doc = 0)
    {
        screen = std::make_unique<DocScreen>(d, mode, doc);
        screen->QVObjDsp();
        Pump();
    }
    QLineEdit* Field(const char* name) { return screen->Field(QString::fromLatin1(name)); }
    TransactionGridView* Grid(int level = 2) { return screen->GridView(level); }
    void Press(const char* button)
    {
        QTest::mouseClick(screen->Button(QString::fromLatin1(button)), Qt::LeftButton);
        Pump();
    }
    // Types a document number and enters its lines with the confirm button.
    void EnterLines(const QString& number = u"1"_s)
    {
        QLineEdit* key = Field("edtDoc");
        key->setFocus();
        Pump();
        key->selectAll();
        QTest::keyClicks(key, number);
        Press("Btn_enter1");
    }
    // The focus leaves the lines for the header: their work is committed.
    void LeaveLines()
    {
        Field("edtNombre")->setFocus();
        Pump();
    }
    int NewRow(int level = 2) { return screen->GridModel(level)->rowCount() - 1; }
    // A new line through the editors: quantity, price, unit; the rate is left to the caller.
    void TypeLine(const char* quantity, const char* price)
    {
        const int row = NewRow();
        gridtest::TypeIn(Grid(), row, ColCantidad, QString::fromLatin1(quantity));
        gridtest::TypeIn(Grid(), row, ColPrecio, QString::fromLatin1(price));
        ASSERT_TRUE(gridtest::Pick(Grid(), row, ColUnidad, u"Pieza"_s));
    }
    QString Line(int linea, const char* column)
    {
        return Peek(u"SELECT %1 FROM ZEP.QVTDOC1 WHERE DOCNUM = 1 AND LINEA = %2"_s.arg(QString::fromLatin1(column)).arg(linea));
    }
    QString Derived(const char* field) { return Field(field)->text(); }

    std::unique_ptr<DocScreen> screen;
};

// A list cell's value is in the row before the row is checked or written,
// whichever way the edit ends.
TEST_P(TransactionEngine, ListCellCommitsBeforeTheRowIsCheckedOrWritten)
{
    const struct {
        const char* way;
        std::function<void()> end;
    } ways[] = {
        {"Return", [] { gridtest::Key(Qt::Key_Return); }},
        {"Tab", [] { gridtest::Key(Qt::Key_Tab); }},
        {"the confirm button", [this] { Press("Btn_enter1"); }},
        {"a click on the next cell, then the confirm button",
         [this] {
             gridtest::Click(Grid(), Grid()->currentRow(), ColImporte);
             Press("Btn_enter1");
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        Exec({u"DELETE FROM ZEP.QVTDOC1 WHERE LINEA > 2"_s, u"UPDATE ZEP.QVTDOC SET ULTLIN = 2"_s});
        seen() = Seen{};
        messages.clear();
        Open();
        EnterLines();
        ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
        TypeLine("3", "10");
        // The rate picked in its drop-down; the list's editor stays open.
        ASSERT_TRUE(gridtest::Pick(Grid(), NewRow(), ColTasa, u"8.0"_s));
        ASSERT_TRUE(qobject_cast<QComboBox*>(gridtest::Focused()));
        w.end();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
        EXPECT_TRUE(seen().checks.contains(u"2/6=0.08"_s)) << seen().checks.join(u", "_s).toStdString();
        EXPECT_FALSE(seen().checks.contains(u"2/6=0"_s)) << seen().checks.join(u", "_s).toStdString();
        EXPECT_EQ(seen().rateWritten.value<Currency>(), Money("0.08"));
        ASSERT_EQ(screen->GridTable()->rowCount(), 3);
        EXPECT_EQ(gridtest::Text(Grid(), 2, ColTasa), u"8.0"_s);
        EXPECT_EQ(gridtest::Text(Grid(), 2, ColImpuesto), u"2.40"_s);
        LeaveLines();
        EXPECT_EQ(Currency::fromText(Line(3, "TASA")), Money("0.08"));
        EXPECT_EQ(Line(3, "UNIDAD"), u"H87"_s);
        screen->Unload();
    }
}

// A cell closed by the screen's rule for its row takes no input; the same
// column of another row, and of the new row, does; ticking the mark on the
// row being edited closes its price at once.
TEST_P(TransactionEngine, ARowRuleLocksACellForThatRowOnly)
{
    Open(MarkedLinesKeepTheirPrice());
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(screen->CellEditable(2, 0, ColPrecio));
    EXPECT_FALSE(screen->CellEditable(2, 1, ColPrecio));
    EXPECT_TRUE(screen->CellEditable(2, 1, ColCantidad));
    EXPECT_TRUE(screen->CellEditable(2, NewRow(), ColPrecio));
    gridtest::TypeIn(Grid(), 1, ColPrecio, u"99"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 1, ColPrecio), u"5.500"_s);
    LeaveLines();
    EXPECT_EQ(Currency::fromText(Line(2, "PRECIO")), Money("5.5"));
}

// The totals follow every written row by increments and go back to the last
// accepted ones when a row is refused or abandoned.
TEST_P(TransactionEngine, RunningTotalsFollowTheRows)
{
    Open();
    EnterLines();
    ASSERT_EQ(screen->Level(), 2);
    // Loaded: 2 x 10 at 16 % and 1 x 5.5 at 0.
    EXPECT_EQ(Derived("edtSubtotal"), u"25.50"_s);
    EXPECT_EQ(Derived("edtImpuesto"), u"3.20"_s);

    // Insert: 3 x 10 at 8.5 %.
    TypeLine("3", "10");
    ASSERT_TRUE(gridtest::Pick(Grid(), NewRow(), ColTasa, u"8.5"_s));
    gridtest::Key(Qt::Key_Return);
    EXPECT_EQ(Derived("edtSubtotal"), u"55.50"_s);
    EXPECT_EQ(Derived("edtImpuesto"), u"5.75"_s);   // 3.20 + 2.55

    // Change: the first line's quantity 2 -> 4 (20.00 -> 40.00, VAT 3.20 -> 6.40).
    gridtest::TypeIn(Grid(), 0, ColCantidad, u"4"_s);
    gridtest::Key(Qt::Key_Down);
    EXPECT_EQ(Derived("edtSubtotal"), u"75.50"_s);
    EXPECT_EQ(Derived("edtImpuesto"), u"8.95"_s);

    // Abandoned: a change followed by the Up arrow leaves the totals as saved.
    gridtest::TypeIn(Grid(), 2, ColCantidad, u"9"_s);
    gridtest::Key(Qt::Key_Up);
    EXPECT_EQ(Derived("edtSubtotal"), u"75.50"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 2, ColCantidad), u"3.000"_s);

    // Refused by the row check: the totals of the last accepted row stay.
    seen().refuseLine = true;
    gridtest::TypeIn(Grid(), 1, ColCantidad, u"2"_s);
    gridtest::Key(Qt::Key_Down);
    EXPECT_EQ(Shown(u"Línea rechazada"_s), 1);
    gridtest::Key(Qt::Key_Escape);
    EXPECT_EQ(Derived("edtSubtotal"), u"75.50"_s);
    seen().refuseLine = false;

    // Delete: the second line goes.
    gridtest::Click(Grid(), 1, ColCantidad);
    Press("Btn_delete");
    EXPECT_EQ(Shown(u"Realmente desea eliminar estos datos?"_s), 1);
    EXPECT_EQ(Derived("edtSubtotal"), u"70.00"_s);
    EXPECT_EQ(Derived("edtImpuesto"), u"8.95"_s);

    // Refused at the write (another user holds the row): the totals go back.
    ASSERT_EQ(qv::data::CommitAll(), 0);
    {
        auto other = OtherProgram();
        ASSERT_EQ(other->exec(u"UPDATE ZEP.QVTDOC1 SET NOTA = NOTA WHERE DOCNUM = 1 AND LINEA = 1"_s), 0);
        gridtest::TypeIn(Grid(), 0, ColCantidad, u"1"_s);
        Press("Btn_enter1");
        EXPECT_EQ(Shown(u"Registroreservado por otro"_s), 1);
        EXPECT_EQ(Derived("edtSubtotal"), u"70.00"_s);
        other->rollback();
    }
    gridtest::Click(Grid(), 0, ColCantidad);
    gridtest::Key(Qt::Key_Escape);
    LeaveLines();
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 1"_s), u"2"_s);
    EXPECT_EQ(Currency::fromText(Line(1, "CANTIDAD")), Money("4"));
    EXPECT_EQ(Peek(u"SELECT ULTLIN FROM ZEP.QVTDOC WHERE DOCNUM = 1"_s), u"3"_s);
}

// Lines that drop a changed row when they are left for the header write the
// row the screen keeps instead: its change goes with the lines' work; a row
// the screen does not keep is dropped, as stored before.
TEST_P(TransactionEngine, LeavingLinesThatDropARowWritesTheRowTheScreenKeeps)
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = Document(false);
        d.object = u"TQVDOC2"_s;
        d.grids[0].leaveWritesRow = false;
        d.hooks.leaveWritesThisRow = [](const TransactionScreen&, int level) { return level == 2 && seen().keepRow; };
        return d;
    }();
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "dropped");
        seen().keepRow = keep;
        Open(decl);
        EnterLines();
        ASSERT_EQ(screen->Level(), 2);
        gridtest::TypeIn(Grid(), 0, ColCantidad, u"7"_s);
        LeaveLines();
        EXPECT_EQ(screen->Level(), 1);
        EXPECT_EQ(Currency::fromText(Line(1, "CANTIDAD")), Money(keep ? "7" : "2"));
        screen->Unload();
        Pump();
    }
    seen().keepRow = false;
}

// The header row is locked, compared with what was read and only then
// written, whether confirming it enters the lines or (on a screen without
// lines) writes it and commits. Another user holding the row or having changed
// it since it was read refuses the write with its message, nothing is written,
// and the key checked again reads the row anew and the write goes through.
TEST_P(TransactionEngine, HeaderIsLockedComparedAndWritten)
{
    const struct {
        const char* what;
        QString other;      // what another user does after the row was read
        bool held;          // ... and keeps uncommitted while the user confirms
        QString message;    // what the user is told; empty: nothing
        QString stored;     // the name in the database afterwards
        QString again;      // the name shown when the key is read again
    } cases[] = {
        // what was typed over a record another user only held stays
        {"locked by another user", u"UPDATE ZEP.QVTDOC SET NOMBRE = NOMBRE WHERE DOCNUM = 1"_s, true,
         u"Registroreservado por otro"_s, u"PRIMERO"_s, u"SEGUNDO"_s},
        {"changed by another user", u"UPDATE ZEP.QVTDOC SET NOMBRE = 'CAMBIADO' WHERE DOCNUM = 1"_s, false,
         u"QVTDOC fue modificada."_s, u"CAMBIADO"_s, u"CAMBIADO"_s},
        {"free", QString(), false, QString(), u"SEGUNDO"_s},
    };
    for (const TransactionDecl* decl : {&TwoLevels(), &HeaderOnly()}) {
        const bool lines = decl == &TwoLevels();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(lines ? "with lines, " : "without lines, ") + c.what);
            Exec({u"UPDATE ZEP.QVTDOC SET NOMBRE = 'PRIMERO' WHERE DOCNUM = 1"_s});
            messages.clear();
            Open(*decl);
            // The key typed and the name reached: the row is read.
            const auto readAndRename = [&](const QString& name) {
                QLineEdit* key = Field("edtDoc");
                key->setFocus();
                Pump();
                key->selectAll();
                QTest::keyClicks(key, u"1"_s);
                Field("edtNombre")->setFocus();
                Pump();
                const QString shown = Field("edtNombre")->text();
                Field("edtNombre")->selectAll();
                QTest::keyClicks(Field("edtNombre"), name);
                return shown;
            };
            ASSERT_EQ(readAndRename(u"segundo"_s), u"PRIMERO"_s);
            std::unique_ptr<qv::data::DriverConnection> other;
            if (!c.other.isEmpty()) {
                if (c.held) {
                    other = OtherProgram();
                    ASSERT_EQ(other->exec(c.other), 0);
                } else {
                    Exec({c.other});
                }
            }
            Press("Btn_enter1");
            EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
            EXPECT_EQ(screen->Level(), lines && c.message.isEmpty() ? 2 : 1);
            if (lines && !c.message.isEmpty())
                EXPECT_EQ(QApplication::focusWidget(), Field("edtDoc"));
            if (other)
                other->rollback();
            if (lines && c.message.isEmpty())
                LeaveLines();
            EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 1"_s), c.stored);

            if (!c.message.isEmpty()) {
                // Read again: the row as it now stands, or what was typed over
                // a row that was only held; the write goes through.
                messages.clear();
                EXPECT_EQ(readAndRename(u"tercero"_s), c.again);
                Press("Btn_enter1");
                EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
                if (lines) {
                    EXPECT_EQ(screen->Level(), 2);
                    LeaveLines();
                }
                EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 1"_s), u"TERCERO"_s);
            }
            screen->Unload();
            Pump();
        }
    }
}

// A delete asked for while another user holds the record is refused at its
// lock; the record stays shown in "UPD" with its fields open, so the user can
// go on with it, and once the other user lets go the delete goes through.
TEST_P(TransactionEngine, HeaderDeleteRefusedAtItsLockLeavesTheRecordOpen)
{
    answerYes = true;
    for (const TransactionDecl* decl : {&TwoLevels(), &HeaderOnly()}) {
        const bool lines = decl == &TwoLevels();
        SCOPED_TRACE(lines ? "with lines" : "without lines");
        Exec({u"DELETE FROM ZEP.QVTDOC1 WHERE DOCNUM = 9"_s, u"DELETE FROM ZEP.QVTDOC WHERE DOCNUM = 9"_s,
              u"INSERT INTO ZEP.QVTDOC (DOCNUM, NOMBRE, ULTLIN) VALUES (9, 'NUEVE', 0)"_s});
        messages.clear();
        Open(*decl);
        QLineEdit* key = Field("edtDoc");
        key->setFocus();
        Pump();
        key->selectAll();
        QTest::keyClicks(key, u"9"_s);
        Field("edtNombre")->setFocus();
        Pump();
        ASSERT_EQ(Field("edtNombre")->text(), u"NUEVE"_s) << messages.join(u" | "_s).toStdString();
        {
            auto other = OtherProgram();
            ASSERT_EQ(other->exec(u"UPDATE ZEP.QVTDOC SET NOMBRE = NOMBRE WHERE DOCNUM = 9"_s), 0);
            messages.clear();
            Press("Btn_delete");
            EXPECT_EQ(Shown(u"Registroreservado por otro"_s), 1) << messages.join(u" | "_s).toStdString();
            other->rollback();
        }
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC WHERE DOCNUM = 9"_s), u"1"_s);
        EXPECT_EQ(screen->HeaderMode(), u"UPD"_s);
        EXPECT_EQ(Field("edtNombre")->text(), u"NUEVE"_s);
        EXPECT_TRUE(Field("edtNombre")->isEnabled());
        messages.clear();
        Press("Btn_delete");
        EXPECT_EQ(Shown(u"Registroreservado por otro"_s), 0) << messages.join(u" | "_s).toStdString();
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC WHERE DOCNUM = 9"_s), u"0"_s);
        screen->Unload();
        Pump();
    }
}

// A document called in "DLT" is asked for, deleted with every row below it,
// and the screen closes; "No" deletes nothing.
TEST_P(TransactionEngine, DeleteOfTheWholeDocument)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        answerYes = yes;
        messages.clear();
        Open(ThreeLevels(), u"DLT"_s, 1);
        EXPECT_EQ(messages, QStringList{u"Eliminar toda la información enDocumentos de prueba?"_s});
        EXPECT_FALSE(screen->isLoaded());
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC"_s), yes ? u"0"_s : u"1"_s);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1"_s), yes ? u"0"_s : u"2"_s);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC2"_s), yes ? u"0"_s : u"1"_s);
    }
    // A document that is not there.
    messages.clear();
    Open(ThreeLevels(), u"DLT"_s, 7);
    EXPECT_EQ(messages, QStringList{u"No se encontró el registro"_s});
    EXPECT_FALSE(screen->isLoaded());
}

TEST_P(TransactionEngine, DeleteStopsBeforeAnythingGoesWhenARowIsHeld)
{
    answerYes = true;
    auto other = OtherProgram();
    ASSERT_EQ(other->exec(u"UPDATE ZEP.QVTDOC2 SET IMPORTE = IMPORTE WHERE DOCNUM = 1"_s), 0);
    Open(ThreeLevels(), u"DLT"_s, 1);
    EXPECT_EQ(Shown(u"Registroreservado por otro"_s), 1);
    other->rollback();
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1"_s), u"2"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC"_s), u"1"_s);
}

// New lines take the counter plus one; past the limit the level refuses them
// with its message. Leaving the lines writes the counter back.
TEST_P(TransactionEngine, NumberedLinesStopAtTheLimit)
{
    Open();
    EnterLines();
    TypeLine("1", "1");
    ASSERT_TRUE(gridtest::Pick(Grid(), NewRow(), ColTasa, u"0"_s));
    gridtest::Key(Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(gridtest::Text(Grid(), 2, ColLinea), u"3"_s);
    EXPECT_EQ(screen->Counter(2), 3);
    // The fourth line is refused where it starts.
    gridtest::TypeIn(Grid(), NewRow(), ColCantidad, u"1"_s);
    EXPECT_GE(Shown(u"El documento ya tiene 3 líneas"_s), 1);
    gridtest::Key(Qt::Key_Escape);
    EXPECT_EQ(screen->Counter(2), 3);
    LeaveLines();
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 1"_s), u"3"_s);
    EXPECT_EQ(Peek(u"SELECT ULTLIN FROM ZEP.QVTDOC WHERE DOCNUM = 1"_s), u"3"_s);
}

// The third level holds the parts of the current line: entering it writes the
// line first; a new line has no parts yet; leaving to the header commits all.
TEST_P(TransactionEngine, ThirdLevelHoldsThePartsOfTheCurrentLine)
{
    Open(ThreeLevels());
    EnterLines();
    ASSERT_EQ(screen->Level(), 2);
    EXPECT_EQ(screen->GridTable(3)->rowCount(), 1);   // the parts of line 1
    gridtest::Click(Grid(), 1, ColCantidad);
    EXPECT_EQ(screen->GridTable(3)->rowCount(), 0);   // line 2 has none
    // Into the parts of line 2: a new part.
    gridtest::Click(Grid(3), 0, 0);
    ASSERT_EQ(screen->Level(), 3);
    gridtest::Type(u"4"_s);
    gridtest::Key(Qt::Key_Tab);
    gridtest::Type(u"7.25"_s);
    gridtest::Key(Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(screen->Total(3, u"partes"_s).value<Currency>(), Money("7.25"));
    // Back to the lines, then to the new-row line: no parts to enter there.
    gridtest::Click(Grid(2), NewRow(), ColCantidad);
    EXPECT_EQ(screen->Level(), 2);
    gridtest::Click(Grid(3), 0, 0);
    EXPECT_EQ(screen->Level(), 2);
    // Deleting line 1 deletes its part with it.
    gridtest::Click(Grid(2), 0, ColCantidad);
    Press("Btn_delete");
    EXPECT_EQ(Shown(u"Realmente desea eliminar estos datos?"_s), 1);
    LeaveLines();
    EXPECT_EQ(Peek(u"SELECT IMPORTE FROM ZEP.QVTDOC2 WHERE DOCNUM = 1 AND LINEA = 2 AND PARTE = 4"_s).toDouble(), 7.25);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC2"_s), u"1"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1"_s), u"1"_s);
}

// A write the database refuses tells the user: the parent of a new part
// vanished (its line deleted by another user meanwhile).
TEST_P(TransactionEngine, RefusedWritesAreReported)
{
    Open(ThreeLevels());
    EnterLines();
    gridtest::Click(Grid(), 1, ColCantidad);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    Exec({u"DELETE FROM ZEP.QVTDOC1 WHERE DOCNUM = 1 AND LINEA = 2"_s});
    gridtest::Click(Grid(3), 0, 0);
    ASSERT_EQ(screen->Level(), 3);
    gridtest::Type(u"1"_s);
    gridtest::Key(Qt::Key_Tab);
    gridtest::Type(u"3"_s);
    messages.clear();
    gridtest::Key(Qt::Key_Return);
    // The database's own words in the clerk's, never its codes, on both
    // engines alike.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(u"No se guardó el registro: la base de datos no lo aceptó ("_s))
        << messages.first().toStdString();
    EXPECT_FALSE(messages.first().contains(u"Native Code"_s)) << messages.first().toStdString();
    EXPECT_EQ(screen->GridTable(3)->rowCount(), 0);
    gridtest::Key(Qt::Key_Escape);
}

// A delete that rows of a table the screen does not show still refer to (the
// lines of a document on the screen of its header alone, the parts of a line
// on the screen of the lines) is refused by the database: the clerk is told
// once what is wrong, nothing is deleted, and the screen goes on working.
TEST_P(TransactionEngine, DeleteOfARowOthersStillReferToIsRefusedAndTheScreenGoesOn)
{
    int ended = 0;
    const auto previousEnd = QV_LOCFU_MOD::SetEndProgramHandler([&] { ++ended; });
    const struct RestoreEnd {
        std::function<void()> previous;
        ~RestoreEnd() { QV_LOCFU_MOD::SetEndProgramHandler(previous); }
    } restoreEnd{previousEnd};
    const QString refused = u"Eliminación no válida, hay información que depende de este registro"_s;
    const QString question = u"Realmente desea eliminar estos datos?"_s;
    const auto readDocument = [&] {
        QLineEdit* key = Field("edtDoc");
        key->setFocus();
        Pump();
        key->selectAll();
        QTest::keyClicks(key, u"1"_s);
        Field("edtNombre")->setFocus();
        Pump();
    };
    const auto renameAndConfirm = [&](bool lines) {
        Field("edtNombre")->setFocus();
        Pump();
        Field("edtNombre")->selectAll();
        QTest::keyClicks(Field("edtNombre"), u"segundo"_s);
        Press("Btn_enter1");
        if (lines)
            LeaveLines();
    };
    const struct {
        const char* what;
        const TransactionDecl* decl;
        std::function<void()> remove;   // the clerk's delete
        QString asked;
        std::function<void()> next;     // what the clerk does next, and what it leaves
        QString linesAfter, nameAfter;
    } cases[] = {
        {"a document with lines, on the screen of its header", &HeaderOnly(),
         [&] { readDocument(); Press("Btn_delete"); }, question,
         [&] { renameAndConfirm(false); }, u"2"_s, u"SEGUNDO"_s},
        {"a document whose first line has parts, on the screen of its lines", &TwoLevels(),
         [&] { readDocument(); Press("Btn_delete"); }, u"Eliminar toda la información enDocumentos de prueba?"_s,
         [&] { renameAndConfirm(true); }, u"2"_s, u"SEGUNDO"_s},
        {"a line with parts, from the grid of the lines", &TwoLevels(),
         [&] { EnterLines(); gridtest::Click(Grid(), 0, ColCantidad); Press("Btn_delete"); }, question,
         [&] {
             // The line without parts goes, and leaving the lines commits it.
             gridtest::Click(Grid(), 1, ColCantidad);
             Press("Btn_delete");
             EXPECT_EQ(messages.mid(2), QStringList{question});
             LeaveLines();
         },
         u"1"_s, u"PRIMERO"_s},
        {"a document with lines, in a catalog kept in a grid", &DocumentCatalog(),
         [&] { gridtest::Click(Grid(), 0, 1); Press("Btn_delete"); }, question,
         [&] {
             gridtest::TypeIn(Grid(), 0, 1, u"segundo"_s, Qt::Key_Return);
             Pump();
         },
         u"2"_s, u"SEGUNDO"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({u"DELETE FROM ZEP.QVTDOC2"_s, u"DELETE FROM ZEP.QVTDOC1"_s,
              u"INSERT INTO ZEP.QVTDOC1 (DOCNUM, LINEA, CANTIDAD, PRECIO, TASA, UNIDAD, MARCA, NOTA) VALUES "
              "(1, 1, 2, 10, 0.16, 'H87', 0, ' ')"_s,
              u"INSERT INTO ZEP.QVTDOC1 (DOCNUM, LINEA, CANTIDAD, PRECIO, TASA, UNIDAD, MARCA, NOTA) VALUES "
              "(1, 2, 1, 5.5, 0, 'E48', 1, ' ')"_s,
              u"INSERT INTO ZEP.QVTDOC2 (DOCNUM, LINEA, PARTE, IMPORTE) VALUES (1, 1, 1, 12.5)"_s,
              u"UPDATE ZEP.QVTDOC SET NOMBRE = 'PRIMERO' WHERE DOCNUM = 1"_s});
        Open(*c.decl);
        messages.clear();
        c.remove();
        EXPECT_EQ(ended, 0);
        ASSERT_EQ(messages, (QStringList{c.asked, refused}));
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC WHERE DOCNUM = 1"_s), u"1"_s);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 1"_s), u"2"_s);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC2 WHERE DOCNUM = 1"_s), u"1"_s);
        EXPECT_TRUE(screen->isLoaded());
        c.next();
        EXPECT_EQ(ended, 0);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 1"_s), c.linesAfter);
        EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 1"_s), c.nameAfter);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC2 WHERE DOCNUM = 1"_s), u"1"_s);
        screen->Unload();
        Pump();
    }
}

// On SQLite another program holding the database makes an insert answer
// "locked" (on PostgreSQL the row lock is taken by the lock read before any
// update, and an insert has no row to wait for).
TEST_P(TransactionEngine, LockedWriteIsReported)
{
    if (GetParam() != Engine::Sqlite)
        GTEST_SKIP() << "only the database-wide write lock of SQLite refuses an insert";
    Open();
    EnterLines();
    ASSERT_EQ(qv::data::CommitAll(), 0);
    auto other = OtherProgram();
    ASSERT_EQ(other->exec(u"UPDATE ZEP.QVTDOC SET NOMBRE = NOMBRE WHERE DOCNUM = 1"_s), 0);
    TypeLine("1", "2");
    ASSERT_TRUE(gridtest::Pick(Grid(), NewRow(), ColTasa, u"0"_s));
    gridtest::Key(Qt::Key_Return);
    EXPECT_EQ(Shown(u"Registroreservado por otro"_s), 1);
    EXPECT_EQ(screen->GridTable()->rowCount(), 2);
    other->rollback();
}

// The first check of a header field reads the record; called in "UPD" a
// missing key does not turn into a new record.
TEST_P(TransactionEngine, FirstFieldCheckReadsTheRecord)
{
    const struct {
        int doc;
        const char* name;
        const char* mode;
    } cases[] = {{1, "PRIMERO", "UPD"}, {7, "", "UPD"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        Open(TwoLevels(), u"UPD"_s, c.doc);
        Field("edtNombre")->setFocus();
        Pump();
        EXPECT_EQ(Field("edtNombre")->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(screen->HeaderMode(), QString::fromLatin1(c.mode));
        EXPECT_EQ(screen->GridTable()->rowCount(), c.doc == 1 ? 2 : 0);
        screen->Unload();
    }
}

// Keys on list cells: a click or Alt+Down drops the list down, typed digits
// pick the entry whose caption starts with them (in an editor as wide as its
// longest entry), other characters and F4 do nothing; Escape drops a refused
// new line.
TEST_P(TransactionEngine, ListCellKeys)
{
    Open();
    EnterLines();
    // A click on the first line's rate drops its list down.
    gridtest::Click(Grid(), 0, ColTasa);
    ASSERT_TRUE(gridtest::ListOpen());
    ASSERT_TRUE(gridtest::ChooseEntry(u"16 %"_s));   // the same entry: nothing changes
    gridtest::Key(Qt::Key_Escape);
    EXPECT_FALSE(screen->GridModel()->rowEdited());
    // Alt+Down on the cell does the same.
    gridtest::Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(gridtest::ListOpen());
    ASSERT_TRUE(gridtest::ChooseEntry(u"16 %"_s));
    gridtest::Key(Qt::Key_Escape);
    // Letters and F4 on the cell open nothing.
    gridtest::Type(u"x"_s);
    gridtest::Key(Qt::Key_F4);
    EXPECT_EQ(gridtest::Focused(), Grid());
    // Digits typed on the cell pick the entry that starts with them.
    gridtest::Type(u"8.5"_s);
    auto* combo = qobject_cast<QComboBox*>(gridtest::Focused());
    ASSERT_TRUE(combo);
    EXPECT_FALSE(gridtest::ListOpen());
    EXPECT_EQ(combo->currentText(), u"8.5"_s);
    {
        // The editor over the column, narrower than the list needs, shows
        // its longest entry whole.
        ASSERT_LT(Grid()->columnWidth(ColTasa), combo->sizeHint().width());
        QStyleOptionComboBox box;
        box.initFrom(combo);
        box.editable = combo->isEditable();
        box.frame = combo->hasFrame();
        const QRect shown = combo->style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField, combo);
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_GE(shown.width(), combo->fontMetrics().horizontalAdvance(combo->itemText(i))) << i;
    }
    gridtest::Type(u"x"_s);
    EXPECT_EQ(combo->currentText(), u"8.5"_s);
    gridtest::Key(Qt::Key_Escape);
    EXPECT_EQ(gridtest::Text(Grid(), 0, ColTasa), u"8.5"_s);
    gridtest::Key(Qt::Key_Escape);   // and the line's change goes too
    EXPECT_EQ(gridtest::Text(Grid(), 0, ColTasa), u"16 %"_s);

    // A new line refused at its quantity goes with Escape.
    const int row = NewRow();
    gridtest::TypeIn(Grid(), row, ColCantidad, u"0"_s);
    EXPECT_EQ(Shown(u"Cantidad en cero"_s), 1);
    EXPECT_EQ(Grid()->currentColumn(), int(ColCantidad));
    gridtest::Key(Qt::Key_Escape);
    EXPECT_FALSE(screen->GridModel()->rowEdited());
    EXPECT_EQ(gridtest::Text(Grid(), row, ColCantidad), QString());
    LeaveLines();
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1"_s), u"2"_s);
    EXPECT_EQ(Currency::fromText(Line(1, "TASA")), Money("0.16"));
}

// A header list whose entries depend on another field is filled again while
// the screen is open: the drop-down offers the new entries, shows the one of
// the field's value, and the entry the user picks is what is written.
TEST_P(TransactionEngine, HeaderListFilledAgainWhileOpen)
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = HeaderOnly();
        d.object = u"TQVDOC4"_s;
        for (FieldDecl& f : d.header.fields)
            if (f.column == u"NOMBRE"_s) {
                f.control = FieldControl::List;
                f.list = u"nombres"_s;
            }
        d.lists = {{.name = u"nombres"_s, .entries = {{u"OTRO"_s, u"Otro"_s}}}};
        return d;
    }();
    Open(decl, u"UPD"_s, 1);
    auto* combo = qobject_cast<QComboBox*>(screen->Control(u"edtNombre"_s));
    ASSERT_TRUE(combo);
    combo->setFocus();
    Pump();
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentIndex(), -1);   // "PRIMERO" is not among the entries

    screen->SetListEntries(u"nombres"_s, {{u"PRIMERO"_s, u"Primero"_s}, {u"SEGUNDO"_s, u"Segundo"_s}});
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), u"Primero"_s);
    EXPECT_EQ(screen->ListCaption(u"nombres"_s, u"SEGUNDO"_s), u"Segundo"_s);

    combo->showPopup();
    ASSERT_TRUE(gridtest::ChooseEntry(u"Segundo"_s));
    Press("Btn_enter1");
    EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 1"_s), u"SEGUNDO"_s);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, TransactionEngine, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

namespace {

// What the screen adds inside the commit of the lines is committed with them,
// in one step: refused, nothing is committed and the lines stay pending at
// their level until a later leave commits everything.
TEST_P(TransactionEngine, WorkAddedInsideTheCommitGoesWithTheLines)
{
    refuseNumber() = true;
    Open(NumberedAtCommit());
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
    TypeLine("3", "10");
    Press("Btn_enter1");
    LeaveLines();
    EXPECT_EQ(messages, QStringList{u"Serie ocupada"_s});
    EXPECT_EQ(screen->Level(), 2);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 1"_s), "2");   // nothing committed
    EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 1"_s), "PRIMERO");

    refuseNumber() = false;
    messages.clear();
    gridtest::Click(Grid(), 0, ColCantidad);   // back to the lines, then out again
    LeaveLines();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 1"_s), "3");
    EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 1"_s), "NUMERADO");
}

// A screen declared so: "Aceptar" on a line of a document being added writes
// it and leaves the lines at once, committed, without a click on the header;
// the same document entered again keeps its lines on "Aceptar", and so does a
// screen without the variant.
TEST_P(TransactionEngine, ConfirmOnTheLinesEndsANewDocumentWhereDeclared)
{
    const struct {
        const char* what;
        bool declared;
        const char* number;
        int level, ended;
    } cases[] = {
        {"not declared", false, "6", 2, 0},
        {"declared, a new document", true, "7", 1, 1},
        {"declared, the document entered again", true, "7", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        documentsEnded() = 0;
        messages.clear();
        if (c.declared)
            Open(ConfirmEndsTheDocument());
        else
            Open();
        EnterLines(QString::fromLatin1(c.number));
        ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
        TypeLine("3", "10");
        Press("Btn_enter1");
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
        EXPECT_EQ(screen->Level(), c.level);
        EXPECT_EQ(documentsEnded(), c.ended);
        if (c.ended)
            EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 7"_s), "1");
        screen->Unload();
        Pump();
    }
}

// The screen's own cell locks follow the row the user is on, the add-new row
// included; after each row written or deleted the screen reads the stored
// rows back in the open work.
TEST_P(TransactionEngine, RowHooksFollowTheCurrentRowAndEachWrite)
{
    Open(RowHooks());
    EnterLines();
    ASSERT_EQ(screen->Level(), 2);
    gridtest::TypeIn(Grid(), 1, ColPrecio, u"9"_s);   // the marked line: its price does not open
    EXPECT_EQ(gridtest::Text(Grid(), 1, ColPrecio), u"5.500"_s);
    gridtest::TypeIn(Grid(), 0, ColPrecio, u"7"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 0, ColPrecio), u"7.000"_s);
    gridtest::Key(Qt::Key_Down);
    TypeLine("3", "10");   // the add-new row opens the price again
    Press("Btn_enter1");
    gridtest::Click(Grid(), 2, ColCantidad);
    Press("Btn_delete");
    EXPECT_EQ(seen().written, (QStringList{u"2 UPD 2"_s, u"2 INS 3"_s, u"2 DLT 2"_s}))
        << seen().written.join(u'|').toStdString() << " / " << messages.join(u'|').toStdString();
    LeaveLines();
    EXPECT_EQ(Currency::fromText(Line(1, "PRECIO")), Money("7"));
    EXPECT_EQ(Currency::fromText(Line(2, "PRECIO")), Money("5.5"));
}

// What a written line brings with it (its note) is written on the same
// visit's work: a line the database refuses for its key brings nothing; a
// note the database refuses, after the line or before a line it keeps out,
// takes the visit with it, told once with its cause, nothing of it written;
// the same visit again writes the line with its note, committed together.
TEST_P(TransactionEngine, WhatALineBringsIsWrittenWithItOrTheVisitGoes)
{
    using zeptest::Refusal;
    const auto exec = [this](const QStringList& sql) { Exec(sql); };
    const QString stored = u"SELECT (SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 1) || '/' || (SELECT COUNT(*) "
                           "FROM ZEP.QVTDOC3 WHERE DOCNUM = 1)"_s;
    Exec({u"DELETE FROM ZEP.QVTDOC3"_s});
    const auto newLine = [this](const char* quantity) {
        TypeLine(quantity, "4");
        ASSERT_TRUE(gridtest::Pick(Grid(), NewRow(), ColTasa, u"0"_s));
        Press("Btn_enter1");
    };
    const struct {
        const char* what;
        const char* quantity;
        QString table;
        Refusal::Cause cause;
        const char* told;
    } cases[] = {
        {"the note of a line written", "3", u"ZEP.QVTDOC3"_s, Refusal::Cause::Check,
         "No se guardaron el registro ni sus renglones: la base de datos no lo aceptó ("},
        {"the note of a line kept out", "7", u"ZEP.QVTDOC3"_s, Refusal::Cause::Check,
         "No se guardaron el registro ni sus renglones: la base de datos no lo aceptó ("},
        {"the line", "3", u"ZEP.QVTDOC1"_s, Refusal::Cause::Duplicate, "Ya existe el registro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            const Refusal refused(GetParam(), exec, c.table, u"INSERT"_s, {}, Refusal::At::Statement, c.cause);
            Open(LinesBringANote());
            EnterLines();
            ASSERT_EQ(screen->Level(), 2);
            messages.clear();
            newLine(c.quantity);
            EXPECT_EQ(Shown(QString::fromUtf8(c.told)), 1) << messages.join(u'|').toStdString();
            if (screen->Level() == 2 && screen->GridModel()->rowEdited())
                gridtest::Key(Qt::Key_Escape);
            LeaveLines();
        }
        EXPECT_FALSE(qv::data::TransactionOpen()) << "the visit's work is still open";
        EXPECT_EQ(Peek(stored), u"2/0"_s) << messages.join(u'|').toStdString();
        screen->Unload();
        Pump();
    }
    Open(LinesBringANote());
    EnterLines();
    messages.clear();
    newLine("3");
    EXPECT_EQ(Peek(stored), u"2/0"_s) << "committed before the lines were left";
    LeaveLines();
    EXPECT_EQ(Peek(stored), u"3/1"_s) << messages.join(u'|').toStdString();
}

// Several selected lines are each asked for, from the top down, and each one
// answered Yes goes: Yes / No / Yes deletes the first and the third.
TEST_P(TransactionEngine, EverySelectedLineIsAskedForAndDeletedOnItsOwn)
{
    Exec({u"DELETE FROM ZEP.QVTDOC2"_s,
          u"INSERT INTO ZEP.QVTDOC1 (DOCNUM, LINEA, CANTIDAD, PRECIO, TASA, UNIDAD, MARCA, NOTA) VALUES "
          "(1, 3, 4, 1, 0, 'H87', 0, ' ')"_s});
    Open();
    EnterLines();
    ASSERT_EQ(screen->Level(), 2);
    // The three lines chosen by their row headings, the second and third with Ctrl.
    QHeaderView* rows = Grid()->verticalHeader();
    for (int r = 0; r < 3; ++r) {
        const QPoint at(rows->width() / 2, rows->sectionViewportPosition(r) + rows->sectionSize(r) / 2);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, r == 0 ? Qt::NoModifier : Qt::ControlModifier, at);
        Pump();
    }
    ASSERT_EQ(Grid()->selectionModel()->selectedRows().size(), 3);
    QStringList asked;
    QList<bool> answers{true, false, true};
    qv::ScopedMessageHandler answer([&](const qv::MessageRequest& r) {
        if (r.buttons != qv::MsgButtons::YesNo)
            return qv::MsgAnswer::Ok;
        asked << screen->Attr(2, u"LINEA"_s).toString();
        return !answers.isEmpty() && answers.takeFirst() ? qv::MsgAnswer::Yes : qv::MsgAnswer::No;
    });
    Press("Btn_delete");
    EXPECT_EQ(asked, (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(screen->GridModel(2)->rowCount(), 2);   // the line kept and the new-row line
    EXPECT_EQ(gridtest::Text(Grid(), 0, ColLinea), u"2"_s);
    LeaveLines();
    EXPECT_EQ(Peek(u"SELECT LINEA FROM ZEP.QVTDOC1 WHERE DOCNUM = 1"_s), u"2"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 1"_s), u"1"_s);
}

// A whole number's box takes its digits, no character more: its lowest value
// (one digit fewer behind the minus) fits as well. A field declared to take
// more keeps what was typed, and the number beyond its digits becomes the limit.
TEST_P(TransactionEngine, ANumberBoxTakesItsDigits)
{
    static const TransactionDecl longer = [] {
        TransactionDecl d = TwoLevels();
        d.object = u"TQVDOC9"_s;
        d.header.fields[0].length = 7;
        return d;
    }();
    const struct {
        const TransactionDecl* decl;
        const char* typed;
        const char* kept;
    } cases[] = {{&TwoLevels(), "1234567", "123456"}, {&TwoLevels(), "-999991", "-99999"},
                 {&longer, "1234567", "1234567"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Open(*c.decl);
        QLineEdit* key = Field("edtDoc");
        key->setFocus();
        Pump();
        key->selectAll();
        QTest::keyClicks(key, QString::fromLatin1(c.typed));
        EXPECT_EQ(key->text(), QString::fromLatin1(c.kept));
        screen->Unload();
        Pump();
    }
}

// Once the lines are left and committed, the document (just added, or
// entered again) stands on the header and can be deleted from there.
TEST_P(TransactionEngine, DocumentLeftFromItsLinesCanBeDeleted)
{
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "entered again" : "just added");
        messages.clear();
        Open();
        EnterLines(u"5"_s);
        ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
        TypeLine("3", "10");
        Press("Btn_enter1");
        LeaveLines();
        if (again) {
            gridtest::Click(Grid(), 0, ColCantidad);
            ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
            LeaveLines();
        }
        ASSERT_EQ(screen->Level(), 1);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 5"_s), "1");
        ASSERT_TRUE(screen->Button(u"Btn_delete"_s)->isEnabled());
        Press("Btn_delete");
        EXPECT_EQ(messages, QStringList{u"Eliminar toda la información enDocumentos de prueba?"_s});
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC WHERE DOCNUM = 5"_s), "0");
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 5"_s), "0");
        screen->Unload();
        Pump();
    }
}

// A stored column of the lines that the grid does not show stays with its
// own line: changing one line writes back that line's value (or the value a
// hook set), never the value of another line or a blank.
TEST_P(TransactionEngine, ColumnsNotShownStayWithTheirLine)
{
    const struct {
        const TransactionDecl* decl;
        const char* first;
        const char* second;
        const char* added;
    } cases[] = {
        {&TwoLevels(), "PRIMERA", "SEGUNDA", ""},
        {&ReloadingLines(), "PRIMERA", "SEGUNDA", ""},
        {&NotedLines(), "REVISADA", "REVISADA", "REVISADA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decl->object.toStdString());
        Exec({u"DELETE FROM ZEP.QVTDOC1 WHERE LINEA > 2"_s, u"UPDATE ZEP.QVTDOC SET ULTLIN = 2"_s,
              u"UPDATE ZEP.QVTDOC1 SET NOTA = 'PRIMERA', CANTIDAD = 2 WHERE DOCNUM = 1 AND LINEA = 1"_s,
              u"UPDATE ZEP.QVTDOC1 SET NOTA = 'SEGUNDA', CANTIDAD = 1 WHERE DOCNUM = 1 AND LINEA = 2"_s});
        messages.clear();
        Open(*c.decl);
        EnterLines();
        ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
        gridtest::TypeIn(Grid(), 1, ColCantidad, u"4"_s);   // the second line first
        Press("Btn_enter1");
        gridtest::TypeIn(Grid(), 0, ColCantidad, u"6"_s);
        Press("Btn_enter1");
        TypeLine("3", "10");
        Press("Btn_enter1");
        LeaveLines();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
        EXPECT_EQ(Currency::fromText(Line(1, "CANTIDAD")), Money("6"));
        EXPECT_EQ(Currency::fromText(Line(2, "CANTIDAD")), Money("4"));
        EXPECT_EQ(Line(1, "NOTA"), QString::fromLatin1(c.first));
        EXPECT_EQ(Line(2, "NOTA"), QString::fromLatin1(c.second));
        EXPECT_EQ(Line(3, "NOTA").trimmed(), QString::fromLatin1(c.added));
        screen->Unload();
        Pump();
    }
}

// A grid narrower than its columns, scrolled to its end: a click on a cell of
// another row writes the row left and lands on the cell clicked, though the
// write showed the row's own cell again and scrolled the grid back to it.
TEST_P(TransactionEngine, AClickInAScrolledGridLandsOnTheCellClicked)
{
    Open();
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
    int across = Grid()->verticalHeader()->width() + 2 * Grid()->frameWidth() + 4;
    for (int c = ColCantidad; c <= ColTasa; ++c)
        across += Grid()->columnWidth(c);
    Grid()->setFixedWidth(across);
    Pump();
    gridtest::TypeIn(Grid(), 0, ColCantidad, u"4"_s);
    QScrollBar* bar = Grid()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the grid scrolls sideways";
    bar->setValue(bar->maximum());
    Pump();
    gridtest::Click(Grid(), 1, ColTasa);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(Grid()->currentIndex().row(), 1);
    EXPECT_EQ(Grid()->currentIndex().column(), ColTasa);
    EXPECT_TRUE(gridtest::ChooseEntry(u"16 %"_s)) << "the rate's list is open";
    LeaveLines();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(Currency::fromText(Line(1, "CANTIDAD")), Money("4"));
    EXPECT_EQ(Currency::fromText(Line(2, "TASA")), Money("0.16"));
}

// A looked-up name longer than its box shows its start.
TEST_P(TransactionEngine, ALookedUpNameShowsFromItsStart)
{
    Open(NamedHolder());
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
    QLineEdit* name = Field("edtTitular");
    ASSERT_TRUE(name->text().startsWith(u"OFICINAS CENTRALES"_s));
    ASSERT_LT(name->width(), name->fontMetrics().horizontalAdvance(name->text()));
    EXPECT_EQ(name->cursorPosition(), 0);
}

// Fields declared under the grid sit under it with their labels beside them,
// whether they are placed in a grid of fields or flow.
TEST_P(TransactionEngine, TotalsDeclaredUnderTheGridSitUnderIt)
{
    for (const TransactionDecl* d : {&TwoLevels(), &FlowingTotals()}) {
        SCOPED_TRACE(d->object.toStdString());
        Open(*d);
        EnterLines();
        ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
        const int gridBottom = Grid()->mapTo(screen.get(), QPoint(0, Grid()->height())).y();
        for (const auto& [name, caption] : {std::pair{"edtSubtotal", u"Subtotal"_s}, std::pair{"edtImpuesto", u"Impuesto"_s}}) {
            QLineEdit* total = Field(name);
            ASSERT_TRUE(total->isVisible()) << name;
            const QRect at(total->mapTo(screen.get(), QPoint(0, 0)), total->size());
            EXPECT_GE(at.top(), gridBottom) << name;
            QLabel* label = nullptr;
            for (QLabel* l : screen->findChildren<QLabel*>())
                if (l->buddy() == total)
                    label = l;
            ASSERT_TRUE(label && label->isVisible()) << name;
            EXPECT_EQ(label->text(), caption);
            const QRect labelAt(label->mapTo(screen.get(), QPoint(0, 0)), label->size());
            EXPECT_LT(labelAt.right(), at.left()) << name;
            EXPECT_TRUE(labelAt.top() < at.bottom() && at.top() < labelAt.bottom()) << name;
        }
        EXPECT_EQ(Derived("edtSubtotal"), u"25.50"_s);
        screen->Unload();
        screen.reset();
    }
}

// Header rows laid out apart: a row's fields follow each other at their own
// widths, so that the first row's long caption no longer pushes the second
// row's second field (and the screen) as wide as itself; in shared columns it
// does. Every field keeps its label beside it.
TEST_P(TransactionEngine, HeaderRowsApartTakeTheirOwnWidths)
{
    static const TransactionDecl shared = PlacedRows(false), apart = PlacedRows(true);
    int widths[2] = {0, 0};
    for (const TransactionDecl* d : {&shared, &apart}) {
        SCOPED_TRACE(d->headerRowsApart ? "apart" : "shared");
        Open(*d);
        QLabel* caption = nullptr;
        for (QLabel* l : screen->findChildren<QLabel*>())
            if (l->buddy() == Field("edtDoc")) caption = l;
        ASSERT_TRUE(caption);
        const int captionEnd = caption->mapTo(screen.get(), QPoint(caption->width(), 0)).x();
        QLineEdit* date = Field("edtFecha");
        const int dateAt = date->mapTo(screen.get(), QPoint(0, 0)).x();
        EXPECT_EQ(dateAt > captionEnd, !d->headerRowsApart) << dateAt << " against " << captionEnd;
        for (const char* name : {"edtDoc", "edtDescto", "edtFecha", "edtNombre"}) {
            QLineEdit* box = Field(name);
            ASSERT_TRUE(box && box->isVisible()) << name;
            bool labelled = false;
            for (QLabel* l : screen->findChildren<QLabel*>())
                labelled = labelled || (l->buddy() == box && l->isVisible() &&
                                        l->mapTo(screen.get(), QPoint(l->width(), 0)).x() <=
                                            box->mapTo(screen.get(), QPoint(0, 0)).x());
            EXPECT_TRUE(labelled) << name;
        }
        widths[d->headerRowsApart ? 1 : 0] = screen->minimumSizeHint().width();
        screen->Unload();
        screen.reset();
    }
    EXPECT_LT(widths[1], widths[0]);
}

// A row takes each attribute from one cell, and a total summed over the rows
// needs a column the rows keep (shown, or carried unseen).
TEST(TransactionDeclaration, RowsKeepWhatTheirCellsAndTotalsNeed)
{
    const struct {
        const char* what;
        std::function<void(LevelDecl&)> change;
        QStringList problems;
    } cases[] = {
        {"as declared", [](LevelDecl&) {}, {}},
        {"a column on two grid columns",
         [](LevelDecl& g) { g.gridColumns << GridColumnDecl{.column = u"PRECIO"_s, .caption = u"Otra vez"_s}; },
         {u"TQVDOC: column PRECIO is on two grid columns of level 2"_s}},
        {"a total of a stored column the grid does not show",
         [](LevelDecl& g) {
             g.columns << ColumnDecl{.name = u"COSTO"_s, .type = ColType::Money, .size = 13};
             g.totals << TotalDecl{.name = u"costo"_s, .column = u"COSTO"_s};
         },
         {}},
        {"a total of a value of the screen the grid does not show",
         [](LevelDecl& g) {
             g.columns << ColumnDecl{.name = u"COSTO"_s, .type = ColType::Money, .size = 13, .stored = false};
             g.totals << TotalDecl{.name = u"costo"_s, .column = u"COSTO"_s};
         },
         {u"TQVDOC: total costo sums COSTO, which the rows of level 2 do not keep"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TransactionDecl d = TwoLevels();
        c.change(d.grids[0]);
        EXPECT_EQ(CheckDeclaration(d), c.problems);
    }
}

// A line whose check opened a window and got its value there stays on the
// grid when the window closes, however the focus comes back (to the screen
// itself, or a moment later to a header field as a desktop hands it back):
// the level stays, nothing of the header is checked again, the line is kept
// and written. A new document captured that way in "INS" gets its two lines.
TEST_P(TransactionEngine, ReturnFromAWindowTheGridOpenedKeepsTheLine)
{
    const struct {
        const char* way;
        std::function<void()> back;
    } ways[] = {
        {"to the screen", nullptr},
        {"later to a header field",
         [this] {
             QTimer::singleShot(0, zeptest::ThisTest(), [this] { Field("edtNombre")->setFocus(Qt::ActiveWindowFocusReason); });
         }},
        {"later to the confirm button",
         [this] {
             QTimer::singleShot(0, zeptest::ThisTest(), [this] { screen->Button(u"Btn_enter1"_s)->setFocus(Qt::ActiveWindowFocusReason); });
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        Exec({u"DELETE FROM ZEP.QVTDOC1 WHERE DOCNUM = 7"_s, u"DELETE FROM ZEP.QVTDOC WHERE DOCNUM = 7"_s});
        messages.clear();
        searches() = 0;
        afterSearch() = w.back;
        Open(SearchedUnits(), u"INS"_s, 7);
        QLineEdit* name = Field("edtNombre");
        name->setFocus();
        Pump();
        QTest::keyClicks(name, u"nuevo"_s);
        Press("Btn_enter1");
        ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
        for (int line = 1; line <= 2; ++line) {
            SCOPED_TRACE(line);
            const int row = NewRow();
            gridtest::TypeIn(Grid(), row, ColCantidad, u"2"_s);
            gridtest::TypeIn(Grid(), row, ColPrecio, u"10"_s);
            gridtest::Key(Qt::Key_Tab);   // past the blank unit: the window opens and closes
            Pump();
            EXPECT_EQ(searches(), line);
            EXPECT_EQ(screen->Level(), 2);
            EXPECT_TRUE(Grid()->hasFocus() || Grid()->isAncestorOf(gridtest::Focused()))
                << (gridtest::Focused() ? gridtest::Focused()->metaObject()->className() : "nothing");
            EXPECT_EQ(gridtest::Text(Grid(), row, ColUnidad), u"Pieza"_s);
            Press("Btn_enter1");
            EXPECT_EQ(screen->GridTable()->rowCount(), line);
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
        LeaveLines();
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDOC1 WHERE DOCNUM = 7 AND UNIDAD = 'H87'"_s), "2");
        EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTDOC WHERE DOCNUM = 7"_s), "NUEVO");
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
        afterSearch() = nullptr;
        screen->Unload();
        Pump();
    }
}

} // namespace

namespace {

// No text is cut: a list is as wide as its longest entry, also once it is
// filled while the screen is open; a column declared narrower than its
// heading shows the heading whole; the last column keeps its heading whole
// when the other columns leave it no room (the grid scrolls sideways), and
// takes the room that is left when there is some.
TEST_P(TransactionEngine, ListsAndHeadingsShowTheirTextsWhole)
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = Document(false);
        d.object = u"TQVDOC10"_s;
        d.width = 3000;
        for (FieldDecl& f : d.header.fields)
            if (f.column == u"NOMBRE"_s) {
                f.control = FieldControl::List;
                f.list = u"nombres"_s;
            }
        d.lists << ValueListDecl{.name = u"nombres"_s, .entries = {{u"OTRO"_s, u"Otro"_s}}};
        QList<GridColumnDecl>& cells = d.grids[0].gridColumns;
        cells[ColCantidad].caption = u"Cantidad solicitada por la unidad"_s;
        cells[ColCantidad].width = 150;   // twips: a few pixels
        cells[ColImpuesto].caption = u"Impuesto trasladado de la línea del documento"_s;
        return d;
    }();
    Open(decl, u"UPD"_s, 1);
    auto* combo = qobject_cast<QComboBox*>(screen->Control(u"edtNombre"_s));
    ASSERT_TRUE(combo);
    const QString longest = u"PRIMER NOMBRE DE LA LISTA, EL MAS LARGO DE TODOS"_s;
    screen->SetListEntries(u"nombres"_s, {{u"PRIMERO"_s, longest}, {u"SEGUNDO"_s, u"Segundo"_s}});
    Pump();
    QStyleOptionComboBox box;
    box.initFrom(combo);
    const QRect shown = combo->style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField, combo);
    EXPECT_GE(shown.width(), combo->fontMetrics().horizontalAdvance(longest));

    QHeaderView* heading = Grid()->horizontalHeader();
    QFont bold = heading->font();
    bold.setBold(true);
    const QFontMetrics measure(bold);
    const auto whole = [&](int column) {
        return heading->sectionSize(column)
               >= measure.horizontalAdvance(heading->model()->headerData(column, Qt::Horizontal).toString());
    };
    EXPECT_TRUE(whole(ColCantidad)) << heading->sectionSize(ColCantidad);
    // Narrow: the columns before the last one leave it less than its heading.
    QWidget* frame = screen->subWindow() ? static_cast<QWidget*>(screen->subWindow()) : screen.get();
    frame->resize(300, frame->height());
    Pump();
    ASSERT_LT(Grid()->viewport()->width(), heading->sectionPosition(ColImpuesto) + heading->sectionSizeHint(ColImpuesto));
    EXPECT_TRUE(whole(ColImpuesto)) << heading->sectionSize(ColImpuesto);
    // Wide: the last column reaches the grid's right edge.
    frame->resize(2400, frame->height());
    Pump();
    EXPECT_TRUE(whole(ColImpuesto)) << heading->sectionSize(ColImpuesto);
    EXPECT_EQ(heading->sectionPosition(ColImpuesto) + heading->sectionSize(ColImpuesto), Grid()->viewport()->width());
}

} // namespace

namespace {

// Buttons declared for the top row stand above the fields in their declared
// order and work as they do in the bottom row, which keeps the others; a top
// row naming no button of the screen is a fault of the declaration.
TEST_P(TransactionEngine, ButtonsDeclaredForTheTopRowStandAboveTheFields)
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = Document(false);
        d.object = u"TQVDOC11"_s;
        d.designerButtons = {{.name = u"Btn_extra"_s, .caption = u"Extra"_s, .run = [](TransactionScreen&) {}}};
        d.topButtons = {u"Btn_enter1"_s, u"Btn_cancel"_s, u"Btn_delete"_s};
        return d;
    }();
    EXPECT_EQ(CheckDeclaration(decl), QStringList());
    Open(decl);
    const auto at = [&](QWidget* w) { return w->mapTo(screen.get(), QPoint(0, 0)); };
    const int fieldsTop = at(Field("edtDoc")).y();
    QPushButton* enter = screen->Button(u"Btn_enter1"_s);
    QPushButton* cancel = screen->Button(u"Btn_cancel"_s);
    QPushButton* del = screen->Button(u"Btn_delete"_s);
    for (QPushButton* b : {enter, cancel, del})
        EXPECT_LT(at(b).y() + b->height(), fieldsTop) << b->objectName().toStdString();
    EXPECT_LT(at(enter).x(), at(cancel).x());
    EXPECT_LT(at(cancel).x(), at(del).x());
    EXPECT_GT(at(screen->Button(u"Btn_extra"_s)).y(), at(Grid()).y() + Grid()->height());

    EnterLines();   // the confirm of the top row
    EXPECT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();

    TransactionDecl wrong = decl;
    wrong.topButtons << u"Btn_first"_s;   // the screen shows no navigation buttons
    EXPECT_EQ(CheckDeclaration(wrong), QStringList{u"TQVDOC11: top row button \"Btn_first\" is no button of the screen"_s});
}

// A button of the screen's own declared before the exit stands after the
// record bar, right before "Salir" (the others keep their place after the
// confirm button), and runs its step as they do.
TEST_P(TransactionEngine, AButtonDeclaredBeforeTheExitStandsRightBeforeSalir)
{
    static int printed = 0;
    static const TransactionDecl decl = [] {
        TransactionDecl d = Document(false);
        d.object = u"TQVDOC15"_s;
        d.navigationButtons = true;
        d.designerButtons = {{.name = u"Btn_print"_s, .caption = u"Imprimir"_s,
                              .run = [](TransactionScreen&) { ++printed; }, .beforeExit = true},
                             {.name = u"Btn_extra"_s, .caption = u"Extra"_s, .run = [](TransactionScreen&) {}}};
        return d;
    }();
    EXPECT_EQ(CheckDeclaration(decl), QStringList());
    Open(decl);
    const auto x = [&](const char* name) {
        return screen->Button(QString::fromLatin1(name))->mapTo(screen.get(), QPoint(0, 0)).x();
    };
    EXPECT_LT(x("Btn_enter1"), x("Btn_extra"));
    EXPECT_LT(x("Btn_extra"), x("Btn_select"));
    EXPECT_LT(x("Btn_last"), x("Btn_print"));
    EXPECT_LT(x("Btn_print"), x("Btn_cancel"));
    printed = 0;
    QTest::mouseClick(screen->Button(u"Btn_print"_s), Qt::LeftButton);
    EXPECT_EQ(printed, 1);
}

// Buttons declared beside the totals stand before them on their row, under
// the grid, in their declared order, whether the totals sit in a grid of
// fields or flow; buttons declared disabled stay so whatever the screen does.
TEST_P(TransactionEngine, ButtonsBesideTheTotalsAndButtonsNeverEnabled)
{
    const auto withButtons = [](const TransactionDecl& from, const QString& object) {
        TransactionDecl d = from;
        d.object = object;
        d.navigationButtons = true;
        d.designerButtons = {{.name = u"Btn_uno"_s, .caption = u"Uno"_s, .run = [](TransactionScreen&) {}},
                             {.name = u"Btn_dos"_s, .caption = u"Dos"_s, .run = [](TransactionScreen&) {}}};
        d.besideTotalsButtons = {u"Btn_uno"_s, u"Btn_dos"_s};
        d.disabledButtons = {u"Btn_first"_s, u"Btn_select"_s, u"Btn_delete"_s};
        return d;
    };
    static const TransactionDecl inGrid = withButtons(TwoLevels(), u"TQVDOC13"_s);
    static const TransactionDecl flowing = withButtons(FlowingTotals(), u"TQVDOC14"_s);
    for (const TransactionDecl* d : {&inGrid, &flowing}) {
        SCOPED_TRACE(d->object.toStdString());
        EXPECT_EQ(CheckDeclaration(*d), QStringList());
        Open(*d);
        const auto at = [&](QWidget* w) { return QRect(w->mapTo(screen.get(), QPoint(0, 0)), w->size()); };
        QLabel* subtotalLabel = nullptr;
        for (QLabel* l : screen->findChildren<QLabel*>())
            if (l->buddy() == Field("edtSubtotal"))
                subtotalLabel = l;
        ASSERT_TRUE(subtotalLabel);
        const QRect first = at(screen->Button(u"Btn_uno"_s)), second = at(screen->Button(u"Btn_dos"_s));
        const QRect total = at(subtotalLabel);
        EXPECT_GT(first.top(), at(Grid()).bottom());
        EXPECT_LT(first.right(), second.left());
        EXPECT_LT(second.right(), total.left());
        EXPECT_TRUE(second.top() < total.bottom() && total.top() < second.bottom()) << "on the totals' row";
        EXPECT_LT(second.bottom(), at(screen->Button(u"Btn_cancel"_s)).top());

        const auto enabled = [&] {
            QStringList out;
            for (const char* name : {"Btn_first", "Btn_select", "Btn_delete", "Btn_next", "Btn_uno"})
                if (screen->Button(QString::fromLatin1(name))->isEnabled())
                    out << QString::fromLatin1(name);
            return out;
        };
        const QStringList open{u"Btn_next"_s, u"Btn_uno"_s};
        EXPECT_EQ(enabled(), open) << "opened";
        EnterLines();
        ASSERT_EQ(screen->Level(), 2) << messages.join(u" | "_s).toStdString();
        EXPECT_EQ(enabled(), QStringList{u"Btn_uno"_s}) << "at the lines";
        LeaveLines();
        EXPECT_EQ(enabled(), open) << "back on the header";
        screen->Unload();
        screen.reset();
    }

    TransactionDecl wrong = inGrid;
    wrong.besideTotalsButtons << u"Btn_tres"_s;
    wrong.topButtons << u"Btn_uno"_s;
    wrong.disabledButtons << u"Btn_tres"_s;
    EXPECT_EQ(CheckDeclaration(wrong),
              (QStringList{u"TQVDOC13: button \"Btn_uno\" is declared both in the top row and beside the totals"_s,
                           u"TQVDOC13: button \"Btn_tres\" beside the totals is no button of the screen"_s,
                           u"TQVDOC13: disabled button \"Btn_tres\" is no button of the screen"_s}));
}

} // namespace

namespace {

// A looked-up value among the fields above the grid shows the caption it is
// declared with before it; one declared with a blank caption (a name that
// follows its key) shows none.
TEST_P(TransactionEngine, LookedUpValuesShowTheirDeclaredCaptions)
{
    static const TransactionDecl decl = [] {
        TransactionDecl d = Document(false);
        d.object = u"TQVDOC12"_s;
        d.header.fields << FieldDecl{.column = u"Rfc"_s, .widget = u"edtRfc"_s, .kind = FieldKind::DisplayOnly,
                                     .label = u"R.F.C.:"_s, .derived = true}
                        << FieldDecl{.column = u"Razon"_s, .widget = u"edtRazon"_s, .kind = FieldKind::DisplayOnly,
                                     .label = u" "_s, .derived = true};
        return d;
    }();
    Open(decl);
    const auto captionOf = [&](const char* field) -> QLabel* {
        for (QLabel* l : screen->findChildren<QLabel*>())
            if (l->buddy() == Field(field))
                return l;
        return nullptr;
    };
    QLabel* rfc = captionOf("edtRfc");
    ASSERT_TRUE(rfc && rfc->isVisible());
    EXPECT_EQ(rfc->text(), u"R.F.C.:"_s);
    EXPECT_GE(rfc->width(), rfc->sizeHint().width());
    const QPoint labelAt = rfc->mapTo(screen.get(), QPoint(0, 0));
    const QPoint fieldAt = Field("edtRfc")->mapTo(screen.get(), QPoint(0, 0));
    EXPECT_LT(labelAt.x() + rfc->width(), fieldAt.x() + 1);
    EXPECT_LT(std::abs(labelAt.y() + rfc->height() / 2 - fieldAt.y() - Field("edtRfc")->height() / 2), 4);
    EXPECT_EQ(captionOf("edtRazon"), nullptr);
}

} // namespace
