#include "tests/support/QtPrint.h"

#include "runtime/core/Currency.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <ostream>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
void PrintTo(const QByteArray& b, std::ostream* os) { *os << "b\"" << b.toStdString() << '"'; }
void PrintTo(const QVariant& v, std::ostream* os) {
    *os << "QVariant(" << v.typeName() << ", \"" << v.toString().toStdString() << "\")";
}

namespace qv {
void PrintTo(const Currency& c, std::ostream* os) { *os << c.toString().toStdString(); }
} // namespace qv
