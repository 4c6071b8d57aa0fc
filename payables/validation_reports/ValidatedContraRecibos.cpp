/*
 * Selects contra-recibos for a validation request and hands them one by one to a callback. The
 * conditions exist twice: ReadValidatedContraRecibos writes them into the SQL, and Accepts tests
 * them again on each fetched row. Both take their decisions from the same small helpers, which say
 * for a report type which date, bank, flow and resource conditions apply. A change to a condition
 * therefore has to be made on both sides, or the stricter one silently wins.
 */
#include "payables/validation_reports/ValidatedContraRecibos.h"

#include "runtime/core/DateText.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QHash>
#include <QStringList>

using qv::data::Cursor;

namespace payables::validation {

namespace {

// Both ends are included, and a range whose low end is above its high end accepts nothing.
template <typename T>
bool within(T v, T lo, T hi)
{
    return v >= lo && v <= hi;
}

// Types outside both sets, such as 2 or 9, are served by neither kind. This test must come first
// elsewhere, because the other helpers assume a served type.
bool serves(ValidationSelection kind, short type)
{
    return kind == ValidationSelection::Adjustments ? type == 8 : type == 1 || (type >= 3 && type <= 7);
}

// The date that drives the report type; nullptr for type 7 (no range).
const qv::Date* drivingDate(short type, const ValidatedContraRecibo& c)
{
    // Must name the same field as dateColumn for each type, or Accepts would drop rows that the
    // statement selected by another date.
    switch (type) {
    case 1:
    case 8: return &c.corefeve;
    case 3: return &c.corevennafin;
    case 4: return &c.corefpagobco;
    case 5: return &c.corepublicado;
    case 6: return &c.coredescontado;
    default: return nullptr;
    }
}

// Its result is joined into the SQL text, so it returns fixed names only. The empty result for
// type 7 is not used, as the reader skips the date condition there.
QString dateColumn(short type)
{
    switch (type) {
    case 1:
    case 8: return QStringLiteral("T1.corefeve");
    case 3: return QStringLiteral("T1.corevennafin");
    case 4: return QStringLiteral("T1.corefpagobco");
    case 5: return QStringLiteral("T1.corepublicado");
    case 6: return QStringLiteral("T1.coredescontado");
    default: return {};
    }
}

// Types 1 and 5 ignore the request's bank altogether, even one that bankTest would turn into None.
bool filtersBank(short type) { return type == 3 || type == 4 || type == 6 || type == 7 || type == 8; }
bool filtersFlow(short type) { return type != 7; }
bool filtersResource(short type) { return type == 3 || type == 4 || type == 7 || type == 8; }

// What the resource test asks for: every resource from 0 on, exactly one
// code, or nothing (type 3 has no line for codes 8 and from 10 on).
enum class ResourceTest { All, One, None };
// Code 9 is tested first because it means all resources for type 3 as well. Type 3 with 9 gives
// All, type 3 with 8 gives None, and type 4 with 8 gives One.
ResourceTest resourceTest(short type, short recurso)
{
    if (recurso == 9)
        return ResourceTest::All;
    if (type == 3 && recurso >= 8)
        return ResourceTest::None;
    return ResourceTest::One;
}

// What the bank test asks for: bank 99 every bank below 99, a bank below 99
// that bank alone, any other number nothing.
enum class BankTest { All, One, None };
// For example, 99 gives All, 12 gives One and 100 gives None.
BankTest bankTest(short banco)
{
    return banco == 99 ? BankTest::All : banco < 99 ? BankTest::One : BankTest::None;
}

// Both sides are trimmed, so blank padding in a column or in the request does not matter; the
// comparison is otherwise exact, including case.
bool letterIn(const QString& v, std::initializer_list<const QString*> set)
{
    const QString t = v.trimmed();
    for (const QString* s : set)
        if (t == s->trimmed())
            return true;
    return false;
}

} // namespace

void ValidationSums::Add(const ValidatedContraRecibo& c)
{
    ++count;
    // Same order as the amounts read from columns 10 to 17; a report that prints these sums by
    // index depends on it.
    const qv::Currency* v[8] = {&c.coreimpc,    &c.coreiva,    &c.coreieps,   &c.coreimpa,
                                &c.coreimpaiva, &c.coreimpbon, &c.coreivabon, &c.coreimtot};
    for (int i = 0; i < 8; ++i)
        amounts[i] += *v[i];
}

bool Accepts(const ValidationRequest& r, const ValidatedContraRecibo& c, ValidationSelection kind)
{
    const short type = r.TipoReporte;
    if (!serves(kind, type) || (type == 8 && c.coreajufolio == 0))
        return false;
    if (type != 7) {
        // The pointer can be used unchecked: serves has already refused unknown types, and type 7,
        // the one served type without a date, goes to the other branch.
        const qv::Date* d = drivingDate(type, c);
        if (!within(*d, r.Fein, r.Fefi))
            return false;
    } else if (c.corefolio != r.CoreFolio) {
        return false;
    }
    if (!within(c.emprempr, r.SucIni, r.SucFin) || !within(c.emprsuc, r.UopIni, r.UopFin) ||
        !within(c.provnum, r.Prov1, r.Prov2))
        return false;
    if (!letterIn(c.corestat, {&r.Estatus1, &r.Estatus2, &r.Estatus3}) || !letterIn(c.coreiden, {&r.Iden1, &r.Iden2}))
        return false;
    // The two sides must agree: with Pago "P" only flow 5 passes, and with another value any flow
    // but 5. A row with flow 5 under Pago "N" compares false with true and is refused.
    if (filtersFlow(type) && (r.Pago.trimmed() == QLatin1String("P")) != (c.coreflujo == 5))
        return false;
    if (filtersBank(type)) {
        switch (bankTest(r.Banco)) {
        case BankTest::All: if (c.corebanco >= 99) return false; break;
        case BankTest::One: if (c.corebanco != r.Banco) return false; break;
        case BankTest::None: return false;
        }
    }
    if (filtersResource(type)) {
        switch (resourceTest(type, r.Recurso)) {
        case ResourceTest::All: if (c.corerecurso < 0) return false; break;
        case ResourceTest::One: if (c.corerecurso != r.Recurso) return false; break;
        case ResourceTest::None: return false;
        }
    }
    return true;
}

void ReadValidatedContraRecibos(const ValidationRequest& r, const QString& object, const QString& cursor,
                                const std::function<void(const ValidatedContraRecibo&)>& take,
                                ValidationSelection kind)
{
    const short type = r.TipoReporte;
    // Neither this return nor the one for an impossible bank or resource touches the database;
    // take is simply not called.
    if (!serves(kind, type))
        return;
    // Types that do not filter by bank or resource count as All, so a bank of 100 does not stop a
    // type 1 report and the cursor name gets its 'A'.
    const BankTest bank = filtersBank(type) ? bankTest(r.Banco) : BankTest::All;
    const ResourceTest resource = filtersResource(type) ? resourceTest(type, r.Recurso) : ResourceTest::All;
    if (bank == BankTest::None || resource == ResourceTest::None)
        return;
    const bool daz = r.Pago.trimmed() == QLatin1String("P");

    // The statement of this combination: fixed fragments only, every value a marker.
    QStringList where;
    // The order of the fragments with markers fixes the order of binding further down: dates, unit
    // and supplier ranges, letters, bank, resource, folio. Adding or moving a marker means moving
    // its value too.
    if (type != 7)
        where << dateColumn(type) + QStringLiteral(" >= ? AND ") + dateColumn(type) + QStringLiteral(" <= ?");
    where << QStringLiteral("T1.emprempr >= ? AND T1.emprempr <= ? AND T1.emprsuc >= ? AND T1.emprsuc <= ? AND "
                            "T1.provnum >= ? AND T1.provnum <= ? AND T1.corestat IN (?, ?, ?) AND "
                            "T1.coreiden IN (?, ?)");
    if (filtersFlow(type))
        where << (daz ? QStringLiteral("T1.coreflujo = 5") : QStringLiteral("T1.coreflujo <> 5"));
    if (filtersBank(type))
        where << (bank == BankTest::One ? QStringLiteral("T1.corebanco = ?") : QStringLiteral("T1.corebanco < 99"));
    if (filtersResource(type))
        where << (resource == ResourceTest::One ? QStringLiteral("T1.corerecurso = ?")
                                                : QStringLiteral("T1.corerecurso >= 0"));
    if (type == 7)
        where << QStringLiteral("T1.corefolio = ?");
    // The unit's name, and for the adjustments the concept of the last line
    // of the adjustment (by year, line and document), joined: nothing found
    // leaves them empty.
    QString joins = QStringLiteral(" LEFT JOIN ZEP.BCUOPERATIVAS T3 ON T3.SucCve = T1.emprempr AND "
                                   "T3.UopCve = T1.emprsuc");
    // The NULL keeps column 36 in the statement for the dated types, so one fetch loop can read
    // them all.
    QString conceptColumn = QStringLiteral(", NULL");
    if (type == 8) {
        where << QStringLiteral("T1.coreajufolio <> 0");
        // NOT EXISTS keeps the adjustment row that no other row of the folio beats by year, then
        // ajunumasg, then ajunum: (2023, 2, 1) wins over (2023, 1, 9). The test stands in the ON
        // clause, so a contra-recibo without such a row is still returned.
        joins += QStringLiteral(
            " LEFT JOIN ZEP.AJUSTE1 T4 ON T4.ajufolio = T1.coreajufolio AND NOT EXISTS (SELECT 1 FROM "
            "ZEP.AJUSTE1 T6 WHERE T6.ajufolio = T4.ajufolio AND (T6.ajuanio > T4.ajuanio OR (T6.ajuanio = "
            "T4.ajuanio AND (T6.ajunumasg > T4.ajunumasg OR (T6.ajunumasg = T4.ajunumasg AND T6.ajunum > "
            "T4.ajunum))))) LEFT JOIN ZEP.CPCONCEPTOS T5 ON T5.conceptoid = 1 AND T5.connumero = T4.ajuconcepto");
        conceptColumn = QStringLiteral(", T5.condescripcion");
    }
    // The column positions are used as numbers in the fetch loop, so a new column belongs at the
    // end or the indices must shift. The supplier is an inner join: a contra-recibo without its
    // PROV row is not selected.
    const QString sql =
        QStringLiteral("SELECT T1.anio, T1.provcls, T1.corebanco, T1.corerecurso, T1.coreflujo, T1.coreiden, "
                       "T1.corestat, T1.emprempr, T1.emprsuc, T1.coreimpc, T1.coreiva, T1.coreieps, T1.coreimpa, "
                       "T1.coreimpaiva, T1.coreimpbon, T1.coreivabon, T1.coreimtot, T2.provnom, T1.coreprefcegap, "
                       "T1.corecegappaga, T1.corecegap, T1.corefpago, T1.corepublicado, T1.corevennafin, "
                       "T1.coredescontado, T1.corefpagobco, T1.corefeve, T1.corefrxs, T1.corefolio, T1.periodo, "
                       "T1.corenume, T1.provnum, T1.coreidnafin, T1.coreajufolio, T3.UopRazon") +
        conceptColumn +
        QStringLiteral(" FROM ZEP.CORE1 T1 INNER JOIN ZEP.PROV T2 ON T2.provcls = T1.provcls AND "
                       "T2.provnum = T1.provnum") +
        joins + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY T1.provnum");
    // Each different SQL text needs its own name, built from the choices that shaped it. Base
    // R01623 with type 8, Pago "P", bank 12 and resource 9 gives R01623T8PBA.
    const QString name = cursor + QStringLiteral("T%1%2%3%4")
                                      .arg(type)
                                      .arg(daz ? u'P' : u'N')
                                      .arg(bank == BankTest::One ? u'B' : u'A')
                                      .arg(resource == ResourceTest::One ? u'R' : u'A');
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, name, object, sql);
    c.SetFetchSize(10);
    // The lambdas share this counter, so the sequence of calls alone decides which marker a value
    // fills.
    int p = 1;
    const auto date = [&](const qv::Date& v) { c.SetDate(p++, v); };
    const auto small = [&](short v) { c.SetShort(p++, v); };
    const auto whole = [&](std::int32_t v) { c.SetLong(p++, v); };
    const auto text = [&](const QString& v) { c.SetText(p++, v); };
    if (type != 7) {
        date(r.Fein);
        date(r.Fefi);
    }
    for (short v : {r.SucIni, r.SucFin, r.UopIni, r.UopFin})
        small(v);
    whole(r.Prov1);
    whole(r.Prov2);
    for (const QString* v : {&r.Estatus1, &r.Estatus2, &r.Estatus3, &r.Iden1, &r.Iden2})
        text(*v);
    // Bound only when the statement holds the marker; for All the condition is the literal < 99.
    // The resource below follows the same rule.
    if (filtersBank(type) && bank == BankTest::One)
        small(r.Banco);
    if (filtersResource(type) && resource == ResourceTest::One)
        small(r.Recurso);
    if (type == 7)
        whole(r.CoreFolio);
    const auto day = [&c](int col) { return qvdtfun_mod::IsoToDate(c.GetDate(col)); };
    // Status 0 means a row was fetched; any other status ends the loop.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        ValidatedContraRecibo l;
        l.anio = c.GetShort(1);
        l.provcls = c.GetShort(2);
        l.corebanco = c.GetShort(3);
        l.corerecurso = c.GetShort(4);
        l.coreflujo = c.GetShort(5);
        l.coreiden = c.GetText(6);
        l.corestat = c.GetText(7);
        l.emprempr = c.GetShort(8);
        l.emprsuc = c.GetShort(9);
        qv::Currency* amounts[8] = {&l.coreimpc,    &l.coreiva,    &l.coreieps,   &l.coreimpa,
                                    &l.coreimpaiva, &l.coreimpbon, &l.coreivabon, &l.coreimtot};
        for (int i = 0; i < 8; ++i)
            *amounts[i] = c.GetCurrency(10 + i);
        l.provnom = c.GetText(18);
        l.coreprefcegap = c.GetLong(19);
        l.corecegappaga = c.GetLong(20);
        l.corecegap = c.GetLong(21);
        l.corefpago = day(22);
        l.corepublicado = day(23);
        l.corevennafin = day(24);
        l.coredescontado = day(25);
        l.corefpagobco = day(26);
        l.corefeve = day(27);
        l.corefrxs = day(28);
        l.corefolio = c.GetLong(29);
        l.periodo = c.GetShort(30);
        l.corenume = c.GetLong(31);
        l.provnum = c.GetLong(32);
        l.coreidnafin = c.GetCurrency(33);
        l.coreajufolio = c.GetLong(34);
        // Trimmed first, then cut: "0012 Norte" becomes "Norte", and a name of five characters or
        // fewer becomes empty.
        l.unitName = c.GetText(35).trimmed().mid(5, 15);
        l.conceptName = c.GetText(36).trimmed();
        // The line is local to this turn of the loop, so the callback must copy what it wants to
        // keep. It runs while the cursor is still being read.
        if (Accepts(r, l, kind))
            take(l);
    }
    c.SetClosable();
}

} // namespace payables::validation
