#pragma once
// Pictures of the tool-bar buttons: the picture file from the program's
// picture folder when it exists, otherwise a small drawn icon for the key.

#include <QIcon>
#include <QString>

namespace qv {
QIcon ToolIcon(const QString& key, const QString& pictureFile);
// The programs' window icon.
QIcon AppIcon();
}
