#include "common/once/MadeOnce.h"

#include "runtime/data/NumberAllocator.h"

namespace qv::once {

int HoldRow(short conn, const QString& row, const QString& object) {
    return qv::data::LockSeries(conn, row, object);
}

Once MakeOnce(short conn, const QString& row, const QString& object, const std::function<int()>& made,
              const std::function<int()>& make) {
    Once out;
    if (const int held = HoldRow(conn, row, object); held != 0) {
        out.outcome = held == 103 ? Once::Busy : Once::Failed;
        out.status = held;
        return out;
    }
    // asked once the row is held: what the other program made is committed
    // by then, and the question reads it
    const int there = made();
    if (there == 1) {
        out.outcome = Once::Already;
        return out;
    }
    if (there != 0) {
        out.outcome = there == 103 ? Once::Busy : Once::Failed;
        out.status = there;
        return out;
    }
    if (const int written = make(); written != 0) {
        out.outcome = written == 103 ? Once::Busy : Once::Failed;
        out.status = written;
        return out;
    }
    out.outcome = Once::Made;
    return out;
}

} // namespace qv::once
