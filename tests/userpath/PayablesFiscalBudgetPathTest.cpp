// The payables administrator keeps the fiscal budget: "Utilerias →
// Presupuesto fiscal" opens the screen on the demo's first row; a new row for
// the complementary resource of branch 5 is typed and saved (stamped with the
// login, its net shown); the print button asks the year and shows the fiscal
// resources of 2026 on the viewer, one page per resource; the screen is
// closed and opened again, the new row is found by its key and closed with
// the window's close box.
#include "PanelInput.h"
#include "Program.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/MainForm.h"

#include <QApplication>
#include <QWidget>

namespace {

using userpath::User;
using userpath::panels::Shown;
using userpath::panels::TypeInto;

class PayablesFiscalBudgetPath : public userpath::ProgramTest {};

const QString kScreen = QStringLiteral("TCPFISCALES");

void open(User& u)
{
    u.Menu({QStringLiteral("Utilerias"), QStringLiteral("Presupuesto fiscal")});
    u.WaitScreen(kScreen);
}

void typeKey(User& u, const QString& resource, const QString& year, const QString& branch, const QString& unit)
{
    u.Choose(QStringLiteral("cmbQVA908"), resource);
    TypeInto(u, QStringLiteral("edtQVA378"), year);
    TypeInto(u, QStringLiteral("edtQVA379"), branch);
    TypeInto(u, QStringLiteral("edtQVA380"), unit);
}

bool yearAsked()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("AskDia2") && w->isVisible())
            return true;
    return false;
}

TEST_P(PayablesFiscalBudgetPath, NewRowSavedPrintedAndFoundAgain)
{
    QStringList pages;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));
        open(u);
        EXPECT_EQ(u.Panel(1), QStringLiteral("Actualiza"));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("edtQVA378")); }), QStringLiteral("2025"));
        EXPECT_EQ(u.CutLabels(), QStringList());

        typeKey(u, QStringLiteral("Complementario"), QStringLiteral("2027"), QStringLiteral("5"), QStringLiteral("1"));
        EXPECT_EQ(u.Panel(1), QStringLiteral("Inserta"));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("edtQVA371")); }), QStringLiteral("UNIDAD GUADALAJARA"));
        TypeInto(u, QStringLiteral("edtQVA372"), QStringLiteral("1234.5"));
        TypeInto(u, QStringLiteral("edtQVA373"), QStringLiteral("234.5"));
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitUntil([] { return qv::MainForm::Instance()->Panel(2) == QStringLiteral("Done"); },
                    QStringLiteral("the row saved"));
        EXPECT_EQ(u.NewMessages(), QStringList());

        u.Click(QStringLiteral("Btn_imprimir"));
        u.WaitUntil(yearAsked, QStringLiteral("the year of the report"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("2026"));
        u.ClickInWindow(QStringLiteral("OK"));
        u.WaitUntil(userpath::panels::ViewerShown, QStringLiteral("the fiscal resources on the viewer"));
        pages = u.Ask([] {
            QStringList texts;
            const auto viewers = qv::report::ReportViewer::OpenViewers();
            if (!viewers.isEmpty())
                for (const auto& page : viewers.last()->document().pages) {
                    QStringList one;
                    for (const auto& item : page.items)
                        one << item.text;
                    texts << one.join(u'|');
                }
            return texts.join(u'#');
        }).split(u'#');
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !userpath::panels::ViewerShown(); }, QStringLiteral("the viewer closed"));
        u.WaitScreen(kScreen);
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(kScreen);

        open(u);
        typeKey(u, QStringLiteral("Complementario"), QStringLiteral("2027"), QStringLiteral("5"), QStringLiteral("1"));
        EXPECT_EQ(u.Panel(1), QStringLiteral("Actualiza"));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("edtQVA372")); }), QStringLiteral("1,234.50"));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("edtQVA374")); }), QStringLiteral("1,000.00"));
        u.CloseBox();
        u.WaitClosed(kScreen);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT PFCtaUser FROM ZEP.CPFISCALES WHERE PFRecurso = 4 AND PFAnio = 2027 "
                                  "AND PFSucCve = 5 AND PFUopCve = 1")).trimmed(),
              QStringLiteral("ADMIN"));
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("|PRESUPUESTO FISCAL|")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("UNIDAD GUADALAJARA")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("-12,500.50")));   // paid more than its border budget
    EXPECT_TRUE(pages[2].contains(QStringLiteral("PRESUPUESTO FISCAL COMPLEMENTARIO")));
    EXPECT_FALSE(pages[2].contains(QStringLiteral("1,234.50")));    // the row of 2027 is not of the year asked
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesFiscalBudgetPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
