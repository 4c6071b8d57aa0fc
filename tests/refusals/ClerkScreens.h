#pragma once
// What the cases of payables/, single_window/ and treasury/ share: a screen
// opened once and typed into, pressed again as the refusal left it; the
// output question of a print and a parameter question answered as the clerk
// answers them; the viewers a print left, counted and closed; the steps of a
// row screen's new record; an answer of the factoring platform imported.

#include "tests/refusals/RefusedWriters.h"
#include "tests/support/UserInput.h"

#include "runtime/report/ReportViewer.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QList>
#include <QLineEdit>
#include <QObject>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace zeptest::refusals {

// The case's screen unloaded while it is still loaded (one whose close was
// asked for and has not run yet too) and let go.
template <class Screen>
void UnloadScreen(std::unique_ptr<Screen>& screen, RefusedWriterTest& t)
{
    if (screen && screen->isLoaded())
        screen->Unload();
    screen.reset();
    t.Pump();
}

// The viewers a print showed, closed; how many there were.
inline int TakeViewers()
{
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    const int shown = int(viewers.size());
    for (auto* v : viewers)
        delete v;
    return shown;
}

// An answer of the factoring platform in a folder of its own ("answer.txt"),
// as the clerk chooses it in the panel's dialog.
struct AnswerFile {
    QTemporaryDir dir;
    QString path;
    void Write(const QString& text)
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("answer.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
    }
};

// The import run as its panel runs it once the file is chosen, its listing
// closed; what it did is read from the database and the messages.
template <class Procedure, class... Rest>
void ImportAnswer(RefusedWriterTest& t, const AnswerFile& answer, Rest... rest)
{
    Procedure::Execute(answer.path, QString(), rest...);
    t.Pump();
    TakeViewers();
}

// The program's next question dialog (AskDia2), once it comes (within five
// seconds; an answer armed for a question that never came ends with the
// test), answered by `answer`.
inline void WhenAsked(std::function<void(AskDia2&)> answer)
{
    auto* timer = new QTimer(zeptest::ThisTest());
    timer->setInterval(20);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, answer = std::move(answer)] {
        auto* dialog = qobject_cast<AskDia2*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++*tries > 250)
                timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        answer(*dialog);
    });
    timer->start();
}

// The panel of the visible modal call of its kind, once its loop runs.
template <class Panel>
Panel* Shown()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* p = qobject_cast<Panel*>(w); p && p->isVisible())
            return p;
    return nullptr;
}

// A panel that runs its own modal call (the contra-recibo print, the
// cancellation): `steps` as the clerk works it once it shows (looked for
// while the call's loop runs, for five seconds at most), then "Salir".
template <class Panel>
void InModalPanel(const std::function<void()>& call, const std::function<void(Panel&)>& steps)
{
    auto* timer = new QTimer(zeptest::ThisTest());
    timer->setInterval(20);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, steps] {
        Panel* panel = Shown<Panel>();
        if (!panel) {
            if (++*tries > 250) {
                timer->deleteLater();
                ADD_FAILURE() << "the panel did not open";
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        steps(*panel);
        zeptest::Press(panel, QStringLiteral("Btn_cancel1"));
    });
    timer->start();
    call();
}

// The next output question of a print ("Pantalla", "Impresora", "Archivo"),
// answered "Pantalla" and OK as the clerk answers it.
inline void AnswerScreenOutput()
{
    WhenAsked([](AskDia2& dialog) {
        if (QComboBox* output = dialog.AskCombo.isEmpty() ? nullptr : dialog.AskCombo.last();
            output && output->isVisible())
            zeptest::Choose(output, 0);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("AskBtn0")), Qt::LeftButton);
    });
}

// The next question of the program's parameter dialog answered as the clerk
// answers it: `typed` into its first box, then "Aceptar".
inline void AnswerAsked(const QString& typed)
{
    WhenAsked([typed](AskDia2& dialog) {
        if (!dialog.AskTBox.isEmpty()) {
            QLineEdit* box = dialog.AskTBox[0];
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, typed);
        }
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("AskBtn0")), Qt::LeftButton);
    });
}

// The steps of a new record of a row screen, refused at its insert and at
// the commit. A duplicate is told in the engine's words, "Ya existe el
// registro", and the clerk put back on the key: the next confirm of the same
// key writes what was typed after it.
inline QList<RefusedStep> NewRecordSteps(const char* what, const QString& table)
{
    return {{.what = what, .table = table, .event = QStringLiteral("INSERT"),
             .duplicate = QStringLiteral("Ya existe el registro")},
            {.what = "the commit", .table = table, .event = QStringLiteral("INSERT"), .at = Refusal::At::Commit}};
}

// The rows of `table` that `where` selects, kept aside in a table of the
// same schema (`keep` makes the copy), and put back as they were
// (`restore`): for a case whose press deletes or rewrites rows it did not
// make.
struct KeptRows {
    QStringList keep, restore;
};
inline KeptRows KeepRows(const QString& table, const QString& where)
{
    const QString copy = table.section(u'.', 0, 0) + QStringLiteral(".ZZ_KEEP_") + table.section(u'.', 1);
    return {{QStringLiteral("DROP TABLE IF EXISTS %1").arg(copy),
             QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2 WHERE %3").arg(copy, table, where)},
            {QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where),
             QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(table, copy)}};
}

// A tick box clicked on its mark, as the mouse turns it over.
inline void ClickTickBox(QWidget* box)
{
    ASSERT_NE(box, nullptr) << "no such tick box";
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QApplication::processEvents();
}

// A screen opened as its menu or its panel opens it (`show`) and typed into
// once (`fill`): a refused press leaves its boxes as they are for the next.
template <class Screen>
struct Opened {
    std::unique_ptr<Screen> screen;
    std::function<void(Screen&)> show;
    std::function<void(Screen&, RefusedWriterTest&)> fill;

    void Open(RefusedWriterTest& t)
    {
        if (screen && screen->isVisible())
            return;
        screen = std::make_unique<Screen>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        show(*screen);
        t.Pump();
        if (fill)
            fill(*screen, t);
    }
    // A button of the screen, clicked.
    void Press(RefusedWriterTest& t, const QString& button)
    {
        ASSERT_TRUE(screen && screen->isVisible()) << "the screen is not open";
        zeptest::Press(screen.get(), button);
        t.Pump();
    }
    void StillOpen() const { ASSERT_TRUE(screen && screen->isVisible()) << "the screen closed on work not done"; }
    void Close(RefusedWriterTest& t)
    {
        screen.reset();
        t.Pump();
    }
};

} // namespace zeptest::refusals
