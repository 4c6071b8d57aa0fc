/*
 * Builds a fixed-width text from a document's data and enciphers it with the document's key;
 * changing a width or the order of the pieces changes the text that is enciphered.
 */
#include "revenue/fiscal_print/PGETDIGITALSIGN_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/crypt/QVCryptS.h"

namespace PGETDIGITALSIGN_MOD {

QString SignText(const QString& number, const QString& series, const qv::Date& date, int client,
                 const qv::Currency& total)
{
    QString text = QString(number).replace(u' ', u'0');
    text += qv_strf_mod::PadR(series.trimmed(), 6).left(6);
    // PadR fills a short piece and left cuts a long one; an empty date gives ten blanks.
    text += qv_strf_mod::PadR(date.isEmpty() ? QString() : qvdtfun_mod::FormatDate(date, QStringLiteral("dd/mm/yy")),
                              10)
                .left(10);
    // Client 42 gives "000042".
    text += qv_stdfu_mod::StrNumber(qv::Currency::fromInt(client), 6, 0).replace(u' ', u'0');
    text += qv_stdfu_mod::StrNumber(total, 15, 2);
    return text;
}

void Execute(const QString& key, const QString& number, const QString& series, const qv::Date& date, int client,
             const qv::Currency& total, QString& sign)
{
    sign = qv::crypt::QVCryptS::EncryptWithKey(SignText(number, series, date, client, total), key);
}

} // namespace PGETDIGITALSIGN_MOD
