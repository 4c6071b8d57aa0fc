/*
 * Tells whether a supplier's folio is taken and, if so, works out the next prefixed number. The
 * supplier's numbers are read once into memory and the prefix series are then tried in order
 * against that list. Nothing is reserved, so the number proposed is free only as of that read.
 */
#include "single_window/portal/PBUSCAFOLIODUPLI_MOD.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QStringList>
#include <functional>

namespace PBUSCAFOLIODUPLI_MOD {

namespace {

constexpr int kLongest = 20;

// The highest number for which the test holds ("" none).
QString highest(const QStringList& numbers, const std::function<bool(const QString&)>& test)
{
    // Strings compare character by character, so the prefix's first letter decides: C_123 is
    // higher than A_123.
    QString best;
    for (const QString& n : numbers)
        if (test(n) && (best.isEmpty() || n > best))
            best = n;
    return best;
}

} // namespace

QString Execute(short branch, short unit, const QString& rfc, const QString& folio, short type, short& used,
                QString& newNumber)
{
    qvcsgral_MOD::ConnectOnce();
    used = 0;
    const QString f = qv::Trim(folio);
    const int n = int(f.size());
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("PW0301"), QStringLiteral("PBUSCAFOLIODUPLI"),
        QStringLiteral("SELECT FactNumero FROM ZEP.FFACTURAS1 WHERE SucCve = ? AND UopCve = ? AND Fatipodoc = ? AND "
                       "UPPER(TRIM(FProvrfc)) = ? ORDER BY SucCve DESC, UopCve DESC, FProvrfc DESC, FactNumero DESC"));
    c.SetFetchSize(50);
    // The RFC is trimmed and put in capitals because the statement does the same to the stored
    // column; otherwise "abc " would not find "ABC".
    c.SetShort(1, branch).SetShort(2, unit).SetShort(3, type).SetText(4, qv::Trim(rfc).toUpper());
    QStringList numbers;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        numbers << qv::Trim(c.GetText(1));
    c.SetClosable();
    // A free folio leaves with used at 0 and newNumber untouched, so the caller keeps its own
    // number.
    if (!numbers.contains(f.toUpper()))
        return {};
    used = 1;

    // The prefix series in order: where '_' sits, the letters after the first
    // one, and the number when the series is still empty.
    struct Series {
        int underscore;
        QString tail;
        QString first;
    };
    const Series series[] = {{1, QString(), QStringLiteral("A_")},
                             {2, QString(), QStringLiteral("AA_")},
                             {2, QStringLiteral("B"), QStringLiteral("AB_")},
                             {2, QStringLiteral("C"), QStringLiteral("AC_")}};
    QString candidate;
    for (const Series& s : series) {
        const QString found = highest(numbers, [&](const QString& x) {
            return x.size() > s.underscore && x[s.underscore] == u'_'
                && (s.tail.isEmpty() || x.mid(1, s.tail.size()) == s.tail) && x.mid(s.underscore + 1, n) == f;
        });
        if (found.isEmpty()) {
            candidate = s.first + f;
            break;
        }
        // Only the first letter advances. With A_123 as the highest, 'A' + 1 gives B_123; with
        // Z_123 the next character lies past 'Z', no candidate is set and the loop goes on to the
        // two-letter series, which starts at AA_123.
        const char16_t next = char16_t(found[0].unicode() + 1);
        if (next <= u'Z') {
            candidate = QString(QChar(next)) + (s.underscore == 2 ? (s.tail.isEmpty() ? QStringLiteral("A") : s.tail)
                                                                   : QString())
                      + QStringLiteral("_") + f;
            break;
        }
    }
    if (candidate.isEmpty())
        return QStringLiteral("El folio %1 ya no tiene número de documento disponible: se usaron de A_ a ZC_.").arg(f);
    // An 18-character folio behind "A_" makes exactly 20 and passes; 19 characters make 21 and are
    // refused. newNumber is assigned only after this test, so a refusal leaves it as it came.
    if (candidate.size() > kLongest)
        return QStringLiteral("El folio %1 ya está capturado y el número %2 pasa de %3 caracteres.")
            .arg(f, candidate)
            .arg(kLongest);
    newNumber = candidate;
    return {};
}

} // namespace PBUSCAFOLIODUPLI_MOD
