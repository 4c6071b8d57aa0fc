/*
 * Deciphers a reprint code and cuts the clear text into fields by fixed position. Execute guards
 * and deciphers, Fields cuts, and two helpers turn a piece of text into a number or a date, giving
 * 0 or the empty date when it holds none.
 */
#include "revenue/fiscal_print/PGETAUTHTEXT_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/crypt/QVCryptS.h"

namespace PGETAUTHTEXT_MOD {

namespace {

// The leading numeric part of a field (leading blanks skipped; none gives 0).
qint64 leadingNumber(const QString& field)
{
    const QString t = field.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    while (end < t.size() && t[end].isDigit())
        ++end;
    bool ok = false;
    // "007" gives 7 and "12A" gives 12; a lone sign does not convert and gives 0.
    const qint64 v = t.left(end).toLongLong(&ok);
    return ok ? v : 0;
}

qv::Date dateOf(const QString& field, const QString& picture)
{
    const QString t = field.trimmed();
    if (t.isEmpty())
        return {};
    short invalid = 0;
    const qv::Date d = qv_stdfu_mod::TextToDateTime(t, picture, invalid);
    return invalid ? qv::Date() : d;
}

} // namespace

Authorisation Fields(const QString& text)
{
    Authorisation a;
    // mid counts from 0, so mid(4, 7) takes characters 5 to 11; past the end of a short text it
    // gives an empty piece.
    a.code = short(leadingNumber(text.mid(0, 3)));
    a.tipdoc = short(leadingNumber(text.mid(3, 1)));
    a.number = int(leadingNumber(text.mid(4, 7)));
    a.series = text.mid(11, 7);
    a.date = dateOf(text.mid(18, 10), QStringLiteral("dd/mm/yy"));
    a.user = text.mid(28, 20);
    a.dateTime = dateOf(text.mid(48, 51), QStringLiteral("dd/mm/yy hh:nn:ss"));
    return a;
}

Authorisation Execute(const QString& code, const QString& key)
{
    if (code.trimmed().isEmpty() || key.isEmpty())
        return {};
    return Fields(qv::crypt::QVCryptS::DecryptWithKey(code.trimmed(), key));
}

} // namespace PGETAUTHTEXT_MOD
