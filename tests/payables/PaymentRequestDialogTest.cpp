// The payment-request dialog on the demo's payment request 8801 of head
// office unit 1: the programme and payment kind of each work place, the
// signatories of the unit, and the sheet it starts in the viewer or as a
// spreadsheet file with the choices made.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "payables/sending/PCPHLIQUIDACIONNVAXLS_MOD.h"
#include "payables/sending/WCPGENSOLICITUD.h"

#include "runtime/core/Date.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Opens the payment-request dialog without blocking, works its lists as a user would and checks
// what a confirmation leaves behind: a report viewer, or a spreadsheet file in a folder of the
// test's own. SetUp writes an INI file naming that folder and points the program at it; the folder
// itself is not created here. Open, Pick and Confirm each end with Pump, so queued events are
// handled before a check. TearDown drops the dialog before it closes the viewers, then clears the
// INI path, which is static and would otherwise reach the next test.
class PaymentRequestDialog : public zeptest::ScreenTest {
protected:
    PaymentRequestDialog() : ScreenTest({.demo = true}) {}
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so both states
        // are asked for here before files are prepared for a test that will not run.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(files.isValid());
        folder = files.filePath(u"salidas"_s);
        const QString ini = files.filePath(u"UMOSKARIN.INI"_s);
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Closed before IniFile names it: until then the text may still sit in the write buffer,
        // and a reader would find an empty file.
        f.write(u"[QVFiles]\r\nReportPath=%1\r\n"_s.arg(folder).toUtf8());
        f.close();
        QV_DISP_MOD::IniFile = ini;
    }
    void TearDown() override
    {
        dialog.reset();
        for (auto* v : qv::report::ReportViewer::OpenViewers())
            v->close();
        Pump();
        QV_DISP_MOD::IniFile.clear();
        ScreenTest::TearDown();
    }
    void Open(short branch, short unit)
    {
        dialog = std::make_unique<payables::WCPGENSOLICITUD>();
        // Set before the dialog is shown, so that QVObjDsp returns to the test instead of waiting
        // for the user to leave.
        dialog->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        dialog->QVObjDsp(branch, unit);
        Pump();
    }
    // The name must be that of a combo box: for another widget the cast gives null, and the
    // callers use the result without asking.
    QComboBox* List(const QString& w) const { return qobject_cast<QComboBox*>(dialog->Field(w)); }
    void Pick(const QString& w, const QString& caption)
    {
        zeptest::Choose(List(w), caption);
        Pump();
    }
    void Confirm()
    {
        QTest::mouseClick(dialog->EnterButton(), Qt::LeftButton);
        Pump();
    }
    static QStringList Texts(const qv::report::ReportDocument& doc, std::size_t page)
    {
        QStringList texts;
        for (const auto& item : doc.pages.at(page).items)
            if (!item.text.isEmpty())
                texts << item.text;
        return texts;
    }

    QTemporaryDir files;
    QString folder;
    std::unique_ptr<payables::WCPGENSOLICITUD> dialog;
};

TEST_P(PaymentRequestDialog, TheWorkPlaceFixesProgrammeAndPaymentKind)
{
    struct Case { short branch, unit; const char* programme; const char* kind; };
    for (const Case& c : {Case{1, 1, "Normal", "Central"}, Case{1, 2, "Daz", "Central"}, Case{5, 3, "Normal", "Local"},
                          Case{1, 8, "", ""}}) {
        SCOPED_TRACE(u"%1/%2"_s.arg(c.branch).arg(c.unit).toStdString());
        Open(c.branch, c.unit);
        EXPECT_EQ(List(u"cmbQVVTclave"_s)->currentText(), QString::fromUtf8(c.programme));
        EXPECT_EQ(List(u"cmbQVVTcoreiden"_s)->currentText(), QString::fromUtf8(c.kind));
        EXPECT_FALSE(List(u"cmbQVVTclave"_s)->isEnabled());
        EXPECT_FALSE(List(u"cmbQVVTcoreiden"_s)->isEnabled());
        EXPECT_EQ(List(u"cmbQVVReporte"_s)->currentText(), u"Normal"_s);
        EXPECT_EQ(List(u"cmbQVVVobo"_s)->currentText(), u"-"_s);
        dialog->Unload();
        Pump();
    }
    // A unit without signatories offers nobody but "-"; without programme and
    // payment kind the sheet is still started, for nobody.
    Open(1, 8);
    EXPECT_EQ(List(u"cmbQVVElaboro"_s)->count(), 1);
    Confirm();
    // The loop above opened four dialogs but confirmed none, so the one viewer comes from this
    // confirmation.
    EXPECT_EQ(qv::report::ReportViewer::OpenViewers().size(), 1);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_P(PaymentRequestDialog, TheSheetOfTheRequestWithTheChosenSignatoriesThenItsSpreadsheet)
{
    Open(1, 1);
    const QStringList persons = {u"MARIA ELENA ROJAS PEREZ"_s, u"JORGE LUIS MENDEZ SOTO"_s};
    for (const QString& w : {u"cmbQVVElaboro"_s, u"cmbQVVReviso"_s, u"cmbQVVAutoriza"_s, u"cmbQVVVobo"_s})
        for (const QString& p : persons)
            EXPECT_GE(List(w)->findText(p), 0) << w.toStdString();
    Pick(u"cmbQVVReviso"_s, persons[0]);
    Pick(u"cmbQVVVobo"_s, persons[1]);
    Confirm();
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_EQ(viewers.size(), 1);
    const QStringList summary = Texts(viewers.last()->document(), 0);
    EXPECT_TRUE(summary.contains(u"COMERCIAL LA HOJA SA"_s));
    EXPECT_TRUE(summary.contains(u"FACTORAJE LIQUIDEZ SA"_s));
    EXPECT_TRUE(summary.contains(persons[0]));
    EXPECT_TRUE(summary.contains(persons[1]));
    // The last summary row is of the programme FB: Programa shows no entry and
    // the dialog keeps the key for the next sheet.
    EXPECT_EQ(dialog->programme.trimmed(), u"FB"_s);
    EXPECT_EQ(List(u"cmbQVVTclave"_s)->currentIndex(), -1);
    EXPECT_TRUE(dialog->isVisible());   // stays open for another sheet

    Pick(u"cmbQVVReporte"_s, u"Excel"_s);
    Confirm();
    // The name depends on branch, unit and day alone, which is why the second export further down
    // has to meet the same file.
    const QString name = PCPHLIQUIDACIONNVAXLS_MOD::FileName(1, 1, qv::Date::Today());
    EXPECT_EQ(dialog->fileName, name);
    const QString path = QDir(folder).filePath(name);
    ASSERT_TRUE(QFile::exists(path));
    QFile xls(path);
    ASSERT_TRUE(xls.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so the read cannot stumble over the encoding;
    // the texts looked for are plain ASCII.
    const QString text = QString::fromLatin1(xls.readAll());
    EXPECT_TRUE(text.contains(u"COMERCIAL LA HOJA SA"_s));
    EXPECT_TRUE(text.contains(u"3,422.00"_s));
    EXPECT_EQ(Shown(u"El archivo quedo guardado como: "_s + name), 1);
    EXPECT_EQ(dialog->programme.trimmed(), u"FB"_s);   // the spreadsheet leaves it
    // Twice on one day: the same file again.
    Confirm();
    EXPECT_EQ(dialog->fileName, name);
    // Still the viewer of the first confirmation: neither spreadsheet run opened one.
    EXPECT_EQ(qv::report::ReportViewer::OpenViewers().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, PaymentRequestDialog, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
