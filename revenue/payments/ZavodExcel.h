#pragma once
// One ZAVOD voucher chosen for the spreadsheet report: its branch, unit, year,
// voucher type and folio. A selection is a collection of these items
// (NewZavodExcelSelection), handed from the panel that marks the vouchers to
// the report that writes them.

#include "runtime/net/DataType.h"
#include "runtime/net/QVSCollection.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qv::net {
class QVObjectFactory;
}

namespace ZavodExcel {

// Record "ZavodExcel.ZavodExcelItem"; a new item is empty (every field 0).
// The public members are the get and set accessors. Its XML element has no
// namespace of its own: it always declares the empty default namespace
// (xmlns=""), its children are SucCve, UniCve, CgAyo, CgTpoDoc and CgFolio,
// and only children without a namespace are read. Its text form (toxml) is
// always the element "ZavodExcel.ZavodExcelItem", whatever name is asked for.
class ZavodExcelItem : public qv::net::DataType<ZavodExcelItem> {
public:
    static constexpr const char* kTypeName = "ZavodExcel.ZavodExcelItem";

    ZavodExcelItem();

    QString toxml(const QString& name = {}, const QString& ns = {}) const override;

    int16_t Succve = 0;   // branch
    int16_t Unicve = 0;   // operative unit
    int16_t Cgayo = 0;    // year
    int16_t Cgtpodoc = 0; // ZAVOD type (12 on branch 1, 4 elsewhere)
    int32_t Cgfolio = 0;  // ZAVOD folio

    static std::vector<qv::net::XmlField> DeclareFields();

protected:
    bool DeclaresOwnNamespace(const QString&) const override { return true; }
};

// Makes the factory create the item under its name.
void RegisterTypes(qv::net::QVObjectFactory& factory);

// An empty selection: contained type "ZavodExcel.ZavodExcelItem", actual
// type "ZavodExcel".
std::shared_ptr<qv::net::QVSCollection> NewZavodExcelSelection();

} // namespace ZavodExcel
