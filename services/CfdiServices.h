#pragma once
// The CFDI web application of namespace "Web_CFDI" (base path /cfdi/servlet/):
//
//   key "cfdi_main"      Main.Execute (amain): stamps a CFDI text (Tipo other
//                        than 5) or cancels a UUID (Tipo 5). The answer
//                        "Respuesta" is an XML text holding a "Parametros"
//                        element: ExitoCFDI "TRUE" and RespestaWebService the
//                        new UUID, or ExitoCFDI "FALSE" and the reason.
//                        A cancellation (Tipo 5) of a UUID cancelled before
//                        answers FALSE with "202 - UUID Previamente
//                        cancelado"; of an unknown UUID, FALSE with "El UUID
//                        ... no existe".
//                        A document is refused when it is not XML, not a
//                        Comprobante, has no Folio, the tax authority's
//                        schemas refuse it (unless "check_schema": false;
//                        placeholders and addenda as the programs check
//                        them), or its totals do not add up (unless
//                        "check_totals": false). Every other request is
//                        stamped anew with a new UUID, as the real service
//                        does: a document sent twice is stamped twice, and
//                        the records show each stamp.
//                        A CFDI 3.2 document (Version "3.2") gets the older
//                        plain-text answer: a prefix padded to 52 characters
//                        (53 for Tipo 11), the UUID, "|" and the address of
//                        its print page on the host the caller reached;
//                        a refusal is "ERROR: " and the reason, without "|".
//                        Settings: "behaviour": "refuse" refuses every stamp
//                        ("message" gives the reason); "behaviour":
//                        "empty-uuid" answers ExitoCFDI "TRUE" with an empty
//                        RespestaWebService and stamps nothing; "state_file" keeps the
//                        stamped documents across restarts (relative to the
//                        configuration file's folder).
//                        Records: "stamped": [{serie, folio, uuid, tipo,
//                        version, total, cancelled, kind (TipoDeComprobante),
//                        class (the document type of the ClasificaDoc
//                        addenda), rfc (the receiver's), place (the
//                        LugarExpedicion: the postal code of the issuing
//                        unit)}], one per stamp: a document is counted
//                        by series, folio, class and place.
//                        Page: GET .../arprvimprimirfactura?UUID, the print
//                        page of a stamped document.
//   key "cfdi_buscauuid" BuscaUUID.Execute (abuscauuid): the UUID of the
//                        first stamp in force for a Serie and Folio
//                        (compared without surrounding blanks), empty when
//                        none; like the real service it does not know the
//                        document's type.
//   key "cfdi_polizas"   Polizas.Execute (apolizas): records the text, answers "OK".
//   key "cfdi_keld151"   keld151.Execute (akeld151): records the remission,
//                        answers "1".
// Every call a service handles is recorded by the server (GET /zepsim/records).

#include "services/SimService.h"

#include <QJsonArray>
#include <memory>

namespace zepsim {

class SimServer;

// The documents the stamping service stamped; shared by Main and BuscaUUID.
class CfdiStore {
public:
    struct Stamp {
        QString serie, folio, uuid, version, total, xml;
        QString kind, documentClass, receiverRfc;   // TipoDeComprobante, the ClasificaDoc addenda, Receptor Rfc
        QString place;                              // LugarExpedicion: the issuing unit's postal code
        int tipo = 0;
        bool cancelled = false;
    };

    void open(const QString& stateFile);  // loads it when it exists
    const Stamp* find(const QString& serie, const QString& folio) const;
    Stamp* findUuid(const QString& uuid);
    void add(const Stamp& stamp);
    void changed();  // saves to the state file, if any
    void clear();
    QJsonArray toJson() const;

private:
    QList<Stamp> stamps_;
    QString stateFile_;
};

class CfdiMainService : public SimService {
public:
    explicit CfdiMainService(std::shared_ptr<CfdiStore> store) : store_(std::move(store)) {}
    QString key() const override { return QStringLiteral("cfdi_main"); }
    QString objectName() const override { return QStringLiteral("amain"); }
    QStringList locations() const override { return {QStringLiteral("Web_CFDI_Main")}; }
    QString basePath() const override { return QStringLiteral("/cfdi/servlet/"); }
    SoapAnswer handle(const SoapRequest& request, const QJsonObject& settings) override;
    void configure(const QJsonObject& settings) override;
    QJsonObject state() const override;
    void clearState() override;
    bool page(const QString& object, const QString& query, QByteArray& html) override;
    QStringList behaviours() const override { return {QStringLiteral("refuse"), QStringLiteral("empty-uuid")}; }

    // The "Respuesta" text of an outcome.
    static QString Parametros(bool success, const QString& answer);

private:
    std::shared_ptr<CfdiStore> store_;
};

class CfdiBuscaUUIDService : public SimService {
public:
    explicit CfdiBuscaUUIDService(std::shared_ptr<CfdiStore> store) : store_(std::move(store)) {}
    QString key() const override { return QStringLiteral("cfdi_buscauuid"); }
    QString objectName() const override { return QStringLiteral("abuscauuid"); }
    QStringList locations() const override { return {QStringLiteral("Web_CFDI_BuscaUUID")}; }
    QString basePath() const override { return QStringLiteral("/cfdi/servlet/"); }
    SoapAnswer handle(const SoapRequest& request, const QJsonObject& settings) override;

private:
    std::shared_ptr<CfdiStore> store_;
};

class CfdiPolizasService : public SimService {
public:
    QString key() const override { return QStringLiteral("cfdi_polizas"); }
    QString objectName() const override { return QStringLiteral("apolizas"); }
    QStringList locations() const override { return {QStringLiteral("Web_CFDI_Polizas")}; }
    QString basePath() const override { return QStringLiteral("/cfdi/servlet/"); }
    SoapAnswer handle(const SoapRequest& request, const QJsonObject& settings) override;
};

class CfdiKeld151Service : public SimService {
public:
    QString key() const override { return QStringLiteral("cfdi_keld151"); }
    QString objectName() const override { return QStringLiteral("akeld151"); }
    QStringList locations() const override { return {QStringLiteral("Web_CFDI_keld151")}; }
    QString basePath() const override { return QStringLiteral("/cfdi/servlet/"); }
    SoapAnswer handle(const SoapRequest& request, const QJsonObject& settings) override;
};

// Adds the four services, sharing one store.
void AddCfdiServices(SimServer& server);

} // namespace zepsim
