// The documents exchanged with the reprint-authorisation service and the
// client's settings: what is posted, how the acknowledgements are read, and
// how the section "WEBSERVICE3" configures the HTTP client.
#include "revenue/fiscal_print/ReprintClient.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/QVSCollection.h"
#include "runtime/data/IgnoreStatus.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace revenue::fiscal_print;

// The element names and texts of a document, in order, as "Name=text".
QStringList Elements(const QString& xml)
{
    // A text is joined to the element started last, so <Cuenta>AUTORIZA</Cuenta> becomes
    // "Cuenta=AUTORIZA" and an element without text stays a bare name. Whitespace between elements
    // is skipped; were it kept, indentation would be added to the names.
    QStringList out;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement())
            out << x.name().toString();
        else if (x.isCharacters() && !x.isWhitespace())
            out.last() += u'=' + x.text().toString();
    }
    // The reader is also at its end after an error, so the loop stops on a malformed document too;
    // only this check tells a complete list from one cut short.
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return out;
}

TEST(ReprintDocuments, LoginAndBatchAsPosted)
{
    // The password holds markup characters on purpose: it comes back unchanged only if the
    // document escapes them when it is written.
    EXPECT_EQ(Elements(LoginDocument(QStringLiteral("AUTORIZA"), QStringLiteral("a<b&c"))),
              (QStringList{"AUTENTICACION", "USUARIO", "Cuenta=AUTORIZA", "Password=a<b&c"}));

    sdtSolicitudes batch;
    PSETPRINTREQUESTS_MOD::Execute(batch, QStringLiteral("ZEP"), 1, 2, 0, QStringLiteral("AUTORIZA"));
    // The values given to the batch are not written on their own: without a request the document
    // is the bare root element.
    EXPECT_EQ(Elements(RequestsDocument(batch)), QStringList{"SOLICITUDES"});
    PADDPRINTREQUEST_MOD::Execute(batch, 1, QStringLiteral("FC"), 1234, qv::Date::fromYmd(2013, 3, 5), 0,
                                  QStringLiteral("Distribuidora San Angel"), qv::Currency::fromText(u"1234.50"),
                                  qv::Currency(), qv::Currency::fromText(u"17.1234"), QStringLiteral("COPIA CLIENTE"),
                                  QStringLiteral("k1"));
    // The same number as the first request but another series, together with an empty date and a
    // negative amount; it must still become a request of its own with the full set of elements.
    PADDPRINTREQUEST_MOD::Execute(batch, 1, QStringLiteral("FX"), 1234, qv::Date(), 0, QStringLiteral("Otro"),
                                  qv::Currency::fromText(u"-3"), qv::Currency(), qv::Currency(),
                                  QStringLiteral("COPIA CLIENTE"), QStringLiteral("k2"));
    const QStringList e = Elements(RequestsDocument(batch));
    // The system, branch, unit, store and user come from the batch, the rest from the request.
    // Amounts drop trailing zeros but keep up to four decimals: 1234.50 is written 1234.5, 17.1234
    // stays whole and an empty amount is 0. Dates are written day first.
    const QStringList first{"SOLICITUD",          "SolSistema=ZEP",         "SolSucCve=1",
                            "SolUniCve=2",        "SolAlmCve=0",            "SolTipoDocumento=1",
                            "SolSerie=FC",        "SolFolio=1234",          "SolFechaDocto=05/03/2013",
                            "SolClaveCliente=0",  "SolRazonSocial=Distribuidora San Angel",
                            "SolImporteBruto=1234.5", "SolImporteBon=0",    "SolImporteIVA=17.1234",
                            "SolMotivo=COPIA CLIENTE", "SolKeyDocto=k1",    "SolUsuario=AUTORIZA"};
    // One root plus two requests of 17 entries each makes 35, so the empty date of the second
    // request must still produce its element. The size is asserted first because the slices below
    // rely on it.
    ASSERT_EQ(e.size(), 1 + 2 * first.size());
    EXPECT_EQ(e.mid(1, first.size()), first);
    // The second request repeats the batch's own values.
    EXPECT_EQ(e.mid(1 + first.size(), 5), first.mid(0, 5));
    EXPECT_TRUE(e.contains(QStringLiteral("SolImporteBruto=-3")));
    EXPECT_TRUE(e.contains(QStringLiteral("SolSerie=FX")));
}

TEST(ReprintDocuments, LoginAcknowledgementReadingRules)
{
    // The rows pin down that the presence of AUTORIZADO grants, whatever its text: even "N" gives
    // "S". Element names match in either case, only the first ACUSE counts, and a different root
    // is read as a refusal without an error. The number of reprints is taken from the leading
    // digits, so " 2x" gives 2, and is 0 when absent.
    struct Case {
        const char* what;
        const char* text;
        const char* autorizado;
        const char* error;   // nullptr: any reader's description
        short reprints;
    } cases[] = {
        {"granted", "<ACUSE_AUTENTICACION><ACUSE><AUTORIZADO/><MAXIMO_REIMPRESIONES> 2x</MAXIMO_REIMPRESIONES>"
                    "</ACUSE></ACUSE_AUTENTICACION>", "S", "<NULL>", 2},
        {"lower case", "<acuse_autenticacion><acuse><autorizado>N</autorizado></acuse></acuse_autenticacion>", "S",
         "<NULL>", 0},
        {"refused", "<ACUSE_AUTENTICACION><ACUSE><ERROR_DESC>Cuenta bloqueada</ERROR_DESC></ACUSE>"
                    "</ACUSE_AUTENTICACION>", "N", "Cuenta bloqueada", 0},
        {"neither", "<ACUSE_AUTENTICACION><ACUSE><OTRO>1</OTRO></ACUSE></ACUSE_AUTENTICACION>", "N", "<NULL>", 0},
        {"after the first ACUSE", "<ACUSE_AUTENTICACION><ACUSE/><ACUSE><AUTORIZADO/></ACUSE></ACUSE_AUTENTICACION>",
         "N", "<NULL>", 0},
        {"other root", "<ACUSE_SOLICITUDES><ACUSE><AUTORIZADO/></ACUSE></ACUSE_SOLICITUDES>", "N", "<NULL>", 0},
        {"not XML", "Service Unavailable", "", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each row, so that the empty Autorizado expected for text that is not
        // XML cannot be confused with a value left by the row before.
        sdtAcuseAutenticacion ack;
        ReadLoginAcknowledgement(QString::fromUtf8(c.text), ack);
        EXPECT_EQ(ack.Autorizado, QString::fromLatin1(c.autorizado));
        // "<NULL>" is the text that stands for no error. For unreadable input the wording belongs
        // to the XML reader, so the test only asks for a description that is neither empty nor
        // that marker.
        if (c.error)
            EXPECT_EQ(ack.DescError, QString::fromUtf8(c.error));
        else
            EXPECT_FALSE(ack.DescError.isEmpty() || ack.DescError == u"<NULL>");
        EXPECT_EQ(ack.Reimpresiones, c.reprints);
    }
}

TEST(ReprintDocuments, BatchAcknowledgementReadingRules)
{
    sdtAcuseSolcititud ack;
    // A second pointer to the collection, kept to prove later that the reader refills this one and
    // does not put another in its place.
    const std::shared_ptr<qv::net::QVSCollection> answers = ack.sdtAcuses;
    // Three old answers are put in first; since the reply below holds two, a final count of 2
    // shows that the old ones were removed, where appending would give 5.
    for (int i = 0; i < 3; ++i)
        answers->Add(std::make_shared<sdtAcuseSolcititud_Acuse>());
    ReadRequestsAcknowledgement(
        QStringLiteral("<ACUSE_SOLICITUDES><ACUSE><SolTipoDocumento>1</SolTipoDocumento><SolSerie>FC</SolSerie>"
                       "<SolFolio>1234</SolFolio><SolCons>17</SolCons><SolFecha>5/3/2013</SolFecha>"
                       "<SolMotivoRechazo/></ACUSE><acuse><solfolio>99</solfolio><SolFecha>05/03/13</SolFecha>"
                       "<SolMotivoRechazo>Sin saldo</SolMotivoRechazo></acuse></ACUSE_SOLICITUDES>"),
        ack);
    EXPECT_EQ(ack.DescError, "<NULL>");
    // The answers are read into the acknowledgement's own collection.
    ASSERT_EQ(ack.sdtAcuses, answers);
    ASSERT_EQ(answers->Count(), 2);
    // The collection counts from 1, not from 0.
    const auto first = answers->ItemAs<sdtAcuseSolcititud_Acuse>(1);
    const auto second = answers->ItemAs<sdtAcuseSolcititud_Acuse>(2);
    ASSERT_TRUE(first && second);
    // Values carry over from one answer to the next, but each answer must be an object of its own;
    // otherwise the second would overwrite the first.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->TypeName(), "sdtAcuseSolcititud.Acuse");
    EXPECT_EQ(first->TipoDocumento, 1);
    EXPECT_EQ(first->Serie, "FC");
    EXPECT_EQ(first->Folio, 1234);
    EXPECT_EQ(first->NumeroSolicitud, 17);
    EXPECT_EQ(first->FechaSolicitud, qv::Date::fromYmd(2013, 3, 5));
    // A lower-case field is passed over: the second answer keeps the first's number.
    EXPECT_EQ(second->Folio, 1234);
    // "5/3/2013" and "05/03/13" both give 5 March 2013: the day comes first, leading zeros are
    // optional and the two-digit year 13 is taken as 2013.
    EXPECT_EQ(second->FechaSolicitud, qv::Date::fromYmd(2013, 3, 5));
    EXPECT_EQ(second->MotivoRechazo, "Sin saldo");
    // Checked after the second answer was read: with a shared object this would say "Sin saldo".
    EXPECT_EQ(first->MotivoRechazo, "");

    // A well-formed reply with a different root is no error, yet it still empties the collection,
    // which held two answers until now.
    ReadRequestsAcknowledgement(QStringLiteral("<ACUSE_AUTENTICACION><ACUSE><SolFolio>1</SolFolio></ACUSE>"
                                               "</ACUSE_AUTENTICACION>"),
                                ack);
    EXPECT_EQ(ack.DescError, "<NULL>");
    EXPECT_EQ(ack.sdtAcuses->Count(), 0);
    // The unclosed elements make this malformed, so the reader's description replaces "<NULL>" and
    // no answers are left.
    ReadRequestsAcknowledgement(QStringLiteral("<html><body>502"), ack);
    EXPECT_NE(ack.DescError, "<NULL>");
    EXPECT_FALSE(ack.DescError.isEmpty());
    EXPECT_EQ(ack.sdtAcuses->Count(), 0);
}

TEST(ReprintDocuments, SectionConfiguresTheClient)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PREFERENCIAS.XML"));
    // Writes a preferences file with the given server, port and method, points the client at it,
    // runs the configuration and hands back the resulting HTTP client. WEBSERVICE2 stands first
    // with another server, so picking the wrong section would show up in Host.
    const auto configure = [&](const QString& server, const QString& port, const QString& method) {
        QFile f(path);
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
        // this lambda returns the client.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("<PREFERENCIAS><WEBSERVICE2><WEBSERVER>otro</WEBSERVER></WEBSERVICE2><WEBSERVICE3>"
                               "<WEBSERVER>%1</WEBSERVER><WEBPORT>%2</WEBPORT><WEBURL> /reimp/sol </WEBURL>"
                               "<WEBAUTHMETHOD>%3</WEBAUTHMETHOD><WEBREALM>R</WEBREALM><WEBUSER>u</WEBUSER>"
                               "<WEBPWD>p</WEBPWD></WEBSERVICE3></PREFERENCIAS>")
                    .arg(server, port, method)
                    .toUtf8());
        // Closed before the configuration runs, so that the buffered text is on disk when the file
        // is read.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);   // it holds a password
        SetPreferencesFile(path);
        qv::net::QVHttpClient http;
        QString url;
        qv::data::IgnoreStatus(PGETHTTPCLIENT_MOD::Execute(http, url, QStringLiteral("WEBSERVICE3")), "the case checks what the run left in the tables and told the clerk");
        // The blanks around WEBURL in the file must be gone.
        EXPECT_EQ(url, "/reimp/sol");
        return http;
    };
    // The rows show how lenient the reading is. Port "8080x" gives 8080 and an empty port gives 0.
    // "digest " is accepted despite its case and trailing blank, while " DIGEST" with a leading
    // blank is not recognised and leaves authentication off, as does "NTLM". The two loopback
    // names get Secure 0, the other host 1.
    struct Case {
        const char* server;
        const char* port;
        const char* method;
        int expectedPort;
        bool authentication;
        int secure;
    } cases[] = {
        {" 127.0.0.1 ", "8080x", "digest ", 8080, true, 0},
        {"localhost", "", " DIGEST", 0, false, 0},
        {"reimpresion.example.org", "443", "Basic", 443, true, 1},   // another machine: TLS
        {"127.0.0.1", "80", "NTLM", 80, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const qv::net::QVHttpClient http = configure(QString::fromLatin1(c.server), QString::fromLatin1(c.port),
                                                     QString::fromLatin1(c.method));
        EXPECT_EQ(http.Host, QString::fromLatin1(c.server).trimmed());
        EXPECT_EQ(http.Port, c.expectedPort);
        EXPECT_EQ(http.Authentication, c.authentication);
        EXPECT_EQ(http.Secure, c.secure);
        // The credentials are compared only where the method is one the client recognises.
        if (c.authentication) {
            EXPECT_EQ(http.AuthenticationRealm, "R");
            EXPECT_EQ(http.AuthenticationUser, "u");
            EXPECT_EQ(http.AuthenticationPassword, "p");
        }
    }
    // Drops the chosen path, so that a later lookup does not point into this temporary folder.
    SetPreferencesFile(QString());

    // A WEBPORT that is no port: a configuration error naming the file and
    // the key, and no host to send anything to.
    for (const char* port : {"70000", "65536", "-1", "99999999999999999999", "443.5"}) {
        // 65536 is one above the highest port, the twenty-digit number does not fit 64 bits, and
        // "443.5" is refused although "8080x" was accepted above: letters after the digits are
        // ignored, a fraction is not.
        SCOPED_TRACE(port);
        QStringList told;
        // While it lives, this handler takes the messages and answers Ok, so nothing waits for a
        // user. It is local to the loop body, as is told, so each port starts with an empty list.
        qv::ScopedMessageHandler messages([&](const qv::MessageRequest& m) {
            told << m.text;
            return qv::MsgAnswer::Ok;
        });
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("<PREFERENCIAS><WEBSERVICE3><WEBSERVER>reimpresion.example.org</WEBSERVER>"
                               "<WEBPORT>%1</WEBPORT><WEBURL>/r</WEBURL><WEBAUTHMETHOD>Basic</WEBAUTHMETHOD>"
                               "<WEBUSER>u</WEBUSER><WEBPWD>p</WEBPWD></WEBSERVICE3></PREFERENCIAS>")
                    .arg(QString::fromLatin1(port))
                    .toUtf8());
        f.close();
        // With access limited to the owner, the port remains the reason for the refusal; open
        // permissions would be refused as well, as the block further down shows.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        SetPreferencesFile(path);
        qv::net::QVHttpClient http;
        QString url;
        EXPECT_FALSE(PGETHTTPCLIENT_MOD::Execute(http, url, QStringLiteral("WEBSERVICE3")));
        EXPECT_TRUE(http.Host.isEmpty());
        EXPECT_TRUE(http.AuthenticationPassword.isEmpty());
        // Asserted before first() is used, which needs a list that is not empty. Exactly one
        // message is expected for each refusal.
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.first().contains(QStringLiteral("WEBPORT"))) << told.first().toStdString();
        EXPECT_TRUE(told.first().contains(QDir::toNativeSeparators(path))) << told.first().toStdString();
    }
    SetPreferencesFile(QString());

    // The file holds the password of the service: while others can read it,
    // nothing is sent and the user is told which file to mend.
    {
        QStringList told;
        qv::ScopedMessageHandler messages([&](const qv::MessageRequest& m) {
            told << m.text;
            return qv::MsgAnswer::Ok;
        });
        // A valid run comes first and leaves the file in place. The handler is already active, so
        // the single message counted below also proves that this run said nothing.
        configure(QStringLiteral("127.0.0.1"), QStringLiteral("8080"), QStringLiteral("Basic"));
        // Only the read right for others is added; contents and path stay as they were in the run
        // that succeeded.
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        qv::net::QVHttpClient http;
        QString url;
        EXPECT_FALSE(PGETHTTPCLIENT_MOD::Execute(http, url, QStringLiteral("WEBSERVICE3")));
        EXPECT_TRUE(http.Host.isEmpty());
        EXPECT_TRUE(http.AuthenticationPassword.isEmpty());
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.first().contains(QDir::toNativeSeparators(path))) << told.first().toStdString();
    }
    SetPreferencesFile(QString());
}

// A "PREFERENCIAS.XML" planted in the folder the program is started in is
// never read: the client's section comes from the user's configuration
// folder (or beside the program), or nowhere.
TEST(ReprintDocuments, PreferencesFromTheCurrentFolderAreIgnored)
{
    // One folder plays the current directory, the other the user's configuration directory. At
    // first only the former holds a preferences file, so any host found would have come from
    // there.
    QTemporaryDir current, config;
    ASSERT_TRUE(current.isValid() && config.isValid());
    const auto writePrefs = [](const QString& file, const char* server) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("<PREFERENCIAS><WEBSERVICE3><WEBSERVER>%1</WEBSERVER><WEBPORT>8080</WEBPORT>"
                               "<WEBURL>/r</WEBURL><WEBAUTHMETHOD>Basic</WEBAUTHMETHOD><WEBUSER>u</WEBUSER>"
                               "<WEBPWD>p</WEBPWD></WEBSERVICE3></PREFERENCIAS>")
                    .arg(QString::fromLatin1(server))
                    .toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);   // it holds a password
    };
    writePrefs(current.filePath(QStringLiteral("PREFERENCIAS.XML")), "planted.example.org");
    // The environment variable and the current folder belong to the whole process, so both are
    // kept to be put back at the end for the tests that follow.
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    const QString previousFolder = QDir::currentPath();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    // An empty path removes any file set explicitly, so the normal search for the preferences file
    // is what gets tested.
    SetPreferencesFile(QString());

    QStringList told;
    {
        qv::ScopedMessageHandler messages([&](const qv::MessageRequest& m) {
            told << m.text;
            return qv::MsgAnswer::Ok;
        });
        qv::net::QVHttpClient http;
        QString url;
        // The status is dropped on purpose: the empty client and the message below are what is
        // checked.
        qv::data::IgnoreStatus(PGETHTTPCLIENT_MOD::Execute(http, url, QStringLiteral("WEBSERVICE3")), "the case checks what the run left in the tables and told the clerk");
        EXPECT_TRUE(http.Host.isEmpty());
        EXPECT_TRUE(http.AuthenticationUser.isEmpty());
        EXPECT_TRUE(http.AuthenticationPassword.isEmpty());
        ASSERT_FALSE(told.isEmpty());   // the file could not be opened: said, naming the trusted place
        EXPECT_FALSE(told.first().contains(current.path())) << told.first().toStdString();

        // the user's configuration folder is read
        ASSERT_TRUE(QDir().mkpath(config.filePath(QStringLiteral("ZEP"))));
        // The file goes into the ZEP folder under XDG_CONFIG_HOME, with a different server from
        // the one in the current folder, so Host tells which of the two was read.
        writePrefs(config.filePath(QStringLiteral("ZEP/PREFERENCIAS.XML")), "127.0.0.1");
        // The same client and process are used again, so the failure before must not be
        // remembered: the file is looked for anew in each run.
        qv::data::IgnoreStatus(PGETHTTPCLIENT_MOD::Execute(http, url, QStringLiteral("WEBSERVICE3")), "the case checks what the run left in the tables and told the clerk");
        EXPECT_EQ(http.Host, QStringLiteral("127.0.0.1"));
    }
    // The process leaves the temporary folder before that folder is removed at the end of the
    // test.
    QDir::setCurrent(previousFolder);
    // A null value means that the variable was not set before; it is then removed again, since
    // setting it to an empty text would not restore the earlier state.
    if (previousConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previousConfig);
}

} // namespace
