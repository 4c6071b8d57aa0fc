// The clerk's cases (Cases.h): the payment selection as a clerk uses it and
// its mass pay marks, the single window's invoices and contra-recibos and the
// treasury's movement query, and the panels no other figure times.
#include "bench/scale/Cases.h"

#include "bench/scale/Driving.h"
#include "bench/scale/Figures.h"
#include "bench/scale/FreshProcess.h"
#include "bench/scale/PageClock.h"
#include "bench/scale/ScaleData.h"

#include "payables/selection/WSELEC01.h"
#include "revenue/clients/WMASCARAFACT.h"
#include "single_window/catalogs/WGENERADIADESCANSO.h"
#include "single_window/invoices/WVUMAESTRO.h"
#include "single_window/maize_zavod/WCANASTA_BAS.h"
#include "single_window/maize_zavod/WMAIZ_CONTRATOS.h"
#include "single_window/payment/WVUSELECCCR.h"
#include "treasury/reports/WXCONSULTA.h"
#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLatin1String>
#include <QPushButton>
#include <QString>
#include <QTableView>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace scale {

namespace {

// The first row of the payment selection's grid whose pay mark a tick sets:
// a factored contra-recibo not marked yet (-1: none shown).
int markableRow(payables::WSELEC01& panel)
{
    using payables::WSELEC01;
    const QAbstractItemModel* m = panel.Grid()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, WSELEC01::ColCorefacto).data().toString().trimmed() == QLatin1String("S")
            && !Ticked(panel.Grid(), r, WSELEC01::ColCorepaga))
            return r;
    return -1;
}

// The contra-recibo selection for payment as a clerk uses it: each status,
// one supplier chosen after its class, a user without home branch, F5 after
// Ctrl+End, after a tick and after a mark written; each case ten times and
// more in one session.
void selectionCases(const char* engine, const Args& a)
{
    using payables::WSELEC01;
    const int runs = a.clerkRuns;
    const ClerkCount<WSELEC01> rows;
    const short one = 1, none = 0;
    const std::vector<std::pair<const char*, QString>> weeks = {{"edtQVVPeriodo", QStringLiteral("1")},
                                                                {"edtQVVPeriodo1", QStringLiteral("52")}};
    const auto typed = [&weeks](const std::vector<std::pair<const char*, QString>>& more) {
        auto all = weeks;
        all.insert(all.end(), more.begin(), more.end());
        return std::function<void(WSELEC01&, int)>(
            [all](WSELEC01& panel, int) { TypeFilters(panel, "WSELEC01", all); });
    };
    ClerkCase<WSELEC01>(engine, a, "WSELEC01", QStringLiteral("F5: \"Adeudos\", weeks 1 to 52"), runs, typed({}), {}, {},
                        rows, one, one);
    ClerkCase<WSELEC01>(engine, a, "WSELEC01", QStringLiteral("F5: \"Pagos\", weeks 1 to 52"), runs,
                        typed({{"cmbQVVCorestat", QStringLiteral("Pagos")}}), {}, {}, rows, one, one);
    ClerkCase<WSELEC01>(engine, a, "WSELEC01", QStringLiteral("F5: the large supplier, after its class"), runs,
                        typed({{"cmbQVVProvcls", QStringLiteral("Mrc. General")},
                               {"edtQVVProvnum", QString::number(scale::kLargeSupplier)}}),
                        {}, {}, rows, one, one);
    ClerkCase<WSELEC01>(engine, a, "WSELEC01", QStringLiteral("F5: no home branch (0, 0)"), runs, typed({}), {}, {}, rows,
                        none, none);
    const auto scrolled = typed({});
    ClerkCase<WSELEC01>(
        engine, a, "WSELEC01", QStringLiteral("F5 after Ctrl+End"), runs,
        [&](WSELEC01& panel, int run) {
            scrolled(panel, run);
            panel.QVMoveMnu(4);
            Pump();
            CtrlEnd(FocusedGrid(panel));
        },
        {}, {}, rows, one, one);
    // The tick of a pay mark a clerk can set (the first factored
    // contra-recibo shown without its mark) reads the rows shown again; the
    // second tick (untimed) takes it back. It counts the mark it changed.
    int row = -1;
    // The list as the run left it, the payment marks' page, the grid in
    // hand and the row a mark can be set on.
    const auto toMarkableRow = [&](WSELEC01& panel, int run) {
        scrolled(panel, run);
        panel.QVMoveMnu(4);
        Pump();
        FocusedGrid(panel);
        row = markableRow(panel);
    };
    ClerkCase<WSELEC01>(
        engine, a, "WSELEC01", QStringLiteral("a tick"), runs,
        toMarkableRow,
        [&](WSELEC01& panel) { Tick(panel.Grid(), row, WSELEC01::ColCorepaga); },
        [&](WSELEC01& panel) {
            Tick(panel.Grid(), row, WSELEC01::ColCorepaga);
            Pump();
        },
        {.count = [&](WSELEC01& panel) {
             return row >= 0 && Ticked(panel.Grid(), row, WSELEC01::ColCorepaga) ? 1 : 0;
         },
         .unit = "mark set"},
        one, one);
    ClerkCase<WSELEC01>(
        engine, a, "WSELEC01", QStringLiteral("F5 after a tick"), runs,
        [&](WSELEC01& panel, int run) {
            toMarkableRow(panel, run);
            Tick(panel.Grid(), row, WSELEC01::ColCorepaga);
            Pump();
        },
        {},
        [&](WSELEC01& panel) {
            Tick(panel.Grid(), row, WSELEC01::ColCorepaga);
            Pump();
        },
        rows, one, one);
    // The paper mark is written whatever the row's publication: F5 after it
    // adds the totals up again.
    ClerkCase<WSELEC01>(
        engine, a, "WSELEC01", QStringLiteral("F5 after a paper mark written"), runs,
        [&](WSELEC01& panel, int run) {
            scrolled(panel, run);
            panel.QVMoveMnu(4);
            Pump();
            Tick(FocusedGrid(panel), 0, WSELEC01::ColCorepapel);
            Pump();
        },
        {},
        [](WSELEC01& panel) {
            Tick(panel.Grid(), 0, WSELEC01::ColCorepapel);
            Pump();
        },
        rows, one, one);
    // The selection read, then another program commits a write (a colleague's
    // paper mark on another year's contra-recibo): the clerk's F5 after it
    // finds the database changed, as every morning, and adds the totals up
    // again.
    const QString afterCommit = QStringLiteral("F5 after another program's commit");
    if (!PassedOver(QStringLiteral("WSELEC01 ") + afterCommit)) {
        OtherProgram other(a);
        ClerkCase<WSELEC01>(
            engine, a, "WSELEC01", afterCommit, runs,
            [&](WSELEC01& panel, int run) {
                scrolled(panel, run);
                panel.QVMoveMnu(4);
                Pump();
                if (const QString failure = other.commit(); !failure.isEmpty())
                    CaseFaults() << failure;
            },
            {}, {}, rows, one, one);
    }
}

// The mass pay mark and its removal over one selection (branch 1, unit 1,
// the pending year, weeks 1 to 52, open, every supplier) as a privileged
// clerk of the head office clicks the panel's buttons: each to the list read
// again and painted. Then the same with the weeks' sums' update trigger taken
// off the table for that measure only (put back afterwards), and the sums'
// own cost: the difference, against a quarter of the time without them.
void massMarks(const char* engine)
{
    using payables::WSELEC01;
    const QString markName = QStringLiteral("WSELEC01 \"Selección masiva\" (mark), weeks 1 to 52");
    if (PassedOver(markName))
        return;
    const short conn = qvmdlcon_MOD::ConnDefault;
    const bool sqlite = std::strcmp(engine, "SQLite") == 0;
    const short year = scale::kPendingYear;
    QString iden;
    int rows = 0;
    {
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            conn, QStringLiteral("BENCHMAS1"), QStringLiteral("BENCH"),
            QStringLiteral("SELECT MIN(coreiden), COUNT(*) FROM ZEP.CORE1 WHERE anio = ? AND emprempr = 1 AND "
                           "emprsuc = 1 AND corestat = 'C' AND coreflujo IN (1, 2) AND corefacto = 'S' AND "
                           "corepublicado IS NOT NULL AND corepublicado <> ?"));
        c.SetShort(1, year).SetDate(2, qv::Date());
        if (StepTaken(c.FetchFirst(), QStringLiteral("the count of the set"))) {
            iden = c.GetText(1);
            rows = c.GetLong(2);
        }
        c.SetClosable();
    }
    // The pay marks the set holds.
    const auto marked = [&] {
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            conn, QStringLiteral("BENCHMAS3"), QStringLiteral("BENCH"),
            QStringLiteral("SELECT COUNT(*) FROM ZEP.CORE1 WHERE anio = ? AND emprempr = 1 AND emprsuc = 1 AND "
                           "corestat = 'C' AND coreiden = ? AND coreflujo IN (1, 2) AND corefacto = 'S' AND "
                           "corepublicado IS NOT NULL AND corepublicado <> ? AND corepaga = 'S'"));
        c.SetShort(1, year).SetText(2, iden).SetDate(3, qv::Date());
        const int n = StepTaken(c.FetchFirst(), QStringLiteral("the count of the marks")) ? int(c.GetLong(1)) : 0;
        c.SetClosable();
        return n;
    };
    // The panel as the head office's privileged clerk has it, the year's
    // weeks 1 to 52 read (closed before the triggers are changed: the
    // server refuses a table's change while its list is read).
    const auto openPanel = [&]() -> WSELEC01* {
        WSELEC01::Open(1, 1,
                       {.account = QStringLiteral("ADMIN"), .homeBranch = 1, .homeUnit = 1,
                        .privileged = {QStringLiteral("ADMIN")}});
        Pump();
        WSELEC01* panel = WSELEC01::Current();
        if (!panel)
            return nullptr;
        QApplication::setActiveWindow(panel->window());
        TypeFilters(*panel, "WSELEC01",
                    {{"edtQVVPeriodo", QStringLiteral("1")}, {"edtQVVPeriodo1", QStringLiteral("52")}});
        panel->QVMoveMnu(4);
        Pump();
        return panel;
    };
    const auto closePanel = [](WSELEC01* panel) {
        panel->Unload();
        Pump();
    };
    // Each mark's and removal's time, and the fewest marks a mark wrote and
    // a removal took away.
    struct Measured {
        Runs marks, clears;
    };
    QString shown;
    const auto measure = [&](Measured& m) {
        WSELEC01* panel = openPanel();
        if (!panel) {
            CaseFaults() << QStringLiteral("WSELEC01 did not open");
            return;
        }
        const auto press = [&](const QString& button) {
            QPushButton* b = panel->Button(button);
            if (!b || !b->isEnabled()) {
                CaseFaults() << QStringLiteral("WSELEC01's button %1 is not there to press").arg(button);
                return Page{};
            }
            return TimedPage([&] { b->click(); });
        };
        for (int i = 0; i < 3; ++i) {
            const Page mark = press(QStringLiteral("Btn_marca_pago"));
            const int written = marked();
            m.marks.add(mark, written);
            const Page clear = press(QStringLiteral("Btn_quitar_marca"));
            m.clears.add(clear, written - marked());
        }
        shown = QStringLiteral("of %1 contra-recibos, %2 rows shown").arg(rows).arg(GridRows(*panel));
        closePanel(panel);
    };
    Measured with, bare;
    measure(with);
    const QString of = shown;
    Print(engine, markName, with.marks.ms(), kMassGoal, with.marks.count(Count(0, "marks written")), of);
    Print(engine, QStringLiteral("WSELEC01 \"Quitar selección masiva\" (unmark), weeks 1 to 52"), with.clears.ms(),
          kMassGoal, with.clears.count(Count(0, "marks taken away")), of);
    // The same without the sums' trigger of an update.
    const auto exec = [&](const QString& sql) {
        return StepTaken(qv::data::ExecImmediate(conn, QStringLiteral("BENCH"), sql), sql)
               && StepTaken(qv::data::CommitAll(), QStringLiteral("the commit of ") + sql);
    };
    // The embedded engine's update triggers kept as their text, dropped and
    // made again; the server's disabled and enabled.
    std::vector<std::pair<QString, QString>> triggers;
    bool off = true;
    if (sqlite) {
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            conn, QStringLiteral("BENCHMAS2"), QStringLiteral("BENCH"),
            QStringLiteral("SELECT name, sql FROM ZEP.sqlite_master WHERE type = 'trigger' AND tbl_name = 'CORE1' "
                           "AND name LIKE 'CORE1_SUMA_UPD%'"));
        int st = c.FetchFirst();
        for (; st == 0; st = c.FetchNext())
            triggers.emplace_back(c.GetText(1), c.GetText(2));
        c.SetClosable();
        if (st != 101 || triggers.empty()) {
            Failed(engine, QStringLiteral("WSELEC01 mass mark, without the sums"),
                   QStringLiteral("the sums' update triggers not found: the marks without them not measured"));
            return;
        }
        for (auto& [name, sql] : triggers) {
            if (!sql.contains(QLatin1String("ZEP.") + name))
                sql.replace(name, QLatin1String("ZEP.") + name);
            off = exec(QStringLiteral("DROP TRIGGER ZEP.") + name) && off;
        }
    } else {
        off = exec(QStringLiteral("ALTER TABLE ZEP.CORE1 DISABLE TRIGGER core1_suma_upd"));
    }
    if (off)
        measure(bare);
    if (sqlite)
        for (const auto& [name, sql] : triggers)
            exec(sql);
    else
        exec(QStringLiteral("ALTER TABLE ZEP.CORE1 ENABLE TRIGGER core1_suma_upd"));
    Print(engine, QStringLiteral("WSELEC01 mass mark, without the sums"), bare.marks.ms(), kMassGoal,
          bare.marks.count(Count(0, "marks written")), of);
    Print(engine, QStringLiteral("WSELEC01 mass unmark, without the sums"), bare.clears.ms(), kMassGoal,
          bare.clears.count(Count(0, "marks taken away")), of);
    const Counted markCount = with.marks.count(Count(0, "marks written")),
                  bareMarks = bare.marks.count(Count(0, "marks written"));
    const Counted clearCount = with.clears.count(Count(0, "marks taken away")),
                  bareClears = bare.clears.count(Count(0, "marks taken away"));
    Print(engine, QStringLiteral("the sums' own cost on the mark"), with.marks.ms() - bare.marks.ms(),
          bare.marks.ms() / 4, Count(std::min(markCount.n, bareMarks.n), "marks written"),
          QStringLiteral("goal: a quarter of the mark without them"));
    Print(engine, QStringLiteral("the sums' own cost on the unmark"), with.clears.ms() - bare.clears.ms(),
          bare.clears.ms() / 4, Count(std::min(clearCount.n, bareClears.n), "marks taken away"),
          QStringLiteral("goal: a quarter of the unmark without them"));
}

// The single window's invoices and contra-recibos, and the treasury's
// movement query: the first F5 of a year and of a status not read before,
// and Ctrl+End.
void windowCases(const char* engine, const Args& a)
{
    const QString large = QString::fromLatin1(scale::kLargeSupplierRfc);
    const QString clerk = QStringLiteral("CAPTURA");
    const short one = 1, company = 1;
    const int runs = std::min(a.runs, 3);
    // Each run another year, then the other status, each read for the first time.
    const auto invoices = [&](int year) {
        return std::vector<std::pair<const char*, QString>>{{"edtQVVFprovrfc", large},
                                                            {"edtQVVAnio", QString::number(year)}};
    };
    ClerkCase<single_window::WVUMAESTRO>(
        engine, a, "WVUMAESTRO", QStringLiteral("first F5 of a new year, \"Pagos\""), runs,
        [&](single_window::WVUMAESTRO& panel, int run) {
            TypeFilters(panel, "WVUMAESTRO", invoices(scale::kPendingYear));
            TypeFilters(panel, "WVUMAESTRO", {{"cmbQVVFstatus", QStringLiteral("Pagos")}});
            panel.QVMoveMnu(4);
            Pump();
            TypeFilters(panel, "WVUMAESTRO", {{"edtQVVAnio", QString::number(scale::kPendingYear - 1 - run % 3)}});
        },
        {}, {}, {}, one, one, clerk, company);
    ClerkCase<single_window::WVUMAESTRO>(
        engine, a, "WVUMAESTRO", QStringLiteral("first F5 of a new status"), runs,
        [&](single_window::WVUMAESTRO& panel, int run) {
            TypeFilters(panel, "WVUMAESTRO", invoices(scale::kPendingYear - run % 3));
            panel.QVMoveMnu(4);
            Pump();
            TypeFilters(panel, "WVUMAESTRO", {{"cmbQVVFstatus", QStringLiteral("Pagos")}});
        },
        {}, {}, {}, one, one, clerk, company);
    ClerkCase<single_window::WVUSELECCCR>(
        engine, a, "WVUSELECCCR", QStringLiteral("Ctrl+End: the large supplier in the large unit"), runs,
        [&](single_window::WVUSELECCCR& panel, int) {
            TypeFilters(panel, "WVUSELECCCR", {{"edtQVVCrprovrfc", large}});
            panel.QVMoveMnu(4);
            Pump();
            FocusedGrid(panel);
        },
        [](single_window::WVUSELECCCR& panel) { CtrlEnd(panel.template findChild<QTableView*>()); }, {}, {}, one, one,
        clerk);
    ClerkCase<treasury::reports::WXCONSULTA>(
        engine, a, "WXCONSULTA", QStringLiteral("Ctrl+End: head office's lines"), runs,
        [](treasury::reports::WXCONSULTA& panel, int) {
            panel.QVMoveMnu(4);
            Pump();
            FocusedGrid(panel);
        },
        [](treasury::reports::WXCONSULTA& panel) { CtrlEnd(panel.template findChild<QTableView*>()); }, {}, {}, one,
        one);
}

// The panels no other figure times: the ZAVOD passes to the maize contracts
// and to the basic basket (a demo ZAVOD of each typed), a client's print
// masks and the days off of a month.
void untimedPanels(const char* engine, const Args& a)
{
    const short one = 1, id = 0;
    const QString user = QStringLiteral("ADMIN");
    const QString year = QString::number(scale::kPendingYear);
    PanelFigures<single_window::WMAIZ_CONTRATOS>(engine, a, "WMAIZ_CONTRATOS", "a ZAVOD of maize", {},
                                                 {{"edtQVVCgayo", year}, {"edtQVVNocegap", QStringLiteral("7001")}},
                                                 one, one, user, id);
    PanelFigures<single_window::WCANASTA_BAS>(engine, a, "WCANASTA_BAS", "a ZAVOD of the basic basket", {},
                                              {{"edtQVVCgayo", year}, {"edtQVVNocegap", QStringLiteral("7101")}},
                                              one, one, user, id);
    PanelFigures<revenue::WMASCARAFACT>(engine, a, "WMASCARAFACT", "a client's masks", {},
                                        {{"edtQVVCtenemp", QStringLiteral("1")}}, one, one);
    // It opens on the month of the server's day and lists its days off.
    PanelFigures<single_window::WGENERADIADESCANSO>(engine, a, "WGENERADIADESCANSO", "the day's month's days off",
                                                    {.listsAtOpening = true}, {});
}

} // namespace

void SelectionCases(const char* engine, const Args& a, const QString&) { selectionCases(engine, a); }
void MassMarkCases(const char* engine, const Args&, const QString&) { massMarks(engine); }
void WindowCases(const char* engine, const Args& a, const QString&) { windowCases(engine, a); }
void UntimedCases(const char* engine, const Args& a, const QString&) { untimedPanels(engine, a); }

} // namespace scale
