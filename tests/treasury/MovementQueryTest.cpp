// The movement query of funds dispersion as a clerk uses it: filters typed
// into the panel's fields, the grid reloaded, the lines each combination of
// filters selects; an impossible date; the spreadsheet of the selection with
// its names, amounts and level texts.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "treasury/reports/RCODICONSULTAEXCEL_MOD.h"
#include "treasury/reports/WXCONSULTA.h"

#include "runtime/core/Message.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/ShellAccess.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using treasury::reports::WXCONSULTA;

namespace {

// The reports' rows are of 2059 (and 2058), years of their own: the demo lays
// out the year it is made in and the next, never these.

class MovementQuery : public zeptest::ScreenTest {
protected:
    MovementQuery()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.DISPERSION1"_s, u"ZEP.DISPERSION"_s, u"ZEP.AREAS"_s,
                                      u"CATALOGOS.V_PARTIDA"_s}},
                     {u"Default"_s, u"cataoracle"_s}) {}
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UseProgram(u"UKRAVEN"_s);
        ASSERT_TRUE(files.isValid());
        folder = files.filePath(u"salidas"_s);
        const QString ini = files.filePath(u"UKRAVEN.INI"_s);
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(u"[QVFiles]\r\nReportPath=%1\r\n"_s.arg(folder).toUtf8());
        f.close();
        QV_DISP_MOD::IniFile = ini;
        opener = qv::SetDesktopOpener([this](const QString& file) {
            opened << file;
            return true;
        });
        // Lines of March 2059 in branch 1 (units 1, 2 and 9, which the unit
        // view lacks) and in branch 5.
        Exec(QStringList{
              u"INSERT INTO ZEP.AREAS (emep, scep, arearesp, nomarearesp) VALUES (1, 1, 100, 'Compras')"_s,
              u"INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, PARTDES) VALUES (2009, 21010001, 'NOMBRE DE 2009')"_s,
              u"INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, PARTDES) VALUES (2059, 21010001, 'Papeleria 2059')"_s}
             + line(1, 1, 1, "2059-03-03", 21010001, 100, 1, "100.00", "0.16", "116.00", "OF-1", "2059-03-05", 11)
             + line(1, 1, 2, "2059-03-10", 26010001, 100, 2, "1234.50", "0.16", "1432.02", " ", "0001-01-01", 12)
             + line(1, 2, 1, "2059-03-17", 31010001, 500, 3, "500.00", "0", "500.00", "OF-2", "2059-03-20", 13)
             + line(1, 9, 1, "2059-03-03", 21010001, 100, 1, "77.00", "0", "77.00", " ", "0001-01-01", 15)
             + line(5, 1, 1, "2059-03-03", 21010001, 100, 4, "100.00", "0.16", "116.00", " ", "2059-03-04", 14));
    }
    void TearDown() override
    {
        panel.reset();
        // The catalogue rows of the fixture, which other tests read.
        if (!IsSkipped())
            Exec({u"DELETE FROM ZEP.DISPERSION1 WHERE ayodis = 2059"_s, u"DELETE FROM ZEP.DISPERSION WHERE ayodis = 2059"_s,
                  u"DELETE FROM CATALOGOS.V_PARTIDA WHERE PARTAYO IN (2009, 2059)"_s,
                  u"DELETE FROM ZEP.AREAS WHERE emep = 1 AND scep = 1 AND arearesp = 100"_s});
        qv::SetDesktopOpener(opener);
        QV_DISP_MOD::IniFile.clear();
        ScreenTest::TearDown();
    }
    // A request and its one line.
    static QStringList line(int branch, int unit, int folio, const char* date, int item, int area, int level,
                        const char* amount, const char* rate, const char* total, const char* letter,
                        const char* paid, int folio2)
    {
        const QString d = QString::fromLatin1(date) + u" 00:00:00"_s;
        return {u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecha_pago, foldis2, periodo) "
               "VALUES (%1, %2, %3, 2059, '%4', '%5 00:00:00', %6, 10)"_s
                   .arg(branch).arg(unit).arg(folio).arg(d, QString::fromLatin1(paid)).arg(folio2),
                u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
              "area_solicitante, nivel_tramite, importedis, tasaiva, importetotal, oficioautorizacion, fecha_pago1) "
              "VALUES (%1, %2, %3, 2059, '%4', %5, %6, 0, %7, %8, %9, %10, '%11', '%12 00:00:00')"_s
                  .arg(branch).arg(unit).arg(folio).arg(d).arg(item).arg(area).arg(level)
                  .arg(QString::fromLatin1(amount), QString::fromLatin1(rate), QString::fromLatin1(total),
                       QString::fromLatin1(letter), QString::fromLatin1(paid))};
    }
    void Open(short branch)
    {
        panel = std::make_unique<WXCONSULTA>();
        short b = branch, u = 1;
        panel->QVObjDsp(b, u);
        Pump();
    }
    void TypeField(const char* field, const char* text)
    {
        zeptest::Type(panel.get(), QString::fromLatin1(field), QString::fromUtf8(text));
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at ? at : zeptest::LineEdit(panel.get(), QString::fromLatin1(field)), Qt::Key_Tab);
        Pump();
    }
    // The unique folios the grid lists, in its order.
    QStringList Listed() const
    {
        QStringList out;
        auto* model = panel->Model();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->data(model->index(r, 9), Qt::DisplayRole).toString();
        return out;
    }
    QString File() const
    {
        QFile f(QDir(folder).filePath(u"CONSULTACODI.XLS"_s));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QTemporaryDir files;
    QString folder;
    QStringList opened;
    qv::DesktopOpener opener;
    std::unique_ptr<WXCONSULTA> panel;
};

TEST_P(MovementQuery, EachCombinationOfFiltersSelectsItsLines)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* listed;
    };
    const std::vector<Case> cases = {
        {"the working branch only; unit 9 has no unit row", {}, "11 12 13"},
        {"no branch at all",
         {{"edtQVVEmpcve", "0"}, {"edtQVVFempcve", "0"}, {"edtQVVEffecha", "01/03/2059"}, {"edtQVVFefefi", "31/03/2059"}},
         "11 12 13 14"},
        {"only the initial unit: that unit", {{"edtQVVSuccve", "2"}}, "13"},
        {"only the final unit: from 0 up to it", {{"edtQVVFsuccve", "1"}}, "11 12"},
        {"only the final request date: on or before it", {{"edtQVVFefefi", "10/03/2059"}}, "11 12"},
        {"only the initial request date: that day", {{"edtQVVEffecha", "03/03/2059"}}, "11"},
        {"both request dates", {{"edtQVVEffecha", "04/03/2059"}, {"edtQVVFefefi", "17/03/2059"}}, "12 13"},
        {"only the final payment date: the empty date lies below it", {{"edtQVVFefefi1", "05/03/2059"}}, "11 12"},
        {"only the final amount: exactly that amount", {{"edtQVVFeimpfi", "1234.50"}}, "12"},
        {"both amounts", {{"edtQVVImporte", "100"}, {"edtQVVFeimpfi", "600"}}, "11 13"},
        {"budget items between", {{"edtQVVPpartida", "26010001"}, {"edtQVVFppartida", "31010001"}}, "12 13"},
        {"the letter, typed in small letters", {{"edtQVVRefe", "of-2"}}, "13"},
        {"the unique folio", {{"edtQVVFolio", "12"}}, "12"},
        {"an inverted range selects nothing", {{"edtQVVPpartida", "31010001"}, {"edtQVVFppartida", "21010001"}}, ""},
    };
    for (const Case& c : cases) {
        Open(1);
        ASSERT_TRUE(panel->isOpen()) << c.what;
        EXPECT_TRUE(Listed().isEmpty()) << c.what << ": empty until the first reload";
        for (const auto& [field, text] : c.typed)
            TypeField(field, text);
        zeptest::Press(panel.get(), u"Btn_refresh"_s);
        EXPECT_EQ(Listed().join(u' '), QString::fromLatin1(c.listed)) << c.what;
        panel->Unload();
        Pump();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_P(MovementQuery, LevelListBranchOfficeAndTheGridsValues)
{
    // A branch above 1 queries its own branch only: both boxes show it, disabled.
    Open(5);
    for (const char* box : {"edtQVVEmpcve", "edtQVVFempcve"}) {
        EXPECT_EQ(zeptest::LineEdit(panel.get(), QString::fromLatin1(box))->text(), u"5"_s);
        EXPECT_FALSE(zeptest::LineEdit(panel.get(), QString::fromLatin1(box))->isEnabled());
    }
    zeptest::Press(panel.get(), u"Btn_refresh"_s);
    EXPECT_EQ(Listed(), (QStringList{u"14"_s, u"5"_s}));   // unit 1, then the demo's unit 2
    panel->Unload();
    Pump();

    // Head office, level "BANCOS" chosen in the list: Enter reloads after the change.
    Open(1);
    zeptest::Choose(panel.get(), u"cmbQVVNivel_tramite"_s, 2);
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    ASSERT_EQ(Listed(), QStringList{u"13"_s});
    auto* model = panel->Model();
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c)
        cells << model->data(model->index(0, c), Qt::DisplayRole).toString();
    EXPECT_EQ(cells, (QStringList{u"OFICINAS CENTRALES"_s, u"UNIDAD NORTE"_s, u"17/03/2059"_s, u"20/03/2059"_s,
                                  u"31010001"_s, u"500.00"_s, u"0.00"_s, u"500.00"_s, u"OF-2"_s, u"13"_s, u"BANCOS"_s}))
        << cells.join(u'|').toStdString();
    // Another level: the line's VAT worked out exactly from amount and rate.
    zeptest::Choose(panel.get(), u"cmbQVVNivel_tramite"_s, 1);
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    ASSERT_EQ(Listed(), QStringList{u"12"_s});
    EXPECT_EQ(model->data(model->index(0, 6), Qt::DisplayRole).toString(), u"197.52"_s);
    EXPECT_EQ(model->data(model->index(0, 10), Qt::DisplayRole).toString(), u"AREA DE SOL."_s);
}

TEST_P(MovementQuery, ImpossibleDateIsToldUnderThePanelsTitle)
{
    QStringList titles;
    qv::ScopedMessageHandler handler([&](const qv::MessageRequest& r) {
        titles << r.title + u": "_s + r.text;
        return qv::MsgAnswer::Ok;
    });
    Open(1);
    TypeField("edtQVVEffecha", "31/02/2059");
    EXPECT_EQ(titles, QStringList{u"XConsulta: Fecha inválida"_s});
    EXPECT_EQ(QApplication::focusWidget(), zeptest::LineEdit(panel.get(), u"edtQVVEffecha"_s));
    EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVEffecha"_s)->text(), QString());
    // The filter holds the empty date: the reload lists the branch's lines.
    zeptest::Press(panel.get(), u"Btn_refresh"_s);
    EXPECT_EQ(Listed().join(u' '), u"11 12 13"_s);
}

TEST_P(MovementQuery, SpreadsheetOfTheSelectionInTheOutputFolder)
{
    Open(1);
    TypeField("edtQVVEmpcve", "0");
    TypeField("edtQVVFempcve", "0");
    TypeField("edtQVVEffecha", "01/03/2059");
    TypeField("edtQVVFefefi", "31/03/2059");
    // A workstation whose numbers use "," for decimals: the file keeps the pictures'.
    const QLocale before = QLocale();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    zeptest::Press(panel.get(), u"Btn_refres1"_s);
    QLocale::setDefault(before);
    const QString path = QDir(folder).filePath(u"CONSULTACODI.XLS"_s);
    EXPECT_EQ(messages, QStringList{u"El archivo fue guardado como: "_s + QDir::toNativeSeparators(path)});
    EXPECT_EQ(opened, QStringList{path});
    const QString html = File();
    ASSERT_FALSE(html.isEmpty());
    // Heading, then the lines by branch and unit, unit 9's line too.
    const QStringList inOrder = {
        u"<HTML><HEAD></HEAD><BODY>"_s, u"MODULO DE CONCENTRACI\u00d3N Y DISPERSI\u00d3N DE FONDOS"_s,
        u"CONSULTA DE MOVIMIENTOS"_s, u"FECHA DE PAGO"_s, u"</TABLE>"_s, u"<BR>"_s,
        // line 11: the item's name of the line's year, the area's name
        u"UNIDAD CENTRAL"_s, u"21010001"_s, u"Papeleria 2059"_s, u"03/03/2059"_s, u"COMPRAS"_s, u"OF-1"_s,
        u"100.00"_s, u"16.00"_s, u"116.00"_s, u"TESORERIA"_s, u"05/03/2059"_s,
        // line 12: separators by the picture, VAT 1,234.50 x 0.16
        u"1,234.50"_s, u"197.52"_s, u"1,432.02"_s, u"AREA DE SOL."_s,
        u"UNIDAD NORTE"_s, u"BANCOS"_s,
        u"77.00"_s,                     // unit 9, missing from the unit view
        u"ENVIADO"_s};
    qsizetype at = 0;
    for (const QString& t : inOrder) {
        const qsizetype next = html.indexOf(t, at);
        EXPECT_GE(next, 0) << t.toStdString();
        if (next >= 0)
            at = next + t.size();
    }
    EXPECT_FALSE(html.contains(u"NOMBRE DE 2009"_s));
    EXPECT_FALSE(html.contains(u"TESORER\u00cdA"_s));
    // Names are the line's own: unit 9 shows no unit name of the line before it.
    EXPECT_EQ(html.count(u"UNIDAD NORTE"_s), 1);
    EXPECT_EQ(html.count(u"COMPRAS"_s), 2);   // the two lines of unit 1, area 100
    // The panel's filters are as they were.
    EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVEmpcve"_s)->text(), u"0"_s);

    // A selection without lines, from the menu's entry: the heading alone, the file replaced.
    TypeField("edtQVVFolio", "999");
    panel->QVDspMnu(BQVM_MOD::MenuBar(), u"rptexcel"_s);
    Pump();
    EXPECT_EQ(opened.size(), 2);
    const QString empty = File();
    EXPECT_TRUE(empty.contains(u"CONSULTA DE MOVIMIENTOS"_s));
    EXPECT_FALSE(empty.contains(u"116.00"_s));
    EXPECT_TRUE(empty.trimmed().endsWith(u"<BR>"_s)) << empty.right(200).toStdString();
}

// The panel's declarations pass the engine's own checks.
TEST(MovementQueryDeclarations, AreSound)
{
    treasury::reports::RegisterMovementQueryScreens();
    EXPECT_EQ(qv::screens::CheckDeclaration(WXCONSULTA::Declaration()), QStringList());
    EXPECT_EQ(qv::screens::CheckDeclaration(WXCONSULTA::Panel()), QStringList());
    EXPECT_NE(qv::screens::registry::FindList(u"WXCONSULTA"_s), nullptr);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, MovementQuery, testing::Values(qv::data::Engine::Sqlite, qv::data::Engine::Postgres),
                         zeptest::EngineName);
