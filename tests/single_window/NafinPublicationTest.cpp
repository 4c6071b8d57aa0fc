// The publication of single-window contra-recibos on both engines: the
// selection mark and the publication data of one contra-recibo, by mode and
// against rows another program changed meanwhile; the selection panel and
// the conversion panel as a clerk works them (ticks, "Marcar Todo", the
// send); and the ZAVOD query panel's three buttons. The demo supplier
// TRA010203MN4 (branch 1, unit 1) has contra-recibos 4701 to 4712 in every
// publication state; only its rows are looked at.
#include "tests/support/ScreenTest.h"
#include "tests/support/TestSettings.h"
#include "tests/support/WaitWindow.h"

#include "single_window/nafin/PASIGNANAFIN_MOD.h"
#include "single_window/nafin/PMARCASELEPUBLICAR_MOD.h"
#include "single_window/nafin/PublicationTargets.h"
#include "single_window/nafin/WCONSULTACEGAP.h"
#include "single_window/nafin/WCONSULTACRPUBLICA.h"
#include "single_window/nafin/WCONVERTIRNEGOCIABLES.h"
#include "tests/support/UserInput.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/core/DateText.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/PanelGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using single_window::PublicationKey;
using single_window::PublicationOutcome;
using single_window::PublicationPanel;

namespace {

const QString kRfc = u"TRA010203MN4"_s;

PublicationKey Key(int number) { return {.branch = 1, .unit = 1, .rfc = kRfc, .number = number}; }

QString DayText(const qv::Date& d) { return qvdtfun_mod::FormatDate(d, u"dd/mm/yyyy"_s); }

class NafinPublication : public zeptest::ScreenTest {
protected:
    NafinPublication() : ScreenTest({.demo = true, .resetTables = {u"ZEP.CONTRAR1"_s}}) {}
    // A column of one of the supplier's contra-recibos (dates as yyyy-mm-dd).
    QString Of(int number, const char* column)
    {
        const QString v = Peek(u"SELECT %1 FROM ZEP.CONTRAR1 WHERE SucCve = 1 AND UopCve = 1 AND Crprovrfc = '%2' "
                               "AND CrNumCore = %3"_s.arg(QString::fromLatin1(column), kRfc).arg(number));
        return v.size() >= 19 && v.at(4) == u'-' ? v.left(10) : v;
    }
    // The supplier's rows in a panel's grid: number and whether it shows ticked.
    static QStringList Rows(PublicationPanel& panel)
    {
        QStringList out;
        for (int r = 0; r < panel.Model()->rowCount(); ++r)
            if (panel.Model()->cellText(r, PublicationPanel::ColRfc) == kRfc)
                out << panel.Model()->cellText(r, PublicationPanel::ColNumCore) +
                           (panel.Model()->ticked(r, PublicationPanel::ColPublicar) ? u"*"_s : QString());
        return out;
    }
    static int RowOf(PublicationPanel& panel, int number)
    {
        for (int r = 0; r < panel.Model()->rowCount(); ++r)
            if (panel.Model()->cellText(r, PublicationPanel::ColRfc) == kRfc &&
                panel.Model()->cellText(r, PublicationPanel::ColNumCore) == QString::number(number))
                return r;
        return -1;
    }
    static void Tick(PublicationPanel& panel, int number)
    {
        const int row = RowOf(panel, number);
        ASSERT_GE(row, 0) << number;
        zeptest::ClickTick(panel.Grid(), panel.Model()->index(row, PublicationPanel::ColPublicar));
        Pump();
    }
    // `count` copies of the supplier's contra-recibo 4701 (5001 on), the
    // last one ticked.
    void Copies(int count)
    {
        const QStringList columns = {
            u"SucCve"_s, u"UopCve"_s, u"Crprovrfc"_s, u"CrNumCore"_s, u"CrFecha"_s, u"Crvencimiento"_s,
            u"CrImpNetoFact"_s, u"CrStatus"_s, u"CrNoZAVOD"_s, u"CrTipoCR"_s, u"Crpublicado"_s, u"CrVenNafin"_s,
            u"CrFolio"_s, u"CrPublicas"_s};
        QStringList sql;
        for (int n = 1; n <= count; ++n) {
            QStringList values = columns;
            values[3] = QString::number(5000 + n);
            values[13] = n == count ? u"1"_s : u"0"_s;
            sql << u"INSERT INTO ZEP.CONTRAR1 (%1) SELECT %2 FROM ZEP.CONTRAR1 WHERE SucCve = 1 AND UopCve = 1 "
                   "AND Crprovrfc = '%3' AND CrNumCore = 4701"_s.arg(columns.join(u", "_s), values.join(u", "_s),
                                                                    kRfc);
        }
        Exec(sql);
    }
    template <class Panel, class... A>
    void Open(Panel& panel, A... args)
    {
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        panel.QVObjDsp(args...);
        Pump();
        ASSERT_TRUE(panel.isOpen());
    }
};

// Each mode writes its Nafin due date and factoring mark; a null mark is
// written back as 0; a contra-recibo published, exported, without ZAVOD or
// missing is left as it is, and a second call changes nothing.
TEST_P(NafinPublication, PublicationDataByModeOnlyOnContraRecibosStillOpen)
{
    Exec({u"UPDATE ZEP.CONTRAR1 SET CrAFactoraje = NULL WHERE Crprovrfc = 'TRA010203MN4' AND CrNumCore = 4703"_s});
    const qv::Date published = qv::Date::fromYmd(2026, 12, 18), conversion = qv::Date::fromYmd(2027, 2, 26);
    struct Case {
        int number;
        short mode;
        PublicationOutcome outcome;
        const char* folio;
        const char* publishedOn;
        const char* nafinDue;
        const char* factoring;
    };
    const Case cases[] = {
        {4701, 1, PublicationOutcome::Written, "7", "2026-12-18", "2026-12-18", "0"},
        {4702, 2, PublicationOutcome::Written, "7", "2026-12-18", "2027-05-31", "1"},
        {4703, 3, PublicationOutcome::Written, "7", "2026-12-18", "2027-02-26", "0"},
        {4704, 9, PublicationOutcome::Written, "7", "2026-12-18", "0001-01-01", "0"},
        // already published, exported, without ZAVOD, paid: as they were
        {4705, 2, PublicationOutcome::Changed, "25", "2026-12-01", "2026-12-01", "0"},
        {4707, 1, PublicationOutcome::Changed, "24", "2026-11-20", "2027-01-15", "1"},
        {4710, 1, PublicationOutcome::Changed, "0", "0001-01-01", "0001-01-01", "0"},
        {4712, 3, PublicationOutcome::Changed, "23", "2026-10-01", "2026-11-16", "1"},
        // published by the first call above
        {4701, 2, PublicationOutcome::Changed, "7", "2026-12-18", "2026-12-18", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(PASIGNANAFIN_MOD::Execute(Key(c.number), 7, published, c.mode, conversion), c.outcome);
        EXPECT_EQ(Of(c.number, "CrFolio"), QString::fromLatin1(c.folio));
        EXPECT_EQ(Of(c.number, "Crpublicado"), QString::fromLatin1(c.publishedOn));
        EXPECT_EQ(Of(c.number, "CrVenNafin"), QString::fromLatin1(c.nafinDue));
        EXPECT_EQ(Of(c.number, "CrAFactoraje"), QString::fromLatin1(c.factoring));
    }
    EXPECT_EQ(PASIGNANAFIN_MOD::Execute(Key(4799), 7, published, 1, conversion), PublicationOutcome::Missing);
}

// A mark is committed at once and can be taken back; an exported or
// published contra-recibo keeps the mark its export or publication left.
// A contra-recibo another path holds for payment is neither marked nor
// published: offered to the bank, it could be paid twice.
TEST_P(NafinPublication, AContraReciboHeldForPaymentIsNotOffered)
{
    const qv::Date published = qv::Date::fromYmd(2026, 12, 18);
    struct Case {
        const char* marks;
        PublicationOutcome outcome;
    };
    const Case cases[] = {
        {"CrBandera = 1", PublicationOutcome::Changed},     // marked for a payment request
        {"Crfolsolpag = 900", PublicationOutcome::Changed},  // in a payment request
        {"CrBanco = 74", PublicationOutcome::Changed},       // discounted to a bank
        {"CrNuche = 5566", PublicationOutcome::Changed},     // a cheque to its supplier
        {"CrImpoCheQ = 10", PublicationOutcome::Changed},    // a payment to its supplier
        {"CrBandera = 0", PublicationOutcome::Written},      // free
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks);
        Exec({u"UPDATE ZEP.CONTRAR1 SET CrBandera = 0, Crfolsolpag = 0, CrBanco = 0, CrNuche = 0, CrImpoCheQ = 0, "
              "CrPublicas = 0, CrFolio = 0, Crpublicado = '0001-01-01 00:00:00', CrVenNafin = '0001-01-01 00:00:00' "
              "WHERE SucCve = 1 AND UopCve = 1 AND Crprovrfc = 'TRA010203MN4' AND CrNumCore = 4701"_s,
              u"UPDATE ZEP.CONTRAR1 SET %1 WHERE SucCve = 1 AND UopCve = 1 AND Crprovrfc = 'TRA010203MN4' AND "
              "CrNumCore = 4701"_s.arg(QString::fromLatin1(c.marks))});
        const bool written = c.outcome == PublicationOutcome::Written;
        EXPECT_EQ(PMARCASELEPUBLICAR_MOD::Execute(Key(4701), 1), c.outcome);
        EXPECT_EQ(Of(4701, "CrPublicas"), written ? u"1"_s : u"0"_s);
        EXPECT_EQ(PASIGNANAFIN_MOD::Execute(Key(4701), 7, published, 1, published), c.outcome);
        EXPECT_EQ(Of(4701, "CrFolio"), written ? u"7"_s : u"0"_s);
        EXPECT_EQ(Of(4701, "Crpublicado"), written ? u"2026-12-18"_s : u"0001-01-01"_s);
    }
}

// A maize line of contra-recibo 4711 (the supplier's number 4 at the
// single window), open and free unless told otherwise.
QString MaizeLine(int line, const char* status = "C", int selected = 0, int request = 0)
{
    return u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
           "maconsecutivo, matidocumento, mafolsolpag, mamovto, maestatu, maseleccion, macorenume, ma_cheque, "
           "matipopago, mavolumen, mactounitario, maiva, maimpretension, MaIepsImporte) VALUES ('CM-4711', 1, 1, 1, "
           "4, 1, 'F-4711', %1, 1, %4, 'C', '%2', %3, 4711, 0, 1, 1, 10500, 0, 0, 0)"_s.arg(line)
        .arg(QLatin1StringView(status))
        .arg(selected)
        .arg(request);
}

// The send of the listed contra-recibos decides each row as the send of one
// does: every way another path holds a contra-recibo for payment, on its row
// (4701) or on a maize line of it (4711), leaves that one unpublished and
// told, the free ones of the same send published.
TEST_P(NafinPublication, TheSendOfTheListLeavesEveryContraReciboHeldForPayment)
{
    const qv::Date published = qv::Date::fromYmd(2026, 12, 18);
    const QString mine = u"SucCve = 1 AND UopCve = 1 AND Crprovrfc = 'TRA010203MN4'"_s;
    const QStringList reset{
        u"UPDATE ZEP.CONTRAR1 SET CrBandera = 0, Crfolsolpag = 0, CrBanco = 0, CrNuche = 0, CrImpoCheQ = 0, "
        "CrPublicas = 0, CrFolio = 0, Crpublicado = '0001-01-01 00:00:00', CrVenNafin = '0001-01-01 00:00:00' WHERE "_s
            + mine + u" AND CrNumCore IN (4701, 4702, 4711)"_s,
        u"DELETE FROM ZEP.MAIZ1 WHERE maidcontrato = 'CM-4711'"_s};
    const auto on4701 = [&](const char* marks) {
        return u"UPDATE ZEP.CONTRAR1 SET %1 WHERE %2 AND CrNumCore = 4701"_s.arg(QLatin1StringView(marks), mine);
    };
    struct Case {
        const char* what;
        QStringList marks;
        int held;   // the contra-recibo left, 0 none
    };
    const Case cases[] = {
        {"marked for a payment request", {on4701("CrBandera = 1")}, 4701},
        {"in a payment request", {on4701("Crfolsolpag = 501")}, 4701},
        {"discounted to a bank", {on4701("CrBanco = 74")}, 4701},
        {"a cheque to its supplier", {on4701("CrNuche = 5566")}, 4701},
        {"a payment to its supplier", {on4701("CrImpoCheQ = 10")}, 4701},
        {"a maize line in a payment request", {MaizeLine(1), MaizeLine(2, "C", 1, 501)}, 4711},
        {"a maize line paid", {MaizeLine(1), MaizeLine(2, "P")}, 4711},
        {"free, with free maize lines", {MaizeLine(1), MaizeLine(2)}, 0},
    };
    const std::vector<PublicationKey> keys{Key(4701), Key(4702), Key(4711)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(reset + c.marks);
        const std::vector<PublicationOutcome> outcomes = PASIGNANAFIN_MOD::Execute(keys, 7, published, 1, published);
        ASSERT_EQ(outcomes.size(), keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const int number = keys[i].number;
            const bool left = number == c.held;
            EXPECT_EQ(outcomes[i], left ? PublicationOutcome::Changed : PublicationOutcome::Written) << number;
            EXPECT_EQ(Of(number, "CrFolio"), left ? u"0"_s : u"7"_s) << number;
            EXPECT_EQ(Of(number, "Crpublicado"), left ? u"0001-01-01"_s : u"2026-12-18"_s) << number;
        }
        if (c.held == 0)
            continue;
        // The send of that one alone says the same.
        Exec(reset + c.marks);
        EXPECT_EQ(PASIGNANAFIN_MOD::Execute(Key(c.held), 7, published, 1, published), PublicationOutcome::Changed);
        EXPECT_EQ(Of(c.held, "CrFolio"), u"0"_s);
    }
    // A maize line another program is writing, the clerk giving up waiting
    // for it: 4711 is left to that program, in the list's send as alone (on
    // the embedded database, whose lock is the whole database's, nothing is
    // published).
    Exec(reset + QStringList{MaizeLine(1)});
    {
        const auto previous = qv::data::SetLockWaitHook([](int, const QString&) { return false; });
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(u"UPDATE ZEP.MAIZ1 SET mamovto = 'T' WHERE maidcontrato = 'CM-4711'"_s), 0);
        const bool server = GetParam() == zeptest::Engine::Postgres;
        const std::vector<PublicationOutcome> outcomes = PASIGNANAFIN_MOD::Execute(keys, 7, published, 1, published);
        const auto sent = server ? PublicationOutcome::Written : PublicationOutcome::Held;
        EXPECT_EQ(outcomes, (std::vector<PublicationOutcome>{sent, sent, PublicationOutcome::Held}));
        EXPECT_EQ(PASIGNANAFIN_MOD::Execute(Key(4711), 7, published, 1, published), PublicationOutcome::Held);
        ASSERT_EQ(other->rollback(), 0);
        qv::data::SetLockWaitHook(previous);
    }
    EXPECT_EQ(Of(4711, "CrFolio"), u"0"_s);
}

TEST_P(NafinPublication, MarkIsCommittedOnlyWhileTheContraReciboIsOpen)
{
    struct Case {
        int number;
        short mark;
        PublicationOutcome outcome;
        const char* stored;
    };
    for (const Case& c : {Case{4701, 1, PublicationOutcome::Written, "1"}, Case{4701, 0, PublicationOutcome::Written, "0"},
                          Case{4707, 0, PublicationOutcome::Changed, "2"}, Case{4705, 0, PublicationOutcome::Changed, "1"},
                          Case{4799, 1, PublicationOutcome::Missing, ""}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(PMARCASELEPUBLICAR_MOD::Execute(Key(c.number), c.mark), c.outcome);
        EXPECT_EQ(Of(c.number, "CrPublicas"), QString::fromLatin1(c.stored));
    }
}

// The list of the user's type; ticks stored at once; "Marcar Todo" only on
// the screen; sending without folio writes nothing; the send publishes every
// ticked row as negotiable and the list no longer shows them.
TEST_P(NafinPublication, SelectionPanelMarksAndSendsWhatIsTicked)
{
    const zeptest::TestSettings settings(u"[UPELDORIX]\nPublicationType3Users=MAIZ\n"_s);
    {
        single_window::WCONSULTACRPUBLICA maize;
        short id = 2;
        QString user = u"MAIZ "_s;
        Open(maize, id, user);
        EXPECT_EQ(maize.ContraReciboType(), 3);
        EXPECT_EQ(Rows(maize), QStringList{u"4711"_s});
        maize.close();
    }
    single_window::WCONSULTACRPUBLICA panel;
    short id = 2;
    QString user = u"ADMIN"_s;
    Open(panel, id, user);
    const qv::Date today = PublicationPanel::ServerToday();
    EXPECT_EQ(zeptest::LineEdit(&panel, u"edtQVVFechapublica"_s)->text(), DayText(today));
    EXPECT_FALSE(zeptest::LineEdit(&panel, u"edtQVVFechapublica"_s)->isEnabled() &&
                 !zeptest::LineEdit(&panel, u"edtQVVFechapublica"_s)->isReadOnly());
    // Current, with ZAVOD, neither exported nor published; 4702 and 4704 ticked earlier.
    EXPECT_EQ(Rows(panel), (QStringList{u"4701"_s, u"4702*"_s, u"4703"_s, u"4704*"_s}));

    Tick(panel, 4701);
    EXPECT_EQ(Of(4701, "CrPublicas"), u"1"_s);
    Tick(panel, 4702);
    EXPECT_EQ(Of(4702, "CrPublicas"), u"0"_s);

    zeptest::Press(&panel, u"Marcatodo"_s);
    EXPECT_EQ(Rows(panel), (QStringList{u"4701*"_s, u"4702*"_s, u"4703*"_s, u"4704*"_s}));
    EXPECT_EQ(Of(4703, "CrPublicas"), u"0"_s);

    messages.clear();
    zeptest::Press(&panel, u"qvBtn25"_s);
    EXPECT_EQ(messages, QStringList{u"Proporcione los datos que se le piden en pantalla"_s});
    EXPECT_EQ(Of(4703, "Crpublicado"), u"0001-01-01"_s);

    zeptest::Type(&panel, u"edtQVVFoliopublica"_s, u"31"_s);
    zeptest::Choose(&panel, u"cmbQVVNegociables"_s, 1);
    messages.clear();
    zeptest::Press(&panel, u"qvBtn25"_s);
    EXPECT_EQ(messages, QStringList());
    for (int n : {4701, 4702, 4703, 4704}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Of(n, "CrFolio"), u"31"_s);
        EXPECT_EQ(Of(n, "Crpublicado"), today.toQDate().toString(u"yyyy-MM-dd"_s));
        EXPECT_EQ(Of(n, "CrVenNafin"), Of(n, "Crvencimiento"));
        EXPECT_EQ(Of(n, "CrAFactoraje"), u"1"_s);
    }
    EXPECT_EQ(Rows(panel), QStringList());
    panel.close();
}

// A list longer than a page shows its first page; the send and "Marcar Todo"
// take the rows not shown yet as well: a contra-recibo ticked earlier beyond
// the first page is sent, and after "Marcar Todo" every one of them.
TEST_P(NafinPublication, SelectionPanelSendsRowsBeyondItsFirstPage)
{
    // 150 copies of the supplier's contra-recibo 4701 (5001 to 5150), the last one ticked.
    Copies(150);
    single_window::WCONSULTACRPUBLICA panel;
    short id = 2;
    QString user = u"ADMIN"_s;
    Open(panel, id, user);
    EXPECT_EQ(panel.Model()->rowCount(), qv::screens::DeclaredPanel::PageSize);
    EXPECT_EQ(RowOf(panel, 5150), -1);

    // Sent as they stand: 4702, 4704 and 5150 were ticked.
    zeptest::Type(&panel, u"edtQVVFoliopublica"_s, u"32"_s);
    messages.clear();
    zeptest::Press(&panel, u"qvBtn25"_s);
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(Of(5150, "CrFolio"), u"32"_s);
    EXPECT_EQ(Of(5149, "CrFolio"), u"0"_s);

    zeptest::Press(&panel, u"Marcatodo"_s);
    EXPECT_EQ(Rows(panel).size(), 151);   // 4701, 4703 and 5001 to 5149
    zeptest::Type(&panel, u"edtQVVFoliopublica"_s, u"33"_s);
    zeptest::Press(&panel, u"qvBtn25"_s);
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(Of(5001, "CrFolio"), u"33"_s);
    EXPECT_EQ(Of(5149, "CrFolio"), u"33"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CONTRAR1 WHERE CrFolio = 33 AND Crprovrfc = '%1'"_s.arg(kRfc)),
              u"151"_s);
    EXPECT_EQ(Rows(panel), QStringList());
    panel.close();
}

// The panel closed on its first page leaves no reading of its list open
// behind it: the program then sees what another program commits (a reading
// left open kept the embedded engine's view of the database where it was,
// and the program's next write read the rest of the list first), and the
// server's session is not left inside a transaction.
TEST_P(NafinPublication, APanelClosedOnItsFirstPageLeavesNoReadingOpen)
{
    Copies(150);
    {
        single_window::WCONSULTACRPUBLICA panel;
        short id = 2;
        QString user = u"ADMIN"_s;
        Open(panel, id, user);
        ASSERT_EQ(panel.Model()->rowCount(), qv::screens::DeclaredPanel::PageSize);
        panel.Unload();
        Pump();
        ASSERT_FALSE(panel.isOpen());
    }
    Exec({u"UPDATE ZEP.CONTRAR1 SET CrImpNetoFact = 777 WHERE SucCve = 1 AND UopCve = 1 AND Crprovrfc = '%1' "
          "AND CrNumCore = 4703"_s.arg(kRfc)});
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"QT_PUBLICA1"_s, u"QTPUBLICA"_s,
        u"SELECT CrImpNetoFact FROM ZEP.CONTRAR1 WHERE SucCve = 1 AND UopCve = 1 AND Crprovrfc = ? AND "
        "CrNumCore = 4703"_s);
    c.SetText(1, kRfc);
    ASSERT_EQ(c.FetchFirst(), 0);
    EXPECT_EQ(c.GetCurrency(1), qv::Currency::fromRaw(7770000));
    c.SetClosable();
    if (GetParam() == zeptest::Engine::Postgres)
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                       "state LIKE 'idle in transaction%'"_s),
                  u"0"_s);
}

// A row that another program exported or published after the list was read
// keeps what that program wrote: its tick is refused and the send leaves it
// out, each with a message; the other ticked rows are sent.
TEST_P(NafinPublication, RowsChangedElsewhereAreNotOverwritten)
{
    single_window::WCONSULTACRPUBLICA panel;
    short id = 2;
    QString user = u"ADMIN"_s;
    Open(panel, id, user);
    ASSERT_EQ(Rows(panel), (QStringList{u"4701"_s, u"4702*"_s, u"4703"_s, u"4704*"_s}));
    Exec({u"UPDATE ZEP.CONTRAR1 SET CrPublicas = 2 WHERE Crprovrfc = 'TRA010203MN4' AND CrNumCore = 4701"_s,
          u"UPDATE ZEP.CONTRAR1 SET CrFolio = 9, Crpublicado = '2026-12-15', CrVenNafin = '2026-12-15' "
          "WHERE Crprovrfc = 'TRA010203MN4' AND CrNumCore = 4702"_s});
    messages.clear();
    Tick(panel, 4701);
    EXPECT_EQ(Shown(u"El contra recibo 4701 fue modificado por otro usuario: no se marcó."_s), 1);
    EXPECT_EQ(Of(4701, "CrPublicas"), u"2"_s);
    EXPECT_EQ(Rows(panel), (QStringList{u"4703"_s, u"4704*"_s}));

    // 4702 published elsewhere after this reload: the send leaves it.
    zeptest::Press(&panel, u"Marcatodo"_s);
    Exec({u"UPDATE ZEP.CONTRAR1 SET Crpublicado = '0001-01-01', CrVenNafin = '0001-01-01' "
          "WHERE Crprovrfc = 'TRA010203MN4' AND CrNumCore = 4702"_s});
    zeptest::Press(&panel, u"Btn_refresh"_s);
    zeptest::Press(&panel, u"Marcatodo"_s);
    Exec({u"UPDATE ZEP.CONTRAR1 SET Crpublicado = '2026-12-15', CrVenNafin = '2026-12-15' "
          "WHERE Crprovrfc = 'TRA010203MN4' AND CrNumCore = 4702"_s});
    zeptest::Type(&panel, u"edtQVVFoliopublica"_s, u"32"_s);
    messages.clear();
    zeptest::Press(&panel, u"qvBtn25"_s);
    EXPECT_EQ(messages, QStringList{u"Otro usuario modificó los contra recibos 4702 mientras se enviaban: no se "
                                    "publicaron."_s});
    EXPECT_EQ(Of(4702, "CrFolio"), u"9"_s);
    EXPECT_EQ(Of(4702, "Crpublicado"), u"2026-12-15"_s);
    for (int n : {4703, 4704})
        EXPECT_EQ(Of(n, "CrFolio"), u"32"_s) << n;
    panel.close();
}

// A contra-recibo another program is changing is left to it, without
// waiting: the mark and the publication data say so, the panel's tick tells
// the user, and what the other program commits stays.
TEST_P(NafinPublication, ARowHeldByAnotherProgramIsLeftToIt)
{
    const auto previous = qv::data::SetLockWaitHook([](int, const QString&) { return false; });
    single_window::WCONSULTACRPUBLICA panel;
    short id = 2;
    QString user = u"ADMIN"_s;
    Open(panel, id, user);
    auto other = OtherProgram();
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CONTRAR1 SET CrFolio = 5 WHERE Crprovrfc = 'TRA010203MN4' AND "
                          "CrNumCore = 4701"_s),
              0);
    EXPECT_EQ(PMARCASELEPUBLICAR_MOD::Execute(Key(4701), 1), PublicationOutcome::Held);
    EXPECT_EQ(PASIGNANAFIN_MOD::Execute(Key(4701), 7, qv::Date::fromYmd(2026, 12, 18), 1, qv::Date()),
              PublicationOutcome::Held);
    messages.clear();
    Tick(panel, 4701);
    EXPECT_EQ(messages, QStringList{u"Otro usuario está modificando el contra recibo 4701: no se marcó."_s});
    ASSERT_EQ(other->commit(), 0);
    other.reset();
    EXPECT_EQ(Of(4701, "CrFolio"), u"5"_s);
    EXPECT_EQ(Of(4701, "CrPublicas"), u"0"_s);
    EXPECT_EQ(Of(4701, "Crpublicado"), u"0001-01-01"_s);
    EXPECT_EQ(Rows(panel), (QStringList{u"4701"_s, u"4702*"_s, u"4703"_s, u"4704*"_s}));
    panel.close();
    qv::data::SetLockWaitHook(previous);
}

// The send of the ticked rows (4702, 4704) while another program changes
// 4702 and the clerk presses "Cancelar" on the program's own wait window: the
// send is given up at once (the window is not shown again for the other
// rows), 4702 is left to the other program and named; on the server 4704 is
// published, on the embedded database (whose lock is the whole database's)
// neither is, told in one sentence.
TEST_P(NafinPublication, TheSendLeavesARowAnotherProgramHoldsAndNamesIt)
{
    single_window::WCONSULTACRPUBLICA panel;
    short id = 2;
    QString user = u"ADMIN"_s;
    Open(panel, id, user);
    EXPECT_EQ(Rows(panel), (QStringList{u"4701"_s, u"4702*"_s, u"4703"_s, u"4704*"_s}));
    auto other = OtherProgram();
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CONTRAR1 SET CrFolio = 5 WHERE Crprovrfc = 'TRA010203MN4' AND "
                          "CrNumCore = 4702"_s),
              0);
    zeptest::Type(&panel, u"edtQVVFoliopublica"_s, u"31"_s);
    zeptest::Choose(&panel, u"cmbQVVNegociables"_s, 1);
    messages.clear();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        zeptest::Press(&panel, u"qvBtn25"_s);
        EXPECT_TRUE(window.GaveUpAtOnce()) << "the send met the row the other program holds";
    }
    const bool server = GetParam() == zeptest::Engine::Postgres;
    EXPECT_EQ(messages, QStringList{server ? u"Otro usuario está modificando los contra recibos 4702: no se publicaron."_s
                                           : u"Otro usuario está modificando los contra recibos de la lista: no se "
                                             "publicó ninguno."_s});
    ASSERT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(Of(4702, "CrFolio"), u"0"_s);
    EXPECT_EQ(Of(4702, "Crpublicado"), u"0001-01-01"_s);
    EXPECT_EQ(Of(4704, "CrFolio"), server ? u"31"_s : u"0"_s);
    panel.close();
}

// 4701 ticked while free, then put in payment request 501 by another
// program, committed before the send or while the send waits for it: the
// send leaves it unpublished and names it; the other ticked rows go.
TEST_P(NafinPublication, TheSendLeavesAContraReciboPutInAPaymentRequestAfterItsTick)
{
    const QString request = u"UPDATE ZEP.CONTRAR1 SET Crfolsolpag = 501, CrBandera = 1 WHERE SucCve = 1 AND UopCve = 1 "
                            "AND Crprovrfc = 'TRA010203MN4' AND CrNumCore = 4701"_s;
    for (const bool meanwhile : {false, true}) {
        SCOPED_TRACE(meanwhile ? "while the send waits" : "before the send");
        Exec({u"UPDATE ZEP.CONTRAR1 SET Crfolsolpag = 0, CrBandera = 0, CrPublicas = CASE WHEN CrNumCore IN (4702, "
              "4704) THEN 1 ELSE 0 END, CrFolio = 0, Crpublicado = '0001-01-01 00:00:00', CrVenNafin = "
              "'0001-01-01 00:00:00' WHERE SucCve = 1 AND UopCve = 1 AND Crprovrfc = 'TRA010203MN4' AND CrNumCore "
              "BETWEEN 4701 AND 4704"_s});
        single_window::WCONSULTACRPUBLICA panel;
        short id = 2;
        QString user = u"ADMIN"_s;
        Open(panel, id, user);
        Tick(panel, 4701);
        EXPECT_EQ(Rows(panel), (QStringList{u"4701*"_s, u"4702*"_s, u"4703"_s, u"4704*"_s}));
        zeptest::Type(&panel, u"edtQVVFoliopublica"_s, u"31"_s);
        zeptest::Choose(&panel, u"cmbQVVNegociables"_s, 1);
        messages.clear();
        if (meanwhile) {
            WhileOtherHolds(request, [&] { zeptest::Press(&panel, u"qvBtn25"_s); });
        } else {
            Exec({request});
            zeptest::Press(&panel, u"qvBtn25"_s);
        }
        EXPECT_EQ(messages, QStringList{u"Otro usuario modificó los contra recibos 4701 mientras se enviaban: no se "
                                        "publicaron."_s});
        EXPECT_EQ(Of(4701, "CrFolio"), u"0"_s);
        EXPECT_EQ(Of(4701, "Crpublicado"), u"0001-01-01"_s);
        EXPECT_EQ(Of(4701, "Crfolsolpag"), u"501"_s);
        for (int n : {4702, 4704})
            EXPECT_EQ(Of(n, "CrFolio"), u"31"_s) << n;
        panel.close();
    }
}

// The conversion lists what fell due by yesterday within the range typed;
// the Nafin date warning at under five days; the send converts the ticked
// rows with the date typed, their factoring mark unchanged.
TEST_P(NafinPublication, ConversionListsExpiredRowsAndConvertsTheTickedOnes)
{
    single_window::WCONVERTIRNEGOCIABLES panel;
    short id = 2, branch = 1;
    QString user = u"ADMIN"_s;
    Open(panel, id, user, branch);
    const qv::Date today = PublicationPanel::ServerToday();
    // 4701 and 4702 fall due after today, within the range typed.
    Exec({u"UPDATE ZEP.CONTRAR1 SET Crvencimiento = '%1 00:00:00' WHERE SucCve = 1 AND UopCve = 1 AND Crprovrfc = "
          "'%2' AND CrNumCore IN (4701, 4702)"_s.arg(today.addDays(120).toQDate().toString(Qt::ISODate), kRfc)});
    EXPECT_EQ(panel.ContraReciboType(), 0);
    EXPECT_EQ(Rows(panel), QStringList());   // today to today: nothing is due by yesterday

    zeptest::Type(&panel, u"edtQVVFecvencrini"_s, u"01/09/2026"_s);
    zeptest::Type(&panel, u"edtQVVFecvencrfin"_s, DayText(today.addDays(365)));
    QTest::keyClick(zeptest::LineEdit(&panel, u"edtQVVFecvencrfin"_s), Qt::Key_Return);
    Pump();
    EXPECT_EQ(Rows(panel), (QStringList{u"4703"_s, u"4704*"_s}));

    struct Warn {
        int days;
        int shown;
    };
    for (const Warn& w : {Warn{4, 1}, Warn{5, 0}, Warn{40, 0}}) {
        messages.clear();
        zeptest::Type(&panel, u"edtQVVFecvennafin"_s, DayText(today.addDays(w.days)));
        zeptest::LineEdit(&panel, u"edtQVVFoliopublica"_s)->setFocus();
        Pump();
        EXPECT_EQ(Shown(u"No es posible publicar negociables con una fecha menor"_s), w.shown) << w.days;
    }
    zeptest::Type(&panel, u"edtQVVFoliopublica"_s, u"33"_s);
    zeptest::Press(&panel, u"qvBtn21"_s);
    EXPECT_EQ(Of(4704, "CrFolio"), u"33"_s);
    EXPECT_EQ(Of(4704, "Crpublicado"), today.toQDate().toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(Of(4704, "CrVenNafin"), today.addDays(40).toQDate().toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(Of(4704, "CrAFactoraje"), u"0"_s);
    EXPECT_EQ(Of(4704, "CrPublicas"), u"1"_s);
    EXPECT_EQ(Of(4703, "Crpublicado"), u"0001-01-01"_s);
    EXPECT_EQ(Rows(panel), QStringList{u"4703"_s});
    panel.close();

    // Branches 20 and 21 see type 4 whatever the list says.
    const zeptest::TestSettings settings(u"[UPELDORIX]\nConversionType3Users=ADMIN\n"_s);
    for (short b : {short(1), short(20), short(21)}) {
        single_window::WCONVERTIRNEGOCIABLES other;
        Open(other, id, user, b);
        EXPECT_EQ(other.ContraReciboType(), b == 1 ? 3 : 4) << b;
        other.close();
    }
}

// The ZAVOD query panel opened by its menu target: "Renovar" and
// "Confirmar" leave it open and unchanged, "Cerrar" closes it.
TEST_P(NafinPublication, ZavodQueryPanelOnlyCloses)
{
    single_window::RegisterPublicationScreens();
    single_window::WCONSULTACEGAP panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    panel.Open(1, 1, u"ADMIN"_s, u"Produccion"_s);
    Pump();
    ASSERT_TRUE(panel.isOpen());
    for (const char* button : {"Btn_refresh", "Btn_enter"}) {
        zeptest::Press(&panel, QString::fromLatin1(button));
        EXPECT_TRUE(panel.isOpen()) << button;
    }
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(panel.frAV8ServiDo, u"Produccion"_s);
    zeptest::Press(&panel, u"Btn_cancel"_s);
    Pump();
    EXPECT_FALSE(panel.isOpen());
}

// The three panels are registered, their declarations hold together and each
// gives every action it declares.
TEST(NafinPublicationScreens, DeclarationsHoldTogether)
{
    single_window::RegisterPublicationScreens();
    for (const char* object : {"WCONSULTACRPUBLICA", "WCONVERTIRNEGOCIABLES", "WCONSULTACEGAP"}) {
        SCOPED_TRACE(object);
        const qv::screens::FormDecl* decl = qv::screens::registry::FindForm(QString::fromLatin1(object));
        ASSERT_TRUE(decl);
        EXPECT_EQ(qv::screens::CheckDeclaration(*decl), QStringList());
        std::unique_ptr<qv::QVScreen> screen(qv::screens::registry::MakeForm(decl->object));
        auto* panel = dynamic_cast<qv::screens::DeclaredPanel*>(screen.get());
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->MissingActions(), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, NafinPublication, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
