// The sending of a maize supplier's line to the branch that pays it, as head
// office's clerk takes it from UPELDORIX's menu: supplier 103 listed, its
// open line given "Envío" in the grid's own drop-down, sent to branch 5
// unit 1 from the sending screen (folio typed on its prompt, the letter
// shown in the viewer), the sendings listed and the transferred one
// confirmed; the screens closed with their close boxes and opened again.
// This is the clerk's maize row of the demo guide (docs/demo.md), as written there.
#include "GuideReading.h"
#include "Program.h"

#include "runtime/report/ReportViewer.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

namespace {

using userpath::User;

using SingleWindowSendingsPath = userpath::ProgramTest;

const QString kGrid = QStringLiteral("ctrS7gs");
constexpr int kPago = 9;

QString fieldNow(const QString& field)
{
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

bool folioAsked()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("AskDia2") && w->isVisible())
            return true;
    return false;
}

void openSelection(User& u)
{
    u.Menu({QStringLiteral("Procesos"), QStringLiteral("Maíz"), QStringLiteral("2 Selección de facturas para pago")});
    u.WaitScreen(QStringLiteral("WMASELPAGO"));
    u.TypeOver(QStringLiteral("edtQVVFprovnum"), QStringLiteral("103"));
    u.Press(Qt::Key_Tab);
    u.Click(QStringLiteral("Aceptar"));
    u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVFprovrfc")) == QStringLiteral("RAMS701010BB7"); },
                QStringLiteral("supplier 103 listed"));
}

// The sendings query from the selection, its rows by folio, then closed.
void listSendings(User& u, bool confirm)
{
    u.Click(QStringLiteral("Consulta Envíos a Sucursal"));
    u.WaitScreen(QStringLiteral("WVUCONENVSUC"));
    u.WaitRow(kGrid, 0, QStringLiteral("30"));
    u.WaitRow(kGrid, 0, QStringLiteral("41"));
    if (confirm) {
        u.NewMessages();
        u.Click(QStringLiteral("Actualiza Envíos"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("Proceso de Actualiz")),
                  QStringList{QStringLiteral("Proceso de Actualización teminado...")});
    }
    u.CloseBox();
    u.WaitClosed(QStringLiteral("WVUCONENVSUC"));
    u.WaitScreen(QStringLiteral("WMASELPAGO"));
}

TEST_P(SingleWindowSendingsPath, LineSentToABranchAndTheTransferConfirmed)
{
    QStringList unread;
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openSelection(u);
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVRegistros")) == QStringLiteral("1"); },
                    QStringLiteral("the open line"));
        u.ClickCell(kGrid, 0, kPago);
        u.Press(Qt::Key_F2);
        for (int i = 0; i < 3; ++i)
            u.Press(Qt::Key_Down);
        u.Press(Qt::Key_Return);
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVT_bancos1")) == QStringLiteral("600.00"); },
                    QStringLiteral("the sending total"));
        unread << userpath::Unreadable(u);

        u.Click(QStringLiteral("Envíos a Sucursales:"));
        u.WaitScreen(QStringLiteral("WVUENVSUC"));
        EXPECT_EQ(u.CutLabels(), QStringList());
        u.Choose(QStringLiteral("dynQVVSucCve"), QStringLiteral("DIRECCION DE LA SUCURSAL: JALISCO"));
        u.Press(Qt::Key_Tab);
        u.Choose(QStringLiteral("dynQVVUopCve"), QStringLiteral("Unidad Guadalajara"));
        u.TypeOver(QStringLiteral("edtQVVBcoSuc"), QStringLiteral("72"));
        u.TypeOver(QStringLiteral("edtQVVCtaSuc"), QStringLiteral("00555666777"));
        unread << userpath::Unreadable(u);
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil(folioAsked, QStringLiteral("the folio prompt"));
        u.Press(Qt::Key_End);
        u.Press(Qt::Key_Backspace);
        u.Type(QStringLiteral("41"));
        u.ClickInWindow(QStringLiteral("OK"));
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the letter"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer closed"));
        u.WaitScreen(QStringLiteral("WVUENVSUC"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WVUENVSUC"));
        u.WaitScreen(QStringLiteral("WMASELPAGO"));
        // The line sent is no longer listed.
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVRegistros")) == QStringLiteral("0"); },
                    QStringLiteral("the line gone"));

        listSendings(u, true);
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WMASELPAGO"));

        openSelection(u);
        listSendings(u, false);
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WMASELPAGO"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(unread, QStringList());
    const auto line = [&](const char* document, int seq) {
        return Peek(QStringLiteral("SELECT maestatu || '/' || mafolsolpag || '/' || masuccve || '/' || "
                                   "TRIM(manametipag) FROM ZEP.MAIZ1 WHERE MaProvNum = 103 AND madocumento = '%1' AND "
                                   "maconsecutivo = %2")
                        .arg(QLatin1String(document))
                        .arg(seq));
    };
    EXPECT_EQ(line("RS-0311", 1), QStringLiteral("C/41/5/"));       // sent, not yet transferred
    EXPECT_EQ(line("RS-0301", 1), QStringLiteral("P/30/1/ENVIO"));  // the demo's transferred sending
    EXPECT_EQ(line("RS-0302", 2), QStringLiteral("C/731/1/"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT bkvuimporte FROM ZEP.BKVUNICATMP WHERE SucCve = 5 AND UopCve = 1 AND "
                                  "bkvufolio = 41"))
                  .toDouble(),
              600.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowSendingsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
