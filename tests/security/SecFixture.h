#pragma once
// Shared set-up of the security tests: a throw-away database per engine with
// the security tables and a few rows, the directory simulator, the frame, the
// sites file, recorded messages and a small script runner that acts on screens
// as they open (the screen calls wait in nested event loops).

#include "tests/support/TestDb.h"

#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace sectest {

using qv::data::Engine;
using zeptest::EngineName;

// Port of the simulator started by main().
int SimPort();
QString TempRoot();

// Steps run in order, each once its condition holds; polled from the event
// loop, so they also run inside the nested loops of screen calls. A step
// whose condition does not come within about 20 seconds fails the case and
// closes the screens and dialogs open, so that the case ends; should it
// still not end within 5 seconds more, the test program ends (status 1).
class Script {
public:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    explicit Script(std::vector<Step> steps);
    ~Script();
    bool Done() const { return next_ >= steps_.size(); }
    size_t StepsRun() const { return next_; }

private:
    void tick();
    static constexpr int kStuckTicks = 4000;   // of 5 ms
    static constexpr int kGraceTicks = 1000;
    std::vector<Step> steps_;
    size_t next_ = 0;
    int ticks_ = 0;
    bool stuck_ = false;
    QTimer timer_;
};

class SecTest : public zeptest::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The open screen of that name, or nullptr.
    qv::QVScreen* Open(const QString& name) const;
    std::function<bool()> IsOpen(const QString& name) const {
        return [this, name] { return Open(name) != nullptr; };
    }
    template <class W>
    W* Child(const QString& screen, const QString& name) const {
        qv::QVScreen* s = Open(screen);
        return s ? s->findChild<W*>(name) : nullptr;
    }
    // Types into a field like a user (focus, keys).
    void Type(const QString& screen, const QString& field, const QString& text);
    void Click(const QString& screen, const QString& button);

    // A statement through a connection of its own; "" for NULL / no row.
    using DbTest::Peek;
    int Count(const QString& sql) { return Peek(sql).toInt(); }
    bool Exec(const QString& sql);
    // Rows of the log.
    int LogRows() { return Count("SELECT COUNT(*) FROM ZEP.LOGSYSTEM"); }

    // The good site (1) and a site the database refuses (2).
    QString GoodServer() const;
    QString GoodService() const;
    QString BadService() const;
    // Writes PREFERENCIAS.XML with the given sites (svc, srv, dsc).
    void WriteSites(const std::vector<std::array<QString, 3>>& sites);
    void PublishVersion(const QString& version);
    bool IsPg() const { return GetParam() == Engine::Postgres; }

    std::unique_ptr<QTemporaryDir> files;   // PREFERENCIAS.XML, location.xml
    std::unique_ptr<qv::MainForm> frame;
    std::vector<QString> messages;
    std::vector<QString> opened;   // addresses handed to the desktop
    std::vector<int> endCodes;
    std::unique_ptr<qv::ScopedMessageHandler> msgs;
    bool answerYes = true;

private:
    void seed();
};

} // namespace sectest
