#include "common/factoring/PublicationLine.h"

#include "runtime/core/Ansi.h"
#include "runtime/ui/ShellAccess.h"
#include "runtime/data/Status.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace qv::factoring {

QStringList PublicationLine::Fields() const
{
    return {supplier, document, issued, due, currency, amount, kind, rfc, received, purchase, chapter, term};
}

QString PublicationLine::Text(Style style) const
{
    const QString joined = Fields().join(u'|');
    return style == Closed ? joined + u'|' : joined;
}

QString DateField(const qv::Date& date)
{
    if (date.isEmptyDay())
        return {};
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString AmountField(const qv::Currency& amount, int width)
{
    const QString text = amount.toFixed(2);
    return width > 0 ? text.rightJustified(width, u' ') : text;
}

bool WritePublicationFile(const QString& path, const QStringList& lines, QString* error)
{
    const QFileInfo info(path);
    const auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("No se pudo escribir el archivo %1: %2.").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    if (!QDir().mkpath(info.absolutePath()))
        return fail(QStringLiteral("no se pudo crear su carpeta"));
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return fail(f.errorString());
    for (const QString& line : lines) {
        const QByteArray bytes = qv::ToAnsi(line) + "\r\n";
        if (f.write(bytes) != bytes.size())
            return fail(f.errorString());
    }
    if (!f.commit())
        return fail(f.errorString());
    // the program's own file: the desktop may open it
    qv::NoteWrittenFile(path);
    return true;
}

QString PublicationWrittenMessage(int records, const qv::Currency& total, const qv::Currency& largest,
                                  const qv::Currency& smallest)
{
    if (records == 0)
        return QStringLiteral("El archivo se genero vació porque NO existen contra recibos para publicar...");
    return QStringLiteral("Se genero el archivo con éxito. El cual contiene %1 contra recibos con un "
                          "importe total de %2. El importe mayor es de %3 y el importe menor es de %4.")
        .arg(records)
        .arg(total.toFixed(2), largest.toFixed(2), smallest.toFixed(2));
}

QString PublicationMarkFailedMessage(const QString& path, qint64 number, const QString& cause)
{
    return QStringLiteral("El archivo %1 se escribió, pero el contra recibo %2 no se pudo marcar como publicado: %3; "
                          "ningún contra recibo quedó marcado.")
        .arg(QDir::toNativeSeparators(path), QString::number(number), cause);
}

QString PublicationHeldMessage(const QString& path, const QStringList& held)
{
    const QString undone = QStringLiteral("no se generó el archivo %1 y no se marcó ningún contra recibo como publicado")
                               .arg(QDir::toNativeSeparators(path));
    return qv::data::HeldMessage(
        QStringLiteral("Otro usuario está modificando %1: %2. No se generó el archivo %3 y no se marcó ningún "
                       "contra recibo como publicado.")
            .arg(held.size() == 1 ? QStringLiteral("el contra recibo") : QStringLiteral("los contra recibos"),
                 held.join(QStringLiteral("; ")), QDir::toNativeSeparators(path)),
        undone);
}

QString PublicationMarksNotCommittedMessage(const QString& path, const QString& cause)
{
    return QStringLiteral("Los contra recibos del archivo %1 no se pudieron marcar como publicados: %2.")
        .arg(QDir::toNativeSeparators(path), cause);
}

} // namespace qv::factoring
