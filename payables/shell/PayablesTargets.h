#pragma once
// The payables screens behind UMOSKARIN's menu, registered by the object
// names of the menu's table: each target opens its screen with the work
// area's branch and unit.

void RegisterPayablesTargets();
