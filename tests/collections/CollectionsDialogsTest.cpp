// The collections dialogs and panels as the clerk reads them: the texts each
// dialog shows, the title of a panel's "Fecha inválida", the review date
// emptied when it is no date, and the answers of a dialog left without
// confirming, whatever the caller passed in.
#include "CollectionsDb.h"
#include "tests/support/UserInput.h"

#include "revenue/collections/WASIGNARFECHAREVISION.h"
#include "revenue/collections/WWCONSULTASX.h"
#include "revenue/collections/WWPAPLICACOBROFACTURA.h"
#include "revenue/collections/WWPCANCELAFACT.h"
#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"
#include "revenue/collections/WWSEGUIMIENTOX.h"
#include "runtime/core/Message.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace collectionstest;

namespace {

template <class T>
T* OpenScreen()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* s = qobject_cast<T*>(w); s && s->isOpen())
            return s;
    return nullptr;
}

QStringList Labels(const QWidget& screen)
{
    QStringList out;
    for (const QLabel* l : screen.findChildren<QLabel*>())
        if (l->isVisible())
            out << l->text();
    return out;
}

// The field typed over as the clerk does, then left with Tab.
void TypeAndLeave(QLineEdit* e, const QString& text)
{
    ASSERT_TRUE(e);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class CollectionsDialogs : public CollectionsDbTest {
protected:
    void SetUp() override
    {
        CollectionsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // the titles too, beside the texts the fixture records
        titles_ = std::make_unique<qv::ScopedMessageHandler>([this](const qv::MessageRequest& r) {
            messages << r.text;
            titles << r.title;
            return qv::MsgAnswer::Ok;
        });
    }
    void TearDown() override
    {
        titles_.reset();
        CollectionsDbTest::TearDown();
    }
    // While the dialog T waits over the test, `work` runs on it.
    template <class T>
    void WhenOpen(std::function<void(T&)> work)
    {
        QTimer::singleShot(0, zeptest::ThisTest(), [work] {
            if (auto* d = OpenScreen<T>())
                work(*d);
        });
    }
    QStringList titles;

private:
    std::unique_ptr<qv::ScopedMessageHandler> titles_;
};

TEST_P(CollectionsDialogs, EachDialogShowsTheTextsItAsksWith)
{
    QStringList review, cancel;
    WhenOpen<revenue::WASIGNARFECHAREVISION>([&](revenue::WASIGNARFECHAREVISION& d) {
        review = Labels(d);
        QTest::mouseClick(d.Button("Btn_cancel"), Qt::LeftButton);
    });
    revenue::WASIGNARFECHAREVISION reviewDialog;
    qv::Date date;
    short event = 0;
    reviewDialog.QVObjDsp(date, event);
    EXPECT_TRUE(review.contains("Por favor, ingrese una fecha de revisón para los elementos seleccionados."))
        << review.join('|').toStdString();
    EXPECT_TRUE(review.contains("Fecha: ")) << review.join('|').toStdString();

    WhenOpen<revenue::WWPCANCELAFACT>([&](revenue::WWPCANCELAFACT& d) {
        cancel = Labels(d);
        QTest::mouseClick(d.Button("Btn_cancel"), Qt::LeftButton);
    });
    revenue::WWPCANCELAFACT cancelDialog;
    short branch = 1, unit = 2, tipdoc = 1, warehouse = 2, tipcte = 1;
    QString series = "A", folio = "00000071";
    cancelDialog.QVObjDsp(branch, unit, series, folio, tipdoc, warehouse, tipcte);
    EXPECT_TRUE(cancel.contains("Asigne los siguientes datos para cancelar el CFD:")) << cancel.join('|').toStdString();
    EXPECT_TRUE(cancel.contains("Serie") && cancel.contains("Folio")) << cancel.join('|').toStdString();
}

// A date that is none is told, titled with the dialog's name, and emptied.
TEST_P(CollectionsDialogs, AnImpossibleReviewDateIsToldAndEmptied)
{
    QString left;
    WhenOpen<revenue::WASIGNARFECHAREVISION>([&](revenue::WASIGNARFECHAREVISION& d) {
        auto* e = d.findChild<QLineEdit*>("edtQVVFecharev");
        TypeAndLeave(e, "31/02/2025");
        left = e ? e->text().trimmed() : "<no field>";
        QTest::mouseClick(d.Button("Btn_cancel"), Qt::LeftButton);
    });
    revenue::WASIGNARFECHAREVISION dialog;
    qv::Date date;
    short event = 0;
    dialog.QVObjDsp(date, event);
    EXPECT_EQ(messages, QStringList{"Fecha inválida"});
    EXPECT_EQ(titles, QStringList{"AsignarFechaRevision"});
    EXPECT_EQ(left, "");
}

// Left with its Cancel, a dialog answers as it started, not with what the
// caller had in the variables it passed.
TEST_P(CollectionsDialogs, ADialogLeftWithoutConfirmingAnswersItsStartValues)
{
    {
        WhenOpen<revenue::WASIGNARFECHAREVISION>([](revenue::WASIGNARFECHAREVISION& d) {
            QTest::mouseClick(d.Button("Btn_cancel"), Qt::LeftButton);
        });
        revenue::WASIGNARFECHAREVISION dialog;
        qv::Date date = qv::Date::fromYmd(2026, 12, 1);
        short event = 1;
        dialog.QVObjDsp(date, event);
        EXPECT_EQ(event, 0);
        EXPECT_TRUE(date.isEmpty()) << date.toQDate().toString(Qt::ISODate).toStdString();
    }
    {
        WhenOpen<revenue::WWPAPLICACOBROFACTURA>([](revenue::WWPAPLICACOBROFACTURA& d) {
            QTest::mouseClick(d.Button("Btn_cancel"), Qt::LeftButton);
        });
        revenue::WWPAPLICACOBROFACTURA dialog;
        short branch = 1, unit = 2, form = 1, bank = 2;
        QString account = "12345678";
        qv::Date date = qv::Date::fromYmd(2026, 12, 1);
        qint64 number = 77;
        dialog.QVObjDsp(branch, unit, account, date, form, number, bank);
        EXPECT_EQ(form, 0);
        EXPECT_EQ(bank, 0);
        EXPECT_EQ(number, 0);
        EXPECT_TRUE(date.isEmpty()) << date.toQDate().toString(Qt::ISODate).toStdString();
        EXPECT_EQ(account.trimmed(), "");
        EXPECT_EQ(branch, 1);   // what comes in goes back as it came
        EXPECT_EQ(unit, 2);
    }
}

// Each panel titles its "Fecha inválida" with its own name.
TEST_P(CollectionsDialogs, EachPanelTitlesItsInvalidDateWithItsName)
{
    const struct {
        const char* title;
        std::function<std::unique_ptr<revenue::WWPCONTROLCOBRANZAVW>()> make;
    } panels[] = {
        {"wpControlCobranzaVW", [] { return std::make_unique<revenue::WWPCONTROLCOBRANZAVW>(); }},
        {"WSeguimientoX", [] { return std::make_unique<revenue::WWSEGUIMIENTOX>(); }},
        {"WConsultasX", [] { return std::make_unique<revenue::WWCONSULTASX>(); }},
    };
    for (const auto& p : panels) {
        SCOPED_TRACE(p.title);
        messages.clear();
        titles.clear();
        std::unique_ptr<revenue::WWPCONTROLCOBRANZAVW> panel = p.make();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        QString user = "ADMIN";
        panel->QVObjDsp(branch, unit, user);
        Pump();
        TypeAndLeave(panel->findChild<QLineEdit*>("edtQVVVfechainicio"), "31/02/2026");
        EXPECT_EQ(messages, QStringList{"Fecha inválida"});
        EXPECT_EQ(titles, QStringList{p.title});
        panel->Unload();
        Pump();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CollectionsDialogs, zeptest::BothEngines(), EngineName);

} // namespace
