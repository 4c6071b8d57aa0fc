// The providers catalog TCATPROV driven like a user: browsing, the provider
// list, Enter, the delete checks and a provider deleted by another user.
#include "LookupDb.h"

#include "revenue/lookups/TCATPROV.h"
#include "tests/support/UserInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lookuptest;
using revenue::TCATPROV;

namespace {

// The lists of the supply and payment types.
const QString kSupplyType = QStringLiteral("cmbQVA132");
const QString kPaymentType = QStringLiteral("cmbQVA137");

class ProviderCatalog : public LookupDbTest {
protected:
    void TearDown() override
    {
        qv::screens::SetSelectionOpener(nullptr);
        screen.reset();
        LookupDbTest::TearDown();
    }
    void Open()
    {
        screen = std::make_unique<TCATPROV>();
        EXPECT_EQ(screen->QVObjDsp(), 0);
        Pump();
        ASSERT_TRUE(screen->isOpen());   // the entry returned while the screen stays open
    }
    QString Shown() const
    {
        return screen->Field(QStringLiteral("edtQVA83"))->text() + QLatin1Char('/') +
               screen->Field(QStringLiteral("edtQVA84"))->text();
    }
    void Press(const char* button)
    {
        QTest::mouseClick(screen->Button(QString::fromLatin1(button)), Qt::LeftButton);
        Pump();
    }
    std::unique_ptr<TCATPROV> screen;
};

TEST_P(ProviderCatalog, BrowsesReadOnlyWithTheLists)
{
    Open();
    EXPECT_EQ(Shown(), "1/100");
    EXPECT_EQ(screen->Field(QStringLiteral("edtQVA111"))->text(), "ABARROTES LA CENTRAL SA DE CV");
    EXPECT_EQ(zeptest::ComboBox(screen.get(), kSupplyType)->currentText(), "Mercancías");
    EXPECT_EQ(zeptest::ComboBox(screen.get(), kPaymentType)->currentText(), "Centralizado");
    for (const char* w : {"edtQVA83", "edtQVA84", "edtQVA111", "edtQVA133", "edtQVA134", "edtQVA135", "edtQVA136",
                          "edtQVA138"})
        EXPECT_FALSE(screen->Field(QString::fromLatin1(w))->isEnabled()) << w;
    EXPECT_FALSE(zeptest::ComboBox(screen.get(), kSupplyType)->isEnabled());

    Press("Btn_next");
    EXPECT_EQ(Shown(), "1/250");
    EXPECT_EQ(zeptest::ComboBox(screen.get(), kSupplyType)->currentText(), "Maíz");
    EXPECT_EQ(zeptest::ComboBox(screen.get(), kPaymentType)->currentText(), "Local");
    Press("Btn_previo");                                 // "<" keeps the provider shown
    EXPECT_EQ(Shown(), "1/250");
    Press("Btn_next");
    Press("Btn_next");
    EXPECT_EQ(Shown(), "1/730");
    Press("Btn_next");                                   // the next type, although its number is lower
    EXPECT_EQ(Shown(), "2/100");
    Press("Btn_last");
    EXPECT_EQ(Shown(), "2/320");
    EXPECT_EQ(zeptest::ComboBox(screen.get(), kSupplyType)->currentIndex(), -1);   // supply type 2 is not in the list
    Press("Btn_next");
    EXPECT_EQ(Shown(), "2/320");
    Press("Btn_first");
    EXPECT_EQ(Shown(), "1/100");

    // "Seleccionar": the first provider at or after the key chosen; no choice: the first one.
    QVariantList answer{1, 300};
    qv::screens::SetSelectionOpener([&](const QString& object) {
        EXPECT_EQ(object, "WQV00D0");
        return answer;
    });
    Press("Btn_select");
    EXPECT_EQ(Shown(), "1/500");
    answer = {0, 0};
    Press("Btn_select");
    EXPECT_EQ(Shown(), "1/100");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
}

TEST_P(ProviderCatalog, EnterRewritesAndAVanishedProviderIsNotInsertedAgain)
{
    Open();
    Press("Btn_next");                                   // 1/250
    Press("Btn_enter1");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Peek(QStringLiteral("SELECT provnom FROM ZEP.PROV WHERE provcls = 1 AND provnum = 250")),
              "MOLINOS DEL BAJIO SA");
    EXPECT_EQ(Peek(QStringLiteral("SELECT PROVMETODOPAGO FROM ZEP.PROV WHERE provcls = 1 AND provnum = 250")), "3");

    Exec({QStringLiteral("DELETE FROM ZEP.PROV WHERE provcls = 1 AND provnum = 250")});   // another user
    Press("Btn_enter1");
    EXPECT_EQ(LookupDbTest::Shown(QStringLiteral("PROV fue modificada.")), 1);
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.PROV WHERE provcls = 1 AND provnum = 250")), "0");
}

TEST_P(ProviderCatalog, DeleteChecks)
{
    // The demo's documents, drafts and contra-recibos of providers are set aside, so that each
    // refusal below comes from the one row the test puts in its table.
    Exec({QStringLiteral("DELETE FROM ZEP.FACT WHERE tipcte = 3"),
          QStringLiteral("DELETE FROM ZEP.CORE1 WHERE provcls = 1 AND provnum = 100"),
          QStringLiteral("DELETE FROM ZEP.CORE WHERE provcls = 1 AND provnum = 100"),
          QStringLiteral("DELETE FROM ZEP.CARGA1 WHERE provcls = 1 AND provnum = 100"),
          QStringLiteral("DELETE FROM ZEP.FACTTMP WHERE tipctetmp = 3"),
          QStringLiteral("INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
                         "nclientetmp) VALUES (1, 1, 0, 'FC', '00000999', 3, 1, 250)"),
          QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente) "
                         "VALUES (1, 1, 0, 'FC', '00000998', 3, 1, 100)"),
          QStringLiteral("INSERT INTO ZEP.CARGA (aniio, emprempr, emprsuc, provcls, provnum) VALUES (2024, 1, 1, 1, 730)")});
    Open();
    const struct {
        int nexts;
        const char* provider;
        const char* refusal;
    } refused[] = {
        // The first table in the order of the checks names itself.
        {3, "1/730", "Eliminación no válida, hay información en \"Tabla de movimientos de Contrarecibos de Cuentas por "
                     "Pagar (Maestro)\""},
        // An issued document names provider 100 as its client, a draft names 250.
        {0, "1/100", "Eliminación no válida, hay información en \"Tabla de Documentos Fiscales y Recibos (Maestro)\""},
        {1, "1/250", "Eliminación no válida, hay información en \"Tabla Temporal de Documentos Fiscales  (Maestro)\""},
    };
    for (const auto& r : refused) {
        Press("Btn_first");
        for (int i = 0; i < r.nexts; ++i)
            Press("Btn_next");
        ASSERT_EQ(Shown(), r.provider);
        messages.clear();
        screen->QVMoveMnu(6);
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(r.refusal)});   // no question asked
        EXPECT_EQ(screen->Mode(), "UPD");
        EXPECT_EQ(Shown(), r.provider);
    }
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.PROV")), "6");

    // Free of references: asked, "No" keeps it, "Yes" deletes it and shows the next one.
    Press("Btn_last");
    Press("Btn_first");
    Press("Btn_next");
    Press("Btn_next");                                   // 1/500
    messages.clear();
    answerYes = false;
    screen->QVMoveMnu(6);
    EXPECT_EQ(messages, QStringList{"Realmente desea eliminar estos datos?"});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.PROV WHERE provnum = 500")), "1");
    answerYes = true;
    screen->QVMoveMnu(6);
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.PROV WHERE provnum = 500")), "0");
    EXPECT_EQ(Shown(), "1/730");

    // After the last of a type, the first of the next type; after the last one, blank fields.
    Exec({QStringLiteral("DELETE FROM ZEP.CORE"), QStringLiteral("DELETE FROM ZEP.CARGA")});
    screen->QVMoveMnu(6);
    EXPECT_EQ(Shown(), "2/100");
    Press("Btn_last");
    screen->QVMoveMnu(6);
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.PROV")), "3");
    EXPECT_EQ(screen->Field(QStringLiteral("edtQVA111"))->text(), "");
}

// A provider number beyond 16 bits is checked as itself: a reference to it
// keeps it from being deleted.
TEST_P(ProviderCatalog, DeleteChecksReadTheWholeProviderNumber)
{
    Exec({QStringLiteral("INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (1, 40000, 'PROVEEDOR GRANDE')"),
          QStringLiteral("INSERT INTO ZEP.FEFLUJO1 (effecha, provcls, provnum) VALUES ('2024-01-02 00:00:00', 1, 40000)")});
    Open();
    qv::screens::SetSelectionOpener([](const QString&) { return QVariantList{1, 40000}; });
    Press("Btn_select");
    ASSERT_EQ(Shown(), "1/40000");
    messages.clear();
    screen->QVMoveMnu(6);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Eliminación no válida, hay información en \"Tabla de Movimientos de "
                                                   "Flujo de Efectivo  (Detalle)\"")});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.PROV WHERE provnum = 40000")), "1");
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, ProviderCatalog, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
