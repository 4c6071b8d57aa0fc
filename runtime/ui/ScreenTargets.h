#pragma once
// The screens and procedures a program opens by object name. Each program's
// shell keeps one table of them (object name, how it is made and called, the
// right it needs, the menu mode) and installs here the one opener that reads
// that table, so that a panel can open another program part's screen by its
// name without linking that part:
//
//   qv::TargetArgs args{.branch = branch, .unit = unit, .environment = environment};
//   if (!qv::OpenScreenTarget(QStringLiteral("WFACTPENALIZA"), args)) ...not in this program...
//
// The values handed over come back as the target left them.

#include <QString>
#include <QVariantList>
#include <functional>

namespace qv {

// What a target is called with: the caller's work area and the values it
// hands on.
struct TargetArgs {
    short branch = 0;
    short unit = 0;
    short warehouse = 0;
    QString environment;
    QString user;
    // A target that takes more than the work area: its further values, in
    // its own call order (numbers, texts, dates as "yyyy-mm-dd").
    QVariantList values;
};

// Opens the target of that object name; false when the program has none.
using TargetOpener = std::function<bool(const QString& object, TargetArgs& args)>;

// Installs the program's opener for as long as its owner (the shell) lives;
// the owner removes it again with RemoveTargetOpener (a later owner's opener
// stays).
void SetTargetOpener(const void* owner, TargetOpener opener);
void RemoveTargetOpener(const void* owner);

// Opens the target through the program's opener. False when no opener is
// installed or the program has no target of that name (nothing was opened).
bool OpenScreenTarget(const QString& object, TargetArgs& args);

} // namespace qv
