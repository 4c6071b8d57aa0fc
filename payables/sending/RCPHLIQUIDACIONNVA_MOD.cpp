/*
 * Prints the supplier liquidation on screen in two parts from the payment rows: a summary list
 * with a subtotal per group, then the contra-recibos of each supplier with subtotals and a grand
 * total. Execute builds a Sheet for one run; it loads its reference data first, because the page
 * headings draw from it, then runs the summary and the liquidation in that order. Both parts share
 * the summary_ flag, which picks the heading. In the second part three cursors nest: payment row,
 * contra-recibos of its request, amounts of one contra-recibo.
 */
#include "payables/sending/RCPHLIQUIDACIONNVA_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

#include <QTime>
#include <array>
#include <cstdint>

using payables::sending::LiquidationArgs;
using qv::Currency;
using qv::data::Cursor;
using qv::report::ReportRun;
using qv_stdfu_mod::FormatNumber;
using namespace Qt::StringLiterals;

namespace RCPHLIQUIDACIONNVA_MOD {

namespace {

constexpr int kLeft = 256, kCentre = 257, kRight = 258;
const QString kModule = u"RCPHLIQUIDACIONNVA"_s;
const QString kMoney = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kPlain = u"########0.00;-#######0.00"_s;
const QString kFolio = u"#####0"_s;

// The amount columns of the liquidation: IMPORTE, I.V.A., IEPS, REDO.,
// AJUSTE, IVA - AJUSTE, BONIF., IVA-BONIF., NETO.
enum Column { Gross, Vat, Ieps, Rounding, Adjustment, AdjustmentVat, Bonus, BonusVat, Net, kColumns };
using Totals = std::array<Currency, kColumns>;
// Left and right edges of each amount column, in the order of Column. A new column needs an entry
// here and a place before Net, because AddUp sums everything ahead of Net.
constexpr std::array<std::pair<int, int>, kColumns> kTotalAt{
    {{255, 310}, {312, 367}, {370, 425}, {434, 449}, {455, 510}, {519, 574}, {579, 634}, {638, 693}, {698, 753}}};

// Rebuilds Net from the other columns instead of adding to it, so it may run after each
// contra-recibo without counting anything twice. Amounts keep their sign: gross 1,000.00, VAT
// 160.00 and a bonus of -50.00 give 1,110.00.
void AddUp(Totals& t)
{
    t[Net] = Currency();
    for (int c = Gross; c < Net; ++c)
        t[Net] += t[c];
}

// One signer as read from ZEP.PERSONAS; both texts stay blank when no person has the role's
// number.
struct Person {
    QString name, position;
};

// The values of one contra-recibo line.
struct Line {
    // number is the contra-recibo's corenume; an adjustmentFolio of zero means it has no
    // adjustment line.
    std::int32_t number = 0, adjustmentFolio = 0;
    short period = 0;
    qv::Date due;
    qint64 verifier = 0;
    Currency gross, vat, ieps, rounding, adjustment, adjustmentVat, bonus, bonusVat, net;
};

// State and layout of one run. The report engine is given callbacks bound to this object and the
// arguments are kept by reference, so a Sheet must stay where it was built and the arguments must
// outlive it.
class Sheet {
public:
    explicit Sheet(const LiquidationArgs& a)
        : a_(a), run_(15, {.pageRule = qv::report::PageRule::SignedUnits,
                           .footing = [this](ReportRun&, int y) { return signatures(y); }})
    {
    }

    void Run(QString& programme)
    {
        const qv::Date today = qv::Date::Today();
        today_ = qvdtfun_mod::FormatDate(today, u"dd/mm/yy"_s);
        time_ = QTime::currentTime().toString(u"hh:mm:ss"_s);
        // When the viewer does not open, the run ends before any query and programme keeps the
        // caller's value.
        if (!run_.OpenGraphic(u"SCR"_s, u"Hoja de Liquidación por Proveedor"_s,
                              {.orientation = 1, .maximised = true}))
            return;
        // The heading is chosen at the moment it is drawn, by the flag as it stands then, so
        // summary_ has to be set before the first band of a new page.
        run_.SetHeading([this](ReportRun&) { return summary_ ? summaryHeading() : liquidationHeading(); });
        week(today);
        names();
        signatories();
        this->summary(programme);
        liquidation();
        run_.End();
    }

private:
    // Moves the line past the page's end, so the next band starts a new page; state set before
    // that band already counts for its heading.
    void breakPage() { run_.setLine(run_.pageLines() + 1); }
    void text(const QString& t, int left, int y, int right, int align = kLeft, int height = 14)
    {
        run_.Text(t, left, y, right, y + height, align);
    }
    void money(const Currency& v, int left, int y, int right, const QString& picture = kMoney)
    {
        text(FormatNumber(v, picture), left, y, right, kRight);
    }

    // --- reference data ---
    void week(const qv::Date& today)
    {
        // today is bound to all seven day columns, so the week is found whichever day it is. fein
        // and fefi give the two heading dates; when several periods match, the last by year and
        // period stays, and with none both dates stay blank.
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"R00342"_s, kModule,
                                    u"SELECT fedo, fesa, fefi, feju, femi, fema, fein, periodo, anio FROM ZEP.PERIODOS "
                                    "WHERE fein = ? OR fema = ? OR femi = ? OR feju = ? OR fefi = ? OR fesa = ? "
                                    "OR fedo = ? ORDER BY anio, periodo"_s);
        c.SetFetchSize(10);
        for (int i = 1; i <= 7; ++i)
            c.SetDate(i, today);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            monday_ = dayText(c.GetDateValue(7));
            friday_ = dayText(c.GetDateValue(3));
        }
        c.SetClosable();
    }
    void names()
    {
        // The names are reached through the warehouses, so a unit without one in BCALMACENES gets
        // blank names. Several warehouses give several rows, and the last one read stays.
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, u"R00343"_s, kModule,
            u"SELECT T1.AlmCve, T1.UopCve, T1.SucCve, T1.AlmHost, T2.SucDesc, T3.UopRazon FROM ZEP.BCALMACENES T1 "
            "INNER JOIN ZEP.BCSUCURSALES T2 ON T2.SucCve = T1.SucCve "
            "INNER JOIN ZEP.BCUOPERATIVAS T3 ON T3.SucCve = T1.SucCve AND T3.UopCve = T1.UopCve "
            "WHERE T1.SucCve = ? AND T1.UopCve = ? ORDER BY T1.SucCve, T1.UopCve"_s);
        c.SetFetchSize(10);
        c.SetShort(1, a_.branch);
        c.SetShort(2, a_.unit);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            branchName_ = c.GetText(5);
            unitName_ = c.GetText(6);
        }
        c.SetClosable();
    }
    void signatories()
    {
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"R00344"_s, kModule,
                                    u"SELECT UopCve, SucCve, emplea, puesemplea, numero FROM ZEP.PERSONAS "
                                    "WHERE SucCve = ? AND UopCve = ? ORDER BY SucCve, UopCve, numero"_s);
        c.SetFetchSize(10);
        c.SetShort(1, a_.branch);
        c.SetShort(2, a_.unit);
        const std::array<short, 3> roles{a_.reviso, a_.autoriza, a_.vobo};
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            const short number = c.GetShort(5);
            // No break here, because one person may hold more than one role: with reviso and vobo
            // both 4, person 4 fills slots 0 and 2.
            for (int r = 0; r < 3; ++r)
                if (roles[r] == number)
                    signers_[r] = {c.GetText(3), c.GetText(4)};
        }
        c.SetClosable();
    }
    static QString dayText(const qv::Date& d)
    {
        return d.isEmptyDay() ? QString() : qvdtfun_mod::FormatDate(d, u"dd/mm/yyyy"_s);
    }

    // --- page frame ---
    int signatures(int y)
    {
        // Signatures print only when the summary has added amounts since the last ones, and the
        // sum is then cleared, so a later page without new amounts gets none. The result is the
        // height used: 0 for none, 126 with the block.
        if (signatureTotal_ <= Currency())
            return 0;
        signatureTotal_ = Currency();
        run_.Font(u"Arial"_s, 9);
        text(u"Elaboró"_s, 17, y, 200);
        text(u"Vo. Bo."_s, 481, y, 660);
        constexpr std::array<std::pair<int, int>, 3> rules{{{17, 233}, {278, 494}, {538, 754}}};
        run_.Font(u"Arial Narrow"_s, 9);
        for (int r = 0; r < 3; ++r) {
            run_.Rule(rules[r].first, y + 81, rules[r].second, y + 81);
            text(signers_[r].name, rules[r].first, y + 85, rules[r].first + 199);
            text(signers_[r].position, rules[r].first, y + 106, rules[r].first + 199, kLeft, 13);
        }
        return 126;
    }
    void stamp(int dateY, int timeY)
    {
        run_.Font(u"Arial Narrow"_s, 8);
        text(u"Fecha:"_s, 640, dateY, 680);
        text(today_, 685, dateY, 767);
        text(u"Hora:"_s, 640, timeY, 680);
        text(time_, 685, timeY, 767);
    }
    int summaryHeading()
    {
        run_.Font(u"Garamond"_s, 8, true);
        text(u"RELACION DE PROVEEDORES AUTORIZADOS PARA PAGO, MEDIANTE CHEQUE"_s, 0, 5, 767, kCentre);
        text(u" Y TRANSFERENCIA ELECTRONICA DE LA SEMANA"_s, 0, 26, 767, kCentre);
        run_.Font(u"Garamond"_s, 9, true);
        text(monday_, 305, 41, 366, kCentre);
        text(u"AL"_s, 381, 41, 400);
        text(friday_, 408, 41, 469, kCentre);
        run_.Font(u"Garamond"_s, 8, true);
        text(u"MÓDULO DE CUENTAS POR PAGAR"_s, 0, 61, 767, kCentre);
        stamp(7, 24);
        run_.Font(u"Arial"_s, 7);
        text(branchName_.toUpper(), 400, 48, 757, kRight);
        text(unitName_.toUpper(), 400, 64, 757, kRight);
        run_.Rule(9, 83, 765, 83);
        run_.Rule(9, 107, 765, 107);
        run_.Rule(9, 83, 9, 114);
        run_.Rule(765, 83, 765, 114);
        run_.Font(u"Arial Narrow"_s, 8, true);
        text(u"PROVEEDOR"_s, 92, 87, 150);
        text(u"BANCO"_s, 383, 87, 417);
        text(u"CUENTA"_s, 512, 87, 550);
        text(u"PRE-FOLIO"_s, 592, 87, 642);
        text(u"IMPORTE A PAGAR"_s, 660, 87, 748);
        // The height taken. The side rules above end at 114, so the side borders of the first row
        // carry the frame on.
        return 115;
    }
    int liquidationHeading()
    {
        run_.Font(u"Garamond"_s, 11, true);
        text(u"VELMORA, S.A. DE C.V."_s, 0, 0, 767, kCentre, 20);
        run_.Font(u"Garamond"_s, 8, true);
        text(u"MÓDULO DE CUENTAS POR PAGAR"_s, 0, 26, 767, kCentre);
        text(u"HOJA DE LIQUIDACIÓN"_s, 260, 46, 509, kCentre);
        stamp(4, 21);
        run_.Font(u"Arial Narrow"_s, 7);
        text(u"Página:"_s, 640, 38, 680);
        text(FormatNumber(run_.pages(), u"#####0"_s), 685, 38, 730, kRight);
        run_.Font(u"Arial"_s, 7);
        text(u"Reporte: 4"_s, 2, 76, 100);
        text(branchName_.toUpper(), 400, 64, 767, kRight);
        text(unitName_.toUpper(), 400, 78, 767, kRight);
        run_.Rule(2, 96, 767, 96);
        run_.Font(u"Arial"_s, 7, true);
        text(u"PROVEEDOR / U.OPERATIVA"_s, 4, 102, 190);
        text(u"DÍGITO"_s, 199, 102, 250);
        text(u"<<< ==================================    I  M  P  O  R  T  E  S    "
             "=================================== >>>"_s,
             256, 102, 749);
        const std::array<std::tuple<const char16_t*, int, int>, 12> headings{
            {{u"C-R / AJUSTE", 25, 84}, {u"VENCIMIENTO", 105, 168}, {u"VERIFICADOR", 183, 246},
             {u"IMPORTE", 262, 302}, {u"I.V.A.", 327, 348}, {u"IEPS", 387, 407}, {u"REDO.", 427, 456},
             {u"AJUSTE", 465, 498}, {u"IVA - AJUSTE", 516, 571}, {u"BONIF.", 590, 621},
             {u"IVA-BONIF.", 640, 687}, {u"NETO", 713, 737}}};
        for (const auto& [caption, left, right] : headings)
            text(QString::fromUtf16(caption), left, 119, right);
        run_.Rule(2, 137, 767, 137);
        run_.Rule(2, 139, 767, 139);
        return 147;
    }

    // --- summary ---
    void box(int y, int height, const QString& label, const Currency& amount)
    {
        run_.Rule(9, y + 1, 765, y + 1);
        // Only the grand total's box is 33 high; it gets a second top rule, which the 29-high
        // subtotals do not.
        if (height == 33)
            run_.Rule(9, y + 3, 765, y + 3);
        run_.Rule(9, y + height - 1, 765, y + height - 1);
        run_.Rule(9, y, 9, y + height);
        run_.Rule(765, y, 765, y + height);
        run_.Font(u"Arial Narrow"_s, 8, true);
        text(label, 65, y + 8, 400);
        run_.Font(u"Abadi MT Condensed"_s, 8, true);
        money(amount, 663, y + 8, 746);
    }
    // An unlisted key keeps the label passed in, which is empty if no listed key came before.
    static QString groupLabel(const QString& key, const QString& before)
    {
        if (key == u"PM"_s)
            return u"Subtotal Mercancía General"_s;
        if (key == u"PA"_s)
            return u"Subtotal Programa Alimentario"_s;
        if (key == u"FB"_s)
            return u"Subtotal Factoraje Bancario"_s;
        return before;
    }
    // Lists the payment rows and breaks on tclave. programme doubles as the previous row's key: it
    // comes in with the caller's value and leaves with the last row's tclave, untrimmed, or
    // unchanged when there are no rows.
    void summary(QString& programme)
    {
        summary_ = true;
        Currency group, total;
        QString label;
        Cursor& c = payables::sending::PaymentRows(u"R00348"_s, kModule,
                                                   u"tcoreiden, tuopcverig, tsuccveorig, tclave, tprefolio, tprovbco, "
                                                   "tprovcta, tprovnom, timporcr, tprovnum, tprovcls, UopCve, SucCve"_s,
                                                   a_);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            const QString key = c.GetText(4).trimmed(), previous = programme.trimmed();
            // The group must hold an amount, so the first row prints no subtotal even if the
            // caller's programme differs from its key. Rows PM 100, PM 50, FB 30 print 150 when FB
            // arrives, 30 after the loop and a total of 180.
            if (key != previous && !previous.isEmpty() && previous != u"TT"_s && !group.isZero()) {
                run_.Band(29, [&](int y) { box(y, 29, label, group); });
                group = Currency();
            }
            const Currency amount = c.GetCurrency(9);
            run_.Band(17, [&](int y) {
                run_.Rule(9, y, 9, y + 17);
                run_.Rule(765, y, 765, y + 17);
                run_.Font(u"Abadi MT Condensed"_s, 8);
                text(FormatNumber(int(c.GetLong(10)), u"###0"_s), 13, y + 2, 48, kRight);
                text(c.GetText(8).toUpper(), 51, y + 2, 275);
                text(c.GetText(6), 326, y + 2, 475);
                // the account's 18 digits whole before the pre-folio
                text(c.GetText(7), 482, y + 2, 608);
                money(amount, 663, y + 2, 746);
                run_.ResetFont();
                run_.Font(QString(), 8);
                text(FormatNumber(int(c.GetLong(5)), kFolio), 608, y + 2, 643, kRight);
            });
            // Updated only after the comparison and the band: the subtotal above still needs the
            // closed group's key and label, and a page turned by the band is signed for the
            // amounts already on it.
            programme = c.GetText(4);
            group += amount;
            total += amount;
            signatureTotal_ += amount;
            label = groupLabel(key, label);
        }
        c.SetClosable();
        // The last group has no following row to close it. With no rows at all, this box and the
        // total still print, at zero.
        run_.Band(29, [&](int y) { box(y, 29, label, group); });
        run_.Band(33, [&](int y) { box(y, 33, u"TOTAL:"_s, total); });
        breakPage();
    }

    // --- liquidation ---
    void totals(int y, const Totals& t)
    {
        run_.Font(u"Arial Narrow"_s, 7, true);
        for (int col = Gross; col < kColumns; ++col)
            money(t[col], kTotalAt[col].first, y, kTotalAt[col].second);
    }
    // Prints the net collected since the last subtotal and clears it for the next unit. This net
    // comes from coreimtot, whereas a provider's net is rebuilt from its columns by AddUp.
    void unitSubtotal()
    {
        run_.Band(20, [&](int y) {
            run_.Rule(22, y, 767, y);
            run_.Font(u"Arial Narrow"_s, 7, true);
            money(unitNet_, kTotalAt[Net].first, y + 3, kTotalAt[Net].second);
        });
        unitNet_ = Currency();
    }
    void providerTotal()
    {
        run_.Band(29, [&](int y) {
            run_.Rule(22, y + 5, 767, y + 5);
            run_.Rule(22, y + 7, 767, y + 7);
            totals(y + 11, provider_);
            run_.Font(u"Arial Narrow"_s, 8, true);
            text(u"TOTAL POR PROVEEDOR"_s, 45, y + 11, 250);
        });
    }
    void closeProvider()
    {
        // A provider with a zero net prints no totals, for instance when its payment rows brought
        // no contra-recibos.
        if (!provider_[Net].isZero()) {
            unitSubtotal();
            providerTotal();
        }
        // A provider's totals and its last unit's net never pass on to the next one.
        provider_ = Totals{};
        unitNet_ = Currency();
    }
    // Walks the payment rows again, now for their contra-recibos. Rows of one provider must come
    // together: a provider met again later would be closed twice, with a partial total each time.
    void liquidation()
    {
        Cursor& c = payables::sending::PaymentRows(u"R00345"_s, kModule,
                                                   u"tcoreiden, tuopcverig, tsuccveorig, timporcr, tprovcta, tprovbco, "
                                                   "tprovnom, tperiodo, tprovnum, tprovcls, UopCve, SucCve"_s,
                                                   a_);
        std::int32_t previous = 0;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            const std::int32_t provider = c.GetLong(9);
            // 0 stands for no provider yet, so the first row closes nothing.
            if (previous != 0 && previous != provider) {
                closeProvider();
                breakPage();   // each provider starts on a new page
            }
            // Set after the summary's page break and before any band of the provider, so its page
            // takes the liquidation heading.
            summary_ = false;
            previous = provider;
            // Rows of class 5 print no contra-recibos, yet they still count as a change of
            // provider.
            if (c.GetShort(10) != 5)
                contraRecibos(provider, c.GetText(8));
        }
        c.SetClosable();
        // Closes the last provider, which no later row does. Its totals need no clearing, since
        // from here on only system_ is printed.
        if (!provider_[Net].isZero()) {
            unitSubtotal();
            providerTotal();
        }
        breakPage();
        run_.Band(41, [&](int y) {
            run_.Rule(2, y + 14, 767, y + 14);
            run_.Rule(2, y + 16, 767, y + 16);
            totals(y + 22, system_);
            run_.Font(u"Arial Narrow"_s, 8, true);
            text(u"TOTAL SISTEMA"_s, 45, y + 22, 250);
        });
    }
    // Feeds both totals at once; the provider's are cleared at each change while the system's run
    // to the end. Net does not pass through here, as AddUp derives it.
    void add(Column col, const Currency& v)
    {
        provider_[col] += v;
        system_[col] += v;
    }
    void lineColumns(int y, const Line& l)
    {
        text(FormatNumber(int(l.period), u"##;-#"_s), 111, y, 118, kRight);
        text(dayText(l.due), 125, y, 160, kCentre);
        text(FormatNumber(l.verifier, u"##############0;-#############0"_s), 185, y, 244, kRight);
        money(l.net, 698, y, 753);
    }
    void contraRecibos(std::int32_t provider, const QString& request)
    {
        // The request number travels as text in the payment row.
        bool numeric = false;
        // toInt takes the whole text or fails: "123" passes, while "12A" or an empty text leaves
        // the row without contra-recibos.
        const std::int32_t number = request.trimmed().toInt(&numeric);
        if (!numeric)
            return;
        // Takes the contra-recibos of this request with corestat 'C' and corepaga 'S'. The change
        // test below relies on the order by company and branch; unsorted rows would repeat unit
        // names and split the subtotals.
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, u"R00346"_s, kModule,
            u"SELECT T1.anio, T1.provnum, T1.corestat, T1.corepaga, T1.coreiden, T1.coresolicitud, T2.provnom, "
            "T3.emprnoms, T1.provcls, T1.corenume, T1.coreimpa, T1.coreidnafin, T1.periodo, T1.coreimpaiva, "
            "T1.coreajufolio, T1.corefeve, T1.coreimtot, T1.coreimpbon, T1.coreivabon, T1.coreredondeo, T1.coreieps, "
            "T1.emprsuc, T1.emprempr FROM ZEP.CORE1 T1 "
            "INNER JOIN ZEP.PROV T2 ON T2.provcls = T1.provcls AND T2.provnum = T1.provnum "
            "INNER JOIN ZEP.EMPRE1 T3 ON T3.emprempr = T1.emprempr AND T3.emprsuc = T1.emprsuc "
            "WHERE T1.provnum = ? AND T1.corestat = 'C' AND T1.corepaga = 'S' AND T1.coreiden = ? "
            "AND T1.coresolicitud = ? ORDER BY T1.provnum, T1.emprempr, T1.emprsuc"_s);
        c.SetFetchSize(10);
        c.SetLong(1, provider);
        c.SetText(2, a_.kind);
        c.SetLong(3, number);
        short lastBranch = 0, lastCompany = 0;
        bool first = true;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            summary_ = false;
            const short branch = c.GetShort(22), company = c.GetShort(23);
            // 0 means nothing seen yet. Going from company 1, branch 2 to company 1, branch 3
            // prints the old unit's subtotal first, then the new unit's name.
            const bool changed = (lastBranch != 0 && lastBranch != branch) || (lastCompany != 0 && lastCompany != company);
            if (changed)
                unitSubtotal();
            // The provider's number and name head each request, so they print again for the
            // provider's next payment row.
            if (first)
                run_.Band(19, [&](int y) {
                    run_.Font(u"Arial Narrow"_s, 7, true);
                    text(FormatNumber(int(provider), u"###0"_s), 4, y + 2, 27, kRight);
                    text(c.GetText(7), 31, y + 2, 230);
                });
            if (first || lastBranch != branch || lastCompany != company)
                run_.Band(13, [&](int y) {
                    run_.Font(u"Arial Narrow"_s, 7, true);
                    text(FormatNumber(int(branch), u"#"_s), 15, y, 22, kRight);
                    text(c.GetText(8).toUpper(), 21, y, 100);
                });
            lastBranch = branch;
            lastCompany = company;
            first = false;

            Line l;
            l.number = c.GetLong(10);
            l.adjustmentFolio = c.GetLong(15);
            l.adjustment = c.GetCurrency(11);
            l.adjustmentVat = c.GetCurrency(14);
            l.verifier = c.GetInt64(12);
            l.period = c.GetShort(13);
            l.due = c.GetDateValue(16);
            l.net = c.GetCurrency(17);
            l.bonus = c.GetCurrency(18);
            l.bonusVat = c.GetCurrency(19);
            l.rounding = c.GetCurrency(20);
            l.ieps = c.GetCurrency(21);
            // The values of the joined row stand if lines finds nothing; otherwise it overwrites
            // them and fills gross and VAT, which this query does not select. It has to run before
            // the adjustment band and the sums below, which use the result.
            lines(c.GetShort(9), provider, company, branch, l);

            // Adjustment amounts count only when there is a folio, printed before the
            // contra-recibo's number, for example 321 / 4570. They go to the provider and system
            // totals, not to the unit's net.
            if (l.adjustmentFolio != 0) {
                add(Adjustment, l.adjustment);
                add(AdjustmentVat, l.adjustmentVat);
                run_.Band(15, [&](int y) {
                    run_.Font(u"Arial Narrow"_s, 7);
                    text(FormatNumber(int(l.adjustmentFolio), kFolio), 25, y, 48, kRight);
                    text(FormatNumber(int(l.number), kFolio), 58, y, 81, kRight);
                    lineColumns(y, l);
                    text(u"0.00"_s, 435, y, 460);
                    money(l.adjustment, 455, y, 510);
                    money(l.adjustmentVat, 519, y, 574);
                    run_.Font(u"Arial Narrow"_s, 8, true);
                    text(u"/"_s, 52, y, 57);
                });
            }
            // These four are added once per contra-recibo, while lines adds gross and VAT for each
            // row it reads. AddUp comes last because Net needs all of them.
            add(Bonus, l.bonus);
            add(BonusVat, l.bonusVat);
            add(Rounding, l.rounding);
            add(Ieps, l.ieps);
            AddUp(provider_);
            AddUp(system_);
        }
        c.SetClosable();
    }
    // The lines of one contra-recibo; what they read stands for the rest of its row.
    void lines(short provcls, std::int32_t provider, short company, short branch, Line& l)
    {
        // Looks the contra-recibo up by class, provider, company, branch, kind and number, under
        // the same status conditions as the caller. If several rows match, each one prints and the
        // last one's values stay in the Line.
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"R00347"_s, kModule,
                                    u"SELECT anio, corenume, corepaga, corestat, coreiden, provnum, provcls, emprsuc, "
                                    "emprempr, coreimtot, coreieps, periodo, coreidnafin, coreredondeo, coreivabon, "
                                    "coreimpbon, corefeve, coreiva, coreimpc FROM ZEP.CORE1 WHERE provcls = ? "
                                    "AND provnum = ? AND emprempr = ? AND emprsuc = ? AND coreiden = ? "
                                    "AND corestat = 'C' AND corepaga = 'S' AND corenume = ? "
                                    "ORDER BY provcls, provnum, emprempr, emprsuc"_s);
        c.SetFetchSize(10);
        c.SetShort(1, provcls);
        c.SetLong(2, provider);
        c.SetShort(3, company);
        c.SetShort(4, branch);
        c.SetText(5, a_.kind);
        c.SetLong(6, l.number);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            l.net = c.GetCurrency(10);
            l.ieps = c.GetCurrency(11);
            l.period = c.GetShort(12);
            l.verifier = c.GetInt64(13);
            l.rounding = c.GetCurrency(14);
            l.bonusVat = c.GetCurrency(15);
            l.bonus = c.GetCurrency(16);
            l.due = c.GetDateValue(17);
            l.vat = c.GetCurrency(18);
            l.gross = c.GetCurrency(19);
            unitNet_ += l.net;
            run_.Band(13, [&](int y) {
                run_.Font(u"Arial Narrow"_s, 7);
                text(FormatNumber(int(l.number), kFolio), 25, y, 48, kRight);
                lineColumns(y, l);
                money(l.gross, 255, y, 310);
                money(l.vat, 312, y, 367);
                money(l.ieps, 374, y, 421, kPlain);
                money(l.rounding, 434, y, 449, u"0.00;-.00"_s);
                money(l.bonus, 583, y, 630, kPlain);
                money(l.bonusVat, 642, y, 689, kPlain);
            });
            add(Gross, l.gross);
            add(Vat, l.vat);
        }
        c.SetClosable();
    }

    const LiquidationArgs& a_;
    ReportRun run_;
    bool summary_ = true;
    QString today_, time_, monday_, friday_, branchName_, unitName_;
    std::array<Person, 3> signers_;
    // signatureTotal_ is the sum listed since the last signatures, unitNet_ the net since the last
    // unit subtotal.
    Currency signatureTotal_, unitNet_;
    // provider_ starts again with each provider; system_ runs over the whole report.
    Totals provider_{}, system_{};
};

} // namespace

void Execute(const LiquidationArgs& args, QString& programme)
{
    Sheet sheet(args);
    sheet.Run(programme);
}

} // namespace RCPHLIQUIDACIONNVA_MOD
