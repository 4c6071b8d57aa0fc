#pragma once
// Pictures of the tool-bar buttons: the picture file from the program's
// picture folder when it exists, otherwise a small drawn icon for the key;
// found and made when the button is first drawn.

#include <QIcon>
#include <QString>

namespace qv {
QIcon ToolIcon(const QString& key, const QString& pictureFile);
// The full path of a picture file of the program's picture folder (GraphPath),
// its name matched without regard to case; "" when there is none.
QString ImagePath(const QString& pictureFile);
// The programs' window icon.
QIcon AppIcon();
}
