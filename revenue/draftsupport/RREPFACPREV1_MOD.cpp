/*
 * Prints the landscape preview of a draft: Execute hands the key, the cursor names and a factory
 * to PrintPreview, which builds a Preview and feeds it the drafts. Preview only draws; DraftPages
 * decides when each override runs and at which y. The table's x positions are kept in kColumns,
 * but the headings and cell texts repeat them as plain numbers, so moving a column means changing
 * all of them together. The catalog and name lookups use the default connection and rely on
 * PrintPreview having opened it.
 */
#include "revenue/draftsupport/RREPFACPREV1_MOD.h"

#include "revenue/draftsupport/DraftPreview.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"

#include <QSettings>
#include <memory>

using qv::Currency;
using qv::data::Cursor;
using namespace revenue::draftpreview;

namespace RREPFACPREV1_MOD {

namespace {

// Twelve rules enclosing eleven columns. Has to stay above kLayout, whose initializer copies it
// when the program starts.
const std::vector<int> kColumns{5, 30, 95, 345, 390, 465, 500, 530, 595, 795, 870, 1000};

// Nine report lines free under the body, 15 rows of 60 characters under the
// column headings; a full body gets the totals box at its very end.
const PageLayout kLayout{.bottomLines = 9, .headerEnd = 295, .rows = 15, .descriptionRow = 60, .openingHeight = 55,
                         .rules = kColumns, .closingLeft = 5, .closingRight = 1000, .footerAtFullBody = true};

// Labels, amounts and legend in the order TotalsTexts draws them; the tops and bottoms must stay
// clear of the horizontal lines that Footer draws at 25, 44, 60, 76 and 96.
const TotalsPlaces kTotals{
    {{770, 10, 826, 23}, {760, 28, 825, 41}, {745, 45, 826, 58}, {750, 61, 825, 74}, {755, 79, 825, 92},
     {790, 98, 825, 111}},
    {{885, 10, 968, 23}, {885, 27, 968, 40}, {889, 44, 966, 57}, {885, 61, 968, 74}, {891, 79, 968, 92},
     {860, 100, 967, 113}},
    {{360, 10, 639, 23}, {360, 28, 639, 41}, {360, 45, 639, 58}}};

// The SAT description of a key (both sides compared without blanks at either
// end); empty when the key is not in the catalog.
QString catalogText(const QString& cursor, const QString& table, const QString& keyColumn, const QString& descColumn,
                    const QString& key, bool* found)
{
    // Table and column names cannot be bound as parameters, so they are put into the text, and
    // callers pass literals for them. The key, which comes from the data, is bound.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, QStringLiteral("RREPFACPREV1"),
                                QStringLiteral("SELECT %1, %2 FROM %3 WHERE RTRIM(LTRIM(%1)) = ? ORDER BY %1")
                                    .arg(keyColumn, descColumn, table));
    c.SetFetchSize(10);
    c.SetText(1, key.trimmed());
    QString text;
    *found = false;
    // If several rows match once their blanks are removed, the last one read gives the text.
    for (int s = c.FetchFirst(); s == 0; s = c.FetchNext()) {
        text = c.GetText(2);
        *found = true;
    }
    c.SetClosable();
    return text;
}

// A blank key gives an empty text without a query. An unknown key also prints empty, unlike in
// productText, so found is not looked at.
QString unitText(const QString& key)
{
    bool found = false;
    if (key.trimmed().isEmpty())
        return QString();
    return catalogText(QStringLiteral("R10257"), QStringLiteral("ZEP.C_CVEUNIDAD"), QStringLiteral("c_ClaveUnidad"),
                       QStringLiteral("c_Desc_Unidad"), key, &found)
        .left(20);
}

QString productText(const QString& key)
{
    bool found = false;
    const QString text = key.trimmed().isEmpty()
        ? QString()
        : catalogText(QStringLiteral("R10258"), QStringLiteral("ZEP.C_CVEPRODSERV"), QStringLiteral("c_ClaveProdServ"),
                      QStringLiteral("c_Desc_ProdServ"), key, &found);
    // Decided by found and not by the text, so a catalogued key with an empty description prints
    // blank. A blank key skips the query and gives "No existe " with nothing after it.
    return found ? text.left(30) : QStringLiteral("No existe ") + key.trimmed();
}

// withUnit has to agree with the statement: true binds a second parameter and reads the third
// column, false binds the branch alone and reads the second. Without a row the name is empty.
QString nameOf(const QString& cursor, const QString& sql, short branch, short unit, bool withUnit)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, QStringLiteral("RREPFACPREV1"), sql);
    c.SetShort(1, branch);
    if (withUnit)
        c.SetShort(2, unit);
    QString name;
    if (c.FetchFirst() == 0)
        name = c.GetText(withUnit ? 3 : 2);
    c.SetClosable();
    return name;
}

class Preview : public DraftPages {
public:
    Preview(int pageHeight, QString branchName, QString unitName)
        : DraftPages(pageHeight, kLayout), branchName_(std::move(branchName)), unitName_(std::move(unitName))
    {
        // Read once for the whole print; when the setting is absent the path is empty and Header
        // leaves the bitmap out.
        logo_ = QSettings(QStringLiteral("ZEP"), QStringLiteral("UTERVAL"))
                    .value(QStringLiteral("Impresion/LogoFactura"))
                    .toString();
    }

private:
    // The column headings belong to the opening of a document and not to the page header, so a
    // page on which its lines continue starts directly with rows.
    void Opening(int y) override { headings(y); }

    void PieceRow(const QString& piece, int y) override
    {
        // Covers 14 of the row's 15 units. The text starts at the same x as the description in
        // LineRow, so the pieces stand under each other.
        Rules(kColumns, y, y + 14);
        Text(piece, 6, false, 100, y, 339, y + 9, 256);
    }

    // Everything here has to end above headerEnd (295), where the first band starts; the lowest
    // text reaches 288.
    void Header(const DraftDocument& d, int pageNo) override
    {
        Frame(11, 86, 785, 175);
        Line(869, 5, 995, 5);
        Line(869, 30, 995, 30);
        Line(870, 5, 870, 30);
        Line(995, 5, 995, 30);
        if (!logo_.isEmpty())
            QVRView::Instance().QvDrawBitmap(logo_, 5, 10, 254, 69);
        Text(QStringLiteral("ESTA ES UNA VISTA PREVIA DE FACTURA SIN VALIDEZ OFICIAL"), 10, true, 360, 10, 762, 25, 256);
        Text(QStringLiteral("HOJA:"), 7, true, 888, 13, 914, 23, 256);
        Text(qv_stdfu_mod::FormatNumber(pageNo, QStringLiteral("#####0;-####0")), 7, false, 945, 13, 974, 24, 258);
        Text(branchName_, 8, false, 530, 55, 779, 68, 256);
        Text(unitName_, 8, false, 530, 70, 779, 83, 256);
        Text(QStringLiteral("Serie :"), 7, true, 885, 68, 913, 78, 256);
        Text(d.key.series, 8, false, 920, 65, 989, 78, 256);
        Text(QStringLiteral("Folio :"), 7, true, 875, 85, 904, 95, 256);
        Text(d.key.folio, 8, false, 910, 85, 989, 98, 256);
        Text(QStringLiteral("Fecha :"), 7, true, 796, 106, 828, 116, 256);
        Text(DateText(d.date), 7, true, 830, 105, 989, 115, 256);
        Text(QStringLiteral("CLIENTE:"), 7, true, 16, 91, 58, 101, 256);
        Text(d.clientName.toUpper(), 7, false, 91, 91, 769, 105, 0);
        Text(QStringLiteral("R.F.C.:"), 7, true, 16, 111, 46, 121, 256);
        Text(d.rfc.toUpper(), 7, false, 91, 110, 142, 121, 256);
        Text(QStringLiteral("DOMICILIO:"), 7, true, 16, 133, 68, 143, 256);
        Text(d.address.toUpper(), 7, false, 91, 125, 410, 136, 256);
        Text(d.address2.toUpper(), 7, false, 90, 140, 409, 151, 256);
        Text(QStringLiteral("CIUDAD:"), 7, true, 16, 155, 54, 165, 256);
        Text(d.city.toUpper(), 7, false, 90, 155, 249, 166, 256);
        Text(QStringLiteral("COMENTARIOS"), 7, true, 5, 185, 70, 195, 256);
        // Four rows of 180 characters and a fifth of 80 print at most 800. A comment of 200 fills
        // the first row and puts 20 characters in the second; the remaining rows get empty texts.
        const QString comment = qv::RTrim(d.comment);
        const int tops[] = {200, 220, 240, 260};
        for (int i = 0; i < 4; ++i)
            Text(comment.mid(i * 180, 180), 7, false, 5, tops[i], 804, tops[i] + 11, 256);
        Text(comment.mid(720, 80), 8, false, 5, 275, 504, 288, 256);
    }

    static void headings(int y)
    {
        Frame(5, y + 1, 1000, y + 36, true);
        Rules({30, 95, 345}, y, y + 35);
        Rules({390, 595}, y + 1, y + 36);
        Rules({465, 500}, y, y + 34);
        Rules({530, 870}, y + 1, y + 35);
        // Starts halfway down because the upper half is one heading shared by the two columns
        // between 595 and 870.
        Line(795, y + 20, 795, y + 35);
        Line(595, y + 21, 870, y + 21);
        // Top edge of the table body, 8 units below the grey heading. The rules then run to y +
        // 54, and the first row follows at y + 55, the opening height in kLayout.
        Line(5, y + 44, 1000, y + 44);
        Rules(kColumns, y + 44, y + 54);
        Text(QStringLiteral("Area"), 7, true, 10, y + 15, 28, y + 25, 257);
        Text(QStringLiteral("Cantidad"), 7, true, 40, y + 15, 80, y + 25, 257);
        Text(QStringLiteral("Descripcion"), 8, true, 165, y + 11, 229, y + 24, 256);
        Text(QStringLiteral("Partida"), 7, true, 350, y + 5, 381, y + 15, 258);
        Text(QStringLiteral("Presup."), 7, true, 350, y + 20, 384, y + 30, 258);
        Text(QStringLiteral("Precio"), 7, true, 405, y + 5, 433, y + 15, 258);
        Text(QStringLiteral("Unitario"), 7, true, 400, y + 20, 436, y + 30, 258);
        Text(QStringLiteral("I.v.a."), 7, true, 470, y + 5, 490, y + 15, 256);
        Text(QStringLiteral("(%)"), 7, true, 475, y + 20, 488, y + 30, 256);
        Text(QStringLiteral("Ieps"), 8, true, 505, y + 5, 528, y + 18, 256);
        Text(QStringLiteral("(%)"), 7, true, 510, y + 20, 523, y + 30, 256);
        Text(QStringLiteral("Unidad"), 7, true, 545, y + 5, 577, y + 15, 258);
        Text(QStringLiteral("Medida"), 7, true, 545, y + 20, 576, y + 30, 258);
        Text(QStringLiteral("SAT"), 8, true, 720, y + 4, 740, y + 17, 258);
        Text(QStringLiteral("Clave de Producto y Servicio"), 7, true, 600, y + 25, 731, y + 35, 258);
        Text(QStringLiteral("Unidad"), 7, true, 810, y + 25, 842, y + 35, 258);
        Text(QStringLiteral("IMPORTE"), 7, true, 940, y + 20, 980, y + 30, 258);
    }

    void LineRow(const DraftDocument& d, const DraftLine& line, const QString& piece, int y) override
    {
        Rules(kColumns, y, y + 19);
        Text(qv_stdfu_mod::FormatNumber(int(line.area), QStringLiteral("###0;-##0")), 6, false, 10, y + 5, 25, y + 14,
             258);
        Text(qv_stdfu_mod::FormatNumber(line.quantity, QStringLiteral("###,###,##0.000;-##,###,##0.000")), 6, false, 30,
             y + 5, 89, y + 14, 258);
        Text(piece, 6, false, 100, y + 5, 339, y + 14, 256);
        Text(qv_stdfu_mod::FormatNumber(line.budgetItem, QStringLiteral("#####0;-####0")), 6, false, 355, y + 5, 386,
             y + 14, 258);
        Text(qv_stdfu_mod::FormatNumber(line.unitPrice, QStringLiteral("##,###,###,##0.000;-#,###,###,##0.000")), 6,
             false, 393, y + 5, 464, y + 14, 258);
        Text(PercentText(line.vatRate), 6, false, 475, y + 5, 490, y + 14, 256);
        // Unlike the VAT rate, which PercentText rounds to a whole number, this one keeps
        // decimals: 0.265 is formatted as 26.5. A zero rate draws nothing.
        if (!line.iepsRate.isZero())
            Text(qv_stdfu_mod::FormatNumber(line.iepsRate * 100, QStringLiteral("##.##;-#.##")), 6, false, 505, y + 5,
                 524, y + 14, 258);
        Text(line.unitOfMeasure.toUpper(), 6, false, 535, y + 5, 594, y + 14, 272);
        Text(line.productKey, 6, false, 600, y + 5, 649, y + 14, 0);
        // This and the next text each look up a catalog, so a line with both keys filled costs two
        // queries.
        Text(productText(line.productKey), 6, false, 655, y + 5, 774, y + 14, 256);
        Text(unitText(line.unitKey), 7, false, 800, y + 5, 864, y + 16, 0);   // a 7-point line is 10.1 high
        // The document type is needed because a charge note may print its own VAT amount in place
        // of the line's.
        Text(qv_stdfu_mod::FormatNumber(line.PrintedAmount(d.key.docType), QStringLiteral("###,###,##0.000;-##,###,##0.000")),
             7, false, 905, y, 979, y + 11, 258);
    }

    void Footer(const DraftDocument& d, bool complete, int y) override
    {
        // The box reaches 120 units below y. The 9 free lines of kLayout leave 126, enough even
        // when the footer starts one unit below the body.
        Frame(666, y + 5, 986, y + 120);
        Line(850, y + 5, 850, y + 120);
        for (int ry : {25, 44, 60, 76, 96})
            Line(665, y + ry, 985, y + ry);
        TotalsTexts(d, complete, y, kTotals);
    }

    QString branchName_, unitName_, logo_;
};

} // namespace

void Execute(short branch, short unit, short warehouse, const QString& series, const QString& folio, short tipcte,
             short tipdoc)
{
    // The braces fill DraftKey and Statements by position, so their order must follow the field
    // order of those structs: tipcte becomes clientType and tipdoc becomes docType.
    PrintPreview(QStringLiteral("repfacprev1"), QStringLiteral("repfacprev1"), 2,
                 {branch, unit, warehouse, series, folio, tipcte, tipdoc},
                 {QStringLiteral("RREPFACPREV1"), QStringLiteral("R10255"), QStringLiteral("R10256")},
                 [&](int pageHeight) {
                     // Runs inside PrintPreview, after the destination is chosen and the
                     // connection is open, so a cancelled print never looks up the names.
                     // Capturing by reference is enough because the call ends before Execute
                     // returns.
                     const QString branchName = nameOf(
                         QStringLiteral("R10252"),
                         QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? ORDER BY SucCve"),
                         branch, unit, false);
                     const QString unitName =
                         nameOf(QStringLiteral("R10253"),
                                QStringLiteral("SELECT UopCve, SucCve, UopRazon FROM ZEP.BCUOPERATIVAS "
                                               "WHERE SucCve = ? AND UopCve = ? ORDER BY SucCve, UopCve"),
                                branch, unit, true);
                     return std::make_unique<Preview>(pageHeight, branchName, unitName);
                 });
}

} // namespace RREPFACPREV1_MOD
