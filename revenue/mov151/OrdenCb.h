#pragma once
// One remission marked in a movement-151 panel: the key of the commercial
// system's remission and its channel. A selection is a collection of these
// items (NewOrdenCbSelection).
//
// Its XML element holds SucCve, UopCve, AlmCve, OrdenDocto and RCanCve; its
// text form (toxml) is always the element "OrdenCb.OrdenCbItem", whatever
// name is asked for.

#include "runtime/net/DataType.h"
#include "runtime/net/QVSCollection.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qv::net {
class QVObjectFactory;
}

namespace OrdenCb {

// Record "OrdenCb.OrdenCbItem"; a new item is empty (every field 0). The
// public members are the get and set accessors.
class OrdenCbItem : public qv::net::DataType<OrdenCbItem> {
public:
    static constexpr const char* kTypeName = "OrdenCb.OrdenCbItem";

    int16_t SucCve = 0;       // branch of the remission (RegCve)
    int16_t UopCve = 0;       // operative unit (UniCve)
    int16_t AlmCve = 0;       // warehouse
    int32_t OrdenDocto = 0;   // remission number (DocOrd)
    int16_t RCanCve = 0;      // channel (CanCve)

    QString toxml(const QString& name = {}, const QString& ns = {}) const override;
    static std::vector<qv::net::XmlField> DeclareFields();
};

// Makes the factory create the item under its name.
void RegisterTypes(qv::net::QVObjectFactory& factory);

// An empty selection: contained type "OrdenCb.OrdenCbItem", actual type "OrdenCb".
std::shared_ptr<qv::net::QVSCollection> NewOrdenCbSelection();

} // namespace OrdenCb
