// Head office's treasurer follows the branches' request lines: "Consulta >
// Concentración y Dispersión de Fondos" from the menu, an impossible date
// refused, branch 7's lines up to a date listed, the selection sent to the
// spreadsheet and opened, the panel closed and opened again empty; then the
// request status report from "Reportes > Egresos > Estado del Trámite", typed
// and confirmed, shown on the viewer.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

using userpath::User;

const QString kProgram = QStringLiteral("UKRAVEN");
const QString kPanel = QStringLiteral("WXCONSULTA");
const QString kDialog = QStringLiteral("WIMPTRAMITE");
const QStringList kQuery{QStringLiteral("Consulta"), QStringLiteral("Concentración y Dispersión de Fondos")};

class TreasuryMovementQueryPath : public userpath::ProgramTest {
protected:
    // Reads the field through Ask, on the program's thread; the name is captured by value. A
    // missing field gives "<no field>", distinct from an empty one.
    static QString FieldText(User& u, const QString& field) {
        return u.Ask([field] {
            qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
            auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
            return e ? e->text() : QStringLiteral("<no field>");
        });
    }
    // Returns -1 when the grid is missing, so an expected 0 means a grid that is there and empty.
    // It does no thread switch itself: call it from within Ask or WaitUntil.
    static int RowsNow(const QString& grid) {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* g = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
        return g ? g->model()->rowCount() : -1;
    }
    // Selects and deletes the old content before typing, so an empty text leaves the field
    // cleared.
    static void Retype(User& u, const QString& field, const QString& text) {
        u.WaitProgramWindow();
        u.ClickWidget(field);
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Press(Qt::Key_Delete);
        if (!text.isEmpty()) u.Type(text);
    }
    // Matches the class by its name, which spares including the viewer's header. Visibility counts
    // too, since a hidden window is still among the top-level widgets.
    static bool ViewerShown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("qv::report::ReportViewer") && w->isVisible()) return true;
        return false;
    }
};

TEST_P(TreasuryMovementQueryPath, LinesListedExportedAndTheStatusReport) {
    Run(kProgram, [&](User& u) {
        LoginTo(u, QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"));
        u.Menu(kQuery);
        u.WaitScreen(kPanel);
        EXPECT_EQ(u.Ask([] { return RowsNow(QStringLiteral("ctrS28gs")); }), 0) << "empty until the first reload";
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVEmpcve")), QStringLiteral("1"));

        // Day 31 of February.
        Retype(u, QStringLiteral("edtQVVEffecha"), QStringLiteral("31/02/2026"));
        u.NewMessages();
        // Leaving the field triggers the date check. Messages were cleared after the typing, so
        // the refusal must come from this Tab; focus then stays on the field, which has been
        // emptied.
        u.Press(Qt::Key_Tab);
        EXPECT_EQ(u.WaitMessage(QStringLiteral("Fecha inválida")), QStringList{QStringLiteral("Fecha inválida")});
        EXPECT_EQ(u.FocusName(), QStringLiteral("edtQVVEffecha"));
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVEffecha")), QString());

        // Branch 7's lines requested on or before 07/12/2026.
        u.NewMessages();
        // Both branch fields get 7, narrowing the range to that one branch. The refused date left
        // its own field empty, so 07/12/2026 is the only date given.
        Retype(u, QStringLiteral("edtQVVEmpcve"), QStringLiteral("7"));
        Retype(u, QStringLiteral("edtQVVFempcve"), QStringLiteral("7"));
        Retype(u, QStringLiteral("edtQVVFefefi"), QStringLiteral("07/12/2026"));
        u.Click(QStringLiteral("Renovar"));
        // Waits for the exact count, as the rows appear some time after the click.
        u.WaitUntil([] { return RowsNow(QStringLiteral("ctrS28gs")) == 3; }, QStringLiteral("three lines listed"));
        EXPECT_EQ(u.NewMessages(), QStringList());
        EXPECT_GE(u.WaitRow(QStringLiteral("ctrS28gs"), 5, QStringLiteral("1,234.50")), 0);

        // The number of files opened so far is also the index of the next one: if it is 0, the
        // wait below ends at size 1 and the new file is opened.value(0).
        const qsizetype before = u.Ask([this] { return opened.size(); });
        u.NewMessages();
        u.Click(QStringLiteral("Enviar Consulta a Excel"));
        const QStringList told = u.WaitMessage(QStringLiteral("El archivo fue guardado como: "));
        u.WaitUntil([this, before] { return opened.size() > before; }, QStringLiteral("the spreadsheet opened"));
        const QString file = u.Ask([this, before] { return opened.value(before); });
        EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("CONSULTACODI.XLS"));
        // value(0) yields an empty string if no message was collected, so the check fails with a
        // report instead of reading past the list.
        EXPECT_TRUE(told.value(0).endsWith(QStringLiteral("CONSULTACODI.XLS"))) << told.join(u'\n').toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Decoded as Latin-1, byte for byte; the texts searched for are plain ASCII, so accented
        // letters elsewhere in the file don't affect the search.
        const QString html = QString::fromLatin1(f.readAll());
        for (const char* t : {"CONSULTA DE MOVIMIENTOS", "UNIDAD APODACA", "1,234.50", "197.52", "OF-500/0131",
                              "ENVIADO", "BANCOS", "MATERIALES Y UTILES DE OFICINA"})
            EXPECT_TRUE(html.contains(QString::fromLatin1(t))) << t;
        // The export must leave the query's values as typed; the reopened panel further down is
        // expected to have lost them.
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVFefefi")), QStringLiteral("07/12/2026"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(kPanel);

        // Opened again: the values at opening, nothing listed.
        u.Menu(kQuery);
        u.WaitScreen(kPanel);
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVFefefi")), QString());
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVEmpcve")), QStringLiteral("1"));
        EXPECT_EQ(u.Ask([] { return RowsNow(QStringLiteral("ctrS28gs")); }), 0);
        // The first time the panel was closed with its "Cerrar" button; here the window's close
        // box has to do the same.
        u.CloseBox();
        u.WaitClosed(kPanel);

        // The status report of head office's requests, by period.
        u.Menu({QStringLiteral("Reportes"), QStringLiteral("Egresos"), QStringLiteral("Estado del Trámite")});
        u.WaitScreen(kDialog);
        // Periods 1 to 52 of 2026 for branch 7, unit 3, each field retyped so that no opening
        // value remains.
        Retype(u, QStringLiteral("edtQVVAyo"), QStringLiteral("2026"));
        Retype(u, QStringLiteral("edtQVVPeriodo"), QStringLiteral("1"));
        Retype(u, QStringLiteral("edtQVVPeriodo2"), QStringLiteral("52"));
        Retype(u, QStringLiteral("edtQVVSucursal"), QStringLiteral("7"));
        Retype(u, QStringLiteral("edtQVVUoperativa"), QStringLiteral("3"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil(ViewerShown, QStringLiteral("the status report on the viewer"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        // No button of the dialog is clicked after "Aceptar": it has to be gone once the viewer is
        // closed, with the main screen active again.
        u.WaitClosed(kDialog);
        u.WaitScreen(kProgram);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, TreasuryMovementQueryPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
