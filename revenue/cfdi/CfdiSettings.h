#pragma once
// Deployment settings of the electronic invoice: where the CFDI files go, the
// print hosts, the addenda namespace, the issuing entities' tax identity and
// fiscal address, the creditor of the promissory notes and the special
// customer with its fixed address. The print hosts are web-service host
// settings (see CfdiPrintPage). Read once from the program's INI file,
// section "CFDI" (keys as the member names); what the file does not set keeps
// the value below.

#include <QString>

namespace revenue::cfdi {

struct Address {
    QString street, exterior, colony, locality, municipality, state, postalCode;
};

struct Settings {
    // Folder of the CFDI files; a relative path (".\CFDs") is taken from the
    // program's working folder; none set, the user's data folder
    // (~/.local/share/ZEP/CFDs), never the folder a program is started in.
    // Created when missing.
    QString CfdFolder;
    // The organisation's addenda namespace and the location of its schema.
    QString AddendaNamespace = QStringLiteral("http://www.velmora.example/cfd/Agregado");
    QString AddendaSchemaLocation = QStringLiteral("http://www.velmora.example/cfd/Agregado/Agregado.xsd");
    // Issuing entities: branches 1-19 and 40-59 the organisation, 20-39 the
    // parent agency, 60-79 the sibling company (its name stands for the RFC).
    QString OrganisationRfc = QStringLiteral("VEL850101AB1");
    QString OrganisationName = QStringLiteral("VELMORA S.A. DE C.V.");
    QString AgencyRfc = QStringLiteral("KAN850101CD2");
    QString AgencyName = QStringLiteral("KANDROSE");
    QString SiblingName = QStringLiteral("TAVORIN");
    // Fiscal address of the three entities (the street ends with a blank and
    // the colony begins with one, as the printed forms join them).
    Address FiscalAddress{QStringLiteral("AV. INSURGENTES SUR 1234 "), QStringLiteral("1234"),
                          QStringLiteral(" DEL VALLE"), QStringLiteral("CIUDAD DE MEXICO"),
                          QStringLiteral("BENITO JUAREZ"), QStringLiteral("CIUDAD DE MEXICO"),
                          QStringLiteral("03100")};
    // The issuer's tax regime as the older CFD 3.2 writes it (its
    // "Emisor/RegimenFiscal"): the regime key the issuer step gives the
    // CFDI 3.3 of every branch, 601 (legal entities, general regime).
    QString IssuerRegime = QStringLiteral("601");
    // Creditor named by the promissory note.
    QString CreditorName = QStringLiteral("VELMORA, S.A. DE C.V.");
    // The customer whose documents carry a fixed address (empty: none).
    QString SpecialCustomerRfc;
    Address SpecialCustomerAddress;
};

// The settings in use (loaded from the program's INI file at first use).
const Settings& Current();
// Replaces them (tests, the demo).
void SetCurrent(const Settings& settings);
// Reads section "CFDI" of an INI file over the defaults.
Settings Load(const QString& iniFile);

// The absolute path of the CFDI folder.
QString CfdFolderPath();
// Opens the print page of a stamped document through the desktop, only on the
// configured print host (CfdiPrintPage: the web-service host roles
// "cfdi_print" and "cfdi_print_qa"). Returns false (after a message) when no
// host is configured or the desktop refused it.
bool OpenPrintPage(const QString& uuid, const QString& environment, bool tellUser = true);

// A fiscal folio is a UUID: once trimmed, 36 characters in groups of 8, 4,
// 4, 4 and 12 hexadecimal digits joined by "-". Dashes in place are not
// enough: "ZZZZZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZZZZZZZZZ" is no UUID, and an answer
// holding it is a failed stamp.
[[nodiscard]] bool IsUuid(const QString& text);

} // namespace revenue::cfdi
