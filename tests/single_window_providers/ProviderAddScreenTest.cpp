// The add screen as the clerk uses it: the RFC typed in its three parts, each
// part's form checked on leaving it, and the confirm opening the provider
// transaction in "INS" for the composed RFC.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "single_window/providers/TCPPROVEEDORES.h"
#include "single_window/providers/WCPINSERTAPROV.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using single_window::TCPPROVEEDORES;
using single_window::WCPINSERTAPROV;

namespace {

class ProviderAddScreen : public zeptest::ScreenTest {
protected:
    ProviderAddScreen() : ScreenTest({.demo = true, .resetTables = {u"ZEP.CPPROVEEDORES"_s}}) {}
    void TearDown() override
    {
        if (screen && screen->isLoaded())
            screen->Unload();
        Pump();
        screen.reset();
        ScreenTest::TearDown();
    }
    void Open(short group = 1)
    {
        screen = std::make_unique<WCPINSERTAPROV>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        QString user = u"ADMIN"_s;
        short branch = 1, unit = 5, g = group;
        screen->QVObjDsp(user, branch, unit, g);
        Pump();
    }
    // Types the part and leaves it with Tab, as the clerk does.
    void Part(const QString& field, const QString& text)
    {
        zeptest::Type(screen.get(), field, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Pump();
    }
    std::unique_ptr<WCPINSERTAPROV> screen;
};

TEST_P(ProviderAddScreen, EachPartIsCheckedWhenLeft)
{
    Open();
    EXPECT_EQ(screen->windowTitle(), "Agregar registro nuevo de bienes y servicios");
    struct Case {
        int regime;
        QString field, text, message;
    } cases[] = {
        {0, u"edtQVVR"_s, u"AB1D"_s, u"Error: el primer campo debe contener 4 letras"_s},
        {0, u"edtQVVR"_s, u"ABC"_s, u"Error: el primer campo debe contener 4 letras"_s},
        {1, u"edtQVVR"_s, u"ABCD"_s, u"Error: el primer campo debe contener 3 letras"_s},
        {1, u"edtQVVR"_s, u"ABC"_s, QString()},
        {0, u"edtQVVF"_s, u"801301"_s, u"Error: en el segundo campo las posiciones 3 y 4 corresponden a un mes valido"_s},
        {0, u"edtQVVF"_s, u"800132"_s, u"Error: en el segundo campo las posiciones 5 y 6 corresponden a un día del mes valido"_s},
        {0, u"edtQVVF"_s, u"800231"_s, QString()},   // the day is not checked against the month
        {0, u"edtQVVF"_s, u"80A101"_s, u"Error: el segundo campo debe contener 6 números"_s},
        {0, u"edtQVVF"_s, u"8001"_s, u"Error: el segundo campo debe contener 6 números"_s},
        {0, u"edtQVVC"_s, u"X1"_s, u"Error: el tercer campo debe contener 3 caracteres"_s},
        {0, u"edtQVVC"_s, u"XY1"_s, QString()},
    };
    for (const Case& c : cases) {
        zeptest::Choose(screen.get(), u"cmbQVVCpprovtipo"_s, c.regime);
        messages.clear();
        Part(c.field, c.text);
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.field.toStdString() << " " << c.text.toStdString();
    }
}

// Regime 1 with ABCD, 800101 and XY1 opens the transaction in "INS" for
// ABCD800101XY1; a first part left wrong does not stop the call. With the
// third part blank nothing is opened.
TEST_P(ProviderAddScreen, ConfirmOpensTheTransactionForTheComposedRfc)
{
    Open();
    Part(u"edtQVVR"_s, u"abcd"_s);
    Part(u"edtQVVF"_s, u"800101"_s);
    messages.clear();
    QPushButton* enter = zeptest::Button(screen.get(), u"Btn_enter"_s);
    zeptest::Press(screen.get(), u"Btn_enter"_s);
    // The button takes the focus: the part being left is checked first, and
    // its message takes the click (the confirm does not run).
    EXPECT_EQ(messages, (QStringList{u"Error: el tercer campo debe contener 3 caracteres"_s}));
    messages.clear();
    zeptest::Press(screen.get(), u"Btn_enter"_s);
    EXPECT_EQ(messages, (QStringList{u"Para poder agregar un registro nuevo es necesario capture los datos que se "
                                     "solicitan en pantalla"_s}));
    Part(u"edtQVVC"_s, u"xy1"_s);

    QString seenRfc, seenMode, seenTitle;
    int seenType = -1;
    QTimer::singleShot(0, zeptest::ThisTest(), [&] {
        auto all = frame->findChildren<TCPPROVEEDORES*>();
        if (all.isEmpty())
            return;
        TCPPROVEEDORES* t = all.first();
        seenRfc = t->Attr(1, u"CPprovrfc"_s).toString();
        seenType = t->Attr(1, u"CPprovtipo"_s).toInt();
        seenMode = t->CallMode();
        seenTitle = t->windowTitle();
        t->Unload();
    });
    QTest::mouseClick(enter, Qt::LeftButton);
    Pump();
    EXPECT_EQ(seenRfc, "ABCD800101XY1");
    EXPECT_EQ(seenType, 1);
    EXPECT_EQ(seenMode, "INS");
    EXPECT_EQ(seenTitle, "Catálogo de proveedores de bienes y servicios");
    EXPECT_TRUE(screen->isOpen());   // ready for the next provider, values kept
    EXPECT_EQ(zeptest::LineEdit(screen.get(), u"edtQVVR"_s)->text(), "ABCD");
}

// A double click on "Confirmar" opens the provider transaction once.
TEST_P(ProviderAddScreen, ADoubleClickOnConfirmarOpensTheTransactionOnce)
{
    Open();
    Part(u"edtQVVR"_s, u"abcd"_s);
    Part(u"edtQVVF"_s, u"800101"_s);
    Part(u"edtQVVC"_s, u"xy1"_s);
    int opened = 0;
    auto* watch = new QTimer(zeptest::ThisTest());
    watch->setInterval(0);
    QObject::connect(watch, &QTimer::timeout, [&] {
        for (TCPPROVEEDORES* t : frame->findChildren<TCPPROVEEDORES*>())
            if (t->isOpen() && !t->property("seen").toBool()) {
                t->setProperty("seen", true);
                ++opened;
                t->Unload();
            }
    });
    watch->start();
    messages.clear();
    zeptest::DoubleClick(screen.get(), u"Btn_enter"_s);
    Pump();
    watch->stop();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(screen->isOpen());
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderAddScreen, testing::Values(zeptest::Engine::Sqlite), zeptest::EngineName);

} // namespace
