#pragma once
// What a writer makes for a row of another table (a receipt's income
// voucher, the 151 or services voucher of an invoice, a maize contract's pass
// to a voucher) is made once, by one program, whatever each program read
// before it pressed: the unit of work that makes it holds the row's own lock
// (a lock named for the row, on the connection where it is made, held to the
// end of that transaction: the server's named lock, the embedded database's
// write lock), asks under it, of the database as it stands, whether it is
// made already, and makes it only when it is not. A second program waits for
// the first one's unit (its wait told and given up as every wait) and then
// finds what the first made. Neither the look before nor the writes are
// committed here: the caller's unit of work commits them, or rolls them back.
//
//     qv::data::UnitOfWork work;
//     const qv::once::Once once = qv::once::MakeOnce(finan, key, object,
//         [&] { return HasItsVoucher(...) ; },       // 0 not made, 1 made, or a status
//         [&] { return WriteTheVoucher(...); });     // 0 or the status of the write
//     if (once.outcome == qv::once::Once::Made && work.Commit() == 0) ... made
//     else if (once.outcome == qv::once::Once::Already) ... tell what stands

#include <QString>

#include <functional>

namespace qv::once {

struct Once {
    enum Outcome {
        Made,      // not made before: made now (to be committed by the caller)
        Already,   // made already (by this program earlier, or another): nothing written
        Busy,      // another program held the row and the wait was given up: nothing written
        Failed,    // the look or a write failed (`status`): nothing to commit
    };
    Outcome outcome = Failed;
    int status = 0;   // Busy and Failed: the status that stopped it
};

// `made`: 0 when it is not made yet, 1 when it is, any other value the
// status of the reading that could not tell (then nothing is made).
// `make`: the writes; 0, or the status of the first that failed.
[[nodiscard]] Once MakeOnce(short conn, const QString& row, const QString& object, const std::function<int()>& made,
                            const std::function<int()>& make);

// The row's lock alone, held to the end of the transaction, for a unit that
// makes several things under one lock (0, 103 when its wait was given up,
// or another status). `row` names it: "<table>/<the row's key>", the lock's
// name on the server.
[[nodiscard]] int HoldRow(short conn, const QString& row, const QString& object);

} // namespace qv::once
