#pragma once
// Readable values in test failure messages: Qt texts, byte arrays and
// variants, the money type and the database engine, instead of GoogleTest's
// byte dumps. Every test program sees these (they are part of the test
// programs' precompiled header, and a build without it puts this header in
// front of each test source) and links them; a QStringList or any other container of them
// prints element by element through the same printers. Declarations only,
// so that a test source still has to include what it uses.

#include <iosfwd>

class QString;
class QByteArray;
class QVariant;

void PrintTo(const QString& s, std::ostream* os);
void PrintTo(const QByteArray& b, std::ostream* os);
void PrintTo(const QVariant& v, std::ostream* os);

namespace qv {
class Currency;
// "1234.5": the plain text of the amount.
void PrintTo(const Currency& c, std::ostream* os);
} // namespace qv

namespace qv::data {
enum class Engine;
// "Sqlite" / "Postgres": the engine of a failing case of both engines.
void PrintTo(Engine e, std::ostream* os);
} // namespace qv::data
