// What a box shows is what the save checks and writes, however the save
// comes: the treasurer types into a box of "Captura de Disponible" and,
// without leaving it, turns to another program and comes back by clicking
// the screen's "Aceptar". On a bare X server the click reaches the button
// while the program's window does not have the keyboard yet (the window is
// made active only after it); under a window manager the click activates
// the window first. Either way the unit typed is checked (no such unit: told,
// nothing written) and the amount typed is the one stored.
#include "RealInputTest.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using userpath::User;

const QString kCapture = QStringLiteral("TCAPDISPONIBLE");
const QString kRow = QStringLiteral("FROM ZEP.CAPDISPONIBLE WHERE SucCve = 5 AND numper = 16 AND anio = 2025");

QString fieldNow(const QString& name) {
    auto* s = qv::MainForm::Instance() ? qv::MainForm::Instance()->ActiveScreen() : nullptr;
    auto* e = s ? s->findChild<QLineEdit*>(name) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

class SaveWithoutLeavingPath : public userpath::RealInputTest {
protected:
    void SetUp() override {
        RealInputTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({QStringLiteral("DELETE ") + kRow,
              QStringLiteral("INSERT INTO ZEP.CAPDISPONIBLE (UsuAutoriza, numper, impdisponible2, impdisponible, SucCve, "
                             "UopCve, anio, periodo) VALUES ('TESORERO', 16, 500, 500, 5, 2, 2025, 16)")});
    }
    void TearDown() override {
        Exec({QStringLiteral("DELETE ") + kRow});
        RealInputTest::TearDown();
    }

    // The box typed over and not left; another program takes the keyboard;
    // the clerk clicks "Aceptar" on the screen.
    void TypeTurnAwayAndAccept(User& u, const QString& box, const QString& text) {
        u.TypeOver(box, text);
        ASSERT_EQ(u.FocusName(), box) << "the keyboard is not in the box typed";
        mouse->TakeKeyboard();
        u.WaitUntil([] { return QApplication::activeWindow() == nullptr; },
                    QStringLiteral("the program's window without the keyboard"));
        u.NewMessages();
        ClickButton(u, QStringLiteral("Aceptar"));
    }

    void Walk() {
        Run(QStringLiteral("UKRAVEN"), [&](User& u) {
            LoginTo(u, QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"));
            u.Menu({QStringLiteral("Procesos"), QStringLiteral("Ingresos"), QStringLiteral("Captura de Disponible")});
            u.WaitScreen(kCapture);
            u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA48")) == QLatin1String("2")
                                    && fieldNow(QStringLiteral("edtQVA1568")) == QLatin1String("500.00"); },
                        QStringLiteral("the week of branch 5 shown"));

            // a unit that does not exist: told, and nothing is written
            TypeTurnAwayAndAccept(u, QStringLiteral("edtQVA48"), QStringLiteral("99"));
            told = u.WaitMessage(QStringLiteral("No existe 'Catálogo de Unidades Operativas'."));
            u.Idle();
            unitShown = u.Ask([] { return fieldNow(QStringLiteral("edtQVA48")); });
            mouse->GiveBackKeyboard();

            // the unit as it was, then an amount typed and not left: stored as shown
            u.TypeOver(QStringLiteral("edtQVA48"), QStringLiteral("2"));
            TypeTurnAwayAndAccept(u, QStringLiteral("edtQVA1568"), QStringLiteral("777"));
            u.WaitUntil([] { return qv::MainForm::Instance()->Panel(2) == QLatin1String("Done"); },
                        QStringLiteral("the week stored"));
            toldAfter = u.NewMessages();
            mouse->GiveBackKeyboard();
            u.WaitProgramWindow();
            u.Click(QStringLiteral("Salir"));
            u.WaitClosed(kCapture);
            Quit(u);
        });
        EXPECT_EQ(exitCodes, std::vector<int>{0});
        EXPECT_EQ(told, QStringList{QStringLiteral("No existe 'Catálogo de Unidades Operativas'.")});
        EXPECT_EQ(unitShown, QStringLiteral("99")) << "what the clerk typed was not kept";
        EXPECT_EQ(toldAfter, QStringList());
        EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) ") + kRow), QStringLiteral("1"));
        EXPECT_EQ(Peek(QStringLiteral("SELECT UopCve ") + kRow), QStringLiteral("2"));
        EXPECT_EQ(Peek(QStringLiteral("SELECT impdisponible ") + kRow).toDouble(), 777.0);
        EXPECT_EQ(Peek(QStringLiteral("SELECT impdisponible2 ") + kRow).toDouble(), 777.0);
    }

    QStringList told, toldAfter;
    QString unitShown;
};

TEST_P(SaveWithoutLeavingPath, TheBoxTypedIsCheckedAndWrittenWhenAceptarIsClickedFromAnotherProgram) { Walk(); }

class SaveWithoutLeavingUnderWindowManagerPath : public SaveWithoutLeavingPath {
protected:
    SaveWithoutLeavingUnderWindowManagerPath() { underWindowManager = true; }
};

TEST_P(SaveWithoutLeavingUnderWindowManagerPath, TheBoxTypedIsCheckedAndWrittenWhenAceptarIsClickedFromAnotherProgram) {
    Walk();
}

INSTANTIATE_TEST_SUITE_P(Engines, SaveWithoutLeavingPath, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, SaveWithoutLeavingUnderWindowManagerPath, zeptest::BothEngines(),
                         zeptest::EngineName);

} // namespace
