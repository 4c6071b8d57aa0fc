// The maize payment selection on both engines: the lines of a supplier with
// their totals over the whole selection, a payment type stored only on open,
// unsent lines, the panel's "all" buttons, and the request screen opened
// with the catalog's RFC and the totals.
#include "tests/support/ScreenTest.h"

#include "single_window/payment/PSUMASMAIZ_MOD.h"
#include "single_window/payment/WMASELPAGO.h"
#include "single_window/payment/WMVSOLPAGO.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "runtime/core/Currency.h"
#include "runtime/screens/PanelGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QModelIndex>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;
using single_window::WMASELPAGO;

namespace {

class MaizeSelection : public zeptest::ScreenTest {
protected:
    MaizeSelection() : ScreenTest({.demo = true, .resetTables = {u"ZEP.MAIZ1"_s, u"ZEP.VENTAUTEM"_s}}) {}
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        // The capture demo's lines of the supplier are set aside.
        Exec({u"DELETE FROM ZEP.MAIZ1 WHERE MaProvNum = 102 AND madocumento NOT LIKE 'FM-%' AND "
              "madocumento NOT LIKE 'SM-%'"_s});
    }

    QString Type(const QString& document, int kind = 1)
    {
        return Peek(u"SELECT matipopago FROM ZEP.MAIZ1 WHERE MaProvNum = 102 AND madocumento = '%1' AND "
                    "Matipodocu = %2"_s.arg(document)
                        .arg(kind));
    }
    // The panel opened as from the menu, listing supplier 102.
    void Open(WMASELPAGO& panel, short branch = 1)
    {
        short b = branch, u = 1;
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        panel.QVObjDsp(b, u);
        Pump();
        zeptest::Type(&panel, u"edtQVVFprovnum"_s, u"102"_s);
        zeptest::Press(&panel, u"Btn_enter"_s);
        Pump();
    }
    static QString Field(WMASELPAGO& panel, const char* name)
    {
        return zeptest::LineEdit(&panel, QString::fromLatin1(name))->text().trimmed();
    }
    static int RowOf(WMASELPAGO& panel, const QString& document)
    {
        for (int r = 0; r < panel.Model()->rowCount(); ++r)
            if (panel.Model()->cellText(r, WMASELPAGO::ColFactura) == document)
                return r;
        return -1;
    }
};

// Provider 0 lists nothing; supplier 102 lists its open, unsent lines whose
// warehouse is in the catalog, and the counters cover all of them.
TEST_P(MaizeSelection, ListsOpenUnsentLinesWithTotals)
{
    WMASELPAGO panel;
    short b = 1, u = 1;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    panel.QVObjDsp(b, u);
    Pump();
    EXPECT_EQ(panel.Model()->rowCount(), 0);
    EXPECT_EQ(Field(panel, "edtQVVTotal"), u"0.00"_s);

    zeptest::Type(&panel, u"edtQVVFprovnum"_s, u"102"_s);
    zeptest::Press(&panel, u"Btn_enter"_s);
    Pump();
    // FM-0101 (cheque), SM-0201, SM-0202 and SM-0203 under both header types;
    // SM-0204 is requested, SM-0205 paid, FM-0102's warehouse not in the catalog.
    QStringList documents;
    for (int r = 0; r < panel.Model()->rowCount(); ++r)
        documents << panel.Model()->cellText(r, WMASELPAGO::ColFactura);
    EXPECT_EQ(documents, (QStringList{u"FM-0101"_s, u"SM-0201"_s, u"SM-0202"_s, u"SM-0203"_s, u"SM-0203"_s}));
    EXPECT_EQ(Field(panel, "edtQVVRegistros"), u"5"_s);
    EXPECT_EQ(Field(panel, "edtQVVT_cheques"), u"1,500.00"_s);
    EXPECT_EQ(Field(panel, "edtQVVT_bancos"), u"0.00"_s);
    EXPECT_EQ(panel.Model()->cellText(RowOf(panel, u"SM-0202"_s), WMASELPAGO::ColNeto), u"95.00"_s);
    EXPECT_EQ(panel.Model()->cellText(RowOf(panel, u"SM-0202"_s), WMASELPAGO::ColPago), u"No"_s);
    // The RFC shown and passed on is the catalog's for the number.
    EXPECT_EQ(Field(panel, "edtQVVFprovrfc"), u"AGR990909ZZ6"_s);
    EXPECT_EQ(panel.ProviderRfc(), u"AGR990909ZZ6"_s);
    panel.close();
}

// A type picked in the grid is stored at once on every line of that key
// (both header types) and the totals follow from what is stored.
TEST_P(MaizeSelection, PickedTypeIsStoredAndCounted)
{
    WMASELPAGO panel;
    Open(panel);
    const int row = RowOf(panel, u"SM-0203"_s);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(panel.Model()->setData(panel.Model()->index(row, WMASELPAGO::ColPago), 2, Qt::EditRole));
    Pump();
    EXPECT_EQ(Type(u"SM-0203"_s, 1), u"2"_s);
    EXPECT_EQ(Type(u"SM-0203"_s, 2), u"2"_s);
    EXPECT_EQ(Field(panel, "edtQVVT_bancos"), u"80.00"_s);
    EXPECT_EQ(Field(panel, "edtQVVTotal"), u"1,580.00"_s);
    panel.close();
}

// F2 on a line's "Pago" cell opens its drop-down over the narrow column as
// wide as its longest choice: the choice shown and every other show whole,
// and the editor stays within the grid.
TEST_P(MaizeSelection, PaymentTypeEditorShowsEveryChoiceWhole)
{
    WMASELPAGO panel;
    Open(panel);
    const int row = RowOf(panel, u"SM-0202"_s);
    ASSERT_GE(row, 0);
    QTableView* grid = panel.Grid();
    const QModelIndex cell = panel.Model()->index(row, WMASELPAGO::ColPago);
    zeptest::ClickCell(grid, cell);
    ASSERT_EQ(grid->currentIndex(), cell);
    QTest::keyClick(grid, Qt::Key_F2);
    Pump();
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->currentText(), u"No"_s);
    const QStringList choices{u"No"_s, u"Cheques"_s, u"Bancos"_s, u"Envío"_s};
    QStringList listed;
    for (int i = 0; i < list->count(); ++i)
        listed << list->itemText(i);
    ASSERT_EQ(listed, choices);
    const QFontMetrics metrics = list->fontMetrics();
    // The column is narrower than the drop-down needs for its longest choice:
    // the case the editor is for.
    ASSERT_LT(grid->columnWidth(WMASELPAGO::ColPago), list->sizeHint().width());

    // The room the drop-down gives its text, beside its arrow and within its frame.
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    option.currentText = list->currentText();
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    for (const QString& choice : choices)
        EXPECT_GE(field.width(), metrics.horizontalAdvance(choice)) << choice.toStdString() << ": " << field.width();
    EXPECT_GE(list->geometry().left(), 0);
    EXPECT_LE(list->geometry().right(), grid->viewport()->rect().right());
    QTest::keyClick(list, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(Type(u"SM-0202"_s), u"0"_s);
    panel.close();
}

// The procedure leaves alone a line that is paid or already requested.
TEST_P(MaizeSelection, OnlyOpenUnsentLinesChange)
{
    struct Case { const char* document; short kind; const char* expected; };
    for (const Case& c : {Case{"SM-0201", 1, "3"}, Case{"SM-0204", 1, "1"}, Case{"SM-0205", 1, "2"}}) {
        EXPECT_EQ(PSUMASMAIZ_MOD::Execute(u"CM-2026-169"_s, 1, 1, 3, 102, QString::fromLatin1(c.document), 1, 1, 3),
                  0);
        EXPECT_EQ(Type(QString::fromLatin1(c.document), c.kind), QString::fromLatin1(c.expected)) << c.document;
    }
}

// "Todo a Cheques", "Todo a Bancos", "Desmarcar Todo" set every listed line
// to 1, 2, 0, never a requested or paid one.
TEST_P(MaizeSelection, AllButtonsSetEveryListedLine)
{
    WMASELPAGO panel;
    Open(panel);
    struct Case { const char* button; const char* type; const char* cheques; const char* banks; };
    for (const Case& c : {Case{"Btn_todche", "1", "1,791.00", "0.00"}, Case{"Btn_todban", "2", "0.00", "1,791.00"},
                          Case{"Btn_desmar", "0", "0.00", "0.00"}}) {
        zeptest::Press(&panel, QString::fromLatin1(c.button));
        Pump();
        for (const char* document : {"FM-0101", "SM-0201", "SM-0202", "SM-0203"})
            EXPECT_EQ(Type(QString::fromLatin1(document)), QString::fromLatin1(c.type)) << c.button << document;
        EXPECT_EQ(Type(u"SM-0204"_s), u"1"_s) << c.button;
        EXPECT_EQ(Type(u"SM-0205"_s), u"2"_s) << c.button;
        EXPECT_EQ(Field(panel, "edtQVVT_cheques"), QString::fromLatin1(c.cheques)) << c.button;
        EXPECT_EQ(Field(panel, "edtQVVT_bancos"), QString::fromLatin1(c.banks)) << c.button;
    }
    panel.close();
}

// Another program holds a line (on the embedded engine its write holds the
// whole database) and the clerk gives the wait up in the program's own
// window: a line's type picked in the grid and "Todo a Bancos" store
// nothing, and say that another user holds the line or the supplier's lines.
TEST_P(MaizeSelection, ATypeGivenUpStoresNothingAndSaysWhatIsHeld)
{
    WMASELPAGO panel;
    Open(panel);
    const struct Case {
        const char* what;
        std::function<void()> act;
        QString told;
    } cases[] = {
        {"a line's type",
         [&] {
             const int row = RowOf(panel, u"SM-0203"_s);
             ASSERT_GE(row, 0);
             ASSERT_TRUE(panel.Model()->setData(panel.Model()->index(row, WMASELPAGO::ColPago), 2, Qt::EditRole));
             Pump();
         },
         u"Otro usuario está modificando la línea 1 de la factura SM-0203; no se cambió su forma de pago."_s},
        {"Todo a Bancos",
         [&] {
             zeptest::Press(&panel, u"Btn_todban"_s);
             Pump();
         },
         u"Otro usuario está modificando líneas de maíz del proveedor 102; no se cambió la forma de pago de "
         "ninguna."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before{Type(u"FM-0101"_s), Type(u"SM-0203"_s, 1), Type(u"SM-0203"_s, 2)};
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(u"UPDATE ZEP.MAIZ1 SET matipopago = matipopago WHERE MaProvNum = 102 AND madocumento = "
                              "'SM-0203'"_s),
                  0)
            << other->error().message.toStdString();
        messages.clear();
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            c.act();
            EXPECT_TRUE(window.GaveUpAtOnce()) << "the type met the line the other program holds once";
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        EXPECT_EQ(messages, QStringList{c.told});
        EXPECT_EQ((QStringList{Type(u"FM-0101"_s), Type(u"SM-0203"_s, 1), Type(u"SM-0203"_s, 2)}), before);
    }
    panel.close();
}

// With nothing on cheque or bank the request says so and opens nothing;
// otherwise the request screen gets the catalog's RFC and both totals.
TEST_P(MaizeSelection, RequestOpensTheRequestScreen)
{
    WMASELPAGO panel;
    Open(panel);
    zeptest::Press(&panel, u"Btn_desmar"_s);
    Pump();
    messages.clear();
    zeptest::Press(&panel, u"Bth_print"_s);
    EXPECT_EQ(messages, QStringList{u"Error: No ha seleccionado ninguna factura para su pago..."_s});

    zeptest::Press(&panel, u"Btn_todban"_s);
    Pump();
    QString rfc;
    qv::Currency bank, cheque;
    short kind = 0;
    // The request screen is modal: it is read and closed as it shows.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* form = qobject_cast<single_window::WMVSOLPAGO*>(w); form && form->isVisible()) {
                rfc = form->frAV19Crprov;
                bank = form->frAV11t_banc;
                cheque = form->frAV12t_cheq;
                kind = form->frAV20CPprov;
                poll.stop();
                form->close();
            }
    });
    poll.start(20);
    zeptest::Press(&panel, u"Bth_print"_s);
    Pump();
    EXPECT_EQ(rfc, u"AGR990909ZZ6"_s);
    EXPECT_EQ(bank, qv::Currency::fromText(u"1791"));
    EXPECT_TRUE(cheque.isZero());
    EXPECT_EQ(kind, 2);
    panel.close();
}

// A supplier with more lines than a page: the grid reads them a page at a
// time, while the count and the totals per payment type cover every line,
// each line's net to four decimals (1.235 x 10.25 = 12.6588) as its row shows.
TEST_P(MaizeSelection, TotalsCoverLinesNotReadYet)
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral(
                     "INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
                     "maconsecutivo, matidocumento, maestatu, maiva, MaIepsImporte, maimpretension, mapartida, "
                     "mafedocumento, maferecepcion, mafevencimiento, macorenume, maconcepto, mavolumen, mactounitario, "
                     "maivatasa, maretension, matipopago, ma_cheque, mamonpag, mafecpag, manumbco, manumcta, "
                     "maseleccion, masuccve, mauopcve, manametipag, mafolsolpag, masuccveenv, mauopcveenv, mamovto, "
                     "macegap, MaIeps, MaFolioFiscal, MaCeCopreDet) VALUES ('CM-2026-170', 1, 1, 3, 102, 1, "
                     "'PG-%1', 1, 1, 'C', 0, 0, 0, 22100001, '2026-12-05 00:00:00', '2026-12-06 00:00:00', "
                     "'2027-01-05 00:00:00', 0, 1, 1.235, 10.25, 0, 0, %2, 0, 0, '0001-01-01 00:00:00', 0, ' ', 0, "
                     "0, 0, ' ', 0, 0, 0, ' ', 0, 0, ' ', 0)")
                     .arg(i, 4, 10, QLatin1Char('0'))
                     .arg(i % 3 == 0 ? 2 : 0);
    Exec(lines);
    WMASELPAGO panel;
    Open(panel);
    EXPECT_LT(panel.Model()->rowCount(), 155);
    const int row = RowOf(panel, u"PG-0001"_s);
    ASSERT_GE(row, 0);
    EXPECT_EQ(panel.Model()->cellText(row, WMASELPAGO::ColNeto), u"12.66"_s);
    // 50 of them on bank: 632.94; the demo's cheque line 1,500.00.
    EXPECT_EQ(Field(panel, "edtQVVRegistros"), u"155"_s);
    EXPECT_EQ(Field(panel, "edtQVVT_cheques"), u"1,500.00"_s);
    EXPECT_EQ(Field(panel, "edtQVVT_bancos"), u"632.94"_s);
    // Every line to bank: 150 x 12.6588 = 1,898.82 with the demo's 1,791.00.
    zeptest::Press(&panel, u"Btn_todban"_s);
    Pump();
    EXPECT_EQ(Field(panel, "edtQVVT_cheques"), u"0.00"_s);
    EXPECT_EQ(Field(panel, "edtQVVT_bancos"), u"3,689.82"_s);
    EXPECT_EQ(Field(panel, "edtQVVTotal"), u"3,689.82"_s);
    panel.close();
}

INSTANTIATE_TEST_SUITE_P(Engines, MaizeSelection, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
