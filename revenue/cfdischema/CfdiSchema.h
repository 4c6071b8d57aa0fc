#pragma once
// The check of an electronic invoice against the tax authority's published
// schemas (libxml2's schema validation), before it is sent to the stamping
// service. A document the schemas refuse is not sent; the user sees the
// schema's complaint.
//
// The document is checked as the service will see it once sealed: the
// placeholder certificate number ("NNNUMCERTIFICADOOO") stands for the 20
// digits the service puts there, and the organisation's addenda (a namespace
// without a published schema) are left out of the check. A CFDI 3.3
// (Version "3.3") is checked against "cfdi33-with-complements.xsd", a CFD 3.2
// (version "3.2") against "cfdv32.xsd".
//
// The schemas are the folder "share/zep/sat-schemas" of the installation the
// program belongs to (/usr/share/zep/sat-schemas for a program in /usr/bin;
// the build lays its copy out the same way around its programs and test
// programs), unless SetSchemaFolder names another one.
//
//     const revenue::cfdischema::Check c = revenue::cfdischema::Validate(text);
//     if (!c.valid) ... c.complaint ("Línea 1: Element '...Concepto', attribute 'Descripcion': ...")

#include <QByteArray>
#include <QString>

namespace revenue::cfdischema {

struct Check {
    bool valid = false;
    // The schema's complaints, one a line ("Línea <n>: <complaint>"), or why
    // the document could not be checked (not XML, no schema for its version,
    // schemas missing).
    QString complaint;
};

Check Validate(const QByteArray& document);

// The folder of the schemas in use, and the choice of another one (tests,
// tools); an empty text goes back to the installation's folder.
QString SchemaFolder();
void SetSchemaFolder(const QString& folder);

// The 20 digits that stand for the certificate number in the check.
inline constexpr const char* kCertificateNumberForCheck = "30001000000300023708";

} // namespace revenue::cfdischema
