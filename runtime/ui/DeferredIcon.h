#pragma once
// An icon made the first time it is drawn, or asked for a picture, its sizes
// or whether it is empty: until then it is only the function that makes it.
// Building a widget that shows an icon (a button never shown, a menu never
// opened) then reads and draws no picture.
//
//   button->setIcon(qv::DeferredIcon([path] { return QIcon(path); }));

#include <QIcon>

#include <functional>

namespace qv {

QIcon DeferredIcon(std::function<QIcon()> make);

// How many deferred icons have been made so far.
int DeferredIconsMade();

} // namespace qv
