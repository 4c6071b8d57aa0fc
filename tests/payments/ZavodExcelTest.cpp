// The selection of ZAVOD vouchers handed to the spreadsheet report.

#include "revenue/payments/ZavodExcel.h"

#include "runtime/net/ObjectFactory.h"
#include "runtime/net/SOAPParm_mod.h"

#include <QXmlStreamWriter>
#include <gtest/gtest.h>

namespace {

using ZavodExcel::ZavodExcelItem;

std::shared_ptr<ZavodExcelItem> Item(int16_t suc, int16_t uni, int16_t year, int16_t type, int32_t folio) {
    auto i = std::make_shared<ZavodExcelItem>();
    i->Succve = suc, i->Unicve = uni, i->Cgayo = year, i->Cgtpodoc = type, i->Cgfolio = folio;
    return i;
}

// The item's own form: unqualified, the empty default namespace declared,
// the five children by their names; toxml keeps the type's element name.
TEST(ZavodExcelItem, WritesItsOwnForm) {
    const QString zeros = "<SucCve>0</SucCve><UniCve>0</UniCve><CgAyo>0</CgAyo><CgTpoDoc>0</CgTpoDoc><CgFolio>0</CgFolio>";
    const std::shared_ptr<qv::net::QVDataType> item = std::make_shared<ZavodExcelItem>();
    const QString plain = "<ZavodExcel.ZavodExcelItem xmlns=\"\">" + zeros + "</ZavodExcel.ZavodExcelItem>";
    EXPECT_EQ(item->toxml(), plain);
    EXPECT_EQ(item->toxml("Otro"), plain);   // the name asked for is not used

    QString text;
    QXmlStreamWriter w(&text);
    item->writexml(w, "", "urn:zavod");
    EXPECT_EQ(text, "<ns:ZavodExcel.ZavodExcelItem xmlns:ns=\"urn:zavod\" xmlns=\"\">" + zeros +
                        "</ns:ZavodExcel.ZavodExcelItem>");
    text.clear();
    QXmlStreamWriter named(&text);
    item->writexml(named, "Vale");
    EXPECT_TRUE(text.startsWith("<Vale xmlns=\"\"><SucCve>0</SucCve>")) << text.toStdString();

    EXPECT_EQ(Item(1, 3, 2024, 12, 123456)->toxml(),
              "<ZavodExcel.ZavodExcelItem xmlns=\"\"><SucCve>1</SucCve><UniCve>3</UniCve><CgAyo>2024</CgAyo>"
              "<CgTpoDoc>12</CgTpoDoc><CgFolio>123456</CgFolio></ZavodExcel.ZavodExcelItem>");
}

// Children in any order, missing ones kept; an unknown child, or a known
// one in a namespace, stops the reading with "Error reading".
TEST(ZavodExcelItem, ReadsItsOwnFormAndStopsAtAStrangeChild) {
    auto item = Item(9, 9, 2020, 4, 1);
    EXPECT_GT(item->fromxml("<ZavodExcel.ZavodExcelItem xmlns=\"\"><CgFolio>15</CgFolio><SucCve>3</SucCve>"
                            "<UniCve>2</UniCve></ZavodExcel.ZavodExcelItem>"),
              0);
    EXPECT_EQ(std::tuple(item->Succve, item->Unicve, item->Cgayo, item->Cgtpodoc, item->Cgfolio),
              std::tuple(int16_t(3), int16_t(2), int16_t(2020), int16_t(4), 15));

    const struct {
        const char* what;
        const char* xml;
    } strange[] = {
        {"another name", "<ZavodExcel.ZavodExcelItem><SucCve>5</SucCve><Otro>1</Otro><CgFolio>77</CgFolio>"
                         "</ZavodExcel.ZavodExcelItem>"},
        {"the old name", "<ZavodExcel.ZavodExcelItem><SucCve>5</SucCve><Cgfolio>77</Cgfolio>"
                         "</ZavodExcel.ZavodExcelItem>"},
        {"in a namespace", "<ZavodExcel.ZavodExcelItem xmlns:a=\"urn:a\"><SucCve>5</SucCve><a:CgFolio>77</a:CgFolio>"
                           "</ZavodExcel.ZavodExcelItem>"},
    };
    for (const auto& c : strange) {
        SCOPED_TRACE(c.what);
        qv::net::SOAPParm_mod::SoapErrText.clear();
        auto i = Item(0, 0, 0, 0, 0);
        EXPECT_LE(i->fromxml(QString::fromLatin1(c.xml)), 0);
        EXPECT_TRUE(qv::net::SOAPParm_mod::SoapErrText.startsWith("Error reading ZavodExcel.ZavodExcelItem"));
        EXPECT_EQ(i->Succve, 5);
        EXPECT_EQ(i->Cgfolio, 0);
    }

    // A copy is its own item.
    auto copy = std::static_pointer_cast<ZavodExcelItem>(Item(1, 2, 2020, 4, 123)->Clone());
    const auto first = Item(1, 2, 2020, 4, 123);
    auto second = first->CloneT();
    second->Cgfolio = 124;
    EXPECT_EQ(first->Cgfolio, 123);
    EXPECT_EQ(copy->toxml(), first->toxml());
}

// A selection travels as XML and comes back with its items made by a
// factory from the contained type's name.
TEST(ZavodExcelSelection, ReadsBackItsItemsThroughTheFactory) {
    auto sel = ZavodExcel::NewZavodExcelSelection();
    EXPECT_EQ(sel->ContainedType, "ZavodExcel.ZavodExcelItem");
    EXPECT_EQ(sel->ContainedFullType, "ZavodExcel.ZavodExcelItem");
    EXPECT_EQ(sel->ActualType, "ZavodExcel");
    sel->Add(Item(1, 3, 2024, 12, 123456));
    sel->Add(Item(5, 2, 2023, 4, 7));

    qv::net::QVObjectFactory factory;
    ZavodExcel::RegisterTypes(factory);
    auto back = ZavodExcel::NewZavodExcelSelection();
    back->SetFactory(&factory);
    ASSERT_GT(back->fromxml(sel->toxml("ZavodExcel")), 0);
    ASSERT_EQ(back->Count(), 2);
    auto a = back->ItemAs<ZavodExcelItem>(1);
    auto b = back->ItemAs<ZavodExcelItem>(2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(std::tuple(a->Succve, a->Unicve, a->Cgayo, a->Cgtpodoc, a->Cgfolio),
              std::tuple(int16_t(1), int16_t(3), int16_t(2024), int16_t(12), 123456));
    EXPECT_EQ(std::tuple(b->Succve, b->Unicve, b->Cgayo, b->Cgtpodoc, b->Cgfolio),
              std::tuple(int16_t(5), int16_t(2), int16_t(2023), int16_t(4), 7));
}

} // namespace
