// The branch clerk's start and cancellation: SUCURSAL3 logs in to the
// payables program, the start removes the demo's contra-recibo elaborated
// five days ago and lists the one of two days ago on the viewer; the clerk
// closes the viewer, opens "Utilerias → Cancelación de contra recibos" (own
// branch and unit, locked), is told what is missing, cancels the other
// contra-recibo, is told it no longer exists on a second confirm, closes the
// panel with its button and, reopened, with the close box.
#include "Program.h"
#include "db/Schema.h"

#include "tests/support/TestSettings.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace {

using userpath::User;

class PayablesCancellationPath : public userpath::ProgramTest {};

bool viewerShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("QVRViewer"))
            return true;
    return false;
}

// The text a list shows and whether the user may change it.
QString list(const QString& name)
{
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* c = s ? s->findChild<QComboBox*>(name) : nullptr;
    return c ? c->currentText() + (c->isEnabled() ? QStringLiteral(" (open)") : QStringLiteral(" (locked)"))
             : QStringLiteral("<no list>");
}

void typeInto(User& u, const QString& field, const QString& text)
{
    u.TypeOver(field, text);
    u.Press(Qt::Key_Tab);
}

const QString kCancelled = QStringLiteral("El contra recibo y          1 ajuste(s) se eliminaron del sistema, ahora "
                                          "puede elaborar uno nuevo con las misma(s) nota(s) de entrada.");

TEST_P(PayablesCancellationPath, TheStartRemovesTheOldOneAndThePanelCancelsAnother)
{
    // The demo made on its day: 7501 of 14/12/2026 is past its limit, 7502
    // of the day within it, due on 17/01/2027.
    const QDate today(2026, 12, 19);
    const zeptest::FixedDay day(today);
    Exec(qv::db::CalendarDemoStatements(qv::db::Catalog::Builtin(), today));
    const QStringList option{QStringLiteral("Utilerias"), QStringLiteral("Cancelación de contra recibos")};
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        startReports.clear();
        LoginTo(u, QStringLiteral("SUCURSAL3"), QStringLiteral("Sucursal3"));
        EXPECT_EQ(startReports, QStringList{QStringLiteral("Límites a la existencia de CRS elaborados sin publicarse")});
        EXPECT_TRUE(u.NewMessages().contains(kCancelled));
        EXPECT_FALSE(viewerShown());

        u.Menu(option);
        u.WaitScreen(QStringLiteral("WCPCANCELACR"));
        EXPECT_EQ(u.Ask([] { return list(QStringLiteral("cmbQVVSucursal")); }), QStringLiteral("SONORA (locked)"));
        EXPECT_EQ(u.Ask([] { return list(QStringLiteral("cmbQVVUnidad")); }),
                  QStringLiteral("Unidad Hermosillo (locked)"));
        EXPECT_EQ(u.CutLabels(), QStringList());
        typeInto(u, QStringLiteral("edtQVVCreb"), QStringLiteral("7502"));
        u.NewMessages();
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitMessage(QStringLiteral("ERROR: Para cancelar el contra recibo debe capturar la información que se "
                                     "solicita en pantalla."));
        typeInto(u, QStringLiteral("edtQVVProv"), QStringLiteral("885"));
        typeInto(u, QStringLiteral("edtQVVCorefeve"), QStringLiteral("31/02/2027"));
        u.WaitMessage(QStringLiteral("Fecha inválida"));
        typeInto(u, QStringLiteral("edtQVVCorefeve"), QStringLiteral("17/01/2027"));
        u.NewMessages();
        u.Click(QStringLiteral("Btn_enter"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("se eliminaron del sistema")), QStringList{kCancelled});
        // The values stay: confirming again finds nothing left to cancel.
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitMessage(QStringLiteral("No se puede cancelar este número de contra recibo. No existe..."));
        u.Click(QStringLiteral("Btn_cancel1"));
        u.WaitClosed(QStringLiteral("WCPCANCELACR"));

        u.Menu(option);
        u.WaitScreen(QStringLiteral("WCPCANCELACR"));
        EXPECT_EQ(u.Ask([] {
                      qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
                      auto* e = s ? s->findChild<QLineEdit*>(QStringLiteral("edtQVVCreb")) : nullptr;
                      return e ? e->text() : QStringLiteral("<none>");
                  }),
                  QStringLiteral("0"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WCPCANCELACR"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CORE1 WHERE emprempr = 3 AND corenume IN (7501, 7502)")),
              QStringLiteral("0"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.SUCESOSCRS WHERE SucCve = 3 AND UopCve = 1 AND "
                                  "UsuCta = 'SUCURSAL3' AND ((corenumecr = 7501 AND idevento = 2) OR "
                                  "(corenumecr = 7502 AND idevento = 1))")),
              QStringLiteral("2"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE emprempr = 3 AND notent IN (7500, 7510) "
                                  "AND status1 = 'C' AND crecib = 0")),
              QStringLiteral("4"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE emprempr = 3 AND notent IN (7500, 7510) "
                                  "AND tiporne = 3")),
              QStringLiteral("0"));
}

// Head office chooses the branch: the unit list follows it, with the
// branch's units 1 to 5.
TEST_P(PayablesCancellationPath, HeadOfficeChoosesTheBranchAndItsUnits)
{
    const auto entries = [] {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* c = s ? s->findChild<QComboBox*>(QStringLiteral("cmbQVVUnidad")) : nullptr;
        QStringList out;
        for (int i = 0; c && i < c->count(); ++i)
            out << c->itemText(i);
        return out.join(QLatin1Char('|'));
    };
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));
        u.Menu({QStringLiteral("Utilerias"), QStringLiteral("Cancelación de contra recibos")});
        u.WaitScreen(QStringLiteral("WCPCANCELACR"));
        u.Choose(QStringLiteral("cmbQVVSucursal"), QStringLiteral("SONORA"));
        u.WaitUntil([&] { return entries() == QStringLiteral("Unidad Hermosillo"); },
                    QStringLiteral("the units of branch 3"));
        EXPECT_EQ(u.Ask([] { return list(QStringLiteral("cmbQVVUnidad")); }), QStringLiteral(" (open)"));
        u.Choose(QStringLiteral("cmbQVVSucursal"), QStringLiteral("OFICINAS CENTRALES"));
        u.WaitUntil([&] { return entries() == QStringLiteral("Unidad Central|Unidad Norte"); },
                    QStringLiteral("the units of head office"));
        u.Choose(QStringLiteral("cmbQVVUnidad"), QStringLiteral("Unidad Norte"));
        EXPECT_EQ(u.Ask([] { return list(QStringLiteral("cmbQVVUnidad")); }), QStringLiteral("Unidad Norte (open)"));
        u.Click(QStringLiteral("Btn_cancel1"));
        u.WaitClosed(QStringLiteral("WCPCANCELACR"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesCancellationPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
