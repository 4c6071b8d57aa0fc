// The payables clerk's payment selection at the central office:
// "Procesos → 6 Selección de documentos para su pago" opens the panel beside
// the main window; on supplier 760's week 50 of 2026 the five totals show the
// demo contra-recibos, 7601 (published, factored) is marked to pay with a
// click on its "S/N" box and the "Seleccionado:" and "NAFIN:" totals grow by
// its 1,160.00; "Publicación" of 7608, whose document lacks its UUID, is
// refused. The panel closed and opened again shows the mark, and the blocked
// supplier 761 is told. From "Publicacion parcial" the publication dialog
// first refuses Central with "Contra recibos", then publishes supplier 760's
// two selected contra-recibos with folio 321 and their own due dates.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

using userpath::User;

class PayablesPaymentSelectionPath : public userpath::ProgramTest {};

const QString kPanel = QStringLiteral("WSELEC01");
const QString kDialog = QStringLiteral("WCPENVIOFACTO");
const QString kGrid = QStringLiteral("ctrS2gs");
constexpr int kCrs = 8, kPay = 9, kSelected = 11;

QString fieldNow(const QString& field) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

bool tickedNow(int row, int column) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(kGrid) : nullptr;
    return g && g->model()->index(row, column).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void typeInto(User& u, const QString& field, const QString& text) {
    u.TypeOver(field, text);
    u.Press(Qt::Key_Tab);
}

// The five totals under the grid.
QStringList totalsNow() {
    QStringList out;
    for (const char* f : {"edtQVVTotalneto", "edtQVVTotal", "edtQVVTotalfact", "edtQVVTotalnafin", "edtQVVTotalpapel"})
        out << fieldNow(QString::fromLatin1(f));
    return out;
}

// The panel from the menu, on supplier 760's week 50 of 2026.
int openWeek(User& u, const QString& crs) {
    u.Menu({QStringLiteral("Procesos"), QStringLiteral("6 Selección de documentos para su pago")});
    u.WaitScreen(kPanel);
    typeInto(u, QStringLiteral("edtQVVAnio"), QStringLiteral("2026"));
    typeInto(u, QStringLiteral("edtQVVPeriodo"), QStringLiteral("50"));
    typeInto(u, QStringLiteral("edtQVVPeriodo1"), QStringLiteral("50"));
    u.Choose(QStringLiteral("cmbQVVProvcls"), QStringLiteral("Mrc. General"));
    typeInto(u, QStringLiteral("edtQVVProvnum"), QStringLiteral("760"));
    u.Click(QStringLiteral("qvBtn54"));
    return u.WaitRow(kGrid, kCrs, crs);
}

TEST_P(PayablesPaymentSelectionPath, MarkToPayAndPublishFromThePanel) {
    const QString closing = QStringLiteral(
        "Termino el proceso de selección y asignación de Folios a contra recibos para publicar en NAFIN con un "
        "total de %1 contra recibos. y un importe de %2");
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        const int row = openWeek(u, QStringLiteral("7601"));
        // Open, selected (7602, 7603, 7604), marked to pay (7603) and paper
        // (7604); the negative 7608 counts as well.
        EXPECT_EQ(u.Ask(totalsNow), (QStringList{"4,292.00", "580.00", "3,248.00", "580.00", "348.00"}));
        u.ClickCell(kGrid, row, kPay);
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVTotal")) == QStringLiteral("1,740.00"); },
                    QStringLiteral("the selected total after the mark"));
        EXPECT_EQ(u.Ask(totalsNow), (QStringList{"4,292.00", "1,740.00", "3,248.00", "1,740.00", "348.00"}));
        const int marked = u.WaitRow(kGrid, kCrs, QStringLiteral("7601"));
        EXPECT_TRUE(u.Ask([marked] { return tickedNow(marked, kPay); }));
        EXPECT_EQ(Peek(QStringLiteral("SELECT corepaga FROM ZEP.CORE1 WHERE provnum = 760 AND corenume = 7601")),
                  QStringLiteral("S"));

        u.NewMessages();
        // The box sits at the left of the wide cell: the cell clicked, its box ticked with the space bar.
        u.ClickCell(kGrid, u.WaitRow(kGrid, kCrs, QStringLiteral("7608")), kSelected);
        u.Press(Qt::Key_Space);
        u.WaitMessage(QStringLiteral("No puede autorizar el contra recibo para su publicación."));
        const int refused = u.WaitRow(kGrid, kCrs, QStringLiteral("7608"));
        EXPECT_FALSE(u.Ask([refused] { return tickedNow(refused, kSelected); }));

        // Closed and opened again: the mark is stored.
        u.Click(QStringLiteral("Btn_cance1"));
        u.WaitClosed(kPanel);
        const int again = openWeek(u, QStringLiteral("7601"));
        EXPECT_TRUE(u.Ask([again] { return tickedNow(again, kPay); }));
        // A supplier whose payment is blocked is told.
        u.NewMessages();
        typeInto(u, QStringLiteral("edtQVVProvnum"), QStringLiteral("761"));
        u.WaitMessage(QStringLiteral("Este proveedor tiene suspendido su pago o esta bloqueado"));
        EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("edtQVVProvnom")); }),
                  QStringLiteral("GRANOS DETENIDOS DEL NORTE"));

        // The menu's entry runs what the button does.
        u.Menu({QStringLiteral("Acciones"), QStringLiteral("Publicacion parcial")});
        u.WaitScreen(kDialog);
        u.Choose(QStringLiteral("cmbQVVOpcion"), QStringLiteral("Publicación vencimiento Contra recibo"));
        u.Choose(QStringLiteral("cmbQVVPago"), QStringLiteral("Central"));
        typeInto(u, QStringLiteral("edtQVVFechaveninicio"), QStringLiteral("01/12/2026"));
        typeInto(u, QStringLiteral("edtQVVFechavenfinal"), QStringLiteral("31/12/2026"));
        typeInto(u, QStringLiteral("edtQVVFolio"), QStringLiteral("321"));
        typeInto(u, QStringLiteral("edtQVVFechapublicacion"), QStringLiteral("19/12/2026"));
        u.Choose(QStringLiteral("cmbQVVPublicaque"), QStringLiteral("Contra recibos"));
        u.ClickWidget(QStringLiteral("chkQVVPrevio"));
        u.NewMessages();
        u.Click(QStringLiteral("Btn_enter"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("Termino el proceso")),
                  (QStringList{QStringLiteral("Opción con bloqueo"), closing.arg(0).arg(QStringLiteral("         0"))}));
        u.Choose(QStringLiteral("cmbQVVPublicaque"), QStringLiteral("Proveedor"));
        typeInto(u, QStringLiteral("edtQVVProvnum"), QStringLiteral("760"));
        u.Click(QStringLiteral("Btn_enter"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("Termino el proceso")),
                  QStringList{closing.arg(2).arg(QStringLiteral("      2668"))});
        u.Click(QStringLiteral("Btn_cancel1"));
        u.WaitClosed(kDialog);
        // Closed, the dialog gives the panel it was opened beside the front again.
        u.WaitScreen(kPanel);
        u.CloseBox();
        u.WaitClosed(kPanel);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    for (const char* crs : {"7602", "7604"}) {
        const QString key = QStringLiteral(" FROM ZEP.CORE1 WHERE provnum = 760 AND corenume = ") + QLatin1String(crs);
        EXPECT_EQ(Peek(QStringLiteral("SELECT corefolio") + key), QStringLiteral("321")) << crs;
        EXPECT_EQ(Peek(QStringLiteral("SELECT corepublicado") + key).left(10), QStringLiteral("2026-12-19")) << crs;
        EXPECT_EQ(Peek(QStringLiteral("SELECT corevennafin") + key).left(10), QStringLiteral("2026-12-28")) << crs;
    }
    EXPECT_EQ(Peek(QStringLiteral("SELECT corefolio FROM ZEP.CORE1 WHERE provnum = 761 AND corenume = 7611")),
              QStringLiteral("0"));
}

// The administrator on a 1280 × 800 monitor: with the rows of week 50 listed,
// every heading of the grid shows whole (the grid scrolls sideways for them).
TEST_P(PayablesPaymentSelectionPath, HeadingsShowWholeWithRowsListed) {
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));
        u.FrameSize(1280, 800);
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("6 Selección de documentos para su pago")});
        u.WaitScreen(kPanel);
        typeInto(u, QStringLiteral("edtQVVAnio"), QStringLiteral("2026"));
        typeInto(u, QStringLiteral("edtQVVPeriodo"), QStringLiteral("50"));
        typeInto(u, QStringLiteral("edtQVVPeriodo1"), QStringLiteral("50"));
        u.Click(QStringLiteral("qvBtn54"));
        u.WaitRow(kGrid, kCrs, QStringLiteral("7601"));
        const auto headings = [&u] {
            QStringList cut;
            for (const QString& c : u.Clipped(kGrid))
                if (c.startsWith(QLatin1String("heading "))) cut << c;
            return cut;
        };
        EXPECT_EQ(headings(), QStringList());
        // One supplier: its number and name columns hidden, the others whole still.
        u.Choose(QStringLiteral("cmbQVVProvcls"), QStringLiteral("Mrc. General"));
        typeInto(u, QStringLiteral("edtQVVProvnum"), QStringLiteral("760"));
        u.Click(QStringLiteral("qvBtn54"));
        u.WaitRow(kGrid, kCrs, QStringLiteral("7601"));
        EXPECT_EQ(headings(), QStringList());
        EXPECT_EQ(u.OutsideWorkArea(), QStringList());
        u.Click(QStringLiteral("Btn_cance1"));
        u.WaitClosed(kPanel);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesPaymentSelectionPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
