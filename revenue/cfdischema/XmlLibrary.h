#pragma once
// libxml2, loaded the first time a document is checked against the schemas:
// a program start does not pay for it.
//
//   QString why;
//   if (!revenue::cfdischema::LoadXml(&why)) ...   // the document cannot be checked
//   revenue::cfdischema::Xml().xmlNewParserCtxt();

#include <QString>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlmemory.h>
#include <libxml/xmlschemas.h>

namespace revenue::cfdischema {

// The functions of libxml2 the check calls; xmlFree is the library's
// variable holding its deallocator.
struct XmlApi {
    decltype(&::xmlCtxtReadMemory) xmlCtxtReadMemory = nullptr;
    decltype(&::xmlDocGetRootElement) xmlDocGetRootElement = nullptr;
    decltype(&::xmlFree) xmlFree = nullptr;
    decltype(&::xmlFreeDoc) xmlFreeDoc = nullptr;
    decltype(&::xmlFreeNode) xmlFreeNode = nullptr;
    decltype(&::xmlFreeParserCtxt) xmlFreeParserCtxt = nullptr;
    decltype(&::xmlGetProp) xmlGetProp = nullptr;
    decltype(&::xmlNewParserCtxt) xmlNewParserCtxt = nullptr;
    decltype(&::xmlSchemaFree) xmlSchemaFree = nullptr;
    decltype(&::xmlSchemaFreeParserCtxt) xmlSchemaFreeParserCtxt = nullptr;
    decltype(&::xmlSchemaFreeValidCtxt) xmlSchemaFreeValidCtxt = nullptr;
    decltype(&::xmlSchemaNewParserCtxt) xmlSchemaNewParserCtxt = nullptr;
    decltype(&::xmlSchemaNewValidCtxt) xmlSchemaNewValidCtxt = nullptr;
    decltype(&::xmlSchemaParse) xmlSchemaParse = nullptr;
    decltype(&::xmlSchemaSetParserStructuredErrors) xmlSchemaSetParserStructuredErrors = nullptr;
    decltype(&::xmlSchemaSetValidStructuredErrors) xmlSchemaSetValidStructuredErrors = nullptr;
    decltype(&::xmlSchemaValidateDoc) xmlSchemaValidateDoc = nullptr;
    decltype(&::xmlSetProp) xmlSetProp = nullptr;
    decltype(&::xmlSetStructuredErrorFunc) xmlSetStructuredErrorFunc = nullptr;
    decltype(&::xmlStrcmp) xmlStrcmp = nullptr;
    decltype(&::xmlUnlinkNode) xmlUnlinkNode = nullptr;

    template <class F> void Each(F&& take)
    {
        take(xmlCtxtReadMemory, "xmlCtxtReadMemory");
        take(xmlDocGetRootElement, "xmlDocGetRootElement");
        take(xmlFree, "xmlFree");
        take(xmlFreeDoc, "xmlFreeDoc");
        take(xmlFreeNode, "xmlFreeNode");
        take(xmlFreeParserCtxt, "xmlFreeParserCtxt");
        take(xmlGetProp, "xmlGetProp");
        take(xmlNewParserCtxt, "xmlNewParserCtxt");
        take(xmlSchemaFree, "xmlSchemaFree");
        take(xmlSchemaFreeParserCtxt, "xmlSchemaFreeParserCtxt");
        take(xmlSchemaFreeValidCtxt, "xmlSchemaFreeValidCtxt");
        take(xmlSchemaNewParserCtxt, "xmlSchemaNewParserCtxt");
        take(xmlSchemaNewValidCtxt, "xmlSchemaNewValidCtxt");
        take(xmlSchemaParse, "xmlSchemaParse");
        take(xmlSchemaSetParserStructuredErrors, "xmlSchemaSetParserStructuredErrors");
        take(xmlSchemaSetValidStructuredErrors, "xmlSchemaSetValidStructuredErrors");
        take(xmlSchemaValidateDoc, "xmlSchemaValidateDoc");
        take(xmlSetProp, "xmlSetProp");
        take(xmlSetStructuredErrorFunc, "xmlSetStructuredErrorFunc");
        take(xmlStrcmp, "xmlStrcmp");
        take(xmlUnlinkNode, "xmlUnlinkNode");
    }
};

// The library's file, as the dynamic loader finds it.
inline constexpr const char* kXmlLibrary = "libxml2.so.2";

// Loads the library once; false (with the reason) when it cannot be loaded.
[[nodiscard]] bool LoadXml(QString* error = nullptr);
// The loaded library's functions (LoadXml has succeeded).
const XmlApi& Xml();
// The tests' way to a machine without the library: the next checks use
// `file` instead (kXmlLibrary puts the real one back).
void UseXmlLibrary(const char* file);

} // namespace revenue::cfdischema
