#pragma once
// Client of the invoice-relation service RelacionFacturas, at the location of the same name.
// The program makes no call of it: it is made empty by its name (the
// program's object factory) and carries the outcome of a call like the other
// clients, with no data of its own.

#include "common/portal/Web_CFDI_Client.h"

class org_tempuri_RelacionFacturas : public webcfdi::Client<org_tempuri_RelacionFacturas> {
public:
    static constexpr const char* kTypeName = "org_tempuri_RelacionFacturas";
    static constexpr const char* kNamespace = "http://tempuri.org/";

    org_tempuri_RelacionFacturas() { initialize(); }
};
