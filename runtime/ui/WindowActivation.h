#pragma once
// Giving a window of the program the keyboard.
//
// The X server moves the keyboard only by a request stamped with a time no
// earlier than its last move of it, and a window manager asked to activate a
// window moves it with the time the asking program gave. The toolkit stamps
// its request with the time of the last event it has read: right after a
// window of the program closed (the server moved the keyboard at that
// moment) that time is older, and the request is dropped without a word. The
// request made here carries the server's time now.
//
// And the program learns which of its windows has the keyboard from the
// server, when the keyboard moves. A window shown over another and closed
// again before the window manager handed it the keyboard (a wait given up by
// the key pressed as it appears) leaves the keyboard where it was, on the
// window beneath, and the server says nothing: the toolkit, which had taken
// the new window for the active one, is left with none, and what the clerk
// types next reaches no widget. A window that has the server's keyboard
// already is taken as the active one.
//
//     qv::ActivateWindow(screenWindow);

class QWidget;

namespace qv {

// Makes the window holding `widget` the active one: taken as it is where it
// has the server's keyboard already, else asked for as the toolkit asks and,
// on X, stamped with the server's time now (to the window manager where one
// runs, else to the server).
void ActivateWindow(QWidget* widget);

} // namespace qv
