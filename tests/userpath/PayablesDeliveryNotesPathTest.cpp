// The payables clerk's delivery notes: "Procesos → 1  Captura y modificación
// de notas de entrada" opens the capture beside the main window; a note with
// two lines typed in its grid is there again after the screen is closed and
// opened from the menu again.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

using userpath::User;

class PayablesDeliveryNotesPath : public userpath::ProgramTest {
protected:
    // The clerk is one of the program's privileged users, who capture notes.
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddSettings(QStringLiteral("UMOSKARIN"), "[UMOSKARIN]\nPrivilegedUsers=CAPTURA\n");
    }
};

QString fieldNow(const QString& field) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}
int gridRows() {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(QStringLiteral("ctrS15gs")) : nullptr;
    return g ? g->model()->rowCount() : -1;
}

void typeOver(User& u, const QString& field, const QString& text) {
    u.ClickWidget(field);
    u.Press(Qt::Key_End);
    for (int i = 0; i < 8; ++i) u.Press(Qt::Key_Backspace);
    u.Type(text);
}

// A cell typed as the clerk does: the first key opens the cell's editor,
// the others go to it.
void typeCell(User& u, const QString& text) {
    u.Type(text.left(1));
    if (text.size() > 1) u.Type(text.mid(1));
}

// A line typed on the grid's new-row line: its key, its amount and VAT, and
// the last cell left with Tab, which writes it.
void typeLine(User& u, int row, const QString& note, const QString& amount) {
    u.ClickCell(QStringLiteral("ctrS15gs"), row, 0);
    for (const QString& key : {QStringLiteral("A01"), QStringLiteral("1"), note, QStringLiteral("1")}) {
        typeCell(u, key);
        u.Press(Qt::Key_Tab);
    }
    u.ClickCell(QStringLiteral("ctrS15gs"), row, 6);
    typeCell(u, amount);
    u.Press(Qt::Key_Tab);
    u.ClickCell(QStringLiteral("ctrS15gs"), row, 11);
    typeCell(u, QStringLiteral("16"));
    u.Press(Qt::Key_Tab);
    u.ClickCell(QStringLiteral("ctrS15gs"), row, 36);
    typeCell(u, QStringLiteral("0"));
    u.Press(Qt::Key_Tab);
    u.WaitUntil([row] { return gridRows() == row + 2; }, QStringLiteral("the line written"));
}

TEST_P(PayablesDeliveryNotesPath, NoteWithTwoLinesIsThereAfterReopening) {
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("1  Captura y modificación de notas de entrada")});
        u.WaitScreen(QStringLiteral("TCARGA"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA96")) == QStringLiteral("810"); },
                    QStringLiteral("the first note"));
        typeOver(u, QStringLiteral("edtQVA139"), QStringLiteral("2026"));
        typeOver(u, QStringLiteral("edtQVA140"), QStringLiteral("1"));
        typeOver(u, QStringLiteral("edtQVA141"), QStringLiteral("1"));
        u.Choose(QStringLiteral("cmbQVA142"), QStringLiteral("Mrc. General"));
        typeOver(u, QStringLiteral("edtQVA96"), QStringLiteral("820"));
        // Entering the grid reads the note with the lines it already has (the
        // demo's, the penalties the program's start imported); the clerk's go
        // on the new-row line after them.
        const int held = Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE aniio = 2026 AND emprempr = 1 AND "
                                             "emprsuc = 1 AND provcls = 1 AND provnum = 820"))
                             .toInt();
        u.ClickCell(QStringLiteral("ctrS15gs"), 0, 0);
        u.WaitUntil([held] { return gridRows() == held + 1; }, QStringLiteral("the note's lines and the new-row line"));
        typeLine(u, held, QStringLiteral("9501"), QStringLiteral("1500"));
        typeLine(u, held + 1, QStringLiteral("9502"), QStringLiteral("250.50"));
        u.Click(QStringLiteral("Btn_enter"));
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("TCARGA"));

        u.Menu({QStringLiteral("Procesos"), QStringLiteral("1  Captura y modificación de notas de entrada")});
        u.WaitScreen(QStringLiteral("TCARGA"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA96")) == QStringLiteral("810"); },
                    QStringLiteral("the first note again"));
        u.Click(QStringLiteral("Btn_next"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA96")) == QStringLiteral("820"); },
                    QStringLiteral("the clerk's note"));
        EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("edtQVA141")); }), QStringLiteral("1"));
        const int first = u.WaitRow(QStringLiteral("ctrS15gs"), 2, QStringLiteral("9501"));
        EXPECT_GE(first, 0);
        EXPECT_EQ(u.WaitRow(QStringLiteral("ctrS15gs"), 2, QStringLiteral("9502")), first + 1);
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("TCARGA"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA WHERE aniio = 2026 AND emprempr = 1 AND "
                                  "emprsuc = 1 AND provnum = 820")),
              QStringLiteral("1"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT SUM(imprne) FROM ZEP.CARGA1 WHERE aniio = 2026 AND emprempr = 1 AND "
                                  "emprsuc = 1 AND provnum = 820 AND notent IN (9501, 9502)")).toDouble(),
              1750.5);
    EXPECT_EQ(messages, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesDeliveryNotesPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
