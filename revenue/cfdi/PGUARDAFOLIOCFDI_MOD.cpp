#include "revenue/cfdi/PGUARDAFOLIOCFDI_MOD.h"

#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/cfdi/PMARCACARGA1UID_MOD.h"
#include "revenue/cfdi/StampedUuid.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QStringList>

namespace PGUARDAFOLIOCFDI_MOD {

namespace {
QString g_lastError;
}

QString LastError() { return g_lastError; }

bool Execute(const DocumentKey& key, const QString& uuid, short origin) {
    g_lastError.clear();
    const auto tell = [&](const QString& text) {
        g_lastError = text;
        if (origin == 0) qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    };
    if (!revenue::cfdi::IsUuid(uuid)) {
        tell(QStringLiteral("\"%1\" no es un Folio Fiscal; no se guardó en el documento %2.")
                 .arg(qv::Trim(uuid), key.LongName()));
        return false;
    }
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09222"), QStringLiteral("PGUARDAFOLIOCFDI_MOD"),
        QStringLiteral("SELECT numfact, numser, scfc, emfc, FolioFiscal, tipdoc, FacFolCore, fecfact, ncliente, "
                       "FacTipoCoreNe, alfc, tipcte, FacMov151 FROM ZEP.FACT WHERE ") +
            DocumentKey::Where());
    key.Bind(c);
    const int read = c.FetchFirst();
    const bool found = read == 0;
    int coreFolio = 0, client = 0;
    short year = 0, tipoCore = 0, facMov151 = 0;
    if (found) {
        coreFolio = c.GetLong(7);
        const qv::Date fecfact = c.GetDateValue(8);
        year = fecfact.isEmptyDay() ? 0 : short(fecfact.year());
        client = c.GetLong(9);
        tipoCore = c.GetShort(10);
        facMov151 = c.GetShort(13);
    }
    c.SetClosable();
    // A document that could not be read is no document missing: the stamp
    // stays to be recorded (the mark says it went out).
    if (read != 0 && read != 101) {
        tell(revenue::cfdi::UnstoredText(key, uuid, revenue::cfdi::UuidStored::Waiting));
        return false;
    }
    // Nothing is stored or spread for a document that is not there, nor for
    // one whose row could not be written (the clerk gave up the wait). The
    // UUID, its spread and the mark that the portal is still to be told are
    // one unit: a refusal of any leaves the document waiting as before.
    QString why;
    const revenue::cfdi::UuidUnit unit{
        .spread = revenue::cfdi::UuidSpread{.coreFolio = coreFolio, .year = year, .client = client, .tipoCoreNE = tipoCore},
        .portalPending = true};
    const revenue::cfdi::UuidStored stored =
        found ? revenue::cfdi::StoreUuid(key, uuid, QStringLiteral("3.3"), &why, unit)
              : revenue::cfdi::UuidStored::NoDocument;
    if (stored == revenue::cfdi::UuidStored::NoDocument) {
        tell(QStringLiteral("El documento %1 no existe; no se guardó el Folio Fiscal %2.")
                 .arg(key.LongName(), qv::Trim(uuid)));
        return false;
    }
    if (stored != revenue::cfdi::UuidStored::Stored) {
        tell(revenue::cfdi::UnstoredText(key, uuid, stored, why));
        return false;
    }

    // The commercial system learns of the remissions the spread wrote.
    PMARCACARGA1UID_MOD::Execute(key, qv::Trim(uuid), origin);
    QStringList problems;
    if (!PMARCACARGA1UID_MOD::LastError().isEmpty())
        problems << PMARCACARGA1UID_MOD::LastError();

    // The portal learns of the document now that its UUID is stored.
    QString unmarked;
    const QString failure = revenue::cfdi::ReportDocumentToPortal(
        key, qv::Trim(uuid), PCFDIV3_MOD::TipoForBranch(key.emfc, facMov151, 0), &unmarked);
    for (const QString& text :
         {failure.isEmpty() ? QString() : revenue::cfdi::PortalReportText(QStringLiteral("El Folio Fiscal quedó guardado"), failure),
          unmarked})
        if (!text.isEmpty()) {
            if (origin == 0) qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            problems << text;
        }
    g_lastError = problems.join(QLatin1Char('\n'));
    return true;
}

} // namespace PGUARDAFOLIOCFDI_MOD
