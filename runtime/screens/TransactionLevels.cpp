// How the levels of a transaction screen hang together: each grid level
// holds the rows of its parent's current record or row; by default the
// parent is the level before, and levels sharing a parent are siblings.
#include "runtime/screens/ScreenDecl.h"

namespace qv::screens {

int TransactionDecl::parentOf(int n) const
{
    if (n <= 1 || n > levelCount())
        return 0;
    const int p = level(n).parent;
    return p >= 1 && p < n ? p : n - 1;
}

QList<int> TransactionDecl::childrenOf(int n) const
{
    QList<int> out;
    for (int c = n + 1; c <= levelCount(); ++c)
        if (parentOf(c) == n)
            out << c;
    return out;
}

bool TransactionDecl::isBelow(int n, int above) const
{
    for (int p = parentOf(n); p > 0; p = parentOf(p))
        if (p == above)
            return true;
    return false;
}

} // namespace qv::screens
