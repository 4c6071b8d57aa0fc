// The selection of ZAVOD vouchers handed to the spreadsheet report.

#include "revenue/payments/ZavodExcel.h"

#include <gtest/gtest.h>

namespace {

using ZavodExcel::ZavodExcelItem;

std::shared_ptr<ZavodExcelItem> Item(int16_t suc, int16_t uni, int16_t year, int16_t type, int32_t folio) {
    auto i = std::make_shared<ZavodExcelItem>();
    i->Succve = suc, i->Unicve = uni, i->Cgayo = year, i->Cgtpodoc = type, i->Cgfolio = folio;
    return i;
}

// A selection travels as XML and comes back with its items made by the
// program's factory from the contained type's name.
TEST(ZavodExcelSelection, ReadsBackItsItemsThroughTheFactory) {
    auto sel = ZavodExcel::NewZavodExcelSelection();
    EXPECT_EQ(sel->ContainedType, "ZavodExcel.ZavodExcelItem");
    EXPECT_EQ(sel->ContainedFullType, "ZavodExcel.ZavodExcelItem");
    EXPECT_EQ(sel->ActualType, "ZavodExcel");
    sel->Add(Item(1, 3, 2024, 12, 123456));
    sel->Add(Item(5, 2, 2023, 4, 7));

    auto back = ZavodExcel::NewZavodExcelSelection();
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
