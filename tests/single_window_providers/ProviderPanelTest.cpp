// The provider catalog panel as the clerk works it: filters given and the
// list reloaded, changes opened for the chosen row, and the catalog exported
// as a spreadsheet file that is announced and opened only once written.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "single_window/providers/TCPPROVEEDORES.h"
#include "single_window/providers/WCPCATPROV.h"
#include "single_window/providers/WCPLISTAPROV.h"

#include "runtime/core/Ansi.h"
#include "runtime/core/Clock.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/ShellAccess.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using single_window::WCPCATPROV;

namespace {

// Holds one panel at a time and gives back, after each test, the program-wide settings that the
// export test replaces.
class ProviderPanel : public zeptest::ScreenTest {
protected:
    ProviderPanel() : ScreenTest({.demo = true, .resetTables = {u"ZEP.CPPROVEEDORES"_s}}) {}
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // the suppliers other demos add are set aside: these lists show the catalog demo's own
        Exec({u"DELETE FROM ZEP.CPPROVEEDORES WHERE CPprovrfc NOT IN ('PAP900101AB1', 'GOLJ750315QX2', "
              "'LIM880808KL3', 'TRA010203MN4', 'HEMM600101AA5', 'AGR990909ZZ6', 'RAMS701010BB7')"_s});
    }
    void TearDown() override
    {
        if (panel && panel->isLoaded())
            panel->Unload();
        Pump();
        panel.reset();
        // The ini path and the desktop opener outlive the fixture. Left as they were, they would
        // point later tests at a deleted temporary folder and at a lambda holding a reference to a
        // local list that is gone.
        QV_DISP_MOD::IniFile = savedIni_;
        qv::SetDesktopOpener({});
        ScreenTest::TearDown();
    }
    void Open(short group, short branch = 1)
    {
        // A test may open several panels in a row. The earlier one is unloaded and its events
        // handled first, so it is closed before its replacement is shown.
        if (panel && panel->isLoaded()) {
            panel->Unload();
            Pump();
        }
        panel = std::make_unique<WCPCATPROV>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short b = branch, u = 5, g = group;
        QString user = u"ADMIN"_s;
        panel->QVObjDsp(b, u, user, g);
        Pump();
    }
    // Sets all four filters and reloads with F5, sent to the widget that has the focus. The status
    // is the entry's position in the combo box, from 0.
    void Filter(const QString& rfc, const QString& number, const QString& name, int status)
    {
        zeptest::Type(panel.get(), u"edtQVVCpprovrfc"_s, rfc);
        zeptest::Type(panel.get(), u"edtQVVCpprovnum"_s, number);
        zeptest::Type(panel.get(), u"edtQVVDescripcion"_s, name);
        zeptest::Choose(panel.get(), u"cmbQVVCpestatus"_s, status);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        Pump();
    }
    QStringList Rfcs()
    {
        QStringList out;
        auto* m = panel->Grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
    // The report's question answered with the lowest number, or cancelled.
    void AnswerReport(const QString& lowest, bool ok)
    {
        // Call this before pressing the export button: the question is modal and holds the press
        // until it is answered, so the answer has to be waiting in the event queue. The arguments
        // are captured by value because this function has returned by the time the lambda runs.
        QTimer::singleShot(0, zeptest::ThisTest(), [=] {
            auto* dlg = qobject_cast<AskDia2*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dlg->AskTBox[0]->setFocus();
            // Selecting everything makes the typed number replace whatever the box offers instead
            // of being added to it.
            dlg->AskTBox[0]->selectAll();
            QTest::keyClicks(dlg->AskTBox[0], lowest);
            QTest::mouseClick(dlg->findChild<QPushButton*>(ok ? u"AskBtn0"_s : u"AskBtn1"_s), Qt::LeftButton);
        });
    }
    std::unique_ptr<WCPCATPROV> panel;
    // Taken when the fixture is built, before a test can set another path.
    QString savedIni_ = QV_DISP_MOD::IniFile;
};

TEST_P(ProviderPanel, FiltersChooseTheProvidersOfTheGroup)
{
    // Unlike the selection list, filters here add to each other: with "ZZZ", "4" and "papel" no
    // RFC matches, the number brings TRA010203MN4 and the name PAP900101AB1. Group and status
    // still narrow the result: "a" lists both of these under General, but just PAP900101AB1 under
    // Activo. In group 2, AGR990909ZZ6 comes before HEMM600101AA5 although its number is higher.
    struct Case {
        short group;
        QString rfc, number, name;
        int status;   // 0 General, 1 Activo, 2 Inactivo, 3 Detener pago
        QStringList listed;
    } cases[] = {
        {1, QString(), QString(), QString(), 0, {}},   // no filter given: nothing
        {1, u"a"_s, QString(), QString(), 0, {u"PAP900101AB1"_s, u"TRA010203MN4"_s}},
        {1, u"A"_s, QString(), QString(), 1, {u"PAP900101AB1"_s}},
        {1, QString(), u"2"_s, QString(), 1, {u"GOLJ750315QX2"_s}},
        {1, QString(), QString(), u"limp"_s, 3, {u"LIM880808KL3"_s}},
        {1, u"P_P9%A"_s, QString(), QString(), 0, {u"PAP900101AB1"_s}},
        {1, u"ZZZ"_s, u"4"_s, u"papel"_s, 0, {u"PAP900101AB1"_s, u"TRA010203MN4"_s}},   // any filter may match
        {2, u"A"_s, QString(), QString(), 0, {u"AGR990909ZZ6"_s, u"HEMM600101AA5"_s, u"RAMS701010BB7"_s}},
        {2, u"A"_s, QString(), QString(), 2, {u"RAMS701010BB7"_s}},
    };
    for (const Case& c : cases) {
        // A new panel for each case, so no filter or row is carried over from the one before.
        Open(c.group);
        EXPECT_TRUE(Rfcs().isEmpty());   // empty until the first reload
        Filter(c.rfc, c.number, c.name, c.status);
        EXPECT_EQ(Rfcs(), c.listed) << c.group << " '" << c.rfc.toStdString() << "' '" << c.number.toStdString()
                                    << "' '" << c.name.toStdString() << "' " << c.status;
    }
}

TEST_P(ProviderPanel, ChangeAndDeleteOpenTheTransactionForTheChosenRow)
{
    Open(1);
    // No row is chosen yet, so both buttons answer with an error.
    zeptest::Press(panel.get(), u"Btn_edit"_s);
    EXPECT_EQ(messages, QStringList{u"Error: Para modificar un registro, primero debe seleccionar un proveedor..."_s});
    messages.clear();
    zeptest::Press(panel.get(), u"Btn_delete"_s);
    EXPECT_EQ(messages, QStringList{u"Error: Para eliminar un registro, primero debe seleccionar un proveedor..."_s});

    Filter(u"GOLJ"_s, QString(), QString(), 0);
    ASSERT_EQ(Rfcs(), QStringList{u"GOLJ750315QX2"_s});
    // The filter left a single row, so row 0 is known to be GOLJ750315QX2 when the click chooses
    // it.
    zeptest::ClickCell(panel->Grid(), panel->Grid()->model()->index(0, 0));
    QString rfc, mode;
    // Queued ahead of the press, this runs while the transaction is open, notes its key and mode,
    // and unloads it so that the press can finish. The strings captured by reference are read
    // after that.
    QTimer::singleShot(0, zeptest::ThisTest(), [&] {
        const auto open = frame->findChildren<single_window::TCPPROVEEDORES*>();
        for (auto* t : open)
            if (t->isOpen()) {
                rfc = t->Attr(1, u"CPprovrfc"_s).toString();
                mode = t->CallMode();
                t->Unload();
            }
    });
    zeptest::Press(panel.get(), u"Btn_edit"_s);
    EXPECT_EQ(rfc, "GOLJ750315QX2");
    EXPECT_EQ(mode, "UPD");
    EXPECT_EQ(Rfcs(), QStringList{u"GOLJ750315QX2"_s});   // listed again after the change
}

TEST_P(ProviderPanel, ExportWritesTheCatalogAndTellsWhere)
{
    // The group gives the first word, then come branch, unit and the date as two-digit day, month
    // and year: group 2, branch 1, unit 3 on 5 January 2025 gives MAÍZ_S1_U3_050125.XLS.
    EXPECT_EQ(WCPCATPROV::ExportName(1, 1, 5, QDate(2024, 3, 15)), "BIENES_S1_U5_150324.XLS");
    EXPECT_EQ(WCPCATPROV::ExportName(2, 1, 3, QDate(2025, 1, 5)), "MAÍZ_S1_U3_050125.XLS");

    QTemporaryDir files;
    // The test never creates this folder, so finding the file in it later also shows that the
    // export makes a missing folder.
    const QString folder = files.filePath(u"exports"_s);
    const QString ini = files.filePath(u"UPELDORIX.INI"_s);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("[QVFiles]\nReportPath=" + folder + "\n").toUtf8());
    // Closing writes the buffered text to disk before the program reads the ini file.
    f.close();
    QV_DISP_MOD::IniFile = ini;
    QStringList opened;
    // Stands in for the desktop: it notes the path and reports success, so no spreadsheet program
    // is started.
    qv::SetDesktopOpener([&](const QString& path) {
        opened << path;
        return true;
    });

    Open(2, 2);
    EXPECT_FALSE(zeptest::Button(panel.get(), u"Btn_exportar"_s)->isVisible());   // branch 1 only
    Open(1);
    ASSERT_TRUE(zeptest::Button(panel.get(), u"Btn_exportar"_s)->isVisible());
    zeptest::Choose(panel.get(), u"cmbQVVCpestatus"_s, 0);   // every status
    const QString name = WCPCATPROV::ExportName(1, 1, 5, qv::clock::Today());
    const QString path = QDir(folder).filePath(name);

    // The cancelled run comes first, while no file can exist yet; after a finished export the
    // check for a missing file would fail.
    AnswerReport(u"0"_s, false);   // cancelled: nothing written, told or opened
    zeptest::Press(panel.get(), u"Btn_exportar"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFile::exists(path));

    Exec({u"UPDATE ZEP.CPPROVEEDORES SET CPprovrazonsocial = 'PAPELES & CIA <NORTE>' WHERE CPprovrfc = 'PAP900101AB1'"_s});
    AnswerReport(u"2"_s, true);
    zeptest::Press(panel.get(), u"Btn_exportar"_s);
    // Stops the test here if nothing was announced, since messages[0] needs an entry.
    ASSERT_EQ(messages.size(), 1);
    // The message shows the folder with the platform's separators, while the opener gets the path
    // with Qt's forward slashes.
    EXPECT_EQ(messages[0], u"El archivo quedo guardado como: "_s + name + u" en "_s + QDir::toNativeSeparators(folder));
    EXPECT_EQ(opened, QStringList{path});
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // The file is in the ANSI code page, so it is decoded before accented words such as FÍSICA are
    // looked for.
    const QString text = qv::FromAnsi(out.readAll());
    // The heading table, then providers 2, 3 and 4 of group 1 in number order.
    EXPECT_EQ(text.count(u"<TABLE border = 1>"_s), 4);
    EXPECT_EQ(text.count(u"</TABLE>"_s), 4);
    EXPECT_TRUE(text.contains(u"NOMBRE, RAZON SOCIAL"_s));
    const qsizetype gol = text.indexOf(u"GOLJ750315QX2"_s), lim = text.indexOf(u"LIM880808KL3"_s),
                    tra = text.indexOf(u"TRA010203MN4"_s);
    // indexOf gives -1 for a missing text, so gol > 0 and the rising order together prove that all
    // three are there.
    EXPECT_TRUE(gol > 0 && gol < lim && lim < tra) << text.toStdString();
    EXPECT_FALSE(text.contains(u"PAP900101AB1"_s));   // number 1, below the lowest asked
    EXPECT_FALSE(text.contains(u"HEMM600101AA5"_s));  // a maize provider
    // Type, municipality and state are written as words, although the provider's row keeps them as
    // numbers.
    EXPECT_TRUE(text.contains(u"FÍSICA"_s));
    EXPECT_TRUE(text.contains(u"MORAL"_s));
    EXPECT_TRUE(text.contains(u"CUAUHTEMOC"_s));
    EXPECT_TRUE(text.contains(u"CIUDAD DE MEXICO"_s));
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderPanel, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
