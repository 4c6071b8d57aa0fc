#pragma once
// A program's object factory against its table: every name gives a new
// object of its type at each call, and the names it must not know give none.

#include "runtime/net/DataType.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>

namespace zeptest {

using FactoryMaker = std::function<std::shared_ptr<qv::net::QVDataType>(const QString&)>;
// Name asked for, and the type of the object it gives.
using FactoryRow = std::pair<const char*, const char*>;

// Checks `make` against the table and the refused names; `alsoMakes`, when
// given, must give an object for every name of the table as well (the
// program's installed factory, which may know more names).
void ExpectFactoryTable(const FactoryMaker& make, std::span<const FactoryRow> table,
                        std::initializer_list<const char*> refused, const FactoryMaker& alsoMakes = {});

} // namespace zeptest
