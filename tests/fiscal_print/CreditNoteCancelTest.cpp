// "Cancelación de Comprobante Fiscal Digital" through its entry point, as
// the clerk uses it: the invoice's series and number typed in, "Cancela CFD".
// The invoice is marked cancelled and a credit-note draft made from it, all
// of it or nothing.
#include "tests/support/ScreenTest.h"
#include "tests/support/WaitWindow.h"

#include "revenue/fiscal_print/WWKCANCELACFD.h"
#include "runtime/core/Currency.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <tuple>

namespace {

class CreditNoteCancel : public zeptest::ScreenTest {
protected:
    CreditNoteCancel()
        : ScreenTest({.demo = true,
                      .resetTables = {QStringLiteral("ZEP.FACT1"), QStringLiteral("ZEP.FACT"),
                                      QStringLiteral("ZEP.FACTTMP1"), QStringLiteral("ZEP.FACTTMP"),
                                      QStringLiteral("ZEP.FACTTMPCONSEC")}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Invoice FC-00000015 of branch 1, unit 1 (two lines), a credit note
        // and an invoice of unit 2 with numbers of their own.
        const auto doc = [](int unit, const char* series, const char* number, int tipdoc) {
            return QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                                  "ncliente2, nomcliente, rfcfact, FolioFiscal, cancelfac, cvemovcan, fecfact, "
                                  "comentfact, ctrlint) VALUES (1, %1, 1, '%2', '%3', 2, %4, 31, 31, 'DISTRIBUIDORA SAN "
                                  "ANGEL SA', 'DSA900101AB1', ' ', ' ', 0, '2026-11-20 00:00:00', 'VENTA DE BOTANA', 15)")
                .arg(unit)
                .arg(QString::fromLatin1(series), QString::fromLatin1(number))
                .arg(tipdoc);
        };
        const auto line = [](const char* number, int consfac, const char* qty, const char* price) {
            return QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, "
                                  "cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps, suc, Uoperativa, ppartida) "
                                  "VALUES (1, 1, 1, 'FC', '%1', 2, 1, %2, %3, 'BOTANA', %4, 0.16, 0.08, 1, 1, 1, "
                                  "41010001)")
                .arg(QString::fromLatin1(number))
                .arg(consfac)
                .arg(QString::fromLatin1(qty), QString::fromLatin1(price));
        };
        Exec({doc(1, "FC", "00000015", 1), line("00000015", 1, "2", "50"), line("00000015", 2, "1", "12.5"),
              doc(1, "FC", "00000018", 1), line("00000018", 1, "1", "10"), doc(1, "NC", "00000016", 3),
              doc(2, "FN", "00000017", 1)});
    }
    void Cancel(const char* series, const char* number)
    {
        revenue::WWKCANCELACFD screen;
        screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        screen.QVObjDsp(branch, unit);
        Pump();
        ASSERT_TRUE(screen.isOpen());
        for (const auto& [field, text] : {std::pair{"edtQVVNumser", series}, std::pair{"edtQVVNumfact", number}}) {
            auto* e = qobject_cast<QLineEdit*>(screen.Control(QString::fromLatin1(field)));
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, QString::fromLatin1(text));
        }
        messages.clear();
        QTest::mouseClick(screen.Button(QStringLiteral("Btn_enter")), Qt::LeftButton);
        Pump();
        if (screen.isOpen())
            screen.Unload();
    }
    QString Draft(const char* column, const char* number)
    {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACTTMP WHERE numfacttmpx = '%2'")
                        .arg(QString::fromLatin1(column), QString::fromLatin1(number)))
            .trimmed();
    }
    int Count(const QString& sql) { return Peek(sql).trimmed().toInt(); }
};

TEST_P(CreditNoteCancel, InvoiceMarkedAndCreditNoteDraftMadeFromIt)
{
    Cancel("fc", "15");
    EXPECT_EQ(messages, QStringList{"Se Canceló el CFD y se creó en previo una Nota de Crédito, favor de verificar."});
    EXPECT_EQ(Peek(QStringLiteral("SELECT cancelfac FROM ZEP.FACT WHERE numfact = '00000015'")).trimmed(), "X");
    EXPECT_EQ(Peek(QStringLiteral("SELECT cvemovcan FROM ZEP.FACT WHERE numfact = '00000015'")).trimmed(), "5");
    // One draft of the unit's credit-note series, of type 3, that remembers the invoice.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numfacttmpx = '00000015'")), 1);
    EXPECT_EQ(Draft("numsertmp", "00000015"), "NC");
    EXPECT_EQ(Draft("tipdoctmp", "00000015"), "3");
    EXPECT_EQ(Draft("numsertmpx", "00000015"), "FC");
    EXPECT_EQ(Draft("cancelcfdtmp", "00000015"), "1");
    EXPECT_EQ(Draft("nomclientetmp", "00000015"), "DISTRIBUIDORA SAN ANGEL SA");
    EXPECT_EQ(Draft("comentfacttmp", "00000015"), "VENTA DE BOTANA");
    const QString number = Draft("numfacttmp", "00000015");
    EXPECT_EQ(number.size(), 8);
    // Its lines: the invoice's quantities, prices and VAT rates, described as the cancellation.
    const auto lineValue = [&](const char* column, int consfac) {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACTTMP1 WHERE numsertmp = 'NC' AND numfacttmp = '%2' AND "
                                   "consfactmp = %3")
                        .arg(QString::fromLatin1(column), number)
                        .arg(consfac))
            .trimmed();
    };
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numsertmp = 'NC' AND numfacttmp = '%1'")
                        .arg(number)),
              2);
    for (const auto& [consfac, quantity, price] : {std::tuple{1, "2", "50"}, std::tuple{2, "1", "12.5"}}) {
        SCOPED_TRACE(consfac);
        EXPECT_EQ(qv::Currency::fromText(lineValue("cantidadtmp", consfac)), qv::Currency::fromText(QString::fromLatin1(quantity)));
        EXPECT_EQ(qv::Currency::fromText(lineValue("punitmp", consfac)), qv::Currency::fromText(QString::fromLatin1(price)));
        EXPECT_EQ(qv::Currency::fromText(lineValue("ivalintmp", consfac)), qv::Currency::fromText(u"0.16"));
        EXPECT_EQ(qv::Currency::fromText(lineValue("TasaIepsTmp", consfac)), qv::Currency());
        EXPECT_EQ(lineValue("descriptmp", consfac), "CANCELACION DEL CFD:FC-00000015");
    }

    // Another invoice: a draft number of its own.
    Cancel("FC", "00000018");
    EXPECT_EQ(messages.size(), 1);
    EXPECT_NE(Draft("numfacttmp", "00000018"), number);
}

TEST_P(CreditNoteCancel, NoSuchInvoiceMarksNothing)
{
    for (const auto& [series, number] : {std::pair{"FC", "00000099"}, std::pair{"NC", "00000016"},
                                         std::pair{"FN", "00000017"}, std::pair{"", ""}}) {
        SCOPED_TRACE(number);
        Cancel(series, number);
        EXPECT_EQ(messages, QStringList{"No existe el Nº de Documento Solicitado!"});
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT WHERE cancelfac = 'X' AND numfact IN ('00000015', "
                                   "'00000016', '00000017', '00000018')")),
              0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE cancelcfdtmp = 1")), 0);
}

// A draft line that cannot be written undoes the whole cancellation: the
// invoice stays in force and no draft header is left.
TEST_P(CreditNoteCancel, FailedLineLeavesNothing)
{
    Cancel("FC", "00000018");
    const int next = Draft("numfacttmp", "00000018").toInt() + 1;
    Exec({QStringLiteral("INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                         "tipdoctmp, consfactmp, cantidadtmp, descriptmp, punitmp, ivalintmp) VALUES (1, 1, 1, 'NC', "
                         "'%1', 2, 3, 2, 1, 'OTRA', 1, 0.16)")
              .arg(next, 8, 10, QLatin1Char('0'))});
    Cancel("FC", "00000015");
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.value(0).startsWith(QStringLiteral("No se canceló el CFD FC-00000015"))) << messages.value(0).toStdString();
    EXPECT_EQ(Peek(QStringLiteral("SELECT cancelfac FROM ZEP.FACT WHERE numfact = '00000015'")).trimmed(), "");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numfacttmpx = '00000015'")), 0);
}

// Another program writes the invoice and does not commit: the cancellation
// meets it through the program's own "Registro ocupado" window and the clerk
// presses its "Cancelar". Nothing stays (the invoice in force, no draft) and
// the clerk is told that another user holds the invoice. On the embedded
// engine the other program holds the whole database, and the draft's number
// is what waits: nothing stays either, and no cancellation is told.
TEST_P(CreditNoteCancel, AGivenUpWaitForTheInvoiceLeavesNothing)
{
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec("UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE numser = 'FC' AND numfact = '00000015'"),
              0)
        << other->error().message.toStdString();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        Cancel("FC", "00000015");
        ASSERT_TRUE(window.GaveUpAtOnce()) << messages.join(" | ").toStdString();
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    if (GetParam() == zeptest::Engine::Postgres)
        EXPECT_EQ(messages, QStringList{"Otro usuario está modificando la Factura FC-00000015; no se canceló el CFD ni "
                                        "se creó la Nota de Crédito."});
    EXPECT_EQ(Shown("Se Canceló el CFD"), 0) << messages.join(" | ").toStdString();
    EXPECT_EQ(Peek(QStringLiteral("SELECT cancelfac FROM ZEP.FACT WHERE numfact = '00000015'")).trimmed(), "");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numfacttmpx = '00000015'")), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, CreditNoteCancel, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
