// The publication of contra-recibos on the productive-chains platform as the
// Nafin clerk reaches it from "Utilerías": in "Seleccion CR para Envio a
// Nafin" a tick is stored at once and shows again after the panel is closed
// and reopened, "Marcar Todo" and the send with a folio publish every listed
// contra-recibo of the demo supplier; in "Convertir CR a Negociables" a range
// of due dates lists the expired ones, and the ticked ones are converted with
// the Nafin due date typed.
#include "Program.h"

#include "runtime/core/Clock.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QTableView>

#include <vector>

namespace {

using userpath::User;

class SingleWindowNafinPublicationPath : public userpath::ProgramTest {
protected:
    QString Of(int number, const char* column)
    {
        const QString v = Peek(QStringLiteral("SELECT %1 FROM ZEP.CONTRAR1 WHERE Crprovrfc = 'TRA010203MN4' AND "
                                              "CrNumCore = %2")
                                   .arg(QString::fromLatin1(column))
                                   .arg(number));
        return v.size() >= 19 && v.at(4) == u'-' ? v.left(10) : v;
    }
};

const QString kGrid = QStringLiteral("ctrS3gs");
constexpr int kNumber = 2, kPublicar = 3, kRfc = 14;

// The demo supplier's rows: number, and "*" when ticked.
QStringList supplierRows()
{
    QStringList out;
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* grid = s ? s->findChild<QTableView*>(kGrid) : nullptr;
    if (!grid)
        return {QStringLiteral("<no grid>")};
    const QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, kRfc).data().toString().trimmed() == QLatin1String("TRA010203MN4"))
            out << m->index(r, kNumber).data().toString().trimmed() +
                       (m->index(r, kPublicar).data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("*")
                                                                                               : QString());
    return out;
}

void waitRows(User& u, const QStringList& expected)
{
    u.WaitUntil([&] { return supplierRows() == expected; },
                QStringLiteral("the supplier's rows ") + expected.join(QLatin1Char(',')));
}

void tick(User& u, int number)
{
    const int row = u.WaitRow(kGrid, kNumber, QString::number(number));
    u.ClickCell(kGrid, row, kPublicar);
    u.Press(Qt::Key_Space);
}

void openSelection(User& u)
{
    u.Menu({QStringLiteral("Utilerías"), QStringLiteral("Seleccion CR para Envio a Nafin")});
    u.WaitScreen(QStringLiteral("WCONSULTACRPUBLICA"));
}

TEST_P(SingleWindowNafinPublicationPath, TicksAreKeptAndTheSendPublishesTheTickedOnes)
{
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));
        openSelection(u);
        waitRows(u, {QStringLiteral("4701"), QStringLiteral("4702*"), QStringLiteral("4703"), QStringLiteral("4704*")});
        tick(u, 4701);
        waitRows(u, {QStringLiteral("4701*"), QStringLiteral("4702*"), QStringLiteral("4703"), QStringLiteral("4704*")});
        u.Press(Qt::Key_Escape);
        u.WaitClosed(QStringLiteral("WCONSULTACRPUBLICA"));

        openSelection(u);
        waitRows(u, {QStringLiteral("4701*"), QStringLiteral("4702*"), QStringLiteral("4703"), QStringLiteral("4704*")});
        u.TypeOver(QStringLiteral("edtQVVFoliopublica"), QStringLiteral("41"));
        u.Click(QStringLiteral("Marcar Todo"));
        waitRows(u, {QStringLiteral("4701*"), QStringLiteral("4702*"), QStringLiteral("4703*"), QStringLiteral("4704*")});
        u.Click(QStringLiteral("Enviar para su Publicación"));
        waitRows(u, {});
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WCONSULTACRPUBLICA"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(messages, QStringList()) << messages.join(QLatin1Char('|')).toStdString();
    for (int n : {4701, 4702, 4703, 4704}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Of(n, "CrFolio"), QStringLiteral("41"));
        EXPECT_NE(Of(n, "Crpublicado"), QStringLiteral("0001-01-01"));
        EXPECT_EQ(Of(n, "CrVenNafin"), Of(n, "Crpublicado"));   // not negotiable
    }
    EXPECT_EQ(Of(4703, "CrPublicas"), QStringLiteral("0"));   // "Marcar Todo" marks the screen only
}

TEST_P(SingleWindowNafinPublicationPath, ExpiredContraRecibosAreConvertedToNegotiable)
{
    const QString nafinDue = qv::clock::Today().addDays(30).toString(QStringLiteral("dd/MM/yyyy"));
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));
        u.Menu({QStringLiteral("Utilerías"), QStringLiteral("Convertir CR a Negociables")});
        u.WaitScreen(QStringLiteral("WCONVERTIRNEGOCIABLES"));
        waitRows(u, {});
        u.TypeOver(QStringLiteral("edtQVVFecvencrini"), QStringLiteral("01/09/2026"));
        u.TypeOver(QStringLiteral("edtQVVFecvencrfin"), QStringLiteral("31/12/2027"));
        u.Press(Qt::Key_Return);
        waitRows(u, {QStringLiteral("4703"), QStringLiteral("4704*")});
        tick(u, 4703);
        waitRows(u, {QStringLiteral("4703*"), QStringLiteral("4704*")});
        u.TypeOver(QStringLiteral("edtQVVFecvennafin"), nafinDue);
        u.TypeOver(QStringLiteral("edtQVVFoliopublica"), QStringLiteral("42"));
        u.Click(QStringLiteral("Enviar para su Publicación"));
        waitRows(u, {});
        u.Press(Qt::Key_Escape);
        u.WaitClosed(QStringLiteral("WCONVERTIRNEGOCIABLES"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // Enter in the range goes on to the Nafin due date, still today, and the
    // click in the grid leaves it: the warning once; the date typed later is
    // far enough.
    EXPECT_EQ(messages, QStringList{QStringLiteral("No es posible publicar negociables con una fecha menor")})
        << messages.join(QLatin1Char('|')).toStdString();
    const QString due = QDate::fromString(nafinDue, QStringLiteral("dd/MM/yyyy")).toString(QStringLiteral("yyyy-MM-dd"));
    for (int n : {4703, 4704}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Of(n, "CrFolio"), QStringLiteral("42"));
        EXPECT_EQ(Of(n, "CrVenNafin"), due);
        EXPECT_EQ(Of(n, "CrPublicas"), QStringLiteral("1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowNafinPublicationPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
