/*
 * Takes XML documents posted over HTTP and picks the work by their root element: a login check or
 * a batch of reprint requests. handlePlain first lets authorised check the optional HTTP
 * authentication, then peeks at the root and passes the whole body on, where Parse turns it into
 * maps of names and texts. Granted requests leave an enciphered code in codes_, which state shows
 * and the answer does not carry. Request numbers come from next_, and digest nonces are remembered
 * in nonces_ between a challenge and the request that answers it.
 */
#include "services/ReprintService.h"

#include "runtime/core/Clock.h"
#include "runtime/crypt/QVCrypt.h"
#include "runtime/crypt/QVCryptS.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QMap>
#include <QRegularExpression>
#include <QTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>

namespace zepsim {

namespace {

// The digest is returned as lower-case hexadecimal text, the form in which Digest authentication
// feeds one hash into the next.
QByteArray Md5Hex(const QByteArray& text) { return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex(); }

// The name=value pairs of a Digest authorization header.
QHash<QByteArray, QByteArray> DigestFields(const QByteArray& header)
{
    // Names are stored in lower case, so look them up that way. A name that occurs twice keeps its
    // last value.
    QHash<QByteArray, QByteArray> out;
    static const QRegularExpression pair(QStringLiteral(R"re((\w+)\s*=\s*(?:"([^"]*)"|([^,\s]*)))re"));
    auto it = pair.globalMatch(QString::fromUtf8(header));
    while (it.hasNext()) {
        const auto m = it.next();
        // Group 2 holds a quoted value and group 3 a bare one: realm="ZEP" gives ZEP from group 2,
        // qop=auth gives auth from group 3. An empty quoted value leaves both empty and is stored
        // as empty text.
        out.insert(m.captured(1).toLower().toUtf8(),
                   (m.capturedLength(2) > 0 || m.captured(3).isEmpty() ? m.captured(2) : m.captured(3)).toUtf8());
    }
    return out;
}

// Equal texts, compared in a time that does not depend on where they differ.
bool Same(const QByteArray& a, const QByteArray& b)
{
    // The loop indexes both arrays by the size of the first, so unequal sizes have to be turned
    // away before it.
    if (a.size() != b.size())
        return false;
    // Differing bits pile up in d, which is looked at after the last byte; an early exit would
    // make the time depend on the data.
    unsigned char d = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}

// The simple children of every element named `item` below the root.
struct Parsed {
    QString root;
    // One map per finished item. Items completed before a syntax error stay here, so check ok
    // before relying on the list.
    QList<QMap<QString, QString>> items;
    bool ok = false;
};

// Walks the document once, collecting the children of each item into current and adding that map
// to the list at the item's end tag. An empty body gives ok false and no items.
Parsed Parse(const QByteArray& body, const QString& item)
{
    Parsed p;
    QXmlStreamReader x(body);
    QMap<QString, QString> current;
    int depth = 0;
    bool inItem = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++depth;
            const QString name = x.name().toString();
            if (depth == 1) {
                p.root = name;
            } else if (name == item) {
                inItem = true;
                // Emptied at each item start, so a field missing in one request is not filled from
                // the one before.
                current.clear();
            } else if (inItem) {
                // readElementText reads past the child's end tag, so the end branch below does not
                // see it and depth has to be taken back here. A child holding further elements
                // raises a reader error, which ends the loop with ok false.
                current.insert(name, x.readElementText());
                --depth;
            }
        } else if (x.isEndElement()) {
            if (inItem && x.name().toString() == item) {
                p.items << current;
                inItem = false;
            }
            --depth;
        }
    }
    p.ok = !x.hasError() && !p.root.isEmpty();
    return p;
}

// The callback writes the root and its content between the XML declaration and the end of the
// document.
QByteArray Document(const std::function<void(QXmlStreamWriter&)>& write)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    write(w);
    w.writeEndDocument();
    return out;
}

PlainAnswer Xml(const QByteArray& body)
{
    PlainAnswer a;
    a.body = body;
    return a;
}

} // namespace

// Returns true when the caller may go on. Otherwise challenge holds the 401 answer to send; it is
// filled in before the header is examined, so each false return leaves it complete, and on success
// it is to be ignored.
bool ReprintService::authorised(const PlainRequest& request, const QJsonObject& settings, PlainAnswer& challenge)
{
    const QString mode = settings.value(QStringLiteral("auth")).toString(QStringLiteral("none")).toLower();
    if (mode == u"none")
        return true;
    const QByteArray realm = settings.value(QStringLiteral("realm")).toString(QStringLiteral("ZEP")).toUtf8();
    const QByteArray user = settings.value(QStringLiteral("http_user")).toString().toUtf8();
    const QByteArray password = settings.value(QStringLiteral("http_password")).toString().toUtf8();
    const QByteArray header = request.headers.value("authorization");
    challenge.status = 401;
    challenge.reason = "Unauthorized";
    challenge.contentType = "text/plain";
    challenge.body = "authentication required\n";
    challenge.call = QJsonObject{{QStringLiteral("operation"), QStringLiteral("unauthorised")}};
    if (mode == u"basic") {
        challenge.headers << qMakePair(QByteArray("WWW-Authenticate"), "Basic realm=\"" + realm + '"');
        if (!header.startsWith("Basic "))
            return false;
        // The text after the six characters of "Basic " decodes to user:password and is compared
        // as one piece.
        return Same(QByteArray::fromBase64(header.mid(6).trimmed()), user + ':' + password);
    }
    // Digest (MD5, qop "auth").
    const QByteArray nonce = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    // Remembered before the challenge goes out, so that the caller's next request, which carries
    // this nonce back, is recognised.
    nonces_.insert(nonce);
    challenge.headers << qMakePair(QByteArray("WWW-Authenticate"),
                                   "Digest realm=\"" + realm + "\", qop=\"auth\", algorithm=MD5, nonce=\"" + nonce +
                                       "\", opaque=\"" + Md5Hex(realm) + '"');
    if (!header.startsWith("Digest "))
        return false;
    const auto f = DigestFields(header.mid(7));
    // A nonce that was not issued here, or was dropped by clearState, brings a new challenge
    // instead of an answer.
    if (!nonces_.contains(f.value("nonce")) || f.value("username") != user)
        return false;
    const QByteArray ha1 = Md5Hex(user + ':' + realm + ':' + password);
    const QByteArray ha2 = Md5Hex(request.method + ':' + f.value("uri"));
    // With qop the request counter and the client's own nonce enter the hash; a caller that sends
    // no qop is checked by the shorter, older formula.
    const QByteArray expected =
        f.contains("qop") ? Md5Hex(ha1 + ':' + f.value("nonce") + ':' + f.value("nc") + ':' + f.value("cnonce") + ':' +
                                   f.value("qop") + ':' + ha2)
                          : Md5Hex(ha1 + ':' + f.value("nonce") + ':' + ha2);
    return Same(f.value("response"), expected);
}

// Authentication comes before the body is looked at, so an unauthorised caller learns nothing
// about its document. An unknown root, or a body with no element at all, gets a 400 answer.
PlainAnswer ReprintService::handlePlain(const PlainRequest& request, const QJsonObject& settings)
{
    PlainAnswer challenge;
    if (!authorised(request, settings, challenge))
        return challenge;
    QXmlStreamReader peek(request.body);
    // Skips the declaration, comments and white space before the root. A syntax error also ends
    // the loop, leaving root empty.
    while (!peek.atEnd() && !peek.isStartElement())
        peek.readNext();
    const QString root = peek.isStartElement() ? peek.name().toString() : QString();
    if (root == u"AUTENTICACION")
        return login(request.body, settings);
    if (root == u"SOLICITUDES") {
        // A failure of the requests' post alone (the login still answers).
        if (settings.value(QStringLiteral("requests_status")).toInt(0) != 0 ||
            !settings.value(QStringLiteral("requests_body")).toString().isEmpty()) {
            PlainAnswer a;
            a.status = settings.value(QStringLiteral("requests_status")).toInt(0);
            if (a.status == 0)
                a.status = 200;
            a.reason = a.status == 200 ? QByteArray("OK") : QByteArray("Error");
            a.body = settings.value(QStringLiteral("requests_body")).toString().toUtf8();
            a.call = QJsonObject{{QStringLiteral("operation"), QStringLiteral("requests-failed")}};
            return a;
        }
        return requests(request.body, settings);
    }
    PlainAnswer a;
    a.status = 400;
    a.reason = "Bad Request";
    a.contentType = "text/plain";
    a.body = "not a document of this service\n";
    a.call = QJsonObject{{QStringLiteral("operation"), QStringLiteral("malformed")}};
    return a;
}

PlainAnswer ReprintService::login(const QByteArray& body, const QJsonObject& settings)
{
    const Parsed p = Parse(body, QStringLiteral("USUARIO"));
    // Just the first USUARIO counts; without one the map is empty and so is the account.
    const QMap<QString, QString> u = p.items.value(0);
    const QString account = u.value(QStringLiteral("Cuenta"));
    QJsonObject accounts = settings.value(QStringLiteral("accounts")).toObject();
    // The built-in account applies when the setting is absent. An empty "accounts" object
    // therefore admits nobody.
    if (!settings.contains(QStringLiteral("accounts")))
        accounts.insert(QStringLiteral("AUTORIZA"), QStringLiteral("Autoriza1"));
    // The contains test is needed because an unknown account reads as an empty password, which
    // would equal an empty one sent by the caller.
    const bool known = accounts.contains(account) &&
                       Same(accounts.value(account).toString().toUtf8(), u.value(QStringLiteral("Password")).toUtf8());
    const bool refuse = settings.value(QStringLiteral("behaviour")).toString() == u"refuse";
    // p.ok keeps out a document that breaks off after a complete USUARIO element.
    const bool granted = p.ok && known && !refuse;
    PlainAnswer a = Xml(Document([&](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("ACUSE_AUTENTICACION"));
        w.writeStartElement(QStringLiteral("ACUSE"));
        if (granted) {
            w.writeTextElement(QStringLiteral("AUTORIZADO"), QStringLiteral("S"));
            w.writeTextElement(QStringLiteral("MAXIMO_REIMPRESIONES"),
                               QString::number(settings.value(QStringLiteral("max_reprints")).toInt(1)));
        } else {
            w.writeTextElement(QStringLiteral("ERROR_DESC"),
                               refuse ? settings.value(QStringLiteral("message"))
                                            .toString(QStringLiteral("Servicio no disponible"))
                                      : QStringLiteral("Usuario o contraseña incorrectos"));
        }
        w.writeEndElement();
        w.writeEndElement();
    }));
    a.call = QJsonObject{{QStringLiteral("operation"), QStringLiteral("login")},
                         {QStringLiteral("Cuenta"), account},
                         {QStringLiteral("granted"), granted}};
    return a;
}

// Works through the requests in document order, giving each a number, a verdict and an ACUSE
// element. The writer's callback does this work too, so codes_ and recorded fill up while the
// answer is being written.
PlainAnswer ReprintService::requests(const QByteArray& body, const QJsonObject& settings)
{
    const Parsed p = Parse(body, QStringLiteral("SOLICITUD"));
    // Set before CheckSiteKey, so that the check below and the enciphering both see the configured
    // key.
    if (settings.contains(QStringLiteral("site_key")))
        qv::crypt::QVCrypt::SetSiteKey(settings.value(QStringLiteral("site_key")).toString());
    const bool cipher = qv::crypt::QVCrypt::CheckSiteKey();
    QDate date = QDate::fromString(settings.value(QStringLiteral("code_date")).toString(), Qt::ISODate);
    // A missing setting and an unreadable date both end up as today.
    if (!date.isValid())
        date = qv::clock::Today();
    const QString authoriser = settings.value(QStringLiteral("authoriser")).toString(QStringLiteral("SUPERVISOR"));
    QJsonArray recorded;
    const QByteArray answer = Document([&](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("ACUSE_SOLICITUDES"));
        for (const auto& s : p.items) {
            // Taken before the request is checked, so a refused request uses up a number too.
            const int number = next_++;
            const QString type = s.value(QStringLiteral("SolTipoDocumento"));
            const QString series = s.value(QStringLiteral("SolSerie"));
            const QString folio = s.value(QStringLiteral("SolFolio"));
            const QString key = s.value(QStringLiteral("SolKeyDocto"));
            QString reason;
            QString code;
            // The key's length is tested first: a request with a bad key gets that reason even
            // when the cipher has no site key. An empty reason from here on means granted.
            if (key.trimmed().size() != 32)
                reason = QStringLiteral("Llave del documento invalida");
            else if (!cipher)
                reason = QStringLiteral("Servicio sin llave de cifrado");
            if (reason.isEmpty()) {
                // Fixed-width text, 65 characters when the type is not empty: 3 + 1 + 7 + 7 + 10 +
                // 20 + 8 + 1 + 8. Number 1234 gives 234, folio 45 gives 0000045, and a longer
                // folio keeps its last seven characters. Series and authoriser are padded or cut,
                // since a part of another width would shift all that follow. The time is the
                // current one even when code_date fixes the day.
                const QString text = QString::number(number % 1000).rightJustified(3, u'0') + type.left(1) +
                                     folio.rightJustified(7, u'0').right(7) + series.leftJustified(7, u' ', true) +
                                     date.toString(QStringLiteral("dd/MM/yy")).leftJustified(10, u' ') +
                                     authoriser.leftJustified(20, u' ', true) +
                                     date.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" ") +
                                     QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
                code = qv::crypt::QVCryptS::EncryptWithKey(text, key.trimmed());
                codes_.append(QJsonObject{{QStringLiteral("tipo"), type.toInt()},
                                          {QStringLiteral("serie"), series},
                                          {QStringLiteral("folio"), folio.toInt()},
                                          {QStringLiteral("solicitud"), number},
                                          {QStringLiteral("code"), code}});
            }
            // Refused requests are recorded as well. Type and folio become numbers here, with 0
            // for text that is not one, while the answer repeats them as sent.
            recorded.append(QJsonObject{{QStringLiteral("tipo"), type.toInt()},
                                        {QStringLiteral("serie"), series},
                                        {QStringLiteral("folio"), folio.toInt()},
                                        {QStringLiteral("importe"), s.value(QStringLiteral("SolImporteBruto"))},
                                        {QStringLiteral("iva"), s.value(QStringLiteral("SolImporteIVA"))},
                                        {QStringLiteral("motivo"), s.value(QStringLiteral("SolMotivo"))},
                                        {QStringLiteral("cliente"), s.value(QStringLiteral("SolClaveCliente"))},
                                        {QStringLiteral("usuario"), s.value(QStringLiteral("SolUsuario"))}});
            w.writeStartElement(QStringLiteral("ACUSE"));
            w.writeTextElement(QStringLiteral("SolTipoDocumento"), type);
            w.writeTextElement(QStringLiteral("SolSerie"), series);
            w.writeTextElement(QStringLiteral("SolFolio"), folio);
            w.writeTextElement(QStringLiteral("SolCons"), QString::number(number));
            w.writeTextElement(QStringLiteral("SolFecha"), date.toString(QStringLiteral("dd/MM/yy")));
            w.writeTextElement(QStringLiteral("SolMotivoRechazo"), reason);
            w.writeEndElement();
        }
        w.writeEndElement();
    });
    PlainAnswer a = Xml(answer);
    a.call = QJsonObject{{QStringLiteral("operation"), QStringLiteral("requests")},
                         {QStringLiteral("requests"), recorded}};
    return a;
}

QJsonObject ReprintService::state() const { return QJsonObject{{QStringLiteral("codes"), codes_}}; }

// next_ is left alone, so request numbers go on rising after a clear. Dropping the nonces makes
// digest callers fetch a new challenge.
void ReprintService::clearState()
{
    codes_ = QJsonArray();
    nonces_.clear();
}

} // namespace zepsim
