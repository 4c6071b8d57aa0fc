// The payables catalogs kept by the head office's trusted users, from the
// real menu: "Catálogos → Proveedores" (privileged users; the bank data of an
// account only for the account editors) and "Catálogos → Sucursales y
// U.Operativas" (branch-catalog users). A change made there is there again
// after the screen is closed and opened from the menu again, and closing the
// screen ends nothing else.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

using userpath::User;

class PayablesCatalogsPath : public userpath::ProgramTest {
protected:
    // The clerk is trusted with providers, their accounts and the branches.
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddSettings(QStringLiteral("UMOSKARIN"),
                    "[UMOSKARIN]\nPrivilegedUsers=CAPTURA\nProviderAccountEditors=CAPTURA\nBranchCatalogUsers=CAPTURA\n");
    }
};

QString fieldNow(const QString& field) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

// The field clicked, emptied with the keys and typed anew.
void typeOver(User& u, const QString& field, const QString& text) {
    u.ClickWidget(field);
    const int held = u.Ask([field] { return int(fieldNow(field).size()); });
    u.Press(Qt::Key_End);
    for (int i = 0; i <= held; ++i) u.Press(Qt::Key_Backspace);
    u.Type(text);
}

// The provider's key typed as the clerk does: class, Tab, number, Tab.
void typeProvider(User& u, const QString& cls, const QString& num) {
    typeOver(u, QStringLiteral("edtQVA142"), cls);
    u.Press(Qt::Key_Tab);
    typeOver(u, QStringLiteral("edtQVA96"), num);
    u.Press(Qt::Key_Tab);
    u.WaitUntil([] { return !fieldNow(QStringLiteral("edtQVA148")).isEmpty(); }, QStringLiteral("the provider read"));
}

const QStringList kProviders = {QStringLiteral("Catálogos"), QStringLiteral("Proveedores")};
const QStringList kBranches = {QStringLiteral("Catálogos"), QStringLiteral("Sucursales y U.Operativas")};

TEST_P(PayablesCatalogsPath, ProviderAccountEditedIsThereAfterReopening) {
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu(kProviders);
        u.WaitScreen(QStringLiteral("TTBLPROV"));
        typeProvider(u, QStringLiteral("1"), QStringLiteral("810"));
        u.Click(QStringLiteral("Btn_enter"));
        // The accounts: the first one, at the head office's first unit.
        u.WaitUntil([] { return fieldNow(QStringLiteral("provbanco")) == QStringLiteral("BANAMEX"); },
                    QStringLiteral("the provider's first account"));
        typeOver(u, QStringLiteral("provbanco"), QStringLiteral("banorte"));
        typeOver(u, QStringLiteral("provctacve"), QStringLiteral("8100077"));
        u.Click(QStringLiteral("Btn_enter"));
        // Back at the provider's name: the accounts are left and committed.
        u.ClickWidget(QStringLiteral("edtQVA148"));
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("TTBLPROV"));

        u.Menu(kProviders);
        u.WaitScreen(QStringLiteral("TTBLPROV"));
        typeProvider(u, QStringLiteral("1"), QStringLiteral("810"));
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("provbanco")) == QStringLiteral("BANORTE"); },
                    QStringLiteral("the account as the clerk left it"));
        EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("provctacve")); }), QStringLiteral("8100077"));
        EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("UOPRAZON")); }), QStringLiteral("UNIDAD CENTRAL"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("TTBLPROV"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT provbanco || '/' || provctacve || '/' || provusucta FROM ZEP.TBLPROV "
                                  "WHERE provcls = 1 AND provnum = 810 AND ProvSucCve = 1 AND ProvUopCve = 1")),
              QStringLiteral("BANORTE/8100077/CAPTURA"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT provbanco FROM ZEP.TBLPROV WHERE provcls = 1 AND provnum = 810 AND "
                                  "ProvSucCve = 5 AND ProvUopCve = 1")),
              QStringLiteral("BBVA"));
    EXPECT_EQ(messages, QStringList());
}

QString cellNow(const QString& grid, int row, int column) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
    if (!g || row >= g->model()->rowCount()) return QStringLiteral("<no cell>");
    return g->model()->index(row, column).data().toString().trimmed();
}

TEST_P(PayablesCatalogsPath, BranchCodingChangedIsThereAfterReopening) {
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu(kBranches);
        u.WaitScreen(QStringLiteral("TEMPRE"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("emprnoms")) == QStringLiteral("UNIDAD CENTRAL"); },
                    QStringLiteral("the first branch's first unit"));
        typeOver(u, QStringLiteral("emprnoms"), QStringLiteral("unidad matriz"));
        // The first policy code's account, typed into its cell.
        u.ClickCell(QStringLiteral("ctrS21gs"), 0, 4);
        u.Type(QStringLiteral("1"));
        u.Type(QStringLiteral("160"));
        u.Press(Qt::Key_Tab);
        u.Click(QStringLiteral("Btn_enter"));
        // Back at the branch: the unit and its code are committed.
        u.ClickWidget(QStringLiteral("edtQVA150"));
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("TEMPRE"));

        u.Menu(kBranches);
        u.WaitScreen(QStringLiteral("TEMPRE"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("emprnoms")) == QStringLiteral("UNIDAD MATRIZ"); },
                    QStringLiteral("the unit as the clerk left it"));
        u.WaitUntil([] { return cellNow(QStringLiteral("ctrS21gs"), 0, 4) == QStringLiteral("1160"); },
                    QStringLiteral("the code's account as the clerk left it"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("TEMPRE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT emprnoms FROM ZEP.EMPRE1 WHERE emprempr = 1 AND emprsuc = 1")),
              QStringLiteral("UNIDAD MATRIZ"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT cuenta1 FROM ZEP.EMPRE3 WHERE emprempr = 1 AND emprsuc = 1 AND nserial = 1")),
              QStringLiteral("1160"));
    EXPECT_EQ(messages, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesCatalogsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
