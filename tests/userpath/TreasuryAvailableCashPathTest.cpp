// Head office's treasurer keeps a branch's available cash: "Captura de
// Disponible" from the menu, a new week of branch 5 typed field by field and
// confirmed, the screen closed; opened again, the week is the first of the
// user's rows and shows the amount as stored.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QLineEdit>

namespace {

using userpath::User;

const QString kProgram = QStringLiteral("UKRAVEN");
const QString kCapture = QStringLiteral("TCAPDISPONIBLE");

class TreasuryAvailableCashPath : public userpath::ProgramTest {
protected:
    // Deletes all 2025 weeks of branch 5, even after a failed expectation, so the next engine's
    // run types week 12 as a new row. The base teardown comes last.
    void TearDown() override {
        Exec({QStringLiteral("DELETE FROM ZEP.CAPDISPONIBLE WHERE SucCve = 5 AND anio = 2025")});
        ProgramTest::TearDown();
    }
};

// The null check lets this be polled while there is no main form.
bool done() { return qv::MainForm::Instance() && qv::MainForm::Instance()->Panel(2) == QLatin1String("Done"); }

// A missing screen or field gives "<no field>", which can't be mistaken for an empty field. The
// main form must already exist, as it isn't checked here.
QString field(const QString& name) {
    auto* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(name) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}


TEST_P(TreasuryAvailableCashPath, ACapturedWeekIsThereWhenTheScreenOpensAgain) {
    Run(kProgram, [&](User& u) {
        LoginTo(u, QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"));
        const QStringList capture{"Procesos", "Ingresos", "Captura de Disponible"};
        u.Menu(capture);
        u.WaitScreen(kCapture);
        EXPECT_EQ(u.Panel(1), QStringLiteral("Actualiza"));
        u.TabToAndTypeOver(QStringLiteral("edtQVA47"), QStringLiteral("5"));
        u.TabToAndTypeOver(QStringLiteral("edtQVA48"), QStringLiteral("2"));
        u.TabToAndTypeOver(QStringLiteral("edtQVA1567"), QStringLiteral("12"));
        u.TabToAndTypeOver(QStringLiteral("edtQVA368"), QStringLiteral("2025"));
        u.TabToAndTypeOver(QStringLiteral("edtQVA1568"), QStringLiteral("4500.75"));
        // The panel read "Actualiza" when the screen opened; "Inserta" shows that the typed values
        // make a new row and don't overwrite the one on show.
        EXPECT_EQ(u.Panel(1), QStringLiteral("Inserta"));
        // The test types just unit 2 of branch 5, so the name has to come from the program's own
        // lookup.
        EXPECT_EQ(u.Ask([] { return field(QStringLiteral("edtQVVUoprazon")); }), QStringLiteral("UNIDAD ZAPOPAN"));
        // Empties the collected messages, so the check after storing sees just what "Aceptar"
        // caused.
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil(done, QStringLiteral("the week stored"));
        EXPECT_EQ(u.NewMessages(), QStringList());
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(kCapture);

        u.Menu(capture);
        u.WaitScreen(kCapture);
        u.WaitUntil([] { return field(QStringLiteral("edtQVA47")) == QLatin1String("5"); },
                    QStringLiteral("the user's first row"));
        // Typed as 4500.75, the amount comes back with a thousands separator, so this text is the
        // program's formatting and not an echo of the keys.
        EXPECT_EQ(u.Ask([] { return field(QStringLiteral("edtQVA1568")); }), QStringLiteral("4,500.75"));
        EXPECT_EQ(u.Ask([] { return field(QStringLiteral("edtQVA1567")) + u'/' + field(QStringLiteral("edtQVA368")); }),
                  QStringLiteral("12/2025"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(kCapture);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    const QString row = QStringLiteral("FROM ZEP.CAPDISPONIBLE WHERE SucCve = 5 AND UopCve = 2 AND numper = 12 AND anio = 2025");
    EXPECT_EQ(Peek(QStringLiteral("SELECT periodo ") + row), QStringLiteral("12"));
    // Neither this user nor the periodo above was typed on the screen; the program fills both in.
    EXPECT_EQ(Peek(QStringLiteral("SELECT UsuAutoriza ") + row), QStringLiteral("TESORERO"));
    // Compared as a number, so trailing zeros in an engine's text don't matter; 4500.75 has an
    // exact binary form, which makes plain equality sound.
    EXPECT_EQ(Peek(QStringLiteral("SELECT impdisponible2 ") + row).toDouble(), 4500.75);
}

INSTANTIATE_TEST_SUITE_P(Engines, TreasuryAvailableCashPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
