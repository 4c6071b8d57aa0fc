// A new invoice the way a clerk captures it: the fiscal-documents panel from
// the menu, person, document and client type ticked, "Agregar"; on the draft
// the date and the client typed, the lines entered with a click on the grid;
// each line typed cell by cell, its product key taken from the search window
// that opens when the key typed is none of the list's, its unit from the units
// window; the header clicked to finish. The panel then lists the draft, which
// is issued and comes back stamped.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using userpath::User;

const QString kLines = QStringLiteral("ctrS26gs");
// The columns of the lines grid.
enum { ColArea = 3, ColQuantity = 4, ColProduct = 5, ColDescription = 6, ColItem = 7, ColPrice = 8, ColUnit = 9 };

class InvoiceCapturePath : public userpath::ProgramTest {
protected:
    // The cell the grid's cursor is on, typed into and left with Tab.
    static void TypeCell(User& u, const QString& text)
    {
        u.TypeKeys(text);
        u.Press(Qt::Key_Tab);
    }
    // The text of a box of the active screen, asked on the program's thread.
    static QString TextNow(const QString& widget)
    {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* e = s ? s->findChild<QLineEdit*>(widget) : nullptr;
        return e ? e->text().trimmed() : QStringLiteral("<no box>");
    }
    static QString Text(User& u, const QString& widget)
    {
        return u.Ask([widget] { return TextNow(widget); });
    }
    static QString Cell(User& u, int row, int column)
    {
        return u.Ask([row, column] {
            qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
            auto* g = s ? s->findChild<QAbstractItemView*>(kLines) : nullptr;
            return g ? g->model()->index(row, column).data().toString().trimmed() : QStringLiteral("<no grid>");
        });
    }
    static void WaitGridFocus(User& u, const QString& what)
    {
        u.WaitUntil(
            [] {
                for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
                    if (w->objectName() == kLines)
                        return true;
                return false;
            },
            what);
    }
    // A search window of the lines: the text searched, the list renewed
    // (F5) and its first row chosen with Enter; back on the draft.
    static void Search(User& u, const QString& window, const QString& text)
    {
        u.WaitScreen(window);
        if (!text.isEmpty()) {
            u.Type(text);
            u.Press(Qt::Key_F5);
        }
        u.Press(Qt::Key_Return);
        u.WaitScreen(QStringLiteral("TFACTTMP"));
    }
    // One line typed from its area on: the product key typed is no key of
    // the list, so its search window opens; the unit is left for its window.
    static void Line(User& u, int row, const QString& quantity, const QString& product, const QString& description,
                     const QString& price, bool last)
    {
        u.ClickCell(kLines, row, ColArea);
        TypeCell(u, QStringLiteral("30"));
        TypeCell(u, quantity);
        TypeCell(u, QStringLiteral("50"));   // the key as typed: the search window opens
        Search(u, QStringLiteral("WMUESTRACVEPROD"), product);
        WaitGridFocus(u, QStringLiteral("the lines grid with the focus after the product search"));
        EXPECT_EQ(Cell(u, row, ColProduct), product == QLatin1String("leche") ? QStringLiteral("Leche")
                                                                                : QStringLiteral("Queso"));
        TypeCell(u, description);
        TypeCell(u, QStringLiteral("41010001"));
        TypeCell(u, price);
        u.Press(Qt::Key_Tab);   // the unit left empty: its window opens
        Search(u, QStringLiteral("WMUESTRACVEUNIDAD"), QString());
        WaitGridFocus(u, QStringLiteral("the lines grid with the focus after the unit search"));
        if (last)
            u.Click(QStringLiteral("qvBtn51"));   // "Aceptar": the line is written, the draft ended
        else   // Tab past the line's last cell: the line is written, the next one offered
            for (int i = 0; i < 8 && u.Ask([row] { return rowsNow() <= row + 1; }); ++i)
                u.Press(Qt::Key_Tab);
    }
    static int rowsNow()
    {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* g = s ? s->findChild<QAbstractItemView*>(kLines) : nullptr;
        return g ? g->model()->rowCount() : 0;
    }
};

TEST_P(InvoiceCapturePath, NewInvoiceOfTwoLinesThroughTheProductSearchIsIssuedAndStamped)
{
    // The clerk issues: "Sí", though "No" is preselected.
    answerYes = {QStringLiteral("Datos Correctos?")};
    QString number;
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Documentos Fiscales")});
        u.WaitScreen(QStringLiteral("WABCFACTURAS"));
        u.ClickWidget(QStringLiteral("radQVVTipoper_1"), 6, 8);   // Moral
        u.ClickWidget(QStringLiteral("radQVVTipdoc_0"), 6, 8);    // Factura
        u.ClickWidget(QStringLiteral("radQVVTipocli_1"), 6, 8);   // Clientes Diversos
        u.Click(QStringLiteral("Agregar"));
        u.WaitScreen(QStringLiteral("TFACTTMP"));
        number = Text(u, QStringLiteral("edtNumDocto"));
        ASSERT_FALSE(number.isEmpty());

        u.TypeOver(QStringLiteral("edtFecha"), QStringLiteral("10/03/2026"));
        u.Press(Qt::Key_Tab);
        u.TypeOver(QStringLiteral("edtCliente"), QStringLiteral("1"));
        u.Press(Qt::Key_Tab);
        EXPECT_EQ(Text(u, QStringLiteral("edtNomCliente")), QStringLiteral("TRANSPORTES DEL NORTE SA DE CV"));
        u.TypeOver(QStringLiteral("edtComent"), QStringLiteral("FLETES DE MARZO"));
        u.NewMessages();

        // The lines: the header is written when the grid takes the focus.
        Line(u, 0, QStringLiteral("2"), QStringLiteral("leche"), QStringLiteral("LECHE ENTERA"),
             QStringLiteral("14.5"), false);
        u.WaitRow(kLines, ColDescription, QStringLiteral("LECHE ENTERA"));
        Line(u, 1, QStringLiteral("3"), QStringLiteral("queso"), QStringLiteral("QUESO FRESCO"),
             QStringLiteral("98.75"), true);
        // "Aceptar" on the last line: the draft is finished, a new one offered.
        u.WaitUntil([] { return TextNow(QStringLiteral("edtComent")).isEmpty(); }, QStringLiteral("a new blank draft"));
        EXPECT_EQ(u.NewMessages(), QStringList()) << "the lines are taken without a word";
        u.CloseBox();
        u.WaitScreen(QStringLiteral("WABCFACTURAS"));

        // The panel lists the draft; it is issued and stamped.
        u.TypeOver(QStringLiteral("edtQVVAyofact1"), QStringLiteral("2026"));
        u.Choose(QStringLiteral("cmbQVVTipofiltro"), QStringLiteral("Facturas"));
        u.ClickCell(QStringLiteral("ctrS8gs"), u.WaitRow(QStringLiteral("ctrS8gs"), 3, number), 3);
        u.Click(QStringLiteral("Aceptar"));
        u.NewMessages();
        u.Click(QStringLiteral("Emitir y Timbrar"));
        u.WaitMessage(QStringLiteral("CFDI Generado con Exito"));
        // The panel lists the drafts left once the issue is done.
        u.WaitUntil(
            [number] {
                qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
                auto* grid = s ? s->findChild<QAbstractItemView*>(QStringLiteral("ctrS8gs")) : nullptr;
                if (!grid)
                    return false;
                for (int r = 0; r < grid->model()->rowCount(); ++r)
                    if (grid->model()->index(r, 3).data().toString().trimmed() == number)
                        return false;
                return true;
            },
            QStringLiteral("the issued draft gone from the panel"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // The issued invoice, by the draft's comment.
    const QString doc = QStringLiteral(" FROM ZEP.FACT WHERE tipdoc = 1 AND ncliente = 1 AND comentfact = 'FLETES DE MARZO'");
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*)") + doc), QStringLiteral("1"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT LENGTH(FolioFiscal)") + doc).trimmed(), QStringLiteral("36"))
        << "the invoice is stamped";
    const QString lines = QStringLiteral(" FROM ZEP.FACT1 l WHERE EXISTS (SELECT 1") + doc +
                          QStringLiteral(" AND numser = l.numser AND numfact = l.numfact AND tipcte = l.tipcte)");
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*)") + lines), QStringLiteral("2"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT f_ClaveProdServ") + lines + QStringLiteral(" AND consfac = 2")).trimmed(),
              QStringLiteral("50131800"));
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoiceCapturePath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
