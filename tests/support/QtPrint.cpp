/*
 * Writes Qt and program values as text for GoogleTest, which finds a PrintTo by argument-dependent
 * lookup; each overload therefore has to stand in the namespace of its type.
 */
#include "tests/support/QtPrint.h"

#include "runtime/core/Currency.h"
#include "runtime/data/DataLayer.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <ostream>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// The b prefix tells a byte array from a QString with the same content.
void PrintTo(const QByteArray& b, std::ostream* os) { *os << "b\"" << b.toStdString() << '"'; }
void PrintTo(const QVariant& v, std::ostream* os) {
    *os << "QVariant(" << v.typeName() << ", \"" << v.toString().toStdString() << "\")";
}

namespace qv {
void PrintTo(const Currency& c, std::ostream* os) { *os << c.toString().toStdString(); }
} // namespace qv

namespace qv::data {
void PrintTo(Engine e, std::ostream* os) {
    // A value outside the enumerators falls past the switch and prints as its number, such as
    // Engine(7).
    switch (e) {
    case Engine::Sqlite: *os << "Sqlite"; return;
    case Engine::Postgres: *os << "Postgres"; return;
    }
    *os << "Engine(" << int(e) << ')';
}
} // namespace qv::data
