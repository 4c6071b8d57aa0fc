#pragma once
// What the cases of revenue/ and common/ share: a row screen of the engine
// worked as the clerk works it, and the case of a one-level catalog whose
// new row is typed and saved.

#include "tests/refusals/RefusedWriters.h"
#include "tests/support/UserInput.h"

#include "runtime/ui/QVScreen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace zeptest::refusals {

using namespace Qt::StringLiterals;

// A row screen of the engine opened as its menu or its panel opens it, typed
// into once (a refused save leaves the boxes as they are for the next
// press), its confirm pressed.
template <class Screen>
struct RowScreen {
    std::unique_ptr<Screen> screen;
    std::function<void(Screen&)> show;                       // QVObjDsp with the caller's values
    std::function<void(Screen&, RefusedWriterTest&)> fill;   // what the clerk types
    QString confirm;   // "" for the screen's own confirm
    int menuCommand = -1;   // the menu bar's command instead of a button (6 "Elimina")

    void Open(RefusedWriterTest& t)
    {
        if (screen && screen->isOpen())
            return;
        screen = std::make_unique<Screen>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        show(*screen);
        t.Pump();
        if (fill)
            fill(*screen, t);
    }
    void Press(RefusedWriterTest& t)
    {
        ASSERT_TRUE(screen && screen->isOpen());
        if (menuCommand >= 0) {
            screen->QVMoveMnu(menuCommand);
            t.Pump();
            return;
        }
        QPushButton* button = screen->Button(confirm.isEmpty() ? screen->decl().enterButton : confirm);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        t.Pump();
    }
    // The box still shows what was typed.
    void Kept(const QString& box, const QString& typed) const
    {
        ASSERT_TRUE(screen && screen->isOpen()) << "the screen closed on work not saved";
        EXPECT_EQ(screen->Field(box)->text().trimmed(), typed);
    }
    void Close(RefusedWriterTest& t)
    {
        if (screen && screen->isOpen())
            screen->Unload();
        screen.reset();
        t.Pump();
    }
};

// A key typed and taken with Enter (or Tab where Enter would confirm), as
// the clerk leaves a key box.
template <class Screen>
void TypeKey(Screen& screen, RefusedWriterTest& t, const QString& box, const QString& key, Qt::Key end = Qt::Key_Return)
{
    zeptest::Type(&screen, box, key);
    QTest::keyClick(screen.Field(box), end);
    t.Pump();
}

// The case of a one-level catalog whose new row is typed: its key and one
// text, "Aceptar"; refused at the row's insert and at the commit.
template <class Screen>
WriterCase NewCatalogRow(const char* name, const QString& covers, const QString& table,
                                           void (*registration)(), const QString& keyBox, const QString& key,
                                           const QString& textBox, const QString& text, const QString& stored,
                                           const QString& written, std::function<void(Screen&)> show,
                                           Qt::Key keyEnd = Qt::Key_Return)
{
    auto s = std::make_shared<RowScreen<Screen>>();
    s->show = std::move(show);
    s->fill = [=](Screen& screen, RefusedWriterTest& t) {
        TypeKey(screen, t, keyBox, key, keyEnd);
        zeptest::Type(&screen, textBox, text);
    };
    return {
        .name = name,
        .covers = {covers},
        .resetTables = {table},
        .prepare = [registration](RefusedWriterTest&) { registration(); },
        .steps = {{.what = "the row", .table = table, .event = u"INSERT"_s, .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = table, .event = u"INSERT"_s, .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s, textBox, stored](RefusedWriterTest&) { s->Kept(textBox, stored); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(table, written),
        .done = u"1"_s,
        .back = {u"DELETE FROM %1 WHERE %2"_s.arg(table, written)},
    };
}

} // namespace zeptest::refusals
