// Every impossible date typed into a transaction screen's header is told by
// the engine, as the declared forms tell theirs: over every registered
// transaction screen with a date field the clerk types into, each such field
// is typed 31/02/2025 twice in a row and left with Tab, twice and left with
// Enter, and twice and confirmed with the screen's confirm button; every
// typing gives one "Fecha inválida" under the screen's date title and nothing
// else, the focus back on the field, its value the empty date, and nothing
// written. Every screen a date can be typed into names that title; the maize
// payment requests' "Fecha Pago" is told under its own.
#include "GridDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "payables/contra_recibo_documents/TCORE.h"
#include "payables/catalogs/TPERIODOS.h"
#include "payables/shell/UMOSKARIN.h"
#include "revenue/clients/TCATEMP.h"
#include "revenue/drafts/TFACTTMP.h"
#include "revenue/pending_stamping/TPORTIMBRAR.h"
#include "revenue/receipts/TFACT.h"
#include "revenue/shell/UTERVAL.h"
#include "single_window/payment/TVENTAUTEM.h"
#include "single_window/shell/UPELDORIX.h"
#include "treasury/concentration/Concentration.h"
#include "treasury/concentration/TCONCENTRACION.h"
#include "treasury/shell/UKRAVEN.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/screens/TransactionScreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace {

// The screens of the four programs, those a program registers only when it
// opens them included.
void RegisterAllScreens()
{
    RegisterUTERVALTargets();
    RegisterUMOSKARINTargets();
    RegisterUKRAVENTargets();
    RegisterUPELDORIXTargets();
    treasury::RegisterConcentrationScreens();
}

// A header field the clerk types a date into.
bool TypedDate(const LevelDecl& header, const FieldDecl& f)
{
    const ColumnDecl* c = header.column(f.column);
    return c && c->isDate() && !f.derived && f.kind == FieldKind::Enterable && f.visible;
}

// The registered screens with such a field.
QStringList ScreensWithHeaderDates()
{
    QStringList objects;
    for (const TransactionDecl* d : registry::Transactions())
        for (const FieldDecl& f : d->header.fields)
            if (TypedDate(d->header, f)) {
                objects << d->object;
                break;
            }
    objects.sort();
    return objects;
}

// How a screen is reached by its clerk: opened on a record whose fields
// before the dates hold, its own steps taken up to them.
struct Reach {
    QString object;
    QString program;
    QStringList rows;   // the record, where the demo has none
    std::function<void()> open;
};

class HeaderDates : public zeptest::ScreenTest {
protected:
    HeaderDates()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.FACTCXC"_s, u"ZEP.BKTEMREC"_s, u"ZEP.FACT1"_s, u"ZEP.FACT2"_s,
                                      u"ZEP.REMISIONFACTURADA"_s, u"ZEP.FACT"_s, u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s,
                                      u"ZEP.CLIENTEDIVERMASK"_s, u"ZEP.CATEMP"_s, u"ZEP.CORE1"_s, u"ZEP.CORE"_s,
                                      u"ZEP.PERIODOS"_s, u"ZEP.CONCENTRACIONTMP"_s, u"ZEP.CONCENTRACION"_s}})
    {
    }
    void SetUp() override
    {
        RegisterAllScreens();
        ScreenTest::SetUp();
    }
    void TearDown() override
    {
        Close();
        ScreenTest::TearDown();
    }
    void Close()
    {
        if (screen && screen->isLoaded())
            screen->Unload();
        Pump();
        screen.reset();
    }
    // The screen shown beside the caller, as its program calls it.
    template <class S, class... Args>
    void Open(Args... args)
    {
        auto s = std::make_unique<S>();
        s->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        s->QVObjDsp(args...);
        screen = std::move(s);
        Pump();
    }
    void Type(const QString& field, const QString& text) { zeptest::Type(screen.get(), field, text); }
    void TypeTab(const QString& field, const QString& text)
    {
        Type(field, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Pump();
    }
    // What a write of the field's column would change: the rows of its table
    // and those holding a date in it.
    QString Stored(const LevelDecl& header, const ColumnDecl& c)
    {
        QString s = Peek(u"SELECT COUNT(*) FROM %1"_s.arg(header.table));
        if (c.stored)
            s += u'/' + Peek(u"SELECT COUNT(*) FROM %1 WHERE %2 > '1900-01-01'"_s.arg(header.table, c.name));
        return s;
    }
    // The same over every date field typed into.
    QString Stored(const TransactionDecl& d)
    {
        QStringList s;
        for (const FieldDecl& f : d.header.fields)
            if (TypedDate(d.header, f))
                s << Stored(d.header, *d.header.column(f.column));
        return s.join(u' ');
    }
    // The screen reached, each of its date fields typed with an impossible
    // date twice per ending, each typing told once; the field's own text
    // typed back before the next.
    void TypeImpossibleDates(const Reach& r);
    // The messages since `from`, each as "title:text".
    QStringList TitledSince(qsizetype from) const
    {
        QStringList out;
        for (qsizetype i = from; i < requests.size(); ++i)
            out << requests[i].title + u':' + requests[i].text;
        return out;
    }

    std::unique_ptr<TransactionScreen> screen;
};


// How a typing ends: Tab, Enter, or a click on the screen's confirm button.
enum class Ending { Tab, Enter, Confirm };
const char* Name(Ending e) { return e == Ending::Tab ? "Tab" : e == Ending::Enter ? "Enter" : "confirm"; }

void HeaderDates::TypeImpossibleDates(const Reach& r)
{
    r.open();
    ASSERT_TRUE(screen && screen->isOpen()) << messages.join(u'|').toStdString();
    const TransactionDecl& d = screen->decl();
    ASSERT_EQ(d.object, r.object);
    EXPECT_FALSE(d.dateTitle.isEmpty());
    int fields = 0;
    for (const FieldDecl& f : d.header.fields) {
        if (!TypedDate(d.header, f))
            continue;
        ++fields;
        SCOPED_TRACE(f.widget.toStdString());
        const ColumnDecl& c = *d.header.column(f.column);
        QLineEdit* box = screen->Field(f.widget);
        ASSERT_TRUE(box && box->isVisible() && box->isEnabled());
        // Its text as the record holds it, typed back afterwards.
        const qsizetype opened = requests.size();
        Type(f.widget, box->text());
        const QString held = box->text();
        ASSERT_EQ(TitledSince(opened), QStringList());
        for (const Ending end : {Ending::Tab, Ending::Enter, Ending::Confirm}) {
            for (int typing = 1; typing <= 2; ++typing) {
                SCOPED_TRACE(std::string(Name(end)) + " #" + std::to_string(typing));
                const QString stored = Stored(d.header, c);
                const qsizetype before = requests.size();
                Type(f.widget, u"31/02/2025"_s);
                if (end == Ending::Confirm)
                    zeptest::Press(screen.get(), d.enterButton);
                else
                    QTest::keyClick(box, end == Ending::Tab ? Qt::Key_Tab : Qt::Key_Return);
                Pump();
                ASSERT_TRUE(screen->isOpen());
                EXPECT_EQ(TitledSince(before), QStringList{d.dateTitle + u":Fecha inválida"_s});
                EXPECT_EQ(QApplication::focusWidget(), box);
                ASSERT_EQ(screen->Level(), 1);
                EXPECT_TRUE(screen->Attr(1, f.column).value<qv::Date>().isEmpty());
                EXPECT_EQ(Stored(d.header, c), stored);
            }
        }
        const qsizetype typedBack = requests.size();
        TypeTab(f.widget, held);
        EXPECT_EQ(TitledSince(typedBack), QStringList());
    }
    EXPECT_GT(fields, 0);
}

TEST_P(HeaderDates, EveryImpossibleDateTypedIsToldOnceUnderTheScreensTitleAndNoneIsWritten)
{
    const QList<Reach> screens{
        {u"TFACT"_s, u"UTERVAL"_s,
         {u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, "
                   "nomcliente, rfcfact, fecfact, fecrevision, nbanco, ncuenta, condic, DesctoFact, retban, factreten, "
                   "cvemovcan, PagadoCon, ultconse, ctrlint) VALUES (1, 1, 1, 'RT', '00000123', 2, 2, 20, 20, "
                   "'COMERCIALIZADORA DEL CENTRO SA DE CV', 'CCE010101AB1', '2026-06-15 00:00:00', "
                   "'2026-06-30 00:00:00', 2, '01234567890', 1, 10, 0, 0, 0, 0, 0, 0)"_s},
         [this] {
             short tipdoc = 2, type = 2, emfc = 1, scfc = 1, alfc = 1;
             int client = 20, consec = 123;
             QString number = u"00000123"_s, mode = u"UPD"_s, series = u"RT"_s, branch = u"OFICINAS CENTRALES"_s,
                     unit = u"UNIDAD CENTRAL"_s;
             Open<revenue::TFACT>(tipdoc, type, client, number, emfc, scfc, alfc, mode, consec, series, branch, unit);
         }},
        {u"TFACTTMP"_s, u"UTERVAL"_s,
         {u"INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, domici, domici2, ciudad, "
                   "NumeroCtaCliente, metodoCobro, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, D_CODIGO_Cte) VALUES "
                   "(1, 1, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', 'AV. REVOLUCION 10', 'SAN ANGEL', "
                   "'CIUDAD DE MEXICO', '012180001234567890', 3, 3, 'PUE', 'G03', '01000')"_s,
                   u"INSERT INTO ZEP.FACTTMP (tipdoctmp, tipctetmp, ncliente2tmp, emfctmp, scfctmp, alfctmp, "
                   "consecfactmp, numsertmp, numfacttmp, fecfacttmp, condictmp, cvecantmp, nclientetmp, nomclientetmp, "
                   "rfcfacttmp, comentfacttmp, factretentmp, retbantmp, DesctoTmp, ultconsetmp, c_CveFormaPago, "
                   "c_CveMetodoPago, c_CveUsoCFDI, fecfacttmp2, fecflujotmp) VALUES (1, 2, 10, 1, 1, 1, 123, 'FC', "
                   "'00000123', '2025-03-10 00:00:00', 1, 1, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', "
                   "'PRIMER BORRADOR', 0, 0, 10, 0, 3, 'PUE', 'G03', '0001-01-01 00:00:00', "
                   "'0001-01-01 00:00:00')"_s},
         [this] {
             short tipdoc = 1, tipcte = 2, emfc = 1, scfc = 1, alfc = 1, person = 2;
             int client = 10, consec = 123;
             QString number = u"123"_s, mode = u"UPD"_s, series = u"FC"_s, serx, folx, uuid,
                     branch = u"OFICINAS CENTRALES"_s, unit = u"UNIDAD CENTRAL"_s, relation, user = u"CAPTURISTA"_s;
             Open<revenue::TFACTTMP>(tipdoc, tipcte, client, number, emfc, scfc, alfc, mode, consec, series, person,
                                     serx, folx, uuid, branch, unit, relation, user);
         }},
        {u"TPORTIMBRAR"_s, u"UTERVAL"_s, {},
         [this] {
             short tipdoc = 1, tipcte = 2, emfc = 1, scfc = 1, alfc = 0;
             int client = 10, consec = 0;
             QString number = u"00000001"_s, mode = u"UPD"_s, series = u"PT"_s, branch = u"OFICINAS CENTRALES"_s,
                     unit = u"UNIDAD CENTRAL"_s, relation;
             Open<revenue::TPORTIMBRAR>(tipdoc, tipcte, client, number, emfc, scfc, alfc, mode, consec, series, branch,
                                        unit, relation);
         }},
        {u"TCATEMP"_s, u"UTERVAL"_s, {},
         [this] {
             short branch = 1, unit = 1;
             int client = 1;
             QString mode = u"UPD"_s;
             Open<revenue::TCATEMP>(branch, unit, client, mode);
         }},
        {u"TPERIODOS"_s, u"UMOSKARIN"_s, {},
         [this] {
             Open<payables::TPERIODOS>();
             // A year's generation: its first Monday is typed after the year.
             zeptest::Press(screen.get(), u"Ins_anio"_s);
             TypeTab(u"edtQVVA"_s, u"2028"_s);
         }},
        {u"TCORE"_s, u"UMOSKARIN"_s, {},
         [this] {
             Open<payables::TCORE>();
             for (const auto& [field, text] : {std::pair{u"edtQVA359"_s, u"2026"_s}, {u"edtQVA140"_s, u"5"_s},
                                               {u"edtQVA141"_s, u"1"_s}, {u"edtQVA142"_s, u"1"_s},
                                               {u"edtQVA96"_s, u"820"_s}, {u"edtQVA360"_s, u"49"_s}})
                 TypeTab(field, text);
         }},
        {u"TCONCENTRACION"_s, u"UKRAVEN"_s, {},
         [this] {
             short branch = 7, unit = 3, year = 2026;
             int folio = 3;
             QString mode = u"UPD"_s;
             Open<treasury::TCONCENTRACION>(branch, unit, folio, year, mode);
         }},
    };
    QStringList reached;
    for (const Reach& r : screens)
        reached << r.object;
    reached.sort();
    // A screen given a date field is reached here too.
    EXPECT_EQ(reached, ScreensWithHeaderDates());

    for (const Reach& r : screens) {
        SCOPED_TRACE(r.object.toStdString());
        const TransactionDecl* d = registry::FindTransaction(r.object);
        ASSERT_TRUE(d);
        UseProgram(r.program);
        Exec(r.rows);
        const QString stored = Stored(*d);
        TypeImpossibleDates(r);
        Close();
        // Nor is anything written when the screen has gone.
        EXPECT_EQ(Stored(*d), stored);
    }
}

// Every screen a date can be typed into, in its header or in a grid's cell,
// names the title of its "Fecha inválida".
TEST(TransactionDateTitles, EveryScreenThatTakesADateNamesItsTitle)
{
    RegisterAllScreens();
    const QStringList headerDates = ScreensWithHeaderDates();
    QStringList untitled;
    for (const TransactionDecl* d : registry::Transactions()) {
        bool dates = headerDates.contains(d->object);
        for (const LevelDecl& g : d->grids)
            for (const GridColumnDecl& gc : g.gridColumns) {
                const ColumnDecl* c = g.column(gc.column);
                dates = dates || (c && c->isDate() && gc.edit != CellEdit::Never && gc.kind == CellKind::Text);
            }
        if (dates && d->dateTitle.trimmed().isEmpty())
            untitled << d->object;
    }
    EXPECT_EQ(untitled, QStringList());
}

// The maize payment requests: an impossible "Fecha Pago" is refused under
// the screen's own title, the cursor kept on the cell, the request's date
// left as stored.
class PaymentRequestDates : public zeptest::ScreenTest {
protected:
    PaymentRequestDates() : ScreenTest({.resetTables = {u"ZEP.VENTAUTEM"_s}}) {}
};

TEST_P(PaymentRequestDates, AnImpossiblePaymentDateIsToldUnderTheScreensTitle)
{
    single_window::RegisterPaymentQueryScreens();
    UseProgram(u"UPELDORIX"_s);
    Exec({u"INSERT INTO ZEP.VENTAUTEM (tfsuccve, tfuopcve, tffolio, tfprovcls, tfprovrfc, tfprovnume, tfprovnombre, "
          "tfcorenum, tfcorenumt, tfactimpneto, tfactfepago, tfactnuchek, tfactnumbco, tfactnumcta, tfactprovebco, "
          "tfactprovecta, tfactstatus, tfactcoreiden, tfactsuccvepag, tfactuopcvepag, tfpagotxt, tfbandera, tfZAVOD, "
          "tfSelec, tfmovto, tfobser11, tfobser22, tfobser33) VALUES (1, 1, 601, 2, 'AGR990909ZZ6', 102, "
          "'PROVEEDOR', 0, 'X.', 1700.50, '2026-12-15 00:00:00', 778899, 4, '0123456789', 'BANORTE', '7788990011', "
          "'P', ' ', 3, 2, 'CHEQUE', 1, 0, 0, ' ', ' ', ' ', ' ')"_s});
    single_window::TVENTAUTEM screen;
    screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    screen.QVObjDsp(short(1), short(1), u"DEMO"_s, short(2));
    Pump();
    TransactionGridView* grid = screen.GridView(2);
    ASSERT_TRUE(grid);
    int column = -1;
    const LevelDecl& lines = screen.decl().level(2);
    for (int g = 0; g < lines.gridColumns.size(); ++g)
        if (lines.gridColumns[g].column == u"tfactfepago"_s)
            column = g;
    ASSERT_GE(column, 0);
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "left");
        requests.clear();
        gridtest::Click(grid, 0, column);
        gridtest::Type(u"31/02/2025"_s);
        if (confirm)
            zeptest::Press(&screen, screen.decl().enterButton);
        else
            gridtest::Key(Qt::Key_Tab);
        QStringList titled;
        for (const qv::MessageRequest& m : requests)
            titled << m.title + u':' + m.text;
        EXPECT_EQ(titled, QStringList{u"VentaUTem:Fecha inválida"_s});
        EXPECT_EQ(grid->currentIndex().column(), column);
        gridtest::Key(Qt::Key_Escape);   // the edit dropped
    }
    EXPECT_EQ(Peek(u"SELECT tfactfepago FROM ZEP.VENTAUTEM WHERE tffolio = 601"_s).left(10), u"2026-12-15"_s);
    screen.close();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(Engines, HeaderDates, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, PaymentRequestDates, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
