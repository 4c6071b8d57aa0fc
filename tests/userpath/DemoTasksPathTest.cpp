// The demo's first tasks of docs/demo.md, walked with the values written
// there on a day far from the demo's own dates: the run's day is fixed and
// the database holds what the demo made on that day adds (its weeks and its
// budget items), so a task that leans on the day the demo's rows were written
// for fails here. Each task is walked as a newcomer does it: the real menu,
// the values typed into the focused boxes and cells, the real buttons.
#include "ElaborationPanel.h"
#include "GuideReading.h"
#include "Program.h"

#include "db/Schema.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "tests/support/TestSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>

#include <memory>

namespace {

using userpath::User;

// A Wednesday years after the demo's documents.
const QDate kDay(2029, 6, 13);

class DemoTasksPath : public userpath::ProgramTest {
protected:
    // A treasurer's sending panel from the menu, on programme "Gastos" of 2026,
    // period 51, as the guide types them.
    static void openSendingPanelOnWeek51(User& u, const QString& user, const QString& password)
    {
        LoginTo(u, user, password);
        u.Menu({"Procesos", "Egresos", "Gastos Semanales"});
        u.WaitScreen(QStringLiteral("WABCDIS"));
        u.WaitProgramWindow();
        u.Choose(QStringLiteral("cmbQVVTpoprogram"), QStringLiteral("Gastos"));
        for (const auto& [box, text] : {std::pair{"edtQVVAyo1", "2026"}, std::pair{"edtQVVPeriodo1", "51"}}) {
            u.ClickWidget(QString::fromLatin1(box));
            u.Press(Qt::Key_Home);
            u.Press(Qt::Key_End, Qt::ShiftModifier);
            u.Type(QString::fromLatin1(text));
        }
    }
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        day_ = std::make_unique<zeptest::FixedDay>(userpath::GuideDay(kDay));
        Exec(qv::db::CalendarDemoStatements(qv::db::Catalog::Builtin(), userpath::GuideDay(kDay)));
    }
    void TearDown() override
    {
        day_.reset();
        ProgramTest::TearDown();
    }

    static QString BoxNow(const QString& box)
    {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* e = s ? s->findChild<QLineEdit*>(box) : nullptr;
        return e ? e->text().trimmed() : QStringLiteral("<no box>");
    }
    static QString CellNow(const QString& grid, int row, int column)
    {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* g = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
        return g ? g->model()->index(row, column).data().toString().trimmed() : QStringLiteral("<no grid>");
    }
    static bool ViewerShown()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("qv::report::ReportViewer") && w->isVisible())
                return true;
        return false;
    }
    // The texts of every open viewer's pages.
    static QString ViewerText(User& u)
    {
        return u.Ask([] {
            QStringList texts;
            for (auto* v : qv::report::ReportViewer::OpenViewers())
                for (const auto& page : v->document().pages)
                    for (const auto& item : page.items)
                        texts << item.text;
            return texts.join(u' ');
        });
    }

private:
    std::unique_ptr<zeptest::FixedDay> day_;
};

// UTERVAL: the banks, then a new client of the unit under the number the
// panel proposes: a name alone is refused field by field; with the fields
// docs/demo.md gives, "Aceptar" saves it and the panel lists it again.
TEST_P(DemoTasksPath, RevenueClientAddedWithTheNamedFields)
{
    const QString grid = QStringLiteral("ctrS5gs");
    QStringList unread;
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Bancos")});
        u.WaitScreen(QStringLiteral("TVTABCO"));
        u.Idle();
        unread << userpath::Unreadable(u);
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Clientes Diversos")});
        u.WaitScreen(QStringLiteral("WABCCLIEXT"));
        u.Click(QStringLiteral("Agregar"));
        u.WaitScreen(QStringLiteral("TCATEMP"));
        EXPECT_FALSE(u.Ask([] { return BoxNow(QStringLiteral("edtQVA116")); }).isEmpty()) << "the number proposed";
        u.TypeOver(QStringLiteral("edtQVA117"), QStringLiteral("cliente de la guia"));
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("Falta Capturar")), QStringList{QStringLiteral("Falta Capturar el R.F.C.!")});
        EXPECT_EQ(u.FocusName(), QStringLiteral("edtQVA121"));
        u.Type(QStringLiteral("PRU800101AA1"));
        u.TypeOver(QStringLiteral("edtQVA118"), QStringLiteral("calle dos 15"));
        u.TypeOver(QStringLiteral("edtQVA120"), QStringLiteral("toluca"));
        u.Choose(QStringLiteral("dynQVA3205"), QStringLiteral("Pago en una sola exhibición"));
        u.Choose(QStringLiteral("dynQVA3201"), QStringLiteral("Efectivo"));
        u.Choose(QStringLiteral("dynQVA3218"), QStringLiteral("Adquisición de mercancias"));
        u.TypeOver(QStringLiteral("edtQVA114"), QStringLiteral("14"));
        u.Press(Qt::Key_Tab);
        unread << userpath::Unreadable(u);
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        u.WaitScreen(QStringLiteral("WABCCLIEXT"));
        EXPECT_EQ(u.NewMessages(), QStringList());
        u.Click(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Clientes Diversos")});
        u.WaitScreen(QStringLiteral("WABCCLIEXT"));
        u.WaitRow(grid, 1, QStringLiteral("CLIENTE DE LA GUIA"));
        unread << userpath::Unreadable(u);
        u.Click(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(unread, QStringList());
    EXPECT_EQ(Peek(QStringLiteral("SELECT RTRIM(rfcempr) FROM ZEP.CATEMP WHERE descemp = 'CLIENTE DE LA GUIA'")),
              QStringLiteral("PRU800101AA1"));
}

// UTERVAL: a new draft invoice of client 1 on the day proposed, one line of
// budget item 41010001, written without a word; "Aceptar" ends the draft and
// offers the next, blank and under the next number, which is written too.
TEST_P(DemoTasksPath, RevenueDraftLineOfTheNamedBudgetItemIsWritten)
{
    const QString lines = QStringLiteral("ctrS26gs");
    enum { ColArea = 3, ColProduct = 5, ColDescription = 6 };
    const auto typeCell = [](User& u, const QString& text) {
        u.TypeKeys(text);
        u.Press(Qt::Key_Tab);
    };
    QStringList unread;
    const auto search = [&unread](User& u, const QString& window, const QString& text) {
        u.WaitScreen(window);
        if (!text.isEmpty()) {
            u.Type(text);
            u.Press(Qt::Key_F5);
            u.Idle();
            unread << userpath::Unreadable(u);
        }
        u.Press(Qt::Key_Return);
        u.WaitScreen(QStringLiteral("TFACTTMP"));
    };
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Documentos Fiscales")});
        u.WaitScreen(QStringLiteral("WABCFACTURAS"));
        u.ClickWidget(QStringLiteral("radQVVTipoper_1"), 6, 8);   // Moral
        u.ClickWidget(QStringLiteral("radQVVTipdoc_0"), 6, 8);    // Factura
        u.ClickWidget(QStringLiteral("radQVVTipocli_1"), 6, 8);   // Clientes Diversos
        u.Click(QStringLiteral("Agregar"));
        u.WaitScreen(QStringLiteral("TFACTTMP"));
        // Two drafts one after the other, as the screen offers them.
        QStringList numbers;
        for (const QString comment : {QStringLiteral("PRIMER BORRADOR"), QStringLiteral("SEGUNDO BORRADOR")}) {
            u.TypeOver(QStringLiteral("edtCliente"), QStringLiteral("1"));
            u.Press(Qt::Key_Tab);
            EXPECT_EQ(u.Ask([] { return BoxNow(QStringLiteral("edtFecha")); }),
                      userpath::GuideDay(kDay).toString(QStringLiteral("dd/MM/yyyy")));
            EXPECT_EQ(u.Ask([] { return BoxNow(QStringLiteral("edtNomCliente")); }),
                      QStringLiteral("TRANSPORTES DEL NORTE SA DE CV"));
            u.TypeOver(QStringLiteral("edtComent"), comment);
            u.NewMessages();

            // The first click enters the lines (the header is written); on the
            // next draft it leaves the cursor on the line's branch: the area
            // is clicked once more.
            u.ClickCell(lines, 0, ColArea);
            u.ClickCell(lines, 0, ColArea);
            typeCell(u, QStringLiteral("30"));
            typeCell(u, QStringLiteral("2"));
            typeCell(u, QStringLiteral("50"));   // no key of the list: the product search opens after Tab
            search(u, QStringLiteral("WMUESTRACVEPROD"), QStringLiteral("leche"));
            u.WaitUntil([&] { return CellNow(lines, 0, ColProduct) == QLatin1String("Leche"); },
                        QStringLiteral("the product chosen"));
            typeCell(u, QStringLiteral("LECHE ENTERA"));
            typeCell(u, QStringLiteral("41010001"));
            typeCell(u, QStringLiteral("14.5"));
            u.Press(Qt::Key_Tab);   // the unit left empty: its window opens
            search(u, QStringLiteral("WMUESTRACVEUNIDAD"), QString());
            numbers << u.Ask([] { return BoxNow(QStringLiteral("edtNumDocto")); });
            unread << userpath::Unreadable(u);
            u.Click(QStringLiteral("qvBtn51"));   // "Aceptar": the line is written and the draft ended
            // At once a new blank draft, under the next number of the series.
            u.WaitUntil([] { return BoxNow(QStringLiteral("edtComent")).isEmpty(); },
                        QStringLiteral("a new blank draft"), std::chrono::seconds(5));
            EXPECT_EQ(u.NewMessages(), QStringList()) << "the line is taken without a word";
            EXPECT_EQ(u.Ask([&] { return CellNow(lines, 0, ColDescription); }), QString());
            EXPECT_EQ(u.Ask([] { return BoxNow(QStringLiteral("edtNumDocto")); }),
                      QString::number(numbers.last().toInt() + 1).rightJustified(8, u'0'));
        }
        u.CloseBox();
        u.WaitScreen(QStringLiteral("WABCFACTURAS"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(unread, QStringList());
    for (const char* comment : {"PRIMER BORRADOR", "SEGUNDO BORRADOR"})
        EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP1 l WHERE ppartida = 41010001 AND EXISTS (SELECT "
                                      "1 FROM ZEP.FACTTMP h WHERE h.comentfacttmp = '%1' AND h.numsertmp = l.numsertmp "
                                      "AND h.numfacttmp = l.numfacttmp)")
                           .arg(QLatin1String(comment))),
                  QStringLiteral("1"))
            << comment;
}

// UMOSKARIN: supplier 810's delivery note 8002 of 2025 takes its CFDI from
// the supplier's list, is marked, dated and numbered, and its contra-recibo
// is printed as a draft with the amounts of its CFDI, less the supplier's
// bonus; the supplier's contra-recibo 2501, marked for publication, is
// printed definitively.
TEST_P(DemoTasksPath, PayablesContraReciboOfSupplier810IsPrinted)
{
    using namespace userpath::elaboration;
    QStringList unread;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openPanel(u);
        listLines(u, QStringLiteral("2025"), QStringLiteral("Pendientes de contrarrecibo"));
        int line = u.WaitRow(kGrid, kNotent, QStringLiteral("8002"));
        unread << userpath::Unreadable(u);
        u.ClickCell(kGrid, line, kImprne);
        u.Click(QStringLiteral("CFDI Proveedor"));
        u.WaitScreen(QStringLiteral("WCPREPOSITORIO4"));
        const QString uuid = QStringLiteral("81008002-25A0-4C5F-8A7B-0E2D4C6A8102");
        const int cfdi = u.WaitRow(QStringLiteral("ctrS14gs"), 1, uuid);
        unread << userpath::Unreadable(u);
        u.ClickCell(QStringLiteral("ctrS14gs"), cfdi, 1);
        u.NewMessages();
        u.Click(QStringLiteral("Asignación UUID Factura"));
        u.WaitMessage(QStringLiteral("Se asignó UUID Factura a la RNE..."));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("WSELEC03"));
        line = u.WaitRow(kGrid, kNotent, QStringLiteral("8002"));
        u.ClickCell(kGrid, line, kSelecc);
        u.WaitUntil([line] { return cellNow(line, kSelecc) == QStringLiteral("S"); }, QStringLiteral("the line marked"));

        u.Click(QStringLiteral("Vencimiento"));
        u.WaitScreen(QStringLiteral("WVENFOLIO"));
        u.Choose(QStringLiteral("cmbQVVRubro"), QStringLiteral("PAR - Programa de abasto rural"));
        u.Choose(QStringLiteral("cmbQVVTipovenc"), QStringLiteral("Recepción Mercancía"));
        unread << userpath::Unreadable(u);
        u.NewMessages();
        u.Click(QStringLiteral("Confirmar"));
        const QStringList told = u.WaitMessage(QStringLiteral("El contra recibo que se le asigno al proveedor es:"));
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("es: \\d+, (\\d+)$")).match(told.last());
        ASSERT_TRUE(m.hasMatch()) << told.last().toStdString();
        const QString number = m.captured(1);
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("WSELEC03"));

        u.Click(QStringLiteral("Contra recibo"));
        u.WaitScreen(QStringLiteral("WCPIMPOCR"));
        typeOver(u, QStringLiteral("edtQVVRecibo"), number);
        unread << userpath::Unreadable(u);
        u.NewMessages();
        u.Click(QStringLiteral("Btn_enter"));   // "CR   Previo"
        u.WaitUntil([] { return ViewerShown(); }, QStringLiteral("the draft on the viewer"));
        EXPECT_EQ(u.NewMessages(), QStringList()) << "the lines and the CFDI agree";
        const QString printed = ViewerText(u);
        // 2500.00 + 400.00 VAT, less the 2 % bonus of 50.00 and its 8.00 VAT.
        for (const char* text : {"BORRADOR", "F-25002", "2,842.00"})
            EXPECT_TRUE(printed.contains(QLatin1String(text))) << text << " in: " << printed.toStdString();
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !ViewerShown(); }, QStringLiteral("the viewer closed"));
        u.WaitScreen(QStringLiteral("WCPIMPOCR"));

        // The supplier's contra-recibo marked for publication: its draft
        // agrees with its CFDI, and its definitive copy is printed.
        typeOver(u, QStringLiteral("edtQVVRecibo"), QStringLiteral("2501"));
        u.Click(QStringLiteral("Btn_enter"));   // "CR   Previo"
        u.WaitUntil([] { return ViewerShown(); }, QStringLiteral("the draft of 2501 on the viewer"));
        EXPECT_EQ(u.NewMessages(), QStringList()) << "the lines of 2501 and their CFDI agree";
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !ViewerShown(); }, QStringLiteral("the draft of 2501 closed"));
        u.WaitScreen(QStringLiteral("WCPIMPOCR"));
        u.Click(QStringLiteral("Btn_cr_historico"));   // "CR   Definitivo"
        u.WaitUntil([] { return ViewerShown(); }, QStringLiteral("the definitive copy on the viewer"));
        EXPECT_EQ(u.NewMessages(), QStringList());
        const QString definitive = ViewerText(u);
        // 4000.00 + 640.00 VAT, less the 2 % bonus of 80.00 and its 12.80 VAT.
        for (const char* text : {"F-25007", "4,547.20"})
            EXPECT_TRUE(definitive.contains(QLatin1String(text))) << text << " in: " << definitive.toStdString();
        EXPECT_FALSE(definitive.contains(QStringLiteral("BORRADOR"))) << definitive.toStdString();
        EXPECT_FALSE(definitive.contains(QStringLiteral("ESTATUS DEFINITIVO"))) << definitive.toStdString();
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !ViewerShown(); }, QStringLiteral("the definitive copy closed"));
        u.WaitScreen(QStringLiteral("WCPIMPOCR"));
        u.Click(QStringLiteral("Btn_cancel1"));
        u.WaitScreen(QStringLiteral("WSELEC03"));
        closePanel(u);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(unread, QStringList());
}

// UPELDORIX: an invoice of PAP900101AB1 typed by hand with the UUID the CFDI
// repository holds for that RFC, ticked and numbered into a contra-recibo.
TEST_P(DemoTasksPath, SingleWindowHandCaptureWithTheNamedUuidIsNumbered)
{
    const QString grid = QStringLiteral("ctrS5gs");
    const auto typeInto = [](User& u, const QString& box, const QString& text) {
        u.ClickWidget(box);
        u.Type(text);
    };
    const auto tabType = [](User& u, const QString& box, const QString& text) {
        u.TabTo(box);
        u.Type(text);
    };
    // the number after the last the unit's counter handed out
    const QString next = QString::number(
        Peek(QStringLiteral("SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 3 AND "
                            "folio2 = 3"))
            .toInt()
        + 1);
    QStringList unread;
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Ventanilla Única"),
                QStringLiteral("1 Captura de facturas y elaboración de contra recibos")});
        u.WaitScreen(QStringLiteral("WVUMAESTRO"));
        typeInto(u, QStringLiteral("edtQVVFprovrfc"), QStringLiteral("PAP900101AB1"));
        u.Press(Qt::Key_F5);
        u.Click(QStringLiteral("Registro nuevo"));
        u.WaitScreen(QStringLiteral("TVUFACTURAS"));
        typeInto(u, QStringLiteral("edtQVA572"), QStringLiteral("PAP900101AB1"));
        tabType(u, QStringLiteral("edtQVA573"), QStringLiteral("F-90"));
        u.Choose(QStringLiteral("cmbQVA574"), QStringLiteral("Factura"));
        tabType(u, QStringLiteral("edtQVA906"), QStringLiteral("6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B03"));
        tabType(u, QStringLiteral("edtQVA550"), QStringLiteral("PAPELERIA"));
        tabType(u, QStringLiteral("edtQVA551"), QStringLiteral("10"));
        tabType(u, QStringLiteral("edtQVA554"), QStringLiteral("1000"));
        u.Choose(QStringLiteral("cmbQVA564"), QStringLiteral("16%"));
        u.TabTo(QStringLiteral("edtQVA566"));
        unread << userpath::Unreadable(u);
        u.NewMessages();
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitUntil([] { return BoxNow(QStringLiteral("edtQVA573")).isEmpty(); }, QStringLiteral("the next document"));
        EXPECT_EQ(u.NewMessages(), QStringList()) << "the UUID is the repository's";
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("WVUMAESTRO"));

        const int row = u.WaitRow(grid, 2, QStringLiteral("F-90"));
        u.ClickCell(grid, row, 6);
        u.Press(Qt::Key_Space);
        unread << userpath::Unreadable(u);
        u.Click(QStringLiteral("Generar contra recibo"));
        u.WaitScreen(QStringLiteral("WVUVENCIMIENTO"));
        typeInto(u, QStringLiteral("edtQVVDias"), QStringLiteral("15"));
        unread << userpath::Unreadable(u);
        u.Click(QStringLiteral("Confirmar"));
        u.WaitMessage(QStringLiteral("El contra recibo que se le asigno al proveedor es: ") + next);
        u.Click(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("WVUMAESTRO"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(QStringLiteral("WVUMAESTRO"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(unread, QStringList());
    const QString row = QStringLiteral(" FROM ZEP.FFACTURAS1 WHERE FProvrfc = 'PAP900101AB1' AND FactNumero = 'F-90'");
    EXPECT_EQ(Peek(QStringLiteral("SELECT FactCR") + row).trimmed(), next);
}

// The sending panel's items column (the grid "ctrS6gs"), as shown.
QStringList sendingPanelItems()
{
    constexpr int kItem = 8;
    QStringList out;
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QTableView*>(QStringLiteral("ctrS6gs")) : nullptr;
    for (int r = 0; g && r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, kItem).data().toString().trimmed();
    return out;
}

// UKRAVEN: head office's sending panel lists branch 45's and 46's lines of
// programme "Gastos" of year 2026; period 51 and the request date tick
// branch 45's lines; a line ticked by hand and transferred goes to the bank
// list and leaves the panel.
TEST_P(DemoTasksPath, TreasurySendingPanelListsAndTransfersWithTheNamedValues)
{
    const QString grid = QStringLiteral("ctrS6gs");
    constexpr int kItem = 8, kTick = 5;
    const auto listed = [] { return sendingPanelItems(); };
    QStringList unread;
    Run(QStringLiteral("UKRAVEN"), [&](User& u) {
        openSendingPanelOnWeek51(u, QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"));
        u.Click(QStringLiteral("Renovar"));
        u.WaitUntil([&] { return listed() == QStringList{"21010001", "26010001", "21010001"}; },
                    QStringLiteral("branch 45's two lines and branch 46's one"));
        // "Aceptar" ticks the lines of the period and of the request date typed.
        u.TypeOver(QStringLiteral("edtQVVFecha_solpago"), QStringLiteral("23/12/2026"));
        u.Press(Qt::Key_Tab);
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil([] { return BoxNow(QStringLiteral("edtQVVTotregs")) == QLatin1String("2"); },
                    QStringLiteral("branch 45's two lines of period 51 ticked"));
        EXPECT_EQ(u.Ask([] { return BoxNow(QStringLiteral("edtQVVTotal")); }), QStringLiteral("$ 8,120.00"));
        unread << userpath::Unreadable(u);
        u.Click(QStringLiteral("Quitar Selección"));
        u.WaitUntil([] { return BoxNow(QStringLiteral("edtQVVTotregs")) == QLatin1String("0"); },
                    QStringLiteral("no line ticked"));
        const int row = u.WaitRow(grid, kItem, QStringLiteral("21010001"));
        u.ClickCell(grid, row, kItem);
        for (int i = kTick; i < kItem; ++i)
            u.Press(Qt::Key_Left);
        u.Press(Qt::Key_Space);
        u.WaitUntil([] { return BoxNow(QStringLiteral("edtQVVTotregs")) == QLatin1String("1"); },
                    QStringLiteral("one line ticked"));
        u.NewMessages();
        u.Click(QStringLiteral("Transferir"));
        u.WaitUntil([] { return ViewerShown(); }, QStringLiteral("the bank sending list on the viewer"));
        EXPECT_TRUE(ViewerText(u).contains(QStringLiteral("5,800.00")));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("WABCDIS"));
        u.WaitUntil([&] { return listed() == QStringList{"26010001", "21010001"}; },
                    QStringLiteral("the sent line gone"));
        EXPECT_EQ(u.NewMessages(), QStringList());
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WABCDIS"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(unread, QStringList());
}

// UKRAVEN: office 20's treasurer on the same sending panel, for branches 21
// to 39: programme "Gastos" of 2026, period 51 lists the lines of branches 25
// and 33.
TEST_P(DemoTasksPath, TreasurySendingPanelOfOffice20ListsItsBranches)
{
    const auto listed = [] { return sendingPanelItems(); };
    QStringList unread;
    Run(QStringLiteral("UKRAVEN"), [&](User& u) {
        openSendingPanelOnWeek51(u, QStringLiteral("TESORERO20"), QStringLiteral("Tesorero20"));
        u.NewMessages();
        u.Click(QStringLiteral("Renovar"));
        u.WaitUntil([&] { return listed() == QStringList{"21010001", "21010001"}; },
                    QStringLiteral("the lines of branches 25 and 33"));
        EXPECT_EQ(u.NewMessages(), QStringList());
        unread << userpath::Unreadable(u);
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WABCDIS"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(unread, QStringList());
}

// UMOSKARIN's start as the administrator, on the first branch and unit of
// the lists (Jalisco, Guadalajara), and as the clerk on head office: the age
// limit of unpublished contra-recibos finds nothing it would have to refuse,
// so neither start shows a message.
TEST_P(DemoTasksPath, PayablesStartShowsNoMessage)
{
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        u.LoginTo(QStringLiteral("ADMIN"), QStringLiteral("Admin1"), QStringLiteral("DIRECCION DE LA SUCURSAL: JALISCO"),
                  QStringLiteral("Unidad Guadalajara"), QStringLiteral("UMOSKARIN"));
        u.WaitUntil([] { return ViewerShown(); }, QStringLiteral("the age limit's report"));
        EXPECT_EQ(u.NewMessages(), QStringList());
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !ViewerShown(); }, QStringLiteral("the report closed"));
        u.WaitScreen(QStringLiteral("UMOSKARIN"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    messages.clear();
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Idle();
        EXPECT_EQ(u.NewMessages(), QStringList());
        Quit(u);
    });
    EXPECT_EQ(exitCodes, (std::vector<int>{0, 0}));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CORE1 WHERE emprempr = 5 AND corenume = 3201")),
              QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoTasksPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

