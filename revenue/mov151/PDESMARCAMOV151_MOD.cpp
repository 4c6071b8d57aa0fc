/*
 * Asks a web service to release remissions for invoicing again and reports the outcome in words.
 * Execute handles one remission, with one call for each of its invoicing records. Unmark runs a
 * list of them in order and stops sending at the first error, and UnmarkReport turns its result
 * lines into text for the user.
 */
#include "revenue/mov151/PDESMARCAMOV151_MOD.h"

#include "revenue/webcfdi/Web_CFDI_keld151.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Error.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QStringList>

namespace PDESMARCAMOV151_MOD {

// Returns the number of calls made, 0 when the remission has no record. A service error is thrown
// instead, and calls already made for earlier rows are not taken back.
int Execute(short branch, short unit, short warehouse, int order)
{
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09552"), QStringLiteral("PDESMARCAMOV151"),
        QStringLiteral("SELECT RFSucCve, RFUopCve, RFAlmCve, RFCanal, RFOrdenDocto FROM ZEP.REMISIONFACTURADA WHERE "
                       "RFSucCve = ? AND RFUopCve = ? AND RFAlmCve = ? AND RFOrdenDocto = ? ORDER BY RFSucCve, "
                       "RFUopCve, RFAlmCve, RFCanal"));
    c.SetFetchSize(10);
    c.SetShort(1, branch).SetShort(2, unit).SetShort(3, warehouse).SetLong(4, order);
    struct Row {
        short branch, unit, warehouse, channel;
        int order;
    };
    // The rows are gathered and the cursor released before the first web call, so no cursor stays
    // open during remote calls.
    QList<Row> rows;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        rows << Row{c.GetShort(1), c.GetShort(2), c.GetShort(3), c.GetShort(4), c.GetLong(5)};
    c.SetClosable();
    int calls = 0;
    for (const Row& r : rows) {
        // A new client for each row, so an error code cannot carry over from the row before.
        Web_CFDI_keld151 client;
        client.execute(qv::Currency::fromInt(r.branch), qv::Currency::fromInt(r.unit),
                       qv::Currency::fromInt(r.warehouse), qv::Currency::fromInt(r.channel),
                       qv::Currency::fromInt(r.order), 0, QStringLiteral(" "));
        if (client.ErrCode() != 0)   // a location that does not raise
            throw qv::QvError(client.ErrCode(), client.ErrText());
        ++calls;
    }
    return calls;
}

} // namespace PDESMARCAMOV151_MOD

namespace revenue::mov151 {

namespace {
// Holds the test hook for the whole process; it is empty until set, and setting an empty function
// switches it off.
std::function<void(int)>& hook()
{
    static std::function<void(int)> h;
    return h;
}
} // namespace

void InjectUnmarkStepFaultForTests(std::function<void(int)> h) { hook() = std::move(h); }

// Gives one result line per remission, in the same order, also for those not reached. If the
// second of three fails, the first is Unmarked, the second Failed, and the third keeps its initial
// state.
QList<UnmarkLine> Unmark(const QList<Remission>& remissions)
{
    QList<UnmarkLine> out;
    bool stopped = false;
    for (int i = 0; i < remissions.size(); ++i) {
        UnmarkLine line{.remission = remissions[i]};
        if (!stopped) {
            // Called outside the try, so an exception from the hook leaves Unmark and does not
            // become a Failed line.
            if (hook())
                hook()(i);
            try {
                const Remission& r = remissions[i];
                // When Execute throws, this assignment does not happen, so a Failed line does not
                // show how many calls had gone through.
                line.calls = PDESMARCAMOV151_MOD::Execute(r.branch, r.unit, r.warehouse, r.order);
                line.state = line.calls > 0 ? UnmarkLine::State::Unmarked : UnmarkLine::State::NoRecord;
            } catch (const qv::QvError& e) {
                line.state = UnmarkLine::State::Failed;
                line.error = QStringLiteral("%1 %2").arg(e.number()).arg(e.text());
                stopped = true;
            }
        }
        out << line;
    }
    return out;
}

// A remission without a record counts as not unmarked. An empty list gives true.
bool AllUnmarked(const QList<UnmarkLine>& lines)
{
    for (const UnmarkLine& l : lines)
        if (l.state != UnmarkLine::State::Unmarked)
            return false;
    return true;
}

QString UnmarkReport(const QList<UnmarkLine>& lines)
{
    QStringList out;
    // One heading line followed by one line per remission; a single line that is not Unmarked is
    // enough to change the heading.
    out << (AllUnmarked(lines) ? QStringLiteral("El Txt ya fue habilitado para su facturacion")
                               : QStringLiteral("NO todos los Txt se habilitaron para su facturacion:"));
    for (const UnmarkLine& l : lines) {
        const Remission& r = l.remission;
        const QString name = QStringLiteral("Txt %1-%2-%3-%4").arg(r.branch).arg(r.unit).arg(r.warehouse).arg(r.order);
        switch (l.state) {
        case UnmarkLine::State::Unmarked:
            out << name + QStringLiteral(": habilitado (%1 envío(s))").arg(l.calls);
            break;
        case UnmarkLine::State::NoRecord:
            out << name + QStringLiteral(": sin registro de facturación; no se envió nada");
            break;
        case UnmarkLine::State::Failed:
            out << name + QStringLiteral(": FALLÓ el envío: ") + l.error;
            break;
        case UnmarkLine::State::NotSent:
            out << name + QStringLiteral(": no se envió (el proceso se detuvo)");
            break;
        }
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace revenue::mov151
