#pragma once
// The employees of branch 1, unit 1 brought up to date from the personnel
// table of the human-resources database: a person not yet an employee is
// added; an employee already there takes the person's area and account and
// keeps the rest. One unit of work: all of it is committed, or nothing.

#include <QString>

namespace PACTEMPLEA_MOD {

void Execute();

// The RFC of a personnel row without its separators: "-" and blanks taken out
// ("ABCD-800101-XY1" and "ABC 800101-XY1" give "ABCD800101XY1" and
// "ABC800101XY1"); at most 13 characters.
QString PlainRfc(const QString& rfc);
// The number a personnel area text begins with, leading blanks skipped
// (" 12ab" is 12, "ab" is 0), rounded half to even.
[[nodiscard]] short AreaNumber(const QString& area);

} // namespace PACTEMPLEA_MOD
