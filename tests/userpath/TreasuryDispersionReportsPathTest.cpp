// The dispersion reports as their users open them: a branch's clerk asks the
// day-by-day detail of concentration and dispersion from the menu, types the
// range into the prompt and reads the viewer; closed and asked again, then
// cancelled. Head office's treasurer fills the range dialog of concentration
// against dispersion, runs it twice from the dialog that stays open, and
// closes it with its own button.
#include "Program.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"

#include <QApplication>
#include <QStringList>

namespace {

using userpath::User;

const QString kProgram = QStringLiteral("UKRAVEN");

class TreasuryDispersionReportsPath : public userpath::ProgramTest {
protected:
    // The texts and page width of the open viewer (asked on the program's thread).
    static QString Viewed(User& u, int* width = nullptr)
    {
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the report on the viewer"));
        QString text;
        const int w = u.Ask([&text] {
            QStringList texts;
            int pageWidth = 0;
            for (auto* v : qv::report::ReportViewer::OpenViewers()) {
                pageWidth = v->document().pageWidth;
                for (const auto& page : v->document().pages)
                    for (const auto& item : page.items)
                        if (!item.text.isEmpty())
                            texts << item.text;
            }
            text = texts.join(u' ');
            return pageWidth;
        });
        if (width)
            *width = w;
        return text;
    }
    static void CloseViewer(User& u)
    {
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer closed"));
    }
    // Types the two dates into the report's prompt and confirms it.
    static void AnswerDates(User& u, const QString& from, const QString& to)
    {
        u.Idle();
        u.Type(from);
        u.Press(Qt::Key_Tab);
        u.Type(to);
        u.ClickInWindow(QStringLiteral("OK"));
    }
};

TEST_P(TreasuryDispersionReportsPath, ClerkReadsTheDailyDetailTwice)
{
    Run(kProgram, [&](User& u) {
        LoginTo(u, QStringLiteral("SUCURSAL7"), QStringLiteral("Sucursal7"));
        const QStringList entry{"Reportes", "Ingresos", "Detalle de Concentración y Dispersión de Fondos"};
        for (int run = 0; run < 2; ++run) {
            u.NewMessages();
            u.Menu(entry);
            AnswerDates(u, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
            int width = 0;
            const QString text = Viewed(u, &width);
            for (const char* expected : {"DETALLE DE MOVIMIENTOS DE CONCENTRACIÓN Y DISPERSIÓN", "UNIDAD APODACA",
                                         "Total por Día:", "Total:"})
                EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
            EXPECT_EQ(width, 1056);   // landscape
            CloseViewer(u);
            u.WaitProgramWindow();
            EXPECT_EQ(u.NewMessages(), QStringList());
        }
        u.Menu(entry);
        u.ClickInWindow(QStringLiteral("Cancel"));
        u.Idle();
        EXPECT_FALSE(u.Ask([] { return qv::report::ReportViewer::AnyOpen(); }));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

TEST_P(TreasuryDispersionReportsPath, TreasurerRunsConcentrationAgainstDispersionFromItsDialog)
{
    Run(kProgram, [&](User& u) {
        LoginTo(u, QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"));
        u.Menu({"Reportes", "Ingresos", "Concentración y Dispersión de Fondos"});
        const QString dialog = QStringLiteral("WRESUMENCONDIS");
        u.WaitScreen(dialog);
        for (const auto& [field, text] :
             {std::pair{"edtQVVSuccvein", "7"}, {"edtQVVSuccvefi", "7"}, {"edtQVVUopcvein", "3"},
              {"edtQVVUopcvefi", "3"}, {"edtQVVFecini", "01/12/2026"}, {"edtQVVFecfin", "31/12/2026"}}) {
            u.ClickWidget(QString::fromLatin1(field));
            u.Press(Qt::Key_Home);
            u.Press(Qt::Key_End, Qt::ShiftModifier);
            u.Type(QString::fromLatin1(text));
        }
        for (int run = 0; run < 2; ++run) {
            u.Click(QStringLiteral("Aceptar"));
            const QString text = Viewed(u);
            for (const char* expected : {"U. Operativa: UNIDAD APODACA", "Total de Recepción de Recursos de Oficinas "
                                         "Centrales", "Diferencia"})
                EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
            CloseViewer(u);
            u.WaitScreen(dialog);   // it stays open to be run again
        }
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(dialog);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, TreasuryDispersionReportsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
