// The amount in words: every worked example of the printed documents, the
// limits, the cents rounding and the currency variants.
#include "common/amount/PMONTO1_MOD.h"
#include "common/amount/RCHMONTO_MOD.h"
#include "common/amount/RMONTO_MOD.h"
#include "runtime/core/Currency.h"

#include <gtest/gtest.h>

namespace {

// Each case names the step of the amount-in-words routine it follows; the
// worded amounts are the routine's worked examples where it gives one.
struct Case {
    // Kept as text so the decimal digits go to Currency::fromText as written; cases such as 0.0150
    // and 999999999999.01 depend on the exact fraction.
    const char* amount;
    // The whole text expected, blanks included. An empty string means that no words at all are
    // given, which is the result for amounts over the limit.
    const char* words;
    // Goes only into the failure message; it does not change what is checked.
    const char* rule;
};

// Turns a case's text into a Currency. A text that does not parse fails the test but does not stop
// it: ASSERT_TRUE needs a function returning void, so the value is returned either way.
qv::Currency money(const char* text)
{
    bool ok = false;
    const qv::Currency c = qv::Currency::fromText(QString::fromLatin1(text), &ok);
    EXPECT_TRUE(ok) << text;
    return c;
}

TEST(AmountInWords, WorkedExamplesAndEdges)
{
    // Neighbouring rows hold the borders of a rule. 0 gives "Cero", while 0.004 also has no whole
    // cent but still gets the frame. 1 is singular, while -1 and 1.50 are plural. 999999999999.00
    // is worded and one cent more is not. For the carry, 7.9950 has 99.5 cents, the half goes to
    // the even 100, and the result is eight pesos and 00/100.
    const Case cases[] = {
        {"0", "Cero", "zero: \"Cero\", no frame"},
        {"0.05", "(05 Centavos  M.N.)", "no pesos: two-digit cents and \" Centavos  M.N.\""},
        {"0.50", "(50 Centavos  M.N.)", "no pesos: two-digit cents and \" Centavos  M.N.\""},
        {"0.004", "(Pesos 00/100 M.N.)", "a fraction below one cent: \"Pesos 00/100\" with no words before"},
        {"1.00", "(Un Peso M.N.)", "exactly one: \"(Un Peso M.N.)\""},
        {"1.50", "(Un Pesos 50/100 M.N.)", "one and cents: plural \"Pesos\" whatever the fraction"},
        {"-1", "(Un Pesos 00/100 M.N.)", "negative: the absolute value, and not the exactly-one case"},
        {"-5", "(Cinco Pesos 00/100 M.N.)", "negative: the absolute value, no sign word"},
        {"12.3456", "(Doce Pesos 35/100 M.N.)", "cents rounded to a whole number"},
        {"16", "(Dieciseis Pesos 00/100 M.N.)", "up to 29: the table word"},
        {"21", "(Veintiun Pesos 00/100 M.N.)", "up to 29: the table word"},
        {"30", "(Treinta Pesos 00/100 M.N.)", "tens without units"},
        {"31", "(Treinta y Un Pesos 00/100 M.N.)", "tens \"y\" units"},
        {"45", "(Cuarenta y Cinco Pesos 00/100 M.N.)", "tens \"y\" units"},
        {"99", "(Noventa y Nueve Pesos 00/100 M.N.)", "tens \"y\" units"},
        {"100", "(Cien Pesos 00/100 M.N.)", "a group of exactly 100: \"Cien\""},
        {"101", "(Ciento Un Pesos 00/100 M.N.)", "hundreds word then the rest"},
        {"116", "(Ciento Dieciseis Pesos 00/100 M.N.)", "hundreds word then the rest"},
        {"215", "(Doscientos Quince Pesos 00/100 M.N.)", "hundreds word then the rest"},
        {"1005", "(Mil Cinco Pesos 00/100 M.N.)", "thousands: t = 1 is \"Mil\""},
        {"1100", "(Mil Cien Pesos 00/100 M.N.)", "thousands: a rest of 100 is \"Cien\""},
        {"2005", "(Dos Mil Cinco Pesos 00/100 M.N.)", "thousands: words of t then \"Mil\""},
        {"21000", "(Veintiun Mil Pesos 00/100 M.N.)", "thousands: words of t then \"Mil\""},
        {"100000", "(Cien Mil Pesos 00/100 M.N.)", "thousands: t = 100 is \"Cien\""},
        {"101000", "(Ciento Un Mil Pesos 00/100 M.N.)", "thousands: t above 100"},
        {"1234.56", "(Mil Doscientos Treinta y Cuatro Pesos 56/100 M.N.)", "thousands with cents"},
        {"123456.78", "(Ciento Veintitres Mil Cuatrocientos Cincuenta y Seis Pesos 78/100 M.N.)", "thousands with cents"},
        {"1000000", "(Un Millon Pesos 00/100 M.N.)", "millions: m = 1 sets no \"de\", so \"Pesos\" without \"de\""},
        {"2000000", "(Dos Millones de Pesos 00/100 M.N.)", "millions: r = 0 sets \"de Pesos\""},
        {"2000100", "(Dos Millones Cien Pesos 00/100 M.N.)", "millions: r not 0, \"Pesos\" without \"de\""},
        {"2001034", "(Dos Millones Mil Treinta y Cuatro Pesos 00/100 M.N.)", "millions then thousands"},
        {"2001234", "(Dos Millones Mil Doscientos Treinta y Cuatro Pesos 00/100 M.N.)", "millions then thousands"},
        {"100500000", "(Cien  Millones Quinientos Mil Pesos 00/100 M.N.)", "millions: m = 100 is \"Cien  Millones\" (two blanks)"},
        {"1005000000", "(Mil Cinco Millones de Pesos 00/100 M.N.)", "millions: m of 1,000 or more by the thousands rule, r = 0 sets \"de\""},
        {"999999999999.00",
         "(Novecientos Noventa y Nueve Mil Novecientos Noventa y Nueve Millones Novecientos Noventa y Nueve Mil "
         "Novecientos Noventa y Nueve Pesos 00/100 M.N.)",
         "the largest amount worded"},
        {"999999999999.01", "", "above the largest: empty text"},
        {"-999999999999.01", "", "above the largest by absolute value: empty text"},
        {"1000000000000", "", "above the largest: empty text"},
        // Halves of a cent go to the even cent; a fraction that reaches 100
        // cents counts as one more peso.
        {"0.0150", "(02 Centavos  M.N.)", "cents halves to the even number"},
        {"0.0250", "(02 Centavos  M.N.)", "cents halves to the even number"},
        {"7.9950", "(Ocho Pesos 00/100 M.N.)", "cents that reach 100 count as one more peso"},
    };
    for (const Case& c : cases) {
        // Starts with a text so that the rows expecting an empty result prove that Execute clears
        // it; starting empty, they would pass even if nothing were written.
        QString words = QStringLiteral("previous");
        PMONTO1_MOD::Execute(money(c.amount), words);
        EXPECT_EQ(words.toStdString(), std::string(c.words)) << c.amount << " (" << c.rule << ")";
    }
}

TEST(AmountInWords, CurrencyAndFrameAreStyles)
{
    // Fields not set here keep the defaults of Style, so the test changes just the names, the mark
    // and the frame.
    PMONTO1_MOD::Style usd;
    usd.plural = QStringLiteral("Dolares");
    usd.singular = QStringLiteral("Dolar");
    usd.mark = QStringLiteral("USD");
    usd.parentheses = false;
    EXPECT_EQ(PMONTO1_MOD::Words(money("1"), usd).toStdString(), "Un Dolar USD");
    // The millions rule holds for another currency too: nothing is left below the million, so "de"
    // comes before the plural, and the 25 cents do not remove it.
    EXPECT_EQ(PMONTO1_MOD::Words(money("3000000.25"), usd).toStdString(), "Tres Millones de Dolares 25/100 USD");
    // Zero takes neither the currency's name nor its mark, so the text is the same as with the
    // default style.
    EXPECT_EQ(PMONTO1_MOD::Words(money("0"), usd).toStdString(), "Cero");
}

// The screens' words, the payables forms' and the CFD print's are one
// implementation: for whole amounts they read the same words, each in its
// own frame. Where the frames differ by design (one peso, exactly one
// million, negative amounts, cents) each form's own table holds its text.
TEST(AmountInWords, TheThreeFormsShareTheWords)
{
    // 1 and 1000000 are left out because their frames differ, but the amounts next to them are in.
    // 21021021021 puts 21 in each of its four groups of three digits.
    for (const char* amount : {"2", "21", "31", "100", "101", "999", "1001", "1100", "21000", "100000", "101000",
                               "999999", "1000001", "1999999", "2000000", "2000100", "100000000", "100500000",
                               "1005000000", "21021021021", "999999999999"}) {
        SCOPED_TRACE(amount);
        const QString words = PMONTO1_MOD::Words(money(amount), {.parentheses = false});
        // Both comparisons below are built on this text, so a wrong ending stops the test here,
        // and the amounts after it are not tried.
        ASSERT_TRUE(words.endsWith(QLatin1String(" 00/100 M.N."))) << words.toStdString();
        // Starts as eight blanks; the exact comparison below fails if any of them are left around
        // the result.
        QString printed(8, u' ');
        RCHMONTO_MOD::Execute(money(amount), printed);
        EXPECT_EQ(printed, QStringLiteral("***(") + words + QStringLiteral(")***"));
        QString form(8, u' ');
        RMONTO_MOD::Execute(money(amount), form);
        // Blanks at either end are not compared for this form, only the words between them.
        EXPECT_EQ(form.trimmed(), words);
    }
}

} // namespace

#include "revenue/lookups/Lookups.h"
#include "runtime/screens/ScreenDecl.h"

namespace {

// The declarations of this folder pass the engine's checks.
TEST(LookupDeclarations, AreSound)
{
    // Must come first: the declarations below are looked up by name in the registry.
    revenue::RegisterLookupScreens();
    for (const char* name : {"WQV00D0", "WSELEUNIOPE", "WSELECCIONAPROV", "WLISTASELECCION"}) {
        const auto* d = qv::screens::registry::FindList(QString::fromLatin1(name));
        // Stops the test on a name that is not found, since the pointer is dereferenced next.
        ASSERT_TRUE(d) << name;
        // Joined into one text so that a failure shows every complaint about the declaration at
        // once; an empty text means there were none.
        EXPECT_EQ(qv::screens::CheckDeclaration(*d).join(QLatin1Char('|')).toStdString(), "") << name;
    }
    // A transaction has its own lookup, apart from the lists, but goes through the same check.
    const auto* t = qv::screens::registry::FindTransaction(QStringLiteral("TCATPROV"));
    ASSERT_TRUE(t);
    EXPECT_EQ(qv::screens::CheckDeclaration(*t).join(QLatin1Char('|')).toStdString(), "");
}

} // namespace
