// The writers of the runtime and of the login layer that begin a unit of
// work, each a case of the class test of refused writers (RefusedWriters.h).
#include "tests/refusals/RefusedWriters.h"
#include "tests/support/UserInput.h"

#include "db/Accounts.h"
#include "security/PTRNUSER_MOD.h"
#include "security/PasswordKeys.h"
#include "security/SecurityProgram.h"
#include "security/Usuario.h"
#include "security/WUSUARIOS.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/crypt/QVCrypt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;
using zeptest::Refusal;
using zeptest::refusals::RefusedWriterTest;

namespace {

// "Usuarios del Sistema" on an account of the case's own, as the
// administrator works it: the account typed and left, its name, a profile
// (which proposes its options), the password twice.
struct UsersPanel {
    std::unique_ptr<WUSUARIOS> screen;
    QString account = u"RW%1"_s.arg(getpid());
    QString password = u"Clave-Rw-1"_s;

    // The server's functions that write the users (zepdb roles), given to
    // the test's account, the panel's program and the installation's key.
    void Prepare(RefusedWriterTest& t)
    {
        qv::security::SetProgram(qv::security::ParamsFor(u"UTERVAL"_s));
        // the installation's key, of which a user's database password is made
        qv::crypt::QVCrypt::SetSiteKey(u"00112233445566778899aabbccddeeff"_s);
        if (t.engine() == zeptest::Engine::Postgres) {
            QString error;
            ASSERT_TRUE(qv::db::UserRolesPostgres(t.Settings().connInfo, {t.Peek(u"SELECT current_user"_s)}, &error))
                << error.toStdString();
        }
    }
    void Open(RefusedWriterTest& t, bool typePassword)
    {
        if (screen)
            return;
        screen = std::make_unique<WUSUARIOS>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        QString system = u"ZEP"_s, kind = u"U"_s;
        screen->QVObjDsp(system, kind);
        t.Pump();
        zeptest::Type(screen.get(), u"edtQVVUsuario"_s, account);
        QTest::keyClick(zeptest::LineEdit(screen.get(), u"edtQVVUsuario"_s), Qt::Key_Return);
        t.Pump();
        if (!typePassword)
            return;
        zeptest::Type(screen.get(), u"edtQVVNombre"_s, u"CLERK OF THE REFUSALS"_s);
        auto* profile = screen->findChild<QComboBox*>(u"dynQVVPercve"_s);
        ASSERT_NE(profile, nullptr);
        zeptest::Choose(profile, profile->findData(2));
        zeptest::Type(screen.get(), u"edtQVVPassword"_s, password);
        zeptest::Type(screen.get(), u"edtQVVPwdconf"_s, password);
    }
    void Kept()
    {
        ASSERT_TRUE(screen && screen->isOpen());
        EXPECT_EQ(qv::RTrim(zeptest::LineEdit(screen.get(), u"edtQVVUsuario"_s)->text()), account);
        EXPECT_EQ(zeptest::LineEdit(screen.get(), u"edtQVVPassword"_s)->text(), password) << "the password typed is lost";
        EXPECT_EQ(zeptest::LineEdit(screen.get(), u"edtQVVPwdconf"_s)->text(), password)
            << "the password's confirmation typed is lost";
    }
    void Close(RefusedWriterTest& t)
    {
        screen.reset();
        t.Pump();
    }
    // The account as stored: its name, whether its password is the one typed.
    QString Stored() const
    {
        return u"SELECT COUNT(*) FROM ZEP.USUARIOS WHERE UsuCta = '%1'"_s.arg(account);
    }
    // The user and its login role gone again, through the program's own delete.
    void Remove(RefusedWriterTest& t)
    {
        Usuario u;
        u.UsuCta = account;
        if (t.Peek(Stored()) != u"0"_s)
            EXPECT_TRUE(PTRNUSER_MOD::Execute(u"ZEP"_s, u, u"B"_s)) << t.Messages().join(u" | "_s).toStdString();
    }
    // The account saved with the password typed: the next login takes it.
    void SavedWithThePassword(RefusedWriterTest& t) const
    {
        const QString hash = t.Peek(u"SELECT UsuPwd FROM ZEP.USUARIOS WHERE UsuCta = '%1'"_s.arg(account));
        EXPECT_TRUE(qv::security::VerifyPassword(password, hash)) << "saved without the password typed";
    }
};

} // namespace

// "Guardar" of "Usuarios del Sistema": the account's row, its options' rows
// (and on the server its login role, through the server's functions), in one
// unit. Refused, the panel keeps what was typed, both passwords included, and
// the next "Guardar" saves the account with its password.
ZEP_REFUSED_WRITER(UsersPanelSave)
{
    auto s = std::make_shared<UsersPanel>();
    const QString notSaved = u"Error: No se guardó el usuario "_s + s->account + u": "_s;
    return {
        .name = "the users' panel's save",
        .covers = {u"security/PTRNUSER_MOD.cpp: PTRNUSER_MOD::Execute"_s},
        .prepare = [s](RefusedWriterTest& t) { s->Prepare(t); },
        .steps = {{.what = "the account's row", .table = u"ZEP.USUARIOS"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Statement, .notDone = notSaved},
                  {.what = "an option's row", .table = u"ZEP.USUARIO1"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Statement, .notDone = notSaved,
                   // a repeated option is passed over
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "the commit", .table = u"ZEP.USUARIOS"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = notSaved}},
        .open = [s](RefusedWriterTest& t) { s->Open(t, true); },
        .press =
            [s](RefusedWriterTest& t) {
                zeptest::Press(s->screen.get(), u"Btn_enter1"_s);
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { s->Kept(); },
        .close =
            [s](RefusedWriterTest& t) {
                s->SavedWithThePassword(t);
                s->Close(t);
                s->Remove(t);
            },
        .written = s->Stored(),
        .done = u"1"_s,
    };
}

// "Eliminar" of "Usuarios del Sistema", the question answered Yes.
ZEP_REFUSED_WRITER(UsersPanelDelete)
{
    auto s = std::make_shared<UsersPanel>();
    const QString notDeleted = u"Error: No se eliminó el usuario "_s + s->account + u": "_s;
    const auto make = [s](RefusedWriterTest& t) {
        Usuario u;
        u.UsuCta = s->account;
        u.UsuNom = u"CLERK OF THE REFUSALS"_s;
        u.PerCve = 2;
        u.UsuPwd = s->password;
        u.AddOption(u"Vistabanco"_s);
        ASSERT_TRUE(PTRNUSER_MOD::Execute(u"ZEP"_s, u, u"A"_s)) << t.Messages().join(u" | "_s).toStdString();
        t.Messages().clear();
    };
    return {
        .name = "the users' panel's delete",
        .covers = {u"security/PTRNUSER_MOD.cpp: PTRNUSER_MOD::Execute"_s},
        .prepare =
            [s, make](RefusedWriterTest& t) {
                s->Prepare(t);
                make(t);
            },
        .steps = {{.what = "the account's row", .table = u"ZEP.USUARIOS"_s, .event = u"DELETE"_s,
                   .at = Refusal::At::Statement, .notDone = notDeleted},
                  {.what = "an option's row", .table = u"ZEP.USUARIO1"_s, .event = u"DELETE"_s,
                   .at = Refusal::At::Statement, .notDone = notDeleted},
                  {.what = "the commit", .table = u"ZEP.USUARIOS"_s, .event = u"DELETE"_s,
                   .at = Refusal::At::Commit, .notDone = notDeleted}},
        .open = [s](RefusedWriterTest& t) { s->Open(t, false); },
        .press =
            [s](RefusedWriterTest& t) {
                zeptest::Press(s->screen.get(), u"Btn_delete"_s);
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) {
            ASSERT_TRUE(s->screen && s->screen->isOpen());
            EXPECT_EQ(qv::RTrim(zeptest::LineEdit(s->screen.get(), u"edtQVVUsuario"_s)->text()), s->account);
        },
        .close =
            [s, make](RefusedWriterTest& t) {
                s->Close(t);
                make(t);
            },
        .written = s->Stored(),
        .done = u"0"_s,
    };
}
