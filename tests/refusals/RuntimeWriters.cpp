// The writers of the runtime and of the login layer that begin a unit of
// work, each a case of the class test of refused writers (RefusedWriters.h).
#include "tests/refusals/RefusedWriters.h"
#include "tests/refusals/AdjustmentLine.h"
#include "tests/screens/GridDriver.h"
#include "tests/support/UserInput.h"

#include "db/Accounts.h"
#include "payables/adjustments/TAJUSTE.h"
#include "security/PLOGIN_MOD.h"
#include "security/PTRNUSER_MOD.h"
#include "security/PasswordKeys.h"
#include "security/SecurityProgram.h"
#include "security/Usuario.h"
#include "security/WUSUARIOS.h"

#include "runtime/core/Error.h"
#include "runtime/core/ErrorTrap.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/crypt/QVCrypt.h"
#include "runtime/screens/TransactionGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <memory>
#include <optional>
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

// The menu's check of an option the session's clerk was granted: its use is
// written to the system's log and committed before the option opens.
// Refused, the option does not open and the clerk is told why.
ZEP_REFUSED_WRITER(OptionsUseLogged)
{
    struct Session {
        ~Session() { qv::security::Session::End(); }
    };
    auto s = std::make_shared<std::optional<Session>>();
    const QString notLogged = u"No se pudo registrar el uso de la opción en la bitácora del sistema: "_s;
    return {
        .name = "the log of an option's use",
        .covers = {u"security/PLOGIN_MOD.cpp: PREGLOGSYS_MOD::Execute"_s},
        .prepare =
            [s](RefusedWriterTest& t) {
                qv::security::SetProgram(qv::security::ParamsFor(u"UTERVAL"_s));
                qv::security::Session::Start(u"CAPTURA"_s);
                s->emplace();
                t.Exec({u"DELETE FROM ZEP.LOGSYSTEM WHERE LogUser = 'CAPTURA'"_s});
            },
        .steps = {{.what = "the log's row", .table = u"ZEP.LOGSYSTEM"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Statement, .notDone = notLogged,
                   // a row the log has already is passed over
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "the commit", .table = u"ZEP.LOGSYSTEM"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notLogged}},
        .press = [](RefusedWriterTest&) { (void)PLOGIN_MOD::Allowed(u"Vistabanco"_s); },
        .written = u"SELECT COUNT(*) FROM ZEP.LOGSYSTEM WHERE LogUser = 'CAPTURA'"_s,
        .done = u"1"_s,
        .back = {u"DELETE FROM ZEP.LOGSYSTEM WHERE LogUser = 'CAPTURA'"_s},
    };
}

// A system's key made on its first use (the login forms the database
// password from it): stored and committed, or the login is told why not.
ZEP_REFUSED_WRITER(SystemKeyMade)
{
    const QString notMade = u"No se pudo guardar la llave del sistema ZZLLAVE: "_s;
    return {
        .name = "a system's key made on first use",
        .covers = {u"security/PasswordKeys.cpp: qv::security::SystemKey"_s},
        .prepare =
            [](RefusedWriterTest& t) {
                qv::crypt::QVCrypt::SetSiteKey(u"00112233445566778899aabbccddeeff"_s);
                t.Exec({u"INSERT INTO ZEP.CONTROLSISTEMA (CtrlSisNombre, CtrlSisKey, CtrlSisKeyPlus) VALUES "
                        "('ZZLLAVE', '<NONE>', '<NONE>')"_s});
            },
        .steps = {{.what = "the key", .table = u"ZEP.CONTROLSISTEMA"_s, .event = u"UPDATE"_s,
                   .at = Refusal::At::Statement, .notDone = notMade},
                  {.what = "the commit", .table = u"ZEP.CONTROLSISTEMA"_s, .event = u"UPDATE"_s,
                   .at = Refusal::At::Commit, .notDone = notMade}},
        // as the login calls it, its error trapped as the login traps it
        .press =
            [](RefusedWriterTest&) {
                try {
                    (void)PENCRIPTAPLUS_MOD::DatabasePassword(u"ZZLLAVE"_s, u"Clave-Rw-1"_s);
                } catch (const qv::QvError& e) {
                    int code = 0;
                    QV_LOCFU_MOD::ErrorTrap(code, e);
                }
            },
        .written = u"SELECT CASE WHEN CtrlSisKeyPlus = '<NONE>' THEN 'sin llave' ELSE 'con llave' END FROM "
                   "ZEP.CONTROLSISTEMA WHERE CtrlSisNombre = 'ZZLLAVE'"_s,
        .done = u"con llave"_s,
        .back = {u"UPDATE ZEP.CONTROLSISTEMA SET CtrlSisKeyPlus = '<NONE>' WHERE CtrlSisNombre = 'ZZLLAVE'"_s},
    };
}

// The transaction screens' engine, pressed through the adjustment capture:
// folio 1's lines entered (its header written), a line typed and written,
// the lines left (the folio's counter of lines written, then the commit).
// A refused header keeps the clerk on the header; a refused line (for the
// work itself), counter or commit ends the visit, rolled back and told; a
// line refused for its key or its parent is told and the visit goes on,
// leaving only the header as it stood.
ZEP_REFUSED_WRITER(TransactionScreenVisit)
{
    struct State {
        std::unique_ptr<payables::TAJUSTE> screen;
    };
    auto s = std::make_shared<State>();
    const QString folio = u"ajuanio = 2026 AND ajufolio = 1"_s;
    return {
        .name = "a transaction screen's visit of a record and its lines",
        .covers = {u"runtime/screens/TransactionScreen.cpp: qv::screens::TransactionScreen::commitAll"_s,
                   u"screen: TAJUSTE"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.AJUSTE1"_s, u"ZEP.AJUSTE"_s},
        .prepare = [](RefusedWriterTest&) { payables::RegisterAdjustmentScreens(); },
        .steps = {{.what = "the record's write as its lines are entered", .table = u"ZEP.AJUSTE"_s,
                   .event = u"UPDATE"_s, .when = u"NEW.ajuultnumasg = OLD.ajuultnumasg"_s,
                   .at = Refusal::At::Statement, .duplicate = u"Ya existe el registro"_s},
                  {.what = "the line's write", .table = u"ZEP.AJUSTE1"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Statement, .duplicate = u"Ya existe el registro"_s},
                  {.what = "the counter of lines", .table = u"ZEP.AJUSTE"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.ajuultnumasg <> OLD.ajuultnumasg"_s, .at = Refusal::At::Statement,
                   .notDone = u"No se guardaron el registro ni sus renglones: "_s},
                  {.what = "the commit", .table = u"ZEP.AJUSTE1"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = u"No se guardaron el registro ni sus renglones: "_s}},
        .open =
            [s](RefusedWriterTest& t) {
                s->screen = std::make_unique<payables::TAJUSTE>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                s->screen->QVObjDsp();
                t.Pump();
                ASSERT_EQ(s->screen->Field(u"edtQVA712"_s)->text().trimmed(), u"1"_s);
            },
        .press =
            [s](RefusedWriterTest& t) {
                auto* grid = s->screen->GridView();
                const int row = s->screen->GridModel()->rowCount() - 1;
                gridtest::Click(grid, row, 1);
                if (s->screen->Level() != 2)
                    return;   // the record's write refused: on the header
                ASSERT_TRUE(zeptest::refusals::TypeAdjustmentLine(grid, row));
                if (s->screen->Level() != 2)
                    return;   // the visit ended with its line
                if (s->screen->GridModel()->rowEdited())
                    gridtest::Key(Qt::Key_Escape);   // the line refused and told: the clerk drops it
                zeptest::Type(s->screen.get(), u"edtQVA711"_s, u"2026"_s);   // back to the header
                t.Pump();
            },
        .close =
            [s](RefusedWriterTest& t) {
                s->screen.reset();
                t.Pump();
            },
        .written = u"SELECT ajuultnumasg || '/' || (SELECT COUNT(*) FROM ZEP.AJUSTE1 WHERE %1) FROM ZEP.AJUSTE WHERE %1"_s
                       .arg(folio),
        .done = u"3/3"_s,
        .back = {u"DELETE FROM ZEP.AJUSTE1 WHERE %1 AND ajunumasg = 3"_s.arg(folio),
                 u"UPDATE ZEP.AJUSTE SET ajuultnumasg = 2 WHERE %1"_s.arg(folio)},
    };
}
