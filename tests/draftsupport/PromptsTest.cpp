// The SAT key and breakfast-menu prompts driven like a user: search, choose
// with Enter, close with Esc; and the small lookups of the draft screen.
#include "DraftSupportDb.h"

#include "common/lookups/PBUSCAAREA_MOD.h"
#include "revenue/draftsupport/PCANCELAFACTX_MOD.h"
#include "revenue/draftsupport/PNUMSERIE_MOD.h"
#include "revenue/draftsupport/PREGACTY_MOD.h"
#include "tests/support/UserInput.h"
#include "revenue/draftsupport/WMUESTRACVEPROD.h"
#include "revenue/draftsupport/WMUESTRACVEUNIDAD.h"
#include "revenue/draftsupport/WMUESTRAMENUDIF.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace draftsupporttest;
using namespace revenue;

namespace {

// The static helpers drive a prompt through its own widgets, so the prompt must already be shown
// with QVObjDsp before they are called. Each test runs once per database engine through the suite
// instantiation below.
class Prompts : public DraftSupportDb {
protected:
    static QStringList Column(qv::screens::ListScreen& list, int column)
    {
        // The texts come back in the order of the model, so comparing the result checks sorting as
        // well as content. A model without rows gives an empty list, which is what the "zzz" case
        // expects.
        QStringList out;
        for (int r = 0; r < list.Model()->rowCount(); ++r)
            out << list.Model()->data(list.Model()->index(r, column), Qt::DisplayRole).toString();
        return out;
    }
    // Types the search text and moves into the grid, as a user does.
    static void Search(qv::screens::ListScreen& list, const QString& text)
    {
        // A missing search box makes the assertion leave this helper, not the test that called it.
        QLineEdit* e = list.Filter(QStringLiteral("edtQVVBuscar"));
        ASSERT_TRUE(e);
        e->setFocus();
        // Selecting the old text makes the typing replace it. An empty search text sends no keys,
        // so the box then keeps what it held.
        e->selectAll();
        QTest::keyClicks(e, text);
        // Leaving the box is what applies the search. Enter pressed inside the box works on the
        // unfiltered list instead, as the last part of the next test but one shows.
        list.Grid()->setFocus();
        Pump();
    }
    static void Choose(qv::screens::ListScreen& list, int row)
    {
        // The click makes the row current and Return then confirms it. Rows count from 0 in the
        // list as filtered at that moment.
        zeptest::ClickCell(list.Grid(), list.Model()->index(row, 0));
        QTest::keyClick(list.Grid(), Qt::Key_Return);
        Pump();
    }
};

TEST_P(Prompts, ProductSearchKeepsTheDescriptionsThatContainTheText)
{
    struct Case {
        const char* search;
        QStringList keys;
    };
    // Keys are expected in description order. Case and outer blanks do not matter, and the typed
    // text works as a pattern: "_" stands for one character, so "qu_so" finds "queso", and "%" for
    // a run of them, so "che%po" needs "che" with "po" somewhere after it.
    const Case cases[] = {
        {"", {"50131799", "50131702", "50131704", "50131800", "50131801", "84111506"}},
        {"leche", {"50131799", "50131702", "50131704"}},
        {"  LeChE ", {"50131799", "50131702", "50131704"}},
        {"%", {"50131799", "50131702", "50131704", "50131800", "50131801", "84111506"}},
        {"qu_so", {"50131800", "50131801"}},
        {"che%po", {"50131704"}},
        {"FACTURACIÓN", {"84111506"}},
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        WMUESTRACVEPROD prompt;
        // With NonWaiting, QVObjDsp returns while the screen is still open, which lets the test
        // type into it from the following lines.
        prompt.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        QString key;
        short found = 0;
        prompt.QVObjDsp(key, found);
        Pump();
        Search(prompt, QString::fromUtf8(c.search));
        EXPECT_EQ(Column(prompt, 0), c.keys) << c.search;
        prompt.Unload();
    }
}

TEST_P(Prompts, EnterReturnsTheChosenKeyItself)
{
    // The second of two keys with the same description comes back as itself.
    WMUESTRACVEPROD prompt;
    // One prompt object is opened four times here, so each opening must start without the search
    // or result of the one before. As QVObjDsp does not wait, the results are read from the
    // screen's fields after it closes.
    prompt.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    QString key = QStringLiteral("passed in");
    // Neither 7 nor "passed in" is a result expected below, so a value left over from the call
    // would show up.
    short found = 7;
    prompt.QVObjDsp(key, found);
    Pump();
    Search(prompt, QStringLiteral("queso"));
    // "queso" leaves 50131800 in row 0 and 50131801 in row 1. A lookup by description would find
    // two candidates, so the key has to come from the chosen row.
    Choose(prompt, 1);
    EXPECT_FALSE(prompt.isOpen());
    EXPECT_EQ(prompt.frAV5c_Clave, "50131801");
    EXPECT_EQ(prompt.frAV7ResProd, 1);

    // A search that matches nothing: Enter returns a blank key and 0.
    prompt.QVObjDsp(key, found);
    Pump();
    Search(prompt, QStringLiteral("zzz"));
    QTest::keyClick(prompt.Grid(), Qt::Key_Return);
    Pump();
    EXPECT_FALSE(prompt.isOpen());
    EXPECT_EQ(prompt.frAV5c_Clave, "");
    EXPECT_EQ(prompt.frAV7ResProd, 0);

    // Esc after moving onto a row: nothing chosen.
    prompt.QVObjDsp(key, found);
    Pump();
    // The click makes row 2 current, so a blank result shows that Esc discards the position in the
    // list.
    zeptest::ClickCell(prompt.Grid(), prompt.Model()->index(2, 0));
    QTest::keyClick(prompt.Grid(), Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(prompt.isOpen());
    EXPECT_EQ(prompt.frAV5c_Clave, "");
    EXPECT_EQ(prompt.frAV7ResProd, 0);

    // A search typed and not applied: Enter takes the row current in the list
    // as it stands (the first, in description order).
    prompt.QVObjDsp(key, found);
    Pump();
    QLineEdit* e = prompt.Filter(QStringLiteral("edtQVVBuscar"));
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("queso"));
    // The key goes to the box, which still has the focus, so the list remains complete and its
    // first row is 50131799. Had "queso" been applied, the result would be 50131800.
    QTest::keyClick(e, Qt::Key_Return);
    Pump();
    EXPECT_FALSE(prompt.isOpen());
    EXPECT_EQ(prompt.frAV5c_Clave, "50131799");
}

TEST_P(Prompts, TheCallerGetsTheKeyThroughTheModalCall)
{
    struct Case {
        int row;
        QString key;
    };
    // Units in name order: Kilogramo KGM, Kilogramo XKG, Pieza, Unidad de servicio.
    for (const Case& c : {Case{1, QStringLiteral("XKG")}, Case{3, QStringLiteral("E48")}}) {
        WMUESTRACVEUNIDAD prompt;
        // QVObjDsp waits here until the screen closes, so the user's actions have to be registered
        // before the call.
        WhenOpen(prompt, [&] {
            EXPECT_EQ(Column(prompt, 1),
                      (QStringList{"Kilogramo", "Kilogramo", "Pieza", "Unidad de servicio"}));
            Choose(prompt, c.row);
        });
        // QVObjDsp takes the unit by reference and writes the choice back. "ZZ" is neither a key
        // expected here nor a blank, so an argument left untouched fails the comparison.
        QString unit = QStringLiteral("ZZ");
        prompt.QVObjDsp(unit);
        EXPECT_EQ(unit, c.key);
    }
    // Closed with Esc: the caller's value is replaced by a blank.
    WMUESTRACVEUNIDAD prompt;
    WhenOpen(prompt, [&] {
        prompt.Grid()->setFocus();
        QTest::keyClick(prompt.Grid(), Qt::Key_Escape);
    });
    QString unit = QStringLiteral("ZZ");
    prompt.QVObjDsp(unit);
    EXPECT_EQ(unit, "");
}

TEST_P(Prompts, MenuPromptReturnsTheConceptNotTheNumber)
{
    WMUESTRAMENUDIF prompt;
    WhenOpen(prompt, [&] {
        EXPECT_EQ(Column(prompt, 0), (QStringList{"1", "2"}));
        // This prompt has no search box, and asking for one gives a null pointer.
        EXPECT_EQ(prompt.Filter(QStringLiteral("edtQVVBuscar")), nullptr);
        // Row 1 shows the number 2, yet the caller must receive the menu's text.
        Choose(prompt, 1);
    });
    QString menu;
    short found = 0;
    prompt.QVObjDsp(menu, found);
    EXPECT_EQ(menu, "LECHE, GALLETA INTEGRAL Y AMARANTO");
    EXPECT_EQ(found, 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Prompts, zeptest::BothEngines(), EngineName);

// ------------------------------------------------------------------ lookups

class DraftLookups : public DraftSupportDb {};

// The series argument starts as "passed" and must still hold it when the lookup finds nothing, so
// callers keep their own value in that case.
TEST_P(DraftLookups, SeriesOfADocumentType)
{
    struct Case {
        short branch, unit, tipdoc;
        QString series;
    };
    const Case cases[] = {
        {3, 1, 1, QStringLiteral("FP")},
        {3, 1, 3, QStringLiteral("NCP")},
        {3, 1, 4, QStringLiteral("NDP")},
        {3, 1, 2, QStringLiteral("passed")},   // a receipt gets no series
        {3, 9, 1, QStringLiteral("passed")},   // no such unit
    };
    for (const Case& c : cases) {
        QString series = QStringLiteral("passed");
        PNUMSERIE_MOD::Execute(c.branch, c.unit, c.tipdoc, series);
        EXPECT_EQ(series, c.series) << c.unit << "/" << c.tipdoc;
    }
}

TEST_P(DraftLookups, CancelledDocumentBySeriesAndFolio)
{
    // An 'X' in cancelfac marks a cancelled document and a blank one that is not. The lookup takes
    // no warehouse, so both rows of B/00000020 fit, and the 'X' of warehouse 5 gives the expected
    // 1.
    Exec({QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cancelfac) "
                         "VALUES (3, 1, 0, 'A', '00000010', 2, 1, 'X')"),
          QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cancelfac) "
                         "VALUES (3, 1, 0, 'A', '00000011', 2, 1, ' ')"),
          // The same series and folio in two warehouses: the last one decides.
          QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cancelfac) "
                         "VALUES (3, 1, 0, 'B', '00000020', 2, 1, ' ')"),
          QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cancelfac) "
                         "VALUES (3, 1, 5, 'B', '00000020', 2, 1, 'X')")});
    struct Case {
        const char* series;
        const char* folio;
        short expected;
    };
    // Blanks around the series or the folio must not prevent a match. The flag starts at 7, so 0
    // and 1 prove a document was found and 7 proves that none was.
    const Case cases[] = {
        {" A ", "00000010", 1},
        {"A", " 00000011", 0},
        {"B", "00000020", 1},
        {"A", "00000099", 7},   // no document: the flag as passed
    };
    for (const Case& c : cases) {
        short branch = 3, unit = 1, cancelled = 7;
        QString series = QString::fromLatin1(c.series), folio = QString::fromLatin1(c.folio);
        PCANCELAFACTX_MOD::Execute(branch, unit, series, folio, cancelled);
        EXPECT_EQ(cancelled, c.expected) << c.series << c.folio;
    }
}

TEST_P(DraftLookups, WarehouseBranchAndUnitNames)
{
    short branch = 3, unit = 1, warehouse = 5;
    QString b = QStringLiteral("b"), u = QStringLiteral("u"), w = QStringLiteral("w");
    PREGACTY_MOD::Execute(branch, unit, warehouse, b, u, w);
    // Names are cut to 35 characters, here in the middle of a word; the warehouse name below ends
    // the same way.
    EXPECT_EQ(b, "Sucursal Puebla de los Angeles y Re");   // 35 characters
    EXPECT_EQ(u, "Unidad Puebla Centro");
    EXPECT_EQ(w, "ALMACEN GENERAL DE PUEBLA PARA DESA");

    // Branch 3 and unit 1 gave names above, but with warehouse 6 all three arguments stay as
    // passed: the names are filled together or not at all.
    warehouse = 6;
    b = QStringLiteral("b"), u = QStringLiteral("u"), w = QStringLiteral("w");
    PREGACTY_MOD::Execute(branch, unit, warehouse, b, u, w);
    EXPECT_EQ(QStringList({b, u, w}), QStringList({"b", "u", "w"}));
}

TEST_P(DraftLookups, AreaOfABranchAndUnit)
{
    struct Case {
        short branch, unit, area, found;
    };
    for (const Case& c : {Case{3, 1, 20, 1}, Case{3, 1, 30, 0}, Case{4, 1, 20, 0}, Case{4, 1, 30, 1}}) {
        // The flag starts at the opposite of the expected value, so the lookup has to write both
        // outcomes. For area 30 of branch 3 it starts at 1 and must come back as 0.
        short b = c.branch, u = c.unit, a = c.area, found = 1 - c.found;
        PBUSCAAREA_MOD::Execute(b, u, a, found);
        EXPECT_EQ(found, c.found) << c.branch << "/" << c.unit << "/" << c.area;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DraftLookups, zeptest::BothEngines(), EngineName);

} // namespace
