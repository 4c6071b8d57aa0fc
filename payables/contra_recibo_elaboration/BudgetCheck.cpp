/*
 * Decides whether a budget covers a line's amount, asking for other months' remnants to be moved
 * when needed. There are two parallel walks over the twelve months: one for a CECOPRE, using an
 * authorisation query, an availability web service and a GET to the llamarest servlet, and one for
 * a budget item, using an outside program that trades values through a parameter file and a web
 * service that makes the adequacy. Each walk reads the availability again after a month's move and
 * ends with result 1 once it reaches the amount. A service error raised inside a walk becomes a
 * message and result 0; moves already made are not undone here.
 */
#include "payables/contra_recibo_elaboration/BudgetCheck.h"

#include "payables/contra_recibo_elaboration/raridevodizido_BuscaDisponibleCECOPRENAL_WS.h"
#include "payables/contra_recibo_elaboration/raridevodizido_CreaAdecRemanentePartIntCap_WS.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/ParmFile.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/net/HttpClient.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/Waits.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Indexed by month less one, so month 3 takes "DISPONIBLE_MARZO:  ". The amount is appended
// directly, hence the trailing blanks.
const char* const kCecopreMonths[12] = {
    "DISPONIBLE_ENERO:  ",     "DISPONIBLE_FEBRERO:  ", "DISPONIBLE_MARZO:  ",     "DISPONIBLE_ABRIL:  ",
    "DISPONIBLE_MAYO:  ",      "DISPONIBLE_JUNIO:  ",   "DISPONIBLE_JULIO:  ",     "DISPONIBLE_AGOSTO:  ",
    "DISPONIBLE_SEPTIEMBRE:  ", "DISPONIBLE_OCTUBRE:  ", "DISPONIBLE_NOVIEMBRE:  ", "DISPONIBLE_DICIEMBRE:  "};

const char* const kItemMonths[12] = {
    "DISPONIBLE_ENERO_",      "DISPONIBLE_FEBRERO_", "DISPONIBLE_MARZO_",      "DISPONIBLE_ABRIL_",
    "DISPONIBLE_MAYO_",       "DISPONIBLE_JUNIO_",   "DISPONIBLE_JULIO_",      "DISPONIBLE_AGOSTO_",
    "DISPONIBLE_SEPTIEMBRE_", "DISPONIBLE_OCTUBRE_", "DISPONIBLE_NOVIEMBRE_", "DISPONIBLE_DICIEMBRE_"};

void inform(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

// A budget service that failed: said plainly, and the check ends uncovered.
void tellServiceError(const qv::QvError& e)
{
    // Used by the CECOPRE walk; the budget item walk words its own message because it must also
    // tell apart a program that could not be started.
    qv::ShowMessage(QStringLiteral("El servicio de presupuesto no respondió (%1):\n%2").arg(e.number()).arg(e.text()),
                    qv::MsgButtons::Ok, qv::MsgIcon::Warning);
}

// An empty answer stands for "not set", also when no INI file is known: Program() then falls back
// to its default name and PPRC02_MOD sends no request.
QString setting(const char* key)
{
    if (QV_DISP_MOD::IniFile.isEmpty())
        return {};
    return QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, QStringLiteral("UMOSKARIN"), QString::fromLatin1(key))
        .trimmed();
}

QString digits(long long v, short length) { return qv_stdfu_mod::StrNumber(double(v), length, 0).trimmed(); }

// A negative ConnFinanzas means there is no separate finance connection, and the query then runs
// on the default one.
short budgetConn()
{
    return qvmdlcon_MOD::ConnFinanzas >= 0 ? qvmdlcon_MOD::ConnFinanzas : qvmdlcon_MOD::ConnDefault;
}

// The CECOPRE is authorised for the branch, unit, year, area and item.
bool authorised(short branch, short unit, int year, std::int32_t cecopre, std::int32_t area, std::int32_t item)
{
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        budgetConn(), QStringLiteral("P02082"), QStringLiteral("PPRC01"),
        QStringLiteral("SELECT PARTIDA, AREA, CECOPRE, AYO, UNIDAD_OPERATIVA, SUCURSAL, CAPITULO "
                       "FROM ZOZIDIZER3.V_CECOPRE_TOTAL WHERE SUCURSAL = ? AND UNIDAD_OPERATIVA = ? AND AYO = ? "
                       "AND CECOPRE = ? AND AREA = ? AND PARTIDA = ? ORDER BY SUCURSAL, UNIDAD_OPERATIVA, AYO, AREA"));
    c.SetFetchSize(10);
    // The positions follow the question marks of the WHERE clause, not the order of the selected
    // columns. The values of the rows are not used: one row is enough to authorise.
    c.SetShort(1, branch).SetShort(2, unit).SetShort(3, short(year)).SetLong(4, cecopre).SetLong(5, area).SetLong(6, item);
    bool found = false;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        found = true;
    c.SetClosable();
    return found;
}

} // namespace

namespace PPRC02_MOD {

// Asks the budget server's llamarest servlet to move the month's remnant of
// the CECOPRE into the current month. False (told to the user) when the
// request did not reach the servlet or it refused it.
bool Execute(short year, short branch, short unit, std::int32_t cecopre, short month, short currentMonth,
             const QString& user)
{
    const QString base = setting("LlamarestUrl");
    // The account goes last, so the list keeps its trailing comma: year 2024, branch 1, unit 2,
    // CECOPRE 350, March into May gives "2024,1,2,350,3,5," before the account. Nothing is put
    // between the setting and the year, so LlamarestUrl must itself end with whatever separator
    // the servlet needs.
    const QString values = digits(year, 4) + u',' + digits(branch, 2) + u',' + digits(unit, 2) + u','
                           + digits(cecopre, 6) + u',' + digits(month, 2) + u',' + digits(currentMonth, 2) + u',';
    const QString account = user.trimmed();
    // Percent-encoding keeps a comma, blank or slash in the account from being read as part of the
    // list or the path. The message below shows the account unencoded.
    const QString address = base + values + QString::fromLatin1(QUrl::toPercentEncoding(account));
    inform(base + values + account);

    // Sent as any web-service request is (its timeout, its bound on the
    // answer): only an http(s) address with a host goes out.
    qv::net::QVHttpClient http;
    if (!base.isEmpty())
        http.ExecuteAddress(QStringLiteral("GET"), address);
    // The empty address is tested first because no request was made in that case. It shares its
    // message with an address the client refused, and neither reached the servlet.
    if (base.isEmpty() || http.ErrCode() == qv::net::QVHttpClient::InvalidRequest) {
        qv::ShowMessage(QStringLiteral("La dirección del servicio de presupuesto (llamarest) no está configurada o "
                                       "no es válida: no se movió el remanente."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    const int status = http.StatusCode();
    // Both tests are needed: an answer with status 200 that broke off while being read still
    // carries an error code and is not a success. That case is explained by the client's error
    // text, while a 404 is explained as "HTTP 404" with its reason.
    const bool ok = http.ErrCode() == qv::net::QVHttpClient::NoError && status >= 200 && status < 300;
    if (!ok) {
        // the servlet's own answer when it gave one, else what kept it from answering
        const QString why = status > 0 && (status >= 300 || http.ErrCode() == qv::net::QVHttpClient::NoError)
                                ? QStringLiteral("HTTP %1 %2").arg(status).arg(http.ReasonLine())
                                : http.ErrDescription();
        qv::ShowMessage(QStringLiteral("El servicio de presupuesto (llamarest) no movió el remanente: %1").arg(why),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    }
    return ok;
}

} // namespace PPRC02_MOD

namespace WWS {

QString Program()
{
    const QString p = setting("BudgetAvailabilityProgram");
    return p.isEmpty() ? QStringLiteral("UVESK") : p;
}

std::int32_t Execute(short& branch, short& unit, qv::Date& date, std::int32_t& area, std::int32_t& item,
                     qv::Currency& availability)
{
    QString file;
    // The name starts empty and is filled by this call, then handed to the program as its
    // argument. The order of the six values is the file's layout, so the read further down must
    // list them in the same order.
    qv_stdfu_mod::ParmFile(file, qv_stdfu_mod::ParmWrite, 0, -1, {branch, unit, date, area, item, availability});

    QString program = Program();
    // A name with a slash is used as it stands. A bare name found neither beside the program nor
    // in the PATH goes on unchanged, and starting it is then left to ShellWait to try.
    if (!program.contains(u'/')) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(program);
        const QString found = QFileInfo(beside).isExecutable() ? beside : QStandardPaths::findExecutable(program);
        if (!found.isEmpty())
            program = found;
    }
    // The pointer empties itself if the screen is destroyed during the wait, so the restore step
    // never touches a deleted window.
    QPointer<QWidget> screen;
    if (auto* s = qobject_cast<qv::QVScreen*>(QApplication::activeWindow())) {
        const QString marker = s->windowMarker().toUpper();
        // The main window, the menu and unnamed screens stay enabled; another active screen is
        // disabled so that its fields cannot be edited while the program runs.
        if (!s->objectName().isEmpty() && marker != u"MAINFORM" && marker != u"QV_MENU") {
            screen = s;
            s->setEnabled(false);
        }
    }
    const auto restore = [&] {
        if (screen) {
            screen->setEnabled(true);
            screen->setFocus();
        }
    };
    try {
        qv_stdfu_mod::ShellWait(program, u'"' + file + u'"');
    } catch (...) {
        // Without this a failed start would leave the screen disabled and the parameter file on
        // disk. The error goes on to the caller, which tells the user.
        restore();
        QFile::remove(file);
        throw;
    }
    restore();
    // All six arguments are references, so whatever the program wrote replaces the caller's
    // branch, unit, date, area and item too, and a later call in the same walk sends those values.
    qv_stdfu_mod::ParmFile(file, qv_stdfu_mod::ParmRead, 1, 0, {branch, unit, date, area, item, availability});
    QFile::remove(file);
    return 0;
}

} // namespace WWS

namespace PPRC01_MOD {

void Execute(short& branch, short& unit, qv::Date& lineDate, std::int32_t& cecopre, std::int32_t& area,
             std::int32_t& item, qv::Currency& amount, QString& user, short& result)
{
    result = 0;
    std::int32_t year = lineDate.year();
    short current = qvdtfun_mod::Month(lineDate);
    // This query stands outside the try block, so a database error raised by it goes to the caller
    // instead of being told as a service failure.
    if (!authorised(branch, unit, year, cecopre, area, item)) {
        inform(QStringLiteral("CECOPRE NO AUTORIZADO..."));
        return;
    }
    // The service takes Currency references and may replace them, so it works on these copies;
    // cecopre, area and item keep the caller's values for the servlet request.
    qv::Currency folio = qv::Currency::fromInt(cecopre);
    qv::Currency budgetArea = qv::Currency::fromInt(area);
    qv::Currency budgetItem = qv::Currency::fromInt(item);
    try {
        for (short m = 1; m <= 12; ++m) {
            // The service may also replace the month, so it gets a copy and the loop counter stays
            // intact. The copy is set afresh before the second call for the same reason.
            short mes = m;
            const qv::Currency month = qv::Currency::fromDouble(payables::BuscaDisponibleCECOPRENAL(
                branch, unit, year, folio, budgetArea, budgetItem, mes));
            // A month with nothing left, or overdrawn, is not sent to the servlet, but the current
            // month is still checked below.
            if (month > qv::Currency()) {
                inform(QString::fromLatin1(kCecopreMonths[m - 1]) + qv_stdfu_mod::StrNumber(month, 10, 0));
                // A request that does not reach the servlet ends the walk:
                // nothing more can be moved.
                if (!PPRC02_MOD::Execute(short(year), branch, unit, cecopre, m, current, user))
                    return;
            }
            mes = current;
            const qv::Currency now = qv::Currency::fromDouble(payables::BuscaDisponibleCECOPRENAL(
                branch, unit, year, folio, budgetArea, budgetItem, mes));
            // Equality counts as cover. With 1000 needed in May: January's 300 is moved and May
            // shows 900, so the walk goes on; February's 200 is moved, May shows 1100, and the
            // walk ends with result 1, leaving March onwards alone.
            if (!(now < amount)) {
                result = 1;
                return;
            }
        }
    } catch (const qv::QvError& e) {
        tellServiceError(e);
        result = 0;
    }
}

} // namespace PPRC01_MOD

namespace PCPDISPONIBILIDAD_BIG_BANG_MOD {

void Execute(short& branch, short& unit, qv::Date& lineDate, std::int32_t& area, std::int32_t& item,
             qv::Currency& amount, QString& user, short& result)
{
    result = 0;
    qv::Currency availability;
    try {
        for (short m = 1; m <= 12; ++m) {
            // The availability is kept between calls, and its current value is written to the file
            // each time even though the program is expected to replace it.
            WWS::Execute(branch, unit, lineDate, area, item, availability);
            if (availability > qv::Currency()) {
                inform(QString::fromLatin1(kItemMonths[m - 1]) + qv_stdfu_mod::StrNumber(availability, 10, 0));
                // The adequacy is asked from month m into the month of the line's date. Its answer
                // is shown to the user but not examined; whether it helped is learned from the
                // availability read next.
                const QString answer = raridevodizido_CreaAdecRemanentePartIntCap_WS().execute(
                    lineDate.year(), branch, unit, qv::Currency::fromInt(area), qv::Currency::fromInt(item), m,
                    qvdtfun_mod::Month(lineDate), user);
                inform(QStringLiteral("ADECUACIÓN_") + answer);
            }
            WWS::Execute(branch, unit, lineDate, area, item, availability);
            // With 1000 needed, 400 available before the adequacy and exactly 1000 after it, the
            // line is covered and no further month is tried.
            if (!(availability < amount)) {
                result = 1;
                return;
            }
        }
    } catch (const qv::QvError& e) {
        // A budget service that failed, or the availability program that
        // could not be started: said plainly; the line stays uncovered.
        qv::ShowMessage(e.number() == 53
                            ? QStringLiteral("No se pudo ejecutar el programa de disponibilidad presupuestal (%1).")
                                  .arg(e.text())
                            : QStringLiteral("El servicio de presupuesto no respondió (%1):\n%2")
                                  .arg(e.number())
                                  .arg(e.text()),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        result = 0;
    }
}

} // namespace PCPDISPONIBILIDAD_BIG_BANG_MOD

namespace payables {

double BuscaDisponibleCECOPRENAL(short& Succve, short& Unicve, std::int32_t& Ayocecopre, qv::Currency& Folio,
                                 qv::Currency& Area, qv::Currency& Ppartida, short& Mes)
{
    // The arguments are passed on as references so the answer can replace them. The result is a
    // double, which the CECOPRE walk turns into Currency before comparing it with an amount.
    return raridevodizido_BuscaDisponibleCECOPRENAL_WS().execute(Succve, Unicve, Ayocecopre, Folio, Area, Ppartida,
                                                                 Mes);
}

} // namespace payables
