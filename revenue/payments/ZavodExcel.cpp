/*
 * Defines how a chosen voucher is laid out in XML and makes the empty typed collection that the
 * panel fills and the report receives.
 */
#include "revenue/payments/ZavodExcel.h"

#include "runtime/net/ObjectFactory.h"

namespace ZavodExcel {

ZavodExcelItem::ZavodExcelItem() = default;

std::vector<qv::net::XmlField> ZavodExcelItem::DeclareFields() {
    using qv::net::Field;
    // Element names are given as text apart from the members, so renaming a member leaves the XML
    // unchanged.
    return {Field("SucCve", &ZavodExcelItem::Succve, 0, 2), Field("UniCve", &ZavodExcelItem::Unicve, 0, 2),
            Field("CgAyo", &ZavodExcelItem::Cgayo, 0, 4), Field("CgTpoDoc", &ZavodExcelItem::Cgtpodoc, 0, 4),
            Field("CgFolio", &ZavodExcelItem::Cgfolio, 0, 6)};
}

QString ZavodExcelItem::toxml(const QString&, const QString& ns) const
{
    return DataType::toxml(QString::fromUtf8(kTypeName), ns);
}

void RegisterTypes(qv::net::QVObjectFactory& factory) {
    // The key is the same constant the collection uses for its contained type, so both name one
    // type.
    factory.Register<ZavodExcelItem>(QString::fromUtf8(ZavodExcelItem::kTypeName));
}

std::shared_ptr<qv::net::QVSCollection> NewZavodExcelSelection() {
    auto c = std::make_shared<qv::net::QVSCollection>(QString::fromUtf8(ZavodExcelItem::kTypeName),
                                                      QStringLiteral("ZavodExcel"));
    c->ContainedFullType = QString::fromUtf8(ZavodExcelItem::kTypeName);
    return c;
}

} // namespace ZavodExcel
