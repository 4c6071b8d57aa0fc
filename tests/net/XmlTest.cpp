// XML data types and collections: round trips, SOAP-encoded arrays, and how
// an unreadable element is reported.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/net/DataType.h"
#include "runtime/net/ObjectFactory.h"
#include "runtime/net/QVSCollection.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/net/XmlReader.h"

#include <gtest/gtest.h>

#include <string>

using namespace qv::net;

namespace {

// A record described by its own list of fields: each entry ties an element name to a member, and
// the base class writes and reads through that list. The order of the entries is the order on
// writing, while reading accepts the children in another order. The name TestDoc.Line has to be
// the same in the collection and in the factory, which makes the items from it.
class TestLine : public DataType<TestLine> {
public:
    static constexpr const char* kTypeName = "TestDoc.Line";
    QString Code;
    std::int16_t Qty = 0;
    qv::Currency Amount;
    static std::vector<XmlField> DeclareFields() {
        return {Field("Code", &TestLine::Code), Field("Qty", &TestLine::Qty),
                Field("Amount", &TestLine::Amount, 2)};
    }
};

class TestParty : public DataType<TestParty> {
public:
    static constexpr const char* kTypeName = "TestDoc.Party";
    QString Name;
    static std::vector<XmlField> DeclareFields() { return {Field("Name", &TestParty::Name)}; }
};

class TestDoc : public DataType<TestDoc> {
public:
    static constexpr const char* kTypeName = "TestDoc";
    QString Folio;
    TestParty Party;
    QVSCollection Lines{QStringLiteral("TestDoc.Line"), QStringLiteral("Lines")};
    std::int32_t Total = 0;
    static std::vector<XmlField> DeclareFields() {
        return {Field("Folio", &TestDoc::Folio), Field("Party", &TestDoc::Party), Field("Lines", &TestDoc::Lines),
                Field("Total", &TestDoc::Total)};
    }
};

// Dates, and children held by shared pointer (shared by Clone, as the CFD
// records do), declaring the empty own namespace on every element.
class TestStamp : public DataType<TestStamp> {
public:
    static constexpr const char* kTypeName = "TestStamp";
    qv::Date When;
    qv::Date Day;
    std::shared_ptr<TestParty> Party = std::make_shared<TestParty>();
    std::shared_ptr<QVSCollection> Lines = std::make_shared<QVSCollection>(QStringLiteral("TestDoc.Line"));
    static std::vector<XmlField> DeclareFields() {
        return {Field("When", &TestStamp::When), Field("Day", &TestStamp::Day, XmlDateOnly),
                Field("Party", &TestStamp::Party), Field("Lines", &TestStamp::Lines)};
    }
protected:
    // Puts xmlns="" on the TestStamp element although the namespace is empty; the Party and Lines
    // inside it are types of their own and are written without it.
    bool DeclaresOwnNamespace(const QString&) const override { return true; }
};

// Amounts of two decimals and of whole units.
class TestAmounts : public DataType<TestAmounts> {
public:
    static constexpr const char* kTypeName = "TestAmounts";
    qv::Currency Total;
    qv::Currency Approval;
    static std::vector<XmlField> DeclareFields() {
        return {Field("Total", &TestAmounts::Total, 2), Field("Approval", &TestAmounts::Approval, 0)};
    }
};

// An amount kept with each number of decimals, 0 to 4.
class TestEdges : public DataType<TestEdges> {
public:
    static constexpr const char* kTypeName = "TestEdges";
    QString Before;
    qv::Currency D0, D1, D2, D3, D4;
    static std::vector<XmlField> DeclareFields() {
        return {Field("Before", &TestEdges::Before), Field("D0", &TestEdges::D0, 0), Field("D1", &TestEdges::D1, 1),
                Field("D2", &TestEdges::D2, 2), Field("D3", &TestEdges::D3, 3), Field("D4", &TestEdges::D4, 4)};
    }
    // The number of decimals is the index, from 0 to 4, and also the digit of the element name, so
    // a case reaches the member D3 and the element D3 from the same 3.
    qv::Currency& kept(int decimals) {
        qv::Currency* const fields[] = {&D0, &D1, &D2, &D3, &D4};
        return *fields[decimals];
    }
};

// Makes a new object at each call, so two calls with equal values give pointers that compare as
// different. The amount goes in as text, which keeps 0.07 exact.
std::shared_ptr<TestLine> line(const QString& code, int qty, const char* amount) {
    auto l = std::make_shared<TestLine>();
    l->Code = code;
    l->Qty = static_cast<std::int16_t>(qty);
    l->Amount = qv::Currency::fromText(QString::fromLatin1(amount));
    return l;
}

class XmlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory belongs to the whole program, and a collection makes its items through it; a
        // name not registered is a reading error. The error text is static too and grows line by
        // line, so it is emptied before each test.
        QVObjectFactory::Program().Register<TestLine>(QStringLiteral("TestDoc.Line"));
        SOAPParm_mod::SoapErrText.clear();
    }
};

TEST_F(XmlTest, RecordWithCollectionRoundTrips) {
    TestDoc doc;
    doc.Folio = QStringLiteral("A-17   ");
    doc.Party.Name = QStringLiteral("Añorve & Hijos");
    doc.Lines.Add(line("X1", 2, "10.5"));
    doc.Lines.Add(line("X2", -1, "0.07"));
    doc.Total = 123456;

    const QString xml = doc.toxml();
    // Writing trims the blanks at the right of the folio, gives 10.5 the two decimals of its
    // field, and names the inner record after the field, Party, not after its type, TestDoc.Party.
    EXPECT_EQ(xml,
              "<TestDoc><Folio>A-17</Folio><Party><Name>Añorve &amp; Hijos</Name></Party>"
              "<Lines><TestDoc.Line><Code>X1</Code><Qty>2</Qty><Amount>10.50</Amount></TestDoc.Line>"
              "<TestDoc.Line><Code>X2</Code><Qty>-1</Qty><Amount>0.07</Amount></TestDoc.Line></Lines>"
              "<Total>123456</Total></TestDoc>");

    TestDoc back;
    EXPECT_GT(back.fromxml(xml), 0);
    EXPECT_EQ(back.Folio, "A-17");
    EXPECT_EQ(back.Party.Name, "Añorve & Hijos");
    ASSERT_EQ(back.Lines.Count(), 2);
    EXPECT_EQ(back.Lines.ItemAs<TestLine>(2)->Qty, -1);
    EXPECT_EQ(back.Lines.ItemAs<TestLine>(2)->Amount, qv::Currency::fromText(u"0.07"));
    EXPECT_EQ(back.Total, 123456);
    EXPECT_EQ(back.toxml(), xml);
    EXPECT_TRUE(SOAPParm_mod::SoapErrText.isEmpty());

    // Clone is deep: the copy's lines are other objects with the same values.
    auto copy = back.CloneT();
    EXPECT_NE(copy->Lines.Item(1), back.Lines.Item(1));
    EXPECT_EQ(copy->toxml(), xml);
}

TEST_F(XmlTest, ChildrenInAnyOrderPrefixedOrEmpty) {
    TestDoc doc;
    doc.Lines.Add(line("KEEP", 1, "1"));
    // An empty collection element leaves the collection alone; the type's own
    // element may carry any prefix.
    EXPECT_GT(doc.fromxml("<d:TestDoc xmlns:d=\"urn:d\"><Total>9</Total><Lines/><Folio>F</Folio></d:TestDoc>"), 0);
    EXPECT_EQ(doc.Total, 9);
    EXPECT_EQ(doc.Folio, "F");
    EXPECT_EQ(doc.Lines.Count(), 1);
}

TEST_F(XmlTest, DatesAndSharedChildren) {
    TestStamp s;
    // A zero date is written out as zeros and not left out, and the empty name and the empty
    // collection keep their elements too. XmlDateOnly is what takes the time off Day.
    EXPECT_EQ(s.toxml(), "<TestStamp xmlns=\"\"><When>0000-00-00T00:00:00</When><Day>0000-00-00</Day>"
                         "<Party><Name></Name></Party><Lines/></TestStamp>");
    // A date without a time reads as midnight, and a time given to the day-only field is lost.
    // February 30 does not exist: it becomes the zero date, and the reading still counts as a
    // success.
    const struct { const char* when; const char* day; const char* back; } cases[] = {
        {"2019-03-07T13:05:09", "2019-03-05", "<When>2019-03-07T13:05:09</When><Day>2019-03-05</Day>"},
        {"2019-03-07", "2019-03-05T10:00:00", "<When>2019-03-07T00:00:00</When><Day>2019-03-05</Day>"},
        {"2019-02-30T10:00:00", "0000-00-00", "<When>0000-00-00T00:00:00</When><Day>0000-00-00</Day>"},
    };
    for (const auto& c : cases) {
        TestStamp r;
        EXPECT_GT(r.fromxml(QStringLiteral("<TestStamp><When>%1</When><Day>%2</Day></TestStamp>")
                                .arg(QLatin1String(c.when), QLatin1String(c.day))),
                  0);
        EXPECT_TRUE(r.toxml().contains(QLatin1String(c.back))) << c.when << " " << qPrintable(r.toxml());
    }
    s.Party->Name = QStringLiteral("P");
    auto copy = s.CloneT();
    EXPECT_EQ(copy->Party, s.Party);
    EXPECT_EQ(copy->Lines, s.Lines);
    // This gives s new children instead of emptying the ones it has; emptying them in place would
    // wipe the name in the copy too, which still points to the same objects.
    s.initialize();
    EXPECT_NE(copy->Party, s.Party);
    EXPECT_EQ(copy->Party->Name, "P");
}

TEST_F(XmlTest, SoapEncodedArrayReadsTheAnnouncedNumberOfItems) {
    TestDoc doc;
    const QString xml =
        "<TestDoc xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
        "<Lines SOAP-ENC:arrayType=\"TestDoc.Line[2]\">"
        "<item><Code>A</Code></item><item><Code>B</Code></item><item><Code>C</Code></item></Lines>"
        "<Total>5</Total></TestDoc>";
    EXPECT_GT(doc.fromxml(xml), 0) << qPrintable(SOAPParm_mod::SoapErrText);
    // The announced 2 wins over the three items present: C is passed over without an error. The
    // elements are called item, yet they are read as TestDoc.Line, the collection's own type.
    ASSERT_EQ(doc.Lines.Count(), 2);
    EXPECT_EQ(doc.Lines.ItemAs<TestLine>(2)->Code, "B");
    EXPECT_EQ(doc.Total, 5);  // reading goes on after the array

    QStringList shown;
    qv::ScopedMessageHandler h([&](const qv::MessageRequest& m) {
        shown << m.text;
        return qv::MsgAnswer::Ok;
    });
    QVSCollection c(QStringLiteral("TestDoc.Line"));
    // The size after "[" cannot be read, so no item is taken, yet the result is positive: the
    // message is what tells of the fault. The attribute also counts without its prefix.
    EXPECT_GT(c.fromxml("<L arrayType=\"TestDoc.Line[\"><i><Code>A</Code></i></L>"), 0);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(shown, QStringList{"Error Could Not Read Encoded Array Size "});
}

TEST_F(XmlTest, UnreadableChildGivesNegativeCountAndErrorLines) {
    TestDoc doc;
    // The result tells where the reading stopped: Folio is 1, Total 2 and Bogus, which has no
    // field, 3, given back as -3. The second Folio comes after it and is not read, which is why F
    // stays.
    EXPECT_EQ(doc.fromxml("<TestDoc><Folio>F</Folio><Total>1</Total><Bogus>x</Bogus><Folio>G</Folio></TestDoc>"), -3);
    EXPECT_EQ(doc.Folio, "F");  // what was read before stays
    EXPECT_EQ(SOAPParm_mod::SoapErrText, "Error reading TestDoc\r\n");

    // Inside an item: the item, then each enclosing record adds its line; the
    // failing item stays in the collection.
    SOAPParm_mod::SoapErrText.clear();
    TestDoc nested;
    // The failure lies in Lines, the second child of the document, hence -2. The collection adds
    // no error line of its own; only the item and the document do.
    EXPECT_EQ(nested.fromxml("<TestDoc><Folio>F</Folio><Lines><TestDoc.Line><Code>A</Code></TestDoc.Line>"
                             "<TestDoc.Line><Qty>1</Qty><Nope/></TestDoc.Line></Lines></TestDoc>"),
              -2);
    EXPECT_EQ(nested.Lines.Count(), 2);
    EXPECT_EQ(SOAPParm_mod::SoapErrText, "Error reading TestDoc.Line\r\nError reading TestDoc\r\n");

    // A number that does not fit its field is unreadable too.
    SOAPParm_mod::SoapErrText.clear();
    TestLine l;
    // Qty has 16 bits, so 32767 is the highest value it takes.
    EXPECT_LT(l.fromxml("<TestDoc.Line><Qty>70000</Qty></TestDoc.Line>"), 0);
}

TEST_F(XmlTest, ItemTypeUnknownToTheFactoryIsAnErrorNotACrash) {
    QVSCollection c(QStringLiteral("Nobody.Knows"));
    EXPECT_LT(c.fromxml("<L><Nobody.Knows><A>1</A></Nobody.Knows></L>"), 0);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(SOAPParm_mod::SoapErrText, "Error reading Nobody.Knows\r\n");
}

TEST_F(XmlTest, CollectionPositionsAndPlainListReading) {
    QVSCollection c(QStringLiteral("TestDoc.Line"));
    auto a = line("A", 1, "1"), b = line("B", 1, "1"), x = line("X", 1, "1"), y = line("Y", 1, "1");
    c.Add(a);
    // Positions count from 1, so -1 and 0 are no places in the list: b and y go in behind a, which
    // stays at 1. Adding x at 2 then moves them back by one.
    c.Add(b, -1);
    c.Add(y, 0);
    c.Add(x, 2);  // takes position 2
    EXPECT_EQ(c.Count(), 4);
    EXPECT_EQ(c.Item(2), x);
    EXPECT_EQ(c.IndexOf(a), 1);
    // Objects are compared, not values: an equal line made afresh is not in the list and gives 0,
    // which is no valid position.
    EXPECT_EQ(c.IndexOf(line("A", 1, "1")), 0);
    c.Remove(1);
    EXPECT_EQ(c.Item(1), x);
    EXPECT_THROW(c.Item(0), qv::QvError);
    EXPECT_THROW(c.Remove(4), qv::QvError);

    EXPECT_EQ(QVSCollection(QStringLiteral("T")).toxml(QStringLiteral("Opciones")), "<Opciones/>");
    EXPECT_EQ(QVSCollection(QStringLiteral("T")).toxml(QStringLiteral("O"), QStringLiteral("urn:x")),
              "<colns:O xmlns:colns=\"urn:x\"/>");

    // Only the leading run of equally named children is read.
    QVSCollection r(QStringLiteral("TestDoc.Line"));
    // First sets the name of the run and Other ends it, without an error. The children need not
    // bear the name of the item type.
    EXPECT_GT(r.fromxml("<L><First><Code>1</Code></First><Other><Code>2</Code></Other></L>"), 0);
    EXPECT_EQ(r.Count(), 1);
}

TEST(XmlReaderTest, EachElementKeepsItsOwnTextAndItsChildren) {
    // The value of an element joins its own text and that of its children in document order: for a
    // these are x, 1, y, " 2 " and z, which give "x1y 2 z", blanks kept.
    QVXmlReader r(QStringLiteral("<a>x<b>1</b>y<c><d> 2 </d></c>z<e/></a>"));
    struct Step {
        XmlNodeType type;
        const char* name;
        const char* value;
        // True for an element without child elements, even an empty one. It gives a start step and
        // no end step, so b, d and e come up once, a and c twice.
        bool simple;
    };
    const Step steps[] = {
        {XmlNodeType::StartElement, "a", "x1y 2 z", false},
        {XmlNodeType::StartElement, "b", "1", true},
        {XmlNodeType::StartElement, "c", " 2 ", false},
        {XmlNodeType::StartElement, "d", " 2 ", true},
        {XmlNodeType::EndElement, "c", "", false},
        {XmlNodeType::StartElement, "e", "", true},
        {XmlNodeType::EndElement, "a", "", false},
    };
    for (const Step& st : steps) {
        ASSERT_EQ(r.Read(), 1) << st.name;
        EXPECT_EQ(r.NodeType(), st.type) << st.name;
        EXPECT_EQ(r.Name(), st.name);
        EXPECT_EQ(r.Value(), st.value) << st.name;
        EXPECT_EQ(r.IsSimple(), st.simple) << st.name;
    }
    EXPECT_EQ(r.Read(), 0);
}

TEST(XmlReaderTest, DepthLengthAndElementCountAreBounded) {
    const auto nested = [](int depth, const QString& text) {
        return QStringLiteral("<e>").repeated(depth) + text + QStringLiteral("</e>").repeated(depth);
    };
    // as deep as allowed, with text at the bottom: read, and the text is there once
    const QString bulk(200000, u'x');
    QVXmlReader deep(nested(QVXmlReader::MaxDepth, bulk));
    EXPECT_TRUE(deep.Sound());
    int nodes = 0;
    while (deep.Read() > 0) {
        ++nodes;
        if (deep.IsSimple()) EXPECT_EQ(deep.Value().size(), bulk.size());
    }
    // Each level gives a start step, and each but the innermost, which is simple, an end step: a
    // depth of 3 would give 3 + 2 = 5.
    EXPECT_EQ(nodes, 2 * QVXmlReader::MaxDepth - 1);
    EXPECT_EQ(deep.ErrCode(), 0);

    // as many elements as allowed, side by side: read
    const auto many = [](int count) {
        // The outer a counts as an element as well, hence one b fewer.
        return QStringLiteral("<a>") + QStringLiteral("<b/>").repeated(count - 1) + QStringLiteral("</a>");
    };
    QVXmlReader wide(many(QVXmlReader::MaxElements));
    EXPECT_TRUE(wide.Sound());
    EXPECT_EQ(wide.Read(), 1);

    struct Case {
        const char* what;
        QString text;
    };
    // In the last case the letters alone make up MaxTextLength, so the seven characters of the two
    // tags take the whole text past it.
    const Case refused[] = {
        {"one level deeper", nested(QVXmlReader::MaxDepth + 1, "x")},
        {"far deeper", nested(8000, bulk)},
        {"one element more", many(QVXmlReader::MaxElements + 1)},
        {"millions of empty elements", many(3300000)},
        {"longer than allowed", QStringLiteral("<a>") + QString(QVXmlReader::MaxTextLength, u'x') + QStringLiteral("</a>")},
    };
    for (const Case& c : refused) {
        QVXmlReader r(c.text);
        EXPECT_FALSE(r.Sound()) << c.what;
        EXPECT_TRUE(r.LimitExceeded()) << c.what;
        // A text past a limit is turned down whole at the first Read, whereas a broken one still
        // offers the elements before the break, as the last test shows.
        EXPECT_LT(r.Read(), 0) << c.what;   // nothing of it is offered
        EXPECT_NE(r.ErrCode(), 0) << c.what;
        EXPECT_FALSE(r.ErrDescription().isEmpty()) << c.what;
    }
    QVXmlReader sound(QStringLiteral("<a/>"));
    EXPECT_FALSE(sound.LimitExceeded());
}

// An amount read keeps the decimals it is written with, halves away from zero.
TEST_F(XmlTest, AmountsReadKeepTheirFieldsDecimals) {
    // On two decimals 10.125 lies halfway and becomes 10.13; rounding to the even digit would give
    // 10.12. The 7.5 that becomes 8 could not tell the two rules apart.
    const struct {
        const char *total, *approval, *totalRead, *approvalRead;
    } cases[] = {
        {"10.1234", "7.6", "10.12", "8"},
        {"10.125", "7.5", "10.13", "8"},
        {"-10.125", "-7.5", "-10.13", "-8"},
        {"0.004", "0.4", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        TestAmounts a;
        ASSERT_GT(a.fromxml(QStringLiteral("<TestAmounts><Total>%1</Total><Approval>%2</Approval></TestAmounts>")
                                .arg(QString::fromLatin1(c.total), QString::fromLatin1(c.approval))),
                  0);
        EXPECT_EQ(a.Total, qv::Currency::fromText(QString::fromLatin1(c.totalRead)));
        EXPECT_EQ(a.Approval, qv::Currency::fromText(QString::fromLatin1(c.approvalRead)));
    }
}

// An amount at the type's edges: what fits keeps its sign, what does not
// (one step past, or rounded past by the field's decimals) is error 6
// "Overflow" for the caller of the reading; the fields read before it keep
// their new values, the overflowing one its old value.
TEST_F(XmlTest, AmountsBeyondTheTypeAreAnOverflowForTheCaller) {
    // 922337203685477.5807 is the highest amount, a signed 64-bit count of ten-thousandths at its
    // top. On 3 decimals it would round to .581, past the top, and overflows; on 2 it gives .58,
    // which fits; on 0 it would end in 478, over again. So it is the rounded amount that has to
    // fit, not just the one written.
    const struct {
        const char* text;
        int decimals;
        const char* read;   // nullptr: overflow
    } cases[] = {
        {"922337203685477.5807", 4, "922337203685477.5807"},
        {"922337203685477.5807", 3, nullptr},
        {"922337203685477.5807", 2, "922337203685477.58"},
        {"922337203685477.5807", 1, nullptr},
        {"922337203685477.5807", 0, nullptr},
        {"922337203685477.4999", 0, "922337203685477"},
        {"922337203685477.5808", 4, nullptr},
        {"-922337203685477.5808", 4, "-922337203685477.5808"},
        {"-922337203685477.5808", 2, "-922337203685477.58"},
        {"-922337203685477.5808", 0, nullptr},
        {"-922337203685477.5809", 4, nullptr},
        {"-922337203685477.4999", 0, "-922337203685477"},
        {"123456789012345678901234567890", 2, nullptr},
        {"99999999999999999999xyz", 2, nullptr},   // the leading number of the text
        {"1E30", 4, nullptr},
        {"-0.00005", 4, "-0.0001"},
        {"12abc", 0, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.decimals));
        TestEdges e;
        // The 7 marks the field: finding it there after an overflow proves that no cut or wrapped
        // amount was stored.
        e.kept(c.decimals) = qv::Currency::fromInt(7);
        const QString element = QStringLiteral("D%1").arg(c.decimals);
        const QString xml = QStringLiteral("<TestEdges><Before>read</Before><%1>%2</%1></TestEdges>")
                                .arg(element, QString::fromLatin1(c.text));
        if (c.read) {
            EXPECT_GT(e.fromxml(xml), 0);
            EXPECT_EQ(e.kept(c.decimals), qv::Currency::fromText(QString::fromLatin1(c.read)));
        } else {
            // An overflow leaves fromxml as an exception, unlike an unknown child or a quantity
            // out of range, which give a negative result. If the call returns, ADD_FAILURE fails
            // the case.
            try {
                e.fromxml(xml);
                ADD_FAILURE() << "no overflow, read " << e.kept(c.decimals).toString().toStdString();
            } catch (const qv::QvError& err) {
                EXPECT_EQ(err.number(), 6);
                EXPECT_EQ(err.text(), "Overflow");
            }
            EXPECT_EQ(e.kept(c.decimals), qv::Currency::fromInt(7));
        }
        EXPECT_EQ(e.Before, "read");
    }
}

TEST(XmlReaderTest, BrokenTextReportsTheReadersError) {
    QVXmlReader r(QStringLiteral("<a><b>1</b><c"));
    EXPECT_EQ(r.Read(), 1);
    EXPECT_EQ(r.Name(), "a");
    EXPECT_EQ(r.Read(), 1);
    EXPECT_EQ(r.Value(), "1");
    // The third step reaches the tag that is cut short; a and b came before it and were handed out
    // as usual, so a caller may have used part of a text that later proves broken.
    EXPECT_LT(r.Read(), 0);
    EXPECT_NE(r.ErrCode(), 0);
    EXPECT_FALSE(r.ErrDescription().isEmpty());
}

} // namespace
