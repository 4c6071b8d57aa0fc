/*
 * Prints a selection of maize lines either as a graphic viewer report or as HTML written to a text
 * file, with the same groups and sums in both. The Execute functions build a filter with filterOf
 * and pass it with their family to viewer or sheet. Each of these opens a ReportRun, fills the
 * callbacks of a GroupWalk with code that draws bands, runs the walk over the lines in supplier
 * order and ends the run. The callbacks hold references to locals of viewer or sheet, so the walk
 * has to run before that function returns.
 */
#include "single_window/maize_queries/MaizeReports.h"

#include "single_window/maize_payment/PPROVEEDORES_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/core/Clock.h"

#include <QDateTime>
#include <QHash>
#include <QPair>

#include <QList>
#include <QStringList>
#include <QTime>
#include <functional>

using namespace Qt::StringLiterals;
using qv::data::Cursor;
using qv::report::ReportRun;
using namespace single_window::maize_queries;

namespace {

// In each picture the part after the semicolon is for negative numbers and gives one digit place
// to the minus sign, so both parts are equally wide. kMoney has room for 999,999,999.99 and for
// -99,999,999.99.
const QString kMoney = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kVolume = u"##,###,##0.000;-#,###,##0.000"_s;
const QString kWhole = u"#####0;-####0"_s;
const QString kCheque = u"#########0;-########0"_s;
const QString kSmall = u"#0;-0"_s;
const QString kCount = u"###,##0;-##,##0"_s;
const QString kDay = u"dd/mm/yyyy"_s;
constexpr int L = 256, C = 257, R = 258, R2 = 2;

QString num(const qv::Currency& v, const QString& picture) { return qv_stdfu_mod::FormatNumber(v, picture); }
QString num(std::int32_t v, const QString& picture) { return qv_stdfu_mod::FormatNumber(int(v), picture); }
QString day(const qv::Date& d, const QString& picture = kDay) { return qvdtfun_mod::FormatDate(d, picture); }

QString paymentForm(const MaizeLine& l)
{
    // An owed line has no form even if it carries a payment type. A paid line with a type other
    // than 1 or 2 gets an empty text as well.
    if (l.status.trimmed() != u"P"_s)
        return {};
    return l.paymentType == 1 ? u"CHEQUE"_s : l.paymentType == 2 ? u"TRANSFERENCIA"_s : QString();
}

QString statusWord(const QString& status) { return status.trimmed() == u"C"_s ? u"(ADEUDOS)"_s : u"(PAGOS)"_s; }
QString period(const qv::Date& from, const qv::Date& to)
{
    return u"DEL "_s + day(from, u"dd/mm/yy"_s) + u" AL "_s + day(to, u"dd/mm/yy"_s);
}

// The sums of one supplier.
struct Sums {
    int count = 0;
    qv::Currency volume, vat, ieps, retention, net;
    void add(const MaizeLine& l)
    {
        ++count;
        volume += l.volume;
        vat += l.vat;
        ieps += l.ieps;
        retention += l.retention;
        // The net is added with its four decimals and cut down to two when printed, so a subtotal
        // can differ from the sum of the printed lines: three nets of 0.004 print as 0.00 each and
        // as 0.01 in the subtotal.
        net += l.net();
    }
};

// The group walk both prints share: a supplier's subtotal before the next
// supplier (the supplier 0 included: its lines make a group of their own),
// a contract, branch or unit line where they change, and the grand total.
struct GroupWalk {
    // Every callback must be set before run() is called, as calling an empty std::function throws.
    std::function<void(const MaizeLine&, const QString& name, const QString& rfc)> supplier;
    std::function<void(const MaizeLine&)> contract, branch, unit, line;
    std::function<void(const Sums&)> subtotal;
    std::function<void(const qv::Currency&)> total;

    // Lines must come with the supplier as first sort key, because each is compared just with the
    // one before. For suppliers 5, 5 and 7 under one contract, branch and unit the calls are
    // supplier, contract, branch, unit, line, line, subtotal of 2, supplier, line, subtotal of 1,
    // total.
    void run(const QList<MaizeLine>& lines)
    {
        Sums sums;
        qv::Currency grand;
        // Points into the caller's list, which stays unchanged during the walk. Null marks the
        // first line, which opens every group level.
        const MaizeLine* last = nullptr;
        for (const MaizeLine& l : lines) {
            // Runs once per supplier group rather than per line, since the name and RFC belong to
            // the supplier.
            const auto lookUp = [&] {
                QString name, rfc;
                short group = 0;
                PPROVEEDORES_MOD::Execute(l.supplier, name, rfc, group);
                supplier(l, name, rfc);
            };
            if (!last) {
                lookUp();
                contract(l);
                branch(l);
                unit(l);
            } else {
                if (l.supplier != last->supplier) {
                    // The order matters: the closing supplier's sums are printed and added to the
                    // grand total before they are reset, and all this comes before the next
                    // supplier's heading.
                    subtotal(sums);
                    grand += sums.net;
                    sums = Sums();
                    lookUp();
                }
                if (!last->contract.trimmed().isEmpty() && last->contract.trimmed() != l.contract.trimmed())
                    contract(l);
                // A unit is known by its branch and number together, so a new branch brings its
                // unit line even if the number is the same: going from branch 2, unit 1 to branch
                // 3, unit 1 prints both lines.
                if (last->branch != 0 && last->branch != l.branch) {
                    branch(l);
                    unit(l);
                } else if (last->unit != 0 && last->unit != l.unit) {
                    unit(l);
                }
            }
            line(l);
            sums.add(l);
            last = &l;
        }
        // No later line closes the last supplier, so it is closed here. An empty selection gets
        // here too and prints a subtotal with count 0 and a zero total, without any supplier
        // heading.
        subtotal(sums);
        grand += sums.net;
        total(grand);
    }
};

// The viewer report of either family.
void viewer(const MaizeFamily& family, const MaizeFilter& filter, const QString& title, const QString& conceptName)
{
    const bool second = family.byItem;
    // Read once, so that the heading shows the same date and time wherever it is drawn, however
    // long the print takes.
    const QDateTime started = qv::clock::Now();
    ReportRun run(16, {.pageRule = qv::report::PageRule::WholePage, .headingStep = 131});
    // A viewer that does not open ends the report here, before the database is read.
    if (!run.OpenGraphic(u"SCR"_s, second ? u"Mareportes1"_s : u"Reportes de maíz"_s, {.maximised = true}))
        return;
    const QList<MaizeLine> lines = SelectMaizeLines(family, filter, MaizeOrder::Supplier);
    const int rule = second ? 1033 : 1057;
    const QString narrow = u"Arial Narrow"_s;
    // The run keeps this function and calls it when a heading is due, so whatever it captures by
    // reference has to live until End. The page number is read from the run at that moment, not
    // when the heading is set.
    run.SetHeading([&](ReportRun& r) {
        r.Font(u"Garamond"_s, 12, true);
        r.Text(u"VELMORA S.A. DE C.V."_s, 373, 1, 541, 18, L);
        r.Font(u"Garamond"_s, 10, true);
        r.Text(title.toUpper(), 280, 25, 579, 38, C);
        r.Font(u"Garamond"_s, 8);
        r.Text(statusWord(filter.status), 409, 46, 448, 57, C);
        r.Font(u"Courier New"_s, 9, true);
        r.Text(period(filter.from, filter.to).toUpper(), 334, 63, 529, 78, C);
        r.Font(narrow, 8);
        r.Text(conceptName, 857, 64, 976, 78, R);
        r.Font(narrow, 8, true);
        r.Text(u"Fecha:"_s, 908, 7, 937, 21, L);
        r.Text(u"Hora:"_s, 908, 24, 932, 38, L);
        r.Text(u"Hoja:"_s, 908, 41, 931, 55, L);
        r.Text(u"de"_s, 967, 40, 977, 54, L);
        r.Font(narrow, 7);
        r.Text(started.date().toString(u"dd/MM/yyyy"_s), 953, 7, 988, 19, R);
        r.Text(started.time().toString(u"hh:mm:ss"_s), 935, 24, 990, 36, R);
        r.Text(num(r.pages(), kWhole), 940, 41, 963, 53, L);
        // Written literally after the page number and "de", where the number of pages belongs;
        // that total cannot be known while pages are still being added.
        r.Text(u"{{Pages}}"_s, 982, 41, 1008, 56, R2);
        r.Rule(0, 85, second ? 1031 : 1057, 85);
        r.Rule(0, 127, rule, 127);
        r.Rule(2, 130, rule, 130);
        r.Font(narrow, 8, true);
        // Takes left, right, top, whereas Text takes left, top, right, bottom. The titles are
        // narrow literals, so they go through fromUtf8 to keep the accents of NÚMERO and
        // RETENSIÓN.
        const auto head = [&](const char* t, int left, int right, int top) {
            r.Text(QString::fromUtf8(t), left, top, right, top + 14, L);
        };
        head("DOCUMENTO", 28, 88, 98);
        head("FECHA", 110, 142, 98);
        head("CONTRA RECIBO", 163, 242, 90);
        head("NÚMERO", 160, 201, 107);
        head("FECHA", 210, 242, 107);
        // The item layout has the reception date and three columns under CEGAPs, but no volume or
        // cost. The positions go with those in walk.line below, so moving a column means changing
        // both places.
        if (second) {
            head("RECEPCION", 249, 304, 107);
            head("IVA", 325, 340, 98);
            head("I.E.P.S.", 371, 403, 98);
            head("RETENSIÓN", 421, 474, 98);
            head("NETO", 506, 530, 98);
            head("FORMA", 555, 589, 90);
            head("PAGO", 558, 584, 107);
            head("FECHA", 624, 656, 90);
            head("PAGO", 626, 652, 107);
            head("CEGAPs", 705, 742, 91);
            head("Origen", 666, 696, 110);
            head("Descon.", 706, 742, 109);
            head("Financ.", 752, 785, 110);
            r.Rule(665, 108, 787, 108);
        } else {
            head("VOLUMEN", 269, 315, 98);
            head("COSTO", 336, 367, 98);
            head("IVA", 398, 413, 98);
            head("I.E.P.S.", 448, 480, 98);
            head("RETENSIÓN", 501, 554, 98);
            head("NETO", 579, 603, 98);
            head("FORMA", 646, 680, 90);
            head("PAGO", 651, 677, 107);
            head("FECHA", 706, 738, 90);
            head("PAGO", 708, 734, 107);
            head("SOLICITUD", 748, 798, 90);
            head("DE PAGO", 750, 792, 107);
        }
        head("CHEQUE", 799, 838, 107);
        head("BANCO", 846, 880, 107);
        head("CUENTA", 888, 926, 107);
        head("MONTO", 940, 973, 90);
        head("PAGO", 944, 970, 107);
        head("STATUS", 987, 1022, 106);
        // One unit below the last rule at 130, and equal to the headingStep the run was opened
        // with.
        return 131;
    });
    GroupWalk walk;
    // The ZAVOD numbers of the supplier's contra-recibos, read once per supplier.
    QHash<QString, QPair<std::int32_t, std::int32_t>> zavods;
    // The slashes keep keys apart that would otherwise run together: branch 1, unit 12, number 3
    // and branch 11, unit 2, number 3 would both read 1123.
    const auto keyOf = [](int branch, int unit, std::int32_t number) {
        return u"%1/%2/%3"_s.arg(branch).arg(unit).arg(number);
    };
    walk.supplier = [&](const MaizeLine& l, const QString& name, const QString& rfc) {
        if (second) {
            // Emptied first, so that a line cannot pick up numbers read for the supplier before.
            zavods.clear();
            Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"R02053"_s, u"RMAREPORTES1"_s,
                                        u"SELECT SucCve, UopCve, CrNumCore, CrZavodDescon, CrZavodFinan FROM ZEP.CONTRAR1 "
                                        "WHERE TRIM(Crprovrfc) = ? ORDER BY SucCve, UopCve"_s);
            c.SetFetchSize(100);
            // The statement trims the column, so the RFC has to be trimmed as well for the two to
            // be equal.
            c.SetText(1, rfc.trimmed().isEmpty() ? u" "_s : rfc.trimmed());
            for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
                zavods.insert(keyOf(c.GetShort(1), c.GetShort(2), c.GetLong(3)), {c.GetLong(4), c.GetLong(5)});
            c.SetClosable();
        }
        // A band states its height and is given its top as y, so every position inside is an
        // offset from y and should stay within the height: the name ends at 25 of 30.
        run.Band(30, [&](int y) {
            run.Font(narrow, 9, true);
            run.Text(num(l.supplier, u"###0;-##0"_s), 13, y + 10, 42, y + 25, R);
            run.Text(name.toUpper(), 60, y + 10, 459, y + 25, L);
        });
    };
    walk.contract = [&](const MaizeLine& l) {
        run.Band(19, [&](int y) {
            run.Font(narrow, 8, true);
            run.Text(u"CONTRATO No.:"_s, 13, y + 1, 86, y + 15, L);
            run.Text(l.contract, 101, y + 1, 148, y + 15, L);
        });
    };
    walk.branch = [&](const MaizeLine& l) {
        run.Band(18, [&](int y) {
            run.Font(narrow, 8);
            run.Text(num(l.branch, kSmall), 13, y, 22, y + 14, R);
            run.Text(l.branchName.toUpper(), 28, y, 267, y + 14, L);
        });
    };
    walk.unit = [&](const MaizeLine& l) {
        run.Band(19, [&](int y) {
            run.Font(narrow, 8);
            run.Text(num(l.unit, kSmall), 28, y, 37, y + 14, R);
            run.Text(l.unitName.toUpper(), 44, y, 243, y + 14, L);
        });
    };
    walk.line = [&](const MaizeLine& l) {
        run.Band(16, [&](int y) {
            run.Font(narrow, 8);
            // Top and bottom are offsets in the row and default to a cell of 14 units. They are
            // given where a cell sits lower, as VAT does at 1 to 15 and IEPS at 3 to 14.
            const auto t = [&](const QString& s, int left, int right, int align, int top = 0, int bottom = 14) {
                run.Text(s, left, y + top, right, y + bottom, align);
            };
            t(num(l.supplier, kWhole), 0, 29, R);
            t(l.document, 37, 116, L);
            t(day(l.documentDate), 106, 151, C);
            t(num(l.contraRecibo, kWhole), 158, 187, R);
            t(day(l.dueDate), 193, 238, C);
            if (second) {
                t(day(l.receptionDate), 242, 287, L);
                t(num(l.vat, kMoney), 292, 355, R2, 1, 15);
                // The font stays in force for the texts that follow, so it is changed for the IEPS
                // cell alone and set back right after it.
                run.Font(u"Arial"_s, 7);
                t(num(l.ieps, kMoney), 360, 408, R2, 3, 14);
                run.Font(narrow, 8);
                t(num(l.retention, kMoney), 414, 465, R2);
                t(num(l.net(), kMoney), 470, 539, R);
                t(paymentForm(l), 554, 605, C);
                t(day(l.paymentDate), 623, 668, C);
                t(num(l.request, kWhole), 678, 707, R);
                // A contra-recibo without a row in the hash gives a pair of zeros, so both columns
                // print 0. The request number before them stands under "Origen", and these two
                // under "Descon." and "Financ.".
                const auto zavod = zavods.value(keyOf(l.crBranch, l.crUnit, l.contraRecibo));
                t(num(zavod.first, kWhole), 718, 747, R);
                t(num(zavod.second, kWhole), 760, 789, R);
            } else {
                t(num(l.volume, kVolume), 244, 313, R);
                t(num(l.unitCost, kMoney), 317, 368, R2);
                t(num(l.vat, kMoney), 371, 434, R2, 1, 15);
                run.Font(u"Arial"_s, 7);
                t(num(l.ieps, kMoney), 440, 488, R2, 3, 14);
                run.Font(narrow, 8);
                t(num(l.retention, kMoney), 492, 543, R2);
                t(num(l.net(), kMoney), 546, 615, R);
                t(paymentForm(l), 635, 686, C);
                t(day(l.paymentDate), 709, 754, C);
                t(num(l.request, kWhole), 763, 792, R);
            }
            t(num(l.cheque, kCheque), 800, 841, R2);
            t(num(l.bank, kSmall), 856, 865, R);
            t(l.account, second ? 874 : 873, second ? 945 : 944, L);
            t(num(l.paid, kMoney), second ? 949 : 940, second ? 1002 : 993, R2);
            t(l.status, second ? 1008 : 1010, second ? 1015 : 1017, L);
        });
    };
    walk.subtotal = [&](const Sums& s) {
        run.Band(30, [&](int y) {
            run.Rule(0, y + 7, second ? 1035 : 1057, y + 7);
            run.Rule(0, y + 9, second ? 1034 : 1057, y + 9);
            run.Font(narrow, 8, true);
            const auto t = [&](const QString& v, int left, int right, int align) {
                run.Text(v, left, y + 14, right, y + 28, align);
            };
            t(u"TOTAL DE REGISTROS:"_s, 12, 117, L);
            t(num(s.count, kCount), 122, 156, R);
            if (second) {
                t(num(s.vat, kMoney), 288, 351, R2);
                // The IEPS sum has a shorter picture than kMoney, with room up to 9,999,999.99.
                t(num(s.ieps, u"#,###,##0.00;-####,##0.00"_s), 356, 410, R2);
                t(num(s.retention, kMoney), 417, 470, R2);
                t(num(s.net, u"####,###,##0.00;-###,###,##0.00"_s), 474, 548, R);
            } else {
                // Sums adds up the volume for both families, but just this layout has a column to
                // print it in.
                t(num(s.volume, kVolume), 243, 312, R);
                t(num(s.vat, kMoney), 368, 431, R2);
                t(num(s.ieps, u"#,###,##0.00;-####,##0.00"_s), 434, 488, R2);
                t(num(s.retention, kMoney), 490, 543, R2);
                t(num(s.net, kMoney), 545, 614, R);
            }
        });
    };
    walk.total = [&](const qv::Currency& grand) {
        run.Band(49, [&](int y) {
            run.Rule(0, y + 14, second ? 1033 : 1057, y + 14);
            run.Rule(0, y + 17, second ? 1034 : 1057, y + 17);
            run.Font(u"Garamond"_s, 8, true);
            // The caption (115.5 by 12.9 units at its font) ends where the
            // total's box begins.
            run.Text(u"TOTAL GENERAL :"_s, 415, y + 34, 531, y + 47, L);
            run.Font(u"Garamond"_s, 9, true);
            if (second)
                run.Text(num(grand, u"####,###,###.##;-###,###,###.##"_s), 531, y + 32, 620, y + 44, R);
            else
                run.Text(num(grand, u"###,###,###.##;-##,###,###.##"_s), 531, y + 32, 614, y + 44, R);
        });
    };
    // Comes after all the callbacks have been set and before End, which finishes the report.
    walk.run(lines);
    run.End();
}

MaizeFilter filterOf(const QString& status, const qv::Date& from, const qv::Date& to, std::int32_t supplier,
                     short type, short kind, const QString& text, std::int32_t conceptKey)
{
    // The selection compares the status with exactly P or C, so it is trimmed here; "P " would
    // otherwise select nothing. Designated initialisers must follow the order in which MaizeFilter
    // declares its fields.
    return {.status = status.trimmed(), .from = from, .to = to, .supplier = supplier, .type = type, .kind = kind,
            .text = text, .conceptKey = conceptKey};
}

} // namespace

namespace RMAREPORTES_MOD {
void Execute(const QString& status, const qv::Date& from, const qv::Date& to, std::int32_t supplier, short type,
             short kind, const QString& text, short conceptKey, const QString& title, const QString& conceptName)
{
    // A status other than P or C is not refused: the viewer opens and shows no lines and zero
    // totals.
    viewer(ConceptFamily(), filterOf(status, from, to, supplier, type, kind, text, conceptKey), title, conceptName);
}
} // namespace RMAREPORTES_MOD

namespace RMAREPORTES1_MOD {
void Execute(const QString& status, const qv::Date& from, const qv::Date& to, std::int32_t supplier, short type,
             short kind, const QString& text, std::int32_t item, const QString& title, const QString& itemName)
{
    viewer(ItemFamily(), filterOf(status, from, to, supplier, type, kind, text, item), title, itemName);
}
} // namespace RMAREPORTES1_MOD

namespace {

// The invoice number of a maize document: without a leading "FAC", then
// without a leading "NC".
QString invoiceNumber(const QString& document)
{
    // FAC is tested before NC, and each is taken off once at most: FACNC123 becomes NC123 and then
    // 123, while NCFAC9 loses just the NC and gives FAC9. The test is case-sensitive, so fac12
    // stays as it is.
    QString n = document;
    if (n.trimmed().startsWith(u"FAC"_s))
        n = n.mid(3);
    if (n.trimmed().startsWith(u"NC"_s))
        n = n.mid(2);
    return n.trimmed();
}

// Writes the selection as HTML pieces, one small table per heading, line or total. Returns false
// if the file does not open, before any line is read, and otherwise whatever End returns.
bool sheet(const MaizeFamily& family, const QString& fileName, const MaizeFilter& filter, const qv::Date& from,
           const qv::Date& to, const QString& text, const QString& title, const QString& conceptName)
{
    const bool second = family.byItem;
    ReportRun run(17);
    if (!run.OpenTextFile(fileName, 2))
        return false;
    if (!second)
        qv::ShowMessage(u"Campo"_s + text, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    // Every piece at its own place of a grid row, rows from the top of the band.
    const auto band = [&](const QList<QStringList>& rows) {
        // Each grid row is 17 units high. A piece gets 8 units per character plus 8 to spare, and
        // the next one begins where it ends, so pieces keep their order and do not overlap: <TD>
        // takes 8 * 5 = 40 units and the next piece starts at 40.
        run.Band(int(rows.size()) * 17, [&](int y) {
            for (int i = 0; i < rows.size(); ++i) {
                int x = 0;
                for (const QString& piece : rows[i]) {
                    const int width = 8 * int(piece.size() + 1);
                    run.Text(piece, x, y + i * 17, x + width, y + (i + 1) * 17, L);
                    x += width;
                }
            }
        });
    };
    const QString font = u"<TR><TH><font face=\"Arial\" size=1>"_s;
    const QString cellFont = u"<FONT face=\"Arial\" size=\"1\">"_s;
    // Titles and names go through HtmlText, because a < or & in them would be read as markup. The
    // fixed pieces are markup themselves and go in as they are.
    QList<QStringList> head{
        {u"<HTML><HEAD></HEAD><BODY>"_s, u"<DIV ALIGN=CENTER><B>"_s},
        {font + u"VELMORA, S.A. DE C.V. </TH></TR><BR>"_s},
        {font, qv::report::HtmlText(title.toUpper()), u"</TH></TR><BR>"_s},
        {font, statusWord(filter.status), u"</TH></TR><BR>"_s},
        {font, period(from, to).toUpper(), u"</TH></TR><BR>"_s},
        {font, qv::report::HtmlText(conceptName), u"</TH></TR><BR>"_s},
        {u"<TABLE BORDER=0><BR>"_s},
        {u"<TR align=\"center\">"_s},
        {u"<TD colspan=2>"_s},
        {u"<TD colspan=2>"_s, cellFont, u"<B>"_s, u"CONTRA RECIBO"_s},
        {u"<TD colspan=6>"_s},
        {u"<TD>"_s, cellFont, u"<B>"_s, u"FORMA"_s},
        {u"<TD>"_s, cellFont, u"<B>"_s, u"FECHA"_s},
        {u"<TD>"_s, cellFont, u"<B>"_s, u"SOLICITUD"_s, u"</B>"_s, u"</FONT>"_s, u"</TD>"_s},
        {u"</TR>"_s},
        {u"<TR align=\"center\">"_s},
    };
    QStringList headings{u"DOCUMENTO"_s, u"FECHA"_s, u"NÚMERO"_s, u"FECHA"_s, u"VOLUMEN"_s, u"COSTO"_s, u"IVA"_s,
                         u"I.E.P.S."_s, u"RETENSIÓN"_s, u"NETO"_s, u"PAGO"_s, u"PAGO"_s, u"DE PAGO"_s, u"CHEQUE"_s,
                         u"BANCO"_s, u"CUENTA"_s, u"MONTO PAGO"_s, u"ESTATUS"_s};
    // Index 17 is the place of ESTATUS, so the new heading lands between it and MONTO PAGO, the
    // same order in which walk.line adds its cells.
    if (second)
        headings.insert(17, u"CADENA CFDI"_s);
    for (const QString& h : headings)
        head << QStringList{u"<TD>"_s, cellFont, u"<B>"_s, h};
    // Has to come before the </TR> row is appended, while last() is still the row of the last
    // heading.
    head.last() << u"</B>"_s << u"</FONT>"_s << u"</TD>"_s;
    head << QStringList{u"</TR>"_s} << QStringList{u"</TABLE>"_s};
    band(head);

    const auto td = [](const QString& v) { return QStringList{u"<TD>"_s, v, u"</TD>"_s}; };
    // Label and value are written as given, so a caller passes text through HtmlText first.
    const auto pair = [&](const QString& label, const QString& value) {
        band({{u"<TABLE BORDER=0>"_s},
              QStringList{u"<TR>"_s} + td(label) + QStringList{u"<TD colspan=3>"_s, value, u"</TD>"_s, u"</TR>"_s},
              {u"</TABLE>"_s}});
    };
    GroupWalk walk;
    // The fiscal folios of the supplier's single-window invoices, by
    // contra-recibo and invoice number, read once per supplier.
    QHash<QString, QString> folios;
    // The lines and the invoices must build the same key: contra-recibo 812 with invoice " 45 "
    // gives 812/45, and a line with document FAC45 gets there through invoiceNumber.
    const auto folioKey = [](std::int32_t core, const QString& number) {
        return QString::number(core) + u'/' + number.trimmed();
    };
    walk.supplier = [&](const MaizeLine& l, const QString& name, const QString& rfc) {
        if (second) {
            // Holds one supplier's invoices at a time, since the key does not include the
            // supplier.
            folios.clear();
            Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"R02093"_s, u"RMAREPORXLS1"_s,
                                        u"SELECT FactCR, FactNumero, FFolioFiscal FROM ZEP.FFACTURAS1 WHERE "
                                        "TRIM(FProvrfc) = ? ORDER BY SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc"_s);
            c.SetFetchSize(100);
            c.SetText(1, rfc.trimmed().isEmpty() ? u" "_s : rfc.trimmed());
            // insert replaces the value of a key that is already there, so if two rows share a
            // contra-recibo and invoice number, the later one in the statement's order counts.
            for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
                folios.insert(folioKey(c.GetLong(1), c.GetText(2)), c.GetText(3).trimmed());
            c.SetClosable();
        }
        band({{u"<TABLE BORDER=0>"_s}, QStringList{u"<TR>"_s} + td(num(l.supplier, kWhole)),
              {u"<TD colspan=3>"_s, qv::report::HtmlText(name.toUpper())}, {u"</TD>"_s, u"</TR>"_s},
              {u"</TABLE>"_s}});
    };
    walk.contract = [&](const MaizeLine& l) { pair(u"CONTRATO:"_s, qv::report::HtmlText(l.contract)); };
    walk.branch = [&](const MaizeLine& l) {
        pair(num(l.branch, kSmall), qv::report::HtmlText(l.branchName.toUpper()));
    };
    walk.unit = [&](const MaizeLine& l) { pair(num(l.unit, kSmall), qv::report::HtmlText(l.unitName.toUpper())); };
    walk.line = [&](const MaizeLine& l) {
        // The cells stand in the order of the headings above. Numbers and dates are formatted
        // here, and texts from the database are escaped.
        QStringList cells{qv::report::HtmlText(l.document), day(l.documentDate), num(l.contraRecibo, kWhole),
                                day(l.dueDate), num(l.volume, kVolume), num(l.unitCost, kMoney), num(l.vat, kMoney),
                                num(l.ieps, kMoney), num(l.retention, kMoney), num(l.net(), kMoney), paymentForm(l),
                                day(l.paymentDate), num(l.request, kWhole), num(l.cheque, kCheque),
                                num(l.bank, kSmall), qv::report::HtmlText(l.account), num(l.paid, kMoney)};
        // A line without a matching invoice shows the not-found text instead of an empty cell. The
        // folio comes before the status, to stay under its heading.
        if (second)
            cells << qv::report::HtmlText(folios.value(folioKey(l.contraRecibo, invoiceNumber(l.document)),
                                                       u"* *  No Encontrado * *"_s));
        cells << qv::report::HtmlText(l.status);
        QList<QStringList> rows{{u"<TABLE BORDER=0><BR>"_s}, {u"<TR>"_s}};
        // four cells a line, the last line the rest
        for (int first = 0; first < 16; first += 4) {
            QStringList row;
            for (int i = first; i < first + 4; ++i)
                row << td(cells[i]);
            rows << row;
        }
        QStringList rest;
        for (int i = 16; i < cells.size(); ++i)
            rest << td(cells[i]);
        rows << rest;
        rows << QStringList{u"</TR>"_s} << QStringList{u"</TABLE>"_s};
        band(rows);
    };
    walk.subtotal = [&](const Sums& s) {
        // Volume, VAT and retention are written without thousands separators here, unlike in the
        // lines they add up; IEPS and net keep theirs.
        band({{u"<TABLE BORDER=0>"_s},
              {u"<TR>"_s},
              QStringList{u"<TD colspan=2>"_s, u"TOTAL DE REGISTROS"_s, u"</TD>"_s} + td(num(s.count, kCount))
                  + QStringList{u"<TD>"_s, u"</TD>"_s},
              td(num(s.volume, u"#######0.000;-######0.000"_s)) + QStringList{u"<TD>"_s, u"</TD>"_s}
                  + td(num(s.vat, u"########0.00;-#######0.00"_s)) + td(num(s.ieps, u"###,##0.00;-##,##0.00"_s))
                  + td(num(s.retention, u"########0.00;-#######0.00"_s)),
              td(num(s.net, kMoney)),
              {u"</TR>"_s},
              {u"</TABLE>"_s}});
    };
    walk.total = [&](const qv::Currency& grand) {
        band({{u"<TABLE BORDER=0>"_s},
              {u"<TR>"_s, u"<TD colspan=8>"_s, u"</TD>"_s, u"<TD colspan=2>"_s, u"TOTAL GENERAL:"_s, u"<TD>"_s,
               num(grand, u"###,###,###,###.##;-##,###,###,###.##"_s), u"</TD>"_s, u"</TR>"_s},
              {u"</TABLE>"_s}});
    };
    // Concept 0 lists every concept, 0 included, as the grid and the viewer do.
    walk.run(SelectMaizeLines(family, filter, MaizeOrder::Supplier));
    return run.End();
}

} // namespace

namespace RMAREPORXLS_MOD {
bool Execute(const QString& fileName, const QString& status, const qv::Date& from, const qv::Date& to,
             std::int32_t supplier, short type, short kind, const QString& text, short conceptKey, const QString& title,
             const QString& conceptName)
{
    // The dates go in twice: inside the filter they bound the selection, and on their own they
    // make the period in the heading.
    return sheet(ConceptFamily(), fileName, filterOf(status, from, to, supplier, type, kind, text, conceptKey), from, to,
                 text, title, conceptName);
}
} // namespace RMAREPORXLS_MOD

namespace RMAREPORXLS1_MOD {
bool Execute(const QString& fileName, const QString& status, const qv::Date& from, const qv::Date& to,
             std::int32_t supplier, short type, short kind, const QString& text, std::int32_t item,
             const QString& title, const QString& itemName)
{
    // The item is a 32-bit number where the concept is a short; both end up in the filter's
    // conceptKey, and the family decides which column it is compared with.
    return sheet(ItemFamily(), fileName, filterOf(status, from, to, supplier, type, kind, text, item), from, to, text,
                 title, itemName);
}
} // namespace RMAREPORXLS1_MOD
