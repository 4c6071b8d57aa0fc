#pragma once
// What the tests of the delivery-note validation reports share: an output
// folder of their own (the program's "ReportPath"), the files the desktop was
// asked to open, the viewer documents read back, and the user's typing and
// choosing on the validation panel.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "runtime/report/ReportPanel.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/ShellAccess.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zeptest {

class DeliveryNoteReportTest : public ScreenTest {
protected:
    using ScreenTest::ScreenTest;

    // After the rows of the test: the output folder and the desktop opener.
    void SetUpOutput()
    {
        ASSERT_TRUE(files.isValid());
        const QString ini = files.filePath(QStringLiteral("UMOSKARIN.INI"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[QVFiles]\r\nReportPath=%1\r\n").arg(files.path()).toUtf8());
        f.close();
        QV_DISP_MOD::IniFile = ini;
        previousOpener_ = qv::SetDesktopOpener([this](const QString& file) {
            opened << file;
            return true;
        });
    }

    void TearDown() override
    {
        for (auto* v : qv::report::ReportViewer::OpenViewers())
            delete v;
        qv::SetDesktopOpener(previousOpener_);
        QV_DISP_MOD::IniFile.clear();
        ScreenTest::TearDown();
    }

    // The texts of every page of the last viewer document, in drawing order;
    // the viewers are closed. None open: no pages.
    QStringList ViewerPages(QString* name = nullptr)
    {
        QStringList pages;
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        if (viewers.isEmpty())
            return pages;
        const qv::report::ReportDocument& doc = viewers.last()->document();
        if (name)
            *name = doc.name;
        for (const auto& page : doc.pages) {
            QStringList texts;
            for (const auto& item : page.items)
                if (item.kind == qv::report::ItemKind::Text && !item.text.trimmed().isEmpty())
                    texts << item.text.trimmed();
            pages << texts.join(u' ');
        }
        for (auto* v : viewers)
            delete v;
        return pages;
    }

    // The fields of a report panel (the validation panels of the tests).
    using Panel = qv::report::ReportPanel;
    QLineEdit* edit(Panel& p, const QString& name) { return qobject_cast<QLineEdit*>(p.Field(name)); }
    QComboBox* combo(Panel& p, const QString& name) { return qobject_cast<QComboBox*>(p.Field(name)); }
    // The user comes back to the panel (after a viewer) and types into the box.
    void type(QWidget* w, const QString& text)
    {
        w->window()->activateWindow();
        w->setFocus();
        Pump();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Tab);
        Pump();
    }
    void pick(Panel& p, const QString& name, const QString& caption)
    {
        QComboBox* c = combo(p, name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        c->window()->activateWindow();
        zeptest::Choose(c, caption);
        Pump();
    }

    // Each text found in `all` after the one before it.
    static void ExpectInOrder(const QString& all, const QStringList& texts)
    {
        qsizetype at = 0;
        for (const QString& t : texts) {
            const qsizetype next = all.indexOf(t, at);
            EXPECT_GE(next, 0) << t.toStdString();
            if (next >= 0)
                at = next + t.size();
        }
    }

    QTemporaryDir files;
    QStringList opened;

private:
    qv::DesktopOpener previousOpener_;
};

} // namespace zeptest
