// The provider transaction as the add screen and the catalog panel call it:
// a new provider typed field by field and numbered when the screen closes,
// the rules of who may change what, the delete checks, and what another
// user's work in between does to a confirm.
#include "tests/support/ScreenTest.h"
#include "tests/support/TestSettings.h"
#include "tests/support/UserInput.h"

#include "single_window/providers/ProviderSettings.h"
#include "single_window/providers/TCPPROVEEDORES.h"

#include "runtime/data/Driver.h"
#include "runtime/ui/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;
using single_window::TCPPROVEEDORES;

namespace {

class ProviderTransaction : public zeptest::ScreenTest {
protected:
    ProviderTransaction()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.FFACTURAS"_s, u"ZEP.VUCRCANCELADOS"_s, u"ZEP.CONTRAR1"_s,
                                      u"ZEP.CPPROVEEDORES"_s, u"ZEP.FOLIOS"_s}}) {}
    void SetUp() override
    {
        ScreenTest::SetUp();
        settings_.emplace(u"[UPELDORIX]\nProviderAccounts=JEFE\n"_s);
    }
    void TearDown() override
    {
        if (screen && screen->isLoaded())
            screen->Unload();
        Pump();
        screen.reset();
        settings_.reset();
        ScreenTest::TearDown();
    }
    std::optional<zeptest::TestSettings> settings_;
    void Open(short type, const QString& rfc, short group, const QString& mode, const QString& user = u"ADMIN"_s,
              short branch = 1, short unit = 5)
    {
        screen = std::make_unique<TCPPROVEEDORES>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short t = type, g = group, b = branch, u = unit;
        QString r = rfc, a = user, m = mode;
        screen->QVObjDsp(t, r, g, a, b, u, m);
        Pump();
    }
    void Type(const QString& field, const QString& text) { zeptest::Type(screen.get(), field, text); }
    void Choose(const QString& combo, int entry) { zeptest::Choose(screen.get(), combo, entry); }
    void Confirm() { zeptest::Press(screen.get(), u"Btn_enter"_s); }
    bool Open() const { return screen && screen->isLoaded() && screen->isOpen(); }
    QString Row(const QString& column, const QString& rfc)
    {
        return Peek(u"SELECT %1 FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = '%2'"_s.arg(column, rfc));
    }
    QLabel* LabelOf(const QString& widget)
    {
        for (QLabel* l : screen->findChildren<QLabel*>())
            if (l->buddy() == screen->Control(widget))
                return l;
        return nullptr;
    }
    // Every required field of a person, typed and chosen as a user does.
    void FillPerson()
    {
        Type(u"edtQVA368"_s, u"juan"_s);
        Type(u"edtQVA365"_s, u"perez"_s);
        Type(u"edtQVA366"_s, u"lopez"_s);
        Choose(u"cmbQVA362"_s, 2);   // Arrendamiento
        Choose(u"cmbQVA363"_s, 0);   // Local
        Type(u"edtQVA369"_s, u"Av. Juarez"_s);
        Type(u"edtQVA370"_s, u"10"_s);
        Type(u"edtQVA372"_s, u"Centro"_s);
        auto* state = zeptest::ComboBox(screen.get(), u"dynQVA373"_s);
        Choose(u"dynQVA373"_s, state->findText(u"JALISCO"_s));
        auto* towns = zeptest::ComboBox(screen.get(), u"cmbQVA375"_s);
        towns->setFocus();   // leaving the state refills the municipalities
        Pump();
        Choose(u"cmbQVA375"_s, towns->findText(u"ZAPOPAN"_s));
        Type(u"edtQVA379"_s, u"juan@correo.mx"_s);
    }
    std::unique_ptr<TCPPROVEEDORES> screen;
};

// A person of group 1 added by a branch-1 user: the record as typed, the
// insert defaults, a number when the screen closes.
TEST_P(ProviderTransaction, ANewPersonIsStoredAndNumberedOnClosing)
{
    // The providers' counter at 41.
    Exec({u"DELETE FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 2 AND folio2 = 2"_s,
          u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (1, 1, 2, 2, 41, ' ')"_s});
    Open(1, u"perj800101xy1"_s, 1, u"INS"_s);
    EXPECT_EQ(screen->windowTitle(), "Catálogo de proveedores de bienes y servicios");
    EXPECT_EQ(zeptest::LineEdit(screen.get(), u"edtQVA395"_s)->text(), "PERJ800101XY1");
    EXPECT_FALSE(screen->Control(u"edtQVA395"_s)->isEnabled());
    EXPECT_EQ(LabelOf(u"edtQVA368"_s)->text(), "Nombre(s):");
    FillPerson();
    auto* towns = zeptest::ComboBox(screen.get(), u"cmbQVA375"_s);
    EXPECT_EQ(towns->findText(u"Seleccione una opción"_s), -1);
    EXPECT_NE(towns->findText(u"GUADALAJARA"_s), -1);
    Confirm();
    EXPECT_EQ(messages, QStringList{u"La clave que se le asigno al proveedor es: 42"_s});
    EXPECT_FALSE(Open());
    const QString rfc = u"PERJ800101XY1"_s;
    EXPECT_EQ(Row(u"CPprovrazonsocial"_s, rfc), "JUAN");
    EXPECT_EQ(Row(u"CPprovappat"_s, rfc), "PEREZ");
    EXPECT_EQ(Row(u"CPprovcalle"_s, rfc), "Av. Juarez");
    EXPECT_EQ(Row(u"CPprovpais"_s, rfc), "México");
    EXPECT_EQ(Row(u"CPprovusucta"_s, rfc), "ADMIN");
    EXPECT_EQ(Row(u"CPprovusuuni"_s, rfc), "5");
    EXPECT_EQ(Row(u"CPprovclas"_s, rfc), "3");
    EXPECT_EQ(Row(u"CPprovestado"_s, rfc), "14");
    EXPECT_EQ(Row(u"CPprovdelmun"_s, rfc), "120");
    EXPECT_EQ(Row(u"CPestatus"_s, rfc), "0");
    EXPECT_EQ(Row(u"CPprovgrupo"_s, rfc), "1");
    EXPECT_EQ(Row(u"CPprovtipo"_s, rfc), "1");
    EXPECT_EQ(Row(u"CPprovnum"_s, rfc), "42");
}

// Required fields stop the confirm at the first empty one; a company has no
// surnames to give.
TEST_P(ProviderTransaction, RequiredFieldsFollowTheType)
{
    Open(1, u"SOSA800101AA1"_s, 2, u"INS"_s);
    EXPECT_EQ(screen->windowTitle(), "Catálogo de proveedores de maíz y servicios inherentes");
    FillPerson();
    Type(u"edtQVA366"_s, QString());
    messages.clear();
    Confirm();
    EXPECT_EQ(messages, QStringList{u"Este campo es obligatorio"_s});
    EXPECT_EQ(QApplication::focusWidget(), screen->Control(u"edtQVA366"_s));
    EXPECT_EQ(Row(u"COUNT(*)"_s, u"SOSA800101AA1"_s), "0");
    screen->Unload();
    Pump();
    EXPECT_EQ(Row(u"COUNT(*)"_s, u"SOSA800101AA1"_s), "0");   // nothing to number

    messages.clear();
    Open(2, u"EMP010101AA1"_s, 2, u"INS"_s);
    EXPECT_FALSE(screen->Control(u"edtQVA365"_s)->isVisible());
    EXPECT_FALSE(LabelOf(u"edtQVA365"_s)->isVisible());
    EXPECT_EQ(LabelOf(u"edtQVA368"_s)->text(), "Razón social:");
    Type(u"edtQVA361"_s, u"777"_s);   // a maize provider's number is typed
    FillPerson();
    Confirm();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_FALSE(Open());
    EXPECT_EQ(Row(u"CPprovnum"_s, u"EMP010101AA1"_s), "777");
}

// In "UPD" a user of another branch without privilege changes only what
// stays open to everyone; columns the screen does not show keep their values.
TEST_P(ProviderTransaction, WhoMayChangeWhat)
{
    Exec({u"UPDATE ZEP.CPPROVEEDORES SET CPprovnombre = 'NOMBRE VIEJO' WHERE CPprovrfc = 'GOLJ750315QX2'"_s});
    Open(1, u"GOLJ750315QX2"_s, 1, u"UPD"_s, u"CAPTURA"_s, 2);
    Type(u"edtQVA364"_s, u"golj750315hdfmpn10"_s);
    for (const QString& w : {u"cmbQVA394"_s, u"edtQVA368"_s, u"edtQVA365"_s, u"edtQVA369"_s, u"dynQVA373"_s,
                             u"edtQVA361"_s, u"edtQVA377"_s})
        EXPECT_FALSE(screen->Control(w)->isEnabled()) << w.toStdString();
    for (const QString& w : {u"edtQVA364"_s, u"cmbQVA362"_s, u"dynQVA390"_s, u"edtQVA378"_s, u"edtQVA385"_s})
        EXPECT_TRUE(screen->Control(w)->isEnabled()) << w.toStdString();
    EXPECT_EQ(zeptest::ComboBox(screen.get(), u"cmbQVA375"_s)->currentText(), "CUAUHTEMOC");
    Confirm();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_FALSE(Open());
    EXPECT_EQ(Row(u"CPprovcurp"_s, u"GOLJ750315QX2"_s), "GOLJ750315HDFMPN10");
    EXPECT_EQ(Row(u"CPprovnombre"_s, u"GOLJ750315QX2"_s), "NOMBRE VIEJO");
    EXPECT_EQ(Row(u"CPprovbco"_s, u"GOLJ750315QX2"_s), "BBVA BANCOMER");
    EXPECT_EQ(Row(u"CPprovusucta"_s, u"GOLJ750315QX2"_s), "ADMIN");

    Open(1, u"GOLJ750315QX2"_s, 1, u"UPD"_s, u"JEFE"_s, 1);
    for (const QString& w : {u"cmbQVA394"_s, u"edtQVA368"_s, u"edtQVA361"_s})
        EXPECT_TRUE(screen->Control(w)->isEnabled()) << w.toStdString();
}

TEST_P(ProviderTransaction, DeleteChecksStopAtTheFirstTableWithRows)
{
    Exec({u"INSERT INTO ZEP.VUCRCANCELADOS (SucCve, Crprovrfc) VALUES (1, 'PAP900101AB1')"_s,
          u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore) VALUES (1, 1, 'PAP900101AB1', 1)"_s,
          u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore) VALUES (1, 1, 'GOLJ750315QX2', 1)"_s});
    const QString refused = u"Eliminación no válida, hay información en \"%1\""_s;
    struct Case {
        QString rfc, message;
    } cases[] = {
        {u"LIM880808KL3"_s, refused.arg(u"FFacturas"_s)},
        {u"PAP900101AB1"_s, refused.arg(u"Historial de Contra Recibos Cancelados"_s)},
        {u"GOLJ750315QX2"_s, refused.arg(u"ContraR1"_s)},
    };
    for (const Case& c : cases) {
        messages.clear();
        Open(2, c.rfc, 1, u"DLT"_s);
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_FALSE(Open());
        EXPECT_EQ(Row(u"COUNT(*)"_s, c.rfc), "1");
    }
    messages.clear();
    answerYes = false;
    Open(2, u"AGR990909ZZ6"_s, 2, u"DLT"_s);
    EXPECT_EQ(messages, QStringList{u"Realmente desea eliminar estos datos?"_s});
    EXPECT_EQ(Row(u"COUNT(*)"_s, u"AGR990909ZZ6"_s), "1");
    answerYes = true;
    Open(2, u"AGR990909ZZ6"_s, 2, u"DLT"_s);
    EXPECT_EQ(Row(u"COUNT(*)"_s, u"AGR990909ZZ6"_s), "0");
    EXPECT_FALSE(Open());
}

// A provider whose required fields are not all filled is checked as a
// confirm checks it before its delete: the field's message, no question,
// nothing deleted, the call ended.
TEST_P(ProviderTransaction, ADeleteChecksTheFieldsFirst)
{
    struct Case {
        const char* what;
        QString update;
    } cases[] = {
        {"no e-mail", u"UPDATE ZEP.CPPROVEEDORES SET CPprovemail = ' ' WHERE CPprovrfc = 'AGR990909ZZ6'"_s},
        {"no street", u"UPDATE ZEP.CPPROVEEDORES SET CPprovcalle = ' ' WHERE CPprovrfc = 'AGR990909ZZ6'"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({c.update});
        messages.clear();
        Open(2, u"AGR990909ZZ6"_s, 2, u"DLT"_s);
        EXPECT_EQ(messages, QStringList{u"Este campo es obligatorio"_s});
        EXPECT_FALSE(Open());
        EXPECT_EQ(Row(u"COUNT(*)"_s, u"AGR990909ZZ6"_s), "1");
        Exec({u"UPDATE ZEP.CPPROVEEDORES SET CPprovemail = 'a@b.mx', CPprovcalle = 'Calle' "
              "WHERE CPprovrfc = 'AGR990909ZZ6'"_s});
    }
}

// The right button on the number: the calculator for a maize provider (its
// result is the number), none for a goods-and-services provider, whose number
// the counter gives.
TEST_P(ProviderTransaction, TheCalculatorOnTheNumberIsForMaizeProviders)
{
    for (const short group : {short(2), short(1)}) {
        SCOPED_TRACE(group);
        Open(1, u"NUEV800101AA1"_s, group, u"INS"_s);
        ASSERT_TRUE(Open());
        QLineEdit* number = zeptest::LineEdit(screen.get(), u"edtQVA361"_s);
        ASSERT_TRUE(number);
        bool opened = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, zeptest::ThisTest(), [&] {
            auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget());
            if (!calc)
                return;
            poll.stop();
            opened = true;
            for (const char* k : {"4", "2"})
                for (QPushButton* b : calc->findChildren<QPushButton*>())
                    if (b->text() == QLatin1String(k)) {
                        QTest::mouseClick(b, Qt::LeftButton);
                        break;
                    }
            QTest::mouseClick(calc->findChild<QPushButton*>(u"Select"_s), Qt::LeftButton);
        });
        poll.start(20);
        if (number->isEnabled())
            QTest::mouseClick(number, Qt::RightButton);
        poll.stop();
        Pump();
        EXPECT_EQ(opened, group == 2);
        if (group == 2)
            EXPECT_EQ(number->text().trimmed(), u"42"_s);
        screen->Unload();
        Pump();
    }
}

// Another user's work between reading and writing: a key taken meanwhile is
// refused with nothing committed and nothing shown as done; a row changed
// meanwhile is not written, and its lock does not outlive the confirm.
TEST_P(ProviderTransaction, AnotherUsersWorkInBetween)
{
    Open(2, u"NEW010101AA1"_s, 2, u"INS"_s);
    FillPerson();
    Exec({u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial, "
          "CPestatus) VALUES (2, 'NEW010101AA1', 2, 5, 'OTRA', 0)"_s});
    frame->SetPanel(2, QString());
    messages.clear();
    Confirm();
    EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s});
    EXPECT_NE(frame->Panel(2), "Done");
    EXPECT_EQ(Row(u"CPprovrazonsocial"_s, u"NEW010101AA1"_s), "OTRA");

    messages.clear();
    Open(2, u"PAP900101AB1"_s, 1, u"UPD"_s, u"JEFE"_s);
    Type(u"edtQVA378"_s, u"5555999999"_s);
    Exec({u"UPDATE ZEP.CPPROVEEDORES SET CPprovtel = '5555111111' WHERE CPprovrfc = 'PAP900101AB1'"_s});
    Confirm();
    EXPECT_EQ(messages, QStringList{u"CPPROVEEDORES fue modificada."_s});
    EXPECT_TRUE(Open());
    EXPECT_EQ(Row(u"CPprovfax"_s, u"PAP900101AB1"_s), "");
    // The row is free again for another program.
    Exec({u"UPDATE ZEP.CPPROVEEDORES SET CPprovfax = '1' WHERE CPprovrfc = 'PAP900101AB1'"_s});
    EXPECT_EQ(Row(u"CPprovfax"_s, u"PAP900101AB1"_s), "1");
}

// A key the mode cannot use ends the call: an RFC that exists for "INS", one
// that is gone for "UPD".
TEST_P(ProviderTransaction, AKeyTheModeCannotUseEndsTheCall)
{
    Open(2, u"PAP900101AB1"_s, 1, u"INS"_s);
    Type(u"edtQVA361"_s, u"1"_s);
    Type(u"edtQVA368"_s, u"x"_s);
    EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s});
    EXPECT_FALSE(Open());
    EXPECT_EQ(Row(u"CPprovrazonsocial"_s, u"PAP900101AB1"_s), "PAPELERIA ARCOS SA DE CV");

    messages.clear();
    Open(2, u"GONE010101AA1"_s, 1, u"UPD"_s, u"JEFE"_s);
    Type(u"edtQVA368"_s, u"x"_s);
    EXPECT_EQ(messages, QStringList{u"No se encontró el registro"_s});
    EXPECT_FALSE(Open());
    EXPECT_EQ(Row(u"COUNT(*)"_s, u"GONE010101AA1"_s), "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderTransaction, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
