#pragma once
// Client of the CFD storage service, at the location of the same name.
// The program makes no call of it: it is made empty by its name (the
// program's object factory) and carries the outcome of a call like the other
// clients, with no data of its own.

#include "common/portal/Web_CFDI_Client.h"

class Nostrel_OPEAlmacenaCFD : public webcfdi::Client<Nostrel_OPEAlmacenaCFD> {
public:
    static constexpr const char* kTypeName = "Nostrel_OPEAlmacenaCFD";
    static constexpr const char* kNamespace = "Nostrel";

    Nostrel_OPEAlmacenaCFD() { initialize(); }
};
