#include "revenue/payments/ZavodExcel.h"

#include "runtime/net/ObjectFactory.h"

namespace ZavodExcel {

ZavodExcelItem::ZavodExcelItem() { RegisterTypes(); }

std::vector<qv::net::XmlField> ZavodExcelItem::DeclareFields() {
    using qv::net::Field;
    return {Field("Succve", &ZavodExcelItem::Succve), Field("Unicve", &ZavodExcelItem::Unicve),
            Field("Cgayo", &ZavodExcelItem::Cgayo), Field("Cgtpodoc", &ZavodExcelItem::Cgtpodoc),
            Field("Cgfolio", &ZavodExcelItem::Cgfolio)};
}

void RegisterTypes() {
    auto& factory = qv::net::QVObjectFactory::Program();
    const QString name = QString::fromUtf8(ZavodExcelItem::kTypeName);
    if (!factory.Knows(name))
        factory.Register<ZavodExcelItem>(name);
}

std::shared_ptr<qv::net::QVSCollection> NewZavodExcelSelection() {
    RegisterTypes();
    auto c = std::make_shared<qv::net::QVSCollection>(QString::fromUtf8(ZavodExcelItem::kTypeName),
                                                      QStringLiteral("ZavodExcel"));
    c->ContainedFullType = QString::fromUtf8(ZavodExcelItem::kTypeName);
    return c;
}

} // namespace ZavodExcel
