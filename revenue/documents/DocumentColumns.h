#pragma once
// The columns of the fiscal-document screens: the builders their column lists
// are written with, and the columns of ZEP.FACT and ZEP.FACT1 as the
// issued-document screens (a receipt, a document pending stamping) read and
// write them, with the sizes of the tables (db/schema/revenue_documents.tbl).
// A screen takes the lists and says where it reads more of the row:
//
//   .columns = IssuedHeaderColumns({.wholeRow = true}),             // the header
//   .columns = IssuedLineColumns() + IssuedLineAmounts() + own,     // the lines

#include "revenue/documents/DocumentLines.h"
#include "runtime/screens/ScreenDecl.h"

#include <QList>
#include <QString>

namespace revenue::documents {

// A whole number of `digits` digits: 16 bits up to four, 32 above.
inline qv::screens::ColumnDecl NumberColumn(const char16_t* name, int digits)
{
    using qv::screens::ColType;
    return {.name = QString::fromUtf16(name), .type = digits > 4 ? ColType::Long : ColType::Short, .size = digits};
}

// A text of at most `width` characters.
inline qv::screens::ColumnDecl TextColumn(const char16_t* name, int width)
{
    return {.name = QString::fromUtf16(name), .type = qv::screens::ColType::Text, .size = width};
}

// A date, shown as "dd/mm/yyyy".
inline qv::screens::ColumnDecl DateColumn(const char16_t* name)
{
    return {.name = QString::fromUtf16(name), .type = qv::screens::ColType::Date,
            .picture = QStringLiteral("dd/mm/yyyy")};
}

// A whole number wider than 32 bits (number(10)): held as an amount with no
// decimals, so that every value of the column is read and written whole.
inline qv::screens::ColumnDecl WideNumberColumn(const char16_t* name, int digits)
{
    return {.name = QString::fromUtf16(name), .type = qv::screens::ColType::Money, .size = digits};
}

// A key column (of the table's key), a value the caller gives, a column
// shown with its picture (and its letters upper-cased as typed).
inline qv::screens::ColumnDecl Key(qv::screens::ColumnDecl c)
{
    c.key = true;
    return c;
}
inline qv::screens::ColumnDecl Held(qv::screens::ColumnDecl c)
{
    c.held = true;
    return c;
}
inline qv::screens::ColumnDecl WithPicture(qv::screens::ColumnDecl c, const QString& picture, bool upper = false)
{
    c.picture = picture;
    c.upper = upper;
    return c;
}

// What an issued-document screen reads of ZEP.FACT beyond the columns every
// one of them reads and writes.
struct IssuedHeaderColumnsDecl {
    // The rest of the row too (the receipt's statements name it all, and a new
    // receipt writes it as 0, blanks and the empty date); without it an update
    // leaves those columns as they are.
    bool wholeRow = false;
};

// ZEP.FACT's header as the issued-document screens declare it: the key and
// the caller's values, the columns they show and carry, then (wholeRow) the
// rest of the row.
inline QList<qv::screens::ColumnDecl> IssuedHeaderColumns(const IssuedHeaderColumnsDecl& d = {})
{
    const auto num = NumberColumn;
    const auto text = TextColumn;
    const auto date = DateColumn;
    const QString upper = QStringLiteral(">");
    QList<qv::screens::ColumnDecl> columns{
        Key(num(u"tipdoc", 1)),
        Key(num(u"tipcte", 1)),
        Held(num(u"ncliente2", 6)),
        Key(WithPicture(num(u"emfc", 2), QStringLiteral("#0;-0"))),
        Key(WithPicture(num(u"scfc", 2), QStringLiteral("0"))),
        Key(WithPicture(num(u"alfc", 4), QStringLiteral("###0;-##0"))),
        Held(num(u"consecfac", 8)),
        Key(text(u"numser", 7)),
        Key(text(u"numfact", 8)),
        date(u"fecfact"),
        num(u"condic", 1),
        num(u"ctrlint", 8),
        num(u"ctrlint2", 5),
        WithPicture(text(u"fcnomemp", 35), upper),
        WithPicture(text(u"fcnomsuc", 30), upper),
        text(u"fcnomalm", 35),
        num(u"nbanco", 4),
        text(u"ncuenta", 11),
        num(u"cvecanxx", 4),
        WithPicture(num(u"ncliente", 6), QStringLiteral("#####0;-####0")),
        WithPicture(text(u"nomcliente", 150), upper, true),
        WithPicture(text(u"rfcfact", 13), upper, true),
        WithPicture(text(u"domicilio", 80), upper, true),
        WithPicture(text(u"domicilio2", 80), upper, true),
        WithPicture(text(u"ciudadfact", 40), upper, true),
        num(u"paringre", 8),
        num(u"reimp", 1),
        date(u"fecreimp"),
        text(u"llaveaut", 60),
        text(u"usuaut", 20),
        num(u"folsoldev", 6),
        {.name = QStringLiteral("fecfact2"), .type = qv::screens::ColType::DateTime},
        WithPicture(text(u"comentfact", 800), upper, true),
        num(u"banpagare", 1),
        date(u"fecrevision"),
        text(u"factuser", 20),
        text(u"factuserip", 15),
        date(u"factfechacrea"),
        date(u"factfechamodi"),
        date(u"factfechaelim"),
        num(u"factreten", 1),
        text(u"numserx", 7),
        text(u"numfactx", 8),
        num(u"cancelcfd", 1),
        num(u"numerbcopgo", 4),
        text(u"numerctapgo", 20),
        num(u"factmetodopago", 2),
        WithPicture(num(u"FactFolOfi", 6), QStringLiteral("#####0;-####0")),
        num(u"FactViatico", 1),
        text(u"FolioFiscal", 36),
        text(u"NClienteExt", 30),
        {.name = QStringLiteral("DesctoFact"), .type = qv::screens::ColType::Money, .size = 5, .decimals = 2,
         .picture = QStringLiteral("#0.00;-0.00")},
        text(u"FactCodPos", 5),
        num(u"FacFolCore", 6),
        num(u"FacMov151", 1),
        num(u"FacOrdenDocto", 6),
        num(u"ElaboroZavod151", 1),
        text(u"FacFolioFiscalOrigen", 36),
        num(u"ElaboroZavodServ", 1),
        num(u"f_CveFormaPago", 2),
        text(u"f_CveMetodoPago", 3),
        text(u"f_CveUsoCFDI", 3),
        text(u"f_CodigoPostal", 5),
        text(u"TipoRelacion", 2),
        num(u"ultconse", 2),
        num(u"retban", 1),
        text(u"cancelfac", 1),
        date(u"fecflujo"),
        num(u"pasoflujo", 1),
        num(u"fpoli", 1),
        date(u"fechapago"),
        num(u"formapago", 1),
        num(u"bancopago", 4),
        text(u"cuentapago", 18),
        WideNumberColumn(u"numcheqpago", 10),
        num(u"statuspago", 1),
        text(u"sisfact", 4),
        num(u"fareacve", 4),
        num(u"fctecve", 3),
        num(u"fbonid", 4),
        text(u"fperiodo", 9),
        num(u"factayo", 4),
        text(u"fprocesadossf", 1),
        num(u"cvemovcan", 2),
    };
    if (d.wholeRow)
        columns += QList<qv::screens::ColumnDecl>{
            num(u"FacElaboroRecibo", 1),
            {.name = QStringLiteral("FactSaldoAct"), .type = qv::screens::ColType::Money, .size = 12, .decimals = 2},
            WideNumberColumn(u"ReferDePago", 10),
            num(u"ZavodArea", 4),
            num(u"UltConseRec", 2),
            date(u"FechaPagoB"),
            num(u"PagadoEn", 1),
            num(u"DoctoB", 1),
            num(u"ReciboFiscal", 1),
            text(u"CfdiVersion", 4),
            num(u"PagadoCon", 2),
            date(u"FechaSustitucion"),
            num(u"FacTipoCoreNe", 2),
            date(u"FolFisFecCan"),
            text(u"UsrCapturaFac", 20),
            text(u"UsrTimbraFac", 20),
            num(u"cvecan", 4),
            text(u"f_Calle", 80),
            text(u"f_No_Exterior", 5),
            text(u"f_No_Interior", 5),
            text(u"f_Colonia", 50),
            text(u"f_Ciudad", 30),
            text(u"f_Municipio", 30),
            text(u"f_Estado", 30),
            num(u"f_CveRegimenFiscal", 3),
        };
    return columns;
}

// The picture of the quantities and of a line's amount: three decimals.
inline const QString kPicAmount3 = QStringLiteral("###,###,##0.000;-##,###,##0.000");

// ZEP.FACT1 after the line's key (DocumentLinesLevel declares the key and the
// consecutive): the columns a line of an issued document stores.
inline QList<qv::screens::ColumnDecl> IssuedLineColumns()
{
    using qv::screens::ColType;
    const QString branch = QStringLiteral("#0;-0");
    return {
        WithPicture(NumberColumn(u"f_CveArt", 7), QStringLiteral("######0;-#####0")),
        TextColumn(u"f_ClaveProdServ", 15),
        TextColumn(u"f_ClaveUnidad", 5),
        {.name = QStringLiteral("cantidad"), .type = ColType::Money, .size = 13, .decimals = 3, .picture = kPicAmount3},
        {.name = QStringLiteral("descrip"), .type = ColType::Text, .size = 250, .upper = true},
        {.name = QStringLiteral("puni"), .type = ColType::Money, .size = 14, .decimals = 3,
         .picture = QStringLiteral("##,###,###,##0.000;-#,###,###,##0.000")},
        WithPicture(NumberColumn(u"suc", 2), branch),
        WithPicture(NumberColumn(u"Uoperativa", 2), branch),
        WithPicture(NumberColumn(u"ppartida", 8), QStringLiteral("#####0;-####0")),
        NumberColumn(u"IvaIeps", 1),
        {.name = QStringLiteral("ivalin"), .type = ColType::Money, .size = 4, .decimals = 2},
        {.name = QStringLiteral("TasaIeps"), .type = ColType::Money, .size = 5, .decimals = 3},
        WithPicture(TextColumn(u"UnidadMed", 15), QStringLiteral(">"), true),
        WithPicture(NumberColumn(u"AreaZavodFac", 4), QStringLiteral("###0;-##0")),
        {.name = QStringLiteral("impnvoiva"), .type = ColType::Money, .size = 13, .decimals = 2,
         .picture = QStringLiteral("#########0.00;-########0.00")},
    };
}

// The amounts the line rules compute for a line of an issued document.
inline QList<qv::screens::ColumnDecl> IssuedLineAmounts()
{
    const QString cents = QStringLiteral("########0.00;-#######0.00");
    return {
        LineAmount(QStringLiteral("totlin"), kPicAmount3),
        LineAmount(QStringLiteral("sublin"), QStringLiteral("###,###,##0.00;-##,###,##0.00")),
        LineAmount(QStringLiteral("ImpIeps"), cents),
        LineAmount(QStringLiteral("ImpDescto"), cents),
        LineAmount(QStringLiteral("TotalLineaFact"), QStringLiteral("########0.000;-#######0.000")),
    };
}

} // namespace revenue::documents
