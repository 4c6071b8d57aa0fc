#pragma once
// RCNCATPROV_MOD, "Catálogo de proveedores": the providers of a class and a
// status (the keys of the report panel's lists; 0 is every one) with their
// address block and, under each, its bank accounts per branch and operative
// unit, and the number of providers listed. The report goes to the viewer
// and only reads.

namespace RCNCATPROV_MOD {

void Execute(short classKey, short statusKey);

} // namespace RCNCATPROV_MOD
