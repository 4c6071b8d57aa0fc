#pragma once
// The programs' widget style: Qt's own style of the desktop, whose standard
// icons (a tool bar's or menu bar's extension arrow, a subwindow's system
// menu, the buttons' pictures) are made when they are first drawn. Qt makes
// them as their widgets are built, reading and decoding their pictures, and
// most are never seen (a tool bar that never overflows, a system menu never
// opened). The icon the style hands out asks the real style for its pictures
// only when it is painted or a picture of it is asked for (DeferredIcon.h),
// so that it looks exactly as Qt's own. The one exception is a title bar's
// menu button, which is the program's icon (ToolIcons.h), as every subwindow
// of the frame shows.
//
//   QApplication app(argc, argv);
//   qv::InstallProgramStyle();

#include <QIcon>
#include <QProxyStyle>

namespace qv {

class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over Qt's style of that name (the desktop's default when empty).
    explicit ProgramStyle(const QString& baseStyleName = QString());

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QIcon programIcon_;
};

// The application's style becomes a ProgramStyle over the style it has
// (nothing changes when it is one already).
void InstallProgramStyle();

} // namespace qv
