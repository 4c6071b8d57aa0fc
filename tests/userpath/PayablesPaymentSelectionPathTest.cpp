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
// A mass-marking clerk mixes the grid's boxes with the mass marks in one
// program, the totals and the weeks' sums following the rows as written.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include <cmath>
#include <utility>

namespace {

using userpath::User;

class PayablesPaymentSelectionPath : public userpath::ProgramTest {};

const QString kPanel = QStringLiteral("WSELEC01");
const QString kDialog = QStringLiteral("WCPENVIOFACTO");
const QString kGrid = QStringLiteral("ctrS2gs");
constexpr int kCrs = 8, kPay = 9, kPaper = 10, kSelected = 11;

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

// An amount as shown ("4,292.00") or as the database gives it ("4292",
// "4292.0"), in whole cents written plainly ("4292.00").
QString cents(QString amount) {
    amount.remove(u',');
    bool ok = false;
    const double value = amount.trimmed().toDouble(&ok);
    return ok ? QString::number(double(std::llround(value * 100)) / 100.0, 'f', 2) : u'<' + amount + u'>';
}

// The clerk is an account of the mass pay marking.
class PayablesMassMarkPath : public userpath::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddSettings(QStringLiteral("UMOSKARIN"), "[UMOSKARIN]\nSelectionUsers=CAPTURA\n");
    }

    // The five totals of the panel's filters (2026, weeks 50 to 50, class 1,
    // supplier 760, "Adeudos", "Central", programme OTROS) added up from
    // ZEP.CORE1 itself: a row whose unit is missing from the catalog is left
    // out of "Consulta:".
    QStringList core1Totals() {
        const QString sum = QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN T1.coreimtot END), 0)");
        const QStringList parts{sum.arg(QStringLiteral("U.UopCve IS NOT NULL")),
                                sum.arg(QStringLiteral("T1.corepaga = 'S'")),
                                sum.arg(QStringLiteral("T1.coreselec = 1")),
                                sum.arg(QStringLiteral("T1.corepaga = 'S' AND COALESCE(T1.coreiva, 0) = 0")),
                                sum.arg(QStringLiteral("T1.corepapel = 'S'"))};
        const QString totals = Peek(
            QStringLiteral("SELECT ") + parts.join(QStringLiteral(" || ';' || ")) +
            QStringLiteral(" FROM ZEP.CORE1 T1 INNER JOIN ZEP.PROV T2 ON T2.provcls = T1.provcls AND "
                           "T2.provnum = T1.provnum LEFT JOIN ZEP.BCUOPERATIVAS U ON U.SucCve = T1.emprempr AND "
                           "U.UopCve = T1.emprsuc WHERE T1.anio = 2026 AND T1.periodo >= 50 AND T1.periodo <= 50 "
                           "AND T1.provcls = 1 AND T1.provnum = 760 AND T1.corestat = 'C' AND T1.coreiden = 'C' "
                           "AND T1.coreflujo IN (1, 2)"));
        QStringList out;
        for (const QString& t : totals.split(u';')) out << cents(t);
        return out;
    }

    // The first group of ZEP.CORE1SUMA in week 50 of 2026 whose rows, added
    // up, differ from its contra-recibos in ZEP.CORE1 (a group kept in more
    // than one row counts as the sum of its rows), with the differences;
    // "" when every group holds the sums of its rows.
    QString groupOffCore1() {
        const QString group = QStringLiteral("anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo");
        const QString sum = QStringLiteral("-CASE WHEN %1 THEN COALESCE(coreimtot, 0) ELSE 0 END");
        return Peek(
            QStringLiteral(
                "SELECT MIN(anio || '/' || corestat || '/' || coreiden || '/' || emprempr || '/' || emprsuc || '/' || "
                "provcls || '/' || periodo || '/' || coreflujo || ' off by ' || neto || ' ' || paga || ' ' || "
                "publicado || ' ' || nafin || ' ' || papel || ' ' || filas) FROM (SELECT %1, SUM(neto) neto, "
                "SUM(paga) paga, SUM(publicado) publicado, SUM(nafin) nafin, SUM(papel) papel, SUM(filas) filas "
                "FROM (SELECT %1, neto, paga, publicado, nafin, papel, filas FROM ZEP.CORE1SUMA WHERE anio = 2026 "
                "AND periodo >= 50 AND periodo <= 50 UNION ALL SELECT %1, -COALESCE(coreimtot, 0), %2, %3, %4, %5, "
                "-1 FROM ZEP.CORE1 WHERE anio = 2026 AND periodo >= 50 AND periodo <= 50 AND corestat IS NOT NULL "
                "AND coreiden IS NOT NULL AND coreflujo IS NOT NULL) D GROUP BY %1 HAVING ABS(SUM(neto)) >= 0.005 "
                "OR ABS(SUM(paga)) >= 0.005 OR ABS(SUM(publicado)) >= 0.005 OR ABS(SUM(nafin)) >= 0.005 OR "
                "ABS(SUM(papel)) >= 0.005 OR SUM(filas) <> 0) G")
                .arg(group, sum.arg(QStringLiteral("corepaga = 'S'")), sum.arg(QStringLiteral("coreselec = 1")),
                     sum.arg(QStringLiteral("corepaga = 'S' AND COALESCE(coreiva, 0) = 0")),
                     sum.arg(QStringLiteral("corepapel = 'S'"))));
    }
};

// The panel's five totals in whole cents written plainly.
QStringList panelTotals() {
    QStringList out;
    for (const QString& t : totalsNow()) out << cents(t);
    return out;
}

// A mass-marking clerk at head office on supplier 760's week 50 of 2026
// mixes the grid's boxes with the mass marks, in both orders, all in one
// program: the paper box of 7604 taken off, "Selección masiva" (7601 and
// 7603 are the week's published, factored ones: both marked to pay), the
// paper box ticked again, 7601's pay box taken off, "Quitar selección
// masiva" (both unmarked) and 7601's pay box ticked again. After each step
// the program runs on with nothing told (the week's set holds no row another
// path holds, nor a passed-over supplier), the boxes and the five totals
// show what ZEP.CORE1 holds, and every week's group of ZEP.CORE1SUMA holds
// the sums of its contra-recibos.
TEST_P(PayablesMassMarkPath, BoxesAndMassMarksInOneProgram) {
    struct Step {
        const char* what;     // for a button, its caption
        const char* row;      // the box's row, or nullptr for a button
        int column;           // the box's column
        const char* marks;    // after it: 7601's and 7603's pay box, 7604's paper box ("S" ticked)
    };
    const Step steps[] = {
        {"7604's paper box taken off", "7604", kPaper, "-S-"},
        {"Selección masiva", nullptr, 0, "SS-"},
        {"7604's paper box ticked", "7604", kPaper, "SSS"},
        {"7601's pay box taken off", "7601", kPay, "-SS"},
        {"Quitar selección masiva", nullptr, 0, "--S"},
        {"7601's pay box ticked", "7601", kPay, "S-S"},
    };
    const auto marksShown = [](User& u) {
        QString shown;
        for (const std::pair<const char*, int>& box : {std::pair{"7601", kPay}, {"7603", kPay}, {"7604", kPaper}}) {
            const int row = u.WaitRow(kGrid, kCrs, QLatin1String(box.first));
            shown += u.Ask([row, column = box.second] { return tickedNow(row, column); }) ? u'S' : u'-';
        }
        return shown;
    };
    const auto marksStored = [this] {
        QString stored;
        for (const std::pair<const char*, const char*>& box :
             {std::pair{"7601", "corepaga"}, {"7603", "corepaga"}, {"7604", "corepapel"}})
            stored += Peek(QStringLiteral("SELECT CASE WHEN %1 = 'S' THEN 'S' ELSE '-' END FROM ZEP.CORE1 WHERE "
                                          "anio = 2026 AND provnum = 760 AND corenume = %2")
                               .arg(QLatin1String(box.second), QLatin1String(box.first)));
        return stored;
    };
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openWeek(u, QStringLiteral("7601"));
        u.Idle();
        EXPECT_EQ(marksShown(u), QStringLiteral("-SS"));
        EXPECT_EQ(u.Ask(panelTotals), core1Totals());
        EXPECT_EQ(groupOffCore1(), QString());
        u.NewMessages();
        for (const Step& step : steps) {
            const QString what = QString::fromUtf8(step.what);
            if (step.row) {
                u.ClickCell(kGrid, u.WaitRow(kGrid, kCrs, QLatin1String(step.row)), step.column);
                // The paper box sits at the left of its wider cell: the cell
                // clicked, its box ticked with the space bar.
                if (step.column == kPaper) u.Press(Qt::Key_Space);
            } else {
                u.Click(what);
            }
            u.Idle();
            const QStringList told = u.NewMessages();
            if (u.Ask([] { return QV_DISP_MOD::Ended(); })) {
                ADD_FAILURE() << "the program ended after " << what.toStdString() << ", having told: "
                              << told.join(QStringLiteral(" | ")).toStdString();
                throw userpath::Abort{};
            }
            EXPECT_EQ(told, QStringList()) << what.toStdString();
            EXPECT_EQ(marksShown(u), QString::fromLatin1(step.marks)) << what.toStdString();
            EXPECT_EQ(marksStored(), QString::fromLatin1(step.marks)) << what.toStdString();
            EXPECT_EQ(u.Ask(panelTotals), core1Totals()) << what.toStdString();
            EXPECT_EQ(groupOffCore1(), QString()) << what.toStdString();
        }
        u.Click(QStringLiteral("Btn_cance1"));
        u.WaitClosed(kPanel);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesMassMarkPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
