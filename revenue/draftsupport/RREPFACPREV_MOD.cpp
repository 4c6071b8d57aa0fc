#include "revenue/draftsupport/RREPFACPREV_MOD.h"

#include "revenue/draftsupport/DraftPreview.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"

#include <QApplication>

using qv::Currency;
using namespace revenue::draftpreview;

namespace RREPFACPREV_MOD {

namespace {

const std::vector<int> kRowRules{11, 80, 345, 390, 440, 525, 608, 810};
const std::vector<int> kLowRules{11, 80, 345, 390, 440, 525, 608, 736};
constexpr int kHeaderEnd = 375;
constexpr int kRows = 28;        // rows of a document, fillers included
constexpr int kClosing = 11;     // height of the closing band
constexpr int kFooter = 161;

const char* const kMoney = "###,###,##0.00;-##,###,##0.00";

struct Unit {
    QString name, address, phone;
    int postalCode = 0;
};

class Preview {
public:
    Preview(int pageHeight, Unit unit) : unit_(std::move(unit))
    {
        bodyEnd_ = pageHeight < 14 * 66 ? pageHeight - 84 : 14 * 60;
        QVRView& v = QVRView::Instance();
        v.PageLines = bodyEnd_;
        v.LineHeight = 14;
        y_ = bodyEnd_ + 3;
    }

    void Print(const DraftDocument& d)
    {
        next_ = &d;
        band(16, [&](int y) {
            Line(11, y + 5, 810, y + 5);
            Rules(kRowRules, y + 5, y + 15);
        });
        int rows = 0;
        for (const DraftLine& line : d.lines) {
            const QStringList pieces = DescriptionPieces(line.description, 50);
            band(20, [&](int y) { lineRow(d, line, pieces.value(0), y); });
            ++rows;
            for (int i = 1; i < pieces.size(); ++i) {
                band(15, [&](int y) {
                    Rules(kLowRules, y + 4, y + 14);
                    Text(pieces[i], 7, false, 85, y, 284, y + 11, 256);
                });
                ++rows;
            }
        }
        // Empty rows up to the document's usual length, as far as they leave
        // room on the page for the closing band.
        while (rows < kRows && y_ + 16 + kClosing <= bodyEnd_) {
            band(16, [&](int y) { Rules(kLowRules, y, y + 15); });
            ++rows;
        }
        band(kClosing, [&](int y) {
            Line(10, y + 10, 735, y + 10);
            Rules(kLowRules, y, y + 10);
        });
        complete_ = true;
    }

    void End()
    {
        if (pageNo_ > 0)
            footer(bodyEnd_ + 1);
    }

private:
    template <class Draw>
    void band(int height, Draw draw)
    {
        if (first_ || y_ + height > bodyEnd_) {
            first_ = false;
            if (pageNo_ > 0)
                footer(y_ > bodyEnd_ ? y_ : bodyEnd_ + 1);
            takeNext();
            QVRView::Instance().QVNewPage();
            ++pageNo_;
            header();
            y_ = kHeaderEnd;
        }
        takeNext();
        draw(y_);
        y_ += height;
    }

    void header()
    {
        const DraftDocument& d = *doc_;
        Frame(11, 339, 810, 374, true);
        Frame(11, 140, 736, 244);
        Line(601, 140, 601, 180);
        Line(601, 180, 736, 180);
        Frame(527, 110, 736, 135);
        Rules({80, 345, 390, 440, 525, 608, 685}, 339, 374);
        Text(QStringLiteral("ESTA ES UNA FACTURA PREVIA NO VÁLIDA"), 10, true, 250, 5, 525, 20, 256);
        Text(unit_.name.toUpper(), 7, true, 15, 55, 214, 65, 256);
        Text(QStringLiteral("DOMICILIO:"), 7, true, 15, 75, 67, 85, 256);
        Text(unit_.address.toUpper(), 7, false, 85, 75, 604, 86, 256);
        Text(QStringLiteral("TELÉFONO:"), 7, true, 15, 95, 67, 105, 256);
        Text(unit_.phone, 7, false, 85, 95, 144, 106, 256);
        Text(QStringLiteral("C.P.:"), 7, true, 205, 95, 225, 105, 256);
        Text(qv_stdfu_mod::FormatNumber(unit_.postalCode, QStringLiteral("####0;-###0")), 8, false, 235, 95, 264, 108,
             258);
        Text(QStringLiteral("Serie :"), 7, true, 695, 65, 723, 75, 256);
        Text(d.key.series, 8, false, 725, 65, 794, 78, 256);
        Text(QStringLiteral("Folio :"), 7, true, 690, 80, 719, 90, 256);
        Text(d.key.folio, 8, false, 725, 80, 804, 93, 256);
        Text(title(d.key.docType), 8, true, 533, 115, 697, 128, 256);
        Text(QStringLiteral("FECHA:"), 7, true, 15, 120, 48, 130, 256);
        Text(DateText(d.date), 7, true, 85, 120, 244, 130, 256);
        Text(QStringLiteral("CLIENTE:"), 7, true, 16, 145, 58, 155, 256);
        Text(d.clientName.toUpper(), 7, false, 91, 145, 599, 159, 256);
        Text(QStringLiteral("HOJA:"), 7, true, 610, 155, 636, 165, 256);
        Text(qv_stdfu_mod::FormatNumber(pageNo_, QStringLiteral("#####0;-####0")), 7, false, 665, 155, 694, 166, 258);
        Text(QStringLiteral("R.F.C.:"), 7, true, 16, 165, 46, 175, 256);
        Text(d.rfc.toUpper(), 7, false, 91, 165, 142, 176, 256);
        Text(QStringLiteral("DOMICILIO:"), 7, true, 16, 185, 68, 195, 256);
        Text(d.address.toUpper(), 7, false, 91, 185, 410, 196, 256);
        Text(d.address2.toUpper(), 7, false, 90, 205, 409, 216, 256);
        Text(QStringLiteral("CIUDAD:"), 7, true, 16, 224, 54, 234, 256);
        Text(d.city.toUpper(), 7, false, 91, 225, 250, 236, 256);
        Text(d.comment.toUpper(), 7, false, 15, 260, 809, 334, 16);
        Text(QStringLiteral("CANTIDAD"), 8, true, 20, 349, 74, 362, 257);
        Text(QStringLiteral("DESCRIPCIÓN"), 8, true, 206, 349, 276, 362, 256);
        Text(QStringLiteral("I.V.A."), 8, true, 350, 340, 376, 353, 256);
        Text(QStringLiteral("(%)"), 8, true, 355, 355, 371, 368, 256);
        Text(QStringLiteral("I.E.P.S."), 8, true, 400, 340, 433, 353, 256);
        Text(QStringLiteral("(%)"), 8, true, 405, 355, 421, 368, 256);
        Text(QStringLiteral("PRECIO"), 8, true, 465, 340, 503, 353, 258);
        Text(QStringLiteral("UNITARIO"), 8, true, 460, 355, 508, 368, 258);
        Text(QStringLiteral("UNIDAD"), 8, true, 550, 340, 588, 353, 258);
        Text(QStringLiteral("MEDIDA"), 8, true, 550, 355, 590, 368, 258);
        Text(QStringLiteral("UNIDAD"), 8, true, 630, 345, 668, 358, 258);
        Text(QStringLiteral("SAT"), 8, true, 640, 360, 660, 373, 258);
        Text(QStringLiteral("IMPORTE"), 8, true, 745, 349, 792, 362, 258);
    }

    static QString title(short docType)
    {
        switch (docType) {
        case 1: return QStringLiteral("FACTURA Nº");
        case 2: return QStringLiteral("RECIBO Nº");
        case 3: return QStringLiteral("NOTA DE CRÉDITO Nº");
        case 4: return QStringLiteral("NOTA DE CARGO Nº");
        default: return QString();
        }
    }

    static void lineRow(const DraftDocument& d, const DraftLine& line, const QString& piece, int y)
    {
        Rules(kRowRules, y, y + 15);
        Text(piece, 7, false, 90, y, 289, y + 11, 256);
        const QString quantity = qv_stdfu_mod::StrNumber(line.quantity, 6, 0).trimmed();
        Text(quantity == QLatin1String("0") ? QString() : quantity, 8, false, 15, y, 74, y + 15, 2);
        if (!line.unitPrice.isZero())
            Text(qv_stdfu_mod::FormatNumber(line.unitPrice, QStringLiteral("$ ###,###,##0.00")), 8, false, 445, y, 519,
                 y + 13, 2);
        Text(PercentText(line.vatRate), 8, false, 355, y, 374, y + 13, 256);
        if (!line.iepsRate.isZero())
            Text(qv_stdfu_mod::FormatNumber(line.iepsRate * 100, QStringLiteral("##.##;-#.##")), 8, false, 400, y, 429,
                 y + 13, 258);
        Text(line.unitOfMeasure.toUpper(), 8, false, 530, y + 2, 604, y + 15, 272);
        const Currency amount = qv_stdfu_mod::Round(line.PrintedAmount(d.key.docType), 2);
        if (!amount.isZero())
            Text(qv_stdfu_mod::FormatNumber(amount, QStringLiteral("$ ###,###,##0.00")), 8, false, 690, y, 809, y + 15,
                 2);
    }

    void footer(int y)
    {
        const DraftDocument& d = *doc_;
        const auto& t = d.totals;
        // Blank amounts on a page that the document's lines continue from.
        const auto shown = [this](const Currency& v, const QString& picture) {
            return complete_ ? qv_stdfu_mod::FormatNumber(v, picture) : QString();
        };
        Frame(11, y + 5, 736, y + 30);
        Text(complete_ ? d.words.toUpper() : QString(), 7, false, 15, y + 10, 729, y + 25, 0);
        Frame(416, y + 30, 736, y + 160);
        Line(600, y + 30, 600, y + 160);
        for (int ry : {50, 70, 110})
            Line(416, y + ry, 736, y + ry);
        for (int ry : {90, 130})
            Line(415, y + ry, 735, y + ry);
        Text(QStringLiteral("SUBTOTAL"), 8, true, 520, y + 35, 576, y + 48, 256);
        Text(shown(t.subtotal, QLatin1String(kMoney)), 8, false, 633, y + 35, 716, y + 48, 258);
        Text(QStringLiteral("DESCUENTO "), 8, true, 510, y + 55, 575, y + 68, 256);
        Text(shown(t.discount, QLatin1String(kMoney)), 8, false, 635, y + 55, 718, y + 68, 258);
        Text(QStringLiteral("TOTAL DE I.V.A."), 8, true, 495, y + 75, 576, y + 88, 256);
        Text(shown(t.vat, QStringLiteral("##,###,##0.00;-#,###,##0.00")), 8, false, 639, y + 75,
             716, y + 88, 258);
        Text(QStringLiteral("TOTAL  I.E.P.S."), 8, true, 500, y + 95, 575, y + 108, 256);
        Text(shown(t.ieps, QLatin1String(kMoney)), 8, false, 635, y + 95, 718, y + 108, 258);
        Text(QStringLiteral("RETENSIONES"), 8, true, 505, y + 115, 575, y + 128, 256);
        Text(shown(qv_stdfu_mod::Round(t.withheld, 2), QStringLiteral("##,###,##0.00;-#,###,##0.00")),
             8, false, 639, y + 115, 716, y + 128, 258);
        Text(QStringLiteral("TOTAL"), 8, true, 540, y + 135, 575, y + 148, 256);
        Text(shown(t.roundedTotal, QStringLiteral("###,###,###,##0.00;-##,###,###,##0.00")), 8,
             false, 610, y + 135, 717, y + 148, 258);
        const QStringList legend = RetentionLegend(d.HasRetention());
        Text(legend[0], 8, false, 20, y + 55, 299, y + 68, 256);
        Text(legend[1], 8, false, 20, y + 73, 299, y + 86, 256);
        Text(legend[2], 8, false, 20, y + 90, 299, y + 103, 256);
    }

    Unit unit_;
    // The document whose pages are being drawn, and the one whose first band
    // comes next (it takes over after the page break that band may cause).
    void takeNext()
    {
        if (next_) {
            doc_ = next_;
            next_ = nullptr;
            complete_ = false;
        }
    }

    const DraftDocument* doc_ = nullptr;
    const DraftDocument* next_ = nullptr;
    // The totals of a document are shown once all its lines are printed: on
    // its last page, not on the pages its lines continue from.
    bool complete_ = false;
    int bodyEnd_ = 840;
    int y_ = 0;
    int pageNo_ = 0;
    bool first_ = true;
};

Unit readUnit(short branch, short unit)
{
    Unit u;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("R10241"), QStringLiteral("RREPFACPREV"),
        QStringLiteral("SELECT UopRazon, UopDir, UopTel, UopCp FROM ZEP.BCUOPERATIVAS "
                       "WHERE SucCve = ? AND UopCve = ? ORDER BY SucCve, UopCve"));
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    if (c.FetchFirst() == 0) {
        u.name = c.GetText(1);
        u.address = c.GetText(2);
        u.phone = c.GetText(3);
        u.postalCode = c.GetLong(4);
    }
    c.SetClosable();
    return u;
}

} // namespace

void Execute(short branch, short unit, short warehouse, const QString& series, const QString& folio, short tipcte,
             short tipdoc)
{
    int pageHeight = 0;
    if (!OpenOutput(QStringLiteral("Impresión de Facturas"), QStringLiteral("Impresión de Facturas"), 1, pageHeight))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    qvcsgral_MOD::ConnectOnce();
    Preview preview(pageHeight, readUnit(branch, unit));
    const std::vector<DraftDocument> drafts =
        ReadDrafts({branch, unit, warehouse, series, folio, tipcte, tipdoc},
                   {QStringLiteral("RREPFACPREV"), QStringLiteral("R10242"), QStringLiteral("R10243")});
    for (const DraftDocument& d : drafts)
        preview.Print(d);
    preview.End();
    CloseOutput();
}

} // namespace RREPFACPREV_MOD
