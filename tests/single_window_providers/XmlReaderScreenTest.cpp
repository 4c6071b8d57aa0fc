// The XML reader screen: the totals of a fuel-statement CFDI, shown after
// each confirm and taken afresh every time; and the provider catalog and this
// screen plugged into UPELDORIX's menu targets.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "single_window/providers/ProviderTargets.h"
#include "single_window/shell/UPELDORIX.h"
#include "single_window/tools/WLEEXML.h"

#include "runtime/core/Currency.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ScreenDecl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using single_window::WLEEXML;

namespace {

const char* const kCfdi = R"(<?xml version="1.0" encoding="UTF-8"?>
<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/3" xmlns:ecc12="http://www.sat.gob.mx/EstadoDeCuentaCombustible12" xmlns:otro="urn:otro" Total="1000.00">
  <cfdi:Complemento>
    <ecc12:EstadoDeCuentaCombustible Total="1160.00">
      <ecc12:Conceptos>
        <ecc12:ConceptoEstadoDeCuentaCombustible Importe="500.25" Cantidad="20">
          <ecc12:Traslados><ecc12:Traslado Importe="80.04" Impuesto="IVA"/></ecc12:Traslados>
        </ecc12:ConceptoEstadoDeCuentaCombustible>
        <ecc12:ConceptoEstadoDeCuentaCombustible Importe="1499.75" Cantidad="60">
          <ecc12:Traslados><ecc12:Traslado Importe="239.96" Impuesto="IVA"/></ecc12:Traslados>
        </ecc12:ConceptoEstadoDeCuentaCombustible>
        <otro:ConceptoEstadoDeCuentaCombustible Importe="999.00"/>
      </ecc12:Conceptos>
    </ecc12:EstadoDeCuentaCombustible>
  </cfdi:Complemento>
</cfdi:Comprobante>
)";

// Runs the screen with a temporary folder as the current one, so that the AAAB3_3.xml it reads is
// the one Write put there. A test writes the file, opens the screen, presses its button and
// compares the messages gathered by the base fixture.
class XmlReaderScreen : public zeptest::ScreenTest {
protected:
    XmlReaderScreen() : ScreenTest({}) {}
    void SetUp() override
    {
        ScreenTest::SetUp();
        savedDir_ = QDir::currentPath();
        QDir::setCurrent(files.path());
    }
    void TearDown() override
    {
        // Put back first, so that the process has left the temporary folder when files deletes it,
        // which happens after TearDown, as the fixture is destroyed.
        QDir::setCurrent(savedDir_);
        if (screen && screen->isLoaded())
            screen->Unload();
        Pump();
        screen.reset();
        ScreenTest::TearDown();
    }
    void Write(const QByteArray& text)
    {
        // WriteOnly alone truncates, so each call replaces the whole file, and f closes on return,
        // before the screen reads it. A failed ASSERT leaves only this function: the calling test
        // goes on.
        QFile f(files.filePath(u"AAAB3_3.xml"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    void Open()
    {
        screen = std::make_unique<WLEEXML>();
        // QVObjDsp has to return with the screen still up, since the tests press its button
        // afterwards.
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        QString user = u"CAPTURA"_s;
        screen->QVObjDsp(user);
        Pump();
    }
    QTemporaryDir files;
    QString savedDir_;
    std::unique_ptr<WLEEXML> screen;
};

TEST_P(XmlReaderScreen, TotalsOfEachReading)
{
    Write(kCfdi);
    Open();
    EXPECT_EQ(screen->windowTitle(), "Lee Xml");
    // Amounts are padded on the left to twelve characters, with two decimals.
    const QStringList totals{u"Total Importe -> "_s + u"     2000.00"_s, u"Total Traslado -> "_s + u"      320.00"_s};
    zeptest::Press(screen.get(), u"Btn_enter"_s);
    EXPECT_EQ(messages, totals);
    // Cleared so that the second reading is compared alone; sums carried over would show 4000.00
    // and 640.00.
    messages.clear();
    screen->QVMoveMnu(7);   // a second reading shows the same totals, not twice them
    EXPECT_EQ(messages, totals);
}

TEST_P(XmlReaderScreen, AFileWithoutStatementsOrUnreadable)
{
    Write("<cfdi:Comprobante xmlns:cfdi=\"x\"><cfdi:Conceptos/></cfdi:Comprobante>");
    Open();
    zeptest::Press(screen.get(), u"Btn_enter"_s);
    EXPECT_EQ(messages, (QStringList{u"Total Importe -> "_s + u"        0.00"_s,
                                     u"Total Traslado -> "_s + u"        0.00"_s}));
    // The empty array stands for no file at all, which the loop removes; the other text is a file
    // with mismatched tags. Both give the same single message and no totals.
    for (const QByteArray& broken : {QByteArray("<a><b></a>"), QByteArray()}) {
        messages.clear();
        if (broken.isEmpty())
            QFile::remove(files.filePath(u"AAAB3_3.xml"_s));
        else
            Write(broken);
        zeptest::Press(screen.get(), u"Btn_enter"_s);
        EXPECT_EQ(messages, QStringList{u"No se pudo leer el archivo AAAB3_3.xml."_s});
    }
}

// Amounts at the edges of the amount type: what it holds is added with its
// sign; one past it, or a total past it, refuses the file with a message
// naming the amount and its element, and no total is shown.
TEST_P(XmlReaderScreen, AnAmountPastTheAmountTypeRefusesTheFile)
{
    // The element numbers expected below fit a count of tags, closing ones included: Comprobante
    // 1, first concept 2, Traslado 3, the first concept's closing tag 4, second concept 5.
    const auto file = [](const char* first, const char* second, const char* transfer) {
        return QByteArray("<c:Comprobante xmlns:c=\"x\" xmlns:ecc12=\"y\">"
                          "<ecc12:ConceptoEstadoDeCuentaCombustible Importe=\"") + first + "\">"
               "<ecc12:Traslado Importe=\"" + transfer + "\"/></ecc12:ConceptoEstadoDeCuentaCombustible>"
               "<ecc12:ConceptoEstadoDeCuentaCombustible Importe=\"" + second + "\"/></c:Comprobante>";
    };
    const QString refused = u"No se leyó el archivo AAAB3_3.xml: el Importe "_s;
    // The type's range is -922337203685477.5808 to 922337203685477.5807, a signed 64-bit count of
    // ten-thousandths. The first row reaches the top by adding (.5806 + 0.0001 = .5807) and the
    // second the bottom; in the last each amount fits but the sum does not, so the message names
    // the 0.0001 that tipped it.
    const struct {
        const char *first, *second, *transfer;
        const char* read;   // the totals of concepts and transfers, or the refusal after its common start
    } cases[] = {
        {"922337203685477.5806", "0.0001", "-922337203685477.5808", "922337203685477.5807 -922337203685477.5808"},
        {"-922337203685477.5807", "-0.0001", "0", "-922337203685477.5808 0"},
        {"922337203685477.5808", "1", "1",
         "\"922337203685477.5808\" del elemento 2 (ecc12:ConceptoEstadoDeCuentaCombustible) pasa del mayor importe."},
        {"1", "1", "-922337203685477.5809",
         "\"-922337203685477.5809\" del elemento 3 (ecc12:Traslado) pasa del mayor importe."},
        {"1", "1", "123456789012345678901234567890",
         "\"123456789012345678901234567890\" del elemento 3 (ecc12:Traslado) pasa del mayor importe."},
        {"1", "1", "1E30", "\"1E30\" del elemento 3 (ecc12:Traslado) pasa del mayor importe."},
        {"922337203685477.5807", "0.0001", "0",
         "\"0.0001\" del elemento 5 (ecc12:ConceptoEstadoDeCuentaCombustible) lleva su total más allá del mayor "
         "importe."},
    };
    // One screen reads every case in turn, so the first refusal comes after a reading that left a
    // concept total of -922337203685477.5808.
    Write(file("1", "1", "1"));
    Open();
    for (const auto& c : cases) {
        const QString read = QString::fromUtf8(c.read);
        SCOPED_TRACE(c.read);
        Write(file(c.first, c.second, c.transfer));
        messages.clear();
        zeptest::Press(screen.get(), u"Btn_enter"_s);
        // Only refusals begin with a quote, the one around the amount they name.
        if (read.startsWith(u'"')) {
            EXPECT_EQ(messages, QStringList{refused + read});
            // Neither the totals of the reading before nor a sum begun in this one may remain: in
            // the last row the first concept had already been added.
            EXPECT_EQ(screen->ConceptTotal(), qv::Currency());
            EXPECT_EQ(screen->TransferTotal(), qv::Currency());
        } else {
            EXPECT_EQ(messages.size(), 2);
            // Compared through the screen's totals because the messages carry two decimals, too
            // few to tell .5807 from .5808.
            EXPECT_EQ((screen->ConceptTotal().toString() + u' ' + screen->TransferTotal().toString()).toStdString(),
                      c.read);
        }
    }
}

TEST_P(XmlReaderScreen, TheCatalogAndTheReaderArePluggedIntoTheMenu)
{
    single_window::RegisterProviderTargets();
    for (const char* object : {"WCPCATPROV", "WLEEXML"})
        EXPECT_TRUE(UPELDORIX::HasTarget(QString::fromLatin1(object))) << object;
    for (const char* form : {"WCPCATPROV", "WCPINSERTAPROV"}) {
        const auto* decl = qv::screens::registry::FindForm(QString::fromLatin1(form));
        // Stops the test at a missing declaration, since the next check dereferences the pointer.
        ASSERT_NE(decl, nullptr) << form;
        // CheckDeclaration returns a list of texts, empty when it finds nothing to report; they
        // are joined into the failure message.
        EXPECT_TRUE(qv::screens::CheckDeclaration(*decl).isEmpty())
            << qv::screens::CheckDeclaration(*decl).join(u'|').toStdString();
    }
    const auto* txn = qv::screens::registry::FindTransaction(u"TCPPROVEEDORES"_s);
    ASSERT_NE(txn, nullptr);
    EXPECT_TRUE(qv::screens::CheckDeclaration(*txn).isEmpty())
        << qv::screens::CheckDeclaration(*txn).join(u'|').toStdString();
    for (const char* list : {"WCPCATPROV", "WCPLISTAPROV"}) {
        const auto* decl = qv::screens::registry::FindList(QString::fromLatin1(list));
        ASSERT_NE(decl, nullptr) << list;
        EXPECT_TRUE(qv::screens::CheckDeclaration(*decl).isEmpty())
            << qv::screens::CheckDeclaration(*decl).join(u'|').toStdString();
    }
}

// A TEST_P runs once for each value given here, so each test above runs on Sqlite alone.
INSTANTIATE_TEST_SUITE_P(Engines, XmlReaderScreen, testing::Values(zeptest::Engine::Sqlite), zeptest::EngineName);

} // namespace
