// The collections workbook loaded into the spreadsheet lines: every row
// checked before anything is written, the lines replacing the table's as one
// unit of work, a bad row named and a cancelled load leaving the table as it
// was; and the whole road as the user takes it on the spreadsheet twin
// ("Carga Excel", the workbook chosen in the file dialog, "Marca Con Excel").

#include "PaymentsDb.h"

#include "revenue/collected_invoice_selection/WCONSULTA_FACT.h"
#include "revenue/collected_invoice_selection/WorkbookImport.h"

#include "runtime/core/ErrorTrap.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/workbook/Workbook.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include "support/BuildPaths.h"

using namespace paymentstest;
using revenue::collected::Loaded;
using revenue::collected::LoadResult;
using revenue::collected::LoadWorkbook;
using qv::data::Cursor;

namespace {

// Runs the workbook load against a table that starts with one known line, then compares the
// table's whole content as one short string. Book writes a small workbook to a temporary folder,
// LoadWorkbook or the panel's button loads it, and Lines tells what the table then holds. The
// first two tests call the loader directly, for good, bad and cancelled workbooks. The last two
// press the panel's own button, with timers answering the file dialog while the click is still
// being handled.
class WorkbookImport : public PaymentsDbTest {
protected:
    void SetUp() override {
        PaymentsDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it is
        // asked for here before the table is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The OLD line is the witness: it is gone after a finished load and must still stand after
        // one that was cancelled or broken off.
        Exec({"DELETE FROM ZEP.PASECFDIPAGO",
              "INSERT INTO ZEP.PASECFDIPAGO (FACTURAFOLIOEXC, NUMSEREXC, NUMFACTEXC) VALUES ('OLD', 'RC', '00000011')"});
    }
    // A workbook of those rows (identifier, series, number), numbers given as numbers.
    QString Book(const QList<QVariantList>& rows) {
        // Workbook cells count from 1, hence the r + 1 and c + 1. An empty inner list writes no
        // cell but still uses up its row number, which is how a test gets an empty row.
        qv::workbook::Workbook b;
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) {
                const QVariant& v = rows[r][c];
                // Only an int becomes a numeric cell. So 202 reaches the loader without leading
                // zeros and must come out as 00000202, while "00000201" stays text.
                if (v.typeId() == QMetaType::Int)
                    b.SetNumber(r + 1, c + 1, v.toInt());
                else
                    b.SetText(r + 1, c + 1, v.toString());
            }
        // The counter gives each workbook of a test its own name, cobranza1.xlsx, cobranza2.xlsx
        // and so on, so a later one does not overwrite an earlier one.
        const QString path = dir_.filePath(QStringLiteral("cobranza%1.xlsx").arg(++books_));
        EXPECT_TRUE(b.Save(path));
        return path;
    }
    // Gives the row count, a colon, then the known identifiers in a fixed order, so the result
    // does not hang on the order the database returns rows. A line with another identifier shows
    // only in the count, and an identifier whose series reads empty is left out.
    QString Lines() {
        QStringList out;
        const QString n = Peek("SELECT COUNT(*) FROM ZEP.PASECFDIPAGO");
        for (const char* id : {"OLD", "L1", "L2", "L3"}) {
            const QString where = QStringLiteral(" FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = '%1'").arg(id);
            const QString series = Peek(QStringLiteral("SELECT NUMSEREXC") + where).trimmed();
            if (!series.isEmpty())
                out << QStringLiteral("%1 %2-%3").arg(id, series, Peek(QStringLiteral("SELECT NUMFACTEXC") + where).trimmed());
        }
        return n + u':' + out.join(u',');
    }

private:
    QTemporaryDir dir_;
    int books_ = 0;
};

TEST_P(WorkbookImport, TheWorkbookReplacesTheLinesOrNothingIsLoaded) {
    LoadResult r;
    // A title row, an empty row, a number written as a number, blanks around.
    EXPECT_EQ(LoadWorkbook(Book({{"Identificador", "Serie", "Folio"}, {}, {"L1", "FPC", 202},
                                 {" L2 ", " FPG", "00000201"}}),
                           r),
              Loaded::Done)
        << r.reason.toStdString();
    // Four rows went in and two lines count: neither the title nor the empty row is one.
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(Lines(), "2:L1 FPC-00000202,L2 FPG-00000201");

    // Each case breaks one rule. The expected row is the sheet's own, counted from 1 with the
    // title included: "20A" stands under a title and is row 2, while a bad first row without a
    // title is row 1. A repeated identifier is reported at its second appearance.
    const struct {
        const char* what;
        QList<QVariantList> rows;
        int row;
        const char* reason;
    } bad[] = {
        {"no identifier", {{"L1", "FPC", 202}, {"", "FPG", 201}}, 2, "falta el identificador"},
        {"identifier twice", {{"L1", "FPC", 202}, {"L1", "FPG", 201}}, 2, "el identificador L1 ya está"},
        {"no series", {{"L1", "", 202}}, 1, "falta la serie"},
        {"series too long", {{"L1", "FPCFPCFPC", 202}}, 1, "la serie FPCFPCFPC pasa de 8"},
        {"number with letters", {{"Id", "Serie", "Folio"}, {"L1", "FPC", "20A"}}, 2, "el folio \"20A\" no es un"},
        {"number too long", {{"L1", "FPC", 123456789}}, 1, "el folio 123456789 pasa de 8"},
        {"identifier too long", {{"L123456789012345678901", "FPC", 1}}, 1, "el identificador L1234"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadWorkbook(Book(c.rows), r), Loaded::BadRow);
        EXPECT_EQ(r.row, c.row);
        // Only the start of the reason is compared, so the rest of its wording may change. The
        // text holds an accented letter, hence fromUtf8.
        EXPECT_TRUE(r.reason.startsWith(QString::fromUtf8(c.reason))) << r.reason.toStdString();
        // The two lines of the good load above must outlive every rejected workbook, including
        // those whose first row was valid.
        EXPECT_EQ(Lines(), "2:L1 FPC-00000202,L2 FPG-00000201");
    }
    // A title with nothing under it is Empty, not a successful load of zero lines; otherwise it
    // would clear the table.
    EXPECT_EQ(LoadWorkbook(Book({{"Identificador", "Serie", "Folio"}}), r), Loaded::Empty);
    EXPECT_EQ(LoadWorkbook(QStringLiteral("/no/existe.xlsx"), r), Loaded::Unreadable);
    EXPECT_EQ(Lines(), "2:L1 FPC-00000202,L2 FPG-00000201");
}

TEST_P(WorkbookImport, ACancelledLoadWritesNothing) {
    const QString path = Book({{"L1", "FPC", 202}, {"L2", "FPG", 201}, {"L3", "FPG", 203}});
    std::vector<std::pair<int, int>> told;
    LoadResult r;
    // Returning false stops the load. The callback is told 0, 1 and 2 of 3, refuses at 2, and must
    // not be called again.
    EXPECT_EQ(LoadWorkbook(path, r, [&](int done, int total) {
                  told.emplace_back(done, total);
                  return done < 2;
              }),
              Loaded::Cancelled);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
    EXPECT_EQ(Lines(), "1:OLD RC-00000011");
}

// The server ends the program's session in the middle of "Carga Excel": the
// clerk is told the runtime's unrecoverable-error message, the program ends,
// and the table keeps the lines it had.
TEST_P(WorkbookImport, ALostSessionMidLoadIsToldAndEndsTheProgramWithTheTableWhole) {
    if (GetParam() != zeptest::Engine::Postgres)
        GTEST_SKIP() << "no server session to end";
    // Enough rows that the load is still far from its end when the watcher sees the 20th.
    QList<QVariantList> rows;
    for (int i = 1; i <= 3000; ++i)
        rows.append({QStringLiteral("M%1").arg(i), "FPC", i});
    const QString file = Book(rows);
    int ended = 0;
    // The counter stands in for ending the program, which would take the test process with it. The
    // handler refers to a local variable, so the previous one is put back below.
    const auto previousEnd = QV_LOCFU_MOD::SetEndProgramHandler([&] { ++ended; });

    revenue::WCON_FAC_EXC p;
    p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1;
    QString env = QStringLiteral("Produccion");
    p.QVObjDsp(branch, unit, env);
    Pump();
    // Asked on the program's default connection, so the number names the very session the load
    // will use.
    Cursor& pid = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("QTLOST1"), QStringLiteral("QVTEST"),
                                  QStringLiteral("SELECT pg_backend_pid() FROM DUAL"));
    ASSERT_EQ(pid.FetchFirst(), 0);
    const int backend = pid.GetLong(1);
    pid.SetClosable();

    // the file typed into the dialog; the session ended at the 20th row
    bool terminated = false;
    // The click further down returns only once dialog and load are over, so whatever must happen
    // meanwhile is left to timers, which fire inside the nested event loops. Each tick does one
    // step and returns.
    auto* dialogs = new QTimer(&p);
    QObject::connect(dialogs, &QTimer::timeout, dialogs, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!name)
                    return;
                // An open popup would take the keys meant for the name field, so it is closed
                // first and the next tick looks again.
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    QTest::keyClick(popup, Qt::Key_Escape);
                    return;
                }
                if (name->text() != file) {
                    name->setFocus();
                    name->selectAll();
                    QTest::keyClicks(name, file);
                    return;
                }
                QTest::keyClick(name, Qt::Key_Return);
                return;
            }
        }
    });
    dialogs->start(50);
    auto* watch = new QTimer(&p);
    QObject::connect(watch, &QTimer::timeout, watch, [&] {
        // The flag lets the session be ended only once, though the timer keeps firing.
        if (auto* progress = p.findChild<QProgressDialog*>(QStringLiteral("CargaExcel"));
            progress && !terminated && progress->value() >= 20) {
            terminated = true;
            EXPECT_EQ(Peek(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend)), "t");
        }
    });
    // A zero interval fires whenever the event loop is idle, so the watcher gets its turn each
    // time the load lets events through.
    watch->start(0);
    QPushButton* load = p.Button(QStringLiteral("qvBtnCargaExcel"));
    ASSERT_TRUE(load);
    QTest::mouseClick(load, Qt::LeftButton);
    dialogs->stop();
    watch->stop();
    Pump();
    QV_LOCFU_MOD::SetEndProgramHandler(previousEnd);

    EXPECT_TRUE(terminated);
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Error code: "))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral(" Text is: '"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("'."))) << messages[0].toStdString();
    EXPECT_EQ(ended, 1);
    // The M lines are not among the identifiers Lines looks up, but any that stayed would raise
    // the count above 1.
    EXPECT_EQ(Lines(), "1:OLD RC-00000011");
}

// The user's road: "Carga Excel" on the twin, the .xls chosen by typing its
// name into the file dialog and Enter, then "Marca Con Excel" and "Renovar".
// The first Enter may only close the name's completion list, as it does for
// a person; the dialog is watched until it is gone.
TEST_P(WorkbookImport, TheTwinLoadsAChosenXlsAndMarksItsInvoices) {
    revenue::WCON_FAC_EXC p;
    p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1;
    QString env = QStringLiteral("Produccion");
    p.QVObjDsp(branch, unit, env);
    Pump();
    const QString file = zeptest::SourceFile(QStringLiteral("tests/workbook/fixtures/collections.xls"));
    auto* timer = new QTimer(&p);
    // Same stepwise typing as in the lost-session test: the name is entered only while it differs
    // from the wanted path, and Enter is sent once it matches.
    QObject::connect(timer, &QTimer::timeout, timer, [file] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!name)
                    return;
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    QTest::keyClick(popup, Qt::Key_Escape);
                    return;
                }
                if (name->text() != file) {
                    name->setFocus();
                    name->selectAll();
                    QTest::keyClicks(name, file);
                    return;
                }
                QTest::keyClick(name, Qt::Key_Return);
                return;
            }
    });
    timer->start(50);
    QPushButton* load = p.Button(QStringLiteral("qvBtnCargaExcel"));
    ASSERT_TRUE(load);
    QTest::mouseClick(load, Qt::LeftButton);
    timer->stop();
    Pump();
    EXPECT_EQ(Shown("Se cargaron 2 facturas de la hoja"), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(Lines(), "2:L1 FPC-00000202,L2 FPG-00000201");

    QTest::mouseClick(p.Button(QStringLiteral("qvBtn64")), Qt::LeftButton);
    Pump();
    // The mark is written back on the spreadsheet lines themselves, so both are checked there
    // before the list is refreshed.
    EXPECT_EQ(Peek("SELECT NOEXISTE FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L1'"), "S");
    EXPECT_EQ(Peek("SELECT NOEXISTE FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L2'"), "S");
    QTest::mouseClick(p.Button(QStringLiteral("Btn_refresh")), Qt::LeftButton);
    Pump();
    QStringList listed;
    for (int r = 0; r < p.Model()->rowCount(); ++r)
        listed << p.Model()->cellText(r, revenue::WCONSULTA_FACT::ColNumser) + u'-' +
                      p.Model()->cellText(r, revenue::WCONSULTA_FACT::ColNumfact);
    // Sorted because the order of the list is not under test; comparing the whole list also proves
    // that no other invoice is shown.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("FPC-00000202"), QStringLiteral("FPG-00000201")}));
    p.Unload();
}

INSTANTIATE_TEST_SUITE_P(Engines, WorkbookImport, zeptest::BothEngines(), EngineName);

} // namespace
