#pragma once
// The program's message boxes: installs the handler of qv::ShowMessage that
// shows a real message box with the program's title (Yes/No for questions).

namespace qv {
void InstallMessageBoxes();
}
