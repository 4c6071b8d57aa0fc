#pragma once
// The payables screens behind UMOSKARIN's menu: one table of targets by the
// object names of the menu's table, each opening its screen with the work
// area and the values the menu hands on.

void RegisterPayablesTargets();
