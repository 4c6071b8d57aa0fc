#pragma once
// The print marks of the requests for funds: a flag on the request's header
// (ZEP.DISPERSION) and one on each of its lines (ZEP.DISPERSION1), 1 while
// the row waits in a print. Two pairs: the branch's preliminary report
// (movimientoimpreso1 on the header, movimientoimpreso2 on the line) and head
// office's (movimientoimpreso0, movimientoimpreso3), which its capture
// validation and the bank sending list share.
//
// A print sets or clears the marks of a set of rows together: the set is read
// with its rows locked (a row another program is writing is waited for in the
// program's wait window), then written by set. A set of which another program
// holds rows, once the clerk gives up waiting for them, is not written at
// all: those rows are handed back so that the action names them. Nothing here
// commits: the caller's unit of work decides, and rolls back what a refused
// set leaves.
//
//   const print_marks::Outcome o = print_marks::MarkBranchLines(u"PMARCASELEDIS"_s, u"P06723"_s, ticked);
//   if (o.status != 0)
//       qv::ShowMessage(print_marks::Refusal(o, u"no se imprimió el informe previo"_s), ...);

#include "treasury/request_rows/RequestLine.h"

#include <QList>
#include <QString>

namespace treasury::print_marks {

enum class Marks { Branch, HeadOffice };

// A row another program holds: a request's header (`line` false; its item
// and area 0) or one of its lines, with the request's unique folio (the
// "Folio" the panels show).
struct Held {
    RequestLine key;
    bool line = false;
    int unique = 0;
};

// 0: the set was written (or had no row); 103: another program holds rows of
// it, told in `held`, and nothing was written; any other status: the
// statement that failed, and nothing was written either.
struct Outcome {
    int status = 0;
    QList<Held> held;
};

// The status of a unit of work's Commit() as an outcome's (a unit rolled
// back meanwhile is a failure).
[[nodiscard]] int CommitStatus(int commit);

// What the clerk is told of a set left unwritten, `left` saying what was not
// done ("no se imprimió el informe previo"): "Otro usuario está modificando
// la solicitud 3 del 23/12/2026 de la sucursal 45, unidad 1; no se imprimió
// el informe previo." naming every row held; any other failure says `left`
// and why, in the clerk's words (qv::data::RefusalCause): "No se transfirió
// ningún renglón: la base de datos no lo aceptó (...)."
QString Refusal(const Outcome& outcome, const QString& left);

// Which marked requests a clearing takes: those of one branch and unit
// (branch >= 0), of one year (year > 0), or every one; of their lines, those
// of units below 6 only, when told.
struct Scope {
    short branch = -1;
    short unit = -1;
    short year = 0;
    bool unitsBelowSix = false;
};

// The marked requests of the scope lose their mark, and their marked lines
// theirs. `cursor` names the statements.
[[nodiscard]] Outcome ClearMarked(Marks marks, const QString& object, const QString& cursor, const Scope& scope);
// Exactly these requests (by their five key columns) lose their mark, and
// their marked lines (of units below 6 only, when told) theirs.
[[nodiscard]] Outcome ClearRequests(Marks marks, const QString& object, const QString& cursor, const QList<RequestLine>& requests,
                      bool unitsBelowSix);
// The branch's marks: the line of each one's budget item and area under
// every header of its branch, unit, folio and year (whatever its payment
// date), and those headers.
[[nodiscard]] Outcome MarkBranchLines(const QString& object, const QString& cursor, const QList<RequestLine>& lines);
// Head office's marks: each line by its whole key, when its payment period
// and its request's period are the one given with it, and each request of
// that period (marked even when no line of it matched).
struct PeriodLine {
    RequestLine key;
    short periodox = 0;
};
[[nodiscard]] Outcome MarkHeadOfficeLines(const QString& object, const QString& cursor, const QList<PeriodLine>& lines);
// Head office's marks of exactly these lines are cleared, then those of
// their requests with no marked line left.
[[nodiscard]] Outcome ClearSentLines(const QString& object, const QString& cursor, const QList<RequestLine>& lines);

} // namespace treasury::print_marks
