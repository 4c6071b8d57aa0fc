#pragma once
// The "being stamped" mark of an issued document (ZEP.FACT.FacTimbrando).
//
// Before a document is sent to the stamping service its row is marked, under
// the row's lock, with the database server's time and the program that sends
// it, and the mark is committed before the call. A second program that wants
// to stamp the same document meanwhile is refused with a clear message, so a
// document is never sent twice at once. The mark is cleared when the outcome
// is known (stamped and stored, or refused); after a lost or slow answer it
// stays, and the next attempt resolves it through the UUID lookup service
// before anything is sent again. A mark left by another program is resolved
// the same way once it is older than the stamping call's time-out and a
// minute; a mark of this same account on this machine whose program is no
// longer running (the clerk restarted it) at once.
//
// A document "went out" when it carries a mark, or its fiscal folio holds a
// text that is no UUID (an answer lost by an earlier version): only then is
// the lookup asked (leftBefore). A document never sent is stamped without it.
//
//     const revenue::cfdi::StampingMark m = revenue::cfdi::TakeStampingMark(key);
//     switch (m.state) {
//     case StampingMark::Busy: qv::ShowMessage(m.BusyText(key)); return;
//     case StampingMark::Taken: ... m.leftBefore: ask the lookup first ...
//     }
//     ... send ... ReleaseStampingMark(key, m) once the answer is known (tell what it returns).

#include "revenue/documents/DocumentKey.h"

#include <QString>

namespace revenue::cfdi {

using revenue::documents::DocumentKey;

struct StampingMark {
    enum State {
        Taken,           // the document is this program's to stamp (committed)
        AlreadyStamped,  // it holds its UUID already (uuid)
        Busy,            // another program is stamping it, or holds its row
        Missing,         // no such document
    };
    State state = Missing;
    QString uuid;        // AlreadyStamped: the stored UUID
    QString text;        // Taken: the mark written; Busy: the other program's mark
    QString previous;    // Taken: the mark that was there before this one (blank when none)
    bool leftBefore = false;   // Taken: the document went out before (a mark, or a lost-answer text)
    QString refusal;     // Busy: why, when it is not another program's mark or lock (the mark not written)

    // "El documento FC-00000001 (Factura) se está timbrando en otra sesión ..."
    QString BusyText(const DocumentKey& key) const;
};

// Busy also when the mark could not be written and committed (nothing is to
// be sent then), and inside an open unit of work, where it could not be
// committed before the call.
[[nodiscard]] StampingMark TakeStampingMark(const DocumentKey& key);
// Clears this program's mark once the outcome of the call is known; commits.
// "" when cleared. Else the mark stays, as after a lost answer, and the next
// attempt asks the lookup before anything is sent; what comes back is what
// the clerk is told (the database refused the clearing, or the clerk gave up
// its wait: MarkLeftText).
[[nodiscard]] QString ReleaseStampingMark(const DocumentKey& key, const StampingMark& mark);
// Puts the mark that was there back (the document went out and stays
// unresolved: nothing was sent now); commits. "" when put back; else this
// program's mark stays, which says the same (the document went out), and
// what comes back is what the clerk is told.
[[nodiscard]] QString RestoreStampingMark(const DocumentKey& key, const StampingMark& mark);
// "No se quitó la marca de envío a timbrar del documento ...: <cause>. ..."
QString MarkLeftText(const DocumentKey& key, const QString& cause);

// What this program writes after the time:
// "<machine>/<account>/<process>/<random>".
QString ThisProgramMarkToken();
// Seconds after which another program's mark counts as left by a program
// that died: the stamping location's time-out plus a minute.
[[nodiscard]] int StaleMarkSeconds();

} // namespace revenue::cfdi
