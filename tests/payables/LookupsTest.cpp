// The payables lookups: the amount in words of the printed forms, and the
// short branch and unit names of the screens' headers.

#include "SecFixture.h"
#include "tests/support/QtPrint.h"

#include "payables/lookups/BranchUnitNames.h"
#include "common/amount/RMONTO_MOD.h"
#include "runtime/core/Currency.h"

namespace sectest {
namespace {

// The comparison is exact, blanks included: amounts from two pesos up start with a blank, and
// cents other than zero stand right-aligned in ten columns, so 34 has eight blanks before it and 1
// has nine. The word "de" comes only when nothing follows the millions, as 2000000 against 2000100
// shows. A negative amount reads like its positive one.
TEST(AmountInWordsOfTheForms, Table) {
    const QString b = QStringLiteral(" ");
    struct Case {
        const char* amount;
        // A text of 8 handed in for zero comes back as "Cero" padded to 8. From 1000000000000 up
        // there are no words, only as many blanks as this length. Length 0 does not cut the words.
        int length;   // of the text handed in
        QString words;
    };
    const Case cases[] = {
        {"0", 8, "Cero    "},
        {"0", 0, "Cero"},
        {"1", 0, "Un Peso M.N."},
        {"1.50", 0, "Un Peso        50/100 M.N."},   // one peso keeps its cents
        {"2", 0, " Dos Pesos 00/100 M.N."},
        {"31", 0, " Treinta y Un Pesos 00/100 M.N."},
        {"100", 0, " Cien Pesos 00/100 M.N."},
        {"101", 0, " Ciento Un Pesos 00/100 M.N."},
        {"1005", 0, " Mil Cinco Pesos 00/100 M.N."},
        {"21001", 0, " Veintiun Mil Un Pesos 00/100 M.N."},
        {"100000", 0, " Cien Mil Pesos 00/100 M.N."},
        {"1000000", 0, "Un Millon Pesos 00/100 M.N."},
        {"1000100", 0, "Un Millon Cien Pesos 00/100 M.N."},
        {"1001005", 0, "Un Millon Mil Cinco Pesos 00/100 M.N."},
        {"2000000", 0, " Dos Millones de Pesos 00/100 M.N."},
        {"2000100", 0, " Dos Millones Cien Pesos 00/100 M.N."},
        {"100000000", 0, " Cien  Millones de Pesos 00/100 M.N."},
        {"1001000000", 0, " Mil Un Millones de Pesos 00/100 M.N."},
        {"999999999999", 0,
         " Novecientos Noventa y Nueve Mil Novecientos Noventa y Nueve Millones Novecientos Noventa y Nueve Mil "
         "Novecientos Noventa y Nueve Pesos 00/100 M.N."},
        {"1000000000000", 6, "      "},
        {"1000000000000", 0, ""},
        {"12.34", 0, " Doce Pesos        34/100 M.N."},
        {"7.01", 0, " Siete Pesos         1/100 M.N."},
        {"12.995", 0, " Doce Pesos       100/100 M.N."},
        {"0.50", 0, "        50 Centavos  M.N."},
        {"0.005", 0, " Pesos 00/100 M.N."},
        {"-31", 0, " Treinta y Un Pesos 00/100 M.N."},
    };
    for (const Case& c : cases) {
        bool ok = false;
        // A case that does not parse stops the test, so words are never compared for an amount
        // that was not read.
        const qv::Currency amount = qv::Currency::fromText(QString::fromLatin1(c.amount), &ok);
        ASSERT_TRUE(ok) << c.amount;
        // The filler must be wholly replaced: an x left in the result fails the comparison.
        QString text(c.length, u'x');
        RMONTO_MOD::Execute(amount, text);
        EXPECT_EQ(text, c.words) << c.amount;
    }
}

// It adds nothing to SecTest; it gives these cases a suite name of their own to instantiate for
// the engines.
class NamesTest : public SecTest {};

TEST_P(NamesTest, BranchAndUnitNamesOfTheHeaders) {
    // Branch 9 must have no row, so the table is emptied before the rows are added.
    ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM ZEP.BCSUCURSALES")));
    for (const char* row : {"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (1, 'OFICINAS CENTRALES DE LA ORGANIZACION')",
                            "INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (5, 'DIRECCION DE LA SUCURSAL: JALISCO OCCIDENTE')",
                            "INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (6, 'DIRECCION DE LA SUCURSAL: SONORA')",
                            "INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (8, 'SUCURSAL CORTA')",
                            "INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (0, 'DIRECCION DE LA SUCURSAL: SIN SUCURSAL')",
                            "INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (3, 'UNIDAD DE ADQUISICIONES CENTRAL', 1)",
                            "INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (2, 'UNID MONTERREY NORTE Y SUR', 7)",
                            "INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (1, 'UNIDAD CERO', 0)"})
        ASSERT_TRUE(Exec(QLatin1String(row)));
    struct Branch {
        short branch;
        QString before, after;
    };
    // Branch 1 gives the first 20 characters of its description. The others lose the 26 of
    // "DIRECCION DE LA SUCURSAL: " and keep at most 14, which turns JALISCO OCCIDENTE into JALISCO
    // OCCIDE. Branch 8 has a description of only 14 characters, so its name becomes empty, while
    // branch 9 has no row and leaves the caller's text alone.
    for (const Branch& c : {Branch{1, "", "OFICINAS CENTRALES D"}, Branch{5, "", "JALISCO OCCIDE"},
                            Branch{6, "x", "SONORA"}, Branch{8, "x", ""}, Branch{0, "", "SIN SUCURSAL"},
                            Branch{9, "se queda", "se queda"}}) {
        QString name = c.before;
        PBUSCANOMSUC_MOD::Execute(c.branch, name);
        EXPECT_EQ(name, c.after) << c.branch;
    }
    struct Unit {
        short branch, unit;
        QString before, after;
    };
    // Unit 3 of branch 1 keeps the first 18 characters; unit 2 of branch 7 loses the leading "UNID
    // " and ends after NORTE. Branch 0 leaves the text as it was although its unit 1 has a row,
    // and so does a unit without one.
    for (const Unit& c : {Unit{1, 3, "", "UNIDAD DE ADQUISIC"}, Unit{7, 2, "", "MONTERREY NORTE"},
                          Unit{0, 1, "se queda", "se queda"}, Unit{7, 9, "se queda", "se queda"}}) {
        QString name = c.before;
        PBUSCANOMUOP_MOD::Execute(c.branch, c.unit, name);
        EXPECT_EQ(name, c.after) << c.branch << "/" << c.unit;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, NamesTest, zeptest::BothEngines(), EngineName);

} // namespace
} // namespace sectest
