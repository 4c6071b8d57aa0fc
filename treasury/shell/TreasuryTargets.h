#pragma once
// The treasury's request screens, panels and prints behind UKRAVEN's menu,
// one table of targets by the object names of the menu's table.

void RegisterTreasuryTargets();
