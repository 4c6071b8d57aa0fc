#pragma once
// The fields of a reprint authorisation code, deciphered with the document
// key: a three-digit number (1-3), the document type (4), number (5-11),
// series (12-18, kept as it stands), authorisation date (19-28,
// "dd/mm/yy" or with a four-digit year), authorising user (29-48) and the
// date and time of the authorisation (49-). A code that does not decipher
// gives 0, empty texts and empty dates, which match no document.

#include "runtime/core/Date.h"

#include <QString>

namespace PGETAUTHTEXT_MOD {

struct Authorisation {
    short tipdoc = 0;
    QString series;
    int number = 0;
    qv::Date date;
    QString user;
    qv::Date dateTime;
    short code = 0;
};

// The fields of a clear authorisation text.
Authorisation Fields(const QString& text);
[[nodiscard]] Authorisation Execute(const QString& code, const QString& key);

} // namespace PGETAUTHTEXT_MOD
