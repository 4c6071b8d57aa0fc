// The clerk turns the month's compensations into compensation receipts:
// "Cobranza → CFDI de Pagos → Seleccion de Compensaciones", the payment period
// typed, the list read with F5 (one row per counterpart RFC and the "Total de
// Consulta"), one RFC ticked, "Confirmar"; the receipt's number is told and
// its CFDI of payments stamped by the services simulator. The same RFC
// confirmed again makes no second receipt. The panel closed and opened again
// still lists the compensation documents.
#include "Program.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

namespace {

using userpath::User;

class CompensationPath : public userpath::ProgramTest {
protected:
    // "RFC|total" of the grid's rows (asked on the program's thread).
    static QStringList RowsNow() {
        QStringList out;
        qv::MainForm* f = qv::MainForm::Instance();
        qv::QVScreen* s = f ? f->ActiveScreen() : nullptr;
        auto* g = s ? s->findChild<QAbstractItemView*>(QStringLiteral("ctrS17gs")) : nullptr;
        if (g)
            for (int r = 0; r < g->model()->rowCount(); ++r)
                out << g->model()->index(r, 3).data().toString().trimmed() + u'|' +
                           g->model()->index(r, 5).data().toString().trimmed();
        return out;
    }
    static QString TotalNow() {
        qv::MainForm* f = qv::MainForm::Instance();
        qv::QVScreen* s = f ? f->ActiveScreen() : nullptr;
        auto* e = s ? s->findChild<QLineEdit*>(QStringLiteral("edtQVVTotalgral")) : nullptr;
        return e ? e->text() : QString();
    }
    static void Field(User& u, const char* name, const char* text) {
        u.TypeOver(QString::fromLatin1(name), QString::fromLatin1(text));
        u.Press(Qt::Key_Tab);
    }
    static void OpenAndRead(User& u) {
        u.Menu({QStringLiteral("Cobranza"), QStringLiteral("CFDI de Pagos"),
                QStringLiteral("Seleccion de Compensaciones")});
        u.WaitScreen(QStringLiteral("WCONSULTA_BONI"));
        Field(u, "edtQVVFechainicial", "01/12/2026");
        Field(u, "edtQVVFechafinal", "05/12/2026");
        u.Press(Qt::Key_F5);
        u.WaitRow(QStringLiteral("ctrS17gs"), 3, QStringLiteral("MBA850505BB2"));
    }
    static void TickAndConfirm(User& u, const QString& rfc) {
        const int row = u.WaitRow(QStringLiteral("ctrS17gs"), 3, rfc);
        u.ClickCell(QStringLiteral("ctrS17gs"), row, 3);
        u.Press(Qt::Key_Home);   // the first column: the mark
        u.Press(Qt::Key_Space);
        u.Click(QStringLiteral("Confirmar"));
    }
};

TEST_P(CompensationPath, AMarkedRfcBecomesOneStampedCompensationReceipt) {
    // The clerk stamps: "Sí", though "No" is preselected.
    answerYes = {QStringLiteral("Realizas el Timbrado del CFDI de Pagos ?")};
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        OpenAndRead(u);
        EXPECT_EQ(u.Ask([] { return RowsNow(); }),
                  (QStringList{QStringLiteral("ALC900101AA1|174.00"), QStringLiteral("MBA850505BB2|232.00")}));
        EXPECT_EQ(u.Ask([] { return TotalNow(); }), QStringLiteral("406.00"));

        u.NewMessages();
        TickAndConfirm(u, QStringLiteral("ALC900101AA1"));
        const QStringList shown = u.WaitMessage(QStringLiteral("CFDI-INGRESOS Generado con Exito...  Proceda a imprimir"));
        EXPECT_TRUE(shown.join(u'|').contains(QStringLiteral("El Numero de Recibo Asignado es Serie : RC Folio :")))
            << shown.join(u'|').toStdString();
        EXPECT_FALSE(shown.join(u'|').contains(QStringLiteral("No Fue Posible"))) << shown.join(u'|').toStdString();

        // Its invoices are on that receipt: the same RFC again makes none.
        u.WaitUntil([] { return RowsNow().size() == 2; }, QStringLiteral("reload"));
        TickAndConfirm(u, QStringLiteral("ALC900101AA1"));
        const QStringList again = u.WaitMessage(QStringLiteral("El Recibo No Fue Posible Timbrar ... "));
        EXPECT_FALSE(again.join(u'|').contains(QStringLiteral("El Numero de Recibo Asignado")))
            << again.join(u'|').toStdString();
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WCONSULTA_BONI"));

        // Opened again: the compensation documents are still listed.
        OpenAndRead(u);
        EXPECT_EQ(u.Ask([] { return TotalNow(); }), QStringLiteral("406.00"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT WHERE tipdoc = 2 AND rfcfact = 'ALC900101AA1' AND PagadoCon = 17"),
              "1");
    EXPECT_EQ(Peek("SELECT CfdiVersion FROM ZEP.FACT WHERE tipdoc = 2 AND rfcfact = 'ALC900101AA1' AND PagadoCon = 17")
                  .trimmed(),
              "3.3");
    EXPECT_EQ(Peek("SELECT SUM(cxcImporte) FROM ZEP.FACTCXC WHERE CxcNumSer = 'FCB'").toDouble(), 174.0);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'FCB' AND DoctoB = 5"), "2");
}

INSTANTIATE_TEST_SUITE_P(Engines, CompensationPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
