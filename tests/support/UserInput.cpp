#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zeptest {

QLineEdit* LineEdit(QWidget* root, const QString& name) {
    auto* e = root->findChild<QLineEdit*>(name);
    EXPECT_TRUE(e) << "no field " << name.toStdString();
    return e;
}

QPushButton* Button(QWidget* root, const QString& name) {
    auto* b = root->findChild<QPushButton*>(name);
    EXPECT_TRUE(b) << "no button " << name.toStdString();
    return b;
}

void Type(QWidget* root, const QString& field, const QString& text) {
    QLineEdit* e = LineEdit(root, field);
    if (!e)
        return;
    e->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, text);
    QApplication::processEvents();
}

void Press(QWidget* root, const QString& button) {
    QPushButton* b = Button(root, button);
    if (!b)
        return;
    EXPECT_TRUE(b->isEnabled()) << button.toStdString() << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

} // namespace zeptest
