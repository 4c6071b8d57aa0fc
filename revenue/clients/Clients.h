#pragma once
// The diverse clients and external banks: registers their screen
// declarations (for the menu's object factory and the declaration checks).

namespace revenue {
void RegisterClientScreens();
}
