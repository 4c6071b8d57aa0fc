// A second program for the two-program receipt test, on the given PostgreSQL
// database (tests/support/Worker.h): once told to go, it makes receipts of
// series RW of branch 1, unit 1, warehouse 1 as a clerk does on the receipt
// screen (the number proposed as the receipts panel proposes it, bank and
// account picked, client typed, one line typed in the grid, the lines left);
// each operation gives <number shown> <proposed number>.
//
//   receipt_worker CONNINFO COUNT

#include "tests/screens/GridDriver.h"

#include "revenue/receipts/PFOLREC_MOD.h"
#include "revenue/receipts/TFACT.h"
#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "tests/support/Worker.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>

namespace {

void Pump()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

template <class W = QWidget>
W* Ctl(revenue::TFACT& s, const char* name)
{
    return qobject_cast<W*>(s.Control(QString::fromLatin1(name)));
}

void Type(revenue::TFACT& s, const char* name, const QString& text)
{
    auto* e = Ctl<QLineEdit>(s, name);
    e->setFocus();
    Pump();
    e->selectAll();
    QTest::keyClicks(e, text);
}

bool Choose(revenue::TFACT& s, const char* name, const QString& caption)
{
    auto* combo = Ctl<QComboBox>(s, name);
    combo->setFocus();
    Pump();
    combo->showPopup();
    Pump();
    return gridtest::ChooseEntry(caption);
}

void Press(revenue::TFACT& s, const char* name)
{
    QTest::mouseClick(Ctl<QPushButton>(s, name), Qt::LeftButton);
    Pump();
}

// One receipt from the proposed number to the lines left; the number the
// screen showed once its header was written ("-" when it was not).
QString OneReceipt(const QString& proposed)
{
    revenue::TFACT screen;
    screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short tipdoc = 2, tipcte = 2, emfc = 1, scfc = 1, alfc = 1;
    int client = 0, consec = proposed.toInt();
    QString number = proposed, mode = QStringLiteral("INS"), series = QStringLiteral("RW"),
            branch = QStringLiteral("OFICINAS CENTRALES"), unit = QStringLiteral("UNIDAD CENTRAL");
    screen.QVObjDsp(tipdoc, tipcte, client, number, emfc, scfc, alfc, mode, consec, series, branch, unit);
    Pump();
    if (!Choose(screen, "dynQVA548", QStringLiteral("BANAMEX")) ||
        !Choose(screen, "dynQVA549", QStringLiteral("01234567890")))
        return QStringLiteral("-");
    Type(screen, "edtQVA550", QStringLiteral("20"));
    Ctl(screen, "edtQVA2723")->setFocus();
    Pump();
    Press(screen, "qvBtn56");
    if (screen.Level() != 2)
        return QStringLiteral("-");
    const QString shown = Ctl<QLineEdit>(screen, "edtQVA540")->text().trimmed();
    const int row = screen.GridModel()->rowCount() - 1;
    gridtest::TypeIn(screen.GridView(), row, revenue::TFACT::ColCantidad, QStringLiteral("1"));
    gridtest::TypeIn(screen.GridView(), row, revenue::TFACT::ColDescrip, QStringLiteral("recibo ") + shown);
    gridtest::TypeIn(screen.GridView(), row, revenue::TFACT::ColPartida, QStringLiteral("41010001"));
    gridtest::TypeIn(screen.GridView(), row, revenue::TFACT::ColPuni, QStringLiteral("100"));
    Press(screen, "qvBtn56");
    // Back to the header: the receipt is committed.
    Ctl(screen, "edtQVA2723")->setFocus();
    Pump();
    if (screen.isLoaded())
        screen.Unload();
    Pump();
    return shown;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (app.arguments().size() < 3)
        return 2;
    qv::data::DataSettings settings;
    settings.engine = qv::data::Engine::Postgres;
    settings.connInfo = app.arguments()[1];
    const int count = app.arguments()[2].toInt();
    qv::data::Configure(QStringLiteral("UTERVAL"), settings);
    qvcsgral_MOD::InitDataLayer();
    qv::ScopedMessageHandler messages([](const qv::MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", r.text.toLocal8Bit().constData());
        return qv::MsgAnswer::Ok;
    });
    QV_DISP_MOD::SetViewerAliveCheck([] { return false; });
    QV_DISP_MOD::SetProcessEndHandler([](int) {});
    QV_DISP_MOD::ObjCount(1);
    qvcsgral_MOD::ConnectOnce();
    int status = 0;
    {
        qv::MainForm frame(QStringLiteral("ZEP"));
        frame.show();
        QApplication::setActiveWindow(&frame);
        if (!QTest::qWaitForWindowActive(&frame))
            return 3;
        zepworker::ReportLockWaits();
        zepworker::ReadyAndWaitForGo();
        for (int i = 0; i < count; ++i) {
            QString proposed;
            int next = 0;
            PFOLREC_MOD::Execute(1, 1, proposed, QStringLiteral("RW"), next);
            const qint64 start = zepworker::Now();
            const QString shown = OneReceipt(proposed);
            zepworker::Operation(start, zepworker::Now(), {shown, proposed});
            if (shown == QLatin1String("-"))
                status = 1;
        }
    }
    qvdatadc_mod::EndDataLayer();
    return status;
}
