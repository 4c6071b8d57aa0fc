/*
 * Gives each security test case a known world and the means to act on it as a user would. SetUp()
 * refills the database, writes the location and sites files, puts recording handlers in place of
 * message boxes, the desktop and the process end, and shows the main frame last; TearDown() undoes
 * this from the frame downwards. Type() and Click() reach widgets by screen and field name through
 * Open(). A call that opens a screen may not return until that screen closes, so a Script, driven
 * by its own timer, carries out the later steps meanwhile.
 */
#include "SecFixture.h"
#include "tests/support/UserInput.h"

#include "db/Accounts.h"
#include "db/Schema.h"
#include "revenue/shell/UTERVALFactory.h"
#include "runtime/crypt/QVCryptS.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/ShellAccess.h"
#include "security/PCREASESIONDB_MOD.h"
#include "security/SecurityProgram.h"
#include "security/WLOGIN.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace sectest {

namespace {

} // namespace

// The timer starts at once, but a step can run only when an event loop turns, either the case's
// own or the nested loop of an open screen.
Script::Script(std::vector<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start(5);
}

Script::~Script() { timer_.stop(); }

void Script::tick() {
    if (stuck_) {
        // what was closed did not end the case (a program's own loop, a
        // dialog of no screen waits on): the case has failed, and the test
        // program ends now instead of waiting for the runner's limit
        if (++ticks_ > kGraceTicks) {
            // _Exit() runs no destructors and no exit handlers, so the message is flushed by hand
            // before it.
            std::fprintf(stderr, "script stuck at step %zu: the case did not end once its screens were closed; the "
                                 "test program ends\n", next_);
            std::fflush(stderr);
            std::_Exit(1);
        }
        return;
    }
    // The count starts with the script and goes on across its steps: 4000 ticks of 5 ms make the
    // 20 seconds. It is set back to 0 below so that the grace period gets its own 1000 ticks, 5
    // seconds.
    if (++ticks_ > kStuckTicks) {   // about 20 seconds: close what is open so the test can end
        stuck_ = true;
        ticks_ = 0;
        ADD_FAILURE() << "script stuck at step " << next_;
        if (auto* f = qv::MainForm::Instance()) {
            // Works on a copy of the list, since unloading may change the frame's own, and goes
            // from the last entry to the first so that later screens go before those listed ahead
            // of them.
            const auto screens = f->Screens();
            for (auto it = screens.rbegin(); it != screens.rend(); ++it) (*it)->Unload();
        }
        // Closing one dialog can make the one beneath it the active modal. A dialog that refuses
        // to close stays the active one, and the break then keeps this loop from spinning for
        // ever.
        while (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            if (QApplication::activeModalWidget() == modal) break;
        }
        return;
    }
    if (next_ >= steps_.size()) return;
    if (!steps_[next_].ready()) return;
    // run outside the timer's own slot: a step that opens a screen waits in a
    // nested loop, and this timer must keep ticking meanwhile
    QTimer::singleShot(0, zeptest::ThisTest(), steps_[next_++].act);
}

// Does nothing more when the base class skipped the case or failed, so the files, handlers and
// frame stay null; TearDown() copes with that because it only resets them.
void SecTest::SetUp() {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    files = std::make_unique<QTemporaryDir>(TempRoot() + "/files-XXXXXX");
    seed();
    // On the server the test's account makes the users' database users as
    // an installation's clerk does: given the right by `zepdb roles` (once
    // for the test program's database; the functions outlive the cases).
    if (IsPg()) {
        // Lives as long as the test program. The connection string is added only after the call
        // succeeded, so a failed attempt is made again by the next case.
        static QStringList given;
        if (!given.contains(settings.connInfo)) {
            QString error;
            ASSERT_TRUE(qv::db::UserRolesPostgres(settings.connInfo, {Peek("SELECT current_user")}, &error))
                << error.toStdString();
            given << settings.connInfo;
        }
    }

    // These settings are kept outside the process, so values left by an earlier case or run would
    // otherwise show up here.
    QSettings("ZEP", "ZEP").clear();
    qv::security::SetProgram(qv::security::ParamsFor("UTERVAL"));
    qv::security::Session::End();
    PCREASESIONDB_MOD::Reset();
    UTERVALFactory::Install();

    qv::net::SOAPParm_mod::SetProgram("UTERVAL");
    const QString loc = files->filePath("location.xml");
    QFile f(loc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<QVLocations><QVLocation name=\"WS_LOGIN_WSLoginLdap\"><Common><host>127.0.0.1</host>"
                           "<port>%1</port><baseurl>/webservices-qv10/servlet/</baseurl><secure>0</secure>"
                           "<timeout>5</timeout><cancelonerror>0</cancelonerror></Common></QVLocation></QVLocations>")
                .arg(SimPort())
                .toUtf8());
    // Closing writes out what is still buffered, so the file is whole before its path is handed
    // on.
    f.close();
    qv::net::SOAPParm_mod::SetLocationFile(loc);
    qv::net::SOAPParm_mod::ResetLocations();

    WriteSites({{GoodService(), GoodServer(), "Sitio de Pruebas"}, {BadService(), GoodServer(), "Sitio Ajeno"}});

    qv::data::Configure("UTERVAL", settings);
    qvcsgral_MOD::InitDataLayer();

    QV_DISP_MOD::ResetForTests();
    QV_DISP_MOD::SetViewerWaitStep(1);
    QV_DISP_MOD::SetViewerAliveCheck([] { return false; });
    // Records the exit code in endCodes instead of letting the test program end.
    QV_DISP_MOD::SetProcessEndHandler([this](int code) { endCodes.push_back(code); });
    BQVM_MOD::Reset();
    // The answer is looked up at each question, so a case can change answerYes between two
    // messages.
    msgs = std::make_unique<qv::ScopedMessageHandler>([this](const qv::MessageRequest& r) {
        messages.push_back(r.text);
        if (r.buttons == qv::MsgButtons::YesNo) return answerYes ? qv::MsgAnswer::Yes : qv::MsgAnswer::No;
        return qv::MsgAnswer::Ok;
    });
    // The same host as in the download addresses that seed() and PublishVersion() store.
    qv::SetAllowedHosts({"descargas.zep.example"});
    qv::SetDesktopOpener([this](const QString& what) {
        opened.push_back(what);
        return true;
    });
    // Made after the handlers, so whatever the frame or its screens raise is already recorded. It
    // is made the active window because key input and focus depend on one.
    frame = std::make_unique<qv::MainForm>(QStringLiteral("Menú Principal"));
    frame->show();
    QApplication::setActiveWindow(frame.get());
}

// The frame goes first, while messages are still caught and the database is still there. The
// handlers that captured this fixture are then cleared, as they would otherwise point to a
// destroyed object in the next case.
void SecTest::TearDown() {
    frame.reset();
    msgs.reset();
    qv::SetDesktopOpener(nullptr);
    QV_DISP_MOD::SetProcessEndHandler(nullptr);
    QV_DISP_MOD::SetViewerAliveCheck(nullptr);
    DbTest::TearDown();
    qv::security::Session::End();
    PCREASESIONDB_MOD::Reset();
}

// A screen still listed by the frame but no longer open does not count, so IsOpen() turns false as
// soon as a screen closes.
qv::QVScreen* SecTest::Open(const QString& name) const {
    if (!frame) return nullptr;
    for (qv::QVScreen* s : frame->Screens())
        if (s->screenName() == name && s->isOpen()) return s;
    return nullptr;
}

// The old text is selected first, so the first key replaces it. A missing field fails the case,
// but the assertion leaves only this method and the caller goes on.
void SecTest::Type(const QString& screen, const QString& field, const QString& text) {
    auto* e = Child<QLineEdit>(screen, field);
    ASSERT_TRUE(e) << field.toStdString();
    e->setFocus();
    e->selectAll();
    // Typing an empty string would send no key at all; the space overwrites the selection and the
    // backspace removes it, so the field sees a real edit.
    if (text.isEmpty()) {   // an edit that leaves the field empty
        QTest::keyClick(e, Qt::Key_Space);
        QTest::keyClick(e, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(e, text);
    }
}

void SecTest::Click(const QString& screen, const QString& button) {
    auto* b = Child<QPushButton>(screen, button);
    ASSERT_TRUE(b) << button.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

// Commits on its own connection so that the program under test can see the change. Without a
// connection it returns false and adds no failure itself.
bool SecTest::Exec(const QString& sql) {
    auto c = OtherProgram();
    if (!c) return false;
    const bool ok = c->exec(sql) == 0;
    EXPECT_TRUE(ok) << sql.toStdString() << ": " << c->error().message.toStdString();
    c->commit();
    return ok;
}

QString SecTest::GoodServer() const { return IsPg() ? QStringLiteral("127.0.0.1") : QStringLiteral("LOCAL"); }
QString SecTest::GoodService() const {
    if (!IsPg()) return settings.sqlitePath;
    const qsizetype at = settings.connInfo.lastIndexOf(QStringLiteral("dbname="));
    return settings.connInfo.mid(at + 7).section(u' ', 0, 0);
}
// On SQLite this is a directory, which cannot be opened as a database file.
QString SecTest::BadService() const { return IsPg() ? QStringLiteral("zep_no_such_db") : TempRoot(); }

// Replaces the whole list at each call. Sites are numbered from 1 by their place in the vector, so
// the first becomes Sitio1_svc, Sitio1_srv and Sitio1_dsc. Needs the temporary directory made by
// SetUp().
void SecTest::WriteSites(const std::vector<std::array<QString, 3>>& sites) {
    QString xml = "<?xml version=\"1.0\"?>\n<PREFERENCIAS><SITIOS>";
    for (size_t i = 0; i < sites.size(); ++i) {
        const int n = int(i + 1);
        // The number goes in first and the three texts together in one pass, so a percent sign
        // inside a text is not taken for a placeholder. Escaping turns "A&B" into "A&amp;B" and
        // keeps the XML well formed.
        xml += QStringLiteral("<Sitio%1_svc>%2</Sitio%1_svc><Sitio%1_srv>%3</Sitio%1_srv><Sitio%1_dsc>%4</Sitio%1_dsc>")
                   .arg(n)
                   .arg(sites[i][0].toHtmlEscaped(), sites[i][1].toHtmlEscaped(), sites[i][2].toHtmlEscaped());
    }
    xml += "</SITIOS></PREFERENCIAS>\n";
    const QString path = files->filePath("PREFERENCIAS.XML");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(xml.toUtf8());
    f.close();
    WLOGIN::SetPreferencesFile(path);
}

// The row is dated later than both seeded versions, which makes it the newest by date whatever its
// number. The version is put into the SQL as it stands, so it must hold no quote.
void SecTest::PublishVersion(const QString& version) {
    Exec(QStringLiteral("INSERT INTO ZEP.CONTROLSISTEMAVER (CtrlSisNombre, CtrlSisVersion, CtrlSisDownload, CtrlSisFecha) "
                        "VALUES ('INGRESOS2', '%1', 'https://descargas.zep.example/ingresos/%1', '2026-11-30 00:00:00')")
             .arg(version));
}

void SecTest::seed() {
    auto c = OtherProgram();
    ASSERT_TRUE(c);
    // USUARIO1 and PERFILES1 carry keys of USUARIOS, PERFILES and OPCIONES, so they are emptied
    // first; the inserts below go the other way round. LOGSYSTEM gets no rows, so LogRows() starts
    // at 0.
    const QStringList wipe = {"ZEP.LOGSYSTEM", "ZEP.USUARIO1", "ZEP.USUARIOS", "ZEP.PERFILES1", "ZEP.PERFILES",
                              "ZEP.OPCIONES", "ZEP.ZEPBD", "ZEP.CONTROLSISTEMA", "ZEP.CONTROLSISTEMAVER",
                              "ZEP.VW_SUCURSAL_VOSK", "ZEP.BCUOPERATIVAS", "ZEP.VW_ALM_VOSK"};
    for (const QString& t : wipe) ASSERT_EQ(c->exec("DELETE FROM " + t), 0) << t.toStdString();
    // The key is new for each case and is stored in the same ZEPBD row as the password encrypted
    // with it, so the two always match.
    const QString key = qv::crypt::QVCryptS::NewKey();
    const QString pw = qv::crypt::QVCryptS::EncryptWithKey("secreto", key);
    const QString server = GoodServer();
    // CAPTURA holds Empleados, which its profile 2 lacks, and Vtacatprov is granted to nobody.
    // Unit 1 exists in branches 1 and 5, so a unit is found only by branch and unit together. The
    // ZEPBD row bears the server name that SetUp() also writes into the sites file.
    const QStringList rows = {
        "INSERT INTO ZEP.PERFILES (PerCve, PerDesc, PerAdmin) VALUES (1, 'ADMINISTRADOR', 'S')",
        "INSERT INTO ZEP.PERFILES (PerCve, PerDesc, PerAdmin) VALUES (2, 'CAPTURISTA', 'N')",
        "INSERT INTO ZEP.OPCIONES (OpcID, OpcDesc) VALUES ('Vistabanco', 'CATALOGO DE BANCOS')",
        "INSERT INTO ZEP.OPCIONES (OpcID, OpcDesc) VALUES ('Vtacatprov', 'CATALOGO DE PROVEEDORES')",
        "INSERT INTO ZEP.OPCIONES (OpcID, OpcDesc) VALUES ('Id_ingresos', 'DOCUMENTOS FISCALES')",
        "INSERT INTO ZEP.OPCIONES (OpcID, OpcDesc) VALUES ('Empleados', 'CATALOGO DE EMPLEADOS')",
        "INSERT INTO ZEP.PERFILES1 (PerCve, OpcID) VALUES (2, 'Vistabanco')",
        "INSERT INTO ZEP.PERFILES1 (PerCve, OpcID) VALUES (2, 'Id_ingresos')",
        "INSERT INTO ZEP.USUARIOS (UsuCta, UsuNom, UsuPwd, PerCve, UsuSuc, UsuUni, UsuAlm, UsuExped, UsuFecAlta, UsuArea, UsuPassw) "
        "VALUES ('ADMIN', 'ADMINISTRADOR', ' ', 1, 0, 0, 0, 0, '0001-01-01 00:00:00', 0, ' ')",
        "INSERT INTO ZEP.USUARIOS (UsuCta, UsuNom, UsuPwd, PerCve, UsuSuc, UsuUni, UsuAlm, UsuExped, UsuFecAlta, UsuArea, UsuPassw) "
        "VALUES ('CAPTURA', 'JUAN CAPTURISTA', ' ', 2, 1, 1, 0, 0, '0001-01-01 00:00:00', 0, ' ')",
        "INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Vistabanco')",
        "INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Id_ingresos')",
        "INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Empleados')",
        "INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (1, 'OFICINAS CENTRALES DE LA ORGANIZACION EN LA CIUDAD')",
        "INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (5, 'SUCURSAL JALISCO')",
        "INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (1, 'UNIDAD CENTRAL', 1)",
        "INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (2, 'UNIDAD NORTE', 1)",
        "INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (1, 'UNIDAD GUADALAJARA', 5)",
        "INSERT INTO ZEP.VW_ALM_VOSK (SucCve, UopCve, AlmCve, AlmDes) VALUES (1, 1, 3, 'ALMACEN CENTRAL')",
        "INSERT INTO ZEP.VW_ALM_VOSK (SucCve, UopCve, AlmCve, AlmDes) VALUES (5, 1, 7, 'ALMACEN GUADALAJARA')",
        QStringLiteral("INSERT INTO ZEP.ZEPBD (ZepBdAmbiente, ZepBdUs, ZepBdCve, ZepBdPw, ZepBdFinanzasUs, ZepBdFinanzasCve, "
                       "ZepBdFinanzasPw) VALUES ('%1', '%2', '%3', '%4', '%2', '%3', '%4')")
            .arg(server, IsPg() ? QStringLiteral("postgres") : QStringLiteral(" "), key, pw),
        "INSERT INTO ZEP.CONTROLSISTEMA (CtrlSisNombre, CtrlSisKey, CtrlSisKeyPlus) VALUES ('ZEP', '<NONE>', '<NONE>')",
        "INSERT INTO ZEP.CONTROLSISTEMA (CtrlSisNombre, CtrlSisKey, CtrlSisKeyPlus) VALUES ('INGRESOS', '<NONE>', '<NONE>')",
        "INSERT INTO ZEP.CONTROLSISTEMAVER (CtrlSisNombre, CtrlSisVersion, CtrlSisDownload, CtrlSisFecha) "
        "VALUES ('INGRESOS2', '2.2.6', 'https://descargas.zep.example/ingresos/2.2.6', '2026-01-10 00:00:00')",
        "INSERT INTO ZEP.CONTROLSISTEMAVER (CtrlSisNombre, CtrlSisVersion, CtrlSisDownload, CtrlSisFecha) "
        "VALUES ('INGRESOS2', '2.2.7', 'https://descargas.zep.example/ingresos/2.2.7', '2026-06-10 00:00:00')",
    };
    for (const QString& r : rows) ASSERT_EQ(c->exec(r), 0) << r.toStdString() << ": " << c->error().message.toStdString();
    ASSERT_EQ(c->commit(), 0);
}

} // namespace sectest
