// A line's invoice number and the emptying of its CFDI, after the clerk
// answers the confirmation as a user.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "payables/contra_recibo_elaboration/PCPACTFACTURA_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/ui/Dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSupplier = 831;   // no demo line is his

class InvoiceReset : public zeptest::ScreenTest {
protected:
    InvoiceReset() : ScreenTest({.demo = true, .resetTables = {u"ZEP.CARGA1"_s}}) {}

    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"DELETE FROM ZEP.CARGA1 WHERE provnum = %1"_s.arg(kSupplier)});
    }

    void Line(const QString& status, const QString& uuid1, const QString& uuid2)
    {
        Exec({u"DELETE FROM ZEP.CARGA1 WHERE provnum = %1"_s.arg(kSupplier),
              u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, "
              "status1, rubro, factur, FacturUUID, FacturUUID2, FacturUUID3, crecib) VALUES (2026, 1, 9, 1, %1, 'H01', "
              "1, 7090, 1, '%2', 10, 'F-1', '%3', '%4', ' ', 0)"_s.arg(kSupplier)
                  .arg(status, uuid1, uuid2)});
    }

    // The line's invoice number and its three CFDI.
    QString Row()
    {
        const QString where = u" FROM ZEP.CARGA1 WHERE provnum = %1 AND notent = 7090"_s.arg(kSupplier);
        return u"%1|%2|%3|%4"_s.arg(Peek(u"SELECT factur"_s + where).trimmed(),
                                    Peek(u"SELECT FacturUUID"_s + where).trimmed(),
                                    Peek(u"SELECT FacturUUID2"_s + where).trimmed(),
                                    Peek(u"SELECT FacturUUID3"_s + where).trimmed());
    }

    // Answers the confirmation as typed (nothing: cancels it).
    void Answer(const std::optional<QString>& typed)
    {
        QTimer::singleShot(0, zeptest::ThisTest(), [=] {
            auto* dlg = qobject_cast<AskDia2*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), u"Actualiza número de factura en el keld"_s);
            if (typed) {
                QLineEdit* box = dlg->AskTBox[0];
                box->setFocus();
                QTest::keyClicks(box, *typed);
            }
            QTest::mouseClick(dlg->findChild<QPushButton*>(typed ? u"AskBtn0"_s : u"AskBtn1"_s), Qt::LeftButton);
        });
    }
};

// The answer decides: "S" (typed in either case) writes, anything else says
// nothing was changed, a cancel does nothing; a rubro that is not the line's,
// or a line no longer pending for the CFDI reset, leaves it untouched.
TEST_P(InvoiceReset, TheAnswerRubroAndStatusDecideWhatIsWritten)
{
    const QString uuid = u"6F9619FF-8B86-D011-B42D-00C04FC964FF"_s;
    struct Case {
        short mode;
        std::optional<QString> answer;
        short rubro;
        QString status;
        QString factur;
        QString after;
        QStringList shown;
    };
    const QStringList done{u"Se modificó el registro..."_s};
    const QStringList refused{u"El documento NO se modificó..."_s};
    const Case cases[] = {
        {1, u"s"_s, 10, u"C"_s, u"A-77"_s, u"A-77||"_s + uuid + u"|"_s, done},
        {1, u"S"_s, 10, u"I"_s, QString(), u"||"_s + uuid + u"|"_s, done},
        {1, u"SI"_s, 10, u"C"_s, u"A-77"_s, u"F-1||"_s + uuid + u"|"_s, refused},
        {1, u"N"_s, 10, u"C"_s, u"A-77"_s, u"F-1||"_s + uuid + u"|"_s, refused},
        {1, std::nullopt, 10, u"C"_s, u"A-77"_s, u"F-1||"_s + uuid + u"|"_s, {}},
        {1, u"S"_s, 20, u"C"_s, u"A-77"_s, u"F-1||"_s + uuid + u"|"_s, {}},
        {2, u"S"_s, 10, u"C"_s, u"A-77"_s, u"F-1|||"_s, done},
        {2, u"S"_s, 10, u"I"_s, u"A-77"_s, u"F-1||"_s + uuid + u"|"_s, {}},
        {2, u"S"_s, 10, u"P"_s, u"A-77"_s, u"F-1||"_s + uuid + u"|"_s, {}},
        {2, u"S"_s, 20, u"C"_s, u"A-77"_s, u"F-1||"_s + uuid + u"|"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(u"mode %1 answer %2 rubro %3 status %4"_s.arg(c.mode).arg(c.answer.value_or(u"-"_s))
                         .arg(c.rubro).arg(c.status).toStdString());
        Line(c.status, u" "_s, uuid);
        messages.clear();
        Answer(c.answer);
        PCPACTFACTURA_MOD::Execute(2026, 1, 9, 1, kSupplier, u"H01"_s, c.rubro, 1, 7090, 1, c.factur, c.mode);
        EXPECT_EQ(Row(), c.after);
        EXPECT_EQ(messages, c.shown);
    }
}

// "Se modificó el registro..." is shown once the change is committed: another
// program already reads it then.
TEST_P(InvoiceReset, TheChangeIsCommittedBeforeItIsTold)
{
    Line(u"C"_s, u"6F9619FF-8B86-D011-B42D-00C04FC964FF"_s, u" "_s);
    QStringList seen;
    qv::ScopedMessageHandler handler([&](const qv::MessageRequest& r) {
        seen << r.text + u" "_s + Row();
        return qv::MsgAnswer::Ok;
    });
    Answer(u"S"_s);
    PCPACTFACTURA_MOD::Execute(2026, 1, 9, 1, kSupplier, u"H01"_s, 10, 1, 7090, 1, u"B-12"_s, 1);
    Answer(u"S"_s);
    PCPACTFACTURA_MOD::Execute(2026, 1, 9, 1, kSupplier, u"H01"_s, 10, 1, 7090, 1, QString(), 2);
    EXPECT_EQ(seen, (QStringList{u"Se modificó el registro... B-12|6F9619FF-8B86-D011-B42D-00C04FC964FF||"_s,
                                 u"Se modificó el registro... B-12|||"_s}));
}

// A line another program writes and does not commit (on the embedded
// engine: it holds the database): the change waits for it on the program's
// own "Registro ocupado" window where the server waits (the embedded engine
// refuses it at once); once the clerk gives up, the line keeps what it had
// and the clerk is told that another user holds it, never that it changed.
TEST_P(InvoiceReset, ALineAnotherProgramHoldsKeepsWhatItHadAndTheClerkIsTold)
{
    const QString uuid = u"6F9619FF-8B86-D011-B42D-00C04FC964FF"_s;
    const QString busy = u"El documento está siendo modificado por otro usuario; NO se modificó, intente más tarde..."_s;
    for (const short mode : {short(1), short(2)}) {
        SCOPED_TRACE(mode == 1 ? "the invoice number" : "the CFDI emptied");
        Line(u"C"_s, u" "_s, uuid);
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(u"UPDATE ZEP.CARGA1 SET observ = 'OTRO' WHERE provnum = %1"_s.arg(kSupplier)), 0);
        messages.clear();
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            Answer(u"S"_s);
            PCPACTFACTURA_MOD::Execute(2026, 1, 9, 1, kSupplier, u"H01"_s, 10, 1, 7090, 1, u"B-12"_s, mode);
            EXPECT_LE(window.Shown(), 1);
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        EXPECT_EQ(messages, QStringList{busy});
        EXPECT_EQ(Row(), u"F-1||"_s + uuid + u"|"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoiceReset, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
