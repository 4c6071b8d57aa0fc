#pragma once
// The fiscal-documents panel in the screen registry.

namespace revenue {
void RegisterIssueScreens();
}
