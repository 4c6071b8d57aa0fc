/*
 * Carries the exchange with the reprint-authorisation service: it sets up the HTTP client from the
 * preferences file, builds the two XML documents to post and reads the two acknowledgements. The
 * module functions at the end are thin steps over the namespace functions, meant to run in the
 * order settings, login, login answer, batch header, requests, post, answer. What passes between
 * the steps lives in the caller's HTTP client, path and batch; the state kept here is the path set
 * by SetPreferencesFile.
 */
#include "revenue/fiscal_print/ReprintClient.h"

#include "revenue/fiscal_print/ReprintMessages.h"

#include "runtime/core/IniFile.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/net/XmlReader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <memory>

namespace revenue::fiscal_print {

namespace {

QString& preferencesFile()
{
    static QString f;
    return f;
}

// Beside the program, else in the user's configuration folder; never the
// folder the program was started in. When there is none, the name beside the
// program, which the reader's message then names.
QString preferencesPath()
{
    // A path set by the program wins over the search, even if no such file exists; opening it then
    // fails and Preference reports it.
    if (!preferencesFile().isEmpty())
        return preferencesFile();
    const QString name = QStringLiteral("PREFERENCIAS.XML");
    const QString found = qv::FindSettingsFile(name);
    if (!found.isEmpty())
        return found;
    const QStringList folders = qv::SettingsFolders();
    return folders.isEmpty() ? QString() : QDir(folders.first()).filePath(name);
}

// The value of the number a text starts with (leading blanks skipped; no
// number gives 0).
double LeadingNumber(const QString& text)
{
    // "8080/x" gives 8080, "-12.5 kg" gives -12.5, and "1.2.3" stops at the second point and gives
    // 1.2.
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    bool point = false;
    int digits = 0;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit())
            ++digits;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            break;
    }
    // Digits are counted apart from the position, because a sign or a point alone moves i without
    // making a number.
    return digits == 0 ? 0.0 : t.left(i).toDouble();
}

// A day/month/year text ("/", "-" or "."; two-digit years below 40 are 20xx);
// the empty date when it is no date.
qv::Date DayMonthYear(const QString& text)
{
    // Exactly three parts are needed: "5/3/24" gives 5 March 2024 and "05-03-99" gives 5 March
    // 1999, while "5/3" gives the empty date.
    const QStringList parts = text.trimmed().split(QRegularExpression(QStringLiteral("[/.-]")));
    if (parts.size() != 3)
        return {};
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].toInt(&okD), m = parts[1].toInt(&okM);
    // Four characters are taken for the year, so a time after a full year is dropped: "2024 10:30"
    // gives 2024.
    int y = parts[2].left(4).toInt(&okY);
    if (!okD || !okM || !okY)
        return {};
    if (parts[2].left(4).size() <= 2)
        y += y < 40 ? 2000 : 1900;
    return qv::Date::fromYmd(y, m, d);
}

QString Name(const qv::net::QVXmlReader& r) { return qv::RTrim(r.Name()); }

// An amount with "." and no trailing zeros in its decimals: 1234.5, 0, 17.1234.
QString AmountText(const qv::Currency& amount)
{
    QString t = amount.toFixed(4);
    // Zeros are cut only from a text with a point, which stops the cutting: "100.0000" becomes
    // "100." and then "100".
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t == QStringLiteral("-0") ? QStringLiteral("0") : t;
}

QString DateText(const qv::Date& date)
{
    // An empty date gives an empty element; 5 March 2024 gives "05/03/2024".
    if (date.isEmpty())
        return {};
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

void Post(qv::net::QVHttpClient& http, const QString& path, const QString& document, bool secret)
{
    // The same client serves several posts, so what was left in the request is dropped before this
    // document is added.
    http.ClearRequest();
    http.CarriesSecret = secret;
    http.AddString(document.toUtf8());
    // Leading slashes are dropped from a copy: "/ws/page" goes out as "ws/page".
    QString object = path;
    while (object.startsWith(u'/'))
        object.remove(0, 1);
    http.Execute(QStringLiteral("POST"), object);
    // Each post carries only its own document.
    http.ClearRequest();
}

} // namespace

// An empty path brings back the search in preferencesPath.
void SetPreferencesFile(const QString& path) { preferencesFile() = path; }

// Opens and reads the file afresh for each value, so a changed file counts from the next call. A
// section or key that is not there gives an empty text without a message; a file that cannot be
// opened, or a fault met before the value is complete, is told to the user and gives an empty text
// too.
QString Preference(const QString& section, const QString& key)
{
    QFile f(preferencesPath());
    int code = 0;
    QString why;
    QString value;
    if (!f.open(QIODevice::ReadOnly)) {
        code = 1;
        why = QStringLiteral("No se puede abrir el archivo %1").arg(f.fileName());
    } else {
        QXmlStreamReader x(&f);
        bool inSection = false;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            const QString name = x.name().toString();
            // Elements before the section are passed over, so a key of the same name in an earlier
            // section is not taken; names are compared without regard to case.
            if (!inSection) {
                inSection = name.compare(section, Qt::CaseInsensitive) == 0;
                continue;
            }
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                break;
            if (name.compare(key, Qt::CaseInsensitive) == 0) {
                // Nested elements add their text to the value; with the default option they would
                // be an XML error.
                value = x.readElementText(QXmlStreamReader::IncludeChildElements);
                break;
            }
        }
        // Parsing stops once the value is found, so only a fault met up to that point clears it.
        if (x.hasError()) {
            code = int(x.error());
            why = x.errorString();
            value.clear();
        }
    }
    if (code != 0)
        qv::ShowMessage(QStringLiteral("Error:") + QString::number(code).rightJustified(10, u' ') + u' ' + why,
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    return value;
}

QString LoginDocument(const QString& account, const QString& password)
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("AUTENTICACION"));
    w.writeStartElement(QStringLiteral("USUARIO"));
    // The writer escapes characters such as "&" and "<", so an account or password holding them
    // keeps the document well-formed and is read back unchanged.
    w.writeTextElement(QStringLiteral("Cuenta"), account);
    w.writeTextElement(QStringLiteral("Password"), password);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

QString RequestsDocument(const sdtSolicitudes& batch)
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("SOLICITUDES"));
    // A batch without a list, or with an empty one, still gives a whole document: SOLICITUDES with
    // nothing inside.
    const int count = batch.sdtSolicitud ? batch.sdtSolicitud->Count() : 0;
    for (int i = 1; i <= count; ++i) {
        // Items count from 1; one that is not a request gives null and is left out.
        const auto request = batch.sdtSolicitud->ItemAs<sdtSolicitudes_Solicitud>(i);
        if (!request)
            continue;
        const sdtSolicitudes_Solicitud& s = *request;
        w.writeStartElement(QStringLiteral("SOLICITUD"));
        // System, branch, unit, warehouse and user are kept once in the batch but written into
        // each request.
        w.writeTextElement(QStringLiteral("SolSistema"), batch.Sistema);
        w.writeTextElement(QStringLiteral("SolSucCve"), QString::number(batch.Sucursal));
        w.writeTextElement(QStringLiteral("SolUniCve"), QString::number(batch.UnidadOperativa));
        w.writeTextElement(QStringLiteral("SolAlmCve"), QString::number(batch.Almacen));
        w.writeTextElement(QStringLiteral("SolTipoDocumento"), QString::number(s.TipoDocumento));
        w.writeTextElement(QStringLiteral("SolSerie"), s.Serie);
        w.writeTextElement(QStringLiteral("SolFolio"), QString::number(s.Folio));
        w.writeTextElement(QStringLiteral("SolFechaDocto"), DateText(s.Fecha));
        w.writeTextElement(QStringLiteral("SolClaveCliente"), QString::number(s.Cliente));
        w.writeTextElement(QStringLiteral("SolRazonSocial"), s.RazonSocial);
        w.writeTextElement(QStringLiteral("SolImporteBruto"), AmountText(s.ImporteBruto));
        w.writeTextElement(QStringLiteral("SolImporteBon"), AmountText(s.ImporteBon));
        w.writeTextElement(QStringLiteral("SolImporteIVA"), AmountText(s.ImporteIVA));
        w.writeTextElement(QStringLiteral("SolMotivo"), s.Motivo);
        w.writeTextElement(QStringLiteral("SolKeyDocto"), s.Key);
        w.writeTextElement(QStringLiteral("SolUsuario"), batch.Usuario);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Leaves results that the caller tells apart to choose its message. A text that does not open sets
// DescError and does not touch Autorizado; an opened answer starts as "N" with "<NULL>", meaning
// no description, and stays so under another root; an AUTORIZADO element turns the "N" to "S".
void ReadLoginAcknowledgement(const QString& text, sdtAcuseAutenticacion& ack)
{
    qv::net::QVXmlReader r;
    if (!r.OpenText(text)) {
        ack.DescError = r.ErrDescription().isEmpty() ? QStringLiteral("La respuesta no es un documento XML")
                                                     : r.ErrDescription();
        if (r.ErrDescription().isEmpty()) {
            // The fault is reported once reading reaches it.
            while (r.Read() > 0) {
            }
            if (!r.ErrDescription().isEmpty())
                ack.DescError = r.ErrDescription();
        }
        return;
    }
    ack.DescError = QStringLiteral("<NULL>");
    ack.Autorizado = QStringLiteral("N");
    if (r.Read() <= 0 || Name(r).toUpper() != u"ACUSE_AUTENTICACION")
        return;
    // Counts how often the name ACUSE is met; the second time ends the reading, so what follows is
    // not taken.
    int acuse = 0;
    while (r.Read() > 0) {
        const QString name = Name(r).toUpper();
        if (name == u"ACUSE_AUTENTICACION")
            break;
        if (name == u"ACUSE") {
            if (++acuse >= 2)
                break;
        } else if (name == u"AUTORIZADO") {
            ack.Autorizado = QStringLiteral("S");
        } else if (name == u"ERROR_DESC") {
            ack.DescError = r.Value();
        } else if (name == u"MAXIMO_REIMPRESIONES") {
            ack.Reimpresiones = short(std::lround(LeadingNumber(r.Value())));
        }
    }
}

void ReadRequestsAcknowledgement(const QString& text, sdtAcuseSolcititud& ack)
{
    // The list is emptied or made before anything can fail, so the caller has a list, empty at
    // worst, without answers of an earlier reading.
    if (ack.sdtAcuses)
        ack.sdtAcuses->Clear();
    else
        ack.sdtAcuses = sdtAcuseSolcititud::NewAnswerList();
    qv::net::QVXmlReader r;
    if (!r.OpenText(text)) {
        // Opening can fail without a description; reading on may bring the fault out, and a
        // general text stands in if it does not.
        while (r.ErrDescription().isEmpty() && r.Read() > 0) {
        }
        ack.DescError = r.ErrDescription().isEmpty() ? QStringLiteral("La respuesta no es un documento XML")
                                                     : r.ErrDescription();
        return;
    }
    ack.DescError = QStringLiteral("<NULL>");
    if (r.Read() <= 0 || Name(r).toUpper() != u"ACUSE_SOLICITUDES")
        return;
    // Values carried from one answer to the next when an element is missing.
    sdtAcuseSolcititud_Acuse current;
    // Flips each time ACUSE is met: the first time opens an answer, the second stores and closes
    // it, the third opens the next.
    bool open = false;
    while (r.Read() > 0) {
        const QString name = Name(r);
        if (name.toUpper() == u"ACUSE_SOLICITUDES")
            break;
        // The names that frame the answers are compared in upper case, the field names below
        // exactly as written.
        if (name.toUpper() == u"ACUSE") {
            // A copy goes into the list, because current goes on being overwritten by the next
            // answer.
            if (open)
                ack.sdtAcuses->Add(current.CloneT());
            open = !open;
        } else if (name == u"SolTipoDocumento") {
            current.TipoDocumento = short(std::lround(LeadingNumber(r.Value())));
        } else if (name == u"SolSerie") {
            current.Serie = r.Value();
        } else if (name == u"SolFolio") {
            current.Folio = int(std::lround(LeadingNumber(r.Value())));
        } else if (name == u"SolCons") {
            current.NumeroSolicitud = int(std::lround(LeadingNumber(r.Value())));
        } else if (name == u"SolFecha") {
            current.FechaSolicitud = DayMonthYear(r.Value());
        } else if (name == u"SolMotivoRechazo") {
            current.MotivoRechazo = r.Value();
        }
    }
}

} // namespace revenue::fiscal_print

using namespace revenue::fiscal_print;

// Fills the client from one section of the preferences. On false the user has been told why, and
// host and path are empty, so the caller must stop before posting.
bool PGETHTTPCLIENT_MOD::Execute(qv::net::QVHttpClient& http, QString& path, const QString& section)
{
    http.Host = Preference(section, QStringLiteral("WEBSERVER")).trimmed();
    // No port, or 0: the scheme's own. Anything else must be a port.
    const QString portText = Preference(section, QStringLiteral("WEBPORT"));
    // "8080" is taken; "80.5", "70000" and "-1" are refused; an empty text or "abc" gives 0 and so
    // the scheme's own port.
    const double port = LeadingNumber(portText);
    if (port != 0 && !(port >= 1 && port <= 65535 && port == std::floor(port))) {
        qv::ShowMessage(QStringLiteral("Error de configuración: el valor \"%1\" de %2/WEBPORT en el archivo %3 no es "
                                       "un puerto (1 a 65535)")
                            .arg(portText.trimmed(), section, QDir::toNativeSeparators(preferencesPath())),
                        qv::MsgButtons::Ok, qv::MsgIcon::Critical);
        http.Host.clear();
        path.clear();
        return false;
    }
    http.Port = int(port);
    path = Preference(section, QStringLiteral("WEBURL")).trimmed();
    const QString method = qv::RTrim(Preference(section, QStringLiteral("WEBAUTHMETHOD"))).toUpper();
    const QString realm = Preference(section, QStringLiteral("WEBREALM"));
    const QString user = Preference(section, QStringLiteral("WEBUSER"));
    const QString password = Preference(section, QStringLiteral("WEBPWD"));
    // Passwords travel to another machine only over TLS.
    http.Secure = qv::net::QVHttpClient::IsLoopbackHost(http.Host) ? 0 : 1;
    // A method other than BASIC or DIGEST, written in capitals or not, turns authentication off
    // and gives method 0.
    http.Authentication = method == u"BASIC" || method == u"DIGEST";
    // The server's challenge names the method; the setting decides whether
    // credentials are offered at all.
    http.AuthenticationMethod = method == u"BASIC" ? 1 : method == u"DIGEST" ? 2 : 0;
    // a password in a file others can read is no password: refused, naming it
    if (http.Authentication && !password.isEmpty() && qv::OpenToOthers(preferencesPath())) {
        qv::ShowMessage(QStringLiteral("Error de configuración: el archivo %1 guarda la contraseña de %2 y lo pueden "
                                       "leer otros usuarios; debe ser legible solo por su dueño (chmod 600)")
                            .arg(QDir::toNativeSeparators(preferencesPath()), section),
                        qv::MsgButtons::Ok, qv::MsgIcon::Critical);
        http.Host.clear();
        path.clear();
        // Switched off again because it was set above; user and password have not been given to
        // the client yet.
        http.Authentication = false;
        return false;
    }
    if (http.Authentication) {
        http.AuthenticationRealm = realm;
        http.AuthenticationUser = user;
        http.AuthenticationPassword = password;
    }
    return true;
}

void PSENDLOGINWS_MOD::Execute(qv::net::QVHttpClient& http, const QString& path, const QString& account,
                               const QString& password)
{
    Post(http, path, LoginDocument(account, password), true);
}

void PGETACKLOGIN_MOD::Execute(qv::net::QVHttpClient& http, sdtAcuseAutenticacion& ack)
{
    // The answer is taken from the client that made the post, so it must be read before the next
    // post on it.
    ReadLoginAcknowledgement(http.ToString(), ack);
}

void PSETPRINTREQUESTS_MOD::Execute(sdtSolicitudes& batch, const QString& system, short branch, short unit,
                                    short warehouse, const QString& user)
{
    batch.Sistema = system;
    batch.Sucursal = branch;
    batch.Almacen = warehouse;
    batch.UnidadOperativa = unit;
    batch.Usuario = user;
    // Emptying the list lets a batch be used again; it also means that this step must come before
    // the first request is added, or that request is lost.
    if (batch.sdtSolicitud)
        batch.sdtSolicitud->Clear();
    else
        batch.sdtSolicitud = sdtSolicitudes::NewRequestList();
}

void PADDPRINTREQUEST_MOD::Execute(sdtSolicitudes& batch, short tipdoc, const QString& series, int number,
                                   const qv::Date& date, int client, const QString& clientName,
                                   const qv::Currency& amount, const qv::Currency& bonus, const qv::Currency& vat,
                                   const QString& reason, const QString& key)
{
    auto s = std::make_shared<sdtSolicitudes_Solicitud>();
    s->TipoDocumento = tipdoc;
    s->Serie = series;
    s->Folio = number;
    s->Fecha = date;
    s->Cliente = client;
    s->RazonSocial = clientName;
    s->ImporteBruto = amount;
    s->ImporteBon = bonus;
    s->ImporteIVA = vat;
    s->Motivo = reason;
    s->Key = key;
    // Covers a batch whose list was not prepared: the request is kept, but the batch's own fields
    // are not filled here.
    if (!batch.sdtSolicitud)
        batch.sdtSolicitud = sdtSolicitudes::NewRequestList();
    batch.sdtSolicitud->Add(s);
}

void PSENDPRINTREQUEST_MOD::Execute(qv::net::QVHttpClient& http, const QString& path, const sdtSolicitudes& batch)
{
    // The requests carry the documents' keys in the clear.
    Post(http, path, RequestsDocument(batch), true);
}

void PGETACKPRINTREQUESTS_MOD::Execute(qv::net::QVHttpClient& http, sdtAcuseSolcititud& ack)
{
    ReadRequestsAcknowledgement(http.ToString(), ack);
}
