// The boxes with a rule of security: each case types the refused value and
// saves every way a save comes (BoxRules.h).
#include "tests/boxrules/BoxRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using zeptest::boxrules::BoxRuleTest;

#include "tests/support/UserInput.h"

#include "security/SecurityProgram.h"
#include "security/WUSUARIOS.h"

#include "runtime/crypt/QVCrypt.h"

#include <QLineEdit>
#include <QString>
#include <QTest>

#include <memory>

namespace {

using zeptest::boxrules::Opened;

// "Usuarios del Sistema" opened by the administrator; the account typed and
// left when one is given.
void openUsers(Opened<WUSUARIOS>& s, BoxRuleTest& t, const QString& account)
{
    // Program and site key are set before the screen is built, so WUSUARIOS finds both in place
    // from its constructor on.
    qv::security::SetProgram(qv::security::ParamsFor(u"UTERVAL"_s));
    qv::crypt::QVCrypt::SetSiteKey(u"00112233445566778899aabbccddeeff"_s);
    // The assignment also destroys a screen left from an earlier opening, as the pointer owns it.
    s.screen = std::make_unique<WUSUARIOS>();
    s.screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    QString system = u"ZEP"_s, kind = u"U"_s;
    s.screen->QVObjDsp(system, kind);
    t.Pump();
    if (account.isEmpty())
        return;
    // Typing alone keeps the focus in the box; the Return that follows leaves it, and the pump
    // lets what the leave sets off run before the caller types on.
    zeptest::Type(s.screen.get(), u"edtQVVUsuario"_s, account);
    QTest::keyClick(zeptest::LineEdit(s.screen.get(), u"edtQVVUsuario"_s), Qt::Key_Return);
    t.Pump();
}

// A blank account ("Error:No se permiten Cuentas NULAS").
ZEP_BOX_RULE(UsersBlankAccount)
{
    // The case is returned by value and its lambdas run later, so they share ownership of the
    // opened screen's holder. The written query counts the whole table, since a blank account
    // gives no key to filter by: a row added under whatever name would move the count.
    auto s = std::make_shared<Opened<WUSUARIOS>>();
    return {
        .name = "the users' panel's blank account",
        .covers = {u"leave: security/WUSUARIOS.cpp: qv::OnLeave(edtQVVUsuario, this, [this] {"_s},
        .open = [s](BoxRuleTest& t) { openUsers(*s, t, {}); },
        .box = u"edtQVVUsuario"_s,
        .refused = u""_s,
        .refusal = u"Error:No se permiten Cuentas NULAS"_s,
        .button = u"Btn_enter1"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.USUARIOS"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// A confirmation that is not the password typed.
ZEP_BOX_RULE(UsersPasswordConfirmation)
{
    // The written query names BOXRULES, the account typed in open; the two must change together.
    // The refused confirmation has the same eleven characters' length as the password, so a
    // comparison of lengths would not tell them apart.
    auto s = std::make_shared<Opened<WUSUARIOS>>();
    return {
        .name = "the users' panel's confirmation of the password",
        .covers = {u"leave: security/WUSUARIOS.cpp: qv::OnLeave(edtQVVPwdconf, this, [this] { confirmationLeft(); });"_s},
        .open =
            [s](BoxRuleTest& t) {
                openUsers(*s, t, u"BOXRULES"_s);
                zeptest::Type(s->screen.get(), u"edtQVVNombre"_s, u"CLERK OF THE RULES"_s);
                // The password goes in before the confirmation is typed, since a password typed
                // anew clears the confirmation when it is left.
                zeptest::Type(s->screen.get(), u"edtQVVPassword"_s, u"Clave-Uno-1"_s);
            },
        .box = u"edtQVVPwdconf"_s,
        .refused = u"Clave-Dos-2"_s,
        .refusal = u"Error: La contraseña no es la misma, intente de nuevo"_s,
        .button = u"Btn_enter1"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.USUARIOS WHERE UsuCta = 'BOXRULES'"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

ZEP_NO_BOX_RULE(UsersPassword,
                "leave: security/WUSUARIOS.cpp: qv::OnLeaveEdited(edtQVVPassword, this, [this] { passwordLeft(); });",
                "a password typed anew clears its confirmation, to be typed again; it refuses nothing");
ZEP_NO_BOX_RULE(LoginPassword,
                "leave: security/WLOGIN.cpp: qv::OnLeaveEdited(edtQVVPassword, this, [this] { "
                "edtQVVPassword->setText(qv::RTrim(edtQVVPassword->text())); });",
                "the login's password loses its trailing blanks; it refuses nothing");

} // namespace
