// The generation and reprint screens on documents that need no service:
// stamped, cancelled, missing, and the reprint's exact UUID match.
#include "CfdiDb.h"

#include "revenue/cfdi/WWKGENERACFDOLD.h"
#include "revenue/cfdi/WWKREIMPRESIONCFDI.h"

#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QVMenuBar.h"
#include "tests/support/UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace cfditest;

namespace {

// The UUID these tests expect for invoice FC-00000001. It mixes capitals and dashes, so the
// reprint cases can derive near misses from it by lower-casing it or dropping the dashes.
const QString kStamped = QStringLiteral("6F2C1B7A-3D4E-4F50-8A6B-1C2D3E4F5A6B");
// Ends at the question mark because the UUID follows directly, with no parameter name; the
// expected page is always this text plus the UUID.
const QString kPage = QStringLiteral("http://print.zep.test/cfdi/servlet/arprvimprimirfactura?");
// The boxes by their object names.
const QString kSeries = QStringLiteral("edtQVVNumser");
const QString kNumber = QStringLiteral("edtQVVNumfact");
const QString kUuid = QStringLiteral("edtQVVUuid");

// Adds nothing to the fixture, but gives these tests a suite name of their own for the
// instantiation at the end.
class CfdiScreens : public CfdiDbTest {};

TEST_P(CfdiScreens, GenerationScreenPrintsStampedRefusesCancelledAndMissing) {
    revenue::WWKGENERACFDOLD screen;
    screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1;
    screen.QVObjDsp(branch, unit);
    Pump();
    ASSERT_TRUE(screen.isOpen());
    // The action is also under the menu's actions.
    EXPECT_GT(BQVM_MOD::MenuBar().GetLevel("Imprime"), 0);

    // A null message means the print page must open in silence. The number is matched as typed:
    // "1" is not padded to 00000001, so it counts as missing, while an empty box is refused with
    // its own text. The printed row comes last because the cancelled check below reuses the number
    // it leaves in the box.
    struct Case {
        const char* number;
        revenue::WWKGENERACFDOLD::Outcome outcome;
        const char* message;
    } cases[] = {
        {"", revenue::WWKGENERACFDOLD::Outcome::Refused, "Es Necesario el Número de Factura"},
        {"00000099", revenue::WWKGENERACFDOLD::Outcome::None, "El número de Documento No Existe "},
        {"1", revenue::WWKGENERACFDOLD::Outcome::None, "El número de Documento No Existe "},
        {"00000001", revenue::WWKGENERACFDOLD::Outcome::Printed, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        messages.clear();
        opened.clear();
        zeptest::Type(&screen, kNumber, QString::fromLatin1(c.number));
        // The successful row goes through the menu action and the others through the button, so
        // both ways in are exercised.
        if (c.outcome == revenue::WWKGENERACFDOLD::Outcome::Printed)
            screen.QVDspMnu(BQVM_MOD::MenuBar(), "Imprime");
        else
            zeptest::Press(&screen, QStringLiteral("qvBtn7"));
        Pump();
        EXPECT_EQ(screen.lastOutcome(), c.outcome);
        if (c.message) {
            // Stops here on a wrong count, since the next line indexes the first message.
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0], QString::fromUtf8(c.message));
            EXPECT_TRUE(opened.isEmpty());
        } else {
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_EQ(opened, QStringList{kPage + kStamped});
        }
    }

    // Only the cancel flag changes and the UUID stays stored, which is why the refusal can quote
    // it.
    Exec({"UPDATE ZEP.FACT SET cancelfac = 'X' WHERE numser = 'FC' AND numfact = '00000001'"});
    messages.clear();
    opened.clear();
    // Nothing is typed again: the box still holds 00000001 from the last case.
    zeptest::Press(&screen, QStringLiteral("qvBtn7"));
    EXPECT_EQ(screen.lastOutcome(), revenue::WWKGENERACFDOLD::Outcome::Cancelled);
    EXPECT_EQ(messages, QStringList{"El Documento esta Cancelado, No es posible generar un Folio Fiscal " + kStamped});
    EXPECT_TRUE(opened.isEmpty());
    screen.Unload();
    Pump();
    EXPECT_FALSE(screen.isOpen());
}

TEST_P(CfdiScreens, ReprintNeedsTheExactUuid) {
    revenue::WWKREIMPRESIONCFDI screen;
    screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1;
    screen.QVObjDsp(branch, unit);
    Pump();
    // Unlike the generation screen, which the test above uses without typing a series, this one
    // starts with the series blank.
    EXPECT_TRUE(zeptest::LineEdit(&screen, kSeries)->text().isEmpty());

    // Each failing row differs from the stored document in one value only. The last pairs the UUID
    // with another invoice's number, so number and UUID must belong to the same document.
    struct Case { const char* series; const char* number; QString uuid; bool found; } cases[] = {
        {"fc", "00000001", kStamped, true},                       // series upper-cased
        {"FC", "00000001", QString(kStamped).remove('-'), false},  // without dashes
        {"FC", "00000001", kStamped.toLower(), false},             // case kept as typed
        {"FC", "00000002", kStamped, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uuid.toStdString());
        messages.clear();
        opened.clear();
        zeptest::Type(&screen, kSeries, QString::fromLatin1(c.series));
        zeptest::Type(&screen, kNumber, QString::fromLatin1(c.number));
        zeptest::Type(&screen, kUuid, c.uuid);
        zeptest::Press(&screen, QStringLiteral("qvBtn7"));   // "Imprimir CFDI"
        // The capitals must show in the box itself: "fc" reads "FC" after the press, found or not.
        EXPECT_EQ(zeptest::LineEdit(&screen, kSeries)->text(), QString::fromLatin1(c.series).toUpper());
        // Found: the print page of the document opens.
        if (c.found) {
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_EQ(opened, QStringList{kPage + kStamped});
        } else {
            EXPECT_EQ(messages, QStringList{"El número de Documento No Existe "});
            EXPECT_TRUE(opened.isEmpty());
        }
    }
    // A cancelled document is still reprinted.
    Exec({"UPDATE ZEP.FACT SET cancelfac = 'X' WHERE numser = 'FC' AND numfact = '00000001'"});
    messages.clear();
    opened.clear();
    // All three boxes are typed again because the last case left 00000002 as the number.
    zeptest::Type(&screen, kSeries, QStringLiteral("FC"));
    zeptest::Type(&screen, kNumber, QStringLiteral("00000001"));
    zeptest::Type(&screen, kUuid, kStamped);
    zeptest::Press(&screen, QStringLiteral("qvBtn7"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(opened, QStringList{kPage + kStamped});
    screen.Unload();
    Pump();
}

// Runs every test above once per database engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, CfdiScreens, zeptest::BothEngines(), EngineName);

} // namespace
