// The fiscal-folio lookup through its entry point: series, number and type
// typed, "Buscar Folio Fiscal". A stamped document in force is shown with its
// total recomputed from its lines; a cancelled or unstamped one gets only its
// warning; a document of another branch or unit is never found; "Cancelar
// Documento" changes nothing.
#include "tests/support/ScreenTest.h"

#include "revenue/fiscal_print/WCANCELFFISCAL.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the screen with typed keys and mouse clicks and compares its field texts with what the
// inserted rows should give. A test first writes its documents with Insert, then calls Open once,
// then Search for each document, and reads the outcome through Shown and the messages list. The
// screen and the message list outlive a single search, so Search itself has to replace the typed
// text and clear the messages.
class FolioLookup : public zeptest::ScreenTest {
protected:
    FolioLookup()
        : ScreenTest({.demo = true, .resetTables = {QStringLiteral("ZEP.FACT1"), QStringLiteral("ZEP.FACT")}})
    {
    }

    // A document of one line 2 x 100.00 at VAT 0.16 with a 10 % discount.
    void Insert(const char* number, const char* folio, const char* cancelfac, int retban = 0, int factreten = 0,
                const char* ieps = "0", int vatOnIeps = 0, int branch = 1)
    {
        // The header and its single line carry the same key values, which ties the two rows
        // together; branch goes into emfc of both, while suc of the line stays 1. An arg call
        // fills the lowest place markers still left, so the calls must keep to the order %1, then
        // %2 to %4, then %5 and %6.
        Exec({QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                             "nomcliente, rfcfact, FolioFiscal, cancelfac, cvemovcan, fecfact, DesctoFact, retban, "
                             "factreten, reimp) VALUES (%1, 1, 0, 'FL', '%2', 2, 1, 31, 'Distribuidora San Angel SA', "
                             "'dsa900101ab1', '%3', '%4', 0, '2026-09-05 00:00:00', 10, %5, %6, 0)")
                  .arg(branch)
                  .arg(QString::fromLatin1(number), QString::fromLatin1(folio), QString::fromLatin1(cancelfac))
                  .arg(retban)
                  .arg(factreten),
              QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, "
                             "cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps, suc, Uoperativa, ppartida) VALUES "
                             "(%1, 1, 0, 'FL', '%2', 2, 1, 1, 2, 'Botana', 100, 0.16, %3, %4, 1, 1, 41010001)")
                  .arg(branch)
                  .arg(QString::fromLatin1(number), QString::fromLatin1(ieps))
                  .arg(vatOnIeps)});
    }

    void Open()
    {
        screen = std::make_unique<revenue::WCANCELFFISCAL>();
        // Set before the screen is displayed: QVObjDsp has to return while the screen is still
        // open, or the test could not go on to type into it.
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        // Branch 1 is also Insert's default for emfc, so a document inserted with branch 5 lies
        // outside what this screen looks at.
        short branch = 1, unit = 1;
        QString login = QStringLiteral("CAPTURA");
        screen->QVObjDsp(branch, unit, login);
        Pump();
        ASSERT_TRUE(screen->isOpen());
    }
    void Search(const char* series, const char* number)
    {
        for (const auto& [field, text] : {std::pair{"edtQVVNumser", series}, std::pair{"edtQVVNumfact", number}}) {
            QLineEdit* e = screen->Field(QString::fromLatin1(field));
            e->setFocus();
            // The fields still hold the text of the previous search; selecting it makes the new
            // keys replace it instead of adding to it.
            e->selectAll();
            QTest::keyClicks(e, QString::fromLatin1(text));
        }
        // Cleared just before the click, so that the list afterwards holds what this search
        // reported and nothing older.
        messages.clear();
        QTest::mouseClick(screen->Button(QStringLiteral("qvBtn16")), Qt::LeftButton);
        Pump();
    }
    QString Shown(const char* field) const { return screen->Field(QString::fromLatin1(field))->text(); }
    void TearDown() override
    {
        // The pointer is null when a test ends before Open. An open screen is unloaded and then
        // destroyed before the base class tears down its own part.
        if (screen && screen->isOpen())
            screen->Unload();
        screen.reset();
        ScreenTest::TearDown();
    }

    std::unique_ptr<revenue::WCANCELFFISCAL> screen;
    const char* uuid = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
};

TEST_P(FolioLookup, StampedDocumentShownWithItsRecomputedTotal)
{
    // 2 x 100 = 200, discount 20: VAT 28.80, total 208.80; retention 4 % of
    // 200 = 8.00; the whole VAT retained; IEPS 0.08 in the VAT base: IEPS
    // 14.40, VAT Round(194.40 x 0.16) = 31.10, total 225.50.
    Insert("00000001", uuid, " ");
    Insert("00000002", uuid, " ", 1);
    Insert("00000003", uuid, " ", 0, 1);
    Insert("00000004", uuid, " ", 0, 0, "0.08", 1);
    Open();
    EXPECT_EQ(Shown("edtQVVSucnombre"), "Oficinas Centrales");
    EXPECT_FALSE(Shown("edtQVVFolfisfeccan").isEmpty());
    // The totals build on the plain case: 180.00 + 28.80 = 208.80; less the retention of 8.00,
    // 200.80; less the whole VAT, 180.00; and with IEPS, 180.00 + 14.40 + 31.10 = 225.50.
    const std::pair<const char*, const char*> cases[] = {
        {"00000001", "$ 208.80"}, {"00000002", "$ 200.80"}, {"00000003", "$ 180.00"}, {"00000004", "$ 225.50"}};
    for (const auto& [number, total] : cases) {
        SCOPED_TRACE(number);
        // The series is typed in lower case while the row holds 'FL', so a hit also shows that the
        // case typed does not matter.
        Search("fl", number);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        EXPECT_EQ(Shown("edtQVVTotfac"), QString::fromLatin1(total));
        EXPECT_EQ(Shown("edtQVVFoliofiscal"), QString::fromLatin1(uuid));
        EXPECT_EQ(Shown("edtQVVNomcliente"), "DISTRIBUIDORA SAN ANGEL SA");
        EXPECT_EQ(Shown("edtQVVRfcfact"), "DSA900101AB1");
        EXPECT_EQ(Shown("edtQVVFecfact"), "05/09/2026");
        EXPECT_EQ(Shown("edtQVVNcliente"), "31");
    }

    // "Cancelar Documento" writes nothing and keeps what is shown.
    const QString cancelled = Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT WHERE cancelfac = 'X'"));
    messages.clear();
    QTest::mouseClick(screen->Button(QStringLiteral("qvBtn21")), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(messages.isEmpty());
    // The last document searched was 00000004, so its total must still stand.
    EXPECT_EQ(Shown("edtQVVTotfac"), "$ 225.50");
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT WHERE cancelfac = 'X'")), cancelled);
}

TEST_P(FolioLookup, CancelledUnstampedAndForeignDocumentsAreNotShown)
{
    // This one has a full stamp, so the cancellation alone must keep it from being shown.
    Insert("00000005", uuid, "X");
    Insert("00000006", " ", " ");
    Insert("00000007", "6F9619FF-8B86-D011-B42D-00C04", " ");   // 29 characters: no stamp
    Insert("00000008", uuid, " ", 0, 0, "0", 0, 5);             // another branch
    Open();
    // A null message stands for a document that is not found, which the screen passes over in
    // silence.
    const std::pair<const char*, const char*> cases[] = {
        {"00000005", "! El Folio Fue Cancelado Previamente !"},
        {"00000006", "Este Documento No Tiene Timbre Fiscal"},
        {"00000007", "Este Documento No Tiene Timbre Fiscal"},
        {"00000008", nullptr},
    };
    for (const auto& [number, message] : cases) {
        SCOPED_TRACE(number);
        Search("FL", number);
        // The whole list is compared, so a second warning, or one where none is due, fails as
        // well.
        EXPECT_EQ(messages, message ? QStringList{QString::fromUtf8(message)} : QStringList{});
        EXPECT_EQ(Shown("edtQVVFoliofiscal"), "");
        EXPECT_EQ(Shown("edtQVVTotfac"), "$ 0.00");
        EXPECT_EQ(Shown("edtQVVNomcliente"), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FolioLookup, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
