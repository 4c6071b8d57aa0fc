#include "runtime/net/SOAPLocation.h"

namespace qv::net {

void SOAPLocation::setBaseURL(const QString& url) {
    QString u = url.trimmed();
    if (u.endsWith(u'/'))
        u.chop(1);
    baseUrl_ = u;
}

} // namespace qv::net
