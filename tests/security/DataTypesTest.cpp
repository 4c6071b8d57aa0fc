// The data types of the login layer and of the contract answer write their
// numbers with the digits their declaration gives and read them rounded, and
// write the elements their declaration lists, in order.

#include "common/contracts/SDTwsContratosZep.h"
#include "runtime/core/Currency.h"
#include "runtime/net/DataType.h"
#include "security/STDlogin.h"
#include "security/Usuario.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace sectest {
namespace {

// The names of the direct children of the written root element.
QStringList ChildElements(const QString& xml) {
    QStringList out;
    int depth = 0;
    // Group 1 holds the slash of a closing tag, group 2 the name and group 3 the slash of an
    // element closed in its own tag. An XML declaration does not match, since a question mark
    // cannot begin the name. The name takes letters, underscore, dot and colon, so an element with
    // a digit in its name would be listed cut at that digit.
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z_.:]+)[^>]*?(/?)>"));
    for (auto it = tag.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1) == u"/") {
            --depth;
            continue;
        }
        // The depth is the one before this tag is counted, so the root, met at 0, is left out and
        // its children are met at 1. For <a><b/><c><d/></c></a> the list is b, c: b closes itself
        // and leaves the depth at 1, c raises it to 2, and d is passed over there.
        if (depth == 1)
            out << m.captured(2);
        if (m.captured(3) != u"/")
            ++depth;
    }
    return out;
}

// One row of the table of numbers. The object is made and set through std::function, so that
// members of different classes and integer widths can stand in one array and go through one loop.
struct NumberCase {
    const char* type;
    std::function<std::shared_ptr<qv::net::QVDataType>()> make;
    const char* element;
    std::function<void(qv::net::QVDataType&, long long)> set;
    long long written;   // value set before writing
    const char* text;    // the element's text
};

// T is named by the caller, while Owner and M are deduced from the member pointer. They are apart
// because a member may belong to a base: the row of sdtUsuarioVentanilla passes
// &sdtUsuario::UsuUni, whose Owner is sdtUsuario. T must be Owner or derive from it for the cast
// in the setter to compile.
template <class T, class Owner, class M>
NumberCase Number(const char* type, const char* element, M Owner::*member, long long written, const char* text) {
    // Each call of the first function makes a new object, so no row sees a value set by another.
    // The setter narrows the long long to the member's own type, so a row's number has to fit that
    // type or something else would be written.
    return {type, [] { return std::static_pointer_cast<qv::net::QVDataType>(std::make_shared<T>()); }, element,
            [member](qv::net::QVDataType& o, long long v) { static_cast<T&>(o).*member = static_cast<M>(v); },
            written, text};
}

TEST(DataTypeNumbers, WrittenCutToTheirDigitsAndReadRounded) {
    // Digits beyond the declared length are dropped from the right, without rounding: 789 in two
    // digits is written 78, not 79, and 12345 in four is 1234. The row with -12 shows that the
    // sign is kept, and the one with 40000 that AreaCve holds more than a signed 16-bit number.
    const NumberCase cases[] = {
        Number<sdtUsuario>("sdtUsuario", "UsuSuc", &sdtUsuario::UsuSuc, 123, "12"),
        Number<sdtUsuario>("sdtUsuario", "UsuAlm", &sdtUsuario::UsuAlm, 12345, "1234"),
        Number<sdtUsuarioVentanilla>("sdtUsuario", "UsuUni", &sdtUsuario::UsuUni, 789, "78"),
        Number<sdtUsuario>("sdtUsuario", "PerCve", &sdtUsuario::PerCve, 7, "7"),
        Number<sdtUsuario>("sdtUsuario", "UsuSucOrigen", &sdtUsuario::UsuSucOrigen, 23456, "2345"),
        Number<Usuario>("Usuario", "UsuUni", &Usuario::UsuUni, 456, "45"),
        Number<Usuario>("Usuario", "UsuAlmOrigen", &Usuario::UsuAlmOrigen, -12, "-12"),
        Number<STDlogin>("STDlogin", "idLogin", &STDlogin::idLogin, 321, "32"),
        Number<STDlogin>("STDlogin", "AreaCve", &STDlogin::AreaCve, 1234567, "123456"),
        Number<STDlogin>("STDlogin", "AreaCve", &STDlogin::AreaCve, 40000, "40000"),
        Number<SDTwsContratosZep>("SDTwsContratosZep", "WSccsuccve", &SDTwsContratosZep::Wsccsuccve, 250, "25"),
        Number<SDTwsContratosZep>("SDTwsContratosZep", "WScccvecontrato", &SDTwsContratosZep::Wscccvecontrato, 7654321, "765432"),
    };
    for (const auto& c : cases) {
        auto o = c.make();
        c.set(*o, c.written);
        const QString xml = o->toxml();
        // The closing tag is part of the searched text, so a number with a digit too many does not
        // pass: <UsuSuc>123</UsuSuc> does not contain <UsuSuc>12</UsuSuc>.
        const QString expected = QStringLiteral("<%1>%2</%1>").arg(QString::fromLatin1(c.element), QString::fromLatin1(c.text));
        EXPECT_TRUE(xml.contains(expected)) << c.type << " " << c.element << ": " << xml.toStdString();
    }

    // read: the leading number, rounded to a whole number with halves to even
    struct ReadCase {
        const char* text;
        long long value;
        // False for a text that the reader must refuse; the value of such a row is not compared.
        bool read;
    } reads[] = {
        {"13.5", 14, true}, {"12.5", 12, true}, {"12.51", 13, true}, {"12.49", 12, true}, {"-2.5", -2, true},
        {"-3.5", -4, true}, {"0.5", 0, true},   {"7abc", 7, true},   {"8.6x", 9, true},   {"", 0, true},
        {"32767.4", 32767, true}, {"32767.5", 0, false}, {"40000", 0, false},
    };
    for (const auto& r : reads) {
        sdtUsuario u;
        // A value that no row expects, so that the empty text shows that reading stores a zero and
        // does not just leave the member alone.
        u.UsuSuc = 99;
        const int status = u.fromxml(QStringLiteral("<sdtUsuario><UsuSuc>%1</UsuSuc></sdtUsuario>").arg(QString::fromLatin1(r.text)));
        // A positive status means read, zero or less refused. Rounding comes before the range is
        // judged: 32767.4 becomes 32767 and fits, while 32767.5 lies halfway, goes to the even
        // 32768 and is refused, as 40000 is.
        if (r.read) {
            EXPECT_GT(status, 0) << r.text;
            EXPECT_EQ(u.UsuSuc, r.value) << r.text;
        } else {
            EXPECT_LE(status, 0) << r.text;
        }
    }
    STDlogin s;
    // The 40000 that UsuSuc refuses is taken by AreaCve, so the range follows the member and not
    // the reader. Both numbers are halves that go down to the even neighbour, 40000 and 2.
    ASSERT_GT(s.fromxml(QStringLiteral("<STDlogin><AreaCve>40000.5</AreaCve><SucCve>2.5</SucCve></STDlogin>")), 0);
    EXPECT_EQ(s.AreaCve, 40000);
    EXPECT_EQ(s.SucCve, 2);
    // money with its length and no decimals
    s.NroExp = qv::Currency::fromText(QStringLiteral("123456789012.75"));
    // The whole part has twelve digits and eleven are written: 123456789012.75 loses its decimals
    // and its last digit, 2.
    EXPECT_TRUE(s.toxml().contains(QStringLiteral("<NroExp>12345678901</NroExp>"))) << s.toxml().toStdString();
}

TEST(DataTypeElements, EachTypeWritesTheElementsOfItsDeclarationInOrder) {
    // The order matters as much as the names, because the lists are compared as wholes. A new
    // element in a declaration needs its place here too.
    const QStringList userTwin = {"UsuCta", "UsuNom", "UsuPwd", "PerCve", "UsuSuc", "UsuUni", "UsuAlm", "PerAdmin",
                                  "UsuSucOrigen", "UsuUniOrigen", "UsuAlmOrigen", "UsuPwdIni", "Opciones"};
    // The single window's type writes the same elements in the same order, except for the initial
    // password, which it does not write at all.
    QStringList withoutInitial = userTwin;
    withoutInitial.removeAll(QStringLiteral("UsuPwdIni"));
    const struct {
        const char* type;
        // Held by the base type, so toxml and Clone are called as code that knows just QVDataType
        // calls them. A Clone that made a base object would show as a list with other elements.
        std::shared_ptr<qv::net::QVDataType> object;
        QStringList elements;
    } cases[] = {
        {"sdtUsuario (payables)", std::make_shared<sdtUsuario>(), userTwin},
        {"sdtUsuario (single window)", std::make_shared<sdtUsuarioVentanilla>(), withoutInitial},
        {"STDlogin", std::make_shared<STDlogin>(),
         {"idLogin", "NombreUsr", "NombreCortoUsr", "UbicacionUsr", "PuestoUsr", "CorreoUsr", "SucCve", "SucDes", "Unicve",
          "UniDesc", "AreaCve", "AreaDes", "NroExp"}},
        {"SDTwsContratosZep", std::make_shared<SDTwsContratosZep>(),
         {"WSccnrocontrato", "WScccontratoloc", "WSccsuccve", "WSccunicve", "WSccarearequiere", "WSccrazonsoc", "WSccrfc",
          "WSccfchinivigencia", "WSccfchfinvigencia", "WScccvecontrato", "WScccvetpoadj", "WScccvecategoria"}},
    };
    for (const auto& c : cases) {
        const QString xml = c.object->toxml();
        EXPECT_EQ(ChildElements(xml), c.elements) << c.type << ": " << xml.toStdString();
        // a clone keeps its kind
        EXPECT_EQ(ChildElements(c.object->Clone()->toxml()), c.elements) << c.type;
    }
    // the passwords' elements are there, never their values
    sdtUsuario u;
    // Both passwords are given a value first; with empty members the checks below would pass even
    // if toxml wrote them out.
    u.UsuPwd = QStringLiteral("z0123456789abcdef");
    u.UsuPwdIni = QStringLiteral("Captura1");
    const QString xml = u.toxml(QString(), QStringLiteral("Cuentas por pagar"));
    // The initial password comes out as an empty element in its usual place, between its
    // neighbours. The searched text stops after the name Opciones, so whatever follows that name
    // in its tag does not matter.
    EXPECT_TRUE(xml.contains(QStringLiteral("<UsuAlmOrigen>0</UsuAlmOrigen><UsuPwdIni></UsuPwdIni><Opciones")))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("Captura1")) || xml.contains(QStringLiteral("z0123456789abcdef")));
    // the initial password still reads in from an XML text that holds it
    sdtUsuario back;
    // The text holds one element of the thirteen and is still read with a positive status, so the
    // others may be absent. Writing and reading differ on purpose here: toxml leaves this value
    // out, fromxml takes it.
    EXPECT_GT(back.fromxml(QStringLiteral("<sdtUsuario><UsuPwdIni>Otra1</UsuPwdIni></sdtUsuario>")), 0);
    EXPECT_EQ(back.UsuPwdIni, QStringLiteral("Otra1"));
}

} // namespace
} // namespace sectest
