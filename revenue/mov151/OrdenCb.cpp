/*
 * Describes the marked-remission item to the XML layer, registers it with the object factory and
 * builds empty selections of it, all under the one name kTypeName.
 */
#include "revenue/mov151/OrdenCb.h"

#include "runtime/net/ObjectFactory.h"

namespace OrdenCb {

// Each entry ties an element name to its member, so a new member needs an entry here to be
// described as well.
std::vector<qv::net::XmlField> OrdenCbItem::DeclareFields() {
    using qv::net::Field;
    return {Field("SucCve", &OrdenCbItem::SucCve, 0, 2), Field("UopCve", &OrdenCbItem::UopCve, 0, 2),
            Field("AlmCve", &OrdenCbItem::AlmCve, 0, 4), Field("OrdenDocto", &OrdenCbItem::OrdenDocto, 0, 6),
            Field("RCanCve", &OrdenCbItem::RCanCve, 0, 4)};
}

QString OrdenCbItem::toxml(const QString&, const QString& ns) const {
    return DataType::toxml(QString::fromUtf8(kTypeName), ns);
}

void RegisterTypes(qv::net::QVObjectFactory& factory) {
    factory.Register<OrdenCbItem>(QString::fromUtf8(OrdenCbItem::kTypeName));
}

std::shared_ptr<qv::net::QVSCollection> NewOrdenCbSelection() {
    auto c = std::make_shared<qv::net::QVSCollection>(QString::fromUtf8(OrdenCbItem::kTypeName), QStringLiteral("OrdenCb"));
    c->ContainedFullType = QString::fromUtf8(OrdenCbItem::kTypeName);
    return c;
}

} // namespace OrdenCb
