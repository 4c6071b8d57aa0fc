// The diverse clients: the client screen TCATEMP opened for one client and
// one mode, driven through its real fields, lists and buttons; the clients
// panel WABCCLIEXT adding a client; the external banks' list and panel.
#include "tests/screens/GridDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "revenue/clients/Clients.h"
#include "revenue/clients/TCATEMP.h"
#include "revenue/clients/WABCCLIEXT.h"
#include "revenue/clients/WCATBANEXT.h"
#include "runtime/core/Clock.h"
#include "runtime/data/Driver.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/screens/ListScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using qv::data::Engine;
using revenue::TCATEMP;
using zeptest::EngineName;

namespace {

class Clients : public zeptest::ScreenTest {
protected:
    Clients()
        : ScreenTest({.demo = true, .resetTables = {u"ZEP.CLIENTEDIVERMASK"_s, u"ZEP.CATEMP"_s}}) {}
    void SetUp() override
    {
        revenue::RegisterClientScreens();
        ScreenTest::SetUp();
    }
    void TearDown() override
    {
        screen.reset();
        ScreenTest::TearDown();
    }
    void Open(short suc, short uop, int nemp, const QString& mode)
    {
        screen = std::make_unique<TCATEMP>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        QString m = mode;
        screen->QVObjDsp(suc, uop, nemp, m);
        Pump();
        // The name box is the first to take the focus: the client is read.
        Edit("edtQVA117")->setFocus();
        Pump();
    }
    QLineEdit* Edit(const char* name) { return screen->Field(QString::fromLatin1(name)); }
    QComboBox* Combo(const char* name) { return qobject_cast<QComboBox*>(screen->Control(QString::fromLatin1(name))); }
    void Type(const char* name, const QString& text)
    {
        QLineEdit* e = Edit(name);
        e->setFocus();
        Pump();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    bool Pick(const char* name, const QString& caption)
    {
        QComboBox* c = Combo(name);
        c->setFocus();
        Pump();
        QTest::mouseClick(c, Qt::LeftButton);
        Pump();
        return gridtest::ChooseEntry(caption);
    }
    void Confirm()
    {
        QTest::mouseClick(screen->Button(u"Btn_enter"_s), Qt::LeftButton);
        Pump();
    }
    // The identity of a new client, typed as a user does.
    void TypeIdentity()
    {
        Type("edtQVA117", u"proveedor nuevo"_s);
        Type("edtQVA121", u"pnu"_s);
        Type("edtQVA118", u"calle uno"_s);
        Type("edtQVA120", u"toluca"_s);
    }
    void PickCfdiKeys()
    {
        ASSERT_TRUE(Pick("dynQVA3205", u"Pago en una sola exhibición"_s));
        ASSERT_TRUE(Pick("dynQVA3201", u"Efectivo"_s));
        ASSERT_TRUE(Pick("dynQVA3218", u"Adquisición de mercancias"_s));
    }
    QString Column(const char* column, int suc, int uop, int nemp)
    {
        return Peek(u"SELECT %1 FROM ZEP.CATEMP WHERE SucCve = %2 AND UopCve = %3 AND nemp = %4"_s
                        .arg(QString::fromLatin1(column))
                        .arg(suc)
                        .arg(uop)
                        .arg(nemp))
            .trimmed();
    }
    // Whether another program can take the client's row at once.
    bool RowFree(int nemp)
    {
        auto o = OtherProgram();
        if (o->engine() == Engine::Postgres)
            o->exec(u"SET lock_timeout = '2s'"_s);
        const int st = o->exec(u"UPDATE ZEP.CATEMP SET ciudad = ciudad WHERE SucCve = 1 AND UopCve = 1 AND nemp = %1"_s
                                   .arg(nemp));
        o->rollback();
        return st == 0;
    }
    std::unique_ptr<TCATEMP> screen;
};

TEST_P(Clients, ClientZeroIsWarnedAndSavedUnderZeroWithTheEmptyDate)
{
    Open(1, 1, 0, u"INS"_s);
    EXPECT_EQ(Shown(u"Número de Cliente Inválido!"_s), 1);
    EXPECT_EQ(screen->Mode(), "INS");
    TypeIdentity();
    PickCfdiKeys();
    Type("edtQVA114", u"12"_s);
    Type("edtQVA3367", u"1234.5"_s);
    Type("edtQVA2921", u"0021abc"_s);
    Confirm();
    EXPECT_FALSE(screen->isLoaded());   // saved: the screen closes
    EXPECT_EQ(Column("descemp", 1, 1, 0), "PROVEEDOR NUEVO");
    EXPECT_EQ(Column("rfcempr", 1, 1, 0), "PNU");
    EXPECT_EQ(Column("c_CveMetodoPago", 1, 1, 0), "PUE");
    EXPECT_EQ(Column("c_CveFormaPago", 1, 1, 0), "1");
    EXPECT_EQ(Column("cvebnc", 1, 1, 0), "12");
    EXPECT_EQ(Column("CliCtaCLABE", 1, 1, 0), "0021abc");
    EXPECT_EQ(Column("SaldoInicialCxc", 1, 1, 0).toDouble(), 1234.5);
    EXPECT_EQ(Column("CliFecValida", 1, 1, 0).left(10), "0001-01-01");
    EXPECT_EQ(Column("CliUsuCta", 1, 1, 0), "");   // a blank, never null
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CATEMP WHERE SucCve = 1 AND UopCve = 1 AND nemp = 0 AND CliUsuCta IS "
                   "NULL"_s),
              "0");
}

// The record bar stands disabled in the top row beside "Bancos", above the
// fields; confirm, delete, print and close keep the bottom row.
TEST_P(Clients, TheRecordBarStandsDisabledBesideTheBanksButton)
{
    Open(1, 1, 1, u"UPD"_s);
    const auto at = [&](QWidget* w) { return QRect(w->mapTo(screen.get(), QPoint(0, 0)), w->size()); };
    const int fieldsTop = at(Edit("edtQVA116")).top();
    const int fieldsBottom = at(Edit("edtQVA2912")).bottom();
    QRect before;
    for (const char* name : {"Btn_first", "Btn_previo", "Btn_next", "Btn_last", "Btn_select", "qvBtn29"}) {
        QPushButton* b = screen->Button(QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        const QRect r = at(b);
        EXPECT_LT(r.bottom(), fieldsTop) << name;
        EXPECT_GT(r.left(), before.right()) << name;
        EXPECT_EQ(b->isEnabled(), QString::fromLatin1(name) == u"qvBtn29"_s) << name;
        before = r;
    }
    for (const char* name : {"Btn_enter", "Btn_delete", "Btn_print", "Btn_cancel"})
        EXPECT_GT(at(screen->Button(QString::fromLatin1(name))).top(), fieldsBottom) << name;
    // The client read stays: nothing moves the screen to another one.
    QTest::mouseClick(screen->Button(u"Btn_next"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(Edit("edtQVA116")->text(), u"1"_s);
}

// Outside head office the organisation's bank key and account are closed;
// the CFDI keys and the bank are still checked, the bank offering its list.
TEST_P(Clients, OutsideHeadOfficeTheKeysAreCheckedAndAMissingBankOffersItsList)
{
    Open(5, 1, 1, u"INS"_s);
    EXPECT_FALSE(Edit("edtQVA114")->isEnabled());
    EXPECT_FALSE(Edit("edtQVA123")->isEnabled());
    EXPECT_TRUE(Edit("edtQVA2921")->isEnabled());
    TypeIdentity();
    messages.clear();
    Confirm();
    EXPECT_EQ(messages, QStringList{u"No existe 'Metodos Pago'."_s});
    EXPECT_EQ(QApplication::focusWidget(), Combo("dynQVA3205"));
    PickCfdiKeys();

    // Bank 0 is not in the catalog: the question; "No" writes nothing.
    messages.clear();
    answerYes = false;
    Confirm();
    EXPECT_EQ(messages, QStringList{u"No existe 'Catálogo de Bancos Externos'.. DESEA VISUALIZAR?"_s});
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CATEMP WHERE SucCve = 5"_s), "0");

    // "Si": the list opens and the bank chosen there is validated at the next confirm.
    answerYes = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* list = qobject_cast<qv::screens::ListScreen*>(frame->ActiveScreen());
        if (!list || !list->isOpen() || list->Model()->rowCount() == 0)
            return;
        poll.stop();
        gridtest::Click(list->Grid(), 1, 0);   // BBVA BANCOMER
        QTest::mouseClick(list->Button(u"Btn_enter"_s), Qt::LeftButton);
    });
    poll.start(10);
    Confirm();
    poll.stop();
    EXPECT_EQ(Edit("edtQVA114")->text(), "12");
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CATEMP WHERE SucCve = 5"_s), "0");
    messages.clear();
    Confirm();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Column("cvebnc", 5, 1, 1), "12");
}

TEST_P(Clients, ValidatingInUpdStampsTodayOthersKeepTheirDate)
{
    Open(1, 1, 2, u"UPD"_s);
    EXPECT_EQ(Edit("edtQVA117")->text(), "PAPELERIA LA ESTRELLA");
    EXPECT_EQ(Edit("edtQVA115")->text(), "BBVA BANCOMER");
    ASSERT_TRUE(Pick("cmbQVA2917", u"Si"_s));
    Confirm();
    EXPECT_EQ(Column("CliFecValida", 1, 1, 2).left(10), qv::clock::Today().toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(Column("CliVerifi", 1, 1, 2), "1");

    // "No" keeps a stored date; the invalid date typed is refused.
    Open(1, 1, 1, u"UPD"_s);
    ASSERT_TRUE(Pick("cmbQVA2917", u"No"_s));
    QStringList titled;
    {
        qv::ScopedMessageHandler h([&](const qv::MessageRequest& r) {
            titled << r.title + u':' + r.text;
            return qv::MsgAnswer::Ok;
        });
        Type("edtQVA2920", u"31/02/2020"_s);
        Confirm();
    }
    EXPECT_EQ(titled, QStringList{u"catemp:Fecha inválida"_s});
    EXPECT_EQ(Column("CliVerifi", 1, 1, 1), "1");
    Type("edtQVA2920", u"15/03/2024"_s);
    Confirm();
    EXPECT_EQ(Column("CliVerifi", 1, 1, 1), "2");
    EXPECT_EQ(Column("CliFecValida", 1, 1, 1).left(10), "2024-03-15");
}

TEST_P(Clients, AnotherUsersLockOrChangeStopsTheSaveAndLeavesTheRowFree)
{
    Open(1, 1, 1, u"UPD"_s);
    Type("edtQVA120", u"puebla"_s);
    {
        auto other = OtherProgram();
        ASSERT_EQ(other->exec(u"UPDATE ZEP.CATEMP SET ciudad = ciudad WHERE SucCve = 1 AND UopCve = 1 AND nemp = 1"_s),
                  0);
        messages.clear();
        Confirm();
        EXPECT_EQ(messages, QStringList{u"Registroreservado por otro"_s});
        EXPECT_TRUE(screen->isLoaded());
        EXPECT_NE(frame->Panel(2), "Done");
        other->rollback();
    }
    EXPECT_TRUE(RowFree(1));
    EXPECT_EQ(Column("ciudad", 1, 1, 1), "CIUDAD DE MEXICO");

    Exec({u"UPDATE ZEP.CATEMP SET descemp = 'OTRO NOMBRE' WHERE SucCve = 1 AND UopCve = 1 AND nemp = 1"_s});
    messages.clear();
    Confirm();
    EXPECT_EQ(messages.value(0), u"CATEMP fue modificada."_s);
    EXPECT_EQ(Column("ciudad", 1, 1, 1), "CIUDAD DE MEXICO");
    EXPECT_TRUE(RowFree(1));
}

TEST_P(Clients, DeleteIsRefusedForAClientWithMasks)
{
    answerYes = true;
    screen = std::make_unique<TCATEMP>();
    short suc = 1, uop = 1;
    int nemp = 1;
    QString mode = u"DLT"_s;
    screen->QVObjDsp(suc, uop, nemp, mode);   // reads, checks and closes at once
    EXPECT_EQ(Shown(u"Eliminación no válida, hay información en \"Cliente Rodor Odev\""_s), 1);
    EXPECT_EQ(Column("COUNT(*)", 1, 1, 1), "1");
    nemp = 2;
    mode = u"DLT"_s;
    screen->QVObjDsp(suc, uop, nemp, mode);
    EXPECT_EQ(Shown(u"Realmente desea eliminar estos datos?"_s), 1);
    EXPECT_EQ(Column("COUNT(*)", 1, 1, 2), "0");
}

// The panel lists the unit's clients with their bank's name. A client added
// takes its number at the save: the number proposed unless another program
// took it meanwhile, then the next free one, which is shown.
TEST_P(Clients, PanelListsTheUnitAndANewClientTakesTheNextFreeNumber)
{
    {
        revenue::WABCCLIEXT panel;
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short suc = 1, uop = 1;
        panel.QVObjDsp(suc, uop);
        Pump();
        // Six clients of the catalog's demo rows and three of the receivables'.
        ASSERT_EQ(panel.Model()->rowCount(), 9);
        EXPECT_EQ(gridtest::Text(panel.Grid(), 3, 0), "5");
        EXPECT_EQ(gridtest::Text(panel.Grid(), 3, 7), "");   // bank 99 is not in the catalog
        EXPECT_EQ(gridtest::Text(panel.Grid(), 0, 7), "BANAMEX");
        gridtest::Click(panel.Grid(), 1, 1);
        QTest::mouseClick(panel.Button(u"Btn_enter"_s), Qt::LeftButton);
        Pump();
        EXPECT_EQ(panel.Chosen(), 2);
        EXPECT_EQ(panel.findChild<QLineEdit*>(u"edtQVVNemp"_s)->text(), "2");
        panel.Unload();
        Pump();
    }
    Open(1, 1, 31, u"INS"_s);   // the number read is still free
    Exec({u"INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp) VALUES (1, 1, 31, 'DE OTRO PROGRAMA')"_s});
    // The next free number is the one after the unit's highest (the demo
    // rows of other areas may hold numbers above 31).
    const int next = Peek(u"SELECT MAX(nemp) FROM ZEP.CATEMP WHERE SucCve = 1 AND UopCve = 1"_s).trimmed().toInt() + 1;
    TypeIdentity();
    PickCfdiKeys();
    Type("edtQVA114", u"2"_s);
    messages.clear();
    Confirm();
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_EQ(Column("descemp", 1, 1, next), "PROVEEDOR NUEVO");
    EXPECT_EQ(Column("descemp", 1, 1, 31), "DE OTRO PROGRAMA");
    EXPECT_EQ(messages, QStringList{u"El número de cliente 31 ya fue asignado; el cliente se guardó con el número %1."_s.arg(next)});
    EXPECT_EQ(screen->frA116nemp, next);   // handed back to the caller
}

// A number the caller gives below the unit's highest is taken as it is when
// it is free: nothing said, the client saved under it.
TEST_P(Clients, AFreeNumberBelowTheHighestIsKept)
{
    Exec({u"INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp) VALUES (1, 1, 60, 'MAS ALTO')"_s});
    Open(1, 1, 40, u"INS"_s);
    EXPECT_EQ(screen->Mode(), "INS");
    TypeIdentity();
    PickCfdiKeys();
    Type("edtQVA114", u"2"_s);
    messages.clear();
    Confirm();
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Column("descemp", 1, 1, 40), "PROVEEDOR NUEVO");
    EXPECT_EQ(Column("COUNT(*)", 1, 1, 61), "0");
    EXPECT_EQ(screen->frA116nemp, 40);
}

// The catalog printed from the panel's "Imprimir", read back from the viewer:
// the texts of each page.
TEST_P(Clients, CatalogPrintsEveryClientOfTheUnitAndTheirCount)
{
    struct Case {
        short suc, uop;
        int pages;
        const char* count;
        QStringList shown, absent;
    };
    const Case cases[] = {
        // A unit without clients: one page with the heading and the count 0.
        {9, 9, 1, "0", {u"CLIENTES DIVERSOS"_s, u"Total de Registros --->>>"_s}, {u"R.F.C."_s}},
        // The unit's clients whatever their status; a bank the catalog does
        // not hold leaves the name empty; texts in capitals, accounts as stored.
        {1, 1, 0, "9",
         {u"TRANSPORTES DEL NORTE SA DE CV"_s, u"MANTENIMIENTO INDUSTRIAL GUZMAN"_s, u"BANAMEX"_s, u"99"_s,
          u"0123456789"_s, u"DVA900101AB1"_s},
         {u"AV. DEL VALLE 504"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suc);
        for (auto* v : qv::report::ReportViewer::OpenViewers())
            delete v;
        revenue::WABCCLIEXT panel;
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short suc = c.suc, uop = c.uop;
        panel.QVObjDsp(suc, uop);
        Pump();
        QTest::mouseClick(panel.findChild<QPushButton*>(u"qvBtn20"_s), Qt::LeftButton);
        Pump();
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        ASSERT_EQ(viewers.size(), 1);
        const qv::report::ReportDocument& doc = viewers.first()->document();
        if (c.pages > 0)
            EXPECT_EQ(doc.pageCount(), c.pages);
        QStringList texts;
        for (const auto& page : doc.pages)
            for (const auto& item : page.items)
                if (item.kind == qv::report::ItemKind::Text)
                    texts << item.text;
        for (const QString& t : c.shown)
            EXPECT_TRUE(texts.contains(t)) << t.toStdString() << ": " << texts.join(u'|').toStdString();
        for (const QString& t : c.absent)
            EXPECT_FALSE(texts.contains(t)) << t.toStdString();
        const qsizetype total = texts.indexOf(u"Total de Registros --->>>"_s);
        ASSERT_GT(total, 0);
        EXPECT_EQ(texts.value(total - 1), QString::fromLatin1(c.count));
        EXPECT_EQ(texts.count(u"R.F.C."_s), QString::fromLatin1(c.count).toInt());
        panel.Unload();
        Pump();
    }
    for (auto* v : qv::report::ReportViewer::OpenViewers())
        delete v;
}

TEST_P(Clients, BankPanelHandsBackTheChosenKeyOrKeepsTheOneGiven)
{
    for (bool choose : {true, false}) {
        revenue::WCATBANEXT banks;
        short key = 72;
        QTimer::singleShot(0, zeptest::ThisTest(), [&] {
            gridtest::Click(banks.Grid(), 2, 1);   // SANTANDER
            QTest::mouseClick(banks.Button(choose ? u"Btn_enter"_s : u"Btn_cancel"_s), Qt::LeftButton);
        });
        banks.QVObjDsp(key);
        EXPECT_EQ(key, choose ? 14 : 72);
    }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, Clients, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
