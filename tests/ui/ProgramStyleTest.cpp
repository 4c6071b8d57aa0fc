// The programs' style: Qt's standard icons made when first drawn, each the
// very picture Qt's own style gives, and a frame with its tool bar and a
// screen in its subwindow built and painted without reading one.

#include "UiTestSupport.h"

#include "runtime/ui/DeferredIcon.h"
#include "runtime/ui/ProgramStyle.h"
#include "runtime/ui/ToolIcons.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QLoggingCategory>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QString baseStyleName() {
    uitest::app();
    QStyle* current = QApplication::style();
    return current->name().isEmpty() ? QStringLiteral("fusion") : current->name();
}

QImage painted(const QIcon& icon, int extent, QIcon::Mode mode) {
    QImage image(extent, extent, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    icon.paint(&p, image.rect(), Qt::AlignCenter, mode);
    p.end();
    return image;
}

TEST(ProgramStyle, EachStandardIconIsTheBaseStylesOwnAndIsMadeWhenFirstAskedFor) {
    const QString name = baseStyleName();
    qv::ProgramStyle style(name);
    std::unique_ptr<QStyle> base(QStyleFactory::create(name));
    ASSERT_TRUE(base);

    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    QStyleOptionButton buttonOption;   // an option of a kind of its own
    struct Case {
        const char* what;
        QStyle::StandardPixmap icon;
        const QStyleOption* option;
    };
    const Case cases[] = {
        {"tool bar extension", QStyle::SP_ToolBarHorizontalExtensionButton, nullptr},
        {"tool bar extension, right to left", QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft},
        {"vertical extension", QStyle::SP_ToolBarVerticalExtensionButton, nullptr},
        {"restore", QStyle::SP_TitleBarNormalButton, nullptr},
        {"close", QStyle::SP_TitleBarCloseButton, nullptr},
        {"minimize", QStyle::SP_TitleBarMinButton, nullptr},
        {"dialog ok", QStyle::SP_DialogOkButton, &buttonOption},
        {"information", QStyle::SP_MessageBoxInformation, nullptr},
        {"trash", QStyle::SP_TrashIcon, nullptr},
        {"reload", QStyle::SP_BrowserReload, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QIcon expected = base->standardIcon(c.icon, c.option);
        const int before = qv::DeferredIconsMade();
        const QIcon icon = style.standardIcon(c.icon, c.option);
        const QIcon copy = icon;
        if (!c.option || c.option->type == QStyleOption::SO_Default)
            EXPECT_EQ(qv::DeferredIconsMade(), before) << "made before it was asked for";
        EXPECT_EQ(icon.isNull(), expected.isNull());
        EXPECT_EQ(icon.availableSizes(), expected.availableSizes());
        for (int extent : {12, 16, 20, 32, 64}) {
            SCOPED_TRACE(extent);
            EXPECT_EQ(icon.actualSize(QSize(extent, extent)), expected.actualSize(QSize(extent, extent)));
            EXPECT_EQ(icon.pixmap(extent).toImage(), expected.pixmap(extent).toImage());
            EXPECT_EQ(copy.pixmap(extent, QIcon::Disabled).toImage(),
                      expected.pixmap(extent, QIcon::Disabled).toImage());
            EXPECT_EQ(painted(icon, extent, QIcon::Normal), painted(expected, extent, QIcon::Normal));
        }
        // Made once for all its copies.
        EXPECT_LE(qv::DeferredIconsMade(), before + 1);
    }
}

TEST(ProgramStyle, TitleBarMenuButtonIsTheProgramsIcon) {
    qv::ProgramStyle style(baseStyleName());
    const QIcon icon = style.standardIcon(QStyle::SP_TitleBarMenuButton);
    for (int extent : {16, 32})
        EXPECT_EQ(icon.pixmap(extent).toImage(), qv::AppIcon().pixmap(extent).toImage()) << extent;
}

// An icon kept past its style (the application's end) draws nothing.
TEST(ProgramStyle, IconOutlivingItsStyleIsEmpty) {
    QIcon icon;
    {
        qv::ProgramStyle style(baseStyleName());
        icon = style.standardIcon(QStyle::SP_DialogOkButton);
    }
    EXPECT_TRUE(icon.pixmap(16).isNull());
    EXPECT_TRUE(icon.isNull());
    QImage nothing(16, 16, QImage::Format_ARGB32_Premultiplied);
    nothing.fill(Qt::transparent);
    EXPECT_EQ(painted(icon, 16, QIcon::Normal), nothing);
}

// A picture added to one copy of a deferred icon stays that copy's own.
TEST(DeferredIcon, CopiesShareTheMadeIconUntilOneIsChanged) {
    uitest::app();
    QPixmap red(16, 16);
    red.fill(Qt::red);
    int calls = 0;
    const QIcon icon = qv::DeferredIcon([&] {
        ++calls;
        return QIcon(red);
    });
    QIcon changed = icon;
    EXPECT_EQ(calls, 0);
    QPixmap blue(32, 32);
    blue.fill(Qt::blue);
    changed.addPixmap(blue);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_EQ(changed.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    EXPECT_EQ(icon.pixmap(32).toImage().pixelColor(4, 4), QColor(Qt::red));
    EXPECT_EQ(changed.pixmap(32).toImage().pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_EQ(calls, 1);
}

// A tool-bar button's picture: the file of the picture folder (its name in
// any case), else the drawing of its key, else the style's file icon; found
// and read only when first drawn.
TEST(ToolIcon, PictureFileDrawingOrStyleIconMadeWhenFirstDrawn) {
    uitest::app();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString keptGraphPath = QV_DISP_MOD::GraphPath;
    QV_DISP_MOD::GraphPath = folder.path() + QLatin1Char('/');
    struct Restore {
        QString path;
        ~Restore() { QV_DISP_MOD::GraphPath = path; }
    } restore{keptGraphPath};

    QImage cut(20, 20, QImage::Format_ARGB32);
    cut.fill(Qt::green);
    QImage copy(20, 20, QImage::Format_ARGB32);
    copy.fill(Qt::magenta);
    const QImage fileIcon = QApplication::style()->standardIcon(QStyle::SP_FileIcon).pixmap(20).toImage();
    struct Case {
        const char* key;
        const char* picture;
        QImage expected;   // null: the key's own drawing
    };
    const Case cases[] = {
        {"Qv_cut", "Cut.bmp", cut},
        {"Qv_copy", "Copy.bmp", copy},
        {"Qv_paste", "Paste.bmp", QImage()},
        {"Id_other", "Other.bmp", fileIcon},
    };
    QList<QIcon> icons;
    const int before = qv::DeferredIconsMade();
    for (const Case& c : cases) icons << qv::ToolIcon(QString::fromLatin1(c.key), QString::fromLatin1(c.picture));
    EXPECT_EQ(qv::DeferredIconsMade(), before) << "made before they were drawn";
    // The pictures come after the buttons were made: they are looked for
    // when drawn.
    ASSERT_TRUE(cut.save(folder.filePath(QStringLiteral("Cut.bmp")), "BMP"));
    ASSERT_TRUE(copy.save(folder.filePath(QStringLiteral("COPY.BMP")), "BMP"));
    for (qsizetype i = 0; i < icons.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.key);
        const QImage shown = icons[i].pixmap(20).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(shown.isNull());
        if (c.expected.isNull())
            EXPECT_NE(shown, fileIcon.convertToFormat(QImage::Format_ARGB32));
        else
            EXPECT_EQ(shown, c.expected.convertToFormat(QImage::Format_ARGB32));
    }
}

// Qt tells each folder of plugins it searches; the picture readers and icon
// engines are searched when the first picture is read.
QStringList g_pictureSearches;

void notePictureSearches(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (qstrcmp(context.category, "qt.core.plugin.factoryloader") == 0
        && message.contains(QLatin1String("checking directory path"))
        && (message.contains(QLatin1String("/imageformats")) || message.contains(QLatin1String("/iconengines"))))
        g_pictureSearches << message;
}

class Plain : public qv::QVScreen {
public:
    Plain() : QVScreen(QStringLiteral("TPLAIN")) {
        setEntryKind(EntryKind::NonWaiting);
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(new QLineEdit(this));
    }
};

struct PaintCount : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        count += e->type() == QEvent::Paint;
        return false;
    }
};

// In a process of its own (nothing read before): the frame as the start
// shows it, with its menus, its tool bar and a screen in a subwindow, built
// and painted; then the tool bar's extension arrow asked for its picture,
// which must read one (the watch sees what it should).
[[noreturn]] void buildFramePaintAndExit() {
    QLoggingCategory::setFilterRules(QStringLiteral("qt.core.plugin.factoryloader.debug=true"));
    qInstallMessageHandler(notePictureSearches);
    uitest::app();
    qv::InstallProgramStyle();
    QV_DISP_MOD::ResetForTests();
    QV_DISP_MOD::SetProcessEndHandler([](int) {});
    int code = 0;
    {
        qv::MainForm frame(QStringLiteral("Menú Principal"), true);
        frame.show();
        Plain screen;
        PaintCount paints;
        screen.installEventFilter(&paints);
        screen.QVObjDsp();
        if (!QTest::qWaitFor([&] { return paints.count > 0; }, 10000)) code |= 8;
        QCoreApplication::processEvents();
        if (!g_pictureSearches.isEmpty()) {
            std::fprintf(stderr, "pictures read while the frame was built and painted:\n%s\n",
                         qPrintable(g_pictureSearches.join(QLatin1Char('\n'))));
            code |= 1;
        }
        auto* extension = frame.toolBar()->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        if (!extension || extension->icon().pixmap(16).isNull()) code |= 2;
        if (g_pictureSearches.isEmpty()) {
            std::fprintf(stderr, "the extension arrow's picture was made without reading one\n");
            code |= 4;
        }
        screen.Unload();
    }
    std::fflush(stderr);
    std::_Exit(code);
}

TEST(ProgramStyle, FrameWithToolBarAndSubwindowIsBuiltAndPaintedWithoutReadingAPicture) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(buildFramePaintAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace
