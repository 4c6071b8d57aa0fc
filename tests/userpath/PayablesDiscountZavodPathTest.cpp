// The voucher of what a bank discounted, as the administrator of the central
// office makes it from UMOSKARIN's menu on the demo contra-recibos of bank 62
// discounted on 05/03/2025 (100, 200 and 300): "Utilerias → Genera ZAVOD
// Descontados → ZAVOD Descontados por Banco" opens the panel beside the main
// window; an impossible date is refused; the date typed and the bank chosen,
// the confirmation writes the voucher with the folio the simulator hands out,
// marks the three contra-recibos and opens the print page. Closed and opened
// again, the same confirmation pays none of them a second time: it says there
// is nothing left and takes no folio for an empty voucher.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QLineEdit>
#include <QUrl>

namespace {

using userpath::User;

using PayablesDiscountZavodPath = userpath::ProgramTest;

const QString kPanel = QStringLiteral("WCPGENCEGAPBANCO");
const QString kDate = QStringLiteral("edtQVVFechacorte");
const QString kBank = QStringLiteral("dynQVVCorebanco1");

QString fieldNow(const QString& field) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

void openPanel(User& u) {
    u.Menu({QStringLiteral("Utilerias"), QStringLiteral("Genera ZAVOD Descontados"),
            QStringLiteral("ZAVOD Descontados por Banco")});
    u.WaitScreen(kPanel);
}

void confirm(User& u) {
    u.TypeOver(kDate, QStringLiteral("5/3/2025"));
    u.Press(Qt::Key_Tab);
    EXPECT_EQ(u.Ask([] { return fieldNow(kDate); }), QStringLiteral("05/03/2025"));
    u.Choose(kBank, QStringLiteral("BANCO DEL AHORRO"));
    u.Click(QStringLiteral("Btn_enter"));
}

TEST_P(PayablesDiscountZavodPath, BankVoucherWrittenOnceAndItsPageOpened) {
    // The administrator works at the central office.
    Exec({QStringLiteral("UPDATE ZEP.USUARIOS SET UsuSuc = 1, UsuUni = 1 WHERE UsuCta = 'ADMIN'")});
    Services().Behave(QStringLiteral("folio_zavod_nacional"), QStringLiteral("answer"), {{QStringLiteral("first"), 912}});
    Services().Clear(QStringLiteral("folio_zavod_nacional"));
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));
        openPanel(u);
        u.NewMessages();
        u.TypeOver(kDate, QStringLiteral("31/02/2024"));
        u.Press(Qt::Key_Tab);
        u.WaitMessage(QStringLiteral("Fecha inválida"));
        EXPECT_EQ(u.Ask([] { return fieldNow(kDate); }), QString());

        confirm(u);
        u.WaitUntil([&] { return !opened.isEmpty(); }, QStringLiteral("the voucher's print page"));
        EXPECT_EQ(u.NewMessages(), QStringList());
        u.Click(QStringLiteral("Btn_cancel1"));
        u.WaitClosed(kPanel);

        openPanel(u);
        EXPECT_EQ(u.Ask([] { return fieldNow(kDate); }), QString());
        confirm(u);
        u.WaitMessage(QStringLiteral("No existen contra recibos descontados por la institución en esa fecha "
                                     "pendientes de ZAVOD; no se elaboro"));
        u.CloseBox();
        u.WaitClosed(kPanel);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    ASSERT_EQ(opened.size(), 1);
    const QUrl page(opened.first());
    EXPECT_EQ(page.path(), QStringLiteral("/zepV3/servlet/oimprimecegapnacional_provdesc"));
    const QString year = Peek(QStringLiteral("SELECT CGAYO FROM ZOZIDIZER3.ZAVOD WHERE CGFOLIO = 912")).trimmed();
    EXPECT_EQ(page.query(), QStringLiteral("1,1,%1,912,12").arg(year));
    EXPECT_EQ(Peek(QStringLiteral("SELECT CgUsuCta FROM ZOZIDIZER3.ZAVOD WHERE CGFOLIO = 912")).trimmed(),
              QStringLiteral("ADMIN"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT SUM(CGMIMPORTE) FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGFOLIO = 912 AND "
                                  "CGMPARTCVE = 7212020"))
                  .toDouble(),
              -600.0);
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CORE1 WHERE provnum = 8860 AND coreprefcegap = 912")),
              QStringLiteral("3"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD WHERE CGFOLIO = 913")),
              QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesDiscountZavodPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
