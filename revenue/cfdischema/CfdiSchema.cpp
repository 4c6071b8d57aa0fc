/*
 * Checks invoice XML in memory with libxml2 and turns the library's error callbacks into one text
 * for the user. Validate loads the library, parses the bytes, picks a schema by the root's version
 * attribute, adjusts the parsed tree and validates it. Parsing and validation both report through
 * collect into the same Complaints object. Schemas come from schemaAt, which caches them by path,
 * so SetSchemaFolder takes effect on the next check because the path differs.
 */
#include "revenue/cfdischema/CfdiSchema.h"

#include "revenue/cfdischema/XmlLibrary.h"

#include "runtime/core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <memory>

namespace revenue::cfdischema {

namespace {

const char kCfdiNamespace[] = "http://www.sat.gob.mx/cfd/3";
const char kPlaceholder[] = "NNNUMCERTIFICADOOO";

// A function-local static, so it is constructed on first use, even when that comes from another
// file's static initialisation.
QString& chosenFolder()
{
    static QString folder;
    return folder;
}

// The complaints gathered while parsing or checking.
struct Complaints {
    QStringList lines;
};

void collect(void* context, xmlErrorPtr error)
{
    if (!context || !error)
        return;
    auto* c = static_cast<Complaints*>(context);
    QString text = QString::fromUtf8(error->message ? error->message : "").trimmed();
    if (error->line > 0)
        text = QStringLiteral("Línea %1: %2").arg(error->line).arg(text);
    if (!text.isEmpty() && !c->lines.contains(text))
        c->lines << text;
}

// A parsed schema, kept for the life of the program (one per file).
struct Schema {
    xmlSchemaPtr schema = nullptr;
    QString failure;
};

// Deleter of the cached entries. An entry whose schema failed to load has a null pointer, so only
// the struct itself is deleted.
void freeSchema(Schema* s)
{
    if (s && s->schema)
        Xml().xmlSchemaFree(s->schema);
    delete s;
}


// Failures are cached like successes: a path that was missing once keeps its failure text until
// the program ends. Validate calls LoadXml before coming here, so the library object is
// constructed before this cache and destroyed after it, which freeSchema relies on at exit.
const Schema& schemaAt(const QString& path)
{
    static QHash<QString, std::shared_ptr<Schema>> cache;
    auto it = cache.find(path);
    if (it != cache.end())
        return *it.value();
    auto s = std::shared_ptr<Schema>(new Schema, freeSchema);
    if (!QFile::exists(path)) {
        s->failure = QStringLiteral("No se encontró el esquema del SAT %1").arg(QDir::toNativeSeparators(path));
    } else {
        Complaints complaints;
        xmlSchemaParserCtxtPtr parser = Xml().xmlSchemaNewParserCtxt(QFile::encodeName(path).constData());
        Xml().xmlSchemaSetParserStructuredErrors(parser, collect, &complaints);
        s->schema = Xml().xmlSchemaParse(parser);
        Xml().xmlSchemaFreeParserCtxt(parser);
        if (!s->schema)
            s->failure = QStringLiteral("El esquema del SAT %1 no se pudo leer: %2")
                             .arg(QDir::toNativeSeparators(path), complaints.lines.join(QLatin1Char('\n')));
    }
    cache.insert(path, s);
    return *s;
}

// Compares the namespace URI and not the prefix, so a document may bind any prefix to it. The same
// URI serves versions 3.2 and 3.3.
bool isCfdi(xmlNodePtr node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && node->ns && node->ns->href &&
           Xml().xmlStrcmp(node->ns->href, BAD_CAST kCfdiNamespace) == 0 && Xml().xmlStrcmp(node->name, BAD_CAST name) == 0;
}

// A missing attribute and an empty one both come back as an empty text.
QString attribute(xmlNodePtr node, const char* name)
{
    xmlChar* v = Xml().xmlGetProp(node, BAD_CAST name);
    const QString out = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
    // xmlGetProp returns a copy the caller must free with the library's own deallocator. The table
    // holds the address of the xmlFree variable, hence the extra dereference.
    if (v)
        (*Xml().xmlFree)(v);
    return out;
}

} // namespace

QString SchemaFolder()
{
    if (!chosenFolder().isEmpty())
        return chosenFolder();
    // The data folder of the installation the program belongs to:
    // /usr/share/zep for /usr/bin. The build lays its programs, tools and
    // test programs out the same way around its own copy.
    return QDir::cleanPath(QDir(qv::ExecutableFolder()).filePath(QStringLiteral("../share/zep/sat-schemas")));
}

void SetSchemaFolder(const QString& folder) { chosenFolder() = folder; }

Check Validate(const QByteArray& document)
{
    Check out;
    if (QString why; !LoadXml(&why)) {
        out.complaint = QStringLiteral("No fue posible revisar el documento contra el esquema del SAT: ") + why;
        return out;
    }
    Complaints complaints;
    xmlParserCtxtPtr parser = Xml().xmlNewParserCtxt();
    if (!parser) {
        out.complaint = QStringLiteral("No fue posible revisar el documento contra el esquema del SAT.");
        return out;
    }
    // The handler points at a local object, so every return below must first reset it to null;
    // otherwise a later libxml2 error would write into a dead Complaints.
    Xml().xmlSetStructuredErrorFunc(&complaints, collect);
    xmlDocPtr doc = Xml().xmlCtxtReadMemory(parser, document.constData(), int(document.size()), "cfdi.xml", nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    // The parsed document does not depend on the parser context, which can go before the result is
    // tested.
    Xml().xmlFreeParserCtxt(parser);
    if (!doc) {
        Xml().xmlSetStructuredErrorFunc(nullptr, nullptr);
        out.complaint = QStringLiteral("El documento no es un XML bien formado: ") + complaints.lines.join(QLatin1Char('\n'));
        return out;
    }
    // Frees the tree on every return from here on, including the early ones.
    struct FreeDoc {
        xmlDocPtr d;
        ~FreeDoc() { Xml().xmlFreeDoc(d); }
    } freeDoc{doc};

    xmlNodePtr root = Xml().xmlDocGetRootElement(doc);
    if (!isCfdi(root, "Comprobante")) {
        Xml().xmlSetStructuredErrorFunc(nullptr, nullptr);
        out.complaint = QStringLiteral("El documento no es un Comprobante del SAT.");
        return out;
    }
    // XML names are case-sensitive: 3.3 writes "Version", 3.2 writes "version". For version="3.2"
    // the first read gives an empty text, v33 is false, and the second read sets v32.
    QString version = attribute(root, "Version");
    const bool v33 = version == QLatin1String("3.3");
    if (!v33)
        version = attribute(root, "version");
    const bool v32 = !v33 && version == QLatin1String("3.2");
    if (!v33 && !v32) {
        Xml().xmlSetStructuredErrorFunc(nullptr, nullptr);
        out.complaint = QStringLiteral("No hay esquema del SAT para la versión \"%1\" del comprobante.").arg(version);
        return out;
    }

    // As the service will see it once sealed: the certificate number in
    // place of its placeholder, and without the organisation's addenda.
    for (const char* name : {"NoCertificado", "noCertificado"})
        if (attribute(root, name) == QLatin1String(kPlaceholder))
            Xml().xmlSetProp(root, BAD_CAST name, BAD_CAST kCertificateNumberForCheck);
    // The changes touch only the parsed tree; the caller's bytes stay as they were. The next
    // sibling is taken first because an addenda node is freed inside the loop.
    for (xmlNodePtr child = root->children; child;) {
        xmlNodePtr next = child->next;
        if (isCfdi(child, "Addenda")) {
            Xml().xmlUnlinkNode(child);
            Xml().xmlFreeNode(child);
        }
        child = next;
    }

    const QString file = v33 ? QStringLiteral("cfdi33-with-complements.xsd")
                             : QStringLiteral("www.sat.gob.mx/sitio_internet/cfd/3/cfdv32.xsd");
    const Schema& schema = schemaAt(QDir(SchemaFolder()).filePath(file));
    if (!schema.schema) {
        Xml().xmlSetStructuredErrorFunc(nullptr, nullptr);
        out.complaint = schema.failure;
        return out;
    }
    xmlSchemaValidCtxtPtr check = Xml().xmlSchemaNewValidCtxt(schema.schema);
    Xml().xmlSchemaSetValidStructuredErrors(check, collect, &complaints);
    // Zero means valid. Positive values are validation errors and -1 is an internal failure, so
    // anything but zero counts as refused.
    const int result = Xml().xmlSchemaValidateDoc(check, doc);
    Xml().xmlSchemaFreeValidCtxt(check);
    Xml().xmlSetStructuredErrorFunc(nullptr, nullptr);
    out.valid = result == 0;
    // The general sentence covers a refusal for which the callback gathered no text, so an invalid
    // result still carries a complaint.
    if (!out.valid)
        out.complaint = complaints.lines.isEmpty() ? QStringLiteral("El documento no cumple el esquema del SAT.")
                                                   : complaints.lines.join(QLatin1Char('\n'));
    return out;
}

} // namespace revenue::cfdischema
