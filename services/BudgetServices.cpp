/*
 * Answers simulated budget requests, SOAP and plain HTTP, from amounts held in memory.
 * AddBudgetServices builds one BudgetState and hands the same shared pointer to the availability,
 * adequacy and llamarest services, so an amount moved through one of them shows in what the
 * availability service answers next. Of these, only the availability service loads settings into
 * the state, resets it and reports it. A request's numbers become a text key, the key finds twelve
 * monthly amounts in hundredths, and the answer is built from the month asked for. The
 * authorisation and penalties services keep no state.
 */
#include "services/BudgetServices.h"

#include "services/SimServer.h"
#include "services/SimService.h"

#include <QJsonArray>
#include <QMap>
#include <QUrl>

#include <array>
#include <memory>

namespace zepsim {

namespace {

// Amounts in hundredths, so that a move is exact.
using Months = std::array<qint64, 12>;

// Rounds instead of truncating, because a decimal times 100 can land just under the whole number:
// 0.29 gives 28.999..., which must become 29. A value that is not a JSON number counts as 0.
qint64 cents(const QJsonValue& v) { return qRound64(v.toDouble() * 100.0); }

// The sign is taken off first because division would lose it for small amounts: -5 / 100 is 0, yet
// the text must be "-0.05".
QString amountText(qint64 c)
{
    const QString sign = c < 0 ? QStringLiteral("-") : QString();
    const qint64 a = c < 0 ? -c : c;
    // The remainder is padded to two digits, so 1205 reads "12.05" and not "12.5".
    return sign + QString::number(a / 100) + u'.' + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Month 1 sits at index 0. A missing or short array leaves the remaining months at zero, and
// entries past the twelfth are ignored.
Months monthsOf(const QJsonValue& v)
{
    Months m{};
    const QJsonArray a = v.toArray();
    for (int i = 0; i < 12 && i < a.size(); ++i)
        m[i] = cents(a.at(i));
    return m;
}

QJsonArray monthsJson(const Months& m)
{
    QJsonArray a;
    for (qint64 c : m)
        a.append(double(c) / 100.0);
    return a;
}

// Keeps the settings apart from the two working maps, so that moves change only the maps and
// reset() can rebuild them from the settings.
struct BudgetState {
    QJsonObject configured;
    QMap<QString, Months> cecopre;  // "branch/unit/year/folio"
    QMap<QString, Months> items;    // "branch/unit/year/area/item"

    // Loading and lookup must pass the parts in the same order. The slashes keep different numbers
    // apart: without them 1,12 and 11,2 would both start "112".
    static QString cecopreKey(qint64 b, qint64 u, qint64 y, qint64 f)
    {
        return QStringLiteral("%1/%2/%3/%4").arg(b).arg(u).arg(y).arg(f);
    }
    static QString itemKey(qint64 b, qint64 u, qint64 y, qint64 a, qint64 i)
    {
        return QStringLiteral("%1/%2/%3/%4/%5").arg(b).arg(u).arg(y).arg(a).arg(i);
    }

    // Clears first, so that earlier moves and entries no longer configured disappear. The demo
    // budget is used only when both settings are absent: giving "items" alone, even as an empty
    // array, leaves the CECOPRE map without the demo entries.
    void reset()
    {
        cecopre.clear();
        items.clear();
        if (!configured.contains(QStringLiteral("cecopre")) && !configured.contains(QStringLiteral("items"))) {
            Months five{}, three{}, none{};
            five.fill(500000);
            three.fill(300000);
            for (int y : {2025, 2026}) {
                cecopre.insert(cecopreKey(1, 1, y, 512), five);
                // An entry with twelve zeros is known to the lookup but answers 0.00, the same as
                // a folio that is not there.
                cecopre.insert(cecopreKey(1, 1, y, 513), none);
                items.insert(itemKey(1, 1, y, 10, 21101), three);
                items.insert(itemKey(1, 1, y, 10, 21102), none);
            }
            return;
        }
        // A missing or non-numeric member reads as 0, so an entry without "unit" is filed under
        // unit 0.
        const auto num = [](const QJsonObject& o, const char* k) {
            return static_cast<qint64>(o.value(QString::fromLatin1(k)).toDouble());
        };
        for (const QJsonValue& v : configured.value(QStringLiteral("cecopre")).toArray()) {
            const QJsonObject o = v.toObject();
            // A later entry with the same key replaces the earlier one; their months are not added
            // up.
            cecopre.insert(cecopreKey(num(o, "branch"), num(o, "unit"), num(o, "year"), num(o, "folio")),
                           monthsOf(o.value(QStringLiteral("months"))));
        }
        for (const QJsonValue& v : configured.value(QStringLiteral("items")).toArray()) {
            const QJsonObject o = v.toObject();
            items.insert(itemKey(num(o, "branch"), num(o, "unit"), num(o, "year"), num(o, "area"), num(o, "item")),
                         monthsOf(o.value(QStringLiteral("months"))));
        }
    }

    // Moves month `from` into month `to` (1 to 12); false when nothing moved.
    static bool move(Months& m, qint64 from, qint64 to)
    {
        // The range tests come first so that the array is never indexed outside 0 to 11. Equal
        // months are refused because the steps below would double the amount and then zero it,
        // losing it.
        if (from < 1 || from > 12 || to < 1 || to > 12 || from == to || m[from - 1] <= 0)
            return false;
        // Adds to what the target month holds: with 3000.00 in months 3 and 4, moving 3 into 4
        // leaves 0.00 and 6000.00. Repeating the same move then returns false.
        m[to - 1] += m[from - 1];
        m[from - 1] = 0;
        return true;
    }

    // Gives objects named by the slash keys, not the arrays that the settings use, so this output
    // cannot serve as settings.
    QJsonObject json() const
    {
        QJsonObject c, i;
        for (auto it = cecopre.begin(); it != cecopre.end(); ++it)
            c.insert(it.key(), monthsJson(it.value()));
        for (auto it = items.begin(); it != items.end(); ++it)
            i.insert(it.key(), monthsJson(it.value()));
        return {{QStringLiteral("cecopre"), c}, {QStringLiteral("items"), i}};
    }
};

// A missing or unreadable field becomes 0, which as a month is out of range and so finds or moves
// nothing.
qint64 field(const SoapRequest& r, const char* name)
{
    return qRound64(r.fields.value(QString::fromLatin1(name)).trimmed().toDouble());
}

QString element(const char* name, const QString& value)
{
    const QString n = QString::fromLatin1(name);
    return u'<' + n + u'>' + XmlEscape(value) + QStringLiteral("</") + n + u'>';
}

SoapAnswer unknownOperation(const SoapRequest& request)
{
    SoapAnswer a;
    a.fault = true;
    a.faultCode = QStringLiteral("SOAP-ENV:Client");
    a.faultString = QStringLiteral("Unknown operation ") + request.operation;
    return a;
}

// Resetting here also undoes moves made through the other services, since they work on the same
// state.
class AvailabilityService : public SimService {
public:
    explicit AvailabilityService(std::shared_ptr<BudgetState> s) : state_(std::move(s)) {}
    QString key() const override { return QStringLiteral("budget"); }
    QString objectName() const override { return QStringLiteral("abuscadisponiblececoprenal_ws"); }
    QStringList locations() const override { return {QStringLiteral("raridevodizido_BuscaDisponibleCECOPRENAL_WS")}; }
    QString basePath() const override { return QStringLiteral("/zepV3/servlet/"); }
    void configure(const QJsonObject& settings) override
    {
        // Must be stored before the reset, which reads it.
        state_->configured = settings;
        state_->reset();
    }
    QJsonObject state() const override { return state_->json(); }
    void clearState() override { state_->reset(); }

    SoapAnswer handle(const SoapRequest& r, const QJsonObject&) override
    {
        if (r.operation != u"BuscaDisponibleCECOPRENAL_WS.Execute")
            return unknownOperation(r);
        const qint64 mes = field(r, "Mes");
        const auto it = state_->cecopre.constFind(
            BudgetState::cecopreKey(field(r, "Succve"), field(r, "Unicve"), field(r, "Ayocecopre"), field(r, "Folio")));
        // The month is checked before it is used as an index, so month 0 or 13 answers zero just
        // as an unknown key does. In the demo budget, folio 512 in month 3 holds 500000 and
        // answers "5000.00".
        const qint64 c = it != state_->cecopre.constEnd() && mes >= 1 && mes <= 12 ? it.value()[mes - 1] : 0;
        SoapAnswer a;
        // Echoes the text as received, apart from outer blanks, so leading zeros survive. Area and
        // Ppartida play no part in the lookup.
        for (const char* name : {"Succve", "Unicve", "Ayocecopre", "Folio", "Area", "Ppartida", "Mes"})
            a.responseXml += element(name, r.fields.value(QString::fromLatin1(name)).trimmed());
        a.responseXml += element("Importemes", amountText(c));
        return a;
    }

    bool page(const QString& object, const QString& query, QByteArray& html) override
    {
        if (object != u"disponibilidadpartida")
            return false;
        const QStringList p = query.split(u',');
        if (p.size() != 6)
            return false;
        qint64 v[6];
        for (int i = 0; i < 6; ++i)
            v[i] = p[i].trimmed().toLongLong();
        // The month, v[3], is left out of the key: "1,1,2025,4,10,21101" looks up
        // "1/1/2025/10/21101" and then takes index 3.
        const auto it = state_->items.constFind(BudgetState::itemKey(v[0], v[1], v[2], v[4], v[5]));
        const qint64 m = v[3];
        html = amountText(it != state_->items.constEnd() && m >= 1 && m <= 12 ? it.value()[m - 1] : 0).toUtf8();
        return true;
    }

private:
    std::shared_ptr<BudgetState> state_;
};

class AdequacyService : public SimService {
public:
    explicit AdequacyService(std::shared_ptr<BudgetState> s) : state_(std::move(s)) {}
    QString key() const override { return QStringLiteral("budget_adequacy"); }
    QString objectName() const override { return QStringLiteral("acreaadecremanentepartintcap_ws"); }
    QStringList locations() const override
    {
        return {QStringLiteral("raridevodizido_CreaAdecRemanentePartIntCap_WS")};
    }
    QString basePath() const override { return QStringLiteral("/zepV3/servlet/"); }
    QStringList behaviours() const override { return {QStringLiteral("refuse")}; }

    SoapAnswer handle(const SoapRequest& r, const QJsonObject& settings) override
    {
        if (r.operation != u"CreaAdecRemanentePartIntCap_WS.Execute")
            return unknownOperation(r);
        SoapAnswer a;
        // Tested before the lookup, so a refusal leaves the shared budget untouched.
        if (settings.value(QStringLiteral("behaviour")).toString() == u"refuse") {
            a.responseXml = element("Respuesta", QStringLiteral("ADECUACION RECHAZADA"));
            return a;
        }
        auto it = state_->items.find(BudgetState::itemKey(field(r, "Sucursal"), field(r, "Unidad"), field(r, "Ayo"),
                                                          field(r, "Area"), field(r, "Partida")));
        // The end test must come first, as it keeps move() from touching a missing entry. An
        // unknown item, an invalid month, equal months and an empty source month all end in the
        // same "SIN REMANENTE".
        const bool moved = it != state_->items.end()
                           && BudgetState::move(it.value(), field(r, "Mesanterior"), field(r, "Mesactual"));
        a.responseXml = element("Respuesta", moved ? QStringLiteral("ADECUACION REALIZADA")
                                                   : QStringLiteral("SIN REMANENTE"));
        return a;
    }

private:
    std::shared_ptr<BudgetState> state_;
};

class AuthorisationService : public SimService {
public:
    QString key() const override { return QStringLiteral("budget_authorisation"); }
    QString objectName() const override { return QStringLiteral("aautorizacioncecopre_ws"); }
    QStringList locations() const override { return {QStringLiteral("raridevodizido_AutorizacionCecopre_WS")}; }
    QString basePath() const override { return QStringLiteral("/zepV3/servlet/"); }
    SoapAnswer handle(const SoapRequest& r, const QJsonObject&) override
    {
        if (r.operation != u"AutorizacionCecopre_WS.Execute")
            return unknownOperation(r);
        SoapAnswer a;
        a.responseXml = element("Bandera", QStringLiteral("S"));
        return a;
    }
};

class LlamarestService : public SimService {
public:
    explicit LlamarestService(std::shared_ptr<BudgetState> s) : state_(std::move(s)) {}
    QString key() const override { return QStringLiteral("llamarest"); }
    QString objectName() const override { return QStringLiteral("llamarest"); }
    QStringList locations() const override { return {}; }
    QString basePath() const override { return QStringLiteral("/ZEPPres_Prod20/servlet/"); }
    QStringList behaviours() const override { return {QStringLiteral("refuse")}; }
    // The work is done in handlePlain(); this override only completes the interface.
    SoapAnswer handle(const SoapRequest&, const QJsonObject&) override { return {}; }
    bool plain() const override { return true; }
    bool plainGet() const override { return true; }

    PlainAnswer handlePlain(const PlainRequest& r, const QJsonObject& settings) override
    {
        PlainAnswer a;
        a.contentType = "text/plain;charset=utf-8";
        const int q = r.path.indexOf('?');
        // Decoding comes before the split, so commas sent as %2C separate values too. Without a
        // query the split yields one empty part, which fails the count below.
        const QString query = q < 0 ? QString() : QUrl::fromPercentEncoding(r.path.mid(q + 1));
        const QStringList p = query.split(u',');
        // Filled in before the checks, so refused and malformed requests carry it as well.
        a.call = {{QStringLiteral("method"), QString::fromLatin1(r.method)}, {QStringLiteral("query"), query}};
        if (r.method != "GET" || p.size() != 7) {
            a.status = 400;
            a.reason = "Bad Request";
            a.body = "year,branch,unit,folio,month,current month,account expected\n";
            return a;
        }
        if (settings.value(QStringLiteral("behaviour")).toString() == u"refuse") {
            a.status = 409;
            a.reason = "Conflict";
            a.body = "ADECUACION RECHAZADA\n";
            return a;
        }
        // The seventh value, the account, is needed for the count but is not read.
        qint64 v[6];
        for (int i = 0; i < 6; ++i)
            v[i] = p[i].trimmed().toLongLong();
        // The query starts with the year but the key with the branch, hence the reordering:
        // "2025,1,1,512,3,5,0" finds "1/1/2025/512" and moves month 3 into month 5, which goes
        // from 5000.00 to 10000.00 in the demo budget.
        auto it = state_->cecopre.find(BudgetState::cecopreKey(v[1], v[2], v[0], v[3]));
        // The result of the move is not reported: an unknown CECOPRE or an empty month still
        // answers "OK".
        if (it != state_->cecopre.end())
            BudgetState::move(it.value(), v[4], v[5]);
        a.body = "OK\n";
        return a;
    }

private:
    std::shared_ptr<BudgetState> state_;
};

class PenaContraService : public SimService {
public:
    QString key() const override { return QStringLiteral("penalties"); }
    QString objectName() const override { return QStringLiteral("apenacontra"); }
    QStringList locations() const override { return {QStringLiteral("Pelvanox_PenaContra")}; }
    QString basePath() const override { return QStringLiteral("/PelvanoxJavaEnvironment/servlet/"); }
    QStringList behaviours() const override { return {QStringLiteral("refuse")}; }
    SoapAnswer handle(const SoapRequest& r, const QJsonObject& settings) override
    {
        if (r.operation != u"PenaContra.Execute")
            return unknownOperation(r);
        SoapAnswer a;
        // The answer depends on this setting alone; no request field is read.
        const bool refuse = settings.value(QStringLiteral("behaviour")).toString() == u"refuse";
        a.responseXml = element("Respuesta", refuse ? QStringLiteral("false") : QStringLiteral("true"));
        return a;
    }
};

} // namespace

void AddBudgetServices(SimServer& server)
{
    auto state = std::make_shared<BudgetState>();
    // Fills in the demo budget at once, so the services have amounts even before any settings are
    // loaded.
    state->reset();
    server.AddService(std::make_unique<AvailabilityService>(state));
    server.AddService(std::make_unique<AdequacyService>(state));
    server.AddService(std::make_unique<AuthorisationService>());
    server.AddService(std::make_unique<LlamarestService>(state));
    server.AddService(std::make_unique<PenaContraService>());
}

} // namespace zepsim
