#pragma once
// The reprint-authorisation service: plain XML documents posted over HTTP
// (no SOAP envelope) to its object name "solicitudreimpresion".
//
//   AUTENTICACION/USUARIO/{Cuenta, Password}  -> ACUSE_AUTENTICACION/ACUSE
//       with AUTORIZADO and MAXIMO_REIMPRESIONES when the account and password
//       are among "accounts", else ERROR_DESC "Usuario o contraseña incorrectos".
//   SOLICITUDES/SOLICITUD*                    -> ACUSE_SOLICITUDES/ACUSE* (one
//       per request: SolTipoDocumento, SolSerie, SolFolio, SolCons, SolFecha,
//       SolMotivoRechazo). Each granted request gets an authorisation code:
//       the authorisation text (request number, type, number, series, date,
//       authorising user, date and time) enciphered with the document key the
//       request sent (SolKeyDocto), by the programs' own cipher. The codes are
//       kept (GET /zepsim/records: "codes") for the person who hands them on.
//
// Settings besides the server's:
//   "accounts": {"ACCOUNT": "password", ...}  (default {"AUTORIZA": "Autoriza1"})
//   "auth": "none" (default) | "basic" | "digest", with "realm" (default "ZEP"),
//           "http_user", "http_password": HTTP authentication asked of the caller
//   "authoriser": the user named in the codes (default "SUPERVISOR")
//   "code_date": "yyyy-mm-dd", the date of the codes (default today)
//   "max_reprints": number reported at login (default 1)
//   "site_key": the installation's site key the cipher uses (default the
//           process's own setting)
//   "behaviour": "refuse" answers every login with ERROR_DESC "message".
//   "requests_status", "requests_body": the requests' post alone is answered
//           with that HTTP status and body, and nothing is granted.
// Passwords are compared, never recorded: a call records the document's root,
// the account and the requests' series and numbers.

#include "services/SimService.h"

#include <QJsonArray>
#include <QSet>

namespace zepsim {

class ReprintService : public SimService {
public:
    QString key() const override { return QStringLiteral("reprint"); }
    QString objectName() const override { return QStringLiteral("solicitudreimpresion"); }
    QStringList locations() const override { return {}; }
    QString basePath() const override { return QStringLiteral("/reimpresion"); }
    SoapAnswer handle(const SoapRequest&, const QJsonObject&) override { return {}; }
    QStringList behaviours() const override { return {QStringLiteral("refuse")}; }

    bool plain() const override { return true; }
    PlainAnswer handlePlain(const PlainRequest& request, const QJsonObject& settings) override;

    QJsonObject state() const override;
    void clearState() override;

private:
    bool authorised(const PlainRequest& request, const QJsonObject& settings, PlainAnswer& challenge);
    PlainAnswer login(const QByteArray& body, const QJsonObject& settings);
    PlainAnswer requests(const QByteArray& body, const QJsonObject& settings);

    QJsonArray codes_;
    int next_ = 1;
    QSet<QByteArray> nonces_;
};

} // namespace zepsim
