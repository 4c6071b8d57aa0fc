#pragma once
// The reload of a panel whose list follows its filter fields: a changed
// filter makes a reload pending, and the panel runs it when the user confirms
// or the grid takes the focus (the `stale` hook); the refresh command always
// reloads. A reload runs once however often it is asked for, and never inside
// one under way (a load that moves the focus to the grid asks again).
//
// `read` takes the fields' values and calls Mark() when a filter changed;
// `load` reads the list and shows the fields again.

#include <functional>
#include <utility>

namespace qv::screens {

class PendingReload {
public:
    PendingReload(std::function<void()> read, std::function<void()> load)
        : read_(std::move(read)), load_(std::move(load))
    {
    }

    void Mark() { pending_ = true; }
    void Clear() { pending_ = false; }
    bool Pending() const { return pending_; }

    // The fields read; true when a reload is pending (false while one runs).
    bool Stale()
    {
        if (running_)
            return false;
        read_();
        return pending_;
    }

    // The fields read, then the list loaded when a reload is pending.
    void Run()
    {
        if (running_)
            return;
        running_ = true;
        read_();
        if (pending_) {
            pending_ = false;
            load_();
        }
        running_ = false;
    }

    // The fields read and the list loaded, pending or not.
    void Force()
    {
        read_();
        pending_ = true;
        Run();
    }

private:
    std::function<void()> read_, load_;
    bool pending_ = false;
    bool running_ = false;
};

} // namespace qv::screens
