// "Cancelación de Documentos" through its entry point, as the clerk uses it:
// the type, the number and the reason chosen, "Aceptar"; only a document of
// the server's day is cancelled.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "revenue/fiscal_print/WCANCELDOC.h"
#include "runtime/data/DataLayer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class SameDayCancel : public zeptest::ScreenTest {
protected:
    SameDayCancel()
        : ScreenTest({.demo = true, .resetTables = {QStringLiteral("ZEP.FACT1"), QStringLiteral("ZEP.FACT")}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        today = QDate::fromString(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10), Qt::ISODate);
        ASSERT_TRUE(today.isValid());
    }
    void TearDown() override
    {
        if (screen && screen->isOpen())
            screen->Unload();
        screen.reset();
        ScreenTest::TearDown();
    }
    void Insert(const char* series, const char* folio, int tipdoc, const QDate& date, int warehouse = 1,
                const char* cancelfac = " ")
    {
        Exec({QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                             "nomcliente, rfcfact, FolioFiscal, cancelfac, cvemovcan, fecfact) VALUES (1, 1, %1, '%2', "
                             "'%3', 2, %4, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', ' ', '%5', 0, '%6 "
                             "00:00:00')")
                  .arg(warehouse)
                  .arg(QString::fromLatin1(series), QString::fromLatin1(folio))
                  .arg(tipdoc)
                  .arg(QString::fromLatin1(cancelfac), date.toString(Qt::ISODate))});
    }
    // The invoice (or, for series NC, the credit note) of that number and warehouse.
    QString Fact(const char* column, const char* series, const char* folio, int warehouse = 1)
    {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE numser = '%2' AND numfact = '%3' AND alfc = %4 "
                                   "AND tipdoc IN (1, 3)")
                        .arg(QString::fromLatin1(column), QString::fromLatin1(series), QString::fromLatin1(folio))
                        .arg(warehouse))
            .trimmed();
    }
    void Open()
    {
        screen = std::make_unique<revenue::WCANCELDOC>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        screen->QVObjDsp(branch, unit);
        Pump();
        ASSERT_TRUE(screen->isOpen());
    }
    // The clerk's entries; an empty reason leaves the list unchosen.
    void Cancel(int typeOption, const char* number, const char* reason)
    {
        if (typeOption >= 0) {
            auto* r = qobject_cast<QAbstractButton*>(
                screen->Control(QStringLiteral("radQVVFtipdoc_%1").arg(typeOption)));
            ASSERT_TRUE(r);
            QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(5, r->height() / 2));
        }
        auto* e = qobject_cast<QLineEdit*>(screen->Control(QStringLiteral("edtQVVFnfact")));
        ASSERT_TRUE(e);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(number));
        if (*reason) {
            auto* c = qobject_cast<QComboBox*>(screen->Control(QStringLiteral("dynQVVCvemovcan")));
            ASSERT_TRUE(c);
            const int i = c->findText(QString::fromLatin1(reason));
            ASSERT_GE(i, 0) << reason;
            zeptest::Choose(c, i);
        }
        messages.clear();
        QTest::mouseClick(screen->Button(QStringLiteral("Btn_enter1")), Qt::LeftButton);
        Pump();
    }

    QDate today;
    std::unique_ptr<revenue::WCANCELDOC> screen;
};

TEST_P(SameDayCancel, TodaysDocumentIsCancelledOnceWithItsReason)
{
    Insert("FC", "00000015", 1, today, 1);
    Insert("FC", "00000015", 1, today, 2);   // the same number in another warehouse
    Insert("FC", "00000015", 4, today, 1);   // a charge note of that folio is another document
    Open();
    Cancel(0, "15", "ERROR EN IMPORTES");
    EXPECT_EQ(messages, QStringList{"La Factura Nº 15 ha sido cancelada"});
    EXPECT_FALSE(screen->isOpen());
    for (int warehouse : {1, 2}) {
        EXPECT_EQ(Fact("cancelfac", "FC", "00000015", warehouse), "X");
        EXPECT_EQ(Fact("cvemovcan", "FC", "00000015", warehouse), "2");
    }
    EXPECT_EQ(Peek("SELECT cancelfac FROM ZEP.FACT WHERE numser = 'FC' AND numfact = '00000015' AND tipdoc = 4").trimmed(),
              "");
    // Again: already cancelled, the reason kept, the screen stays for another.
    Open();
    Cancel(0, "15", "OPERACION NO REALIZADA");
    EXPECT_EQ(messages, QStringList{"La Factura Nº 15 ya se encontraba cancelada!"});
    EXPECT_TRUE(screen->isOpen());
    EXPECT_EQ(Fact("cvemovcan", "FC", "00000015"), "2");
    EXPECT_EQ(qobject_cast<QLineEdit*>(screen->Control(QStringLiteral("edtQVVFnfact")))->text(), "0");
}

TEST_P(SameDayCancel, OtherDaysUnknownNumbersAndMissingDataChangeNothing)
{
    const QDate yesterday = today.addDays(-1);
    Insert("FC", "00000016", 1, yesterday);
    Insert("NC", "00000007", 3, today);
    Open();
    struct Case {
        int type;
        const char* number;
        const char* reason;
        QString message;
        bool stays;
    } cases[] = {
        {0, "16", "ERROR EN IMPORTES",
         QStringLiteral("La Factura Nº 16 no corresponde a la fecha del día de hoy,\r\npertenece al día %1. Debe "
                        "utilizar el botón Cancela CFD con Nota de Crédito.")
             .arg(yesterday.toString(QStringLiteral("dd/MM/yy"))),
         false},
        {2, "7", "ERROR EN IMPORTES", QStringLiteral("No existe el Nº de Documento Solicitado!"), true},   // not a charge note
        {0, "99", "ERROR EN IMPORTES", QStringLiteral("No existe el Nº de Documento Solicitado!"), true},
        {1, "7", "", QStringLiteral("Falta Capturar Algún Dato!"), true},
        {-1, "7", "ERROR EN IMPORTES", QStringLiteral("Falta Capturar Algún Dato!"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        if (screen && screen->isOpen())
            screen->Unload();
        Open();
        Cancel(c.type, c.number, c.reason);
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(screen->isOpen(), c.stays);
    }
    EXPECT_EQ(Fact("cancelfac", "FC", "00000016"), "");
    EXPECT_EQ(Fact("cancelfac", "NC", "00000007"), "");
    // The credit note is found in the unit's credit-note series.
    if (screen->isOpen())
        screen->Unload();
    Open();
    Cancel(1, "7", "ERROR EN IMPORTES");
    EXPECT_EQ(messages, QStringList{"La Nota de Crédito Nº 7 ha sido cancelada"});
    EXPECT_EQ(Fact("cancelfac", "NC", "00000007"), "X");
}

// Today's invoice in two warehouses, the second written by another program
// that does not commit: "Aceptar" meets it through the program's own
// "Registro ocupado" window and the clerk presses its "Cancelar". The window
// is not shown again, neither row is cancelled, and the clerk is told so
// (never that the invoice was cancelled); the screen stays for another try.
// On the embedded engine the other program holds the whole database: the
// first row is what waits.
TEST_P(SameDayCancel, OneCancelAtARowAnotherProgramWritesCancelsNoRow)
{
    Insert("FC", "00000015", 1, today, 1);
    Insert("FC", "00000015", 1, today, 2);
    Open();
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE numser = 'FC' AND numfact "
                                         "= '00000015' AND alfc = 2")),
              0)
        << other->error().message.toStdString();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        Cancel(0, "15", "ERROR EN IMPORTES");
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the cancellation met the row the other program holds once: "
                                     << messages.join(u'|').toStdString();
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(messages, QStringList{"Otro usuario está modificando la Factura Nº 15; no se canceló."});
    EXPECT_TRUE(screen->isOpen());
    for (int warehouse : {1, 2})
        EXPECT_EQ(Fact("cancelfac", "FC", "00000015", warehouse), "") << warehouse;
}

INSTANTIATE_TEST_SUITE_P(Engines, SameDayCancel, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
