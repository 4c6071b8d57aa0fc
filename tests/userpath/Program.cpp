#include "Program.h"

#include "tests/support/Simulator.h"

#include "payables/shell/UMOSKARIN.h"
#include "revenue/shell/UTERVAL.h"
#include "single_window/shell/UPELDORIX.h"
#include "treasury/shell/UKRAVEN.h"
#include "db/Schema.h"
#include "runtime/core/ErrorTrap.h"
#include "runtime/core/Message.h"
#include "runtime/crypt/QVCrypt.h"
#include "runtime/ui/BasicMainObject.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/MessageBoxes.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/ShellAccess.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include "support/BuildPaths.h"
#include "tests/support/UserInput.h"

namespace userpath {

namespace {

// The demo's simulator settings: the accounts of the README.
QString demoSimulatorSettings() {
    QFile f(zeptest::SourceFile(QStringLiteral("services/zepsim.example.json")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

zeptest::Simulator& Sim() {
    static zeptest::Simulator sim(demoSimulatorSettings());
    return sim;
}

const QString kService = QStringLiteral("DEMO");

// The program the running test started (its main object's name).
QString& current() {
    static QString name = QStringLiteral("UTERVAL");
    return name;
}

// The main object each program starts with: its shell (the frame's own for
// a name no program has).
std::unique_ptr<qv::MainObject> makeMain(const QString& program) {
    if (program == QLatin1String("UTERVAL")) return MakeUTERVAL();
    if (program == QLatin1String("UMOSKARIN")) return MakeUMOSKARIN();
    if (program == QLatin1String("UPELDORIX")) return MakeUPELDORIX();
    if (program == QLatin1String("UKRAVEN")) return MakeUKRAVEN();
    return std::make_unique<qv::BasicMainObject>(program);
}

bool writeFile(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(text.toUtf8());
    return true;
}

// Every table emptied, a table before those it refers to, then the system's
// own rows, the demo's statements in their own order and the record of the
// definitions again: a path on a server database starts from the demo
// whatever the paths before it wrote (a copy of the demo files does the same
// on SQLite).
const QStringList& demoReset() {
    static const QStringList sql = [] {
        const qv::db::Catalog& cat = qv::db::Catalog::Builtin();
        QList<const qv::db::Table*> left;
        for (const qv::db::Table& t : cat.tables) left << &t;
        QStringList out;
        while (!left.isEmpty()) {
            const qsizetype before = left.size();
            for (qsizetype i = 0; i < left.size();) {
                bool referred = false;
                for (const qv::db::Table* o : left)
                    for (const qv::db::ForeignKey& fk : o->foreignKeys)
                        referred = referred || (o != left[i] && fk.refTable.compare(left[i]->fullName(),
                                                                                    Qt::CaseInsensitive) == 0);
                if (referred) {
                    ++i;
                    continue;
                }
                out << QStringLiteral("DELETE FROM ") + left[i]->fullName();
                left.removeAt(i);
            }
            if (left.size() == before) {   // tables referring to each other: leave them to the server
                for (const qv::db::Table* t : left) out << QStringLiteral("DELETE FROM ") + t->fullName();
                left.clear();
            }
        }
        return out + cat.baseStatements + cat.demoStatements + qv::db::DefinitionsRow(cat);
    }();
    return sql;
}

} // namespace

ProgramTest::ProgramTest() : DbTest({.demo = true}) {}

QDate GuideDay(const QDate& written) {
    const QDate moved = QDate::fromString(qEnvironmentVariable("ZEP_GUIDE_DAY"), Qt::ISODate);
    return moved.isValid() ? moved : written;
}

void ProgramTest::SetUp() {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The process's first path has the demo as it was copied; a later one
    // (the test program run whole) has it again from the statements.
    if (GetParam() == zeptest::Engine::Postgres && !FreshDatabase()) Exec(demoReset());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Sim().Ok()) << Sim().Error().toStdString();
    Sim().Reset();
    home_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(home_->isValid());
    // The user's own configuration folder holds the program's INI file.
    oldConfig_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home_->filePath(QStringLiteral("config")).toLocal8Bit());
    for (const char* d : {"config/ZEP", "apps", "bitmaps", "help", "files"})
        ASSERT_TRUE(QDir().mkpath(home_->filePath(QString::fromLatin1(d))));
    // The installation's site key, made as the demo's start makes it: a file
    // of its own, readable by its owner only, named by ZEP_SITE_KEY_FILE.
    const QString keyFile = home_->filePath(QStringLiteral("site.key"));
    ASSERT_TRUE(writeFile(keyFile, QStringLiteral("8C1F40A2D97E53B6E0A4C2917F3D5B68\n")));
    QFile::setPermissions(keyFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qputenv("ZEP_SITE_KEY_FILE", keyFile.toLocal8Bit());
    qv::crypt::QVCrypt::ResetSiteKey();
    writeSettings();
    if (HasFatalFailure()) return;
    // The program starts in a folder of its own.
    oldCwd_ = QDir::currentPath();
    QDir::setCurrent(home_->filePath(QStringLiteral("apps")));
    messages.clear();
    opened.clear();
    exitCodes.clear();
    answerNo = false;
    answerYes.clear();
    frameOnly = false;
}

void ProgramTest::TearDown() {
    qv::SetDesktopOpener(nullptr);
    QV_DISP_MOD::SetProcessEndHandler(nullptr);
    if (!oldCwd_.isEmpty()) QDir::setCurrent(oldCwd_);
    qunsetenv("ZEP_SITE_KEY_FILE");
    qv::crypt::QVCrypt::ResetSiteKey();
    if (oldConfig_.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", oldConfig_);
    DbTest::TearDown();
    home_.reset();
}

zeptest::Simulator& ProgramTest::Services() { return Sim(); }

QString ProgramTest::SiteService() const {
    if (GetParam() != zeptest::Engine::Postgres) return kService;
    return settings.connInfo.mid(settings.connInfo.lastIndexOf(QStringLiteral("dbname=")) + 7).section(u' ', 0, 0);
}

void ProgramTest::writeSettings() {
    const bool pg = GetParam() == zeptest::Engine::Postgres;
    const QString root = home_->path();
    QString db;
    QString site;
    if (pg) {
        db = QStringLiteral("Engine=postgres\nConnInfo=%1\n").arg(settings.connInfo);
        site = QStringLiteral("<Sitio1_svc>%1</Sitio1_svc><Sitio1_srv>127.0.0.1</Sitio1_srv>").arg(SiteService());
    } else {
        // The embedded database is known to the sites by its service name.
        db = QStringLiteral("Engine=sqlite\nPath=%1\n\n[Datastore_Default]\nService=%2\n")
                 .arg(settings.sqlitePath, kService);
        site = QStringLiteral("<Sitio1_svc>%1</Sitio1_svc><Sitio1_srv>LOCAL</Sitio1_srv>").arg(kService);
    }
    const QString ini = QStringLiteral(
                            "[QVFiles]\nDataPath=%1/data\nGraphPath=%1/bitmaps\nHelpPath=%1/help\nAuxPath=%1/files\n\n"
                            "[Shell]\nAllowedHosts=localhost,127.0.0.1\n\n"
                            "[WebServiceHosts]\ncfdi_print=127.0.0.1:%2\ncfdi_print_qa=127.0.0.1:%2\n"
                            "zavod_print=127.0.0.1:%2\nzavod_print_qa=127.0.0.1:%2\n\n"
                            "[Database]\n")
                            .arg(root)
                            .arg(Sim().Port()) +
                        db;
    // Each program reads the INI file of its own name.
    for (const QString& program : Programs()) {
        const QString iniPath = home_->filePath(QStringLiteral("config/ZEP/%1.INI").arg(program));
        // the treasury's shell names the demo's site the test environment;
        // the single-window shell's lists of accounts hold the administrator
        QString own;
        if (program == QLatin1String("UKRAVEN"))
            own = QStringLiteral("\n[UKRAVEN]\nServiceDevelopment=%1\n").arg(SiteService());
        else if (program == QLatin1String("UPELDORIX"))
            own = QStringLiteral("\n[UPELDORIX]\nNafinUsers=ADMIN\nCancellationUsers=ADMIN\nPaymentMarkUsers=CAPTURA\nServiceTest=%1\n")
                      .arg(SiteService());
        ASSERT_TRUE(writeFile(iniPath, ini + own));
        QFile::setPermissions(iniPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The sites file beside the INI file: the program never reads one from
    // the folder it was started in.
    ASSERT_TRUE(writeFile(home_->filePath(QStringLiteral("config/ZEP/PREFERENCIAS.XML")),
                          QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PREFERENCIAS><SITIOS>") + site +
                              QStringLiteral("<Sitio1_dsc>Demo local</Sitio1_dsc></SITIOS></PREFERENCIAS>\n")));
}

namespace {
QAbstractItemView* activeGrid(const QString& grid) {
    qv::MainForm* f = qv::MainForm::Instance();
    qv::QVScreen* s = f ? f->ActiveScreen() : nullptr;
    return s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
}
} // namespace

int ProgramTest::ActiveGridRows(const QString& grid) {
    QAbstractItemView* g = activeGrid(grid);
    return g && g->model() ? g->model()->rowCount() : 0;
}

QString ProgramTest::ActiveGridText(const QString& grid, int row, int column) {
    QAbstractItemView* g = activeGrid(grid);
    return g && g->model() && row >= 0 && row < g->model()->rowCount()
               ? g->model()->index(row, column).data().toString()
               : QString();
}

const QStringList& ProgramTest::Programs() {
    static const QStringList programs{QStringLiteral("UTERVAL"), QStringLiteral("UMOSKARIN"),
                                      QStringLiteral("UPELDORIX"), QStringLiteral("UKRAVEN")};
    return programs;
}

void ProgramTest::Run(const QString& program, const std::function<void(User&)>& script) {
    ASSERT_TRUE(Programs().contains(program)) << program.toStdString();
    current() = program;
    // The program's own message boxes, for its questions.
    qv::MessageHandler boxes;
    {
        qv::MessageHandler before = qv::SetMessageHandler(nullptr);
        qv::InstallMessageBoxes();
        boxes = qv::SetMessageHandler(std::move(before));
    }
    qv::ScopedMessageHandler handler([this, boxes](const qv::MessageRequest& r) {
        messages << r.text;
        if (r.buttons == qv::MsgButtons::YesNo || r.buttons == qv::MsgButtons::YesNoCancel)
            return Answer(r, boxes);
        if (r.buttons == qv::MsgButtons::RetryCancel) return qv::MsgAnswer::Cancel;
        return qv::MsgAnswer::Ok;
    });
    QV_DISP_MOD::ResetForTests();
    // The program's end waits while a report viewer is still open, looking
    // again after each step, and sleeps one step even when none is (800 ms
    // in the programs): here it looks every 20 ms, as the user's waits do,
    // and a path ends without sleeping out a whole step.
    QV_DISP_MOD::SetViewerWaitStep(20);
    QV_DISP_MOD::SetProcessEndHandler([this](int code) { exitCodes.push_back(code); });
    // An error the program cannot go on from ends the process at once with
    // status 1, the test with it: the failure says what the program told.
    const auto endHook = QV_LOCFU_MOD::SetEndHook([this] {
        ADD_FAILURE() << "the program ended itself with status 1, having told: "
                      << messages.join(QStringLiteral(" | ")).toStdString();
    });
    qv::SetDesktopOpener([this](const QString& target) {
        opened << target;
        return true;
    });
    RunWithUser(
        [program, frame = frameOnly] {
            QV_DISP_MOD::Run(
                program,
                [program, frame]() -> std::unique_ptr<qv::MainObject> {
                    if (frame) return std::make_unique<qv::BasicMainObject>(program);
                    return makeMain(program);
                },
                QString());
        },
        script,
        [] {
            // What the window manager's close of the frame does, after the
            // dialogs and pop-ups over it are dismissed.
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            else if (qv::MainForm* frame = qv::MainForm::Instance()) frame->close();
        },
        &messages);
    QV_LOCFU_MOD::SetEndHook(endHook);
}

void ProgramTest::AddSettings(const QString& program, const QByteArray& lines) {
    QFile ini(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/ZEP/") + program + QStringLiteral(".INI"));
    ASSERT_TRUE(ini.open(QIODevice::Append)) << ini.fileName().toStdString();
    ASSERT_EQ(ini.write("\n" + lines), lines.size() + 1);
}

const std::vector<ProgramTest::NoByDefault>& ProgramTest::NoByDefaultQuestions() {
    static const std::vector<NoByDefault> questions{
        {"WABCFACTURAS, WABCPORTIMBRAR", "Datos Correctos?"},
        {"WFACTPENALIZA", "Deseas Generar los Comprobantes Fiscales Seleccionados ?"},
        {"WWPCONTROLCOBRANZAVW", "¿Está seguro de marcar las facturas seleccionadas como NO cobradas?"},
        {"WABCPORCOBRAR, WCONSULTA_BONI, WCONSULTA_FACT", "Realizas el Timbrado del CFDI de Pagos ?"},
        {"WCONSULTA_FACT", "Realizas la Generacion del Zavod de Ingresos ?"},
        {"WABCPORCOBRAR", "Realizas la Cancelacion del Recibo de CFDI de pagos ?"},
        {"WABCPORTIMBRAR", "Desea Cancelar el Folio de Control Interno ?"},
        {"WABCPORTIMBRAR", "Actualizar Documentos DUD con la Informacion Requerida por el SAT ?"},
        {"WCONFIRMACANCELARCFDI", "Desea Cancelar Este Documento Fiscal ?"},
        {"WCONSULTA151", "Quiere Usted Generar la Factura ?"},
        {"WGENERADIADESCANSO", "Generar periodo de fechas Inhabiles "},
        {"WGENERADIADESCANSO", "El periodo ya fue generado previamente, Deseas generarlo nuevamente"},
        {"WMAIZ_CONTRATOS, WCANASTA_BAS", "Quiere usted Eliminar los Registros ?"},
        {"WMAIZ_CONTRATOS, WCANASTA_BAS", "Quieres dar de  Alta el Contrato ?"},
        {"WMAIZ_CONTRATOS, WCANASTA_BAS", "Los Registros seran dados de ALTA ... Desea Continuar ?"},
        {"WCEGAP_FACTORAJE1", "Desea Generar el ZAVOD de Factoraje por Instituciones Financieras ?"},
        {"WCEGAP_DESCONTADOS", "Desea Generar el ZAVOD de DESCONTADOS ?"},
        {"WCANCELACR1", "Desea Cancelar Este Contra Recibo ? "},
        {"WUSUARIOS", "¿Desea Eliminar el Usuario?"},
    };
    return questions;
}

qv::MsgAnswer ProgramTest::Answer(const qv::MessageRequest& r, const qv::MessageHandler& boxes) {
    bool noByDefault = false;
    for (const NoByDefault& q : NoByDefaultQuestions())
        noByDefault = noByDefault || r.text == QString::fromUtf8(q.question);
    const QString expected = noByDefault ? QStringLiteral("&No") : QStringLiteral("&Sí");
    // What the user answers: what the script chose, else what Enter gives.
    const bool no = answerNo || (!answerYes.contains(r.text) && noByDefault);
    qv::QVScreen* screen = qv::MainForm::Instance() ? qv::MainForm::Instance()->ActiveScreen() : nullptr;
    const QString where = screen ? screen->screenName() : QStringLiteral("the main object");
    QTimer::singleShot(0, zeptest::ThisTest(), [r, expected, no, where] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "the question \"" << r.text.toStdString() << "\" of " << where.toStdString()
                          << " is not shown";
            return;
        }
        const QString preselected = box->defaultButton() ? box->defaultButton()->text() : QString();
        EXPECT_EQ(preselected, expected) << "the question \"" << r.text.toStdString() << "\" of "
                                         << where.toStdString();
        QAbstractButton* wanted = box->button(no ? QMessageBox::No : QMessageBox::Yes);
        if (wanted && wanted == box->defaultButton())
            QTest::keyClick(box, Qt::Key_Return);   // a bare Enter
        else if (wanted)
            QTest::mouseClick(wanted, Qt::LeftButton);
        if (box->isVisible()) {
            ADD_FAILURE() << "the question \"" << r.text.toStdString() << "\" stays open";
            box->reject();
        }
    });
    return boxes(r);
}

void ProgramTest::LoginTo(User& u, const QString& account, const QString& password) {
    u.WaitProgramWindow();
    u.WaitScreen(QStringLiteral("WLOGIN"));
    u.Type(account);
    u.Press(Qt::Key_Tab);
    u.Type(password);
    u.Click(QStringLiteral("Ingresar"));
    u.WaitScreen(QStringLiteral("WSELAREATRABAJO"));
    u.Choose(QStringLiteral("cmbQVVAlmacen"), QString());
    u.Click(QStringLiteral("Seleccionar"));
    u.WaitScreen(current());
    // A report the start left on the viewer (the payables age limit of
    // unpublished contra-recibos): the user closes it before going on.
    const QString report = u.Ask([] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String("QVRViewer")) return w->windowTitle();
        return QString();
    });
    if (!report.isEmpty()) {
        startReports << report;
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil(
            [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w->objectName() == QLatin1String("QVRViewer")) return false;
                return true;
            },
            QStringLiteral("the start's report closed"));
        // Back on the program's window, where the main object had the focus.
        u.WaitProgramWindow();
        u.WaitUntil(
            [] {
                if (QApplication::focusWidget()) return true;
                if (qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen()) {
                    QWidget* w = s->nextInFocusChain();
                    while (w && w != s && !(w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)))
                        w = w->nextInFocusChain();
                    (w && w != s ? w : s)->setFocus(Qt::OtherFocusReason);
                }
                return QApplication::focusWidget() != nullptr;
            },
            QStringLiteral("the focus back on the main object"));
    }
}

QStringList ProgramTest::startReports;

void ProgramTest::Quit(User& u) {
    for (int i = 0; i < 10; ++i) {
        const QString active = u.ActiveScreen();
        if (active == current()) break;
        if (active.isEmpty()) {
            u.Idle();
            continue;
        }
        u.CloseBox();
        u.WaitClosed(active);
    }
    u.WaitScreen(current());
    u.Click(QStringLiteral("Salir"));
    u.WaitUntil([] { return QV_DISP_MOD::Ended(); }, QStringLiteral("the end of the program"));
}

} // namespace userpath
