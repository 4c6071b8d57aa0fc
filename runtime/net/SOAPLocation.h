#pragma once
// One web-service location: where a service is reached and how.

#include <QString>
#include <cstdint>

namespace qv::net {

class SOAPLocation {
public:
    QString Name;            // key of the location table ("Web_CFDI_Main")
    QString Host;
    int Port = -1;           // -1: not set
    QString GroupLocation;   // location whose settings this one takes at lookup
    int Secure = -1;         // 1: TLS; -1: not set
    int Timeout = -1;        // seconds; 0: the client's default; -1: not set
    int CancelOnError = 0;   // 0 or 1: a failed call raises; other: it returns
    bool Authentication = false;
    int AuthenticationMethod = -1;
    QString AuthenticationRealm;
    QString AuthenticationUser;
    QString AuthenticationPassword;

    // Base path of the service; setting it trims the text and drops one
    // trailing "/" ("/cfdi/servlet/" is kept as "/cfdi/servlet").
    QString BaseURL() const { return baseUrl_; }
    void setBaseURL(const QString& url);

private:
    QString baseUrl_;
};

} // namespace qv::net
