// The payables provider transaction as its users work it: a provider and its
// accounts by branch and unit written as one piece of work, committed when
// the accounts are left; the rights of the head office, the branches and the
// account editors; another user's change, a duplicate and the deletes.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "payables/providers/TTBLPROV.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class ProviderTransaction : public zeptest::ScreenTest {
protected:
    ProviderTransaction() : ScreenTest({.demo = true, .resetTables = {u"ZEP.PROV"_s, u"ZEP.TBLPROV"_s}}) {}
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The installation names its provider-account editors.
        ASSERT_TRUE(iniDir.isValid());
        const QString ini = iniDir.filePath(u"UMOSKARIN.INI"_s);
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[UMOSKARIN]\nProviderAccountEditors=CAPTURA, JALISCO\n");
        f.close();
        savedIni = QV_DISP_MOD::IniFile;
        QV_DISP_MOD::IniFile = ini;
    }
    void TearDown() override {
        if (screen && screen->isLoaded()) screen->Unload();
        screen.reset();
        QV_DISP_MOD::IniFile = savedIni;
        ScreenTest::TearDown();
    }
    void Open(short branch, short unit, const QString& user) {
        if (screen && screen->isLoaded()) {
            screen->Unload();
            Pump();
        }
        screen = std::make_unique<payables::TTBLPROV>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        screen->QVObjDsp(branch, unit, user);
        Pump();
    }
    void Type(const char* field, const QString& text) { zeptest::Type(screen.get(), QString::fromLatin1(field), text); }
    void Press(const char* button) { zeptest::Press(screen.get(), QString::fromLatin1(button)); }
    QString Shown(const char* field) { return zeptest::LineEdit(screen.get(), QString::fromLatin1(field))->text(); }
    // The provider typed by its class and number, the focus moved on to its name.
    void Provider(const QString& cls, const QString& num) {
        Type("edtQVA142", cls);
        Type("edtQVA96", num);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Pump();
    }
    // Back to the provider's fields: the accounts are left.
    void LeaveAccounts() {
        screen->Field(u"edtQVA148"_s)->setFocus();
        Pump();
    }
    QString Prov(const char* column, int num) {
        return Peek(u"SELECT %1 FROM ZEP.PROV WHERE provcls = 2 AND provnum = %2"_s.arg(QLatin1String(column)).arg(num));
    }
    QString Account(const char* column, int branch, int unit) {
        return Peek(u"SELECT %1 FROM ZEP.TBLPROV WHERE provcls = 2 AND provnum = 4321 AND ProvSucCve = %2 AND "
                    "ProvUopCve = %3"_s.arg(QLatin1String(column)).arg(branch).arg(unit));
    }
    QString Messages() const { return messages.join(u" | "_s); }

    QTemporaryDir iniDir;
    QString savedIni;
    std::unique_ptr<payables::TTBLPROV> screen;
};

// A head-office account editor adds a provider and two accounts; nothing is
// seen by others until the accounts are left, then provider and accounts are
// there, stamped with the user. Reopened, the provider shows its first account.
TEST_P(ProviderTransaction, ProviderAndAccountsAreCommittedTogetherWhenTheAccountsAreLeft) {
    Open(1, 1, u"CAPTURA"_s);
    Provider(u"2"_s, u"4321"_s);
    EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
    Type("edtQVA148", u"Abarrotes del Norte"_s);
    Type("edtQVA780", u"calle uno 10"_s);
    zeptest::Choose(screen.get(), u"cmbQVA784"_s, 1);   // Local
    Type("edtQVA785", u"abn010101aa1"_s);
    Press("Btn_enter");
    ASSERT_EQ(screen->Level(), 2) << Messages().toStdString();

    const struct {
        const char* branch;
        const char* unit;
        const char* bank;
        const char* account;
        const char* clabe;
    } accounts[] = {{"1", "2", "banorte", "1234", "072000000000001234"}, {"5", "1", "hsbc", "", ""}};
    for (const auto& a : accounts) {
        SCOPED_TRACE(a.branch);
        Press("Btn_lineLast");   // past the last account: a new one
        Press("Btn_lineNext");
        Type("ProvSucCve", QString::fromLatin1(a.branch));
        Type("ProvUopCve", QString::fromLatin1(a.unit));
        Type("provbanco", QString::fromLatin1(a.bank));
        Type("provctacve", QString::fromLatin1(a.account));
        Type("provctacbe", QString::fromLatin1(a.clabe));
        Press("Btn_enter");
        EXPECT_TRUE(messages.isEmpty()) << Messages().toStdString();
    }
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.PROV WHERE provnum = 4321"_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.TBLPROV WHERE provnum = 4321"_s), u"0"_s);

    LeaveAccounts();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(Prov("provnom", 4321), u"Abarrotes del Norte"_s);
    EXPECT_EQ(Prov("provdir", 4321), u"CALLE UNO 10"_s);
    EXPECT_EQ(Prov("provrfc", 4321), u"ABN010101AA1"_s);
    EXPECT_EQ(Prov("provent", 4321), u"2"_s);
    EXPECT_EQ(Prov("provusecta", 4321), u"CAPTURA"_s);
    EXPECT_EQ(Account("provbanco", 1, 2), u"BANORTE"_s);
    EXPECT_EQ(Account("provctacbe", 1, 2), u"072000000000001234"_s);
    EXPECT_EQ(Account("provusucta", 1, 2), u"CAPTURA"_s);
    EXPECT_EQ(Account("provbanco", 5, 1), u"HSBC"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.TBLPROV WHERE provnum = 4321 AND provctacve IS NULL"_s), u"1"_s);

    Open(1, 1, u"CAPTURA"_s);
    Provider(u"2"_s, u"4321"_s);
    EXPECT_EQ(screen->HeaderMode(), u"UPD"_s);
    EXPECT_EQ(Shown("edtQVA148"), u"Abarrotes del Norte"_s);
    EXPECT_EQ(Shown("ProvSucCve"), u"1"_s);
    EXPECT_EQ(Shown("ProvUopCve"), u"2"_s);
    EXPECT_EQ(Shown("provbanco"), u"BANORTE"_s);
    EXPECT_EQ(Shown("UOPRAZON"), u"UNIDAD NORTE"_s);
}

// "Agregar o modificar cuenta" takes the account typed and returns to the
// provider's number: the account is left, so provider and account are
// committed, and the next account is reached from there.
TEST_P(ProviderTransaction, TheAccountButtonLeavesTheAccountsForTheProviderNumber) {
    Open(1, 1, u"CAPTURA"_s);
    Provider(u"2"_s, u"4321"_s);
    Type("edtQVA148", u"Abarrotes del Norte"_s);
    Press("Btn_enter");
    ASSERT_EQ(screen->Level(), 2) << Messages().toStdString();
    auto* button = screen->findChild<QPushButton*>(u"Btn_cuentas"_s);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), u"Agregar o modificar cuenta"_s);
    Type("ProvSucCve", u"1"_s);
    Type("ProvUopCve", u"2"_s);
    Type("provbanco", u"banorte"_s);
    Press("Btn_cuentas");
    EXPECT_TRUE(messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(screen->Level(), 1);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"edtQVA96"_s);
    EXPECT_EQ(Prov("provnom", 4321), u"Abarrotes del Norte"_s);
    EXPECT_EQ(Account("provbanco", 1, 2), u"BANORTE"_s);
}

// Who may change what: a branch user keeps off the head office's fields and
// works on the accounts of his own branch and unit only; a user who is no
// account editor types no bank data; a unit its branch lacks is refused.
TEST_P(ProviderTransaction, RightsFollowTheBranchAndTheEditorsList) {
    const struct {
        short branch;
        const char* user;
        bool headOffice, bank, place;
    } users[] = {
        {1, "CAPTURA", true, true, true},
        {5, "JALISCO", false, true, false},
        {1, "OTRO", true, false, false},
    };
    for (const auto& u : users) {
        SCOPED_TRACE(u.user);
        Open(u.branch, 1, QString::fromLatin1(u.user));
        for (const char* w : {"edtQVA780", "edtQVA785", "edtQVA786"})
            EXPECT_EQ(screen->Control(QString::fromLatin1(w))->isEnabled(), u.headOffice) << w;
        EXPECT_TRUE(screen->Field(u"edtQVA148"_s)->isEnabled());
        Provider(u"2"_s, u"4321"_s);
        Type("edtQVA148", u"NUEVO"_s);
        Press("Btn_enter");
        ASSERT_EQ(screen->Level(), 2) << Messages().toStdString();
        EXPECT_EQ(zeptest::LineEdit(screen.get(), u"provbanco"_s)->isReadOnly(), !u.bank);
        EXPECT_EQ(zeptest::LineEdit(screen.get(), u"ProvUopCve"_s)->isReadOnly(), !u.place);
        screen->Unload();
        Pump();
        qv::data::RollbackAll();
    }

    // A branch's editor: the account goes to his own branch and unit.
    Open(5, 1, u"JALISCO"_s);
    Provider(u"2"_s, u"4321"_s);
    Type("edtQVA148", u"NUEVO"_s);
    Press("Btn_enter");
    ASSERT_EQ(screen->Level(), 2);
    Type("provbanco", u"bajio"_s);
    Press("Btn_enter");
    EXPECT_TRUE(messages.isEmpty()) << Messages().toStdString();
    LeaveAccounts();
    EXPECT_EQ(Account("provbanco", 5, 1), u"BAJIO"_s);
    EXPECT_EQ(Account("provusucta", 5, 1), u"JALISCO"_s);

    // The head office's editor: a unit that its branch lacks stops him there.
    Open(1, 1, u"CAPTURA"_s);
    Provider(u"2"_s, u"4321"_s);
    Press("Btn_enter");
    ASSERT_EQ(screen->Level(), 2);
    Press("Btn_lineLast");
    Press("Btn_lineNext");
    Type("ProvSucCve", u"1"_s);
    Type("ProvUopCve", u"9"_s);
    Type("provbanco", u"x"_s);
    EXPECT_EQ(messages, QStringList{u"No existe 'Subtipos de sucursales para el catálogo de proveedores'."_s});
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"ProvUopCve"_s);
}

// Another user's change between the reading and the confirm: nothing is
// written. A provider another user added meanwhile: refused as a duplicate,
// with that message only, and the accounts are never reached.
TEST_P(ProviderTransaction, AnotherUsersChangeOrInsertIsNotOverwritten) {
    Exec({u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa, provbande, provmetodopago, provusecta, "
          "provusocfdi) VALUES (2, 600, 'ORIGINAL', 0, 0, 3, 'CAPTURA', 'G01')"_s});
    Open(1, 1, u"CAPTURA"_s);
    Provider(u"2"_s, u"600"_s);
    Type("edtQVA148", u"MIO"_s);
    {
        auto other = OtherProgram();
        ASSERT_EQ(other->exec(u"UPDATE ZEP.PROV SET provnom = 'DEL OTRO' WHERE provcls = 2 AND provnum = 600"_s), 0);
        ASSERT_EQ(other->commit(), 0);
    }
    Press("Btn_enter");
    EXPECT_EQ(messages, QStringList{u"PROV fue modificada."_s});
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(qv::data::CommitAll(), 0);   // the refused write leaves nothing to commit
    EXPECT_EQ(Prov("provnom", 600), u"DEL OTRO"_s);

    messages.clear();
    Provider(u"2"_s, u"700"_s);
    EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
    Type("edtQVA148", u"MIO"_s);
    {
        auto other = OtherProgram();
        ASSERT_EQ(other->exec(u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa, provbande, provmetodopago, "
                              "provusecta, provusocfdi) VALUES (2, 700, 'DEL OTRO', 0, 0, 3, 'X', 'G01')"_s),
                  0);
        ASSERT_EQ(other->commit(), 0);
    }
    Press("Btn_enter");
    EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s});
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(qv::data::CommitAll(), 0);   // the refused write leaves nothing to commit
    EXPECT_EQ(Prov("provnom", 700), u"DEL OTRO"_s);
}

// A provider goes with its accounts, committed at once; contra-recibos or
// delivery notes of the provider keep it, with the table's message.
TEST_P(ProviderTransaction, DeleteTakesTheAccountsOrIsRefused) {
    const struct {
        const char* blocker;
        const char* message;
    } cases[] = {
        {"INSERT INTO ZEP.CORE (anio, provcls, provnum) VALUES (2026, 2, 4321)",
         "Eliminación no válida, hay información en \"Captura de cotra recibos de cuentas por pagar - maestro\""},
        {"INSERT INTO ZEP.CARGA (aniio, emprempr, emprsuc, provcls, provnum) VALUES (2026, 1, 1, 2, 4321)",
         "Eliminación no válida, hay información en \"Elaboración de contra recibos - maestro\""},
        {nullptr, "Eliminar toda la información enCatálogo de proveedores?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Exec({u"DELETE FROM ZEP.CORE WHERE provnum = 4321"_s, u"DELETE FROM ZEP.CARGA WHERE provnum = 4321"_s,
              u"DELETE FROM ZEP.TBLPROV WHERE provnum = 4321"_s, u"DELETE FROM ZEP.PROV WHERE provnum = 4321"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa, provbande, provmetodopago, provusecta, "
              "provusocfdi) VALUES (2, 4321, 'BORRABLE', 0, 0, 3, 'CAPTURA', 'G01')"_s,
              u"INSERT INTO ZEP.TBLPROV (provcls, provnum, provusucta, provbanco, provusuip, ProvSucCve, ProvUopCve) "
              "VALUES (2, 4321, 'CAPTURA', 'BANCO', ' ', 1, 1)"_s});
        if (c.blocker) Exec({QString::fromUtf8(c.blocker)});
        messages.clear();
        Open(1, 1, u"CAPTURA"_s);
        Provider(u"2"_s, u"4321"_s);
        Press("Btn_delete");
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)});
        const QString left = c.blocker ? u"1"_s : u"0"_s;
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.PROV WHERE provnum = 4321"_s), left);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.TBLPROV WHERE provnum = 4321"_s), left);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderTransaction, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
