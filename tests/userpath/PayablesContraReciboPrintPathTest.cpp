// The payables clerk prints a contra-recibo: "Procesos → 2  Elaboración de
// contra recibos" opens the panel, the supplier's lines are listed and its
// "Contra recibo" button opens the print panel; the number typed there is
// printed as a draft to the viewer, saved from the viewer as a PDF file; the
// print panel opens again after it was closed and prints the demo's
// contra-recibo marked for publication as its definitive copy.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <tuple>

namespace {

using userpath::User;

// Two pending lines of supplier 820 at branch 1, unit 1 on contra-recibo
// 7320, both with the CFDI that adds up to them (5000 + 800 VAT + 1000 + 160).
const char* const kUuid = "7320C0DE-8200-4A11-9C01-000000007320";

class PayablesContraReciboPrintPath : public userpath::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The clerk's elaboration right comes with the demo.
        QStringList sql;
        for (const auto& [note, amount, vat] : {std::tuple{7320, "5000.00", "800.00"}, {7321, "1000.00", "160.00"}})
            sql << QStringLiteral(
                       "INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, "
                       "linea, rubro, fchrne, imprne, ivarne, factur, impfac, ivafac, impcen, fchint, crecib, fechcr, "
                       "pedido, FechaPedido, dplazo, selecc, status1, conpag, presef, tipago, observ, facturnum, "
                       "cpimprneorig, cpordensuministro, facfec, facven, parpre, RneTasa, impieps, Tasaieps, Tasaisr, "
                       "impisr, FacturUUID, FacturUUID2, FacturUUID3) VALUES (2026, 1, 1, 1, 820, 'A01', 1, %1, 1, 20, "
                       "'2026-11-30 00:00:00', %2, %3, 'LA-%1', %2, %3, 0, '2026-12-18 00:00:00', 7320, "
                       "'0001-01-01 00:00:00', 'P-%1', '2026-11-23 00:00:00', 21, ' ', 'C', 'RM', "
                       "'2026-11-30 00:00:00', 'C', 'LINEA %1', 0, %2, 0, '2026-11-30 00:00:00', "
                       "'2026-12-18 00:00:00', 21101, 0, 0, 0, 0, 0, '%4', ' ', ' ')")
                       .arg(note)
                       .arg(QLatin1String(amount), QLatin1String(vat), QLatin1String(kUuid));
        sql << QStringLiteral("INSERT INTO CFD.CFDI (CFDiuUID, CFDiTipo, CFDiMontoTotal, CFDIComprobanteTipo) VALUES "
                              "('%1', 4, 6960, 'ingreso')")
                   .arg(QLatin1String(kUuid));
        Exec(sql);
    }
};

QString fieldNow(const QString& field) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

// The program's window is made active first, as a click on it does on a
// desktop: after a viewer closed, a bare X server leaves no window active.
void typeOver(User& u, const QString& field, const QString& text) {
    u.WaitProgramWindow();
    u.ClickWidget(field);
    u.Press(Qt::Key_End);
    for (int i = 0; i < 8; ++i) u.Press(Qt::Key_Backspace);
    u.Type(text);
}

bool viewerShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("QVRViewer")) return true;
    return false;
}

TEST_P(PayablesContraReciboPrintPath, DraftIsPrintedToTheViewerAndSavedAsPdf) {
    QTemporaryDir out;
    const QString pdf = QDir(out.path()).filePath(QStringLiteral("contrarecibo.pdf"));
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("2  Elaboración de contra recibos")});
        u.WaitScreen(QStringLiteral("WSELEC03"));
        // The returns and penalties still to apply come first, on the viewer.
        u.WaitUntil(viewerShown, QStringLiteral("the penalties to apply on the viewer"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !viewerShown(); }, QStringLiteral("the penalties' viewer closed"));
        typeOver(u, QStringLiteral("edtQVVAnio"), QStringLiteral("2026"));
        u.Choose(QStringLiteral("cmbQVVStatus"), QStringLiteral("Pendientes de contrarrecibo"));
        typeOver(u, QStringLiteral("edtQVVProvnum"), QStringLiteral("820"));
        u.Press(Qt::Key_Return);
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVProvrfc")) == QStringLiteral("LAL880101QR2"); },
                    QStringLiteral("the supplier's RFC"));

        u.Click(QStringLiteral("Btn_print"));
        u.WaitScreen(QStringLiteral("WCPIMPOCR"));
        typeOver(u, QStringLiteral("edtQVVRecibo"), QStringLiteral("7320"));
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitUntil(viewerShown, QStringLiteral("the draft on the viewer"));
        u.ClickInWindow(QStringLiteral("Guardar como PDF"));
        u.SaveAs(pdf);
        u.WaitUntil([&] { return QFileInfo(pdf).size() > 0; }, QStringLiteral("the PDF written"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !viewerShown(); }, QStringLiteral("the viewer closed"));
        u.WaitScreen(QStringLiteral("WCPIMPOCR"));
        u.Click(QStringLiteral("Btn_cancel1"));
        u.WaitScreen(QStringLiteral("WSELEC03"));

        // The print panel again, from the same button.
        u.Click(QStringLiteral("Btn_print"));
        u.WaitScreen(QStringLiteral("WCPIMPOCR"));
        EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("edtQVVRecibo")); }), QStringLiteral("0"));
        // The demo's contra-recibo marked for publication: its definitive copy.
        typeOver(u, QStringLiteral("edtQVVRecibo"), QStringLiteral("7301"));
        u.Click(QStringLiteral("Btn_cr_historico"));
        u.WaitUntil(viewerShown, QStringLiteral("the definitive copy on the viewer"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !viewerShown(); }, QStringLiteral("the viewer closed again"));
        u.WaitScreen(QStringLiteral("WCPIMPOCR"));
        u.Click(QStringLiteral("Btn_cancel1"));
        u.WaitScreen(QStringLiteral("WSELEC03"));
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("WSELEC03"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // The draft booked its record of the contra-recibo.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CORE1 WHERE emprempr = 1 AND emprsuc = 1 AND provnum = 820 "
                                  "AND corenume = 7320")),
              QStringLiteral("1"));
    // The program's start imported the unit's two active demo penalties.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE emprempr = 1 AND emprsuc = 1 AND provnum = 820 "
                                  "AND tiporne = 20 AND notent IN (7201, 7202)")),
              QStringLiteral("2"));
    EXPECT_EQ(messages, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesContraReciboPrintPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
