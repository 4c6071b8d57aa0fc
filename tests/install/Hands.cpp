// The hands of the clerk's day on the installed programs: a Qt plugin that the
// test gives an installed program through Qt's own plugin variables
// (QT_PLUGIN_PATH, QT_QPA_GENERIC_PLUGINS=zephands:<socket>); it is never
// installed. It answers on a local socket of the test's own and gives the
// program the events a mouse and a keyboard give, on the program's thread, as
// the user-path tests do inside their programs: a click on the menu bar and
// its pop-ups, keys typed into the widget that has the focus, a click on a
// button, a grid cell, a list's entry, and the answer of a message box.
//
// One request a line, one answer a line (JSON). A request that acts is
// answered at once with {"ok": true} once its target is there, and done right
// afterwards: whatever it opens then waits in its own event loop while the
// test goes on asking "state". {"ok": false, "why": ...} when the target is
// not there (yet).
//
//   {"op": "state"}                        the active screen, focus, messages, windows
//   {"op": "activate"}                     the program's window made active, as a desktop does
//   {"op": "menu", "path": [...], "item"}  the entry of the menu bar (path empty) or of its pop-up
//   {"op": "click", "button"}              a button of the active screen
//   {"op": "widget", "name"}               a click on a widget of the active screen
//   {"op": "type", "text"} / {"op": "key", "key", "ctrl"}   into the focused widget
//   {"op": "list", "combo"} / {"op": "pick", "combo", "entry"}   a list opened, an entry taken
//   {"op": "cell", "grid", "row", "column"} / {"op": "rows", "grid", "column"}
//   {"op": "tab", "tabs", "caption"}       a click on the tab of that caption
//   {"op": "answer"}                       the message box shown answered Yes, else OK
//   {"op": "window", "button"}             a button of the newest window of its own (a viewer)
//   {"op": "close", "screen"}              the window of the screen named, closed as its close box
//                                          does, while that screen is the active one: a close meant
//                                          for a screen that has gone (its own press closed it)
//                                          never reaches the screen in front after it
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGenericPlugin>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScrollArea>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

QString plain(QString caption) {
    caption.remove(QLatin1Char('&'));
    return caption.section(QLatin1Char('\t'), 0, 0).trimmed();
}

QMainWindow* frame() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("qv::MainForm")) return qobject_cast<QMainWindow*>(w);
    return nullptr;
}

QWidget* activeScreen() {
    QMainWindow* f = frame();
    QMdiArea* area = f ? f->findChild<QMdiArea*>() : nullptr;
    QMdiSubWindow* sub = area ? area->currentSubWindow() : nullptr;
    // the screen, held in its window through a scroller
    QWidget* held = sub && sub->isVisible() ? sub->widget() : nullptr;
    if (auto* scroller = qobject_cast<QScrollArea*>(held)) held = scroller->widget();
    return held && held->inherits("qv::QVScreen") ? held : nullptr;
}

QAction* byCaption(const QList<QAction*>& actions, const QString& caption) {
    for (QAction* a : actions)
        if (a->isVisible() && !a->isSeparator() && plain(a->text()) == caption) return a;
    return nullptr;
}

QMenu* popupOf(const QJsonArray& path) {
    QMainWindow* f = frame();
    QMenu* m = nullptr;
    for (int i = 0; f && i < path.size(); ++i) {
        QAction* a = byCaption(i == 0 ? f->menuBar()->actions() : m->actions(), path[i].toString());
        m = a ? a->menu<QMenu*>() : nullptr;
        if (!m) return nullptr;
    }
    return m;
}

QAbstractButton* buttonIn(QWidget* root, const QString& name) {
    if (!root) return nullptr;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->isVisible() && (b->objectName() == name || plain(b->text()) == name || plain(b->toolTip()) == name))
            return b;
    return nullptr;
}

QList<QMessageBox*> shownMessages() {
    QList<QMessageBox*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) out << box;
    return out;
}

QJsonObject state() {
    QJsonObject out;
    QWidget* s = activeScreen();
    bool shown = false;
    if (s && s->isVisible() && s->width() > 20 && s->height() > 20)
        for (QWidget* w : s->findChildren<QWidget*>()) shown = shown || (w->isVisible() && w->width() > 0);
    out["screen"] = s ? s->objectName() : QString();
    out["shown"] = shown;
    out["open"] = s && s->property("open").toBool();
    QMainWindow* f = frame();
    out["frame"] = f && f->isVisible();
    out["frameActive"] = f && f->isActiveWindow();
    QWidget* focus = QApplication::focusWidget();
    out["focus"] = focus ? (focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className())
                                                          : focus->objectName())
                         : QString();
    QJsonArray messages;
    for (QMessageBox* box : shownMessages()) messages.append(box->text());
    out["messages"] = messages;
    QJsonArray windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != f && !qobject_cast<QMenu*>(w))
            windows.append(QString::fromLatin1(w->metaObject()->className()) + u' ' + w->windowTitle());
    out["windows"] = windows;
    return out;
}

QJsonObject refused(const QString& why) { return {{"ok", false}, {"why", why}}; }

class Hands : public QObject {
public:
    explicit Hands(const QString& socketPath) {
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        QLocalServer::removeServer(socketPath);
        if (!server_.listen(socketPath)) qWarning("zephands: cannot listen on %s", qPrintable(socketPath));
        connect(&server_, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* s = server_.nextPendingConnection()) {
                connect(s, &QLocalSocket::readyRead, this, [this, s] { serve(s); });
                connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

private:
    void serve(QLocalSocket* s) {
        while (s->canReadLine()) {
            const QJsonObject request = QJsonDocument::fromJson(s->readLine()).object();
            std::function<void()> act;
            QJsonObject answer = handle(request, act);
            if (!answer.contains("ok")) answer["ok"] = true;
            s->write(QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n');
            s->flush();
            // Done once answered, from the program's event loop: what the
            // input opens waits in a loop of its own, which serves the test.
            if (act) QTimer::singleShot(0, this, act);
        }
    }

    QJsonObject handle(const QJsonObject& r, std::function<void()>& act) {
        const QString op = r["op"].toString();
        if (op == u"state") return state();
        QMainWindow* f = frame();
        if (op == u"activate") {
            if (!f || !f->isVisible()) return refused("no main window");
            act = [f = QPointer<QMainWindow>(f)] {
                if (f) f->activateWindow();
            };
            return {};
        }
        if (op == u"menu") {
            const QJsonArray path = r["path"].toArray();
            QWidget* where = nullptr;
            QList<QAction*> actions;
            if (path.isEmpty()) {
                if (!f || !f->menuBar()->isVisible()) return refused("no menu bar");
                where = f->menuBar();
                actions = where->actions();
            } else {
                QMenu* m = popupOf(path);
                if (!m || !m->isVisible()) return refused("the pop-up is not shown");
                where = m;
                actions = m->actions();
            }
            QAction* a = byCaption(actions, r["item"].toString());
            if (!a || !a->isEnabled()) return refused("no such entry, or disabled");
            const QPoint at = path.isEmpty() ? f->menuBar()->actionGeometry(a).center()
                                             : static_cast<QMenu*>(where)->actionGeometry(a).center();
            act = [w = QPointer<QWidget>(where), at] {
                if (w) QTest::mouseClick(w, Qt::LeftButton, {}, at);
            };
            return {};
        }
        if (op == u"type" || op == u"key") {
            QWidget* w = QApplication::focusWidget();
            if (!w) return refused("nothing has the focus");
            const QString text = r["text"].toString();
            const auto key = Qt::Key(r["key"].toInt());
            const auto modifiers = r["ctrl"].toBool() ? Qt::ControlModifier : Qt::NoModifier;
            act = [w = QPointer<QWidget>(w), op, text, key, modifiers] {
                if (!w) return;
                if (op == u"type") QTest::keyClicks(w, text);
                else QTest::keyClick(w, key, modifiers);
            };
            return {};
        }
        if (op == u"answer") {
            const QList<QMessageBox*> boxes = shownMessages();
            if (boxes.isEmpty()) return refused("no message shown");
            QMessageBox* box = boxes.last();
            QAbstractButton* b = box->button(QMessageBox::Yes);
            if (!b) b = box->button(QMessageBox::Ok);
            if (!b) b = static_cast<QAbstractButton*>(box->defaultButton());
            if (!b) return refused("the message has no Yes nor OK");
            act = [b = QPointer<QAbstractButton>(b)] {
                if (b) QTest::mouseClick(b, Qt::LeftButton);
            };
            return {{"text", box->text()}};
        }
        if (op == u"window") {
            QAbstractButton* b = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != f && !qobject_cast<QMenu*>(w))
                    if (QAbstractButton* found = buttonIn(w, r["button"].toString())) b = found;
            if (!b || !b->isEnabled()) return refused("no window with that button");
            act = [b = QPointer<QAbstractButton>(b)] {
                if (b) QTest::mouseClick(b, Qt::LeftButton);
            };
            return {};
        }
        QWidget* s = activeScreen();
        if (!s) return refused("no active screen");
        if (op == u"close") {
            const QString meant = r["screen"].toString();
            if (meant.isEmpty()) return refused("a close names the screen it closes");
            if (s->objectName() != meant) return refused("the screen " + meant + " is not in front: " + s->objectName() + " is");
            // its window, whatever holds the screen in it (a scroller)
            QWidget* window = s->parentWidget();
            while (window && !qobject_cast<QMdiSubWindow*>(window)) window = window->parentWidget();
            if (!window) return refused("the screen " + s->objectName() + " has no window of its own");
            // Done later, from the event loop: by then the screen may have
            // gone (closed by its own press) and another be in front.
            act = [sub = QPointer<QWidget>(window), meant] {
                QWidget* front = activeScreen();
                if (sub && front && front->objectName() == meant) sub->close();
            };
            return {};
        }
        if (op == u"click") {
            QAbstractButton* b = buttonIn(s, r["button"].toString());
            if (!b || !b->isEnabled()) return refused("no such button on " + s->objectName() + ", or disabled");
            act = [b = QPointer<QAbstractButton>(b)] {
                if (b) QTest::mouseClick(b, Qt::LeftButton);
            };
            return {};
        }
        if (op == u"widget") {
            QWidget* w = s->findChild<QWidget*>(r["name"].toString());
            if (!w || !w->isVisible() || !w->isEnabled()) return refused("no such widget on " + s->objectName());
            act = [w = QPointer<QWidget>(w)] {
                if (w) QTest::mouseClick(w, Qt::LeftButton);
            };
            return {};
        }
        if (op == u"list" || op == u"pick") {
            auto* c = s->findChild<QComboBox*>(r["combo"].toString());
            if (!c || !c->isVisible() || !c->isEnabled()) return refused("no such list on " + s->objectName());
            if (op == u"list") {
                act = [c = QPointer<QComboBox>(c)] {
                    if (c) QTest::mouseClick(c, Qt::LeftButton);
                };
                return {};
            }
            if (!c->view()->isVisible()) return refused("the list's entries are not shown");
            int target = -1;
            for (int i = 0; i < c->count() && target < 0; ++i)
                if (c->itemText(i).startsWith(r["entry"].toString())) target = i;
            if (target < 0) return refused("no entry starts with that text");
            act = [c = QPointer<QComboBox>(c), target] {
                if (!c) return;
                QAbstractItemView* v = c->view();
                int at = v->currentIndex().isValid() ? v->currentIndex().row() : 0;
                for (; at < target; ++at) QTest::keyClick(v, Qt::Key_Down);
                for (; at > target; --at) QTest::keyClick(v, Qt::Key_Up);
                QTest::keyClick(v, Qt::Key_Return);
            };
            return {};
        }
        if (op == u"tab") {
            auto* tabs = s->findChild<QTabWidget*>(r["tabs"].toString());
            if (!tabs || !tabs->isVisible()) return refused("no such tabs on " + s->objectName());
            int at = -1;
            for (int i = 0; i < tabs->count() && at < 0; ++i)
                if (tabs->tabText(i).remove(u'&') == r["caption"].toString()) at = i;
            if (at < 0 || !tabs->isTabEnabled(at)) return refused("no such tab, or disabled");
            QTabBar* bar = tabs->tabBar();
            const QPoint where = bar->tabRect(at).center();
            act = [bar = QPointer<QTabBar>(bar), where] {
                if (bar) QTest::mouseClick(bar, Qt::LeftButton, {}, where);
            };
            return {};
        }
        auto* grid = s->findChild<QAbstractItemView*>(r["grid"].toString());
        if (!grid || !grid->model()) return refused("no such grid on " + s->objectName());
        const int column = r["column"].toInt();
        if (op == u"rows") {
            QJsonArray rows;
            for (int i = 0; i < grid->model()->rowCount(); ++i)
                rows.append(grid->model()->index(i, column).data().toString().trimmed());
            return {{"rows", rows}};
        }
        if (op == u"cell") {
            const QModelIndex index = grid->model()->index(r["row"].toInt(), column);
            if (!index.isValid()) return refused("no such cell");
            act = [grid = QPointer<QAbstractItemView>(grid), index = QPersistentModelIndex(index)] {
                if (!grid || !index.isValid()) return;
                grid->scrollTo(index);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
            };
            return {};
        }
        return refused("unknown request " + op);
    }

    QLocalServer server_;
};

class HandsPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "Hands.json")
public:
    QObject* create(const QString& key, const QString& parameters) override {
        if (key.compare(QLatin1String("zephands"), Qt::CaseInsensitive) != 0) return nullptr;
        return new Hands(parameters);
    }
};

} // namespace

#include "Hands.moc"
