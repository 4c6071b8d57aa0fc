#include "runtime/ui/QV_DISP_MOD.h"

#include "runtime/core/Error.h"
#include "runtime/core/IniFile.h"
#include "runtime/core/Message.h"
#include "runtime/core/ParmFile.h"
#include "runtime/core/StartThread.h"
#include "runtime/ui/LockWaitIndicator.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/MessageBoxes.h"
#include "runtime/ui/ProgramStyle.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/StartProbe.h"
#include "runtime/ui/Waits.h"

#include "runtime/data/DataLayer.h"
#include "runtime/net/SOAPParm_mod.h"

#include <QApplication>
#include <QBackingStore>
#include <QByteArrayAlgorithms>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>
#include <QWidget>

#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>
#include <cstdlib>
#include <thread>
#include <vector>

namespace qv {

ProgramInfo ProgramInfoFor(const QString& program) {
    const QString p = program.trimmed().toUpper();
    if (p == QLatin1String("UTERVAL"))
        return {p, QStringLiteral("Menú Principal"), false, QStringLiteral("2.2.7"), true};
    if (p == QLatin1String("UMOSKARIN"))
        return {p, QStringLiteral("Módulo de Cuentas por Pagar"), true, QStringLiteral("2.2.8")};
    if (p == QLatin1String("UPELDORIX"))
        return {p, QStringLiteral("Módulo de Ventanilla Unica"), true, QStringLiteral("2.1.3")};
    if (p == QLatin1String("UKRAVEN"))
        return {p, QStringLiteral("Menú Principal Concentración y Dispersión de Fondos"), false,
                QStringLiteral("2.0.7")};
    return {p, p, false, QString()};
}

} // namespace qv

namespace QV_DISP_MOD {

QString DataPath, DataPath2, MenuPath, GraphPath, ChartPath, AuxPath, HelpPath;
QString IniFile, LogName, AppName;
short OpenCount = 0;

namespace {
bool g_ended = false;
QElapsedTimer g_start;   // since the start began (BeginStart)
int g_viewerStep = 800;
std::function<void(int)>& endSlot() {
    static std::function<void(int)> h;
    return h;
}
std::function<bool()>& viewerSlot() {
    static std::function<bool()> h;
    return h;
}

// The window's first paint writes every pixel of a surface the size of the
// screen, freshly allocated: each of its pages is taken from the system at its
// first write, a fault per page. The surface is made when the window is shown
// and its pages are taken on a thread of their own while the program builds
// its first screens; the paint finds them ready. Taking a page
// never changes what it holds.
void PrepareSurface(QWidget& window) {
#ifdef MADV_POPULATE_WRITE
    QBackingStore* store = window.backingStore();
    if (!store) return;
    if (store->size() != window.size()) store->resize(window.size());
    QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image) return;
    const auto* image = static_cast<const QImage*>(device);
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto bits = reinterpret_cast<std::uintptr_t>(image->constBits());
    const std::uintptr_t begin = bits & ~(page - 1);
    const std::uintptr_t end = (bits + std::uintptr_t(image->sizeInBytes())) & ~(page - 1);
    if (!bits || end <= begin) return;
    // A few pages a call: the program's own calls for memory wait for each
    // call's end. A surface given up meanwhile (the window resized) makes the
    // calls fail, harmlessly; without a thread the paint takes its pages itself.
    qv::StartDetached([begin, end, step = page * 32] {
        for (std::uintptr_t at = begin; at < end; at += step)
            if (madvise(reinterpret_cast<void*>(at), std::min(step, end - at), MADV_POPULATE_WRITE) != 0) return;
    });
#else
    Q_UNUSED(window);
#endif
}

std::vector<std::function<void()>>& endSteps() {
    static std::vector<std::function<void()>> s;
    return s;
}

bool isViewer(const QWidget* w) { return w->inherits("qv::report::ReportViewer"); }

// A report viewer is a window of its own, deleted when it is closed: one
// still shown is one the user has not closed yet.
bool viewerAlive() {
    if (viewerSlot()) return viewerSlot()();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isViewer(w) && w->isVisible()) return true;
    return false;
}

void processEnd(int code) {
    if (endSlot()) {
        endSlot()(code);
        return;
    }
    std::fflush(nullptr);
    std::_Exit(code);
}

// The end steps shared by both ends: clean-up steps, data layer ended.
void endSteps(bool) {
    for (auto& step : endSteps()) {
        try { step(); } catch (...) {}
    }
    // (the writes held for the end of a screen's work are made there first)
    try { qvdatadc_mod::EndDataLayer(); } catch (...) {}
    // (The local start-up database of the old platform is not kept.)
}

QString folderSetting(const QString& programFolder, const QString& value) {
    QString v = value.trimmed();
    if (v.isEmpty()) v = programFolder;
    v.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(v)) v = QDir(programFolder).filePath(v);
    v = QDir::cleanPath(v);
    if (!v.endsWith(QLatin1Char('/'))) v += QLatin1Char('/');
    return v;
}

QString quoteArg(const QString& a) {
    if (!a.isEmpty() && !a.contains(QLatin1Char(' ')) && !a.contains(QLatin1Char('"')) &&
        !a.contains(QLatin1Char('\t')))
        return a;
    QString q = a;
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QList<qv_stdfu_mod::ParmRef> refs(qv::StartValues& v) {
    return {v.SucCve, v.UopCve, v.AlmCve, v.User, v.Password, v.Server, v.Service};
}
} // namespace

void SetProcessEndHandler(std::function<void(int)> h) { endSlot() = std::move(h); }
void SetViewerAliveCheck(std::function<bool()> c) { viewerSlot() = std::move(c); }
void AddEndStep(std::function<void()> s) { endSteps().push_back(std::move(s)); }
void SetViewerWaitStep(int ms) { g_viewerStep = ms; }
bool Ended() { return g_ended; }
void ResetForTests() {
    g_ended = false;
    OpenCount = 0;
}

QString ReadIniValue(const QString& iniFile, const QString& section, const QString& key,
                     const QString& def) {
    return qv::IniFile(iniFile).Value(section, key, def);
}

QString FindIniFile(const QString& programFolder, const QString& program) {
    const QString name = program.trimmed().toUpper() + QStringLiteral(".INI");
    const QStringList candidates = {
        QDir(programFolder).filePath(name),
        QDir(programFolder).filePath(program.trimmed() + QStringLiteral(".ini")),
        QDir(qv::SystemSettingsFolder()).filePath(name),
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("ZEP/") + name),
    };
    for (const QString& c : candidates)
        if (QFileInfo(c).isFile()) return c;
    return {};
}

void ReadSettings(const QString& programFolder, const QString& program) {
    IniFile = FindIniFile(programFolder, program);
    const qv::IniFile ini(IniFile);
    auto read = [&](const char* key) {
        return folderSetting(programFolder, ini.Value(QStringLiteral("QVFiles"), QString::fromLatin1(key)));
    };
    DataPath = read("DataPath");
    DataPath2 = read("DataPath");
    MenuPath = read("MenuPath");
    GraphPath = read("GraphPath");
    ChartPath = read("ChartPath");
    AuxPath = read("AuxPath");
    const QString help = ini.Value(QStringLiteral("QVFiles"), QStringLiteral("HelpPath"));
    HelpPath = folderSetting(programFolder, help.isEmpty() ? QStringLiteral("help") : help);
}

QString CommandLineText(int argc, char** argv) {
    QStringList parts;
    for (int i = 1; i < argc; ++i) parts << quoteArg(QString::fromLocal8Bit(argv[i]));
    return parts.join(QLatin1Char(' ')).trimmed();
}

void ReadStartValues(QString& commandLine, qv::StartValues& v) {
    QString path = commandLine.trimmed();
    qv_stdfu_mod::ParmFile(path, qv_stdfu_mod::ParmRead, 0, 0, refs(v));
    // The password does not stay in the file: it is blanked at once, also when
    // the reading stopped before it (the launcher reads the values back later,
    // the password excepted).
    qv_stdfu_mod::BlankParmField(commandLine.trimmed(), 4);
}

void WriteStartValues(QString& commandLine, const qv::StartValues& v) {
    qv::StartValues out = v;
    out.Password.clear();
    QString path = commandLine.trimmed();
    qv_stdfu_mod::ParmFile(path, qv_stdfu_mod::ParmWrite, 0, 0, refs(out));
}

void RunMainObject(const QString& commandLine, qv::MainObject& mainObject) {
    ObjCount(1);
    qv::StartValues v;
    QString cmd = commandLine;
    ReadStartValues(cmd, v);
    mainObject.QVObjDsp(v);
    v.Password.clear();
    if (g_ended) return;   // the frame was closed: nothing is given back
    cmd = commandLine;
    WriteStartValues(cmd, v);
    ObjCount(-1);
}

void ObjCount(short n) {
    OpenCount = short(OpenCount + n);
    if (OpenCount != 0 || g_ended) return;
    g_ended = true;
    endSteps(true);
    HideAndWaitViewer();
    processEnd(0);
}

void EndFromFrame() {
    if (g_ended) return;
    g_ended = true;
    endSteps(false);
    processEnd(0);
}

void HideAndWaitViewer() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!isViewer(w) && w->isVisible()) w->hide();
    do {
        qv_stdfu_mod::SleepMs(g_viewerStep);
        QCoreApplication::processEvents();
    } while (viewerAlive());
}

void KeyCommand(short code) {
    qv::MainForm* frame = qv::MainForm::Instance();
    if (!frame) return;
    if (code == 0) {
        frame->close();
    } else if (code >= 50) {
        if (qv::QVScreen* s = frame->ActiveScreen()) {
            QWidget* target = s->focusWidget() ? s->focusWidget() : s;
            QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QApplication::sendEvent(target, &f1);
        }
    }
}

namespace {
// The few texts of Qt's file dialogs that Qt's own Spanish translation lacks
// (the file list's "Folder" type and the like).
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 && qstrcmp(context, "QFileSystemModel") != 0)
            return {};
        static const std::pair<const char*, const char*> texts[] = {
            {"Folder", "Carpeta"}, {"Drive", "Unidad"}, {"File", "Archivo"}, {"%1 File", "Archivo %1"},
            {"Unknown", "Desconocido"}, {"Date Modified", "Fecha de modificación"}};
        for (const auto& [en, es] : texts)
            if (qstrcmp(source, en) == 0) return QString::fromUtf8(es);
        return {};
    }
};
} // namespace

bool InstallQtTranslations() {
    static int loaded = -1;
    if (loaded >= 0) return loaded == 1;
    loaded = 0;
    // Dates, month names and the file types of the dialogs in Spanish too.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
    QCoreApplication::installTranslator(new MissingQtTexts(QCoreApplication::instance()));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qtbase" holds the widgets' texts; the program speaks Spanish whatever
    // the machine's language is.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_es"), folder)) {
        QCoreApplication::installTranslator(translator);
        loaded = 1;
    } else {
        delete translator;
    }
    return loaded == 1;
}

void InstallProgramLook() {
    // Qt's standard icons are made when first drawn (ProgramStyle.h).
    qv::InstallProgramStyle();
    InstallQtTranslations();
}

void BeginStart() { g_start.start(); }

int Main(int argc, char** argv, const QString& program, const MainObjectFactory& factory) {
    BeginStart();
    qv::MarkStartPhase("libraries");
    // The font configuration (some sixty files and the font caches) is read
    // on a thread of its own while the application connects to the display:
    // the first text drawn finds it read (fontconfig takes the first
    // configuration made, whichever thread made it). A machine that cannot
    // start a thread reads it where the first text needs it.
    qv::StartDetached([] { FcInit(); });
    // The embedded database's session is opened ahead in Run, not here: a
    // thread that loads a library or reads files while Qt starts slows
    // Qt's own start more than the session's opening takes.
    struct CloseSessionAhead {
        ~CloseSessionAhead() { qv::data::CloseSessionOpenedAhead(); }
    } closeSessionAhead;
    // The menu bar is the frame's own, as the program was made: not handed
    // to a desktop that shows menus at the top of the screen (nor asked,
    // while the frame is built, whether it does).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    qv::MarkStartPhase("application");
    // Work the first window needs done on threads of their own while the
    // program reads its settings and builds the main window; each ends
    // before the application does.
    // A machine that cannot start a thread does the work where it is needed.
    struct JoinAhead {
        std::vector<std::thread> threads;
        void run(void (*work)()) {
            try {
                threads.emplace_back(qv::OffStartersCpu(work));
            } catch (const std::system_error&) {
            }
        }
        ~JoinAhead() {
            for (std::thread& t : threads) t.join();
        }
    } ahead;
    // Qt's list of the machine's fonts, which the first text measured waits
    // for (the font database may be used from any thread).
    ahead.run([] { (void)QFontDatabase::families(); });
    // On a desktop, Qt's accessibility asks the session's message bus for
    // the assistive tools' own bus as the first window is shown: the
    // connection to the bus is made meanwhile, instead of the main window
    // waiting for it.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        ahead.run([] { QDBusConnection::sessionBus(); });
    qv::WatchStartPaint();
    qv::InstallMessageBoxes();
    return Run(program, factory, CommandLineText(argc, argv));
}

int Run(const QString& program, const MainObjectFactory& factory, const QString& commandLine) {
    if (!g_start.isValid()) BeginStart();
    const qint64 startedMs = g_start.elapsed();
    g_start.invalidate();   // a later run in the same process starts anew
    const qv::ProgramInfo info = qv::ProgramInfoFor(program);
    QApplication::setOrganizationName(QStringLiteral("ZEP"));
    QApplication::setApplicationName(info.name);
    QApplication::setApplicationVersion(info.version);
    AppName = info.name;
    qv::SetProgramTitle(info.name);
    InstallProgramLook();

    const QString folder = qv::ProgramSettingsFolder();
    ReadSettings(folder, info.name);                                       // folders
    QV_AXFUN::ReadWindowMetrics();
    LogName = qEnvironmentVariable("LOGNAME").trimmed();
    if (LogName.isEmpty()) LogName = QStringLiteral("GUEST");

    try {
        const qv::data::DataSettings dataSettings = qv::data::LoadDataSettings(IniFile);
        // A server account nobody named: said before the login, naming the
        // setting, and the program ends without connecting.
        if (const QString missing = qv::data::MissingAccountSetting(dataSettings, info.name); !missing.isEmpty()) {
            qv::ShowMessage(missing, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return 0;
        }
        // The busy cursor where it can be seen (BeginStart).
        if (startedMs >= StartWaitSeenMs || dataSettings.engine != qv::data::Engine::Sqlite)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        qv::data::Configure(info.name, dataSettings);
        qvcsgral_MOD::InitDataLayer();
        // The first statement connects, and asks only the date: the session
        // opens meanwhile, its schemas read once the login has painted.
        if (info.connectsBeforeLogin) qv::data::OpenEmbeddedSessionAhead(qv::data::SessionAhead::SchemaFilesLater);
    } catch (const qv::QvError& e) {
        QApplication::restoreOverrideCursor();
        qv::ShowMessage(e.text(), qv::MsgButtons::Ok, qv::MsgIcon::Critical);
        return 1;
    }
    qv::InstallLockWaitIndicator();
    // Web-service locations: the program's built-in list, its hosts from the
    // INI file, then "location.xml" of the settings folders.
    qv::net::SOAPParm_mod::SetProgram(info.name);
    qv::net::SOAPParm_mod::LoadHostSettings(IniFile);

    qv::MarkStartPhase("settings");
    qv::MainForm frame(info.caption, info.toolBarVisible);
    // The login's first statement that reads a table comes after the clerk
    // has typed: the session opens (or finishes opening) while the login is
    // on the screen.
    qv::AfterFirstScreenPaint(&frame, [] { qv::data::OpenEmbeddedSessionAhead(); });
    frame.showMaximized();
    PrepareSurface(frame);
    qv::MarkStartPhase("frame");
    std::unique_ptr<qv::MainObject> mainObject = factory();
    try {
        RunMainObject(commandLine, *mainObject);
    } catch (const qv::QvError& e) {
        // A fatal error of the start (the login's first statement connects
        // the datastores): told, and the program ends instead of breaking off.
        QApplication::restoreOverrideCursor();
        qv::ShowMessage(e.text(), qv::MsgButtons::Ok, qv::MsgIcon::Critical);
        return 1;
    }
    // Screens opened without waiting may still be open: the end sequence
    // runs when the last of them closes.
    if (!g_ended) return QApplication::exec();
    return 0;
}

} // namespace QV_DISP_MOD
