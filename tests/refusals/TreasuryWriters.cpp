// The writers of treasury/ that begin a unit of work, each a case of the class
// test of refused writers (RefusedWriters.h: how a case is written).
#include "tests/refusals/ClerkScreens.h"
#include "tests/refusals/RefusedWriters.h"
#include "tests/support/UserInput.h"

#include "treasury/expense_requests/RequestScreens.h"
#include "treasury/expense_requests/TDISPERSIONPRUEBA.h"

#include "runtime/core/Date.h"

#include <QString>
#include <QStringList>

using namespace Qt::StringLiterals;
using zeptest::Refusal;
using zeptest::refusals::RefusedWriterTest;

// The delete of branch 7, unit 3's whole request 1 of 14 December 2026 (the
// demo's, with its two lines), opened as the requests' list opens it to
// delete, the question answered Yes: its lines, then its header, in one unit.
ZEP_REFUSED_WRITER(TreasuryWholeRequestDelete)
{
    const QString key = u"SucCve = 7 AND UopCve = 3 AND foldis = 1 AND ayodis = 2026"_s;
    const zeptest::refusals::KeptRows header = zeptest::refusals::KeepRows(u"ZEP.DISPERSION"_s, key);
    const zeptest::refusals::KeptRows lines = zeptest::refusals::KeepRows(u"ZEP.DISPERSION1"_s, key);
    return {
        .name = "the delete of a whole expense request",
        .covers = {u"screen: TDISPERSIONPRUEBA"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = {u"ZEP.DISPERSION1"_s, u"ZEP.DISPERSION"_s},
        .prepare =
            [header, lines](RefusedWriterTest& t) {
                treasury::RegisterRequestScreens();
                t.Exec(header.keep + lines.keep);
            },
        .steps = {{.what = "its lines' delete", .table = u"ZEP.DISPERSION1"_s, .event = u"DELETE"_s,
                   .notDone = u"No se eliminó la solicitud ni sus renglones: "_s},
                  // the engine's own delete: its words for a duplicate, and for a row
                  // still referred to "Eliminación no válida, hay información que
                  // depende de este registro"
                  {.what = "its header's delete", .table = u"ZEP.DISPERSION"_s, .event = u"DELETE"_s,
                   .duplicate = u"Ya existe el registro"_s, .except = {Refusal::Cause::Key}},
                  {.what = "the commit", .table = u"ZEP.DISPERSION1"_s, .event = u"DELETE"_s,
                   .at = Refusal::At::Commit, .notDone = u"No se eliminó el registro: "_s}},
        .press =
            [](RefusedWriterTest& t) {
                treasury::TDISPERSIONPRUEBA screen;
                screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short b = 7, u = 3, y = 2026;
                int folio = 1;
                qv::Date day = qv::Date::fromYmd(2026, 12, 14);
                QString mode = u"DLT"_s;
                screen.QVObjDsp(b, u, folio, y, day, mode);
                t.Pump();
                if (screen.isLoaded())
                    screen.Unload();
                t.Pump();
            },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.DISPERSION1 WHERE %1) || '/' || (SELECT COUNT(*) FROM "
                   "ZEP.DISPERSION WHERE %1)"_s.arg(key),
        .done = u"0/0"_s,
        // the lines before their header goes, after it comes back
        .back = {lines.restore[0], header.restore[0], header.restore[1], lines.restore[1]},
    };
}
