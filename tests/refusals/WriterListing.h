#pragma once
// The writers of the four programs that begin a unit of work, found in the
// sources themselves, so that a writer added later is a member of the class
// test before anyone thinks of it.
//
// What counts as beginning a unit of work:
// - a function that declares a qv::data::UnitOfWork (a local unit, or one
//   it makes and keeps: std::make_unique<qv::data::UnitOfWork>());
// - a function that calls qv::data::CommitAll(): its writes began a unit
//   outside any UnitOfWork (the first write opens the transaction) and its
//   commit ends it; inside a caller's unit the same call commits nothing,
//   the function is still a writer of its own when called alone;
// - every transaction screen of the screen registry: the engine begins the
//   screen's unit with the first write of a record or a row and ends it at
//   its commit (its hooks write inside that unit).
// A function that only takes a unit from its caller (a UnitOfWork&
// parameter) begins none, and neither does a write without a commit of its
// own: it is part of its caller's unit. The data layer itself
// (runtime/data), which makes the units, is no member.
//
// A writer that runs code its caller hands it (a parameter of a function
// type: the step an import runs for each record) is shared by its callers:
// what it tells of a refusal is what their code gives it, so each function
// that calls it is a member too, named as any writer and listed with the
// shared writer it calls; a caller that hands code on to a shared writer is
// one itself.
//
// A writer found in a source is named "<file>: <function>", the file from
// the checkout's root and the function with its namespaces and classes
// ("security/PTRNUSER_MOD.cpp: PTRNUSER_MOD::Execute"); a transaction
// screen "screen: TAJUSTE".

#include <QList>
#include <QSet>
#include <QString>

namespace zeptest::refusals {

struct ListedWriter {
    QString name;     // "security/PTRNUSER_MOD.cpp: PTRNUSER_MOD::Execute"
    QString where;    // "security/PTRNUSER_MOD.cpp:290", the first line that begins a unit (or calls `through`)
    QString through = {};   // the shared writer a caller's unit is ("" for a unit of its own)
    bool shared = false;    // it runs code its caller hands it
};

// The functions of one source's text that begin a unit of work, each once,
// in the order they appear ("file" names them); `callables` the names of
// function types declared elsewhere.
QList<ListedWriter> WritersInSource(const QString& file, const QString& text, const QSet<QString>& callables = {});
// Every function of the sources and headers under `root` (its folders
// revenue, payables, single_window, treasury, common, security, runtime but
// its data layer, apps) that begins a unit of work or calls a shared writer.
QList<ListedWriter> WritersInTree(const QString& root);
// Those of the source tree, and every registered transaction screen (the
// four programs' screens registered first).
QList<ListedWriter> EveryWriter();

} // namespace zeptest::refusals
