#pragma once
// The reprint-authorisation service: XML documents posted over HTTP to the
// host, port and path of the section "WEBSERVICE3" of "PREFERENCIAS.XML"
// (WEBSERVER, WEBPORT, WEBURL, WEBAUTHMETHOD BASIC / DIGEST, WEBREALM,
// WEBUSER, WEBPWD). A login (AUTENTICACION) answered by ACUSE_AUTENTICACION,
// then a batch of reprint requests (SOLICITUDES) answered by
// ACUSE_SOLICITUDES. The program's data types of ReprintMessages.h carry
// their content; the modules post and read them and show nothing: the caller
// words every message.
//
// Passwords (the account's and the HTTP authentication's) are never shown,
// logged or kept beyond the call; they go only to this machine or over TLS.

#include "revenue/fiscal_print/ReprintMessages.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/net/HttpClient.h"

#include <QString>

namespace revenue::fiscal_print {

// The preferences file the sections are read from ("PREFERENCIAS.XML" beside
// the program or in the user's configuration folder, never the folder the
// program was started in); tests name one of their own. Empty: the default.
void SetPreferencesFile(const QString& path);
// A key of a section of the preferences file; empty when missing. An
// unreadable file tells the user, as every reader of that file does.
QString Preference(const QString& section, const QString& key);

// The documents as they are posted (tests compare them).
QString LoginDocument(const QString& account, const QString& password);
QString RequestsDocument(const sdtSolicitudes& batch);
// The readers of the two acknowledgements. The batch's answers are new items
// of its collection, which is emptied first.
void ReadLoginAcknowledgement(const QString& text, sdtAcuseAutenticacion& ack);
void ReadRequestsAcknowledgement(const QString& text, sdtAcuseSolcititud& ack);

} // namespace revenue::fiscal_print

namespace PGETHTTPCLIENT_MOD {
// Host, port and authentication of the client from the section; the path of
// the posts is returned. A host that is not this machine is reached over TLS.
// A WEBPORT that is not a port (1 to 65535; blank or 0 is the scheme's own)
// is a configuration error: the user is told, naming the file and the key,
// and false comes back with no host set.
[[nodiscard]] bool Execute(qv::net::QVHttpClient& http, QString& path, const QString& section);
} // namespace PGETHTTPCLIENT_MOD

namespace PSENDLOGINWS_MOD {
void Execute(qv::net::QVHttpClient& http, const QString& path, const QString& account, const QString& password);
} // namespace PSENDLOGINWS_MOD

namespace PGETACKLOGIN_MOD {
void Execute(qv::net::QVHttpClient& http, revenue::fiscal_print::sdtAcuseAutenticacion& ack);
} // namespace PGETACKLOGIN_MOD

namespace PSETPRINTREQUESTS_MOD {
void Execute(revenue::fiscal_print::sdtSolicitudes& batch, const QString& system, short branch, short unit,
             short warehouse, const QString& user);
} // namespace PSETPRINTREQUESTS_MOD

namespace PADDPRINTREQUEST_MOD {
void Execute(revenue::fiscal_print::sdtSolicitudes& batch, short tipdoc, const QString& series, int number,
             const qv::Date& date, int client, const QString& clientName, const qv::Currency& amount,
             const qv::Currency& bonus, const qv::Currency& vat, const QString& reason, const QString& key);
} // namespace PADDPRINTREQUEST_MOD

namespace PSENDPRINTREQUEST_MOD {
void Execute(qv::net::QVHttpClient& http, const QString& path, const revenue::fiscal_print::sdtSolicitudes& batch);
} // namespace PSENDPRINTREQUEST_MOD

namespace PGETACKPRINTREQUESTS_MOD {
void Execute(qv::net::QVHttpClient& http, revenue::fiscal_print::sdtAcuseSolcititud& ack);
} // namespace PGETACKPRINTREQUESTS_MOD
