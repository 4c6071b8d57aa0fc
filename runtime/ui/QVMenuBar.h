#pragma once
// Run-time menu bar and tool bar of the main frame. The menu is a table of
// entries (index 1..ItemCount) filled by the default menu or by a program's
// menu module; each command entry delivers its id to the frame's command
// routing when clicked. Entry states (caption, checked, enabled, visible,
// separator) can be saved per screen name and restored when the screen is
// activated again.

#include <QList>
#include <QPointer>
#include <QString>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace qv {

class MainForm;
class QVScreen;

class QVMenuBar {
public:
    struct Entry {
        int kind = 0;            // 2 in use, 0 free
        QString caption;         // with "\t" + shortcut text when one was given
        QString id;
        bool enabled = true, checked = false, visible = true, separator = false, popup = false;
        int parent = 0;          // parent entry index, 0 for the menu bar
        QPointer<QMenu> menu;    // pop-ups: own menu
        QPointer<QAction> action;
    };

    QVMenuBar() = default;
    ~QVMenuBar();
    QVMenuBar(const QVMenuBar&) = delete;
    QVMenuBar& operator=(const QVMenuBar&) = delete;

    // Clears the built menu (with redraw) and makes an empty table of n entries.
    void setItemCount(int n);
    int ItemCount() const { return int(entries_.size()); }
    void SetCount(int n);   // resize keeping entries
    int ItemTotal() const { return itemTotal_; }
    void setItemTotal(int n) { itemTotal_ = n; }
    void setTargetForm(MainForm* form);
    MainForm* TargetForm() const;
    QVScreen* EventsForm() const;
    void setEventsForm(QVScreen* s);
    QVScreen* UserForm() const;
    void setUserForm(QVScreen* s);

    // Name of the screen whose entry states the menu shows.
    QString CurrentForm;

    void AddMnu(int parent, int index, const QString& caption, const QString& id, bool popup = false,
                bool visible = true, bool enabled = true, bool checked = false,
                bool separator = false, const QString& shortcut = {});
    void DelMnu(int index);
    void ClearMenu(bool redraw);
    void ClearOptions();
    void Refresh();
    void showPopup(const QString& id, int xTwips, int yTwips);

    int GetLevel(const QString& id) const;      // index of the first entry with the id, 0 none
    QMenu* GetHandle(const QString& id) const;  // a pop-up's menu
    QString QVMnuId(int index) const;
    const Entry* entry(int index) const;

    QString Caption(const QString& id) const;
    bool Checked(const QString& id) const;
    bool Enabled(const QString& id) const;
    void SetCaption(const QString& id, const QString& caption);
    void Check(const QString& id, bool state);
    void Enable(const QString& id, bool state);

    void SaveStatus(const QString& screenName);
    void LoadStatus(const QString& screenName);

private:
    struct SavedSet {
        QString name;
        struct State { QString id, caption; bool checked, enabled, visible, separator; };
        std::vector<State> states;
    };
    Entry* inUse(const QString& id);
    const Entry* inUse(const QString& id) const;
    void applyCaption(Entry& e);
    void destroyEntry(Entry& e);

    std::vector<Entry> entries_;   // entries_[i-1] is entry i
    int itemTotal_ = 0;
    QPointer<MainForm> target_;
    QPointer<QVScreen> events_;
    QPointer<QVScreen> user_;
    std::vector<SavedSet> saved_;
};

class QVToolBar {
public:
    void setTBar(QToolBar* bar);
    QToolBar* TBar() const;
    void setItemCount(int n) { itemCount_ = n; }
    int ItemCount() const { return itemCount_; }

    // Adds a button delivering `key` to the command routing, or a separator.
    void AddBtn(const QString& key, const QString& toolTip, const QString& picture, bool separator);
    void Enabled(const QString& key, bool state);
    void SetToolTip(const QString& key, const QString& text);
    void ClearToolBar();
    QAction* button(const QString& key) const;

private:
    QPointer<QToolBar> bar_;
    int itemCount_ = 0;
};

} // namespace qv
