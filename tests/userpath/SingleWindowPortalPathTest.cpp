// A supplier's CFDI from the portal to a printed contra-recibo, as the clerk
// takes it from UPELDORIX's menu: the capture panel's supplier chosen from
// the provider list, the portal selection opened with "Registro nuevo", the
// two demo CFDI ticked and completed on the complement screen (the first's
// IEPS lines looked at through the menu's "I.E.P.S."), the one contra-recibo
// number given on the print prompt, the contra-recibo printed to the viewer
// and to a PDF file; in the selection opened again a CFDI taken can no
// longer be ticked.
#include "Program.h"

#include "runtime/report/ReportViewer.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using userpath::User;

using SingleWindowPortalPath = userpath::ProgramTest;

const QString kSelectionGrid = QStringLiteral("ctrS7gs");
constexpr int kColTick = 0, kColFolio = 1;

QString fieldNow(const QString& field) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

QStringList listedNow() {
    QStringList out;
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(kSelectionGrid) : nullptr;
    if (!g) return out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, kColFolio).data().toString().trimmed();
    return out;
}

void typeInto(User& u, const QString& field, const QString& text) {
    u.TypeOver(field, text);
    u.Press(Qt::Key_Tab);
}

bool outputDialogOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("AskDia2") && w->isVisible()) return true;
    return false;
}

// "Imprimir" on the print prompt, then the destination chosen in the
// output dialog with the keys of its list (0 "Pantalla", 2 "Archivo").
void print(User& u, int destination) {
    u.Click(QStringLiteral("Imprimir"));
    u.WaitUntil(outputDialogOpen, QStringLiteral("the contra-recibo's output dialog"));
    for (int i = 0; i < destination; ++i) u.Press(Qt::Key_Down);
    u.ClickInWindow(QStringLiteral("OK"));
}

// The capture panel from the menu, its supplier chosen from the provider
// list.
void openPanel(User& u) {
    u.Menu({QStringLiteral("Procesos"), QStringLiteral("Ventanilla Única"),
            QStringLiteral("1 Captura de facturas y elaboración de contra recibos")});
    u.WaitScreen(QStringLiteral("WVUMAESTRO"));
    u.Click(QStringLiteral("..."));
    u.WaitScreen(QStringLiteral("WCPLISTAPROV"));
    u.ClickCell(QStringLiteral("ctrS10gs"), u.WaitRow(QStringLiteral("ctrS10gs"), 0, QStringLiteral("PAP900101AB1")), 0);
    u.Click(QStringLiteral("Confirmar"));
    u.WaitScreen(QStringLiteral("WVUMAESTRO"));
    u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVFprovrfc")) == QStringLiteral("PAP900101AB1"); },
                QStringLiteral("the supplier chosen"));
}

// The contra-recibo of the print prompt shown, printed to the viewer, then
// to the PDF file.
void printToViewerAndPdf(User& u, const QString& prompt, const QString& pdf) {
    u.Choose(QStringLiteral("cmbQVVTipocompra"), QStringLiteral("Licitación"));
    print(u, 0);
    u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer"));
    u.ClickInWindow(QStringLiteral("Cerrar"));
    u.WaitUntil([] { return !qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer closed"));
    u.WaitScreen(prompt);
    print(u, 2);
    u.SaveAs(pdf);
    u.WaitUntil([pdf] { return QFileInfo(pdf).size() > 0; }, QStringLiteral("the contra-recibo's PDF"));
    u.WaitScreen(prompt);
    u.Click(QStringLiteral("Salir"));
}

void openSelection(User& u) {
    u.Click(QStringLiteral("Registro nuevo"));
    u.WaitScreen(QStringLiteral("WVUSELECCIONCFDI2"));
    typeInto(u, QStringLiteral("edtQVVDiasplazo"), QStringLiteral("15"));
    typeInto(u, QStringLiteral("edtQVVAreares"), QStringLiteral("10"));
    typeInto(u, QStringLiteral("edtQVVConcepto"), QStringLiteral("papeleria"));
    typeInto(u, QStringLiteral("edtQVVFechafinal"), QStringLiteral("31/12/2026"));
    typeInto(u, QStringLiteral("edtQVVFechainicial"), QStringLiteral("01/12/2026"));
    u.Click(QStringLiteral("Renovar"));
}

TEST_P(SingleWindowPortalPath, PortalCfdiCompletedNumberedAndPrinted) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString pdf = QDir(out.path()).filePath(QStringLiteral("contrarecibo.pdf"));
    QString number;   // the contra-recibo given (after the demo's, and on a server after earlier tests')
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openPanel(u);
        u.Choose(QStringLiteral("cmbQVVEltipo"), QStringLiteral("Factura"));

        openSelection(u);
        u.WaitUntil([] { return listedNow() == QStringList{QStringLiteral("B-201"), QStringLiteral("B-202")}; },
                    QStringLiteral("the supplier's portal CFDI"));
        for (int row = 0; row < 2; ++row) {
            u.ClickCell(kSelectionGrid, row, kColTick);
            u.Press(Qt::Key_Space);
        }
        u.Click(QStringLiteral("Confirmar"));

        // The complement, once per ticked CFDI. The first: its two IEPS lines
        // seen through the menu's entry, its concept typed, accepted.
        u.WaitScreen(QStringLiteral("WVUCOMPLEMENTOCFDI2"));
        EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("edtQVVFactnumero")); }), QStringLiteral("B-201"));
        EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("edtQVVIepstotal")); }), QStringLiteral("140.00"));
        u.Menu({QStringLiteral("Acciones"), QStringLiteral("I.E.P.S.")});
        u.WaitScreen(QStringLiteral("TFFACTURASIEPS"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA576")) == QStringLiteral("140.00"); },
                    QStringLiteral("the CFDI's IEPS lines"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("WVUCOMPLEMENTOCFDI2"));
        typeInto(u, QStringLiteral("edtQVVConceptof"), QStringLiteral("papel bond"));
        u.Click(QStringLiteral("Confirmar"));
        // The second, accepted as it comes.
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVFactnumero")) == QStringLiteral("B-202"); },
                    QStringLiteral("the second CFDI's complement"));
        u.WaitScreen(QStringLiteral("WVUCOMPLEMENTOCFDI2"));
        u.Click(QStringLiteral("Confirmar"));

        // Numbered: the print prompt shows the contra-recibo.
        u.WaitScreen(QStringLiteral("WVUIMPOCRCFDI"));
        number = u.Ask([] { return fieldNow(QStringLiteral("edtQVVRecibo")); });
        EXPECT_GE(number.toInt(), 3);
        printToViewerAndPdf(u, QStringLiteral("WVUIMPOCRCFDI"), pdf);

        // Back on the selection; closed and opened again, the CFDI (still
        // listed until the portal records its contra-recibo) cannot be
        // ticked again.
        u.WaitScreen(QStringLiteral("WVUSELECCIONCFDI2"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("WVUMAESTRO"));
        openSelection(u);
        u.WaitUntil([] { return listedNow().contains(QStringLiteral("B-201")); }, QStringLiteral("the listing"));
        u.NewMessages();
        u.ClickCell(kSelectionGrid, u.Ask([] { return int(listedNow().indexOf(QStringLiteral("B-201"))); }), kColTick);
        u.Press(Qt::Key_Space);
        u.WaitMessage(QStringLiteral("Este Documento Ya Tiene Contra Recibo"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("WVUMAESTRO"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(QStringLiteral("WVUMAESTRO"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    const QString doc = QStringLiteral("SELECT %1 FROM ZEP.FFACTURAS1 WHERE FProvrfc = 'PAP900101AB1' AND "
                                       "FactNumero = '%2'");
    const struct {
        const char* number;
        const char* concepto;
        double ieps;
    } documents[] = {{"B-201", "PAPEL BOND", 140.0}, {"B-202", "PAPELERIA", 70.0}};
    for (const auto& d : documents) {
        SCOPED_TRACE(d.number);
        const QString factura = QString::fromLatin1(d.number);
        EXPECT_EQ(Peek(doc.arg(QStringLiteral("FactCR"), factura)).trimmed(), number);
        EXPECT_EQ(Peek(doc.arg(QStringLiteral("FactConcep"), factura)).trimmed(), QString::fromLatin1(d.concepto));
        EXPECT_EQ(Peek(doc.arg(QStringLiteral("FIepsTotal"), factura)).toDouble(), d.ieps);
        EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FFACTURASIEPSDET WHERE VUIepsFactNumero = '%1'")
                           .arg(factura)),
                  QStringLiteral("2"));
    }
    EXPECT_EQ(Peek(QStringLiteral("SELECT Crstatus FROM ZEP.CONTRAR1 WHERE SucCve = 1 AND UopCve = 1 AND "
                                  "Crprovrfc = 'PAP900101AB1' AND CrNumCore = ") + number)
                  .trimmed(),
              QStringLiteral("C"));
}

// A contra-recibo of typed documents printed from the capture panel: its
// number typed on the print prompt, then the viewer and a PDF file.
TEST_P(SingleWindowPortalPath, TypedContraReciboPrintedFromThePanel) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString pdf = QDir(out.path()).filePath(QStringLiteral("contrarecibo1.pdf"));
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openPanel(u);
        u.Click(QStringLiteral("Imprimir contra recibo"));
        u.WaitScreen(QStringLiteral("WVUIMPOCR"));
        typeInto(u, QStringLiteral("edtQVVRecibo"), QStringLiteral("1"));
        printToViewerAndPdf(u, QStringLiteral("WVUIMPOCR"), pdf);
        u.WaitScreen(QStringLiteral("WVUMAESTRO"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(QStringLiteral("WVUMAESTRO"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT CrStatus FROM ZEP.CONTRAR1 WHERE SucCve = 1 AND UopCve = 1 AND "
                                  "Crprovrfc = 'PAP900101AB1' AND CrNumCore = 1"))
                  .trimmed(),
              QStringLiteral("C"));
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowPortalPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
